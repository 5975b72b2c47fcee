#pragma once

// Helpers of the analyser view tests: a settable millisecond clock for the side displays and a
// main parameter tree to build containers on.

#include "processor/ParameterLayout.h"
#include "support/BareProcessor.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <functional>
#include <memory>

namespace AnalyserTest
{
/** A clock that moves only when a test moves it. */
struct ManualClock
{
    double nowMs = 1000.0;

    std::function<double()> source()
    {
        return [this]
        { return nowMs; };
    }
};

/** The processor's own parameter declarations on a processor that does nothing. */
struct MainTree
{
    BareProcessor processor;
    juce::AudioProcessorValueTreeState state{ processor, nullptr, "Parameters", ParameterLayout::createMainLayout() };

    /** Sets a parameter by its plain value, as a host or a preset would. */
    void set (const char* id, float value)
    {
        if (auto* p = state.getParameter (id))
            p->setValueNotifyingHost (p->convertTo0to1 (value));
    }

    float get (const char* id) const
    {
        auto* p = state.getParameter (id);
        return p != nullptr ? p->convertFrom0to1 (p->getValue()) : 0.0f;
    }
};

/** Full-scale white noise on both channels, independent per channel, repeatable. */
struct StereoNoise
{
    juce::Random random{ 36 };

    std::pair<float, float> next() { return { random.nextFloat() * 2.0f - 1.0f, random.nextFloat() * 2.0f - 1.0f }; }
};
} // namespace AnalyserTest
