/*
 * Paints a hero frame back to front: base fill, artwork, two glows, logo mark. draw fills the
 * target in the caller's coordinates, then adds a transform, so that everything after it is placed
 * in canvas units. The artwork passes through shrinkForScale first, and its placement is corrected
 * for the lost pixels. The logo path is extracted from the embedded SVG on first use and kept;
 * everything else comes from the arguments and constants.
 */
#include "HeroBackgroundRenderer.h"

#include "BinaryData.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>

namespace
{
struct HeroGlowStop
{
    float position;
    float alpha;
};

// Alphas apply at a glow intensity of 1 and fall slowly near the centre and the rim, faster in
// between. The first row must stay at position 0 and the last at 1 with alpha 0, so that the glow
// fades out fully at its radius.
constexpr std::array<HeroGlowStop, 13> heroGlowStops{ {
    { 0.0f, 0.1961f },
    { 0.3665f, 0.1945f },
    { 0.4275f, 0.1905f },
    { 0.4915f, 0.1788f },
    { 0.5475f, 0.1624f },
    { 0.606f, 0.1401f },
    { 0.681f, 0.1046f },
    { 0.758f, 0.0644f },
    { 0.8405f, 0.0311f },
    { 0.879f, 0.0202f },
    { 0.9355f, 0.0081f },
    { 0.998f, 0.0002f },
    { 1.0f, 0.0f },
} };

// Clamps before rounding, so the cast cannot wrap: 0.1961 gives 50, 0.0002 gives 0, and 1.3 gives
// 255.
juce::uint8 heroAlphaByte (float a) noexcept
{
    return a <= 0.0f ? 0 : (a >= 1.0f ? 255 : (juce::uint8) juce::roundToInt (a * 255.0f));
}

/** Halves an image (integer halves, high quality). */
juce::Image heroHalved (const juce::Image& image)
{
    // An odd side loses its last half pixel (101 becomes 50), and the lower limit of 1 keeps a
    // one-pixel side from becoming an empty image.
    const auto w = juce::jmax (1, image.getWidth() / 2), h = juce::jmax (1, image.getHeight() / 2);
    juce::Image half (image.getFormat() == juce::Image::RGB ? juce::Image::RGB : juce::Image::ARGB, w, h, true);
    juce::Graphics g (half);
    g.setImageResamplingQuality (juce::Graphics::highResamplingQuality);
    g.drawImage (image, half.getBounds().toFloat(), juce::RectanglePlacement::stretchToFit);
    return half;
}

/** Visits an element and its children depth first, keeping the path of the largest area. */
void visitLogoElement (const juce::XmlElement& element, float& bestArea, juce::Path& best)
{
    // bestArea and best are shared by the whole recursion. The path data is measured as written,
    // without transform attributes of the element or its parents, and a path with a flat bounding
    // box never beats the starting area of 0.
    if (element.hasTagName ("path") && element.hasAttribute ("d"))
    {
        // Plain path data: absolute and relative commands, no units that depend on the viewport.
        auto path = juce::Drawable::parseSVGPath (element.getStringAttribute ("d"));
        const auto bounds = path.getBounds();
        const auto area = bounds.getWidth() * bounds.getHeight();
        if (area > bestArea)
        {
            bestArea = area;
            best = path;
        }
    }

    for (auto* child : element.getChildIterator())
        visitLogoElement (*child, bestArea, best);
}
} // namespace

namespace HeroBackground
{
juce::Path Renderer::findLargestPath (const juce::XmlElement& svg)
{
    float bestArea = 0.0f;
    juce::Path best;
    visitLogoElement (svg, bestArea, best);
    // Even-odd filling lets an inner outline cut a hole whatever its direction. It is set after
    // the walk because assigning a path to best also replaces its winding rule.
    best.setUsingNonZeroWinding (false);
    return best;
}

juce::Image Renderer::shrinkForScale (const juce::Image& artwork, float& pixelsPerArtworkPixel)
{
    auto image = artwork;
    // A 4000 x 1000 image at 0.2 becomes 2000 x 500 at 0.4, then 1000 x 250 at 0.8, where the loop
    // ends. The caller's scale is changed along with it.
    while (pixelsPerArtworkPixel < 0.5f && image.getWidth() > 64 && image.getHeight() > 16)
    {
        image = heroHalved (image);
        pixelsPerArtworkPixel *= 2.0f;
    }
    return image;
}

const juce::Path& Renderer::getLogoMarkPath()
{
    // If the SVG does not parse, the empty path is kept for the whole run and draw leaves the mark
    // out.
    static const juce::Path mark = []
    {
        const auto text = juce::String::fromUTF8 (BinaryData::Logo_R_PDF_svg, BinaryData::Logo_R_PDF_svgSize);
        if (auto xml = juce::parseXML (text))
            return findLargestPath (*xml);
        return juce::Path();
    }();
    return mark;
}

void Renderer::drawGlow (juce::Graphics& g, juce::Rectangle<float> rect, juce::Point<float> centre, float rx, float ry, const Style& style)
{
    if (style.glowIntensity <= 0.0f)
        return;

    const auto base = boosted (style.glowColour, style.brightnessBoost);
    juce::ColourGradient gradient (base.withAlpha (heroAlphaByte (juce::jlimit (0.0f, 1.0f, heroGlowStops[0].alpha * style.glowIntensity))),
                                   centre,
                                   base.withAlpha ((juce::uint8) 0),
                                   { centre.x, centre.y + ry },
                                   true);
    // The two colours from the constructor go; the table then supplies the stops, including the
    // one a gradient needs at position 0.
    gradient.clearColours();
    for (const auto& stop : heroGlowStops)
        gradient.addColour (stop.position, base.withAlpha (heroAlphaByte (juce::jlimit (0.0f, 1.0f, stop.alpha * style.glowIntensity))));

    juce::FillType fill (gradient);
    // The radial gradient is a circle of radius ry, so an ellipse comes from stretching it in x
    // about its centre. For radii 1844.95 and 1627.67 the stretch is about 1.13, and the offset
    // keeps centre.x where it is.
    if (std::abs (rx - ry) > 0.01f)
    {
        const auto stretch = rx / ry;
        fill.transform = juce::AffineTransform (stretch, 0.0f, centre.x - stretch * centre.x, 0.0f, 1.0f, 0.0f);
    }
    g.setFillType (fill);
    g.fillRect (rect);
}

void Renderer::draw (juce::Graphics& g, juce::Rectangle<float> area, const Style& style, const juce::Image& artwork)
{
    if (area.getWidth() <= 0.0f || area.getHeight() <= 0.0f)
        return;

    const juce::Graphics::ScopedSaveState outer (g);
    g.reduceClipRegion (area.toNearestInt());
    g.setColour (boosted (style.backgroundColour, style.brightnessBoost));
    g.fillRect (area);

    const auto sx = area.getWidth() / canvasWidth, sy = area.getHeight() / canvasHeight;
    // Mirroring puts canvas x = 0 at the right edge of the area and runs leftwards; the shift by
    // the full scaled width brings the picture back inside.
    const auto canvas = style.mirrored ? juce::AffineTransform (-sx, 0.0f, area.getX() + sx * canvasWidth, 0.0f, sy, area.getY())
                                       : juce::AffineTransform (sx, 0.0f, area.getX(), 0.0f, sy, area.getY());
    g.addTransform (canvas);

    if (artwork.isValid())
    {
        const auto& art = style.art;
        float t, u, x0, y0;
        auto image = artwork;
        if (art.fixedScale > 0.0f)
        {
            t = u = art.fixedScale;
            x0 = art.fixedX;
            y0 = art.fixedY;
        }
        else
        {
            // Cancels the canvas's uneven stretch: with sx 0.5 and sy 0.25, A is 2, so an artwork
            // pixel measures t * 0.5 both ways on the target.
            const auto A = art.keepAspect ? juce::jmax (sx / juce::jmax (sy, 0.0001f), 0.01f) : 1.0f;
            t = art.widthFactor * canvasWidth / (float) juce::jmax (image.getWidth(), 1);
            u = t * A;
            x0 = art.xOffset;
            // Puts the image's lower edge at canvasHeight + A * bottomOffset, so a positive offset
            // pushes that much of it below the canvas, where the clip cuts it off. It needs the
            // height before any halving.
            y0 = canvasHeight - (float) image.getHeight() * u + A * art.bottomOffset;
        }

        // Far below its size, high-quality resampling of the full artwork is slow: halve it first.
        const auto originalWidth = (float) image.getWidth();
        auto s = t * sx;
        image = shrinkForScale (image, s);
        // Taken from the real widths, not from the number of halvings: 1001 pixels halved to 500
        // give 2.002, which keeps the covered width unchanged.
        const auto shrink = originalWidth / (float) image.getWidth();
        t *= shrink;
        u *= shrink;

        // A second flip cancels the canvas's own, so this artwork lands just where it would
        // without mirroring, while the glows and the mark still change sides.
        if (style.mirrored && art.unmirror)
        {
            x0 = canvasWidth - x0;
            t = -t;
        }

        g.setImageResamplingQuality (juce::Graphics::highResamplingQuality);
        g.drawImageTransformed (image, juce::AffineTransform (t, 0.0f, x0, 0.0f, u, y0));
    }

    const juce::Rectangle<float> whole (0.0f, 0.0f, canvasWidth, canvasHeight);
    drawGlow (g, whole, { 2823.27f, 2277.92f }, 1844.95f, 1627.67f, style);
    drawGlow (g, whole, { 295.64f, 1500.63f }, 1546.51f, 1546.51f, style);

    const auto& mark = getLogoMarkPath();
    if (style.logoIntensity > 0.0f && !mark.isEmpty())
    {
        const juce::Graphics::ScopedSaveState logoState (g);
        g.reduceClipRegion (juce::Rectangle<int> (0, 0, 1568, 1374));
        // The order matters: scaling and rotating happen about the path's origin, and the
        // translation is then in canvas units. The gradient's end points go through the same
        // transform, so the colours stay fixed to the mark.
        const auto T = juce::AffineTransform::scale (33.761742f).rotated (-0.725074f).translated (-618.055f, 377.967f);
        const auto alpha = heroAlphaByte (style.logoIntensity);
        const auto end = boosted (style.logoEndColour, style.brightnessBoost).withAlpha (alpha);
        const auto start = boosted (style.logoStartColour, style.brightnessBoost).withAlpha (alpha);
        auto p1 = juce::Point<float> (27.8022f, 53.1726f).transformedBy (T);
        auto p2 = juce::Point<float> (26.8688f, -0.2992f).transformedBy (T);
        g.setGradientFill (juce::ColourGradient (end, p1, start, p2, false));
        // The path is copied because the original is shared by all draws and must stay
        // untransformed.
        auto path = mark;
        path.applyTransform (T);
        g.fillPath (path);
    }
}
} // namespace HeroBackground
