#include "ui/drawers/RetiredWebViews.h"

namespace
{
/** Stops every embedded window below the component from reporting to its embedding: after this,
    the embedding posts nothing more for it. */
void detachEmbeddedWindows (juce::Component& component)
{
    for (auto* child : component.getChildren())
    {
        if (auto* embed = dynamic_cast<juce::XEmbedComponent*> (child))
            embed->removeClient();
        detachEmbeddedWindows (*child);
    }
}
} // namespace

void RetiredWebViews::retire (std::unique_ptr<juce::Component> view)
{
    if (view == nullptr)
        return;

    JUCE_ASSERT_MESSAGE_THREAD
    if (auto* parent = view->getParentComponent())
        parent->removeChildComponent (view.get());
    view->setVisible (false);
    detachEmbeddedWindows (*view);

    auto& self = *getInstance();
    self.waiting.push_back (std::move (view));

    // Each posted release deletes the oldest view; one that never runs (the message loop has
    // stopped) leaves its view to the shutdown deletion.
    juce::MessageManager::callAsync ([]
                                     {
                                         if (auto* instance = getInstanceWithoutCreating())
                                             instance->releaseOldest(); });
}

int RetiredWebViews::waitingCount()
{
    auto* instance = getInstanceWithoutCreating();
    return instance != nullptr ? (int) instance->waiting.size() : 0;
}

RetiredWebViews::~RetiredWebViews()
{
    clearSingletonInstance();
}

void RetiredWebViews::releaseOldest()
{
    if (waiting.empty())
        return;
    auto oldest = std::move (waiting.front());
    waiting.pop_front();
    oldest.reset();
}
