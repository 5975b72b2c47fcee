#pragma once

// Where the bottom bar puts its children. Inside the bar less 5 px on every side: from the left
// MENU (80 × 30), the language button (62 × 30) and the blackout button (a square of the area's
// height, at most 36), 8 px apart; from the right end 70 px that stay empty, the migration pill
// (78 wide) while it is shown with 6 px before it, then 148 px that stay empty. A control for
// which less than its width is left keeps its size and moves left by half the shortfall. The
// status message takes its text's width plus 34 (at most the free middle), centred on the whole
// bar but kept inside the middle. Integer arithmetic; a pure function of sizes and a text width.

#include <juce_graphics/juce_graphics.h>

class BottomBarLayout
{
public:
    struct Input
    {
        int width = 0;
        int height = 40;
        bool hasMenu = true;
        bool hasLanguage = true;
        bool hasBlackout = true;
        bool pillShown = false;
        bool statusShown = false;
        float statusTextWidth = 0.0f; // the message in the label's font
    };

    struct Output
    {
        juce::Rectangle<int> area; // the bar less 5 on every side
        juce::Rectangle<int> menu, language, blackout;
        juce::Rectangle<int> pill;   // empty while the pill is hidden
        juce::Rectangle<int> middle; // the free middle
        juce::Rectangle<int> status; // empty while no message is shown
    };

    static constexpr int inset = 5;
    static constexpr int menuWidth = 80;
    static constexpr int languageWidth = 62;
    static constexpr int controlHeight = 30;
    static constexpr int largestBlackoutSize = 36;
    static constexpr int gap = 8;
    static constexpr int rightMargin = 5;
    static constexpr int rightReserve = 60;
    static constexpr int pillWidth = 78;
    static constexpr int pillGap = 6;
    static constexpr int middleReserve = 140;
    static constexpr int middleGap = 8;
    static constexpr int middleInset = 4;
    static constexpr int statusPadding = 34;

    static Output compute (const Input& input);
};
