#pragma once

// One row of the polar perspective panel: a name, an editable value read-out and a relative-drag
// slider below them. The callbacks that tie read-out, slider and (once connected) a parameter
// together live in PerspectiveRowCallbacks, which the row owns. Message thread only.

#include "PolarRelativeDragSlider.h"
#include "ui/widgets/PerspectiveRowCallbacks.h"

#include <juce_audio_processors/juce_audio_processors.h>
#include <juce_gui_basics/juce_gui_basics.h>

class PolarPerspectiveControlRow : public juce::Component
{
public:
    static constexpr float fontHeight = 11.0f;

    PolarPerspectiveControlRow (const juce::String& name, juce::LookAndFeel& sliderLookAndFeel);
    ~PolarPerspectiveControlRow() override;

    /** Range, step and initial value (also the double-click value); decimals of the read-out; a
        centred row fills from 0 instead of from its left end. */
    void configure (double minimum, double maximum, double interval, double initialValue, int decimals, bool centred);

    /** Binds the row to the parameter (the double-click value becomes its default). */
    void connectToParameter (juce::RangedAudioParameter& parameter, juce::UndoManager* undoManager);

    /** Sets the value without telling anyone and shows it. */
    void setValueSilently (double value);

    void refreshValueText() { callbacks.refreshValueText(); }

    /** The read-out's and the name's colours on the panel body. */
    void applyThemeColours();

    /** Widths the name and the widest value (either end of the range) need in the row's font. */
    int nameTextWidth() const;
    int valueTextWidth() const;

    void resized() override;

    PolarRelativeDragSlider& getSlider() noexcept { return slider; }
    juce::Label& getNameLabel() noexcept { return nameLabel; }
    juce::Label& getValueLabel() noexcept { return valueLabel; }
    PerspectiveRowCallbacks& getCallbacks() noexcept { return callbacks; }
    int getDecimals() const noexcept { return callbacks.decimals; }
    double getResetValue() const noexcept { return callbacks.getResetValue(); }

private:
    juce::Label nameLabel, valueLabel;
    PolarRelativeDragSlider slider;
    PerspectiveRowCallbacks callbacks{ valueLabel, slider };

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PolarPerspectiveControlRow)
};
