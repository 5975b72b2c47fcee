/*
 * Fills a grid of diamonds that sway, pulse in size and brighten near a moving attractor point,
 * between a ground fill and a gradient wash. Each diamond is one shared unit path, scaled and
 * moved by values computed from its row, its column and the time, so no diamond keeps any state.
 * The colour set also decides, through shadowsAndLift, whether the diamonds get shadows and
 * lighter inks.
 */
#include "DiamondFieldBackground.h"

#include <cmath>

namespace
{
const DiamondFieldBackground::Colours diamondThemedColours{
    BackgroundArt::Themed::x0A0A0A,
    { BackgroundArt::Themed::x650074, BackgroundArt::Themed::x5D0366, BackgroundArt::Themed::x8B00FF, BackgroundArt::Themed::x4A0E5C, BackgroundArt::Themed::x7B2CBF },
    BackgroundArt::Themed::x9611FFWash,
    BackgroundArt::Themed::xC315FFWash,
    BackgroundArt::Themed::x000000,
    true
};

// How far a lifted diamond moves toward white (brighter) and how much its alpha grows.
constexpr float diamondLift = 0.18f;

/** A diamond of half-diagonal 1 around the origin; each diamond is this, scaled and moved. */
const juce::Path& unitDiamond()
{
    // Built on the first call and then reused, so a frame makes no new path per diamond.
    static const juce::Path path = []
    {
        juce::Path p;
        p.startNewSubPath (0.0f, -1.0f);
        p.lineTo (1.0f, 0.0f);
        p.lineTo (0.0f, 1.0f);
        p.lineTo (-1.0f, 0.0f);
        p.closeSubPath();
        return p;
    }();
    return path;
}
} // namespace

DiamondFieldBackground::DiamondFieldBackground (bool startPaused)
    : BackgroundStyleBase (startPaused)
{
}

const DiamondFieldBackground::Colours& DiamondFieldBackground::colours() const noexcept
{
    return diamondThemedColours;
}

juce::Point<float> DiamondFieldBackground::attractorAt (float t, float w, float h) noexcept
{
    // Wanders between 0.1 and 0.9 of the width and 0.2 and 0.8 of the height, so it stays inside
    // the picture.
    return { (std::sin (0.3f * t) * 0.4f + 0.5f) * w, (std::cos (0.25f * t) * 0.3f + 0.5f) * h };
}

void DiamondFieldBackground::paint (juce::Graphics& g)
{
    using namespace BackgroundArt;
    const auto frame = beginFrame (*this, g);
    const auto& c = colours();
    fillBounds (g, frame, c.ground.colour());
    drawDiamonds (g, frame);
    fillBounds (g, frame, linear (alphaByte (c.washFar.colour(), 20), frame.w, frame.h, alphaByte (c.washNear.colour(), 8), 0.0f, 0.0f));
    endFrame (g, frame);
}

void DiamondFieldBackground::drawDiamonds (juce::Graphics& g, const BackgroundArt::Frame& frame)
{
    using namespace BackgroundArt;
    using std::cos;
    using std::sin;
    const auto t = frame.t, w = frame.w, h = frame.h;
    const auto& c = colours();
    const auto attractor = attractorAt (t, w, h);
    // The cell width follows columns, but the cell height is a fixed eighth of the picture:
    // changing rows means changing this factor too.
    const auto cw = w / (float) columns, ch = h * 0.125f;
    const auto maxDist = 0.5f * std::sqrt (w * w + h * h);
    const auto baseSize = 0.3f * cw;

    std::array<juce::Colour, 5> list;
    // Brightened once per frame here, as the five inks are shared by all the diamonds.
    for (size_t i = 0; i < list.size(); ++i)
        list[i] = c.shadowsAndLift ? c.diamonds[i].colour().brighter (diamondLift) : c.diamonds[i].colour();
    const auto shadow = c.shadow.colour();

    for (int r = 0; r < rows; ++r)
    {
        const auto fr = (float) r;
        for (int col = 0; col < columns; ++col)
        {
            const auto fc = (float) col;
            // Neighbours differ by 0.3 along a row and 0.5 down a column, so the sway passes over
            // the grid as a wave.
            const auto u = 0.3f * fc + 0.4f * t + 0.5f * fr;
            const auto x = fc * cw + 0.5f * cw + sin (u) * 0.15f * cw;
            const auto y = fr * ch + 0.5f * ch + cos (0.7f * u) * 0.15f * ch;
            // 0 at the attractor and 1 from half a diagonal outwards; an empty area would
            // otherwise divide by zero.
            const auto d = maxDist > 0.0f ? juce::jlimit (0.0f, 1.0f, attractor.getDistanceFrom ({ x, y }) / maxDist) : 0.0f;
            // The twinkle gives 0.5 to 1 and the closeness 0.05 to 0.25, so even with the lift the
            // alpha stays below 0.3.
            const auto a = juce::jlimit (0.0f, 1.0f, ((sin (0.4f * fc + 1.5f * t + 0.3f * fr) * 0.5f + 0.5f) * 0.5f + 0.5f) * ((1.0f - d) * 0.2f + 0.05f));
            // Half the diamond's width: for a cell 100 wide it is 12 to 30. With a sway of up to
            // 15 that reaches at most 45 from the cell's middle, so diamonds in a row do not
            // overlap.
            const auto s = (sin (0.2f * fc + 0.8f * t + 0.25f * fr) * 0.3f + 0.7f) * baseSize;
            // Scaling comes first; the other way round would scale the position as well.
            const auto place = juce::AffineTransform::scale (s).translated (x, y);
            const auto& entry = list[(size_t) ((r + col) % 5)];

            if (c.shadowsAndLift)
            {
                g.setColour (alphaOf (shadow, 0.16f * a));
                // Filled before the diamond, which then covers all but the edge that sticks out to
                // the lower right. The offset grows with the size.
                g.fillPath (unitDiamond(), place.translated (0.08f * s, 0.11f * s));
                g.setColour (alphaOf (entry, (1.0f + diamondLift) * a));
            }
            else
            {
                g.setColour (alphaOf (entry, a));
            }
            g.fillPath (unitDiamond(), place);
        }
    }
}
