#pragma once

// Lets a view that does not cover its area with solid paint (an analyser drawn over the translucent
// panels and the background) be opaque all the same: what lies behind it (every parent's own paint
// and the siblings under it, clipped to the view) is drawn once into an image together with the
// view's own still layer, and the view paints that image and then its moving content. A repaint of
// the view then repaints nothing behind it. The image is drawn again when the view moves or is
// resized, when a parent is resized, when the theme changes or when anything behind it says its
// look changed (invalidateAll). While something behind the view moves by itself (a live
// background), or a parent is translucent or transformed, the view stays see-through and paints its
// still layer straight, as it would without this. Message thread only.

#include <juce_gui_basics/juce_gui_basics.h>

#include <cstdint>
#include <functional>

class OpaqueBackdrop : private juce::ComponentMovementWatcher
{
public:
    explicit OpaqueBackdrop (juce::Component& view);
    ~OpaqueBackdrop() override;

    /** Paints the view's still layer (drawStill) over what lies behind it. Opaque, from the image,
        drawn anew first when anything it depends on changed, stillKey included (it names the look
        of the still layer); see-through, drawStill straight onto g. Call first in the view's
        paint. */
    void paint (juce::Graphics& g, std::uint64_t stillKey, const std::function<void (juce::Graphics&)>& drawStill);

    /** Decides again whether the view can be opaque, and sets its flag. */
    void refresh();

    /** Whether the view paints over the image now. */
    bool isBackdropShown() const noexcept { return shown; }

    /** Times the image was drawn; for tests. */
    int getRenderCount() const noexcept { return renders; }

    /** Something behind views changed its look without a resize or a theme change (a still
        background drawn anew, a panel's outline): every image is drawn again at its next paint,
        and every view decides again whether it can be opaque. */
    static void invalidateAll();

    /** Decides again for the views inside root (a parent of theirs became translucent or opaque
        again, or was moved to another window). */
    static void refreshWithin (juce::Component& root);

    /** Leaves out of g's clip the parts of what lies in front of `behind` (its later siblings and
        their children, within their parents) that are opaque, so a component drawn under opaque
        views draws only what shows. */
    static void excludeOpaqueInFront (juce::Graphics& g, const juce::Component& behind);

private:
    void componentMovedOrResized (bool wasMoved, bool wasResized) override;
    void componentPeerChanged() override;
    void componentVisibilityChanged() override;

    /** Whether what lies behind the view can be drawn into an image that stays right. */
    bool canBeOpaque() const;
    std::uint64_t lookKey (std::uint64_t stillKey, float scale) const;
    void render (float scale, const std::function<void (juce::Graphics&)>& drawStill);

    juce::Component& view;
    juce::Image image;
    std::uint64_t imageKey = 0;
    bool shown = false;
    int renders = 0;

    JUCE_DECLARE_NON_COPYABLE (OpaqueBackdrop)
};
