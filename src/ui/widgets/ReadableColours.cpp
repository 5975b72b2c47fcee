/*
 * Measures how well a colour reads on a background and replaces it when it falls short. A Fill is
 * a list of opaque samples; stacking translucent layers composites them onto each sample, and
 * worstContrast judges an ink by the sample it reads worst on. readableColour switches to another
 * text colour, nearestReadableShade shifts brightness and saturation, and dimmedColour raises the
 * alpha. The last two fall back on readableColour, which returns its best candidate when none
 * reaches the ratio. On an empty fill all three return the colour asked for.
 */
#include "ReadableColours.h"

#include "DialogPillButtonLookAndFeel.h"

#include "ui/theme/PaletteConstants.h"

#include <cmath>

namespace Readable
{
namespace
{
    // Samples along the sampled stretch of a gradient: its ends and three points between
    // them, so a gradient whose brightness bends is still judged where it is worst.
    constexpr int gradientSamples = 5;

    float linearChannel (float c) noexcept
    {
        // Undoes the sRGB curve, because luminance is a weighted sum of linear light: a channel of
        // 0.5 becomes about 0.214.
        return c <= 0.04045f ? c / 12.92f : std::pow ((c + 0.055f) / 1.055f, 2.4f);
    }

    juce::Colour opaque (juce::Colour c) noexcept { return c.withAlpha ((juce::uint8) 0xFF); }

    juce::Colour otherTextColour (juce::Colour chosen, float alpha)
    {
        const auto light = juce::Colour (Palette::Fixed::autoTextLight);
        const auto dark = juce::Colour (Palette::Fixed::autoTextDark);
        // Compared as opaque colours, since the chosen one may carry the caller's alpha and would
        // then never equal the light constant.
        return (opaque (chosen) == light ? dark : light).withAlpha (alpha);
    }
} // namespace

float relativeLuminance (juce::Colour colour) noexcept
{
    return 0.2126f * linearChannel (colour.getFloatRed())
           + 0.7152f * linearChannel (colour.getFloatGreen())
           + 0.0722f * linearChannel (colour.getFloatBlue());
}

float contrastRatio (juce::Colour a, juce::Colour b) noexcept
{
    const auto la = relativeLuminance (a);
    const auto lb = relativeLuminance (b);
    // The larger luminance goes on top, so the order of the arguments does not matter. The 0.05
    // keeps the divisor above zero and sets the ceiling: white on black gives 1.05 / 0.05 = 21.
    return (juce::jmax (la, lb) + 0.05f) / (juce::jmin (la, lb) + 0.05f);
}

//==============================================================================
Fill::Fill (juce::Colour c)
    : colours{ opaque (c) }
{
}

// Alpha is discarded, not blended: a translucent paint has to be added through over or
// gradientOver to count as a layer.
Fill::Fill (std::initializer_list<juce::Colour> samples)
{
    colours.reserve (samples.size());
    for (const auto c : samples)
        colours.push_back (opaque (c));
}

Fill Fill::over (const Fill& beneath, juce::Colour layer)
{
    Fill result;
    result.colours.reserve (beneath.colours.size());
    for (const auto c : beneath.colours)
        result.colours.push_back (c.overlaidWith (layer));
    return result;
}

Fill Fill::gradientOver (const Fill& beneath, juce::Colour from, juce::Colour to, float fromProportion, float toProportion)
{
    // Any gradient point may lie over any sample beneath, so all pairs are kept: 2 samples beneath
    // give 10 in the result.
    Fill result;
    result.colours.reserve (beneath.colours.size() * (size_t) gradientSamples);
    for (const auto c : beneath.colours)
        for (int i = 0; i < gradientSamples; ++i)
        {
            // Only the given stretch of the gradient is sampled: from 0.2 to 0.6 the points are
            // 0.2, 0.3, 0.4, 0.5 and 0.6.
            const auto t = juce::jmap ((float) i / (float) (gradientSamples - 1), fromProportion, toProportion);
            result.colours.push_back (c.overlaidWith (from.interpolatedWith (to, t)));
        }
    return result;
}

// Joins two backgrounds, so that an ink has to read on both.
Fill Fill::operator+ (const Fill& other) const
{
    auto result = *this;
    result.colours.insert (result.colours.end(), other.colours.begin(), other.colours.end());
    return result;
}

float Fill::worstContrast (juce::Colour ink) const noexcept
{
    // Starts at the highest ratio two colours can have, which is also the answer for an empty
    // fill. Each ink is laid over the sample first, so a translucent one is judged as it will
    // appear.
    auto worst = 21.0f;
    for (const auto c : colours)
        worst = juce::jmin (worst, contrastRatio (c.overlaidWith (ink), c));
    return worst;
}

// A plain mean of the stored channel values. readableColour uses it only to choose which text
// colour to try first; the samples themselves decide what passes.
juce::Colour Fill::average() const noexcept
{
    if (colours.empty())
        return juce::Colours::black;

    float r = 0.0f, g = 0.0f, b = 0.0f;
    for (const auto c : colours)
    {
        r += c.getFloatRed();
        g += c.getFloatGreen();
        b += c.getFloatBlue();
    }
    const auto n = (float) colours.size();
    return juce::Colour::fromFloatRGBA (r / n, g / n, b / n, 1.0f);
}

//==============================================================================
juce::Colour readableColour (juce::Colour preferred, const Fill& fill, float minimumRatio)
{
    if (fill.isEmpty() || fill.worstContrast (preferred) >= minimumRatio)
        return preferred;

    const auto alpha = preferred.getFloatAlpha();
    const auto contrasting = contrastingTextColour (fill.average(), alpha);
    // The order is the preference, as the first candidate to pass is returned: both text colours
    // at the caller's alpha, then both opaque, then pure black and white.
    const juce::Colour candidates[] = { contrasting,
                                        otherTextColour (contrasting, alpha),
                                        contrasting.withAlpha (1.0f),
                                        otherTextColour (contrasting, 1.0f),
                                        juce::Colours::black,
                                        juce::Colours::white };

    auto best = candidates[0];
    auto bestRatio = 0.0f;
    for (const auto candidate : candidates)
    {
        const auto ratio = fill.worstContrast (candidate);
        if (ratio >= minimumRatio)
            return candidate;
        // Ratios are at least 1, so the first candidate always replaces the initial 0; on a tie
        // the earlier one stays.
        if (ratio > bestRatio)
        {
            best = candidate;
            bestRatio = ratio;
        }
    }
    return best;
}

juce::Colour nearestReadableShade (juce::Colour colour, const Fill& fill, float minimumRatio)
{
    if (fill.isEmpty() || fill.worstContrast (colour) >= minimumRatio)
        return colour;

    // Heads for whichever of white or black has the better worst case, not for the end nearer to
    // the colour.
    const auto lighter = fill.worstContrast (juce::Colours::white) >= fill.worstContrast (juce::Colours::black);
    const auto hue = colour.getHue();
    const auto saturation = colour.getSaturation();
    const auto brightness = colour.getBrightness();
    const auto alpha = colour.getFloatAlpha();

    // One path from the colour to its end: along the first half the brightness and the alpha
    // reach theirs; towards white the second half then takes the saturation away.
    const auto at = [&] (float t)
    {
        // Towards white t runs to 2: at 0.5 a brightness of 0.4 becomes 0.7, and at 1.5 the
        // brightness is full and half the saturation is gone. Towards black it stops at 1, where
        // zero brightness is black whatever the saturation.
        const auto first = juce::jmin (t, 1.0f);
        const auto second = juce::jlimit (0.0f, 1.0f, t - 1.0f);
        const auto b = brightness + ((lighter ? 1.0f : 0.0f) - brightness) * first;
        const auto s = lighter ? saturation * (1.0f - second) : saturation;
        return juce::Colour::fromHSV (hue, s, b, alpha + (1.0f - alpha) * first);
    };

    const auto end = lighter ? 2.0f : 1.0f;
    // The end of the path is opaque white or black. The search below relies on it passing, so a
    // failure here goes to readableColour instead.
    if (fill.worstContrast (at (end)) < minimumRatio)
        return readableColour (colour, fill, minimumRatio);

    // The contrast grows along the path: halving the step finds the least move that reads.
    auto low = 0.0f, high = end;
    // high has been measured as passing at every step, which is why it is returned and not the
    // last midpoint. Twenty halvings bring a span of 2 down to about 0.000002.
    for (int i = 0; i < 20; ++i)
    {
        const auto mid = 0.5f * (low + high);
        (fill.worstContrast (at (mid)) >= minimumRatio ? high : low) = mid;
    }
    return at (high);
}

juce::Colour dimmedColour (juce::Colour colour, float alpha, const Fill& fill, float minimumRatio)
{
    const auto asked = colour.withAlpha (alpha);
    if (fill.isEmpty() || fill.worstContrast (asked) >= minimumRatio)
        return asked;
    // When even the opaque colour falls short, the colour itself has to change, and the requested
    // dimming is dropped.
    if (fill.worstContrast (colour.withAlpha (1.0f)) < minimumRatio)
        return readableColour (colour.withAlpha (1.0f), fill, minimumRatio);

    // The contrast grows with the alpha: the least alpha byte that reads lies between the one
    // asked for, which does not, and the full one, which does.
    auto low = (int) asked.getAlpha(), high = 255;
    // Stops when low and high are neighbouring bytes. An asked alpha of 0.4 is byte 102, so the
    // first try is (102 + 255) / 2 = 178.
    while (high - low > 1)
    {
        const auto middle = (low + high) / 2;
        if (fill.worstContrast (colour.withAlpha ((juce::uint8) middle)) >= minimumRatio)
            high = middle;
        else
            low = middle;
    }
    return colour.withAlpha ((juce::uint8) high);
}

juce::Colour textColour (juce::Colour preferred, const Fill& fill)
{
    return readableColour (preferred, fill, textRatio);
}

juce::Colour graphicColour (juce::Colour preferred, const Fill& fill)
{
    return readableColour (preferred, fill, graphicRatio);
}
} // namespace Readable
