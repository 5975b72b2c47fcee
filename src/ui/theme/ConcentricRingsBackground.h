#pragma once

// The "rings" background: three drifting centres emitting rings that expand, fade and re-enter at
// the centre, over two glows. Drawn from the clock and the size only, in palette colours; its grey
// twin draws the same geometry with other colours. Message thread.

#include "BackgroundArt.h"

#include <array>

class ConcentricRingsBackground : public BackgroundStyleBase
{
public:
    struct Colours
    {
        BackgroundArt::Ink ground;
        BackgroundArt::Ink firstGlow;
        BackgroundArt::Ink secondGlow;
        std::array<BackgroundArt::Ink, 3> systems; // one per ring system
    };

    explicit ConcentricRingsBackground (bool startPaused);

    void paint (juce::Graphics& g) override;

protected:
    virtual const Colours& colours() const noexcept;

private:
    void drawGlows (juce::Graphics& g, const BackgroundArt::Frame& frame);
    void drawRings (juce::Graphics& g, const BackgroundArt::Frame& frame);
};
