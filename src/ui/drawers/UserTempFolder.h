#pragma once

// A temporary folder that belongs to the current user alone. Files with fixed names (the user
// manual's copies) are written here rather than into the machine-wide temporary folder, where
// another user could create or link those names first.
//
// $XDG_RUNTIME_DIR/Velmora when that variable names a directory owned by the user, else
// $XDG_CACHE_HOME (default ~/.cache)/Velmora/tmp. The Velmora levels are created with mode 0700;
// an existing one must be a real directory owned by the user (a symbolic link, or a folder of
// someone else, is refused) and loses any group or other permissions.
//
// File operations: call it off the message thread. Any thread.

#include <juce_core/juce_core.h>

/** The folder, created where missing; an empty File when it cannot be made safe. */
juce::File getUserTempFolder();
