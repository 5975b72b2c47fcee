#pragma once

// The two static layers of a stereo scope view (the tinted body with its grid below the live
// trace, the inner shade and outline above it), kept as images at physical-pixel size and
// rebuilt only when the component size, the display scale or one of the palette colours they
// are drawn with changes. Also the body fill and outline strokes that the scope views share.
// Message thread only.

#include <juce_graphics/juce_graphics.h>

#include <cstdint>
#include <functional>

class ScopeLayerCache
{
public:
    /** Identifies the palette colours the layers are drawn with (shade, grid and deep accent). */
    static std::uint32_t paletteSignature() noexcept;

    /** Makes both layers fit a w x h component at the scale (<= 0 counts as 1). Returns true when
        they were created anew, cleared: the caller then draws them. A zero-sized component
        builds nothing and returns false. */
    bool prepare (int w, int h, float scale);

    juce::Image& background() noexcept { return backgroundImage; }
    juce::Image& overlay() noexcept { return overlayImage; }
    float getScale() const noexcept { return scale; }

    /** Draws a layer stretched over (0, 0, w, h); nothing when it does not exist. */
    static void drawStretched (juce::Graphics& g, const juce::Image& layer, int w, int h);

    /** A graphics context on a layer that draws in component units. */
    static void drawInComponentUnits (juce::Image& layer, float scale, const std::function<void (juce::Graphics&)>& draw);

    /** The tinted body: shade at the top fading down, a touch of the deep accent at 0.4. */
    static void fillBody (juce::Graphics& g, const juce::Path& shape, juce::Point<float> top, juce::Point<float> bottom);

    /** The inner shade of the overlay: clear at `from`, shade of the alpha at `to`, clipped to the
        shape. */
    static void fillInnerShade (juce::Graphics& g, const juce::Path& shape, juce::Point<float> from, juce::Point<float> to, std::uint8_t alpha);

    /** The outline with its shadow 0.8 below. */
    static void strokeOutline (juce::Graphics& g, const juce::Path& shape);

    /** The grid of the polar views inside their half disc (clipped to it): quarter rings with a
        stronger rim, spokes every 45 degrees and the baseline, around (cx, cy) of radius r. */
    static void drawHalfDiscGrid (juce::Graphics& g, const juce::Path& halfDisc, float cx, float cy, float r);

    /** Forgets both layers; the next prepare rebuilds them. */
    void release() noexcept;

    /** Times the layers were built; for tests. */
    int getRebuildCount() const noexcept { return rebuilds; }

private:
    juce::Image backgroundImage, overlayImage;
    int width = 0, height = 0;
    float scale = 1.0f;
    std::uint32_t signature = 0;
    int rebuilds = 0;
};
