// The preset dialogs' pill buttons and type drop-down, rendered: the capsule and where its caption
// goes, disabled captions, the popup's header rows, separators and highlighted rows, and the
// combo box's chevron.

#include "presets/PresetDialogPillButtonLookAndFeel.h"
#include "presets/PresetTypeDropdownLookAndFeel.h"
#include "ui/theme/PaletteColours.h"
#include "ui/widgets/ReadableColours.h"

#include <gtest/gtest.h>

namespace
{
juce::Image renderPresetPill (juce::TextButton& button)
{
    juce::Image image (juce::Image::ARGB, button.getWidth(), button.getHeight(), true);
    juce::Graphics g (image);
    button.paintEntireComponent (g, true);
    return image;
}

/** Columns (x range) of the pixels whose colour is close to ink. */
juce::Range<int> presetInkColumns (const juce::Image& image, juce::Colour ink, juce::Rectangle<int> area)
{
    int first = -1, last = -1;
    for (int x = area.getX(); x < area.getRight(); ++x)
        for (int y = area.getY(); y < area.getBottom(); ++y)
        {
            const auto p = image.getPixelAt (x, y);
            if (std::abs (p.getRed() - ink.getRed()) + std::abs (p.getGreen() - ink.getGreen()) + std::abs (p.getBlue() - ink.getBlue()) < 90 && p.getAlpha() > 200)
            {
                if (first < 0)
                    first = x;
                last = x;
                break;
            }
        }
    return first < 0 ? juce::Range<int>() : juce::Range<int> (first, last + 1);
}

int presetBrightestOf (const juce::Image& image, juce::Rectangle<int> area)
{
    int best = 0;
    for (int y = area.getY(); y < area.getBottom(); ++y)
        for (int x = area.getX(); x < area.getRight(); ++x)
            best = juce::jmax (best, juce::roundToInt (image.getPixelAt (x, y).getBrightness() * 255.0f));
    return best;
}
} // namespace

TEST (PresetDialogPillButtonLookAndFeel, CapsuleWithTheCaptionInsideItsRoundEnds)
{
    PresetDialogPillButtonLookAndFeel lf;
    const auto ink = lf.findColour (juce::TextButton::textColourOffId);
    EXPECT_EQ (lf.findColour (juce::TextButton::buttonColourId).getARGB(), 0u);
    EXPECT_GE (Readable::contrastRatio (ink, Palette::get (Palette::dialogPillFill)), Readable::textRatio);

    juce::TextButton button ("SAVE");
    button.setColour (juce::TextButton::buttonColourId, juce::Colours::red); // ignored
    button.setLookAndFeel (&lf);
    button.setSize (120, 40);
    const auto image = renderPresetPill (button);

    // Corner 20: the pill's corners are clear, its middle and ends are filled.
    EXPECT_EQ (image.getPixelAt (2, 2).getAlpha(), 0);
    EXPECT_EQ (image.getPixelAt (117, 37).getAlpha(), 0);
    EXPECT_EQ (image.getPixelAt (60, 6).getARGB(), Palette::get (Palette::dialogPillFill).getARGB());
    EXPECT_EQ (image.getPixelAt (8, 20).getARGB(), Palette::get (Palette::dialogPillFill).getARGB());

    const auto caption = presetInkColumns (image, ink, { 0, 4, 120, 32 });
    ASSERT_FALSE (caption.isEmpty());
    EXPECT_GE (caption.getStart(), 20);
    EXPECT_LE (caption.getEnd(), 100);
    EXPECT_NEAR ((caption.getStart() + caption.getEnd()) / 2.0, 60.0, 2.0);

    // Hover and press change nothing.
    button.setState (juce::Button::buttonDown);
    EXPECT_EQ (renderPresetPill (button).getPixelAt (8, 20).getARGB(), image.getPixelAt (8, 20).getARGB());

    // A disabled caption is drawn at half alpha on the same body.
    button.setState (juce::Button::buttonNormal);
    button.setEnabled (false);
    const auto disabled = renderPresetPill (button);
    EXPECT_EQ (disabled.getPixelAt (8, 20).getARGB(), image.getPixelAt (8, 20).getARGB());
    EXPECT_TRUE (presetInkColumns (disabled, ink, { 0, 4, 120, 32 }).isEmpty());
    EXPECT_LT (presetBrightestOf (disabled, { 20, 4, 80, 32 }), presetBrightestOf (image, { 20, 4, 80, 32 }));

    // 40 px or narrower: no caption at all.
    button.setEnabled (true);
    button.setSize (40, 40);
    EXPECT_TRUE (presetInkColumns (renderPresetPill (button), ink, { 0, 0, 40, 40 }).isEmpty());
    button.setLookAndFeel (nullptr);
}

TEST (PresetTypeDropdownLookAndFeel, HeaderRowsAreBoldGreyLabelsWithARule)
{
    EXPECT_TRUE (PresetTypeDropdownLookAndFeel::isHeaderText ("--- LIMITER ---"));
    EXPECT_FALSE (PresetTypeDropdownLookAndFeel::isHeaderText ("LIMITER FULL STATE"));
    EXPECT_EQ (PresetTypeDropdownLookAndFeel::headerLabel ("--- GRAPHS ---"), "GRAPHS");
    EXPECT_EQ (PresetTypeDropdownLookAndFeel::headerTextColour().getARGB(), juce::Colour (0xFF8B8B8Bu).brighter (0.3f).getARGB());

    PresetTypeDropdownLookAndFeel lf;
    const juce::Rectangle<int> row (0, 0, 200, 26);
    const auto draw = [&] (const juce::String& text, bool separator, bool highlighted)
    {
        juce::Image image (juce::Image::ARGB, 200, 26, true);
        juce::Graphics g (image);
        g.fillAll (juce::Colours::black);
        lf.drawPopupMenuItem (g, row, separator, true, highlighted, true, false, text, {}, nullptr, nullptr);
        return image;
    };

    // The header: grey (neither white nor accent), starting at x 10, with a faint line 2 px above the bottom.
    const auto header = draw ("--- LIMITER ---", false, true);
    const auto grey = presetInkColumns (header, PresetTypeDropdownLookAndFeel::headerTextColour(), { 0, 0, 200, 22 });
    ASSERT_FALSE (grey.isEmpty());
    EXPECT_GE (grey.getStart(), 10);
    EXPECT_LT (grey.getStart(), 14);
    EXPECT_TRUE (presetInkColumns (header, juce::Colours::white, { 0, 0, 200, 22 }).isEmpty());
    EXPECT_GT (header.getPixelAt (100, 24).getBrightness(), 0.1f);
    EXPECT_EQ (header.getPixelAt (5, 24).getARGB(), 0xFF000000u);
    EXPECT_EQ (header.getPixelAt (100, 1).getARGB(), 0xFF000000u); // never highlighted

    // Bold: the label is wider than the same word in the plain row font.
    const auto plain = presetInkColumns (draw ("LIMITER", false, false), juce::Colours::white, { 0, 0, 200, 26 });
    EXPECT_GT (grey.getLength(), plain.getLength());

    // A separator: one line just above the middle.
    const auto separator = draw ({}, true, false);
    EXPECT_GT (separator.getPixelAt (100, 12).getBrightness(), 0.1f);
    EXPECT_EQ (separator.getPixelAt (100, 14).getARGB(), 0xFF000000u);

    // A highlighted row: an accent capsule inset 2 px left and right, 1 px top and bottom; no tick.
    const auto highlighted = draw ("SIMPLE", false, true);
    EXPECT_EQ (highlighted.getPixelAt (100, 0).getARGB(), 0xFF000000u);
    EXPECT_EQ (highlighted.getPixelAt (0, 13).getARGB(), 0xFF000000u);
    EXPECT_EQ (highlighted.getPixelAt (100, 3).getARGB(), Palette::get (Palette::accentColour).getARGB());
    EXPECT_EQ (highlighted.getPixelAt (8, 13).getARGB(), Palette::get (Palette::accentColour).getARGB());
    // Its text (white, or dark where white would not read on the accent) starts where a plain row's does.
    const auto onAccent = Readable::textColour (Palette::get (Palette::textPrimary), Readable::Fill (Palette::get (Palette::accentColour)));
    const auto highlightedText = presetInkColumns (highlighted, onAccent, { 4, 4, 192, 18 });
    ASSERT_FALSE (highlightedText.isEmpty());
    EXPECT_EQ (highlightedText.getStart(), presetInkColumns (draw ("SIMPLE", false, false), juce::Colours::white, { 0, 0, 200, 26 }).getStart());
}

TEST (PresetTypeDropdownLookAndFeel, MenuSizesAndTheComboChevron)
{
    PresetTypeDropdownLookAndFeel lf;
    int w = 0, h = 0;
    lf.getIdealPopupMenuItemSize ("SIMPLE", false, 0, w, h);
    EXPECT_EQ (h, 26);
    EXPECT_EQ (w, (int) std::ceil (juce::GlyphArrangement::getStringWidth (lf.getPopupMenuFont(), "SIMPLE")) + 40);
    lf.getIdealPopupMenuItemSize ("x", false, 30, w, h);
    EXPECT_EQ (h, 30);
    lf.getIdealPopupMenuItemSize ({}, true, 30, w, h);
    EXPECT_EQ (w, 50);
    EXPECT_EQ (h, 15);
    EXPECT_EQ (lf.getPopupMenuBorderSize(), 5);
    EXPECT_FLOAT_EQ (lf.getPopupMenuFont().getHeight(), 14.0f);

    lf.setColour (juce::ComboBox::arrowColourId, juce::Colours::white);
    EXPECT_EQ (lf.arrowColour (false).getAlpha(), 0x99);
    EXPECT_EQ (lf.arrowColour (true).getAlpha(), 0xFF);

    juce::ComboBox box;
    box.setLookAndFeel (&lf);
    box.setSize (200, 30);
    juce::Label label;
    lf.positionComboBoxText (box, label);
    EXPECT_EQ (label.getBounds(), juce::Rectangle<int> (8, 1, 170, 28));

    // The chevron's middle vertex (width - 15, height / 2 + 3) is drawn; its area is empty otherwise.
    lf.setColour (juce::ComboBox::backgroundColourId, juce::Colours::black);
    juce::Image image (juce::Image::ARGB, 200, 30, true);
    {
        juce::Graphics g (image);
        lf.drawComboBox (g, 200, 30, false, 0, 0, 200, 30, box);
    }
    EXPECT_GT (image.getPixelAt (185, 17).getBrightness(), 0.2f);
    EXPECT_EQ (image.getPixelAt (185, 8).getARGB(), 0xFF000000u);
    box.setLookAndFeel (nullptr);
}
