// The polar view's perspective panel: relative drags, typed values, the fixed view-depth row,
// gestures and undo on the bound parameters, parameter changes from other threads, and the
// panel's fade in and out over the 3-D view.

#include "AnalyserTestSupport.h"
#include "support/MessagePump.h"
#include "ui/analysers/PolarPerspectiveControlPanel.h"
#include "ui/analysers/SharedPolarSampleContainer.h"

#include <gtest/gtest.h>

#include <thread>

namespace
{
/** The main tree with an undo history, as a host with undo would give it. */
struct PolarPanelTree
{
    // The state keeps references to the processor and the undo manager, so both are declared
    // before it and are destroyed after it.
    BareProcessor processor;
    juce::UndoManager undo;
    juce::AudioProcessorValueTreeState state{ processor, &undo, "Parameters", ParameterLayout::createMainLayout() };

    juce::RangedAudioParameter& parameter (const char* id) { return *dynamic_cast<juce::RangedAudioParameter*> (state.getParameter (id)); }
};

// Collects value and gesture callbacks in the order they arrive. The parameter index is ignored,
// so one log on two parameters mixes their entries. Callbacks run on the thread that changes the
// parameter.
struct PolarGestureLog : juce::AudioProcessorParameter::Listener
{
    void parameterValueChanged (int, float) override { events.push_back ("value"); }
    void parameterGestureChanged (int, bool starting) override { events.push_back (starting ? "begin" : "end"); }
    std::vector<std::string> events;
};

// Builds an event that can be handed straight to a slider's mouse handlers. The press position
// travels along as downX, so a handler can measure x - downX, such as 30 for 40 and 10.
juce::MouseEvent polarSliderEvent (juce::Slider& slider, float x, float downX, juce::ModifierKeys mods = {})
{
    auto source = juce::Desktop::getInstance().getMainMouseSource();
    const auto now = juce::Time::getCurrentTime();
    return juce::MouseEvent (source, { x, 5.0f }, mods, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, &slider, &slider, now, { downX, 5.0f }, now, 1, false);
}

/** Presses at 10, drags by dx and releases. */
void polarDrag (juce::Slider& slider, float dx, juce::ModifierKeys mods = {})
{
    slider.mouseDown (polarSliderEvent (slider, 10.0f, 10.0f, mods));
    // The way is covered in two moves, half and whole, so travel that is counted twice would show
    // in the result: a dx of 30 puts the pointer at 25, then at 40.
    slider.mouseDrag (polarSliderEvent (slider, 10.0f + dx / 2.0f, 10.0f, mods));
    slider.mouseDrag (polarSliderEvent (slider, 10.0f + dx, 10.0f, mods));
    slider.mouseUp (polarSliderEvent (slider, 10.0f + dx, 10.0f, mods));
}

void polarType (PolarPerspectiveControlRow& row, const juce::String& text)
{
    row.getValueLabel().setText (text, juce::sendNotificationSync);
    juce::MessageManager::getInstance()->runDispatchLoopUntil (20);
}
} // namespace

TEST (PolarPerspectivePanel, DragsMoveByTravelNotByWhereThePressLands)
{
    struct Case
    {
        const char* row;
        double start;
        float dx;
        bool shift;
        double expected;
    };
    // The expected values follow one scale: 180 px of travel cover the whole range. Yaw spans 360
    // degrees, so 10 px are 20 degrees; perspective spans 0.5 to 2.5, so 18 px are 0.2. With shift
    // the same travel counts 0.22 times, which turns 180 degrees into 39.6.
    const Case cases[] = {
        { "yaw", 0.0, 90.0f, false, 180.0 }, // half the range, clamped at the end
        { "yaw", 0.0, 90.0f, true, 39.6 },
        { "yaw", 20.0, -10.0f, false, 0.0 },
        { "roll", 100.0, 45.0f, false, 190.0 },
        { "perspective", 1.15, 18.0f, false, 1.35 },
    };
    for (const auto& c : cases)
    {
        PolarPerspectiveControlPanel panel (0.0f, 18.0f, 0.0f, 1.15f, nullptr);
        auto& row = juce::String (c.row) == "yaw" ? panel.yawRow : juce::String (c.row) == "roll" ? panel.rollRow
                                                                                                  : panel.perspectiveRow;
        row.setBounds (0, 0, 100, 30);
        row.getSlider().setValue (c.start, juce::dontSendNotification);
        auto& slider = row.getSlider();
        // On a 100 px wide row an absolute slider would jump to about four fifths of its range
        // here. This press gets no release; polarDrag starts its own at 10, and travel is counted
        // from that one.
        slider.mouseDown (polarSliderEvent (slider, 80.0f, 80.0f));
        EXPECT_DOUBLE_EQ (slider.getValue(), c.start) << "a press never jumps";
        polarDrag (slider, c.dx, c.shift ? juce::ModifierKeys::shiftModifier : juce::ModifierKeys());
        EXPECT_NEAR (slider.getValue(), c.expected, 1.0e-9) << c.row << " " << c.dx;
    }
}

TEST (PolarPerspectivePanel, TypedValuesAreClampedAndNonNumbersRestoreOrReadAsZero)
{
    PolarPerspectiveControlPanel panel (0.0f, 18.0f, 0.0f, 1.15f, nullptr);
    polarType (panel.pitchRow, "inf");
    EXPECT_EQ (panel.pitchRow.getSlider().getValue(), 18.0);
    EXPECT_EQ (panel.pitchRow.getValueLabel().getText(), "18.0");

    polarType (panel.pitchRow, "500");
    EXPECT_EQ (panel.pitchRow.getSlider().getValue(), 180.0);
    // Text without a number reads as zero, which lies inside pitch's range and so replaces the 180
    // set just before.
    polarType (panel.pitchRow, "abc");
    EXPECT_EQ (panel.pitchRow.getSlider().getValue(), 0.0);
    // Here the same zero falls below the range and is raised to its lower end, 0.5. The label
    // shows two decimals where the angle rows show one.
    polarType (panel.perspectiveRow, "abc");
    EXPECT_EQ (panel.perspectiveRow.getSlider().getValue(), 0.5);
    EXPECT_EQ (panel.perspectiveRow.getValueLabel().getText(), "0.50");

    // View depth: fixed at 1, neither draggable nor editable.
    auto& depth = panel.viewDepthRow;
    EXPECT_EQ (depth.getValueLabel().getText(), "1");
    EXPECT_FALSE (depth.getSlider().isEnabled());
    EXPECT_FALSE (depth.getValueLabel().isEditableOnSingleClick());
    EXPECT_FALSE (depth.getValueLabel().isEditableOnDoubleClick());
    depth.setBounds (0, 0, 100, 30);
    polarDrag (depth.getSlider(), -100.0f);
    EXPECT_EQ (depth.getSlider().getValue(), 1.0);
}

TEST (PolarPerspectivePanel, RowsMoveTheViewAndReportAllFourValues)
{
    PolarSampleComponent view;
    auto& panel = *view.getPerspectivePanel();
    panel.rollRow.getSlider().setValue (90.0, juce::sendNotificationSync);
    EXPECT_EQ (view.getRoll(), 90.0f);
    EXPECT_EQ (view.getPitch(), 18.0f);
    EXPECT_FLOAT_EQ (view.getPerspective(), 1.15f);

    std::vector<float> seen;
    // This assignment replaces any callback held so far, so the rest of the test reads the panel's
    // report and not the view's angles.
    panel.onChange = [&seen] (float a, float b, float c, float d)
    { seen = { a, b, c, d }; };
    panel.viewDepthRow.getSlider().setValue (0.0, juce::sendNotificationSync);
    EXPECT_TRUE (seen.empty()) << "view depth reports nothing";
    panel.yawRow.getSlider().setValue (-45.0, juce::sendNotificationSync);
    // The order is yaw, pitch, roll, perspective. Roll is still 90 from the first change, so a
    // move of one row reports the current value of the others too.
    EXPECT_EQ (seen, (std::vector<float>{ -45.0f, 18.0f, 90.0f, 1.15f }));
}

TEST (PolarPerspectivePanel, ADragIsOneGestureAndOneUndoStepAndDoubleClickResets)
{
    PolarPanelTree tree;
    SharedPolarSampleContainer container (tree.state, false);
    auto& view = container.polarSampleComponent;
    auto& panel = *view.getPerspectivePanel();
    auto& yaw = tree.parameter ("polar_sample_yaw");
    tree.undo.clearUndoHistory();

    PolarGestureLog log;
    yaw.addListener (&log);
    auto& slider = panel.yawRow.getSlider();
    slider.setBounds (0, 0, 100, 12);
    polarDrag (slider, 30.0f);
    // The parameter changes at once, but the state copies it into its tree later, from a timer,
    // and the undo manager sees only the tree. Without this wait there might be no transaction to
    // count or undo. The drag aims at 30 px x 2 = 60 degrees.
    pumpMessagesUntil ([&]
                       { return (float) tree.state.state.getChildWithProperty ("id", "polar_sample_yaw").getProperty ("value") > 59.0f; },
                       2000);

    ASSERT_FALSE (log.events.empty());
    EXPECT_EQ (log.events.front(), "begin");
    EXPECT_EQ (log.events.back(), "end");
    EXPECT_EQ (std::count (log.events.begin(), log.events.end(), "begin"), 1);
    EXPECT_EQ (std::count (log.events.begin(), log.events.end(), "end"), 1);
    EXPECT_NEAR (yaw.convertFrom0to1 (yaw.getValue()), 60.0f, 1.0e-3f);
    EXPECT_NEAR (view.getYaw(), 60.0f, 1.0e-3f);
    EXPECT_EQ (tree.undo.getUndoDescriptions().size(), 1) << "one drag, one undo transaction";

    tree.undo.undo();
    pumpMessagesUntil ([&]
                       { return std::abs (slider.getValue()) < 1.0e-3; },
                       2000);
    EXPECT_NEAR (slider.getValue(), 0.0, 1.0e-3);
    EXPECT_NEAR (view.getYaw(), 0.0f, 1.0e-3f);

    // Double-click returns pitch to its parameter's default, as one gesture.
    auto& pitch = panel.pitchRow.getSlider();
    pitch.setValue (40.0, juce::sendNotificationSync);
    // The yaw entries from the drag and the undo are dropped, and the log joins pitch only after
    // the move to 40, so what follows is the double-click alone.
    log.events.clear();
    auto& pitchParameter = tree.parameter ("polar_sample_pitch");
    pitchParameter.addListener (&log);
    // The double-click comes while the press is still held. Were the reset to open a gesture of
    // its own beside the press, the log would hold a second begin.
    pitch.mouseDown (polarSliderEvent (pitch, 10.0f, 10.0f));
    pitch.mouseDoubleClick (polarSliderEvent (pitch, 10.0f, 10.0f));
    pitch.mouseUp (polarSliderEvent (pitch, 10.0f, 10.0f));
    EXPECT_EQ (pitch.getValue(), 18.0);
    EXPECT_EQ (panel.pitchRow.getResetValue(), 18.0);
    EXPECT_EQ (log.events, (std::vector<std::string>{ "begin", "value", "end" }));
    // The log was declared after the tree and the container and is destroyed first, so it must be
    // detached or the parameters would keep a dangling pointer.
    pitchParameter.removeListener (&log);
    yaw.removeListener (&log);
}

TEST (PolarPerspectivePanel, ParameterChangesFromAnotherThreadMoveSliderAndViewWithoutWriteBack)
{
    PolarPanelTree tree;
    SharedPolarSampleContainer container (tree.state, false);
    auto& view = container.polarSampleComponent;
    auto& yaw = tree.parameter ("polar_sample_yaw");
    PolarGestureLog log;
    yaw.addListener (&log);

    std::thread other ([&]
                       { yaw.setValueNotifyingHost (yaw.convertTo0to1 (-120.0f)); });
    // Joining first makes the entry logged on the other thread safe to read here. The loop below
    // then lets the message thread carry the value to slider and view.
    other.join();
    pumpMessagesUntil ([&]
                       { return std::abs (view.getYaw() + 120.0f) < 1.0e-3f; },
                       2000);

    EXPECT_NEAR (view.getYaw(), -120.0f, 1.0e-3f);
    EXPECT_NEAR (view.getPerspectivePanel()->yawRow.getSlider().getValue(), -120.0, 1.0e-3);
    EXPECT_EQ (view.getPerspectivePanel()->yawRow.getValueLabel().getText(), "-120.0");
    EXPECT_EQ (log.events, (std::vector<std::string>{ "value" })) << "nothing is written back";
    yaw.removeListener (&log);
}

TEST (PolarPerspectivePanel, FadesInWhileHoveredAndStaysClickableDownTo035)
{
    using Fade = PolarSampleComponent::PanelFade;
    // Hovered from nothing: eight steps to full.
    float alpha = 0.0f;
    for (int i = 0; i < 8; ++i)
        alpha = Fade::step (alpha, true, true).alpha;
    // Each step adds 0.14, so seven reach 0.98 and the eighth is cut off at exactly 1.
    EXPECT_EQ (alpha, 1.0f);

    // Left: 0.86, 0.72, 0.58, 0.44 clickable; 0.30, 0.16 visible only; then gone.
    const bool clickable[] = { true, true, true, true, false, false, false, false };
    // The seventh step down leaves 0.02, which still counts as visible; the eighth ends at 0.
    // Clicks stop earlier, between 0.44 and 0.30.
    const bool visible[] = { true, true, true, true, true, true, true, false };
    for (int i = 0; i < 8; ++i)
    {
        const auto f = Fade::step (alpha, true, false);
        alpha = f.alpha;
        EXPECT_EQ (f.interactive, clickable[i]) << i << " at " << alpha;
        EXPECT_EQ (f.visible, visible[i]) << i << " at " << alpha;
    }
    EXPECT_EQ (Fade::step (0.9f, false, true).alpha, 0.0f) << "outside 3-D the panel is off at once";

    // On the view: hidden and click-through in 2-D, fading in over the dome.
    PolarSampleComponent view;
    view.setBounds (0, 0, 400, 200);
    view.setVisible (true);
    auto& panel = *view.getPerspectivePanel();
    view.updatePerspectivePanel (true);
    EXPECT_FALSE (panel.isVisible());
    view.set3DMode (true);
    EXPECT_FALSE (panel.isVisible()) << "no pointer over the view";
    // Four steps of 0.14 give 0.56, above the 0.35 limit, so the panel takes clicks before it is
    // fully opaque.
    for (int i = 0; i < 4; ++i)
        view.updatePerspectivePanel (true);
    EXPECT_TRUE (panel.isVisible());
    EXPECT_TRUE (view.isPanelInteractive());
    bool interceptsSelf = false, interceptsChildren = false;
    panel.getInterceptsMouseClicks (interceptsSelf, interceptsChildren);
    EXPECT_TRUE (interceptsSelf && interceptsChildren);
    // A component stores its alpha in eight bits, so 0.56 comes back as 143 / 255, about 0.561.
    EXPECT_NEAR (panel.getAlpha(), 0.56f, 0.005f);
    // Below the toggles at the right margin, as wide as the row texts need (at least 96).
    EXPECT_EQ (panel.getY(), 43);
    EXPECT_EQ (panel.getHeight(), 152);
    EXPECT_EQ (panel.getRight(), 395);
    EXPECT_GE (panel.getWidth(), 96);
    for (auto* row : { &panel.yawRow, &panel.pitchRow, &panel.rollRow, &panel.viewDepthRow, &panel.perspectiveRow })
    {
        EXPECT_GE (row->getNameLabel().getWidth(), row->nameTextWidth()) << row->getNameLabel().getText();
        EXPECT_GE (row->getValueLabel().getWidth(), row->valueTextWidth()) << row->getNameLabel().getText();
    }
}
