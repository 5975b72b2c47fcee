// The themed label: bold markup, measuring with its cache, the palette colour it follows and the
// underlined fonts.

#include "WidgetTestSupport.h"

#include "ui/theme/PaletteColours.h"
#include "ui/widgets/LabelComponent.h"

#include <gtest/gtest.h>

TEST (LabelComponent, BoldMarkupSplitsRuns)
{
    using Runs = std::vector<std::pair<juce::String, bool>>;
    EXPECT_EQ (LabelComponent::parseBoldRuns ("a **b** c"), (Runs { { "a ", false }, { "b", true }, { " c", false } }));
    // The first two asterisks open a bold run and the third is its text. No empty run is reported
    // before it.
    EXPECT_EQ (LabelComponent::parseBoldRuns ("***"), (Runs { { "*", true } }));
    EXPECT_EQ (LabelComponent::parseBoldRuns ("a*b"), (Runs { { "a*b", false } }));
    // A marker that is never closed keeps the rest of the text bold.
    EXPECT_EQ (LabelComponent::parseBoldRuns ("x **open"), (Runs { { "x ", false }, { "open", true } }));
    EXPECT_TRUE (LabelComponent::parseBoldRuns ("").empty());
}

TEST (LabelComponent, MeasuresOncePerTextWidthAndStyle)
{
    LabelComponent label;
    label.setText ("A few words that will wrap onto more than one line at a narrow width");

    const auto narrow = label.getPreferredHeight (60);
    const auto wide = label.getPreferredHeight (2000);
    EXPECT_GT (narrow, wide);
    // One layout was built for each of the two widths.
    EXPECT_EQ (label.getLayoutBuildCount(), 2);

    label.getPreferredHeight (2000);
    EXPECT_EQ (label.getLayoutBuildCount(), 2);

    // Width 0 is measured as width 1, so these two calls add a single layout and the count goes
    // from 2 to 3.
    EXPECT_EQ (label.getPreferredHeight (0), label.getPreferredHeight (1));
    EXPECT_EQ (label.getLayoutBuildCount(), 3);

    // The text and width stay the same, so the fourth layout comes from the new justification
    // alone.
    label.setJustification (juce::Justification::centredLeft);
    label.getPreferredHeight (1);
    EXPECT_EQ (label.getLayoutBuildCount(), 4);
}

TEST (LabelComponent, FollowsItsPaletteColourWithItsOwnAlpha)
{
    LabelComponent label;
    label.setTextColour (juce::Colour (0x80FFFFFF));
    EXPECT_EQ (label.getColourIndex(), 1);
    // The alpha byte 0x80 is 128, and 128 / 255 is about 0.502.
    EXPECT_NEAR (label.getColourAlpha(), 0.502f, 0.001f);

    ThemeSeeds light;
    light.backgroundBase = juce::Colour (0xFFF0F0F0);
    const WidgetTest::ScopedSeeds seeds (light);
    label.refreshTheme();
    // The light theme replaces white with a dark colour, while the alpha byte 0x80 set above is
    // kept.
    EXPECT_EQ (label.getTextColour().getARGB(), 0x80111827u);
    EXPECT_EQ (label.getLabel().findColour (juce::Label::textColourId).getARGB(), 0x80111827u);

    LabelComponent custom;
    custom.setTextColour (juce::Colour (0xFF123456));
    // This colour belongs to no palette entry, which index 0 stands for, so refreshTheme leaves it
    // as it was set.
    EXPECT_EQ (custom.getColourIndex(), 0);
    custom.refreshTheme();
    EXPECT_EQ (custom.getTextColour().getARGB(), 0xFF123456u);
}

TEST (LabelComponent, FontsAreUnderlined)
{
    LabelComponent label;
    EXPECT_TRUE (label.getLabel().getFont().isUnderlined());
    // The font passed in has no underline; the label adds it and keeps the height.
    label.setLabelFont (juce::Font (juce::FontOptions (20.0f)));
    EXPECT_TRUE (label.getLabelFont().isUnderlined());
    EXPECT_TRUE (label.getLabel().getFont().isUnderlined());
    EXPECT_EQ (label.getLabel().getFont().getHeight(), 20.0f);
}
