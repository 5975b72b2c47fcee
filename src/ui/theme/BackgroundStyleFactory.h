#pragma once

// The table of the 27 background styles (the order of the "Background Style" choice) and the
// factory that builds a style component from its index. Message thread.

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

/** One row of the style table. */
struct BackgroundStyleInfo
{
    const char* className;
    const char* choiceText;  // the parameter's choice text
    const char* labelSuffix; // the colour panel's label key is "colorpanel_background_style_" + suffix
    bool followsPausedFlag;  // false: built static whatever the caller asks
};

namespace BackgroundStyles
{
static constexpr int count = 27;

/** The style shown for an index outside the table. */
static constexpr int fallbackIndex = 1;

/** The index itself when it lies in 0..count-1 (compared unsigned, so negatives too), else
    fallbackIndex. */
int sanitiseIndex (int index) noexcept;

/** The table row of an index (after sanitiseIndex). */
const BackgroundStyleInfo& info (int index) noexcept;

/** "colorpanel_background_style_" + the row's label suffix. */
juce::String labelKey (int index);
} // namespace BackgroundStyles

/** A new style component for the index (sanitised); styles that animate are built paused and
    static when startPaused is set, the image styles are always static. Never null. */
std::unique_ptr<juce::Component> createBackgroundStyle (int index, bool startPaused);
