#pragma once

#include <juce_core/juce_core.h>

/** What deleting a user preset did. */
struct PresetDeleteResult
{
    bool ok = false;             // the preset's file is gone
    juce::File sibling;          // its synced twin in the other limiter pass, when one was found
    bool siblingDeleted = false; // that twin is gone too
    juce::String error;          // empty on success
};
