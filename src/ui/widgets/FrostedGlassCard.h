#pragma once

// A pane of frosted glass: a blurred, desaturated snapshot of what lies behind it, with grain, a
// tint, a gradient border and a soft accent glow. The owner decides when to look behind it
// (captureBackdrop); between captures the card paints from a cached image of itself.
// Message thread only.

#include <juce_gui_basics/juce_gui_basics.h>

class FrostedGlassCard : public juce::Component
{
public:
    FrostedGlassCard();
    ~FrostedGlassCard() override;

    /** The look of drawers and dialogs: blur 24, tint clear, corner 15, border 1.4 with the
        panels' edge gradient, fallback fill chosen by the text colour's brightness. */
    void applyDefaultLook();

    void setFrostEnabled (bool enabled);
    void setBlurRadius (int radius);
    void setCaptureScale (float scale);
    void setSaturation (float factor);
    void setTint (juce::Colour colour);
    void setGrainOpacity (float opacity);
    void setCornerRadius (float radius);
    void setBorderEnabled (bool enabled);
    void setBorderThickness (float thickness);
    void setSheenEnabled (bool enabled);
    void setFallbackFillEnabled (bool enabled);
    void setAlphaHideTarget (juce::Component* target) noexcept { alphaHideTarget = target; }

    /** Takes a new backdrop from the area of the source (in the source's coordinates); the area is
        clipped to the source in place. Does nothing while another card is capturing. */
    void captureBackdrop (juce::Component* source, juce::Rectangle<int>& area);

    /** Drops the snapshot; until the next capture the card paints its fallback fill. */
    void releaseBackdrop();

    bool hasBackdropImage() const noexcept { return hasBackdrop; }
    const juce::Image& getBackdrop() const noexcept { return backdrop; }
    bool isCacheValid() const noexcept { return cacheValid; }
    const juce::Image& getRenderCache() const noexcept { return renderCache; }
    int getBlurRadius() const noexcept { return blurRadius; }
    float getSaturation() const noexcept { return saturation; }
    juce::Colour getTint() const noexcept { return tint; }
    float getCornerRadius() const noexcept { return cornerRadius; }
    float getBorderThickness() const noexcept { return borderThickness; }
    float getGrainOpacity() const noexcept { return grainOpacity; }

    void paint (juce::Graphics& g) override;
    void resized() override;
    void moved() override;

    /** Called last by paint. */
    virtual void paintOverlay (juce::Graphics& g);

    /** The grain texture shared by every card: 64 × 64 grey noise at alpha 40. */
    static const juce::Image& getGrainTexture();

    /** Whether any card is taking a snapshot right now. */
    static bool isCaptureInProgress() noexcept;

private:
    template <typename T>
    void setAppearance (T& field, T value)
    {
        field = value;
        cacheValid = false;
        repaint();
    }

    void invalidateBackdrop();
    void ensureRenderCache (float scale);
    void renderCard (juce::Graphics& g);

    int blurRadius = 20;
    float captureScale = 0.25f;
    float saturation = 0.7f;
    float grainOpacity = 0.03f;
    juce::Colour tint;
    float cornerRadius = 12.0f;
    bool borderEnabled = true;
    bool sheenEnabled = true;
    bool fallbackFillEnabled = true;
    float borderThickness = 2.0f;
    int fallbackStyle = 0;
    int borderStyle = 0;
    bool frostEnabled = true;

    juce::Image backdrop;
    bool hasBackdrop = false;
    juce::Image renderCache;
    bool cacheValid = false;
    float cacheScale = 1.0f;
    juce::Rectangle<int> cacheBounds;
    juce::Component* alphaHideTarget = nullptr;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (FrostedGlassCard)
};
