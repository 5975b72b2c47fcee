/*
 * Stacks components in a column by turning stored ids, heights, settings and an order into
 * rectangles. The calculation is a static function without side effects, and resized applies its
 * result to the components. Each change to the column stores its value and calls resized, so the
 * layout follows at once. Three parallel lists, indexed by order of addition, describe the items
 * and must grow together.
 */
#include "InnerColumnComponent.h"

#include <algorithm>

std::vector<InnerColumnComponent::Placement> InnerColumnComponent::layoutFor (int width,
                                                                              int height,
                                                                              const Settings& settings,
                                                                              const juce::StringArray& ids,
                                                                              const std::vector<int>& heights,
                                                                              const juce::StringArray& displayOrder)
{
    std::vector<Placement> placements;
    const auto margin = settings.margin;
    const auto itemWidth = juce::jmax (0, width - 2 * margin);
    const auto available = juce::jmax (0, height - 2 * margin);
    // The margin counts twice at the edge where stacking starts. With height 200 and margin 5, the
    // lowest item of a bottom-up column ends at y = 190.
    const auto first = juce::jmin (available, margin);
    auto remaining = available - first;

    // An item with a missing or negative height takes up no room.
    const auto heightOf = [&heights] (int item)
    { return juce::jmax (0, item < (int) heights.size() ? heights[(size_t) item] : 0); };

    if (displayOrder.isEmpty())
    {
        for (int item = ids.size(); --item >= 0;)
        {
            // Remaining is both the space left and the next item's lower edge. At height 200,
            // margin 5 and spacing 6, two 40-high items land at 150 to 190 and 104 to 144. Once
            // space runs out, items shrink, down to zero height.
            const auto take = juce::jmin (remaining, heightOf (item));
            remaining -= take;
            placements.push_back ({ item, { margin, margin + remaining, itemWidth, take } });
            if (item > 0)
                remaining -= juce::jmin (remaining, settings.spacing);
        }
        return placements;
    }

    auto y = margin + first;
    for (int position = 0; position < displayOrder.size(); ++position)
    {
        const auto& id = displayOrder[position];
        // Finds the first item with this id, so a later item sharing it is not placed.
        const auto item = ids.indexOf (id);
        if (item < 0)
            continue;

        const auto take = juce::jmin (remaining, heightOf (item));
        // Stacking from the bottom puts the first id of the order lowest; y matters only when
        // stacking from the top.
        const auto top = settings.stackFromTop ? y : margin + remaining - take;
        placements.push_back ({ item, { margin, top, itemWidth, take } });
        y += take;
        remaining -= take;

        if (position < displayOrder.size() - 1)
        {
            // With spacing 6, the special id is followed by 12 pixels, or by whatever is left if
            // that is less.
            const auto gap = juce::jmin (remaining, id == doubleGapId ? 2 * settings.spacing : settings.spacing);
            y += gap;
            remaining -= gap;
        }
    }
    return placements;
}

InnerColumnComponent::InnerColumnComponent()
    : RoundedPanelBase (cornerRadius)
{
    setBorderThickness (outlineThickness);
    repaint();
}

InnerColumnComponent::~InnerColumnComponent()
{
    items.clear();
    itemIds.clear();
    itemHeights.clear();
    order.clear();
}

void InnerColumnComponent::addItem (juce::Component* component, const juce::String& id, int height)
{
    if (component == nullptr)
        return;

    addAndMakeVisible (component);
    items.emplace_back (component);
    itemIds.add (id);
    itemHeights.push_back (height);
    // Must come after all three lists have grown, because placements index into them.
    resized();
}

void InnerColumnComponent::addItem (juce::Component* component, const juce::String& id)
{
    if (component != nullptr)
        addItem (component, id, settings.itemHeight);
}

void InnerColumnComponent::setOrder (const juce::StringArray& ids)
{
    // An item the new order leaves out keeps its previous bounds and visibility, since resized
    // does not touch it.
    order = ids;
    resized();
}

void InnerColumnComponent::setMargin (int margin)
{
    settings.margin = margin;
    resized();
}

void InnerColumnComponent::setSpacing (int spacing)
{
    settings.spacing = spacing;
    resized();
}

void InnerColumnComponent::setItemHeight (int height)
{
    // Read only when an item is added without a height; items already in the column keep theirs.
    settings.itemHeight = height;
    resized();
}

void InnerColumnComponent::setStackFromTop (bool fromTop)
{
    settings.stackFromTop = fromTop;
    resized();
}

void InnerColumnComponent::setHeightOfAllItems (int height)
{
    std::fill (itemHeights.begin(), itemHeights.end(), height);
    resized();
}

void InnerColumnComponent::resized()
{
    // A deleted component is passed over, but its entry still has a height, so its space in the
    // column stays empty.
    for (const auto& placement : layoutFor (getWidth(), getHeight(), settings, itemIds, itemHeights, order))
        if (auto* item = items[(size_t) placement.item].getComponent())
            item->setBounds (placement.bounds);
}
