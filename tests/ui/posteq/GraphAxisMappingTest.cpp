// The filter graph's axis maths: the warped frequency axis, the dB grid step, wheel steps, label
// texts and the plot rectangle, with the numbers the graph is designed around.

#include "ui/posteq/GraphAxisMapping.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

TEST (GraphAxisMapping, WarpZeroPlacesTheDecadesOnTheAudioAxis)
{
    const struct
    {
        float frequency, position;
    } cases[] = { { 20.0f, 0.0f }, { 100.0f, 0.12948f }, { 1000.0f, 0.35f }, { 10000.0f, 0.83848f }, { 20000.0f, 1.0f } };
    for (const auto& c : cases)
        EXPECT_NEAR (GraphAxis::frequencyPosition (c.frequency, 20.0f, 20000.0f, 0.0f), c.position, 2.0e-5f) << c.frequency;

    // The owner's axis starts at 0 Hz: the same mapping, from 20 Hz.
    EXPECT_NEAR (GraphAxis::frequencyPosition (100.0f, 0.0f, 20000.0f, 0.0f), 0.12948f, 2.0e-5f);
}

TEST (GraphAxisMapping, FrequenciesThatAreNotOnTheAxisLieAtItsEnds)
{
    for (const auto f : { 0.0f, -5.0f, std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity(), 10.0f })
        EXPECT_EQ (GraphAxis::frequencyPosition (f, 0.0f, 20000.0f, 0.0f), 0.0f) << f;
    EXPECT_EQ (GraphAxis::frequencyPosition (96000.0f, 0.0f, 20000.0f, 0.0f), 1.0f);
}

TEST (GraphAxisMapping, EveryWarpIsMonotonicAndMovesTheKnee)
{
    for (const auto warp : { -1.0f, -0.5f, 0.0f, 0.5f, 1.0f })
    {
        auto previous = -1.0f;
        for (auto f = 20.0f; f <= 20000.0f; f *= 1.01f)
        {
            const auto t = GraphAxis::frequencyPosition (f, 0.0f, 20000.0f, warp);
            EXPECT_GT (t, previous) << "warp " << warp << " at " << f << " Hz";
            previous = t;
        }
    }

    EXPECT_NEAR (GraphAxis::frequencyPosition (1000.0f, 20.0f, 20000.0f, 1.0f), 0.05f, 1.0e-5f); // 0.01, clamped
    EXPECT_NEAR (GraphAxis::frequencyPosition (1000.0f, 20.0f, 20000.0f, -1.0f), 0.69f, 1.0e-5f);
}

TEST (GraphAxisMapping, AnAxisWithoutTheKneeStaysPlainLogarithmic)
{
    // 2 kHz to 20 kHz: 1 kHz is not inside, so no bend.
    EXPECT_NEAR (GraphAxis::frequencyPosition (6324.5553f, 2000.0f, 20000.0f, 1.0f), 0.5f, 1.0e-4f);
    EXPECT_EQ (GraphAxis::warpedLogPosition (0.3f, 0.0f, 0.5f), 0.3f);
    EXPECT_EQ (GraphAxis::warpedLogPosition (0.3f, 1.0f, 0.5f), 0.3f);
}

TEST (GraphAxisMapping, WarpWheelStepsStopAtTheEnds)
{
    auto warp = 0.0f;
    for (int step = 0; step < 4; ++step)
        warp = GraphAxis::warpAfterWheel (warp, 1.0f);
    EXPECT_FLOAT_EQ (warp, -1.0f);
    EXPECT_FLOAT_EQ (GraphAxis::warpAfterWheel (warp, 1.0f), -1.0f);
    EXPECT_FLOAT_EQ (GraphAxis::warpAfterWheel (0.9f, -1.0f), 1.0f);
}

TEST (GraphAxisMapping, GridStepFollowsRangeExactnessAndPlotHeight)
{
    const struct
    {
        float range;
        bool exact;
        float height;
        float step;
    } cases[] = {
        { 40.0f, false, 160.0f, 5.0f },  // 10 lines: 2 would need 20, 5 needs 8
        { 10.858f, true, 200.0f, 2.0f }, // exact above 10 dB: base 2, 12 lines are enough
        { 10.858f, true, 40.0f, 10.0f }, // two lines only: 2 and 5 need more
        { 4.0f, true, 200.0f, 0.5f },    // a 4 dB zoom keeps half-dB lines
        { 12.0f, false, 300.0f, 2.0f },
        { 300.0f, false, 160.0f, 50.0f },  // 6 lines of 50
        { 1000.0f, false, 160.0f, 50.0f }, // no candidate is enough: the last one
        // Without a plot height, the base step alone.
        { 5.0f, true, 0.0f, 0.5f },
        { 10.0f, true, 0.0f, 1.0f },
        { 20.0f, true, 0.0f, 2.0f },
        { 20.0f, false, 0.0f, 2.0f },
        { 80.0f, false, 0.0f, 5.0f },
        { 81.0f, false, 0.0f, 10.0f },
    };
    for (const auto& c : cases)
        EXPECT_EQ (GraphAxis::chooseGridStep (c.range, c.exact, c.height), c.step) << c.range << (c.exact ? " exact" : "") << " on " << c.height << " px";
}

TEST (GraphAxisMapping, WheelZoomScalesTheSpanWithinItsLimits)
{
    EXPECT_NEAR (GraphAxis::zoomedSpan (12.0f, 1.0f), 10.858f, 1.0e-3f);
    EXPECT_NEAR (GraphAxis::zoomedSpan (12.0f, -1.0f), 13.262f, 1.0e-3f);
    EXPECT_EQ (GraphAxis::zoomedSpan (4.2f, 1.0f), GraphAxis::minimumSpan);
    EXPECT_EQ (GraphAxis::zoomedSpan (190.0f, -1.0f), GraphAxis::maximumSpan);
}

TEST (GraphAxisMapping, LabelTexts)
{
    const struct
    {
        float frequency;
        const char* text;
    } frequencies[] = { { 0.0f, "0" }, { 50.0f, "50" }, { 999.9f, "999" }, { 1000.0f, "1k" }, { 1500.0f, "1.5k" }, { 20000.0f, "20k" }, { 2000.4f, "2k" } };
    for (const auto& c : frequencies)
        EXPECT_EQ (GraphAxis::frequencyLabel (c.frequency), c.text) << c.frequency;

    const struct
    {
        float value, step;
        const char* text;
    } levels[] = { { -2.0f, 2.0f, "-2 dB" }, { 0.0f, 2.0f, "0 dB" }, { 1.5f, 0.5f, "1.5 dB" }, { -0.0f, 0.5f, "0.0 dB" }, { 3.7f, 1.0f, "3 dB" } };
    for (const auto& c : levels)
        EXPECT_EQ (GraphAxis::levelLabel (c.value, c.step, "dB"), c.text) << c.value;
}

TEST (GraphAxisMapping, PlotAndWarpZoneRectangles)
{
    EXPECT_EQ (GraphAxis::plotBoundsFor (600, 300, 50.0f, 40.0f, 30.0f, 20.0f), juce::Rectangle<float> (50.0f, 40.0f, 530.0f, 230.0f));
    // Too small for its margins: the plot shrinks to nothing inside the size.
    EXPECT_EQ (GraphAxis::plotBoundsFor (30, 20, 50.0f, 40.0f, 30.0f, 20.0f), juce::Rectangle<float> (30.0f, 20.0f, 0.0f, 0.0f));
    EXPECT_EQ (GraphAxis::plotBoundsFor (60, 60, 50.0f, 40.0f, 30.0f, 20.0f), juce::Rectangle<float> (50.0f, 40.0f, 0.0f, 0.0f));
    EXPECT_EQ (GraphAxis::warpZoneFor (50.0f, 300), juce::Rectangle<int> (45, 275, 100, 20));
}
