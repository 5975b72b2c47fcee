#pragma once

#include <juce_core/juce_core.h>

/** What applying a preset did: ok when at least one parameter was set or at least one value was
    held back by a load lock; error is set only when the file could not be used at all. */
struct PresetApplyResult
{
    bool ok = false;
    int appliedCount = 0; // parameters set
    juce::String error;   // empty unless the file could not be used
};
