/*
 * Keeps a label, a slider and an optional parameter attachment in step, with the slider in the
 * middle. Typed text and parameter changes both go into the slider, and its change callback then
 * updates the text, tells the row and writes the parameter. The updatingFromParameter flag breaks
 * the loop back to the parameter, and gestureDepth decides whether a write joins an open gesture
 * or makes one of its own.
 */
#include "PerspectiveRowCallbacks.h"

#include <cmath>

PerspectiveRowCallbacks::PerspectiveRowCallbacks (juce::Label& label, juce::Slider& sliderIn)
    : valueLabel (label)
    , slider (sliderIn)
{
    // These lambdas capture this, so the destructor has to clear them: the label and slider are
    // only referenced here and may be used after this object is gone.
    valueLabel.onTextChange = [this]
    { valueLabelCommitted(); };
    slider.onValueChange = [this]
    { sliderValueChanged(); };
    slider.onDragStart = [this]
    { beginGesture(); };
    slider.onDragEnd = [this]
    { endGesture(); };
}

PerspectiveRowCallbacks::~PerspectiveRowCallbacks()
{
    // The gesture is closed while the attachment still exists, so the host is not left with one
    // that began and never ended.
    if (attachment != nullptr && gestureDepth > 0)
        attachment->endGesture();
    attachment.reset();
    valueLabel.onTextChange = nullptr;
    slider.onValueChange = nullptr;
    slider.onDragStart = nullptr;
    slider.onDragEnd = nullptr;
}

void PerspectiveRowCallbacks::refreshValueText()
{
    if (valueLabel.getCurrentTextEditor() != nullptr)
        return;
    valueLabel.setText (juce::String (slider.getValue(), juce::jmax (decimals, 0), false), juce::dontSendNotification);
}

void PerspectiveRowCallbacks::connectToParameter (juce::RangedAudioParameter& parameter, juce::UndoManager* undoManager)
{
    // A gesture still open on the old parameter ends there.
    if (attachment != nullptr && gestureDepth > 0)
        attachment->endGesture();
    // With the depth back at zero, the end of a drag still under way is ignored by endGesture and
    // cannot close a gesture the new parameter never had.
    gestureDepth = 0;

    setResetValue (parameter.convertFrom0to1 (juce::jlimit (0.0f, 1.0f, parameter.getDefaultValue())));

    attachment = std::make_unique<juce::ParameterAttachment> (
        parameter,
        [this] (float value)
        {
            // The notification must be synchronous: sliderValueChanged then runs while the flag is
            // set. Sent later, it would find the flag cleared and write the value back to the
            // parameter.
            const juce::ScopedValueSetter<bool> fromParameter (updatingFromParameter, true);
            slider.setValue (value, juce::sendNotificationSync);
            // The slider sends nothing when its value is unchanged, so the text is refreshed here
            // as well.
            refreshValueText();
        },
        undoManager);
    attachment->sendInitialUpdate();
}

void PerspectiveRowCallbacks::setResetValue (double value)
{
    resetValue = value;
    slider.setDoubleClickReturnValue (true, value);
}

void PerspectiveRowCallbacks::beginGesture()
{
    if (++gestureDepth == 1 && attachment != nullptr)
        attachment->beginGesture();
}

void PerspectiveRowCallbacks::endGesture()
{
    if (gestureDepth == 0)
        return;
    if (--gestureDepth == 0 && attachment != nullptr)
        attachment->endGesture();
}

void PerspectiveRowCallbacks::valueLabelCommitted()
{
    // Text that does not start with a number reads as 0, which is then clamped like any other
    // entry.
    const auto typed = valueLabel.getText().trim().getDoubleValue();
    if (!std::isfinite (typed))
    {
        refreshValueText();
        return;
    }

    slider.setValue (juce::jlimit (slider.getMinimum(), slider.getMaximum(), typed), juce::sendNotificationAsync);
}

void PerspectiveRowCallbacks::sliderValueChanged()
{
    refreshValueText();

    const auto value = (float) slider.getValue();
    if (onRowValueChange)
        onRowValueChange (value);

    if (attachment == nullptr || updatingFromParameter)
        return;

    // Only inside a gesture that was opened: a value sent as part of a gesture nobody began
    // would reach the host without a gesture and the undo history without a transaction.
    if (gestureDepth > 0)
        attachment->setValueAsPartOfGesture (value);
    else
        attachment->setValueAsCompleteGesture (value);
}

std::function<void (float)> makePerspectiveNotification (const std::function<void (float, float, float, float)>& onPerspectiveChange, juce::Slider& yaw, juce::Slider& pitch, juce::Slider& roll, juce::Slider& perspective)
{
    // The callback and sliders are captured by reference, so all five must outlive the returned
    // function. In exchange, a callback assigned later is still picked up.
    return [&onPerspectiveChange, &yaw, &pitch, &roll, &perspective] (float)
    {
        if (onPerspectiveChange)
            onPerspectiveChange ((float) yaw.getValue(), (float) pitch.getValue(), (float) roll.getValue(), (float) perspective.getValue());
    };
}
