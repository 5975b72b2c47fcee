/*
 * Arranges the header's controls and reports clicks on them to the owner. layoutFor only
 * calculates; resized() applies its result, and the show setters call resized() themselves because
 * showing or hiding a part does not change the header's size. Clicks go out through
 * onSegmentChanged and onChannelsChanged, while setSelectedSegment changes the pill without a
 * callback, so an owner can call it while handling a click.
 */
#include "GraphHeaderBar.h"

namespace
{
namespace HeaderRow
{
    constexpr int sideInset = 8;
    constexpr int topInset = 6;
    constexpr int gap = 8;
    constexpr int iconSize = 18;
} // namespace HeaderRow
} // namespace

GraphHeaderBar::Layout GraphHeaderBar::layoutFor (int width, int height, bool withPill, bool withChips, bool withIconSlot, int pillIdealWidth)
{
    Layout layout;
    // The slot alone makes no row: without pill or chips the icon rectangle stays empty, and
    // FilterGraphPanel then uses its own fixed place for the lock button.
    const auto slotCounts = withIconSlot && (withPill || withChips);

    juce::Rectangle<int> area (HeaderRow::sideInset, HeaderRow::topInset, juce::jmax (width - 2 * HeaderRow::sideInset, 0), juce::jmax (height - 2 * HeaderRow::topInset, 0));
    if (!withPill && !withChips)
        return layout;

    auto row = area.removeFromTop (juce::jmin (rowHeight, area.getHeight()));
    const auto dropGapLeft = [&row]
    { row.removeFromLeft (juce::jmin (HeaderRow::gap, row.getWidth())); };
    const auto dropGapRight = [&row]
    { row.removeFromRight (juce::jmin (HeaderRow::gap, row.getWidth())); };

    if (slotCounts)
    {
        // In a 300 x 38 header the row runs from x = 8 to 292. The slot takes 8 to 34, the icon
        // starts at 12, and the rest begins at 42.
        const auto slot = row.removeFromLeft (juce::jmin (rowHeight, row.getWidth()));
        layout.icon = { slot.getX() + (slot.getWidth() - HeaderRow::iconSize) / 2, slot.getY() + (slot.getHeight() - HeaderRow::iconSize) / 2, HeaderRow::iconSize, HeaderRow::iconSize };
        dropGapLeft();
    }

    // The chips are taken before the pill, so the pill gives way first in a tight row. At 300 px
    // they take 266 to 292 and 232 to 258, which leaves the pill at most 182 px.
    if (withChips)
    {
        layout.rightChip = row.removeFromRight (juce::jmin (rowHeight, row.getWidth()));
        dropGapRight();
        layout.leftChip = row.removeFromRight (juce::jmin (rowHeight, row.getWidth()));
        dropGapRight();
    }

    if (withPill)
    {
        layout.pill = row.removeFromLeft (juce::jmin (pillIdealWidth, row.getWidth()));
        dropGapLeft();
    }
    return layout;
}

GraphHeaderBar::GraphHeaderBar()
{
    setInterceptsMouseClicks (false, true);

    pill.onChange = [safe = juce::Component::SafePointer<GraphHeaderBar> (this)] (int index)
    {
        if (safe == nullptr)
            return;
        // Stored before the callback, so that the owner already reads the new index from
        // getSelectedSegment.
        safe->selectedSegment = index;
        if (safe->onSegmentChanged)
            safe->onSegmentChanged (index);
    };
    addAndMakeVisible (pill);

    for (auto* chip : { &leftChip, &rightChip })
    {
        chip->setClickingTogglesState (true);
        chip->setSelected (true, juce::dontSendNotification);
        chip->setFontHeight (chipFontHeight);
        chip->onClick = [safe = juce::Component::SafePointer<GraphHeaderBar> (this)]
        {
            if (safe != nullptr)
                safe->reportChannels();
        };
        addAndMakeVisible (chip);
    }
}

GraphHeaderBar::~GraphHeaderBar()
{
    // The controls are members and outlive this body, so their callbacks are cut off first.
    pill.onChange = nullptr;
    leftChip.onClick = nullptr;
    rightChip.onClick = nullptr;
}

void GraphHeaderBar::reportChannels()
{
    if (onChannelsChanged)
        onChannelsChanged (leftChip.getToggleState(), rightChip.getToggleState());
}

void GraphHeaderBar::setSelectedSegment (int index)
{
    // Without items the upper limit is 0 instead of -1, so the selection becomes 0.
    selectedSegment = juce::jlimit (0, juce::jmax (pill.getItems().size() - 1, 0), index);
    pill.setSelectedIndex (selectedSegment, false);
    pill.repaint();
}

void GraphHeaderBar::setShowPill (bool show)
{
    showPill = show;
    resized();
}

void GraphHeaderBar::setShowChannelChips (bool show)
{
    showChannelChips = show;
    resized();
}

void GraphHeaderBar::setShowIconSlot (bool show)
{
    showIconSlot = show;
    resized();
}

void GraphHeaderBar::resized()
{
    const auto layout = layoutFor (getWidth(), getHeight(), showPill, showChannelChips, showIconSlot, pill.getIdealWidth());
    iconBounds = layout.icon;

    pill.setVisible (showPill);
    pill.setBounds (layout.pill);
    for (auto* chip : { &leftChip, &rightChip })
        chip->setVisible (showChannelChips);
    leftChip.setBounds (layout.leftChip);
    rightChip.setBounds (layout.rightChip);
}

void GraphHeaderBar::refreshTheme()
{
    pill.refreshTheme();
    leftChip.refreshTheme();
    rightChip.refreshTheme();
    repaint();
}
