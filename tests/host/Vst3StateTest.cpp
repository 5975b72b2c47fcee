// The plug-in's state through a VST3 host: saved, changed, restored on the same instance.

#include <gtest/gtest.h>
#include <juce_audio_processors/juce_audio_processors.h>

#include "host/HostedPlugin.h"

namespace
{
// The error text is dropped, so a failed load reaches the test only as a null pointer, which it
// asserts on before touching any parameter.
std::unique_ptr<juce::AudioPluginInstance> loadPluginForState()
{
    juce::String error;
    return loadBuiltPlugin (48000.0, 512, error);
}

// Values come in parameter order and in the host's normalised 0 to 1 range, so equal positions in
// two results belong to the same parameter.
std::vector<float> valuesOf (juce::AudioPluginInstance& plugin)
{
    std::vector<float> values;
    for (auto* parameter : plugin.getParameters())
        values.push_back (parameter->getValue());
    return values;
}
} // namespace

TEST (Vst3State, RestoringASavedStateBringsTheSavedValuesBack)
{
    constexpr int inputIndex = 0;        // "Input", a float
    constexpr int toneIndex = 7;         // "Tone", a bool
    constexpr int backgroundIndex = 200; // "Background Style", a choice
    constexpr int eqGainIndex = 262;     // "Post-DSP EQ Gain", in the EQ tree

    auto plugin = loadPluginForState();
    ASSERT_NE (plugin, nullptr);
    auto& parameters = plugin->getParameters();

    parameters[inputIndex]->setValueNotifyingHost (0.3f);
    parameters[backgroundIndex]->setValueNotifyingHost (7.0f / 26.0f);
    parameters[eqGainIndex]->setValueNotifyingHost (0.625f);
    const auto saved = valuesOf (*plugin);

    juce::MemoryBlock state;
    plugin->getStateInformation (state);
    ASSERT_GT (state.getSize(), 0u);

    // Pushes each value to the far end: 0.3 and 7/26 (about 0.27) become 1, 0.625 becomes 0. A
    // restore that did nothing would therefore miss by at least 0.5, far beyond the tolerance.
    for (const int index : { inputIndex, toneIndex, backgroundIndex, eqGainIndex })
        parameters[index]->setValueNotifyingHost (parameters[index]->getValue() > 0.5f ? 0.0f : 1.0f);
    ASSERT_NE (valuesOf (*plugin), saved);

    plugin->setStateInformation (state.getData(), (int) state.getSize());

    const auto restored = valuesOf (*plugin);
    ASSERT_EQ (restored.size(), saved.size());
    // Compares the whole list, not just the four changed parameters, so a restore that disturbs
    // another one fails too.
    for (size_t i = 0; i < saved.size(); ++i)
        EXPECT_NEAR (restored[i], saved[i], 1.0e-5f) << "parameter " << i;
}
