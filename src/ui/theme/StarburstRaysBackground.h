#pragma once

// The "starburst" background: a pulsing glow with 24 rotating rays and 12 slower secondary rays
// from a drifting centre, under a faint diagonal wash. Drawn from the clock and the size only, in
// palette colours; its grey twin draws the same geometry with other colours. Message thread.

#include "BackgroundArt.h"

#include <array>

class StarburstRaysBackground : public BackgroundStyleBase
{
public:
    struct Colours
    {
        BackgroundArt::Ink ground;
        BackgroundArt::Ink glow;
        std::array<BackgroundArt::Ink, 4> rays; // main ray i takes entry i mod 4
        BackgroundArt::Ink secondaryRays;
        BackgroundArt::Ink washStart; // at the top-left corner
        BackgroundArt::Ink washEnd;   // at the bottom-right corner
    };

    static constexpr int mainRays = 24;
    static constexpr int secondaryRays = 12;

    explicit StarburstRaysBackground (bool startPaused);

    void paint (juce::Graphics& g) override;

protected:
    virtual const Colours& colours() const noexcept;

private:
    void drawRays (juce::Graphics& g, const BackgroundArt::Frame& frame, juce::Point<float> centre);
};
