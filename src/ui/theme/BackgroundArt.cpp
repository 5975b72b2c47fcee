/*
 * Opens and closes a style's frame and does the fills in between. A style calls beginFrame first,
 * passes the Frame to its fills and finishes with endFrame; the rounded clip set at the start
 * stays on the graphics context, so it bounds the veil as well.
 */
#include "BackgroundArt.h"

namespace BackgroundArt
{
Frame beginFrame (const BackgroundStyleBase& style, juce::Graphics& g)
{
    style.applyRoundedClip (g);
    // The phase comes from the stored animationMinutes, not from a fresh clock reading, so a
    // repaint while paused draws the same moment again.
    return { phaseOf (style.animationMinutes), (float) style.getWidth(), (float) style.getHeight(), style.getLocalBounds() };
}

void endFrame (juce::Graphics& g, const Frame& frame)
{
    fillBounds (g, frame, juce::Colour (veilColour));
}

void fillBounds (juce::Graphics& g, const Frame& frame, juce::Colour colour)
{
    g.setColour (colour);
    g.fillRect (frame.bounds);
}

void fillBounds (juce::Graphics& g, const Frame& frame, const juce::ColourGradient& gradient)
{
    g.setGradientFill (gradient);
    g.fillRect (frame.bounds);
}

void fillGlow (juce::Graphics& g, const Frame& frame, juce::Colour centre, float cx, float cy, float radius)
{
    fillBounds (g, frame, glow (centre, cx, cy, radius));
}

void fillGlowDisc (juce::Graphics& g, juce::Colour centre, float cx, float cy, float radius)
{
    // Past the radius the glow is fully transparent, so filling just the disc leaves out only
    // pixels that fillGlow would not change.
    g.setGradientFill (glow (centre, cx, cy, radius));
    g.fillEllipse (cx - radius, cy - radius, 2.0f * radius, 2.0f * radius);
}
} // namespace BackgroundArt
