#pragma once

// Keeps a closed web view alive until the messages already posted for it have run.
//
// The framework's X11 embedding of the web view posts a callback holding a plain pointer to
// itself for every resize event of the embedded window. Deleting the view while such a callback
// waits in the message queue makes that callback use freed memory (closing the manual window just
// after it moved or was resized could crash the application). A retired view is first cut off
// from its embedded window, so no new callback can be posted, and is deleted by a message posted
// after the waiting ones: the queue runs in order, so they have all run by then. Views still
// retired at shutdown are deleted with the framework's other shutdown objects, after the last
// message has been dispatched. Message thread.

#include <juce_gui_extra/juce_gui_extra.h>

#include <deque>
#include <memory>

class RetiredWebViews final : private juce::DeletedAtShutdown
{
public:
    /** Takes over a view that is no longer wanted: detaches it from its parent and its embedded
        window now and deletes it once the messages posted before now have run. */
    static void retire (std::unique_ptr<juce::Component> view);

    /** How many views wait for deletion. */
    static int waitingCount();

    ~RetiredWebViews() override;

    JUCE_DECLARE_SINGLETON_INLINE (RetiredWebViews, false)

private:
    RetiredWebViews() = default;

    /** Deletes the oldest waiting view. */
    void releaseOldest();

    std::deque<std::unique_ptr<juce::Component>> waiting;
};
