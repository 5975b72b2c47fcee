#pragma once

// The level meters' compiled-in captions in the seven interface languages (en, ru, jp, pt, de,
// es, fr): section titles and the gain sliders' tooltips. Any thread (constants).

#include "ui/locale/LanguageIndex.h"

namespace MeterSectionTexts
{
extern LanguageTextTable inputTitles;
extern LanguageTextTable outputTitles;
extern LanguageTextTable driveTitles;

extern LanguageTextTable inputTooltips;
extern LanguageTextTable outputTooltips;
extern LanguageTextTable driveTooltips;

inline constexpr const char* inputLockTooltip = "Lock Input Gain during preset loading";
inline constexpr const char* outputLockTooltip = "Lock Output Gain during preset loading";
inline constexpr const char* driveLockTooltip = "Lock Drive during preset loading";
} // namespace MeterSectionTexts
