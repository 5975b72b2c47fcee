/*
 * Keeps the interface language as an index in a plug-in parameter and turns it into text. The
 * reads go through findLanguageParameter, and the three public picks differ only in where the
 * index comes from and in their last resort, since all of them end in pick. Menu names come from a
 * separate table that is searched by code and not by index.
 */
#include "ui/locale/LanguageIndex.h"

namespace
{
const juce::String languageParameterId{ "current_language" };
// Has to agree with the 7 of LanguageTextTable and with the parameter's range, as it bounds the
// index and sets the divisor of the normalised value.
constexpr int languageCount = 7;

// Null when the parameter is absent or is not an integer parameter, since dynamic_cast passes null
// through.
juce::AudioParameterInt* findLanguageParameter (juce::AudioProcessorValueTreeState& state)
{
    return dynamic_cast<juce::AudioParameterInt*> (state.getParameter (languageParameterId));
}

struct LanguageNameEntry
{
    const char* code;
    const char* name;
};

// Non-ASCII letters are spelled as UTF-8 bytes. The French literal is split because \x takes every
// hex digit that follows, and the A of "AIS" would join \x87.
constexpr LanguageNameEntry languageNameEntries[] = {
    { "en", "ENGLISH (EN)" },
    { "ru", "\xd0\xa0\xd0\xa3\xd0\xa1\xd0\xa1\xd0\x9a\xd0\x98\xd0\x99 (RU)" },
    { "jp", "\xe6\x97\xa5\xe6\x9c\xac\xe8\xaa\x9e (JP)" },
    { "pt", "PORTUGU\xc3\x8aS (PT)" },
    { "de", "DEUTSCH (DE)" },
    { "es", "ESPA\xc3\x91OL (ES)" },
    { "fr", "FRAN\xc3\x87"
            "AIS (FR)" },
};

// An index outside the table is treated as English: 9 becomes 0. A null entry also falls back to
// entry 0, and lastResort is reached only when that one is null too.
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

    // The host interface takes a value from 0 to 1, so the index is divided by 6: index 3 is sent
    // as 0.5 and index 6 as 1.0. This matches a parameter whose range is 0 to 6.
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

// The match is case-sensitive: "en" gives "ENGLISH (EN)", while "EN" matches no entry and comes
// back as "EN".
juce::String languageDisplayName (const juce::String& code)
{
    for (const auto& entry : languageNameEntries)
        if (code == entry.code)
            return juce::String::fromUTF8 (entry.name);
    return code.toUpperCase();
}
