// The meter column: its layout, where its numbers come from (the hub's block, else the ring),
// resets, the layout arrow and guided-tour activation, language changes, and the processor
// registration of the main editor's column.

#include "MeterTestSupport.h"
#include "RingTestHooks.h"

#include "analysis/MeterContainerWithSliders.h"
#include "analysis/MeterLevelReading.h"
#include "processor/ProcessorTestSupport.h"
#include "support/AllocationCounter.h"
#include "support/ShowingWindow.h"
#include "ui/locale/TargetRegistry.h"
#include "ui/locale/UITargetIds.h"

#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <thread>

namespace
{
using R = juce::Rectangle<int>;
using Source = MeterContainerWithSliders::Source;

// A meter column inside a parent, with the processor it reads from. Members are built in
// declaration order, and the column's initialiser uses the processor and the parameters, so the
// column must stay last; it is then also destroyed first, while what it refers to still exists.
struct ColumnRig
{
    // With ownParameters the column listens to the rig's own parameter state, which lets a test
    // set the language; otherwise it uses the processor's.
    explicit ColumnRig (Source source = Source::editor, bool ownParameters = false)
        : column (std::make_unique<MeterContainerWithSliders> ("", *processor, ownParameters ? parameters.state : processor->apvts, nullptr, source))
    {
        parent.addAndMakeVisible (*column);
        column->setBounds (0, 0, 315, 295);
    }

    // Fills the block with first, first + 1, first + 2 and so on, so that each reading can be
    // traced to its index. The ready flag is stored last, after all the values it vouches for.
    void publish (MeteringDisplayBlock& block, float first)
    {
        for (int v = 0; v < MeteringDisplayBlock::numValues; ++v)
            block.values[(size_t) v].store (first + (float) v);
        block.ready.store (true);
    }

    // The editor's column reads block B and a window's column reads block C.
    MeteringDisplayBlock& blockB() { return processor->visualizationHub->getDisplayRecordPointer()->meteringB; }
    MeteringDisplayBlock& blockC() { return processor->visualizationHub->getDisplayRecordPointer()->meteringC; }

    std::unique_ptr<OVELLimiterAudioProcessor> processor = makeProcessor();
    MeterTest::MeterParameters parameters;
    juce::Component parent;
    std::unique_ptr<MeterContainerWithSliders> column;
};

using HookedMeteringRing = SequenceLockedRing<MeteringRecord, 16, 8, RingTestHooks::InterruptingHook>;
} // namespace

TEST (MeterContainerWithSliders, SectionsSitSideBySideWithLocksInTheirCorners)
{
    struct Case
    {
        Source source;
        R bounds;
        R input, output, drive;
    };
    // Sections are 101 wide with gaps of 6, so they start at 0, 107 and 214 and need 315 in all. A
    // window adds a margin of 10 on each side: 400 x 315 leaves a height of 295 and a first x of
    // 10. At 150 wide the second section would end at 208, so only the first is placed.
    const Case cases[] = {
        { Source::editor, { 0, 0, 315, 295 }, { 0, 0, 101, 295 }, { 107, 0, 101, 295 }, { 214, 0, 101, 295 } },
        { Source::editor, { 0, 0, 400, 295 }, { 0, 0, 101, 295 }, { 107, 0, 101, 295 }, { 214, 0, 101, 295 } }, // the rest stays empty
        // A section without its whole width, or too low for its parts, is left out with its lock.
        { Source::editor, { 0, 0, 150, 130 }, { 0, 0, 101, 130 }, {}, {} },
        { Source::editor, { 0, 0, 315, 99 }, {}, {}, {} },
        { Source::window, { 0, 0, 400, 315 }, { 10, 10, 101, 295 }, { 117, 10, 101, 295 }, { 224, 10, 101, 295 } },
        { Source::window, { 0, 0, 9, 315 }, {}, {}, {} }, // narrower than the margin
    };
    for (const auto& c : cases)
    {
        const auto l = MeterContainerWithSliders::computeLayout (c.bounds, c.source);
        SCOPED_TRACE (c.bounds.toString());
        EXPECT_EQ (l.sections[0], c.input);
        EXPECT_EQ (l.sections[1], c.output);
        EXPECT_EQ (l.sections[2], c.drive);
        // A section that was left out must have an empty lock rectangle too, not one at the corner
        // offset of 3 and 1.
        for (size_t i = 0; i < 3; ++i)
            EXPECT_EQ (l.locks[i], l.sections[i].isEmpty() ? R() : R (l.sections[i].getX() + 3, l.sections[i].getY() + 1, 18, 18));
    }
}

TEST (MeterContainerWithSliders, LevelsComeFromTheReadyBlockOfTheSource)
{
    for (const auto source : { Source::editor, Source::window })
    {
        ColumnRig rig (source);
        // This block is ready but belongs to the other source. A column that read it would show
        // values from 50 upwards instead of the ring's peaks.
        rig.publish (source == Source::editor ? rig.blockC() : rig.blockB(), 50.0f); // the other source's block
        // The first four arguments are input left, input right, output left and output right. As
        // decibels, 0.5 is -6.02, 0.25 is -12.04 and 1.0 is 0, while 0.0 gives the floor of -100.
        rig.processor->meteringRing.write (0.5f, 0.25f, 1.0f, 0.0f, 1.0f, 1.0f);
        rig.column->updateMeterLevels();
        EXPECT_NEAR (rig.column->inputLevels.peakLeft, -6.02f, 0.01f) << "not ready: the ring's peaks";
        EXPECT_NEAR (rig.column->inputLevels.peakRight, -12.04f, 0.01f);
        EXPECT_NEAR (rig.column->outputLevels.peakLeft, 0.0f, 0.01f);
        EXPECT_EQ (rig.column->outputLevels.peakRight, -100.0f);
        EXPECT_EQ (rig.column->inputLevels.rmsLeft, -100.0f) << "the ring gives peaks only";
        EXPECT_EQ (rig.column->driveLevels.peakLeft, 0.0f);

        rig.publish (source == Source::editor ? rig.blockB() : rig.blockC(), 1.0f);
        rig.processor->meteringRing.write (0.5f, 0.5f, 0.5f, 0.5f, 1.0f, 1.0f);
        // Counted before the update, so that an equal count afterwards shows that no slot was
        // consumed.
        const auto unread = rig.processor->meteringRing.available (rig.column->ringReaderKind());
        rig.column->updateMeterLevels();
        const MeterLevelGroup* groups[] = { &rig.column->inputLevels, &rig.column->outputLevels, &rig.column->driveLevels };
        // Each group takes four values in the order peak left, peak right, RMS left, RMS right.
        // Starting from 1, input gets 1 to 4, output 5 to 8 and drive 9 to 12.
        for (int g = 0; g < 3; ++g)
        {
            EXPECT_EQ (groups[g]->peakLeft, 1.0f + 4.0f * (float) g);
            EXPECT_EQ (groups[g]->peakRight, 2.0f + 4.0f * (float) g);
            EXPECT_EQ (groups[g]->rmsLeft, 3.0f + 4.0f * (float) g);
            EXPECT_EQ (groups[g]->rmsRight, 4.0f + 4.0f * (float) g);
        }
        EXPECT_EQ (rig.processor->meteringRing.available (rig.column->ringReaderKind()), unread)
            << "once the block is ready the ring is left alone";
    }
}

TEST (MeterContainerWithSliders, RingFallbackReadsItsOwnCursorAndGivesTheFloorWhenEmpty)
{
    ColumnRig rig;
    // Values the fallback would not produce itself, to show which fields it touches: the peaks are
    // overwritten, while the RMS values and the drive group stay as they were.
    rig.column->inputLevels = { 1.0f, 2.0f, -7.0f, -8.0f };
    rig.column->driveLevels = { 3.0f, 3.0f, 2.0f, 2.0f };
    rig.column->updateMeterLevels();
    EXPECT_EQ (rig.column->inputLevels.peakLeft, -100.0f);
    EXPECT_EQ (rig.column->outputLevels.peakRight, -100.0f);
    EXPECT_EQ (rig.column->inputLevels.rmsLeft, -7.0f);
    EXPECT_EQ (rig.column->driveLevels.peakLeft, 3.0f);

    // At most 1024 slots per update, the newest: a louder sample older than them is skipped.
    auto& ring = rig.processor->meteringRing;
    // With this one, 1025 slots are written, so it lies just outside the newest 1024. Had it been
    // read, the peak would be 0 dB rather than -6.02.
    ring.write (1.0f, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f);
    for (int i = 0; i < 1023; ++i)
        ring.write (0.1f, 0.1f, 0.1f, 0.1f, 1.0f, 1.0f);
    ring.write (0.5f, 0.5f, 0.5f, 0.5f, 1.0f, 1.0f);
    rig.column->updateMeterLevels();
    EXPECT_NEAR (rig.column->inputLevels.peakLeft, -6.02f, 0.01f);
    // Nothing is left for this reader, so the skipped slot counts as consumed as well and cannot
    // turn up in a later update.
    EXPECT_EQ (ring.available (0), 0);
    EXPECT_EQ (ring.available (1), 1025) << "the row's cursor is its own";
    rig.column->updateMeterLevels();
    EXPECT_EQ (rig.column->inputLevels.peakLeft, -100.0f);
}

TEST (MeterContainerWithSliders, RingFallbackKeepsUpWithTheWriterAndAfterAPause)
{
    // At 96 kHz a 16-ms refresh finds 1536 new slots. Each refresh's audio has a loudness of its
    // own, at its very end; after more than a ring's worth of refreshes the meter still shows
    // the refresh's own peak, not one from long ago.
    ColumnRig rig;
    auto& ring = rig.processor->meteringRing;
    const auto slotsPerRefresh = (int) (96000.0 * 0.016);
    for (int refresh = 0; refresh < 100; ++refresh)
    {
        // The peaks climb from 0.002 to 0.2, all above the 0.001 filler. Even the closest
        // neighbours, 0.198 and 0.2, are about 0.09 dB apart, far more than the tolerance, so a
        // peak left from the refresh before would fail.
        const auto peak = 0.002f * (float) (refresh + 1);
        for (int i = 0; i < slotsPerRefresh - 1; ++i)
            ring.write (0.001f, 0.001f, 0.001f, 0.001f, 1.0f, 1.0f);
        ring.write (peak, peak, peak, peak, 1.0f, 1.0f);
        rig.column->refreshMeters();
        ASSERT_NEAR (rig.column->inputLevels.peakLeft, MeterLevelReading::levelFromSample (peak), 1.0e-3f) << "refresh " << refresh;
    }

    // Audio written while the panel is inactive is not shown once it is active again.
    rig.column->setMetersActive (false);
    // With the one slot written later these make 501, fewer than the 1024 an update may read. The
    // limit alone would therefore not hide them, and the meter would show about -0.9 dB instead of
    // -20.
    for (int i = 0; i < 500; ++i)
        ring.write (0.9f, 0.9f, 0.9f, 0.9f, 1.0f, 1.0f);
    rig.column->setMetersActive (true);
    ring.write (0.1f, 0.1f, 0.1f, 0.1f, 1.0f, 1.0f);
    rig.column->refreshMeters();
    EXPECT_NEAR (rig.column->inputLevels.peakLeft, -20.0f, 0.01f);
}

TEST (MeterContainerWithSliders, WindowMetersEachReadEveryRingSlot)
{
    // Two open windows: each sees the whole audio, neither takes the other's slots.
    auto processor = makeProcessor();
    // Declared after the processor so that the columns, which refer to it, are destroyed first.
    std::vector<std::unique_ptr<MeterContainerWithSliders>> windows;
    for (int i = 0; i < 2; ++i)
        windows.push_back (std::make_unique<MeterContainerWithSliders> ("METERS", *processor, processor->apvts, nullptr, Source::window));
    EXPECT_NE (windows[0]->ringReaderKind(), windows[1]->ringReaderKind());
    processor->meteringRing.write (0.5f, 0.5f, 0.5f, 0.5f, 1.0f, 1.0f);
    for (auto& window : windows)
    {
        window->updateMeterLevels();
        EXPECT_NEAR (window->inputLevels.peakLeft, -6.02f, 0.01f);
    }

    // Every kind not held by the editor's meters or the hub is lent once; beyond them windows
    // share one, and a kind given back is lent again.
    std::set<int> kinds;
    for (auto& window : windows)
        kinds.insert (window->ringReaderKind());
    // Twenty windows are more than the twelve kinds expected below, so at least eight of them have
    // to share. Kinds 0, 1, 6 and 7 must not appear in the set.
    while (windows.size() < 20)
    {
        windows.push_back (std::make_unique<MeterContainerWithSliders> ("METERS", *processor, processor->apvts, nullptr, Source::window));
        kinds.insert (windows.back()->ringReaderKind());
    }
    EXPECT_EQ (kinds, (std::set<int>{ 2, 3, 4, 5, 8, 9, 10, 11, 12, 13, 14, 15 }));
    // The fourth window was built while unused kinds remained. Once it is gone, the next window
    // must be given its kind again rather than the shared one.
    const auto givenBack = windows[3]->ringReaderKind();
    windows.erase (windows.begin() + 3);
    windows.push_back (std::make_unique<MeterContainerWithSliders> ("METERS", *processor, processor->apvts, nullptr, Source::window));
    EXPECT_EQ (windows.back()->ringReaderKind(), givenBack);
}

// Stages a writer overtaking a reader in the middle of a pass. The hook holds the writer inside
// slot 3 while readRingPeaks arrives there, so the torn read happens on every run and does not
// depend on thread timing.
TEST (MeterContainerWithSliders, ATornRingSlotEndsThePassAndIsReadNextTime)
{
    auto ring = std::make_unique<HookedMeteringRing>();
    MeteringRecord scratch;
    // This record goes to slot 0 and is read at once, which leaves the cursor on slot 1. The loop
    // below then fills each further slot with 0.01 times its number, so a peak tells which slots
    // were read.
    ring->writeRecord ({});
    ASSERT_TRUE (ring->tryRead (0, scratch)); // the cursor now trails the writer by a lap less one
    for (int i = 1; i < HookedMeteringRing::capacity; ++i)
        ring->writeRecord ({ 0.01f * (float) i, 0.0f, 0.0f, 0.0f, 1.0f, 1.0f });

    using Hook = RingTestHooks::InterruptingHook;
    Hook::arm (3);
    std::thread writer;
    Hook::onBeforeRead = [&] (int slot)
    {
        // A joinable writer has already been started, so another attempt at slot 3 while it is
        // held does not start a second thread.
        if (slot != 3 || writer.joinable())
            return;
        // Slots 1 and 2 are read; the writer laps round and is held inside slot 3.
        writer = std::thread ([&]
                              {
                                  for (int i = 0; i < 4; ++i)
                                      ring->writeRecord ({ 0.9f, 0.0f, 0.0f, 0.0f, 1.0f, 1.0f }); });
        // The reader may go on only when the writer is really inside the slot; otherwise it could
        // still find the old, whole record there.
        while (!Hook::writerInside.load())
            std::this_thread::yield();
    };

    MeterLevelGroup input, output;
    MeterLevelReading::readRingPeaks (*ring, 0, input, output);

    // The held write has to finish before the second pass, which expects to read the new 0.9 from
    // slot 3.
    Hook::release (writer);

    EXPECT_NEAR (input.peakLeft, MeterLevelReading::levelFromSample (0.02f), 1.0e-4f) << "slots 1 and 2 only";
    // The four extra records went to slots 0 to 3, so the writer's next slot is 4 and the cursor
    // stands at 3.
    EXPECT_EQ (ring->available (0), 1) << "the cursor stays on the torn slot";
    MeterLevelReading::readRingPeaks (*ring, 0, input, output);
    EXPECT_NEAR (input.peakLeft, MeterLevelReading::levelFromSample (0.9f), 1.0e-4f);
}

TEST (MeterContainerWithSliders, ResetReturnsToSilenceOnlyWithAParent)
{
    ColumnRig rig;
    rig.column->inputLevels = { -3.0f, -3.0f, -6.0f, -6.0f };
    rig.column->driveLevels = { 4.0f, 4.0f, 2.0f, 2.0f };

    // This only detaches the column, since the rig still owns it; without a parent the reset must
    // leave every level alone.
    rig.parent.removeChildComponent (rig.column.get());
    rig.column->resetMeters();
    EXPECT_EQ (rig.column->inputLevels.peakLeft, -3.0f);
    EXPECT_EQ (rig.column->driveLevels.rmsRight, 2.0f);

    rig.parent.addAndMakeVisible (*rig.column);
    rig.column->resetMeters();
    EXPECT_EQ (rig.column->inputLevels.peakLeft, -100.0f);
    EXPECT_EQ (rig.column->outputLevels.rmsRight, -100.0f);
    // Silence for the drive group is 0, not the -100 used for the input and output levels.
    EXPECT_EQ (rig.column->driveLevels.peakLeft, 0.0f);
}

TEST (MeterContainerWithSliders, OnlyTheMainEditorsColumnIsRegistered)
{
    auto processor = makeProcessor();
    auto main = std::make_unique<MeterContainerWithSliders> ("", *processor, processor->apvts, nullptr, Source::editor);
    EXPECT_EQ (processor->meterColumnRegistration, main.get());
    {
        MeterContainerWithSliders window ("METERS", *processor, processor->apvts, nullptr, Source::window);
        window.setSize (400, 315);
        main->setSize (315, 295);
        // Declared after the window's column, so it is destroyed before that column at the end of
        // the block.
        ShowingWindow screen;
        screen.show (window);
        screen.show (*main);
        EXPECT_TRUE (window.isTimerRunning()) << "a window's meters refresh themselves while showing";
        EXPECT_FALSE (main->isTimerRunning()) << "the editor refreshes its own";
        window.setVisible (false);
        EXPECT_FALSE (window.isTimerRunning()) << "hidden, they stop";
        // Made visible again first, so that hiding the screen is the only thing left that can stop
        // the timer.
        window.setVisible (true);
        screen.setVisible (false);
        EXPECT_FALSE (window.isTimerRunning()) << "and with their window";
    }
    // The window's column has been destroyed by now, so this covers its destructor as well as its
    // constructor.
    EXPECT_EQ (processor->meterColumnRegistration, main.get()) << "a window's column neither takes nor clears it";
    main.reset();
    EXPECT_EQ (processor->meterColumnRegistration, nullptr);
}

TEST (MeterContainerWithSliders, LayoutToggleShowsTheDriveArrowAndDrivesTheTourActivation)
{
    ColumnRig rig;
    TargetRegistry registry;
    rig.column->registerDemoTargets (registry);
    const auto* target = registry.findTarget (UITargetIds::panelMeterContainer);
    ASSERT_NE (target, nullptr);
    EXPECT_EQ (target->component.get(), rig.column.get());
    target->activate(); // no callback installed: nothing happens

    int switches = 0;
    rig.column->setLayoutToggleCallback ([&]
                                         { ++switches; });
    EXPECT_TRUE (rig.column->getDriveSection()->getArrowButton().isVisible());
    EXPECT_FALSE (rig.column->getInputSection()->getArrowButton().isVisible());
    EXPECT_FALSE (rig.column->getOutputSection()->getArrowButton().isVisible());

    // The arrow and the tour's activation reach the same callback, one call each, which makes two.
    rig.column->getDriveSection()->getArrowButton().arrowToggle.onClick();
    target->activate();
    EXPECT_EQ (switches, 2);

    // The registry keeps the target after the column is destroyed, so activating it must do
    // nothing instead of reaching for the old column.
    rig.column.reset();
    target->activate(); // the column is gone
    EXPECT_EQ (switches, 2);
}

TEST (MeterContainerWithSliders, TitlesAndTooltipsFollowTheLanguageIndex)
{
    ColumnRig rig (Source::editor, true);
    struct Case
    {
        int index;
        const char *input, *output, *drive, *inputTooltip;
    };
    // The order matters: each case follows one with different texts. The unknown index -1 comes
    // after French, so getting English there shows a real fallback and not texts left over from
    // the previous case.
    const Case cases[] = {
        { 2, "入力", "出力", "ドライブ", "入力メータリング。処理前の信号レベルをピーク値とRMSで表示します。" },
        { 7, "INPUT", "OUTPUT", "DRIVE", "Input metering. Displays pre‑processing signal level with peak and RMS readouts." },
        { 6, "ENTRÉE", "SORTIE", "POUSSÉE", "Mesure d’entrée. Affiche le niveau du signal avant traitement avec lectures de crête (peak) et RMS." },
        { -1, "INPUT", "OUTPUT", "DRIVE", "Input metering. Displays pre‑processing signal level with peak and RMS readouts." },
    };
    for (const auto& c : cases)
    {
        rig.parameters.setLanguage (c.index);
        // The language is set first, because this call makes the column fetch its texts again.
        rig.column->localeChanged();
        EXPECT_EQ (rig.column->getInputSection()->getTitleLabel().getText(), juce::String::fromUTF8 (c.input)) << c.index;
        EXPECT_EQ (rig.column->getOutputSection()->getTitleLabel().getText(), juce::String::fromUTF8 (c.output)) << c.index;
        EXPECT_EQ (rig.column->getDriveSection()->getTitleLabel().getText(), juce::String::fromUTF8 (c.drive)) << c.index;
        EXPECT_EQ (rig.column->getInputSection()->getSlider()->getTooltip(), juce::String::fromUTF8 (c.inputTooltip)) << c.index;
    }

    // A column built while Japanese is in force starts in Japanese.
    rig.parameters.setLanguage (2);
    // No localeChanged call follows here, so the constructor itself has to pick up the language.
    MeterContainerWithSliders japanese ("", *rig.processor, rig.parameters.state, nullptr, Source::window);
    EXPECT_EQ (japanese.getDriveSection()->getTitleLabel().getText(), juce::String::fromUTF8 ("ドライブ"));
}

TEST (MeterContainerWithSliders, RefreshingAllocatesNothingAndInactiveColumnsStayStill)
{
    ColumnRig rig;
    rig.publish (rig.blockB(), -30.0f);
    // Anything set up once on the first refresh may allocate; the refreshes after it may not.
    rig.column->refreshMeters(); // first call outside the counter
    {
        ScopedAllocationCounter counter;
        for (int i = 0; i < 10; ++i)
            rig.column->refreshMeters();
        EXPECT_EQ (counter.count(), 0);
    }

    // Taking back the ready flag sends the next refresh to the ring, whose 1.0 reads as 0 dB.
    rig.blockB().ready.store (false);
    rig.processor->meteringRing.write (1.0f, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f);
    {
        ScopedAllocationCounter counter;
        rig.column->refreshMeters();
        EXPECT_EQ (counter.count(), 0) << "the ring path too";
    }

    rig.column->setMetersActive (false);
    EXPECT_FALSE (rig.column->getInputSection()->isActive());
    // Reading this slot would move the peak from 0 dB to -6.02, so an unchanged level and one
    // unread slot together show that the refresh did nothing.
    rig.processor->meteringRing.write (0.5f, 0.5f, 0.5f, 0.5f, 1.0f, 1.0f);
    const auto before = rig.column->inputLevels.peakLeft;
    rig.column->refreshMeters();
    EXPECT_EQ (rig.column->inputLevels.peakLeft, before);
    EXPECT_EQ (rig.processor->meteringRing.available (0), 1);
}

TEST (MeterContainerWithSliders, ValuesThatStopChangingStopTheRepaints)
{
    ColumnRig rig;
    // Adds up the repaint requests of all three meters. The counts are running totals, so an equal
    // sum later means that no bar asked for a repaint in between.
    const auto requests = [&rig]
    {
        int n = 0;
        for (auto* section : { rig.column->getInputSection(), rig.column->getOutputSection(), rig.column->getDriveSection() })
            n += section->getMeter().getRepaintRequestCount();
        return n;
    };

    // The hub keeps publishing the same block while the audio is silent or steady.
    rig.publish (rig.blockB(), -30.0f);
    // The bars approach their levels over several refreshes, so they get 120 to arrive before the
    // count is taken.
    for (int i = 0; i < 120; ++i)
        rig.column->refreshMeters();
    const auto settled = requests();
    EXPECT_GT (settled, 0) << "the bars rose to their levels";
    for (int i = 0; i < 120; ++i)
        rig.column->refreshMeters();
    EXPECT_EQ (requests(), settled) << "two seconds of the same values repaint nothing";

    rig.publish (rig.blockB(), -20.0f);
    // A single refresh must be enough to request a repaint, although the bars have been at rest.
    rig.column->refreshMeters();
    EXPECT_GT (requests(), settled) << "new values show at once";
}
