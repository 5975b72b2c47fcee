#pragma once

// The four user colour slots kept in the theme file beside the current seeds. Every write starts
// from the slots the file holds at that moment, so two editors open at once (two plug-in instances,
// say) never erase each other's slots: each applies only its own slot change. Message thread only.

#include "ThemeSeeds.h"

#include <juce_core/juce_core.h>

#include <array>
#include <optional>

struct UserColourSlot
{
    ThemeSeeds seeds;
    bool occupied = false;
};

class UserColourSlots
{
public:
    static constexpr int slotCount = 4;
    using Slots = std::array<UserColourSlot, slotCount>;

    /** One slot's new contents, applied on top of the file's slots when writing. */
    struct SlotChange
    {
        int index = 0;
        UserColourSlot slot;
    };

    /** The slots of a theme-file object's "userSlots" array: the first four entries, each read on
        top of the default seeds; an entry that is not a seeds object leaves only its slot empty. */
    static Slots fromFileObject (const juce::var& object);

    /** The slots stored in the theme file; all empty when it is missing, a folder or unreadable. */
    static Slots load();

    /** Writes "version" 2, "current" and exactly four "userSlots" (null for an empty one) into the
        theme file, keeping its other members. The slots are re-read from the file first and only
        the given change is applied. When the file holds no slot list at all (missing, damaged or
        never written), the caller's known slots are stored instead, so they are not lost. Returns
        the slots as written (or as they would have been when the write failed), which the caller
        takes as its own. */
    static Slots write (const ThemeSeeds& current, std::optional<SlotChange> change, const Slots& known, bool* written = nullptr);
};
