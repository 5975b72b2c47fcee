// Cost of the image backgrounds at the editor's size (1280 x 800), painted into a software image
// as on Linux:
// - a repaint of a hero background whose frame is cached (the blit every later paint pays),
//   which must stay well under 5 ms;
// - the synchronous themed build of style 25's artwork for the default theme, which blocks the
//   message thread once when the first editor opens, so it must stay under 300 ms;
// - the full first paint of each hero style (frame rendered from the layer) and of the crossfeed
//   composite, for reference.

#include <benchmark/benchmark.h>

#include "BenchThemes.h"
#include "ui/theme/CrossfeedImageBackground.h"
#include "ui/theme/HeroBackgroundRenderer.h"
#include "ui/theme/HeroWaveLayerCache.h"
#include "ui/theme/SondrelHeroBackground.h"

namespace
{
constexpr int heroFrameWidth = 1280;
constexpr int heroFrameHeight = 800;

juce::Image heroSoftwareFrame()
{
    return juce::Image (juce::Image::ARGB, heroFrameWidth, heroFrameHeight, true, juce::SoftwareImageType());
}
} // namespace

static void BM_HeroCachedRepaint (benchmark::State& state)
{
    juce::ScopedJuceInitialiser_GUI juceInitialiser;
    applyBenchTheme (false);
    SondrelHeroBackground background (HeroBackground::waveArtForStyle ((int) state.range (0)));
    background.setSize (heroFrameWidth, heroFrameHeight);
    auto image = heroSoftwareFrame();
    {
        juce::Graphics g (image);
        background.paint (g); // renders the frame once
    }
    for (auto _ : state)
    {
        juce::Graphics g (image);
        background.paint (g);
        benchmark::ClobberMemory();
    }
}
BENCHMARK (BM_HeroCachedRepaint)->DenseRange (23, 26)->Unit (benchmark::kMillisecond);

static void BM_HeroFirstFrame (benchmark::State& state)
{
    juce::ScopedJuceInitialiser_GUI juceInitialiser;
    applyBenchTheme (false);
    const auto art = HeroBackground::waveArtForStyle ((int) state.range (0));
    auto style = HeroBackground::Style::fromSeeds (ThemeSeeds{}, true, SondrelHeroBackground::brightnessBoost);
    style.art = art;
    const auto layer = HeroBackground::WaveLayerCache::getInstance().buildThemedWave (style);
    auto image = heroSoftwareFrame();
    for (auto _ : state)
    {
        image.clear (image.getBounds());
        juce::Graphics g (image);
        HeroBackground::Renderer::draw (g, image.getBounds().toFloat(), style, layer);
        benchmark::ClobberMemory();
    }
}
BENCHMARK (BM_HeroFirstFrame)->DenseRange (23, 26)->Unit (benchmark::kMillisecond);

static void BM_HeroDefaultThemeBuildOfStyle25 (benchmark::State& state)
{
    juce::ScopedJuceInitialiser_GUI juceInitialiser;
    applyBenchTheme (false);
    auto style = HeroBackground::Style::fromSeeds (ThemeSeeds{}, true, SondrelHeroBackground::brightnessBoost);
    style.art = HeroBackground::waveArtForStyle (25);
    auto& cache = HeroBackground::WaveLayerCache::getInstance();
    for (auto _ : state)
    {
        auto layer = cache.buildThemedWave (style);
        benchmark::DoNotOptimize (layer);
    }
}
BENCHMARK (BM_HeroDefaultThemeBuildOfStyle25)->Unit (benchmark::kMillisecond);

static void BM_CrossfeedCompositeRebuild (benchmark::State& state)
{
    juce::ScopedJuceInitialiser_GUI juceInitialiser;
    applyBenchTheme (false);
    CrossfeedImageBackground background;
    auto image = heroSoftwareFrame();
    int width = heroFrameWidth;
    for (auto _ : state)
    {
        // A new size each time, so every paint rebuilds the composite (as a resize does).
        width = width == heroFrameWidth ? heroFrameWidth - 1 : heroFrameWidth;
        background.setSize (width, heroFrameHeight);
        juce::Graphics g (image);
        background.paint (g);
        benchmark::ClobberMemory();
    }
}
BENCHMARK (BM_CrossfeedCompositeRebuild)->Unit (benchmark::kMillisecond);
