#pragma once

// The preset browser's compiled-in words in the seven interface languages (en, ru, jp, pt, de, es,
// fr), picked by the "current_language" parameter: captions, button words, column titles and
// tooltips. Constants only; any thread.

#include "ui/locale/LanguageIndex.h"

namespace PresetPanelTexts
{
extern const LanguageTextTable title; // title label and caption: "PRESETS"
extern const LanguageTextTable close;
extern const LanguageTextTable open;
extern const LanguageTextTable load;
extern const LanguageTextTable save;
extern const LanguageTextTable resave;
extern const LanguageTextTable remove;
extern const LanguageTextTable filter;
extern const LanguageTextTable all;
extern const LanguageTextTable factory;
extern const LanguageTextTable user;
extern const LanguageTextTable tableHeading;
extern const LanguageTextTable search;
extern const LanguageTextTable searchPlaceholder;
extern const LanguageTextTable categoryColumn;
extern const LanguageTextTable subcategoryColumn;
extern const LanguageTextTable nameColumn;
extern const LanguageTextTable sourceColumn;
extern const LanguageTextTable gearTooltip;

extern const LanguageTextTable closeTooltip;
extern const LanguageTextTable loadTooltip;
extern const LanguageTextTable saveTooltip;
extern const LanguageTextTable resaveTooltip;
extern const LanguageTextTable deleteTooltip;
extern const LanguageTextTable filterTooltip;
extern const LanguageTextTable allTooltip;
extern const LanguageTextTable factoryTooltip;
extern const LanguageTextTable userTooltip;
extern const LanguageTextTable searchTooltip;
extern const LanguageTextTable tableHeadingTooltip;
} // namespace PresetPanelTexts
