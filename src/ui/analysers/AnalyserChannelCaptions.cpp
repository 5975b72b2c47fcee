#include "AnalyserChannelCaptions.h"

namespace AnalyserChannelCaptions
{
namespace
{
    // Language order: en, ru, jp, pt, de, es, fr.
    const LanguageTextTable captions[channelCount] = {
        { "STEREO", "СТЕРЕО", "ステレオ", "ESTÉREO", "STEREO", "ESTÉREO", "STÉRÉO" },
        { "L", "Л", "左", "E", "L", "I", "G" },
        { "R", "П", "右", "D", "R", "D", "D" },
        { "MID", "СРЕДН", "ミッド", "MEIO", "MITTE", "MEDIO", "MID" },
        { "SIDES", "СТОРОН", "サイド", "LADOS", "SEITEN", "LADOS", "CÔTÉS" },
    };

    const char* const keys[channelCount] = { "fft_stereo", "fft_left", "fft_right", "fft_mid", "fft_sides" };
} // namespace

const LanguageTextTable& table (int channel)
{
    return captions[juce::jlimit (0, channelCount - 1, channel)];
}

juce::String caption (int channel, juce::AudioProcessorValueTreeState& state)
{
    return pickLocalisedText (table (channel), state);
}

const char* localeKey (int channel)
{
    return keys[juce::jlimit (0, channelCount - 1, channel)];
}
} // namespace AnalyserChannelCaptions
