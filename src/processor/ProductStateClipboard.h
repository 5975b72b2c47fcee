#pragma once

// The product state as clipboard text: one snapshot as a "OVELProductStateClipboard" tree written
// as XML. Pure functions; any thread.

#include "processor/StateSnapshot.h"

namespace ProductStateClipboard
{
/** The clipboard tree: five properties, then the four wrapper children (each empty, or holding a
    deep copy of the snapshot's tree). */
juce::ValueTree createClipboardTree (const StateSnapshot& snapshot, const juce::String& productName);

/** The tree in the framework's default XML text format (declaration first, lines wrapped at 60,
    CR LF line ends); empty when no XML results. */
juce::String createClipboardText (const StateSnapshot& snapshot, const juce::String& productName);

/** Version of the clipboard text written by this build. */
static constexpr int formatVersion = 1;
} // namespace ProductStateClipboard
