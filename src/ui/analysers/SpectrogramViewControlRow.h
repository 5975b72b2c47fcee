#pragma once

// One row of the spectrogram's view controls: a caption and an editable value read-out above a
// relative-drag slider. A double-click on the row outside its children restores the row's
// default. Message thread only.

#include "SpectrogramRelativeDragSlider.h"

#include <juce_gui_basics/juce_gui_basics.h>

class SpectrogramViewControlRow : public juce::Component, public juce::SettableTooltipClient
{
public:
    static constexpr float fontHeight = 11.0f;

    SpectrogramViewControlRow (const juce::String& name, juce::LookAndFeel& sliderLookAndFeel);
    ~SpectrogramViewControlRow() override;

    /** The slider fills from centreValue instead of from its left end. */
    void setCentredFill (double centreValue);

    /** Caption and read-out colours on the panel's card; repaints. */
    void applyRowColours();

    /** Shows the slider's value with the row's decimals, unless the user is typing in the read-out. */
    void refreshValueText();

    /** The committed read-out: a text with a digit whose leading number is finite sets the slider
        (clamped to its range); then the read-out shows the formatted value again. */
    void applyTypedValue();

    void resetToDefault();

    double rowDefault = 0.0;
    int decimals = 1;

    void resized() override;
    void mouseDoubleClick (const juce::MouseEvent&) override;
    void setTooltip (const juce::String& newTooltip) override;

    juce::Label& getCaptionLabel() noexcept { return captionLabel; }
    juce::Label& getValueLabel() noexcept { return valueLabel; }
    SpectrogramRelativeDragSlider& getSlider() noexcept { return slider; }

private:
    juce::Label captionLabel, valueLabel;
    SpectrogramRelativeDragSlider slider;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (SpectrogramViewControlRow)
};
