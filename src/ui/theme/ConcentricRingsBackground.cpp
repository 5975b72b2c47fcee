/*
 * Paints one frame as a stack: a ground fill, two glows, then the rings of three systems. Every
 * position and alpha is worked out afresh from the frame's time and size, so no drawing state is
 * kept between paints. Colours come through the virtual colours(), which lets a subclass swap the
 * palette and reuse the geometry. The drawing has to stay between beginFrame and endFrame, because
 * each step uses the frame that the first returns.
 */
#include "ConcentricRingsBackground.h"

#include <cmath>

namespace
{
/** One centre and the rings it emits. */
struct RingSystem
{
    // Centres and drifts are fractions of the width and height. The phase is in radians and sets
    // the sway and brightness of the systems apart; being whole numbers, the phases give all
    // systems the same ring offset in drawRings.
    float centreX, centreY, driftX, driftY, phase;
    int ringCount;
    float spanFraction; // the rings reach this fraction of the longer side
};

constexpr std::array<RingSystem, 3> ringSystems{ {
    { 0.35f, 0.45f, 0.15f, 0.10f, 0.0f, 12, 0.9f },
    { 0.65f, 0.55f, 0.10f, 0.15f, 1.0f, 10, 0.8f },
    { 0.50f, 0.30f, 0.20f, 0.08f, 2.0f, 8, 0.7f },
} };

// Rings this small or this faint are not worth a stroke.
constexpr float ringMinRadius = 5.0f;
constexpr float ringMinAlpha = 0.01f;

const ConcentricRingsBackground::Colours ringsThemedColours{
    BackgroundArt::Themed::x0A0A0A,
    BackgroundArt::Themed::x8B00FF,
    BackgroundArt::Themed::xF702F6,
    { BackgroundArt::Themed::x9611FF, BackgroundArt::Themed::xF702F6, BackgroundArt::Themed::x6B1AE5 }
};
} // namespace

ConcentricRingsBackground::ConcentricRingsBackground (bool startPaused)
    : BackgroundStyleBase (startPaused)
{
}

const ConcentricRingsBackground::Colours& ConcentricRingsBackground::colours() const noexcept
{
    return ringsThemedColours;
}

void ConcentricRingsBackground::paint (juce::Graphics& g)
{
    using namespace BackgroundArt;
    const auto frame = beginFrame (*this, g);
    fillBounds (g, frame, colours().ground.colour());
    drawGlows (g, frame);
    drawRings (g, frame);
    endFrame (g, frame);
}

void ConcentricRingsBackground::drawGlows (juce::Graphics& g, const BackgroundArt::Frame& frame)
{
    using namespace BackgroundArt;
    using std::cos;
    using std::sin;
    const auto t = frame.t, w = frame.w, h = frame.h;
    fillGlow (g, frame, alphaOf (colours().firstGlow.colour(), sin (0.4f * t) * 0.12f + 0.2f), (sin (0.2f * t) * 0.15f + 0.35f) * w, (cos (0.15f * t) * 0.1f + 0.45f) * h, 0.35f * w);
    fillGlow (g, frame, alphaOf (colours().secondGlow.colour(), cos (0.35f * t) * 0.1f + 0.15f), (cos (0.18f * t) * 0.1f + 0.65f) * w, (sin (0.22f * t) * 0.15f + 0.55f) * h, 0.3f * w);
}

void ConcentricRingsBackground::drawRings (juce::Graphics& g, const BackgroundArt::Frame& frame)
{
    using namespace BackgroundArt;
    using std::cos;
    using std::sin;
    const auto t = frame.t, w = frame.w, h = frame.h;

    for (size_t n = 0; n < ringSystems.size(); ++n)
    {
        // The index picks both the geometry and the colour, so ringSystems and Colours::systems
        // must keep the same length and order.
        const auto& system = ringSystems[n];
        const auto colour = colours().systems[n].colour();
        const auto cx = (sin (0.2f * t + system.phase) * system.driftX + system.centreX) * w;
        const auto cy = (cos (0.15f * t + system.phase) * system.driftY + system.centreY) * h;
        const auto maxR = juce::jmax (w, h) * system.spanFraction;
        const auto spacing = maxR / (float) system.ringCount;
        // At 1000 by 600 the first system has maxR 900 and a spacing of 75. As frac reaches 1,
        // ring i arrives where ring i + 1 started, so ring positions join up at the wrap.
        const auto frac = std::fmod (0.5f * t + system.phase, 1.0f);

        for (int i = 0; i < system.ringCount; ++i)
        {
            // Rings move outward and re-enter at the centre.
            auto r = (float) i * spacing + frac * spacing;
            if (r > maxR)
                r -= maxR;

            const auto rn = r / maxR;
            // The wave gives 0.6 to 1.0 and the fade 0.25 at the centre down to 0.075 at the rim.
            const auto a = ((sin (0.5f * (float) i + 0.8f * t + system.phase) * 0.5f + 0.5f) * 0.4f + 0.6f) * ((1.0f - 0.7f * rn) * 0.25f);
            // An empty area makes rn 0 / 0; written this way round, the test also skips an alpha
            // that is not a number.
            if (!(a > ringMinAlpha && r > ringMinRadius))
                continue;

            g.setColour (alphaOf (colour, a));
            g.drawEllipse (cx - r, cy - r, 2.0f * r, 2.0f * r, (1.0f - rn) * 2.0f + 1.5f);
        }
    }
}
