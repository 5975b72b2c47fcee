/*
 * Draws the text editors, combo boxes and popup menus that use it in palette colours. The
 * constructor stores surface, text and arrow colours under JUCE colour ids, and the draw methods
 * read them back through the component, so a colour set on one component wins. The outline skips
 * this store and asks the palette at each paint. Both controls share one pill geometry and one
 * outline routine, and the combo box's text is placed to end just before the arrow's corners.
 */
#include "ui/drawers/ManualDialogLookAndFeel.h"

#include "ui/theme/PaletteColours.h"
#include "ui/widgets/InterfaceFonts.h"
#include "ui/widgets/ReadableColours.h"

namespace
{
// Half of manualOutlineWidth: the stroke is centred on the pill's edge, so 0.7 px falls outside it
// and just reaches the component's bounds. Change both together, or the outline is clipped.
constexpr float manualPillInset = 0.7f;
constexpr float manualOutlineWidth = 1.4f;
constexpr juce::uint8 manualFocusedOutlineAlpha = 0xD9;
constexpr juce::uint8 manualSelectionAlpha = 0x66;
constexpr float manualControlFontHeight = 13.0f;

juce::Rectangle<float> manualPillArea (int width, int height)
{
    return juce::Rectangle<float> ((float) width, (float) height).reduced (manualPillInset);
}

juce::Colour manualSurface()
{
    return Palette::get (Palette::controlBaseFill);
}
} // namespace

ManualDialogLookAndFeel::ManualDialogLookAndFeel()
{
    applyColours();
}

// Stores a snapshot, so it has to run again after the palette changes; until then fills and text
// keep the old colours while a repainted outline already takes the new ones.
void ManualDialogLookAndFeel::applyColours()
{
    const auto surface = manualSurface();
    const auto text = Readable::textColour (Palette::get (Palette::textPrimary), surface);
    const auto secondaryAccent = Palette::get (Palette::baseAccentSecondary);
    const auto menuHighlightText = Readable::textColour (Palette::get (Palette::textPrimary), secondaryAccent);

    setColour (juce::ComboBox::backgroundColourId, surface);
    setColour (juce::ComboBox::textColourId, text);
    setColour (juce::ComboBox::outlineColourId, juce::Colours::transparentBlack);
    setColour (juce::ComboBox::arrowColourId, Readable::graphicColour (Palette::get (Palette::accentColour), surface));
    setColour (juce::TextEditor::backgroundColourId, surface);
    setColour (juce::TextEditor::textColourId, text);
    setColour (juce::TextEditor::outlineColourId, juce::Colours::transparentBlack);
    setColour (juce::TextEditor::highlightColourId, secondaryAccent.withAlpha (manualSelectionAlpha));
    setColour (juce::TextEditor::highlightedTextColourId, text);
    setColour (juce::CaretComponent::caretColourId, text);
    setColour (juce::PopupMenu::backgroundColourId, surface);
    setColour (juce::PopupMenu::textColourId, text);
    setColour (juce::PopupMenu::highlightedBackgroundColourId, secondaryAccent);
    setColour (juce::PopupMenu::highlightedTextColourId, menuHighlightText);
}

void ManualDialogLookAndFeel::fillTextEditorBackground (juce::Graphics& g, int width, int height, juce::TextEditor& editor)
{
    const auto pill = manualPillArea (width, height);
    g.setColour (editor.findColour (juce::TextEditor::backgroundColourId));
    // JUCE limits a corner radius to half the shape: at height 30 the radius asked for is 15, but
    // the pill is 28.6 high, so 14.3 is used and the ends are fully round.
    g.fillRoundedRectangle (pill, (float) height * 0.5f);
}

void ManualDialogLookAndFeel::drawTextEditorOutline (juce::Graphics& g, int width, int height, juce::TextEditor& editor)
{
    drawPillOutline (g, manualPillArea (width, height), editor.hasKeyboardFocus (true));
}

void ManualDialogLookAndFeel::drawComboBox (juce::Graphics& g, int width, int height, bool isButtonDown, int, int, int, int, juce::ComboBox& box)
{
    const auto pill = manualPillArea (width, height);
    g.setColour (box.findColour (juce::ComboBox::backgroundColourId));
    g.fillRoundedRectangle (pill, (float) height * 0.5f);
    drawPillOutline (g, pill, box.hasKeyboardFocus (false) || isButtonDown);

    const auto corners = arrowCorners ((float) width, (float) height);
    juce::Path arrow;
    arrow.addTriangle (corners[0], corners[1], corners[2]);
    g.setColour (box.findColour (juce::ComboBox::arrowColourId));
    g.fillPath (arrow);
}

juce::Font ManualDialogLookAndFeel::getComboBoxFont (juce::ComboBox&)
{
    return InterfaceFonts::font (manualControlFontHeight);
}

juce::Font ManualDialogLookAndFeel::getPopupMenuFont()
{
    return InterfaceFonts::font (manualControlFontHeight + 1.0f);
}

void ManualDialogLookAndFeel::positionComboBoxText (juce::ComboBox& box, juce::Label& label)
{
    // The text starts after the pill's rounded end and stops before the arrow.
    const auto side = juce::jmin (box.getWidth(), box.getHeight());
    const auto leftInset = box.getHeight() / 2;
    // In a 150 by 30 box the text runs from 15 to 126, and the arrow starts at 128. The lower
    // limit of zero keeps a very narrow box from giving a negative width.
    label.setBounds (leftInset, 1, juce::jmax (0, box.getWidth() - leftInset - side + 6), box.getHeight() - 2);
    label.setFont (getComboBoxFont (box));
}

void ManualDialogLookAndFeel::drawLabel (juce::Graphics& g, juce::Label& label)
{
    // Just a combo box's own label takes the path below; other labels, and one being edited, go to
    // the base class.
    if (dynamic_cast<juce::ComboBox*> (label.getParentComponent()) == nullptr || label.isBeingEdited())
    {
        juce::LookAndFeel_V4::drawLabel (g, label);
        return;
    }

    g.setColour (label.findColour (juce::Label::textColourId).withMultipliedAlpha (label.isEnabled() ? 1.0f : 0.5f));
    g.setFont (getLabelFont (label));
    const auto area = getLabelBorderSize (label).subtractedFrom (label.getLocalBounds());
    g.drawFittedText (label.getText(), area, label.getJustificationType(), 1, label.getMinimumHorizontalScale());
}

// A 150 by 30 box gives side 30, left edge 128, arrow width 14 and centre 15, so the corners are
// (128, 12), (135, 18) and (142, 12). With a side of 16 or less the arrow width is zero and the
// triangle has no area.
std::array<juce::Point<float>, 3> ManualDialogLookAndFeel::arrowCorners (float width, float height)
{
    const auto side = juce::jmin (width, height);
    const auto x0 = width - side + 8.0f;
    const auto arrowWidth = juce::jmax (0.0f, side - 16.0f);
    const auto centre = 8.0f + juce::jmax (0.0f, height - 16.0f) / 2.0f;
    return { juce::Point<float> (x0, centre - 3.0f),
             juce::Point<float> (x0 + arrowWidth / 2.0f, centre + 3.0f),
             juce::Point<float> (x0 + arrowWidth, centre - 3.0f) };
}

void ManualDialogLookAndFeel::drawPillOutline (juce::Graphics& g, juce::Rectangle<float> pill, bool focused) const
{
    const auto primary = Palette::get (Palette::accentColour);
    const auto secondary = Palette::get (Palette::baseAccentSecondary);
    const auto from = focused ? primary.withAlpha (manualFocusedOutlineAlpha) : secondary;
    const auto to = focused ? secondary.withAlpha (manualFocusedOutlineAlpha) : primary;

    g.setGradientFill (juce::ColourGradient (from, pill.getTopLeft(), to, pill.getBottomRight(), false));
    g.drawRoundedRectangle (pill, pill.getHeight() * 0.5f, manualOutlineWidth);
}
