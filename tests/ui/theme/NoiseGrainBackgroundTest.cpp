// The grain style's cached images: seeded per 4-second epoch (the next image of one epoch is the
// current image of the following one), cross-faded with a smoothstep, rendered once per epoch into
// the same images, about 8 % of the cells filled, dropped on resize and never rendered at zero size.

#include "ui/theme/NoiseGrainBackground.h"
#include "BackgroundTestSupport.h"
#include "ui/widgets/WidgetTestSupport.h"

#include <gtest/gtest.h>

using namespace BackgroundTest;

namespace
{
/** The clock value at a fraction f into a grain epoch (15 epochs a minute). */
float grainMinutesAt (int epoch, float f) { return ((float) epoch + f) / 15.0f; }

void paintGrainAt (NoiseGrainBackground& style, int epoch, float f)
{
    style.animationMinutes = grainMinutesAt (epoch, f);
    WidgetTest::renderOwnPaint (style);
}

const void* grainPixels (const juce::Image& image)
{
    const juce::Image::BitmapData data (image, juce::Image::BitmapData::readOnly);
    return data.data;
}
} // namespace

TEST (NoiseGrainBackground, SeedsAndCrossFade)
{
    EXPECT_EQ (NoiseGrainBackground::seedsFor (0).current, 12345u);
    EXPECT_EQ (NoiseGrainBackground::seedsFor (0).next, 20264u);
    for (const auto epoch : { 0, 1, 7, 1498 })
        EXPECT_EQ (NoiseGrainBackground::seedsFor (epoch).next, NoiseGrainBackground::seedsFor (epoch + 1).current) << epoch;

    EXPECT_EQ (NoiseGrainBackground::crossFade (0.0f), 0.0f);
    EXPECT_EQ (NoiseGrainBackground::crossFade (0.15f), 0.0f);
    EXPECT_FLOAT_EQ (NoiseGrainBackground::crossFade (0.5f), 0.5f);
    EXPECT_LT (NoiseGrainBackground::crossFade (0.84f), 1.0f);
    EXPECT_EQ (NoiseGrainBackground::crossFade (0.851f), 1.0f);
    auto previous = 0.0f;
    for (float f = 0.0f; f < 1.0f; f += 0.01f)
    {
        const auto g = NoiseGrainBackground::crossFade (f);
        EXPECT_GE (g, previous) << f;
        previous = g;
    }
}

TEST (NoiseGrainBackground, OneEpochKeepsItsGrainAndTheNextGrainBecomesTheCurrentOne)
{
    NoiseGrainBackground style (true);
    style.setSize (300, 200);

    paintGrainAt (style, 5, 0.2f);
    ASSERT_EQ (style.currentGrainEpoch, 5);
    ASSERT_EQ (style.nextGrainEpoch, 6);
    ASSERT_EQ (style.currentGrain.getBounds(), juce::Rectangle<int> (0, 0, 300, 200));
    const auto current = style.currentGrain.createCopy();
    const auto next = style.nextGrain.createCopy();
    const auto* currentPixels = grainPixels (style.currentGrain);
    const auto* nextPixels = grainPixels (style.nextGrain);
    EXPECT_FALSE (sameBytes (current, next));

    paintGrainAt (style, 5, 0.8f);
    EXPECT_TRUE (sameBytes (current, style.currentGrain));
    EXPECT_TRUE (sameBytes (next, style.nextGrain));

    // The following epoch shows, as its current grain, what was the next one; both images are
    // drawn again into the storage they already had.
    paintGrainAt (style, 6, 0.3f);
    EXPECT_EQ (style.currentGrainEpoch, 6);
    EXPECT_TRUE (sameBytes (next, style.currentGrain));
    EXPECT_FALSE (sameBytes (next, style.nextGrain));
    EXPECT_EQ (grainPixels (style.currentGrain), currentPixels);
    EXPECT_EQ (grainPixels (style.nextGrain), nextPixels);

    // Another instance grows the same grain for the same epoch.
    NoiseGrainBackground other (true);
    other.setSize (300, 200);
    paintGrainAt (other, 6, 0.9f);
    EXPECT_TRUE (sameBytes (style.currentGrain, other.currentGrain));
}

TEST (NoiseGrainBackground, AboutEightPercentOfTheCellsCarryAGrain)
{
    NoiseGrainBackground style (true);
    style.setSize (600, 300);
    paintGrainAt (style, 2, 0.5f);

    const auto& grain = style.currentGrain;
    int filled = 0, cells = 0;
    for (int y = 1; y < grain.getHeight(); y += NoiseGrainBackground::cellSize)
        for (int x = 1; x < grain.getWidth(); x += NoiseGrainBackground::cellSize, ++cells)
            filled += grain.getPixelAt (x, y).getAlpha() > 0 ? 1 : 0;

    // The sparkles add a few more; 8 % of 20000 cells is 1600.
    EXPECT_NEAR ((double) filled / cells, 0.08, 0.012);
}

TEST (NoiseGrainBackground, ResizeDropsBothGrainsAndZeroSizeRendersNone)
{
    NoiseGrainBackground style (true);
    style.setSize (200, 120);
    paintGrainAt (style, 3, 0.4f);
    ASSERT_TRUE (style.currentGrain.isValid());

    style.setSize (240, 100);
    EXPECT_FALSE (style.currentGrain.isValid());
    EXPECT_FALSE (style.nextGrain.isValid());
    EXPECT_EQ (style.currentGrainEpoch, -1);
    EXPECT_EQ (style.nextGrainEpoch, -1);

    // Same epoch, grown again at the new size.
    paintGrainAt (style, 3, 0.4f);
    EXPECT_EQ (style.currentGrain.getBounds(), juce::Rectangle<int> (0, 0, 240, 100));
    EXPECT_EQ (style.nextGrain.getBounds(), juce::Rectangle<int> (0, 0, 240, 100));

    for (const auto size : { juce::Point<int> (0, 0), juce::Point<int> (0, 50), juce::Point<int> (50, 0) })
    {
        style.setSize (size.x, size.y);
        paintGrainAt (style, 3, 0.6f);
        EXPECT_FALSE (style.currentGrain.isValid());
        EXPECT_FALSE (style.nextGrain.isValid());
    }
}
