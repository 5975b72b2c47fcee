// The rule every plot axis follows when its labels do not all fit: ends first, then decades and
// 0 dB, then the rest, each only clear of the labels kept before it and of the controls.

#include "ui/widgets/AxisLabelThinning.h"

#include <gtest/gtest.h>

namespace
{
using namespace AxisLabelThinning;
using RF = juce::Rectangle<float>;

/** A row of labels 20 px wide centred on the given x positions, with the priorities of a
    frequency axis of these frequencies. */
std::vector<Candidate> frequencyRow (const std::vector<std::pair<float, float>>& frequencyAndX)
{
    std::vector<Candidate> row;
    for (size_t i = 0; i < frequencyAndX.size(); ++i)
    {
        const auto [f, x] = frequencyAndX[i];
        row.push_back ({ RF (x - 10.0f, 100.0f, 20.0f, 12.0f), frequencyPriority (f, i == 0, i + 1 == frequencyAndX.size()) });
    }
    return row;
}

TEST (AxisLabelThinning, CrowdedAxesKeepTheirEndsAndDecadesFirst)
{
    const struct
    {
        const char* name;
        std::vector<std::pair<float, float>> labels;
        std::vector<RF> obstacles;
        std::vector<int> kept;
    } cases[] = {
        { "room for all", { { 20, 0 }, { 50, 40 }, { 100, 80 }, { 200, 120 } }, {}, { 0, 1, 2, 3 } },
        // 50 and 200 crowd 100: the decade stays, both neighbours go.
        { "minor labels give way", { { 20, 0 }, { 50, 22 }, { 100, 44 }, { 200, 66 }, { 1000, 120 } }, {}, { 0, 2, 4 } },
        // The last label is an end: it wins over the decade next to it.
        { "the end wins over a decade", { { 20, 0 }, { 1000, 60 }, { 10000, 85 }, { 20000, 100 } }, {}, { 0, 1, 3 } },
        // A control over the axis takes its labels away, ends included.
        { "a control hides what it covers", { { 20, 0 }, { 100, 40 }, { 1000, 80 }, { 20000, 120 } }, { RF (-15, 95, 70, 20) }, { 2, 3 } },
        { "both ends on one spot", { { 20, 50 }, { 20000, 50 } }, {}, { 0 } },
        // Texts closer than the gap count as touching: "20" "200" never read as "20200".
        { "the gap keeps texts apart", { { 20, 0 }, { 200, 22 }, { 20000, 60 } }, {}, { 0, 2 } },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        EXPECT_EQ (keepVisible (frequencyRow (c.labels), c.obstacles), c.kept);
    }
}

TEST (AxisLabelThinning, PrioritiesOfFrequencyAndLevelLabels)
{
    EXPECT_EQ (frequencyPriority (0.0f, true, false), axisEnd);
    EXPECT_EQ (frequencyPriority (20000.0f, false, true), axisEnd);
    for (const auto decade : { 10.0f, 100.0f, 1000.0f, 10000.0f })
        EXPECT_EQ (frequencyPriority (decade, false, false), major) << decade;
    for (const auto other : { 20.0f, 50.0f, 200.0f, 500.0f, 2000.0f, 5000.0f, 0.0f })
        EXPECT_EQ (frequencyPriority (other, false, false), minor) << other;

    EXPECT_EQ (levelPriority (10.0f, true, false), axisEnd);
    EXPECT_EQ (levelPriority (-2.0f, false, true), axisEnd);
    EXPECT_EQ (levelPriority (0.0f, false, false), major);
    EXPECT_EQ (levelPriority (-20.0f, false, false), minor);
}

TEST (AxisLabelThinning, InkSitsWhereDrawTextPutsItAndNeverOutgrowsItsBox)
{
    const RF box (10, 20, 40, 20);
    EXPECT_EQ (inkIn (box, 16, 12, juce::Justification::centred), RF (22, 24, 16, 12));
    EXPECT_EQ (inkIn (box, 16, 12, juce::Justification::centredRight), RF (34, 24, 16, 12));
    EXPECT_EQ (inkIn (box, 16, 12, juce::Justification::centredLeft), RF (10, 24, 16, 12));
    EXPECT_EQ (inkIn (box, 60, 30, juce::Justification::centred), box) << "drawText shortens a text too wide for its box";

    // An empty ink is never drawn.
    EXPECT_TRUE (keepVisible ({ { RF(), axisEnd } }).empty());
}
} // namespace
