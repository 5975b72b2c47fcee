/*
 * Opens the master editor on a fixture's processor and state, then checks its window size, its two
 * views and what it stores. A stored size is read on opening, and later resizes reach the state
 * after a delay or at once on closing. Switching between the main and the blackout view is posted,
 * so a test requests it, checks that nothing has moved yet, and pumps the message loop before
 * looking at the result. Each view keeps its size under its own pair of state keys.
 */
#include "EditorTestSupport.h"

#include "ui/widgets/ReadableColours.h"

#include <thread>

using namespace EditorTest;

class MasterEditorTest : public EditorFixture
{
protected:
    // Finds the button by type among the blackout view's direct children and returns null without
    // a blackout view or without such a button. The view owns the button, so the pointer must not
    // be used after the switch back to the main view.
    static juce::TextButton* wakeButtonOf (MasterEditor& editor)
    {
        auto* view = editor.getBlackoutView();
        if (view == nullptr)
            return nullptr;
        for (auto* child : view->getChildren())
            if (auto* button = dynamic_cast<juce::TextButton*> (child))
                return button;
        return nullptr;
    }

    // Compares by pointer with the current blackout view, so the count is 0 when there is none.
    static int blackoutViewsIn (MasterEditor& editor)
    {
        int count = 0;
        for (auto* child : editor.getChildren())
            count += child == editor.getBlackoutView() ? 1 : 0;
        return count;
    }
};

TEST_F (MasterEditorTest, OpensAtTheStoredSizeOnlyWhenItIsValid)
{
    struct Case
    {
        int width, height; // 0: not stored
        int expectedWidth, expectedHeight;
        const char* why;
    };
    // Each rejected row breaks one limit: 899 is one below the minimum width of 900, 2000 / 700 is
    // about 2.86 and so above 2.4, and 2551 / 1200 is about 2.13, which leaves the maximum width
    // as the reason. A rejected size is replaced as a whole by 960 x 780, not clamped.
    const Case cases[] = {
        { 0, 0, 960, 780, "nothing stored" },
        { 1200, 800, 1200, 800, "a valid size" },
        { 899, 700, 960, 780, "too narrow" },
        { 2000, 700, 960, 780, "wider than 2.4 : 1" },
        { 2551, 1200, 960, 780, "wider than the maximum" },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.why);
        if (c.width > 0)
        {
            store (EditorStateKeys::mainWidth, c.width);
            store (EditorStateKeys::mainHeight, c.height);
        }
        else
        {
            // The rows share one state, so "nothing stored" means taking both properties out, not
            // storing zeros.
            state().removeProperty (EditorStateKeys::mainWidth, nullptr);
            state().removeProperty (EditorStateKeys::mainHeight, nullptr);
        }

        const auto editor = openEditor();
        EXPECT_EQ (editor->getBounds(), juce::Rectangle<int> (0, 0, c.expectedWidth, c.expectedHeight));
        ASSERT_NE (editor->getMainEditor(), nullptr);
        EXPECT_EQ (editor->getMainEditor()->getBounds(), editor->getLocalBounds());
        EXPECT_TRUE (editor->isResizable());
    }
}

TEST_F (MasterEditorTest, SmallDisplaysLimitTheSize)
{
    {
        // The limits are the display less 40 px each way: 1280 - 40 = 1240 and 720 - 40 = 680. The
        // stored width of 1200 fits and stays, while the height of 800 is cut to 680; the default
        // size is not used here.
        const ScopedDisplay small ({ 0, 0, 1280, 720 });
        store (EditorStateKeys::mainWidth, 1200);
        store (EditorStateKeys::mainHeight, 800);
        const auto editor = openEditor();
        EXPECT_EQ (editor->getWidth(), 1200);
        EXPECT_EQ (editor->getHeight(), 680);
        ASSERT_NE (editor->getConstrainer(), nullptr);
        EXPECT_EQ (editor->getConstrainer()->getMaximumWidth(), 1240);
        EXPECT_EQ (editor->getConstrainer()->getMaximumHeight(), 680);
        EXPECT_EQ (editor->getConstrainer()->getMinimumWidth(), 900);
        EXPECT_EQ (editor->getConstrainer()->getMinimumHeight(), 560);
    }
    {
        // 800 - 40 = 760 is below the minimum width of 900, so the maximum is raised to the
        // minimum and the window may be larger than the display. The height limit, 600 - 40 = 560,
        // equals the minimum.
        const ScopedDisplay tiny ({ 0, 0, 800, 600 });
        const auto editor = openEditor();
        EXPECT_EQ (editor->getBounds(), juce::Rectangle<int> (0, 0, 900, 560));
        EXPECT_EQ (editor->getConstrainer()->getMaximumWidth(), 900);
        EXPECT_EQ (editor->getConstrainer()->getMaximumHeight(), 560);
    }
}

TEST_F (MasterEditorTest, TwentyResizesWithinTheDelayWriteTheSizeOnce)
{
    const auto editor = openEditor();
    // Lets any save caused by opening finish first, so that the counter below sees just the writes
    // from the resizes.
    pump (afterSaveDelayMs);

    PropertyWrites writes (state());
    // The last pass has i = 19, which gives 1000 + 190 = 1190, the one width that may be stored.
    for (int i = 0; i < 20; ++i)
        editor->setSize (1000 + 10 * i, 800);
    EXPECT_EQ (writes.total(), 0) << "nothing is written before the delay";

    pump (afterSaveDelayMs);
    EXPECT_EQ (writes[EditorStateKeys::mainWidth], 1);
    EXPECT_EQ (writes[EditorStateKeys::mainHeight], 1);
    EXPECT_EQ ((int) stored (EditorStateKeys::mainWidth), 1190);
    EXPECT_EQ ((int) stored (EditorStateKeys::mainHeight), 800);
    EXPECT_EQ (editor->getMainEditor()->getBounds(), juce::Rectangle<int> (0, 0, 1190, 800));
}

TEST_F (MasterEditorTest, BlackoutRoundTripKeepsEachViewsSizeAndRebuildsTheMainView)
{
    const auto editor = openEditor();
    // Leaves the meter row mode on purpose: a main view that was merely hidden would keep this
    // setting, while a rebuilt one starts in row mode again.
    editor->getMainEditor()->toggleMeterLayout();
    ASSERT_FALSE (editor->getMainEditor()->isMeterRowMode());
    editor->setSize (1100, 800);

    // Two requests before the loop runs must still end in a single blackout view.
    editor->switchToBlackout();
    editor->switchToBlackout();
    EXPECT_EQ (editor->getActiveView(), MasterEditor::ActiveView::main) << "the switch is posted";
    pump (50);

    ASSERT_EQ (editor->getActiveView(), MasterEditor::ActiveView::blackout);
    EXPECT_EQ (editor->getMainEditor(), nullptr) << "nothing of the main view runs while blacked out";
    EXPECT_EQ (blackoutViewsIn (*editor), 1);
    EXPECT_EQ ((int) stored (EditorStateKeys::mainWidth), 1100);
    EXPECT_EQ ((int) stored (EditorStateKeys::mainHeight), 800);

    auto* wake = wakeButtonOf (*editor);
    ASSERT_NE (wake, nullptr);
    EXPECT_EQ (wake->getButtonText(), "WAKE");
    EXPECT_EQ (editor->getBlackoutView()->getNumChildComponents(), 1) << "the blackout view shows only WAKE";
    // 144 - 64 and 108 - 28 are both 80, so the button keeps 80 px to the right and bottom edges,
    // here and after the resize below.
    EXPECT_EQ (wake->getBounds(), juce::Rectangle<int> (1100 - 144, 800 - 108, 64, 28));
    EXPECT_EQ (editor->getConstrainer()->getMinimumWidth(), 1);
    EXPECT_GE (Readable::contrastRatio (wake->findColour (juce::TextButton::textColourOffId), wake->findColour (juce::TextButton::buttonColourId)),
               Readable::textRatio);

    // This size is below the main view's minimum of 900 x 560. It must land under the blackout
    // keys and leave the stored main size alone.
    editor->setSize (700, 500);
    EXPECT_EQ (wake->getBounds(), juce::Rectangle<int> (700 - 144, 500 - 108, 64, 28));

    // The click is posted as well; the pump runs both the click and the switch it asks for. The
    // wake pointer is not valid after that.
    wake->triggerClick();
    pump (50);

    ASSERT_EQ (editor->getActiveView(), MasterEditor::ActiveView::main);
    EXPECT_EQ (editor->getBlackoutView(), nullptr);
    EXPECT_EQ ((int) stored (EditorStateKeys::blackoutWidth), 700);
    EXPECT_EQ ((int) stored (EditorStateKeys::blackoutHeight), 500);
    ASSERT_NE (editor->getMainEditor(), nullptr);
    EXPECT_TRUE (editor->getMainEditor()->isMeterRowMode()) << "a new main view starts with the meter row";
    EXPECT_EQ (editor->getBounds(), juce::Rectangle<int> (0, 0, 1100, 800)) << "the stored main size comes back";
    EXPECT_EQ (editor->getMainEditor()->getBounds(), editor->getLocalBounds());
    EXPECT_EQ ((int) stored (EditorStateKeys::mainWidth), 1100);
}

TEST_F (MasterEditorTest, ClosingWritesAPendingSizeAtOnceAndPostedCallsDoNothingAfterwards)
{
    auto editor = openEditor();
    pump (afterSaveDelayMs);

    PropertyWrites writes (state());
    editor->setSize (1000, 800);
    editor->switchToBlackout();
    // Destroys the editor while both the delayed save and the posted switch are still waiting.
    editor.reset();

    // A window closed within the delay of its last resize keeps that size: the state saved on
    // closing must already hold it.
    EXPECT_EQ (writes[EditorStateKeys::mainWidth], 1);
    EXPECT_EQ ((int) stored (EditorStateKeys::mainWidth), 1000);
    EXPECT_EQ ((int) stored (EditorStateKeys::mainHeight), 800);

    // Passes the time at which the delayed save would have run. The total stays at 2, one write
    // each for width and height.
    pump (afterSaveDelayMs);
    EXPECT_EQ (writes.total(), 2) << "the posted save and switch find no editor";
}

TEST_F (MasterEditorTest, SwitchRequestedOnAnotherThreadActsOnTheMessageThread)
{
    const auto editor = openEditor();

    std::thread worker ([&]
                        { editor->switchToBlackout(); });
    // Joining first makes sure the request has been made, so the main view still being active
    // shows that the switch waits for the message loop.
    worker.join();
    EXPECT_EQ (editor->getActiveView(), MasterEditor::ActiveView::main);
    EXPECT_NE (editor->getMainEditor(), nullptr);

    pump (50);
    EXPECT_EQ (editor->getActiveView(), MasterEditor::ActiveView::blackout);

    std::thread back ([&]
                      { editor->switchToMain(); });
    back.join();
    pump (50);
    EXPECT_EQ (editor->getActiveView(), MasterEditor::ActiveView::main);
    EXPECT_NE (editor->getMainEditor(), nullptr);
}

TEST_F (MasterEditorTest, TheProcessorsEditorIsTheMasterEditor)
{
    std::unique_ptr<juce::AudioProcessorEditor> editor (processor->createEditorIfNeeded());
    ASSERT_NE (dynamic_cast<MasterEditor*> (editor.get()), nullptr);
    EXPECT_EQ (editor->getBounds(), juce::Rectangle<int> (0, 0, 960, 780));
    // The processor remembers its active editor, so it has to be told before the unique_ptr
    // deletes the editor at the end of the scope.
    processor->editorBeingDeleted (editor.get());
}
