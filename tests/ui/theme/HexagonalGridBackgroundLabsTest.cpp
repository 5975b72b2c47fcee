// The grey hexagon grid's flashes on a display record: none without a feed or before the hub has
// published; the level and reduction strengths at the given levels, smoothed quickly up and slowly
// down once per paint; and a record written by another thread while it paints.

#include "ui/theme/HexagonalGridBackgroundLabs.h"
#include "BackgroundTestSupport.h"
#include "analysis/VisualizationDisplayRecord.h"
#include "ui/widgets/WidgetTestSupport.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

using namespace BackgroundTest;

namespace
{
/** Publishes one metering block as the hub's metering thread does: values, then the ready flag. */
void publishHexMetering (VisualizationDisplayRecord& record, float inputRmsDb, float reductionDb)
{
    auto& block = record.meteringB;
    using V = MeteringDisplayBlock;
    block.values[V::rmsInputLeft].store (inputRmsDb, std::memory_order_relaxed);
    block.values[V::rmsInputRight].store (inputRmsDb, std::memory_order_relaxed);
    block.values[V::reductionPeakLeft].store (reductionDb, std::memory_order_relaxed);
    block.values[V::reductionPeakRight].store (reductionDb, std::memory_order_relaxed);
    block.ready.store (true, std::memory_order_release);
}

struct HexGridUnderTest
{
    explicit HexGridUnderTest (const VisualizationDisplayRecord* feed, int w = 320, int h = 200)
        : style (true)
    {
        style.displayFeed = feed;
        style.setSize (w, h);
        style.animationMinutes = 0.9f;
    }

    juce::Image paintFrames (int frames)
    {
        juce::Image image;
        for (int i = 0; i < frames; ++i)
            image = WidgetTest::renderOwnPaint (style);
        return image;
    }

    HexagonalGridBackgroundLabs style;
};
} // namespace

TEST (HexagonalGridBackgroundLabs, FlashesOnlyOnceTheHubHasPublished)
{
    const auto withoutFeed = HexGridUnderTest (nullptr).paintFrames (3);

    VisualizationDisplayRecord record;
    HexGridUnderTest unpublished (&record);
    EXPECT_TRUE (sameBytes (withoutFeed, unpublished.paintFrames (3)));
    EXPECT_EQ (unpublished.style.levelGlow, 0.0f);

    // Even a quiet signal lights the cells nearest the hot spots.
    publishHexMetering (record, -20.0f, 0.0f);
    HexGridUnderTest published (&record);
    EXPECT_FALSE (sameBytes (withoutFeed, published.paintFrames (3)));
    EXPECT_FLOAT_EQ (published.style.levelGlow, 0.1f);

    // Gain reduction of 0.01 dB or less adds no second flash.
    publishHexMetering (record, -20.0f, 0.01f);
    HexGridUnderTest tinyReduction (&record);
    EXPECT_TRUE (sameBytes (published.paintFrames (1), tinyReduction.paintFrames (3)));
    EXPECT_EQ (tinyReduction.style.reductionGlow, 0.0f);

    publishHexMetering (record, -20.0f, 12.0f);
    HexGridUnderTest fullReduction (&record);
    EXPECT_FALSE (sameBytes (published.paintFrames (1), fullReduction.paintFrames (3)));
}

TEST (HexagonalGridBackgroundLabs, FlashStrengthsFollowTheLevelsOnceSettled)
{
    struct Case
    {
        float levelDb, reductionDb;
        float levelGlow, reductionGlow, reductionAmount;
    };
    const Case cases[] = {
        { -60.0f, 0.0f, 0.1f, 0.0f, 0.0f },
        { -20.0f, 0.0f, 0.1f, 0.0f, 0.0f },
        { -13.0f, 0.005f, 0.25f, 0.0f, 0.005f / 12.0f },
        { -6.0f, 6.0f, 0.4f, 0.2f, 0.5f },
        { 0.0f, 12.0f, 0.4f, 0.3f, 1.0f },
        { 3.0f, 30.0f, 0.4f, 0.3f, 1.0f },
    };

    for (const auto& c : cases)
    {
        VisualizationDisplayRecord record;
        publishHexMetering (record, c.levelDb, c.reductionDb);
        HexGridUnderTest grid (&record, 40, 30);
        grid.paintFrames (400);
        EXPECT_NEAR (grid.style.levelGlow, c.levelGlow, 1.0e-4f) << c.levelDb;
        EXPECT_NEAR (grid.style.reductionGlow, c.reductionGlow, 1.0e-4f) << c.reductionDb;
        EXPECT_NEAR (grid.style.reductionAmount, c.reductionAmount, 1.0e-4f) << c.reductionDb;
    }
}

TEST (HexagonalGridBackgroundLabs, LevelsRiseQuicklyAndFallSlowlyOncePerPaint)
{
    VisualizationDisplayRecord record;
    publishHexMetering (record, 0.0f, 10.0f);
    HexGridUnderTest grid (&record, 40, 30);

    grid.paintFrames (1);
    EXPECT_FLOAT_EQ (grid.style.smoothedLevelDb, -70.0f); // -100 + 0.3 x 100
    EXPECT_FLOAT_EQ (grid.style.smoothedReductionDb, 3.0f);

    grid.paintFrames (200);
    publishHexMetering (record, -100.0f, 0.0f);
    grid.paintFrames (1);
    EXPECT_NEAR (grid.style.smoothedLevelDb, -8.0f, 1.0e-3f); // 0 - 0.08 x 100
    EXPECT_NEAR (grid.style.smoothedReductionDb, 9.2f, 1.0e-3f);

    // A record that stops being ready leaves the values where they were.
    record.meteringB.ready.store (false);
    const auto held = grid.style.smoothedLevelDb;
    grid.paintFrames (5);
    EXPECT_EQ (grid.style.smoothedLevelDb, held);
}

TEST (HexagonalGridBackgroundLabs, PaintsWhileAnotherThreadPublishes)
{
    VisualizationDisplayRecord record;
    std::atomic<bool> stop{ false };
    std::thread meteringThread ([&]
                                {
                                    for (int i = 0; !stop.load(); ++i)
                                        publishHexMetering (record, (float) (i % 40) - 40.0f, (float) (i % 13)); });

    HexGridUnderTest grid (&record, 120, 80);
    grid.paintFrames (200);
    stop.store (true);
    meteringThread.join();

    EXPECT_GE (grid.style.levelGlow, 0.1f);
    EXPECT_LE (grid.style.levelGlow, 0.4f);
}
