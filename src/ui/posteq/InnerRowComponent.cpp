#include "InnerRowComponent.h"

#include "ui/widgets/RotaryKnobContainer.h"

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

void InnerRowComponent::resized()
{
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
