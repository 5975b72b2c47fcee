#pragma once

// One undo-history entry: deep copies of the whole product state at one moment. Built and compared
// on the message thread (or the host's state thread during a state load); the trees are never
// changed after capture, so copies of a snapshot share them safely.

#include <juce_data_structures/juce_data_structures.h>

struct StateSnapshot
{
    StateSnapshot() = default;
    StateSnapshot (const StateSnapshot&) = default;
    StateSnapshot& operator= (const StateSnapshot&) = default;

    /** Moving swaps the strings, so the source keeps the destination's former label and blob. */
    StateSnapshot (StateSnapshot&& other) noexcept;
    StateSnapshot& operator= (StateSnapshot&& other) noexcept;

    /** An empty snapshot holds no main tree; it is never stored in the history. */
    bool isEmpty() const { return !mainState.isValid(); }

    /** Same content: the four trees as XML text, then the macro-router blob. The label and the
        time take no part, so recording an unchanged state twice is recognised as a duplicate. */
    bool hasSameContentAs (const StateSnapshot& other) const;

    juce::ValueTree mainState;
    juce::ValueTree convolutionState; // never filled in this product
    juce::ValueTree crossfeedState;   // never filled in this product
    juce::ValueTree postDspEqState;   // invalid when the processor has no EQ tree
    juce::String macroRouterBlob;     // never filled in this product
    juce::String label;
    juce::int64 timestampMillis = 0; // milliseconds since 1970-01-01 UTC at capture
};
