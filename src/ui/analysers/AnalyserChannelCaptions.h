#pragma once

// The captions of the analysers' channel buttons (stereo, left, right, mid, sides, in that order)
// in the seven interface languages, picked by the "current_language" parameter. Shared by the
// spectrogram and the FFT view, so both name a channel alike. Message thread.

#include "ui/locale/LanguageIndex.h"

namespace AnalyserChannelCaptions
{
inline constexpr int channelCount = 5;

/** The seven-language table of a channel (0 stereo, 1 left, 2 right, 3 mid, 4 sides). */
const LanguageTextTable& table (int channel);

/** A channel's caption in the current language (English for an unknown language). */
juce::String caption (int channel, juce::AudioProcessorValueTreeState& state);

/** The locale keys of the captions, for views not bound to a parameter tree. */
const char* localeKey (int channel);
} // namespace AnalyserChannelCaptions
