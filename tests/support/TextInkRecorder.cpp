/*
 * Every drawing call is passed on to a software renderer that paints the same image, so recording
 * does not alter the picture. Calls that change the transform, fill, saved state or transparency
 * layer are also mirrored on a stack of states, because placing and colouring glyphs needs values
 * this code keeps for itself. Clip and font are not mirrored but asked of the renderer. When
 * glyphs are drawn, their outlines are mapped through the mirrored transform, and the image is
 * read before and after the draw to measure contrast. Saves and restores must be paired, as for
 * any graphics context, or the mirrored state stops matching the renderer's.
 */
#include "TextInkRecorder.h"

#include "ui/widgets/ReadableColours.h"

#include <algorithm>
#include <cmath>

namespace
{
constexpr juce::juce_wchar ellipsisCharacter = 0x2026;

// A pixel counts as covered by a run when the drawing moved its colour by more than this (sum of
// the three channels, 0..765): antialiased edges faint enough to stay below it do not decide
// whether a text reads.
constexpr int coveredChannelChange = 24;

// The contrast a run reaches is the one that all but this share of its covered pixels reach, so a
// stray pixel of grain or a neighbour's outline does not decide it.
constexpr float contrastPercentile = 0.05f;

/** The colours an ink can take on its way across a fill: one for a plain colour, the stops of a
    gradient; none for an image fill. */
std::vector<juce::Colour> inkColours (const juce::FillType& fill)
{
    // A fill's opacity is the alpha of its colour: a plain colour is painted as it is (applying
    // the opacity again would count its alpha twice); a gradient's stops are scaled by it.
    std::vector<juce::Colour> colours;
    const auto opacity = fill.getOpacity();
    // A plain colour with alpha 0.5 goes in with alpha 0.5, while a gradient stop with alpha 0.5
    // under a fill opacity of 0.5 goes in with 0.25.
    if (fill.isColour())
        colours.push_back (fill.colour);
    else if (fill.isGradient())
        for (int i = 0; i < fill.gradient->getNumColours(); ++i)
            colours.push_back (fill.gradient->getColour (i).withMultipliedAlpha (opacity));
    // An empty list tells drawGlyphs that there is no ink colour to compare, so such a run keeps a
    // contrast of 0 and no covered pixels.
    return colours;
}

juce::Rectangle<float> transformedBounds (juce::Rectangle<float> r, const juce::AffineTransform& t)
{
    return r.transformedBy (t);
}
} // namespace

// The result is the larger of the two axis overhangs, not their sum. With a clip spanning x 0 to
// 100 and ink spanning -3 to 104, the sides stick out by 3 and 4, so dx is 4.
float DrawnTextRun::overhang() const noexcept
{
    const auto c = clip.toFloat();
    const auto dx = juce::jmax (0.0f, c.getX() - ink.getX(), ink.getRight() - c.getRight());
    const auto dy = juce::jmax (0.0f, c.getY() - ink.getY(), ink.getBottom() - c.getBottom());
    return juce::jmax (dx, dy);
}

// A juce::Image is a shared handle to its pixels, so the copy kept here sees what the renderer
// paints into the target.
TextInkRecorder::TextInkRecorder (const juce::Image& target)
    : image (target)
    , renderer (target)
{
}

TextInkRecorder::~TextInkRecorder() = default;

void TextInkRecorder::setOrigin (juce::Point<int> o)
{
    // The new offset applies before the transform already in force: under a scale of 2, an origin
    // of (10, 0) puts the local point 0 at x 20 in the image.
    stack.back().transform = juce::AffineTransform::translation (o).followedBy (stack.back().transform);
    renderer.setOrigin (o);
}

void TextInkRecorder::addTransform (const juce::AffineTransform& t)
{
    stack.back().transform = t.followedBy (stack.back().transform);
    renderer.addTransform (t);
}

float TextInkRecorder::getPhysicalPixelScaleFactor() const { return renderer.getPhysicalPixelScaleFactor(); }
bool TextInkRecorder::clipToRectangle (const juce::Rectangle<int>& r) { return renderer.clipToRectangle (r); }
bool TextInkRecorder::clipToRectangleList (const juce::RectangleList<int>& r) { return renderer.clipToRectangleList (r); }
void TextInkRecorder::excludeClipRectangle (const juce::Rectangle<int>& r) { renderer.excludeClipRectangle (r); }
void TextInkRecorder::clipToPath (const juce::Path& p, const juce::AffineTransform& t) { renderer.clipToPath (p, t); }
void TextInkRecorder::clipToImageAlpha (const juce::Image& i, const juce::AffineTransform& t) { renderer.clipToImageAlpha (i, t); }
bool TextInkRecorder::clipRegionIntersects (const juce::Rectangle<int>& r) { return renderer.clipRegionIntersects (r); }
juce::Rectangle<int> TextInkRecorder::getClipBounds() const { return renderer.getClipBounds(); }
bool TextInkRecorder::isClipEmpty() const { return renderer.isClipEmpty(); }

void TextInkRecorder::saveState()
{
    stack.push_back (stack.back());
    renderer.saveState();
}

void TextInkRecorder::restoreState()
{
    // The bottom entry is never popped, so stack.back() stays valid even after an unmatched
    // restore.
    if (stack.size() > 1)
        stack.pop_back();
    renderer.restoreState();
}

void TextInkRecorder::beginTransparencyLayer (float opacity)
{
    auto layer = stack.back();
    // The count is raised in the pushed copy only, so nested layers add up and the matching pop
    // brings back the outer count.
    ++layer.layers;
    stack.push_back (layer);
    renderer.beginTransparencyLayer (opacity);
}

void TextInkRecorder::endTransparencyLayer()
{
    if (stack.size() > 1)
        stack.pop_back();
    renderer.endTransparencyLayer();
}

void TextInkRecorder::setFill (const juce::FillType& f)
{
    stack.back().fill = f;
    renderer.setFill (f);
}

void TextInkRecorder::setOpacity (float o)
{
    stack.back().fill.setOpacity (o);
    renderer.setOpacity (o);
}

void TextInkRecorder::setInterpolationQuality (juce::Graphics::ResamplingQuality q) { renderer.setInterpolationQuality (q); }
void TextInkRecorder::fillRect (const juce::Rectangle<int>& r, bool replace) { renderer.fillRect (r, replace); }
void TextInkRecorder::fillRect (const juce::Rectangle<float>& r) { renderer.fillRect (r); }
void TextInkRecorder::fillRectList (const juce::RectangleList<float>& r) { renderer.fillRectList (r); }
void TextInkRecorder::fillPath (const juce::Path& p, const juce::AffineTransform& t) { renderer.fillPath (p, t); }
void TextInkRecorder::strokePath (const juce::Path& p, const juce::PathStrokeType& s, const juce::AffineTransform& t) { renderer.strokePath (p, s, t); }
void TextInkRecorder::drawImage (const juce::Image& i, const juce::AffineTransform& t) { renderer.drawImage (i, t); }
void TextInkRecorder::drawLine (const juce::Line<float>& l) { renderer.drawLine (l); }
void TextInkRecorder::setFont (const juce::Font& f) { renderer.setFont (f); }
const juce::Font& TextInkRecorder::getFont() { return renderer.getFont(); }

void TextInkRecorder::drawRoundedRectangle (const juce::Rectangle<float>& r, float c, float t)
{
    // Placed as the renderer places it: the corner is clamped to half the shorter side, and the
    // stroke scales with the drawing.
    const auto& transform = stack.back().transform;
    // Zero off-diagonal terms mean the axes stay aligned, so the transformed rectangle is the true
    // outline and not merely a box around it.
    if (juce::exactlyEqual (transform.mat01, 0.0f) && juce::exactlyEqual (transform.mat10, 0.0f) && !renderer.isClipEmpty())
    {
        const auto scale = juce::jmin (std::abs (transform.mat00), std::abs (transform.mat11));
        // For a 40 by 10 rectangle, a requested corner of 8 becomes 5, and at a scale of 2 it is
        // recorded as 10.
        const auto corner = juce::jmin (c, r.getWidth() / 2.0f, r.getHeight() / 2.0f);
        // The number of runs so far ties outlines to text: an outline with 3 here was drawn after
        // the run of order 2 and before that of order 3.
        recordedOutlines.push_back ({ r.transformedBy (transform), corner * scale, t * scale, (int) recorded.size() });
    }
    renderer.drawRoundedRectangle (r, c, t);
}

void TextInkRecorder::fillRoundedRectangle (const juce::Rectangle<float>& r, float c) { renderer.fillRoundedRectangle (r, c); }
void TextInkRecorder::drawEllipse (const juce::Rectangle<float>& r, float t) { renderer.drawEllipse (r, t); }
void TextInkRecorder::fillEllipse (const juce::Rectangle<float>& r) { renderer.fillEllipse (r); }
uint64_t TextInkRecorder::getFrameId() const { return renderer.getFrameId(); }

void TextInkRecorder::drawGlyphs (juce::Span<const uint16_t> glyphs, juce::Span<const juce::Point<float>> positions, const juce::AffineTransform& t)
{
    const auto& state = stack.back();
    const auto& font = renderer.getFont();
    const auto typeface = font.getTypefacePtr();
    // These calls are still forwarded but leave no record. The code below relies on a typeface and
    // on at least one glyph, since it reads glyphs.back().
    if (typeface == nullptr || glyphs.empty() || renderer.isClipEmpty())
    {
        renderer.drawGlyphs (glyphs, positions, t);
        return;
    }

    // Where the letters' outlines land on the image, as the renderer places each glyph.
    const auto fontHeight = font.getHeight();
    const auto glyphScale = juce::AffineTransform::scale (fontHeight * font.getHorizontalScale(), fontHeight);
    const auto toImage = t.followedBy (state.transform);
    juce::Rectangle<float> ink;
    std::vector<juce::Rectangle<float>> glyphInk;
    glyphInk.reserve (glyphs.size());
    for (size_t i = 0; i < glyphs.size(); ++i)
    {
        const auto bounds = typeface->getGlyphBounds (font.getMetricsKind(), glyphs[i]);
        // Glyphs without an outline, such as spaces, are skipped, so glyphInk can be shorter than
        // the run and its indices need not match the glyphs.
        if (bounds.isEmpty())
            continue;
        // The order matters: scale the glyph, move it to its position, then map it to the image.
        // At height 20 and horizontal scale 0.5, bounds from x 0.1 to 0.6 placed at 30 span 31 to
        // 36.
        const auto placed = transformedBounds (bounds, glyphScale.followedBy (juce::AffineTransform::translation (positions[i])).followedBy (toImage));
        ink = ink.isEmpty() ? placed : ink.getUnion (placed);
        glyphInk.push_back (placed);
    }

    DrawnTextRun run;
    run.ink = ink;
    run.glyphInk = std::move (glyphInk);
    // The renderer reports the clip in local coordinates, so it is mapped back to image pixels and
    // rounded outwards.
    run.clip = renderer.getClipBounds().toFloat().transformedBy (state.transform).getSmallestIntegerContainer();
    // These are the lengths that a unit step along each axis has after the transform, so they hold
    // for rotated text too.
    const auto verticalScale = std::hypot (toImage.mat01, toImage.mat11);
    const auto horizontalScale = std::hypot (toImage.mat00, toImage.mat10);
    run.fontHeight = fontHeight * verticalScale;
    // Uniform scaling cancels out. A font scale of 0.8 drawn at half width and full height gives
    // 0.4. A collapsed height falls back to a ratio of 1 instead of dividing by zero.
    run.horizontalScale = font.getHorizontalScale() * (verticalScale > 0.0f ? horizontalScale / verticalScale : 1.0f);
    const auto ellipsis = typeface->getNominalGlyphForCodepoint (ellipsisCharacter);
    // Only glyph indices are known here, so the comparison is with the typeface's own ellipsis
    // glyph; three separate full stops do not count.
    run.endsWithEllipsis = ellipsis.has_value() && glyphs.back() == *ellipsis;
    run.inTransparencyLayer = state.layers > 0;
    run.order = (int) recorded.size();
    const auto colours = inkColours (state.fill);
    run.inkColour = colours.empty() ? juce::Colour() : colours.front();

    // The pixels the run covers, read before and after it is drawn.
    const auto area = ink.getSmallestIntegerContainer().getIntersection (run.clip).getIntersection (image.getBounds());
    std::vector<juce::Colour> before;
    // Inside a layer the drawing reaches the image only when the layer ends, so a comparison
    // around this call would find no change. An empty list also marks the run as unmeasured
    // further down.
    if (!area.isEmpty() && !run.inTransparencyLayer)
    {
        const juce::Image::BitmapData pixels (image, area.getX(), area.getY(), area.getWidth(), area.getHeight(), juce::Image::BitmapData::readOnly);
        before.reserve ((size_t) area.getWidth() * (size_t) area.getHeight());
        for (int y = 0; y < area.getHeight(); ++y)
            for (int x = 0; x < area.getWidth(); ++x)
                before.push_back (pixels.getPixelColour (x, y));
    }

    // This must stay between the two reads, which take the change in each pixel as the work of
    // this run alone.
    renderer.drawGlyphs (glyphs, positions, t);

    if (!before.empty() && !colours.empty())
    {
        const juce::Image::BitmapData pixels (image, area.getX(), area.getY(), area.getWidth(), area.getHeight(), juce::Image::BitmapData::readOnly);
        std::vector<float> ratios;
        size_t index = 0;
        for (int y = 0; y < area.getHeight(); ++y)
            for (int x = 0; x < area.getWidth(); ++x, ++index)
            {
                const auto under = before[index].withAlpha (1.0f);
                const auto after = pixels.getPixelColour (x, y);
                const auto change = std::abs ((int) after.getRed() - (int) under.getRed()) + std::abs ((int) after.getGreen() - (int) under.getGreen())
                                    + std::abs ((int) after.getBlue() - (int) under.getBlue());
                // A change of 8 in each channel sums to 24 and is skipped; one step more in any
                // channel counts.
                if (change <= coveredChannelChange)
                    continue;
                auto worst = 21.0f;
                // The full ink colour is laid over the earlier pixel, so a blended edge pixel is
                // judged by its ink and not by its partial coverage. For a gradient the lowest
                // ratio among the stops counts, wherever the pixel lies.
                for (const auto& colour : colours)
                    worst = juce::jmin (worst, Readable::contrastRatio (under.overlaidWith (colour), under));
                ratios.push_back (worst);
            }
        run.coveredPixels = (int) ratios.size();
        if (!ratios.empty())
        {
            // With 101 ratios the index is 5, so five may be lower than the one reported; with 20
            // or fewer it is 0, the lowest. nth_element puts that value in place without a full
            // sort.
            const auto nth = (size_t) std::floor ((float) (ratios.size() - 1) * contrastPercentile);
            std::nth_element (ratios.begin(), ratios.begin() + (std::ptrdiff_t) nth, ratios.end());
            run.contrast = ratios[nth];
        }
    }

    recorded.push_back (run);
}
