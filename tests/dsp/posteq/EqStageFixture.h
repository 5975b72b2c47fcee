#pragma once

// A stand-alone EQ stage for tests: a bare processor that owns the EQ tree (the product's layout),
// the settings manager and the stage, with helpers to feed blocks and wait for installed designs.

#include "dsp/posteq/PostDSPEQProcessor.h"
#include "processor/ParameterLayout.h"
#include "support/BareProcessor.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

class EqTreeHost : public BareProcessor
{
public:
    EqTreeHost()
        : BareProcessor (BusesProperties()
                                    .withInput ("In", juce::AudioChannelSet::stereo())
                                    .withOutput ("Out", juce::AudioChannelSet::stereo()))
        , tree (*this, nullptr, "PostDSPEQ_VTS", ParameterLayout::createPostDSPEQLayout())
    {
    }


    /** Sets a parameter as the host would (denormalised value). */
    void set (const char* id, float value)
    {
        auto* parameter = tree.getParameter (id);
        parameter->setValueNotifyingHost (parameter->convertTo0to1 (value));
    }

    juce::AudioProcessorValueTreeState tree;
};

struct EqStage
{
    EqStage (double rate = 48000.0, int block = 512)
    {
        manager.reloadFromParameterTree (host.tree);
        stage = std::make_unique<PostDSPEQProcessor> (host.tree, manager);
        stage->prepare (rate, block);
        blockSize = block;
    }

    /** A flat curve (or a tilt) of a few points. */
    void storeCurve (float tiltDb = 0.0f, const juce::String& name = "flat")
    {
        stage->storeCorrectionCurve ({ 20.0f, 1000.0f, 20000.0f }, { 0.0f, tiltDb * 0.5f, tiltDb }, { 0.0f, tiltDb * 0.5f, tiltDb }, name);
    }

    /** Runs silent blocks until a design is installed and in force alone (the worker runs
        meanwhile, and a design of the latency in force crossfades in over a few blocks); false
        when none is within a limit generous enough for a sanitizer build on a loaded machine,
        where a design can take seconds. */
    bool runUntilReady (std::chrono::seconds limit = std::chrono::seconds (60))
    {
        juce::AudioBuffer<float> silence (2, blockSize);
        const auto deadline = std::chrono::steady_clock::now() + limit;
        for (;;)
        {
            silence.clear();
            stage->process (silence);
            if (stage->isDesignReady() && !stage->isCrossfadingDesigns())
                return true;
            if (std::chrono::steady_clock::now() > deadline)
                return false;
            std::this_thread::sleep_for (std::chrono::milliseconds (1));
        }
    }

    EqTreeHost host;
    PostDSPEQParameterManager manager;
    std::unique_ptr<PostDSPEQProcessor> stage;
    int blockSize = 512;
};
