// Frame cost of the twenty procedural background styles at the editor's size (1280 x 800), painted
// into a software image as on Linux. A live background repaints every 100 ms on the message
// thread, so each frame must stay well under 30 ms. The grain style's frames mostly blend its two
// cached images; the frame at an epoch change also renders both again, measured on its own. The
// spectrum style's tick that completes a 1024-point transform must stay under 1 ms.

#include <benchmark/benchmark.h>

#include "analysis/SampleRing.h"
#include "ui/theme/BackgroundStyleBase.h"
#include "ui/theme/BackgroundStyleFactory.h"
#include "ui/theme/NoiseGrainBackground.h"
#include "ui/theme/NoiseGrainBackgroundLabs.h"

#include <cmath>

namespace
{
constexpr int proceduralFrameWidth = 1280;
constexpr int proceduralFrameHeight = 800;
// Successive frames of a live background are 100 ms apart.
constexpr float proceduralFrameStepMinutes = 0.1f / 60.0f;

juce::Image proceduralSoftwareFrame()
{
    return juce::Image (juce::Image::ARGB, proceduralFrameWidth, proceduralFrameHeight, true, juce::SoftwareImageType());
}
} // namespace

static void BM_ProceduralStyleFrame (benchmark::State& state)
{
    juce::ScopedJuceInitialiser_GUI juceInitialiser;
    auto component = createBackgroundStyle ((int) state.range (0), true);
    auto* style = dynamic_cast<BackgroundStyleBase*> (component.get());
    if (style == nullptr)
    {
        state.SkipWithError ("not a procedural style");
        return;
    }
    style->setSize (proceduralFrameWidth, proceduralFrameHeight);

    auto image = proceduralSoftwareFrame();
    float minutes = 1.0f;
    for (auto _ : state)
    {
        style->animationMinutes = minutes;
        minutes += proceduralFrameStepMinutes;
        juce::Graphics g (image);
        style->paint (g);
        benchmark::ClobberMemory();
    }
    state.SetLabel (BackgroundStyles::info ((int) state.range (0)).choiceText);
}
BENCHMARK (BM_ProceduralStyleFrame)->DenseRange (1, 10)->DenseRange (12, 21)->Unit (benchmark::kMillisecond);

static void BM_GrainEpochChangeFrame (benchmark::State& state)
{
    juce::ScopedJuceInitialiser_GUI juceInitialiser;
    NoiseGrainBackground style (true);
    style.setSize (proceduralFrameWidth, proceduralFrameHeight);

    auto image = proceduralSoftwareFrame();
    int epoch = 0;
    for (auto _ : state)
    {
        // Every frame lands in a new 4-second epoch, so both grains are rendered again.
        style.animationMinutes = ((float) (epoch++ % 1400) + 0.5f) / 15.0f;
        juce::Graphics g (image);
        style.paint (g);
        benchmark::ClobberMemory();
    }
}
BENCHMARK (BM_GrainEpochChangeFrame)->Unit (benchmark::kMillisecond);

static void BM_SpectrumTickWithTransform (benchmark::State& state)
{
    juce::ScopedJuceInitialiser_GUI juceInitialiser;
    SampleRing ring;
    NoiseGrainBackgroundLabs style (false);
    style.sampleFeed = &ring;

    double phase = 0.0;
    const auto writeTone = [&] (int frames)
    {
        for (int i = 0; i < frames; ++i)
        {
            const auto v = 0.5f * (float) std::sin (phase);
            phase += 0.1425;
            ring.write (v, v);
        }
    };

    for (auto _ : state)
    {
        // The first half of the transform's samples arrives untimed; the timed tick brings the
        // second half and runs the transform.
        state.PauseTiming();
        writeTone (2 * NoiseGrainBackgroundLabs::maxFramesPerTick);
        style.timerCallback();
        state.ResumeTiming();
        style.timerCallback();
        benchmark::ClobberMemory();
    }
    style.stopTimer();
}
BENCHMARK (BM_SpectrumTickWithTransform)->Unit (benchmark::kMicrosecond);
