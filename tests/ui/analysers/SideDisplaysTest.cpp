// The polarity line and balance displays: the targets they compute from their windows, how the
// dot follows with its injected clock, non-finite input, sums that return to exactly zero after
// loud programme, and what paint draws.

#include "AnalyserTestSupport.h"
#include "support/RepaintAreas.h"
#include "ui/analysers/PolarityLineDisplay.h"
#include "ui/analysers/StereoBalanceDisplay.h"
#include "ui/theme/PaletteColours.h"
#include "ui/widgets/WidgetTestSupport.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <limits>

using SharedMetering::PolarityLineDisplay;
using SharedMetering::SmoothedReading;
using SharedMetering::StereoBalanceDisplay;

namespace
{
struct SideDisplayPair
{
    PolarityLineDisplay polarity;
    StereoBalanceDisplay balance;

    void push (float l, float r)
    {
        polarity.pushSample (l, r);
        balance.pushSample (l, r);
    }

    template <typename Source>
    void pushMany (int count, Source source)
    {
        for (int i = 0; i < count; ++i)
        {
            const auto [l, r] = source (i);
            push (l, r);
        }
    }
};

std::pair<float, float> sideDisplaySine (int i, float gainL, float gainR)
{
    const auto s = std::sin ((float) i * 0.05f);
    return { gainL * s, gainR * s };
}
} // namespace

TEST (SideDisplays, TargetsFollowHowTheChannelsRelate)
{
    struct Case
    {
        const char* name;
        float gainL, gainR;
        float correlation, balance;
    };
    const Case cases[] = {
        { "identical", 0.7f, 0.7f, 1.0f, 0.0f },
        { "opposite", 0.7f, -0.7f, -1.0f, 0.0f },
        { "left only", 0.7f, 0.0f, 0.0f, -1.0f },
        { "right only", 0.0f, 0.7f, 0.0f, 1.0f },
        { "right louder", 0.25f, 0.75f, 1.0f, 0.5f },
        { "silence", 0.0f, 0.0f, 0.0f, 0.0f },
    };
    for (const auto& c : cases)
    {
        SideDisplayPair displays;
        displays.pushMany (PolarityLineDisplay::windowLength, [&] (int i)
                           { return sideDisplaySine (i, c.gainL, c.gainR); });
        EXPECT_NEAR (displays.polarity.computeTarget(), c.correlation, 1.0e-5f) << c.name;
        EXPECT_NEAR (displays.balance.computeTarget(), c.balance, 1.0e-5f) << c.name;
    }
}

TEST (SideDisplays, SmoothingFollowsJumpsFastAndDriftsSlowly)
{
    struct Case
    {
        float current, target;
        double elapsedMs;
        SmoothedReading::Response response;
        float expected;
    };
    const auto polarity = PolarityLineDisplay::response;
    const auto balance = StereoBalanceDisplay::response;
    const Case cases[] = {
        // A full jump follows the fast constant: 1 - e^(-16/28) of the way.
        { 0.0f, 1.0f, 16.0, polarity, 0.4353f },
        { 0.0f, -1.0f, 16.0, balance, -(1.0f - std::exp (-16.0f / 18.0f)) },
        // A small drift (0.1 of the 0.5 fast step) blends toward the slow constant.
        { 0.0f, 0.1f, 16.0, polarity, 0.1f * (1.0f - std::exp (-16.0f / (0.2f * (28.0f - 260.0f) + 260.0f))) },
        // A step under 1e-4 lands on the target.
        { 0.5f, 0.50005f, 16.0, polarity, 0.50005f },
        { -0.2f, -0.20009f, 1.0, balance, -0.20009f },
    };
    for (const auto& c : cases)
        EXPECT_NEAR (SmoothedReading::adaptiveSmooth (c.current, c.target, c.elapsedMs, c.response.fastMs, c.response.slowMs, c.response.fastStep), c.expected, 1.0e-4f)
            << c.current << " -> " << c.target;
    EXPECT_EQ (SmoothedReading::adaptiveSmooth (0.5f, 0.50005f, 16.0, 28.0f, 260.0f, 0.5f), 0.50005f);
}

TEST (SideDisplays, UpdatesCountSixteenMsFirstAndAtMostAHundred)
{
    AnalyserTest::ManualClock clock;
    SideDisplayPair displays;
    displays.polarity.setClock (clock.source());
    displays.balance.setClock (clock.source());

    // Nothing pushed: update does nothing, and the first real update still counts 16 ms.
    clock.nowMs += 500.0;
    displays.polarity.update();
    EXPECT_EQ (displays.polarity.getValue(), 0.0f);

    displays.pushMany (PolarityLineDisplay::windowLength, [] (int i)
                       { return sideDisplaySine (i, 0.5f, 0.5f); });
    EXPECT_TRUE (displays.polarity.isDirty());
    displays.polarity.update();
    EXPECT_FALSE (displays.polarity.isDirty());
    const auto first = displays.polarity.getValue();
    EXPECT_NEAR (first, 0.4353f, 1.0e-4f);

    // 250 ms later counts as 100 ms (with the fast constant, as the rest is still above 0.5).
    clock.nowMs += 250.0;
    displays.push (0.5f, 0.5f);
    displays.polarity.update();
    const auto expected = first + (1.0f - std::exp (-100.0f / 28.0f)) * (1.0f - first);
    EXPECT_NEAR (displays.polarity.getValue(), expected, 1.0e-5f);

    // Updates without new pairs leave the dot where it is.
    clock.nowMs += 50.0;
    const auto before = displays.polarity.getValue();
    displays.polarity.update();
    EXPECT_EQ (displays.polarity.getValue(), before);

    // A clock that steps back counts as the shortest step, not as a negative one.
    clock.nowMs -= 40.0;
    displays.push (0.5f, 0.5f);
    displays.polarity.update();
    EXPECT_GT (displays.polarity.getValue(), before);
    EXPECT_LE (displays.polarity.getValue(), 1.0f);
}

TEST (SideDisplays, NonFiniteSamplesCountAsZeroPerChannel)
{
    const auto nan = std::numeric_limits<float>::quiet_NaN();
    const auto inf = std::numeric_limits<float>::infinity();
    for (const auto bad : { nan, inf, -inf })
    {
        SideDisplayPair displays;
        // The left channel is lost: no correlation, all the energy on the right.
        displays.pushMany (StereoBalanceDisplay::windowLength, [&] (int i)
                           { return std::pair{ bad, sideDisplaySine (i, 0.0f, 0.6f).second }; });
        EXPECT_EQ (displays.polarity.computeTarget(), 0.0f) << bad;
        EXPECT_NEAR (displays.balance.computeTarget(), 1.0f, 1.0e-6f) << bad;

        // The sums stayed finite: good pairs afterwards read as they should.
        displays.pushMany (PolarityLineDisplay::windowLength, [] (int i)
                           { return sideDisplaySine (i, 0.4f, 0.4f); });
        EXPECT_NEAR (displays.polarity.computeTarget(), 1.0f, 1.0e-5f) << bad;
        EXPECT_NEAR (displays.balance.computeTarget(), 0.0f, 1.0e-5f) << bad;
    }
}

TEST (SideDisplays, LoudProgrammeLeavesNoResidueInTheSums)
{
    // A minute of full-scale noise at 48 kHz, then a quiet or silent stretch. Incremental sums
    // collect a rounding residue of the order of 1e-5 over that time, which would outweigh the
    // sums of a quiet window and give silence a random correlation. The extra samples start the
    // quiet part away from a window boundary.
    constexpr int minute = 48000 * 60;
    struct Case
    {
        const char* name;
        float gainL, gainR;
        float correlation, balance;
    };
    const Case cases[] = {
        { "quiet mono", 1.0e-3f, 1.0e-3f, 1.0f, 0.0f },
        { "quiet opposite", 1.0e-3f, -1.0e-3f, -1.0f, 0.0f },
        { "quiet left", 1.0e-3f, 0.0f, 0.0f, -1.0f },
        { "silence", 0.0f, 0.0f, 0.0f, 0.0f },
    };
    constexpr int numCases = (int) std::size (cases);

    for (const auto extra : { 0, 100 })
    {
        std::array<SideDisplayPair, numCases> displays;
        AnalyserTest::StereoNoise noise;
        for (int i = 0; i < minute + extra; ++i)
        {
            const auto [l, r] = noise.next();
            for (auto& d : displays)
                d.push (l, r);
        }

        for (int k = 0; k < numCases; ++k)
        {
            const auto& c = cases[k];
            auto& d = displays[(size_t) k];
            const auto quiet = [&] (int i)
            { return sideDisplaySine (i, c.gainL, c.gainR); };
            if (c.gainL == 0.0f && c.gainR == 0.0f)
            {
                // A silent window reads exactly 0, wherever it starts.
                d.pushMany (StereoBalanceDisplay::windowLength, quiet);
                EXPECT_EQ (d.balance.computeTarget(), 0.0f) << "256 silent samples, offset " << extra;
                d.pushMany (PolarityLineDisplay::windowLength - StereoBalanceDisplay::windowLength, quiet);
                EXPECT_EQ (d.polarity.computeTarget(), 0.0f) << "512 silent samples, offset " << extra;
                continue;
            }
            // Within two windows the sums are taken afresh over quiet entries only.
            d.pushMany (2 * PolarityLineDisplay::windowLength, quiet);
            EXPECT_NEAR (d.balance.computeTarget(), c.balance, 1.0e-5f) << c.name << ", offset " << extra;
            EXPECT_NEAR (d.polarity.computeTarget(), c.correlation, 1.0e-5f) << c.name << ", offset " << extra;
        }

        // Silence keeps the targets at exactly 0: the balance dot settles at the centre and hides.
        AnalyserTest::ManualClock clock;
        auto& silent = displays.back();
        silent.balance.setClock (clock.source());
        for (int tick = 0; tick < 100 && silent.balance.getValue() != 0.0f; ++tick)
        {
            silent.pushMany (64, [] (int)
                             { return std::pair{ 0.0f, 0.0f }; });
            clock.nowMs += 33.0;
            silent.balance.update();
            ASSERT_EQ (silent.balance.computeTarget(), 0.0f);
        }
        EXPECT_EQ (silent.balance.getValue(), 0.0f);
        EXPECT_FALSE (silent.balance.showsDot());
    }
}

TEST (SideDisplays, PaintTheScalesAndDotsOnlyInsideAParent)
{
    AnalyserTest::ManualClock clock;
    juce::Component parent;
    SideDisplayPair displays;
    displays.polarity.setClock (clock.source());
    displays.balance.setClock (clock.source());
    EXPECT_EQ (displays.polarity.getBounds(), juce::Rectangle<int> (40, 200));
    EXPECT_EQ (displays.balance.getBounds(), juce::Rectangle<int> (200, 30));

    // Without a parent nothing is drawn.
    const auto isBlank = [] (const juce::Image& image)
    {
        for (int y = 0; y < image.getHeight(); ++y)
            for (int x = 0; x < image.getWidth(); ++x)
                if (image.getPixelAt (x, y).getAlpha() != 0)
                    return false;
        return true;
    };
    EXPECT_TRUE (isBlank (WidgetTest::renderOwnPaint (displays.polarity)));
    EXPECT_TRUE (isBlank (WidgetTest::renderOwnPaint (displays.balance)));

    parent.addAndMakeVisible (displays.polarity);
    parent.addAndMakeVisible (displays.balance);

    // Silence: the correlation dot rests on "0" at mid height, the balance dot is hidden.
    displays.pushMany (PolarityLineDisplay::windowLength, [] (int)
                       { return std::pair{ 0.0f, 0.0f }; });
    displays.polarity.update();
    displays.balance.update();
    const auto accent = Palette::get (Palette::analyserAccentDeep);
    const auto near = [] (juce::Colour a, juce::Colour b)
    { return std::abs (a.getRed() - b.getRed()) + std::abs (a.getGreen() - b.getGreen()) + std::abs (a.getBlue() - b.getBlue()) < 24 && a.getAlpha() > 200; };
    EXPECT_TRUE (near (WidgetTest::renderOwnPaint (displays.polarity).getPixelAt (5, 100), accent));
    EXPECT_FALSE (displays.balance.showsDot());
    EXPECT_FALSE (near (WidgetTest::renderOwnPaint (displays.balance).getPixelAt (100, 15), accent));

    // Left only, settled: the correlation dot stays at 0 and the balance dot reaches the left end.
    for (int tick = 0; tick < 60; ++tick)
    {
        displays.pushMany (64, [] (int i)
                           { return sideDisplaySine (i, 0.8f, 0.0f); });
        clock.nowMs += 33.0;
        displays.polarity.update();
        displays.balance.update();
    }
    EXPECT_EQ (displays.balance.getValue(), -1.0f);
    const auto balanceImage = WidgetTest::renderOwnPaint (displays.balance);
    EXPECT_TRUE (near (balanceImage.getPixelAt (10, 15), accent));
    EXPECT_FALSE (near (balanceImage.getPixelAt (100, 15), accent));

    // Identical channels, settled: the correlation dot sits on the "+1" tick at the top.
    for (int tick = 0; tick < 200; ++tick)
    {
        displays.pushMany (64, [] (int i)
                           { return sideDisplaySine (i, 0.8f, 0.8f); });
        clock.nowMs += 33.0;
        displays.polarity.update();
    }
    EXPECT_EQ (displays.polarity.getValue(), 1.0f);
    const auto polarityImage = WidgetTest::renderOwnPaint (displays.polarity);
    EXPECT_TRUE (near (polarityImage.getPixelAt (5, (int) PolarityLineDisplay::scaleInset), accent));
    EXPECT_FALSE (near (polarityImage.getPixelAt (5, 100), accent));
}

TEST (SideDisplays, AMovingDotRepaintsOnlyWhereItWasAndIsAndTheScaleStays)
{
    AnalyserTest::ManualClock clock;
    juce::Component parent;
    SideDisplayPair displays;
    displays.polarity.setClock (clock.source());
    displays.balance.setClock (clock.source());
    parent.addAndMakeVisible (displays.polarity);
    parent.addAndMakeVisible (displays.balance);

    const auto scaleOf = [] (juce::Component& c)
    { return WidgetTest::renderOwnPaint (c); };
    const auto step = [&] (float gainL, float gainR)
    {
        displays.pushMany (64, [=] (int i)
                           { return sideDisplaySine (i, gainL, gainR); });
        clock.nowMs += 33.0;
        displays.polarity.update();
        displays.balance.update();
    };
    step (0.8f, 0.3f);
    const auto polarityBefore = scaleOf (displays.polarity);
    const auto balanceBefore = scaleOf (displays.balance);

    auto* polarityAreas = new RepaintAreas();
    auto* balanceAreas = new RepaintAreas();
    displays.polarity.setCachedComponentImage (polarityAreas);
    displays.balance.setCachedComponentImage (balanceAreas);
    for (auto* areas : { polarityAreas, balanceAreas })
        areas->reset(); // installing the probe asked for a whole repaint

    // The channels drift apart: each dot moves, and each repaint covers a dot's old and new
    // place, a small part of the display, never the whole of it.
    for (int tick = 0; tick < 10; ++tick)
        step (0.8f - 0.05f * (float) tick, 0.3f + 0.05f * (float) tick);
    EXPECT_FALSE (polarityAreas->all);
    EXPECT_FALSE (balanceAreas->all);
    ASSERT_FALSE (polarityAreas->areas.empty());
    ASSERT_FALSE (balanceAreas->areas.empty());
    for (const auto& a : polarityAreas->areas)
        EXPECT_LE (a.getHeight(), displays.polarity.getHeight() / 2) << a.toString();
    for (const auto& a : balanceAreas->areas)
        EXPECT_LE (a.getWidth(), displays.balance.getWidth() / 2) << a.toString();

    // What those repaints draw is what a whole repaint draws.
    const auto repaintedOnly = [] (juce::Component& c, const std::vector<juce::Rectangle<int>>& areas, juce::Image base)
    {
        juce::Graphics g (base);
        for (const auto& a : areas)
        {
            const juce::Graphics::ScopedSaveState state (g);
            g.reduceClipRegion (a);
            g.setColour (juce::Colours::transparentBlack);
            g.getInternalContext().fillRect (a, true);
            c.paint (g);
        }
        return base;
    };
    const auto whole = [] (juce::Component& c)
    { return WidgetTest::renderOwnPaint (c); };
    // Within two levels: where a clip edge crosses the antialiased scale line, the framework
    // rounds its coverage a little differently.
    const auto samePixels = [] (const juce::Image& a, const juce::Image& b)
    {
        for (int y = 0; y < a.getHeight(); ++y)
            for (int x = 0; x < a.getWidth(); ++x)
            {
                const auto p = a.getPixelAt (x, y), q = b.getPixelAt (x, y);
                for (const auto d : { p.getAlpha() - q.getAlpha(), p.getRed() - q.getRed(), p.getGreen() - q.getGreen(), p.getBlue() - q.getBlue() })
                    if (std::abs (d) > 2)
                        return false;
            }
        return true;
    };
    EXPECT_TRUE (samePixels (repaintedOnly (displays.polarity, polarityAreas->areas, polarityBefore.createCopy()), whole (displays.polarity)));
    EXPECT_TRUE (samePixels (repaintedOnly (displays.balance, balanceAreas->areas, balanceBefore.createCopy()), whole (displays.balance)));
    displays.polarity.setCachedComponentImage (nullptr);
    displays.balance.setCachedComponentImage (nullptr);
}

TEST (SideDisplays, ScaleTextsKeepTheirEndsBeforeTheirMiddleAndNeverMeet)
{
    using Display = SharedMetering::PolarityLineDisplay;
    const auto texts = [] (int height)
    {
        const auto marks = Display::scaleMarks (height);
        juce::StringArray shown;
        for (int i = 0; i < marks.count; ++i)
            shown.add (juce::String (marks.marks[(size_t) i].text) + "@" + juce::String (marks.marks[(size_t) i].box.getY()));
        return shown.joinIntoString (" ");
    };
    EXPECT_EQ (texts (200), "+1@0 0@94 -1@188");
    EXPECT_EQ (texts (40), "+1@0 0@14 -1@28") << "the smallest height with room for the middle";
    EXPECT_EQ (texts (39), "+1@0 -1@27");
    EXPECT_EQ (texts (26), "+1@0 -1@14");
    EXPECT_EQ (texts (25), "") << "ends that would meet are left out too";

    using Balance = SharedMetering::StereoBalanceDisplay;
    const auto wide = Balance::endLabels (200, 36);
    EXPECT_EQ (wide.left, juce::Rectangle<int> (10, 20, 20, 12));
    EXPECT_EQ (wide.right, juce::Rectangle<int> (170, 20, 20, 12));
    for (const auto& [w, h] : { std::pair<int, int> (40, 36), std::pair<int, int> (200, 20) })
    {
        const auto none = Balance::endLabels (w, h);
        EXPECT_TRUE (none.left.isEmpty() && none.right.isEmpty()) << w << "x" << h;
    }
}
