/*
 * Runs the real main editor on the fixture's processor and checks what its operations leave behind
 * in panel visibility, parameters and stored properties. The processor and its state outlive each
 * editor, so a later editor in the same test starts from what an earlier one left there. Calls and
 * parameter changes on the message thread act at once; those from other threads, the first version
 * check and the timers need the message loop to be pumped. Tests of the meter tick also put the
 * editor in a ShowingWindow, since the tick does not run off screen.
 */
#include "EditorTestSupport.h"

#include "analysis/MeterContainerWithSliders.h"
#include "analysis/MeterRowWithSliders.h"
#include "services/VersionManager.h"
#include "support/LoopbackHttpServer.h"
#include "support/MessagePump.h"
#include "support/ShowingWindow.h"
#include "ui/drawers/HelpPanel.h"
#include "ui/editor/OptimizationPanel.h"
#include "ui/graphs/GraphDetailsPanel.h"
#include "ui/graphs/GraphPanel.h"
#include "ui/posteq/PostDSPEQPanel.h"
#include "ui/widgets/ColumnResizeDividerComponent.h"
#include "ui/widgets/EventDrivenTooltip.h"

#include <thread>

using namespace EditorTest;
using Route = OVELLimiterAudioProcessorEditorV2::MainRoute;

// Editors made by openMainEditor have no parent component, unlike the main editor inside
// openEditor(), and the version check depends on that difference. The caller owns them and has to
// destroy them before the fixture's processor goes.
class MainEditorTest : public EditorFixture
{
protected:
    std::unique_ptr<OVELLimiterAudioProcessorEditorV2> openMainEditor()
    {
        return std::make_unique<OVELLimiterAudioProcessorEditorV2> (*processor, processor->apvts);
    }

    /** A processing reset raised on another thread, as the audio thread raises one, clears the
        editor's meters by the messages that follow. */
    void expectAResetFromAnotherThreadClearsTheMeters (OVELLimiterAudioProcessorEditorV2& editor)
    {
        auto* row = editor.getMeterRow();
        // Gives the reset something to change; a level already at silence would pass without one.
        row->inputLevels.peakLeft = -3.0f;
        // Joining before the pump makes sure the reset has been raised by the time isPending is
        // asked; otherwise the wait could end before the reset began.
        std::thread ([this]
                     { processor->resetUIMeteringState(); })
            .join();
        EXPECT_TRUE (pumpMessagesUntil ([&]
                                        { return !processor->meterResetSignal.isPending(); }));
        EXPECT_EQ (row->inputLevels.peakLeft, MeterRowWithSliders::silentLevel);
    }
};

namespace
{

/** Stands in for a rail card's attachment: follows "nav1_button" by calling the editor back at
    once, on the thread of the change. */
struct GraphsCardStandIn : juce::AudioProcessorValueTreeState::Listener
{
    GraphsCardStandIn (juce::AudioProcessorValueTreeState& treeToUse, OVELLimiterAudioProcessorEditorV2& editorToCall)
        : tree (treeToUse)
        , editor (editorToCall)
    {
        tree.addParameterListener ("nav1_button", this);
    }
    ~GraphsCardStandIn() override { tree.removeParameterListener ("nav1_button", this); }

    // Runs inside the write to the parameter, so the editor is entered again while its own
    // operation is still in progress. The count shows how often the switch was written.
    void parameterChanged (const juce::String&, float value) override
    {
        ++calls;
        editor.setGraphPanelVisible (value > 0.5f);
    }

    juce::AudioProcessorValueTreeState& tree;
    OVELLimiterAudioProcessorEditorV2& editor;
    int calls = 0;
};

struct TipComponent : juce::Component, juce::SettableTooltipClient
{
};
} // namespace

TEST_F (MainEditorTest, StoredRouteDecidesTheFirstViewAndConstructionStoresNothing)
{
    struct Case
    {
        const char* stored; // nullptr: nothing stored
        Route expected;
        bool metersVisible;
    };
    // Of these texts only the exact "graphs" opens the graphs: "Graphs" shows that case matters,
    // and "limiter" and the unknown name end on the same view as nothing stored.
    const Case cases[] = {
        { nullptr, Route::trueformEq, true },
        { "trueform_eq", Route::trueformEq, true },
        { "graphs", Route::graphs, false },
        { "Graphs", Route::trueformEq, true },
        { "limiter", Route::trueformEq, true },
        { "no such route", Route::trueformEq, true },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.stored == nullptr ? "nothing" : c.stored);
        if (c.stored != nullptr)
            store (EditorStateKeys::lastMainRoute, c.stored);
        else
            state().removeProperty (EditorStateKeys::lastMainRoute, nullptr);

        // Starts counting after the store above, so the zero expected below covers construction
        // alone. Falling back from an unknown name must not overwrite the stored text either.
        PropertyWrites writes (state());
        const auto editor = openMainEditor();
        EXPECT_EQ (editor->getActiveRoute(), c.expected);
        EXPECT_EQ (editor->areMetersVisible(), c.metersVisible);
        EXPECT_EQ (editor->isGraphPanelVisible(), c.expected == Route::graphs);
        EXPECT_EQ (editor->getGraphPanel()->isVisible(), c.expected == Route::graphs);
        EXPECT_EQ (editor->getEqPanel()->isVisible(), c.expected != Route::graphs);
        EXPECT_EQ (editor->getMeterRow()->isVisible(), c.metersVisible);
        // The cases share one processor, so the switch must come out right after a case of the
        // other kind: on for "graphs", then off for "Graphs".
        EXPECT_EQ (parameter ("nav1_button") > 0.5f, c.expected == Route::graphs);
        EXPECT_EQ (writes[EditorStateKeys::lastMainRoute], 0);
        EXPECT_TRUE (editor->isConstructed());
    }
}

TEST_F (MainEditorTest, GraphsRouteHidesTheMetersAndLeavingItBringsThemBack)
{
    const auto editor = openMainEditor();
    ASSERT_EQ (editor->getActiveRoute(), Route::trueformEq);

    editor->setGraphPanelVisible (true);
    EXPECT_EQ (editor->getActiveRoute(), Route::graphs);
    EXPECT_FALSE (editor->areMetersVisible());
    EXPECT_FALSE (editor->getMeterRow()->isVisible());
    EXPECT_TRUE (editor->getGraphPanel()->isVisible());
    EXPECT_FALSE (editor->getEqPanel()->isVisible()) << "the graph panel is the main panel now";
    EXPECT_EQ (stored (EditorStateKeys::lastMainRoute).toString(), "graphs");
    EXPECT_GT (parameter ("nav1_button"), 0.5f);

    // Hiding the graphs leads to the input route, not back to the trueform_eq route the visit
    // began on; the EQ panel is the main panel for both.
    editor->setGraphPanelVisible (false);
    EXPECT_EQ (editor->getActiveRoute(), Route::input);
    EXPECT_TRUE (editor->areMetersVisible());
    EXPECT_TRUE (editor->getMeterRow()->isVisible());
    EXPECT_TRUE (editor->getEqPanel()->isVisible());
    EXPECT_EQ (stored (EditorStateKeys::lastMainRoute).toString(), "input");
    EXPECT_LT (parameter ("nav1_button"), 0.5f);

    // Meters already hidden stay hidden after a visit to the graphs.
    editor->setMetersVisible (false);
    editor->setGraphPanelVisible (true);
    editor->setEqPanelVisible (true);
    EXPECT_EQ (editor->getActiveRoute(), Route::trueformEq);
    EXPECT_FALSE (editor->areMetersVisible());
    EXPECT_FALSE (editor->isGraphPanelVisible());
}

TEST_F (MainEditorTest, OperationsConvergeWhenAnAttachmentCallsThemAgain)
{
    const auto editor = openMainEditor();
    GraphsCardStandIn card (processor->apvts, *editor);

    // The write to "nav1_button" brings a nested setGraphPanelVisible (true) before this call
    // returns. A single callback shows that the nested call does not write the switch again, which
    // could go round without end.
    editor->setGraphPanelVisible (true);
    EXPECT_EQ (card.calls, 1);
    EXPECT_EQ (editor->getActiveRoute(), Route::graphs);
    EXPECT_TRUE (editor->isGraphPanelVisible());
    EXPECT_FALSE (editor->areMetersVisible());

    editor->setEqPanelVisible (true);
    EXPECT_EQ (card.calls, 2);
    EXPECT_EQ (editor->getActiveRoute(), Route::trueformEq);
    EXPECT_FALSE (editor->isGraphPanelVisible());
    EXPECT_TRUE (editor->areMetersVisible());
    EXPECT_TRUE (editor->getEqPanel()->isVisible());
    EXPECT_EQ (stored (EditorStateKeys::lastMainRoute).toString(), "trueform_eq");
}

TEST_F (MainEditorTest, ColumnWidthIsReadClampedAndStoredOnlyWhenADragEnds)
{
    struct Case
    {
        int stored, expected;
    };
    // The column is closed in these editors, so only the range 240 to 700 applies: 500 stays 500,
    // though an open column in the default window would be held to 445.
    for (const auto& c : { Case{ 100, 240 }, Case{ 900, 700 }, Case{ 500, 500 } })
    {
        store (EditorStateKeys::rightColumnWidth, c.stored);
        const auto editor = openMainEditor();
        EXPECT_EQ (editor->getRightColumnWidth(), c.expected) << c.stored;
    }

    state().removeProperty (EditorStateKeys::rightColumnWidth, nullptr);
    EXPECT_EQ (openMainEditor()->getRightColumnWidth(), 600);

    // At 960 px the open column shows 445 px; the state keeps its value until a drag ends.
    store (EditorStateKeys::rightColumnWidth, 900);
    setParameter ("right_column_open", 1.0f);
    const auto editor = openMainEditor();
    editor->setSize (960, 780);
    ASSERT_TRUE (editor->isRightColumnOpen());
    EXPECT_EQ (editor->getRightColumnWidth(), 445);
    EXPECT_TRUE (editor->getGraphInspector()->isVisible());
    EXPECT_GT (parameter ("graph_inspector_active"), 0.5f) << "the inspector's visibility is mirrored";
    EXPECT_EQ ((int) stored (EditorStateKeys::rightColumnWidth), 900);

    auto& divider = *editor->getColumnDivider();
    EXPECT_TRUE (divider.isVisible());
    // The test plays the mouse by calling the divider's callbacks itself, the start first. Offsets
    // are positive to the right: 445 - 50 = 395, while -300 asks for more than 445 and 300 for
    // less than 240, so both stop at a limit.
    divider.onDragStart();
    divider.onDrag (50);
    EXPECT_EQ (editor->getRightColumnWidth(), 395) << "dragging right narrows the column";
    EXPECT_EQ ((int) stored (EditorStateKeys::rightColumnWidth), 900);
    divider.onDrag (-300);
    EXPECT_EQ (editor->getRightColumnWidth(), 445) << "no wider than the room allows";
    divider.onDrag (300);
    EXPECT_EQ (editor->getRightColumnWidth(), 240);
    divider.onDragEnd();
    EXPECT_EQ ((int) stored (EditorStateKeys::rightColumnWidth), 240);

    editor->setRightColumnOpen (false);
    EXPECT_FALSE (editor->getGraphInspector()->isVisible());
    EXPECT_FALSE (divider.isVisible());
    EXPECT_LT (parameter ("graph_inspector_active"), 0.5f);
}

TEST_F (MainEditorTest, HopsFromOtherThreadsActOnlyOnceTheMessageLoopRuns)
{
    const auto editor = openMainEditor();
    editor->setSize (960, 780);
    ASSERT_FALSE (editor->isRightColumnOpen());

    // The main thread waits in join() without pumping messages, so the worker has made its three
    // changes but their posted work cannot have run when the first checks look.
    std::thread worker ([&]
                        {
        editor->setRightColumnOpen (true);
        editor->setGraphPanelVisible (true);
        setParameter ("tooltip_enabled", 0.0f); });
    worker.join();

    EXPECT_FALSE (editor->isRightColumnOpen());
    EXPECT_FALSE (editor->isGraphPanelVisible());
    EXPECT_EQ (editor->getTooltip()->getAttachedComponent(), editor.get());

    pump (50);
    EXPECT_TRUE (editor->isRightColumnOpen());
    EXPECT_TRUE (editor->isGraphPanelVisible());
    EXPECT_EQ (editor->getActiveRoute(), Route::graphs);
    EXPECT_EQ (editor->getTooltip()->getAttachedComponent(), nullptr) << "tooltips off";

    setParameter ("tooltip_enabled", 1.0f);
    EXPECT_EQ (editor->getTooltip()->getAttachedComponent(), editor.get()) << "on the message thread at once";
    EXPECT_EQ (editor->getTooltip()->delayMs, 900);
}

TEST_F (MainEditorTest, ClosingTurnsTheDiagnosticsSwitchOff)
{
    // setValueNotifyingHost tells listeners even when the value stays the same, so a redundant
    // write is counted too.
    struct Counter : juce::AudioProcessorParameter::Listener
    {
        void parameterValueChanged (int, float) override { ++changes; }
        void parameterGestureChanged (int, bool) override {}
        int changes = 0;
    };

    auto* diagnostics = processor->apvts.getParameter ("nav4_button");
    ASSERT_NE (diagnostics, nullptr);

    auto editor = openMainEditor();
    diagnostics->setValueNotifyingHost (1.0f);
    editor.reset();
    EXPECT_LT (parameter ("nav4_button"), 0.5f);

    editor = openMainEditor();
    Counter counter;
    // Added after construction, so only writes made while the editor closes count. It is removed
    // afterwards because the parameter belongs to the processor and would keep a pointer to a dead
    // local.
    diagnostics->addListener (&counter);
    editor.reset();
    diagnostics->removeListener (&counter);
    EXPECT_EQ (counter.changes, 0) << "an editor that leaves the switch off writes nothing";
}

TEST_F (MainEditorTest, MeterLayoutToggleAndANewEditorStartsInRowMode)
{
    auto editor = openMainEditor();
    editor->setSize (960, 780);
    ASSERT_TRUE (editor->isMeterRowMode());

    editor->toggleMeterLayout();
    EXPECT_FALSE (editor->isMeterRowMode());
    EXPECT_TRUE (editor->getMeterColumn()->isVisible());
    EXPECT_FALSE (editor->getMeterRow()->isVisible());
    EXPECT_EQ (editor->getMeterColumn()->getBounds().getWidth(), 315);

    editor->toggleMeterLayout();
    EXPECT_TRUE (editor->isMeterRowMode());
    EXPECT_FALSE (editor->getMeterColumn()->isVisible());
    EXPECT_TRUE (editor->getMeterRow()->isVisible());

    editor->toggleMeterLayout();
    // The new editor is constructed before the assignment destroys the old one, so both exist for
    // a moment on the same processor. The old one is in column mode, which shows that the mode
    // belongs to an editor and does not carry over.
    editor = openMainEditor();
    EXPECT_TRUE (editor->isMeterRowMode());
}

TEST_F (MainEditorTest, HelpPanelFollowsTheTooltipUnderTheMouse)
{
    const auto editor = openMainEditor();
    auto& relay = *editor->getTooltipRelay();
    auto& help = *editor->getHelpPanel();

    TipComponent parent;
    // addChildComponent leaves the child invisible, which does not matter here because the relay
    // follows the parent chain. The bare component has neither a parent nor a tooltip.
    juce::Component child, bare;
    parent.addChildComponent (child);
    parent.setTooltip ("Parent help");

    relay.relayFrom (&child);
    EXPECT_EQ (relay.getLastText(), "Parent help") << "the first non-empty tooltip up the chain";
    EXPECT_EQ (help.currentDescription, "Parent help");

    // A marker text: if it survives the next relay, the relay did not write to the panel.
    help.currentDescription = "changed elsewhere";
    relay.relayFrom (&parent);
    EXPECT_EQ (help.currentDescription, "changed elsewhere") << "the same text is not sent again";

    relay.relayFrom (&bare);
    EXPECT_TRUE (relay.getLastText().isEmpty());
    EXPECT_NE (help.currentDescription, "changed elsewhere") << "no tooltip: back to the default text";

    setParameter ("tooltip_enabled", 0.0f);
    // The relay last saw an empty text, from the bare component, so "Parent help" counts as new
    // and is sent.
    relay.relayFrom (&child);
    EXPECT_EQ (help.currentDescription, "Parent help") << "the help panel follows whatever the tooltip switch says";
}

TEST_F (MainEditorTest, FirstVersionCheckRunsOnceTheEditorHasAParent)
{
    LoopbackHttpServer server;
    ASSERT_TRUE (server.start());
    LoopbackHttpServer::Response answer;
    answer.body = R"({"current_version":"0.9.16"})";
    server.answerAlways (answer);

    const auto editor = openEditor();
    auto* main = editor->getMainEditor();
    auto& manager = *main->getVersionManager();
    // Has to happen before the message loop runs: construction only posts the check, so the first
    // request still goes to the loopback server.
    manager.setServiceBaseUrl (server.baseUrl());
    EXPECT_FALSE (manager.isTimerRunning()) << "posted, not run during construction";

    ASSERT_TRUE (pumpMessagesUntil ([&]
                                    { return server.requests().size() == 1; }));
    EXPECT_EQ (server.requests()[0].target, "/trueformeq/version/");
    EXPECT_EQ (manager.parentComponent.getComponent(), main);
    EXPECT_FALSE (manager.userInitiated);
    EXPECT_TRUE (manager.isTimerRunning());
    // 24 x 60 x 60 x 1000 ms, one day. The timer is off until the first check has run, which is
    // why a stopped timer stands for "no check" further down.
    EXPECT_EQ (manager.getTimerInterval(), 86400000);
    // Leaves time for the answer to be handled, so a dialog would be there by now if one were to
    // come.
    pumpMessagesFor (50);
    EXPECT_EQ (manager.currentDialog, nullptr) << "an automatic check finding no update shows nothing";

    const auto orphan = openMainEditor();
    orphan->getVersionManager()->setServiceBaseUrl (server.baseUrl());
    pumpMessagesFor (100);
    EXPECT_FALSE (orphan->getVersionManager()->isTimerRunning()) << "an editor without a parent checks nothing";
    EXPECT_EQ (server.requests().size(), 1u);
    server.stop();
}

TEST_F (MainEditorTest, DefaultLayoutAndResizeLimits)
{
    const auto editor = openMainEditor();
    EXPECT_EQ (editor->getBounds(), juce::Rectangle<int> (0, 0, 960, 780));
    EXPECT_EQ (editor->getConstrainer()->getMinimumWidth(), 580);
    EXPECT_EQ (editor->getConstrainer()->getMinimumHeight(), 460);

    // The row takes 88 px at the bottom: 4 below it, 80 for itself and 4 above. The panel
    // therefore ends at 44 + 604 = 648 and the row starts at 652.
    EXPECT_EQ (editor->getEqPanel()->getBounds(), juce::Rectangle<int> (190, 44, 766, 692 - 88));
    EXPECT_EQ (editor->getMeterRow()->getBounds(), juce::Rectangle<int> (190, 652, 766, 80));
    EXPECT_FALSE (editor->getHelpPanel()->isVisible());
    EXPECT_FALSE (editor->getOptimisationPanel()->isVisible());
    EXPECT_FALSE (editor->getGraphInspector()->isVisible());
    EXPECT_LT (parameter ("graph_inspector_active"), 0.5f);

    editor->setHelpPanelVisible (true);
    // The help panel takes the lowest place, 736 - 4 - 60 = 672, and the row moves up by its
    // height and a gap, from 652 to 588.
    EXPECT_EQ (editor->getHelpPanel()->getBounds(), juce::Rectangle<int> (190, 672, 766, 60));
    EXPECT_EQ (editor->getMeterRow()->getBounds(), juce::Rectangle<int> (190, 588, 766, 80));
}

TEST_F (MainEditorTest, TheMeterTickRunsWhileTheEditorShowsAndDeliversMeterResets)
{
    const auto editor = openMainEditor();
    EXPECT_FALSE (editor->isTimerRunning()) << "not on screen";
    auto* relay = editor->getTooltipRelay();
    EXPECT_FALSE (relay->isTimerRunning());

    ShowingWindow window (editor->getWidth(), editor->getHeight());
    window.show (*editor);
    EXPECT_TRUE (editor->isTimerRunning());
    editor->setHelpPanelVisible (true);
    EXPECT_EQ (relay->isTimerRunning(), editor->getHelpPanel()->isShowing()) << "the help texts are relayed while they can be read";
    editor->setHelpPanelVisible (false);
    EXPECT_FALSE (relay->isTimerRunning());

    // A processing reset raised on another thread clears the meters at the next tick.
    expectAResetFromAnotherThreadClearsTheMeters (*editor);

    window.setVisible (false);
    EXPECT_FALSE (editor->isTimerRunning()) << "nor while its window is hidden";
    // The window does not own the editor, so the editor is taken out before the scope ends, where
    // the window is destroyed first.
    window.removeChildComponent (editor.get());
}

TEST_F (MainEditorTest, TheMeterTickSleepsInSteadySilenceAndWakesForSoundOrAReset)
{
    const auto editor = openMainEditor();
    ShowingWindow window (editor->getWidth(), editor->getHeight());
    window.show (*editor);
    ASSERT_TRUE (editor->isTimerRunning());

    // No block carries sound (no device, or a device in silence): once the quiet time has passed
    // the tick stops, the meters resting at what they show.
    ASSERT_TRUE (pumpMessagesUntil ([&]
                                    {
        // Plays a device in silence by reporting a block on each poll, which shows that silent
        // blocks do not keep the tick awake.
        processor->quietWatch.noteBlock (0.0f, 0.0f);
        return !editor->isTimerRunning(); }));
    pumpMessagesFor (100);
    EXPECT_FALSE (editor->isTimerRunning());

    // The first block with sound starts it again.
    processor->quietWatch.noteBlock (0.2f, 0.1f);
    ASSERT_TRUE (pumpMessagesUntil ([&]
                                    { return editor->isTimerRunning(); }));

    // Asleep again, a processing reset raised on another thread still reaches the meters.
    ASSERT_TRUE (pumpMessagesUntil ([&]
                                    { return !editor->isTimerRunning(); }));
    // The tick is stopped at this point, so the reset itself has to get the meters cleared on the
    // message thread. If it relied on a running tick, the signal would stay pending and the
    // helper's wait would fail.
    expectAResetFromAnotherThreadClearsTheMeters (*editor);
    window.removeChildComponent (editor.get());
}
