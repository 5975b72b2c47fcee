#pragma once

// The process-wide cache of themed hero artwork ("wave layers"), one entry per artwork: the last
// layer built and the style it was built for. Requests are served at once when the layer is
// ready; otherwise one builder per artwork runs on the background job pool, rebuilding while newer
// requests arrive, and then posts every waiting callback once, in order, to the message thread.
// The lock guards the entries only; no image work happens under it except the artwork analysis.

#include "DominantColours.h"
#include "HeroBackgroundStyle.h"

#include <juce_events/juce_events.h>

#include <functional>
#include <map>
#include <vector>

namespace HeroBackground
{
class WaveLayerCache
{
public:
    static WaveLayerCache& getInstance();
    ~WaveLayerCache();

    /** The layer for the style if ready: the embedded artwork for an unthemed style, else the
        cached layer when it was built for a matching style; null otherwise. Any thread. */
    juce::Image findReady (const Style& style);

    /** Makes sure a layer for the style gets built; the callback runs when it is ready (at once
        when it already is, else later on the message thread). */
    void buildThemedWaveAsync (const Style& style, std::function<void()> callback);

    /** Builds a layer for the style right here and returns it (null when stopped). Any thread. */
    juce::Image buildThemedWave (const Style& style, const ImageJobStop& shouldStop = {});

    /** Stores a layer built for a style, as a builder does. */
    void storeLayer (const Style& style, const juce::Image& layer);

    /** Layers built since start (synchronous and pooled), for tests and diagnostics. */
    int getBuildCount() const;
    /** True while a builder runs for the artwork. */
    bool isBuilding (const void* pngData) const;

    /** The embedded artwork of a record: decoded once through the image cache on the message
        thread, decoded afresh on any other. */
    static juce::Image decodeArtwork (const WaveArt& art);

private:
    WaveLayerCache() = default;

    struct Entry
    {
        juce::Image layer;
        Style builtStyle;
        Style requestedStyle;
        bool requestPending = false;
        bool building = false;
        std::vector<std::function<void()>> callbacks;
    };

    void runBuilder (const void* key);

    juce::CriticalSection lock;
    std::map<const void*, Entry> entries;
    DominantColours artStats;
    const void* artStatsKey = nullptr;
    bool artStatsValid = false;
    int builds = 0;

    JUCE_DECLARE_NON_COPYABLE (WaveLayerCache)
};
} // namespace HeroBackground
