#pragma once

// What the polar level view draws live after a repaint tick, worked out without a graphics context:
// the outlines of the three hold histograms and two fans of rays (a wide soft glow per bin and
// a level-weighted core ray), each ray sorted by colour group and level. Building a frame also
// raises the holds to this paint's maxima and lets them decay. Message thread only.

#include "PolarLevelHistory.h"

#include <juce_graphics/juce_graphics.h>

#include <array>

/** The half disc of a w x h component: centre on a baseline near the bottom. */
struct PolarLevelGeometry
{
    float cx = 0.0f, cy = 0.0f, radius = 0.0f;

    static PolarLevelGeometry forSize (int w, int h) noexcept;

    /** Nothing is drawn in a component too small for a positive radius. */
    bool isDrawable() const noexcept { return radius > 0.0f; }

    bool matches (PolarLevelGeometry other) const noexcept
    {
        return juce::exactlyEqual (cx, other.cx) && juce::exactlyEqual (cy, other.cy) && juce::exactlyEqual (radius, other.radius);
    }
};

class PolarLevelFrame
{
public:
    static constexpr int numGroups = 2; // 0: centre (deep accent), 1: sides (bright accent)
    static constexpr int numLevels = 8;
    static constexpr float holdDecay = 0.99f;
    /** Bins at or below this radius draw nothing. */
    static constexpr float minimumRadius = 0.001f;

    /** Directions of the bins: alpha_i = i pi/179 - pi/2 for the hold outlines and the spread
        beta_i = i 2pi/179 - pi for the glow rays, whose centre flag marks |beta_i| <= pi/4. */
    struct TrigTables
    {
        PolarLevelHistory::Bins sinAlpha{}, cosAlpha{}, sinBeta{}, cosBeta{};
        std::array<bool, (std::size_t) PolarLevelHistory::numBins> centreFlag{};

        static TrigTables build() noexcept;
    };

    /** A ray from the centre of the half disc to its end. */
    struct Ray
    {
        int group = 0;
        int level = 0;
        juce::Point<float> end;
    };

    enum Outline
    {
        centreOutline,
        negativeSideOutline,
        positiveSideOutline,
        numOutlines
    };

    /** The points of each hold outline in bin order (the path closes through the centre). */
    std::array<std::array<juce::Point<float>, (std::size_t) PolarLevelHistory::numBins>, numOutlines> outlines{};
    std::array<int, numOutlines> outlineLengths{};

    std::array<Ray, (std::size_t) PolarLevelHistory::numBins> glowRays{};
    int numGlowRays = 0;
    std::array<Ray, (std::size_t) PolarLevelHistory::numBins> coreRays{};
    int numCoreRays = 0;

    /** The frame of the history in the geometry; raises each hold to the history's bin maxima,
        then decays every hold by holdDecay. */
    static PolarLevelFrame build (const PolarLevelHistory::Records& history, PolarLevelHolds& holds, const TrigTables& trig, PolarLevelGeometry geometry) noexcept;

    /** Whether painting this frame would give what painting the other gives, up to the tolerance
        (pixels) in where any outline point or ray end lies. */
    bool drawsLike (const PolarLevelFrame& other, float tolerance) const noexcept;

    /** The alpha bytes of the glow and core rays of a level. */
    static std::uint8_t glowAlpha (int level) noexcept;
    static std::uint8_t coreAlpha (int level) noexcept;
};
