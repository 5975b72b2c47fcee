#pragma once

// The callbacks that tie one row of the polar view's 3-D control panel together: its editable
// value label, its slider and, once connected, a host parameter. The row (which owns the label
// and the slider) keeps one of these; drags report their start and end through beginGesture and
// endGesture from the slider's own mouse handling. Starts and ends may nest (a double-click inside
// a press): only the outermost pair reaches the parameter. Message thread only.

#include <juce_audio_processors/juce_audio_processors.h>
#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

class PerspectiveRowCallbacks
{
public:
    /** Installs the label's text-change and the slider's value and drag callbacks. */
    PerspectiveRowCallbacks (juce::Label& valueLabel, juce::Slider& slider);
    ~PerspectiveRowCallbacks();

    /** Decimal places of the value text. */
    int decimals = 1;

    /** Told of every value change of the slider. */
    std::function<void (float)> onRowValueChange;

    /** Shows the slider value in the label, unless the user is typing in it. */
    void refreshValueText();

    /** The value a double-click on the slider returns to. */
    void setResetValue (double value);
    double getResetValue() const noexcept { return resetValue; }

    /** Binds the slider to the parameter: the slider takes its current value, later parameter
        changes move the slider (without being written back) and the reset value becomes the
        parameter's default. */
    void connectToParameter (juce::RangedAudioParameter& parameter, juce::UndoManager* undoManager = nullptr);

    /** Start and end of a drag on the slider; values in between are one parameter gesture (and
        one undo transaction). */
    void beginGesture();
    void endGesture();

    bool isConnected() const noexcept { return attachment != nullptr; }
    bool isGestureOpen() const noexcept { return gestureDepth > 0; }
    bool isUpdatingFromParameter() const noexcept { return updatingFromParameter; }

    /** The label's committed text: read as a number, clamped to the range and applied
        (asynchronously); a number that is not finite restores the shown value instead. */
    void valueLabelCommitted();

    /** The slider moved: refresh the text, tell the row, write the parameter. */
    void sliderValueChanged();

private:
    juce::Label& valueLabel;
    juce::Slider& slider;
    std::unique_ptr<juce::ParameterAttachment> attachment;
    bool updatingFromParameter = false;
    int gestureDepth = 0;
    double resetValue = 0.0;
};

/** The panel's notification for its yaw, pitch, roll and perspective rows: whichever row moved,
    the callback gets all four current values, read afresh, in that order. */
std::function<void (float)> makePerspectiveNotification (const std::function<void (float, float, float, float)>& onPerspectiveChange, juce::Slider& yaw, juce::Slider& pitch, juce::Slider& roll, juce::Slider& perspective);
