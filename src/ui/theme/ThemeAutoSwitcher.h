#pragma once

// Follows the editor opened last: watches its processor's "theme_auto_mode" state property and
// the theme manager. In this product it never changes the theme by itself; each event only makes
// sure its timer is stopped. Attach and detach run on the message thread; tree callbacks may
// arrive on any thread and hop to the message thread first.

#include <juce_data_structures/juce_data_structures.h>
#include <juce_events/juce_events.h>

namespace juce
{
    class AudioProcessorValueTreeState;
}

/** Name of the state property the switcher watches (the processor writes 0 into it). */
const juce::Identifier& themeAutoModeId();

class ThemeAutoSwitcher : public juce::Timer,
                          public juce::ValueTree::Listener,
                          public juce::ChangeListener,
                          private juce::DeletedAtShutdown
{
public:
    ~ThemeAutoSwitcher() override;

    /** The one switcher, made on first use on the message thread. It goes with the framework's
        other shutdown-time objects: a timer that outlived them would keep the framework's timer
        thread posting into a message queue that is being torn down. */
    static ThemeAutoSwitcher& getInstance();

    /** Follows this tree from now on (a different tree replaces the previous one). */
    void attachTo (juce::AudioProcessorValueTreeState& parameters);

    /** Stops following the tree, but only when it is the one being followed. */
    void detachFrom (juce::AudioProcessorValueTreeState& parameters);

    juce::AudioProcessorValueTreeState* getAttachedTree() const noexcept { return attachedTree; }

    void timerCallback() override;
    void valueTreePropertyChanged (juce::ValueTree& tree, const juce::Identifier& property) override;
    void valueTreeRedirected (juce::ValueTree& tree) override;
    void changeListenerCallback (juce::ChangeBroadcaster* source) override;

private:
    ThemeAutoSwitcher() = default;

    void detachCurrent();
    void postStop();

    juce::AudioProcessorValueTreeState* attachedTree = nullptr;

    static ThemeAutoSwitcher* instance; // message thread only

    JUCE_DECLARE_NON_COPYABLE (ThemeAutoSwitcher)
};
