/*
 * Paints a glass pane in two stored stages. captureBackdrop keeps a blurred snapshot of what lies
 * behind the card; ensureRenderCache lets renderCard compose it with grain, tint, border and glow
 * into one image, which paint stretches over the bounds. Two flags say what is stale: a change of
 * look clears cacheValid only, while a change of blur, scale, saturation, size or position also
 * clears hasBackdrop, so the fallback fill shows until the owner captures again.
 */
#include "FrostedGlassCard.h"

#include "ImageFilters.h"
#include "RoundedPanelBase.h"
#include "ui/theme/PaletteConstants.h"

namespace
{
    // One flag for all cards, a plain bool without locking, which relies on everything here
    // running on the message thread.
    bool captureInProgress = false;

    constexpr int grainSize = 64;
    constexpr juce::uint8 grainAlpha = 40;
    constexpr juce::uint64 grainSeed = 42;
    // 48-bit linear congruential generator (the constants of java.util.Random).
    constexpr juce::uint64 lcgMultiplier = 0x5DEECE66DULL;
    constexpr juce::uint64 lcgIncrement = 11;
    constexpr juce::uint64 lcgMask = (1ULL << 48) - 1;

    constexpr float glowReach = 0.6f; // glow radius as a share of the card's height
    constexpr float cacheScaleTolerance = 0.01f;

    juce::Image makeGrainTexture()
    {
        juce::Image image (juce::Image::ARGB, grainSize, grainSize, true);
        juce::Image::BitmapData bitmap (image, juce::Image::BitmapData::writeOnly);
        auto state = grainSeed;

        for (int y = 0; y < grainSize; ++y)
            for (int x = 0; x < grainSize; ++x)
            {
                // The product may wrap at 64 bits without harm: the mask keeps the low 48 bits,
                // which the wrap leaves exact.
                state = (state * lcgMultiplier + lcgIncrement) & lcgMask;
                // Takes the top 8 of the 48 state bits; the low bits of such a generator repeat
                // after short periods and would show as a pattern.
                const auto grey = (int) ((state >> 40) & 0xFF);
                // PixelARGB holds premultiplied colour, so no channel may exceed the alpha: grey
                // 255 gives (10200 + 127) >> 8 = 40, the alpha itself, and grey 128 gives 20.
                const auto premultiplied = (juce::uint8) ((grey * grainAlpha + 127) >> 8);
                reinterpret_cast<juce::PixelARGB*> (bitmap.getPixelPointer (x, y))->setARGB (grainAlpha, premultiplied, premultiplied, premultiplied);
            }

        return image;
    }

    // Clears the flag on every way out of the capture. It sets false rather than restoring the
    // earlier value, so it must only be made after the flag was found clear.
    struct ScopedCaptureFlag
    {
        ScopedCaptureFlag() { captureInProgress = true; }
        ~ScopedCaptureFlag() { captureInProgress = false; }
    };
} // namespace

FrostedGlassCard::FrostedGlassCard()
    : tint (Palette::Fixed::glassTintDefault)
{
    setOpaque (false);
}

FrostedGlassCard::~FrostedGlassCard() = default;

const juce::Image& FrostedGlassCard::getGrainTexture()
{
    static const auto grain = makeGrainTexture();
    return grain;
}

bool FrostedGlassCard::isCaptureInProgress() noexcept { return captureInProgress; }

// Writes the fields directly so that one invalidation and one repaint serve them all. The snapshot
// is dropped too, so a capture has to come after this call.
void FrostedGlassCard::applyDefaultLook()
{
    blurRadius = 24;
    captureScale = 0.25f;
    saturation = 0.7f;
    grainOpacity = 0.03f;
    tint = juce::Colour (Palette::Fixed::clearFill);
    cornerRadius = 15.0f;
    borderEnabled = true;
    sheenEnabled = true;
    fallbackFillEnabled = true;
    borderThickness = 1.4f;
    fallbackStyle = 1;
    borderStyle = 1;
    frostEnabled = true;
    invalidateBackdrop();
    repaint();
}

// Only the flag is cleared; the old snapshot's pixels stay in memory until the next capture or
// releaseBackdrop, so readers must test hasBackdrop and not just the image.
void FrostedGlassCard::invalidateBackdrop()
{
    hasBackdrop = false;
    cacheValid = false;
}

void FrostedGlassCard::setFrostEnabled (bool enabled)
{
    if (frostEnabled == enabled)
        return;
    frostEnabled = enabled;
    invalidateBackdrop();
    repaint();
}

// The blur is baked into the snapshot, so a new radius needs a new capture and not merely a new
// composition. The same holds for the capture scale and the saturation.
void FrostedGlassCard::setBlurRadius (int radius)
{
    blurRadius = radius;
    invalidateBackdrop();
}

void FrostedGlassCard::setCaptureScale (float scale)
{
    captureScale = scale;
    invalidateBackdrop();
}

void FrostedGlassCard::setSaturation (float factor)
{
    saturation = factor;
    invalidateBackdrop();
}

// These settings are applied over the snapshot in renderCard, so the snapshot survives and only
// the composed image is rebuilt.
void FrostedGlassCard::setTint (juce::Colour colour) { setAppearance (tint, colour); }
void FrostedGlassCard::setGrainOpacity (float opacity) { setAppearance (grainOpacity, opacity); }
void FrostedGlassCard::setCornerRadius (float radius) { setAppearance (cornerRadius, radius); }
void FrostedGlassCard::setBorderEnabled (bool enabled) { setAppearance (borderEnabled, enabled); }
void FrostedGlassCard::setBorderThickness (float thickness) { setAppearance (borderThickness, thickness); }
void FrostedGlassCard::setSheenEnabled (bool enabled) { setAppearance (sheenEnabled, enabled); }
void FrostedGlassCard::setFallbackFillEnabled (bool enabled) { setAppearance (fallbackFillEnabled, enabled); }

void FrostedGlassCard::captureBackdrop (juce::Component* source, juce::Rectangle<int>& area)
{
    if (source == nullptr || area.getWidth() <= 0 || area.getHeight() <= 0)
        return;

    // The caller's rectangle is clipped before the busy check, so it can change even when no
    // snapshot is taken.
    area = area.getIntersection (source->getLocalBounds());
    if (area.isEmpty() || captureInProgress)
        return;

    // Painting the source can reach an owner that captures again; the flag stops the recursion.
    const ScopedCaptureFlag capturing;

    // The card must not appear in its own backdrop, so it is made fully transparent while the
    // source is painted. An owner can name another component to hide instead; the pointer is not
    // owned and has to stay valid while it is set.
    auto* hideTarget = alphaHideTarget != nullptr ? alphaHideTarget : this;
    const auto previousAlpha = hideTarget->getAlpha();
    hideTarget->setAlpha (0.0f);
    backdrop = createBlurredSnapshot (source, area, blurRadius, captureScale);
    hideTarget->setAlpha (previousAlpha);

    if (frostEnabled && ! juce::exactlyEqual (saturation, 1.0f) && backdrop.isValid())
        scaleImageSaturation (backdrop, saturation);

    // A failed snapshot leaves this false, and renderCard then uses the fallback fill.
    hasBackdrop = backdrop.isValid();
    cacheValid = false;
    repaint();
}

void FrostedGlassCard::releaseBackdrop()
{
    backdrop = {};
    invalidateBackdrop();
    repaint();
}

void FrostedGlassCard::resized() { invalidateBackdrop(); }
// The snapshot shows what lay behind the old position, so it is wrong after a move even at the
// same size.
void FrostedGlassCard::moved() { invalidateBackdrop(); }

void FrostedGlassCard::paint (juce::Graphics& g)
{
    if (getWidth() <= 0 || getHeight() <= 0)
        return;

    // The cache has one pixel per physical pixel, and never fewer than one per unit: at scale 2, a
    // 300 by 200 card gets a 600 by 400 image.
    ensureRenderCache (juce::jmax (1.0f, g.getInternalContext().getPhysicalPixelScaleFactor()));

    if (renderCache.isValid() && ! g.getClipBounds().isEmpty())
        g.drawImage (renderCache, getLocalBounds().toFloat(), juce::RectanglePlacement::stretchToFit);

    paintOverlay (g);
}

void FrostedGlassCard::paintOverlay (juce::Graphics&) {}

void FrostedGlassCard::ensureRenderCache (float scale)
{
    const auto bounds = getLocalBounds();
    if (bounds.isEmpty())
    {
        renderCache = {};
        cacheValid = false;
        return;
    }

    // A scale of 2.005 reuses an image made at 2.0, while 1.5 after 1.25 rebuilds it. Palette
    // colours are not compared, so new ones show only once something else makes the cache stale.
    if (cacheValid && renderCache.isValid() && cacheBounds == bounds && std::abs (cacheScale - scale) < cacheScaleTolerance)
        return;

    renderCache = juce::Image (juce::Image::ARGB, juce::jmax (1, juce::roundToInt ((float) getWidth() * scale)), juce::jmax (1, juce::roundToInt ((float) getHeight() * scale)), true);
    juce::Graphics cacheGraphics (renderCache);
    cacheGraphics.addTransform (juce::AffineTransform::scale (scale));
    renderCard (cacheGraphics);

    cacheBounds = bounds;
    cacheScale = scale;
    cacheValid = true;
}

void FrostedGlassCard::renderCard (juce::Graphics& g)
{
    const auto w = (float) getWidth();
    const auto h = (float) getHeight();
    const auto area = juce::Rectangle<float> (0.0f, 0.0f, w, h);

    juce::Path shape;
    shape.addRoundedRectangle (area, cornerRadius);

    {
        const juce::Graphics::ScopedSaveState state (g);
        g.reduceClipRegion (shape);

        // With neither snapshot nor fallback, grain and tint are skipped as well and the inside
        // stays transparent under the border and glow.
        auto drawn = false;
        if (hasBackdrop && backdrop.isValid())
        {
            if (! g.getClipBounds().isEmpty())
                g.drawImage (backdrop, area, juce::RectanglePlacement::stretchToFit);
            drawn = true;
        }
        else if (fallbackFillEnabled)
        {
            // Dark text, with a brightness below 0.5, implies a light theme and picks the light
            // fill. Style 1 comes from applyDefaultLook; a new card starts with the plain fill.
            const auto fallback = fallbackStyle == 1 ? (Palette::get (Palette::textPrimary).getBrightness() < 0.5f ? Palette::get (Palette::glassFallbackLight) : juce::Colour (Palette::Fixed::glassFallbackDark))
                                                     : juce::Colour (Palette::Fixed::glassFallbackPlain);
            g.setColour (fallback);
            g.fillRect (area);
            drawn = true;
        }

        if (drawn)
        {
            if (frostEnabled && grainOpacity > 0.0f)
            {
                g.setTiledImageFill (getGrainTexture(), 0, 0, grainOpacity);
                g.fillRect (area);
            }
            // The tint lies over the grain, so an opaque tint would hide both the grain and the
            // backdrop.
            g.setColour (tint);
            g.fillRect (area);
        }
    }

    if (borderEnabled && borderThickness > 0.0f)
    {
        if (borderStyle == 1)
        {
            g.setGradientFill (makeEdgeGradient (0.0f, 0.0f, w, h));
        }
        else
        {
            juce::ColourGradient rim (Palette::get (Palette::panelRimStart), 0.0f, 0.0f, Palette::get (Palette::panelRimEnd), w, h, false);
            rim.addColour (0.5, Palette::get (Palette::panelRimMiddle));
            g.setGradientFill (rim);
        }
        g.drawRoundedRectangle (area, cornerRadius, borderThickness);
    }

    if (frostEnabled && sheenEnabled)
    {
        const juce::Graphics::ScopedSaveState state (g);
        g.reduceClipRegion (shape);
        // The glow fades out over 0.6 of the height: on a 200 high card it ends 120 from the
        // centre, past the top and bottom edges but short of the sides of a card wider than 240.
        g.setGradientFill (juce::ColourGradient (Palette::get (Palette::panelGlowCentre), w / 2.0f, h / 2.0f, Palette::get (Palette::panelGlowEdge), w / 2.0f, h / 2.0f + glowReach * h, true));
        g.fillRect (area);
    }
}
