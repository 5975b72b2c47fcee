#pragma once

// The loudness panel: the BS.1770 values the processor publishes for its input and output side by
// side (a value column and a true-peak meter each), the difference between them, and two toggles:
// loudness metering on or off ("loudnessMeterEnabled") and a reset of every loudness measurement.
// A 16-ms timer, running while the panel shows, reads the twelve published values, moves each along
// a short linear ramp and refreshes the columns, which repaint only what changed; while metering is
// off the values stay as they are and the value columns keep showing them. Message thread, except
// localeChanged, which may arrive on any thread and then re-posts itself.

#include "analysis/LoudnessDisplayValues.h"
#include "analysis/LoudnessQuadValueSection.h"
#include "analysis/MeterSectionWithSlider.h"
#include "ui/locale/LocaleListener.h"
#include "ui/widgets/RoundedPanelBase.h"
#include "ui/widgets/TimerWhileShowing.h"
#include "ui/widgets/ToggleButtonContainer.h"

#include <array>

#include <juce_audio_processors/juce_audio_processors.h>

class DynamicBackgroundContainer;
class OVELLimiterAudioProcessor;

class LoudnessMeterContainer : public RoundedPanelBase,
                               public juce::Timer,
                               public LocaleListener
{
public:
    /** Only window panels that draw their own panel (drawPanel) get a background and margins. */
    enum class Source
    {
        editor = 0,
        window = 1
    };

    static constexpr float cornerRadius = 15.0f;
    static constexpr float outlineWidth = 1.4f;
    static constexpr int refreshIntervalMs = 16;
    static constexpr int smoothingSteps = 6;
    static constexpr int columnWidth = 101;
    static constexpr int columnGap = 6;
    static constexpr int toggleGap = 5;
    static constexpr int toggleWidth = 30;
    static constexpr int toggleHeight = 40;
    /** The least height the value columns are shown at: each keeps its four readouts whole. */
    static constexpr int minimumColumnHeight = 180;
    static constexpr int panelMargin = 10;
    static constexpr juce::uint8 panelFillAlpha = 64;

    static constexpr const char* enabledParameterId = "loudnessMeterEnabled";
    static constexpr const char* enableTooltip = "Enable/disable loudness metering";
    static constexpr const char* resetTooltip = "Reset all loudness measurements";
    static constexpr const char* truePeakTail = "True Peak";

    /** The look-and-feel argument is accepted and not used. */
    LoudnessMeterContainer (const juce::String& name,
                            OVELLimiterAudioProcessor& processor,
                            juce::AudioProcessorValueTreeState& parameters,
                            juce::LookAndFeel* lookAndFeel,
                            Source source,
                            bool drawPanel);
    ~LoudnessMeterContainer() override;

    /** One 16-ms step: read, ramp and show the published values. */
    void timerCallback() override;

    /** The display back to its start values at once (nothing without a parent). */
    void resetDisplay();

    /** Clears every loudness measurement: both analysers, both momentary meters (carried out by
        the audio thread at its next block), the published values and the display. */
    void resetMeasurements();

    void localeChanged() override;

    void paint (juce::Graphics& g) override;
    void resized() override;

    /** The toggles keep their place right of the columns, which are left out (empty) from the
        right where the width does not hold them whole, and all where the height does not; a
        toggle without its room is left out too. */
    struct Layout
    {
        std::array<juce::Rectangle<int>, 5> columns; // input, input true peak, output, output true peak, delta
        juce::Rectangle<int> enable, reset;
    };

    static Layout computeLayout (juce::Rectangle<int> bounds, Source source, bool drawPanel);

    /** The reset button's icon: a circular arrow on a 24 x 24 view box. */
    static juce::String resetIconSvg();

    const LoudnessDisplayValues& getInputDisplay() const noexcept { return inputDisplay; }
    const LoudnessDisplayValues& getOutputDisplay() const noexcept { return outputDisplay; }
    LoudnessQuadValueSection& getInputSection() noexcept { return *inputSection; }
    LoudnessQuadValueSection& getOutputSection() noexcept { return *outputSection; }
    LoudnessQuadValueSection& getDeltaSection() noexcept { return *deltaSection; }
    MeterSectionWithSlider& getInputTruePeakSection() noexcept { return *inputTruePeakSection; }
    MeterSectionWithSlider& getOutputTruePeakSection() noexcept { return *outputTruePeakSection; }
    ToggleButtonContainer& getEnableButton() noexcept { return *enableButton; }
    ToggleButtonContainer& getResetButton() noexcept { return *resetButton; }
    DynamicBackgroundContainer* getBackground() noexcept { return background.get(); }

private:
    using Smoothers = std::array<juce::SmoothedValue<float, juce::ValueSmoothingTypes::Linear>, LoudnessDisplayValues::numFields>;

    std::unique_ptr<MeterSectionWithSlider> makeTruePeakSection (const char* title, const LoudnessDisplayValues& display);
    std::unique_ptr<LoudnessQuadValueSection> makeValueSection (const char* title, const LoudnessDisplayValues& display);
    /** INPUT, OUTPUT and DELTA. */
    std::array<LoudnessQuadValueSection*, 3> valueColumns() const;
    static void resetSmoothers (Smoothers& smoothers);

    const Source source;
    const juce::String panelName;
    OVELLimiterAudioProcessor& processor;
    juce::AudioProcessorValueTreeState& parameters;
    const bool drawPanel;
    /** Null when the tree has no such parameter: metering then counts as on. */
    std::atomic<float>* enabledValue = nullptr;

    std::unique_ptr<DynamicBackgroundContainer> background;
    std::unique_ptr<LoudnessQuadValueSection> inputSection;
    std::unique_ptr<MeterSectionWithSlider> inputTruePeakSection;
    std::unique_ptr<LoudnessQuadValueSection> outputSection;
    std::unique_ptr<MeterSectionWithSlider> outputTruePeakSection;
    std::unique_ptr<LoudnessQuadValueSection> deltaSection;
    std::unique_ptr<ToggleButtonContainer> resetButton, enableButton;
    std::unique_ptr<juce::AudioProcessorValueTreeState::ButtonAttachment> enableAttachment;

    LoudnessDisplayValues inputDisplay, outputDisplay;
    Smoothers inputSmoothers, outputSmoothers;

    TimerWhileShowing refreshTimer{ *this, *this, refreshIntervalMs };

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (LoudnessMeterContainer)
};
