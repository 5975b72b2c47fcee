#pragma once

// The interface language index kept in the "current_language" parameter (0 en, 1 ru, 2 jp, 3 pt,
// 4 de, 5 es, 6 fr) and the picks of compiled-in seven-language captions by that index.
// Message thread, like every parameter read and write of the interface.

#include <juce_audio_processors/juce_audio_processors.h>

/** Seven UTF-8 texts in language index order, for declaring caption tables; an entry may be null. */
using LanguageTextTable = const char* const[7];

/** The value of "current_language", or 0 when the state has no such integer parameter. */
int getCurrentLanguageIndex (juce::AudioProcessorValueTreeState& state);

/** Sets "current_language" with host notification; indexes outside 0..6 are ignored. */
void setCurrentLanguageIndex (juce::AudioProcessorValueTreeState& state, int index);

/** The entry of the current language, else the English one, else "No tooltip available". */
juce::String pickTextForCurrentLanguage (const char* const table[7], juce::AudioProcessorValueTreeState& state);

/** The entry of the current language, else the English one, else "FALLBACK". */
juce::String pickLocalisedText (const char* const table[7], juce::AudioProcessorValueTreeState& state);

/** The entry at a language index (outside 0..6: the English one), else the English one, else
    "FALLBACK". */
juce::String pickLocalisedText (const char* const table[7], int languageIndex);

/** The name a language is listed under in the interface's language menus, written in that language
    with its code: "ENGLISH (EN)", "日本語 (JP)" and so on; a code outside the seven, upper-cased. */
juce::String languageDisplayName (const juce::String& code);
