// The hero wave-layer cache, its painter and the hero background component: the synchronous
// default-theme build, requests lined up behind one build, callbacks to painters that are gone,
// the frame cached at the display's density, and the background job pool going away mid-build.
// The cache is process-wide, so every test uses seeds of its own and counts builds as differences.

#include "ui/theme/HeroWaveLayerCache.h"
#include "BackgroundTestSupport.h"
#include "ThemeFixture.h"
#include "ui/theme/BackgroundJobPool.h"
#include "ui/theme/CrossfeedImageBackground.h"
#include "ui/theme/DynamicBackgroundContainer.h"
#include "ui/theme/SondrelHeroBackground.h"
#include "ui/theme/ThemeChange.h"

#include <gtest/gtest.h>

#include <set>
#include <typeinfo>

namespace Hero = HeroBackground;

namespace
{
/** Seeds no other test uses, so the cache holds nothing for them yet. */
ThemeSeeds freshHeroSeeds()
{
    static std::atomic<int> counter{ 0 };
    const auto n = counter.fetch_add (1);
    ThemeSeeds seeds;
    seeds.accentPrimary = juce::Colour::fromHSV (0.05f + 0.013f * (float) n, 0.85f, 0.95f, 1.0f);
    seeds.accentSecondary = juce::Colour::fromHSV (0.45f + 0.011f * (float) n, 0.8f, 0.8f, 1.0f);
    return seeds;
}

void paintHeroOnce (juce::Component& background, float scale = 1.0f)
{
    juce::Image target (juce::Image::ARGB, juce::jmax (1, juce::roundToInt ((float) background.getWidth() * scale)), juce::jmax (1, juce::roundToInt ((float) background.getHeight() * scale)), true);
    juce::Graphics g (target);
    g.addTransform (juce::AffineTransform::scale (scale));
    background.paint (g);
}

/** Ids of the threads that carry the pool's name. A thread that a pool thread starts may keep the
    name when its own is too long for the system (the framework's timer thread does), so tests
    compare the ids of one pool's threads, not just names. */
std::set<juce::String> poolNamedThreadIds()
{
    std::set<juce::String> ids;
    for (const auto& entry : juce::File ("/proc/self/task").findChildFiles (juce::File::findDirectories, false))
        if (entry.getChildFile ("comm").loadFileAsString().trim() == BackgroundJobPool::threadName)
            ids.insert (entry.getFileName());
    return ids;
}

bool anyThreadAlive (const std::set<juce::String>& ids)
{
    for (const auto& id : ids)
        if (juce::File ("/proc/self/task").getChildFile (id).isDirectory())
            return true;
    return false;
}
} // namespace

class HeroWaveLayerCacheTest : public ThemeTest
{
protected:
    void TearDown() override
    {
        if (auto* pool = BackgroundJobPool::getInstanceWithoutCreating())
            pool->setHoldJobs (false);
        BackgroundTest::waitForBackgroundJobs();
        ThemeTest::TearDown();
    }

    Hero::WaveLayerCache& cache() { return Hero::WaveLayerCache::getInstance(); }
};

TEST_F (HeroWaveLayerCacheTest, AnUnthemedStyleIsTheEmbeddedArtworkAtOnce)
{
    Hero::Style plain;
    plain.art = Hero::waveArtForStyle (24);
    const auto ready = cache().findReady (plain);
    ASSERT_TRUE (ready.isValid());
    EXPECT_EQ (ready.getWidth(), 2688);
    EXPECT_EQ (ready.getHeight(), 721);
    EXPECT_EQ (ready.getPixelData(), Hero::WaveLayerCache::decodeArtwork (plain.art).getPixelData());

    int called = 0;
    cache().buildThemedWaveAsync (plain, [&called]
                                  { ++called; });
    EXPECT_EQ (called, 1) << "ready: the callback runs at once";

    // The records' artworks have the sizes their placement numbers are made for.
    const int sizes[][2] = { { 3510, 477 }, { 2688, 721 }, { 2688, 752 }, { 3038, 1248 } };
    for (int index = 23; index <= 26; ++index)
    {
        const auto art = Hero::WaveLayerCache::decodeArtwork (Hero::waveArtForStyle (index));
        EXPECT_EQ (art.getWidth(), sizes[index - 23][0]) << index;
        EXPECT_EQ (art.getHeight(), sizes[index - 23][1]) << index;
        EXPECT_TRUE (analyseDominantColours (art).isUsable()) << index << ": two hues to follow the theme";
    }
}

TEST_F (HeroWaveLayerCacheTest, TheDefaultThemeBuildsStyle25OnceAndASecondContainerFindsIt)
{
    const auto buildsBefore = cache().getBuildCount();
    BackgroundTest::Parameters first (25), second (25);
    juce::Component parent;
    parent.setSize (400, 300);
    DynamicBackgroundContainer a (first.state, true);
    parent.addAndMakeVisible (a);
    a.setBounds (parent.getLocalBounds());

    auto* hero = dynamic_cast<SondrelHeroBackground*> (a.getBackground());
    ASSERT_NE (hero, nullptr);
    EXPECT_TRUE (hero->getPainter().isLayerReady()) << "built on the spot, not waiting for a job";
    EXPECT_TRUE (hero->getPainter().getCurrentStyle().isThemed());
    const auto builds = cache().getBuildCount() - buildsBefore;
    EXPECT_LE (builds, 1);

    DynamicBackgroundContainer b (second.state, true);
    parent.addAndMakeVisible (b);
    auto* other = dynamic_cast<SondrelHeroBackground*> (b.getBackground());
    ASSERT_NE (other, nullptr);
    EXPECT_TRUE (other->getPainter().isLayerReady());
    EXPECT_EQ (other->getPainter().getWaveLayer().getPixelData(), hero->getPainter().getWaveLayer().getPixelData());
    EXPECT_EQ (cache().getBuildCount() - buildsBefore, builds) << "the second one found it in the cache";
}

TEST_F (HeroWaveLayerCacheTest, QuickRequestsDuringABuildGiveOneMoreBuildAndEveryCallbackOnce)
{
    const auto art = Hero::waveArtForStyle (24);
    auto styleFor = [&art] (const ThemeSeeds& seeds)
    {
        auto style = Hero::Style::fromSeeds (seeds, true, 1.15f);
        style.art = art;
        return style;
    };

    BackgroundJobPool::getInstance()->setHoldJobs (true); // the builder waits, so every request comes during it
    const auto buildsBefore = cache().getBuildCount();
    std::vector<int> order;
    const auto last = styleFor (freshHeroSeeds());
    for (int i = 0; i < 3; ++i)
    {
        const auto style = i < 2 ? styleFor (freshHeroSeeds()) : last;
        cache().buildThemedWaveAsync (style, [&order, i]
                                      { order.push_back (i); });
        cache().buildThemedWaveAsync (style, {}); // a request without a callback, as a theme edit makes
    }
    EXPECT_TRUE (cache().isBuilding (art.pngData));
    EXPECT_TRUE (order.empty());

    BackgroundJobPool::getInstance()->setHoldJobs (false);
    ASSERT_TRUE (pumpMessagesUntil ([&order]
                                    { return order.size() == 3; },
                                    120000));
    ASSERT_TRUE (BackgroundTest::waitForBackgroundJobs());
    EXPECT_EQ (order, (std::vector<int>{ 0, 1, 2 }));
    EXPECT_EQ (cache().getBuildCount() - buildsBefore, 1) << "only the newest style was built";
    EXPECT_FALSE (cache().isBuilding (art.pngData));
    EXPECT_TRUE (cache().findReady (last).isValid());

    // Unthreaded callers meanwhile: a ready layer answers at once.
    int called = 0;
    cache().buildThemedWaveAsync (last, [&called]
                                  { ++called; });
    EXPECT_EQ (called, 1);
}

TEST_F (HeroWaveLayerCacheTest, ThemeChangesReachThePainterAndAGonePainterIsSkipped)
{
    auto background = std::make_unique<SondrelHeroBackground> (Hero::waveArtForStyle (26));
    int contentChanges = 0;
    background->onContentChanged = [&contentChanges]
    { ++contentChanges; };

    // Zero size: a theme change asks for nothing until the background has a size.
    BackgroundTest::applySeedsNow (freshHeroSeeds());
    EXPECT_FALSE (background->getPainter().isLayerReady());
    paintHeroOnce (*background);
    EXPECT_EQ (background->getPainter().getLayerRequests(), 0);
    EXPECT_EQ (contentChanges, 1) << "the style changed";

    background->setSize (300, 120);
    paintHeroOnce (*background);
    EXPECT_EQ (background->getPainter().getLayerRequests(), 1);
    ASSERT_TRUE (pumpMessagesUntil ([&]
                                    { return background->getPainter().isLayerReady(); },
                                    120000));
    EXPECT_EQ (contentChanges, 2) << "the new layer asks the host for a new frame";
    auto expected = Hero::Style::fromSeeds (Theme::ThemeManager::getInstance().getSeeds(), true, 1.15f);
    expected.art = Hero::waveArtForStyle (26);
    EXPECT_TRUE (background->getPainter().getCurrentStyle().matches (expected));

    // A newer theme before the build lands: the older layer is ignored, the newer one arrives.
    BackgroundJobPool::getInstance()->setHoldJobs (true);
    BackgroundTest::applySeedsNow (freshHeroSeeds());
    paintHeroOnce (*background);
    const auto newest = freshHeroSeeds();
    BackgroundTest::applySeedsNow (newest);
    paintHeroOnce (*background);
    BackgroundJobPool::getInstance()->setHoldJobs (false);
    ASSERT_TRUE (pumpMessagesUntil ([&]
                                    { return background->getPainter().isLayerReady(); },
                                    120000));
    EXPECT_TRUE (seedsEqual (background->getPainter().getCurrentStyle().seeds, newest));
    EXPECT_EQ (background->getPainter().getWaveLayer().getPixelData(),
               cache().findReady (background->getPainter().getCurrentStyle()).getPixelData());

    // Destroyed while its request waits: the callback finds no painter.
    BackgroundJobPool::getInstance()->setHoldJobs (true);
    BackgroundTest::applySeedsNow (freshHeroSeeds());
    paintHeroOnce (*background);
    background.reset();
    BackgroundJobPool::getInstance()->setHoldJobs (false);
    EXPECT_TRUE (BackgroundTest::waitForBackgroundJobs());
}

TEST_F (HeroWaveLayerCacheTest, TheFrameIsRenderedAtTheDisplayDensityOncePerSize)
{
    SondrelHeroBackground background (Hero::waveArtForStyle (23));
    background.setSize (400, 300);
    paintHeroOnce (background, 2.0f);
    const auto frame = background.getPainter().getCachedFrame();
    ASSERT_TRUE (frame.isValid());
    EXPECT_EQ (frame.getWidth(), 800);
    EXPECT_EQ (frame.getHeight(), 600);

    paintHeroOnce (background, 2.0f);
    EXPECT_EQ (background.getPainter().getCachedFrame().getPixelData(), frame.getPixelData()) << "reused";
    paintHeroOnce (background, 1.0f);
    EXPECT_EQ (background.getPainter().getCachedFrame().getWidth(), 400);
}

TEST_F (HeroWaveLayerCacheTest, TheStylesOfTheFactoryCarryTheirArtwork)
{
    EXPECT_EQ (typeid (*createBackgroundStyle (22, false)), typeid (CrossfeedImageBackground));
    for (int index = 23; index <= 26; ++index)
    {
        auto style = createBackgroundStyle (index, false);
        auto* hero = dynamic_cast<SondrelHeroBackground*> (style.get());
        ASSERT_NE (hero, nullptr) << index;
        EXPECT_EQ (hero->getPainter().getCurrentStyle().art.pngData, Hero::waveArtForStyle (index).pngData) << index;
        EXPECT_TRUE (hero->getPainter().getCurrentStyle().mirrored);
        EXPECT_FLOAT_EQ (hero->getPainter().getCurrentStyle().brightnessBoost, 1.15f);
    }
}

TEST_F (HeroWaveLayerCacheTest, AThemeEditStartsBuildingTheDefaultArtworksLayer)
{
    SondrelHeroBackground::installThemeEditArtworkRequest();
    const auto seeds = freshHeroSeeds();
    applyThemeChange ({}, seeds, nullptr);
    ASSERT_TRUE (BackgroundTest::waitForBackgroundJobs());
    EXPECT_TRUE (cache().findReady (Hero::Style::fromSeeds (seeds, true, 1.15f)).isValid());
}

TEST_F (HeroWaveLayerCacheTest, DeletingThePoolMidBuildWaitsAndLeavesNoThread)
{
    const auto art = Hero::waveArtForStyle (26);
    auto style = Hero::Style::fromSeeds (freshHeroSeeds(), true, 1.15f);
    style.art = art;
    // A fresh pool, held while its threads are counted, so nothing it runs has started a thread yet.
    BackgroundJobPool::deleteInstance();
    const auto namedBefore = poolNamedThreadIds();
    BackgroundJobPool::getInstance()->setHoldJobs (true);
    std::set<juce::String> poolThreads;
    // Each thread names itself once it runs: wait until both have.
    EXPECT_TRUE (pumpMessagesUntil ([&]
                                    {
                                        poolThreads.clear();
                                        for (const auto& id : poolNamedThreadIds())
                                            if (namedBefore.count (id) == 0)
                                                poolThreads.insert (id);
                                        return (int) poolThreads.size() == BackgroundJobPool::numThreads;
                                    },
                                    30000));
    BackgroundJobPool::getInstance()->setHoldJobs (false);

    int called = 0;
    cache().buildThemedWaveAsync (style, [&called]
                                  { ++called; });

    BackgroundJobPool::deleteInstance(); // waits for the builder, which stops between rows
    EXPECT_EQ (BackgroundJobPool::getInstanceWithoutCreating(), nullptr);
    // The pool's threads have left their work when it returns; the system drops them just after.
    EXPECT_TRUE (pumpMessagesUntil ([&poolThreads]
                                    { return !anyThreadAlive (poolThreads); },
                                    30000));
    EXPECT_FALSE (cache().isBuilding (art.pngData)) << "a stopped builder leaves the artwork free to build again";

    // The next request, on a new pool, serves the waiting callback too (once).
    cache().buildThemedWaveAsync (style, {});
    ASSERT_TRUE (pumpMessagesUntil ([&called]
                                    { return called > 0; },
                                    120000));
    ASSERT_TRUE (BackgroundTest::waitForBackgroundJobs());
    EXPECT_EQ (called, 1);
    EXPECT_TRUE (cache().findReady (style).isValid());
}
