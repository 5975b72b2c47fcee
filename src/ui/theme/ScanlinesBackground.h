#pragma once

// The "scanlines" background: two drifting glows under 2-px lines every 6 px that scroll
// downwards, one line in eight highlighted in turn, and a light band sweeping down the picture.
// Drawn from the clock and the size only, in palette colours; its grey twin draws the same
// geometry with other colours. Message thread.

#include "BackgroundArt.h"

#include <array>

class ScanlinesBackground : public BackgroundStyleBase
{
public:
    struct Colours
    {
        BackgroundArt::Ink ground;
        BackgroundArt::Ink linearGlow;
        BackgroundArt::Ink radialGlow;
        std::array<BackgroundArt::Ink, 3> lines; // by the line's colour phase: < 0.33, < 0.66, above
        BackgroundArt::Ink sweep;
    };

    static constexpr int linePitch = 6;

    explicit ScanlinesBackground (bool startPaused);

    void paint (juce::Graphics& g) override;

    /** How far the lines have scrolled down at phase t, 0 up to the pitch. */
    static float scrollOffset (float t) noexcept;

    /** Whether line i (from -1, counted down from the top) is the highlighted one at phase t. */
    static bool isHighlighted (int line, float t) noexcept;

protected:
    virtual const Colours& colours() const noexcept;

private:
    void drawGlows (juce::Graphics& g, const BackgroundArt::Frame& frame);
    void drawLines (juce::Graphics& g, const BackgroundArt::Frame& frame);
};
