// What the analyser views cost when nothing changes: each asks for a repaint only when what it shows
// changed, asks for none while nothing arrives or once steady silence has settled, puts its timer to
// sleep after a tick with nothing to do and wakes it when something arrives that shows, and ticks
// not at all while it is not on screen. Repaint requests are counted where they reach the view;
// ticks are called by hand, so nothing here depends on timing.

#include "AnalyserTestSupport.h"
#include "WaveformTestSupport.h"

#include "support/OnScreen.h"
#include "support/RepaintCounter.h"
#include "ui/analysers/SharedFftContainer.h"
#include "ui/analysers/SharedPolarLevelContainer.h"
#include "ui/analysers/SharedPolarSampleContainer.h"
#include "ui/analysers/SharedSpectrogramContainer.h"
#include "ui/analysers/SharedVectorscopeContainer.h"
#include "ui/theme/ThemeManager.h"
#include "ui/widgets/WidgetTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>

namespace
{
/** One view as the tests drive it: a pair in, a tick of the timer that repaints it, and the
    component whose repaint requests count. */
struct ViewUnderTest
{
    const char* name;
    std::function<void (float, float)> push;
    std::function<void()> tick;
    juce::Component* counted = nullptr;
    juce::Timer* timer = nullptr; // the timer that sleeps and wakes
};

/** Every view kind in a container of its own inside one parent, fed and ticked by hand. */
struct Views
{
    AnalyserTest::MainTree tree;
    juce::Component parent;
    SharedVectorscopeContainer vectorscope{ tree.state, false };
    SharedPolarSampleContainer polarSample{ tree.state, false };
    SharedPolarLevelContainer polarLevel{ tree.state, false };
    SharedFftContainer fft{ tree.state, false };
    SharedSpectrogramContainer spectrogram{ tree.state, false };
    AnalyserTest::ManualClock clock; // the side displays' smoothing counts 16 ms per tick

    Views()
    {
        polarLevel.polarityLineDisplay.setClock (clock.source());
        polarLevel.stereoBalanceDisplay.setClock (clock.source());
        parent.setSize (500, 300);
        for (auto* c : std::initializer_list<juce::Component*>{ &vectorscope, &polarSample, &polarLevel, &fft, &spectrogram })
        {
            parent.addAndMakeVisible (*c);
            c->setBounds (parent.getLocalBounds());
        }
        vectorscope.vectorscopeComponent.setActive (true);
        polarSample.polarSampleComponent.setActive (true);
        fft.getFftComponent().setActive (true);
        spectrogram.spectrogram.setActive (true);
        fft.getFftComponent().setSampleRate (48000.0);
        spectrogram.spectrogram.setSampleRate (48000.0);
        spectrogram.spectrogram.setClock (clock.source()); // its drawings cost no time: none waits
    }

    std::vector<ViewUnderTest> all()
    {
        auto& scope = vectorscope.vectorscopeComponent;
        auto& sample = polarSample.polarSampleComponent;
        auto& level = polarLevel.polarLevelComponent;
        auto& spectrum = fft.getFftComponent();
        auto& rows = spectrogram.spectrogram;
        return {
            { "vectorscope", [&scope] (float l, float r)
              { scope.pushSample (l, r); },
              [&scope]
              { scope.timerCallback(); },
              &scope, &scope },
            { "polar sample", [&sample] (float l, float r)
              { sample.pushSample (l, r); },
              [&sample]
              { sample.timerCallback(); },
              &sample, &sample },
            { "polar level", [&level] (float l, float r)
              { level.pushSample (l, r); },
              [&level]
              { level.timerCallback(); },
              &level, &level },
            { "fft", [&spectrum] (float l, float r)
              { spectrum.pushSample (l, r); },
              [&spectrum]
              { spectrum.timerCallback(); },
              &spectrum, &spectrum },
            { "spectrogram", [&rows] (float l, float r)
              { rows.pushSample (l, r); },
              [&rows]
              { rows.timerCallback(); },
              &rows, &rows },
            { "side displays", [this] (float l, float r)
              {
                  polarLevel.polarityLineDisplay.pushSample (l, r);
                  polarLevel.stereoBalanceDisplay.pushSample (l, r);
              },
              [this]
              {
                  clock.nowMs += 16.0;
                  polarLevel.timerCallback();
              },
              &polarLevel, &polarLevel },
        };
    }
};

/** A 48-kHz tick's worth (16 ms) of a signal into a view, then one tick. */
constexpr int pairsPerTick = 768;

void runTicks (ViewUnderTest& v, int ticks, float gain, int& index)
{
    for (int t = 0; t < ticks; ++t)
    {
        for (int i = 0; i < pairsPerTick; ++i, ++index)
        {
            const auto s = gain * std::sin (0.031f * (float) index);
            v.push (s, 0.6f * s + 0.2f * gain * std::sin (0.17f * (float) index));
        }
        v.tick();
    }
}
} // namespace

TEST (AnalyserRepaints, NothingArrivingOrSettledSilenceAsksForNoRepaint)
{
    Views views;
    for (auto& v : views.all())
    {
        SCOPED_TRACE (v.name);
        v.tick(); // a first tick places what the view holds for its size
        RepaintCounter repaints (*v.counted);
        int index = 0;

        // Nothing arrives (no audio device): no tick asks for anything.
        for (int t = 0; t < 20; ++t)
            v.tick();
        EXPECT_EQ (repaints.get(), 0);

        // A signal shows.
        runTicks (v, 40, 0.5f, index);
        EXPECT_GT (repaints.get(), 0);

        // Steady silence: once the picture has come to rest (decays, smoothing and the rows or
        // points of the signal scrolled away), further silence asks for nothing.
        runTicks (v, 2000, 0.0f, index);
        repaints.reset();
        runTicks (v, 30, 0.0f, index);
        EXPECT_EQ (repaints.get(), 0);

        // Nothing arriving after a signal: the last picture comes to rest (holds may still fall)
        // and then stands, unrepainted.
        runTicks (v, 10, 0.5f, index);
        for (int t = 0; t < 1000; ++t)
            v.tick();
        repaints.reset();
        for (int t = 0; t < 20; ++t)
            v.tick();
        EXPECT_EQ (repaints.get(), 0);
    }
}

TEST (AnalyserRepaints, TheWaveformRepaintsForNewColumnsAndNotForSteadyFloor)
{
    WaveformTest::ViewRig rig;
    auto& view = *rig.view;
    const auto tickAndCount = [&] (int ticks)
    {
        auto asked = 0;
        for (int t = 0; t < ticks; ++t)
        {
            view.timerCallback();
            asked += view.repaintIfWanted() ? 1 : 0;
        }
        return asked;
    };

    rig.drain();
    tickAndCount (2);
    EXPECT_EQ (tickAndCount (20), 0) << "no records: nothing to repaint";

    rig.write (3 * WaveformBlockAccumulator::recordsPerColumn, 0.5f, 0.5f);
    // The view paces how soon it shows the columns it read, so a slow run may show them over
    // more than one tick; never more repaints than there were new columns.
    const auto shown = tickAndCount (3);
    EXPECT_GE (shown, 1) << "new columns: a repaint";
    EXPECT_LE (shown, 3);

    // Silence until every column shown is the floor: after that, further floor columns scroll
    // nothing visible.
    rig.pushColumns (200, 0.0f, 0.0f);
    tickAndCount (2);
    rig.write (5 * WaveformBlockAccumulator::recordsPerColumn, 0.0f, 0.0f);
    EXPECT_EQ (tickAndCount (10), 0);

    // A control that changes the picture asks for one.
    view.getInputButton().setToggleState (!view.getInputButton().getToggleState(), juce::sendNotificationSync);
    EXPECT_EQ (tickAndCount (5), 1);
}

TEST (AnalyserRepaints, TimersSleepWhenIdleWakeOnWhatShowsAndStopOffScreen)
{
    Views views;
    const OnScreen shown (views.parent);
    for (auto& v : views.all())
    {
        SCOPED_TRACE (v.name);
        int index = 0;
        for (int t = 0; t < 10 && v.timer->isTimerRunning(); ++t)
            v.tick(); // what was set up shows
        EXPECT_FALSE (v.timer->isTimerRunning()) << "nothing has arrived";

        runTicks (v, 1, 0.5f, index);
        for (int i = 0; i < 2 * pairsPerTick; ++i, ++index)
            v.push (0.5f * std::sin (0.02f * (float) index), 0.2f);
        EXPECT_TRUE (v.timer->isTimerRunning()) << "what shows wakes it";

        views.parent.setVisible (false);
        EXPECT_FALSE (v.timer->isTimerRunning()) << "off screen";
        views.parent.setVisible (true);
        EXPECT_TRUE (v.timer->isTimerRunning()) << "back on screen with something to show";

        // Left alone, it shows what came, lets any decay run out and then sleeps.
        for (int t = 0; t < 2000 && v.timer->isTimerRunning(); ++t)
            v.tick();
        EXPECT_FALSE (v.timer->isTimerRunning()) << "asleep once nothing changes";
    }
}

TEST (AnalyserRepaints, ThemeChangesDrawTheCachedLayersAgain)
{
    WaveformTest::ViewRig rig;
    SpectrogramComponent spectrogram;
    spectrogram.setSize (400, 260);
    const auto renders = [&]
    {
        WidgetTest::renderOwnPaint (*rig.view);
        WidgetTest::renderOwnPaint (spectrogram);
        return std::pair{ rig.view->getStaticLayerRenderCount(), spectrogram.getStaticLayerRenderCount() };
    };

    const auto first = renders();
    EXPECT_EQ (renders(), first) << "a repaint draws from the images";

    // A theme change recolours the palette and refreshes the views: both layers are drawn again,
    // in either direction.
    auto& theme = Theme::ThemeManager::getInstance();
    const auto original = theme.getSeeds();
    auto light = original;
    light.backgroundBase = juce::Colour (0xFFF2F0F5);
    light.sunlightPanelBacking = true;
    for (const auto& seeds : { light, original })
    {
        theme.setSeeds (seeds);
        rig.view->refreshTheme();
        spectrogram.refreshTheme();
        const auto before = renders();
        EXPECT_EQ (renders(), before);
        EXPECT_GT (before.first, first.first);
        EXPECT_GT (before.second, first.second);
    }
    theme.setSeeds (original);
}
