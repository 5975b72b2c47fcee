/*
 * Paints a combo box and its popup menu with the palette's colours. The popup body is drawn first,
 * then one call per row picks header, separator or ordinary item, with the header test on the
 * row's text coming first. Row text passes through Readable::textColour together with the fill it
 * sits on, so typeMenuBody must describe the same surface that drawPopupMenuBackground paints. The
 * insets used for drawing rows and the box are matched by the sizes given in
 * getIdealPopupMenuItemSize and positionComboBoxText, so they change together.
 */
#include "PresetTypeDropdownLookAndFeel.h"

#include "ui/theme/PaletteColours.h"
#include "ui/widgets/FittedText.h"
#include "ui/widgets/InterfaceFonts.h"
#include "ui/widgets/ReadableColours.h"

namespace
{
constexpr float typeMenuCorner = 8.0f;
constexpr float typeMenuRim = 1.5f;
constexpr float typeComboCorner = 4.0f;

/** The popup's body as the item texts see it: the menu surface at 0xF2 over a dark or light
    window. */
Readable::Fill typeMenuBody()
{
    // Must stay equal to the fill in drawPopupMenuBackground, or text colours are judged against a
    // body that is not the one painted.
    const auto surface = Palette::get (Palette::menuSurface).withAlpha ((juce::uint8) 0xF2);
    // At 0xF2 (242 of 255) about 5% of the window shows through, so black and white stand for the
    // two extremes behind it.
    return Readable::Fill::over (Readable::Fill ({ juce::Colours::black, juce::Colours::white }), surface);
}
} // namespace

bool PresetTypeDropdownLookAndFeel::isHeaderText (const juce::String& text)
{
    // The two dash runs may overlap: "---" alone also counts as a header, and headerLabel then
    // gives an empty label.
    return text.startsWith ("---") && text.endsWith ("---");
}

juce::String PresetTypeDropdownLookAndFeel::headerLabel (const juce::String& text)
{
    // Fewer than six characters cannot hold both dash runs. A longer text such as "--- EQ ---" (10
    // characters) keeps positions 3 to 6, " EQ ", which trims to "EQ".
    if (text.length() < 6)
        return {};
    return text.substring (3, text.length() - 3).trim();
}

juce::Colour PresetTypeDropdownLookAndFeel::headerTextColour()
{
    return juce::Colour (0xFF8B8B8Bu).brighter (0.3f);
}

void PresetTypeDropdownLookAndFeel::drawPopupMenuBackground (juce::Graphics& g, int width, int height)
{
    const auto w = (float) width;
    const auto h = (float) height;
    g.setColour (Palette::get (Palette::menuSurface).withAlpha ((juce::uint8) 0xF2));
    g.fillRoundedRectangle (0.0f, 0.0f, w, h, typeMenuCorner);

    g.setGradientFill (juce::ColourGradient (Palette::get (Palette::baseAccentSecondary), 0.0f, 0.0f, Palette::get (Palette::accentColour), w, h, false));
    // The half-pixel inset keeps most of the rim's stroke inside the bounds, and jmax stops a tiny
    // menu from giving a negative size.
    g.drawRoundedRectangle (0.5f, 0.5f, juce::jmax (0.0f, w - 1.0f), juce::jmax (0.0f, h - 1.0f), typeMenuCorner, typeMenuRim);
}

void PresetTypeDropdownLookAndFeel::drawPopupMenuItem (juce::Graphics& g, const juce::Rectangle<int>& area, bool isSeparator, bool, bool isHighlighted, bool, bool, const juce::String& text, const juce::String&, const juce::Drawable*, const juce::Colour*)
{
    // Tested before the separator and highlight flags, so a row with header text ignores both. The
    // active, ticked, submenu, shortcut, icon and colour arguments are unused, so such rows look
    // like plain ones.
    if (isHeaderText (text))
    {
        // Group headers: a grey bold label with a faint rule under it; they are never highlighted.
        g.setColour (Readable::textColour (headerTextColour(), typeMenuBody()));
        g.setFont (getPopupMenuFont().boldened());
        drawFittedLine (g, headerLabel (text), juce::Rectangle<float> ((float) area.getX() + 10.0f, (float) area.getY(), (float) juce::jmax (0, area.getWidth() - 20), (float) juce::jmax (0, area.getHeight())), juce::Justification::centredLeft);

        const auto left = area.getX() + 10;
        const auto right = area.getRight() - 10;
        // With 10 pixels taken from each side, a row of 20 pixels or less has no room for the
        // rule.
        if (right > left)
        {
            g.setColour (ruleColour());
            g.fillRect (left, area.getBottom() - 2, right - left, 1);
        }
        return;
    }

    if (isSeparator)
    {
        const auto hh = juce::jmax (0, area.getHeight());
        // Puts the line just above the middle: a 13 pixel row gives 13 / 2 - 1 = 5, so one pixel
        // is drawn 5 below the top.
        const auto o = juce::jmin (hh, hh / 2 - 1);
        g.setColour (ruleColour());
        g.fillRect (area.getX() + 5, area.getY() + o, juce::jmax (0, area.getWidth() - 10), juce::jmin (1, hh - o));
        return;
    }

    auto fill = typeMenuBody();
    auto colour = Palette::get (Palette::textPrimary).withAlpha ((juce::uint8) 0xE6);
    if (isHighlighted)
    {
        const auto accent = Palette::get (Palette::accentColour);
        g.setColour (accent);
        g.fillRoundedRectangle ((float) area.getX() + 2.0f, (float) area.getY() + 1.0f, (float) juce::jmax (0, area.getWidth() - 4), (float) juce::jmax (0, area.getHeight() - 2), 5.0f);
        // The text now sits on the capsule, so the accent is layered over the body before the
        // readable colour is chosen.
        fill = Readable::Fill::over (fill, accent);
        colour = Palette::get (Palette::textPrimary);
    }

    g.setColour (Readable::textColour (colour, fill));
    g.setFont (getPopupMenuFont());
    // Items start 15 pixels in and headers 10, which indents the items under their group label.
    drawFittedLine (g, text, juce::Rectangle<float> ((float) area.getX() + 15.0f, (float) area.getY(), (float) juce::jmax (0, area.getWidth() - 30), (float) juce::jmax (0, area.getHeight())), juce::Justification::centredLeft);
}

juce::Font PresetTypeDropdownLookAndFeel::getPopupMenuFont()
{
    return InterfaceFonts::font (14.0f);
}

void PresetTypeDropdownLookAndFeel::getIdealPopupMenuItemSize (const juce::String& text, bool isSeparator, int standardMenuItemHeight, int& idealWidth, int& idealHeight)
{
    if (isSeparator)
    {
        // A separator takes half a row, so a standard height of 26 gives 13.
        idealWidth = 50;
        idealHeight = standardMenuItemHeight / 2;
        return;
    }

    const auto font = getPopupMenuFont();
    // The 40 covers the two 15 pixel text insets plus 10 spare: a text 80.2 wide gives 81 + 40 =
    // 121. Headers are measured here with their dashes and in the regular weight, though drawn
    // bold without them.
    idealWidth = (int) std::ceil (juce::GlyphArrangement::getStringWidth (font, text)) + 40;
    // A standard height of zero or less means none was set, and 26 is used.
    idealHeight = standardMenuItemHeight > 0 ? standardMenuItemHeight : 26;
}

int PresetTypeDropdownLookAndFeel::getPopupMenuBorderSize()
{
    return 5;
}

juce::Colour PresetTypeDropdownLookAndFeel::arrowColour (bool isButtonDown) const
{
    // withAlpha replaces whatever alpha the stored arrow colour has.
    return findColour (juce::ComboBox::arrowColourId).withAlpha ((juce::uint8) (isButtonDown ? 0xFF : 0x99));
}

void PresetTypeDropdownLookAndFeel::drawComboBox (juce::Graphics& g, int width, int height, bool isButtonDown, int, int, int, int, juce::ComboBox&)
{
    const auto w = (float) width;
    const auto h = (float) height;

    // The box's own colour overrides are not consulted: the dialog keeps its colours here.
    g.setColour (findColour (juce::ComboBox::backgroundColourId));
    g.fillRoundedRectangle (0.0f, 0.0f, w, h, typeComboCorner);

    // The focused outline colour marks the held button here, not keyboard focus.
    g.setColour (findColour (isButtonDown ? juce::ComboBox::focusedOutlineColourId : juce::ComboBox::outlineColourId));
    g.drawRoundedRectangle (0.5f, 0.5f, juce::jmax (0.0f, w - 1.0f), juce::jmax (0.0f, h - 1.0f), typeComboCorner, 1.0f);

    juce::Path chevron;
    // Measured from the right edge, ignoring the button rectangle passed in. A 120 by 24 box gives
    // the points (98, 10), (105, 15) and (112, 10).
    chevron.startNewSubPath (w - 22.0f, h / 2.0f - 2.0f);
    chevron.lineTo (w - 15.0f, h / 2.0f + 3.0f);
    chevron.lineTo (w - 8.0f, h / 2.0f - 2.0f);
    g.setColour (arrowColour (isButtonDown));
    g.strokePath (chevron, juce::PathStrokeType (1.5f, juce::PathStrokeType::mitered, juce::PathStrokeType::butt));
}

void PresetTypeDropdownLookAndFeel::positionComboBoxText (juce::ComboBox& box, juce::Label& label)
{
    // The text ends where the chevron begins: in a box 120 wide it runs from 8 to 98, which is
    // width - 22. Changing one inset means changing the other.
    label.setBounds (8, 1, box.getWidth() - 30, box.getHeight() - 2);
    label.setFont (getComboBoxFont (box));
}

// Keeps the base class's options and replaces only the parent component.
juce::PopupMenu::Options PresetTypeDropdownLookAndFeel::getOptionsForComboBoxPopupMenu (juce::ComboBox& box, juce::Label& label)
{
    // Inside the editor's window rather than a desktop window of its own.
    return LookAndFeel_V4::getOptionsForComboBoxPopupMenu (box, label).withParentComponent (box.getTopLevelComponent());
}
