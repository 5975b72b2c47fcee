#pragma once

// The "aurora" background: five translucent wavy bands drifting over a dark vertical gradient,
// under a soft glow from the top. Drawn from the clock and the size only, in palette colours; its
// grey twin draws the same geometry with other colours. Message thread.

#include "BackgroundArt.h"

#include <array>

class AuroraBandsBackground : public BackgroundStyleBase
{
public:
    /** One band's two colours: its gradient runs from the first toward the second. */
    struct BandColours
    {
        BackgroundArt::Ink a;
        BackgroundArt::Ink b;
    };

    struct Colours
    {
        BackgroundArt::Ink groundTop;
        BackgroundArt::Ink groundBottom;
        std::array<BandColours, 5> bands;
        BackgroundArt::Ink topGlow;
    };

    static constexpr int bandCount = 5;
    static constexpr int segmentsPerBand = 8;

    explicit AuroraBandsBackground (bool startPaused);

    void paint (juce::Graphics& g) override;

protected:
    virtual const Colours& colours() const noexcept;

private:
    void drawBands (juce::Graphics& g, const BackgroundArt::Frame& frame);
};
