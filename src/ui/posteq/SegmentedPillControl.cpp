/*
 * Draws a row of text segments inside a pill and turns pointer positions into a selection. The
 * segment widths are measured from the item texts each time they are asked for, and painting and
 * hit testing use the same bounds, so a click lands on the segment drawn under it. A press takes
 * the same path as a selection made from code: clamp, store, repaint, then notify. The hover index
 * is only recorded by the mouse handlers; paint decides whether it shows.
 */
#include "SegmentedPillControl.h"

#include "ui/theme/PaletteColours.h"
#include "ui/widgets/FittedText.h"
#include "ui/widgets/PillPainting.h"
#include "ui/widgets/ReadableColours.h"

#include <cmath>

namespace
{
namespace PillLook
{
    // Half of outlineThickness: the stroke is centred on the body path, so this inset keeps its
    // outer half inside the component.
    constexpr float bodyInset = 0.7f;
    constexpr float outlineThickness = 1.4f;
    constexpr juce::uint8 separatorAlpha = 0x59;
    constexpr float separatorTop = 5.7f;
    constexpr float separatorShortening = 10.0f;
    constexpr juce::uint8 selectedTextAlpha = 255;
    constexpr juce::uint8 idleTextAlpha = 209;
    constexpr juce::uint8 disabledVeilAlpha = 0x73;

    juce::Colour palette (Palette::Id id) { return Palette::get (id); }

    // The gradient runs from the area's top left corner to its bottom right, so each segment gets
    // the whole colour range whatever its width.
    juce::ColourGradient across (juce::Colour from, juce::Colour to, juce::Rectangle<float> area)
    {
        return juce::ColourGradient (from, area.getX(), area.getY(), to, area.getRight(), area.getBottom(), false);
    }

    // What a segment's text lies on: the body, with the selected or hover gradient over it. The text
    // is centred, so it lies on the middle half of the gradient.
    Readable::Fill segmentFill (bool selected, bool hovered)
    {
        // Must mirror the fills and their priority in paint, selected before hover, or the text
        // colour is chosen against a background that is not there.
        const Readable::Fill body (palette (Palette::controlBaseFill));
        if (selected)
            return Readable::Fill::gradientOver (body, palette (Palette::pillSelectedStart), palette (Palette::pillSelectedEnd), 0.25f, 0.75f);
        if (hovered)
            return Readable::Fill::gradientOver (body, palette (Palette::pillHoverStart), palette (Palette::hoverFillEnd), 0.25f, 0.75f);
        return body;
    }
} // namespace PillLook
} // namespace

SegmentedPillControl::SegmentedPillControl()
{
    setRepaintsOnMouseActivity (true);
}

// With no items the upper limit is held at 0, so the result is 0 and not -1; code that indexes the
// items must check for an empty list itself.
int SegmentedPillControl::clampIndex (int index) const noexcept
{
    return juce::jlimit (0, juce::jmax (items.size() - 1, 0), index);
}

// A selection that no longer fits moves to the last item without calling onChange: with index 3
// selected, a new list of two items leaves index 1.
void SegmentedPillControl::setItems (const juce::StringArray& newItems)
{
    items = newItems;
    selectedIndex = clampIndex (selectedIndex);
    repaint();
}

void SegmentedPillControl::setSelectedIndex (int index, bool notify)
{
    const auto clamped = clampIndex (index);
    const auto changed = clamped != selectedIndex;
    // Stored before onChange runs, so a callback that reads getSelectedIndex sees the new value.
    // The callback gets the clamped index, not the requested one.
    selectedIndex = clamped;
    repaint();
    if (changed && notify && onChange)
        onChange (clamped);
}

juce::Font SegmentedPillControl::textFont() const
{
    return boldFont (fontHeight);
}

// Rounding up keeps the padding from being eaten by a fraction of a pixel: a text 40.2 px wide
// gives 41 + 28 = 69.
std::vector<int> SegmentedPillControl::baseWidths() const
{
    const auto font = textFont();
    std::vector<int> widths;
    widths.reserve ((size_t) items.size());
    for (const auto& item : items)
        widths.push_back ((int) std::ceil (textWidth (font, item)) + 2 * segmentPadding);
    return widths;
}

int SegmentedPillControl::getIdealWidth() const
{
    int total = 0;
    for (const auto w : baseWidths())
        total += w;
    return total;
}

// Base widths 60, 80 and 100 total 240. In a 300 px pill the spare 60 is split into 20 each,
// giving 80, 100 and 120; in a 120 px pill the scale is 0.5, giving 30, 40 and 50. Either way the
// segments fill the width without gaps.
std::vector<juce::Rectangle<float>> SegmentedPillControl::segmentBoundsFor (const std::vector<int>& widths, float width, float height)
{
    std::vector<juce::Rectangle<float>> segments;
    if (widths.empty())
        return segments;

    float total = 0.0f;
    for (const auto w : widths)
        total += (float) w;

    const auto count = (float) widths.size();
    const auto extra = juce::jmax (width - total, 0.0f) / (widths.size() >= 2 ? count : 1.0f);
    const auto scale = total > width && total > 0.0f ? width / total : 1.0f;

    float x = 0.0f;
    for (const auto w : widths)
    {
        const auto segmentWidth = (float) w * scale + (scale < 1.0f ? 0.0f : extra);
        segments.emplace_back (x, 0.0f, segmentWidth, height);
        x += segmentWidth;
    }
    return segments;
}

std::vector<juce::Rectangle<float>> SegmentedPillControl::getSegmentBounds() const
{
    return segmentBoundsFor (baseWidths(), (float) getWidth(), (float) getHeight());
}

int SegmentedPillControl::getSegmentAt (juce::Point<float> position) const
{
    const auto segments = getSegmentBounds();
    for (size_t i = 0; i < segments.size(); ++i)
        if (segments[i].contains (position))
            return (int) i;
    return -1;
}

bool SegmentedPillControl::enabledWithParent() const
{
    auto* parent = getParentComponent();
    return isEnabled() && (parent == nullptr || parent->isEnabled());
}

void SegmentedPillControl::mouseMove (const juce::MouseEvent& e)
{
    setHoverIndex (getSegmentAt (e.position));
}

void SegmentedPillControl::mouseExit (const juce::MouseEvent&)
{
    setHoverIndex (-1);
}

// Called for every pointer move, so it repaints only when the pointer reaches another segment.
void SegmentedPillControl::setHoverIndex (int index)
{
    // The highlight follows the pointer from segment to segment, not only on enter and exit.
    if (index == hoverIndex)
        return;
    hoverIndex = index;
    repaint();
}

void SegmentedPillControl::mouseDown (const juce::MouseEvent& e)
{
    // The press is ignored under the same condition that makes paint draw the veil, so a dimmed
    // pill does not react.
    if (!enabledWithParent())
        return;
    const auto index = getSegmentAt (e.position);
    if (index >= 0)
        setSelectedIndex (index, true);
}

void SegmentedPillControl::paint (juce::Graphics& g)
{
    const auto w = (float) getWidth();
    const auto h = (float) getHeight();
    if (w <= 0.0f || h <= 0.0f || items.isEmpty())
        return;

    const juce::Rectangle<float> bodyArea (PillLook::bodyInset, PillLook::bodyInset, juce::jmax (w - 2.0f * PillLook::bodyInset, 0.0f), juce::jmax (h - 2.0f * PillLook::bodyInset, 0.0f));
    const auto radius = 0.5f * h;
    juce::Path body;
    body.addRoundedRectangle (bodyArea, radius);

    g.setColour (PillLook::palette (Palette::controlBaseFill));
    g.fillPath (body);

    const auto segments = getSegmentBounds();
    const auto enabled = enabledWithParent();
    // Hover is tracked even while disabled, so it is filtered here; the selected segment never
    // counts as hovered.
    const auto hovered = enabled && hoverIndex != selectedIndex ? hoverIndex : -1;
    {
        // The clip cuts the end segments to the rounded body. It has to be released before the
        // outline is stroked, or the stroke's outer half would be cut away.
        const juce::Graphics::ScopedSaveState state (g);
        g.reduceClipRegion (body);

        for (int i = 0; i < (int) segments.size(); ++i)
        {
            const auto& segment = segments[(size_t) i];
            if (i == selectedIndex)
                g.setGradientFill (PillLook::across (PillLook::palette (Palette::pillSelectedStart), PillLook::palette (Palette::pillSelectedEnd), segment));
            else if (i == hovered)
                g.setGradientFill (PillLook::across (PillLook::palette (Palette::pillHoverStart), PillLook::palette (Palette::hoverFillEnd), segment));
            else
                continue;
            g.fillRect (segment);
        }

        // No separator touches the selected segment: its gradient is its own edge.
        g.setColour (PillLook::palette (Palette::pillSeparator).withAlpha (PillLook::separatorAlpha));
        // Boundary j lies between segments j - 1 and j. With segment 1 of four selected,
        // boundaries 1 and 2 are skipped and only 3 is drawn. The line is centred on the boundary,
        // and in a 28 px pill it runs from 5.7 to 22.3, leaving 5.7 px at both ends.
        for (int j = 1; j < (int) segments.size(); ++j)
            if (j != selectedIndex && j != selectedIndex + 1)
                g.fillRect (juce::Rectangle<float> (segments[(size_t) j].getX() - 0.5f, PillLook::separatorTop, 1.0f, juce::jmax (h - 2.0f * PillLook::bodyInset, 0.0f) - PillLook::separatorShortening));
    }

    g.setGradientFill (juce::ColourGradient (PillLook::palette (Palette::idleOutlineStart), 0.0f, 0.0f, PillLook::palette (Palette::idleOutlineEnd), w, h, false));
    g.strokePath (body, juce::PathStrokeType (PillLook::outlineThickness, juce::PathStrokeType::mitered, juce::PathStrokeType::butt));

    g.setFont (textFont());
    for (int i = 0; i < (int) segments.size(); ++i)
    {
        const auto selected = i == selectedIndex;
        const auto preferred = PillLook::palette (Palette::buttonText).withAlpha (selected ? PillLook::selectedTextAlpha : PillLook::idleTextAlpha);
        g.setColour (Readable::textColour (preferred, PillLook::segmentFill (selected, i == hovered)));
        drawFittedLine (g, items[i], segments[(size_t) i].toNearestInt().toFloat(), juce::Justification::centred, minimumTextScale);
    }

    if (!enabled)
    {
        // Laid on last, so body, outline and texts all fade together towards the body colour, by
        // 0x73 of 255, about 45 percent.
        g.setColour (PillLook::palette (Palette::controlBaseFill).withAlpha (PillLook::disabledVeilAlpha));
        g.fillPath (body);
    }
}
