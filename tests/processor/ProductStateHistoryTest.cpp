/*
 * Exercises undo history, state slots, the copy buffer and clipboard export through a small owner
 * that keeps its state in two value trees. Edits go into the trees, recording takes a snapshot
 * into the history and the active slot, and undo, redo or recall put a snapshot back through the
 * owner's overrides. History and slots are separate stores: recording updates both, while storing
 * or recalling a slot adds no history entry. The final test builds a snapshot by hand and checks
 * the clipboard tree alone.
 */
#include <gtest/gtest.h>

#include "processor/ProductStateClipboard.h"
#include "processor/ProductStateHistory.h"

namespace
{
// The history over two plain trees, so each behaviour shows without a whole processor.
class TreeOwner : public ProductStateHistory
{
public:
    // Both trees get their starting values before the first snapshot, so entry 0 holds gain 0 and
    // curve "none". The overrides can be used in this body because main and eq already exist; a
    // base class constructor could not reach them.
    TreeOwner()
    {
        main.setProperty ("gain", 0, nullptr);
        eq.setProperty ("postdsp_curve_blob", "none", nullptr);
        // Exported text lands in a member string, where the tests can read it.
        clipboardWriter = [this] (const juce::String& text)
        { clipboard = text; };
        history.reset (captureStateSnapshot ("Initial"));
        ensureActiveSlot ("Initial");
    }

    // Edits first and records second, so the new entry holds the state after the change. The
    // nullptr keeps JUCE's own UndoManager out of it.
    void change (const juce::String& key, const juce::var& value, const juce::String& label)
    {
        main.setProperty (key, value, nullptr);
        recordHistoryEntry (label);
    }

    juce::var gain() const { return main.getProperty ("gain"); }

    juce::ValueTree main{ "Parameters" };
    juce::ValueTree eq{ "PostDSPEQ_VTS" };
    int reattachCount = 0, reapplyCount = 0;
    juce::String clipboard;

protected:
    // A ValueTree is a handle to shared data. Returning main itself would let later edits alter
    // snapshots already taken, so a deep copy is needed.
    juce::ValueTree copyMainState() override { return main.createCopy(); }
    juce::ValueTree captureEqState() override { return eq.createCopy(); }
    // Assignment shares the node instead of copying it, so later edits through main are also
    // visible through newState.
    void replaceMainState (const juce::ValueTree& newState) override { main = newState; }
    void restoreEqState (const juce::ValueTree& eqState) override { eq = eqState; }
    void reattachStateListeners() override { ++reattachCount; }
    void reapplyStateToEngine() override
    {
        ++reapplyCount;
        // Runs on each undo, redo and slot recall in these tests, so a missing suppression fails
        // whichever test applied the state.
        EXPECT_TRUE (history.isSuppressed()) << "changes made while applying must not be recorded";
    }
    juce::String productNameForClipboard() const override { return "Velmora Trueform EQ"; }
};

struct CountingListener : ProductState::ActionStateListener
{
    void productStateActionStateChanged() override { ++calls; }
    int calls = 0;
};
} // namespace

TEST (ProductStateHistory, StartsWithOneEntryAndTheFirstSlotActive)
{
    TreeOwner owner;
    EXPECT_EQ (owner.history.size(), 1);
    EXPECT_EQ (owner.history.position, 0);
    EXPECT_EQ (owner.activeSlotIndex, 0);
    EXPECT_EQ (owner.slots[0].label, "Initial");
    // With a single entry, position 0 is both the first and the last, so neither direction has
    // anywhere to go.
    EXPECT_FALSE (owner.undoStateChange());
    EXPECT_FALSE (owner.redoStateChange());
}

TEST (ProductStateHistory, DuplicateRecordIsRefusedButRefreshesTheSlotAndNotifies)
{
    TreeOwner owner;
    CountingListener listener;
    owner.addActionStateListener (&listener);
    owner.addActionStateListener (&listener); // duplicates are ignored

    owner.change ("gain", 1, "Gain");
    // Nothing changed since "Gain", so the history stays at Initial and Gain, while the active
    // slot still takes the new label.
    owner.recordHistoryEntry ("Again");

    EXPECT_EQ (owner.history.size(), 2);
    EXPECT_EQ (owner.history.entries.back().label, "Gain");
    EXPECT_EQ (owner.slots[0].label, "Again");
    // One call comes from the change and one from the refused record. Had the listener been
    // registered twice, the count would be 4.
    EXPECT_EQ (listener.calls, 2);
    // The listener is declared after the owner and is destroyed first, so it has to be removed
    // while both exist.
    owner.removeActionStateListener (&listener);
}

TEST (ProductStateHistory, UndoAndRedoStepThroughEntriesAndStopAtTheEnds)
{
    TreeOwner owner;
    owner.change ("gain", 1, "one");
    owner.change ("gain", 2, "two");

    ASSERT_TRUE (owner.undoStateChange());
    EXPECT_EQ ((int) owner.gain(), 1);
    ASSERT_TRUE (owner.undoStateChange());
    EXPECT_EQ ((int) owner.gain(), 0);
    // The position went 2, 1, 0. A further undo must fail and leave it at 0 rather than step below
    // the first entry.
    EXPECT_FALSE (owner.undoStateChange());
    EXPECT_EQ (owner.history.position, 0);

    ASSERT_TRUE (owner.redoStateChange());
    ASSERT_TRUE (owner.redoStateChange());
    EXPECT_EQ ((int) owner.gain(), 2);
    EXPECT_FALSE (owner.redoStateChange());
    EXPECT_EQ (owner.history.size(), 3);
    // Two undos and two redos succeeded. The refused step at each end must not reattach or
    // reapply, which would push these counts past 4.
    EXPECT_EQ (owner.reattachCount, 4);
    EXPECT_EQ (owner.reapplyCount, 4);
}

TEST (ProductStateHistory, RecordingAfterUndoDropsTheRedoTail)
{
    TreeOwner owner;
    owner.change ("gain", 1, "one");
    owner.change ("gain", 2, "two");
    owner.undoStateChange();
    owner.undoStateChange();

    owner.change ("gain", 5, "five");

    // Back at position 0, recording discards "one" and "two" before adding "five", leaving Initial
    // and five.
    EXPECT_EQ (owner.history.size(), 2);
    EXPECT_EQ (owner.history.entries.back().label, "five");
    EXPECT_FALSE (owner.redoStateChange());
}

TEST (ProductStateHistory, TheFortyFirstEntryDropsTheOldest)
{
    TreeOwner owner;
    // The initial entry plus 40 edits makes 41, one over the limit, so Initial is dropped and
    // "edit 1" becomes the front.
    for (int i = 1; i <= StateHistory::defaultMaxEntries; ++i)
        owner.change ("gain", i, "edit " + juce::String (i));

    EXPECT_EQ (owner.history.size(), StateHistory::defaultMaxEntries);
    EXPECT_EQ (owner.history.entries.front().label, "edit 1");
    // Dropping the front shifts the remaining entries down by one, so the position must stay on
    // the last index, 39, and not run on to 40.
    EXPECT_EQ (owner.history.position, StateHistory::defaultMaxEntries - 1);
    EXPECT_EQ (owner.history.entries.back().label, "edit 40");
}

TEST (ProductStateHistory, UndoRestoresStateAndCurveButKeepsTheViewProperties)
{
    TreeOwner owner;
    owner.main.setProperty ("ui_editor_right_column_width", 500, nullptr);
    owner.main.setProperty ("graph_layout_full", "old layout", nullptr);
    owner.recordHistoryEntry ("before");

    // This property did not exist when "before" was recorded, so undo has to remove it, not just
    // restore an older value.
    owner.main.setProperty ("cloud_sync_mode", false, nullptr);
    owner.eq.setProperty ("postdsp_curve_blob", "curve", nullptr);
    owner.main.setProperty ("ui_editor_right_column_width", 700, nullptr);
    owner.main.removeProperty ("graph_layout_full", nullptr);
    owner.main.setProperty ("player_expanded", true, nullptr); // absent before
    owner.recordHistoryEntry ("after");

    ASSERT_TRUE (owner.undoStateChange());

    EXPECT_FALSE (owner.main.hasProperty ("cloud_sync_mode"));
    EXPECT_EQ (owner.eq.getProperty ("postdsp_curve_blob").toString(), "none");
    // The snapshot says 500 but the live width of 700 survives, since undo carries the current
    // view properties over the restored state.
    EXPECT_EQ ((int) owner.main.getProperty ("ui_editor_right_column_width"), 700);
    // Absence is carried over too: the snapshot still has "old layout", yet the removed property
    // must not come back.
    EXPECT_FALSE (owner.main.hasProperty ("graph_layout_full"));
    // The reverse case: the snapshot lacks this property, but the live one is kept.
    EXPECT_TRUE ((bool) owner.main.getProperty ("player_expanded"));
}

TEST (ProductStateHistory, SuppressedRecordsAreRefused)
{
    TreeOwner owner;
    {
        // Suppression lasts until the closing brace. The edit inside still reaches the tree; only
        // its recording is refused.
        const StateHistory::ScopedSuppression suppression (owner.history);
        owner.change ("gain", 3, "suppressed");
    }
    EXPECT_EQ (owner.history.size(), 1);
    EXPECT_FALSE (owner.history.isSuppressed());
    // The live gain is still 3 while the only entry holds 0, so this snapshot is no duplicate and
    // must be accepted.
    EXPECT_TRUE (owner.history.push (owner.captureStateSnapshot ("later")));
}

TEST (ProductStateHistory, SlotsStoreRecallAndRefuseBadIndices)
{
    TreeOwner owner;
    // Valid slots are 0 to 3, so these try one below, one just past the end and one far outside.
    for (const int index : { -1, 4, 1000 })
    {
        EXPECT_FALSE (owner.storeSlot (index, "x")) << index;
        EXPECT_FALSE (owner.recallSlot (index)) << index;
        EXPECT_FALSE (owner.slotHasContent (index)) << index;
        EXPECT_FALSE (owner.pasteCopyBufferToSlot (index)) << index;
    }
    EXPECT_FALSE (owner.recallSlot (1)); // empty

    owner.main.setProperty ("gain", 7, nullptr);
    // Storing also makes the slot active, as the next check shows.
    ASSERT_TRUE (owner.storeSlot (1, "seven"));
    EXPECT_EQ (owner.activeSlotIndex, 1);

    // The 8 is neither recorded nor stored, so slot 0 still holds gain 0 and recalling it discards
    // the 8.
    owner.main.setProperty ("gain", 8, nullptr);
    ASSERT_TRUE (owner.recallSlot (0));
    EXPECT_EQ ((int) owner.gain(), 0);
    EXPECT_EQ (owner.activeSlotIndex, 0);

    ASSERT_TRUE (owner.recallSlot (1));
    EXPECT_EQ ((int) owner.gain(), 7);
    EXPECT_EQ (owner.activeSlotIndex, 1);
    EXPECT_EQ (owner.history.size(), 1) << "applying a slot adds no history entry";
}

TEST (ProductStateHistory, UndoKeepsTheActiveSlotAndFillsItWithTheRestoredState)
{
    TreeOwner owner;
    // Slot 2 becomes active here, so the two records that follow write into it and not into slot
    // 0.
    owner.storeSlot (2, "slot C");
    owner.change ("gain", 4, "four");
    owner.change ("gain", 6, "six");
    ASSERT_EQ (owner.activeSlotIndex, 2);

    ASSERT_TRUE (owner.undoStateChange());

    EXPECT_EQ (owner.activeSlotIndex, 2);
    // After "six" the slot held gain 6. Undo goes back one entry and overwrites the slot with that
    // entry's label and gain, so slot and live state agree.
    EXPECT_EQ (owner.slots[2].label, "four");
    EXPECT_EQ ((int) owner.slots[2].mainState.getProperty ("gain"), 4);
}

TEST (ProductStateHistory, CopyBufferPastesIntoASlotAndGoesLive)
{
    TreeOwner owner;
    EXPECT_FALSE (owner.pasteCopyBufferToSlot (3)); // nothing copied yet

    owner.main.setProperty ("gain", 9, nullptr);
    ASSERT_TRUE (owner.captureCopyBuffer ("copied"));
    // The live gain moves away from the copied one, so the 9 found after pasting can only come
    // from the buffer.
    owner.main.setProperty ("gain", 1, nullptr);

    ASSERT_TRUE (owner.pasteCopyBufferToSlot (3));
    EXPECT_EQ ((int) owner.gain(), 9);
    EXPECT_EQ (owner.activeSlotIndex, 3);
    // The label given at capture travels with the buffer into the slot.
    EXPECT_EQ (owner.slots[3].label, "copied");
}

TEST (ProductStateHistory, ClipboardTextHoldsTheWholeStateInTheDefaultXmlFormat)
{
    TreeOwner owner;
    ASSERT_TRUE (owner.exportSnapshotXml ("Copied state"));
    const auto& text = owner.clipboard;

    EXPECT_TRUE (text.startsWith ("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n"));
    // With the CR LF pairs removed, any newline left over would be a bare LF.
    EXPECT_FALSE (text.replace ("\r\n", "").containsChar ('\n')) << "every line ends CR LF";

    const auto xml = juce::parseXML (text);
    ASSERT_NE (xml, nullptr);
    EXPECT_TRUE (xml->hasTagName ("OVELProductStateClipboard"));
    EXPECT_EQ (xml->getIntAttribute ("formatVersion"), 1);
    EXPECT_EQ (xml->getStringAttribute ("productName"), "Velmora Trueform EQ");
    EXPECT_EQ (xml->getStringAttribute ("label"), "Copied state");
    // A missing attribute also reads as an empty string, so its presence is checked separately
    // from its content.
    EXPECT_TRUE (xml->hasAttribute ("macroRouterBlob"));
    EXPECT_TRUE (xml->getStringAttribute ("macroRouterBlob").isEmpty());

    const char* wrappers[] = { "MainState", "ConvolutionState", "CrossfeedState", "PostDSPEQState" };
    // The count is asserted first because getChildElement returns null past the end and the loop
    // dereferences its result.
    ASSERT_EQ (xml->getNumChildElements(), 4);
    for (int i = 0; i < 4; ++i)
        EXPECT_TRUE (xml->getChildElement (i)->hasTagName (wrappers[i])) << i;

    // Children 1 and 2 are ConvolutionState and CrossfeedState. This owner supplies neither, yet
    // their wrappers are written, so the layout keeps four children in fixed positions.
    EXPECT_EQ (xml->getChildElement (1)->getNumChildElements(), 0);
    EXPECT_EQ (xml->getChildElement (2)->getNumChildElements(), 0);
    EXPECT_NE (xml->getChildByName ("MainState")->getChildByName ("Parameters"), nullptr);
    EXPECT_EQ (xml->getChildByName ("PostDSPEQState")->getChildByName ("PostDSPEQ_VTS")->getStringAttribute ("postdsp_curve_blob"), "none");
}

TEST (ProductStateHistory, AttributeOrderOfTheClipboardTree)
{
    StateSnapshot snapshot;
    snapshot.mainState = juce::ValueTree ("Parameters");
    snapshot.label = "L";
    // Too large for 32 bits, whose signed maximum is 2147483647, so a timestamp narrowed to int on
    // the way would fail the checks below.
    snapshot.timestampMillis = 1234567890123;

    const auto tree = ProductStateClipboard::createClipboardTree (snapshot, "P");
    const char* names[] = { "formatVersion", "productName", "label", "timestampMillis", "macroRouterBlob" };
    ASSERT_EQ (tree.getNumProperties(), 5);
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ (tree.getPropertyName (i).toString(), names[i]);
    EXPECT_TRUE (tree.getProperty ("timestampMillis").isInt64());
    EXPECT_EQ ((juce::int64) tree.getProperty ("timestampMillis"), 1234567890123);
}
