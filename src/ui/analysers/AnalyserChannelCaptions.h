#pragma once

// The captions of the analysers' channel buttons (stereo, left, right, mid, sides, in that order)
// in the seven interface languages: the one source of these texts, picked by the
// "current_language" parameter where a view is bound to a tree and by the interface language
// otherwise, so a view names its channels alike bound or not. Shared by the spectrogram and the
// FFT view. Message thread.

#include "ui/locale/LanguageIndex.h"

namespace AnalyserChannelCaptions
{
inline constexpr int channelCount = 5;

/** The seven-language table of a channel (0 stereo, 1 left, 2 right, 3 mid, 4 sides). */
const LanguageTextTable& table (int channel);

/** A channel's caption in the current language (English for an unknown language). */
juce::String caption (int channel, juce::AudioProcessorValueTreeState& state);

/** A channel's caption in the interface language the locale manager has loaded (English for an
    unknown one), for views not bound to a parameter tree. */
juce::String captionInInterfaceLanguage (int channel);
} // namespace AnalyserChannelCaptions
