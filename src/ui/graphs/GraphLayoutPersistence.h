#pragma once

// Where each graph panel mode keeps its layout text: in the instance's own state (the main
// parameter tree's state, saved with the plug-in) and in the machine-wide shared settings file that
// new instances start from. The instance always wins; the shared file serves an instance whose own
// state holds no usable layout for the mode. Message thread; the shared file is read afresh for
// every access, and written in the background.

#include "processor/GraphLayoutSettings.h"
#include "ui/graphs/GraphLayout.h"

#include <juce_audio_processors/juce_audio_processors.h>

/** Sets the instance's layout text for the mode (no undo entry; listeners hear only a change). */
void storeLastGraphLayout (juce::AudioProcessorValueTreeState& stateHolder, GraphLayoutMode mode, const juce::String& text);

/** Sets the mode's layout text in the shared file. Returns at once: the process's settings writer
    saves it, after every earlier change, without the caller waiting for another process. */
void storeSharedGraphLayout (GraphLayoutMode mode, const juce::String& text);

/** The instance's layout text for the mode; empty when absent. */
juce::String loadInstanceGraphLayoutText (const juce::AudioProcessorValueTreeState& stateHolder, GraphLayoutMode mode);

/** true exactly when new instances start with an empty graph panel. */
using GraphLayoutSettings::newInstancesUseDefaultLayout;

/** Reads the mode's layout: the instance text, else (unless new instances use the default layout)
    the shared text; text that does not parse is skipped. true: layout now holds what was read, with
    its mode set to mode. false: layout is left as it was. */
bool loadGraphLayout (const juce::AudioProcessorValueTreeState& stateHolder, GraphLayoutMode mode, GraphLayout& layout);
