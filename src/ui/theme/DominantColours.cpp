/*
 * Finds the two strongest hues of a picture and repaints a copy of it around new ones. The
 * analysis sums coloured samples into a ring of hue bins and returns two clusters; the remapping
 * takes those statistics with two target colours and moves each pixel by a blend of the two
 * cluster shifts. Both functions that change pixels work on a private copy through one visitor,
 * which hides the pixel format and asks the stop function before each row. The statistics should
 * come from the picture being remapped, since the shifts are measured from its hues. No state
 * outlives a call.
 */
#include "DominantColours.h"

#include <cmath>
#include <vector>

namespace
{
struct RecolourHsb
{
    float h = 0.0f, s = 0.0f, b = 0.0f;
};

// Converts 0..1 components to hue, saturation and brightness, each 0..1. Black and greys return
// early with hue 0, which also keeps both divisions away from zero. Example: (1, 0.5, 0) gives bb
// - gg = 1 - 0.5, and 0.5 / 6 is a hue of about 0.083.
RecolourHsb recolourToHsb (float r, float g, float b) noexcept
{
    const auto hi = juce::jmax (r, g, b);
    const auto lo = juce::jmin (r, g, b);
    RecolourHsb out;
    out.b = hi;
    if (hi <= 0.0f)
        return out;

    out.s = (hi - lo) / hi;
    if (out.s <= 0.0f)
        return out;

    const auto inv = 1.0f / (hi - lo);
    const auto rr = (hi - r) * inv, gg = (hi - g) * inv, bb = (hi - b) * inv;
    float h;
    // The exact comparison is sound because hi is a copy of one of the three components. Red wins
    // a tie, then green.
    if (juce::exactlyEqual (r, hi))
        h = bb - gg;
    else if (juce::exactlyEqual (g, hi))
        h = 2.0f + rr - bb;
    else
        h = 4.0f + gg - rr;
    h /= 6.0f;
    // Only the red sector goes negative, when blue exceeds green: (1, 0, 0.5) gives -0.083, which
    // becomes 0.917.
    if (h < 0.0f)
        h += 1.0f;
    out.h = h;
    return out;
}

// The inverse of recolourToHsb. Any hue is accepted, as whole turns are dropped first; s and v
// must already be within 0..1.
void recolourFromHsb (float h, float s, float v, float& r, float& g, float& b) noexcept
{
    h = (h - std::floor (h)) * 6.0f;
    // A tiny negative hue can round up to a full turn, making h exactly 6. The limit then picks
    // sector 5 with f = 1, which is still red.
    const auto i = juce::jlimit (0, 5, (int) h);
    const auto f = h - (float) i;
    const auto p = v * (1.0f - s), q = v * (1.0f - s * f), t = v * (1.0f - s * (1.0f - f));
    switch (i)
    {
        case 0:
            r = v;
            g = t;
            b = p;
            break;
        case 1:
            r = q;
            g = v;
            b = p;
            break;
        case 2:
            r = p;
            g = v;
            b = t;
            break;
        case 3:
            r = p;
            g = q;
            b = v;
            break;
        case 4:
            r = t;
            g = p;
            b = v;
            break;
        default:
            r = v;
            g = p;
            b = q;
            break;
    }
}

// Rounds to the nearest byte and clamps, so 0.5 becomes 128 and slight overshoots cannot wrap
// around.
inline juce::uint8 recolourByte (float v) noexcept
{
    return (juce::uint8) juce::jlimit (0, 255, (int) std::lround (v * 255.0f));
}

inline float wrapUnit (float v) noexcept
{
    return v - std::floor (v);
}

// Hue is a ring: 0.95 and 0.05 are 0.1 apart, not 0.9. Both arguments must lie within 0..1.
inline float circularHueDistance (float a, float b) noexcept
{
    const auto d = std::abs (a - b);
    return juce::jmin (d, 1.0f - d);
}

/** Visits every pixel of a private image unpremultiplied, as bytes r, g, b, a, writing back what
    the visitor changes (premultiplied for ARGB; only the alpha of a single-channel image). False
    when stopped between rows. */
template <typename Visit>
bool visitPixelsUnpremultiplied (juce::Image& image, const ImageJobStop& shouldStop, Visit&& visit)
{
    const juce::Image::BitmapData data (image, juce::Image::BitmapData::readWrite);
    const auto format = image.getFormat();

    for (int y = 0; y < data.height; ++y)
    {
        // An empty function tests false, so the default argument means the loop runs to the end.
        // Rows finished before a stop stay changed.
        if (shouldStop && shouldStop())
            return false;

        auto* line = data.getLinePointer (y);
        for (int x = 0; x < data.width; ++x)
        {
            auto* pixel = line + x * data.pixelStride;
            if (format == juce::Image::ARGB)
            {
                auto* p = reinterpret_cast<juce::PixelARGB*> (pixel);
                // Works on a copy, so a pixel the visitor declines keeps its exact bytes;
                // unpremultiplying and premultiplying again could round them differently.
                auto u = *p;
                u.unpremultiply();
                auto r = u.getRed(), g = u.getGreen(), b = u.getBlue(), a = u.getAlpha();
                if (visit (r, g, b, a))
                {
                    // The constructor takes alpha first. Premultiplying uses the alpha the visitor
                    // left, so a changed alpha scales the stored colour too.
                    juce::PixelARGB out (a, r, g, b);
                    out.premultiply();
                    *p = out;
                }
            }
            else if (format == juce::Image::RGB)
            {
                auto* p = reinterpret_cast<juce::PixelRGB*> (pixel);
                auto r = p->getRed(), g = p->getGreen(), b = p->getBlue();
                juce::uint8 a = 255;
                if (visit (r, g, b, a))
                    p->setARGB (255, r, g, b);
            }
            else
            {
                auto* p = reinterpret_cast<juce::PixelAlpha*> (pixel);
                // The visitor sees white here and its colour changes are dropped, so brightness
                // has no effect on a single-channel image.
                juce::uint8 r = 255, g = 255, b = 255, a = p->getAlpha();
                if (visit (r, g, b, a))
                    p->setAlpha (a);
            }
        }
    }
    return true;
}

/** Scales a pixel's HSB brightness by factor (capped at 1), keeping hue and saturation. */
inline void scalePixelBrightness (juce::uint8& r, juce::uint8& g, juce::uint8& b, float factor) noexcept
{
    const auto hi = juce::jmax (r, g, b);
    // Black stays black at any factor, and the division below needs a brightness above zero.
    if (hi == 0)
        return;
    const auto brightness = (float) hi / 255.0f;
    // One common multiplier keeps the ratios between the channels, and the cap applies to the
    // largest. With (200, 80, 40) and factor 2, k is 1 / 0.784 = 1.275, giving (255, 102, 51)
    // instead of a clipped, paler colour.
    const auto k = juce::jmin (brightness * factor, 1.0f) / brightness;
    r = recolourByte ((float) r / 255.0f * k);
    g = recolourByte ((float) g / 255.0f * k);
    b = recolourByte ((float) b / 255.0f * k);
}

// Copying a juce::Image only shares its pixels, so writing through such a copy would alter the
// caller's picture. createCopy gives this job pixels of its own.
juce::Image privateCopy (const juce::Image& image)
{
    auto copy = image.createCopy();
    return copy;
}
} // namespace

// A default cluster has weight 0 and fails, so a picture without coloured samples is refused. The
// saturation limit also matters to the remapping, which divides by both saturations.
bool DominantColours::isUsable() const noexcept
{
    return primary.weight > 0.0f && secondary.weight > 0.0f && primary.saturation > 0.01f && secondary.saturation > 0.01f;
}

namespace DominantColourAnalysis
{
int binOfHue (float hue) noexcept
{
    // Hue 0.5 falls into bin 18. A hue of exactly 1 would give 36, one past the end, and is held
    // at 35.
    return juce::jlimit (0, numHueBins - 1, (int) std::floor (hue * (float) numHueBins));
}

// Bins 1 and 35 differ by 34 but are 2 apart around the ring.
int binDistance (int a, int b) noexcept
{
    const auto d = std::abs (a - b);
    return juce::jmin (d, numHueBins - d);
}

int findStrongestHueBin (const HueBins& bins, int excluded, int minimumDistance) noexcept
{
    int best = -1;
    double bestWeight = 0.0;
    for (int i = 0; i < numHueBins; ++i)
    {
        // The excluded bin is at distance 0 from itself, so any positive minimumDistance rules it
        // out as well.
        if (excluded >= 0 && binDistance (i, excluded) < minimumDistance)
            continue;
        if (bins[(size_t) i].weight > bestWeight)
        {
            bestWeight = bins[(size_t) i].weight;
            best = i;
        }
    }
    return best;
}

// Takes the weighted mean of three adjacent bins, so a hue that straddles a bin border is not cut
// in half. The result is an empty cluster when none of them holds weight.
ColourCluster clusterAroundHueBin (const HueBins& bins, int bin) noexcept
{
    ColourCluster cluster;
    const auto centre = ((double) bin + 0.5) / numHueBins;
    double weight = 0.0, hue = 0.0, saturation = 0.0, brightness = 0.0;

    for (int offset = -1; offset <= 1; ++offset)
    {
        // Adding numHueBins keeps the index from going negative: bin 0 with offset -1 reads bin
        // 35.
        const auto& b = bins[(size_t) ((bin + offset + numHueBins) % numHueBins)];
        if (b.count == 0 || b.weight <= 0.0)
            continue;

        // Brings each mean to the same side of the seam as the centre before averaging. For bin 0,
        // a neighbour at 0.98 counts as -0.02; averaged equally with 0.01 that gives -0.005, which
        // wrapUnit turns into 0.995. Without this the mean would land near 0.5, the opposite hue.
        auto meanHue = b.hueWeight / b.weight;
        if (meanHue - centre > 0.5)
            meanHue -= 1.0;
        else if (centre - meanHue > 0.5)
            meanHue += 1.0;

        weight += b.weight;
        hue += meanHue * b.weight;
        saturation += b.saturationWeight;
        brightness += b.brightnessWeight;
    }

    if (weight <= 0.0)
        return cluster;

    cluster.hue = wrapUnit ((float) (hue / weight));
    cluster.saturation = juce::jlimit (0.0f, 1.0f, (float) (saturation / weight));
    cluster.brightness = juce::jlimit (0.0f, 1.0f, (float) (brightness / weight));
    cluster.weight = (float) weight;
    cluster.colour = juce::Colour::fromHSV (cluster.hue, cluster.saturation, cluster.brightness, 1.0f);
    return cluster;
}
} // namespace DominantColourAnalysis

DominantColours analyseDominantColours (const juce::Image& image)
{
    using namespace DominantColourAnalysis;
    DominantColours result;
    if (!image.isValid())
        return result;

    // Samples are kept beside the bins because the one-hue case has to split them by brightness,
    // which the bin sums can no longer do.
    struct Sample
    {
        float h, s, b, w;
    };
    std::vector<Sample> samples;
    HueBins bins{};

    const juce::Image::BitmapData data (image, juce::Image::BitmapData::readOnly);
    for (int y = 0; y < data.height; y += 4)
    {
        for (int x = 0; x < data.width; x += 4)
        {
            const auto c = data.getPixelColour (x, y);
            const auto hsb = recolourToHsb (c.getFloatRed(), c.getFloatGreen(), c.getFloatBlue());
            // Vivid, bright pixels count most. Greys and near-blacks fall under the limit, as
            // their hue says little: saturation 0.5 with brightness 0.06 weighs 0.03 and is
            // skipped. Alpha plays no part in the weight.
            const auto w = hsb.s * hsb.b;
            if (w < 0.04f)
                continue;

            samples.push_back ({ hsb.h, hsb.s, hsb.b, w });
            auto& bin = bins[(size_t) binOfHue (hsb.h)];
            ++bin.count;
            bin.weight += w;
            bin.hueWeight += (double) hsb.h * w;
            bin.saturationWeight += (double) hsb.s * w;
            bin.brightnessWeight += (double) hsb.b * w;
        }
    }

    const auto d = findStrongestHueBin (bins, -1, 0);
    if (d < 0)
        return result;

    // Three bins apart is the least distance at which the two three-bin clusters share no bin.
    const auto e = findStrongestHueBin (bins, d, 3);
    if (e >= 0)
    {
        const auto clusterD = clusterAroundHueBin (bins, d);
        const auto clusterE = clusterAroundHueBin (bins, e);
        // Orders the pair by brightness, not by weight, since primary must be the darker one. On a
        // tie the stronger bin d becomes primary.
        const auto eIsBrighter = clusterE.brightness >= clusterD.brightness;
        result.primary = eIsBrighter ? clusterD : clusterE;
        result.secondary = eIsBrighter ? clusterE : clusterD;
        return result;
    }

    // One hue: split its samples by brightness into a dark and a bright cluster.
    const auto centre = ((float) d + 0.5f) / (float) numHueBins;
    // Row 0 gathers the dark samples, row 1 the bright ones. The columns are the weight, then hue,
    // saturation and brightness, each times the weight.
    double sums[2][4] = {};
    for (const auto& s : samples)
    {
        if (s.w < 0.04f || circularHueDistance (s.h, centre) > 0.1f)
            continue;
        auto* sum = sums[s.b < 0.35f ? 0 : 1];
        sum[0] += s.w;
        sum[1] += (double) s.h * s.w;
        sum[2] += (double) s.s * s.w;
        sum[3] += (double) s.b * s.w;
    }

    auto clusterOf = [] (const double* sum)
    {
        ColourCluster c;
        // An empty half must leave before the divisions. Its weight of 0 makes isUsable false, so
        // a one-hue picture with only dark or only bright samples is not remapped.
        if (sum[0] <= 0.0)
            return c;
        c.weight = (float) sum[0];
        c.hue = juce::jlimit (0.0f, 1.0f, (float) (sum[1] / sum[0]));
        c.saturation = juce::jlimit (0.0f, 1.0f, (float) (sum[2] / sum[0]));
        c.brightness = juce::jlimit (0.0f, 1.0f, (float) (sum[3] / sum[0]));
        c.colour = juce::Colour::fromHSV (c.hue, c.saturation, c.brightness, 1.0f);
        return c;
    };
    result.primary = clusterOf (sums[0]);
    result.secondary = clusterOf (sums[1]);
    return result;
}

juce::Image remapImageToAccents (const juce::Image& image, const DominantColours& stats, juce::Colour targetForPrimary, juce::Colour targetForSecondary, float brightnessFactor, float hueShiftScale, const ImageJobStop& shouldStop)
{
    if (!image.isValid())
        return {};
    if (!stats.isUsable())
        return image;

    const auto tP = recolourToHsb (targetForPrimary.getFloatRed(), targetForPrimary.getFloatGreen(), targetForPrimary.getFloatBlue());
    const auto tS = recolourToHsb (targetForSecondary.getFloatRed(), targetForSecondary.getFloatGreen(), targetForSecondary.getFloatBlue());
    // Picks the shorter way round the ring, from -0.5 up to 0.5: going from hue 0.95 to 0.05 is
    // -0.9, which becomes +0.1. This must come before the scaling, or a partial shift would take
    // the long way.
    auto wrapHalf = [] (float v)
    { return v - std::floor (v + 0.5f); };
    const auto dP = wrapHalf (tP.h - stats.primary.hue) * hueShiftScale;
    const auto dS = wrapHalf (tS.h - stats.secondary.hue) * hueShiftScale;
    // Saturation moves by ratio, so differences within the picture survive: target 0.9 over
    // cluster 0.6 gives 1.5, and a pixel at 0.4 goes to 0.6.
    const auto rP = tP.s / juce::jmax (stats.primary.saturation, 0.01f);
    const auto rS = tS.s / juce::jmax (stats.secondary.saturation, 0.01f);
    const auto hueP = stats.primary.hue, hueS = stats.secondary.hue;
    const auto f = brightnessFactor;

    auto copy = privateCopy (image);
    // The visitor's result is not used: after a stop the copy holds remapped rows above and
    // original rows below.
    visitPixelsUnpremultiplied (copy, shouldStop, [&] (juce::uint8& r, juce::uint8& g, juce::uint8& b, juce::uint8&)
                                {
                                    const auto hsb = recolourToHsb ((float) r / 255.0f, (float) g / 255.0f, (float) b / 255.0f);
                                    // Hue is unreliable in near-greys and near-blacks; shifting it
                                    // could tint them, so they only change in brightness.
                                    auto greyPath = hsb.s < 0.02f || hsb.b < 0.005f;
                                    float wP = 0.0f, wS = 0.0f;
                                    if (! greyPath)
                                    {
                                        const auto distP = circularHueDistance (hsb.h, hueP);
                                        const auto distS = circularHueDistance (hsb.h, hueS);
                                        // Closeness to each cluster falls off smoothly, about 0.46
                                        // at a hue distance of 0.1 and 0.04 at 0.2, so
                                        // neighbouring hues get similar shifts and no hard edge
                                        // appears.
                                        wP = std::exp (-distP * distP * 78.125f);
                                        wS = std::exp (-distS * distS * 78.125f);
                                        // Hues more than about 0.42 from both clusters belong to
                                        // neither. Sending them down the grey path also keeps the
                                        // division by wP + wS below away from zero.
                                        greyPath = wP + wS <= 1.0e-6f;
                                    }

                                    if (greyPath)
                                    {
                                        if (juce::exactlyEqual (f, 1.0f))
                                            return false;
                                        scalePixelBrightness (r, g, b, f);
                                        return true;
                                    }

                                    // The shares add up to 1. A pixel right on the primary hue,
                                    // with the secondary 0.2 away, takes about 96 % of the primary
                                    // shift and 4 % of the other.
                                    const auto nP = wP / (wP + wS), nS = wS / (wP + wS);
                                    const auto s = juce::jlimit (0.0f, 1.0f, (nS * rS + nP * rP) * hsb.s);
                                    const auto h = wrapUnit (hsb.h + nS * dS + nP * dP);
                                    const auto v = juce::jlimit (0.0f, 1.0f, hsb.b * f);
                                    float fr, fg, fb;
                                    recolourFromHsb (h, s, v, fr, fg, fb);
                                    r = recolourByte (fr);
                                    g = recolourByte (fg);
                                    b = recolourByte (fb);
                                    return true; });
    return copy;
}

juce::Image adjustImageBrightnessAlpha (const juce::Image& image, float brightnessFactor, float alphaFactor, const ImageJobStop& shouldStop)
{
    if (!image.isValid())
        return {};

    auto copy = privateCopy (image);
    const auto changeBrightness = !juce::exactlyEqual (brightnessFactor, 1.0f);
    // An RGB image has no alpha to change, so the factor is ignored there.
    const auto changeAlpha = !juce::exactlyEqual (alphaFactor, 1.0f) && copy.getFormat() != juce::Image::RGB;
    if (!changeBrightness && !changeAlpha)
        return copy;

    visitPixelsUnpremultiplied (copy, shouldStop, [&] (juce::uint8& r, juce::uint8& g, juce::uint8& b, juce::uint8& a)
                                {
                                    if (changeBrightness)
                                        scalePixelBrightness (r, g, b, brightnessFactor);
                                    // The alpha is clamped before the conversion, so factors above
                                    // 1 stop at opaque.
                                    if (changeAlpha)
                                        a = recolourByte (juce::jlimit (0.0f, 1.0f, (float) a / 255.0f * alphaFactor));
                                    return true; });
    return copy;
}
