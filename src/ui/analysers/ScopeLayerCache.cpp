/*
 * Keeps the unchanging parts of a stereo scope in two images and supplies the drawing steps for
 * them. The caller passes its size and scale to prepare; a true result means both images are blank
 * and have to be drawn again, usually through drawInComponentUnits with the fill, grid and outline
 * helpers. drawStretched then puts a layer on screen at component size. Those helpers are static
 * and read their colours from Palette on each call, so a palette change reaches the images only
 * through the signature that prepare compares.
 */
#include "ScopeLayerCache.h"

#include "ui/theme/PaletteColours.h"

#include <cmath>

std::uint32_t ScopeLayerCache::paletteSignature() noexcept
{
    // The factors keep equal colours from cancelling out under the XOR and make it matter which
    // colour holds which role.
    const std::uint32_t shade = Palette::get (Palette::shadeFill).getARGB();
    const std::uint32_t grid = Palette::get (Palette::polarGrid).getARGB();
    const std::uint32_t deep = Palette::get (Palette::analyserAccentDeep).getARGB();
    return shade ^ ((grid * 0x9E3779B1u) ^ (deep * 0x9E37u));
}

bool ScopeLayerCache::prepare (int w, int h, float newScale)
{
    if (w <= 0 || h <= 0)
        return false;

    const auto s = newScale > 0.0f ? newScale : 1.0f;
    const auto sig = paletteSignature();
    // The validity test comes first because release clears only the images: the same size and
    // scale must still rebuild after it.
    if (backgroundImage.isValid() && w == width && h == height && juce::exactlyEqual (s, scale) && sig == signature)
        return false;

    width = w;
    height = h;
    scale = s;
    signature = sig;
    // A 100 x 40 component at scale 1.25 gets 125 x 50 pixels; the floor of 1 keeps a tiny scaled
    // size from rounding to an image without pixels.
    const auto pw = juce::jmax (1, juce::roundToInt ((float) w * s));
    const auto ph = juce::jmax (1, juce::roundToInt ((float) h * s));
    backgroundImage = juce::Image (juce::Image::ARGB, pw, ph, true);
    overlayImage = juce::Image (juce::Image::ARGB, pw, ph, true);
    ++rebuilds;
    return true;
}

void ScopeLayerCache::drawStretched (juce::Graphics& g, const juce::Image& layer, int w, int h)
{
    if (layer.isValid())
        g.drawImage (layer, juce::Rectangle<float> ((float) w, (float) h), juce::RectanglePlacement::stretchToFit);
}

void ScopeLayerCache::drawInComponentUnits (juce::Image& layer, float s, const std::function<void (juce::Graphics&)>& draw)
{
    juce::Graphics g (layer);
    // With a scale of 1.25, x = 100 in component units lands on pixel 125, the right edge of the
    // layer that prepare made.
    g.addTransform (juce::AffineTransform::scale (s));
    draw (g);
}

void ScopeLayerCache::fillBody (juce::Graphics& g, const juce::Path& shape, juce::Point<float> top, juce::Point<float> bottom)
{
    const auto shade = Palette::get (Palette::shadeFill);
    juce::ColourGradient gradient (shade.withAlpha ((std::uint8_t) 76), top, shade.withAlpha ((std::uint8_t) 20), bottom, false);
    gradient.addColour (0.4, Palette::get (Palette::analyserAccentDeep).withAlpha ((std::uint8_t) 18));
    gradient.addColour (1.0, shade.withAlpha ((std::uint8_t) 46));
    g.setGradientFill (gradient);
    g.fillPath (shape);
}

void ScopeLayerCache::fillInnerShade (juce::Graphics& g, const juce::Path& shape, juce::Point<float> from, juce::Point<float> to, std::uint8_t alpha)
{
    const auto shade = Palette::get (Palette::shadeFill);
    // The saved state ends the clip with this call, so the caller's later drawing is not cut to
    // the shape.
    juce::Graphics::ScopedSaveState saved (g);
    g.reduceClipRegion (shape);
    g.setGradientFill (juce::ColourGradient (shade.withAlpha ((std::uint8_t) 0), from, shade.withAlpha (alpha), to, false));
    g.fillPath (shape);
}

void ScopeLayerCache::strokeOutline (juce::Graphics& g, const juce::Path& shape)
{
    g.setColour (Palette::get (Palette::shadeFill).withAlpha ((std::uint8_t) 122));
    g.strokePath (shape, juce::PathStrokeType (2.4f, juce::PathStrokeType::curved, juce::PathStrokeType::rounded), juce::AffineTransform::translation (0.0f, 0.8f));
    g.setColour (Palette::get (Palette::polarGrid).withAlpha ((std::uint8_t) 184));
    g.strokePath (shape, juce::PathStrokeType (1.05f, juce::PathStrokeType::curved, juce::PathStrokeType::rounded));
}

void ScopeLayerCache::drawHalfDiscGrid (juce::Graphics& g, const juce::Path& halfDisc, float cx, float cy, float r)
{
    // Spoke ends this far out come from an overflow and are not drawn.
    constexpr float coordinateLimit = 1073741824.0f; // 2^30
    constexpr auto halfPi = juce::MathConstants<float>::halfPi;

    juce::Graphics::ScopedSaveState saved (g);
    g.reduceClipRegion (halfDisc);

    const auto grid = Palette::get (Palette::polarGrid);
    const auto gridAlpha = (std::uint8_t) 119; // 0.468
    for (const auto ring : { 1, 2, 3, 4 })
    {
        const auto f = 0.25f * (float) ring;
        juce::Path arc;
        // JUCE measures arc angles clockwise from twelve o'clock, so this range is the upper half;
        // a radius of 100 gives rings at 25, 50, 75 and 100.
        arc.addCentredArc (cx, cy, f * r, f * r, 0.0f, -halfPi, halfPi, true);
        g.setColour (grid.withAlpha (ring == 4 ? (std::uint8_t) 184 : gridAlpha)); // the rim stronger
        g.strokePath (arc, juce::PathStrokeType (0.5f, juce::PathStrokeType::mitered, juce::PathStrokeType::butt));
    }

    g.setColour (grid.withAlpha (gridAlpha));
    for (const auto degrees : { 0.0f, 45.0f, 90.0f, 135.0f, 180.0f })
    {
        const auto theta = juce::degreesToRadians (degrees);
        const auto x = cx + std::cos (theta) * r;
        // Here the angle runs anticlockwise from the right, and y is subtracted because it grows
        // downwards: 90 degrees ends at (cx, cy - r).
        const auto y = cy - std::sin (theta) * r;
        if (std::isfinite (x) && std::isfinite (y) && std::abs (x) < coordinateLimit && std::abs (y) < coordinateLimit)
            g.drawLine (cx, cy, x, y, 0.8f);
    }

    g.setColour (grid.withAlpha ((std::uint8_t) 133)); // 0.52
    g.drawLine (cx - r, cy, cx + r, cy, 0.8f);
}

void ScopeLayerCache::release() noexcept
{
    backgroundImage = {};
    overlayImage = {};
}
