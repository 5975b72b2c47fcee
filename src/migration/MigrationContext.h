#pragma once

// The view of its owner (a processor instance) that migrations read and write through. Built on
// the message thread; its callbacks are called there.

#include <juce_core/juce_core.h>

#include <functional>

namespace Migration
{
struct Context
{
    juce::String productName; // written into the migration files
    std::function<bool()> isSignedIn;

    // Reserved for the owner's own use; no migration calls them.
    std::function<void()> hook;
    std::function<void()> noOp;
    std::function<void()> notify;

    bool isDesktop = true;
    std::function<juce::var (const juce::String& key)> getState;
    std::function<void (const juce::String& key, const juce::var& value)> setState;
    std::function<int (const juce::String& parameterId)> getChoiceIndex; // -1 when there is none
    std::function<void (const juce::String& parameterId, int index)> setChoiceIndex;
};
} // namespace Migration
