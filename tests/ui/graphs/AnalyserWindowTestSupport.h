#pragma once

// What the analyser window tests share: the eight windows in graph-kind order with the processor's
// opener and closer of each, their button parameters, and a watcher that counts deletions of a
// component. The windows are real desktop windows, so these tests need an X server (xvfb-run).

#include "processor/OVELLimiterAudioProcessor.h"
#include "ui/graphs/FFTWindow.h"
#include "ui/graphs/LoudnessMeterWindow.h"
#include "ui/graphs/MeteringWindow.h"
#include "ui/graphs/PolarLevelWindow.h"
#include "ui/graphs/PolarSampleWindow.h"
#include "ui/graphs/SpectrogramWindow.h"
#include "ui/graphs/VectorscopeWindow.h"
#include "ui/graphs/WaveformWindow.h"

#include <array>

namespace AnalyserWindowTest
{
/** One row per graph kind: its name, the processor's opener and closer, the button parameter. */
struct WindowRow
{
    const char* name;
    OVELWindowing::OVELMeterWindow* (*open) (OVELLimiterAudioProcessor&);
    void (*close) (OVELLimiterAudioProcessor&);
    const char* buttonId;
};

inline const std::array<WindowRow, 8>& windowRows()
{
    static const std::array<WindowRow, 8> rows{ {
        { "vectorscope", [] (OVELLimiterAudioProcessor& p) -> OVELWindowing::OVELMeterWindow*
          { return p.openVectorscopeWindow(); },
          [] (OVELLimiterAudioProcessor& p)
          { p.closeVectorscopeWindow(); },
          "lissajousButton" },
        { "polar sample", [] (OVELLimiterAudioProcessor& p) -> OVELWindowing::OVELMeterWindow*
          { return p.openPolarSampleWindow(); },
          [] (OVELLimiterAudioProcessor& p)
          { p.closePolarSampleWindow(); },
          "polarSampleButton" },
        { "polar level", [] (OVELLimiterAudioProcessor& p) -> OVELWindowing::OVELMeterWindow*
          { return p.openPolarLevelWindow(); },
          [] (OVELLimiterAudioProcessor& p)
          { p.closePolarLevelWindow(); },
          "polarLevelButton" },
        { "fft", [] (OVELLimiterAudioProcessor& p) -> OVELWindowing::OVELMeterWindow*
          { return p.openFFTWindow(); },
          [] (OVELLimiterAudioProcessor& p)
          { p.closeFFTWindow(); },
          "spectrumButton" },
        { "spectrogram", [] (OVELLimiterAudioProcessor& p) -> OVELWindowing::OVELMeterWindow*
          { return p.openSpectrogramWindow(); },
          [] (OVELLimiterAudioProcessor& p)
          { p.closeSpectrogramWindow(); },
          "spectrogramButton" },
        { "waveform", [] (OVELLimiterAudioProcessor& p) -> OVELWindowing::OVELMeterWindow*
          { return p.openWaveformWindow(); },
          [] (OVELLimiterAudioProcessor& p)
          { p.closeWaveformWindow(); },
          "waveformGraphButton" },
        { "metering", [] (OVELLimiterAudioProcessor& p) -> OVELWindowing::OVELMeterWindow*
          { return p.openMeteringWindow(); },
          [] (OVELLimiterAudioProcessor& p)
          { p.closeMeteringWindow(); },
          "meteringWindowButton" },
        { "loudness", [] (OVELLimiterAudioProcessor& p) -> OVELWindowing::OVELMeterWindow*
          { return p.openLoudnessMeterWindow(); },
          [] (OVELLimiterAudioProcessor& p)
          { p.closeLoudnessMeterWindow(); },
          "loudnessWindowButton" },
    } };
    return rows;
}

inline float buttonValue (OVELLimiterAudioProcessor& processor, const char* id)
{
    return processor.apvts.getParameter (id)->getValue();
}

inline void setButton (OVELLimiterAudioProcessor& processor, const char* id, float value)
{
    processor.apvts.getParameter (id)->setValueNotifyingHost (value);
}

/** Counts how often the watched components are deleted. */
struct DeletionCounter : juce::ComponentListener
{
    void watch (juce::Component& c) { c.addComponentListener (this); }
    void componentBeingDeleted (juce::Component& c) override
    {
        c.removeComponentListener (this);
        ++deleted;
    }
    int deleted = 0;
};

/** Counts the writes of one parameter and runs an optional reaction to each (as the window
    buttons, bound to the parameter, would). */
struct ButtonWriteCounter : juce::AudioProcessorParameter::Listener
{
    explicit ButtonWriteCounter (juce::RangedAudioParameter& p)
        : parameter (p)
    {
        parameter.addListener (this);
    }
    ~ButtonWriteCounter() override { parameter.removeListener (this); }

    void parameterValueChanged (int, float newValue) override
    {
        ++writes;
        if (onWrite)
            onWrite (newValue);
    }
    void parameterGestureChanged (int, bool) override {}

    juce::RangedAudioParameter& parameter;
    int writes = 0;
    std::function<void (float)> onWrite;
};
} // namespace AnalyserWindowTest
