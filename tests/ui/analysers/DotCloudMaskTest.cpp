// The dot cloud draws what a filled path of the same small ellipses draws, at any sub-pixel
// position, scale and overlap, and keeps nothing of the previous frame.

#include "ui/analysers/DotCloudMask.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <vector>

namespace
{
struct Dot
{
    float x, y;
};

struct Difference
{
    int largest = 0;          // of any channel of any pixel
    double meanOverInk = 0.0; // of the blue channel, over the pixels either picture inked
    double inkRatio = 1.0;    // the cloud's total ink over the path's
};

/** Paints the dots on black at the scale, once through the cloud and once as the renderer's own
    fill of an ellipse path, in one colour, and compares the pictures. */
Difference compare (const std::vector<Dot>& dots, int w, int h, float scale, float diameter, juce::Colour colour)
{
    const auto pw = (int) std::ceil ((float) w * scale), ph = (int) std::ceil ((float) h * scale);
    juce::Image viaCloud (juce::Image::ARGB, pw, ph, true, juce::SoftwareImageType());
    juce::Image viaPath (juce::Image::ARGB, pw, ph, true, juce::SoftwareImageType());

    DotCloudMask cloud;
    cloud.begin (w, h, scale, diameter);
    juce::Path path;
    for (const auto& d : dots)
    {
        cloud.addDot (d.x, d.y);
        path.addEllipse (d.x - diameter / 2.0f, d.y - diameter / 2.0f, diameter, diameter);
    }
    {
        juce::Graphics g (viaCloud);
        g.fillAll (juce::Colours::black);
        g.addTransform (juce::AffineTransform::scale (scale));
        cloud.fill (g, colour);
    }
    {
        juce::Graphics g (viaPath);
        g.fillAll (juce::Colours::black);
        g.addTransform (juce::AffineTransform::scale (scale));
        g.setColour (colour);
        g.fillPath (path);
    }

    Difference result;
    double sum = 0.0, cloudInk = 0.0, pathInk = 0.0;
    int inked = 0;
    for (int y = 0; y < ph; ++y)
        for (int x = 0; x < pw; ++x)
        {
            const auto a = viaCloud.getPixelAt (x, y), b = viaPath.getPixelAt (x, y);
            result.largest = std::max ({ result.largest, std::abs (a.getRed() - b.getRed()), std::abs (a.getGreen() - b.getGreen()), std::abs (a.getBlue() - b.getBlue()) });
            cloudInk += a.getBlue();
            pathInk += b.getBlue();
            if (a.getBlue() != 0 || b.getBlue() != 0)
            {
                ++inked;
                sum += std::abs (a.getBlue() - b.getBlue());
            }
        }
    result.meanOverInk = inked > 0 ? sum / inked : 0.0;
    result.inkRatio = pathInk > 0.0 ? cloudInk / pathInk : 1.0;
    return result;
}
} // namespace

TEST (DotCloudMask, LooksLikeTheFilledEllipsesItReplaces)
{
    struct Case
    {
        const char* what;
        float scale, diameter;
        int count;
        float spread; // dots fall within this many units of the centre: small means heavy overlap
    };
    const Case cases[] = {
        { "scattered small dots", 1.0f, 1.1f, 300, 60.0f },
        { "scattered large dots", 1.0f, 1.85f, 300, 60.0f },
        { "a dense knot", 1.0f, 1.75f, 600, 4.0f },
        { "double scale", 2.0f, 1.4f, 300, 60.0f },
        { "fractional scale", 1.5f, 1.3f, 300, 60.0f },
    };

    std::mt19937 random (7);
    for (const auto& c : cases)
    {
        std::normal_distribution<float> spread (0.0f, c.spread / 3.0f);
        std::vector<Dot> dots;
        for (int i = 0; i < c.count; ++i)
            dots.push_back ({ 64.0f + spread (random), 64.0f + spread (random) });
        // Dots across the edges are cut as the path is.
        dots.push_back ({ 0.2f, 30.0f });
        dots.push_back ({ 127.7f, 127.9f });

        // The renderer shapes so small an ellipse a little differently at each position, so single
        // pixels may differ by a fifth of the colour; what the eye sees, the ink and its spread, agrees.
        const auto difference = compare (dots, 128, 128, c.scale, c.diameter, juce::Colour (0xe0a020ff));
        EXPECT_LE (difference.largest, 64) << c.what;
        EXPECT_LE (difference.meanOverInk, 6.0) << c.what;
        EXPECT_NEAR (difference.inkRatio, 1.0, 0.02) << c.what;
    }
}

TEST (DotCloudMask, ADotOnAStampedPositionIsTheRenderersEllipseExactly)
{
    for (const auto diameter : { 1.1f, 1.5f, 1.85f })
    {
        // The left and top edges of each dot on a stamped position.
        std::vector<Dot> dots;
        for (int i = 0; i < 12; ++i)
            for (int j = 0; j < 12; ++j)
                dots.push_back ({ 5.0f + 10.0f * (float) i + (float) ((i + j) % DotCloudMask::phases) / DotCloudMask::phases + diameter / 2.0f,
                                  5.0f + 10.0f * (float) j + (float) ((i * 3 + j) % DotCloudMask::phases) / DotCloudMask::phases + diameter / 2.0f });
        EXPECT_LE (compare (dots, 128, 128, 1.0f, diameter, juce::Colour (0xe0a020ff)).largest, 1) << diameter;
    }
}

TEST (DotCloudMask, ANewFrameStartsEmptyAndOffAreaDotsDrawNothing)
{
    DotCloudMask cloud;
    cloud.begin (40, 30, 1.0f, 1.5f);
    cloud.addDot (10.5f, 10.5f);
    ASSERT_GT (cloud.coverageAt (10, 10), 200);

    cloud.begin (40, 30, 1.0f, 1.5f);
    cloud.addDot (-5.0f, 10.0f);
    cloud.addDot (10.0f, 45.0f);
    cloud.addDot (std::nanf (""), 3.0f);
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 40; ++x)
            ASSERT_EQ (cloud.coverageAt (x, y), 0) << x << "," << y;

    // Nothing drawn: the fill leaves the picture as it was.
    juce::Image picture (juce::Image::ARGB, 40, 30, true, juce::SoftwareImageType());
    {
        juce::Graphics g (picture);
        cloud.fill (g, juce::Colours::white);
    }
    EXPECT_EQ (picture.getPixelAt (10, 10).getAlpha(), 0);
}
