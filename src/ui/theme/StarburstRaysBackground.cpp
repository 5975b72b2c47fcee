/*
 * Draws two sets of rays turning about a drifting centre, computed from the frame's phase and size
 * alone. paint chooses the centre once and uses it for both the glow disc and drawRays, which
 * keeps them aligned. The ground goes down first and a faint diagonal wash last, tinting the rays
 * as well.
 */
#include "StarburstRaysBackground.h"

#include <cmath>

namespace
{
const StarburstRaysBackground::Colours starburstThemedColours{
    BackgroundArt::Themed::x0A0A0A,
    BackgroundArt::Themed::x8B00FF,
    { BackgroundArt::Themed::x9611FF, BackgroundArt::Themed::xF702F6, BackgroundArt::Themed::x6B1AE5, BackgroundArt::Themed::x7B2CBF },
    BackgroundArt::Themed::xC315FF,
    BackgroundArt::Themed::x4A0E5C,
    BackgroundArt::Themed::x3D0246
};

constexpr float starburstTwoPi = 6.2831855f;
// Secondary rays sit half a main-ray step off the main ones.
constexpr float starburstSecondaryOffset = 0.1308997f;
constexpr float starburstSecondaryThickness = 1.5f;
} // namespace

StarburstRaysBackground::StarburstRaysBackground (bool startPaused)
    : BackgroundStyleBase (startPaused)
{
}

const StarburstRaysBackground::Colours& StarburstRaysBackground::colours() const noexcept
{
    return starburstThemedColours;
}

void StarburstRaysBackground::paint (juce::Graphics& g)
{
    using namespace BackgroundArt;
    using std::cos;
    using std::sin;
    const auto frame = beginFrame (*this, g);
    const auto t = frame.t, w = frame.w, h = frame.h;
    const auto& c = colours();

    fillBounds (g, frame, c.ground.colour());

    // The centre stays within 0.3w to 0.7w and 0.35h to 0.65h.
    const juce::Point<float> centre ((sin (0.25f * t) * 0.2f + 0.5f) * w, (cos (0.2f * t) * 0.15f + 0.5f) * h);
    const auto radius = (sin (0.6f * t) * 0.12f + 0.2f) * w;
    const auto a = sin (0.8f * t) * 0.2f + 0.35f;
    fillGlowDisc (g, alphaOf (c.glow.colour(), a), centre.x, centre.y, radius);

    drawRays (g, frame, centre);

    fillBounds (g, frame, linear (alphaByte (c.washStart.colour(), 26), 0.0f, 0.0f, alphaByte (c.washEnd.colour(), 13), w, h));
    endFrame (g, frame);
}

void StarburstRaysBackground::drawRays (juce::Graphics& g, const BackgroundArt::Frame& frame, juce::Point<float> centre)
{
    using namespace BackgroundArt;
    using std::cos;
    using std::sin;
    const auto t = frame.t;
    const auto& c = colours();
    // Long enough to pass every corner from any centre: at 800 x 600 the farthest corner is about
    // 682 px away, while main rays reach 1200 and secondary ones 960.
    const auto length = 1.5f * juce::jmax (frame.w, frame.h);
    const std::array<juce::Colour, 4> rayColours{ c.rays[0].colour(), c.rays[1].colour(), c.rays[2].colour(), c.rays[3].colour() };

    for (int i = 0; i < mainRays; ++i)
    {
        const auto angle = (float) i / (float) mainRays * starburstTwoPi + 0.1f * t;
        // Neighbouring rays are 0.2 apart in phase, so brightness and width ripple around the
        // star. Alpha spans 0.12 to 0.30 and thickness 1 to 3, the latter at 0.7 of the rate so
        // the two drift out of step.
        const auto p = 0.2f * (float) i + 0.5f * t;
        const auto a = (sin (p) * 0.5f + 0.5f) * 0.18f + 0.12f;
        const auto thickness = (sin (0.7f * p) * 0.5f + 0.5f) * 2.0f + 1.0f;
        g.setColour (alphaOf (rayColours[(size_t) (i % 4)], a));
        g.drawLine (centre.x, centre.y, centre.x + length * cos (angle), centre.y + length * sin (angle), thickness);
    }

    const auto secondary = c.secondaryRays.colour();
    for (int j = 0; j < secondaryRays; ++j)
    {
        // This set turns at half the main rays' speed, so the half-step offset holds only at t = 0
        // and the main rays then sweep across it.
        const auto angle = (float) j / (float) secondaryRays * starburstTwoPi + 0.05f * t + starburstSecondaryOffset;
        // Ranges from 0.08 to 0.20, fainter than the main rays' span.
        const auto a = (cos (0.3f * (float) j + 0.3f * t) * 0.5f + 0.5f) * 0.12f + 0.08f;
        g.setColour (alphaOf (secondary, a));
        g.drawLine (centre.x, centre.y, centre.x + 0.8f * length * cos (angle), centre.y + 0.8f * length * sin (angle), starburstSecondaryThickness);
    }
}
