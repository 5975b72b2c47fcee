/*
 * Collects stereo pairs in a ring buffer and paints them as a turned cloud of dots between two
 * cached image layers. pushSample stores a pair and marks a visible change, timerCallback turns
 * that mark into one repaint, and paint draws the background, the clipped dots and the overlay in
 * that order. The layers and the dots take their shape from the same Geometry, so they line up at
 * any size.
 */
#include "VectorscopeComponent.h"

#include "ui/theme/PaletteColours.h"

#include <juce_audio_basics/juce_audio_basics.h>

#include <cmath>
#include <utility>

namespace
{
// The trace is scaled so a full-scale mono sample reaches the diamond's corner after the 45°
// turn (cos 45° = 1/sqrt 2).
constexpr float vectorscopeTraceScale = 0.7071f;
// The dot diameter follows the shorter side between the two limits: 200 / 145 gives about 1.38,
// while sides under about 167 stay at 1.15 and sides over about 268 at 1.85.
constexpr float vectorscopeDotDivisor = 145.0f;
constexpr float vectorscopeMinDot = 1.15f;
constexpr float vectorscopeMaxDot = 1.85f;
constexpr std::uint8_t vectorscopeDotAlpha = 224;

const float vectorscopeRotationCos = std::cos (juce::MathConstants<float>::pi / 4.0f);
const float vectorscopeRotationSin = std::sin (juce::MathConstants<float>::pi / 4.0f);
} // namespace

VectorscopeComponent::Geometry VectorscopeComponent::Geometry::forSize (int w, int h) noexcept
{
    const auto side = (float) juce::jmin (w, h);
    // The radius stops one unit short of the edge, 99 for a side of 200, and is held at zero for
    // sides under 2.
    return { juce::jmax (side * 0.5f - 1.0f, 0.0f), (float) w / 2.0f, (float) h / 2.0f, juce::jlimit (vectorscopeMinDot, vectorscopeMaxDot, side / vectorscopeDotDivisor) };
}

juce::Point<float> VectorscopeComponent::Geometry::pointCentre (Point p) const noexcept
{
    // Left 1 and right -1 give x = 1.414 * 0.7071 = 1 radius and y = 0, the right-hand corner.
    // Pairs within [-1, 1] therefore stay inside the diamond.
    const auto k = radius * vectorscopeTraceScale;
    return { (vectorscopeRotationCos * p.x - vectorscopeRotationSin * p.y) * k + cx, (vectorscopeRotationCos * p.y + vectorscopeRotationSin * p.x) * k + cy };
}

juce::Path VectorscopeComponent::Geometry::diamond() const
{
    juce::Path path;
    path.startNewSubPath (cx, cy - radius);
    path.lineTo (cx + radius, cy);
    path.lineTo (cx, cy + radius);
    path.lineTo (cx - radius, cy);
    path.closeSubPath();
    return path;
}

VectorscopeComponent::VectorscopeComponent()
{
    setSize (200, 200);
}

VectorscopeComponent::~VectorscopeComponent()
{
    stopTimer();
}

void VectorscopeComponent::pushSample (float left, float right) noexcept
{
    const juce::ScopedNoDenormals noDenormals;
    if (!active)
        return;

    // After activation the first pair is dropped and the second stored. Pairs that arrive while
    // inactive do not move the counter.
    if (++decimationCounter < 2)
        return;
    decimationCounter = 0;

    // A NaN passes the clamp unchanged and is skipped at paint like silence.
    auto& slot = trace[(std::size_t) writeIndex];
    const auto drawn = [] (Point p)
    { return std::abs (p.x) + std::abs (p.y) >= silentPoint; };
    const Point stored{ juce::jlimit (-1.0f, 1.0f, left), juce::jlimit (-1.0f, 1.0f, right) };
    // The slot about to be overwritten counts too: silence replacing a visible dot removes that
    // dot and needs a repaint.
    if (!traceChanged && (drawn (slot) || drawn (stored)))
    {
        // Set before updateTimer, which reads this flag to decide whether a sleeping timer may
        // start.
        traceChanged = true;
        updateTimer(); // wakes a sleeping timer
    }
    slot = stored;
    writeIndex = (writeIndex + 1) % traceLength;
}

void VectorscopeComponent::setActive (bool shouldBeActive)
{
    // A repeated call with the same state must not wipe the trace.
    if (shouldBeActive == active)
        return;

    active = shouldBeActive;
    trace.fill ({});
    writeIndex = 0;
    decimationCounter = 0;
    traceChanged = false;
    repaint(); // the cleared trace
    updateTimer();
}

void VectorscopeComponent::updateTimer()
{
    // A running timer may go on until its own tick finds nothing new; a stopped one starts again
    // only for a change.
    ShowingWatcher::keepTimer (*this, active && showingWatcher.isShowing() && (traceChanged || isTimerRunning()), repaintIntervalMs);
}

void VectorscopeComponent::timerCallback()
{
    // Reading and clearing the mark together lets pairs stored after this tick count for the next
    // one.
    if (std::exchange (traceChanged, false))
        repaint();
    else
        stopTimer();
}

void VectorscopeComponent::rebuildCachedImages (float scale)
{
    const auto w = getWidth();
    const auto h = getHeight();
    if (!layers.prepare (w, h, scale))
        return;

    const auto geometry = Geometry::forSize (w, h);
    const auto shape = geometry.diamond();
    const auto r = geometry.radius;
    const auto cx = geometry.cx;
    const auto cy = geometry.cy;

    ScopeLayerCache::drawInComponentUnits (layers.background(), layers.getScale(), [&] (juce::Graphics& g)
                                           {
        ScopeLayerCache::fillBody (g, shape, { cx, cy - r }, { cx, cy + r });
        // Keeps the ends of the grid lines inside the slanted edges.
        g.reduceClipRegion (shape);
        g.setColour (Palette::get (Palette::polarGrid).withAlpha ((std::uint8_t) 119));
        g.drawLine (cx, cy - r, cx, cy + r, 0.8f);
        g.drawLine (cx - r, cy, cx + r, cy, 0.8f); });

    ScopeLayerCache::drawInComponentUnits (layers.overlay(), layers.getScale(), [&] (juce::Graphics& g)
                                           {
        ScopeLayerCache::fillInnerShade (g, shape, { cx, cy - 0.18f * r }, { cx, cy + r }, 56);
        ScopeLayerCache::strokeOutline (g, shape); });
}

void VectorscopeComponent::paint (juce::Graphics& g)
{
    const auto w = getWidth();
    const auto h = getHeight();
    if (w <= 0 || h <= 0)
        return;

    const auto scale = g.getInternalContext().getPhysicalPixelScaleFactor();
    rebuildCachedImages (scale > 0.0f ? scale : 1.0f);

    const auto geometry = Geometry::forSize (w, h);
    // rebuildCachedImages has to run before this, since both the rebuild count and the background
    // image are read here.
    backdrop.paint (g, (std::uint64_t) layers.getRebuildCount(), [this, w, h] (juce::Graphics& still)
                    { ScopeLayerCache::drawStretched (still, layers.background(), w, h); });

    {
        // The dot diameter is not compared because it does not shape the path. The stored geometry
        // starts as zeros, so the first paint builds the diamond.
        if (!juce::exactlyEqual (geometry.radius, diamondGeometry.radius) || !juce::exactlyEqual (geometry.cx, diamondGeometry.cx) || !juce::exactlyEqual (geometry.cy, diamondGeometry.cy))
        {
            diamond = geometry.diamond();
            diamondGeometry = geometry;
        }

        juce::Graphics::ScopedSaveState saved (g);
        g.reduceClipRegion (diamond);

        dots.begin (w, h, scale > 0.0f ? scale : 1.0f, geometry.dotDiameter);
        for (const auto& p : trace)
        {
            // The negated comparison is what skips a NaN; a plain "less than" would be false for
            // it and let it through.
            if (!(std::abs (p.x) + std::abs (p.y) >= silentPoint))
                continue;
            const auto centre = geometry.pointCentre (p);
            dots.addDot (centre.x, centre.y);
        }
        dots.fill (g, Palette::get (Palette::analyserAccentDeep).withAlpha (vectorscopeDotAlpha));
    }

    // Drawn after the clip is restored, so the shade and the whole outline lie over the dots.
    ScopeLayerCache::drawStretched (g, layers.overlay(), w, h);
}
