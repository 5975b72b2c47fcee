// The graph panel with a real processor on a fresh data root: adding and removing graphs (the
// selector bar, the empty message, graphs that do not fit), the arrangement picker, saving and
// reloading the layout, the visibility parameter, the loudness switch, the tiles' drag, lock and
// divider gestures, and the inspector card.

#include "processor/DataFolders.h"
#include "processor/GraphLayoutSettings.h"
#include "processor/ProcessorTestSupport.h"
#include "support/MessagePump.h"
#include "support/OnScreen.h"
#include "support/PatientLayoutWriter.h"
#include "support/ScopedDataRoot.h"
#include "ui/analysers/SharedFftContainer.h"
#include "ui/analysers/SharedVectorscopeContainer.h"
#include "ui/graphs/GraphDetailsPanel.h"
#include "ui/graphs/GraphLayoutPersistence.h"
#include "ui/graphs/GraphLayoutTestSupport.h"
#include "ui/graphs/GraphPanel.h"
#include "ui/graphs/GraphSelectorBar.h"
#include "ui/graphs/GraphTile.h"
#include "ui/locale/LanguageIndex.h"
#include "ui/locale/LocaleManager.h"
#include "ui/widgets/HorizontalButtonWToggle.h"
#include "ui/widgets/WidgetTestSupport.h"

#include <gtest/gtest.h>

#include <thread>

// Tests act on a panel through button clicks, callbacks, parameters or direct calls, then check
// where the change lands: the tiles and their bounds, the layout the panel holds, and the layout
// text in the processor's state. Clicks and parameter changes reach the panel through the message
// loop, so the tests pump it before they check; addGraph and the drag methods act before they
// return. Tests that start from a stored layout write its text first, since the panel takes it up
// as it is made. The processor carries the parameters and the text, so it has to outlive the panel
// built on it.
struct GraphPanelFixture : ::testing::Test
{
    // The locale manager is one object for the whole process, so a test that ran earlier may have
    // left another language in it; the texts compared below are the English ones.
    GraphPanelFixture() { LocaleManager::getInstance().loadEmbeddedLanguage ("en"); }

    ~GraphPanelFixture() override
    {
        // Member order alone would destroy the panel before the processor, but only after this
        // body; the reset puts it before the window closing too.
        panel.reset();
        // Graphs that do not fit open these windows, so they are closed while the processor and
        // the data root still exist. The calls run after every test, whether a window was opened
        // or not. The plain pointer from get() is needed because unique_ptr has no ->* operator.
        for (auto close : { &OVELLimiterAudioProcessor::closeLoudnessMeterWindow, &OVELLimiterAudioProcessor::closeSpectrogramWindow })
            (processor.get()->*close)();
    }

    // Mode 0 makes the full panel, shown by nav1_button; the tests pass 1 for the split panel,
    // shown by graph_inspector_active. A second call builds the new panel before the old one is
    // destroyed, so both briefly share the processor, and a reference from the first call dangles
    // afterwards.
    GraphPanel& makePanel (int mode = 0, int width = 1000, int height = 700)
    {
        panel = std::make_unique<GraphPanel> (processor->apvts, *processor, mode == 0 ? "nav1_button" : "graph_inspector_active", mode);
        panel->setSize (width, height);
        return *panel;
    }

    // Reads the text from the processor's state on each call, so it shows what has been saved and
    // not what the panel holds in memory. The two modes have separate texts: a split panel's test
    // has to ask for split.
    juce::String instanceText (GraphLayoutMode mode = GraphLayoutMode::full) { return loadInstanceGraphLayoutText (processor->apvts, mode); }

    // Reads the parameter's plain value, while setParameter takes the normalised 0 to 1 one. For
    // the on/off parameters used here the two agree, and the tests compare with 0.5. Neither
    // checks the id, and an unknown one gives a null pointer.
    float parameter (const char* id) { return processor->apvts.getRawParameterValue (id)->load(); }
    void setParameter (const char* id, float value) { processor->apvts.getParameter (id)->setValueNotifyingHost (value); }

    // Declared first, so the data root is in place before the processor is made and is removed
    // only after the processor has gone.
    ScopedDataRoot dataRoot;
    std::unique_ptr<OVELLimiterAudioProcessor> processor = makeProcessor();
    std::unique_ptr<GraphPanel> panel;
};

namespace
{
/** Whether a component takes mouse clicks itself. */
bool takesClicksOf (const juce::Component& c)
{
    // JUCE returns both flags through references; the second one, for child components, is
    // required by the call but not used.
    bool self = false, children = false;
    c.getInterceptsMouseClicks (self, children);
    return self;
}

// Lists the kinds in tile order, so a comparison checks the order of the graphs as well as which
// ones are hosted.
std::vector<GraphKind> tileKinds (const GraphPanel& panel)
{
    std::vector<GraphKind> kinds;
    for (int i = 0; i < panel.getNumTiles(); ++i)
        kinds.push_back ((GraphKind) panel.getTile (i)->getKind());
    return kinds;
}
} // namespace

TEST_F (GraphPanelFixture, TheFirstGraphCollapsesTheBarAndTheLastOneGoneExpandsIt)
{
    // The data root is fresh and nothing is stored in the instance, so the panel starts without
    // tiles.
    auto& p = makePanel();
    EXPECT_EQ (p.getNumTiles(), 0);
    EXPECT_FALSE (p.getMacroPicker()->isVisible()) << "no tiles, no picker";
    EXPECT_FALSE (p.getSelectorBar()->isCollapsed());
    EXPECT_EQ (LocaleManager::getInstance().translate ("graphpanel_empty_message"), "Select one or more graphs above.");

    // triggerClick only posts the click, so the tile appears once the message loop has run; hence
    // the wait on the next line.
    p.getGraphButton (3)->triggerClick();
    ASSERT_TRUE (pumpMessagesUntil ([&] { return p.getNumTiles() == 1; }));
    EXPECT_TRUE (p.getSelectorBar()->isCollapsed());
    EXPECT_TRUE (p.getGraphButton (3)->getToggleState());
    EXPECT_TRUE (p.getMacroPicker()->isVisible());
    EXPECT_TRUE (p.getTile (0)->isVisible());
    EXPECT_EQ (p.getTile (0)->getBounds(), p.getContentBounds()) << "a lone graph fills the area";
    EXPECT_FALSE (p.getMacroPicker()->getBounds().intersects (p.getTile (0)->getBounds())) << "the picker lies under the tiles, over none of their labels";
    // The picker sits on the bottom edge of the panel's 8 px margin.
    EXPECT_EQ (p.getMacroPicker()->getBottom(), p.getHeight() - 8);
    EXPECT_EQ (instanceText(), writeGraphLayoutText (p.getLayout())) << "saved to the instance";
    // Checked before the pointer is used below: a null one would crash the whole run instead of
    // failing this test.
    ASSERT_TRUE (GraphLayoutSettings::open() != nullptr);
    GraphLayout shared;
    ASSERT_TRUE (parseGraphLayoutText (GraphLayoutSettings::open()->getValue (GraphLayoutSettings::fullLayoutKey), shared));
    EXPECT_EQ (shared, p.getLayout()) << "and the shared file";

    // The same button takes the graph away again, so its toggle state has to follow the tile in
    // both directions.
    p.getGraphButton (3)->triggerClick();
    ASSERT_TRUE (pumpMessagesUntil ([&] { return p.getNumTiles() == 0; }));
    EXPECT_FALSE (p.getSelectorBar()->isCollapsed());
    EXPECT_FALSE (p.getGraphButton (3)->getToggleState());
    EXPECT_FALSE (p.getMacroPicker()->isVisible());
    EXPECT_TRUE (p.getLayout().graphs.empty());
}

TEST_F (GraphPanelFixture, AnEditReturnsAtOnceWhileAnotherProcessHoldsTheSharedFile)
{
    // Another instance holds the shared file's lock (in the middle of its save, or halted in a
    // debugger): the edit neither waits for it nor loses the layout, which lands once it is free.
    const auto ready = dataRoot.getFolder().getChildFile ("holder-ready");
    const auto release = dataRoot.getFolder().getChildFile ("holder-release");
    // Declared before releaseOnExit and therefore destroyed after it: the release file exists by
    // the time this object goes.
    const PatientLayoutWriter patient;
    struct ReleaseOnExit // so that a failed check never leaves the holder (and the writer) waiting
    {
        juce::File file;
        ~ReleaseOnExit() { file.create(); }
    } const releaseOnExit{ release };
    juce::ChildProcess holder;
    ASSERT_TRUE (holder.start (juce::StringArray{ TRUEFORM_LAYOUT_WRITER, "hold", ready.getFullPathName(), release.getFullPathName() },
                               juce::ChildProcess::wantStdOut | juce::ChildProcess::wantStdErr));
    // The wait also ends when the holder has died, so a failed start shows up at once, with its
    // output, instead of running into the time limit.
    ASSERT_TRUE (pumpMessagesUntil ([&]
                                    { return ready.exists() || !holder.isRunning(); }));
    ASSERT_TRUE (ready.exists()) << holder.readAllProcessOutput();

    // The stored layout, as the shared file on disk holds it now (an empty layout when none).
    const auto onDisk = []
    {
        // A new PropertiesFile reads the disk itself and so bypasses the copy this process keeps
        // in GraphLayoutSettings, which already has the edit. With doNotSave this reader never
        // writes the file it inspects.
        auto options = getSettingsFileOptions();
        options.doNotSave = true;
        GraphLayout stored;
        parseGraphLayoutText (juce::PropertiesFile (getGraphLayoutSettingsFile(), options).getValue (GraphLayoutSettings::fullLayoutKey), stored);
        return stored;
    };

    auto& p = makePanel();
    p.addGraph ((int) GraphKind::vectorscope);
    // No message is pumped between the edit and these checks, which is what shows that addGraph
    // did not put the work off.
    ASSERT_EQ (p.getNumTiles(), 1);
    const auto edited = p.getLayout();
    EXPECT_EQ (instanceText(), writeGraphLayoutText (edited)) << "the edit is done and in the instance";
    EXPECT_TRUE (onDisk().graphs.empty()) << "the shared file waits for the lock";
    EXPECT_TRUE (GraphLayoutSettings::hasPendingWrites());
    GraphLayout readBack;
    ASSERT_TRUE (parseGraphLayoutText (GraphLayoutSettings::open()->getValue (GraphLayoutSettings::fullLayoutKey), readBack));
    EXPECT_EQ (readBack, edited) << "this process reads its change at once";

    // Lets the holder finish and give up the lock. The guard creates the same file again at the
    // end of the test, which does no harm.
    ASSERT_TRUE (release.create());
    EXPECT_TRUE (holder.waitForProcessToFinish (60000));
    EXPECT_EQ (holder.getExitCode(), 0u);
    // The write lands some time after the lock is free, so the test polls for it before it reads
    // the disk again.
    EXPECT_TRUE (pumpMessagesUntil ([]
                                    { return !GraphLayoutSettings::hasPendingWrites(); }));
    EXPECT_EQ (onDisk(), edited) << "written once the lock was free";
}

TEST_F (GraphPanelFixture, AGraphTooBigForThePanelOpensItsWindowInstead)
{
    auto& p = makePanel (0, 300, 200);
    const auto before = instanceText();
    // The window's parameter has to start off, or the check after addGraph would prove nothing.
    ASSERT_LT (parameter ("loudnessWindowButton"), 0.5f);

    p.addGraph ((int) GraphKind::loudness); // 592 px wide at least
    EXPECT_EQ (p.getNumTiles(), 0);
    EXPECT_FALSE (p.getGraphButton ((int) GraphKind::loudness)->getToggleState());
    EXPECT_GT (parameter ("loudnessWindowButton"), 0.5f) << "the window opened";
    EXPECT_TRUE (p.getLayout().graphs.empty());
    EXPECT_EQ (instanceText(), before) << "nothing saved";

    // A panel with no room at all does the same for any graph.
    p.setSize (10, 10);
    // With 8 px of margin on each side, 10 px leaves no content area at all.
    p.addGraph ((int) GraphKind::spectrogram);
    EXPECT_EQ (p.getNumTiles(), 0);
    EXPECT_GT (parameter ("spectrogramButton"), 0.5f);
}

TEST_F (GraphPanelFixture, OnlyTheFullPanelHasAnArrangementPicker)
{
    // The result is used within this expression only, because the next makePanel call destroys
    // this panel.
    EXPECT_EQ (makePanel (1).getMacroPicker(), nullptr);
    auto& full = makePanel (0);
    ASSERT_NE (full.getMacroPicker(), nullptr);
    EXPECT_EQ (full.getMacroPicker()->getItemText (0), "Auto");
    EXPECT_EQ (full.getMacroPicker()->getItemText (1), "Column + Rows");
    EXPECT_EQ (full.getMacroPicker()->getItemText (2), "Full Column");
}

TEST_F (GraphPanelFixture, PickingFullColumnPinsItAndAutoUnpins)
{
    auto& p = makePanel();
    p.addGraph ((int) GraphKind::spectrum);
    auto& combo = p.getMacroPicker()->getComboBox();

    // The combo's index is the picker's item number, so 2 is Full Column and 0 is Auto. The
    // synchronous notification runs the panel's handler inside the call, so no pumping is needed.
    combo.setSelectedItemIndex (2, juce::sendNotificationSync);
    EXPECT_TRUE (p.getLayout().pinned);
    EXPECT_EQ (p.getLayout().macro, LayoutMacro::heroOverBandsFullColumn);
    GraphLayout stored;
    ASSERT_TRUE (parseGraphLayoutText (instanceText(), stored));
    EXPECT_TRUE (stored.pinned);
    EXPECT_EQ (stored.macro, LayoutMacro::heroOverBandsFullColumn);
    // The layout records what was asked for, the solution what the solver then used; a pin has to
    // show in both.
    EXPECT_EQ (p.getSolution().macro, LayoutMacro::heroOverBandsFullColumn);

    combo.setSelectedItemIndex (0, juce::sendNotificationSync);
    EXPECT_FALSE (p.getLayout().pinned);
    ASSERT_TRUE (parseGraphLayoutText (instanceText(), stored));
    EXPECT_FALSE (stored.pinned);
}

TEST_F (GraphPanelFixture, AResetMessageRebuildsFromTheInstanceTextOnly)
{
    auto& p = makePanel();
    p.addGraph ((int) GraphKind::spectrum);
    ASSERT_EQ (p.getNumTiles(), 1);

    // The instance and the shared file get different graphs on purpose, so the tiles afterwards
    // tell which of the two was read.
    storeLastGraphLayout (processor->apvts, GraphLayoutMode::full, writeGraphLayoutText (layoutOf ({ graphOf (GraphKind::waveform) })));
    storeSharedGraphLayout (GraphLayoutMode::full, writeGraphLayoutText (layoutOf ({ graphOf (GraphKind::vectorscope), graphOf (GraphKind::polarLevel) })));
    // Listeners run before this call returns, so the tiles can be checked on the next line.
    processor->layoutResetBroadcaster.sendSynchronousChangeMessage();
    EXPECT_EQ (tileKinds (p), std::vector<GraphKind>{ GraphKind::waveform });
    EXPECT_TRUE (p.getSelectorBar()->isCollapsed());
    EXPECT_TRUE (p.getGraphButton ((int) GraphKind::waveform)->getToggleState());
    EXPECT_FALSE (p.getGraphButton ((int) GraphKind::spectrum)->getToggleState());

    // An empty instance text empties the panel, whatever the shared file holds.
    processor->apvts.state.removeProperty ("graph_layout_full", nullptr);
    processor->layoutResetBroadcaster.sendSynchronousChangeMessage();
    EXPECT_EQ (p.getNumTiles(), 0);
    EXPECT_FALSE (p.getSelectorBar()->isCollapsed());
}

TEST_F (GraphPanelFixture, AStoredLayoutIsHostedOnceAKindAndWithoutATrialSolve)
{
    // A hand-written text that lists the vectorscope twice.
    storeLastGraphLayout (processor->apvts, GraphLayoutMode::full,
                          "<GraphLayout mode=\"full\"><Graph kind=\"vectorscope\"/><Graph kind=\"spectrum\"/><Graph kind=\"vectorscope\"/><Graph kind=\"loudness\"/></GraphLayout>");
    auto& p = makePanel (0, 300, 200); // far too small for the loudness meter
    // The first vectorscope keeps its place and the second is dropped; the other graphs keep their
    // stored order.
    EXPECT_EQ (tileKinds (p), (std::vector<GraphKind>{ GraphKind::vectorscope, GraphKind::spectrum, GraphKind::loudness }));
    EXPECT_TRUE (p.getSelectorBar()->isCollapsed());
    // In a panel of this same size, addGraph sends the loudness meter to its window; a stored
    // layout skips that check of the room.
    EXPECT_LT (parameter ("loudnessWindowButton"), 0.5f) << "loading opens no window";
    for (int i = 0; i < p.getNumTiles(); ++i)
        EXPECT_TRUE (p.getTile (i)->isVisible()) << "the live solve still places every graph";
}

TEST_F (GraphPanelFixture, TheVisibilityParameterStopsAndRestartsTheAnalysers)
{
    // Switched on before the panel is made, so that it starts out active.
    setParameter ("nav1_button", 1.0f);
    auto& p = makePanel();
    const OnScreen shown (p);
    p.addGraph ((int) GraphKind::vectorscope);
    p.addGraph ((int) GraphKind::spectrum);
    // findTile takes the number of the kind and not a tile position: 0 is the vectorscope, 3 the
    // spectrum. The reference casts throw if a tile hosts some other content.
    auto& scope = dynamic_cast<SharedVectorscopeContainer&> (*p.findTile (0)->getContent()).vectorscopeComponent;
    auto& fft = dynamic_cast<SharedFftContainer&> (*p.findTile (3)->getContent()).getFftComponent();
    EXPECT_TRUE (p.isTimerRunning());
    EXPECT_TRUE (scope.isActive());

    setParameter ("nav1_button", 0.0f);
    // The parameter change reaches the panel by message, so the test waits for the panel's own
    // state before it looks at the timers.
    ASSERT_TRUE (pumpMessagesUntil ([&] { return !p.isPanelActive(); }));
    EXPECT_FALSE (p.isTimerRunning());
    EXPECT_FALSE (scope.isActive());
    EXPECT_FALSE (fft.isActive());

    setParameter ("nav1_button", 1.0f);
    ASSERT_TRUE (pumpMessagesUntil ([&] { return p.isPanelActive(); }));
    EXPECT_TRUE (p.isTimerRunning());
    EXPECT_TRUE (scope.isActive());
    EXPECT_TRUE (fft.isActive());

    // Hidden, the panel feeds nothing and its analysers tick not at all, whatever the parameter
    // and whatever they have to show.
    scope.pushSample (0.5f, 0.5f);
    scope.pushSample (0.5f, 0.5f);
    // The samples give the scope something to show, so its timer runs. Without them the checks
    // below could not tell a hidden scope from an idle one.
    EXPECT_TRUE (scope.isTimerRunning());
    p.setVisible (false);
    EXPECT_FALSE (p.isTimerRunning());
    EXPECT_FALSE (scope.isTimerRunning());
    p.setVisible (true);
    EXPECT_TRUE (p.isTimerRunning());
    // The pushed samples are still waiting to be shown, so the scope starts ticking again without
    // new input.
    EXPECT_TRUE (scope.isTimerRunning());
    EXPECT_FALSE (fft.isTimerRunning()) << "no frame to show";
}

TEST_F (GraphPanelFixture, TheLoudnessSwitchWritesItsParameterAndFollowsItFromAnyThread)
{
    auto& p = makePanel();
    auto& loud = p.getLoudnessButton();
    EXPECT_FALSE (loud.isToggleOn());

    loud.onToggle (true);
    EXPECT_GT (parameter ("loudnessMeterEnabled"), 0.5f);

    // A host thread switches it off: the panel follows on the message thread.
    std::thread host ([this] { setParameter ("loudnessMeterEnabled", 0.0f); });
    // After the join the parameter has been written for certain; what is left to wait for is the
    // panel's reaction on the message thread.
    host.join();
    ASSERT_TRUE (pumpMessagesUntil ([&] { return !loud.isToggleOn(); }));
    EXPECT_FALSE (p.getGraphButton ((int) GraphKind::loudness)->getToggleState()) << "the switch is not the graph button";
}

TEST_F (GraphPanelFixture, ALockedTileNeverArmsAndAShortDragIsAClick)
{
    auto& p = makePanel (1, 400, 600);
    p.addGraph ((int) GraphKind::vectorscope);
    p.addGraph ((int) GraphKind::waveform);
    auto& tile = *p.findTile ((int) GraphKind::waveform);

    int starts = 0, moves = 0, ends = 0;
    // The panel's own start handler is kept and called from the counter, so the panel does enter
    // its drag state. The move and end handlers are replaced outright: the panel hears of neither,
    // and its layout stays as it is.
    const auto onStart = tile.onDragStart;
    tile.onDragStart = [&] { ++starts; onStart(); };
    tile.onDragMove = [&] (juce::Point<int>) { ++moves; };
    tile.onDragEnd = [&] (juce::Point<int>) { ++ends; };

    using WidgetTest::mouseEvent;
    // The first point is where the mouse is now, the second where it was pressed; y = 10 lies in
    // the header band.
    tile.mouseDown (mouseEvent (tile, { 40, 10 }, { 40, 10 }));
    EXPECT_TRUE (tile.isHeaderArmed());
    tile.mouseDrag (mouseEvent (tile, { 43, 10 }, { 40, 10 }));
    tile.mouseUp (mouseEvent (tile, { 43, 10 }, { 40, 10 }));
    EXPECT_EQ (starts + moves + ends, 0) << "less than 4 px is a click";

    tile.mouseDown (mouseEvent (tile, { 40, 40 }, { 40, 40 }));
    EXPECT_FALSE (tile.isHeaderArmed()) << "below the header band";

    tile.mouseDown (mouseEvent (tile, { 40, 10 }, { 40, 10 }));
    // 14 - 10 = 4 px, which just reaches the distance that starts a drag; the 3 px above did not.
    tile.mouseDrag (mouseEvent (tile, { 40, 14 }, { 40, 10 }));
    EXPECT_EQ (starts, 1);
    EXPECT_EQ (moves, 1) << "the drag that starts it moves too";
    EXPECT_TRUE (p.isDraggingTile());
    tile.mouseUp (mouseEvent (tile, { 40, 14 }, { 40, 10 }));
    EXPECT_EQ (ends, 1);

    tile.getLockButton().triggerClick();
    ASSERT_TRUE (pumpMessagesUntil ([&] { return tile.isLocked(); }));
    tile.mouseDown (mouseEvent (tile, { 40, 10 }, { 40, 10 }));
    EXPECT_FALSE (tile.isHeaderArmed()) << "a locked tile never arms";
    // A drag of 30 px would be far enough, but the press did not arm the tile, so the count stays
    // at 1.
    tile.mouseDrag (mouseEvent (tile, { 40, 40 }, { 40, 10 }));
    EXPECT_EQ (starts, 1);
}

TEST_F (GraphPanelFixture, AnInvalidDropIsRedAndItsReleaseChangesNothing)
{
    auto& p = makePanel (0, 1000, 700);
    p.addGraph ((int) GraphKind::vectorscope);
    const auto layoutBefore = p.getLayout();
    const auto textBefore = instanceText();
    const auto content = p.getContentBounds();
    // A point 3 px above the bottom edge of the content area, where the bands lie.
    const juce::Point<int> bottom (content.getCentreX(), content.getBottom() - 3); // the bands refuse a scope

    // A drag is always driven in this order: begin, any number of updates, end. The release brings
    // its own point, here the same as the last update's.
    p.beginGraphDrag ((int) GraphKind::vectorscope);
    p.updateGraphDrag ((int) GraphKind::vectorscope, bottom);
    auto& indicator = p.getDropIndicator();
    EXPECT_TRUE (indicator.isVisible());
    EXPECT_FALSE (indicator.isValid());
    EXPECT_EQ (indicator.markerColour(), juce::Colour (0xFFE05555));
    EXPECT_EQ (indicator.getBounds(), p.getDropTarget().indicator);
    EXPECT_FALSE (takesClicksOf (indicator));

    p.endGraphDrag ((int) GraphKind::vectorscope, bottom);
    EXPECT_FALSE (indicator.isVisible());
    EXPECT_FALSE (p.isDraggingTile());
    // Both the layout in memory and the saved text are compared, since either could change without
    // the other.
    EXPECT_EQ (p.getLayout(), layoutBefore);
    EXPECT_EQ (instanceText(), textBefore);
}

TEST_F (GraphPanelFixture, AValidDropMovesTheGraphAndSaves)
{
    auto& p = makePanel (1, 400, 700);
    for (const auto kind : { GraphKind::vectorscope, GraphKind::waveform, GraphKind::spectrum })
        p.addGraph ((int) kind);
    // The rectangle is copied before the drag, because the drop moves the tile it came from.
    const auto hovered = p.findTile ((int) GraphKind::vectorscope)->getBounds();

    p.beginGraphDrag ((int) GraphKind::spectrum);
    // 5 px below the tile's top edge, so the drop means the place before the vectorscope and not
    // the one after it.
    p.updateGraphDrag ((int) GraphKind::spectrum, { hovered.getX() + 30, hovered.getY() + 5 });
    EXPECT_TRUE (p.getDropIndicator().isValid());
    // The marker is a 6 px bar centred on the edge between the two places: it starts 3 px above
    // the tile's top.
    EXPECT_EQ (p.getDropIndicator().getBounds(), juce::Rectangle<int> (hovered.getX(), hovered.getY() - 3, hovered.getWidth(), 6));
    p.endGraphDrag ((int) GraphKind::spectrum, { hovered.getX() + 30, hovered.getY() + 5 });

    ASSERT_EQ (p.getLayout().graphs.size(), 3u);
    // The spectrum was added last, at index 2, and the drop brings it to index 0.
    EXPECT_EQ (p.getLayout().graphs[0].kind, GraphKind::spectrum);
    EXPECT_TRUE (p.getLayout().graphs[0].userPlaced);
    GraphLayout stored;
    ASSERT_TRUE (parseGraphLayoutText (instanceText (GraphLayoutMode::split), stored));
    EXPECT_EQ (stored.graphs[0].kind, GraphKind::spectrum);
}

TEST_F (GraphPanelFixture, DividerHandlesFollowTheirRecordsAndSaveOnlyAtTheEnd)
{
    auto& p = makePanel (1, 400, 600);
    p.addGraph ((int) GraphKind::vectorscope);
    p.addGraph ((int) GraphKind::waveform);
    // Two stacked tiles share one boundary, so there is one divider record and one handle, both at
    // index 0.
    ASSERT_EQ (p.getSolution().dividers.size(), 1u);
    auto* handle = p.getDivider (0);
    ASSERT_NE (handle, nullptr);
    EXPECT_EQ (handle->getBounds(), p.getSolution().dividers[0].bar);
    EXPECT_EQ (handle->orientation, ColumnResizeDividerComponent::horizontal) << "stacked tiles: dragged along y";
    EXPECT_TRUE (takesClicksOf (*handle));

    int saves = 0;
    // Counts saves from here on; the two addGraph calls above are not included.
    p.onLayoutSaved = [&] { ++saves; };
    const auto firstBefore = p.findTile (0)->getHeight();
    handle->onDragStart();
    // 30 px down along y makes the tile above the bar 30 px taller.
    handle->onDrag (30);
    EXPECT_EQ (p.findTile (0)->getHeight(), firstBefore + 30);
    EXPECT_EQ (saves, 0) << "nothing saved during the drag";
    handle->onDragEnd();
    EXPECT_EQ (saves, 1);

    // Locking a neighbour freezes the boundary: minimum = maximum, and the handle ignores the mouse.
    p.setGraphLocked ((int) GraphKind::vectorscope, true);
    ASSERT_EQ (p.getSolution().dividers.size(), 1u);
    EXPECT_EQ (p.getSolution().dividers[0].minimum, p.getSolution().dividers[0].maximum);
    EXPECT_FALSE (takesClicksOf (*p.getDivider (0)));
    EXPECT_TRUE (p.findTile (0)->isLocked());
    // Locking a graph saves the layout too: one save from the drag, one from the lock.
    EXPECT_EQ (saves, 2);
}

TEST_F (GraphPanelFixture, TheInspectorCardInsetsASplitPanelBy5)
{
    GraphDetailsPanel inspector (processor->apvts, *processor);
    inspector.setSize (410, 610);
    // 5 px go on each side: 410 - 10 = 400 and 610 - 10 = 600.
    EXPECT_EQ (inspector.getGraphPanel().getBounds(), juce::Rectangle<int> (5, 5, 400, 600));
    EXPECT_EQ (inspector.getGraphPanel().getMode(), GraphLayoutMode::split);
    EXPECT_EQ (inspector.getGraphPanel().getMacroPicker(), nullptr);
    EXPECT_FALSE (inspector.getGraphPanel().isPanelActive()) << "graph_inspector_active starts off";

    // 8 - 10 would be -2 px; the panel's width stops at 0.
    inspector.setSize (8, 300);
    EXPECT_EQ (inspector.getGraphPanel().getWidth(), 0);
    inspector.getGraphPanel().addGraph ((int) GraphKind::spectrogram);
    EXPECT_EQ (inspector.getGraphPanel().getNumTiles(), 0) << "no room: it opens in its window";
    EXPECT_GT (parameter ("spectrogramButton"), 0.5f);
}

TEST_F (GraphPanelFixture, TwoGraphsAndTheirColumnDividerLandOnRectanglesWorkedOutByHand)
{
    // A spectrogram in the hero and a vectorscope in the column, the column stored 300 px wide.
    auto stored = layoutOf ({ graphOf (GraphKind::spectrogram), graphOf (GraphKind::vectorscope, GraphRegion::column) });
    stored.graphs[1].userPlaced = true;
    // The stored width belongs to one arrangement and one divider, so it counts only while the
    // solver picks heroColumnBands, which is checked below.
    stored.dividers.push_back ({ LayoutMacro::heroColumnBands, LayoutDividerId::columnWidth, 300 });
    storeLastGraphLayout (processor->apvts, GraphLayoutMode::full, writeGraphLayoutText (stored));

    // 1000 x 700: inner 984 x 684; the collapsed bar is 42 high, then a 12 px gap; the picker's
    // strip takes the bottom 30 (24 and a 6 px gap).
    auto& p = makePanel (0, 1000, 700);
    // Top: 8 + 42 + 12 = 62. Height: 684 - 42 - 12 - 30 = 600.
    ASSERT_EQ (p.getContentBounds(), juce::Rectangle<int> (8, 62, 984, 600));
    ASSERT_EQ (p.getSolution().macro, LayoutMacro::heroColumnBands);
    // 976 px share the row after the 8 px gap: the column keeps 300, the hero 676.
    EXPECT_EQ (p.findTile ((int) GraphKind::spectrogram)->getBounds(), juce::Rectangle<int> (8, 62, 676, 600));
    // The column starts after the hero and the gap: 8 + 676 + 8 = 692. The divider fills that gap,
    // from 684 to 692.
    EXPECT_EQ (p.findTile ((int) GraphKind::vectorscope)->getBounds(), juce::Rectangle<int> (692, 62, 300, 600));
    ASSERT_EQ (p.getNumDividers(), 1);
    EXPECT_EQ (p.getDivider (0)->getBounds(), juce::Rectangle<int> (684, 62, 8, 600));
    EXPECT_EQ (p.getDivider (0)->orientation, ColumnResizeDividerComponent::vertical) << "side by side: dragged along x";

    // Dragging the bar 40 px right narrows the column (the sized second child) to 260.
    auto* handle = p.getDivider (0);
    handle->onDragStart();
    handle->onDrag (40);
    handle->onDragEnd();
    // The hero gains what the column loses: 676 + 40 = 716 and 300 - 40 = 260. The column then
    // starts at 8 + 716 + 8 = 732.
    EXPECT_EQ (p.findTile ((int) GraphKind::spectrogram)->getBounds(), juce::Rectangle<int> (8, 62, 716, 600));
    EXPECT_EQ (p.findTile ((int) GraphKind::vectorscope)->getBounds(), juce::Rectangle<int> (732, 62, 260, 600));
    GraphLayout saved;
    ASSERT_TRUE (parseGraphLayoutText (instanceText(), saved));
    // The drag updates the stored record for this divider and does not add a second one.
    ASSERT_EQ (saved.dividers.size(), 1u);
    EXPECT_EQ (saved.dividers[0].px, 260);
}

TEST_F (GraphPanelFixture, ButtonAndHeaderTextsFitInEveryLanguage)
{
    auto& p = makePanel (0, 1100, 720);
    p.addGraph ((int) GraphKind::spectrum);
    // Adding the graph has collapsed the bar; it is opened again and laid out, so the graph
    // buttons are measured at their expanded size.
    p.getSelectorBar()->setCollapsed (false);
    p.resized();
    auto& tile = *p.findTile ((int) GraphKind::spectrum);

    const auto languages = LocaleManager::getAvailableLanguages();
    for (int index = 0; index < languages.size(); ++index)
    {
        // Names the language in the message of any check that fails inside this pass.
        SCOPED_TRACE (languages[index]);
        setCurrentLanguageIndex (processor->apvts, index);
        ASSERT_TRUE (LocaleManager::getInstance().loadEmbeddedLanguage (languages[index]));
        // Called directly, so the panel takes up the new texts before they are measured.
        p.localeChanged();

        // The kinds are numbered 0 to 6, each with its own button in the bar.
        for (int kind = 0; kind < 7; ++kind)
        {
            auto& button = dynamic_cast<HorizontalButton&> (*p.getGraphButton (kind));
            EXPECT_FALSE (button.fitText().truncated) << button.getButtonText();
        }
        for (auto* button : { &tile.getLockButton(), &tile.getOpenButton(), &tile.getRemoveButton() })
            EXPECT_FALSE (button->fitText().truncated) << button->getButtonText();
        EXPECT_TRUE (p.getMacroPicker()->getItemText (0).isNotEmpty());
    }
    // The language outlives this test in the shared manager, so English is put back for the tests
    // that follow.
    setCurrentLanguageIndex (processor->apvts, 0);
    LocaleManager::getInstance().loadEmbeddedLanguage ("en");
}

TEST_F (GraphPanelFixture, WhenAutoSwitchesArrangementThePickersFirstItemNamesIt)
{
    // Three scopes and the FFT: a 550 px high area still takes the column beside the hero; at
    // 540 only the full-height column holds them.
    storeLastGraphLayout (processor->apvts, GraphLayoutMode::full,
                          writeGraphLayoutText (layoutOf ({ graphOf (GraphKind::vectorscope), graphOf (GraphKind::polarSample),
                                                            graphOf (GraphKind::polarLevel), graphOf (GraphKind::spectrum) })));
    auto& p = makePanel (0, 1000, 650); // 650 - 16 - 42 - 12 - 30 (the picker's strip) = 550
    ASSERT_EQ (p.getContentBounds().getHeight(), 550);
    EXPECT_EQ (p.getSolution().macro, LayoutMacro::heroColumnBands);
    EXPECT_EQ (p.getMacroPicker()->getItemText (0), "Auto (Column + Rows)");

    // 10 px less leaves 640 - 16 - 42 - 12 - 30 = 540. The size of the same panel changes, so the
    // switch has to come from solving again on resize and not from loading the layout.
    p.setSize (1000, 640);
    EXPECT_EQ (p.getSolution().macro, LayoutMacro::heroOverBandsFullColumn);
    EXPECT_EQ (p.getMacroPicker()->getItemText (0), "Auto (Full Column)");
    // Only the text of the first item changes. If the switch moved the selection or set the pin,
    // the panel could not go back when it grows again.
    EXPECT_EQ (p.getMacroPicker()->getComboBox().getSelectedItemIndex(), 0) << "still on Auto";
    EXPECT_FALSE (p.getLayout().pinned);
}
