#pragma once

// The data of the polar level view: the ring of recent retained pairs with their polar position,
// and the decaying per-angle maxima (holds) that its drawing keeps. Message thread only.

#include <array>
#include <cstddef>

/** One retained pair: the samples and, when they had one, their place in the half disc. */
struct PolarLevelRecord
{
    float x = 0.0f;      // left sample
    float y = 0.0f;      // right sample
    float radius = 0.0f; // magnitude of (mid, side)
    float angle = 0.0f;  // radians from straight up, -pi/2 (left baseline) .. +pi/2 (right baseline)
    int bin = 0;         // angle bin, 0..179
    bool valid = false;  // false until written, and for pairs without a finite position
};

struct PolarLevelHistory
{
    static constexpr int length = 512;
    static constexpr int numBins = 180;

    using Records = std::array<PolarLevelRecord, (std::size_t) length>;
    using Bins = std::array<float, (std::size_t) numBins>;
};

/** Per angle bin, the decaying maximum radius of the records that fell there, kept apart for
    the centre (|angle| <= pi/4) and for each side. */
struct PolarLevelHolds
{
    PolarLevelHistory::Bins centre{}, negativeSide{}, positiveSide{};

    void clear() noexcept
    {
        centre.fill (0.0f);
        negativeSide.fill (0.0f);
        positiveSide.fill (0.0f);
    }
};
