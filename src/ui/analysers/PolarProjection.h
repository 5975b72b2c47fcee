#pragma once

// The geometry of the polar sample view: where a left/right pair lies on the half disc, and the
// perspective camera of its 3-D dome. The dome is a unit hemisphere standing on the half disc as
// its floor: x to the right, y up, z away from the viewer. Pure functions.

#include <juce_graphics/juce_graphics.h>

/** Where one left/right pair lies on the half disc: the angle (0 right .. pi left, mono straight
    up), the magnitude, and whether the pair was folded up from below (left + right < 0). */
struct PolarSampleAngle
{
    float theta = 0.0f;
    float magnitude = 0.0f;
    bool mirrored = false;

    static PolarSampleAngle of (float left, float right) noexcept;
};

/** A camera fitted to a component: the view angles' cosines and sines, the camera distance and
    the offset and scale that centre the projected dome in the component. */
struct PolarProjection
{
    float offsetX = 0.0f, offsetY = 0.0f, scale = 1.0f, distance = 1.0f;
    float cosYaw = 1.0f, sinYaw = 0.0f, cosPitch = 1.0f, sinPitch = 0.0f, cosRoll = 1.0f, sinRoll = 0.0f;

    /** A projected point: screen position, depth along the view and the perspective factor. */
    struct Projected
    {
        float x = 0.0f, y = 0.0f, depth = 0.0f, factor = 1.0f;

        bool isFinite() const noexcept;
        juce::Point<float> position() const noexcept { return { x, y }; }
    };

    /** Angles in degrees; a larger perspective brings the camera closer (clamped to 0.5..2.5).
        The dome with its floor fills a w x h component inside margins of 0.055 of each side. */
    static PolarProjection make (float w, float h, float yaw, float pitch, float roll, float perspective) noexcept;

    /** The screen position of a point of the dome's space. Points near or behind the camera
        plane are kept at a perspective factor of at most 5. */
    Projected project (float x, float y, float z) const noexcept;

    /** The floor arc of radius r from the right end through the far point to the left end, as an
        open path of 49 points. */
    juce::Path projectedArc (float r) const;
};
