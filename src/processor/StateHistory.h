#pragma once

// The processor's own undo history of whole-state snapshots (the parameter trees carry no
// framework undo manager). Entries are pushed and stepped through on the message thread; the
// suppression depth is atomic because a host may load a state on its own thread while the message
// thread decides whether to record.

#include "processor/StateSnapshot.h"

#include <atomic>
#include <deque>

class StateHistory
{
public:
    /** Appends the snapshot after the current position, dropping any redo tail and the oldest
        entries beyond maxEntries. Refused (false) when the snapshot is empty, while suppressed, or
        when it has the same content as the entry at the current position. */
    bool push (StateSnapshot snapshot);

    /** Clears the history; a non-empty snapshot becomes its only entry. */
    void reset (StateSnapshot snapshot);

    bool canUndo() const noexcept { return position > 0 && position < size(); }
    bool canRedo() const noexcept { return position >= 0 && position + 1 < size(); }
    int size() const noexcept { return (int) entries.size(); }

    bool isSuppressed() const noexcept { return suppressionDepth.load() > 0; }

    /** Raises the suppression depth for its lifetime; lowered on every way out. */
    class ScopedSuppression
    {
    public:
        explicit ScopedSuppression (StateHistory& h) noexcept
            : history (h)
        {
            ++history.suppressionDepth;
        }
        ~ScopedSuppression() { --history.suppressionDepth; }

    private:
        StateHistory& history;
        JUCE_DECLARE_NON_COPYABLE (ScopedSuppression)
    };

    std::deque<StateSnapshot> entries; // oldest first
    int maxEntries = defaultMaxEntries;
    int position = -1; // index of the entry that matches the live state; -1 when none
    std::atomic<int> suppressionDepth{ 0 };

    /** Deep copies of both trees per entry keep memory bounded at this many. */
    static constexpr int defaultMaxEntries = 40;
};
