// The composite bar meter: follower ballistics, fill geometry, readout texts, when an update asks
// for a repaint (only when the picture changed), and what a paint draws (probed on pixels): the
// alert colour of held values over 0 dB, white on reduction meters, nothing for silence.

#include "MeterTestSupport.h"

#include "analysis/CompositeMeter.h"
#include "ui/theme/ThemeManager.h"

#include <gtest/gtest.h>

#include <cmath>

using Gui::CompositeMeter;

namespace
{
struct MeterRig
{
    MeterRig (float value, bool reduction, bool inverted, bool horizontal = false)
        : meter (sources (0), sources (1), true, inverted, reduction, inverted ? 0.0f : -100.0f, inverted ? 20.0f : 6.0f, horizontal)
    {
        values = { value, value };
        if (horizontal)
        {
            meter.setSize (240, 70);
            meter.barArea = { juce::Rectangle<int> (43, 25, 197, 20), juce::Rectangle<int> (43, 49, 197, 20) };
            meter.readoutArea = { juce::Rectangle<int> (0, 25, 43, 20), juce::Rectangle<int> (0, 49, 43, 20) };
        }
        else
        {
            meter.setSize (101, 295);
            meter.barArea = { juce::Rectangle<int> (0, 40, 48, 230), juce::Rectangle<int> (53, 40, 48, 230) };
            meter.readoutArea = { juce::Rectangle<int> (0, 270, 48, 25), juce::Rectangle<int> (53, 270, 48, 25) };
        }
    }

    CompositeMeter::BarSources sources (size_t bar)
    {
        return { [this, bar]
                 { ++peakCalls; return values[bar]; },
                 [this, bar]
                 { ++bodyCalls; return values[bar]; },
                 [this, bar]
                 { ++readoutCalls; return values[bar]; } };
    }

    /** n display steps, then what the meter paints. */
    juce::Image stepAndPaint (int n)
    {
        for (int i = 0; i < n; ++i)
            meter.update();
        return MeterTest::renderOnBlack (meter);
    }

    /** Steps until two held-text samples in a row ask for no repaint; false past the limit. */
    bool settle (int limit = 1000)
    {
        int quiet = 0;
        for (int i = 0; i < limit; ++i)
        {
            quiet = meter.update() ? 0 : quiet + 1;
            if (quiet == 2 * CompositeMeter::BarFollower::holdSampleInterval)
                return true;
        }
        return false;
    }

    std::array<float, 2> values{};
    int peakCalls = 0, bodyCalls = 0, readoutCalls = 0;
    CompositeMeter meter;
};

int differingPixels (const juce::Image& a, const juce::Image& b)
{
    int n = 0;
    for (int y = 0; y < a.getHeight(); ++y)
        for (int x = 0; x < a.getWidth(); ++x)
            n += a.getPixelAt (x, y) != b.getPixelAt (x, y) ? 1 : 0;
    return n;
}

bool isAlertRed (juce::Colour c) { return c.getRed() > 150 && c.getGreen() < 90 && c.getBlue() < 140 && c.getRed() > c.getBlue() + 60; }
bool isNearWhite (juce::Colour c) { return c.getRed() > 200 && c.getGreen() > 200 && c.getBlue() > 200; }
bool isNotBlack (juce::Colour c) { return c.getRed() + c.getGreen() + c.getBlue() > 0; }
} // namespace

TEST (CompositeMeter, FollowerRisesAtOnceFallsSlowlyAndSamplesTheHoldEveryFifthStep)
{
    struct Case
    {
        float from, to, fractionOfDistance;
    };
    // Attack 1 - e^-3.33 and release 1 - e^-0.083 of the remaining distance per step.
    for (const auto& c : { Case{ -100.0f, 0.0f, 0.9643f }, Case{ -60.0f, -6.0f, 0.9643f }, Case{ 0.0f, -100.0f, 0.0800f }, Case{ -6.0f, -60.0f, 0.0800f } })
    {
        CompositeMeter::BarFollower f (-100.0f);
        f.level = c.from;
        f.advance (c.to);
        EXPECT_NEAR ((f.level - c.from) / (c.to - c.from), c.fractionOfDistance, 1.0e-3) << c.from << " -> " << c.to;
    }

    CompositeMeter::BarFollower f (-100.0f);
    std::vector<float> sampled;
    for (int step = 1; step <= 15; ++step)
    {
        f.advance (step <= 7 ? -10.0f : -80.0f);
        sampled.push_back (f.sampledHold);
    }
    for (size_t i = 0; i < sampled.size(); ++i)
    {
        const auto step = (int) i + 1;
        if (step % 5 == 0)
            EXPECT_NE (sampled[i], i > 0 ? sampled[i - 1] : -100.0f) << "step " << step;
        else
            EXPECT_EQ (sampled[i], i > 0 ? sampled[i - 1] : -100.0f) << "step " << step;
    }
    EXPECT_NEAR (sampled[4], -10.0f, 0.01f);
    EXPECT_LT (sampled[14], sampled[9]) << "the hold decays once the level falls";
    EXPECT_GT (sampled[14], f.level) << "slower than the level";
}

TEST (CompositeMeter, NonFiniteValuesCountAsTheMinimumAndDoNotStickTheBar)
{
    CompositeMeter::BarFollower f (-100.0f);
    f.advance (std::numeric_limits<float>::quiet_NaN());
    f.advance (std::numeric_limits<float>::infinity());
    EXPECT_TRUE (std::isfinite (f.level) && std::isfinite (f.hold));
    f.advance (-3.0f);
    EXPECT_NEAR (f.level, -100.0f + 0.9643f * 97.0f, 0.01f) << "the first real value is followed as from silence";
}

TEST (CompositeMeter, ReadoutTextAndVisibility)
{
    struct Case
    {
        float value;
        bool reduction;
        const char* text;
        bool visible;
    };
    const Case cases[] = {
        { -120.0f, false, "-inf", false },
        { -99.0f, false, "-inf", false },
        { -98.6f, false, "-99", true },
        { -2.5f, false, "-3", true },
        { 2.5f, false, "3", true },
        { -0.4f, false, "0", true },
        { 0.0f, true, "0", false },
        { 0.6f, true, "1", true },
        { std::numeric_limits<float>::quiet_NaN(), false, "-inf", false },
    };
    for (const auto& c : cases)
    {
        EXPECT_EQ (CompositeMeter::readoutText (c.value), c.text) << c.value;
        EXPECT_EQ (CompositeMeter::isReadoutVisible (c.value, c.reduction), c.visible) << c.value;
    }
}

TEST (CompositeMeter, FillSizeFollowsTheAreaLengthInsideTheInsetBar)
{
    struct Case
    {
        bool inverted, horizontal;
        juce::Rectangle<int> area;
        float level;
        juce::Rectangle<float> expected;
    };
    const auto inset = 0.042f * 196.0f;
    const Case cases[] = {
        { false, false, { 0, 0, 48, 200 }, -100.0f, {} },
        { false, false, { 0, 0, 48, 200 }, -47.0f, { 2, 98, 44, 100 } },            // 200 x 53/106, at the bottom
        { false, false, { 0, 0, 48, 200 }, 6.0f, { 2, 2, 44, 196 } },               // clamped to the inset bar
        { false, false, { 0, 0, 48, 200 }, 40.0f, { 2, 2, 44, 196 } },              // above the range
        { true, false, { 0, 0, 48, 200 }, 10.0f, { 2, 2 + inset, 44, 100 } },       // from the top, below the cut
        { false, true, { 43, 0, 200, 20 }, -47.0f, { 45, 2, 100, 16 } },            // from the left
        { true, true, { 43, 0, 200, 20 }, 5.0f, { 241 - 8.232f - 50, 2, 50, 16 } }, // from the right of the shortened bar
    };
    for (const auto& c : cases)
    {
        CompositeMeter meter ({}, {}, true, c.inverted, c.inverted, c.inverted ? 0.0f : -100.0f, c.inverted ? 20.0f : 6.0f, c.horizontal);
        const auto fill = meter.fillRectangle (c.area, c.level);
        if (c.expected.isEmpty())
        {
            EXPECT_TRUE (fill.isEmpty()) << c.level;
            continue;
        }
        EXPECT_NEAR (fill.getX(), c.expected.getX(), 0.01f) << c.level;
        EXPECT_NEAR (fill.getY(), c.expected.getY(), 0.01f) << c.level;
        EXPECT_NEAR (fill.getWidth(), c.expected.getWidth(), 0.01f) << c.level;
        EXPECT_NEAR (fill.getHeight(), c.expected.getHeight(), 0.01f) << c.level;
    }
}

TEST (CompositeMeter, FollowersAdvanceOnUpdateWithThePeakSourceReadTwiceAndPaintReadsNothing)
{
    MeterRig rig (-20.0f, false, false);
    rig.stepAndPaint (0);
    rig.stepAndPaint (0);
    EXPECT_EQ (rig.meter.getFollower (0, CompositeMeter::peakLayer).level, -100.0f);
    EXPECT_EQ (rig.peakCalls + rig.bodyCalls + rig.readoutCalls, 0) << "painting pulls no source";

    EXPECT_TRUE (rig.meter.update());
    EXPECT_EQ (rig.peakCalls, 4); // two bars, peak and hold layers
    EXPECT_EQ (rig.bodyCalls, 2);
    EXPECT_EQ (rig.readoutCalls, 2);
    EXPECT_GT (rig.meter.getFollower (1, CompositeMeter::holdLayer).level, -30.0f);
    EXPECT_EQ (rig.meter.getReadoutValue (1), -20.0f);
}

TEST (CompositeMeter, AConstantLevelStopsAskingForRepaintsOnceItsPictureSettles)
{
    // Silence from the start shows nothing and never changes; a level rises, the held text
    // settles on its value and the fills creep towards it by less than a pixel: then no repaint.
    for (const auto horizontal : { false, true })
        for (const auto value : { -100.0f, -120.0f, -20.0f, 3.0f })
        {
            MeterRig rig (value, false, false, horizontal);
            ASSERT_TRUE (rig.settle()) << value << (horizontal ? " horizontal" : " vertical");
            if (value <= -100.0f)
                EXPECT_EQ (rig.meter.getRepaintRequestCount(), 0) << "silence is the picture a new meter shows";
            const auto before = rig.meter.getRepaintRequestCount();
            for (int i = 0; i < 300; ++i)
                rig.meter.update();
            EXPECT_EQ (rig.meter.getRepaintRequestCount(), before) << value << (horizontal ? " horizontal" : " vertical");
        }

    MeterRig reduction (0.0f, true, true);
    ASSERT_TRUE (reduction.settle());
    EXPECT_EQ (reduction.meter.getRepaintRequestCount(), 0) << "no reduction shows nothing";
}

TEST (CompositeMeter, RepaintsWhenAFillMovesAPixelOrATextChangesAndPaintsWhatItSettledOn)
{
    MeterRig rig (-20.0f, false, false);
    ASSERT_TRUE (rig.settle());
    const auto settled = MeterTest::renderOnBlack (rig.meter);

    // 0.2 dB is under a pixel of a 230-px bar over 106 dB (about 0.43 px) and the readouts still
    // round to -20: only the held text changes, at the next fifth step.
    auto requests = rig.meter.getRepaintRequestCount();
    rig.values = { -19.8f, -19.8f };
    for (int i = 0; i < CompositeMeter::BarFollower::holdSampleInterval; ++i)
        rig.meter.update();
    EXPECT_EQ (rig.meter.getRepaintRequestCount(), requests + 1);
    EXPECT_NEAR (rig.meter.getFollower (0, CompositeMeter::holdLayer).sampledHold, -19.8f, 0.05f);
    EXPECT_NE (differingPixels (MeterTest::renderOnBlack (rig.meter), settled), 0) << "the new held text";

    // A step of 3 dB moves the fills by several pixels at once.
    const auto before = rig.meter.getRepaintRequestCount();
    rig.values = { -17.0f, -20.0f };
    EXPECT_TRUE (rig.meter.update());
    EXPECT_EQ (rig.meter.getRepaintRequestCount(), before + 1);

    // What is painted is the settled picture, not the followers' sub-pixel drift.
    MeterRig drift (-20.0f, false, false);
    ASSERT_TRUE (drift.settle());
    for (int i = 0; i < 50; ++i)
        drift.meter.update();
    EXPECT_EQ (differingPixels (MeterTest::renderOnBlack (drift.meter), settled), 0);
}

TEST (CompositeMeter, HeldValueAboveZeroIsWrittenInTheAlertColourOnlyOnLevelMeters)
{
    const ThemeSeeds defaults;
    Theme::ThemeManager::getInstance().setSeeds (defaults);

    const juce::Rectangle<int> textBand (0, 230, 101, 40); // the lower end of both bars
    {
        MeterRig level (0.5f, false, false);
        const auto image = level.stepAndPaint (5);
        EXPECT_NEAR (level.meter.getFollower (0, CompositeMeter::holdLayer).sampledHold, 0.5f, 0.01f);
        EXPECT_GT (MeterTest::countPixels (image, textBand, isAlertRed), 20) << "0.5 dB on a level meter";
    }
    {
        MeterRig reduction (0.5f, true, true);
        const auto image = reduction.stepAndPaint (5);
        EXPECT_EQ (MeterTest::countPixels (image, textBand, isAlertRed), 0);
        EXPECT_GT (MeterTest::countPixels (image, textBand, isNearWhite), 20) << "a reduction meter writes it in white";
    }
    {
        MeterRig level (-12.0f, false, false);
        const auto image = level.stepAndPaint (5);
        EXPECT_EQ (MeterTest::countPixels (image, textBand, isAlertRed), 0) << "below 0 dB";
        EXPECT_GT (MeterTest::countPixels (image, textBand, isNearWhite), 20);
    }
}

TEST (CompositeMeter, SilenceAndZeroReductionDrawNothing)
{
    for (const auto inverted : { false, true })
    {
        MeterRig rig (inverted ? 0.0f : -100.0f, inverted, inverted);
        const auto image = rig.stepAndPaint (6);
        EXPECT_EQ (MeterTest::countPixels (image, image.getBounds(), isNotBlack), 0) << (inverted ? "inverted at 0" : "level at the floor");
    }

    MeterRig row (-120.0f, false, false, true);
    const auto image = row.stepAndPaint (3);
    EXPECT_EQ (MeterTest::countPixels (image, image.getBounds(), isNotBlack), 0) << "a -inf readout is invisible";
}

TEST (CompositeMeter, TextsThatComeBackAreNotLaidOutAgainAndReadAsWhenFirstLaidOut)
{
    // The readouts as a meter that settled at a level draws them, laid out afresh.
    const auto readoutsAt = [] (float level)
    {
        MeterRig fresh (level, false, false);
        EXPECT_TRUE (fresh.settle());
        return MeterTest::renderOnBlack (fresh.meter).getClippedImage ({ 0, 270, 101, 25 });
    };
    const auto twenty = readoutsAt (-20.0f);
    const auto ten = readoutsAt (-10.0f);

    // A level wavering between two values: the held texts and readouts come back to the same
    // few texts, which are drawn from what was kept. Texts are laid out as they are painted.
    MeterRig rig (-20.0f, false, false);
    const auto wavers = [&] (int rounds)
    {
        const auto before = rig.meter.getTextLayoutCount (0);
        for (int round = 0; round < rounds; ++round)
        {
            SCOPED_TRACE (round);
            rig.values = { -20.0f, -20.0f };
            EXPECT_TRUE (rig.settle());
            EXPECT_EQ (differingPixels (MeterTest::renderOnBlack (rig.meter).getClippedImage ({ 0, 270, 101, 25 }), twenty), 0);
            rig.values = { -10.0f, -10.0f };
            EXPECT_TRUE (rig.settle());
            EXPECT_EQ (differingPixels (MeterTest::renderOnBlack (rig.meter).getClippedImage ({ 0, 270, 101, 25 }), ten), 0);
        }
        return rig.meter.getTextLayoutCount (0) - before;
    };
    EXPECT_GE (wavers (1), 4) << "two held texts and two readouts, laid out when first shown";
    // The first held text rose from silence; falling back from -10 it may stop a tenth away.
    EXPECT_LE (wavers (1), 2);
    EXPECT_EQ (wavers (4), 0) << "shown again and again: none laid out again";
}

TEST (CompositeMeter, RestsAtStartOnlyOncePaintingWhatANewMeterPaintsAndKeptThereByItsSources)
{
    struct Case
    {
        const char* name;
        float sound, silence;
        bool reduction, inverted, horizontal;
    };
    const Case cases[] = {
        { "column level bars", -6.0f, -100.0f, false, false, false },
        { "row level bars", -6.0f, -100.0f, false, false, true },
        { "level bars below the floor of the text", -6.0f, -99.5f, false, false, false },
        { "reduction bars", 6.0f, -0.000008f, true, true, false },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        MeterRig fresh (c.silence, c.reduction, c.inverted, c.horizontal);
        const auto start = MeterTest::renderOnBlack (fresh.meter);
        EXPECT_TRUE (fresh.meter.restsAtStart()) << "a new meter over silence";

        MeterRig rig (c.sound, c.reduction, c.inverted, c.horizontal);
        EXPECT_FALSE (rig.meter.restsAtStart()) << "sources with sound take it away from the start";
        ASSERT_TRUE (rig.settle());
        EXPECT_FALSE (rig.meter.restsAtStart());

        // Silence: the bars, the held values and the readouts fall over seconds of steps; the
        // meter says it rests only once it paints what the new one paints, and it stays so.
        rig.values = { c.silence, c.silence };
        int steps = 0;
        while (!rig.meter.restsAtStart() && steps < 2000)
        {
            rig.meter.update();
            ++steps;
        }
        ASSERT_TRUE (rig.meter.restsAtStart());
        EXPECT_EQ (differingPixels (MeterTest::renderOnBlack (rig.meter), start), 0) << "after " << steps << " steps";
        for (int i = 0; i < 500; ++i)
            rig.meter.update();
        EXPECT_TRUE (rig.meter.restsAtStart());
        EXPECT_EQ (differingPixels (MeterTest::renderOnBlack (rig.meter), start), 0);

        // Sound again takes it away at once; a restart shows the start again, followers too.
        rig.values = { c.sound, c.sound };
        EXPECT_FALSE (rig.meter.restsAtStart());
        ASSERT_TRUE (rig.settle());
        rig.meter.restart();
        EXPECT_EQ (differingPixels (MeterTest::renderOnBlack (rig.meter), start), 0) << "restarted";
        rig.values = { c.silence, c.silence };
        EXPECT_TRUE (rig.meter.restsAtStart());
        rig.meter.update();
        EXPECT_EQ (differingPixels (MeterTest::renderOnBlack (rig.meter), start), 0) << "no held value left to fall";
    }
}
