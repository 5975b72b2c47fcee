#include "InnerRowComponent.h"

#include "ui/widgets/RotaryKnobContainer.h"

#include <algorithm>
#include <cmath>

namespace
{
constexpr float innerRowCornerRadius = 15.0f;
constexpr float innerRowOutline = 1.4f;
} // namespace

InnerRowComponent::InnerRowComponent()
    : RoundedPanelBase (innerRowCornerRadius)
{
    setBorderThickness (innerRowOutline);
    repaint();
}

InnerRowComponent::~InnerRowComponent() = default;

void InnerRowComponent::addKnob (std::unique_ptr<RotaryKnobContainer> knob, const juce::String& id)
{
    if (knob == nullptr)
        return;
    addAndMakeVisible (*knob);
    knobs.push_back ({ std::move (knob), id, knobCellSize, knobCellSize });
    resized();
}

void InnerRowComponent::addComponent (juce::Component* component, const juce::String& id, int cellWidth, int cellHeight)
{
    if (component == nullptr)
        return;
    addAndMakeVisible (component);
    plains.push_back ({ component, id, cellWidth, cellHeight });
    resized();
}

void InnerRowComponent::setOrder (const juce::StringArray& ids)
{
    order = ids;
    resized();
}

void InnerRowComponent::setFitsEntriesToWidth (bool shouldFit)
{
    fitsEntries = shouldFit;
    resized();
}

void InnerRowComponent::setMargin (int newMargin)
{
    margin = newMargin;
    resized();
}

void InnerRowComponent::setSpacing (int newSpacing)
{
    spacing = newSpacing;
    resized();
}

std::vector<juce::Rectangle<int>> InnerRowComponent::fitCells (const std::vector<Cell>& cells, int width, int height, int rowMargin, int cellSpacing)
{
    std::vector<juce::Rectangle<int>> placed;
    const auto count = (int) cells.size();
    if (count == 0)
        return placed;

    const auto inner = juce::jmax (0, width - 2 * rowMargin);
    const auto gaps = (count - 1) * cellSpacing;
    int natural = gaps, narrowing = 0;
    for (const auto& cell : cells)
    {
        natural += cell.width;
        narrowing += cell.narrows ? cell.width : 0;
    }

    std::vector<int> widths;
    for (const auto& cell : cells)
        widths.push_back (cell.width);
    const auto fixed = natural - gaps - narrowing;
    const auto scale = narrowing > 0 ? (double) (inner - gaps - fixed) / (double) narrowing : 0.0;
    auto oneLine = natural <= inner;
    if (!oneLine && narrowing > 0 && scale >= (double) minimumCellScale)
    {
        oneLine = true;
        for (size_t i = 0; i < cells.size(); ++i)
            if (cells[i].narrows)
                widths[i] = (int) std::floor ((double) cells[i].width * scale);
    }

    // Lines: everything on one, or each cell on the current line while it still fits there.
    std::vector<int> lineOf ((size_t) count, 0), lineHeights{ 0 };
    int x = 0;
    for (int i = 0; i < count; ++i)
    {
        auto& w = widths[(size_t) i];
        w = juce::jmin (w, inner);
        if (!oneLine && x > 0 && x + cellSpacing + w > inner)
        {
            lineHeights.push_back (0);
            x = 0;
        }
        x += (x > 0 ? cellSpacing : 0) + w;
        lineOf[(size_t) i] = (int) lineHeights.size() - 1;
        lineHeights.back() = juce::jmax (lineHeights.back(), cells[(size_t) i].height);
    }

    auto block = (int) (lineHeights.size() - 1) * wrapLineGap;
    for (const auto h : lineHeights)
        block += h;
    std::vector<int> lineTops;
    auto top = rowMargin + (height - 2 * rowMargin - block) / 2;
    for (const auto h : lineHeights)
    {
        lineTops.push_back (top);
        top += h + wrapLineGap;
    }

    x = rowMargin;
    for (int i = 0; i < count; ++i)
    {
        const auto line = (size_t) lineOf[(size_t) i];
        if (i > 0 && lineOf[(size_t) i - 1] != (int) line)
            x = rowMargin;
        else if (i > 0)
            x += cellSpacing;
        const auto h = cells[(size_t) i].height;
        placed.push_back ({ x, lineTops[line] + (lineHeights[line] - h) / 2, widths[(size_t) i], h });
        x += widths[(size_t) i];
    }
    return placed;
}

void InnerRowComponent::layOutFitted()
{
    // The entries in the order they are placed: the order list, else knobs then the others.
    std::vector<std::pair<juce::Component*, bool>> entries; // component, is a knob
    std::vector<Cell> cells;
    const auto addKnobEntry = [&] (KnobEntry& entry)
    {
        entries.push_back ({ entry.knob.get(), true });
        cells.push_back ({ entry.width, juce::jmax (entry.height, knobCellSize), false });
    };
    const auto addPlainEntry = [&] (PlainEntry& entry)
    {
        entries.push_back ({ entry.component, false });
        cells.push_back ({ entry.width, entry.height, true });
    };
    if (order.isEmpty())
    {
        for (auto& entry : knobs)
            addKnobEntry (entry);
        for (auto& entry : plains)
            addPlainEntry (entry);
    }
    else
    {
        for (const auto& id : order)
        {
            if (const auto knob = std::find_if (knobs.begin(), knobs.end(), [&id] (const KnobEntry& e)
                                                { return e.id == id && e.knob != nullptr; });
                knob != knobs.end())
                addKnobEntry (*knob);
            else if (const auto plain = std::find_if (plains.begin(), plains.end(), [&id] (const PlainEntry& e)
                                                      { return e.id == id; });
                     plain != plains.end())
                addPlainEntry (*plain);
        }
    }

    const auto placed = fitCells (cells, getWidth(), getHeight(), margin, spacing);
    for (size_t i = 0; i < entries.size(); ++i)
    {
        const auto& [component, isKnob] = entries[i];
        const auto r = placed[i];
        if (isKnob)
            static_cast<RotaryKnobContainer*> (component)->setKnobBounds (r.getX(), r.getY(), r.getWidth(), r.getHeight());
        else
            component->setBounds (r);
    }
}

void InnerRowComponent::resized()
{
    if (fitsEntries)
    {
        layOutFitted();
        return;
    }

    const auto rowHeight = getHeight();
    auto room = juce::jmax (0, getWidth() - 2 * margin);
    auto x = margin;

    const auto consume = [&room, &x] (int wanted)
    {
        const auto taken = juce::jmin (room, juce::jmax (0, wanted));
        x += taken;
        room -= taken;
    };
    // Cells taller than the row's inner height start above the margin: the division rounds
    // toward zero on purpose, as the knob row's 100-px cells in its 95-px inside show.
    const auto cellTop = [this, rowHeight] (int cellHeight)
    { return margin + (rowHeight - 2 * margin - cellHeight) / 2; };

    const auto placeKnob = [&] (KnobEntry& entry)
    {
        entry.knob->setKnobBounds (x, cellTop (entry.height), entry.width, entry.height);
        consume (entry.width);
    };
    const auto placePlain = [&] (PlainEntry& entry)
    {
        entry.component->setBounds (x, cellTop (entry.height), juce::jmin (room, entry.width), entry.height);
        consume (entry.width);
    };

    if (order.isEmpty())
    {
        const auto total = knobs.size() + plains.size();
        size_t placed = 0;
        for (auto& entry : knobs)
        {
            placeKnob (entry);
            if (++placed < total)
                consume (spacing);
        }
        for (auto& entry : plains)
        {
            placePlain (entry);
            if (++placed < total)
                consume (spacing);
        }
        return;
    }

    for (int i = 0; i < order.size(); ++i)
    {
        const auto& id = order[i];
        const auto knob = std::find_if (knobs.begin(), knobs.end(), [&id] (const KnobEntry& e)
                                        { return e.id == id && e.knob != nullptr; });
        if (knob != knobs.end())
            placeKnob (*knob);
        else if (const auto plain = std::find_if (plains.begin(), plains.end(), [&id] (const PlainEntry& e)
                                                  { return e.id == id; });
                 plain != plains.end())
            placePlain (*plain);
        else
            continue;

        if (i < order.size() - 1)
            consume (spacing);
    }
}
