#pragma once

#include <juce_core/juce_core.h>

/** What a preset writer did: ok only once the file is written; error holds one of the store's
    plain English failure texts (the interface shows its own localised notice instead). */
struct PresetWriteResult
{
    bool ok = false;
    int parameterCount = 0; // parameter values placed in the file
    juce::String error;     // empty on success
    juce::File file;        // the file written; empty on failure
};
