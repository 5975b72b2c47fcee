// The perspective row callbacks: typed values, drag gestures and parameter round trips on a
// parameter that records what reaches it.

#include "WidgetTestSupport.h"

#include "ui/widgets/PerspectiveRowCallbacks.h"

#include <gtest/gtest.h>

namespace
{
    // Writes down the order in which calls reach the parameter. JUCE calls these listeners
    // synchronously, so the log can be compared straight after the action without pumping
    // messages.
    struct GestureLog : juce::AudioProcessorParameter::Listener
    {
        void parameterValueChanged (int, float) override { events.push_back ("value"); }
        void parameterGestureChanged (int, bool starting) override { events.push_back (starting ? "begin" : "end"); }
        std::vector<std::string> events;
    };

    // One row as a panel would hold it. The callbacks take the label and slider by reference, so
    // they are declared last: built after both and destroyed before them.
    struct Row
    {
        juce::Label valueLabel;
        juce::Slider slider;
        PerspectiveRowCallbacks callbacks { valueLabel, slider };

        Row (double minimum, double maximum)
        {
            // An interval of 0.0 means no snapping, so the values the tests read back are not
            // rounded to a step.
            slider.setRange (minimum, maximum, 0.0);
            // Zero is clamped into the range, so a row from 0.5 to 2.5 starts at 0.5. It is set
            // silently, so the callbacks do not take it for a user's change.
            slider.setValue (0.0, juce::dontSendNotification);
        }

        // Stands in for a user finishing an edit: the synchronous notification runs the label's
        // change callbacks at once, and the short message loop lets anything they posted arrive
        // before the test looks.
        void type (const juce::String& text)
        {
            valueLabel.setText (text, juce::sendNotificationSync);
            juce::MessageManager::getInstance()->runDispatchLoopUntil (20);
        }
    };
} // namespace

TEST (PerspectiveRowCallbacks, TypedValuesAreClampedAndNonNumbersReadAsZero)
{
    Row row (-180.0, 180.0);
    row.type ("500");
    EXPECT_EQ (row.slider.getValue(), 180.0);
    // The text is rewritten from the clamped value, 500 to 180, with one decimal because this row
    // leaves decimals as it was.
    EXPECT_EQ (row.valueLabel.getText(), "180.0");

    row.type ("-900");
    EXPECT_EQ (row.slider.getValue(), -180.0);

    // The slider stands at -180 here, so reading 0 shows that text without a number counts as zero
    // and does not keep the old value.
    row.type ("letters");
    EXPECT_EQ (row.slider.getValue(), 0.0);

    Row perspective (0.5, 2.5);
    perspective.callbacks.decimals = 2;
    // Moved off the minimum first. "nope" reads as 0, which lies below this range and is clamped
    // to 0.5; starting at 0.5 would prove nothing.
    perspective.slider.setValue (1.0, juce::dontSendNotification);
    perspective.type ("nope");
    EXPECT_EQ (perspective.slider.getValue(), 0.5);
    EXPECT_EQ (perspective.valueLabel.getText(), "0.50");
}

TEST (PerspectiveRowCallbacks, OverflowingNumbersRestoreTheShownValue)
{
    Row row (-180.0, 180.0);
    // Sent with a notification so that the label shows 30.0 before the bad text replaces it.
    row.slider.setValue (30.0, juce::sendNotificationSync);
    // 1e999 is beyond the largest double, about 1.8e308. Unlike 500, which is a number and gets
    // clamped, it is refused and the row goes back to 30.
    row.type ("1e999");
    EXPECT_EQ (row.slider.getValue(), 30.0);
    EXPECT_EQ (row.valueLabel.getText(), "30.0");
}

TEST (PerspectiveRowCallbacks, ADragIsOneGestureAndTypingIsACompleteOne)
{
    WidgetTest::Instance instance;
    auto* parameter = dynamic_cast<juce::RangedAudioParameter*> (instance.parameters.getParameter ("level"));
    ASSERT_NE (parameter, nullptr);

    Row row (-12.0, 12.0);
    row.callbacks.connectToParameter (*parameter);
    GestureLog log;
    // Added after connecting, so the log holds only what the actions below cause.
    parameter->addListener (&log);

    row.callbacks.beginGesture();
    row.slider.setValue (3.0, juce::sendNotificationSync);
    row.slider.setValue (4.0, juce::sendNotificationSync);
    row.callbacks.endGesture();
    // Both moves sit inside one begin and end, which a host records as a single edit. A pair
    // around each value would split the drag.
    EXPECT_EQ (log.events, (std::vector<std::string> { "begin", "value", "value", "end" }));
    EXPECT_NEAR (parameter->convertFrom0to1 (parameter->getValue()), 4.0f, 1.0e-4f);

    log.events.clear();
    // No gesture is open, so the typed value has to bring its own begin and end.
    row.type ("-5");
    EXPECT_EQ (log.events, (std::vector<std::string> { "begin", "value", "end" }));

    // From the parameter: the slider and text follow, nothing is written back.
    log.events.clear();
    parameter->setValueNotifyingHost (parameter->convertTo0to1 (7.0f));
    // The single entry is the test's own write. A slider that echoed the change back would add a
    // begin, a value or an end.
    EXPECT_EQ (log.events, (std::vector<std::string> { "value" }));
    EXPECT_NEAR (row.slider.getValue(), 7.0, 1.0e-4);
    EXPECT_EQ (row.valueLabel.getText(), "7.0");
    // The guard against that echo must be lowered again, or the user's next move would be taken
    // for the parameter's.
    EXPECT_FALSE (row.callbacks.isUpdatingFromParameter());

    // A double-click returns to the parameter's default.
    EXPECT_EQ (row.slider.getDoubleClickReturnValue(), 0.0);
    // The log is destroyed before the instance that owns the parameter, so it must be taken off
    // the listener list first.
    parameter->removeListener (&log);
}

TEST (PerspectiveRowCallbacks, TextBeingTypedIsNotOverwritten)
{
    juce::Component host;
    Row row (0.0, 10.0);
    host.setSize (200, 40);
    host.addAndMakeVisible (row.valueLabel);
    row.valueLabel.setBounds (0, 0, 100, 20);
    row.valueLabel.setEditable (true);
    row.valueLabel.showEditor();
    ASSERT_NE (row.valueLabel.getCurrentTextEditor(), nullptr);
    // A half-typed number: rewriting it as "9.0" when the slider moves would take the text from
    // under the user's cursor.
    row.valueLabel.getCurrentTextEditor()->setText ("4.", false);

    row.slider.setValue (9.0, juce::sendNotificationSync);
    EXPECT_EQ (row.valueLabel.getCurrentTextEditor()->getText(), "4.");
    // True discards the edit, so "4." is not committed as a value on the way out.
    row.valueLabel.hideEditor (true);
}

TEST (PerspectiveRowCallbacks, PanelNotificationReportsAllFourValuesAfresh)
{
    juce::Slider yaw, pitch, roll, perspective;
    yaw.setRange (-180.0, 180.0);
    pitch.setRange (-180.0, 180.0);
    roll.setRange (0.0, 360.0);
    perspective.setRange (0.5, 2.5);
    // Four different values, so two sliders passed in the wrong order would show in the result.
    yaw.setValue (10.0);
    pitch.setValue (20.0);
    roll.setValue (30.0);
    perspective.setValue (1.5);

    std::vector<float> seen;
    std::function<void (float, float, float, float)> onChange = [&seen] (float a, float b, float c, float d) { seen = { a, b, c, d }; };
    const auto notify = makePerspectiveNotification (onChange, yaw, pitch, roll, perspective);

    notify (99.0f); // the moving row's own value is not used
    EXPECT_EQ (seen, (std::vector<float> { 10.0f, 20.0f, 30.0f, 1.5f }));

    // Cleared after notify was made, yet notify must fall silent. It therefore has to look at the
    // caller's function on each call, and that function and the sliders must outlive it.
    onChange = nullptr;
    seen.clear();
    notify (1.0f);
    EXPECT_TRUE (seen.empty());
}

TEST (PerspectiveRowCallbacks, NestedStartsMakeOneGestureAndTheResetValueFollowsTheParameter)
{
    WidgetTest::Instance instance;
    auto* parameter = dynamic_cast<juce::RangedAudioParameter*> (instance.parameters.getParameter ("level"));
    ASSERT_NE (parameter, nullptr);

    Row row (-12.0, 12.0);
    // Set to something other than the parameter's default, so the 0 read after connecting can only
    // come from the parameter.
    row.callbacks.setResetValue (5.0);
    EXPECT_EQ (row.callbacks.getResetValue(), 5.0);
    EXPECT_EQ (row.slider.getDoubleClickReturnValue(), 5.0);

    row.callbacks.connectToParameter (*parameter);
    EXPECT_EQ (row.callbacks.getResetValue(), 0.0) << "the parameter's default";
    GestureLog log;
    parameter->addListener (&log);

    // A press, a double-click inside it (the slider's own start and end) and the release.
    row.callbacks.beginGesture();
    // Starts are counted: 1, then 2. The first end brings the count to 1, so the gesture stays
    // open and the 3.0 below needs no begin of its own; the second end closes it.
    row.callbacks.beginGesture();
    row.slider.setValue (2.0, juce::sendNotificationSync);
    row.callbacks.endGesture();
    EXPECT_TRUE (row.callbacks.isGestureOpen());
    row.slider.setValue (3.0, juce::sendNotificationSync);
    row.callbacks.endGesture();
    row.callbacks.endGesture(); // an unmatched end is ignored
    EXPECT_EQ (log.events, (std::vector<std::string>{ "begin", "value", "value", "end" }));

    // Outside a gesture a value is always a complete one, never part of a gesture nobody began.
    log.events.clear();
    // Coming after the surplus end above, this also shows that the ignored call did not upset the
    // next gesture.
    row.slider.setValue (4.0, juce::sendNotificationSync);
    EXPECT_EQ (log.events, (std::vector<std::string>{ "begin", "value", "end" }));
    parameter->removeListener (&log);
}
