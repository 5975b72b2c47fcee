// The spectrogram container as hosts and users drive it: the ring drain (whole, capped, stopped by
// a torn slot), restored settings reaching the view, the drop-downs' mappings, the layout of the
// gear, view controls and overlay, the fade of the view controls, the five view rows and their
// parameters, a language change announced from another thread, and the hand-off from an audio
// thread writing the spectrum ring while a host drains it into the container.

#include "ui/analysers/SharedSpectrogramContainer.h"

#include "AnalyserTestSupport.h"
#include "analysis/RingTestHooks.h"
#include "analysis/SampleRing.h"
#include "processor/OVELLimiterAudioProcessor.h"
#include "support/MessagePump.h"
#include "ui/analysers/PacedRingWriter.h"
#include "ui/analysers/StereoRingDrain.h"
#include "ui/locale/LocaleManager.h"
#include "ui/widgets/WidgetTestSupport.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <thread>
#include <vector>

namespace
{
// The interface texts in English (without a loaded language every key reads "[key]").
struct SpectrogramContainerTree : AnalyserTest::MainTree
{
    // Loading here puts the texts in place before a container built on this tree reads them.
    SpectrogramContainerTree() { LocaleManager::getInstance().loadEmbeddedLanguage ("en"); }
};

// A container whose "mouse over" the test decides, inside a parent (callbacks need one).
struct HoverSpectrogramContainer : SharedSpectrogramContainer
{
    using SharedSpectrogramContainer::SharedSpectrogramContainer;
    // Replaces the real mouse, so a test can set the flag and step timerCallback by hand with a
    // repeatable result.
    bool pointerOver = false;
    bool isPointerOver() const override { return pointerOver; }
};

// Members are destroyed in reverse order, so the container goes before its parent and the
// parameter tree it refers to. It is held by pointer so that a test can also delete it early, with
// messages still waiting.
struct SpectrogramContainerHost
{
    SpectrogramContainerTree tree;
    juce::Component parent;
    std::unique_ptr<HoverSpectrogramContainer> container;

    // The default size is above the 360 x 260 that the view controls need.
    explicit SpectrogramContainerHost (int w = 600, int h = 400)
    {
        container = std::make_unique<HoverSpectrogramContainer> (tree.state, false);
        parent.setSize (w, h);
        parent.addAndMakeVisible (*container);
        container->setBounds (0, 0, w, h);
    }
};

using BigSpectrogramRing = SequenceLockedRing<StereoSample, 16384, 2>;
using TornSpectrogramRing = SequenceLockedRing<StereoSample, 16, 2, RingTestHooks::InterruptingHook>;

// Builds an event at x whose press was at downX. Both points share the same y, so a slider sees a
// purely horizontal drag of x - downX pixels.
juce::MouseEvent spectrogramDragEvent (juce::Component& c, float x, float downX, juce::ModifierKeys mods = {})
{
    auto source = juce::Desktop::getInstance().getMainMouseSource();
    const auto now = juce::Time::getCurrentTime();
    return juce::MouseEvent (source, { x, 5.0f }, mods, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, &c, &c, now, { downX, 5.0f }, now, 1, false);
}
} // namespace

TEST (SpectrogramRingDrain, MovesAtMostOneCapPerCallInOrder)
{
    struct Case
    {
        int written, firstCall, secondCall;
    };
    // 5000 pairs fit under the cap of 8192 and leave nothing for the second call; 9000 are split
    // into 8192 and 808. Both counts stay below the ring's 16384 slots, so no pair is overwritten
    // before it is read.
    for (const auto c : { Case{ 5000, 5000, 0 }, Case{ 9000, 8192, 808 } })
    {
        SCOPED_TRACE (c.written);
        auto ring = std::make_unique<BigSpectrogramRing>();
        for (int i = 0; i < c.written; ++i)
            ring->writeRecord ({ (float) i, (float) -i });

        std::vector<float> lefts;
        // The right value is always the negated left one, so a swapped channel or a pair mixed
        // from two records shows up at once.
        const auto sink = [&lefts] (float l, float r)
        {
            EXPECT_EQ (r, -l);
            lefts.push_back (l);
        };
        EXPECT_EQ (drainStereoPairs (*ring, 1, SharedSpectrogramContainer::maxPairsPerDrain, sink), c.firstCall);
        EXPECT_EQ (drainStereoPairs (*ring, 1, SharedSpectrogramContainer::maxPairsPerDrain, sink), c.secondCall);
        // Must be an ASSERT, because the loop below indexes lefts up to this size. That loop also
        // covers the seam between the two calls, where 8191 has to be followed by 8192.
        ASSERT_EQ ((int) lefts.size(), c.written);
        for (int i = 0; i < c.written; ++i)
            ASSERT_EQ (lefts[(size_t) i], (float) i);
        EXPECT_EQ (ring->available (0), c.written) << "another reader kind keeps its pairs";
    }
}

TEST (SpectrogramRingDrain, ASlotTornOnBothReadsStopsTheDrainThere)
{
    using RingTestHooks::InterruptingHook;
    auto ring = std::make_unique<TornSpectrogramRing>();
    StereoSample s;
    // One record is written and read first, so that reader kind 1 starts at slot 1. The next 15
    // then fill slots 1 to 15 with the left values 11 to 25, and slot 5 holds 15.
    ring->writeRecord ({ 1.0f, 1.0f });
    ASSERT_TRUE (ring->tryRead (1, s));
    for (int i = 1; i < TornSpectrogramRing::capacity; ++i)
        ring->writeRecord ({ (float) (10 + i), 0.0f });
    ASSERT_EQ (ring->available (1), TornSpectrogramRing::capacity - 1);

    // When the drain reaches slot 5, a writer laps into it and stays inside.
    InterruptingHook::arm (5);
    std::thread writer;
    // Runs before each slot read, on the draining thread. The joinable test lets only the first
    // read of slot 5 start a writer: the drain reads a torn slot again, and assigning to a thread
    // that is still joinable would end the program.
    InterruptingHook::onBeforeRead = [&] (int slot)
    {
        if (slot != 5 || writer.joinable())
            return;
        // Fifteen more records have filled the ring, so these six go to slots 0 to 5 and the last,
        // 105, lands in the slot about to be read.
        writer = std::thread ([&]
                              {
                                  for (int i = 0; i < 6; ++i)
                                      ring->writeRecord ({ 100.0f + (float) i, 0.0f }); });
        // Wait until the writer is really inside the slot. Otherwise the read could finish first
        // and the collision would depend on thread timing.
        while (!InterruptingHook::writerInside.load())
            std::this_thread::yield();
    };

    std::vector<float> lefts;
    const auto sink = [&lefts] (float l, float)
    { lefts.push_back (l); };
    const auto moved = drainStereoPairs (*ring, 1, 8192, sink);
    // The writer has to leave slot 5 before the second drain, which starts with that slot.
    InterruptingHook::release (writer);

    EXPECT_EQ (moved, 4);
    // These are slots 1 to 4. The value 15 from slot 5 must not appear, since it was being
    // overwritten during the read.
    EXPECT_EQ (lefts, (std::vector<float>{ 11.0f, 12.0f, 13.0f, 14.0f }));
    lefts.clear();
    EXPECT_EQ (drainStereoPairs (*ring, 1, 8192, sink), 1) << "the rest comes with the next call";
    // The reader has been lapped, so it gets the newest record, 105. The older values 16 to 25 and
    // 100 to 104 are not delivered.
    EXPECT_EQ (lefts, (std::vector<float>{ 105.0f }));
}

TEST (SharedSpectrogramContainer, DrainsTheSpectrumRingIntoTheView)
{
    SpectrogramContainerHost host;
    auto ring = std::make_unique<SampleRing>();
    for (int i = 0; i < 5000; ++i)
        ring->write (0.5f * std::sin (0.05f * (float) i), 0.0f);

    host.container->drainSampleRing (*ring, 3);
    // 5000 pairs are below the cap for one drain, so a single call has to empty the ring for this
    // reader.
    EXPECT_EQ (ring->available (3), 0);
    EXPECT_EQ (ring->available (4), 5000) << "the other host's reader kind is untouched";
    EXPECT_TRUE (host.container->spectrogram.getAnalysis().anyChannelHasData());
}

TEST (SharedSpectrogramContainer, AudioThreadWritesTheSpectrumRingWhileAHostDrainsAndPaints)
{
    auto processor = std::make_unique<OVELLimiterAudioProcessor>();
    juce::Component parent;
    SharedSpectrogramContainer container (processor->apvts, false);
    // Small: each tick paints, and an instrumented build paints slowly.
    parent.setSize (340, 250);
    parent.addAndMakeVisible (container);
    container.setBounds (0, 0, 340, 250);
    constexpr int windowReaderKind = 3;
    // Starts this reader at the ring's present position, so the feed sees only what the writer
    // below adds.
    processor->spectrumRing.skipToLatest (windowReaderKind);

    // Half a second of a sine, written in 10-ms blocks at the pace of 48 kHz.
    AnalyserTest::PacedRingWriter audio (50, 480, std::chrono::milliseconds (10), [&] (int index)
                                         {
                                             const auto s = 0.5f * std::sin (0.13f * (float) index);
                                             processor->spectrumRing.write (s, 0.5f * s); });

    // The window's feed, as a host runs it each tick: active, rate, drain; the screen between.
    const auto feed = [&]
    {
        container.spectrogram.setActive (true);
        container.spectrogram.setSampleRate (48000.0);
        container.drainSampleRing (processor->spectrumRing, windowReaderKind);
        // Painting in every tick makes the view read its history and analysis between drains while
        // the ring is still being written.
        WidgetTest::render (container);
    };
    struct SpectrogramFeedTimer : juce::Timer
    {
        std::function<void()> tick;
        void timerCallback() override { tick(); }
    } host;
    // The timer fires on the message thread, so drain and paint run only while pumpMessagesUntil
    // below turns the message loop. The writer keeps its own pace meanwhile.
    host.tick = feed;
    host.startTimer (SharedSpectrogramContainer::timerIntervalMs);
    pumpMessagesUntil ([&]
                       { return !audio.isWriting(); },
                       30000);
    audio.join();
    host.stopTimer();
    // The writer may have added pairs after the last tick. This final feed collects them, provided
    // no more than one cap of 8192 is left; without it the check for an empty ring would depend on
    // timing.
    feed();

    EXPECT_EQ (processor->spectrumRing.available (windowReaderKind), 0);
    EXPECT_TRUE (container.spectrogram.getAnalysis().anyChannelHasData());
    EXPECT_GT (container.spectrogram.getHistory().getCount(), 0);
}

TEST (SharedSpectrogramContainer, RestoredSettingsReachTheViewAndPresetsFollow)
{
    SpectrogramContainerTree tree;
    // The three values are choice indices, not the quantities themselves, and are set before the
    // container is built, as with a restored session.
    tree.set ("spectrogram_fft_size", 1.0f);    // "2048"
    tree.set ("spectrogram_window_type", 4.0f); // "Blackman"
    tree.set ("spectrogram_db_floor", 1.0f);    // "-60"

    juce::Component parent;
    SharedSpectrogramContainer container (tree.state, false);
    parent.setSize (600, 400);
    parent.addAndMakeVisible (container);
    container.setBounds (0, 0, 600, 400);
    pumpMessagesFor (20);

    const auto& analysis = container.spectrogram.getAnalysis();
    EXPECT_EQ (analysis.getFftSize(), 2048);
    EXPECT_EQ (analysis.getWindowType(), 4);
    EXPECT_FLOAT_EQ (container.spectrogram.getView().dbFloor, -60.0f);
    EXPECT_EQ (container.getSettingDropDown (SharedSpectrogramContainer::dbFloor).getSelectedItemText(), "-60");

    // The exact count is the proof that the restored size reached the analysis: 1536 is three
    // quarters of 2048, and another size would not be expected to switch at this very pair. It
    // holds only because nothing has been pushed before.
    for (int i = 0; i < 1535; ++i)
        container.spectrogram.pushSample (0.3f, 0.1f);
    EXPECT_FALSE (analysis.anyChannelHasData());
    container.spectrogram.pushSample (0.3f, 0.1f);
    EXPECT_TRUE (analysis.anyChannelHasData()) << "first frame of N 2048 after 1536 pairs";

    // Changes the parameter behind the container's back; box and view both have to follow once
    // messages have run.
    tree.set ("spectrogram_db_floor", 4.0f); // a preset: "-120"
    pumpMessagesFor (20);
    EXPECT_EQ (container.getSettingDropDown (SharedSpectrogramContainer::dbFloor).getSelectedItemText(), "-120");
    EXPECT_FLOAT_EQ (container.spectrogram.getView().dbFloor, -120.0f);
}

TEST (SharedSpectrogramContainer, DropDownChoicesMapToTheView)
{
    SpectrogramContainerHost host;
    auto& c = *host.container;
    // Selects as a user would, with the handlers run before the call returns, so each check can
    // follow directly.
    const auto pick = [&c] (int setting, int itemId)
    { c.getSettingDropDown (setting).getComboBox().setSelectedId (itemId, juce::sendNotificationSync); };

    pick (SharedSpectrogramContainer::average, 5); // "0.5"
    EXPECT_FLOAT_EQ (c.spectrogram.getAnalysis().getAveragingTime(), 0.5f);
    // The same figure as 1 - exp (-1 / 30), which is 0.03278.
    EXPECT_NEAR (c.spectrogram.getAnalysis().getAveragingCoeff(), 0.0328, 1.0e-4);

    pick (SharedSpectrogramContainer::dbFloor, 5); // "-120"
    EXPECT_FLOAT_EQ (c.spectrogram.getView().dbFloor, -120.0f);
    // Choosing a floor moves only the lower end of the range; the top stays at 0 dB.
    EXPECT_FLOAT_EQ (c.spectrogram.getView().dbTop, 0.0f);

    // The steps run from 0.4 at id 1 to 1.0 at id 7. Id 0, nothing selected, gives the same 0.4 as
    // the first item.
    for (int id = 1; id <= 7; ++id)
        EXPECT_NEAR (SharedSpectrogramContainer::intensityForItemId (id), (float) id * 0.1f + 0.3f, 1.0e-6f) << id;
    EXPECT_FLOAT_EQ (SharedSpectrogramContainer::intensityForItemId (0), 0.4f);

    struct WindowCase
    {
        int itemId, type;
    };
    // Valid ids map to the type one lower; 0 and 9 lie outside the list and fall back to type 2.
    for (const auto w : { WindowCase{ 1, 0 }, WindowCase{ 5, 4 }, WindowCase{ 8, 7 }, WindowCase{ 0, 2 }, WindowCase{ 9, 2 } })
        EXPECT_EQ (SharedSpectrogramContainer::windowTypeForItemId (w.itemId), w.type) << w.itemId;

    // History: the item shown and the stored choice agree both ways.
    auto& historyBox = c.getSettingDropDown (SharedSpectrogramContainer::history);
    // Item id 14 is stored as index 13, and both stand for a length of 540. An error of one
    // between id and index would show in one direction or the other, which is why the same choice
    // is set again through the parameter at the end.
    pick (SharedSpectrogramContainer::history, 14);
    EXPECT_EQ (historyBox.getSelectedItemText(), "540");
    EXPECT_FLOAT_EQ (host.tree.get ("spectrogram_history"), 13.0f);
    EXPECT_EQ (c.spectrogram.getHistoryLength(), 540);
    host.tree.set ("spectrogram_history", 2.0f);
    pumpMessagesFor (20);
    EXPECT_EQ (historyBox.getSelectedItemText(), "60");
    host.tree.set ("spectrogram_history", 13.0f);
    pumpMessagesFor (20);
    EXPECT_EQ (historyBox.getSelectedItemText(), "540");
}

TEST (SpectrogramContainerLayout, GearButtonFollowsTheScale)
{
    struct Case
    {
        int w, h;
        juce::Rectangle<int> expected;
    };
    // The gap to the right edge grows with the container: 340 - 330 = 10, then 15 at one and a
    // half times that size, where it stops. The button stays at 30 px from 340 x 250 upwards and
    // is 24 px in the smallest case.
    for (const auto c : { Case{ 340, 250, { 300, 0, 30, 30 } }, Case{ 200, 200, { 168, 0, 24, 24 } }, Case{ 510, 375, { 465, 3, 30, 30 } }, Case{ 1000, 800, { 955, 3, 30, 30 } } })
        EXPECT_EQ (SpectrogramContainerLayout::settingsButton (c.w, c.h), c.expected) << c.w << " x " << c.h;
}

TEST (SpectrogramContainerLayout, ViewControlsNeedRoomAndStackFiveRows)
{
    struct FitCase
    {
        int w, h;
        bool fits;
    };
    // 360 x 260 is the smallest size that fits. The first two cases miss it by one pixel, in width
    // and in height, with ample room in the other direction.
    for (const auto c : { FitCase{ 359, 400, false }, FitCase{ 600, 259, false }, FitCase{ 360, 260, true } })
        EXPECT_EQ (SpectrogramContainerLayout::viewControls ({ 0, 0, c.w, c.h }, c.w, c.h).fits, c.fits) << c.w << " x " << c.h;

    // 900 x 520: scale 1, pad 8, top band 46, panel 112 wide, rows 46 with gaps of 4, insets 9 / 8.
    const auto layout = SpectrogramContainerLayout::viewControls ({ 0, 0, 900, 520 }, 900, 520);
    // In numbers: x 780, y 54 and a height of 230 + 16 + 16 = 262. Rows repeat every 46 + 4 = 50
    // px, so the fifth starts at 8 + 200 = 208.
    EXPECT_EQ (layout.panel, juce::Rectangle<int> (900 - 8 - 112, 8 + 46, 112, 5 * 46 + 4 * 4 + 2 * 8));
    EXPECT_EQ (layout.rows[0], juce::Rectangle<int> (9, 8, 94, 46));
    EXPECT_EQ (layout.rows[4], juce::Rectangle<int> (9, 8 + 4 * 50, 94, 46));

    // Too low for the whole stack: the panel takes what is left and the last rows shrink.
    const auto low = SpectrogramContainerLayout::viewControls ({ 0, 0, 400, 260 }, 400, 260);
    // This leaves 192 px. A row squeezed by the lack of room may shrink to nothing, but its height
    // must not turn negative and its bottom must stay within the panel.
    EXPECT_EQ (low.panel.getHeight(), 260 - 2 * 6 - 42 - 14);
    EXPECT_GE (low.rows[4].getHeight(), 0);
    EXPECT_LE (low.rows[4].getBottom(), low.panel.getHeight());
}

TEST (SpectrogramContainerLayout, OverlayCardColumnsAndRows)
{
    // A 200-px container: area 184 wide, card 168 (inner 152, content 128), columns of 36.
    const auto narrow = SpectrogramContainerLayout::settingsOverlay ({ 8, 8, 184, 184 });
    EXPECT_EQ (narrow.card.getWidth(), 152);
    EXPECT_EQ (narrow.card.getX(), 8 + 184 - 168 + 8);
    // Index 2 is replaced by 1 because the third box, Average, is narrower than its column and
    // gets its own check below.
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ (narrow.dropDowns[(size_t) (i == 2 ? 1 : i)].getWidth(), 36) << i;
    EXPECT_EQ (narrow.dropDowns[2].getWidth(), 16) << "Average leaves room for the close button";
    // The content starts at 8 + 16 + 20 = 44 and is 128 wide, so the button ends flush with its
    // right edge at 172.
    EXPECT_EQ (narrow.closeButton, juce::Rectangle<int> (8 + 16 + 20 + 128 - 24, 28, 24, 24));
    EXPECT_LE (narrow.labels[2].getRight(), narrow.closeButton.getX()) << "the button covers no caption";
    // Projection and Placement share the whole content width.
    EXPECT_EQ (narrow.dropDowns[9].getWidth(), 59);
    EXPECT_EQ (narrow.dropDowns[10].getX(), narrow.dropDowns[9].getRight() + 10);

    // 254 is the least height that holds all four rows in full: 4 * 46 + 3 * 10 = 214, plus 20
    // above and below. Extra height, as with 400, must not spread the rows.
    for (const auto h : { 254, 400 })
    {
        const auto tall = SpectrogramContainerLayout::settingsOverlay ({ 8, 8, 500, h });
        const auto ct = 8 + 20;
        for (int row = 0; row < 4; ++row)
        {
            // Settings are numbered row by row in threes, so row * 3 is the first one of each row.
            const auto& label = tall.labels[(size_t) (row * 3)];
            const auto& drop = tall.dropDowns[(size_t) (row * 3)];
            EXPECT_EQ (label.getY(), ct + row * 56) << row;
            EXPECT_EQ (label.getHeight() + drop.getHeight(), 46) << row;
        }
    }
}

TEST (SharedSpectrogramContainer, ViewControlsFadeInWithTheMouseAndOutWithTheOverlay)
{
    SpectrogramContainerHost host (600, 400);
    auto& c = *host.container;
    const auto& panel = c.getViewControlPanel();
    EXPECT_FLOAT_EQ (c.getViewControlsAlpha(), 0.0f);
    EXPECT_FALSE (panel.isVisible());

    c.pointerOver = true;
    // Ticks are called by hand, so the fade does not depend on real time. The panel shows from the
    // first tick but takes clicks only from the third; until then they must pass through to the
    // view below a barely visible panel.
    for (int tick = 1; tick <= 8; ++tick)
    {
        c.timerCallback();
        EXPECT_EQ (c.areViewControlsInteractive(), tick >= 3) << tick;
        bool selfClicks = false, childClicks = false;
        panel.getInterceptsMouseClicks (selfClicks, childClicks);
        EXPECT_EQ (selfClicks && childClicks, tick >= 3) << tick;
        EXPECT_TRUE (panel.isVisible()) << tick;
    }
    EXPECT_FLOAT_EQ (c.getViewControlsAlpha(), 1.0f);
    EXPECT_FLOAT_EQ (panel.getAlpha(), 1.0f);

    // The pointer is still over the container here, so this shows that an open overlay outweighs
    // the hover and fades the controls out again.
    c.setSettingsOpen (true);
    for (int tick = 0; tick < 8; ++tick)
        c.timerCallback();
    EXPECT_FLOAT_EQ (c.getViewControlsAlpha(), 0.0f);
    EXPECT_FALSE (panel.isVisible());
    EXPECT_FALSE (c.areViewControlsInteractive());

    // One pixel narrower than the layout accepts: hovering must neither show the panel nor build
    // up any alpha.
    SpectrogramContainerHost small (359, 400);
    small.container->pointerOver = true;
    for (int tick = 0; tick < 10; ++tick)
        small.container->timerCallback();
    EXPECT_FALSE (small.container->getViewControlPanel().isVisible());
    EXPECT_FLOAT_EQ (small.container->getViewControlsAlpha(), 0.0f);
}

TEST (SharedSpectrogramContainer, ViewRowsDragTypeAndFollowTheirParameters)
{
    SpectrogramContainerHost host;
    auto& yaw = host.container->getViewRow (SharedSpectrogramContainer::yawRow);
    auto& slider = yaw.getSlider();
    ASSERT_NEAR (slider.getValue(), -60.0, 1.0e-9);

    slider.mouseDown (spectrogramDragEvent (slider, 10.0f, 10.0f));
    // The drag of 90 px turns the view by 180 degrees, 2 per pixel: -60 + 180 = 120.
    slider.mouseDrag (spectrogramDragEvent (slider, 100.0f, 10.0f));
    EXPECT_NEAR (slider.getValue(), 120.0, 1.0e-6);
    // The pointer has not moved since the last event, yet the value changes. With shift held the
    // whole drag is worked out again from the value at the press, at 0.44 degrees per pixel: -60 +
    // 90 * 0.44 = -20.4.
    slider.mouseDrag (spectrogramDragEvent (slider, 100.0f, 10.0f, juce::ModifierKeys::shiftModifier));
    EXPECT_NEAR (slider.getValue(), -20.4, 0.051);
    pumpMessagesFor (30);
    EXPECT_NEAR (host.tree.get ("spectrogram_yaw"), -20.4f, 0.06f) << "the drag reaches the parameter";

    // Text that is not a number leaves the slider alone, and the label goes back to the slider's
    // value with one decimal.
    yaw.getValueLabel().setText ("abc", juce::sendNotificationSync);
    EXPECT_EQ (yaw.getValueLabel().getText(), juce::String (slider.getValue(), 1));

    auto& roll = host.container->getViewRow (SharedSpectrogramContainer::rollRow);
    // A value far beyond the range ends at the slider's maximum of 360.
    roll.getValueLabel().setText ("1e9", juce::sendNotificationSync);
    EXPECT_DOUBLE_EQ (roll.getSlider().getValue(), 360.0);

    // The opposite direction: parameter to slider, and from there to the label's text.
    host.tree.set ("spectrogram_pitch", 10.0f);
    pumpMessagesFor (30);
    auto& pitch = host.container->getViewRow (SharedSpectrogramContainer::pitchRow);
    EXPECT_NEAR (pitch.getSlider().getValue(), 10.0, 1.0e-4);
    EXPECT_EQ (pitch.getValueLabel().getText(), "10.0");
}

TEST (SharedSpectrogramContainer, DisabledRowDrawsAtFortyFivePercent)
{
    SpectrogramContainerHost host;
    auto& row = host.container->getViewRow (SharedSpectrogramContainer::perspectiveRow);
    row.setBounds (0, 0, 120, 46);
    auto& slider = row.getSlider();
    const auto cy = slider.getHeight() / 2;
    const auto thumbX = (int) slider.getPositionOfValue (slider.getValue());
    // The track runs between the thumb's end stops, inside the slider's bounds: probe it just
    // short of its right end, well clear of the thumb.
    const auto trackX = (int) slider.getPositionOfValue (slider.getMaximum()) - 3;
    // Guards the probe itself: were the thumb closer, its pixels could be taken for the track's.
    ASSERT_GT (trackX, thumbX + 10);

    // Takes the strongest pixel of the column, so the test need not know at which height the track
    // is drawn.
    const auto mostAlphaInColumn = [] (const juce::Image& image, int x)
    {
        int most = 0;
        for (int y = 0; y < image.getHeight(); ++y)
            most = juce::jmax (most, (int) image.getPixelAt (x, y).getAlpha());
        return most;
    };
    struct Probe
    {
        const char* part;
        int x, y, leastEnabledAlpha, mostEnabledAlpha;
    };
    // A column through the bare track (0x2E of alpha), and the top edge of the thumb's white ring,
    // where no other part lies below it. Each part's alpha is scaled, so a pixel of one part fades
    // to 45 % of what it had.
    for (const auto probe : { Probe{ "track", trackX, -1, 0x2C, 0x30 }, Probe{ "thumb ring", thumbX, cy - 6, 100, 255 } })
    {
        SCOPED_TRACE (probe.part);
        const auto alphaAt = [&]
        {
            const auto image = slider.createComponentSnapshot (slider.getLocalBounds(), false);
            return probe.y < 0 ? mostAlphaInColumn (image, probe.x) : (int) image.getPixelAt (probe.x, probe.y).getAlpha();
        };
        row.setEnabled (true);
        const auto enabled = alphaAt();
        EXPECT_GE (enabled, probe.leastEnabledAlpha);
        EXPECT_LE (enabled, probe.mostEnabledAlpha);
        // Only the row is disabled. The slider has to notice through its parent, as JUCE counts a
        // component as disabled when a parent is.
        row.setEnabled (false);
        // The tolerance of 2 allows for rounding to whole alpha steps: a track of 46 should drop
        // to 20.7.
        EXPECT_NEAR (alphaAt(), 0.45f * (float) enabled, 2.0f) << "a disabled parent fades the slider";
    }
    row.setEnabled (true);
}

TEST (SharedSpectrogramContainer, LanguageChangeFromAWorkerIsAppliedOnTheMessageThreadOnly)
{
    SpectrogramContainerHost host;
    auto& label = host.container->getSettingLabel (SharedSpectrogramContainer::fftSize);
    auto& yawCaption = host.container->getViewRow (SharedSpectrogramContainer::yawRow).getCaptionLabel();
    EXPECT_EQ (label.getText(), "FFT Size");
    EXPECT_EQ (yawCaption.getText(), "Yaw");
    EXPECT_EQ (host.container->getSettingsButton().getTooltip(), "Spectrogram settings");

    LocaleManager::getInstance().loadEmbeddedLanguage ("de");
    // The expected text comes from the locale manager, so rewording the translation does not break
    // the test.
    const auto german = LocaleManager::getInstance().translate ("spectrogram_setting_window");
    // The worker is joined at once, so the call has returned before messages are pumped; the new
    // texts are checked only after the message thread has had its turn.
    std::thread ([&host]
                 { host.container->localeChanged(); })
        .join();
    pumpMessagesFor (30);
    EXPECT_EQ (host.container->getSettingLabel (SharedSpectrogramContainer::window).getText(), german);
    // Item indices count from 0, so 4 is the fifth window, Blackman. This shows that the entries
    // inside the boxes are translated too, not just the captions.
    EXPECT_EQ (host.container->getSettingDropDown (SharedSpectrogramContainer::window).getItemText (4), LocaleManager::getInstance().translate ("spectrogram_window_blackman"));

    // Posted, then the container goes: the posted call must find nothing.
    std::thread ([&host]
                 { host.container->localeChanged(); })
        .join();
    // Deleted before any pumping, so the update is still queued when its target goes. The pumping
    // that follows then has to deliver it without touching the deleted container.
    host.container.reset();
    pumpMessagesFor (30);

    // The language is shared by the whole process, so English is put back for the tests that
    // follow.
    LocaleManager::getInstance().loadEmbeddedLanguage ("en");
    pumpMessagesFor (10);
}
