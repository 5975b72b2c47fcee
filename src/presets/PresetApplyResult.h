#pragma once

#include <juce_core/juce_core.h>

/** What applying a preset did: ok when at least one parameter was set or at least one value was
    held back by a load lock; error is set only when the file could not be used at all. */
struct PresetApplyResult
{
    /** Why a file could not be used, so that the interface can say it in its own language. */
    enum class Failure
    {
        none,
        unreadable,      // not XML, or not the tree a preset holds
        eqUnavailable,   // an EQ preset with no EQ state to apply it to
        noParameters,    // its group has no parameters in this product
        noGraphLayout,   // a graph preset without a layout
        notGraphCategory // asked to apply a graph layout of another category
    };

    bool ok = false;
    int appliedCount = 0;            // parameters set
    juce::String error;              // empty unless the file could not be used (English, for logs and tests)
    Failure failure = Failure::none; // set with error
};
