// The spectrogram's geometry without painting: the tilted frequency axis, the two projections,
// fitting the box into the plot, choosing slices and merging columns.

#include "ui/analysers/SpectrogramView.h"
#include "ui/analysers/SpectrogramAnalysis.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{
SpectrogramView::Geometry spectrogramTestGeometry (const SpectrogramView& view, float depthExtent = 2.0056f)
{
    return view.computeGeometry ({ 4.0f, 35.0f, 332.0f, 185.0f }, 200, 77, depthExtent, 1.0f, 12.0f);
}
} // namespace

TEST (SpectrogramView, TiltMovesOneKilohertzAlongTheAxisAndKeepsTheEnds)
{
    struct Case
    {
        float tilt, oneKilohertz;
    };
    for (const auto c : { Case{ 0.0f, 0.35f }, Case{ 1.0f, 0.05f }, Case{ -1.0f, 0.69f }, Case{ 0.5f, 0.18f } })
    {
        SpectrogramView view;
        view.frequencyTilt = c.tilt;
        EXPECT_NEAR (view.frequencyToX (1000.0f), c.oneKilohertz, 1.0e-4f) << c.tilt;
        EXPECT_NEAR (view.frequencyToX (20.0f), 0.0f, 1.0e-6f) << c.tilt;
        EXPECT_NEAR (view.frequencyToX (20000.0f), 1.0f, 1.0e-5f) << c.tilt;

        // Monotonic, so grid lines and slices never fold back.
        auto previous = -1.0f;
        for (auto f = 20.0f; f <= 20000.0f; f *= 1.05f)
        {
            const auto x = view.frequencyToX (f);
            ASSERT_GE (x, previous) << f << " at tilt " << c.tilt;
            previous = x;
        }
    }

    SpectrogramView view;
    for (const auto bad : { 0.0f, -5.0f, std::nanf (""), INFINITY })
        EXPECT_EQ (view.frequencyToX (bad), 0.0f) << bad;
    EXPECT_EQ (view.frequencyToX (5.0f), 0.0f);
    EXPECT_EQ (view.frequencyToX (90000.0f), 1.0f);
}

TEST (SpectrogramView, HeightForLevelRunsFromTheFloorDownToTheTop)
{
    SpectrogramView view;
    view.dbFloor = -80.0f;
    EXPECT_FLOAT_EQ (view.heightForLevel (-80.0f, 100.0f), 100.0f);
    EXPECT_FLOAT_EQ (view.heightForLevel (0.0f, 100.0f), 0.0f);
    EXPECT_FLOAT_EQ (view.heightForLevel (-20.0f, 100.0f), 25.0f);
    EXPECT_FLOAT_EQ (view.heightForLevel (-200.0f, 100.0f), 100.0f);
    EXPECT_FLOAT_EQ (view.heightForLevel (10.0f, 100.0f), 0.0f);
    EXPECT_FLOAT_EQ (view.heightForLevel (std::nanf (""), 100.0f), 100.0f);
}

TEST (SpectrogramView, ProjectionsPlacePointsAsTheirCamerasSeeThem)
{
    SpectrogramView view;
    view.depth = 100.0f;

    // Classic: depth shifts left by the yaw's sine and up by the pitch's.
    view.trueProjection = false;
    view.yaw = 30.0f;
    view.pitch = 90.0f;
    auto gm = spectrogramTestGeometry (view);
    auto p = view.projectPoint (gm, 0.5f, -50.0f, 1.5f);
    EXPECT_NEAR (p.x, 100.0f - 100.0f * 1.5f * 0.5f, 1.0e-3f);
    EXPECT_NEAR (p.y, 38.5f - 77.0f - 150.0f, 1.0e-3f);
    EXPECT_FLOAT_EQ (p.z, 1.5f);

    // True 3D, head on: a point at the pivot's depth is only moved by its distance to the pivot
    // times the camera factor; one nearer the camera is magnified.
    view.trueProjection = true;
    view.yaw = 0.0f;
    view.pitch = 0.0f;
    view.roll = 0.0f;
    gm = spectrogramTestGeometry (view, 2.0f);
    const auto c = gm.cameraDistance;
    EXPECT_NEAR (c, 200.0f * 2.9f / 1.15f, 1.0e-2f);      // radius: max((200 + 77) / 2, 2 * 100)
    p = view.projectPoint (gm, 1.0f, view.dbFloor, 1.0f); // Z = pivot Z = 100
    const auto k = c / (c + 100.0f);
    EXPECT_NEAR (p.x, k * 200.0f, 1.0e-3f);
    EXPECT_NEAR (p.y, 0.0f, 1.0e-3f); // the floor; levels rise towards negative y
    EXPECT_NEAR (p.z, 100.0f, 1.0e-3f);
    EXPECT_NEAR (view.projectPoint (gm, 1.0f, view.dbTop, 1.0f).y, -k * 77.0f, 1.0e-3f);

    // Half a turn of roll turns the picture upside down around the pivot.
    view.roll = 180.0f;
    gm = spectrogramTestGeometry (view, 2.0f);
    p = view.projectPoint (gm, 1.0f, view.dbFloor, 1.0f);
    EXPECT_NEAR (p.x, 0.0f, 1.0e-3f);
    EXPECT_NEAR (p.y, -k * 77.0f, 1.0e-3f);

    // From the front corner the pivot sits at the origin.
    view.roll = 0.0f;
    view.placement = SpectrogramView::frontAnchor;
    gm = spectrogramTestGeometry (view, 2.0f);
    p = view.projectPoint (gm, 0.0f, view.dbFloor, 0.0f);
    EXPECT_NEAR (p.x, 0.0f, 1.0e-4f);
    EXPECT_NEAR (p.y, 0.0f, 1.0e-4f);
}

TEST (SpectrogramView, TheBoxIsScaledToFitAndCentredInThePlot)
{
    SpectrogramView view;
    for (const auto projection : { true, false })
    {
        view.trueProjection = projection;
        const auto gm = spectrogramTestGeometry (view);
        // Margin 4, label gutter 48: the box may use x 48..332 and y 39..216.
        const juce::Rectangle<float> screen (gm.scale * gm.boxBounds.getX() + gm.offsetX, gm.scale * gm.boxBounds.getY() + gm.offsetY, gm.scale * gm.boxBounds.getWidth(), gm.scale * gm.boxBounds.getHeight());
        EXPECT_NEAR (screen.getCentreX(), 48.0f + 284.0f / 2.0f, 1.0e-2f) << projection;
        EXPECT_NEAR (screen.getCentreY(), 39.0f + 177.0f / 2.0f, 1.0e-2f) << projection;
        EXPECT_TRUE (std::abs (screen.getWidth() - 284.0f) < 0.01f || std::abs (screen.getHeight() - 177.0f) < 0.01f) << projection;
        EXPECT_LE (screen.getWidth(), 284.01f);
        EXPECT_LE (screen.getHeight(), 177.01f);
    }

    // A floor under -100 dB keeps the box (and its labels) at -100.
    view.dbFloor = -120.0f;
    const auto gm = spectrogramTestGeometry (view);
    EXPECT_EQ (gm.floorDb, -100.0f);
    EXPECT_EQ (view.axisLevels (gm.floorDb), (std::vector<float>{ 0, -20, -40, -60, -80, -100 }));
    EXPECT_EQ (view.gridLevels().back(), -120.0f);
}

TEST (SpectrogramView, AxisLevelsEndOnTheFloorAndGridLevelsStepFromZero)
{
    SpectrogramView view;
    view.dbFloor = -50.0f;
    EXPECT_EQ (view.axisLevels (-50.0f), (std::vector<float>{ 0, -20, -40, -50 }));
    EXPECT_EQ (view.gridLevels(), (std::vector<float>{ 0, -20, -40 }));
    view.dbTop = -1.0f;
    view.dbFloor = -2.0f;
    EXPECT_EQ (view.axisLevels (-2.0f), (std::vector<float>{ -1, -2 }));
    view.dbFloor = 3.0f;
    view.dbTop = 4.0f;
    EXPECT_TRUE (view.gridLevels().empty());
}

TEST (SpectrogramView, SlicesSpreadOverTheRowsAndComeFarthestFirst)
{
    SpectrogramView view;
    const auto gm = spectrogramTestGeometry (view);
    std::vector<SpectrogramView::SliceRecord> records;

    view.sliceRecords (gm, 100, 160, records);
    ASSERT_EQ (records.size(), 100u);
    std::vector<int> rows;
    for (const auto& r : records)
        rows.push_back (r.row);
    std::sort (rows.begin(), rows.end());
    for (int i = 0; i < 100; ++i)
        ASSERT_EQ (rows[(size_t) i], i);

    view.sliceRecords (gm, 360, 160, records);
    ASSERT_EQ (records.size(), 160u);
    for (size_t i = 1; i < records.size(); ++i)
        ASSERT_GE (records[i - 1].depthKey, records[i].depthKey);
    const auto newest = std::find_if (records.begin(), records.end(), [] (const auto& r)
                                      { return r.row == 359; });
    ASSERT_NE (newest, records.end());
    EXPECT_EQ (newest->age, 0.0f);
    const auto oldest = std::find_if (records.begin(), records.end(), [] (const auto& r)
                                      { return r.row == 0; });
    ASSERT_NE (oldest, records.end());
    EXPECT_NEAR (oldest->age, 359.0f / 179.0f, 1.0e-5f);

    // One row: one slice, at age 0.
    view.sliceRecords (gm, 1, 160, records);
    ASSERT_EQ (records.size(), 1u);
    EXPECT_EQ (records[0].row, 0);
    EXPECT_EQ (records[0].age, 0.0f);
}

TEST (SpectrogramView, ColumnsMergeToAboutOnePerPixelAndKeepPeaks)
{
    SpectrogramView view;
    const auto gm = spectrogramTestGeometry (view);
    std::vector<int> starts;
    std::vector<float> positions;
    view.columns (gm, 512, starts, positions);

    const auto front = view.projectToScreen (gm, 0.0f, gm.floorDb, 0.0f).getDistanceFrom (view.projectToScreen (gm, 1.0f, gm.floorDb, 0.0f));
    ASSERT_GT (front, 20.0f);
    const auto step = 512 / juce::jlimit (2, 512, (int) std::nearbyint (front) + 1);
    EXPECT_EQ (starts.size(), (size_t) ((511 / step) + 1));
    EXPECT_EQ (positions.front(), 0.0f);
    for (size_t i = 1; i < positions.size(); ++i)
        ASSERT_GT (positions[i], positions[i - 1]);

    std::vector<float> row (512, -90.0f);
    row[301] = -12.0f;
    float loudest = -200.0f;
    for (size_t i = 0; i < starts.size(); ++i)
        loudest = std::max (loudest, SpectrogramView::columnPeak (row.data(), 512, starts, i));
    EXPECT_EQ (loudest, -12.0f);

    // The last column runs to the end of the row.
    row[511] = -3.0f;
    EXPECT_EQ (SpectrogramView::columnPeak (row.data(), 512, starts, starts.size() - 1), -3.0f);

    view.columns (gm, 1, starts, positions);
    EXPECT_TRUE (starts.empty());
}

TEST (SpectrogramView, ColumnsSitAtTheFrequenciesTheirBinsWereAnalysedAt)
{
    SpectrogramView view;
    const auto gm = spectrogramTestGeometry (view);
    std::vector<int> starts;
    std::vector<float> positions;

    // The analysis' own row, merged to about a column per pixel: each column starts where its
    // first bin was analysed.
    SpectrogramAnalysis analysis;
    const auto bins = analysis.getDisplayBins();
    view.columns (gm, bins, starts, positions);
    ASSERT_EQ (starts.size(), positions.size());
    ASSERT_GE (starts.size(), 2u);
    for (size_t i = 0; i < starts.size(); ++i)
        ASSERT_FLOAT_EQ (positions[i], view.frequencyToX (analysis.displayFrequency (starts[i]))) << starts[i];

    // A row short enough for a column per bin: the top bin lies under 20 kHz, not on the edge.
    view.columns (gm, 8, starts, positions);
    ASSERT_EQ (starts.size(), 8u);
    EXPECT_FLOAT_EQ (positions.back(), view.frequencyToX (20.0f * std::pow (1000.0f, 7.0f / 8.0f)));
    EXPECT_LT (positions.back(), 0.99f);
}

TEST (SpectrogramView, SliceOpacityFollowsLevelAndAge)
{
    SpectrogramView view;
    struct Case
    {
        float peak, age, fade, intensity, opacity;
    };
    for (const auto c : {
             Case{ 0.0f, 0.0f, 1.0f, 1.0f, 0.96f },     // loud and new: the ceiling
             Case{ -50.0f, 0.0f, 1.0f, 1.0f, 0.66f },   // half way up
             Case{ -50.0f, 0.08f, 1.0f, 1.0f, 0.561f }, // 85 % at 0.08 units
             Case{ -50.0f, 1.0f, 0.5f, 1.0f, 0.33f },   // the back fades to fade
             Case{ -50.0f, 5.0f, 0.5f, 1.0f, 0.33f },   // no further
             Case{ -100.0f, 1.0f, 0.05f, 1.0f, 0.1f },  // the floor
             Case{ -50.0f, -1.0f, 1.0f, 0.0f, 0.16f },  // no intensity, negative age: full brightness
         })
        EXPECT_NEAR (view.sliceOpacity (c.peak, c.age, c.fade, c.intensity), c.opacity, 1.0e-3f) << c.peak << " " << c.age;
}
