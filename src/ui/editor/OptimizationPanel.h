#pragma once

// The audio engine's health at a glance: processing load (now, peak, mean), block time, buffer
// use, the latency terms, a one-line audio status and the dropout, spike and overrun counters,
// with one button that clears the counters and one that clears the load statistics. Every 100 ms
// while it is showing it reads the figures the processor publishes (atomic loads, never waiting
// for the audio thread) and colours each value by its thresholds.
//
// Message thread. localeChanged called elsewhere only posts itself; the reset buttons and posted
// messages hold safe pointers and do nothing once the panel is gone. The CPU reset takes the load
// history's lock, the only lock the panel shares with the audio thread.

#include "ui/locale/LocaleListener.h"
#include "ui/widgets/DozEzoLookAndFeel.h"
#include "ui/widgets/HorizontalButton.h"
#include "ui/widgets/ReadableColours.h"
#include "ui/widgets/RoundedPanelBase.h"
#include "ui/widgets/TimerWhileShowing.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <cstdint>
#include <functional>

class OVELLimiterAudioProcessor;
class TargetRegistry;

class OptimizationPanel : public RoundedPanelBase,
                          public LocaleListener
{
public:
    class MetricsUpdateTimer : public juce::Timer
    {
    public:
        explicit MetricsUpdateTimer (OptimizationPanel& owner)
            : panel (owner)
        {
        }
        void timerCallback() override { panel.updateOptimizationMetrics(); }

    private:
        OptimizationPanel& panel;
    };

    /** Milliseconds on the clock the audio thread stamps blocks with; tests replace it. */
    using Clock = std::function<std::uint64_t()>;

    static constexpr int updateIntervalMs = 100;
    static constexpr int wideLayoutWidth = 700;
    static constexpr int headingWidth = 120;
    static constexpr std::uint64_t stallMs = 500;
    static constexpr std::uint64_t silentBlockLimit = 100;
    static constexpr juce::uint32 glitchColour = 0xFFFF00FF;
    static constexpr juce::uint32 warningColour = 0xFFFFA500;
    static constexpr juce::uint32 errorColour = 0xFFFF0000;

    OptimizationPanel (juce::AudioProcessorValueTreeState& parameters, OVELLimiterAudioProcessor& processor);
    ~OptimizationPanel() override;

    /** Reads the processor's figures into every value, the latency and the status line. */
    void updateOptimizationMetrics();

    void registerDemoTargets (TargetRegistry& registry);

    void localeChanged() override;
    void resized() override;
    void paintOverlay (juce::Graphics& g) override;

    void setClock (Clock newClock) { clock = std::move (newClock); }

    //==============================================================================
    // Pure pieces of the update, for the tests.

    /** The latency line: "85.33ms  4096 smp  (conv 0 + lim 0 + peq 4096 + cf 0)", with "peqsrc "
        for the section cascade and " -> target" while the host has not been told the target yet;
        "-" without a sample rate. */
    static juce::String latencyText (double sampleRate, int conv, int lim, int peq, int cf, int reported, int target, bool sosActive);

    /** A status colour as it is meant on the current theme: as it is on dark themes; on light
        ones darkened to brightness 0.38 when brighter than 0.42 and pulled 18 % towards the text
        colour. */
    static juce::Colour adaptStatusColour (juce::Colour colour);

    //==============================================================================
    // Colours, chosen against what the texts lie on: the panel's body over its drawer's glass
    // (or over the editor's surface outside a drawer).

    /** What the panel's texts lie on. */
    Readable::Fill textGround() const;

    /** The ink a status colour is painted with on the panel: its theme adaptation, made just as
        much lighter (dark themes) or darker (light ones) with its hue kept as reading on the
        panel takes. */
    juce::Colour statusInk (juce::Colour colour) const;

    /** The values' plain ink and the captions' dimmer one. */
    juce::Colour textInk() const;
    juce::Colour captionInk() const;

    /** Recolours the captions and the figures for the panel's ground (after a theme change, or
        when the panel moves into a drawer). */
    void refreshColours();
    void parentHierarchyChanged() override;

    //==============================================================================
    // The children, for the tests and the drawer.

    juce::Label& getCpuLoadValue() noexcept { return cpuLoadValue; }
    juce::Label& getPeakCpuValue() noexcept { return peakCpuValue; }
    juce::Label& getAvgCpuValue() noexcept { return avgCpuValue; }
    juce::Label& getBlockTimeValue() noexcept { return blockTimeValue; }
    juce::Label& getBufferUtilValue() noexcept { return bufferUtilValue; }
    juce::Label& getLatencyCaption() noexcept { return latencyCaption; }
    juce::Label& getLatencyValue() noexcept { return latencyValue; }
    juce::Label& getStatusLabel() noexcept { return statusLabel; }
    juce::Label& getCpuLoadCaption() noexcept { return cpuLoadCaption; }
    juce::Label& getDropoutsCaption() noexcept { return dropoutsCaption; }
    juce::Label& getDropoutsValue() noexcept { return dropoutsValue; }
    juce::Label& getSpikesValue() noexcept { return spikesValue; }
    juce::Label& getOverrunsValue() noexcept { return overrunsValue; }
    HorizontalButton& getResetGlitchButton() noexcept { return resetGlitchButton; }
    HorizontalButton& getResetCpuButton() noexcept { return resetCpuButton; }
    bool isUpdating() const noexcept { return metricsTimer.isTimerRunning(); }

    /** The heading of the wide layout in the current language. */
    juce::String headingText() const;

private:
    void resetGlitchCounters();
    void resetCpuStatistics();
    void applyCaptionTexts();
    void applyCaptionColours();
    void layoutNarrow();
    void layoutWide();
    void setValue (juce::Label& label, const juce::String& text, juce::Colour colour);

    juce::AudioProcessorValueTreeState& parameters;
    OVELLimiterAudioProcessor& processor;
    DozEzoLookAndFeel panelLookAndFeel;

    juce::Label cpuLoadCaption, cpuLoadValue;
    juce::Label peakCpuCaption, peakCpuValue;
    juce::Label avgCpuCaption, avgCpuValue;
    juce::Label blockTimeCaption, blockTimeValue;
    juce::Label bufferUtilCaption, bufferUtilValue;
    juce::Label latencyCaption, latencyValue;
    juce::Label statusLabel;
    juce::Label dropoutsCaption, dropoutsValue;
    juce::Label spikesCaption, spikesValue;
    juce::Label overrunsCaption, overrunsValue;
    HorizontalButton resetGlitchButton{ "Reset" };
    HorizontalButton resetCpuButton{ "Reset" };
    MetricsUpdateTimer metricsTimer{ *this };
    // The figures are rewritten only while someone can see them; the drawer that shows the panel
    // brings them up to date as it opens.
    TimerWhileShowing metricsTimerGate{ *this, metricsTimer, updateIntervalMs };

    Clock clock = []
    { return (std::uint64_t) juce::Time::getMillisecondCounter(); };

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (OptimizationPanel)
};
