#pragma once

// The "bokeh" background: ten soft out-of-focus discs drifting over a dark gradient, the five
// largest with a faint rim, under a vignette. Drawn from the clock and the size only, in palette
// colours; its grey twin draws the same geometry with other colours. Message thread.

#include "BackgroundArt.h"

#include <array>

class BokehBlurBackground : public BackgroundStyleBase
{
public:
    static constexpr int discCount = 10;
    /** The first this many discs also get a rim. */
    static constexpr int rimmedDiscs = 5;

    struct Colours
    {
        BackgroundArt::Ink groundStart; // at the top-left corner
        BackgroundArt::Ink groundEnd;   // at the bottom-right corner
        std::array<BackgroundArt::Ink, discCount> discs;
        BackgroundArt::Ink vignetteCentre;
        BackgroundArt::Ink vignetteEdge;
    };

    explicit BokehBlurBackground (bool startPaused);

    void paint (juce::Graphics& g) override;

protected:
    virtual const Colours& colours() const noexcept;

private:
    void drawBokeh (juce::Graphics& g, const BackgroundArt::Frame& frame);
};
