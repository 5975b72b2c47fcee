/*
 * Holds one fixed caption table and looks it up by the tree's language or by the locale manager's;
 * both ways go through table(), which clamps the channel number to the five rows.
 */
#include "AnalyserChannelCaptions.h"

#include "ui/locale/LocaleManager.h"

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
} // namespace

const LanguageTextTable& table (int channel)
{
    return captions[juce::jlimit (0, channelCount - 1, channel)];
}

juce::String caption (int channel, juce::AudioProcessorValueTreeState& state)
{
    return pickLocalisedText (table (channel), state);
}

juce::String captionInInterfaceLanguage (int channel)
{
    // indexOf gives -1 for a language missing from the list, and the clamp turns that into 0,
    // English.
    const auto language = LocaleManager::getAvailableLanguages().indexOf (LocaleManager::getInstance().getCurrentLanguage());
    return juce::String::fromUTF8 (table (channel)[juce::jlimit (0, 6, language)]);
}
} // namespace AnalyserChannelCaptions
