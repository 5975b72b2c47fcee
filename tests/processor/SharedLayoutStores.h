#pragma once

// The writer loop of the two-process test of the shared layout settings, run both by the test and
// by its helper program in a second process.

#include "ui/graphs/GraphLayoutPersistence.h"
#include "ui/graphs/GraphLayoutText.h"

namespace SharedLayoutStores
{
/** The number the mode's shared layout holds (its first divider's px), or -1. */
inline int storedNumber (GraphLayoutMode mode)
{
    const auto key = mode == GraphLayoutMode::split ? GraphLayoutSettings::splitLayoutKey : GraphLayoutSettings::fullLayoutKey;
    GraphLayout layout;
    if (!parseGraphLayoutText (GraphLayoutSettings::open()->getValue (key), layout) || layout.dividers.empty())
        return -1;
    return layout.dividers.front().px;
}

/** Stores the numbers 1 to count in turn; returns how many times the previous one had been lost
    by the time of the next store. */
inline int storeRepeatedly (GraphLayoutMode mode, int count)
{
    int lost = 0;
    for (int number = 1; number <= count; ++number)
    {
        if (number > 1 && storedNumber (mode) != number - 1)
            ++lost;

        GraphLayout layout;
        layout.mode = mode;
        setLayoutDivider (layout, LayoutMacro::heroColumnBands, LayoutDividerId::columnWidth, number);
        storeSharedGraphLayout (mode, writeGraphLayoutText (layout));
        // On disk before the next look, so the next check reads what the other process left.
        GraphLayoutSettings::waitForPendingWrites (-1);
    }
    return lost;
}
} // namespace SharedLayoutStores
