/*
 * Paints an animated dot grid in three layers: a ground, two soft glows and the dots on top. Each
 * frame's clock and size feed pure functions for the glow centres, distances and grid size, so
 * nothing is stored between frames. Glows and dots compute their centres from the same frame,
 * which keeps the waves locked to the glows. Colours come through a virtual call, so a subclass
 * can recolour the picture without touching the geometry.
 */
#include "DotMatrixBackground.h"

#include <cmath>

namespace
{
// Filled by position, with every entry of the same type: a swapped pair would compile and only
// show on screen.
const DotMatrixBackground::Colours dotMatrixThemedColours{
    BackgroundArt::Themed::x0A0A0A,
    BackgroundArt::Themed::x650074,
    BackgroundArt::Themed::xF702F6,
    BackgroundArt::Themed::x9611FF,
    BackgroundArt::Themed::xF702F6,
    BackgroundArt::Themed::x6B1AE5
};

/** The two glow centres at phase t; the dots swell in waves around them. */
std::pair<juce::Point<float>, juce::Point<float>> dotMatrixGlowCentres (float t, float w, float h)
{
    using std::cos;
    using std::sin;
    // Each sine or cosine is mapped to 0..1, then to a band of the picture. The first centre stays
    // within 0.3..0.7 of the width and 0.4..0.6 of the height, the second within 0.7..0.9 and
    // 0.6..0.9. At t = 0 they are at (0.5, 0.6) and (0.9, 0.75).
    return { { ((sin (0.2f * t) * 0.5f + 0.5f) * 0.4f + 0.3f) * w, ((cos (0.15f * t) * 0.5f + 0.5f) * 0.2f + 0.4f) * h },
             { ((cos (0.25f * t) * 0.5f + 0.5f) * 0.2f + 0.7f) * w, ((sin (0.18f * t) * 0.5f + 0.5f) * 0.3f + 0.6f) * h } };
}

/** An octagonal distance: cheap, and its waves read as rings. */
float dotMatrixDistance (float dx, float dy) noexcept
{
    dx = std::abs (dx);
    dy = std::abs (dy);
    // For (3, 4) this gives 1.2 + 3.84 = 5.04, where the true distance is 5.
    return 0.4f * juce::jmin (dx, dy) + 0.96f * juce::jmax (dx, dy);
}
} // namespace

DotMatrixBackground::DotMatrixBackground (bool startPaused)
    : BackgroundStyleBase (startPaused)
{
}

const DotMatrixBackground::Colours& DotMatrixBackground::colours() const noexcept
{
    return dotMatrixThemedColours;
}

// The extra one covers the remainder: width 110 gives 4 + 1 = 5 columns centred from 12 to 108,
// where truncation alone would leave the right edge bare.
juce::Point<int> DotMatrixBackground::gridSize (float w, float h) noexcept
{
    return { (int) (w / (float) pitch) + 1, (int) (h / (float) pitch) + 1 };
}

void DotMatrixBackground::paint (juce::Graphics& g)
{
    using namespace BackgroundArt;
    const auto frame = beginFrame (*this, g);
    fillBounds (g, frame, colours().ground.colour());
    drawGlows (g, frame);
    drawDots (g, frame);
    endFrame (g, frame);
}

void DotMatrixBackground::drawGlows (juce::Graphics& g, const BackgroundArt::Frame& frame)
{
    using namespace BackgroundArt;
    const auto [g1, g2] = dotMatrixGlowCentres (frame.t, frame.w, frame.h);
    fillGlow (g, frame, alphaByte (colours().firstGlow.colour(), 64), g1.x, g1.y, 0.35f * frame.w);
    fillGlow (g, frame, alphaByte (colours().secondGlow.colour(), 51), g2.x, g2.y, 0.25f * frame.w);
}

void DotMatrixBackground::drawDots (juce::Graphics& g, const BackgroundArt::Frame& frame)
{
    using namespace BackgroundArt;
    using std::sin;
    const auto t = frame.t, w = frame.w, h = frame.h;
    const auto& c = colours();
    const auto from = c.hueFrom.colour(), to = c.hueTo.colour(), wave = c.hueWave.colour();
    const auto [g1, g2] = dotMatrixGlowCentres (t, w, h);
    const auto grid = gridSize (w, h);
    // Turns distances into fractions of the diagonal, so the hue wave below scales with the
    // picture.
    const auto invDiag = 1.0f / std::sqrt (w * w + h * h);
    const auto half = (float) pitch * 0.5f;

    for (int r = 0; r < grid.y; ++r)
    {
        for (int col = 0; col < grid.x; ++col)
        {
            const auto x = (float) (pitch * col) + half;
            const auto y = (float) (pitch * r) + half;
            const auto d1 = dotMatrixDistance (x - g1.x, y - g1.y);
            const auto d2 = dotMatrixDistance (x - g2.x, y - g2.y);
            // The mean of two waves, 0..1. Subtracting the time term makes the rings travel
            // outward from each centre as t grows.
            const auto s = ((sin (0.025f * d1 - 0.15f * t) * 0.5f + 0.5f) + (sin (0.03f * d2 - 0.2f * t) * 0.5f + 0.5f)) * 0.5f;
            // Opacity runs from 0.25 to 0.6 and the diameter from 2.55 to 3.75, both driven by s,
            // so larger dots are also stronger and none vanishes.
            const auto alpha = 0.35f * s + 0.25f;
            const auto diameter = (0.4f * s + 0.85f) * 3.0f;

            // 3.14159 and 6.28 as written, not the full-precision constants: they shape the waves.
            const auto k = sin (x / w * 3.14159f + 2.0f * y / h + 0.1f * t);
            const auto o = std::cos ((d1 + d2) * 0.5f * invDiag * 6.28f + 0.08f * t);
            // The first blend can reach either end colour; the second adds at most 40 % of the
            // wave colour, so the sweep across the picture stays visible.
            const auto colour = from.interpolatedWith (to, 0.5f * k + 0.5f).interpolatedWith (wave, (0.5f * o + 0.5f) * 0.4f);

            g.setColour (alphaOf (colour, alpha));
            g.fillEllipse (x - diameter / 2.0f, y - diameter / 2.0f, diameter, diameter);
        }
    }
}
