// Colour analysis and recolouring on small synthetic pictures: which hues become the two clusters,
// how bins are chosen, and what the recolouring does to coloured, grey and transparent pixels.

#include "ui/theme/DominantColours.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{
/** An image whose columns cycle through the given colours, one colour per 4-pixel column block
    (so the 1-in-16 sampling sees each of them). */
juce::Image stripesOf (std::initializer_list<juce::Colour> colours, int width = 64, int height = 16, juce::Image::PixelFormat format = juce::Image::ARGB)
{
    juce::Image image (format, width, height, true);
    const std::vector<juce::Colour> list (colours);
    for (int x = 0; x < width; ++x)
        for (int y = 0; y < height; ++y)
            image.setPixelAt (x, y, list[(size_t) ((x / 4) % (int) list.size())]);
    return image;
}

float hueDistance (float a, float b)
{
    const auto d = std::abs (a - b);
    return std::min (d, 1.0f - d);
}
} // namespace

TEST (DominantColours, TwoHuesGiveTwoClustersWithTheDarkerFirst)
{
    const auto dark = juce::Colour::fromHSV (0.70f, 0.9f, 0.5f, 1.0f);
    const auto bright = juce::Colour::fromHSV (0.90f, 0.8f, 1.0f, 1.0f);

    for (const auto order : { 0, 1 })
    {
        const auto stats = analyseDominantColours (order == 0 ? stripesOf ({ dark, bright }) : stripesOf ({ bright, dark, bright }));
        ASSERT_TRUE (stats.isUsable());
        EXPECT_LT (hueDistance (stats.primary.hue, 0.70f), 0.01f) << order;
        EXPECT_LT (hueDistance (stats.secondary.hue, 0.90f), 0.01f) << order;
        EXPECT_LT (stats.primary.brightness, stats.secondary.brightness);
        EXPECT_NEAR (stats.primary.brightness, 0.5f, 0.01f);
        EXPECT_EQ (stats.primary.colour.getAlpha(), 255);
    }
}

TEST (DominantColours, NothingSaturatedGivesEmptyBlackClusters)
{
    for (const auto& image : { juce::Image(), stripesOf ({ juce::Colours::grey, juce::Colours::white, juce::Colours::black }) })
    {
        const auto stats = analyseDominantColours (image);
        EXPECT_EQ (stats.primary.weight, 0.0f);
        EXPECT_EQ (stats.secondary.colour, juce::Colour (0xFF000000));
        EXPECT_FALSE (stats.isUsable());
    }
}

TEST (DominantColours, HuesEitherSideOfTheSeamAreNeighbourBins)
{
    using namespace DominantColourAnalysis;
    EXPECT_EQ (binOfHue (0.99f), 35);
    EXPECT_EQ (binOfHue (0.01f), 0);
    EXPECT_EQ (binOfHue (1.0f), 35);
    EXPECT_EQ (binDistance (35, 0), 1);

    // Too close for two hues: one hue, split into a dark and a bright cluster around red.
    const auto stats = analyseDominantColours (stripesOf ({ juce::Colour::fromHSV (0.99f, 0.9f, 0.3f, 1.0f), juce::Colour::fromHSV (0.01f, 0.9f, 0.9f, 1.0f) }));
    ASSERT_TRUE (stats.isUsable());
    EXPECT_LT (hueDistance (stats.primary.hue, 0.99f), 0.015f);
    EXPECT_LT (hueDistance (stats.secondary.hue, 0.01f), 0.015f);
    EXPECT_NEAR (stats.primary.brightness, 0.3f, 0.01f);

    // The cluster around bin 35 merges bin 0 across the seam: its hue stays by red, not at 0.5.
    HueBins bins{};
    bins[35] = { 1, 1.0, 0.985, 0.9, 0.5 };
    bins[0] = { 1, 1.0, 0.015, 0.9, 0.5 };
    const auto merged = clusterAroundHueBin (bins, 35);
    EXPECT_LT (hueDistance (merged.hue, 0.0f), 0.001f);
    EXPECT_FLOAT_EQ (merged.weight, 2.0f);
}

TEST (DominantColours, StrongestBinTiesGoToTheLowerIndexAndDistanceIsCircular)
{
    using namespace DominantColourAnalysis;
    HueBins bins{};
    EXPECT_EQ (findStrongestHueBin (bins, -1, 0), -1);

    bins[7].weight = 2.0;
    bins[20].weight = 2.0;
    bins[34].weight = 1.5;
    EXPECT_EQ (findStrongestHueBin (bins, -1, 0), 7);
    EXPECT_EQ (findStrongestHueBin (bins, 7, 3), 20);
    EXPECT_EQ (findStrongestHueBin (bins, 20, 14), 34); // 34 is 14 from 20; 7 only 13
    EXPECT_EQ (findStrongestHueBin (bins, 33, 3), 7);   // 34 is a neighbour of 33, 20 ties with 7
    bins[20].weight = 0.0;
    EXPECT_EQ (findStrongestHueBin (bins, 1, 4), 7);
    EXPECT_EQ (findStrongestHueBin (bins, 7, 8), 34);
}

TEST (DominantColours, UnusableStatisticsGiveBackTheSameImage)
{
    const auto image = stripesOf ({ juce::Colours::red, juce::Colours::blue });
    DominantColours empty;
    const auto same = remapImageToAccents (image, empty, juce::Colours::green, juce::Colours::yellow, 1.5f, 1.0f);
    EXPECT_EQ (same.getPixelData(), image.getPixelData());

    // One cluster without colour is as unusable as an empty one.
    auto greyish = analyseDominantColours (stripesOf ({ juce::Colour::fromHSV (0.7f, 0.9f, 0.5f, 1.0f), juce::Colour::fromHSV (0.2f, 0.9f, 1.0f, 1.0f) }));
    ASSERT_TRUE (greyish.isUsable());
    greyish.secondary.saturation = 0.005f;
    EXPECT_EQ (remapImageToAccents (image, greyish, juce::Colours::green, juce::Colours::yellow, 1.0f, 1.0f).getPixelData(), image.getPixelData());

    EXPECT_FALSE (remapImageToAccents ({}, greyish, juce::Colours::green, juce::Colours::yellow, 1.0f, 1.0f).isValid());
}

TEST (DominantColours, RecolouringMovesEachClusterToItsTargetAndOnlyBrightensGrey)
{
    // Hues far enough apart that neither cluster's Gaussian reaches the other.
    const auto dark = juce::Colour::fromHSV (0.60f, 0.9f, 0.5f, 1.0f);
    const auto bright = juce::Colour::fromHSV (0.95f, 0.8f, 0.8f, 1.0f);
    const auto grey = juce::Colour (0xFF404040);
    auto image = stripesOf ({ dark, bright });
    image.setPixelAt (1, 1, grey);
    image.setPixelAt (5, 1, dark.withAlpha ((juce::uint8) 128));
    const auto original = image.createCopy();

    const auto stats = analyseDominantColours (image);
    const auto targetDark = juce::Colour::fromHSV (0.30f, 0.6f, 0.9f, 1.0f);   // green
    const auto targetBright = juce::Colour::fromHSV (0.05f, 0.9f, 0.9f, 1.0f); // orange
    const auto out = remapImageToAccents (image, stats, targetDark, targetBright, 1.25f, 1.0f);
    ASSERT_NE (out.getPixelData(), image.getPixelData());
    EXPECT_TRUE (out.getPixelAt (0, 0) != original.getPixelAt (0, 0));
    EXPECT_EQ (image.getPixelAt (0, 0), original.getPixelAt (0, 0)) << "the source is left alone";

    float h, s, b;
    out.getPixelAt (0, 0).getHSB (h, s, b);
    EXPECT_LT (hueDistance (h, 0.30f), 0.01f);
    EXPECT_NEAR (s, 0.6f, 0.02f); // the saturation ratio of the target
    EXPECT_NEAR (b, 0.625f, 0.01f);
    out.getPixelAt (4, 0).getHSB (h, s, b);
    EXPECT_LT (hueDistance (h, 0.05f), 0.01f);
    EXPECT_NEAR (b, 1.0f, 0.01f); // 0.8 x 1.25

    // Grey keeps its hue and saturation and only brightens; alpha is kept.
    const auto greyOut = out.getPixelAt (1, 1);
    EXPECT_EQ (greyOut.getRed(), greyOut.getGreen());
    EXPECT_EQ (greyOut.getGreen(), greyOut.getBlue());
    EXPECT_NEAR (greyOut.getRed(), 0x40 * 1.25, 1.5);
    EXPECT_NEAR (out.getPixelAt (5, 1).getAlpha(), 128, 1);
    out.getPixelAt (5, 1).getHSB (h, s, b);
    EXPECT_LT (hueDistance (h, 0.30f), 0.02f);

    // An all-grey picture with usable statistics from elsewhere: only the brightness changes.
    const auto greyImage = stripesOf ({ grey, juce::Colour (0xFF202020), juce::Colours::black });
    const auto greyRemapped = remapImageToAccents (greyImage, stats, targetDark, targetBright, 2.0f, 1.0f);
    EXPECT_EQ (greyRemapped.getPixelAt (0, 0), juce::Colour (0xFF808080));
    EXPECT_EQ (greyRemapped.getPixelAt (4, 0), juce::Colour (0xFF404040));
    EXPECT_EQ (greyRemapped.getPixelAt (8, 0), juce::Colours::black);
}

TEST (DominantColours, BrightnessAndAlphaAdjustmentByFormat)
{
    struct Case
    {
        juce::Image::PixelFormat format;
        juce::Colour in;
        float brightness, alpha;
        juce::Colour expected;
    };
    const Case cases[] = {
        { juce::Image::ARGB, juce::Colour (0x80402010), 2.0f, 1.5f, juce::Colour (0xC0804020) },
        { juce::Image::ARGB, juce::Colour (0xFF804020), 4.0f, 1.0f, juce::Colour (0xFFFF8040) },  // capped at full brightness
        { juce::Image::ARGB, juce::Colour (0xC0804020), 1.0f, 1.62f, juce::Colour (0xFF804020) }, // alpha clamped
        { juce::Image::RGB, juce::Colour (0xFF402010), 1.5f, 0.5f, juce::Colour (0xFF603018) },   // no alpha to change
        { juce::Image::SingleChannel, juce::Colour (0x40FFFFFF), 1.0f, 2.0f, juce::Colour (0x80FFFFFF) },
    };
    for (const auto& c : cases)
    {
        juce::Image image (c.format, 4, 4, true);
        image.setPixelAt (1, 2, c.in);
        const auto out = adjustImageBrightnessAlpha (image, c.brightness, c.alpha);
        ASSERT_NE (out.getPixelData(), image.getPixelData());
        const auto got = out.getPixelAt (1, 2);
        EXPECT_NEAR (got.getAlpha(), c.expected.getAlpha(), 1) << (int) c.format;
        if (c.format != juce::Image::SingleChannel)
        {
            // Half-transparent pixels go through premultiplied bytes twice (in and out): a few
            // steps of rounding.
            EXPECT_NEAR (got.getRed(), c.expected.getRed(), 5) << (int) c.format;
            EXPECT_NEAR (got.getGreen(), c.expected.getGreen(), 5) << (int) c.format;
            EXPECT_NEAR (got.getBlue(), c.expected.getBlue(), 5) << (int) c.format;
        }
    }
    EXPECT_FALSE (adjustImageBrightnessAlpha ({}, 2.0f, 2.0f).isValid());
}

TEST (DominantColours, AStopRequestEndsTheRecolouringBetweenRows)
{
    const auto image = stripesOf ({ juce::Colour::fromHSV (0.7f, 0.9f, 0.5f, 1.0f), juce::Colour::fromHSV (0.9f, 0.9f, 1.0f, 1.0f) }, 64, 64);
    const auto stats = analyseDominantColours (image);
    int rowsAsked = 0;
    const ImageJobStop stopAfterThree = [&rowsAsked]
    { return ++rowsAsked > 3; };
    const auto out = remapImageToAccents (image, stats, juce::Colours::green, juce::Colours::orange, 1.0f, 1.0f, stopAfterThree);
    EXPECT_EQ (rowsAsked, 4);
    EXPECT_EQ (out.getPixelAt (0, 63), image.getPixelAt (0, 63)) << "rows after the stop are untouched";
    EXPECT_NE (out.getPixelAt (0, 0), image.getPixelAt (0, 0));
}
