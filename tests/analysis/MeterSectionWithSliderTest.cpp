// The vertical meter section and its slider look: layout from the section's size, labels that
// follow the slider (throttled unless forced), the layout arrow, the tail label, and the slider's
// thumb switch.

#include "MeterTestSupport.h"

#include "analysis/HorizontalLineSliderLookAndFeel.h"
#include "analysis/HorizontalRowLineSliderLookAndFeel.h"
#include "analysis/MeterSectionWithSlider.h"
#include "processor/ProcessorTestSupport.h"
#include "ui/theme/FactoryThemePresets.h"
#include "ui/theme/ThemeManager.h"
#include "ui/widgets/KitColours.h"

#include <gtest/gtest.h>


namespace
{
using R = juce::Rectangle<int>;

// Builds a section with constant level callbacks, either with a slider bound to the "input" gain
// or, with a null parameter state, without one. The size is fixed at 101 x 295, the same as in the
// layout cases, so tests can expect the same bounds.
struct SectionRig
{
    explicit SectionRig (bool withSlider, const juce::String& tail = {}, const juce::String& title = "INPUT")
        : section (
            title,
            *processor,
            []
            { return -6.0f; },
            []
            { return -6.0f; },
            []
            { return -9.0f; },
            []
            { return -9.0f; },
            []
            { return -9.0f; },
            []
            { return -9.0f; },
            withSlider ? &parameters.state : nullptr,
            withSlider ? "input" : "",
            false,
            false,
            tail)
    {
        section.setSize (101, 295);
    }

    // The member order matters: the section's constructor is handed the processor and the
    // parameter state, so both must be built before it, and in this order they are also destroyed
    // after it.
    std::unique_ptr<OVELLimiterAudioProcessor> processor = makeProcessor();
    MeterTest::MeterParameters parameters;
    MeterSectionWithSlider section;
};

// Counts the bright pixels of the slider inside a band. The ground is black, so areas the look
// leaves unpainted count as zero, and the 0.45 threshold separates the bright thumb from the
// darker track and ticks.
int thumbPixels (juce::Slider& slider, juce::Rectangle<int> band)
{
    const auto image = MeterTest::renderOnBlack (slider);
    return MeterTest::countPixels (image, band, [] (juce::Colour c)
                                   { return c.getBrightness() > 0.45f; });
}
} // namespace

// The title width is passed in as a number, so the expected boxes do not depend on the fonts of
// the machine.
TEST (MeterSectionWithSlider, LayoutFollowsTheSectionSize)
{
    struct Case
    {
        int w, h;
        float titleWidth;
        bool slider, arrow, tail;
        R title, value, leftBar, rightBar, sliderBounds, tailBounds, leftReadout, rightReadout, arrowBounds;
    };
    // The first case in numbers: the title box is the text width plus 2, centred: (101 - 42) / 2
    // gives x = 29. The bars share what a 5 px gap leaves, (101 - 5) / 2 = 48, so the right one
    // starts at 53. They run from y = 40 to 270, where the 25 px readouts begin. The slider keeps
    // 15 px clear above and 25 px below: 40 + 15 = 55 and 230 - 40 = 190. Without a slider there
    // is no value row, and the bars start at 22.
    const Case cases[] = {
        // The column's section: title row, value row, bars with the slider between, readouts below.
        { 101, 295, 40.0f, true, false, false, { 29, 0, 42, 20 }, { 0, 20, 101, 18 }, { 0, 40, 48, 230 }, { 53, 40, 48, 230 }, { 40, 55, 20, 190 }, {}, { 0, 270, 48, 25 }, { 53, 270, 48, 25 }, {} },
        { 101, 295, 40.0f, true, true, false, { 29, 0, 42, 20 }, { 0, 20, 101, 18 }, { 0, 40, 48, 230 }, { 53, 40, 48, 230 }, { 40, 55, 20, 190 }, {}, { 0, 270, 48, 25 }, { 53, 270, 48, 25 }, { 77, -2, 24, 24 } },
        // A true-peak section: no slider, a tail label instead of readouts.
        { 101, 120, 40.0f, false, false, true, { 29, 0, 42, 20 }, {}, { 0, 22, 48, 73 }, { 53, 22, 48, 73 }, {}, { 0, 95, 101, 25 }, {}, {}, {} },
        // Too small for anything but the title row; the slider never gets a negative height.
        { 30, 10, 40.0f, true, false, false, { 14, 0, 2, 10 }, { 0, 10, 30, 0 }, { 0, 10, 30, 0 }, { 30, 10, 0, 0 }, { 20, 25, 20, 0 }, {}, { 0, 10, 30, 0 }, { 30, 10, 0, 0 }, {} },
        // A long title keeps its text clear of the lock (x < 22), and its box clear of the lock's
        // right edge (21), and of the arrow or the lock's mirror; the label draws it narrower.
        { 101, 295, 70.0f, true, false, false, { 21, 0, 58, 20 }, { 0, 20, 101, 18 }, { 0, 40, 48, 230 }, { 53, 40, 48, 230 }, { 40, 55, 20, 190 }, {}, { 0, 270, 48, 25 }, { 53, 270, 48, 25 }, {} },
        { 101, 295, 70.0f, true, true, false, { 22, 0, 56, 20 }, { 0, 20, 101, 18 }, { 0, 40, 48, 230 }, { 53, 40, 48, 230 }, { 40, 55, 20, 190 }, {}, { 0, 270, 48, 25 }, { 53, 270, 48, 25 }, { 77, -2, 24, 24 } },
    };
    for (const auto& c : cases)
    {
        const auto l = MeterSectionWithSlider::computeLayout (c.w, c.h, c.titleWidth, c.slider, c.arrow, c.tail);
        SCOPED_TRACE (juce::String (c.w) + "x" + juce::String (c.h));
        EXPECT_EQ (l.title, c.title);
        EXPECT_EQ (l.value, c.value);
        EXPECT_EQ (l.bars[0], c.leftBar);
        EXPECT_EQ (l.bars[1], c.rightBar);
        EXPECT_EQ (l.slider, c.sliderBounds);
        EXPECT_EQ (l.tail, c.tailBounds);
        EXPECT_EQ (l.readouts[0], c.leftReadout);
        EXPECT_EQ (l.readouts[1], c.rightReadout);
        EXPECT_EQ (l.arrow, c.arrowBounds);
        // The meter covers the whole section in every case; the bars and readouts are areas inside
        // it.
        EXPECT_EQ (l.meter, R (0, 0, c.w, c.h));
    }
}

TEST (MeterSectionWithSlider, ValueLabelFollowsTheSlider)
{
    SectionRig rig (true);
    auto* slider = rig.section.getSlider();
    ASSERT_NE (slider, nullptr);
    EXPECT_EQ (rig.section.getValueLabel().getText(), "0.0");
    EXPECT_TRUE (rig.section.getValueLabel().isVisible());

    // Goes through the parameter, which moves the bound slider with a notification. The label
    // rounds to one decimal, so -3.46 reads -3.5.
    rig.parameters.setGain ("input", -3.46f);
    EXPECT_EQ (rig.section.getValueLabel().getText(), "-3.5") << "a slider move is shown at once";

    // Without a notification the label cannot learn of the move, so it keeps the old text until
    // refreshLabels reads the slider again.
    slider->setValue (4.0, juce::dontSendNotification);
    EXPECT_EQ (rig.section.getValueLabel().getText(), "-3.5") << "a move without notification waits for a refresh";
    rig.section.refreshLabels();
    EXPECT_EQ (rig.section.getValueLabel().getText(), "4.0");
}

TEST (MeterSectionWithSlider, TitlesChangeWithAndWithoutASlider)
{
    for (const auto withSlider : { true, false })
    {
        SectionRig rig (withSlider);
        rig.section.setTitle (juce::String::fromUTF8 ("ENTRÉE"));
        EXPECT_EQ (rig.section.getTitleLabel().getText(), juce::String::fromUTF8 ("ENTRÉE")) << withSlider;
        EXPECT_EQ (rig.section.getTitleLabel().getY(), 0);
        // The section is 101 px wide, so its centre is 50.5; the tolerance of 1 covers the
        // rounding to whole pixels. A new title has to be centred again, not just swapped in the
        // old box.
        EXPECT_NEAR (rig.section.getTitleLabel().getBounds().getCentreX(), 50, 1);
    }
}

TEST (MeterSectionWithSlider, LayoutArrowOnlyWithACallback)
{
    SectionRig rig (true);
    auto& arrow = rig.section.getArrowButton();
    EXPECT_FALSE (arrow.isVisible());

    int calls = 0;
    rig.section.setRowToggleCallback ([&]
                                      { ++calls; });
    EXPECT_TRUE (arrow.isVisible());
    // The 24 px arrow sits flush with the right edge, 101 - 24 = 77, and reaches 2 px above the
    // section.
    EXPECT_EQ (arrow.getBounds(), R (77, -2, 24, 24));
    EXPECT_EQ (arrow.getTooltip(), MeterSectionWithSlider::layoutToggleTooltip);
    ASSERT_TRUE (arrow.arrowToggle.onClick != nullptr);
    // The handler is called directly, so no mouse event or message loop is needed.
    arrow.arrowToggle.onClick();
    EXPECT_EQ (calls, 1);

    rig.section.setRowToggleCallback ({});
    EXPECT_FALSE (arrow.isVisible());
}

TEST (MeterSectionWithSlider, TailTextReplacesTheReadouts)
{
    SectionRig rig (false, "TP");
    EXPECT_EQ (rig.section.getSlider(), nullptr);
    EXPECT_FALSE (rig.section.getValueLabel().isVisible());
    EXPECT_EQ (rig.section.getTailLabel().getText(), "TP");
    EXPECT_EQ (rig.section.getTailLabel().getTooltip(), MeterSectionWithSlider::tailTooltip);
    // The tail takes the full width of the 25 px strip where the readouts would be: 295 - 25 =
    // 270. The meter's readout areas must be empty at the same time, or the numbers would be
    // painted under the label.
    EXPECT_EQ (rig.section.getTailLabel().getBounds(), R (0, 270, 101, 25));
    EXPECT_TRUE (rig.section.getMeter().readoutArea[0].isEmpty());
    EXPECT_FALSE (rig.section.getMeter().barArea[0].isEmpty());

    rig.section.setTailText ("dBTP");
    EXPECT_EQ (rig.section.getTailLabel().getText(), "dBTP");
    rig.section.setTailText ({});
    EXPECT_EQ (rig.section.getTailLabel().getText(), "dBTP") << "an empty text leaves the label";
}

TEST (MeterSectionWithSlider, SliderThumbCanBeHiddenAndTheRowThumbSpansTheBox)
{
    HorizontalLineSliderLookAndFeel columnLook;
    HorizontalRowLineSliderLookAndFeel rowLook;

    juce::Slider vertical (juce::Slider::LinearVertical, juce::Slider::NoTextBox);
    vertical.setLookAndFeel (&columnLook);
    vertical.setRange (-20.0, 20.0);
    vertical.setValue (0.0);
    vertical.setBounds (0, 0, 20, 190);
    // The value 0 is the middle of the range, so the thumb lies around y = 95 of 190, inside this
    // band of 20 x 10 = 200 pixels.
    const R middleBand (0, 90, 20, 10);
    EXPECT_GT (thumbPixels (vertical, middleBand), 30);
    vertical.getProperties().set (HorizontalLineSliderLookAndFeel::hideThumbProperty, true);
    EXPECT_LT (thumbPixels (vertical, middleBand), 10) << "track and ticks only";
    vertical.setLookAndFeel (nullptr);

    // The row's thumb is the slider box less 4 px (here 20 px) against the column look's 12 px.
    juce::Slider horizontal (juce::Slider::LinearHorizontal, juce::Slider::NoTextBox);
    horizontal.setRange (-20.0, 20.0);
    horizontal.setValue (0.0);
    horizontal.setBounds (0, 0, 175, 24);
    // The value 0 lies in the middle of the range, and its x is taken once so that both looks are
    // sampled along the same pixel column. The number of bright pixels down that column is then
    // the height of the thumb.
    const auto thumbX = (int) std::lround (horizontal.getPositionOfValue (0.0));
    const auto thumbRows = [&] (juce::LookAndFeel& look)
    {
        // Each look is attached only for its own rendering and detached again, so the slider holds
        // no look when the local look objects are destroyed.
        horizontal.setLookAndFeel (&look);
        const auto image = MeterTest::renderOnBlack (horizontal);
        int rows = 0;
        for (int y = 0; y < 24; ++y)
            rows += image.getPixelAt (thumbX, y).getBrightness() > 0.45f ? 1 : 0;
        horizontal.setLookAndFeel (nullptr);
        return rows;
    };
    EXPECT_NEAR (thumbRows (rowLook), 20, 2);
    EXPECT_NEAR (thumbRows (columnLook), 12, 2);
}

TEST (MeterSectionWithSlider, TextsReadOnThePanelsInEveryTheme)
{
    std::vector<ThemeSeeds> themes{ ThemeSeeds{} };
    ThemeSeeds light; // white meter text would vanish on these panels
    light.backgroundBase = juce::Colour (0xFFF2F0F5);
    light.sunlightPanelBacking = true;
    themes.push_back (light);
    for (int i = 0; i < factoryThemePresetCount; ++i)
        themes.push_back (factoryThemePreset (i));

    // Two rigs are needed to cover the four texts: the first has the value label and the readouts,
    // the second has the tail label.
    SectionRig rig (true);
    SectionRig tail (false, "TP");
    for (size_t t = 0; t < themes.size(); ++t)
    {
        // The order matters: the seeds are set first, then both sections take up the new colours,
        // and only then are the surface and the inks read. Without refreshTheme the inks could
        // still belong to the theme before.
        Theme::ThemeManager::getInstance().setSeeds (themes[t]);
        rig.section.refreshTheme();
        tail.section.refreshTheme();
        const auto surface = KitColours::surface();
        const std::pair<const char*, juce::Colour> inks[] = {
            { "title", rig.section.getTitleLabel().findColour (juce::Label::textColourId) },
            { "value", rig.section.getValueLabel().findColour (juce::Label::textColourId) },
            { "tail", tail.section.getTailLabel().findColour (juce::Label::textColourId) },
            { "readout", rig.section.getMeter().readoutInk() },
        };
        // Compares each ink with the surface at its worst contrast, so a text has to stay readable
        // on the least favourable part of the panel.
        for (const auto& [name, ink] : inks)
            EXPECT_GE (surface.worstContrast (ink), Readable::textRatio) << name << " in theme " << t;
    }
    // The theme manager is shared by the whole process, so the default seeds are put back for the
    // tests that follow. The checks above use EXPECT, which does not leave the function, so a
    // failure still gets here.
    Theme::ThemeManager::getInstance().setSeeds (ThemeSeeds{});
}
