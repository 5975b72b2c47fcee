/*
 * Keeps a bounded stack of seeds: push appends at the back and pop takes from there.
 */
#include "ui/theme/ThemeUndoHistory.h"

bool ThemeUndoHistory::push (const ThemeSeeds& before, const ThemeSeeds& after)
{
    if (seedsEqual (before, after))
        return false;

    entries.push_back (before);
    // A 33rd entry pushes out the front one.
    while (entries.size() > maximumEntries)
        entries.pop_front();
    return true;
}

std::optional<ThemeSeeds> ThemeUndoHistory::pop()
{
    if (entries.empty())
        return std::nullopt;

    auto seeds = entries.back();
    entries.pop_back();
    return seeds;
}
