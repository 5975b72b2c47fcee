/*
 * Turns embedded artwork into layers recoloured for a theme and keeps the latest one per artwork.
 * A caller can ask for a ready layer; if there is none, a request records the wanted style and
 * starts a pool job, unless one is already at work on that artwork. The job decodes, recolours and
 * washes the picture without holding the lock, stores the result under it, and repeats if a newer
 * style has arrived meanwhile. The entries, the artwork analysis and the build counter share that
 * one lock.
 */
#include "HeroWaveLayerCache.h"

#include "BackgroundJobPool.h"
#include "ColourRemap.h"

namespace HeroBackground
{
WaveLayerCache& WaveLayerCache::getInstance()
{
    static WaveLayerCache cache;
    return cache;
}

WaveLayerCache::~WaveLayerCache()
{
    // Normally the pool went first, with the framework's shutdown. If it is still there, no
    // builder may outlive the entries it writes to.
    if (auto* pool = BackgroundJobPool::getInstanceWithoutCreating())
        pool->shutdown();
}

juce::Image WaveLayerCache::decodeArtwork (const WaveArt& art)
{
    if (art.pngData == nullptr || art.pngSize <= 0)
        return {};
    // The framework's image cache keeps its entries with a timer that only the message thread
    // may start or read, so a builder on the job pool decodes the artwork itself.
    if (juce::MessageManager::existsAndIsCurrentThread())
        return juce::ImageCache::getFromMemory (art.pngData, art.pngSize);
    return juce::ImageFileFormat::loadFrom (art.pngData, (size_t) art.pngSize);
}

juce::Image WaveLayerCache::findReady (const Style& style)
{
    if (!style.isThemed())
        return decodeArtwork (style.art);

    const juce::ScopedLock sl (lock);
    const auto found = entries.find (style.art.pngData);
    // One layer is held per artwork, so the same artwork in another style misses until it is
    // rebuilt. The layer can also be null here, while the first build runs or after a failed
    // decode.
    if (found != entries.end() && found->second.layer.isValid() && found->second.builtStyle.matches (style))
        return found->second.layer;
    return {};
}

void WaveLayerCache::buildThemedWaveAsync (const Style& style, std::function<void()> callback)
{
    if (findReady (style).isValid())
    {
        // Runs on the caller's own thread, before this method returns, so a caller must not hold
        // anything the callback needs.
        if (callback)
            callback();
        return;
    }

    const auto* key = style.art.pngData;
    {
        const juce::ScopedLock sl (lock);
        auto& entry = entries[key];
        // A newer request overwrites an unbuilt older one. If B and then C arrive while A is being
        // built, the builder goes on from A to C and B is never built, yet the callbacks of all
        // three run.
        entry.requestedStyle = style;
        entry.requestPending = true;
        if (callback)
            entry.callbacks.push_back (std::move (callback));
        if (entry.building)
            return; // the running builder picks up the newest request
        entry.building = true;
    }

    // A builder the pool drops unrun (shut down before it started) must not leave the artwork
    // marked as building, or no later request would start one: its ticket clears the mark.
    struct BuilderTicket
    {
        WaveLayerCache& cache;
        const void* key;
        bool ran = false;
        ~BuilderTicket()
        {
            if (!ran)
            {
                const juce::ScopedLock sl (cache.lock);
                cache.entries[key].building = false;
            }
        }
    };
    // The ticket is shared so that the mark is cleared once, when the last copy of the job goes.
    // The lock was released above, before the job is handed over.
    std::shared_ptr<BuilderTicket> ticket (new BuilderTicket{ *this, key });
    BackgroundJobPool::run ([ticket]
                            {
                                // Set first, because from here on runBuilder clears the building
                                // mark itself on both of its ways out.
                                ticket->ran = true;
                                ticket->cache.runBuilder (ticket->key); });
}

void WaveLayerCache::runBuilder (const void* key)
{
    const ImageJobStop shouldStop = []
    { return BackgroundJobPool::shouldCurrentJobStop(); };
    std::vector<std::function<void()>> ready;

    for (;;)
    {
        Style style;
        {
            // Style and flag are taken together under the lock, so a request that comes later sets
            // the flag again and is noticed after the build.
            const juce::ScopedLock sl (lock);
            auto& entry = entries[key];
            style = entry.requestedStyle;
            entry.requestPending = false;
        }

        auto layer = buildThemedWave (style, shouldStop);

        const juce::ScopedLock sl (lock);
        auto& entry = entries[key];
        // Checked before storing: a stopped build may have returned null, and the previous layer
        // must survive it.
        if (shouldStop())
        {
            // Stopped by the pool's shutdown: the request and its callbacks wait for the next build.
            entry.requestPending = true;
            entry.building = false;
            return;
        }

        // A null layer from a failed decode is stored too. The callbacks still run, and the next
        // request builds again because findReady rejects an invalid layer.
        entry.layer = layer;
        entry.builtStyle = style;
        if (entry.requestPending)
            continue;

        // Taking the callbacks and clearing the mark under one lock means a request either joins
        // this batch or starts a new builder. The explicit clear is needed because a moved-from
        // vector has no specified content.
        ready = std::move (entry.callbacks);
        entry.callbacks.clear();
        entry.building = false;
        break;
    }

    // The lock is already released here, so callbacks may call back into the cache.
    if (!ready.empty())
        juce::MessageManager::callAsync ([callbacks = std::move (ready)]
                                         {
                                             for (const auto& callback : callbacks)
                                                 if (callback)
                                                     callback(); });
}

juce::Image WaveLayerCache::buildThemedWave (const Style& style, const ImageJobStop& shouldStop)
{
    const auto decoded = decodeArtwork (style.art);
    if (!decoded.isValid() || !style.isThemed())
        return decoded;

    DominantColours stats;
    {
        const juce::ScopedLock sl (lock);
        // Counted as the work begins, so a build that is stopped later counts as well.
        ++builds;
        // Only the last analysed artwork is remembered; switching artworks analyses again. The
        // copy taken below lets the recolouring run unlocked.
        if (!artStatsValid || artStatsKey != style.art.pngData)
        {
            artStats = analyseDominantColours (decoded);
            artStatsKey = style.art.pngData;
            artStatsValid = true;
        }
        stats = artStats;
    }

    const auto p = applyPastelToSeeds (style.seeds);
    // The roles cross over: the artwork's primary colour follows the secondary accent, and its
    // secondary colour the primary accent.
    const auto targetForPrimary = remapDesignColour (p, ColourRole::SecondaryAccent, stats.primary.colour);
    const auto targetForSecondary = remapDesignColour (p, ColourRole::PrimaryAccent, stats.secondary.colour);
    auto result = remapImageToAccents (decoded, stats, targetForPrimary, targetForSecondary, style.brightnessBoost, 1.0f, shouldStop);
    if (shouldStop && shouldStop())
        return {};

    if (style.lightWash > 1.0e-4f)
    {
        // If the remap handed back the decoded pixels themselves, washing in place would tint the
        // image that the framework's cache shares with later decodes.
        if (result.getPixelData() == decoded.getPixelData())
            result = decoded.createCopy();

        const auto wash = boosted (style.backgroundColour, style.brightnessBoost);
        const auto tr = wash.getFloatRed(), tg = wash.getFloatGreen(), tb = wash.getFloatBlue();
        const auto amount = juce::jlimit (0.0f, 1.0f, style.lightWash);
        const juce::Image::BitmapData data (result, juce::Image::BitmapData::readWrite);
        for (int y = 0; y < data.height; ++y)
        {
            if (shouldStop && shouldStop())
                return {};
            for (int x = 0; x < data.width; ++x)
            {
                auto c = data.getPixelColour (x, y);
                if (c.getAlpha() == 0)
                    continue;
                const auto r = c.getFloatRed(), g = c.getFloatGreen(), b = c.getFloatBlue();
                // The wash fills a share of the headroom above the brightest channel, so dark
                // pixels take most of it and a pixel with a full channel none. With a white wash
                // and amount 0.5, (0.2, 0.4, 0.6) gives F = 0.2 and becomes (0.4, 0.6, 0.8).
                const auto F = (1.0f - juce::jmax (r, g, b)) * amount;
                data.setPixelColour (x, y, juce::Colour::fromFloatRGBA (juce::jmin (r + F * tr, 1.0f), juce::jmin (g + F * tg, 1.0f), juce::jmin (b + F * tb, 1.0f), c.getFloatAlpha()));
            }
        }
    }

    return result;
}

// Leaves the request and building marks alone, so a builder still running for this artwork
// replaces this layer when it finishes.
void WaveLayerCache::storeLayer (const Style& style, const juce::Image& layer)
{
    const juce::ScopedLock sl (lock);
    auto& entry = entries[style.art.pngData];
    entry.layer = layer;
    entry.builtStyle = style;
}

int WaveLayerCache::getBuildCount() const
{
    const juce::ScopedLock sl (lock);
    return builds;
}

bool WaveLayerCache::isBuilding (const void* pngData) const
{
    const juce::ScopedLock sl (lock);
    // Looked up with find, since indexing the map would create an entry for an unknown artwork.
    const auto found = entries.find (pngData);
    return found != entries.end() && found->second.building;
}
} // namespace HeroBackground
