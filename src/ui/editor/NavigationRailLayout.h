#pragma once

// Where the navigation rail puts its cards: two top cards (full size, or compact when the height
// runs short), a separator line, and three icon tiles side by side below it. Pure integer maths:
// sizes and the top cards' expansion in, rectangles out. Any thread.

#include <juce_graphics/juce_graphics.h>

#include <array>
#include <optional>

namespace NavigationRailLayout
{
inline constexpr int topCardCount = 2;
inline constexpr int tileCount = 3;
inline constexpr float separatorThickness = 2.0f;

inline constexpr int fullHeight = 54;
inline constexpr int fullExpandedHeight = 84;
inline constexpr int compactHeight = 40;
inline constexpr int tileHeight = 66;

struct Input
{
    int width = 0;
    int height = 0;
    /** Whether each top card (trueform EQ, then graphs) is expanded now; a card that turns
        compact collapses, so its flag then counts as false. */
    std::array<bool, topCardCount> expanded{};
};

struct Result
{
    /** How many of the top cards (counted from the last) are compact: 0, 1 or 2. */
    int compactCount = 0;
    std::array<bool, topCardCount> compact{};
    /** Bounds of the top cards and tiles; empty when the card stays hidden. */
    std::array<std::optional<juce::Rectangle<int>>, topCardCount> topCards;
    std::array<std::optional<juce::Rectangle<int>>, tileCount> tiles;
    /** y of the separator (0: none) and the width it is measured from. */
    float separatorY = 0.0f;
    float separatorWidth = 0.0f;
};

Result compute (const Input& input) noexcept;
} // namespace NavigationRailLayout
