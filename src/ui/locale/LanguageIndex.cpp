#include "ui/locale/LanguageIndex.h"

namespace
{
const juce::String languageParameterId{ "current_language" };
constexpr int languageCount = 7;

juce::AudioParameterInt* findLanguageParameter (juce::AudioProcessorValueTreeState& state)
{
    return dynamic_cast<juce::AudioParameterInt*> (state.getParameter (languageParameterId));
}

juce::String pick (const char* const table[7], int index, const char* lastResort)
{
    if (index < 0 || index >= languageCount)
        index = 0;

    if (table[index] != nullptr)
        return juce::String::fromUTF8 (table[index]);

    if (table[0] != nullptr)
        return juce::String::fromUTF8 (table[0]);

    return lastResort;
}
} // namespace

int getCurrentLanguageIndex (juce::AudioProcessorValueTreeState& state)
{
    if (auto* parameter = findLanguageParameter (state))
        return parameter->get();

    return 0;
}

void setCurrentLanguageIndex (juce::AudioProcessorValueTreeState& state, int index)
{
    if (index < 0 || index >= languageCount)
        return;

    if (auto* parameter = state.getParameter (languageParameterId))
        parameter->setValueNotifyingHost ((float) index / (float) (languageCount - 1));
}

juce::String pickTextForCurrentLanguage (const char* const table[7], juce::AudioProcessorValueTreeState& state)
{
    return pick (table, getCurrentLanguageIndex (state), "No tooltip available");
}

juce::String pickLocalisedText (const char* const table[7], juce::AudioProcessorValueTreeState& state)
{
    return pick (table, getCurrentLanguageIndex (state), "FALLBACK");
}

juce::String pickLocalisedText (const char* const table[7], int languageIndex)
{
    return pick (table, languageIndex, "FALLBACK");
}
