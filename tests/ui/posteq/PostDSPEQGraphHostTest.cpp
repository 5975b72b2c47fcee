// The EQ panel's analyser host as a user and the audio thread drive it: its two layouts, tabs that
// show and hide one graph with its timer, the loudness switch and its parameter in both
// directions, the drain of each ring (capped, lapped, shared with the tiled graph area's reader),
// the expanded flag in the plug-in state, texts in every language, callbacks that need a live
// host with a parent, guided-tour actions, and a writer thread filling the rings while the host
// drains them.

#include "ui/posteq/PostDSPEQGraphHost.h"

#include "analysis/LoudnessMeterContainer.h"
#include "processor/OVELLimiterAudioProcessor.h"
#include "support/MessagePump.h"
#include "ui/analysers/PacedRingWriter.h"
#include "ui/analysers/SharedFftContainer.h"
#include "ui/analysers/SharedPolarLevelContainer.h"
#include "ui/analysers/SharedPolarSampleContainer.h"
#include "ui/analysers/SharedSpectrogramContainer.h"
#include "ui/analysers/SharedVectorscopeContainer.h"
#include "ui/analysers/StereoRingDrain.h"
#include "ui/locale/LanguageIndex.h"
#include "ui/locale/LocaleManager.h"
#include "ui/locale/TargetRegistry.h"
#include "ui/locale/UITargetIds.h"
#include "ui/widgets/HorizontalButton.h"
#include "ui/widgets/HorizontalButtonWToggle.h"
#include "ui/widgets/PillPainting.h"
#include "ui/widgets/WidgetTestSupport.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <thread>
#include <vector>

namespace
{
using Host = PostDSPEQGraphHost;
using R = juce::Rectangle<int>;

// A host as the EQ panel places it: inside a parent (every callback needs one), at 615 x 255.
struct GraphHostFixture
{
    // English is loaded before the host is built because the locale manager is one shared instance
    // that an earlier test may have left in another language, and the tests compare English
    // captions.
    explicit GraphHostFixture (Host::ButtonLayout layout = Host::ButtonLayout::column, int w = 615, int h = 255)
    {
        LocaleManager::getInstance().loadEmbeddedLanguage ("en");
        build (layout, w, h);
    }

    // The host goes first, while the parent that holds it and the processor whose tree and rings
    // it uses still exist. A test may already have reset the host, and then this does nothing.
    ~GraphHostFixture() { host.reset(); }

    // Replaces the host but keeps the processor, so parameter values, the state tree and the
    // rings' contents carry over from one layout to the next.
    void build (Host::ButtonLayout layout, int w, int h)
    {
        // Without this reset, the assignment below would construct the new host before destroying
        // the old one, and both would be attached to the same processor for a moment.
        host.reset();
        host = std::make_unique<Host> (processor->apvts, *processor, layout);
        parent.setSize (w, h);
        parent.addAndMakeVisible (*host);
        host->setBounds (0, 0, w, h);
    }

    // Dereferences the lookup directly, so the processor's tree must contain this id. The test for
    // a tree without the parameter therefore uses its own setup.
    juce::RangedAudioParameter& loudnessParameter() const { return *processor->apvts.getParameter (Host::loudnessParameterId); }

    /** Switches loudness metering off and waits until the loudness switch shows it. */
    bool meteringOff() const
    {
        // The parameter changes at once, but the switch follows only when the message loop runs.
        // Waiting here keeps that late update from landing in the middle of a test. The result is
        // false if the switch never followed.
        loudnessParameter().setValueNotifyingHost (0.0f);
        return pumpMessagesUntil ([this]
                                  { return !host->getLoudnessButton().isToggleOn(); });
    }

    /** Clicks a button as a user would (posted) and runs the loop until the click took effect. */
    void click (juce::Button& button, const std::function<bool()>& done) const
    {
        // ASSERT_TRUE returns from this helper only, so a click that takes no effect is recorded
        // as a failure while the calling test carries on.
        button.triggerClick();
        ASSERT_TRUE (pumpMessagesUntil (done));
    }

    // Declared before the parent and the host so that it is destroyed last, as members go in
    // reverse order.
    std::unique_ptr<OVELLimiterAudioProcessor> processor = std::make_unique<OVELLimiterAudioProcessor>();
    juce::Component parent;
    std::unique_ptr<Host> host;
};

/** Counts what reaches a parameter, to see that nothing is written back. */
struct ParameterWrites : juce::AudioProcessorParameter::Listener
{
    // Listens from construction to destruction, so the parameter must outlive this object, and
    // only writes made within its scope are counted.
    explicit ParameterWrites (juce::AudioProcessorParameter& p) : parameter (p) { parameter.addListener (this); }
    ~ParameterWrites() override { parameter.removeListener (this); }
    // Runs on whichever thread sets the value, which is why the count is atomic.
    void parameterValueChanged (int, float) override { ++count; }
    void parameterGestureChanged (int, bool) override {}

    juce::AudioProcessorParameter& parameter;
    std::atomic<int> count{ 0 };
};

/** The ring and reader kind a tab drains, as the tiled graph area shares them. */
SampleRing& ringOfTab (OVELLimiterAudioProcessor& p, int tab)
{
    // The FFT and the spectrogram share the spectrum ring and are told apart only by their reader
    // kinds. The loudness tab would also reach the default, so callers stop at the spectrogram.
    switch (tab)
    {
        case Host::vectorscopeTab:
            return p.vectorscopeRing;
        case Host::polarSampleTab:
            return p.polarSampleRing;
        case Host::polarLevelTab:
            return p.polarLevelRing;
        default:
            return p.spectrumRing;
    }
}

// The tab is used as an index into a table in tab order, so it must lie between the vectorscope
// (0) and the spectrogram (4). The loudness tab has no entry.
int readerKindOfTab (int tab)
{
    const int kinds[] = { Host::vectorscopeReaderKind, Host::polarSampleReaderKind, Host::polarLevelReaderKind, Host::fftReaderKind, Host::spectrogramReaderKind };
    return kinds[tab];
}

// Numbers the pairs in the left channel so that a reader can tell which ones it got: pair 3000 is
// written as 0.03, and multiplying by 1.0e5 and rounding gives 3000 back. Passing the running
// total as firstIndex continues the numbering over several calls.
void writePairs (SampleRing& ring, int count, int firstIndex = 0)
{
    for (int i = 0; i < count; ++i)
        ring.write ((float) (firstIndex + i) * 1.0e-5f, 0.0f);
}
} // namespace

//==============================================================================
TEST (PostDSPEQGraphHostLayout, ColumnAndRowAtTheirSizes)
{
    // Column: the tabs take the right 100 px, the arrow sits 5 px above the bottom at the left.
    auto column = Host::layoutFor (Host::ButtonLayout::column, 615, 255);
    // With 5 px of margin all round, the column starts at 615 - 5 - 100 = 510 and the arrow at 255
    // - 5 - 24 = 226. The graph gets the remaining 505 px and touches the column without a gap.
    EXPECT_EQ (column.column, R (510, 5, 100, 245));
    EXPECT_EQ (column.arrow, R (5, 226, 24, 24));
    EXPECT_EQ (column.containers, R (5, 5, 505, 245));

    // Inside the margins there are 50 px of width and less than nothing of height, so the height
    // must clamp to 0 instead of going negative.
    column = Host::layoutFor (Host::ButtonLayout::column, 60, 4);
    EXPECT_EQ (column.column, R (5, 5, 50, 0)) << "narrower than the column: all of it, nothing left";
    EXPECT_EQ (column.containers.getWidth(), 0);

    // Row: a 30-px header with the arrow at its right end, six equal buttons, the graph below.
    const auto row = Host::layoutFor (Host::ButtonLayout::row, 615, 255);
    // The 24-px arrow is centred in the 30-px header, hence y = 5 + 3. The last button ends at 5 +
    // 480 + 88 = 573, short of the arrow at 586, and the graph starts 8 px below the header at 43.
    EXPECT_EQ (row.arrow, R (586, 8, 24, 24));
    for (int i = 0; i < Host::numTabs; ++i)
        EXPECT_EQ (row.buttons[(size_t) i], R (5 + 96 * i, 5, 88, 30)) << i;
    EXPECT_EQ (row.containers, R (5, 43, 605, 207));
    EXPECT_TRUE (row.column.isEmpty());

    // Of the 30 px inside, the arrow takes 24, so not even the five gaps between the buttons fit.
    // Widths and the graph's height must come out as 0, never negative.
    const auto tiny = Host::layoutFor (Host::ButtonLayout::row, 40, 20);
    for (const auto& b : tiny.buttons)
        EXPECT_EQ (b.getWidth(), 0);
    EXPECT_EQ (tiny.containers.getHeight(), 0);
}

TEST (PostDSPEQGraphHostLayout, AShortColumnShrinksItsTabsToFit)
{
    // Six 30-px tabs 8 px apart need a 245-px column; shorter columns shrink them, and bring them
    // 4 px apart once they would be lower than 24 px, down to 20 px at the panel's smallest host.
    const struct
    {
        // Worked through: a host of 221 has a 211-px column, and (211 - 15 - 40) / 6 is 26. At 191
        // the column is 181, where 8-px gaps would leave 21 px a tab, below 24; with 4-px gaps
        // (181 - 15 - 20) / 6 gives 24. At 165 the same sum gives exactly 20.
        int hostHeight, tabHeight, tabSpacing;
    } cases[] = { { 255, 30, 8 }, { 400, 30, 8 }, { 221, 26, 8 }, { 191, 24, 4 }, { 165, 20, 4 } };
    for (const auto& c : cases)
    {
        const auto layout = Host::layoutFor (Host::ButtonLayout::column, 300, c.hostHeight);
        EXPECT_EQ (layout.tabHeight, c.tabHeight) << c.hostHeight;
        EXPECT_EQ (layout.tabSpacing, c.tabSpacing) << c.hostHeight;
        // Two margins lie above the first tab, which sits at y = 10, and one below the last. For
        // 30-px tabs with 8-px gaps that makes 15 + 180 + 40 = 235.
        const auto bottom = 3 * Host::columnMargin + Host::numTabs * layout.tabHeight + (Host::numTabs - 1) * layout.tabSpacing;
        EXPECT_LE (bottom, layout.column.getHeight()) << "all six tabs fit in " << c.hostHeight;
    }

    GraphHostFixture f;
    // Resizing a built host must carry the computed tab height and spacing over to its column:
    // 24-px tabs with 4-px gaps repeat every 28 px.
    f.host->setSize (272, 191);
    for (int tab = 0; tab < Host::numTabs; ++tab)
        EXPECT_EQ (f.host->getTabButton (tab).getBounds(), R (5, 10 + 28 * tab, 90, 24)) << tab;
    // Growing again shows that the size is worked out afresh from the host's height and not from
    // the shrunken tabs: the last tab is back at 10 + 5 * 38 = 200.
    f.host->setSize (615, 255);
    EXPECT_EQ (f.host->getTabButton (5).getBounds(), R (5, 200, 90, 30)) << "back to full size when there is room";
}

TEST (PostDSPEQGraphHost, BuildsItsChildrenWhereTheLayoutPutsThem)
{
    GraphHostFixture f;
    auto& host = *f.host;
    EXPECT_TRUE (host.isTransparentBody());
    EXPECT_FLOAT_EQ (host.getBorderThickness(), 1.4f);

    ASSERT_NE (host.getColumn(), nullptr);
    EXPECT_EQ (host.getColumn()->getBounds(), R (510, 5, 100, 245));
    EXPECT_EQ (host.getArrow().getBounds(), R (5, 226, 24, 24));
    for (int tab = 0; tab < Host::numTabs; ++tab)
    {
        // All six containers lie on top of each other with the same bounds, so at most one may be
        // visible at a time.
        EXPECT_EQ (host.getContainer (tab).getBounds(), R (5, 5, 505, 245)) << tab;
        EXPECT_FALSE (host.getContainer (tab).isVisible()) << "nothing is shown at start";
        EXPECT_EQ (host.getTabButton (tab).getParentComponent(), host.getColumn());
        // These bounds are relative to the column, not to the host.
        EXPECT_EQ (host.getTabButton (tab).getBounds(), R (5, 10 + 38 * tab, 90, 30)) << tab;
    }
    // With no graph shown there is nothing to drain, so neither the timer nor the analysing views
    // may be running.
    EXPECT_FALSE (host.isTimerRunning());
    EXPECT_FALSE (host.getVectorscopeContainer().vectorscopeComponent.isActive());
    EXPECT_FALSE (host.getFftContainer().getFftComponent().isActive());
    EXPECT_FALSE (host.getSpectrogramContainer().spectrogram.isActive());

    // The row layout has no column component. The tabs are then direct children of the host, and
    // their bounds are in host coordinates: the third starts at 5 + 2 * 96 = 197.
    f.build (Host::ButtonLayout::row, 615, 255);
    EXPECT_EQ (f.host->getColumn(), nullptr);
    EXPECT_EQ (f.host->getTabButton (2).getParentComponent(), f.host.get());
    EXPECT_EQ (f.host->getTabButton (2).getBounds(), R (197, 5, 88, 30));
    EXPECT_EQ (f.host->getContainer (4).getBounds(), R (5, 43, 605, 207));
}

//==============================================================================
TEST (PostDSPEQGraphHost, ATabShowsItsGraphAndASecondClickHidesIt)
{
    GraphHostFixture f;
    auto& host = *f.host;
    auto& vector = host.getTabButton (Host::vectorscopeTab);

    f.click (vector, [&]
             { return host.isGraphShown(); });
    EXPECT_EQ (host.getSelectedTab(), Host::vectorscopeTab);
    EXPECT_TRUE (host.getContainer (Host::vectorscopeTab).isVisible());
    EXPECT_TRUE (host.getVectorscopeContainer().vectorscopeComponent.isActive());
    EXPECT_TRUE (vector.getToggleState());
    EXPECT_TRUE (host.isTimerRunning());
    // At 16 ms the host drains its ring about sixty times a second.
    EXPECT_EQ (host.getTimerInterval(), 16);

    f.click (vector, [&]
             { return !host.isGraphShown(); });
    EXPECT_FALSE (host.getContainer (Host::vectorscopeTab).isVisible());
    EXPECT_FALSE (host.getVectorscopeContainer().vectorscopeComponent.isActive());
    EXPECT_FALSE (vector.getToggleState()) << "the click's own flip is undone: the state follows the graph";
    EXPECT_FALSE (host.isTimerRunning());
}

// Selecting a tab while another graph is shown switches over in one step. The old view must stop
// as the new one starts, and exactly one tab button stays lit.
TEST (PostDSPEQGraphHost, AnotherTabReplacesTheShownGraph)
{
    GraphHostFixture f;
    auto& host = *f.host;
    // Called directly rather than through a click, so it takes effect without running the message
    // loop. The calls further down rely on this too.
    host.toggleGraph (Host::vectorscopeTab);
    f.click (host.getTabButton (Host::polarLevelTab), [&]
             { return host.getSelectedTab() == Host::polarLevelTab; });

    EXPECT_TRUE (host.isGraphShown());
    EXPECT_FALSE (host.getContainer (Host::vectorscopeTab).isVisible());
    EXPECT_FALSE (host.getVectorscopeContainer().vectorscopeComponent.isActive());
    EXPECT_TRUE (host.getContainer (Host::polarLevelTab).isVisible());
    for (int tab = 0; tab < Host::numTabs; ++tab)
        EXPECT_EQ (host.getTabButton (tab).getToggleState(), tab == Host::polarLevelTab) << tab;

    // The FFT and the spectrogram analyse only while shown.
    host.toggleGraph (Host::fftTab);
    EXPECT_TRUE (host.getFftContainer().getFftComponent().isActive());
    host.toggleGraph (Host::spectrogramTab);
    EXPECT_FALSE (host.getFftContainer().getFftComponent().isActive());
    EXPECT_TRUE (host.getSpectrogramContainer().spectrogram.isActive());
    host.toggleGraph (Host::loudnessTab);
    EXPECT_FALSE (host.getSpectrogramContainer().spectrogram.isActive());
    EXPECT_TRUE (host.getLoudnessContainer().isVisible());
    EXPECT_TRUE (host.getLoudnessButton().getToggleState());
    EXPECT_TRUE (host.isTimerRunning()) << "the timer runs while any graph is shown";
}

//==============================================================================
TEST (PostDSPEQGraphHost, TheLoudnessSwitchSetsItsParameterAndTheFaceSelectsTheTab)
{
    GraphHostFixture f;
    auto& host = *f.host;
    auto& parameter = f.loudnessParameter();
    // Starts from a known off state with the switch already in step, so the first press below can
    // only mean on.
    ASSERT_TRUE (f.meteringOff());

    auto& button = host.getLoudnessButton();
    WidgetTest::render (button); // the switch's place comes from painting
    const auto onSwitch = button.getToggleBounds().getCentre();
    button.mouseDown (WidgetTest::mouseEvent (button, onSwitch, onSwitch));
    button.mouseUp (WidgetTest::mouseEvent (button, onSwitch, onSwitch));
    // Read without running the message loop: the switch writes its parameter within the mouse
    // event itself.
    EXPECT_GT (parameter.getValue(), 0.5f);
    EXPECT_FALSE (host.isGraphShown()) << "the switch does not select the tab";

    // No release follows this press, yet the value has already dropped on the next line, so the
    // switch acts on mouse down.
    button.mouseDown (WidgetTest::mouseEvent (button, onSwitch, onSwitch));
    EXPECT_LT (parameter.getValue(), 0.5f);

    f.click (button, [&]
             { return host.isGraphShown(); });
    EXPECT_EQ (host.getSelectedTab(), Host::loudnessTab);
    EXPECT_LT (parameter.getValue(), 0.5f) << "the face leaves the metering alone";
    f.click (button, [&]
             { return !host.isGraphShown(); });
}

// The values alternate from the off state, so each round is a real change. If a value repeated the
// last one, the wait for the switch would be satisfied before anything had happened.
TEST (PostDSPEQGraphHost, AChangeFromAnotherThreadMovesTheSwitchWithoutAWriteBack)
{
    GraphHostFixture f;
    auto& host = *f.host;
    auto& parameter = f.loudnessParameter();
    ASSERT_TRUE (f.meteringOff());

    for (const auto value : { 1.0f, 0.0f, 1.0f })
    {
        // Made anew in every round, so each count covers one change only.
        ParameterWrites writes (parameter);
        // The thread is joined before the message loop runs, so the write is complete and only the
        // switch's reaction is still pending.
        std::thread ([&parameter, value]
                     { parameter.setValueNotifyingHost (value); })
            .join();
        ASSERT_TRUE (pumpMessagesUntil ([&]
                                        { return host.getLoudnessButton().isToggleOn() == (value > 0.5f); }));
        // The one write is the thread's own. A switch that answered by setting the parameter again
        // would make it two.
        EXPECT_EQ (writes.count.load(), 1) << "the switch follows without writing the value back";
    }
}

TEST (PostDSPEQGraphHost, WithoutTheLoudnessParameterTheSwitchDoesNothing)
{
    LocaleManager::getInstance().loadEmbeddedLanguage ("en");
    auto processor = std::make_unique<OVELLimiterAudioProcessor>();
    // The host gets this tree but the real processor, so the parameter lookup fails while the
    // rings are still there. It is declared before the host and therefore outlives it.
    WidgetTest::Instance other; // a tree without "loudnessMeterEnabled"
    juce::Component parent;
    parent.setSize (615, 255);
    Host host (other.parameters, *processor, Host::ButtonLayout::column);
    parent.addAndMakeVisible (host);
    host.setBounds (parent.getLocalBounds());

    auto& button = host.getLoudnessButton();
    EXPECT_FALSE (button.isToggleOn());
    ASSERT_TRUE (button.onToggle != nullptr);
    // Calls the handler directly, as a press on the switch would, to show that the missing
    // parameter is checked for before use.
    button.onToggle (true);
    EXPECT_EQ (other.parameters.getParameter (Host::loudnessParameterId), nullptr);
    // The processor's own tree does have the parameter. It must stay off, because the host may
    // only work on the tree it was given.
    EXPECT_LT (processor->apvts.getParameter (Host::loudnessParameterId)->getValue(), 0.5f);
}

//==============================================================================
TEST (PostDSPEQGraphHostDrain, EachTabReadsAtMostItsCapFromItsOwnReaderKind)
{
    // The spectrogram drains through its container, which takes up to 8192 a call.
    const int caps[] = { 2048, 2048, 2048, 2048, 8192 };
    for (int tab = Host::vectorscopeTab; tab <= Host::spectrogramTab; ++tab)
    {
        SCOPED_TRACE (Host::tabId (tab));
        GraphHostFixture f;
        auto& ring = ringOfTab (*f.processor, tab);
        const auto kind = readerKindOfTab (tab);
        const auto otherKind = kind == 0 ? 1 : 0;
        // 5000 pairs are more than one capped read but fewer than the ring holds, so nothing is
        // lapped. A capped tab needs three calls, leaving 2952, then 904, then 0; the spectrogram
        // empties its backlog in one.
        writePairs (ring, 5000);

        // This also starts the timer, but the test never runs the message loop, so the only reads
        // are the explicit ones below.
        f.host->toggleGraph ((Host::GraphTab) tab);
        f.host->feedShownGraph();
        EXPECT_EQ (ring.available (kind), 5000 - juce::jmin (5000, caps[tab]));
        EXPECT_EQ (ring.available (otherKind), 5000) << "another reader kind keeps its pairs";

        f.host->feedShownGraph();
        f.host->feedShownGraph();
        EXPECT_EQ (ring.available (kind), 0);
    }
}

// The ring holds 8192 pairs, and a reader sees its lag only modulo that size. After 9000 writes
// the reader finds 9000 - 8192 = 808 pairs waiting and cannot tell that it was overtaken.
TEST (PostDSPEQGraphHostDrain, ALappedCursorSeesOnlyItsLagModuloTheRing)
{
    GraphHostFixture f;
    auto& ring = f.processor->vectorscopeRing;
    f.host->toggleGraph (Host::vectorscopeTab);
    writePairs (ring, 9000);
    ASSERT_EQ (ring.available (Host::vectorscopeReaderKind), 808);

    f.host->feedShownGraph();
    EXPECT_EQ (ring.available (Host::vectorscopeReaderKind), 0) << "808 read, the lapped rest is lost unnoticed";
}

// Two readers of the same kind share one cursor, so they split the stream between them. In each
// round 3000 pairs arrive and the host takes 2048, then 500 more arrive and the other reader takes
// the remaining 952 + 500 = 1452.
TEST (PostDSPEQGraphHostDrain, TheHostAndTheGraphAreasReaderNeverBothSeeAPair)
{
    GraphHostFixture f;
    auto& ring = f.processor->polarLevelRing;
    const auto kind = Host::polarLevelReaderKind;
    f.host->toggleGraph (Host::polarLevelTab);

    // Turns: the host's tick, then the other reader of the same kind, with writes between.
    std::vector<int> seenByOther;
    int written = 0, seenByHost = 0;
    for (int round = 0; round < 4; ++round)
    {
        writePairs (ring, 3000, written);
        written += 3000;
        // The host does not report what it read, so its share is measured by how far the backlog
        // shrinks. No write may come between the two readings.
        const auto before = ring.available (kind);
        f.host->feedShownGraph();
        seenByHost += before - ring.available (kind);

        writePairs (ring, 500, written);
        written += 500;
        // Pairs are numbered from 0 without gaps, so the count read by both so far is also the
        // number of the next unread pair. In the first round that is 2048, in the second 4096 +
        // 1452 = 5548.
        const auto expectedNext = seenByHost + (int) seenByOther.size();
        const auto firstOfTurn = seenByOther.size();
        drainStereoPairs (ring, kind, 8192, [&seenByOther] (float left, float)
                          { seenByOther.push_back (juce::roundToInt (left * 1.0e5f)); });
        // Guards the element access below, which would be out of range if the other reader had
        // received nothing.
        ASSERT_GT (seenByOther.size(), firstOfTurn);
        EXPECT_EQ (seenByOther[firstOfTurn], expectedNext) << "the other reader starts where the host stopped";
    }
    // Over four rounds 14000 pairs are written: the host reads 8192 and the other reader 5808.
    EXPECT_EQ (seenByHost + (int) seenByOther.size(), written) << "every pair was read exactly once";
    EXPECT_EQ (seenByHost, 4 * 2048);
}

TEST (PostDSPEQGraphHostDrain, TheFftAndTheSpectrogramGetTheProcessorsRate)
{
    GraphHostFixture f;
    // Sets the rate without preparing the processor. The views learn of it when their graph is
    // fed, which is why a feed comes before each check.
    f.processor->setRateAndBufferSizeDetails (96000.0, 512);
    f.host->toggleGraph (Host::fftTab);
    f.host->feedShownGraph();
    EXPECT_DOUBLE_EQ (f.host->getFftContainer().getFftComponent().getAnalysis().getSampleRate(), 96000.0);

    f.host->toggleGraph (Host::spectrogramTab);
    f.host->feedShownGraph();
    EXPECT_DOUBLE_EQ (f.host->getSpectrogramContainer().spectrogram.getAnalysis().getSampleRate(), 96000.0);

    // Before the first prepare the rate is 0 and the views keep theirs.
    f.processor->setRateAndBufferSizeDetails (0.0, 512);
    // The spectrogram is still the shown graph and already holds 96000, so a rate of 0 passed on
    // to it would show up here.
    f.host->feedShownGraph();
    EXPECT_DOUBLE_EQ (f.host->getSpectrogramContainer().spectrogram.getAnalysis().getSampleRate(), 96000.0);
}

//==============================================================================
TEST (PostDSPEQGraphHost, TheExpandedFlagTravelsWithThePluginState)
{
    GraphHostFixture f;
    auto& host = *f.host;
    EXPECT_FALSE (host.isExpanded());
    EXPECT_EQ (host.getArrow().getTooltip(), "Expand embedded graph layout");

    std::vector<bool> told;
    host.onExpandedChanged = [&told] (bool e)
    { told.push_back (e); };
    f.click (host.getArrow().arrowToggle, [&]
             { return host.isExpanded(); });
    EXPECT_EQ (told, std::vector<bool> { true });
    // The flag is a property of the state tree, not a parameter, so it is saved with the plug-in
    // state.
    EXPECT_TRUE ((bool) f.processor->apvts.state.getProperty (Host::expandedStateId));
    host.setExpanded (true);
    EXPECT_EQ (told.size(), 1u) << "no change, no call";

    juce::MemoryBlock saved;
    f.processor->getStateInformation (saved);
    auto reopened = std::make_unique<OVELLimiterAudioProcessor>();
    reopened->setStateInformation (saved.getData(), (int) saved.getSize());
    juce::Component parent;
    // The state is restored before this host is built, so the flag, the arrow and its tooltip must
    // be taken from the tree during construction, with no click and no message loop.
    Host restored (reopened->apvts, *reopened, Host::ButtonLayout::column);
    parent.addAndMakeVisible (restored);
    EXPECT_TRUE (restored.isExpanded());
    EXPECT_TRUE (restored.getArrow().arrowToggle.getToggleState());
    EXPECT_EQ (restored.getArrow().getTooltip(), "Restore embedded graph layout");

    f.click (host.getArrow().arrowToggle, [&]
             { return !host.isExpanded(); });
    // The extra parentheses are needed because the preprocessor would otherwise split the macro's
    // arguments at the comma inside the braces.
    EXPECT_EQ (told, (std::vector<bool> { true, false }));
    EXPECT_FALSE ((bool) f.processor->apvts.state.getProperty (Host::expandedStateId));
}

//==============================================================================
TEST (PostDSPEQGraphHost, ALanguageChangeRelabelsTabsAndTooltips)
{
    GraphHostFixture f;
    auto& host = *f.host;
    const juce::String english[] = { "VECTOR", "P.SAMPLE", "P.LEVEL", "FFT", "SPECTROGRAM", "LOUD" };
    for (int tab = 0; tab < Host::numTabs; ++tab)
        EXPECT_EQ (host.getTabButton (tab).getButtonText(), english[tab]);
    // The text goes through CharPointer_UTF8 because it holds a non-ASCII character, which a plain
    // char literal must not pass to juce::String.
    EXPECT_EQ (host.getTabButton (Host::polarSampleTab).getTooltip(),
               juce::CharPointer_UTF8 ("Open Polar Sample window. Shows per\xe2\x80\x91sample stereo position in polar coordinates for detailed spatial inspection."));
    EXPECT_EQ (host.getTabButton (Host::spectrogramTab).getTooltip(), "Open spectrogram window");

    // Captions are looked up through the index in the tree, so it is set before the language is
    // loaded and is in place when the host relabels itself from the message loop.
    setCurrentLanguageIndex (f.processor->apvts, 2);
    LocaleManager::getInstance().loadEmbeddedLanguage ("jp");
    ASSERT_TRUE (pumpMessagesUntil ([&]
                                    { return host.getTabButton (Host::vectorscopeTab).getButtonText() != "VECTOR"; }));
    for (int tab = 0; tab < Host::numTabs; ++tab)
    {
        auto& button = host.getTabButton (tab);
        EXPECT_EQ (button.getButtonText(), Host::tabCaption (tab, f.processor->apvts));
        EXPECT_EQ (button.getTooltip(), Host::tabTooltip (tab, f.processor->apvts));
        // The FFT caption is the same in both languages, so it alone must still equal the English
        // text. Every other tab has to differ.
        EXPECT_EQ (button.getButtonText() == english[tab], tab == Host::fftTab) << tab;
    }
    EXPECT_EQ (host.getTabButton (Host::spectrogramTab).getTooltip(), juce::String (juce::CharPointer_UTF8 ("スペクトログラムウィンドウを開く")));

    // Both the index and the shared locale go back to English, since the locale manager outlives
    // this test.
    setCurrentLanguageIndex (f.processor->apvts, 0);
    LocaleManager::getInstance().loadEmbeddedLanguage ("en");
    ASSERT_TRUE (pumpMessagesUntil ([&]
                                    { return host.getTabButton (Host::vectorscopeTab).getButtonText() == "VECTOR"; }));
}

TEST (PostDSPEQGraphHost, EveryTabCaptionFitsItsButtonInEveryLanguage)
{
    for (const auto layout : { Host::ButtonLayout::column, Host::ButtonLayout::row })
    {
        GraphHostFixture f (layout);
        for (int language = 0; language < 7; ++language)
        {
            // Setting the index is enough for the captions, and calling localeChanged directly
            // relabels at once, so no language has to be loaded here.
            setCurrentLanguageIndex (f.processor->apvts, language);
            f.host->localeChanged();
            for (int tab = 0; tab < Host::loudnessTab; ++tab)
            {
                // The loop stops before the loudness tab, whose button is of another type. The
                // reference cast throws if a tab is not a HorizontalButton.
                auto& button = dynamic_cast<HorizontalButton&> (f.host->getTabButton (tab));
                EXPECT_FLOAT_EQ (button.getFontHeight(), 12.0f);
                EXPECT_FALSE (button.fitText().truncated) << language << " " << button.getButtonText();
            }

            // The loudness label shares its pill with the switch and shrinks from 12 px to fit.
            auto& loud = f.host->getLoudnessButton();
            // 32 px of the pill are set aside for the switch, which leaves 58 px of a 90-px column
            // tab and 56 px of an 88-px row button.
            const auto room = (float) loud.getWidth() - 32.0f;
            const auto height = fitFontHeightToWidth (loud.getButtonText(), room, loud.getFontHeight());
            EXPECT_LE (textWidth (boldFont (height), loud.getButtonText()), room) << language;
            // The button keeps reporting its nominal 12 px, because shrinking happens for the text
            // alone and is not stored as the new font height.
            EXPECT_FLOAT_EQ (loud.getFontHeight(), 12.0f);
        }
    }
}

//==============================================================================
TEST (PostDSPEQGraphHost, CallbacksNeedALiveHostWithAParent)
{
    GraphHostFixture f;
    auto& parameter = f.loudnessParameter();
    ASSERT_TRUE (f.meteringOff());

    // Without a parent: clicks, the switch and posted parameter changes do nothing.
    f.parent.removeChildComponent (f.host.get());
    auto& host = *f.host;
    // The handlers are called directly rather than by posted clicks, so their effect, or the lack
    // of one, can be checked straight away.
    host.getTabButton (Host::fftTab).onClick();
    host.getLoudnessButton().onToggle (true);
    host.getArrow().arrowToggle.onClick();
    EXPECT_FALSE (host.isGraphShown());
    EXPECT_LT (parameter.getValue(), 0.5f);
    EXPECT_FALSE (host.isExpanded());

    // Messages run in order: once a later one has run, the host's own posts have too.
    const auto runPosted = []
    {
        // Posts a marker behind everything already queued and runs the loop until it is reached.
        // This gives a definite end to wait for when the expected outcome is that nothing happens.
        bool done = false;
        juce::MessageManager::callAsync ([&done]
                                         { done = true; });
        return pumpMessagesUntil ([&done]
                                  { return done; });
    };
    parameter.setValueNotifyingHost (1.0f);
    ASSERT_TRUE (runPosted());
    EXPECT_FALSE (host.getLoudnessButton().isToggleOn()) << "a posted change finds no parent";

    // A change posted while the host exists and handled after it is gone finds nothing.
    f.parent.addAndMakeVisible (host);
    // The value was left at 1, so this is a real change that posts an update. The loop must not
    // run before the reset below, or the update would be handled while the host still exists.
    parameter.setValueNotifyingHost (0.0f);
    f.host.reset();
    ASSERT_TRUE (runPosted());
}

// Seven actions are one for each of the six tabs and one for the expand arrow. They stay in the
// registry after the host is destroyed, so each has to check that its host is still there.
TEST (PostDSPEQGraphHost, RegistersSevenGuardedTourActions)
{
    GraphHostFixture f;
    TargetRegistry registry;
    f.host->registerDemoTargets (registry);
    EXPECT_NE (registry.findTarget (UITargetIds::panelPostDSPEQGraphHost), nullptr);

    const juce::String* tabIds[] = { &UITargetIds::buttonPostDSPEQVectorscope, &UITargetIds::buttonPostDSPEQPolarSample, &UITargetIds::buttonPostDSPEQPolarLevel, &UITargetIds::buttonPostDSPEQFft, &UITargetIds::buttonPostDSPEQSpectrogram, &UITargetIds::buttonPostDSPEQLoudness };
    for (int tab = 0; tab < Host::numTabs; ++tab)
    {
        const auto* target = registry.findTarget (*tabIds[tab]);
        ASSERT_NE (target, nullptr);
        ASSERT_TRUE (target->activate != nullptr);
        EXPECT_EQ (target->component.get(), &f.host->getTabButton (tab));
        // Each action shows its tab in place of the one before, and takes effect within the call.
        target->activate();
        EXPECT_TRUE (f.host->isGraphShown() && f.host->getSelectedTab() == tab) << tab;
    }
    const auto* layout = registry.findTarget (UITargetIds::buttonPostDSPEQGraphLayout);
    ASSERT_NE (layout, nullptr);
    layout->activate();
    EXPECT_TRUE (f.host->isExpanded());
    layout->activate();
    EXPECT_FALSE (f.host->isExpanded());

    // A copy of the callable, so what runs after the reset does not depend on the registry entry;
    // the call after it goes through the registry itself.
    const auto activate = layout->activate;
    f.host.reset();
    activate(); // the host is gone: nothing happens
    registry.findTarget (UITargetIds::buttonPostDSPEQFft)->activate();
    SUCCEED();
}

//==============================================================================
TEST (PostDSPEQGraphHostThreads, AWriterFillsTheRingsWhileTheHostDrainsThemAndTheSwitchIsSetElsewhere)
{
    GraphHostFixture f;
    auto& processor = *f.processor;
    auto& host = *f.host;

    // Half a second at 48 kHz in 10-ms blocks, into all four rings as the audio thread writes them.
    AnalyserTest::PacedRingWriter audio (50, 480, std::chrono::milliseconds (10), [&processor] (int index)
                                         {
                                             const auto s = 0.5f * std::sin (0.031f * (float) index);
                                             processor.vectorscopeRing.write (s, -0.7f * s);
                                             processor.spectrumRing.write (s, -0.7f * s);
                                             processor.polarSampleRing.write (s, -0.7f * s);
                                             processor.polarLevelRing.write (s, -0.7f * s); });
    // Changes the metering parameter from a third thread while the host is switching graphs on
    // this one.
    std::thread control ([&f]
                         {
                             for (int i = 0; i < 40; ++i)
                                 f.loudnessParameter().setValueNotifyingHost ((i % 2) == 0 ? 1.0f : 0.0f);
                             // The loop ends on 0, so this last write is a real change to a known
                             // final value, which the switch must show once everything has
                             // settled.
                             f.loudnessParameter().setValueNotifyingHost (1.0f); });

    // Every tab in turn, each for a few of its own ticks, while both threads run.
    int tab = 0;
    while (audio.isWriting())
    {
        // The tab always differs from the one shown, even when the count wraps from loudness to
        // the vectorscope, so the toggle replaces the graph and never hides it.
        host.toggleGraph ((Host::GraphTab) tab);
        pumpMessagesFor (40);
        tab = (tab + 1) % Host::numTabs;
    }
    // Both threads are joined before the first ASSERT. An early return past a std::thread that is
    // still joinable would terminate the program.
    audio.join();
    control.join();

    ASSERT_TRUE (pumpMessagesUntil ([&]
                                    { return host.getLoudnessButton().isToggleOn(); }));
    // Toggling a tab that is already shown would hide it and stop the timer, and the ring would
    // then never empty.
    if (!host.isGraphShown() || host.getSelectedTab() != Host::vectorscopeTab)
        host.toggleGraph (Host::vectorscopeTab);
    // The writer has finished, so the backlog can only shrink. It is below 8192, so four ticks of
    // up to 2048 pairs are enough.
    EXPECT_TRUE (pumpMessagesUntil ([&]
                                    { return processor.vectorscopeRing.available (Host::vectorscopeReaderKind) == 0; }));
    // The spectrogram has its own cursor in the spectrum ring, so its backlog is checked
    // separately from the vectorscope's.
    host.toggleGraph (Host::spectrogramTab);
    EXPECT_TRUE (pumpMessagesUntil ([&]
                                    { return processor.spectrumRing.available (Host::spectrogramReaderKind) == 0; }));
}
