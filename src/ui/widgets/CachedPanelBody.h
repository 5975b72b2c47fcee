#pragma once

// Keeps the body of a rounded panel (fill, backing and rim gradients) in an image, so a panel whose
// children animate does not fill its gradients again on every frame. The image is rebuilt when the
// panel's size, the display scale, the panel's own settings or the palette colours it paints with
// change, so a theme change (either way) reaches it at the next paint. Message thread only.

#include <juce_graphics/juce_graphics.h>

#include <cstdint>

class RoundedPanelBase;

class CachedPanelBody
{
public:
    /** Draws the panel's body from the image, rebuilding it with RoundedPanelBase::paintBody
        first when something it depends on changed, then the panel's paintOverlay live (the key
        does not cover what an overlay draws). A panel that draws no body and no border keeps no
        image. RoundedPanelBase::paint calls it. */
    void draw (juce::Graphics& g, RoundedPanelBase& panel);

    /** Forgets the image; the next draw rebuilds it. */
    void invalidate() noexcept { image = {}; }

    /** What the body's look depends on besides its size: the panel's settings, whether it paints
        the theme's backing and nests under another panel, and the palette colours it uses. */
    static std::uint64_t lookKey (const RoundedPanelBase& panel);

    /** Times the image was rebuilt; for tests. */
    int getRebuildCount() const noexcept { return rebuilds; }

private:
    juce::Image image;
    int width = 0, height = 0;
    float scale = 1.0f;
    std::uint64_t key = 0;
    int rebuilds = 0;
};
