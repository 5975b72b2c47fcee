#pragma once

// One labelled column of the level meters: a title, a pair of vertical level bars with readouts
// (or a tail label instead of the readouts), an optional vertical gain slider between the bars
// bound to a parameter, and an optional arrow that switches the meters between column and row
// layouts. Its owner makes the value sources current and calls refreshDisplay. Message thread only.

#include "analysis/CompositeMeter.h"
#include "analysis/HorizontalLineSliderLookAndFeel.h"
#include "analysis/MeterSectionControl.h"
#include "analysis/MeterSectionLabels.h"
#include "ui/theme/ThemeRefreshable.h"
#include "ui/widgets/ArrowButtonComponent.h"
#include "ui/widgets/RoundedPanelBase.h"

#include <juce_audio_processors/juce_audio_processors.h>

class OVELLimiterAudioProcessor;

class MeterSectionWithSlider : public RoundedPanelBase,
                               public Theme::ThemeRefreshable,
                               public MeterSectionControl
{
public:
    using ValueSource = Gui::CompositeMeter::ValueSource;

    static constexpr float cornerRadius = 15.0f;
    static constexpr float outlineWidth = 1.4f;
    static constexpr float tailFontHeight = 12.0f;
    static constexpr juce::uint32 sliderThumbColour = 0xFFFFFF00;
    static constexpr juce::uint8 sliderTrackAlpha = 0x99;

    static constexpr const char* tailTooltip = "True Peak - maximum sample value including inter-sample peaks (dBTP)";
    static constexpr const char* layoutToggleTooltip = "Change metering panel between row and column layout. Toggle between horizontal and vertical meter arrangements.";

    /** Sources 1, 3 and 5 are the left bar's peak, body and readout; 2, 4 and 6 the right bar's.
        The slider exists when parameters is not null and sliderParameterId is not empty. With a
        tail text the bars show no readouts; inverted bars span 0..20 dB instead of -100..+6 dB. */
    MeterSectionWithSlider (const juce::String& title,
                            OVELLimiterAudioProcessor& processor,
                            ValueSource source1,
                            ValueSource source2,
                            ValueSource source3,
                            ValueSource source4,
                            ValueSource source5,
                            ValueSource source6,
                            juce::AudioProcessorValueTreeState* parameters,
                            const juce::String& sliderParameterId,
                            bool reductionReadouts,
                            bool invertedBars,
                            const juce::String& tailText);
    ~MeterSectionWithSlider() override;

    void setTitle (const juce::String& newTitle);
    juce::String getTitle() const { return title; }

    /** Replaces the tail label's text (an empty text leaves the label as it is). */
    void setTailText (const juce::String& text);

    /** Shows the layout arrow, which calls the callback when pressed; an empty callback hides it. */
    void setRowToggleCallback (std::function<void()> callback);

    /** An inactive section skips refreshDisplay. */
    void setActive (bool shouldBeActive) override { active = shouldBeActive; }
    bool isActive() const noexcept { return active; }

    /** One step of the meter (see Gui::CompositeMeter::update) while active. */
    void refreshDisplay() override;
    bool restsAtStart() const override { return meter.restsAtStart(); }
    void restartBars() override { meter.restart(); }

    /** Brings the title and value labels up to date (a label is written only when its text changed). */
    void refreshLabels();

    void applyColours();
    void refreshTheme() override;
    void resized() override;

    bool hasSliderControl() const noexcept { return hasSlider; }
    juce::Slider* getSlider() noexcept { return slider.get(); }
    Gui::CompositeMeter& getMeter() noexcept { return meter; }
    ArrowButtonComponent& getArrowButton() noexcept { return arrowButton; }
    juce::Label& getTitleLabel() noexcept { return labels.titleLabel; }
    juce::Label& getValueLabel() noexcept { return labels.valueLabel; }
    juce::Label& getTailLabel() noexcept { return tailLabel; }

    struct Layout
    {
        juce::Rectangle<int> arrow, title, value, meter, slider, tail;
        std::array<juce::Rectangle<int>, 2> bars, readouts;
    };

    /** The section's geometry for its size, the title's text width and what it shows. The title
        is centred and at most as wide as the room between the host's lock in the top-left corner
        and the layout arrow (or the mirror of the lock). */
    static Layout computeLayout (int width, int height, float titleTextWidth, bool withSlider, bool withArrow, bool withTail);

private:
    void setupSlider();
    void setSliderColours();

    juce::String title;
    OVELLimiterAudioProcessor& processor;
    const bool hasSlider;

    MeterSectionLabels labels;
    Gui::CompositeMeter meter;
    std::unique_ptr<juce::Slider> slider;
    std::unique_ptr<juce::AudioProcessorValueTreeState::SliderAttachment> sliderAttachment;
    std::unique_ptr<HorizontalLineSliderLookAndFeel> sliderLookAndFeel;

    const bool reductionReadouts;
    const bool invertedBars;
    juce::String tailText;
    juce::Label tailLabel;

    ArrowButtonComponent arrowButton;
    std::function<void()> rowToggleCallback;

    bool active = true;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (MeterSectionWithSlider)
};
