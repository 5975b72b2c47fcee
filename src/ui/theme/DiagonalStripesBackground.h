#pragma once

// The "stripes" background: thin diagonal stripes at 45 degrees, swinging by 5 degrees and
// scrolling slowly, crossed by a sparse perpendicular layer, over two glows and under a faint
// wash. Drawn from the clock and the size only, in palette colours; its grey twin draws the same
// geometry with other colours. Message thread.

#include "BackgroundArt.h"

#include <array>

class DiagonalStripesBackground : public BackgroundStyleBase
{
public:
    struct Colours
    {
        BackgroundArt::Ink ground;
        BackgroundArt::Ink firstGlow;
        BackgroundArt::Ink secondGlow;
        std::array<BackgroundArt::Ink, 5> stripes;
        BackgroundArt::Ink crossStripes;
        BackgroundArt::Ink washStart; // at the top-left corner
        BackgroundArt::Ink washEnd;   // at the bottom-right corner
    };

    static constexpr float stripePitch = 40.0f;
    static constexpr float crossPitch = 80.0f;

    /** The stripes a size needs: n from the diagonal; main stripes i in [mainFirst, mainEnd),
        cross stripes j in [crossFirst, crossEnd). */
    struct Layout
    {
        int n = 0;
        int mainFirst = 0, mainEnd = 0;
        int crossFirst = 0, crossEnd = 0;
    };

    explicit DiagonalStripesBackground (bool startPaused);

    void paint (juce::Graphics& g) override;

    static Layout layoutFor (float w, float h) noexcept;

protected:
    virtual const Colours& colours() const noexcept;

private:
    void drawGlows (juce::Graphics& g, const BackgroundArt::Frame& frame);
    void drawStripes (juce::Graphics& g, const BackgroundArt::Frame& frame);
};
