#pragma once

// Checks for a newer version of the product, at start and then daily. This version checks nothing
// and never reaches the network; its owner sets the members below before a check.

#include <juce_gui_basics/juce_gui_basics.h>

class VersionManager : public juce::Timer
{
public:
    VersionManager() = default;

    /** Queues one check; results and dialogs appear over parentComponent. */
    void performVersionCheck() {}

    void timerCallback() override { performVersionCheck(); }

    juce::Component::SafePointer<juce::Component> parentComponent;
    bool userInitiated = false;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (VersionManager)
};
