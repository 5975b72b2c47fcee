#pragma once

// One library serves the standalone program and the plug-in, so the parts that exist only in the
// standalone (device settings, desktop volume, input mute) ask at run time which client runs them.

#include <juce_audio_processors/juce_audio_processors.h>

/** True when the standalone application's client runs this process. */
inline bool runsAsStandaloneApplication()
{
    return juce::PluginHostType::jucePlugInClientCurrentWrapperType == juce::AudioProcessor::wrapperType_Standalone;
}
