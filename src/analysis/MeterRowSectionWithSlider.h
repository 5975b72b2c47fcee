#pragma once

// One section of the horizontal meter row: a header with the title and the slider's gain, two
// horizontal level bars (left above right) with their readouts at the left, and a gain slider
// lying across the gap between the bars. Labels and slider are buffered to images, so the meter's
// repaints do not redraw them. Its host makes the value getters current and calls refreshDisplay.
// Message thread only.

#include "analysis/CompositeMeter.h"
#include "analysis/HorizontalRowLineSliderLookAndFeel.h"
#include "analysis/MeterSectionControl.h"
#include "analysis/MeterSectionLabels.h"
#include "ui/theme/ThemeRefreshable.h"
#include "ui/widgets/ArrowButtonComponent.h"
#include "ui/widgets/RoundedPanelBase.h"

#include <juce_audio_processors/juce_audio_processors.h>

class OVELLimiterAudioProcessor;

class MeterRowSectionWithSlider : public RoundedPanelBase,
                                  public Theme::ThemeRefreshable,
                                  public MeterSectionControl
{
public:
    using ValueSource = Gui::CompositeMeter::ValueSource;

    static constexpr float cornerRadius = 15.0f;
    static constexpr float outlineWidth = 1.4f;

    /** Getters 1, 3 and 5 feed the upper (left) bar's peak, body and readout; 2, 4 and 6 the
        lower (right) bar's. The slider exists when parameters is not null and sliderParameterId
        is not empty. */
    MeterRowSectionWithSlider (const juce::String& title,
                               OVELLimiterAudioProcessor* processor,
                               ValueSource getter1,
                               ValueSource getter2,
                               ValueSource getter3,
                               ValueSource getter4,
                               ValueSource getter5,
                               ValueSource getter6,
                               juce::AudioProcessorValueTreeState* parameters,
                               const juce::String& sliderParameterId,
                               bool reductionReadouts,
                               bool invertedBars,
                               bool horizontal);
    ~MeterRowSectionWithSlider() override;

    /** Stores the title and brings the header up to date. */
    void setTitle (const juce::String& newTitle);
    juce::String getTitle() const { return title; }

    void setActive (bool shouldBeActive) override { active = shouldBeActive; }
    bool isActive() const noexcept { return active; }

    /** Sets the slider's tooltip; nothing without a slider. */
    void setSliderTooltip (const juce::String& text);

    /** One step of the meter (see Gui::CompositeMeter::update) while active. */
    void refreshDisplay() override;
    bool restsAtStart() const override { return meter.restsAtStart(); }
    void restartBars() override { meter.restart(); }

    /** Writes changed title and value texts and re-lays out when the title or the value text's
        width changed. */
    void updateValueTexts();

    /** The slot for a callback that removes the row; the dismiss arrow is never shown. */
    void setRowDismissCallback (std::function<void()> callback);

    void applyLabelColours() { labels.applyColours(); }
    void refreshTheme() override;
    void resized() override;

    bool hasSliderControl() const noexcept { return hasSlider; }
    juce::Slider* getSlider() noexcept { return slider.get(); }
    Gui::CompositeMeter& getMeter() noexcept { return meter; }
    juce::Label& getTitleLabel() noexcept { return labels.titleLabel; }
    juce::Label& getValueLabel() noexcept { return labels.valueLabel; }
    ArrowButtonComponent& getDismissArrow() noexcept { return dismissArrow; }

    struct Layout
    {
        juce::Rectangle<int> title, value, dismissArrow, slider, meter;
        std::array<juce::Rectangle<int>, 2> bars, readouts;
    };

    /** The section's geometry for its size and the measured widths of its title and value texts
        (without the 10-px padding). */
    static Layout computeLayout (int width, int height, float titleTextWidth, int valueTextWidth, bool withSlider, bool withDismissArrow);

private:
    void ensureSlider();
    void setupSlider();

    juce::String title;
    OVELLimiterAudioProcessor* processor;
    const bool hasSlider;

    MeterSectionLabels labels;
    Gui::CompositeMeter meter;
    std::unique_ptr<juce::Slider> slider;
    std::unique_ptr<juce::AudioProcessorValueTreeState::SliderAttachment> sliderAttachment;
    HorizontalRowLineSliderLookAndFeel rowLookAndFeel;

    const bool reductionReadouts;
    const bool invertedBars;
    const bool horizontal;
    const bool showDismissArrow = false;
    ArrowButtonComponent dismissArrow;
    std::function<void()> rowDismissCallback;

    bool active = true;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (MeterRowSectionWithSlider)
};
