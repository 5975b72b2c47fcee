/*
 * Keeps a linear undo list in which a new entry replaces whatever could still be redone.
 */
#include "processor/StateHistory.h"

bool StateHistory::push (StateSnapshot snapshot)
{
    if (snapshot.isEmpty() || isSuppressed())
        return false;

    if (position >= 0 && position < size() && entries[(size_t) position].hasSameContentAs (snapshot))
        return false;

    // With 5 entries and position 2, entries 4 and 3 go and the new one lands at index 3.
    while (size() - 1 > position)
        entries.pop_back();

    entries.push_back (std::move (snapshot));

    while (size() > maxEntries)
        entries.pop_front();

    position = size() - 1;
    return true;
}

void StateHistory::reset (StateSnapshot snapshot)
{
    entries.clear();
    position = -1;

    if (!snapshot.isEmpty())
    {
        entries.push_back (std::move (snapshot));
        position = 0;
    }
}
