#pragma once

// The unfolding description of a setting card: plain 12 px text, top-left, never squeezed
// sideways and transparent to clicks, which can say how tall it wants to be for a width so the
// owner can give an expanded card exactly that room. Message thread only.

#include <juce_gui_basics/juce_gui_basics.h>

class SettingDescriptionLabel : public juce::Label
{
public:
    static constexpr float fontHeight = 12.0f;
    /** Longer texts are drawn fitted into this many lines. */
    static constexpr int maximumLines = 3;

    SettingDescriptionLabel();

    /** Borders plus one to three lines of the font's height, plus 1; 0 for an empty text or a
        width not larger than the side borders. */
    int getPreferredHeight (int width) const;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (SettingDescriptionLabel)
};
