#pragma once

// Where the top bar puts its children: the logo and title on the left, the fixed-width preset
// display with BYPASS beside it (centred unless the title pushes it right), and at the right edge
// the standalone's mute indicator and audio-settings button. As the bar narrows, the title font
// shrinks and then the title goes; the right-hand group gives way first (indicator, then the gear,
// then BYPASS). A pure function of sizes and text widths, so it can be checked without fonts.

#include <juce_graphics/juce_graphics.h>

class TopBarLayout
{
public:
    struct Input
    {
        int width = 0;
        int height = 40;
        float titleTextWidth = 0.0f; // the title's text in a bold 24 px font
        float muteTextWidth = 0.0f;  // the indicator's text in its font (0 when it is empty)
        float logoWidth = 0.0f;      // the logo drawable's bounds (0 when there is no logo)
        float logoHeight = 0.0f;
        bool hasAudioSettings = false; // the gear exists and the build shows it
        bool hasMute = false;          // the indicator has text and the build shows it
    };

    struct Output
    {
        bool logoVisible = false;
        juce::Rectangle<float> logo;
        bool titleVisible = false;
        juce::Rectangle<int> title;
        float titleFontHeight = 24.0f;
        juce::Rectangle<int> preset;
        bool bypassVisible = false;
        juce::Rectangle<int> bypass;
        bool muteVisible = false;
        juce::Rectangle<int> mute;
        bool audioSettingsVisible = false; // before the audio player's own rule
        juce::Rectangle<int> audioSettings;
    };

    static constexpr int presetWidth = 520;
    static constexpr int controlSize = 30;
    static constexpr float titleFontHeight = 24.0f;
    static constexpr float smallestTitleFontHeight = 9.25f;

    static Output compute (const Input& input);
};
