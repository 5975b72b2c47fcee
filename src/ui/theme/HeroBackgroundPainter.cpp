/*
 * Keeps a themed picture ready for a component and blits it on demand. refreshStyle turns the
 * current seeds into a style, drops the old frame and takes a layer from the cache, or requests
 * one through ensureWaveLayer. paint renders style and layer into cachedFrame and reuses it until
 * size, style or layer changes; a finished request swaps its layer in and drops the frame. The
 * seeds reach the style only in refreshStyle, so it has to run before the first paint for a themed
 * picture.
 */
#include "HeroBackgroundPainter.h"

#include "HeroBackgroundRenderer.h"
#include "HeroWaveLayerCache.h"
#include "ThemeManager.h"

#include <cmath>

namespace HeroBackground
{
Painter::Painter (juce::Component& ownerIn, const WaveArt& artIn, float boost, bool mirror)
    : owner (ownerIn)
    , brightnessBoost (boost)
    , mirrored (mirror)
    , art (artIn)
{
    currentStyle.art = art;
}

Painter::~Painter()
{
    // Unregistering first keeps theme changes away from a painter being torn down; clearing the
    // weak reference makes callbacks of builds still running find null and return.
    Theme::ThemeManager::getInstance().removeChangeListener (this);
    masterReference.clear();
    waveLayer = cachedFrame = {};
    onLayerChanged = nullptr;
}

void Painter::refreshStyle (bool repaintOwner)
{
    auto& cache = WaveLayerCache::getInstance();
    currentStyle = Style::fromSeeds (Theme::ThemeManager::getInstance().getSeeds(), mirrored, brightnessBoost);
    currentStyle.art = art;
    // paint compares only the frame's size, so a style change has to drop the frame here.
    cachedFrame = {};

    juce::Image layer;
    // With default seeds and no light wash, isThemed is true only through a brightness boost other
    // than 1: a boost of 1.2 builds here, 1.0 goes to the plain lookup below.
    if (currentStyle.isThemed() && hasDefaultSeeds (currentStyle.seeds) && currentStyle.lightWash <= 1.0e-4f)
    {
        // The default theme: built once on the spot (an editor opening shows it at once), then
        // found by every other hero background of the same artwork.
        layer = cache.findReady (currentStyle);
        if (!layer.isValid())
        {
            layer = cache.buildThemedWave (currentStyle);
            cache.storeLayer (currentStyle, layer);
        }
    }
    else
    {
        layer = cache.findReady (currentStyle);
    }

    waveLayer = layer;
    layerReady = layer.isValid();
    if (!layerReady)
    {
        // layerReady stays false while this picture is in use, so later paints go on asking for
        // the themed layer.
        waveLayer = WaveLayerCache::decodeArtwork (art);
        ensureWaveLayer();
    }

    if (repaintOwner)
    {
        if (owner.isShowing())
            owner.repaint();
        if (onLayerChanged)
            onLayerChanged();
    }
}

void Painter::ensureWaveLayer()
{
    if (layerReady || owner.getWidth() <= 0 || owner.getHeight() <= 0 || art.pngData == nullptr)
        return;
    // Only a request for the same style holds back another; after a theme change the new style is
    // requested at once, even if the old build is still running.
    if (layerRequested && requestedStyle.matches (currentStyle))
        return;

    ++layerRequests;
    layerRequested = true;
    requestedStyle = currentStyle;
    const auto wanted = currentStyle;
    WaveLayerCache::getInstance().buildThemedWaveAsync (wanted, [weak = juce::WeakReference<Painter> (this), wanted]
                                                        {
                                                            auto* painter = weak.get();
                                                            if (painter == nullptr)
                                                                return;
                                                            // If style B was requested while A was building, A's
                                                            // completion must leave B's flag up, or B could be
                                                            // requested twice.
                                                            if (painter->requestedStyle.matches (wanted))
                                                                painter->layerRequested = false;
                                                            if (! painter->currentStyle.matches (wanted))
                                                                return;

                                                            // The callback carries no image, so the layer is
                                                            // looked up again; if that fails, the flag lowered
                                                            // above lets ensureWaveLayer send a new request.
                                                            auto layer = WaveLayerCache::getInstance().findReady (wanted);
                                                            if (layer.isValid())
                                                            {
                                                                painter->waveLayer = layer;
                                                                painter->layerReady = true;
                                                                painter->cachedFrame = {};
                                                                painter->owner.repaint();
                                                                if (painter->onLayerChanged)
                                                                    painter->onLayerChanged();
                                                            }
                                                            else
                                                            {
                                                                painter->layerReady = false;
                                                                painter->ensureWaveLayer();
                                                            } });
}

void Painter::paint (juce::Graphics& g, juce::Rectangle<int> area)
{
    // Asked before the empty check and on every paint, because the owner may have had no size when
    // the style was refreshed.
    ensureWaveLayer();
    if (area.isEmpty())
        return;

    const auto scale = juce::jmax (1.0f, g.getInternalContext().getPhysicalPixelScaleFactor());
    const auto pw = juce::roundToInt ((float) area.getWidth() * scale);
    const auto ph = juce::roundToInt ((float) area.getHeight() * scale);

    if (!cachedFrame.isValid() || cachedFrame.getWidth() != pw || cachedFrame.getHeight() != ph)
    {
        cachedFrame = {};
        if (pw >= 1 && ph >= 1)
        {
            juce::Image frame (juce::Image::ARGB, pw, ph, true);
            {
                juce::Graphics fg (frame);
                Renderer::draw (fg, { 0.0f, 0.0f, (float) pw, (float) ph }, currentStyle, waveLayer);
            }
            cachedFrame = frame;
        }
    }

    if (cachedFrame.isValid())
    {
        const juce::Graphics::ScopedSaveState state (g);
        g.setImageResamplingQuality (juce::Graphics::highResamplingQuality);
        // An area 101 units wide at scale 1.25 gives a 126 pixel frame; scaling by 101 / 126 makes
        // it cover the area exactly despite the rounding.
        g.drawImageTransformed (cachedFrame,
                                juce::AffineTransform ((float) area.getWidth() / (float) pw, 0.0f, (float) area.getX(), 0.0f, (float) area.getHeight() / (float) ph, (float) area.getY()));
        return;
    }

    g.setColour (boosted (currentStyle.backgroundColour, currentStyle.brightnessBoost));
    g.fillRect (area);
}

void Painter::changeListenerCallback (juce::ChangeBroadcaster* source)
{
    if (source == &Theme::ThemeManager::getInstance())
        refreshStyle (true);
}
} // namespace HeroBackground
