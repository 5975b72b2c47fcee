#include "EditorTestSupport.h"

#include "processor/PluginStateFormat.h"
#include "ui/widgets/ColumnResizeDividerComponent.h"

#include <atomic>
#include <thread>
#include <vector>

using namespace EditorTest;

// A host may save the state on its own thread while the editor writes its sizes, route and column
// width on the message thread; run under ThreadSanitizer this shows the two never race, and every
// saved blob is a complete state.
TEST_F (EditorFixture, HostThreadSavesWhileTheEditorWritesItsState)
{
    setParameter ("right_column_open", 1.0f);
    const auto editor = openEditor();
    pump (afterSaveDelayMs); // the first size is stored

    std::atomic<bool> done{ false };
    std::vector<juce::MemoryBlock> blobs;
    std::thread host ([&]
                      {
        while (! done.load())
        {
            juce::MemoryBlock blob;
            processor->getStateInformation (blob);
            if (blobs.size() < 400)
                blobs.push_back (std::move (blob));
            std::this_thread::yield();
        } });

    for (int i = 0; i < 30; ++i)
    {
        editor->setSize (960 + 10 * i, 780 + (i % 5) * 10);
        editor->switchToBlackout(); // each switch saves the size of the view it leaves
        pump (2);
        editor->switchToMain();
        pump (2);

        auto* main = editor->getMainEditor();
        ASSERT_NE (main, nullptr);
        main->setGraphPanelVisible (i % 2 == 0);
        main->setEqPanelVisible (true);
        auto& divider = *main->getColumnDivider();
        divider.onDragStart();
        divider.onDrag (i % 7);
        divider.onDragEnd();
    }
    pump (afterSaveDelayMs);

    done = true;
    host.join();

    ASSERT_FALSE (blobs.empty());
    for (const auto& blob : blobs)
    {
        const auto loaded = PluginStateFormat::readStateBlob (blob.getData(), (int) blob.getSize(), processor->apvts, processor->eqTree.get());
        ASSERT_TRUE (loaded.isAccepted());
        ASSERT_TRUE (loaded.mainState.isValid());
        EXPECT_TRUE (ViewSizeLimits::isValidStoredMainSize (loaded.mainState[EditorStateKeys::mainWidth], loaded.mainState[EditorStateKeys::mainHeight]));
    }
    EXPECT_EQ (stored (EditorStateKeys::lastMainRoute).toString(), "trueform_eq");
}
