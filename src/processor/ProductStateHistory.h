#pragma once

// The processor's undo history, its four recallable snapshot slots (A to D of the top bar), the
// copy buffer and the clipboard export of the whole product state. The processor derives from it
// and supplies the tree access through the hooks below. Everything runs on the message thread,
// apart from restartHistory, which a state load runs on its own thread when no message loop
// exists to take it.

#include "processor/ActionStateListener.h"
#include "processor/StateHistory.h"

#include <array>
#include <functional>

class ProductStateHistory
{
public:
    static constexpr int slotCount = 4;

    ProductStateHistory();
    virtual ~ProductStateHistory() = default;

    /** Deep copies of both trees with the label and the current time. */
    StateSnapshot captureStateSnapshot (const juce::String& label);

    /** Records the live state as a new history entry (refused silently when it duplicates the
        current entry) and refreshes the active slot either way. */
    void recordHistoryEntry (const juce::String& label);

    /** Step back or forward one entry and make it live; false (nothing changed) at either end. */
    bool undoStateChange();
    bool redoStateChange();

    /** Makes the snapshot the live state, keeping the view properties; empty snapshots do nothing. */
    void applyStateSnapshot (const StateSnapshot& snapshot);

    /** Picks an active slot when there is none and fills it with the live state when it is empty. */
    void ensureActiveSlot (const juce::String& label);
    void refreshActiveSlot (const StateSnapshot& snapshot);

    static bool isValidSlotIndex (int index) noexcept { return (unsigned int) index < (unsigned int) slotCount; }
    bool slotHasContent (int index) const;
    bool storeSlot (int index, const juce::String& label);
    bool recallSlot (int index);
    bool captureCopyBuffer (const juce::String& label);
    bool pasteCopyBufferToSlot (int index);

    /** Puts the live state on the clipboard as "OVELProductStateClipboard" XML; true when placed. */
    bool exportSnapshotXml (const juce::String& label);

    /** Starts the history again from the live state as its only entry, as after a state load. */
    void restartHistory (const juce::String& label);

    void addActionStateListener (ProductState::ActionStateListener* listener);
    void removeActionStateListener (ProductState::ActionStateListener* listener);
    void notifyActionStateListeners();

    StateHistory history;
    std::array<StateSnapshot, slotCount> slots;
    int activeSlotIndex = -1; // the slot that follows the live state; -1 for none
    StateSnapshot copyBuffer;
    juce::ListenerList<ProductState::ActionStateListener> actionStateListeners;

    /** Where the clipboard text goes: the system clipboard unless a test or a headless caller
        replaces it. */
    std::function<void (const juce::String&)> clipboardWriter;

protected:
    /** The hooks into the owner's trees. The replacements go through the trees' own locks. */
    virtual juce::ValueTree copyMainState() = 0;
    virtual juce::ValueTree captureEqState() = 0;
    virtual void replaceMainState (const juce::ValueTree& newState) = 0;
    virtual void restoreEqState (const juce::ValueTree& eqState) = 0;
    /** Detaches and re-attaches the owner's tree listeners, so they follow the trees now in place. */
    virtual void reattachStateListeners() = 0;
    /** Pushes the restored state into the engine. */
    virtual void reapplyStateToEngine() = 0;
    virtual juce::String productNameForClipboard() const = 0;

private:
    void applyWithoutSlotChange (const StateSnapshot& snapshot);
    bool stepHistory (int step);
};
