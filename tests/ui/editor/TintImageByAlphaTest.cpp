/*
 * Checks the exact stored pixels of an image after tinting, for ARGB, RGB and single-channel
 * sources and for an invalid image. Small one-row sources go through tintImageByAlpha, and the
 * helpers read the result's raw premultiplied bytes, so a rounding error of one step shows up.
 */
#include "ui/editor/TintImageByAlpha.h"

#include <gtest/gtest.h>

namespace
{
/** The stored (premultiplied) pixel at x, 0. */
juce::PixelARGB tintStoredPixel (const juce::Image& image, int x)
{
    const juce::Image::BitmapData data (image, juce::Image::BitmapData::readOnly);
    // The cast holds only for ARGB images, whose pixels are stored as PixelARGB; getPixelAt would
    // undo the premultiplication and hide rounding.
    return *reinterpret_cast<const juce::PixelARGB*> (data.getPixelPointer (x, 0));
}

void expectTintPixel (const juce::Image& image, int x, int alpha, int red, int green, int blue)
{
    SCOPED_TRACE ("pixel " + juce::String (x));
    const auto pixel = tintStoredPixel (image, x);
    EXPECT_EQ (pixel.getAlpha(), alpha);
    EXPECT_EQ (pixel.getRed(), red);
    EXPECT_EQ (pixel.getGreen(), green);
    EXPECT_EQ (pixel.getBlue(), blue);
}
} // namespace

TEST (TintImageByAlpha, TakesTheSourceAlphaAndKeepsOpaquePixelsExact)
{
    juce::Image source (juce::Image::ARGB, 3, 1, true);
    source.setPixelAt (0, 0, juce::Colours::white.withAlpha ((juce::uint8) 0));
    source.setPixelAt (1, 0, juce::Colours::white.withAlpha ((juce::uint8) 128));
    source.setPixelAt (2, 0, juce::Colours::white);

    // The colour's own alpha is replaced by the source's, not multiplied into it.
    const auto tinted = tintImageByAlpha (source, juce::Colour (0x40336699));
    ASSERT_EQ (tinted.getFormat(), juce::Image::ARGB);
    ASSERT_EQ (tinted.getBounds(), source.getBounds());

    expectTintPixel (tinted, 0, 0, 0, 0, 0);
    // Half-transparent pixels are premultiplied with rounding: 128 * 0x33 + 127 = 6655, and 6655
    // >> 8 = 25. Green and blue come to 51 and 76 in the same way.
    expectTintPixel (tinted, 1, 128, (128 * 0x33 + 127) >> 8, (128 * 0x66 + 127) >> 8, (128 * 0x99 + 127) >> 8);
    expectTintPixel (tinted, 2, 255, 0x33, 0x66, 0x99);

    // White on an opaque pixel stays 255, not 254.
    expectTintPixel (tintImageByAlpha (source, juce::Colours::white), 2, 255, 255, 255, 255);
}

TEST (TintImageByAlpha, ReadsRgbSourcesAsOpaqueAndSingleChannelSourcesByTheirValue)
{
    juce::Image rgb (juce::Image::RGB, 2, 1, true);
    rgb.setPixelAt (0, 0, juce::Colours::black);
    const auto fromRgb = tintImageByAlpha (rgb, juce::Colour (0xFF102030));
    expectTintPixel (fromRgb, 0, 255, 0x10, 0x20, 0x30);
    expectTintPixel (fromRgb, 1, 255, 0x10, 0x20, 0x30);

    juce::Image mask (juce::Image::SingleChannel, 2, 1, true);
    {
        // The inner scope ends the write access before the mask is read by the tint.
        juce::Image::BitmapData data (mask, juce::Image::BitmapData::writeOnly);
        *data.getPixelPointer (0, 0) = 0;
        *data.getPixelPointer (1, 0) = 100;
    }
    const auto fromMask = tintImageByAlpha (mask, juce::Colours::white);
    expectTintPixel (fromMask, 0, 0, 0, 0, 0);
    // 100 * 255 + 127 = 25627, and 25627 >> 8 = 100, so white keeps the mask's value.
    expectTintPixel (fromMask, 1, 100, (100 * 255 + 127) >> 8, (100 * 255 + 127) >> 8, (100 * 255 + 127) >> 8);

    EXPECT_FALSE (tintImageByAlpha (juce::Image(), juce::Colours::white).isValid());
}
