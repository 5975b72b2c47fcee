#pragma once

// Colour analysis and recolouring of embedded pictures: the two dominant hues of an image, and a
// copy of the image with those hues moved onto two target colours (the theme's accents), so a
// picture follows the theme. Plain functions on images, callable from any thread; long loops can
// be told to give up between rows.

#include <juce_graphics/juce_graphics.h>

#include <array>
#include <functional>

/** One dominant colour of an image. */
struct ColourCluster
{
    juce::Colour colour{ 0xFF000000 };
    float hue = 0.0f;
    float saturation = 0.0f;
    float brightness = 0.0f;
    /** Sum of the pixel weights that formed it; 0 when empty. */
    float weight = 0.0f;
};

/** The two dominant colours of an image; primary is always the darker one. */
struct DominantColours
{
    ColourCluster primary;
    ColourCluster secondary;

    /** Recolouring needs two clusters with weight and some colour. */
    bool isUsable() const noexcept;
};

namespace DominantColourAnalysis
{
constexpr int numHueBins = 36;

/** Sums of the samples that fell into one hue bin. */
struct HueBin
{
    int count = 0;
    double weight = 0.0;
    double hueWeight = 0.0;
    double saturationWeight = 0.0;
    double brightnessWeight = 0.0;
};

using HueBins = std::array<HueBin, numHueBins>;

/** The bin a hue (0..1) falls into. */
int binOfHue (float hue) noexcept;

/** Circular distance between two bins (0..18). */
int binDistance (int a, int b) noexcept;

/** The bin with the largest weight among those at least minimumDistance bins from excluded
    (every bin when excluded is negative); ties go to the lower index, -1 when none weighs. */
int findStrongestHueBin (const HueBins& bins, int excluded, int minimumDistance) noexcept;

/** The cluster of a bin and its two neighbours (across the 0/1 seam). */
ColourCluster clusterAroundHueBin (const HueBins& bins, int bin) noexcept;
} // namespace DominantColourAnalysis

/** Asked between rows of a long loop; true makes it give up (the result is then unfinished). */
using ImageJobStop = std::function<bool()>;

/** The two dominant colours of an image, from every 4th pixel of every 4th row. */
DominantColours analyseDominantColours (const juce::Image& image);

/** A copy of the image with its primary cluster's hues moved to targetForPrimary and its
    secondary's to targetForSecondary, brightness times brightnessFactor. Unusable statistics give
    back the same image (no copy); a null image gives null. */
juce::Image remapImageToAccents (const juce::Image& image, const DominantColours& stats, juce::Colour targetForPrimary, juce::Colour targetForSecondary, float brightnessFactor, float hueShiftScale, const ImageJobStop& shouldStop = {});

/** A copy of the image with every pixel's brightness times brightnessFactor (capped) and, for
    images with alpha, its alpha times alphaFactor (clamped). Null gives null. */
juce::Image adjustImageBrightnessAlpha (const juce::Image& image, float brightnessFactor, float alphaFactor, const ImageJobStop& shouldStop = {});
