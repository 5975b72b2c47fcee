#pragma once

// The colour panel's undo list: the seeds before each edit that changed something, newest last,
// at most 32 (the oldest goes first). There is no redo. Message thread only.

#include "ThemeSeeds.h"

#include <deque>
#include <optional>

class ThemeUndoHistory
{
public:
    static constexpr size_t maximumEntries = 32;

    /** Remembers the seeds before an edit, unless the edit changed nothing. Returns true when an
        entry was added. */
    bool push (const ThemeSeeds& before, const ThemeSeeds& after);

    /** The newest entry, removed; nothing when the list is empty. */
    std::optional<ThemeSeeds> pop();

    bool canUndo() const noexcept { return !entries.empty(); }
    size_t size() const noexcept { return entries.size(); }

private:
    std::deque<ThemeSeeds> entries;
};
