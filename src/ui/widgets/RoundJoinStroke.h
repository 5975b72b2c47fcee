#pragma once

// The outline of a polyline stroked with round joints and round caps, for curves redrawn every
// frame. The framework's stroker steps every round joint in fixed 0.1-radian increments whatever
// the line's width, so a thin, jagged spectrum line of several hundred points gains thousands of
// arc points that are far below a pixel apart. This outline steps each arc just finely enough that
// no chord strays more than a few hundredths of a pixel from the true circle, which draws the same
// line at a fraction of the rasterising work. Fill the result with non-zero winding (the path's
// default), as the framework fills its own strokes.

#include <juce_graphics/juce_graphics.h>

class RoundJoinStroke
{
public:
    /** Replaces outline with the stroke of width around points[0 .. count - 1]. Points closer than
        a millionth of a pixel to the previous one are skipped; a single remaining point gives a
        dot. Reuses outline's storage, so a frame that needs no more points than the last one
        allocates nothing. */
    static void build (const juce::Point<float>* points, int count, float width, juce::Path& outline);

    /** The largest distance between an arc and the chords that stand for it, in pixels. */
    static constexpr float chordTolerance = 0.05f;
};
