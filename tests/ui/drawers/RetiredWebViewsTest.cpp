// A closed web view stays alive for the callbacks already posted for it (the framework's embedding
// posts them with a plain pointer to itself) and is deleted right after them.

#include "ui/drawers/RetiredWebViews.h"

#include "support/MessagePump.h"

#include <gtest/gtest.h>

#include <vector>

TEST (RetiredWebViews, AViewIsDeletedOnlyAfterTheMessagesPostedBeforeItsRetirementHaveRun)
{
    juce::Component window;
    const auto before = RetiredWebViews::waitingCount();

    std::vector<juce::Component::SafePointer<juce::Component>> views;
    std::vector<bool> aliveWhenTheirMessageRan;
    for (int i = 0; i < 3; ++i)
    {
        auto view = std::make_unique<juce::Component>();
        window.addAndMakeVisible (*view);
        juce::Component::SafePointer<juce::Component> pointer (view.get());
        views.push_back (pointer);

        // As the embedding does on a resize: a message that uses the view, posted before it closes.
        juce::MessageManager::callAsync ([pointer, &aliveWhenTheirMessageRan]
                                         { aliveWhenTheirMessageRan.push_back (pointer != nullptr); });
        RetiredWebViews::retire (std::move (view));

        EXPECT_EQ (pointer->getParentComponent(), nullptr) << "taken out of its window at once";
        EXPECT_FALSE (pointer->isVisible());
    }
    EXPECT_EQ (RetiredWebViews::waitingCount(), before + 3);

    ASSERT_TRUE (pumpMessagesUntil ([&]
                                    { return RetiredWebViews::waitingCount() == before; }));
    EXPECT_EQ (aliveWhenTheirMessageRan, (std::vector<bool> { true, true, true }));
    for (const auto& view : views)
        EXPECT_EQ (view.getComponent(), nullptr) << "deleted once its messages have run";
    EXPECT_EQ (window.getNumChildComponents(), 0);

    RetiredWebViews::retire (nullptr);
    EXPECT_EQ (RetiredWebViews::waitingCount(), before);
}
