// The spectrogram component as its hosts and users drive it: the history's pace, FFT size and
// activity changes, the parameter binding (also from another thread), the header row's layout,
// the tilt zone, the channel buttons' languages, the dB drop-down and what a paint draws.

#include "ui/analysers/SpectrogramComponent.h"

#include "processor/ParameterLayout.h"
#include "support/BareProcessor.h"
#include "support/MessagePump.h"
#include "support/OnScreen.h"
#include "support/RepaintAreas.h"
#include "ui/analysers/AnalyserChannelCaptions.h"
#include "ui/locale/LanguageIndex.h"
#include "ui/locale/LocaleManager.h"
#include "ui/theme/PaletteColours.h"
#include "ui/widgets/KitColours.h"
#include "ui/widgets/WidgetTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <thread>

namespace
{
// The editor loads the interface language at start; without one every key reads "[key]".
struct SpectrogramEnglish
{
    // The language goes into the shared LocaleManager and nothing puts the old one back, so
    // English stays loaded after the object is gone. Tests that read captions construct one before
    // their view.
    SpectrogramEnglish() { LocaleManager::getInstance().loadEmbeddedLanguage ("en"); }
};

// The order of the members matters: state is built on a reference to processor, so processor must
// come first, and being destroyed in reverse order it also outlives state. In the tests the tree
// is declared before the view bound to it, so the view goes first.
struct SpectrogramTestTree
{
    BareProcessor processor;
    juce::AudioProcessorValueTreeState state{ processor, nullptr, "Parameters", ParameterLayout::createMainLayout() };

    // Takes the value in the parameter's own units and normalises it, since a host notification
    // carries 0 to 1. The conversion also clips to the parameter's range, so values outside it
    // cannot be tested this way. A missing id fails the test, but the ASSERT returns only from
    // set(); the calling test runs on.
    void set (const char* id, float value)
    {
        auto* p = state.getParameter (id);
        ASSERT_NE (p, nullptr) << id;
        p->setValueNotifyingHost (p->convertTo0to1 (value));
    }
};

// Noise with a tone, so every channel has a spectrum.
void pushSpectrogramNoise (SpectrogramComponent& view, int pairs, unsigned seed = 5)
{
    // A fixed seed makes every run analyse the same signal. Callers pass another seed when
    // successive rows have to differ.
    std::mt19937 random (seed);
    std::normal_distribution<float> noise (0.0f, 0.05f);
    for (int i = 0; i < pairs; ++i)
    {
        // The phase starts from zero on each call, so two calls of 384 pairs do not give the same
        // signal as one of 768. The tests rely on the number of pairs, not on a continuous tone.
        const auto tone = 0.3f * std::sin (0.07f * (float) i);
        // The tone goes into the first argument only, and each argument gets its own draw of
        // noise. The two signals therefore differ, and their difference is not silent either.
        view.pushSample (tone + noise (random), noise (random));
    }
}

// The braces set the remaining fields to zero and false, so the tests send a plain vertical wheel
// movement with nothing undefined in it.
juce::MouseWheelDetails spectrogramWheel (float deltaY)
{
    juce::MouseWheelDetails wheel{};
    wheel.deltaY = deltaY;
    return wheel;
}
} // namespace

TEST (SpectrogramComponent, HistoryAdvancesOneRowPerHopOfTheSelectedChannel)
{
    SpectrogramComponent view;
    view.setSampleRate (48000.0);
    // Two seconds make 96000 pairs, and 96000 / 768 = 125 with nothing left over. A row is thus
    // due at every hop from the very first one, without waiting for more audio.
    pushSpectrogramNoise (view, 2 * 48000);
    // 48000 / 768 rows a second.
    EXPECT_EQ (view.getHistory().getCount(), 125);
    EXPECT_EQ (view.getHistoryLength(), 360);
    // At 48000 / 768 = 62.5 rows a second the default 360 rows cover 360 / 62.5 = 5.76 seconds.
    EXPECT_NEAR (360.0 / (48000.0 / view.getAnalysis().getHopSize()), 5.76, 1.0e-9);

    // The newest row is the selected channel's spectrum (stereo), clamped to the range.
    std::vector<float> rows;
    const auto n = view.getHistory().copyNewest (1, rows);
    ASSERT_EQ (n, 1);
    // The analysis keeps unclamped levels while the history stores them held to -100 to 0 dB, so
    // the expected value is clamped before comparing. The comparison is exact because the row
    // should be a copy and not a new calculation. Stereo is the channel selected when nothing has
    // been clicked.
    const auto& levels = view.getAnalysis().getLevels (SpectrogramAnalysis::stereo);
    for (size_t j = 0; j < levels.size(); ++j)
        ASSERT_EQ (rows[j], juce::jlimit (-100.0f, 0.0f, levels[j])) << j;
}

TEST (SpectrogramComponent, FftOrderChangesOnlyOnANewOrderAndClearTheHistory)
{
    SpectrogramComponent view;
    pushSpectrogramNoise (view, 10 * 768);
    ASSERT_EQ (view.getHistory().getCount(), 10);

    // Order 12 ends at 2048 points, which is 2^11, with a hop of three quarters of that, 1536.
    // Rows of the old size have another length, so the history is emptied and its row length
    // becomes half the FFT size, 1024.
    view.setFftOrder (12, 4);
    EXPECT_EQ (view.getAnalysis().getFftSize(), 2048);
    EXPECT_EQ (view.getAnalysis().getHopSize(), 1536);
    EXPECT_EQ (view.getAnalysis().getWindowType(), 4);
    EXPECT_EQ (view.getHistory().getCount(), 0);
    EXPECT_EQ (view.getHistory().getRowLength(), 1024);

    pushSpectrogramNoise (view, 3 * 1536);
    ASSERT_EQ (view.getHistory().getCount(), 3);
    // The size in use is already 2^11, so asking for order 11 is no change and the whole call is
    // ignored: the window type stays 4 although 1 was passed, and the three rows survive.
    view.setFftOrder (11, 1);
    EXPECT_EQ (view.getAnalysis().getWindowType(), 4);
    EXPECT_EQ (view.getHistory().getCount(), 3);
}

TEST (SpectrogramComponent, SwitchingOffAndOnStartsEmptyAndDropsPairsWhileOff)
{
    // The sequence is on, off, on again. It checks that nothing heard before or during the pause
    // can appear afterwards, neither as history rows nor as samples left in the analysis.
    SpectrogramComponent view;
    const OnScreen shown (view); // the refresh timer runs only while the view is showing
    pushSpectrogramNoise (view, 5 * 768);
    ASSERT_GT (view.getHistory().getCount(), 0);
    ASSERT_TRUE (view.isTimerRunning());

    view.setActive (false);
    EXPECT_FALSE (view.isTimerRunning());
    // These pairs would make five rows in an active view. A sample count of zero as well shows
    // that they were dropped on arrival and not stored for a later frame.
    pushSpectrogramNoise (view, 5 * 768);
    EXPECT_EQ (view.getHistory().getCount(), 0);
    EXPECT_EQ (view.getAnalysis().getSamplesSinceFrame(), 0);

    view.setActive (true);
    EXPECT_FALSE (view.isTimerRunning()) << "asleep until a frame arrives";
    EXPECT_EQ (view.getHistory().getCount(), 0);
    // Every channel has to be back at the -100 dB floor, not just the selected one, or choosing
    // another channel after the pause would bring up its old spectrum.
    for (int c = 0; c < SpectrogramComponent::numChannels; ++c)
        for (const auto v : view.getAnalysis().getLevels (c))
            ASSERT_EQ (v, -100.0f);
    // The sample buffer must be zeroed too. Frames overlap by a quarter, as the hop is three
    // quarters of the FFT size, so leftover samples would leak into the first frame after
    // switching on.
    for (const auto s : view.getAnalysis().getChannelBuffer (SpectrogramAnalysis::left))
        ASSERT_EQ (s, 0.0f);
}

// refreshIfNewFrame() answers true once for a completed frame and false until the next one. It is
// called directly here, so the test does not depend on the timer.
TEST (SpectrogramComponent, RefreshesOnlyAfterANewFrame)
{
    SpectrogramComponent view;
    EXPECT_FALSE (view.refreshIfNewFrame()) << "nothing analysed yet";
    pushSpectrogramNoise (view, 768);
    EXPECT_TRUE (view.refreshIfNewFrame());
    EXPECT_FALSE (view.refreshIfNewFrame()) << "no new audio since the last refresh";
    pushSpectrogramNoise (view, 700);
    EXPECT_FALSE (view.refreshIfNewFrame()) << "the frame is not complete yet";
    // 700 + 68 = 768, so these pairs complete the hop begun by the previous push. The partial hop
    // must have been kept across the refused refresh in between.
    pushSpectrogramNoise (view, 68);
    EXPECT_TRUE (view.refreshIfNewFrame());

    // Switching off and on forgets the data and a frame not yet refreshed.
    pushSpectrogramNoise (view, 768);
    EXPECT_TRUE (view.getAnalysis().anyChannelHasData());
    view.setActive (false);
    view.setActive (true);
    EXPECT_FALSE (view.getAnalysis().anyChannelHasData());
    for (int c = 0; c < SpectrogramComponent::numChannels; ++c)
        EXPECT_FALSE (view.getAnalysis().hasData (c)) << c;
    EXPECT_FALSE (view.refreshIfNewFrame());
}

TEST (SpectrogramComponent, ParametersDriveHistorySlicesViewAndSmoothing)
{
    // One view runs through both tables below, so each case starts from what the earlier ones
    // left. Some expected values depend on that, and reordering the rows can break them.
    SpectrogramTestTree tree;
    SpectrogramComponent view;
    view.attachToParameters (tree.state);

    // One setting, the value to send, how to read its effect from the view, and the result.
    // Readers return float so that integers, flags and coefficients share one comparison.
    struct Case
    {
        const char* id;
        float value;
        std::function<float (const SpectrogramComponent&)> read;
        float expected;
    };
    const auto averaging = [] (const SpectrogramComponent& v)
    { return v.getAnalysis().getAveragingCoeff(); };
    const auto release = [] (const SpectrogramComponent& v)
    { return v.getAnalysis().getReleaseCoeff(); };
    const auto historyLength = [] (const SpectrogramComponent& v)
    { return (float) v.getHistoryLength(); };
    // For the choice settings the value is an index into the list and not the quantity itself:
    // history index 0 means 30 rows and index 13 means 540. Angles, depth and perspective are sent
    // as they are.
    const Case cases[] = {
        { "spectrogram_averaging", 0, averaging, 0.56540f },
        { "spectrogram_averaging", 3, averaging, 0.05404f },
        { "spectrogram_averaging", 7, averaging, 0.01653f },
        { "spectrogram_release", 10, release, 0.03278f },
        { "spectrogram_release", 1, release, 0.28347f },
        { "spectrogram_history", 0, historyLength, 30 },
        { "spectrogram_history", 13, historyLength, 540 },
        { "spectrogram_slices", 0, [] (const SpectrogramComponent& v)
          { return (float) v.getSlices(); },
          40 },
        { "spectrogram_slices", 10, [] (const SpectrogramComponent& v)
          { return (float) v.getSlices(); },
          360 },
        { "spectrogram_fade", 7, [] (const SpectrogramComponent& v)
          { return v.getFade(); },
          0.38f },
        { "spectrogram_intensity", 0, [] (const SpectrogramComponent& v)
          { return v.getIntensity(); },
          0.4f },
        { "spectrogram_projection", 0, [] (const SpectrogramComponent& v)
          { return v.getView().trueProjection ? 1.0f : 0.0f; },
          0 },
        { "spectrogram_placement", 3, [] (const SpectrogramComponent& v)
          { return (float) v.getView().placement; },
          3 },
        { "spectrogram_yaw", 45, [] (const SpectrogramComponent& v)
          { return v.getView().yaw; },
          45 },
        { "spectrogram_pitch", -170, [] (const SpectrogramComponent& v)
          { return v.getView().pitch; },
          -170 },
        { "spectrogram_roll", 90, [] (const SpectrogramComponent& v)
          { return v.getView().roll; },
          90 },
        { "spectrogram_depth", 500, [] (const SpectrogramComponent& v)
          { return v.getView().depth; },
          500 },
        { "spectrogram_perspective", 2.0f, [] (const SpectrogramComponent& v)
          { return v.getView().perspective; },
          2.0f },
    };
    // The effect is read straight after the change, with no message pumping, because a change made
    // on the message thread is applied at once.
    for (const auto& c : cases)
    {
        tree.set (c.id, c.value);
        EXPECT_NEAR (c.read (view), c.expected, 1.0e-4f) << c.id << " = " << c.value;
    }
    // The other angles stay where they were set.
    EXPECT_NEAR (view.getView().yaw, 45.0f, 1.0e-4f);
    // Pitch was changed between yaw and roll and depth after them, so a change of one angle that
    // wrote default values into the others would show up here.
    EXPECT_NEAR (view.getView().roll, 90.0f, 1.0e-4f);

    // Values a host or an older state may send directly, outside the choice lists.
    const Case raw[] = {
        { "spectrogram_history", 20, historyLength, 540 },
        { "spectrogram_history", -3, historyLength, 30 },
        { "spectrogram_slices", -1, [] (const SpectrogramComponent& v)
          { return (float) v.getSlices(); },
          40 },
        { "spectrogram_slices", 15, [] (const SpectrogramComponent& v)
          { return (float) v.getSlices(); },
          360 },
        { "spectrogram_fade", -2, [] (const SpectrogramComponent& v)
          { return v.getFade(); },
          0.05f },
        { "spectrogram_placement", 7, [] (const SpectrogramComponent& v)
          { return (float) v.getView().placement; },
          3 },
        { "spectrogram_placement", -1, [] (const SpectrogramComponent& v)
          { return (float) v.getView().placement; },
          0 },
        { "spectrogram_averaging", 9, averaging, 0.01653f }, // unchanged
        { "spectrogram_yaw", 400, [] (const SpectrogramComponent& v)
          { return v.getView().yaw; },
          180 },
    };
    for (const auto& c : raw)
    {
        // Calls the listener directly, since going through the parameter would clip the value
        // first. Most out-of-list values land on the nearest end, such as history 20 on 540 and
        // yaw 400 on 180, but averaging 9 is ignored and keeps the coefficient index 7 set in the
        // first table.
        view.parameterChanged (c.id, c.value);
        EXPECT_NEAR (c.read (view), c.expected, 1.0e-4f) << c.id << " = " << c.value;
    }

    // The 360 slices come from the raw index 15 above. After detaching, index 3 in the tree must
    // no longer reach the view.
    view.detachFromParameters();
    tree.set ("spectrogram_slices", 3);
    EXPECT_EQ (view.getSlices(), 360);
}

// The settings are changed before the view exists, so no change notification can carry them.
// attachToParameters() has to read the current values itself; waiting for changes would leave the
// view at its defaults after a session is restored.
TEST (SpectrogramComponent, BindingReadsTheStoredStateAndToleratesMissingParameters)
{
    SpectrogramTestTree tree;
    tree.set ("spectrogram_history", 2);
    tree.set ("spectrogram_projection", 0);
    tree.set ("spectrogram_yaw", 10);
    tree.set ("spectrogram_release", 10);
    SpectrogramComponent view;
    view.attachToParameters (tree.state);
    EXPECT_EQ (view.getHistoryLength(), 60);
    EXPECT_FALSE (view.getView().trueProjection);
    EXPECT_NEAR (view.getView().yaw, 10.0f, 1.0e-4f);
    EXPECT_NEAR (view.getAnalysis().getReleaseCoeff(), 0.03278f, 1.0e-5f);

    // A tree without the spectrogram's settings leaves the defaults.
    WidgetTest::Instance other;
    SpectrogramComponent unbound;
    // Attaching to a tree that lacks these ids must neither fail nor write anything into the view.
    // The averaging coefficient expected below, 0.05404, is the one index 3 gives in the test
    // above.
    unbound.attachToParameters (other.parameters);
    EXPECT_EQ (unbound.getHistoryLength(), 360);
    EXPECT_EQ (unbound.getSlices(), 160);
    EXPECT_TRUE (unbound.getView().trueProjection);
    EXPECT_EQ (unbound.getView().yaw, -60.0f);
    EXPECT_NEAR (unbound.getAnalysis().getAveragingCoeff(), 0.05404f, 1.0e-5f);
}

TEST (SpectrogramComponent, ChangesFromAnotherThreadAreAppliedOnTheMessageThread)
{
    SpectrogramTestTree tree;
    // Held by pointer so that the view can be destroyed in the middle of the test, while a change
    // is still queued for it and the tree lives on.
    auto view = std::make_unique<SpectrogramComponent>();
    view->attachToParameters (tree.state);
    ASSERT_EQ (view->getSlices(), 160);

    std::thread host ([&tree]
                      {
                          tree.set ("spectrogram_slices", 0);
                          tree.set ("spectrogram_release", 10); });
    // Analysis and painting go on meanwhile.
    juce::Image image (juce::Image::ARGB, 340, 250, true);
    // Pushes audio and paints twenty times while the host thread changes settings, so that a clash
    // between the two has a chance to show. Each round uses another seed and completes one frame.
    for (int i = 0; i < 20; ++i)
    {
        pushSpectrogramNoise (*view, 768, (unsigned) i);
        juce::Graphics g (image);
        view->paintEntireComponent (g, false);
    }
    // After the join both settings are certain to have been made. They still reach the view only
    // when messages are pumped, hence the waits with a condition below instead of a direct
    // comparison.
    host.join();
    EXPECT_TRUE (pumpMessagesUntil ([&]
                                    { return view->getSlices() == 40; }));
    EXPECT_TRUE (pumpMessagesUntil ([&]
                                    { return std::abs (view->getAnalysis().getReleaseCoeff() - 0.03278f) < 1.0e-5f; }));

    // A change queued from another thread and a later one on the message thread: the later
    // value stays, whichever order the two are applied in.
    std::thread restoring ([&tree]
                           { tree.set ("spectrogram_slices", 2); });
    // No messages are pumped between this join and the next set, so index 2 is still queued when
    // index 8 is applied directly. The pumping afterwards lets the queued change run; had it
    // carried its old value along, the slices would fall back from 280.
    restoring.join();
    tree.set ("spectrogram_slices", 8);
    EXPECT_EQ (view->getSlices(), 280);
    pumpMessagesFor (50);
    EXPECT_EQ (view->getSlices(), 280);

    // A change still queued when the view goes is dropped.
    std::thread late ([&tree]
                      { tree.set ("spectrogram_slices", 4); });
    late.join();
    // Index 4 is queued at this point and its target disappears. Pumping afterwards gives the
    // queued call its chance to run, which must not touch the destroyed view.
    view.reset();
    pumpMessagesFor (50);
}

TEST (SpectrogramComponent, HeaderRowFollowsTheSize)
{
    const SpectrogramEnglish english;
    // Expected positions for one size. The five channel buttons share their top and height, so
    // only their x is listed, along with one width for the words and a narrower one for the single
    // letters.
    struct Case
    {
        int w, h, rowHeight;
        float textHeight;
        juce::Rectangle<int> box;
        int stereo, left, right, mid, sides, buttonWidth, narrowWidth;
    };
    for (const auto c : {
             // At the default size neighbouring buttons are 5 pixels apart: stereo ends at 52 + 44
             // = 96 and left starts at 101. At twice the size the gap is 7, as 78 + 60 = 138 and
             // left starts at 145.
             Case{ 340, 250, 22, 12.0f, { 30, 3, 22, 22 }, 52, 101, 128, 197, 246, 44, 22 },
             Case{ 680, 500, 30, 14.0f, { 46, 3, 30, 30 }, 78, 145, 182, 493, 560, 60, 30 },
         })
    {
        const auto layout = SpectrogramComponent::computeHeaderLayout (c.w, c.h);
        EXPECT_EQ (layout.rowHeight, c.rowHeight) << c.w;
        EXPECT_FLOAT_EQ (layout.textHeight, c.textHeight) << c.w;
        EXPECT_EQ (layout.rangeBox, c.box) << c.w;
        const int xs[] = { c.stereo, c.left, c.right, c.mid, c.sides };
        const int widths[] = { c.buttonWidth, c.narrowWidth, c.narrowWidth, c.buttonWidth, c.buttonWidth };
        for (int b = 0; b < 5; ++b)
        {
            EXPECT_EQ (layout.channelButtons[(size_t) b], juce::Rectangle<int> (xs[b], 3, widths[b], c.rowHeight)) << c.w << " button " << b;
        }
        // The tilt zone does not grow with the view. It is always 100 by 20 and is tied to the
        // bottom edge, from y = 225 at height 250 and from 475 at height 500.
        EXPECT_EQ (layout.tiltZone, juce::Rectangle<int> (93, c.h - 25, 100, 20));
    }

    const auto small = SpectrogramComponent::computeHeaderLayout (340, 250);
    // The title gets the space between right and mid, less 12 pixels on each side. Right ends at
    // 128 + 22 = 150, which gives 162, and mid starts at 197, which leaves 185 - 162 = 23. That is
    // too little, so the label is hidden at this size.
    EXPECT_EQ (small.titleX, 162);
    EXPECT_EQ (small.titleAvailable, 23);

    SpectrogramComponent view;
    EXPECT_EQ (view.getBounds(), juce::Rectangle<int> (340, 250));
    EXPECT_FALSE (view.getTitleLabel().isVisible());
    EXPECT_EQ (view.getDbRangeBox().getBounds(), juce::Rectangle<int> (30, 3, 22, 22));
    EXPECT_EQ (view.getChannelButton (3).getBounds().getX(), 197);

    view.setSize (680, 500);
    EXPECT_TRUE (view.getTitleLabel().isVisible());
    // The same rule at the large size: right ends at 182 + 30 = 212, so the title starts at 224,
    // and mid starts at 493, so the width is 481 - 224 = 257.
    EXPECT_EQ (view.getTitleLabel().getBounds(), juce::Rectangle<int> (224, 3, 257, 30));
    EXPECT_EQ (view.getChannelButton (0).getFontHeight(), 14.0f);
    EXPECT_EQ (view.getTiltSlider().getBounds(), juce::Rectangle<int> (93, 475, 100, 20));
}

TEST (SpectrogramComponent, TiltZoneShowsTheResizeCursorAndTakesTheWheel)
{
    juce::Component parent;
    SpectrogramComponent view;
    parent.addAndMakeVisible (view);
    const auto h = view.getHeight();

    struct Case
    {
        float x, y;
        bool inZone;
    };
    // At the default height of 250 the zone covers x from 93 up to but not including 193, and y
    // from 225 up to but not including 245. The cases sit on both sides of those edges; 244.5 is
    // still inside, which shows that the position is tested without rounding it to whole pixels.
    for (const auto c : { Case{ 93, (float) h - 15, true }, Case{ 92, (float) h - 15, false }, Case{ 192, (float) h - 25, true }, Case{ 193, (float) h - 15, false }, Case{ 100, (float) h - 5, false }, Case{ 100, (float) h - 5.5f, true } })
    {
        view.mouseMove (WidgetTest::mouseEvent (view, { c.x, c.y }));
        EXPECT_EQ (view.isTiltHovered(), c.inZone) << c.x << ", " << c.y;
        EXPECT_EQ (view.getMouseCursor() == juce::MouseCursor::LeftRightResizeCursor, c.inZone) << c.x << ", " << c.y;
    }
    // Enters the zone first, because the last case above may have left any state behind, and then
    // checks that leaving the component resets both the hover and the cursor.
    view.mouseMove (WidgetTest::mouseEvent (view, { 120, (float) h - 15 }));
    view.mouseExit (WidgetTest::mouseEvent (view, { 0, 0 }));
    EXPECT_FALSE (view.isTiltHovered());
    EXPECT_TRUE (view.getMouseCursor() == juce::MouseCursor::NormalCursor);

    const auto inside = WidgetTest::mouseEvent (view, { 120, (float) h - 15 });
    // A wheel movement of 0.5 changes the tilt by -0.125, a quarter of it with the sign turned.
    // The new value is waited for because it may reach the view by a message.
    view.mouseWheelMove (inside, spectrogramWheel (0.5f));
    EXPECT_TRUE (pumpMessagesUntil ([&]
                                    { return std::abs (view.getView().frequencyTilt + 0.125f) < 1.0e-6f; }));
    // Eight steps of 0.125 reach -1 and the first was already made, so twelve more would go on to
    // -1.625 without a limit. The step after that checks that the slider stays at the end.
    for (int i = 0; i < 12; ++i)
        view.mouseWheelMove (inside, spectrogramWheel (0.5f));
    EXPECT_TRUE (pumpMessagesUntil ([&]
                                    { return view.getView().frequencyTilt == -1.0f; }));
    view.mouseWheelMove (inside, spectrogramWheel (0.5f));
    pumpMessagesFor (20);
    EXPECT_EQ (view.getTiltSlider().getValue(), -1.0);

    // Outside the zone the wheel leaves the tilt alone.
    view.mouseWheelMove (WidgetTest::mouseEvent (view, { 250, 100 }), spectrogramWheel (-0.5f));
    // When nothing should happen there is no condition to wait for, so the test pumps for a fixed
    // time. Had the wheel been taken, the tilt would have risen to -0.875.
    pumpMessagesFor (20);
    EXPECT_EQ (view.getView().frequencyTilt, -1.0f);
}

TEST (SpectrogramComponent, ChannelButtonsSpeakTheTreesLanguageAndSelectOneChannel)
{
    const SpectrogramEnglish english;
    // Without a tree the captions come from the language loaded in LocaleManager. The bound view
    // below takes them from the language index in its tree instead, although English is still the
    // one loaded.
    SpectrogramComponent unboundView;
    EXPECT_EQ (unboundView.getChannelButton (0).getButtonText(), "STEREO");
    EXPECT_EQ (unboundView.getChannelButton (4).getButtonText(), "SIDES");

    SpectrogramTestTree tree;
    setCurrentLanguageIndex (tree.state, 6);
    SpectrogramComponent view;
    view.attachToParameters (tree.state);
    const juce::String french[] = { juce::String::fromUTF8 ("STÉRÉO"), "G", "D", "MID", juce::String::fromUTF8 ("CÔTÉS") };
    for (int c = 0; c < 5; ++c)
        EXPECT_EQ (view.getChannelButton (c).getButtonText(), french[c]) << c;

    setCurrentLanguageIndex (tree.state, 4);
    // The view is told by hand to read its captions again, after the index has changed. In the
    // opposite order it would read the old language.
    view.localeChanged();
    EXPECT_EQ (view.getChannelButton (3).getButtonText(), "MITTE");

    // Every caption fits its button at the default size in every language.
    for (int language = 0; language < 7; ++language)
    {
        setCurrentLanguageIndex (tree.state, language);
        view.localeChanged();
        for (int c = 0; c < 5; ++c)
            EXPECT_FALSE (view.getChannelButton (c).fitText().truncated) << "language " << language << " channel " << c;
    }

    // MID takes the history over from STEREO, though both carry the same signal.
    pushSpectrogramNoise (view, 4 * 768);
    ASSERT_EQ (view.getHistory().getCount(), 4);
    // triggerClick() only posts the click, so the selection changes once messages are pumped. The
    // row count afterwards must still be 4: choosing another channel does not start the history
    // afresh.
    view.getChannelButton (3).triggerClick();
    pumpMessagesUntil ([&]
                       { return view.getSelectedChannel() == 3; });
    EXPECT_EQ (view.getSelectedChannel(), 3);
    EXPECT_TRUE (view.getChannelButton (3).getToggleState());
    EXPECT_FALSE (view.getChannelButton (0).getToggleState());
    EXPECT_EQ (view.getHistory().getCount(), 4);

    // Clicking the selected button keeps it selected.
    view.getChannelButton (3).triggerClick();
    // A toggle button would switch itself off on a second click, leaving no channel selected. The
    // group has to keep exactly the clicked one on.
    pumpMessagesFor (20);
    EXPECT_TRUE (view.getChannelButton (3).getToggleState());
}

TEST (SpectrogramComponent, ChannelCaptionsAgreeBoundAndUnbound)
{
    // In Russian from the start, an unbound view and one bound to a Russian tree name every
    // channel alike, and a switch of the interface language reaches the unbound one.
    struct SpectrogramRussian
    {
        // Loaded before either view is built, since the unbound one takes its captions during
        // construction.
        SpectrogramRussian() { LocaleManager::getInstance().loadEmbeddedLanguage ("ru"); }
        // Puts English back for the tests that follow, as LocaleManager is shared by the whole
        // program. The object is declared before the views and so goes last, and the restoring
        // also covers the German loaded further down.
        ~SpectrogramRussian() { LocaleManager::getInstance().loadEmbeddedLanguage ("en"); }
    } russian;
    SpectrogramComponent unbound;
    SpectrogramTestTree tree;
    setCurrentLanguageIndex (tree.state, 1);
    SpectrogramComponent bound;
    bound.attachToParameters (tree.state);

    const char* const expected[] = { "СТЕРЕО", "Л", "П", "СРЕДН", "СТОРОН" };
    for (int c = 0; c < 5; ++c)
    {
        EXPECT_EQ (unbound.getChannelButton (c).getButtonText(), juce::String::fromUTF8 (expected[c])) << c;
        EXPECT_EQ (bound.getChannelButton (c).getButtonText(), juce::String::fromUTF8 (expected[c])) << c;
    }

    LocaleManager::getInstance().loadEmbeddedLanguage ("de");
    // Loading a language does not by itself promise new captions; the view gets the same call as
    // when the interface language is switched.
    unbound.localeChanged();
    EXPECT_EQ (unbound.getChannelButton (3).getButtonText(), "MITTE");
}

TEST (SpectrogramComponent, RangeDropDownAndSettersKeepTheirBounds)
{
    SpectrogramComponent view;
    // The ids run in steps of 20 dB: 1 is -20, 2 is -40 and the default 5 is -100.
    EXPECT_EQ (view.getDbRangeBox().getSelectedId(), 5);
    EXPECT_EQ (view.getDbRangeBox().getNumItems(), 5);
    EXPECT_EQ (view.getDbRangeBox().getItemText (0), "-20 dB");

    // The container restores a floor right after construction; the drop-down must not undo it.
    view.setDbRange (-120.0f, 0.0f);
    // Gives a notification still queued from building the drop-down time to arrive, as it would
    // replace -120 with the -100 of the selected item. The view keeps the floor it was given,
    // while the geometry stops at -100, the lowest level a row can hold.
    pumpMessagesFor (30);
    EXPECT_EQ (view.getView().dbFloor, -120.0f);
    EXPECT_EQ (view.currentGeometry().floorDb, -100.0f);

    // The synchronous notification makes the new floor readable on the next line without pumping.
    view.getDbRangeBox().setSelectedId (2, juce::sendNotificationSync);
    EXPECT_EQ (view.getView().dbFloor, -40.0f);
    EXPECT_EQ (view.getView().dbTop, 0.0f);

    // A floor above the top would give an empty or reversed range. The top is kept and the floor
    // moved to 1 dB below it, so the range cannot have a height of zero.
    view.setDbRange (5.0f, 0.0f);
    EXPECT_EQ (view.getView().dbFloor, -1.0f);
    EXPECT_EQ (view.getView().dbTop, 0.0f);

    // The arguments are yaw, pitch, roll and depth. Yaw and pitch stop at -180 and 180, roll at 0
    // from below, and depth at 540.
    view.setViewAngles (-400.0f, 400.0f, -5.0f, 900.0f);
    EXPECT_EQ (view.getView().yaw, -180.0f);
    EXPECT_EQ (view.getView().pitch, 180.0f);
    EXPECT_EQ (view.getView().roll, 0.0f);
    EXPECT_EQ (view.getView().depth, 540.0f);
    view.setPerspective (9.0f);
    EXPECT_EQ (view.getView().perspective, 2.5f);
    view.setSlices (1000);
    EXPECT_EQ (view.getSlices(), 360);
    view.setFade (0.0f);
    // Unlike intensity, fade does not go down to zero: 0.05 is its lowest value.
    EXPECT_EQ (view.getFade(), 0.05f);
    view.setIntensity (-1.0f);
    EXPECT_EQ (view.getIntensity(), 0.0f);
    view.setFrequencyTilt (3.0f);
    EXPECT_EQ (view.getView().frequencyTilt, 1.0f);
}

TEST (SpectrogramComponent, PaintThinsSlicesThatCoincideOnScreen)
{
    SpectrogramTestTree tree;
    SpectrogramComponent view;
    view.attachToParameters (tree.state);
    pushSpectrogramNoise (view, 100 * 768);
    ASSERT_EQ (view.getHistory().getCount(), 100);

    // Default view: the rows spread over the depth, each slice at least a pixel from the last.
    WidgetTest::renderOwnPaint (view);
    // The number of slices depends on the projection, so only bounds are checked: well above the
    // two end slices, and no more than the 100 rows there are.
    EXPECT_GT (view.getSlicesDrawnInLastPaint(), 20);
    EXPECT_LE (view.getSlicesDrawnInLastPaint(), 100);

    // Classic, head on: depth moves nothing, so only the oldest and the newest are drawn.
    tree.set ("spectrogram_projection", 0);
    tree.set ("spectrogram_yaw", 0);
    tree.set ("spectrogram_pitch", 0);
    const auto image = WidgetTest::renderOwnPaint (view);
    EXPECT_EQ (view.getSlicesDrawnInLastPaint(), 2);

    // Something is drawn inside the plot.
    int painted = 0;
    // Looks at every second pixel in both directions, 88 lines of 160 samples, away from the
    // header and the edges. More than 100 painted out of 14080 is a low bar that does not depend
    // on the exact look.
    for (int y = 40; y < 215; y += 2)
        for (int x = 10; x < 330; x += 2)
            painted += image.getPixelAt (x, y).getAlpha() > 0 ? 1 : 0;
    EXPECT_GT (painted, 100);

    view.setActive (false);
    WidgetTest::renderOwnPaint (view);
    // The count has to be reset by a paint that draws no slices, or it would still report the 2
    // from before.
    EXPECT_EQ (view.getSlicesDrawnInLastPaint(), 0);
}

TEST (SpectrogramComponent, AxisLabelsNeverOverlapAndAllShowWhenThereIsRoom)
{
    SpectrogramTestTree tree;
    SpectrogramComponent view;
    view.attachToParameters (tree.state);
    // Compares each pair of label rectangles from the last paint once. It reads them anew on each
    // call, so it has to follow a render.
    const auto overlapping = [&]
    {
        const auto& labels = view.getAxisLabelsInLastPaint();
        for (size_t i = 0; i < labels.size(); ++i)
            for (size_t j = i + 1; j < labels.size(); ++j)
                if (labels[i].intersects (labels[j]))
                    return true;
        return false;
    };

    // Large: of six levels, two depth marks and nine frequencies only the lowest frequencies,
    // close together on the slanted axis, have to give way.
    view.setSize (680, 500);
    WidgetTest::renderOwnPaint (view);
    // Six levels, two depth marks and nine frequencies make 17, so at least 12 means that no more
    // than five gave way. The count also serves as the upper limit for the small size below.
    const auto large = view.getAxisLabelsInLastPaint().size();
    EXPECT_GE (large, 12u);
    EXPECT_FALSE (overlapping());

    // At the default size the box is small and crowded labels are left out.
    for (const auto projection : { 1.0f, 0.0f })
    {
        tree.set ("spectrogram_projection", projection);
        view.setSize (340, 250);
        WidgetTest::renderOwnPaint (view);
        EXPECT_GE (view.getAxisLabelsInLastPaint().size(), 4u) << projection;
        EXPECT_LT (view.getAxisLabelsInLastPaint().size(), large) << projection;
        EXPECT_FALSE (overlapping()) << projection;
    }
}

TEST (SpectrogramComponent, SmallViewsKeepBothFrequencyEndsApartAndInside)
{
    // A small tile or the EQ panel's analyser: "20" and "200" must not read as "20200", and
    // "20k" must not be cut by the edge or given up for "10k".
    SpectrogramTestTree tree;
    SpectrogramComponent view;
    view.attachToParameters (tree.state);
    // Three small sizes, one of them taller than wide, each with both projections. The trace names
    // the combination when a check fails.
    for (const auto& size : { juce::Point<int> (240, 180), juce::Point<int> (300, 200), juce::Point<int> (180, 260) })
        for (const auto projection : { 1.0f, 0.0f })
        {
            SCOPED_TRACE (size.toString() + (projection > 0.5f ? " true 3D" : " classic"));
            tree.set ("spectrogram_projection", projection);
            view.setSize (size.x, size.y);
            WidgetTest::renderOwnPaint (view);

            juce::StringArray texts;
            for (const auto& label : view.getAxisLabels())
                texts.add (label.text);
            EXPECT_TRUE (texts.contains ("20")) << texts.joinIntoString (" ");
            EXPECT_TRUE (texts.contains ("20k")) << texts.joinIntoString (" ");

            // These rectangles and the texts above are in the same order, so an index into one
            // names the label in the other.
            const auto& inks = view.getAxisLabelsInLastPaint();
            for (size_t i = 0; i < inks.size(); ++i)
            {
                EXPECT_TRUE (view.getLocalBounds().toFloat().contains (inks[i])) << texts[(int) i];
                // Each rectangle grows by 1.5 pixels on every side, so two labels pass only if
                // they are at least 3 pixels apart horizontally or vertically. Merely not touching
                // would still let two numbers read as one.
                for (size_t j = i + 1; j < inks.size(); ++j)
                    EXPECT_FALSE (inks[i].expanded (1.5f).intersects (inks[j].expanded (1.5f))) << texts[(int) i] << " and " << texts[(int) j];
            }
        }
}

TEST (SpectrogramComponent, TextsAndArrowReadOnTheirFillsInLightAndDarkThemes)
{
    ThemeSeeds light;
    light.backgroundBase = juce::Colour (0xFFF2F0F5);
    light.sunlightPanelBacking = true;
    for (const auto& seeds : { ThemeSeeds{}, light })
    {
        // The seeds must be in force before the view is built and for as long as colours are
        // looked up, so this is declared first in each pass and ends with it.
        const WidgetTest::ScopedSeeds scoped (seeds);
        SpectrogramComponent view;
        view.refreshTheme();
        const auto surface = KitColours::surface();
        // The contrast is taken at its worst over the surface, so a colour readable on only part
        // of it fails. The title is held to the ratio for text and the arrow to the one for
        // graphics.
        EXPECT_GE (surface.worstContrast (view.getTitleLabel().findColour (juce::Label::textColourId)), Readable::textRatio);
        EXPECT_GE (surface.worstContrast (ArrowOnlyComboBoxLookAndFeel::arrowColour()), Readable::graphicRatio);
        for (const auto highlighted : { false, true })
        {
            // An item is drawn on another fill when highlighted, so its text colour is checked
            // against the fill that belongs to that state.
            const Readable::Fill item (Palette::get (highlighted ? Palette::menuHighlightGrey : Palette::menuBackgroundBlack));
            EXPECT_GE (item.worstContrast (ArrowOnlyComboBoxLookAndFeel::itemTextColour (highlighted)), Readable::textRatio) << highlighted;
        }
    }
}

namespace
{
/** The slices as the view's drawing describes them: each one stroked on its own, 0.45 pixel wide
    with mitered joints and butt ends, with the spectrum gradient across the box at its opacity. */
void strokeEachSliceWithItsGradient (const SpectrogramComponent& view, const std::vector<float>& rows, int rowCount, juce::Graphics& g)
{
    // Serves as the reference for the view's faster drawing. It uses the same projection, columns
    // and opacity from SpectrogramView, so a difference can only come from how the slices are put
    // on screen.
    const auto& v = view.getView();
    const auto gm = view.currentGeometry();
    g.reduceClipRegion (gm.plotArea.getSmallestIntegerContainer().getIntersection (view.getLocalBounds()));
    // The rows lie one after another in a single vector, so the length follows from the count.
    // rowCount must not be zero; the caller asserts that it is above one.
    const auto rowLength = (int) (rows.size() / (size_t) rowCount);
    std::vector<SpectrogramView::SliceRecord> records;
    v.sliceRecords (gm, rowCount, view.getSlices(), records);
    std::vector<int> starts;
    std::vector<float> positions;
    v.columns (gm, rowLength, starts, positions);

    const auto& b = gm.boxBounds;
    juce::Point<float> lastCentre;
    int drawn = 0;
    for (size_t i = 0; i < records.size(); ++i)
    {
        const auto& record = records[i];
        // Skips a slice less than a pixel from the last one drawn, not from its neighbour, so
        // small steps add up: with centres 0.4 apart, those at 0.4 and 0.8 are skipped and 1.2 is
        // drawn. The first and last records are always drawn.
        if (drawn > 0 && i + 1 != records.size() && record.centre.getDistanceFrom (lastCentre) < 1.0f)
            continue;
        const auto* row = rows.data() + (size_t) record.row * (size_t) rowLength;
        juce::Path path;
        // Starts at the floor, so a row with nothing above it still has a peak within the range.
        auto peak = v.dbFloor;
        for (size_t column = 0; column < starts.size(); ++column)
        {
            const auto level = SpectrogramView::columnPeak (row, rowLength, starts, column);
            const auto p = v.projectToScreen (gm, positions[column], level, record.depth);
            if (column == 0)
                path.startNewSubPath (p);
            else
                path.lineTo (p);
            // Only the peak, which decides the opacity, is clamped here. The projection receives
            // the level as it is.
            peak = juce::jmax (peak, juce::jlimit (v.dbFloor, v.dbTop, level));
        }
        const auto opacity = v.sliceOpacity (peak, record.age, view.getFade(), view.getIntensity());
        // The box is in the geometry's own units, so its corners are scaled and offset to screen
        // positions. The gradient runs from the top left to the bottom right corner and stays in
        // place from slice to slice; only the opacity differs.
        juce::ColourGradient gradient (Palette::get (Palette::spectrum0).withAlpha (opacity), gm.scale * b.getX() + gm.offsetX, gm.scale * b.getY() + gm.offsetY, Palette::get (Palette::spectrum7).withAlpha (opacity), gm.scale * b.getRight() + gm.offsetX, gm.scale * b.getBottom() + gm.offsetY, false);
        // Every stop carries the slice's opacity, since the colours are the only place it is
        // applied. A stop without it would show as an opaque band.
        for (const auto& [position, id] : { std::pair{ 0.16, Palette::spectrum1 }, { 0.33, Palette::spectrum2 }, { 0.5, Palette::spectrum3 }, { 0.67, Palette::spectrum4 }, { 0.8, Palette::spectrum5 }, { 0.9, Palette::accentPrimaryLight } })
            gradient.addColour (position, Palette::get (id).withAlpha (opacity));
        g.setGradientFill (gradient);
        g.strokePath (path, juce::PathStrokeType (0.45f, juce::PathStrokeType::mitered, juce::PathStrokeType::butt));
        lastCentre = record.centre;
        ++drawn;
    }
}

/** The largest difference of any premultiplied channel between two images of one size, and how
    many pixels differ by more than two levels. */
std::pair<int, int> spectrogramImageDifference (const juce::Image& a, const juce::Image& b)
{
    // Reads raw pixels of four bytes each, so both images must have the same size and a
    // four-channel format. Neither is checked here.
    const juce::Image::BitmapData da (a, juce::Image::BitmapData::readOnly);
    const juce::Image::BitmapData db (b, juce::Image::BitmapData::readOnly);
    int largest = 0, count = 0;
    for (int y = 0; y < a.getHeight(); ++y)
        for (int x = 0; x < a.getWidth(); ++x)
        {
            const auto* pa = da.getPixelPointer (x, y);
            const auto* pb = db.getPixelPointer (x, y);
            // Takes the worst of the four channels first, so a pixel counts once however many of
            // its channels differ.
            int pixelLargest = 0;
            for (int c = 0; c < 4; ++c)
                pixelLargest = juce::jmax (pixelLargest, std::abs ((int) pa[c] - (int) pb[c]));
            largest = juce::jmax (largest, pixelLargest);
            count += pixelLargest > 2 ? 1 : 0;
        }
    return { largest, count };
}
} // namespace

TEST (SpectrogramComponent, SlicesDrawnThroughTheirLayerLookLikeEachStrokedWithItsOwnGradient)
{
    SpectrogramTestTree tree;
    SpectrogramComponent view;
    view.attachToParameters (tree.state);
    view.setSampleRate (48000.0);
    // 400 rows exceed the default history of 360, so the first cases draw a full history.
    pushSpectrogramNoise (view, 400 * 768);

    struct Case
    {
        const char* name;
        int width, height;
        std::function<void()> set;
    };
    // The settings add up from case to case. The last one therefore switches the projection back
    // but keeps the placement, fade, intensity and slice count of the one before.
    const Case cases[] = {
        { "default view and size", 340, 250, [] {} },
        { "a lone tile's size", 738, 552, [] {} },
        { "classic, no grid, faint and few", 500, 320, [&]
          {
              tree.set ("spectrogram_projection", 0);
              tree.set ("spectrogram_placement", 3);
              tree.set ("spectrogram_fade", 0);
              tree.set ("spectrogram_intensity", 0);
              tree.set ("spectrogram_slices", 0);
          } },
        { "turned, short history", 420, 300, [&]
          {
              tree.set ("spectrogram_projection", 1);
              tree.set ("spectrogram_yaw", 40);
              tree.set ("spectrogram_roll", 30);
              tree.set ("spectrogram_history", 2);
          } },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        c.set();
        view.setSize (c.width, c.height);
        std::vector<float> rows;
        // Copies the rows the view itself may draw, at most the history length: 360 by default and
        // 60 in the last case, where the history index is 2.
        const auto rowCount = view.getHistory().copyNewest (view.getHistoryLength(), rows);
        ASSERT_GT (rowCount, 1);

        const auto drawn = WidgetTest::renderOwnPaint (view);
        ASSERT_GT (view.getSlicesDrawnInLastPaint(), 1);

        // The same view without rows, then every slice stroked on its own over it.
        SpectrogramComponent still;
        // Attaching reads the current settings from the same tree, so this view draws the same
        // background, grid and labels and differs only in having no rows.
        still.attachToParameters (tree.state);
        still.setSize (c.width, c.height);
        auto expected = WidgetTest::renderOwnPaint (still);
        {
            // The inner braces end the Graphics object before the image is read, so that all
            // drawing has reached it.
            juce::Graphics g (expected);
            strokeEachSliceWithItsGradient (view, rows, rowCount, g);
        }

        const auto [largest, differing] = spectrogramImageDifference (drawn, expected);
        // Where a hundred slices overlap, the roundings of eight-bit blending add up to a few levels.
        const auto covered = spectrogramImageDifference (drawn, WidgetTest::renderOwnPaint (still)).second;
        // For 340 by 250 this asks for more than 4250 pixels. Without it two empty pictures would
        // pass the comparison.
        EXPECT_GT (covered, c.width * c.height / 20) << "the slices are there";
        EXPECT_LE (largest, 8) << "only rounding apart";
        EXPECT_LT (differing, covered / 10) << "most slice pixels within two levels";
    }
}

TEST (SpectrogramComponent, ANewFrameRepaintsOnlyWhereTheSlicesWereAndAreAndPaintsReuseThem)
{
    SpectrogramTestTree tree;
    SpectrogramComponent view;
    view.attachToParameters (tree.state);
    view.setClock ([]
                   { return 0.0; }); // drawings cost no time, so none waits
    view.setSize (500, 360);
    view.setSampleRate (48000.0);
    pushSpectrogramNoise (view, 40 * 768);
    // Shows the waiting rows and paints once, so that the count and bounds noted next belong to a
    // finished state and what follows can be measured against it.
    view.refreshIfNewFrame();
    WidgetTest::renderOwnPaint (view);
    const auto renders = view.getSliceLayerRenderCount();
    const auto before = view.getSliceBounds();
    ASSERT_FALSE (before.isEmpty());

    // The view owns this object once it is set as its cached image, so it is not deleted here, and
    // the pointer may not be used after the image is taken away at the end.
    auto* areas = new RepaintAreas();
    view.setVisible (true); // a hidden component asks for no repaint
    view.setCachedComponentImage (areas);
    // Forgets the repaints caused by the set-up, so that just those of the next frame are counted.
    areas->reset();

    // A new row: the slices are drawn anew once, and only where they were and now are repaints.
    pushSpectrogramNoise (view, 768, 9);
    ASSERT_TRUE (view.refreshIfNewFrame());
    EXPECT_EQ (view.getSliceLayerRenderCount(), renders + 1);
    const auto after = view.getSliceBounds();
    EXPECT_NE (after, before) << "the slices moved back by a row";
    EXPECT_FALSE (areas->all);
    ASSERT_EQ (areas->areas.size(), 1u);
    // A single rectangle has to cover the old and the new place. With the new one alone, parts of
    // the old slices would stay on screen where they moved away.
    EXPECT_EQ (areas->areas.front(), before.getUnion (after));
    // The row starts 3 pixels below the top edge, so its height plus 3 covers all of it.
    const auto header = juce::Rectangle<int> (0, 0, view.getWidth(), SpectrogramComponent::computeHeaderLayout (view.getWidth(), view.getHeight()).rowHeight + 3);
    EXPECT_FALSE (areas->areas.front().intersects (header)) << "the header row stays";
    EXPECT_LT (areas->areas.front().getWidth() * areas->areas.front().getHeight(), view.getWidth() * view.getHeight() / 2);

    // Paints for anything else reuse the slices; what they depend on draws them again.
    WidgetTest::renderOwnPaint (view);
    view.refreshTheme();
    WidgetTest::renderOwnPaint (view);
    EXPECT_EQ (view.getSliceLayerRenderCount(), renders + 1) << "a theme change colours the same slices";
    EXPECT_FALSE (view.refreshIfNewFrame()) << "no new row";
    EXPECT_EQ (view.getSliceLayerRenderCount(), renders + 1);
    // Fade changes each slice's opacity and so cannot be met by recolouring; size changes the
    // geometry, and clearing takes the rows away. Each must cost exactly one new drawing at the
    // next paint.
    tree.set ("spectrogram_fade", 3);
    WidgetTest::renderOwnPaint (view);
    EXPECT_EQ (view.getSliceLayerRenderCount(), renders + 2) << "another fade";
    view.setSize (520, 360);
    WidgetTest::renderOwnPaint (view);
    EXPECT_EQ (view.getSliceLayerRenderCount(), renders + 3) << "another size";
    view.clearHistory();
    WidgetTest::renderOwnPaint (view);
    EXPECT_EQ (view.getSliceLayerRenderCount(), renders + 4) << "rows gone";
    EXPECT_TRUE (view.getSliceBounds().isEmpty());

    // Removes and deletes the recorder while the view is still whole, so that it gets no calls
    // during destruction.
    view.setCachedComponentImage (nullptr);
}

TEST (SpectrogramComponent, SlicesCostingMoreThanAQuarterOfTheTickShowNewRowsAtFewerTicks)
{
    SpectrogramTestTree tree;
    SpectrogramComponent view;
    view.attachToParameters (tree.state);
    view.setSize (500, 360);
    view.setSampleRate (48000.0);
    double now = 0.0, readingTakes = 0.0;
    // Returns the time before moving it on, so a drawing timed by two readings appears to take
    // exactly readingTakes. The lambda refers to the local variables, so the test can make drawing
    // dear or cheap at any point.
    view.setClock ([&]
                   {
                       const auto t = now;
                       now += readingTakes;
                       return t; });
    pushSpectrogramNoise (view, 40 * 768);

    // Ticks 55 ms apart, each after a new row; returns which ticks drew the slices.
    const auto ticks = [&] (int count)
    {
        std::vector<bool> drew;
        for (int t = 0; t < count; ++t)
        {
            now += SpectrogramComponent::refreshIntervalMs;
            pushSpectrogramNoise (view, 768, 20u + (unsigned) t);
            const auto renders = view.getSliceLayerRenderCount();
            // True even when the drawing is put off: the return value says that a frame is
            // waiting, and the render count says whether the slices were drawn.
            EXPECT_TRUE (view.refreshIfNewFrame()) << "a frame is waiting to show";
            drew.push_back (view.getSliceLayerRenderCount() > renders);
        }
        return drew;
    };

    for (const auto drew : ticks (6))
        EXPECT_TRUE (drew) << "cheap slices: every tick";

    // Each reading of the clock now takes 30 ms, so a drawing, timed from its start to its end,
    // costs more than a quarter of the tick.
    readingTakes = 30.0;
    // A quarter of the 55 ms tick is 13.75 ms, well below the 30 a drawing now costs. Holding 30
    // ms to a quarter of the time takes 120 ms, more than two ticks. The limits on the count are
    // loose because the clock readings move the time on as well.
    const auto drew = ticks (12);
    const auto drawings = std::count (drew.begin(), drew.end(), true);
    EXPECT_GE (drawings, 3);
    EXPECT_LE (drawings, 8);
    for (size_t t = 1; t < drew.size(); ++t)
        EXPECT_FALSE (drew[t] && drew[t - 1]) << "a tick after a drawing waits: " << t;

    // The rows that waited show at the next drawing, and then nothing is left to show.
    readingTakes = 0.0;
    // A long gap ends any wait still running. No audio is pushed here, so the one drawing that
    // follows can only be for rows held back earlier.
    now += 1000.0;
    const auto renders = view.getSliceLayerRenderCount();
    EXPECT_TRUE (view.refreshIfNewFrame());
    EXPECT_EQ (view.getSliceLayerRenderCount(), renders + 1);
    EXPECT_FALSE (view.refreshIfNewFrame());
}
