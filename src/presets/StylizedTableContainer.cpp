/*
 * Paints a rounded card behind one owned table and styles that table through a private
 * look-and-feel. Palette colours land in the body, header and text fields, and applyTableColourIds
 * turns those into JUCE colour ids, choosing text colours against the stack of fills they lie on.
 * A change of theme or ground reruns that step and then repaints. The card paints its body below
 * the table and its outline above it. A table is always detached from the look-and-feel before it
 * is replaced or destroyed.
 */
#include "StylizedTableContainer.h"

#include "ui/theme/PaletteColours.h"
#include "ui/widgets/InterfaceFonts.h"
#include "ui/widgets/KitColours.h"

namespace
{
/** The header's fills: the header shape over the table body over what lies behind the card. */
Readable::Fill stylizedHeaderFill (const Readable::Fill& body)
{
    // Uses the palette entry that drawTableHeaderBackground paints, not the header field. The two
    // must stay the same entry, or the titles are matched to a colour that is not behind them.
    return Readable::Fill::over (body, Palette::get (Palette::tableHeaderFill));
}
} // namespace

//==============================================================================
StylizedTableContainer::StylizedTableLookAndFeel::StylizedTableLookAndFeel()
    : ground (KitColours::surface())
{
    // The outline colours have no value yet, so this first read must include them.
    readPaletteColours (true);
}

void StylizedTableContainer::StylizedTableLookAndFeel::readPaletteColours (bool includingOutline)
{
    body = Palette::get (Palette::textFieldBackground);
    applyTableColourIds();
    header = Palette::get (Palette::tableHeader);
    applyTableColourIds();
    text = Palette::get (Palette::tableText);
    // This call has to follow all three reads, because the readable text ids are worked out from
    // body, header and text as they stand at the moment of the call.
    applyTableColourIds();

    // With false the two outline colours keep their values; refreshTheme asks for that once the
    // card has a gradient of its own.
    if (includingOutline)
    {
        outlineStart = Palette::get (Palette::tableOutlineStart);
        outlineEnd = Palette::get (Palette::tableOutlineEnd);
    }
}

void StylizedTableContainer::StylizedTableLookAndFeel::applyTableColourIds()
{
    // brighter (0.5f) cuts each channel's distance to white to two thirds, so 100 becomes about
    // 151.
    const auto headerHighlight = header.brighter (0.5f);
    const auto readableText = Readable::textColour (text, bodyFill());

    setColour (juce::ListBox::backgroundColourId, body);
    // The list and header get no outlines of their own, since the card strokes its border in
    // paintOverChildren.
    setColour (juce::ListBox::outlineColourId, juce::Colours::transparentBlack);
    setColour (juce::ListBox::textColourId, readableText);
    setColour (juce::TableHeaderComponent::backgroundColourId, header);
    setColour (juce::TableHeaderComponent::outlineColourId, juce::Colours::transparentBlack);
    setColour (juce::TableHeaderComponent::highlightColourId, headerHighlight);
    // drawTableHeaderColumn does not read this id: it takes its colour from columnTitleColour,
    // which also counts the header's fill.
    setColour (juce::TableHeaderComponent::textColourId, readableText);
    setColour (juce::TextEditor::backgroundColourId, body);
    setColour (juce::TextEditor::textColourId, readableText);
    setColour (juce::TextEditor::highlightColourId, header);
    // Selected text lies on the header colour over the body, so it is chosen against that stack
    // and can differ from the unselected text.
    setColour (juce::TextEditor::highlightedTextColourId, Readable::textColour (text, Readable::Fill::over (bodyFill(), header)));
    setColour (juce::TextButton::buttonColourId, header);
    setColour (juce::TextButton::buttonOnColourId, headerHighlight);
    // Button texts are judged with the button colour directly over the ground, without the card's
    // body in between.
    setColour (juce::TextButton::textColourOffId, Readable::textColour (text, Readable::Fill::over (ground, header)));
    setColour (juce::TextButton::textColourOnId, Readable::textColour (text, Readable::Fill::over (ground, headerHighlight)));
}

Readable::Fill StylizedTableContainer::StylizedTableLookAndFeel::bodyFill() const
{
    // The card paints its body and the list paints its background in the same colour over it.
    return Readable::Fill::over (Readable::Fill::over (ground, body), body);
}

void StylizedTableContainer::StylizedTableLookAndFeel::drawScrollbar (juce::Graphics& g, juce::ScrollBar&, int x, int y, int width, int height, bool isScrollbarVertical, int thumbStartPosition, int thumbSize, bool isMouseOver, bool isMouseDown)
{
    // Half the bar's thickness gives fully round ends: a vertical bar 10 wide gets radius 5.
    const auto r = (float) (isScrollbarVertical ? width : height) / 2.0f;
    const auto colour = Palette::get (Palette::tableScrollbar);

    // The track is the thumb's colour at alpha 31 of 255, about 12 percent.
    g.setColour (colour.withAlpha ((juce::uint8) 0x1F));
    g.fillRoundedRectangle ((float) x, (float) y, (float) width, (float) height, r);

    auto thumb = colour;
    // Pressed is tested before hover, because both are usually true during a drag and the stronger
    // brightening should win.
    if (isMouseDown)
        thumb = colour.brighter (0.3f);
    else if (isMouseOver)
        thumb = colour.brighter (0.15f);
    g.setColour (thumb);

    // thumbStartPosition is already a coordinate along the bar, so it replaces y or x and is not
    // added to it.
    if (isScrollbarVertical)
        g.fillRoundedRectangle ((float) x, (float) thumbStartPosition, (float) width, (float) thumbSize, r);
    else
        g.fillRoundedRectangle ((float) thumbStartPosition, (float) y, (float) thumbSize, (float) height, r);
}

int StylizedTableContainer::StylizedTableLookAndFeel::getMinimumScrollbarThumbSize (juce::ScrollBar&)
{
    // Keeps the thumb large enough to grab when a long list would shrink it to a few pixels.
    return 32;
}

void StylizedTableContainer::StylizedTableLookAndFeel::drawLabel (juce::Graphics& g, juce::Label& label)
{
    // During editing the label's text editor shows the text; drawing it here as well would show it
    // twice.
    if (label.isBeingEdited())
    {
        g.fillAll (label.findColour (juce::TextEditor::backgroundColourId));
        return;
    }

    // Worked out from the table's text colour, so a text colour set on the label itself has no
    // effect.
    g.setColour (Readable::textColour (text, bodyFill()));
    g.setFont (getLabelFont (label));
    const auto area = getLabelBorderSize (label).subtractedFrom (label.getLocalBounds());
    g.drawText (label.getText(), area, label.getJustificationType(), true);
}

juce::Path StylizedTableContainer::StylizedTableLookAndFeel::headerShape (float w, float h) const
{
    const auto radius = headerCornerRadius - 1.0f;
    // The two radii are limited separately, so a low header gets elliptical corners: at 100 by 20,
    // rv is 10 and rh is 14.
    const auto rv = juce::jmin (h / 2.0f, radius);
    const auto rh = juce::jmin (w / 2.0f, radius);

    juce::Path path;
    path.startNewSubPath (0.0f, rv);
    // Control points at 0.45 of the radius from the corner bring the curve close to a true quarter
    // ellipse.
    path.cubicTo (0.0f, 0.45f * rv, 0.45f * rh, 0.0f, rh, 0.0f);
    path.lineTo (w - rh, 0.0f);
    path.cubicTo (w - 0.45f * rh, 0.0f, w, 0.45f * rv, w, rv);
    path.lineTo (w, h);
    path.lineTo (0.0f, h);
    path.closeSubPath();
    return path;
}

void StylizedTableContainer::StylizedTableLookAndFeel::drawTableHeaderBackground (juce::Graphics& g, juce::TableHeaderComponent& headerComponent)
{
    const auto w = (float) headerComponent.getWidth();
    const auto h = (float) headerComponent.getHeight();
    g.setColour (Palette::get (Palette::tableHeaderFill));
    g.fillPath (headerShape (w, h));

    // The separator lies inside the bottom edge and is never taller than the header, so a header
    // of height 0 gets none.
    const auto line = juce::jmin (h, 1.0f);
    g.setColour (Palette::get (Palette::tableHeaderSeparator));
    g.fillRect (0.0f, h - line, w, line);
}

juce::Rectangle<float> StylizedTableContainer::StylizedTableLookAndFeel::columnTitleArea (int width, int height)
{
    // Leaves 9 pixels free on either side: a column 100 wide gives a title 82 wide, and one of 18
    // or less gives an empty area.
    return { 9.0f, 0.0f, (float) juce::jmax (0, width - 18), (float) juce::jmax (0, height) };
}

juce::Justification StylizedTableContainer::StylizedTableLookAndFeel::columnTitleJustification (int columnFlags)
{
    // Either sort direction centres the title. No arrow is drawn, so this is the only sign of
    // sorting, and it does not tell the direction.
    const auto sorted = (columnFlags & (juce::TableHeaderComponent::sortedForwards | juce::TableHeaderComponent::sortedBackwards)) != 0;
    return sorted ? juce::Justification::centred : juce::Justification::centredLeft;
}

juce::Colour StylizedTableContainer::StylizedTableLookAndFeel::columnTitleColour() const
{
    return Readable::textColour (text.withAlpha ((juce::uint8) 0xB8), stylizedHeaderFill (bodyFill()));
}

void StylizedTableContainer::StylizedTableLookAndFeel::drawTableHeaderColumn (juce::Graphics& g, juce::TableHeaderComponent&, const juce::String& columnName, int, int width, int height, bool, bool, int columnFlags)
{
    g.setColour (columnTitleColour());
    g.setFont (InterfaceFonts::font (headerFontHeight, juce::Font::bold));
    g.drawText (columnName, columnTitleArea (width, height), columnTitleJustification (columnFlags), true);
}

//==============================================================================
StylizedTableContainer::StylizedTableContainer()
    : lookAndFeel (std::make_unique<StylizedTableLookAndFeel>())
{
    // This already reaches resized() while there is no table, which the null check there allows
    // for.
    setSize (400, 300);
}

StylizedTableContainer::~StylizedTableContainer()
{
    // No component may still refer to the look-and-feel when it goes.
    detachTable();
    table.reset();
    lookAndFeel.reset();
}

// Only unhooks the table; the table pointer still owns it, and the caller then replaces or resets
// it.
void StylizedTableContainer::detachTable()
{
    if (table == nullptr)
        return;

    table->setLookAndFeel (nullptr);
    table->sendLookAndFeelChange();
    removeChildComponent (table.get());
}

void StylizedTableContainer::setTable (std::unique_ptr<juce::TableListBox> newTable)
{
    // Must come before the assignment below, which destroys the old table.
    detachTable();
    table = std::move (newTable);

    if (table == nullptr)
        return;

    if (&table->getLookAndFeel() != lookAndFeel.get())
    {
        table->setLookAndFeel (lookAndFeel.get());
        table->sendLookAndFeelChange();
    }
    addAndMakeVisible (*table);
    // The card's own size has not changed, so JUCE would not call this, and the new table would
    // keep its old bounds.
    resized();
}

void StylizedTableContainer::setGround (const Readable::Fill& ground)
{
    lookAndFeel->ground = ground;
    // The ground is the lowest layer of bodyFill(), so every readable text colour has to be chosen
    // again; the palette is not re-read.
    lookAndFeel->applyTableColourIds();
    if (table != nullptr)
    {
        table->repaint();
        table->getHeader().repaint();
    }
}

void StylizedTableContainer::setOutlineGradient (const juce::ColourGradient& gradient)
{
    // Nothing in this class sets this back to true, so a later theme change leaves the outline
    // alone.
    followsTheme = false;
    outlineGradient = gradient;
    repaint();
}

juce::ColourGradient StylizedTableContainer::currentOutlineGradient() const
{
    const auto w = (float) getWidth();
    const auto h = (float) getHeight();
    if (outlineGradient.has_value())
    {
        // The stored stops, stretched from this card's top-left to its bottom-right corner.
        auto stretched = *outlineGradient;
        // Only the copy is changed, so the stored gradient can be stretched afresh at each size.
        stretched.point1 = { 0.0f, 0.0f };
        stretched.point2 = { w, h };
        return stretched;
    }
    return juce::ColourGradient (lookAndFeel->outlineStart, 0.0f, 0.0f, lookAndFeel->outlineEnd, w, h, false);
}

void StylizedTableContainer::resized()
{
    if (table == nullptr)
        return;

    // The outline width is rounded up and 2 pixels are added: 1.4 gives an inset of 4, so a 400 by
    // 300 card holds a 392 by 292 table.
    const auto i = (int) std::ceil (outlineWidth);
    table->setBounds (i + 2, i + 2, juce::jmax (0, getWidth() - 2 * i - 4), juce::jmax (0, getHeight() - 2 * i - 4));
}

void StylizedTableContainer::paint (juce::Graphics& g)
{
    g.setColour (lookAndFeel->body);
    g.fillRoundedRectangle (getLocalBounds().toFloat(), cornerRadius);
}

void StylizedTableContainer::paintOverChildren (juce::Graphics& g)
{
    const auto w = (float) getWidth();
    const auto h = (float) getHeight();
    g.setGradientFill (currentOutlineGradient());
    // A stroke is centred on its path, so insetting by half its width keeps all of it within the
    // card's bounds.
    g.drawRoundedRectangle (outlineWidth / 2.0f, outlineWidth / 2.0f, juce::jmax (0.0f, w - outlineWidth), juce::jmax (0.0f, h - outlineWidth), cornerRadius, outlineWidth);
}

void StylizedTableContainer::refreshTheme()
{
    lookAndFeel->readPaletteColours (followsTheme);

    if (table != nullptr)
    {
        // Scroll bars and header fills read the palette while painting, so a repaint is enough to
        // update them.
        table->repaint();
        table->getHeader().repaint();
    }
    repaint();
}
