#pragma once

// Captions and tooltips of the buttons that open or show an analyser (the list of analyser
// windows and the EQ panel's embedded analyser tabs), as seven-language tables in language index
// order, picked with pickLocalisedText (captions) and pickTextForCurrentLanguage (tooltips).

#include "LanguageIndex.h"

namespace AnalyserButtonTexts
{
extern LanguageTextTable vectorscopeCaption;
extern LanguageTextTable polarSampleCaption;
extern LanguageTextTable polarLevelCaption;
extern LanguageTextTable fftCaption; // "FFT" in every language
extern LanguageTextTable spectrogramCaption;
extern LanguageTextTable loudnessCaption;

extern LanguageTextTable vectorscopeTooltip;
extern LanguageTextTable polarSampleTooltip;
extern LanguageTextTable polarLevelTooltip;
extern LanguageTextTable fftTooltip;
extern LanguageTextTable spectrogramTooltip;
extern LanguageTextTable loudnessTooltip;
} // namespace AnalyserButtonTexts
