// The correction EQ end to end through the processor: an imported flat curve designed as a
// 4096-tap linear-phase FIR reports 2048 samples of latency to the host and delays the audio by
// exactly that much.

#include "processor/OVELLimiterAudioProcessor.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

namespace
{
void setEq (OVELLimiterAudioProcessor& p, const char* id, float value)
{
    auto* parameter = p.eqTree->getParameter (id);
    parameter->setValueNotifyingHost (parameter->convertTo0to1 (value));
}
} // namespace

TEST (ProcessorEqEndToEnd, FlatLinearPhaseFirReportsAndAppliesHalfItsLength)
{
    // On the heap: the processor holds its analysis rings inline.
    auto owned = std::make_unique<OVELLimiterAudioProcessor>();
    auto& processor = *owned;
    setEq (processor, "postdsp_fir_size", 0.0f);
    setEq (processor, "postdsp_fir_linear_phase", 1.0f);
    setEq (processor, "postdsp_use_sos_filters", 0.0f);
    processor.prepareToPlay (48000.0, 512);

    auto file = juce::File::getSpecialLocation (juce::File::tempDirectory).getChildFile ("flat-curve.csv");
    file.replaceWithText ("20,0\n1000,0\n20000,0\n");
    ASSERT_TRUE (processor.eqStage->importCurveFile (file));
    file.deleteFile();

    juce::AudioBuffer<float> block (2, 512);
    juce::MidiBuffer midi;
    bool matched = false;
    // The design runs on its worker; a sanitizer build on a busy machine can take many seconds.
    const auto deadline = juce::Time::getMillisecondCounterHiRes() + 120000.0;
    while (!matched && juce::Time::getMillisecondCounterHiRes() < deadline)
    {
        for (int i = 0; i < 20; ++i)
        {
            block.clear();
            processor.processBlock (block, midi);
        }
        juce::MessageManager::getInstance()->runDispatchLoopUntil (5);
        if (processor.getLatencySamples() != 2048)
            continue;

        // Past the engines' crossfade the output is the input 2048 samples later.
        std::vector<float> out[2];
        for (int b = 0; b < 6; ++b)
        {
            block.clear();
            if (b == 0)
                for (int ch = 0; ch < 2; ++ch)
                    block.setSample (ch, 100, 0.5f);
            processor.processBlock (block, midi);
            for (int ch = 0; ch < 2; ++ch)
                out[ch].insert (out[ch].end(), block.getReadPointer (ch), block.getReadPointer (ch) + 512);
        }
        matched = true;
        for (const auto& channel : out)
            for (size_t i = 0; i < channel.size() && matched; ++i)
                matched = std::abs (channel[i] - (i == 100 + 2048 ? 0.5f : 0.0f)) < 1e-4f;
    }
    EXPECT_EQ (processor.getLatencySamples(), 2048);
    EXPECT_TRUE (matched);
    processor.releaseResources();
}

TEST (ProcessorEqEndToEnd, RestoredStateBringsTheCurveBackAndDesignsIt)
{
    auto source = std::make_unique<OVELLimiterAudioProcessor>();
    source->eqStage->storeCorrectionCurve ({ 100.0f, 1000.0f, 10000.0f }, { 1.0f, 2.0f, 3.0f }, { 1.0f, 2.0f, 3.0f }, "saved");
    juce::MemoryBlock state;
    source->getStateInformation (state);

    auto restored = std::make_unique<OVELLimiterAudioProcessor>();
    restored->prepareToPlay (48000.0, 512);
    restored->setStateInformation (state.getData(), (int) state.getSize());
    EXPECT_TRUE (restored->eqStage->hasCurve());
    EXPECT_EQ (restored->eqStage->getCurveName(), "saved");

    juce::AudioBuffer<float> block (2, 512);
    juce::MidiBuffer midi;
    // A time limit, not a count of blocks: a sanitizer build on a busy machine designs slowly.
    const auto deadline = juce::Time::getMillisecondCounterHiRes() + 120000.0;
    while (!restored->eqStage->isDesignReady() && juce::Time::getMillisecondCounterHiRes() < deadline)
    {
        block.clear();
        restored->processBlock (block, midi);
        juce::Thread::sleep (1);
    }
    EXPECT_TRUE (restored->eqStage->isDesignReady());
    restored->releaseResources();
}
