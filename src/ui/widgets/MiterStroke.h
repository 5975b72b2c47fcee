#pragma once

// The outline of a polyline stroked with mitered joints and butt ends, point for point the outline
// the framework's stroker builds for such a line (a joint whose miter would reach more than three
// widths out is cut off flat, as there). For lines redrawn many times a frame: the framework's
// stroker walks the path through a flattening iterator and builds each outline in fresh storage,
// which for a spectrogram's hundreds of slices of several hundred points each is much of
// the frame; this one reads the points directly and reuses its own and the outline's storage.
// Fill the result with non-zero winding (the path's default), as the framework fills its strokes.
// Any thread; one object is not shared between threads.

#include <juce_graphics/juce_graphics.h>

#include <vector>

class MiterStroke
{
public:
    /** Replaces outline with the stroke of the given thickness around points[0 .. count - 1]. Fewer
        than two points, or no thickness, give an empty outline. Once outline and this object have
        held as many points as a line needs, building it allocates nothing. */
    void build (const juce::Point<float>* points, int count, float thickness, juce::Path& outline);

private:
    /** One segment of the line with the segments parallel to it on either side. */
    struct Section
    {
        float x1, y1, x2, y2;     // the line itself
        float lx1, ly1, lx2, ly2; // left side, in the line's direction
        float rx1, ry1, rx2, ry2; // right side, against it
    };

    std::vector<Section> sections;
};
