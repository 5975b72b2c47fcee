#pragma once

// Drives a hero picture from a component: follows the theme into a style, takes the matching
// themed artwork from the wave-layer cache (asking for it when it is not ready, meanwhile drawing
// the artwork as embedded) and paints through a frame rendered once per size and style at the
// display's pixel density. Message thread.

#include "HeroBackgroundStyle.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

namespace HeroBackground
{
class Painter : public juce::ChangeListener
{
public:
    Painter (juce::Component& owner, const WaveArt& art, float brightnessBoost, bool mirrored);
    ~Painter() override;

    /** Rebuilds the style from the theme and picks up a layer; the default theme's layer is
        built right here when the cache lacks it. */
    void refreshStyle (bool repaintOwner);

    /** Asks the cache for the themed layer unless it is ready or the owner has no size. */
    void ensureWaveLayer();

    void paint (juce::Graphics& g, juce::Rectangle<int> area);

    void changeListenerCallback (juce::ChangeBroadcaster* source) override;

    /** Called after the wave layer or the style changed. */
    std::function<void()> onLayerChanged;

    const Style& getCurrentStyle() const noexcept { return currentStyle; }
    bool isLayerReady() const noexcept { return layerReady; }
    const juce::Image& getWaveLayer() const noexcept { return waveLayer; }
    const juce::Image& getCachedFrame() const noexcept { return cachedFrame; }
    /** Layer requests sent to the cache since construction. */
    int getLayerRequests() const noexcept { return layerRequests; }

private:
    juce::Component& owner;
    const float brightnessBoost;
    const bool mirrored;
    const WaveArt art;
    Style currentStyle;
    juce::Image waveLayer;
    juce::Image cachedFrame;
    bool layerReady = false;
    // The request that is out, so repaints while it is being built do not queue more.
    bool layerRequested = false;
    Style requestedStyle;
    int layerRequests = 0;

    JUCE_DECLARE_WEAK_REFERENCEABLE (Painter)
    JUCE_DECLARE_NON_COPYABLE (Painter)
};
} // namespace HeroBackground
