/*
 * Paints a frame from back to front: a ground gradient, the wavy bands, a glow at the top edge and
 * the shared veil. paint opens the frame, which fixes phase and size, and drawBands derives each
 * band's place, thickness and opacity from them. Apart from the veil, the colours come through the
 * virtual colours(), so a subclass recolours the picture by overriding that one method.
 */
#include "AuroraBandsBackground.h"

#include <cmath>

namespace
{
/** Where a band sits and how it moves. */
struct AuroraBand
{
    float yFraction;
    float heightFraction;
    float phase;
    float speed;
};

// Row n is drawn with entry n of Colours::bands, so the two need the same length and order. Later
// rows paint over earlier ones: at rest the first spans 0.10 to 0.35 of the height and the second
// starts at 0.25. Keep speeds at multiples of 0.1: when the clock wraps at 100 minutes, speed x
// 0.3 x 100 and speed x 0.4 x 100 are then whole cycles (24 and 32 for speed 0.8), so the motion
// does not jump.
constexpr std::array<AuroraBand, AuroraBandsBackground::bandCount> auroraBands{ {
    { 0.10f, 0.25f, 0.0f, 1.0f },
    { 0.25f, 0.30f, 0.5f, 0.8f },
    { 0.40f, 0.25f, 1.0f, 1.2f },
    { 0.55f, 0.30f, 1.5f, 0.9f },
    { 0.70f, 0.20f, 2.0f, 1.1f },
} };

const AuroraBandsBackground::Colours auroraThemedColours{
    BackgroundArt::Themed::x0A0A0A,
    BackgroundArt::Themed::x3D0246,
    { {
        { BackgroundArt::Themed::x650074, BackgroundArt::Themed::x8B00FF },
        { BackgroundArt::Themed::x5D0366, BackgroundArt::Themed::xF702F6 },
        { BackgroundArt::Themed::x6B1AE5, BackgroundArt::Themed::x7B2CBF },
        { BackgroundArt::Themed::x4A0E5C, BackgroundArt::Themed::x9611FF },
        { BackgroundArt::Themed::x9D4EDD, BackgroundArt::Themed::xC315FF },
    } },
    BackgroundArt::Themed::x8B00FF
};
} // namespace

AuroraBandsBackground::AuroraBandsBackground (bool startPaused)
    : BackgroundStyleBase (startPaused)
{
}

const AuroraBandsBackground::Colours& AuroraBandsBackground::colours() const noexcept
{
    return auroraThemedColours;
}

void AuroraBandsBackground::paint (juce::Graphics& g)
{
    using namespace BackgroundArt;
    const auto frame = beginFrame (*this, g);
    const auto& c = colours();
    // Alpha 79 of 255 leaves the bottom edge about 31% opaque, so whatever is behind the component
    // tints it.
    fillBounds (g, frame, linear (c.groundTop.colour(), 0.0f, 0.0f, alphaByte (c.groundBottom.colour(), 79), 0.0f, frame.h));
    drawBands (g, frame);
    endFrame (g, frame);
}

void AuroraBandsBackground::drawBands (juce::Graphics& g, const BackgroundArt::Frame& frame)
{
    using namespace BackgroundArt;
    using std::sin;
    const auto t = frame.t, w = frame.w, h = frame.h;
    const auto& c = colours();

    for (size_t n = 0; n < auroraBands.size(); ++n)
    {
        const auto& band = auroraBands[n];
        const auto colourA = c.bands[n].a.colour();
        const auto colourB = c.bands[n].b.colour();
        const auto halfway = colourA.interpolatedWith (colourB, 0.5f);

        const auto bandY = sin (band.speed * 0.3f * t + band.phase) * 0.08f * h + band.yFraction * h;
        // The factor swings between 0.8 and 1.2: a row with 0.25 in a 400 pixel high frame is 80
        // to 120 pixels thick.
        const auto bandH = ((sin (band.speed * 0.4f * t + 0.7f * band.phase) * 0.5f + 0.5f) * 0.4f + 0.8f) * band.heightFraction * h;
        // Peak opacity of the band, 0.05 to 0.125; the gradient stops below are fractions of it.
        const auto b = (sin (band.phase + 0.5f * t) * 0.5f + 0.5f) * 0.075f + 0.05f;

        for (int k = 0; k < segmentsPerBand; ++k)
        {
            const auto x0 = (float) k * w / (float) segmentsPerBand;
            const auto x1 = (float) (k + 1) * w / (float) segmentsPerBand;
            // v grows by 0.3 per segment and y1 is taken at v + 0.3, which is the next segment's
            // y0, so neighbouring slices meet at one height. The two 0.3 values must change
            // together.
            const auto v = 0.3f * (float) k + 0.2f * t + band.phase;
            const auto y0 = sin (v) * 0.03f * h + bandY;
            const auto y1 = sin (v + 0.3f) * 0.03f * h + bandY;

            auto gradient = linear (alphaOf (colourA, 0.3f * b), x0, y0, alphaOf (colourB, b), x1, y0 + 0.5f * bandH);
            gradient.addColour (0.5, alphaOf (halfway, 0.8f * b));
            gradient.addColour (1.0, alphaOf (colourA, 0.2f * b));

            juce::Path segment;
            segment.startNewSubPath (x0, y0);
            segment.lineTo (x1, y1);
            segment.lineTo (x1, y1 + bandH);
            segment.lineTo (x0, y0 + bandH);
            segment.closeSubPath();
            g.setGradientFill (gradient);
            g.fillPath (segment);
        }
    }

    const auto a = sin (0.3f * t) * 0.035f + 0.06f;
    const auto top = c.topGlow.colour();
    fillBounds (g, frame, linear (alphaOf (top, a), w / 2.0f, 0.0f, alphaByte (top, 0), w / 2.0f, 0.3f * h));
}
