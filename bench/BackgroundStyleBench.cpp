// Frame cost of the backgrounds at the editor's size (1280 x 800), painted into a software image as
// on Linux: one frame of the orbs style (argument 0) and of its grey twin (argument 11), which the
// message thread draws every 100 ms while the background is live, so each must stay well under
// 30 ms; and one repaint of a paused container, which is all an idle editor pays for its
// background (one still-frame blit).

#include <benchmark/benchmark.h>

#include "support/BareProcessor.h"
#include "ui/theme/AtmosphericBackground.h"
#include "ui/theme/BackgroundStyleFactory.h"
#include "ui/theme/DynamicBackgroundContainer.h"

namespace
{
constexpr int backgroundFrameWidth = 1280;
constexpr int backgroundFrameHeight = 800;

juce::Image backgroundSoftwareFrame()
{
    return juce::Image (juce::Image::ARGB, backgroundFrameWidth, backgroundFrameHeight, true, juce::SoftwareImageType());
}
} // namespace

static void BM_OrbsFrame (benchmark::State& state)
{
    juce::ScopedJuceInitialiser_GUI juceInitialiser;
    auto component = createBackgroundStyle ((int) state.range (0), false);
    auto* style = dynamic_cast<AtmosphericBackground*> (component.get());
    if (style == nullptr)
    {
        state.SkipWithError ("not an orbs style");
        return;
    }
    style->stopTimer();
    style->setSize (backgroundFrameWidth, backgroundFrameHeight);

    auto image = backgroundSoftwareFrame();
    float minutes = 0.0f;
    for (auto _ : state)
    {
        // Successive frames of a live background, 100 ms apart.
        style->animationMinutes = minutes;
        minutes += 0.1f / 60.0f;
        juce::Graphics g (image);
        style->paint (g);
        benchmark::ClobberMemory();
    }
}
BENCHMARK (BM_OrbsFrame)->Arg (0)->Arg (11)->Unit (benchmark::kMillisecond);

static void BM_PausedContainerRepaint (benchmark::State& state)
{
    juce::ScopedJuceInitialiser_GUI juceInitialiser;
    BareProcessor processor;
    juce::AudioProcessorValueTreeState::ParameterLayout layout;
    juce::StringArray choices;
    for (int i = 0; i < BackgroundStyles::count; ++i)
        choices.add (BackgroundStyles::info (i).choiceText);
    layout.add (std::make_unique<juce::AudioParameterChoice> (juce::ParameterID{ "backgroundStyle", 1 }, "Background Style", choices, 0));
    layout.add (std::make_unique<juce::AudioParameterBool> (juce::ParameterID{ "bgAnimationPaused", 1 }, "Background Animation Paused", true));
    juce::AudioProcessorValueTreeState parameters (processor, nullptr, "Parameters", std::move (layout));

    auto container = std::make_unique<DynamicBackgroundContainer> (parameters, true);
    container->setSize (backgroundFrameWidth, backgroundFrameHeight);
    if (!container->getStillFrame().isValid())
    {
        state.SkipWithError ("no still frame");
        return;
    }

    auto image = backgroundSoftwareFrame();
    for (auto _ : state)
    {
        juce::Graphics g (image);
        container->paintEntireComponent (g, false);
        benchmark::ClobberMemory();
    }
    container.reset();
}
BENCHMARK (BM_PausedContainerRepaint)->Unit (benchmark::kMillisecond);
