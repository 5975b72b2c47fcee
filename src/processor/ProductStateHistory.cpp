/*
 * Moves whole product states between the live trees and an undo history, a set of slots and a copy
 * buffer. Captures go through captureStateSnapshot and restores through applyWithoutSlotChange,
 * which keeps the live view properties. activeSlotIndex links the stores: recorded entries and
 * undo steps also rewrite the active slot, while applyStateSnapshot clears the index, so callers
 * that know the slot must set it afterwards.
 */
#include "processor/ProductStateHistory.h"

#include "processor/ProductStateClipboard.h"
#include "processor/StateTracking.h"

#include <juce_gui_basics/juce_gui_basics.h>

ProductStateHistory::ProductStateHistory()
    : clipboardWriter ([] (const juce::String& text)
                       { juce::SystemClipboard::copyTextToClipboard (text); })
{
}

// Fills the two trees, the label and the time; the other snapshot fields stay as constructed, and
// an export carries them that way.
StateSnapshot ProductStateHistory::captureStateSnapshot (const juce::String& label)
{
    StateSnapshot snapshot;
    snapshot.mainState = copyMainState();
    snapshot.label = label;
    snapshot.timestampMillis = juce::Time::currentTimeMillis();
    snapshot.postDspEqState = captureEqState();
    return snapshot;
}

// The slot is settled before the capture so that refreshActiveSlot has a valid index; history and
// slot then receive the same snapshot.
void ProductStateHistory::recordHistoryEntry (const juce::String& label)
{
    ensureActiveSlot (label);
    auto snapshot = captureStateSnapshot (label);
    history.push (snapshot);
    refreshActiveSlot (snapshot);
    notifyActionStateListeners();
}

void ProductStateHistory::applyStateSnapshot (const StateSnapshot& snapshot)
{
    if (snapshot.isEmpty())
        return;

    activeSlotIndex = -1;
    applyWithoutSlotChange (snapshot);
}

void ProductStateHistory::applyWithoutSlotChange (const StateSnapshot& snapshot)
{
    const StateHistory::ScopedSuppression suppression (history);

    // The view is not part of what undo or a slot restores: its properties keep their live values,
    // and one that was absent stays absent. They are put on the copy before it goes live, so the
    // main tree is only ever touched through its lock.
    const auto live = copyMainState();
    // A ValueTree shares its data with its copies, so editing snapshot.mainState directly would
    // alter the stored slot or history entry.
    auto restored = snapshot.mainState.createCopy();
    for (const auto& name : StateTracking::viewPropertyNames())
    {
        const juce::Identifier key (name);
        if (live.hasProperty (key))
            restored.setProperty (key, live.getProperty (key), nullptr);
        else
            restored.removeProperty (key, nullptr);
    }

    replaceMainState (restored);
    if (snapshot.postDspEqState.isValid())
        restoreEqState (snapshot.postDspEqState.createCopy());

    // Runs once both trees are in place, so the listeners and the engine meet the restored state
    // and not a mix of old and new.
    reattachStateListeners();
    reapplyStateToEngine();
}

bool ProductStateHistory::stepHistory (int step)
{
    // Kept aside because applying the entry sets the index to -1. With slot 1 active, an undo from
    // position 3 applies entry 2, then makes slot 1 active again.
    const auto rememberedSlot = activeSlotIndex;
    const auto canStep = step < 0 ? history.canUndo() : history.canRedo();
    if (!canStep)
        return false;

    history.position += step;
    const auto entry = history.entries[(size_t) history.position];

    if (!entry.isEmpty())
    {
        activeSlotIndex = -1;
        applyWithoutSlotChange (entry);
    }

    if (isValidSlotIndex (rememberedSlot))
    {
        activeSlotIndex = rememberedSlot;
        // Captured afresh instead of copying the entry, since the live tree now holds the entry's
        // values with the current view properties.
        if (auto current = captureStateSnapshot (entry.label); !current.isEmpty())
            slots[(size_t) rememberedSlot] = std::move (current);
    }

    notifyActionStateListeners();
    return true;
}

bool ProductStateHistory::undoStateChange()
{
    return stepHistory (-1);
}

bool ProductStateHistory::redoStateChange()
{
    return stepHistory (1);
}

void ProductStateHistory::ensureActiveSlot (const juce::String& label)
{
    // Without a valid index the lowest slot with content becomes active, or slot 0 when all are
    // empty: with slot 0 empty and slot 1 filled, the result is 1.
    if (!isValidSlotIndex (activeSlotIndex))
    {
        activeSlotIndex = 0;
        for (int i = 0; i < slotCount; ++i)
        {
            if (slotHasContent (i))
            {
                activeSlotIndex = i;
                break;
            }
        }
    }

    if (slots[(size_t) activeSlotIndex].isEmpty())
        slots[(size_t) activeSlotIndex] = captureStateSnapshot (label);
}

void ProductStateHistory::refreshActiveSlot (const StateSnapshot& snapshot)
{
    if (isValidSlotIndex (activeSlotIndex) && !snapshot.isEmpty())
        slots[(size_t) activeSlotIndex] = snapshot;
}

bool ProductStateHistory::slotHasContent (int index) const
{
    return isValidSlotIndex (index) && !slots[(size_t) index].isEmpty();
}

bool ProductStateHistory::storeSlot (int index, const juce::String& label)
{
    if (!isValidSlotIndex (index))
        return false;

    // An empty capture still replaces the slot's content, but then the active index stays where it
    // was and the result is false.
    slots[(size_t) index] = captureStateSnapshot (label);
    if (slotHasContent (index))
        activeSlotIndex = index;

    notifyActionStateListeners();
    return slotHasContent (index);
}

bool ProductStateHistory::recallSlot (int index)
{
    if (!slotHasContent (index))
        return false;

    applyStateSnapshot (slots[(size_t) index]);
    activeSlotIndex = index;
    notifyActionStateListeners();
    return true;
}

bool ProductStateHistory::captureCopyBuffer (const juce::String& label)
{
    copyBuffer = captureStateSnapshot (label);
    return !copyBuffer.isEmpty();
}

bool ProductStateHistory::pasteCopyBufferToSlot (int index)
{
    if (!isValidSlotIndex (index) || copyBuffer.isEmpty())
        return false;

    // The buffer is left intact, so it can be pasted into several slots.
    slots[(size_t) index] = copyBuffer;
    applyStateSnapshot (copyBuffer);
    activeSlotIndex = index;
    notifyActionStateListeners();
    return true;
}

bool ProductStateHistory::exportSnapshotXml (const juce::String& label)
{
    const auto snapshot = captureStateSnapshot (label);
    if (snapshot.isEmpty())
        return false;

    const auto text = ProductStateClipboard::createClipboardText (snapshot, productNameForClipboard());
    if (text.isEmpty() || !clipboardWriter)
        return false;

    clipboardWriter (text);
    return true;
}

void ProductStateHistory::restartHistory (const juce::String& label)
{
    // Only an empty active slot is filled here; one with content keeps it. Listeners are not
    // notified by this call.
    history.reset (captureStateSnapshot (label));
    ensureActiveSlot (label);
}

void ProductStateHistory::addActionStateListener (ProductState::ActionStateListener* listener)
{
    actionStateListeners.add (listener);
}

void ProductStateHistory::removeActionStateListener (ProductState::ActionStateListener* listener)
{
    actionStateListeners.remove (listener);
}

void ProductStateHistory::notifyActionStateListeners()
{
    actionStateListeners.call ([] (ProductState::ActionStateListener& l)
                               { l.productStateActionStateChanged(); });
}
