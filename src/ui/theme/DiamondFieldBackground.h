#pragma once

// The "diamonds" background: an 8 x 12 grid of wobbling, pulsing diamonds with soft shadows,
// brightest near an attractor that drifts over the picture, under a faint diagonal wash. Drawn
// from the clock and the size only, in palette colours; its grey twin draws the same geometry with
// other colours. Message thread.

#include "BackgroundArt.h"

#include <array>

class DiamondFieldBackground : public BackgroundStyleBase
{
public:
    struct Colours
    {
        BackgroundArt::Ink ground;
        std::array<BackgroundArt::Ink, 5> diamonds;
        BackgroundArt::Ink washFar;  // at the bottom-right corner
        BackgroundArt::Ink washNear; // at the top-left corner
        BackgroundArt::Ink shadow;
        bool shadowsAndLift; // shadows under the diamonds and diamonds lifted toward white
    };

    static constexpr int rows = 8;
    static constexpr int columns = 12;

    explicit DiamondFieldBackground (bool startPaused);

    void paint (juce::Graphics& g) override;

    /** Where the diamonds shine brightest at phase t. */
    static juce::Point<float> attractorAt (float t, float w, float h) noexcept;

protected:
    /** The colours of the next frame. */
    virtual const Colours& colours() const noexcept;

private:
    void drawDiamonds (juce::Graphics& g, const BackgroundArt::Frame& frame);
};
