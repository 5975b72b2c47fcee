#pragma once

// The "matrix" background: a 24-px grid of dots that swell and change hue in waves around two
// drifting glows. Drawn from the clock and the size only, in palette colours; its grey twin draws
// the same geometry with other colours. Message thread.

#include "BackgroundArt.h"

class DotMatrixBackground : public BackgroundStyleBase
{
public:
    struct Colours
    {
        BackgroundArt::Ink ground;
        BackgroundArt::Ink firstGlow;
        BackgroundArt::Ink secondGlow;
        BackgroundArt::Ink hueFrom; // a dot's hue wanders from this
        BackgroundArt::Ink hueTo;   // toward this across the picture
        BackgroundArt::Ink hueWave; // and toward this with the distance waves
    };

    static constexpr int pitch = 24;

    explicit DotMatrixBackground (bool startPaused);

    void paint (juce::Graphics& g) override;

    /** Columns (x) and rows (y) of dots for a size: at least one of each, the first centred at
        (12, 12). */
    static juce::Point<int> gridSize (float w, float h) noexcept;

protected:
    virtual const Colours& colours() const noexcept;

private:
    void drawGlows (juce::Graphics& g, const BackgroundArt::Frame& frame);
    void drawDots (juce::Graphics& g, const BackgroundArt::Frame& frame);
};
