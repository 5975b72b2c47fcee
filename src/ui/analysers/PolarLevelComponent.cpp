/*
 * Turns stereo pairs into a ring of polar records and paints them as a half disc. pushSample fills
 * the ring and wakes the timer; each tick builds a frame, which also ages the holds, and asks for
 * a repaint if the picture moved. paint draws the kept frame between two cached layers and builds
 * one itself only when the geometry differs. The flag pairsSinceTick links both ends: pushSample
 * sets it, the tick clears it, and updateTimer reads it.
 */
#include "PolarLevelComponent.h"

#include "HalfDiscPath.h"
#include "ui/theme/PaletteColours.h"

#include <juce_audio_basics/juce_audio_basics.h>

#include <cmath>
#include <utility>

namespace
{
constexpr float polarLevelPi = juce::MathConstants<float>::pi;
constexpr float polarLevelHalfPi = juce::MathConstants<float>::halfPi;

const juce::PathStrokeType polarLevelOutlineStroke (0.85f, juce::PathStrokeType::mitered, juce::PathStrokeType::butt);
const juce::PathStrokeType polarLevelGlowStroke (2.4f, juce::PathStrokeType::mitered, juce::PathStrokeType::butt);
const juce::PathStrokeType polarLevelCoreStroke (1.0f, juce::PathStrokeType::mitered, juce::PathStrokeType::butt);
} // namespace

PolarLevelComponent::PolarLevelComponent()
{
    setSize (200, 200);
    updateTimer();
}

PolarLevelComponent::~PolarLevelComponent()
{
    stopTimer();
}

void PolarLevelComponent::pushSample (float left, float right) noexcept
{
    const juce::ScopedNoDenormals noDenormals;

    if (!active)
        return;
    if (std::isnan (left) || std::isnan (right))
        return;
    if (++decimationCounter < 2)
        return;
    decimationCounter = 0;

    auto& record = history[(std::size_t) writeIndex];
    // Read before the slot is overwritten: losing a visible old pair can change the picture too,
    // even when the new one is silent.
    const auto replacedShowing = record.valid && record.radius > PolarLevelFrame::minimumRadius;
    record.x = left;
    record.y = right;
    record.radius = 0.0f;
    record.angle = 0.0f;
    record.bin = 0;
    record.valid = false;

    if (std::isfinite (left) && std::isfinite (right))
    {
        const auto side = (left - right) * 0.5f;
        const auto mid = (left + right) * 0.5f;
        const auto theta = std::atan2 (side, mid);
        const auto radius = std::sqrt (side * side + mid * mid);
        // Finite input can still overflow in the squares, which leaves the slot used but invalid.
        if (std::isfinite (theta) && std::isfinite (radius))
        {
            // Angles below the baseline turn by half a circle onto the upper half, so a pair and
            // its negation sit at the same place: a left-only signal stays on the left through
            // both halves of its waveform, instead of showing its negative half on the right as
            // a mirror across the vertical would.
            auto a = -theta;
            // Left only, 1 and 0, gives theta pi/4 and a = -pi/4; -1 and 0 gives theta -3pi/4, so
            // a = 3pi/4 is turned back to -pi/4.
            if (a < -polarLevelHalfPi)
                a += polarLevelPi;
            else if (a > polarLevelHalfPi)
                a -= polarLevelPi;

            record.radius = radius;
            record.angle = a;
            // One bin per degree: -pi/4 falls around bin 45, and +pi/2 scales to about 180, one
            // past the last bin, so the limit brings it to 179.
            record.bin = juce::jlimit (0, PolarLevelHistory::numBins - 1, (int) ((a + polarLevelHalfPi) * 180.0f / polarLevelPi));
            record.valid = true;
        }
    }

    writeIndex = (writeIndex + 1) % PolarLevelHistory::length;

    if (!pairsSinceTick && (replacedShowing || (record.valid && record.radius > PolarLevelFrame::minimumRadius)))
    {
        pairsSinceTick = true;
        updateTimer(); // wakes a sleeping timer
    }
}

void PolarLevelComponent::setActive (bool shouldBeActive)
{
    if (shouldBeActive == active)
        return;

    active = shouldBeActive;
    history.fill ({});
    writeIndex = 0;
    decimationCounter = 0;
    holds.clear();
    // The kept frames are emptied with the data, so the next tick compares against the blank
    // picture this repaint produces.
    frame = {};
    shownFrame = {};
    pairsSinceTick = false;
    // With the flag just cleared, activation alone does not start the ticks; the first visible
    // pair does.
    updateTimer();
    repaint();
}

void PolarLevelComponent::updateTimer()
{
    // A running timer may carry on without new pairs so that the holds can fall, but a stopped one
    // needs a pending pair. Visible pairs pushed while hidden leave the flag set, so ticking can
    // resume when the view shows again.
    ShowingWatcher::keepTimer (*this, active && showingWatcher.isShowing() && (pairsSinceTick || isTimerRunning()), repaintIntervalMs);
}

// The flag is the left operand of the test, so it is reset on each tick even when a repaint was
// asked for.
void PolarLevelComponent::timerCallback()
{
    const auto repainted = advanceFrame();
    // Without new pairs a tick that changes nothing on screen is followed only by such ticks.
    if (!std::exchange (pairsSinceTick, false) && !repainted)
        stopTimer(); // asleep until a pair that shows arrives
}

// Decays whatever holds it is given, so the caller chooses whether the fall persists: the tick
// passes the member, paint a copy. The sine tables are made on first use and kept.
void PolarLevelComponent::buildFrame (PolarLevelHolds& holdsToAdvance, PolarLevelGeometry geometry)
{
    if (!trig.has_value())
        trig = PolarLevelFrame::TrigTables::build();
    frame = PolarLevelFrame::build (history, holdsToAdvance, *trig, geometry);
    frameGeometry = geometry;
}

bool PolarLevelComponent::advanceFrame()
{
    buildFrame (holds, PolarLevelGeometry::forSize (getWidth(), getHeight()));
    // Compared with the frame of the last repaint request, not the previous tick's, so small steps
    // add up. At radius 90 an upright hold of 0.2 drops 0.18 pixels in one tick and about 0.36 in
    // two, passing the 0.25 tolerance.
    if (frame.drawsLike (shownFrame, repaintTolerance))
        return false;
    shownFrame = frame;
    repaint();
    return true;
}

void PolarLevelComponent::rebuildCachedImages (float scale)
{
    const auto w = getWidth();
    const auto h = getHeight();
    if (!layers.prepare (w, h, scale))
        return;

    const auto geometry = PolarLevelGeometry::forSize (w, h);
    if (!geometry.isDrawable())
        return;

    const auto cx = geometry.cx;
    const auto cy = geometry.cy;
    const auto R = geometry.radius;
    const auto shape = makeHalfDiscPath (cx, cy, R);

    // Two separate images, because the live rays are drawn between them.
    ScopeLayerCache::drawInComponentUnits (layers.background(), layers.getScale(), [&] (juce::Graphics& g)
                                           {
        ScopeLayerCache::fillBody (g, shape, { cx, cy - R }, { cx, cy });
        ScopeLayerCache::drawHalfDiscGrid (g, shape, cx, cy, R); });

    ScopeLayerCache::drawInComponentUnits (layers.overlay(), layers.getScale(), [&] (juce::Graphics& g)
                                           {
        ScopeLayerCache::fillInnerShade (g, shape, { cx, cy - 0.35f * R }, { cx, cy }, 61);
        ScopeLayerCache::strokeOutline (g, shape); });
}

void PolarLevelComponent::paint (juce::Graphics& g)
{
    const auto w = getWidth();
    const auto h = getHeight();
    const auto geometry = PolarLevelGeometry::forSize (w, h);
    if (w <= 0 || h <= 0)
        return;
    if (!geometry.isDrawable())
    {
        backdrop.paint (g, 0, [] (juce::Graphics&) {}); // an opaque view paints all of itself
        return;
    }

    if (!geometry.matches (halfDiscGeometry))
    {
        halfDisc = makeHalfDiscPath (geometry.cx, geometry.cy, geometry.radius);
        halfDiscGeometry = geometry;
    }

    const auto scale = g.getInternalContext().getPhysicalPixelScaleFactor();
    rebuildCachedImages (scale > 0.0f ? scale : 1.0f);

    // After a resize the kept frame is redrawn for the new geometry from a copy of the holds, so
    // the extra build does not make them fall faster.
    if (!geometry.matches (frameGeometry))
    {
        auto untouchedHolds = holds;
        buildFrame (untouchedHolds, geometry);
    }

    // The added one keeps this key apart from the 0 passed for an undrawable size.
    backdrop.paint (g, (std::uint64_t) layers.getRebuildCount() + 1, [this, w, h] (juce::Graphics& still)
                    { ScopeLayerCache::drawStretched (still, layers.background(), w, h); });

    {
        // The clip ends with this block, so the overlay's outline is not cut at the rim.
        juce::Graphics::ScopedSaveState saved (g);
        g.reduceClipRegion (halfDisc);

        const juce::Point<float> centre{ geometry.cx, geometry.cy };

        for (int o = 0; o < PolarLevelFrame::numOutlines; ++o)
        {
            auto& path = outlinePaths[(std::size_t) o];
            path.clear();
            const auto count = frame.outlineLengths[(std::size_t) o];
            if (count == 0)
                continue;
            const auto& points = frame.outlines[(std::size_t) o];
            path.startNewSubPath (points[0]);
            for (int i = 1; i < count; ++i)
                path.lineTo (points[(std::size_t) i]);
            path.lineTo (centre);
            path.lineTo (points[0]);
            g.setColour (Palette::get (o == PolarLevelFrame::centreOutline ? Palette::analyserAccentDeep : Palette::analyserAccent).withAlpha ((std::uint8_t) 184));
            g.strokePath (path, polarLevelOutlineStroke);
        }

        // Sorts rays into one path per group and level, since colour and alpha depend on those
        // alone: group 1, level 3 goes to path 11. A fan then costs at most 16 strokes however
        // many bins show.
        const auto strokeRays = [&] (auto& paths, const auto& rays, int numRays, auto alphaOf, const juce::PathStrokeType& stroke)
        {
            for (auto& path : paths)
                path.clear();
            for (int i = 0; i < numRays; ++i)
            {
                const auto& ray = rays[(std::size_t) i];
                auto& path = paths[(std::size_t) (ray.group * PolarLevelFrame::numLevels + ray.level)];
                path.startNewSubPath (centre);
                path.lineTo (ray.end);
            }
            for (int group = 0; group < PolarLevelFrame::numGroups; ++group)
            {
                const auto colour = Palette::get (group == 0 ? Palette::analyserAccentDeep : Palette::analyserAccent);
                for (int level = 0; level < PolarLevelFrame::numLevels; ++level)
                {
                    const auto& path = paths[(std::size_t) (group * PolarLevelFrame::numLevels + level)];
                    if (path.isEmpty())
                        continue;
                    g.setColour (colour.withAlpha (alphaOf (level)));
                    g.strokePath (path, stroke);
                }
            }
        };
        // The glow goes first so the stronger core stays on top: glow alphas run from 10 to 29,
        // core alphas from 64 to 176.
        strokeRays (glowPaths, frame.glowRays, frame.numGlowRays, PolarLevelFrame::glowAlpha, polarLevelGlowStroke);
        strokeRays (corePaths, frame.coreRays, frame.numCoreRays, PolarLevelFrame::coreAlpha, polarLevelCoreStroke);
    }

    ScopeLayerCache::drawStretched (g, layers.overlay(), w, h);
}
