// The eight analyser windows as real desktop windows: what each is built as (kind, title, default
// size, content), the limits their constrainers keep, how their poll timers feed the analysers from
// the processor's rings (hidden windows, idle ticks, torn slots, the sample rate), the theme walk
// through two open windows, and the spectrogram window's localised title.

#include "analysis/LoudnessMeterContainer.h"
#include "analysis/MeterContainerWithSliders.h"
#include "analysis/RingTestHooks.h"
#include "processor/ProcessorTestSupport.h"
#include "support/MessagePump.h"
#include "ui/graphs/AnalyserWindowTestSupport.h"
#include "ui/graphs/StandaloneGraphWindowHost.h"
#include "ui/locale/LocaleManager.h"
#include "ui/theme/PaletteColours.h"
#include "ui/theme/ThemeManager.h"
#include "ui/widgets/EventDrivenTooltip.h"

#include <gtest/gtest.h>

#include <thread>

using namespace AnalyserWindowTest;

/** A processor with its interface texts in English (without a loaded language every key reads
    "[key]"). */
struct AnalyserWindowFixture : ::testing::Test
{
    // GoogleTest calls this after the fixture's members are built, so the processor already exists
    // when English is loaded. The windows are opened later, in the test bodies, and so read their
    // titles from the loaded language.
    void SetUp() override { LocaleManager::getInstance().loadEmbeddedLanguage ("en"); }
    std::unique_ptr<OVELLimiterAudioProcessor> processor = makeProcessor();
};

namespace
{
// A template because the tests fill both the processor's own rings and rings they build themselves
// with other capacities. The left value climbs by 0.001 per pair while the right stays at -start:
// 100 pairs from 0.1 run from 0.1 to 0.199 on the left, with -0.1 on the right.
template <typename Ring>
void writeWindowTestPairs (Ring& ring, int count, float start = 0.1f)
{
    for (int i = 0; i < count; ++i)
        ring.writeRecord ({ start + 0.001f * (float) i, -start });
}

/** Skips every reader of the four sample rings to the present. */
void drainAllSampleRings (OVELLimiterAudioProcessor& p)
{
    // Each reader has its own cursor, so skipping one leaves the backlog of the others. The count
    // is asked from each ring rather than fixed here.
    for (auto* ring : { &p.vectorscopeRing, &p.spectrumRing, &p.polarSampleRing, &p.polarLevelRing })
        for (int kind = 0; kind < ring->getNumReaders(); ++kind)
            ring->skipToLatest (kind);
}

/** A themeable child that counts the theme refreshes reaching it. */
struct ThemeProbe : juce::Component, Theme::ThemeRefreshable
{
    void refreshTheme() override { ++refreshes; }
    int refreshes = 0;
};
} // namespace

// Opens the windows in turn and compares each with the table row of the same index. The index is
// the position in windowRows(), not windowKind: the spectrogram sits at index 4 and reports kind
// 10.
TEST_F (AnalyserWindowFixture, EachWindowIsBuiltAsItsKindWithItsDefaultSize)
{
    struct Expected
    {
        int windowKind;
        const char* title;
        int width, height;
        bool hosted;
    };
    // The rows must stay in the order of windowRows(), because one index picks from both tables. A
    // new graph kind needs a row in each, or the loop reads past their ends.
    const Expected expected[] = {
        { 0, "Vectorscope", 800, 600, true },
        { 1, "Polar Sample", 800, 600, true },
        { 2, "Polar Level", 800, 600, true },
        { 3, "FFTWindow", 532, 400, true },
        { 10, "Spectrogram", 900, 560, true },
        { 8, "Waveform", 800, 400, true },
        { 7, "Metering", 335, 370, false },
        { 9, "Loudness Meter", 580, 300, true },
    };

    for (int kind = 0; kind < OVELLimiterAudioProcessor::analyserWindowCount; ++kind)
    {
        const auto& row = windowRows()[(size_t) kind];
        const auto& e = expected[kind];
        SCOPED_TRACE (row.name);
        auto* window = row.open (*processor);
        EXPECT_EQ (window->windowKind, e.windowKind);
        EXPECT_EQ (window->getName(), e.title);
        EXPECT_EQ (window->getWidth(), e.width);
        EXPECT_EQ (window->getHeight(), e.height);
        EXPECT_TRUE (window->isUsingNativeTitleBar());
        EXPECT_TRUE (window->isResizable());
        // The mask leaves only the close button's bit, so other style flags a window may carry
        // don't affect the comparison.
        EXPECT_EQ (window->getDesktopWindowStyleFlags() & juce::ComponentPeer::windowHasCloseButton, juce::ComponentPeer::windowHasCloseButton);

        const auto display = juce::Desktop::getInstance().getDisplays().getDisplayForRect (window->getScreenBounds());
        ASSERT_NE (display, nullptr);
        // One pixel of tolerance covers integer halving: for the metering window's width of 335,
        // the centre falls between two pixels.
        EXPECT_NEAR (window->getBounds().getCentreX(), display->userArea.getCentreX(), 1);
        EXPECT_NEAR (window->getBounds().getCentreY(), display->userArea.getCentreY(), 1);

        auto* content = window->getContentComponent();
        ASSERT_NE (content, nullptr);
        EXPECT_EQ (content->getBounds(), window->getLocalBounds()) << "the content fills the window";
        // Metering is the one window without a host, so its container is the window's content
        // directly. For the others the chain is window, host, card, graph container, and the
        // checks below follow it step by step.
        EXPECT_EQ (window->getHost() != nullptr, e.hosted);
        if (e.hosted)
        {
            EXPECT_EQ (content, window->getHost());
            auto* hosted = window->getHost()->getCard().getContentComponent();
            ASSERT_NE (hosted, nullptr);
            EXPECT_EQ (hosted->getBounds(), window->getHost()->getCard().getLocalBounds());
            // The host leaves a 6 pixel margin on every side: in the 800 x 600 vectorscope window
            // the card is 788 x 588 at (6, 6).
            EXPECT_EQ (window->getHost()->getCard().getBounds(), content->getLocalBounds().reduced (6));
        }
        else
        {
            EXPECT_NE (dynamic_cast<MeterContainerWithSliders*> (content), nullptr);
        }
    }
}

// Asks each window for sizes below, above and between its limits. Where the result is a plain
// clamp the exact size is expected; where a fixed proportion also plays in, only the limits and
// the proportion are checked.
TEST_F (AnalyserWindowFixture, TheConstrainersKeepEachWindowWithinItsLimits)
{
    struct Case
    {
        int kind;
        juce::Rectangle<int> asked;
        int expectedWidth, expectedHeight; // 0: only the checks below
    };
    // The first number is the index into windowRows(). Loudness (7) clamps width and height
    // separately, so 590 x 390 passes unchanged although its proportion differs from 700 x 320.
    // The vectorscope (0) asked for 500 x 30 only has its height raised to 80.
    const Case cases[] = {
        { 4, { 0, 0, 100, 100 }, 0, 0 },
        { 4, { 0, 0, 4000, 3000 }, 0, 0 },
        { 4, { 0, 0, 1000, 300 }, 0, 0 },
        { 7, { 0, 0, 100, 100 }, 580, 300 },
        { 7, { 0, 0, 4000, 4000 }, 750, 400 },
        { 7, { 0, 0, 700, 320 }, 700, 320 },
        { 7, { 0, 0, 590, 390 }, 590, 390 },
        { 3, { 0, 0, 100, 100 }, 0, 0 },
        { 3, { 0, 0, 3000, 3000 }, 0, 0 },
        { 5, { 0, 0, 100, 100 }, 0, 0 },
        { 5, { 0, 0, 3000, 900 }, 0, 0 },
        { 0, { 0, 0, 500, 30 }, 500, 80 },
        { 0, { 0, 0, 300, 900 }, 300, 900 },
    };
    struct Limits
    {
        int minW, minH, maxW, maxH;
        double aspect;
    };
    // The proportions are those of the default sizes, such as 900 x 560 for the spectrogram. Both
    // rules bind at once: at its least height of 340 that proportion needs a width of about 546,
    // so the width limit of 520 is not what stops it.
    const auto limitsOf = [] (int kind)
    {
        switch (kind)
        {
            case 3:
                return Limits{ 320, 280, 1600, 1200, 532.0 / 400.0 };
            case 4:
                return Limits{ 520, 340, 1800, 1200, 900.0 / 560.0 };
            case 5:
                return Limits{ 400, 300, 1200, 800, 2.0 };
            default:
                // Kinds that land here must give an expected size in their case, since no real
                // window has a proportion of 0 and the check below would fail.
                return Limits{ 0, 0, 1 << 30, 1 << 30, 0.0 };
        }
    };

    for (const auto& c : cases)
    {
        const auto& row = windowRows()[(size_t) c.kind];
        SCOPED_TRACE (juce::String (row.name) + " asked " + c.asked.toString());
        auto* window = row.open (*processor);
        ASSERT_NE (window->getSizeConstrainer(), nullptr);
        // setBoundsConstrained works with the constrainer installed in the window, so this makes
        // sure that it is the same object whose limits are being tested.
        EXPECT_EQ (window->getConstrainer(), window->getSizeConstrainer());
        // withPosition moves the rectangle and keeps the size asked for, so the size reaches the
        // constrainer unchanged.
        window->setBoundsConstrained (c.asked.withPosition (40, 40));

        const auto w = window->getWidth(), h = window->getHeight();
        if (c.expectedWidth > 0)
        {
            EXPECT_EQ (w, c.expectedWidth);
            EXPECT_EQ (h, c.expectedHeight);
            continue;
        }
        const auto limits = limitsOf (c.kind);
        EXPECT_GE (w, limits.minW);
        EXPECT_GE (h, limits.minH);
        EXPECT_LE (w, limits.maxW);
        EXPECT_LE (h, limits.maxH);
        // Whole pixels can't hit the proportion exactly. Near a height of 340 one pixel of width
        // changes it by about 0.003, well inside the tolerance.
        EXPECT_NEAR ((double) w / (double) h, limits.aspect, 0.01);
    }

    // The polar windows keep their 1.33 proportion; the scopes only a minimum height.
    for (auto kind : { 1, 2 })
    {
        auto* constrainer = windowRows()[(size_t) kind].open (*processor)->getSizeConstrainer();
        // The proportion is a float widened to double, which is not the same number as the double
        // 1.33. The cast repeats that widening so that an exact comparison holds.
        EXPECT_EQ (constrainer->getFixedAspectRatio(), (double) 1.33f);
        EXPECT_EQ (constrainer->getMinimumHeight(), 80);
        EXPECT_EQ (constrainer->getMinimumWidth(), 0);
    }
    EXPECT_EQ (processor->openVectorscopeWindow()->getSizeConstrainer()->getFixedAspectRatio(), 0.0);
    // Metering has no constrainer at all, so it can't appear in the cases above, which require
    // one.
    EXPECT_EQ (processor->openMeteringWindow()->getSizeConstrainer(), nullptr);
}

// Ticks each window once hidden and once visible over the same backlog of 100 pairs. The hidden
// tick must leave every cursor in place, and the visible one must move only the window's own.
TEST_F (AnalyserWindowFixture, AHiddenWindowReadsNothing)
{
    // These are the windows fed from the four sample rings. FFT and spectrogram share the spectrum
    // ring, as readers 0 and 3.
    for (auto kind : { 0, 1, 2, 3, 4 })
    {
        const auto& row = windowRows()[(size_t) kind];
        SCOPED_TRACE (row.name);
        auto* window = row.open (*processor);
        window->setVisible (false);
        // Needed in every round: the previous round leaves 100 unread pairs with the readers its
        // window doesn't serve, and they would add up to 200 here.
        drainAllSampleRings (*processor);
        for (auto* ring : { &processor->vectorscopeRing, &processor->spectrumRing, &processor->polarSampleRing, &processor->polarLevelRing })
            writeWindowTestPairs (*ring, 100);

        // The tick is called directly through the Timer base, so the test needs no waiting and no
        // message loop. The cast crosses from the common window type to the timer and throws if a
        // window is not one.
        dynamic_cast<juce::Timer&> (*window).timerCallback();
        EXPECT_EQ (processor->vectorscopeRing.available (0), 100);
        EXPECT_EQ (processor->polarSampleRing.available (0), 100);
        EXPECT_EQ (processor->polarLevelRing.available (0), 100);
        EXPECT_EQ (processor->spectrumRing.available (0), 100);
        EXPECT_EQ (processor->spectrumRing.available (3), 100);

        window->setVisible (true);
        dynamic_cast<juce::Timer&> (*window).timerCallback();
        // Five readers with 100 pairs each make 500 unread. The window under test takes its own
        // 100, which leaves 400, whichever of the five it was.
        EXPECT_EQ (processor->vectorscopeRing.available (0) + processor->polarSampleRing.available (0) + processor->polarLevelRing.available (0)
                       + processor->spectrumRing.available (0) + processor->spectrumRing.available (3),
                   400)
            << "a visible window reads its own backlog, and only that";
    }
}

// A tick with unread pairs switches its analyser on, so the active flag shows whether a tick
// touched it. The test clears the flags by hand, ticks with empty rings, then ticks again with
// data.
TEST_F (AnalyserWindowFixture, ATickWithNothingUnreadLeavesTheAnalyserUntouched)
{
    auto* vectorscope = processor->openVectorscopeWindow();
    auto* polarSample = processor->openPolarSampleWindow();
    auto* polarLevel = processor->openPolarLevelWindow();
    auto* fft = processor->openFFTWindow();
    auto* spectrogram = processor->openSpectrogramWindow();
    // Anything left unread here would make the first round of ticks count as work and switch the
    // analysers back on.
    drainAllSampleRings (*processor);

    auto& scope = vectorscope->getContainer()->vectorscopeComponent;
    auto& sample = polarSample->getContainer()->polarSampleComponent;
    auto& level = polarLevel->getContainer()->polarLevelComponent;
    auto& spectrum = fft->getContainer()->getFftComponent();
    auto& gram = spectrogram->getContainer()->spectrogram;
    EXPECT_TRUE (scope.isActive() && sample.isActive() && level.isActive() && spectrum.isActive() && gram.isActive())
        << "showing a window switches its analyser on";
    scope.setActive (false);
    sample.setActive (false);
    level.setActive (false);
    spectrum.setActive (false);
    gram.setActive (false);

    // The list type is spelled out because the pointers have different window types, and a braced
    // list can't deduce a common one.
    for (auto* w : std::initializer_list<juce::Timer*>{ vectorscope, polarSample, polarLevel, fft, spectrogram })
        w->timerCallback();
    EXPECT_FALSE (scope.isActive());
    EXPECT_FALSE (sample.isActive());
    EXPECT_FALSE (level.isActive());
    EXPECT_FALSE (spectrum.isActive());
    EXPECT_TRUE (gram.isActive()) << "the spectrogram is switched on at every visible tick";

    for (auto* ring : { &processor->vectorscopeRing, &processor->spectrumRing, &processor->polarSampleRing, &processor->polarLevelRing })
        writeWindowTestPairs (*ring, 10);
    // The spectrogram is left out on purpose, so its reader 3 must still show all 10 pairs after
    // the FFT window has emptied reader 0 of the same ring.
    for (auto* w : std::initializer_list<juce::Timer*>{ vectorscope, polarSample, polarLevel, fft })
        w->timerCallback();
    EXPECT_TRUE (scope.isActive() && sample.isActive() && level.isActive() && spectrum.isActive());
    EXPECT_EQ (processor->vectorscopeRing.available (0), 0);
    EXPECT_EQ (processor->spectrumRing.available (0), 0);
    EXPECT_EQ (processor->spectrumRing.available (3), 10) << "the spectrogram window's reader is its own";

    // Hiding switches them off again.
    vectorscope->setVisible (false);
    spectrogram->setVisible (false);
    EXPECT_FALSE (scope.isActive());
    EXPECT_FALSE (gram.isActive());
}

TEST_F (AnalyserWindowFixture, APollReadsOnlyWhatWasUnreadWhenItStarted)
{
    // Pairs the audio side writes while a poll runs wait for the next tick.
    auto ring = std::make_unique<SequenceLockedRing<StereoSample, 8192, 5>>();
    // 300 pairs plus the 50 added during the poll stay far below the ring's 8192 slots, so no pair
    // is overwritten and the counts are exact.
    writeWindowTestPairs (*ring, 300);
    int writtenMeanwhile = 0;
    const auto moved = pollUnreadPairs (
        *ring, 0, [] {}, [&] (float, float)
        {
        // Each of the first 50 pairs delivered causes one new write, so the ring grows while it is
        // being read. A poll that kept going until the ring was empty would move 350. The cap at
        // 50 lets even such a poll come to an end.
        if (writtenMeanwhile++ < 50)
            ring->writeRecord ({ 0.5f, 0.5f }); });
    EXPECT_EQ (moved, 300);
    EXPECT_EQ (ring->available (0), 50);

    auto* window = processor->openVectorscopeWindow();
    drainAllSampleRings (*processor);
    writeWindowTestPairs (processor->vectorscopeRing, 300);
    // The same rule through a window's own poll: it takes all 300 pairs from reader 0 and leaves
    // the cursor of reader 1 alone.
    EXPECT_EQ (window->pollRing (processor->vectorscopeRing), 300);
    EXPECT_EQ (processor->vectorscopeRing.available (0), 0);
    EXPECT_EQ (processor->vectorscopeRing.available (1), 300) << "the graph panels' reader is not touched";
}

// Forces a writer to be in the middle of a slot just as the poll arrives there. The poll must stop
// before that slot without consuming it, and a later poll must pick it up. The first round goes
// through the vectorscope window, the second through the FFT window.
TEST_F (AnalyserWindowFixture, ATornSlotEndsThePollAndIsReadAgainOnTheNextTick)
{
    using RingTestHooks::InterruptingHook;
    using TornWindowRing = SequenceLockedRing<StereoSample, 16, 2, InterruptingHook>;

    auto* vectorscope = processor->openVectorscopeWindow();
    auto* fft = processor->openFFTWindow();
    auto& scope = vectorscope->getContainer()->vectorscopeComponent;
    auto& spectrum = fft->getContainer()->getFftComponent();

    for (int round = 0; round < 2; ++round)
    {
        SCOPED_TRACE (round == 0 ? "vectorscope" : "fft");
        auto ring = std::make_unique<TornWindowRing>();
        StereoSample s;
        // One pair is written and read first, so reader 0 stands at slot 1. The 15 pairs that
        // follow fill slots 1 to 15 with left values from 0.11 to 0.25 and leave nothing already
        // read in the backlog.
        ring->writeRecord ({ 1.0f, 1.0f });
        ASSERT_TRUE (ring->tryRead (0, s));
        for (int i = 1; i < TornWindowRing::capacity; ++i)
            ring->writeRecord ({ (float) (10 + i) / 100.0f, 0.0f });

        // When the poll reaches slot 5, a writer laps into it and stays inside.
        InterruptingHook::arm (5);
        // Declared outside the hook so that the hook can tell whether the writer was already
        // started and the test can release it after the poll.
        std::thread writer;
        InterruptingHook::onBeforeRead = [&] (int slot)
        {
            // Only the first arrival at slot 5 starts the writer. Assigning a new thread to one
            // that is still joinable would end the program.
            if (slot != 5 || writer.joinable())
                return;
            writer = std::thread ([&]
                                  {
                // The next writes go to slots 0, 1, 2, 3, 4 and 5, so the sixth is the one that
                // enters the slot the poll is about to read.
                for (int i = 0; i < 6; ++i)
                    ring->writeRecord ({ 0.9f, 0.0f }); });
            // Holds the polling thread inside the hook until the writer is within the slot.
            // Without this wait the read could win the race and find an intact pair.
            while (!InterruptingHook::writerInside.load())
                std::this_thread::yield();
        };

        const auto moved = round == 0 ? vectorscope->pollRing (*ring) : fft->pollRing (*ring, 48000.0);
        // Must come before the second poll, which would otherwise find the writer still inside the
        // slot, and before the round ends, since destroying a joinable thread ends the program.
        InterruptingHook::release (writer);
        EXPECT_EQ (moved, 4) << "the four good pairs, then the torn one ends the poll";
        // 22 pairs were written and the cursor is at 5. They lie 17 apart, one whole lap of 16
        // plus 1, and the ring reports the 1.
        EXPECT_EQ (ring->available (0), 1) << "the cursor stays on the torn slot";

        const auto next = round == 0 ? vectorscope->pollRing (*ring) : fft->pollRing (*ring, 48000.0);
        EXPECT_EQ (next, 1);
        EXPECT_EQ (ring->available (0), 0);
    }
    EXPECT_TRUE (scope.isActive());
    EXPECT_TRUE (spectrum.isActive());
}

// Checks that a processor rate of 0, as before preparation, never replaces a rate the views
// already have, and that a real rate does.
TEST_F (AnalyserWindowFixture, TheSampleRateReachesTheViewsOnlyWhenAboveZero)
{
    auto* fft = processor->openFFTWindow();
    auto* spectrogram = processor->openSpectrogramWindow();
    auto* waveform = processor->openWaveformWindow();
    auto& spectrum = fft->getContainer()->getFftComponent();
    auto& gram = spectrogram->getContainer()->spectrogram;
    auto& wave = waveform->getContainer()->waveformComponent;
    // A starting value that differs from both 0 and 96000, so any rate passed on by a tick shows
    // up.
    spectrum.setSampleRate (22050.0);
    gram.setSampleRate (22050.0);
    wave.setSampleRate (22050.0);

    ASSERT_EQ (processor->getSampleRate(), 0.0) << "not prepared";
    for (auto* w : std::initializer_list<juce::Timer*>{ fft, spectrogram, waveform })
        w->timerCallback();
    // The FFT window passes the rate on only when it has pairs to read. Without this data its
    // unchanged rate would prove nothing about the zero.
    writeWindowTestPairs (processor->spectrumRing, 10);
    fft->timerCallback();
    EXPECT_EQ (spectrum.getAnalysis().getSampleRate(), 22050.0);
    EXPECT_EQ (gram.getAnalysis().getSampleRate(), 22050.0);
    EXPECT_EQ (wave.getSampleRate(), 22050.0);

    // Sets the rate the processor reports without preparing it for playback, which is enough for
    // the windows' ticks to see it.
    processor->setRateAndBufferSizeDetails (96000.0, 512);
    for (auto* w : std::initializer_list<juce::Timer*>{ fft, spectrogram, waveform })
        w->timerCallback();
    EXPECT_EQ (spectrum.getAnalysis().getSampleRate(), 22050.0) << "an idle tick leaves the spectrum view alone";
    EXPECT_EQ (gram.getAnalysis().getSampleRate(), 96000.0);
    EXPECT_EQ (wave.getSampleRate(), 96000.0);
    // The ring was emptied by the earlier tick, so the FFT window needs new pairs before it hands
    // over the 96000.
    writeWindowTestPairs (processor->spectrumRing, 10);
    fft->timerCallback();
    EXPECT_EQ (spectrum.getAnalysis().getSampleRate(), 96000.0);
}

TEST_F (AnalyserWindowFixture, AThemeChangeReachesEveryThemeableComponentOfTwoOpenWindows)
{
    auto* spectrogram = processor->openSpectrogramWindow();
    auto* metering = processor->openMeteringWindow();
    // The probes live on the stack, while the windows belong to the fixture's processor and
    // outlive them, so they are taken out of the containers at the end.
    ThemeProbe hostedProbe, meterProbe;
    spectrogram->getContainer()->addAndMakeVisible (hostedProbe);
    metering->getContainer()->addAndMakeVisible (meterProbe);

    ThemeSeeds light;
    light.backgroundBase = juce::Colour (0xFFF2F0F5);
    light.sunlightPanelBacking = true;
    Theme::ThemeManager::getInstance().setSeeds (light);
    // Pumps messages until both probes have been reached. The condition asks for at least one
    // refresh each, not an exact number.
    EXPECT_TRUE (pumpMessagesUntil ([&]
                                    { return hostedProbe.refreshes > 0 && meterProbe.refreshes > 0; }));
    EXPECT_EQ (metering->findColour (juce::ResizableWindow::backgroundColourId), Palette::get (Palette::windowBackground))
        << "the metering window takes the new window background";

    // The first change already made both counts positive, so the second wait has to compare
    // against these values to notice new refreshes.
    const auto hostedBefore = hostedProbe.refreshes, meterBefore = meterProbe.refreshes;
    // Besides testing a second change, this puts the manager, which the whole process shares, back
    // on its default seeds for the tests that follow.
    Theme::ThemeManager::getInstance().setSeeds (ThemeSeeds{});
    EXPECT_TRUE (pumpMessagesUntil ([&]
                                    { return hostedProbe.refreshes > hostedBefore && meterProbe.refreshes > meterBefore; }));
    EXPECT_EQ (metering->findColour (juce::ResizableWindow::backgroundColourId), Palette::get (Palette::windowBackground));

    spectrogram->getContainer()->removeChildComponent (&hostedProbe);
    metering->getContainer()->removeChildComponent (&meterProbe);
}

TEST_F (AnalyserWindowFixture, TheThemeWalkVisitsParentsBeforeChildren)
{
    // Writes its name into a log shared by all probes, so the log gives the order of the visits.
    // The log is held by reference and must outlive the probes.
    struct OrderProbe : juce::Component, Theme::ThemeRefreshable
    {
        OrderProbe (std::vector<juce::String>& l, const juce::String& n)
            : log (l)
        {
            setName (n);
        }
        void refreshTheme() override { log.push_back (getName()); }
        std::vector<juce::String>& log;
    };
    std::vector<juce::String> log;
    OrderProbe root (log, "root"), a (log, "a"), a1 (log, "a1"), b (log, "b");
    juce::Component plain; // not themeable: passed through
    // The children are added without being made visible, so the walk has to reach hidden
    // components too.
    root.addChildComponent (a);
    a.addChildComponent (a1);
    root.addChildComponent (plain);
    plain.addChildComponent (b);

    OVELWindowing::OVELMeterWindow::refreshThemeTree (&root);
    // A null root is allowed and adds nothing to the log.
    OVELWindowing::OVELMeterWindow::refreshThemeTree (nullptr);
    EXPECT_EQ (log, (std::vector<juce::String>{ "root", "a", "a1", "b" }));
}

TEST_F (AnalyserWindowFixture, TheSpectrogramTitleIsInTheLanguageOfItsFirstOpening)
{
    // Replaces the English loaded by the fixture before the window is first opened, since the
    // title is taken at that moment.
    LocaleManager::getInstance().loadEmbeddedLanguage ("de");
    auto* window = processor->openSpectrogramWindow();
    EXPECT_EQ (window->getName(), "Spektrogramm");

    LocaleManager::getInstance().loadEmbeddedLanguage ("jp");
    pumpMessagesFor (30);
    processor->openSpectrogramWindow();
    EXPECT_EQ (window->getName(), "Spektrogramm") << "an open window keeps its title";

    // Closing is what lets the title change: the next opening builds a window that reads the
    // current language. The old pointer is not used after this.
    processor->closeSpectrogramWindow();
    EXPECT_EQ (processor->openSpectrogramWindow()->getName(), juce::String::fromUTF8 ("スペクトログラム"));
    // The locale manager is shared by the whole process, so later tests would otherwise start in
    // Japanese.
    LocaleManager::getInstance().loadEmbeddedLanguage ("en");
    pumpMessagesFor (30);
}

// Checks the delay as a setting, without waiting it out. The tooltip is attached to the window
// itself, while the loudness container sits deeper, in the host's card.
TEST_F (AnalyserWindowFixture, TheLoudnessWindowShowsTooltipsAfter900Ms)
{
    auto* window = processor->openLoudnessMeterWindow();
    ASSERT_NE (window->getTooltip(), nullptr);
    EXPECT_EQ (window->getTooltip()->delayMs, 900);
    EXPECT_EQ (window->getTooltip()->getAttachedComponent(), window);
    EXPECT_NE (dynamic_cast<LoudnessMeterContainer*> (window->getHost()->getCard().getContentComponent()), nullptr);
}
