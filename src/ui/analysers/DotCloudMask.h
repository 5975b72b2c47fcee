#pragma once

// A cloud of small round dots of one size, drawn as one fill. Filling a path of a few thousand
// tiny ellipses makes the renderer flatten and sort every one of them on every frame; here each
// dot is a stamp of precomputed pixel coverage (for its sub-pixel position) merged into a kept
// coverage image, which one fill of the current colour then paints. Overlapping dots merge as one
// shape does (coverage a and b give a + b - ab), so the picture is the path's picture. The image
// and stamps are kept between frames and rebuilt only when the size, scale or dot size changes.
// Message thread.

#include <juce_graphics/juce_graphics.h>

#include <cstdint>
#include <vector>

class DotCloudMask
{
public:
    /** Starts a new cloud for a width x height area (component units) drawn at the given physical
        scale, with dots of the given diameter (component units). Clears the previous cloud. */
    void begin (int width, int height, float scale, float diameter);

    /** Adds a dot centred at (x, y) in component units; dots outside the area are cut at its edge. */
    void addDot (float x, float y) noexcept;

    /** Paints the cloud in the colour (its alpha included) through the graphics' clip. */
    void fill (juce::Graphics& g, juce::Colour colour) const;

    /** The coverage of a physical pixel, 0 to 255 (tests). */
    std::uint8_t coverageAt (int physicalX, int physicalY) const;

    /** Sub-pixel positions a stamp is made for, per axis. */
    static constexpr int phases = 16;

private:
    void makeStamps();

    juce::Image mask;
    int maskWidth = 0, maskHeight = 0;
    float physicalScale = 1.0f, physicalDiameter = 0.0f;
    bool empty = true;
    int dirtyTop = 0, dirtyBottom = 0;

    int stampSize = 0;
    std::vector<std::uint8_t> stamps; // phases x phases stamps of stampSize x stampSize
};
