/*
 * Paints drifting glows, a film of coloured grain and a thin band sweeping downwards. The grain is
 * costly, so it is rendered into two images, for the current and the next epoch, and a paint
 * normally just blends them. Each image is a pure function of its seed, the size and the palette,
 * and the next epoch's seed becomes the current one when the epoch advances, so the picture does
 * not jump. A resize discards both images, and the next paint renders them at the new size.
 */
#include "NoiseGrainBackground.h"

#include <array>
#include <cmath>

namespace
{
/** A glow that drifts around its base point. */
struct GrainGlow
{
    // Base and drift are fractions of the width for x and of the height for y; the radius is a
    // fraction of the width.
    float baseX, baseY, driftX, driftY, phase, speed, radiusFraction;
    BackgroundArt::Ink colour;
    float alpha;
};

const std::array<GrainGlow, 5> grainGlows{ {
    { 0.3f, 0.3f, 0.20f, 0.15f, 0.0f, 0.15f, 0.40f, BackgroundArt::Themed::x650074, 0.15f },
    { 0.7f, 0.5f, 0.15f, 0.20f, 1.0f, 0.12f, 0.35f, BackgroundArt::Themed::x5D0366, 0.12f },
    { 0.5f, 0.7f, 0.18f, 0.12f, 2.0f, 0.18f, 0.30f, BackgroundArt::Themed::x8B00FF, 0.10f },
    { 0.2f, 0.6f, 0.12f, 0.18f, 0.5f, 0.14f, 0.25f, BackgroundArt::Themed::xF702F6, 0.08f },
    { 0.8f, 0.2f, 0.10f, 0.15f, 1.5f, 0.16f, 0.28f, BackgroundArt::Themed::x6B1AE5, 0.10f },
} };

// The random index below is reduced modulo 5, so it must change along with the number of colours.
const std::array<BackgroundArt::Ink, 5> grainColours{ BackgroundArt::Themed::x9611FF, BackgroundArt::Themed::xF702F6, BackgroundArt::Themed::x6B1AE5, BackgroundArt::Themed::x7B2CBF, BackgroundArt::Themed::xFFFFFF };

// One grain epoch is 4 seconds: the epoch count is elapsed seconds x 0.25.
constexpr float grainTwoPi = 6.2831855f;
constexpr float grainEpochsPerSecond = 0.25f;
constexpr juce::uint32 grainSeedStep = 7919;
constexpr juce::uint32 grainCurrentSeedBase = 12345;
constexpr juce::uint32 grainNextSeedBase = 20264; // 12345 + 7919: the next epoch's current seed
// Gives the sparkles a random sequence that starts apart from that of the cells.
constexpr juce::uint32 grainSparkleSeedOffset = 42000;
// About 8 % of the cells carry a grain.
constexpr float grainFillChance = 0.08f;
// Below the start the current grain stands alone, and above the end the next one does, so the
// images change roles while the next is fully shown.
constexpr float grainFadeStart = 0.15f;
constexpr float grainFadeEnd = 0.85f;
} // namespace

NoiseGrainBackground::NoiseGrainBackground (bool startPaused)
    : BackgroundStyleBase (startPaused)
{
}

NoiseGrainBackground::~NoiseGrainBackground()
{
    currentGrain = {};
    nextGrain = {};
}

NoiseGrainBackground::Seeds NoiseGrainBackground::seedsFor (int epoch) noexcept
{
    // The cast comes before the product so that large epochs wrap as unsigned numbers instead of
    // overflowing an int. Epoch 0 gives 12345 and 20264; epoch 1 starts with 20264.
    const auto step = (juce::uint32) epoch * grainSeedStep;
    return { step + grainCurrentSeedBase, step + grainNextSeedBase };
}

float NoiseGrainBackground::crossFade (float f) noexcept
{
    if (f < grainFadeStart)
        return 0.0f;
    if (f > grainFadeEnd)
        return 1.0f;
    // A smoothstep between the two limits, with no slope at either end. For f = 0.325, s is 0.25
    // and the result 2.5 x 0.0625 = 0.156.
    const auto s = (f - grainFadeStart) / (grainFadeEnd - grainFadeStart);
    return (3.0f - 2.0f * s) * s * s;
}

float NoiseGrainBackground::nextRandom (juce::uint32& state) noexcept
{
    state = state * 1103515245u + 12345u; // wraps modulo 2^32
    // Takes 15 of the upper bits, because the low bits of such a generator repeat after short
    // periods. The result is at least 0 and always below 1.
    return (float) ((state >> 16) & 0x7FFFu) / 32768.0f;
}

void NoiseGrainBackground::resized()
{
    currentGrain = {};
    nextGrain = {};
    // drawGrain compares epochs and not sizes, so without this reset it would not render the
    // images again until the epoch changed.
    currentGrainEpoch = -1;
    nextGrainEpoch = -1;
    repaint();
}

void NoiseGrainBackground::paint (juce::Graphics& g)
{
    using namespace BackgroundArt;
    const auto frame = beginFrame (*this, g);
    fillBounds (g, frame, BackgroundArt::Themed::x0A0A0A.colour());
    drawGlows (g, frame);
    drawGrain (g, frame);
    endFrame (g, frame);
}

void NoiseGrainBackground::drawGlows (juce::Graphics& g, const BackgroundArt::Frame& frame)
{
    using namespace BackgroundArt;
    using std::cos;
    using std::sin;
    const auto t = frame.t, w = frame.w, h = frame.h;
    for (size_t i = 0; i < grainGlows.size(); ++i)
    {
        const auto& glowSpec = grainGlows[i];
        const auto p = glowSpec.speed * t + glowSpec.phase;
        const auto x = (sin (p) * glowSpec.driftX + glowSpec.baseX) * w;
        const auto y = (cos (0.8f * p) * glowSpec.driftY + glowSpec.baseY) * h;
        // The strength pulses between 0.7 and 1.3 times the table's alpha, each glow half a radian
        // after the one before: 0.15 swings from 0.105 to 0.195.
        const auto a = ((sin (0.5f * (float) i + 0.3f * t) * 0.5f + 0.5f) * 0.6f + 0.7f) * glowSpec.alpha;
        fillGlow (g, frame, alphaOf (glowSpec.colour.colour(), a), x, y, glowSpec.radiusFraction * w);
    }
}

void NoiseGrainBackground::drawGrain (juce::Graphics& g, const BackgroundArt::Frame& frame)
{
    using namespace BackgroundArt;
    const auto width = frame.bounds.getWidth(), height = frame.bounds.getHeight();
    if (width < 1 || height < 1)
        return;

    // Fifteen epochs pass while t grows by two pi. The whole part selects the seeds and the
    // fraction drives the fade, so e = 2.5 shows epochs 2 and 3 in equal parts.
    const auto e = (frame.t / grainTwoPi) * 60.0f * grainEpochsPerSecond;
    const auto epoch = (int) e;
    const auto fade = crossFade (e - (float) epoch);
    const auto seeds = seedsFor (epoch);

    // At an epoch change the current grain is rendered again from its seed rather than taken over
    // from the next one: both images are reused, so this costs no allocation.
    if (epoch != currentGrainEpoch)
    {
        renderGrainImage (currentGrain, width, height, seeds.current);
        currentGrainEpoch = epoch;
    }
    // Tested apart from the current grain, since the two images carry their own epochs and either
    // may be out of date.
    if (nextGrainEpoch != epoch + 1)
    {
        renderGrainImage (nextGrain, width, height, seeds.next);
        nextGrainEpoch = epoch + 1;
    }

    if (currentGrain.isValid() && fade < 1.0f)
    {
        g.setOpacity (1.0f - fade);
        g.drawImageAt (currentGrain, 0, 0);
    }
    if (nextGrain.isValid() && fade > 0.0f)
    {
        g.setOpacity (fade);
        g.drawImageAt (nextGrain, 0, 0);
    }
    g.setOpacity (1.0f);

    const auto sweepColour = BackgroundArt::Themed::x9611FF.colour();
    // s runs from -10 to height + 10 and the band covers 10 on either side of it, so it starts
    // wholly above the picture and wraps once it is wholly below. The gradient spans just the
    // upper half of the band.
    const auto s = std::fmod (100.0f * frame.t, (float) height + 20.0f) - 10.0f;
    g.setGradientFill (linear (alphaByte (sweepColour, 0), 0.0f, s - 10.0f, alphaByte (sweepColour, 8), 0.0f, s));
    g.fillRect (0, (int) (s - 10.0f), width, 20);
}

void NoiseGrainBackground::renderGrainImage (juce::Image& image, int width, int height, juce::uint32 seed)
{
    using namespace BackgroundArt;
    // Reusing the image requires clearing it, or the last epoch's grain would show through in the
    // cells left empty now.
    if (image.isValid() && image.getWidth() == width && image.getHeight() == height)
        image.clear (image.getBounds());
    else
        image = juce::Image (juce::Image::ARGB, width, height, true);

    std::array<juce::Colour, 5> palette;
    for (size_t i = 0; i < palette.size(); ++i)
        palette[i] = grainColours[i].colour();

    // The cells never overlap and land on a cleared image, so each is written straight into the
    // pixels: what filling it would give, without a fill call per cell.
    {
        // The enclosing block ends this pixel access before the Graphics below draws into the same
        // image.
        const juce::Image::BitmapData pixels (image, juce::Image::BitmapData::writeOnly);
        rngState = seed;
        // The inclusive limits cover a partial cell at the bottom and right, clipped by the jmin
        // below. If the size divides evenly, the extra cells draw nothing but still use up random
        // numbers.
        for (int i = 0; i <= height / cellSize; ++i)
        {
            for (int j = 0; j <= width / cellSize; ++j)
            {
                // An empty cell takes one random number and a filled one four, so adding, removing
                // or reordering a draw changes the pattern of all the cells after it.
                if (nextRandom (rngState) > grainFillChance)
                    continue;

                auto a = nextRandom (rngState) * 0.08f + 0.03f;
                // About one grain in ten is brighter: the usual alpha of 0.03 to 0.11 rises to at
                // most 0.275.
                if (nextRandom (rngState) > 0.9f)
                    a *= 2.5f;
                const auto index = (int) (nextRandom (rngState) * 5.0f) % 5;
                const auto colour = BackgroundArt::alphaOf (palette[(size_t) index], a);
                for (int y = cellSize * i; y < juce::jmin (cellSize * (i + 1), height); ++y)
                    for (int x = cellSize * j; x < juce::jmin (cellSize * (j + 1), width); ++x)
                        pixels.setPixelColour (x, y, colour);
            }
        }
    }

    juce::Graphics g (image);
    // Reseeding makes the sparkles independent of how many numbers the cells used.
    rngState = seed + grainSparkleSeedOffset;
    const auto sparkles = (width * height) / pixelsPerSparkle;
    for (int k = 0; k < sparkles; ++k)
    {
        // Separate statements fix the order of the draws, which the order of evaluating function
        // arguments would not. The point is the ellipse's top-left corner, so sparkles may be cut
        // off at the right and bottom edges.
        const auto x = nextRandom (rngState) * (float) width;
        const auto y = nextRandom (rngState) * (float) height;
        const auto size = nextRandom (rngState) * 4.0f + 2.0f;
        const auto a = nextRandom (rngState) * 0.06f + 0.02f;
        const auto index = (int) (nextRandom (rngState) * 5.0f) % 5;
        g.setColour (alphaOf (palette[(size_t) index], a));
        g.fillEllipse (x, y, size, size);
    }
}
