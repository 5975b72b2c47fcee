// The peak callouts of the waveform view: the pick-up band, the spacing between labels, when the
// oldest of three gives way, when a marker is dropped, how a marker fades near the left edge,
// and the callouts a running view places on its output trace.

#include "WaveformTestSupport.h"

#include "ui/analysers/WaveformPeakMarkers.h"
#include "ui/widgets/WidgetTestSupport.h"

#include <gtest/gtest.h>

namespace
{
// 1,000 columns per second and the default window: 4,980 columns, a millisecond each.
constexpr double markerTestRate = 1000.0;
constexpr double markerTestWindow = 4.98;

/** A rising slope (no local maximum) with spikes at the given ages (seconds before the newest). */
std::vector<float> markerTestSlice (std::initializer_list<std::pair<double, float>> spikes)
{
    std::vector<float> slice (4980);
    for (size_t i = 0; i < slice.size(); ++i)
        slice[i] = -40.0f + 0.001f * (float) i;
    for (const auto& [age, db] : spikes)
        slice[slice.size() - 1 - (size_t) std::llround (age * markerTestRate)] = db;
    return slice;
}

WaveformPeakMarkers::Frame markerTestFrame (int pushCount)
{
    return { pushCount, 0, markerTestRate, markerTestWindow };
}

int markerTestActive (const WaveformPeakMarkers& markers)
{
    int n = 0;
    for (const auto& m : markers.slots())
        n += m.active ? 1 : 0;
    return n;
}
} // namespace

TEST (WaveformPeakMarkers, PeaksArePickedUpBetweenFiveAndTwentyFivePercentOfTheWindow)
{
    struct Case
    {
        double age;
        bool picked;
    };
    for (const auto c : { Case{ 0.10, false }, Case{ 0.248, false }, Case{ 0.250, true }, Case{ 1.0, true }, Case{ 1.244, true }, Case{ 1.246, false }, Case{ 3.0, false } })
    {
        WaveformPeakMarkers markers;
        markers.update (markerTestFrame (4980), markerTestSlice ({ { c.age, -3.0f } }));
        EXPECT_EQ (markerTestActive (markers), c.picked ? 1 : 0) << c.age;
        if (c.picked)
        {
            const auto& m = markers.slots()[0];
            EXPECT_FLOAT_EQ (m.valueDb, -3.0f);
            EXPECT_NEAR (m.ageSeconds, c.age, 1.0e-9);
            EXPECT_EQ (m.column, 4979 - (int) std::llround (c.age * markerTestRate));
        }
    }
}

TEST (WaveformPeakMarkers, NearbyPeaksShareOneLabelAndTheHigherWins)
{
    // 0.3 s apart is closer than 0.07 x 4.98 = 0.3486 s.
    WaveformPeakMarkers markers;
    markers.update (markerTestFrame (4980), markerTestSlice ({ { 0.5, -10.0f }, { 0.8, -5.0f } }));
    ASSERT_EQ (markerTestActive (markers), 1);
    EXPECT_FLOAT_EQ (markers.slots()[0].valueDb, -5.0f);

    // Labelled first, kept: a higher peak arriving 0.3 s later gets no label of its own.
    WaveformPeakMarkers first;
    first.update (markerTestFrame (4980), markerTestSlice ({ { 0.3, -10.0f } }));
    ASSERT_EQ (markerTestActive (first), 1);
    // 600 columns later the first one is 0.9 s old; the new peak is 0.6 s old.
    first.update (markerTestFrame (5580), markerTestSlice ({ { 0.9, -10.0f }, { 0.6, -1.0f } }));
    EXPECT_EQ (markerTestActive (first), 1);
    EXPECT_FLOAT_EQ (first.slots()[0].valueDb, -10.0f);
    EXPECT_NEAR (first.slots()[0].ageSeconds, 0.9, 1.0e-9);

    // Five candidates at most are considered, best first.
    WaveformPeakMarkers many;
    many.update (markerTestFrame (4980), markerTestSlice ({ { 0.3, -9.0f }, { 0.4, -8.0f }, { 0.5, -7.0f }, { 0.6, -6.0f }, { 0.7, -5.0f }, { 0.8, -4.0f }, { 0.9, -3.0f } }));
    ASSERT_EQ (many.lastCandidates().size(), 5u);
    EXPECT_FLOAT_EQ (many.lastCandidates().front().valueDb, -3.0f);
    EXPECT_FLOAT_EQ (many.lastCandidates().back().valueDb, -7.0f);
}

TEST (WaveformPeakMarkers, TheOldestOfThreeGivesWayOnlyNearTheLeftEdgeAndIsDroppedAfterIt)
{
    const auto withThree = [] (double oldestAge)
    {
        WaveformPeakMarkers markers;
        auto& slots = markers.slots();
        slots[0] = { true, -6.0f, 2.0, 0 };
        slots[1] = { true, -6.0f, oldestAge, 0 };
        slots[2] = { true, -6.0f, 3.0, 0 };
        return markers;
    };
    for (const auto [age, replaced] : { std::pair{ 4.7305, false }, std::pair{ 4.7315, true } })
    {
        auto markers = withThree (age);
        markers.place (markerTestFrame (4980), markerTestSlice ({ { 0.5, -1.0f } }));
        EXPECT_EQ (markers.slots()[1].valueDb == -1.0f, replaced) << age;
        EXPECT_EQ (markerTestActive (markers), 3);
    }

    // Ageing follows the columns pushed since; beyond the window + 0.25 s a marker is dropped.
    WaveformPeakMarkers markers;
    markers.slots()[0] = { true, -6.0f, 0.0, 1000 };
    markers.age (markerTestFrame (1000 + 1 + 5220));
    EXPECT_TRUE (markers.slots()[0].active);
    EXPECT_NEAR (markers.slots()[0].ageSeconds, 5.22, 1.0e-9);
    markers.age (markerTestFrame (1000 + 1 + 5240));
    EXPECT_FALSE (markers.slots()[0].active);

    // Scrolling back makes a marker younger again.
    WaveformPeakMarkers scrolled;
    scrolled.slots()[0] = { true, -6.0f, 0.0, 1000 };
    scrolled.age ({ 3001, 1500, markerTestRate, markerTestWindow });
    EXPECT_NEAR (scrolled.slots()[0].ageSeconds, 0.5, 1.0e-9);

    markers.reset();
    for (const auto& m : markers.slots())
    {
        EXPECT_FALSE (m.active);
        EXPECT_EQ (m.valueDb, -1000.0f);
        EXPECT_EQ (m.column, -1);
    }
}

TEST (WaveformPeakMarkers, MarkersFadeOutNearTheLeftEdge)
{
    struct Case
    {
        float fraction, opacity;
    };
    for (const auto c : { Case{ 0.5f, 1.0f }, Case{ 0.11f, 1.0f }, Case{ 0.1f, 1.0f }, Case{ 0.075f, 0.5f }, Case{ 0.05f, 0.0f }, Case{ 0.0f, -1.0f } })
    {
        const auto a = WaveformPeakMarkers::visibility (65.0f + c.fraction * 725.0f, 65.0f, 725.0f);
        if (c.opacity > 0.0f)
            EXPECT_NEAR (a, c.opacity, 1.0e-4f) << c.fraction;
        else
            EXPECT_LE (a, 0.0f) << c.fraction << ": not drawn";
    }
}

TEST (WaveformPeakMarkers, ARunningViewLabelsItsOutputPeaksAndDrawsThem)
{
    WaveformTest::ViewRig rig (1, 48000.0);
    auto& view = *rig.view;
    // A slowly falling output (no local maxima of its own) with one loud block every second
    // (46.875 columns per second).
    const auto quiet = [&rig] (int records)
    {
        for (int i = 0; i < records; ++i)
        {
            const auto level = 0.2f - 0.1f * (float) rig.next / 288000.0f;
            rig.ring->write (0.05f, 0.05f, level, level, 1.0f, 1.0f, rig.next++);
        }
    };
    for (int second = 0; second < 6; ++second)
    {
        quiet (20 * 1024);
        rig.write (1024, 0.05f, 0.7f);
        quiet (26 * 1024 - 1024 / 8);
        rig.drain();
    }
    int active = 0;
    for (const auto& m : view.getPeakMarkers().slots())
        if (m.active)
        {
            ++active;
            EXPECT_NEAR (m.valueDb, 20.0f * std::log10 (0.7f), 1.0e-3f);
        }
    EXPECT_EQ (active, 3) << "the three newest peaks are labelled";

    const auto first = WidgetTest::renderOwnPaint (view);
    EXPECT_GE (view.getLastPaint().markersDrawn, 3);

    // A label keeps its text and width while its peak travels: repaints measure nothing again
    // and draw the same labels.
    const auto measured = view.getMarkerLabelMeasureCount();
    EXPECT_EQ (measured, 3) << "one label per peak";
    for (int i = 0; i < 4; ++i)
    {
        const auto again = WidgetTest::renderOwnPaint (view);
        EXPECT_EQ (again.getPixelAt (400, 300), first.getPixelAt (400, 300));
    }
    EXPECT_EQ (view.getMarkerLabelMeasureCount(), measured);

    // Louder peaks take the slots over as the old ones leave: their labels are made for their
    // own value.
    for (int second = 0; second < 6; ++second)
    {
        quiet (20 * 1024);
        rig.write (1024, 0.05f, 0.9f);
        quiet (26 * 1024 - 1024 / 8);
        rig.drain();
    }
    WidgetTest::renderOwnPaint (view);
    EXPECT_EQ (view.getMarkerLabelMeasureCount(), measured + 3);

    // On a narrow plot the three labels, a second apart, would lie on one another: one is drawn
    // and the others are left out.
    view.setSize (180, view.getHeight());
    WidgetTest::renderOwnPaint (view);
    EXPECT_EQ (view.getLastPaint().markersDrawn, 1);
}
