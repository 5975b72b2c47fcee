/*
 * Draws a drop-down as a rounded container with a transparent JUCE combo box stretched over it:
 * the container paints the box, while the look-and-feel paints the chevron, the upper-case text
 * and the popup menu. Text and arrow colours are copied from the palette into colour ids on both
 * the combo and the look-and-feel, so a theme or style change has to rewrite them. A user's choice
 * runs from the combo's onChange to the listeners, and an optional attachment ties the same combo
 * to a parameter.
 */
#include "RoundedDropDownContainer.h"

#include "FittedText.h"
#include "InterfaceFonts.h"
#include "KitColours.h"
#include "RoundedPanelBase.h"
#include "ui/theme/PaletteColours.h"

namespace
{
constexpr float standardRadius = 15.0f;
constexpr float standardInnerRadius = 14.0f;
constexpr float popupRadius = 15.0f;
constexpr float popupBackgroundAlpha = 0.85f;
constexpr float itemRadius = 5.0f;
constexpr float shortcutFontScale = 0.75f;
constexpr float subMenuArrowScale = 0.6f;
constexpr int dropDownNarrowBoxWidth = 80; // below this the text takes the label's side insets too

juce::Colour palette (Palette::Id id) { return Palette::get (id); }

// The box's text and the menu's texts: menuText, or a readable colour where the theme's box,
// item or highlight fill would swallow it.
juce::Colour boxText (bool compact) { return KitColours::text (Palette::menuText, KitColours::dropDownBox (compact)); }
juce::Colour itemText (bool highlighted) { return KitColours::text (Palette::menuText, KitColours::menuItem (highlighted)); }

// The nine colour ids shared by the combo and its look-and-feel.
template <typename Target>
void setDropDownColours (Target& target, bool compact)
{
    // The container's paint and drawPopupMenuBackground supply these surfaces, so the combo must
    // not fill its own. JUCE also treats a menu window as opaque when this menu background colour
    // is opaque, which would be wrong for rounded corners and a fill of 0.85 alpha.
    const auto clear = juce::Colours::transparentBlack;
    target.setColour (juce::ComboBox::backgroundColourId, clear);
    target.setColour (juce::ComboBox::outlineColourId, clear);
    target.setColour (juce::ComboBox::buttonColourId, clear);
    target.setColour (juce::PopupMenu::backgroundColourId, clear);
    target.setColour (juce::ComboBox::textColourId, boxText (compact));
    target.setColour (juce::ComboBox::arrowColourId, KitColours::graphic (Palette::menuArrow, KitColours::dropDownBox (compact)));
    target.setColour (juce::PopupMenu::highlightedBackgroundColourId, palette (Palette::menuHighlight));
    target.setColour (juce::PopupMenu::textColourId, itemText (false));
    target.setColour (juce::PopupMenu::highlightedTextColourId, itemText (true));
}

void applyEditorColours (juce::TextEditor& editor, bool compact)
{
    editor.setColour (juce::TextEditor::textColourId, boxText (compact));
    editor.setColour (juce::TextEditor::backgroundColourId, palette (Palette::menuEditorFill));
    editor.setColour (juce::TextEditor::outlineColourId, palette (Palette::menuEditorOutline));
    editor.setColour (juce::TextEditor::focusedOutlineColourId, palette (Palette::menuEditorOutline));
    editor.setColour (juce::CaretComponent::caretColourId, boxText (compact));
}
} // namespace

//==============================================================================
RoundedDropDownContainer::DropDownLookAndFeel::DropDownLookAndFeel (RoundedDropDownContainer& ownerIn)
    : owner (ownerIn)
{
    // Reads owner.style while the owner is still being built, so style has to be declared ahead of
    // lookAndFeel in the class.
    applyColourIds();
}

void RoundedDropDownContainer::DropDownLookAndFeel::applyColourIds()
{
    setDropDownColours (*this, owner.style == compactStyle);
}

juce::Font RoundedDropDownContainer::DropDownLookAndFeel::boldFont() const
{
    return InterfaceFonts::font (owner.fontHeight, juce::Font::bold);
}

void RoundedDropDownContainer::DropDownLookAndFeel::drawPopupMenuBackground (juce::Graphics& g, int width, int height)
{
    const auto area = juce::Rectangle<float> (0.0f, 0.0f, (float) width, (float) height);
    g.setColour (palette (Palette::menuBackground).withAlpha (popupBackgroundAlpha));
    g.fillRoundedRectangle (area, popupRadius);
    g.setGradientFill (makeEdgeGradient (0.0f, 0.0f, (float) width, (float) height));
    g.drawRoundedRectangle (area, popupRadius, 1.4f);
}

void RoundedDropDownContainer::DropDownLookAndFeel::drawPopupMenuBackgroundWithOptions (juce::Graphics& g, int width, int height, const juce::PopupMenu::Options&)
{
    drawPopupMenuBackground (g, width, height);
}

void RoundedDropDownContainer::DropDownLookAndFeel::drawPopupMenuItem (juce::Graphics& g, const juce::Rectangle<int>& area, bool isSeparator, bool isActive, bool isHighlighted, bool isTicked, bool hasSubMenu, const juce::String& text, const juce::String& shortcutKeyText, const juce::Drawable*, const juce::Colour*)
{
    if (isSeparator)
    {
        auto r = area.reduced (5, 0);
        // Centres a two-pixel groove: for a separator 10 high, 4 rows are skipped, then the shadow
        // takes row 4 and the light line row 5. The outer jmax keeps the skip at 0 for heights
        // below 2, where half minus 1 is negative.
        r.removeFromTop (juce::jmax (0, juce::jmin (area.getHeight(), area.getHeight() / 2 - 1)));
        g.setColour (palette (Palette::menuSeparatorShadow));
        g.fillRect (r.removeFromTop (1));
        g.setColour (palette (Palette::menuSeparatorLight));
        g.fillRect (r.removeFromTop (1));
        return;
    }

    // An inactive row never lights up: under the mouse it keeps the plain fill and the normal text
    // colour, at half alpha.
    const auto lit = isHighlighted && isActive;
    auto textColour = lit ? findColour (juce::PopupMenu::highlightedTextColourId) : findColour (juce::PopupMenu::textColourId);
    if (!isActive)
        textColour = textColour.withMultipliedAlpha (0.5f);

    const auto itemArea = juce::Rectangle<float> ((float) area.getX() + 1.0f, (float) area.getY(), (float) juce::jmax (area.getWidth() - 2, 0), (float) area.getHeight());
    g.setColour (lit ? palette (Palette::menuHighlight) : palette (Palette::menuItemFill));
    g.fillRoundedRectangle (itemArea, itemRadius);
    if (lit)
    {
        g.setGradientFill (makeEdgeGradient (itemArea.getX(), itemArea.getY(), itemArea.getRight(), itemArea.getBottom()));
        g.drawRoundedRectangle (itemArea, itemRadius, 1.0f);
    }

    if (isTicked)
    {
        const auto s = (float) juce::jmax (area.getHeight() - 8, 0);
        const auto ox = (float) area.getX() + 4.0f;
        const auto oy = (float) area.getY() + 4.0f;
        juce::Path tick;
        tick.startNewSubPath (ox + 0.2f * s, oy + s / 2.0f);
        tick.lineTo (ox + s / 2.0f, oy + 0.8f * s);
        tick.lineTo (ox + 0.8f * s, oy + 0.2f * s);
        g.setColour (textColour);
        g.strokePath (tick, juce::PathStrokeType (2.0f, juce::PathStrokeType::mitered, juce::PathStrokeType::butt));
    }

    // A ticked row 24 high insets its text by 29, which clears the 4 + 16 pixels up to the right
    // of the tick's square.
    const auto inset = isTicked ? area.getHeight() + 5 : 10;
    auto textArea = area.withTrimmedLeft (inset).withTrimmedRight (inset);
    const auto font = getPopupMenuFont();

    if (hasSubMenu)
    {
        // The scale is applied twice, once for the arrow's height and again for its width. An
        // ascent of 10 gives a = 6, so the triangle is 6 tall and 3.6 wide with its tip 3 pixels
        // from the right; cutting 11 pixels off the text area then leaves 4.4 between text and
        // arrow.
        const auto a = font.getAscent() * subMenuArrowScale;
        const auto tipX = (float) textArea.getRight() - 3.0f;
        const auto centreY = (float) textArea.getCentreY();
        juce::Path arrow;
        arrow.addTriangle (tipX, centreY, tipX - subMenuArrowScale * a, centreY - a / 2.0f, tipX - subMenuArrowScale * a, centreY + a / 2.0f);
        g.setColour (textColour);
        g.fillPath (arrow);
        textArea.removeFromRight (juce::jmin (textArea.getWidth(), juce::roundToInt (a + 5.0f)));
    }

    g.setColour (textColour);
    g.setFont (font);
    drawFittedLine (g, text.toUpperCase(), textArea.toFloat(), juce::Justification::centredLeft);

    if (shortcutKeyText.isNotEmpty())
    {
        g.setFont (font.withHeight (juce::jlimit (0.1f, 10000.0f, font.getHeight() * shortcutFontScale)));
        const auto half = area.withTrimmedLeft (area.getWidth() / 2);
        drawFittedLine (g, shortcutKeyText.toUpperCase(), half.toFloat(), juce::Justification::centredRight);
    }
}

juce::Font RoundedDropDownContainer::DropDownLookAndFeel::getPopupMenuFont()
{
    return boldFont();
}

void RoundedDropDownContainer::DropDownLookAndFeel::drawComboBox (juce::Graphics& g, int width, int height, bool, int, int, int, int, juce::ComboBox& box)
{
    // Only the chevron is drawn here, since the container has already painted the box beneath. At
    // 200 by 30 it runs from (185, 13) down to (190, 18) and up to (195, 13).
    const auto x0 = (float) width - 18.0f;
    const auto m = (float) juce::jmax (height - 4, 0) / 2.0f;
    juce::Path chevron;
    chevron.startNewSubPath (x0 + 3.0f, m);
    chevron.lineTo (x0 + 8.0f, m + 5.0f);
    chevron.lineTo (x0 + 13.0f, m);
    g.setColour (box.findColour (juce::ComboBox::arrowColourId));
    g.strokePath (chevron, juce::PathStrokeType (1.5f, juce::PathStrokeType::mitered, juce::PathStrokeType::butt));
}

juce::Font RoundedDropDownContainer::DropDownLookAndFeel::getComboBoxFont (juce::ComboBox&)
{
    return boldFont();
}

void RoundedDropDownContainer::DropDownLookAndFeel::positionComboBoxText (juce::ComboBox& box, juce::Label& label)
{
    // Ends the label 20 pixels short of the right edge, 5 before the chevron starts.
    label.setBounds (8, 1, box.getWidth() - 28, box.getHeight() - 2);
    // A narrow box (a settings overlay at its smallest) gives its text the label's side insets
    // as well, so short choices such as "HANN" or "10MS" still read whole.
    const auto sideInset = box.getWidth() < dropDownNarrowBoxWidth ? 1 : 5;
    label.setBorderSize ({ 1, sideInset, 1, sideInset });
    label.setFont (getComboBoxFont (box));
    label.setColour (juce::Label::textColourId, box.findColour (juce::ComboBox::textColourId));
    label.setColour (juce::Label::backgroundColourId, juce::Colours::transparentBlack);
}

void RoundedDropDownContainer::DropDownLookAndFeel::drawLabel (juce::Graphics& g, juce::Label& label)
{
    // The combo shows its text in upper case. The label's own text stays as the item's text:
    // the combo only reports a selection while the two match.
    g.fillAll (label.findColour (juce::Label::backgroundColourId));

    if (!label.isBeingEdited())
    {
        const auto alpha = label.isEnabled() ? 1.0f : 0.5f;
        const auto font = getLabelFont (label);
        const auto area = getLabelBorderSize (label).subtractedFrom (label.getLocalBounds());
        g.setColour (label.findColour (juce::Label::textColourId).withMultipliedAlpha (alpha));
        g.setFont (font);
        drawFittedLine (g, label.getText().toUpperCase(), area.toFloat(), label.getJustificationType());
    }
}

juce::PopupMenu::Options RoundedDropDownContainer::DropDownLookAndFeel::getOptionsForComboBoxPopupMenu (juce::ComboBox& box, juce::Label& label)
{
    // Parenting the menu to the top-level component draws it inside that window instead of in a
    // desktop window of its own.
    return LookAndFeel_V4::getOptionsForComboBoxPopupMenu (box, label).withParentComponent (box.getTopLevelComponent());
}

//==============================================================================
RoundedDropDownContainer::RoundedDropDownContainer()
    : lookAndFeel (std::make_unique<DropDownLookAndFeel> (*this))
{
    setupComboBox();
    applyComboThemeColours();
    setSize (200, 30);
}

RoundedDropDownContainer::~RoundedDropDownContainer()
{
    // Listeners go first so that nothing below can reach them. The combo has to let go of the
    // look-and-feel before that object is destroyed, and the attachment, which listens to the
    // combo, has to go while the combo still exists.
    listeners.clear();
    comboBox.setLookAndFeel (nullptr);
    attachment.reset();
    itemTexts.clear();
}

void RoundedDropDownContainer::setupComboBox()
{
    comboBox.setLookAndFeel (lookAndFeel.get());
    comboBox.setOpaque (false);
    setComboColourIds();

    comboBox.onChange = [this]
    {
        applyComboThemeColours();
        scheduleAsyncComboThemeSync();
        // Without a parent the change is not reported, so one made before the drop-down is placed
        // in another component stays quiet. The index counts the combo's own items, which leave
        // out empty texts.
        if (getParentComponent() != nullptr)
            listeners.call ([this] (Listener& l)
                            { l.dropDownSelectionChanged (this, comboBox.getSelectedItemIndex()); });
    };

    comboBox.setTextWhenNothingSelected ({});
    addAndMakeVisible (comboBox);
    applyComboThemeColours();
}

void RoundedDropDownContainer::setComboColourIds()
{
    setDropDownColours (comboBox, style == compactStyle);
}

// Ids are the text's position plus one because JUCE reserves id 0 for no selection; empty texts
// are stored but get no item. The texts "A", "", "C" give ids 1 and 3 at combo indices 0 and 1.
// The first item ends up selected, without telling the listeners or an attached parameter.
void RoundedDropDownContainer::setItems (const juce::StringArray& texts)
{
    comboBox.clear (juce::dontSendNotification);
    itemTexts.clear();

    for (int i = 0; i < texts.size(); ++i)
    {
        itemTexts.add (texts[i]);
        if (texts[i].isNotEmpty())
            comboBox.addItem (texts[i], i + 1);
    }

    if (!texts.isEmpty())
        comboBox.setSelectedItemIndex (0, juce::dontSendNotification);

    applyComboThemeColours();
    scheduleAsyncComboThemeSync();
}

// Takes the combo's own index, so with "A", "", "C" index 1 selects "C". An index out of range
// yields id 0, which clears the selection. Neither the listeners nor an attached parameter hear of
// it.
void RoundedDropDownContainer::setSelectedItemIndex (int index)
{
    comboBox.setSelectedId (comboBox.getItemId (index), juce::dontSendNotification);
    applyComboThemeColours();
    scheduleAsyncComboThemeSync();
}

void RoundedDropDownContainer::attachToParameter (juce::AudioProcessorValueTreeState& state, const juce::String& parameterId)
{
    // The old binding goes before a new one is made, so two attachments never drive the combo at
    // once. The new one spreads the parameter's range over the number of items present, so call
    // setItems first.
    attachment.reset();
    // An unknown id leaves the drop-down unbound.
    if (state.getParameter (parameterId) != nullptr)
        attachment = std::make_unique<juce::AudioProcessorValueTreeState::ComboBoxAttachment> (state, parameterId, comboBox);
}

void RoundedDropDownContainer::detachFromParameter()
{
    attachment.reset();
}

void RoundedDropDownContainer::setFontHeight (float height)
{
    fontHeight = height;
    if (&comboBox.getLookAndFeel() != lookAndFeel.get())
        comboBox.setLookAndFeel (lookAndFeel.get());
    comboBox.repaint();
    scheduleAsyncComboThemeSync();
}

void RoundedDropDownContainer::setCompactStyle()
{
    style = compactStyle;
    // The box's text and arrow are chosen for the compact box's own fill.
    lookAndFeel->applyColourIds();
    applyComboThemeColours();
    repaint();
}

// Indexes the array given to setItems, empty texts included, unlike setSelectedItemIndex.
juce::String RoundedDropDownContainer::getItemText (int index) const
{
    return itemTexts[index];
}

juce::String RoundedDropDownContainer::getSelectedItemText() const
{
    // Ids are positions in the stored texts plus one; empty texts leave gaps among the combo's
    // items, so the item index would point at the wrong text.
    const auto id = comboBox.getSelectedId();
    return id > 0 ? itemTexts[id - 1] : juce::String();
}

void RoundedDropDownContainer::setTooltip (const juce::String& newTooltip)
{
    // The combo covers the whole container and takes the mouse, so it needs its own copy for the
    // tooltip to show.
    SettableTooltipClient::setTooltip (newTooltip);
    comboBox.setTooltip (newTooltip);
}

void RoundedDropDownContainer::resized()
{
    comboBox.setBounds (getLocalBounds());
    applyComboThemeColours();
}

void RoundedDropDownContainer::refreshTheme()
{
    // The colour ids hold copies, so a repaint alone would keep the old text and arrow colours.
    // Both holders are rewritten: the look-and-feel's set colours the menu rows, and the combo's
    // own set takes precedence for the chevron and label.
    lookAndFeel->applyColourIds();
    setComboColourIds();
    applyComboThemeColours();
    scheduleAsyncComboThemeSync();
    comboBox.repaint();
    repaint();
}

// Repeats the colouring once the current message has been handled, which also covers a label the
// combo has rebuilt meanwhile. The weak reference turns a pending call into nothing if the
// drop-down is destroyed first.
void RoundedDropDownContainer::scheduleAsyncComboThemeSync()
{
    juce::MessageManager::callAsync ([weak = juce::WeakReference<RoundedDropDownContainer> (this)]
                                     {
        if (auto* self = weak.get())
        {
            self->applyComboThemeColours();
            self->comboBox.repaint();
            self->repaint();
        } });
}

void RoundedDropDownContainer::applyComboThemeColours()
{
    // The combo's ids come first: when one changes, JUCE's combo replaces its label and colours it
    // itself, so children coloured earlier would lose their settings. Setting an unchanged colour
    // triggers nothing, so calling this from paint does not cause endless repaints.
    setComboColourIds();

    for (auto* child : comboBox.getChildren())
    {
        const auto compact = style == compactStyle;
        if (auto* label = dynamic_cast<juce::Label*> (child))
        {
            label->setColour (juce::Label::textColourId, boxText (compact));
            label->setColour (juce::Label::textWhenEditingColourId, boxText (compact));
            label->setColour (juce::Label::backgroundColourId, juce::Colours::transparentBlack);
            label->setColour (juce::Label::backgroundWhenEditingColourId, palette (Palette::menuEditorFill));
            label->setColour (juce::Label::outlineWhenEditingColourId, palette (Palette::menuEditorOutline));
            if (auto* editor = label->getCurrentTextEditor())
                applyEditorColours (*editor, compact);
        }
        else if (auto* editor = dynamic_cast<juce::TextEditor*> (child))
        {
            applyEditorColours (*editor, compact);
        }
    }
}

void RoundedDropDownContainer::paint (juce::Graphics& g)
{
    applyComboThemeColours();

    const auto w = (float) getWidth();
    const auto h = (float) getHeight();

    if (style == compactStyle)
    {
        // The inset of 0.75 is half the 1.5 line width, so the outline stays inside the component.
        // A height of 30 gives a rectangle 28.5 high and a radius of 14.25, a full pill shape.
        const juce::Rectangle<float> r (0.75f, 0.75f, juce::jmax (w - 1.5f, 0.0f), juce::jmax (h - 1.5f, 0.0f));
        g.setColour (palette (Palette::dropDownFill));
        g.fillRoundedRectangle (r, r.getHeight() / 2.0f);
        g.setColour (palette (Palette::dropDownInnerLine));
        g.drawRoundedRectangle (r, r.getHeight() / 2.0f, 1.5f);
        return;
    }

    const juce::Rectangle<float> r (0.7f, 0.7f, juce::jmax (w - 1.4f, 0.0f), juce::jmax (h - 1.4f, 0.0f));
    g.setGradientFill (juce::ColourGradient (palette (Palette::panelFillStart), r.getX(), r.getY(), palette (Palette::panelFillEnd), r.getRight(), r.getBottom(), false));
    g.fillRoundedRectangle (r, standardRadius);
    // Laid over the gradient, which shows through only as far as this colour is translucent.
    g.setColour (palette (Palette::dropDownFill));
    g.fillRoundedRectangle (r, standardRadius);
    g.setGradientFill (makeEdgeGradient (r.getX(), r.getY(), r.getRight(), r.getBottom()));
    g.drawRoundedRectangle (r, standardRadius, 1.4f);

    // One pixel inside r on each side: at a width of 200, r spans 0.7 to 199.3 and this spans 1.7
    // to 198.3. The radius drops from 15 to 14 with it, so the corners stay concentric.
    const juce::Rectangle<float> inner (1.7f, 1.7f, juce::jmax (r.getWidth() - 2.0f, 0.0f), juce::jmax (r.getHeight() - 2.0f, 0.0f));
    g.setColour (palette (Palette::dropDownInnerLine));
    g.drawRoundedRectangle (inner, standardInnerRadius, 1.0f);
}
