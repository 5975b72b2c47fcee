/*
 * Paints a ground, two drifting glows, a dense and a sparse set of stripes, and a faint gradient
 * on top. layoutFor turns the size into index ranges, and drawStripes places the stripes upright
 * around the middle and lets a rotation slant them. Time and size are the only inputs to the
 * geometry, and colours() supplies the inks, so a subclass can recolour it without touching the
 * drawing.
 */
#include "DiagonalStripesBackground.h"

#include <cmath>

namespace
{
const DiagonalStripesBackground::Colours stripesThemedColours{
    BackgroundArt::Themed::x0A0A0A,
    BackgroundArt::Themed::x650074,
    BackgroundArt::Themed::xF702F6,
    { BackgroundArt::Themed::x9611FFStripe, BackgroundArt::Themed::x6B1AE5, BackgroundArt::Themed::x7B2CBF, BackgroundArt::Themed::xF702F6, BackgroundArt::Themed::x9D4EDD },
    BackgroundArt::Themed::x5D0366,
    BackgroundArt::Themed::x4A0E5C,
    BackgroundArt::Themed::x3D0246
};

constexpr float stripesBaseAngle = 0.7853982f; // 45 degrees
// Both angles are in radians, so the main stripes swing between 40 and 50 degrees.
constexpr float stripesSwing = 0.08726647f;    // 5 degrees
constexpr float stripesQuarterTurn = 1.5707964f;
// Every 4th stripe is emphasised: 1.5 times the alpha and twice the width.
constexpr int stripesEmphasisEvery = 4;
constexpr float stripesWidth = 2.0f;
constexpr float stripesEmphasisedWidth = 4.0f;
constexpr float stripesCrossWidth = 2.0f;
} // namespace

DiagonalStripesBackground::DiagonalStripesBackground (bool startPaused)
    : BackgroundStyleBase (startPaused)
{
}

const DiagonalStripesBackground::Colours& DiagonalStripesBackground::colours() const noexcept
{
    return stripesThemedColours;
}

DiagonalStripesBackground::Layout DiagonalStripesBackground::layoutFor (float w, float h) noexcept
{
    Layout layout;
    // At 1200 by 900 the diagonal is 1500, so n = 37 + 4 = 41, the main stripes run from -20 to 19
    // and the cross stripes from -10 to 9. The 4 adds a margin and keeps n above zero, which
    // drawStripes relies on when it divides by n.
    layout.n = (int) (std::sqrt (w * w + h * h) / stripePitch) + 4;
    // Integer divisions truncate toward zero, as the counts are meant.
    layout.mainFirst = -(layout.n / 2);
    layout.mainEnd = layout.n / 2;
    layout.crossFirst = layout.n / -4;
    layout.crossEnd = layout.n / 4;
    return layout;
}

void DiagonalStripesBackground::paint (juce::Graphics& g)
{
    using namespace BackgroundArt;
    const auto frame = beginFrame (*this, g);
    const auto& c = colours();
    fillBounds (g, frame, c.ground.colour());
    drawGlows (g, frame);
    drawStripes (g, frame);
    fillBounds (g, frame, linear (alphaByte (c.washStart.colour(), 15), 0.0f, 0.0f, alphaByte (c.washEnd.colour(), 10), frame.w, frame.h));
    endFrame (g, frame);
}

void DiagonalStripesBackground::drawGlows (juce::Graphics& g, const BackgroundArt::Frame& frame)
{
    using namespace BackgroundArt;
    using std::cos;
    using std::sin;
    const auto t = frame.t, w = frame.w, h = frame.h;
    // This glow stays between 0.1 and 0.5 of the width and the next between 0.55 and 0.85, so
    // their centres never meet.
    fillGlow (g, frame, alphaByte (colours().firstGlow.colour(), 38), (sin (0.2f * t) * 0.2f + 0.3f) * w, (cos (0.15f * t) * 0.2f + 0.4f) * h, 0.5f * w);
    fillGlow (g, frame, alphaByte (colours().secondGlow.colour(), 31), (cos (0.18f * t) * 0.15f + 0.7f) * w, (sin (0.22f * t) * 0.25f + 0.5f) * h, 0.45f * w);
}

void DiagonalStripesBackground::drawStripes (juce::Graphics& g, const BackgroundArt::Frame& frame)
{
    using namespace BackgroundArt;
    using std::sin;
    const auto t = frame.t, w = frame.w, h = frame.h;
    const auto& c = colours();
    // The inks are resolved once per frame here, not once per stripe.
    const std::array<juce::Colour, 5> stripeColours{ c.stripes[0].colour(), c.stripes[1].colour(), c.stripes[2].colour(), c.stripes[3].colour(), c.stripes[4].colour() };

    const auto angle = sin (0.1f * t) * stripesSwing + stripesBaseAngle;
    // Grows from 0 to one pitch and starts again; after a shift of 40 each stripe stands where its
    // neighbour was, so the positions join up.
    const auto offset = std::fmod (30.0f * t, stripePitch);
    const auto diag = std::sqrt (w * w + h * h);
    const auto layout = layoutFor (w, h);
    const auto n = layout.n;

    {
        // Undoes the rotation at the end of the block; without it the second rotation would be
        // added to this one.
        const juce::Graphics::ScopedSaveState saved (g);
        g.addTransform (juce::AffineTransform::rotation (angle, w / 2.0f, h / 2.0f));
        for (int i = layout.mainFirst; i < layout.mainEnd; ++i)
        {
            // Centred on the middle: the n stripes then span the whole diagonal. Moving them back
            // by half the diagonal as well would leave one half of the picture bare.
            const auto x = stripePitch * (float) i + w / 2.0f + offset;
            // The fraction runs from 0 to nearly 1 across the stripes, so times 6 it spans almost
            // one full sine wave. Alpha lies between 0.06 and 0.18, or up to 0.27 when emphasised.
            auto a = (sin ((float) (i + n / 2) / (float) n * 6.0f + 0.5f * t) * 0.5f + 0.5f) * 0.12f + 0.06f;
            auto width = stripesWidth;
            if (i % stripesEmphasisEvery == 0)
            {
                a *= 1.5f;
                width = stripesEmphasisedWidth;
            }
            // The remainder of a negative number is negative in C++, so the index is brought back
            // into 0 to 4. Adding 100 does not change the colour, as it is a multiple of 5: i = -3
            // gives 97 % 5 = 2, and i = -103 gives -3, then 2.
            g.setColour (alphaOf (stripeColours[(size_t) (((i + 100) % 5 + 5) % 5)], a));
            // Reaches from half a diagonal above the top to well below the bottom, so no stripe
            // end shows at any angle.
            g.fillRect (juce::Rectangle<float> (x - width / 2.0f, -diag / 2.0f, width, 2.0f * diag));
        }
    }

    {
        const juce::Graphics::ScopedSaveState saved (g);
        g.addTransform (juce::AffineTransform::rotation (stripesQuarterTurn - angle, w / 2.0f, h / 2.0f));
        const auto cross = c.crossStripes.colour();
        for (int j = layout.crossFirst; j < layout.crossEnd; ++j)
        {
            const auto x = crossPitch * (float) j + w / 2.0f - 0.5f * offset;
            // Alpha stays between 0.04 and 0.10, fainter than the emphasised main stripes can get.
            g.setColour (alphaOf (cross, (sin (0.4f * (float) j + 0.3f * t) * 0.5f + 0.5f) * 0.06f + 0.04f));
            g.fillRect (juce::Rectangle<float> (x - stripesCrossWidth / 2.0f, -diag / 2.0f, stripesCrossWidth, 2.0f * diag));
        }
    }
}
