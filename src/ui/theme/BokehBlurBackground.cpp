/*
 * Paints a ground gradient, the drifting discs and a vignette, in that order, between beginFrame
 * and endFrame. Position, size and strength of a disc are sine or cosine functions of the frame's
 * time, so nothing is stored from one frame to the next. The colours come through the virtual
 * colours(), which lets a subclass recolour the picture while the motion table stays shared.
 */
#include "BokehBlurBackground.h"

#include <cmath>

namespace
{
/** Where a disc drifts, how large it is and how strongly it shows. */
struct BokehSpec
{
    // Base and drift are fractions of the width for x and of the height for y. The first disc,
    // with base 0.20 and drift 0.15, swings between 0.05 and 0.35 of the width.
    float baseX, baseY, driftX, driftY, phaseX, phaseY, speedX, speedY, radiusFraction, alpha;
};

constexpr std::array<BokehSpec, BokehBlurBackground::discCount> bokehDiscs{ {
    { 0.20f, 0.30f, 0.15f, 0.12f, 0.0f, 0.3f, 0.15f, 0.18f, 0.25f, 0.12f },
    { 0.75f, 0.60f, 0.12f, 0.15f, 1.2f, 0.8f, 0.12f, 0.14f, 0.22f, 0.10f },
    { 0.50f, 0.20f, 0.20f, 0.10f, 2.1f, 1.5f, 0.10f, 0.12f, 0.18f, 0.14f },
    { 0.15f, 0.70f, 0.18f, 0.15f, 0.5f, 2.0f, 0.18f, 0.20f, 0.15f, 0.10f },
    { 0.85f, 0.25f, 0.10f, 0.18f, 1.8f, 0.4f, 0.14f, 0.16f, 0.14f, 0.12f },
    { 0.40f, 0.80f, 0.15f, 0.10f, 2.5f, 1.2f, 0.16f, 0.14f, 0.12f, 0.08f },
    { 0.65f, 0.15f, 0.12f, 0.08f, 0.8f, 1.8f, 0.20f, 0.22f, 0.10f, 0.10f },
    { 0.30f, 0.55f, 0.10f, 0.12f, 1.5f, 0.6f, 0.22f, 0.18f, 0.08f, 0.06f },
    { 0.90f, 0.80f, 0.08f, 0.10f, 2.2f, 1.0f, 0.12f, 0.15f, 0.09f, 0.08f },
    { 0.10f, 0.10f, 0.10f, 0.08f, 0.3f, 2.3f, 0.18f, 0.16f, 0.07f, 0.07f },
} };

const BokehBlurBackground::Colours bokehThemedColours{
    BackgroundArt::Themed::x0A0A0A,
    BackgroundArt::Themed::x3D0246,
    { BackgroundArt::Themed::x650074, BackgroundArt::Themed::x5D0366, BackgroundArt::Themed::x8B00FF, BackgroundArt::Themed::x4A0E5C, BackgroundArt::Themed::x7B2CBF, BackgroundArt::Themed::xF702F6, BackgroundArt::Themed::x9D4EDD, BackgroundArt::Themed::xC315FF, BackgroundArt::Themed::x9611FF, BackgroundArt::Themed::x6B1AE5 },
    BackgroundArt::Themed::x0A0A0A,
    BackgroundArt::Themed::x0A0A0A
};

constexpr float bokehRimThickness = 1.5f;
} // namespace

BokehBlurBackground::BokehBlurBackground (bool startPaused)
    : BackgroundStyleBase (startPaused)
{
}

const BokehBlurBackground::Colours& BokehBlurBackground::colours() const noexcept
{
    return bokehThemedColours;
}

void BokehBlurBackground::paint (juce::Graphics& g)
{
    using namespace BackgroundArt;
    const auto frame = beginFrame (*this, g);
    const auto w = frame.w, h = frame.h;
    const auto& c = colours();

    fillBounds (g, frame, linear (c.groundStart.colour(), 0.0f, 0.0f, alphaByte (c.groundEnd.colour(), 76), w, h));
    drawBokeh (g, frame);
    fillBounds (g, frame, radial (alphaByte (c.vignetteCentre.colour(), 0), w / 2.0f, h / 2.0f, alphaByte (c.vignetteEdge.colour(), 76), 0.7f * juce::jmax (w, h)));
    endFrame (g, frame);
}

void BokehBlurBackground::drawBokeh (juce::Graphics& g, const BackgroundArt::Frame& frame)
{
    using namespace BackgroundArt;
    using std::cos;
    using std::sin;
    const auto t = frame.t, w = frame.w, h = frame.h;

    for (int i = 0; i < discCount; ++i)
    {
        const auto& disc = bokehDiscs[(size_t) i];
        const auto colour = colours().discs[(size_t) i].colour();
        const auto fi = (float) i;
        const auto x = (sin (disc.speedX * t + disc.phaseX) * disc.driftX + disc.baseX) * w;
        const auto y = (cos (disc.speedY * t + disc.phaseY) * disc.driftY + disc.baseY) * h;
        // The pulse runs from 0.7 to 1.1, so on a width of 400 the first disc's radius moves
        // between 70 and 110.
        const auto r = (sin (0.5f * fi + 0.4f * t) * 0.2f + 0.9f) * disc.radiusFraction * w;
        // This factor runs from 0.7 to 1.3: an alpha of 0.10 varies between 0.07 and 0.13.
        const auto a = ((sin (0.7f * fi + 0.3f * t) * 0.5f + 0.5f) * 0.6f + 0.7f) * disc.alpha;

        fillGlowDisc (g, alphaOf (colour, a), x, y, r);
        if (i < rimmedDiscs)
        {
            // The rim lies inside the glow, at 0.8 of its radius, and has 0.3 of its alpha.
            g.setColour (alphaOf (colour, 0.3f * a));
            g.drawEllipse (x - 0.8f * r, y - 0.8f * r, 1.6f * r, 1.6f * r, bokehRimThickness);
        }
    }
}
