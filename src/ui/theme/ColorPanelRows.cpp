/*
 * Builds the editable rows of the colour panel and the picker box, and paints the rounded body
 * that panel and picker share. Each row keeps its value in a member beside the control that shows
 * it: a user action updates the member, then the display, then calls the row's callback, while a
 * setter writes both without that report unless asked for one. Text colours are worked out against
 * the fill a row really lies on, so they depend on the parent panel and need refreshThemeColours
 * after the palette or the surface changes. Layout cuts the controls from the right edge inward
 * and leaves the rest to the labels.
 */
#include "ui/theme/ColorPanelRows.h"

#include "ui/locale/LocaleManager.h"
#include "ui/theme/PaletteColours.h"
#include "ui/theme/PaletteConstants.h"
#include "ui/theme/ThemePersistence.h"
#include "ui/widgets/FittedText.h"
#include "ui/widgets/InterfaceFonts.h"
#include "ui/widgets/KitColours.h"

#include <cmath>

namespace
{
// White at alpha 10 of 255, about 4 %. The row stays translucent, so its visible colour depends on
// the surface below, and rowFill has to blend the two before a text colour can be chosen.
constexpr juce::uint32 colourRowBodyFill = 0x0AFFFFFF;
constexpr juce::uint32 colourRowBodyOutline = 0x1AFFFFFF;
constexpr float colourRowCornerRadius = 10.0f;
// Swatches below this perceived brightness get light text, the others dark text. The scale runs
// from 0 for black to 1 for white.
constexpr float colourRowBrightnessSplit = 0.55f;
constexpr int colourRowSliderWidth = 148;
constexpr juce::uint8 colourRowHighlightAlpha = 0x38;
constexpr juce::uint8 colourRowOutlineAlpha = 0x59;
constexpr juce::uint8 colourRowFocusedOutlineAlpha = 0x8C;
constexpr juce::uint8 colourRowToggleOnAlpha = 0x59;
constexpr juce::uint32 colourRowToggleOffFill = 0x0AFFFFFF;
constexpr float colourPanelBodyRadius = 12.0f;
// Radius of the centre glow as a share of the body's width.
constexpr float colourPanelGlowReach = 0.55f;
constexpr int colourPickerInset = 10;
constexpr int colourPickerCloseSize = 30;
constexpr int colourPickerGap = 4;

juce::Colour colourRowPalette (Palette::Id id) { return Palette::get (id); }

/** The row colour as text: "#RRGGBB". */
juce::String colourRowHexText (juce::Colour colour) { return juce::String::formatted ("#%02X%02X%02X", colour.getRed(), colour.getGreen(), colour.getBlue()); }
} // namespace

//==============================================================================
void paintColourPanelBody (juce::Graphics& g, int width, int height)
{
    const auto w = (float) width, h = (float) height;
    juce::Path body;
    body.addRoundedRectangle (0.0f, 0.0f, w, h, colourPanelBodyRadius);
    g.setColour (colourRowPalette (Palette::baseBlack));
    g.fillPath (body);

    // Radial gradient whose second point sets the radius from the width alone. A body 280 wide has
    // a radius of 154, so at a height of 350 the top and bottom edges, 175 from the centre, show
    // the plain edge colour.
    g.setGradientFill (juce::ColourGradient (colourRowPalette (Palette::panelGlowCentre), w / 2.0f, h / 2.0f, colourRowPalette (Palette::panelGlowEdge), w / 2.0f + colourPanelGlowReach * w, h / 2.0f, true));
    g.fillPath (body);

    juce::ColourGradient rim (colourRowPalette (Palette::panelRimStart), 0.0f, 0.0f, colourRowPalette (Palette::panelRimEnd), w, h, false);
    rim.addColour (0.5, colourRowPalette (Palette::panelRimMiddle));
    g.setGradientFill (rim);
    // A 2 px stroke is centred on its path, so the path is inset by 1 to keep the whole rim inside
    // the component instead of having its outer half clipped.
    g.drawRoundedRectangle (1.0f, 1.0f, w - 2.0f, h - 2.0f, colourPanelBodyRadius, 2.0f);
}

// Combines the base colour alone with the base under the glow's centre colour, because text on the
// body can lie on either. The base is made opaque first, since nothing behind it is taken into
// account.
Readable::Fill colourPanelBodyFill()
{
    const Readable::Fill black (colourRowPalette (Palette::baseBlack).withAlpha (1.0f));
    return black + Readable::Fill::over (black, colourRowPalette (Palette::panelGlowCentre));
}

//==============================================================================
ColorPanel::RowBase::RowBase()
{
    nameLabel.setFont (InterfaceFonts::font (14.0f, juce::Font::bold));
    nameLabel.setJustificationType (juce::Justification::centredLeft);
    nameLabel.setMinimumHorizontalScale (minimumCaptionScale);
    // Clicks on the name pass through to the row instead of stopping at the label.
    nameLabel.setInterceptsMouseClicks (false, false);
    addAndMakeVisible (nameLabel);

    descriptionLabel.setFont (InterfaceFonts::font (11.0f));
    descriptionLabel.setJustification (juce::Justification::centredLeft);
    // The same side borders as the name label above it, so both texts start at one x.
    descriptionLabel.setHorizontalInsets (nameLabel.getBorderSize().getLeft(), nameLabel.getBorderSize().getRight());
    addAndMakeVisible (descriptionLabel);
}

void ColorPanel::RowBase::setTexts (const juce::String& name, const juce::String& description)
{
    nameLabel.setText (name, juce::dontSendNotification);
    descriptionLabel.setText (description);
}

// Null until the row sits somewhere below a ColorPanel, which includes the whole of its
// constructor. Callers must test the result.
ColorPanel* ColorPanel::RowBase::owningPanel() const { return findParentComponentOfClass<ColorPanel>(); }

Readable::Fill ColorPanel::RowBase::rowFill() const
{
    auto* panel = owningPanel();
    // Without a panel, as during construction, the kit's surface stands in. Colours set that early
    // are provisional, and a refresh after the row joins its panel picks up the real surface.
    const auto beneath = panel != nullptr ? panel->surfaceFill() : KitColours::surface();
    // A hosted panel's row card lies on the host's surface; the row's own faint body otherwise.
    return Readable::Fill::over (beneath, juce::Colour (colourRowBodyFill)) + beneath;
}

// Subclasses colour their own controls and also call this version by its qualified name for the
// labels. The name aims at the primary text colour, the description at a readable shade near the
// light grey.
void ColorPanel::RowBase::refreshThemeColours()
{
    const auto fill = rowFill();
    nameLabel.setColour (juce::Label::textColourId, Readable::textColour (colourRowPalette (Palette::textPrimary), fill));
    descriptionLabel.setTextColour (Readable::nearestReadableShade (colourRowPalette (Palette::baseLightGrey), fill, Readable::textRatio));
    repaint();
}

void ColorPanel::RowBase::paint (juce::Graphics& g)
{
    // A host that draws the background supplies the card, so painting the body here as well would
    // lay a second translucent layer over it.
    if (auto* panel = owningPanel(); panel != nullptr && panel->hostDrawsBackground)
        return;

    g.setColour (juce::Colour (colourRowBodyFill));
    g.fillRoundedRectangle (getLocalBounds().toFloat(), colourRowCornerRadius);
    g.setColour (juce::Colour (colourRowBodyOutline));
    // The half-pixel inset puts the 1 px stroke fully on the outermost pixels, which keeps
    // straight edges sharp.
    g.drawRoundedRectangle (getLocalBounds().toFloat().reduced (0.5f), colourRowCornerRadius, 1.0f);
}

juce::Rectangle<int> ColorPanel::RowBase::innerArea() const
{
    return { innerInsetX, innerInsetY, juce::jmax (0, getWidth() - 2 * innerInsetX), juce::jmax (0, getHeight() - 2 * innerInsetY) };
}

// Takes x and width from the column and the vertical position from the inner area. With an inner
// top of 8 and an inner height of 44 the strip starts at 8 + (44 - 28) / 2 = 16 and is 28 high.
juce::Rectangle<int> ColorPanel::RowBase::centredStrip (juce::Rectangle<int> column, int innerTop, int innerHeight)
{
    const auto height = juce::jmin (innerHeight, controlHeight);
    return { column.getX(), innerTop + (innerHeight - controlHeight) / 2, column.getWidth(), height };
}

void ColorPanel::RowBase::placeLabels (juce::Rectangle<int> left)
{
    // The name takes its height first and the description gets what remains: 44 px split into 22
    // and 22, while 22 px or less leaves the description empty.
    nameLabel.setBounds (left.removeFromTop (juce::jmin (left.getHeight(), nameHeight)));
    descriptionLabel.setBounds (left);
}

namespace
{
// Cuts a part off the right edge and shrinks the area passed in, so successive calls lay parts out
// from right to left. The width is limited to what is left, so in a narrow row the labels run out
// of room first.
juce::Rectangle<int> colourRowTakePart (juce::Rectangle<int>& area, int width) { return area.removeFromRight (juce::jmin (width, area.getWidth())); }
} // namespace

//==============================================================================
ColorPanel::ColourRow::ColourRow()
    : colour (colourRowPalette (Palette::baseAccentSecondary).withAlpha (1.0f))
{
    hexEditor.setMultiLine (false);
    hexEditor.setReturnKeyStartsNewLine (false);
    // Nine characters hold a '#' and eight hex digits. The filter checks single characters, not
    // the form of the text, so commitHexText still has to parse it.
    hexEditor.setInputRestrictions (maximumHexCharacters, "0123456789abcdefABCDEF#");
    hexEditor.setFont (InterfaceFonts::font (14.0f, juce::Font::bold));
    hexEditor.setJustification (juce::Justification::centred);
    hexEditor.setText (colourRowHexText (colour), false);
    hexEditor.setViewportIgnoreDragFlag (true); // a drag in the field selects text, never scrolls
    // Return and loss of focus both commit, so an edit is not left pending when the user clicks
    // elsewhere.
    hexEditor.onReturnKey = [this]
    { commitHexText(); };
    hexEditor.onFocusLost = [this]
    { commitHexText(); };
    addAndMakeVisible (hexEditor);

    swatch.setButtonText ({});
    swatch.setClickingTogglesState (false);
    swatch.onClick = [this]
    {
        // The row may stand outside a panel, in which case a click on the swatch does nothing.
        if (auto* panel = owningPanel())
            panel->showPickerForRow (*this);
    };
    addAndMakeVisible (swatch);
    // Brings swatch, field and contrast colours in line with the initial colour, without a report.
    setRowColour (colour, false);
}

ColorPanel::ColourRow::~ColourRow()
{
    // The lambdas hold a bare pointer to this row. Clearing them first keeps a focus loss during
    // teardown from committing text into a row that is being destroyed.
    hexEditor.onReturnKey = nullptr;
    hexEditor.onFocusLost = nullptr;
    swatch.onClick = nullptr;
    onColourChanged = nullptr;
}

// The weights add up to 1, so white gives 1. Green counts most: pure green gives about 0.83, pure
// red 0.49 and pure blue 0.26.
float ColorPanel::ColourRow::perceivedBrightness (juce::Colour c)
{
    const auto r = c.getFloatRed(), g = c.getFloatGreen(), b = c.getFloatBlue();
    return std::sqrt (0.241f * r * r + 0.691f * g * g + 0.068f * b * b);
}

// Pure red at 0.49 lies below the split and gets the light text, pure green at 0.83 the dark one.
// A brightness of exactly 0.55 counts as bright.
juce::Colour ColorPanel::ColourRow::contrastColourFor (juce::Colour swatchColour)
{
    return juce::Colour (perceivedBrightness (swatchColour) < colourRowBrightnessSplit ? Palette::Fixed::contrastTextLight : Palette::Fixed::contrastTextDark);
}

// Typed colours and colours set from outside both come through here, which keeps field and swatch
// in step. The colour is stored first because applyContrastColours reads it, and the callback runs
// last so that its receiver finds the row fully updated.
void ColorPanel::ColourRow::setRowColour (juce::Colour newColour, bool notify)
{
    colour = newColour.withAlpha (1.0f);
    hexEditor.setText (colourRowHexText (colour), false);
    swatch.setColour (juce::TextButton::buttonColourId, colour);
    swatch.setColour (juce::TextButton::buttonOnColourId, colour);
    swatch.repaint();
    applyContrastColours();
    if (notify && onColourChanged)
        onColourChanged (colour);
}

void ColorPanel::ColourRow::applyContrastColours()
{
    // The brightness split picks light or dark text; a mid-tone where it misjudges still gets a
    // readable one.
    const auto contrast = Readable::textColour (contrastColourFor (colour), Readable::Fill (colour));
    // The qualified call is essential: ColourRow's own refreshThemeColours forwards to this
    // method, so an unqualified call would recurse without end.
    RowBase::refreshThemeColours();

    hexEditor.setColour (juce::TextEditor::backgroundColourId, colour);
    hexEditor.setColour (juce::TextEditor::textColourId, contrast);
    hexEditor.setColour (juce::TextEditor::highlightColourId, contrast.withAlpha (colourRowHighlightAlpha));
    hexEditor.setColour (juce::TextEditor::highlightedTextColourId, contrast);
    hexEditor.setColour (juce::TextEditor::outlineColourId, contrast.withAlpha (colourRowOutlineAlpha));
    hexEditor.setColour (juce::TextEditor::focusedOutlineColourId, contrast.withAlpha (colourRowFocusedOutlineAlpha));
    hexEditor.setColour (juce::TextEditor::shadowColourId, contrast);
    hexEditor.setColour (juce::CaretComponent::caretColourId, contrast);
    // The text colour id affects text added later, so characters already in the field have to be
    // recoloured explicitly.
    hexEditor.applyColourToAllText (contrast, true);
    hexEditor.repaint();
    repaint();
}

// Text that parses becomes the row colour and is reported, even if it equals the current one, so a
// receiver must cope with repeats. Anything else is replaced by the last accepted colour and
// nothing is reported.
void ColorPanel::ColourRow::commitHexText()
{
    juce::Colour parsed;
    if (parseSeedColourText (hexEditor.getText(), parsed))
        setRowColour (parsed, true);
    else
        hexEditor.setText (colourRowHexText (colour), false);
}

// For a row of 400 by 60 the inner area is 380 wide: swatch 38, gap 10, field 100 and gap 10 leave
// 222 for the labels. The swatch fills the inner height less its 2 px margin, while the field is a
// centred strip.
void ColorPanel::ColourRow::resized()
{
    const auto inner = innerArea();
    auto area = inner;
    swatch.setBounds (colourRowTakePart (area, swatchWidth).reduced (2));
    colourRowTakePart (area, partGap);
    hexEditor.setBounds (centredStrip (colourRowTakePart (area, editorWidth), inner.getY(), inner.getHeight()));
    colourRowTakePart (area, partGap);
    placeLabels (area);
}

//==============================================================================
ColorPanel::PastelRow::PastelRow()
    : PastelRow (false)
{
}

ColorPanel::PastelRow::PastelRow (bool bipolar)
    : bipolarRange (bipolar)
{
    valueLabel.setFont (InterfaceFonts::font (12.0f, juce::Font::bold));
    valueLabel.setJustificationType (juce::Justification::centredRight);
    valueLabel.setInterceptsMouseClicks (false, false);
    addAndMakeVisible (valueLabel);

    slider.setSliderStyle (juce::Slider::LinearHorizontal);
    slider.setTextBoxStyle (juce::Slider::NoTextBox, false, 0, 0);
    // The slider works in whole percent, while amount and the callback use fractions, so 37 on the
    // slider is reported as 0.37.
    slider.setRange (bipolar ? -100.0 : 0.0, 100.0, 1.0);
    slider.setValue (0.0, juce::dontSendNotification);
    slider.onValueChange = [this]
    {
        // Stored before the label and the callback run, since the label is built from it and a
        // receiver may call getAmount.
        amount = (float) slider.getValue() / 100.0f;
        updateValueLabel();
        if (onValueChanged)
            onValueChanged (amount);
    };
    addAndMakeVisible (slider);
    updateValueLabel();
    refreshThemeColours();
}

ColorPanel::PastelRow::~PastelRow()
{
    slider.onValueChange = nullptr;
    onValueChanged = nullptr;
}

// The amount keeps its precision while the slider snaps to whole steps: 0.374 stays 0.374 with the
// slider at 37. A notification here would run onValueChange, which would overwrite the amount with
// 0.37 and report it.
void ColorPanel::PastelRow::setAmount (float newAmount)
{
    amount = juce::jlimit (bipolarRange ? -1.0f : 0.0f, 1.0f, newAmount);
    slider.setValue (amount * 100.0, juce::dontSendNotification);
    updateValueLabel();
}

juce::String ColorPanel::PastelRow::formatPercent (int percent) const { return juce::String (percent) + "%"; }

void ColorPanel::PastelRow::updateValueLabel()
{
    // Rounded rather than cut, so that a float product just below a whole number still shows that
    // number.
    valueLabel.setText (formatPercent (juce::roundToInt (amount * 100.0f)), juce::dontSendNotification);
}

void ColorPanel::PastelRow::refreshThemeColours()
{
    const auto fill = rowFill();
    valueLabel.setColour (juce::Label::textColourId, Readable::textColour (colourRowPalette (Palette::textPrimary), fill));
    slider.setColour (juce::Slider::backgroundColourId, colourRowPalette (Palette::sliderTrackBackground));
    slider.setColour (juce::Slider::trackColourId, colourRowPalette (Palette::accentColour));
    slider.setColour (juce::Slider::thumbColourId, colourRowPalette (Palette::baseAccentSecondary));
    slider.repaint();
    RowBase::refreshThemeColours();
}

// In a row of 400 px the inner 380 lose 42 for the value, 148 for the slider and two gaps of 10,
// leaving 170 for the labels. A bipolar row has a wider value label and leaves 164.
void ColorPanel::PastelRow::resized()
{
    const auto inner = innerArea();
    auto area = inner;
    valueLabel.setBounds (colourRowTakePart (area, valueLabelWidth()));
    colourRowTakePart (area, partGap);
    slider.setBounds (centredStrip (colourRowTakePart (area, colourRowSliderWidth), inner.getY(), inner.getHeight()));
    colourRowTakePart (area, partGap);
    placeLabels (area);
}

ColorPanel::BipolarPastelRow::BipolarPastelRow()
    : PastelRow (true)
{
    // While the base constructor runs, virtual calls still reach PastelRow's formatPercent, so the
    // text is written again once this class's version is in effect.
    updateValueLabel();
}

juce::String ColorPanel::BipolarPastelRow::formatPercent (int percent) const
{
    // Adds the plus sign that number formatting omits: 25 gives "+25%", 0 gives "0%" and -25 gives
    // "-25%".
    return (percent > 0 ? "+" : "") + juce::String (percent) + "%";
}

//==============================================================================
ColorPanel::ToggleRow::ToggleRow()
{
    toggleButton.setClickingTogglesState (true);
    toggleButton.onClick = [this]
    {
        // The button has already flipped its state when onClick runs, so it is read here, not
        // inverted. The text update that follows depends on isOn.
        isOn = toggleButton.getToggleState();
        updateToggleText();
        if (onToggled)
            onToggled (isOn);
    };
    addAndMakeVisible (toggleButton);
    updateToggleText();
    refreshThemeColours();
}

ColorPanel::ToggleRow::~ToggleRow()
{
    toggleButton.onClick = nullptr;
    onToggled = nullptr;
}

// Sets member, button and text together without a notification, so onToggled does not run.
void ColorPanel::ToggleRow::setOn (bool shouldBeOn)
{
    isOn = shouldBeOn;
    toggleButton.setToggleState (shouldBeOn, juce::dontSendNotification);
    updateToggleText();
}

// The translation is looked up on each call, so after a language change the caption stays as it
// was until this runs again. Refreshing the theme colours does not touch it.
void ColorPanel::ToggleRow::updateToggleText()
{
    toggleButton.setButtonText (LocaleManager::getInstance().translate (isOn ? "colorpanel_toggle_on" : "colorpanel_toggle_off"));
}

void ColorPanel::ToggleRow::refreshThemeColours()
{
    const auto fill = rowFill();
    const auto offFill = juce::Colour (colourRowToggleOffFill);
    const auto onFill = colourRowPalette (Palette::accentColour).withAlpha (colourRowToggleOnAlpha);
    toggleButton.setColour (juce::TextButton::buttonColourId, offFill);
    toggleButton.setColour (juce::TextButton::buttonOnColourId, onFill);
    // Both button fills are translucent, so each text colour is judged against its fill laid over
    // the row, separately for off and on.
    toggleButton.setColour (juce::TextButton::textColourOffId, Readable::textColour (colourRowPalette (Palette::textPrimary), Readable::Fill::over (fill, offFill)));
    toggleButton.setColour (juce::TextButton::textColourOnId, Readable::textColour (colourRowPalette (Palette::textPrimary), Readable::Fill::over (fill, onFill)));
    toggleButton.repaint();
    RowBase::refreshThemeColours();
}

void ColorPanel::ToggleRow::resized()
{
    const auto inner = innerArea();
    auto area = inner;
    toggleButton.setBounds (centredStrip (colourRowTakePart (area, buttonWidth), inner.getY(), inner.getHeight()));
    colourRowTakePart (area, partGap);
    placeLabels (area);
}

//==============================================================================
ColorPanel::ColourPickerCallout::ColourPickerCallout (juce::Colour initial, std::function<void (juce::Colour)> callback)
    : selector (juce::ColourSelector::showColourAtTop | juce::ColourSelector::showSliders | juce::ColourSelector::showColourspace, 4, 7)
    , onColourChanged (std::move (callback))
{
    // The colour is set before listening starts, so opening the box reports nothing.
    selector.setCurrentColour (initial.withAlpha (1.0f), juce::dontSendNotification);
    selector.setName (LocaleManager::getInstance().translate ("colorpanel_theme_colour_picker"));
    selector.setColour (juce::ColourSelector::backgroundColourId, colourRowPalette (Palette::baseDarkViolet));
    // The background is made opaque for the readability check, which needs a definite colour
    // behind the labels.
    selector.setColour (juce::ColourSelector::labelTextColourId, Readable::textColour (colourRowPalette (Palette::textPrimary), Readable::Fill (colourRowPalette (Palette::baseDarkViolet).withAlpha (1.0f))));
    selector.addChangeListener (this);
    addAndMakeVisible (selector);

    closeButton.setButtonText ("X");
    closeButton.setColour (juce::TextButton::buttonColourId, juce::Colour (Palette::Fixed::clearFill));
    closeButton.setColour (juce::TextButton::buttonOnColourId, juce::Colour (Palette::Fixed::clearFill));
    // The button has no backing of its own to judge against, so its text is matched to the
    // picker's painted body.
    const auto closeText = Readable::textColour (colourRowPalette (Palette::textPrimary), colourPanelBodyFill());
    closeButton.setColour (juce::TextButton::textColourOffId, closeText);
    closeButton.setColour (juce::TextButton::textColourOnId, closeText);
    closeButton.onClick = [this]
    {
        if (onClose)
            onClose();
    };
    addAndMakeVisible (closeButton);
    // Comes last because setting the size triggers resized, which lays out the children prepared
    // above.
    setSize (defaultWidth, defaultHeight);
}

ColorPanel::ColourPickerCallout::~ColourPickerCallout()
{
    // Ends the listening before the members are destroyed, so no colour change arrives during
    // teardown.
    selector.removeChangeListener (this);
    closeButton.onClick = nullptr;
}

void ColorPanel::ColourPickerCallout::paint (juce::Graphics& g) { paintColourPanelBody (g, getWidth(), getHeight()); }

// At the default 280 by 350 the inner area is 260 by 330. The close button takes 30 by 30 at the
// top right, and below a gap of 4 the selector gets 260 by 296.
void ColorPanel::ColourPickerCallout::resized()
{
    auto inner = juce::Rectangle<int> (colourPickerInset, colourPickerInset, juce::jmax (0, getWidth() - 2 * colourPickerInset), juce::jmax (0, getHeight() - 2 * colourPickerInset));
    auto top = inner.removeFromTop (juce::jmin (inner.getHeight(), colourPickerCloseSize));
    closeButton.setBounds (top.removeFromRight (juce::jmin (top.getWidth(), colourPickerCloseSize)));
    inner.removeFromTop (juce::jmin (inner.getHeight(), colourPickerGap));
    selector.setBounds (inner);
}

void ColorPanel::ColourPickerCallout::changeListenerCallback (juce::ChangeBroadcaster*)
{
    // The change message carries no value, so the colour is read from the selector, and made
    // opaque because seeds have no use for transparency here.
    if (onColourChanged)
        onColourChanged (selector.getCurrentColour().withAlpha (1.0f));
}
