#pragma once

// Base of the editor's themed panels and cards: a rounded body filled with a diagonal palette
// gradient, an optional backing layer that the theme switches on for all panels at once, an
// optional overlay gradient and a gradient border. The body is kept in an image keyed on the size,
// the settings and the palette colours it uses, so a repaint of a child over it blits instead of
// filling gradients, and a repaint after a theme change shows the new colours. Message thread only.

#include "ui/widgets/CachedPanelBody.h"
#include "ui/widgets/ReadableColours.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>

class RoundedPanelBase : public juce::Component
{
public:
    explicit RoundedPanelBase (float cornerRadius);

    void setCornerRadius (float radius);
    void setBorderThickness (float thickness);
    void setTransparentBody (bool transparent);
    void setBackingEnabled (bool enabled);

    /** Replaces the default body by a gradient from the deep surface to the surface tint with
        these alphas (clamped to 0..1). There is no way back to the default body. */
    void setOverlayGradient (float startAlpha, float endAlpha);

    float getCornerRadius() const noexcept { return cornerRadius; }
    float getBorderThickness() const noexcept { return borderThickness; }
    bool isTransparentBody() const noexcept { return transparentBody; }
    bool isBackingEnabled() const noexcept { return backingEnabled; }
    bool isOverlayEnabled() const noexcept { return overlayEnabled; }
    float getOverlayStartAlpha() const noexcept { return overlayStartAlpha; }
    float getOverlayEndAlpha() const noexcept { return overlayEndAlpha; }

    /** A panel draws something when it has a body or a border; only such panels take a backing
        or count as a covering ancestor of nested panels. */
    bool drawsSomething() const noexcept { return ! transparentBody || borderThickness > 0.0f; }

    /** Whether this panel paints the theme's backing now, and whether it would use the colours of
        a panel nested in another one. */
    bool paintsBacking() const;
    bool hasCoveringAncestor() const;

    /** What an ink drawn on this panel lies on: what lies beneath the panel under the backing
        and body it paints now (the border is left out: no text stands on it). */
    Readable::Fill bodyOver (const Readable::Fill& beneath) const;

    /** The body (from its image, see CachedPanelBody), then paintOverlay. */
    void paint (juce::Graphics& g) override;

    /** The backing, body and border, without the overlay, drawn afresh. */
    void paintBody (juce::Graphics& g);

    const CachedPanelBody& getBodyCache() const noexcept { return bodyCache; }

    /** Called last by paint; subclasses that only decorate draw here. */
    virtual void paintOverlay (juce::Graphics& g);

private:
    /** One layer of the body: a diagonal gradient from the top-left colour to the bottom-right. */
    struct BodyLayer
    {
        juce::Colour start, end;
    };
    /** The layers the body paints now, bottom first (the border aside); returns how many. */
    int bodyLayers (std::array<BodyLayer, 2>& layers) const;

    float cornerRadius;
    float borderThickness = 1.0f;
    bool transparentBody = false;
    bool backingEnabled = false;
    bool overlayEnabled = false;
    float overlayStartAlpha = 0.8f;
    float overlayEndAlpha = 0.3f;
    CachedPanelBody bodyCache;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (RoundedPanelBase)
};

/** The four-stop edge gradient shared by panels, drop-downs, cards and glass buttons, running
    from (x1, y1) to (x2, y2). */
juce::ColourGradient makeEdgeGradient (float x1, float y1, float x2, float y2);
