/*
 * Paints each frame afresh from the phase t and size that beginFrame returns, keeping no animation
 * state between calls. paint lays the ground colour, then the glows, then the lines and sweep, so
 * later layers blend over earlier ones. Colours are read through the virtual colours() and
 * resolved during each paint, so a subclass can swap them and share the geometry.
 */
#include "ScanlinesBackground.h"

#include <cmath>

namespace
{
const ScanlinesBackground::Colours scanlinesThemedColours{
    BackgroundArt::Themed::x0A0A0A,
    BackgroundArt::Themed::x650074,
    BackgroundArt::Themed::x8B00FF,
    { BackgroundArt::Themed::x9611FF, BackgroundArt::Themed::xF702F6, BackgroundArt::Themed::x6B1AE5 },
    BackgroundArt::Themed::xC315FF
};

// One line in this many is highlighted, the highlight moving on twice per phase unit.
constexpr int scanHighlightCycle = 8;
constexpr float scanLineHeight = 2.0f;
} // namespace

ScanlinesBackground::ScanlinesBackground (bool startPaused)
    : BackgroundStyleBase (startPaused)
{
}

const ScanlinesBackground::Colours& ScanlinesBackground::colours() const noexcept
{
    return scanlinesThemedColours;
}

float ScanlinesBackground::scrollOffset (float t) noexcept
{
    // 20 px per phase unit, wrapped at the pitch: t = 1 gives 20 mod 6 = 2. The lines repeat every
    // pitch, so the wrap causes no jump in their spacing.
    return std::fmod (20.0f * t, (float) linePitch);
}

bool ScanlinesBackground::isHighlighted (int line, float t) noexcept
{
    // Truncating remainders: line -1 gives -1 and never matches.
    return (int) (2.0f * t) % scanHighlightCycle == line % scanHighlightCycle;
}

void ScanlinesBackground::paint (juce::Graphics& g)
{
    using namespace BackgroundArt;
    const auto frame = beginFrame (*this, g);
    fillBounds (g, frame, colours().ground.colour());
    drawGlows (g, frame);
    drawLines (g, frame);
    endFrame (g, frame);
}

void ScanlinesBackground::drawGlows (juce::Graphics& g, const BackgroundArt::Frame& frame)
{
    using namespace BackgroundArt;
    using std::cos;
    using std::sin;
    const auto t = frame.t, w = frame.w, h = frame.h;

    const auto first = colours().linearGlow.colour();
    // The start height drifts between 0.3h and 0.7h and the alpha between 0.06 and 0.30; the far
    // end is the same hue at alpha 0.
    const auto y1 = ((sin (0.2f * t) * 0.5f + 0.5f) * 0.4f + 0.3f) * h;
    const auto a1 = sin (0.5f * t) * 0.12f + 0.18f;
    fillBounds (g, frame, linear (alphaOf (first, a1), w / 2.0f, y1, alphaByte (first, 0), w / 2.0f, y1 + 0.4f * h));

    const auto x2 = ((cos (0.15f * t) * 0.5f + 0.5f) * 0.6f + 0.2f) * w;
    const auto a2 = sin (0.4f * t) * 0.1f + 0.12f;
    fillGlow (g, frame, alphaOf (colours().radialGlow.colour(), a2), x2, h / 2.0f, 0.3f * w);
}

void ScanlinesBackground::drawLines (juce::Graphics& g, const BackgroundArt::Frame& frame)
{
    using namespace BackgroundArt;
    const auto t = frame.t, w = frame.w, h = frame.h;
    const auto& c = colours();
    const std::array<juce::Colour, 3> lineColours{ c.lines[0].colour(), c.lines[1].colour(), c.lines[2].colour() };

    const auto offset = scrollOffset (t);
    // For h = 100 the loop runs from -1 to 17: line -1 fills the strip the offset opens at the
    // top, and the check below skips the surplus.
    const auto end = (int) (h / (float) linePitch) + 2;
    for (int i = -1; i < end; ++i)
    {
        const auto y = (float) (linePitch * i) + offset;
        if (y < -2.0f || y > h)
            continue;

        const auto yn = y / h;
        // Gives 0.05 to 0.12, or 0.15 to 0.22 on the highlighted line.
        auto a = (std::sin (10.0f * yn + 0.8f * t) * 0.5f + 0.5f) * 0.07f + 0.05f;
        if (isHighlighted (i, t))
            a += 0.1f;

        // At h = 600, y = 300, t = 1 this is 0.5 + 0.3 = 0.8, the third colour. As t grows the
        // colour bands climb while the lines scroll down.
        const auto k = std::fmod (yn + 0.3f * t, 1.0f);
        const auto& colour = k < 0.33f ? lineColours[0] : (k < 0.66f ? lineColours[1] : lineColours[2]);
        g.setColour (alphaOf (colour, a));
        g.fillRect (juce::Rectangle<float> (0.0f, y, w, scanLineHeight));
    }

    // The sweep: fades in over its first 10 px, holds to its lower edge s, nothing below it.
    const auto sweep = c.sweep.colour();
    // s runs from -20 to h + 20, so the 40 px band is wholly outside the picture when it wraps.
    const auto s = std::fmod (50.0f * t, h + 40.0f) - 20.0f;
    auto band = linear (alphaByte (sweep, 0), 0.0f, s - 20.0f, alphaByte (sweep, 38), 0.0f, s);
    band.addColour (0.5, alphaByte (sweep, 38));
    // Added after the existing stop at 1.0, this second one makes the lower edge hard instead of
    // fading.
    band.addColour (1.0, alphaByte (sweep, 0));
    g.setGradientFill (band);
    g.fillRect (juce::Rectangle<float> (0.0f, s - 20.0f, w, 40.0f));
}
