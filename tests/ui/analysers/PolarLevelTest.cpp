// The polar level view: where pushed pairs land in the half disc, what the paint draws of a
// history (holds, glow and core rays) without pixels, its half-disc outline, its container's
// layout, and the static layers of both scope views rebuilt only when their look changes.

#include "AnalyserTestSupport.h"
#include "ui/analysers/HalfDiscPath.h"
#include "support/MessagePump.h"
#include "ui/analysers/SharedPolarLevelContainer.h"
#include "ui/analysers/SharedPolarSampleContainer.h"
#include "ui/analysers/SharedVectorscopeContainer.h"
#include "ui/locale/LocaleManager.h"
#include "ui/theme/PaletteColours.h"
#include "ui/widgets/WidgetTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace
{
constexpr float polarTestPi = juce::MathConstants<float>::pi;

/** The bin of an angle as the view computes it, in float. */
int polarTestBin (float angle)
{
    return juce::jlimit (0, 179, (int) ((angle + juce::MathConstants<float>::halfPi) * 180.0f / polarTestPi));
}

void fillPolarHistory (PolarLevelComponent& view, std::initializer_list<std::pair<float, float>> pairs)
{
    // Each pair twice, so each is retained once; around the whole ring.
    for (int i = 0; i < PolarLevelHistory::length;)
        for (const auto& [l, r] : pairs)
        {
            view.pushSample (l, r);
            view.pushSample (l, r);
            ++i;
        }
}

float polarTestDistance (juce::Point<float> a, juce::Point<float> b) { return a.getDistanceFrom (b); }
} // namespace

TEST (PolarLevel, PairsLandAtTheAngleOfTheirMidAndSide)
{
    struct Case
    {
        float l, r;
        float angle, radius;
        int bin;
    };
    const auto root2 = std::sqrt (2.0f);
    const Case cases[] = {
        { 1.0f, 1.0f, 0.0f, 1.0f, polarTestBin (0.0f) },       // mono: straight up
        { 1.0f, 0.0f, -polarTestPi / 4.0f, root2 / 2.0f, 45 }, // left only leans left
        { 0.0f, 1.0f, polarTestPi / 4.0f, root2 / 2.0f, 135 }, // right only leans right
        { -1.0f, -1.0f, 0.0f, 1.0f, polarTestBin (0.0f) },     // folded up from below
        { 1.0f, -1.0f, -polarTestPi / 2.0f, 1.0f, 0 },         // opposite: left baseline
        { -1.0f, 1.0f, polarTestPi / 2.0f, 1.0f, 179 },        // right baseline, clamped from 180
        // Below the baseline: turned up by half a circle, so the negative half of a waveform
        // shows on the same side as the positive half.
        { -0.6f, -0.2f, -std::atan2 (0.2f, 0.4f), std::hypot (0.2f, 0.4f), polarTestBin (-std::atan2 (0.2f, 0.4f)) },
        { -0.2f, -0.6f, std::atan2 (0.2f, 0.4f), std::hypot (0.2f, 0.4f), polarTestBin (std::atan2 (0.2f, 0.4f)) },
    };
    EXPECT_EQ (polarTestBin (0.0f), 90);
    for (const auto& c : cases)
    {
        PolarLevelComponent view;
        EXPECT_TRUE (view.isActive());
        view.pushSample (c.l, c.r);
        EXPECT_EQ (view.getWriteIndex(), 0);
        view.pushSample (c.l, c.r);
        ASSERT_EQ (view.getWriteIndex(), 1);
        const auto& record = view.getHistory()[0];
        EXPECT_TRUE (record.valid);
        EXPECT_EQ (record.x, c.l);
        EXPECT_EQ (record.y, c.r);
        EXPECT_NEAR (record.angle, c.angle, 1.0e-6f) << c.l << ", " << c.r;
        EXPECT_NEAR (record.radius, c.radius, 1.0e-6f) << c.l << ", " << c.r;
        EXPECT_EQ (record.bin, c.bin) << c.l << ", " << c.r;
    }
}

TEST (PolarLevel, NonFinitePairsAndActivity)
{
    const auto nan = std::numeric_limits<float>::quiet_NaN();
    const auto inf = std::numeric_limits<float>::infinity();

    // A NaN pair is dropped before it counts toward the decimation.
    PolarLevelComponent view;
    view.pushSample (nan, 0.5f);
    view.pushSample (0.5f, nan);
    view.pushSample (0.5f, 0.5f);
    EXPECT_EQ (view.getWriteIndex(), 0);
    view.pushSample (0.5f, 0.5f);
    EXPECT_EQ (view.getWriteIndex(), 1);

    // An infinity is recorded, without a position.
    view.pushSample (inf, 0.0f);
    view.pushSample (inf, 0.0f);
    ASSERT_EQ (view.getWriteIndex(), 2);
    EXPECT_FALSE (view.getHistory()[1].valid);
    EXPECT_EQ (view.getHistory()[1].x, inf);
    // Overflow of the magnitude itself leaves no position either.
    view.pushSample (3.0e38f, 3.0e38f);
    view.pushSample (3.0e38f, -3.0e38f);
    EXPECT_FALSE (view.getHistory()[2].valid);

    // Switching on again changes nothing; off and on clears history, holds and counts.
    view.setActive (true);
    EXPECT_EQ (view.getWriteIndex(), 3);
    view.setSize (200, 200);
    view.advanceFrame(); // a repaint tick raises the holds
    EXPECT_GT (view.getHolds().centre[90], 0.0f);
    view.setActive (false);
    view.pushSample (0.5f, 0.5f);
    view.pushSample (0.5f, 0.5f);
    EXPECT_EQ (view.getWriteIndex(), 0) << "pairs pushed while off are dropped";
    view.setActive (true);
    EXPECT_EQ (view.getWriteIndex(), 0);
    for (const auto& record : view.getHistory())
        ASSERT_FALSE (record.valid);
    EXPECT_EQ (view.getHolds().centre[90], 0.0f);
    view.pushSample (0.5f, 0.5f);
    EXPECT_EQ (view.getWriteIndex(), 0) << "the decimation count restarted";
}

TEST (PolarLevel, GeometrySitsOnABaselineNearTheBottom)
{
    struct Case
    {
        int w, h;
        float cx, cy, radius;
        bool drawable;
    };
    const Case cases[] = {
        { 200, 200, 100.0f, 170.0f, 90.0f, true },
        { 400, 100, 200.0f, 85.0f, 75.0f, true },
        { 200, 10, 100.0f, 8.5f, -1.5f, false },
    };
    for (const auto& c : cases)
    {
        const auto g = PolarLevelGeometry::forSize (c.w, c.h);
        EXPECT_FLOAT_EQ (g.cx, c.cx);
        EXPECT_FLOAT_EQ (g.cy, c.cy);
        EXPECT_FLOAT_EQ (g.radius, c.radius);
        EXPECT_EQ (g.isDrawable(), c.drawable);
    }

    // Too low a component draws nothing and builds no layer.
    juce::Component parent;
    PolarLevelComponent view;
    parent.addAndMakeVisible (view);
    view.setSize (200, 10);
    fillPolarHistory (view, { { 0.5f, 0.5f } });
    const auto image = WidgetTest::renderOwnPaint (view);
    for (int x = 0; x < 200; ++x)
        for (int y = 0; y < 10; ++y)
            ASSERT_EQ (image.getPixelAt (x, y).getAlpha(), 0);
    EXPECT_EQ (view.getLayers().getRebuildCount(), 0);
}

TEST (PolarLevel, MonoHistoryGivesOneGlowAndOneCoreRayStraightUp)
{
    PolarLevelComponent view;
    fillPolarHistory (view, { { 0.5f, 0.5f } });
    const auto geometry = PolarLevelGeometry::forSize (200, 200);
    const auto R = geometry.radius;
    const juce::Point<float> centre{ geometry.cx, geometry.cy };
    const auto trig = PolarLevelFrame::TrigTables::build();
    auto holds = view.getHolds();
    const auto bin = polarTestBin (0.0f);

    const auto frame = PolarLevelFrame::build (view.getHistory(), holds, trig, geometry);

    // The centre hold outline reaches 0.5 R at the bin's direction (just right of straight up).
    ASSERT_EQ (frame.outlineLengths[PolarLevelFrame::centreOutline], 1);
    EXPECT_EQ (frame.outlineLengths[PolarLevelFrame::negativeSideOutline], 0);
    EXPECT_EQ (frame.outlineLengths[PolarLevelFrame::positiveSideOutline], 0);
    const auto alpha = (float) bin * polarTestPi / 179.0f - polarTestPi / 2.0f;
    const auto outlinePoint = frame.outlines[PolarLevelFrame::centreOutline][0];
    EXPECT_NEAR (polarTestDistance (outlinePoint, centre), 0.5f * R, 1.0e-3f);
    EXPECT_NEAR (outlinePoint.x, centre.x + std::sin (alpha) * 0.5f * R, 1.0e-3f);

    ASSERT_EQ (frame.numGlowRays, 1);
    EXPECT_EQ (frame.glowRays[0].group, 0);
    EXPECT_EQ (frame.glowRays[0].level, 3);
    EXPECT_NEAR (polarTestDistance (frame.glowRays[0].end, centre), 0.4f * R, 1.0e-3f);
    const auto beta = (float) bin * 2.0f * polarTestPi / 179.0f - polarTestPi;
    EXPECT_NEAR (frame.glowRays[0].end.x, centre.x + std::sin (beta) * 0.4f * R, 1.0e-3f);

    ASSERT_EQ (frame.numCoreRays, 1);
    EXPECT_EQ (frame.coreRays[0].group, 0);
    EXPECT_EQ (frame.coreRays[0].level, 4);
    EXPECT_FLOAT_EQ (frame.coreRays[0].end.x, centre.x);
    EXPECT_NEAR (frame.coreRays[0].end.y, centre.y - 0.5f * 0.99f * R, 1.0e-3f);

    // The hold decays by 0.99 per paint; once the history is silent only the fading outline is
    // left, and no rays.
    EXPECT_NEAR (holds.centre[(size_t) bin], 0.495f, 1.0e-6f);
    PolarLevelHistory::Records silent{};
    const auto next = PolarLevelFrame::build (silent, holds, trig, geometry);
    EXPECT_EQ (next.numGlowRays, 0);
    EXPECT_EQ (next.numCoreRays, 0);
    ASSERT_EQ (next.outlineLengths[PolarLevelFrame::centreOutline], 1);
    EXPECT_NEAR (polarTestDistance (next.outlines[PolarLevelFrame::centreOutline][0], centre), 0.495f * R, 1.0e-3f);
    EXPECT_NEAR (holds.centre[(size_t) bin], 0.495f * 0.99f, 1.0e-6f);
}

TEST (PolarLevel, HoldsFallPerTickNotPerPaint)
{
    juce::Component parent;
    PolarLevelComponent view;
    parent.addAndMakeVisible (view);
    view.setSize (200, 200);
    const auto bin = (size_t) polarTestBin (0.0f);
    fillPolarHistory (view, { { 0.5f, 0.5f } });
    view.advanceFrame();
    EXPECT_NEAR (view.getHolds().centre[bin], 0.495f, 1.0e-6f);

    // Silence over the whole ring: from now on only the decay moves the hold.
    fillPolarHistory (view, { { 0.0f, 0.0f } });
    for (int paints = 0; paints < 5; ++paints)
        WidgetTest::renderOwnPaint (view);
    view.setSize (240, 200); // a paint at a new size builds its frame again
    WidgetTest::renderOwnPaint (view);
    EXPECT_NEAR (view.getHolds().centre[bin], 0.495f, 1.0e-6f) << "paints left the holds alone";

    view.advanceFrame();
    WidgetTest::renderOwnPaint (view);
    view.advanceFrame();
    EXPECT_NEAR (view.getHolds().centre[bin], 0.495f * 0.99f * 0.99f, 1.0e-6f) << "one decay per tick";
}

TEST (PolarLevel, RaysOfSideAndQuietBinsTakeTheirColourLengthAndLevel)
{
    // Loud mono, a quieter pair leaning left, and opposite channels lying on the left baseline.
    PolarLevelComponent view;
    fillPolarHistory (view, { { 0.9f, 0.9f }, { 0.3f, 0.1f }, { 0.5f, -0.5f } });
    const auto geometry = PolarLevelGeometry::forSize (300, 200);
    const auto R = geometry.radius;
    const juce::Point<float> centre{ geometry.cx, geometry.cy };
    auto holds = view.getHolds();
    const auto frame = PolarLevelFrame::build (view.getHistory(), holds, PolarLevelFrame::TrigTables::build(), geometry);

    // Leaning pair: angle -atan(0.1 / 0.2), magnitude sqrt(0.05).
    const auto leanAngle = -std::atan2 (0.1f, 0.2f);
    const auto leanU = std::sqrt (0.05f);
    const auto leanBin = polarTestBin (leanAngle);
    const auto overall = 0.9f;

    // Glow: the opposite pair's bin 0 spreads below the baseline and gets none; the leaning bin
    // spreads outside the centre quarter and glows in the side colour.
    ASSERT_EQ (frame.numGlowRays, 2);
    const auto& leanGlow = frame.glowRays[0];
    EXPECT_EQ (leanGlow.group, 1);
    EXPECT_EQ (leanGlow.level, (int) (8.0f * 0.8f * leanU));
    EXPECT_NEAR (polarTestDistance (leanGlow.end, centre), 0.8f * leanU * R, 1.0e-3f);
    EXPECT_EQ (frame.glowRays[1].group, 0);

    ASSERT_EQ (frame.numCoreRays, 3);
    // Bin 0: a side bin (all side, magnitude 0.5) above its limit of 0.35 of the loudest, on the
    // negative-side hold, flat to the left.
    const auto& opposite = frame.coreRays[0];
    EXPECT_EQ (opposite.group, 1);
    EXPECT_EQ (opposite.level, 4);
    EXPECT_NEAR (opposite.end.x, centre.x - 0.5f * 0.99f * R, 1.0e-3f);
    EXPECT_NEAR (opposite.end.y, centre.y, 1.0e-3f);
    // The leaning bin: a centre bin below 0.45 of the loudest, shortened by the square of its share.
    const auto& lean = frame.coreRays[1];
    EXPECT_EQ (lean.group, 0);
    EXPECT_EQ (lean.level, 1);
    const auto share = (leanU / (0.45f * overall)) * (leanU / (0.45f * overall));
    const auto length = leanU * 0.99f * R * share;
    EXPECT_NEAR (lean.end.x, centre.x + std::sin (leanAngle) * length, 1.0e-3f);
    EXPECT_NEAR (lean.end.y, centre.y - std::cos (leanAngle) * length, 1.0e-3f);
    EXPECT_NEAR (holds.centre[(size_t) leanBin], leanU * 0.99f, 1.0e-6f);
    // Mono: full length of its decayed hold, the top level.
    EXPECT_EQ (frame.coreRays[2].level, 7);
    EXPECT_NEAR (frame.coreRays[2].end.y, centre.y - 0.9f * 0.99f * R, 1.0e-3f);

    // The alphas of the levels, as bytes.
    const std::uint8_t glow[] = { 10, 13, 16, 18, 21, 24, 27, 29 };
    const std::uint8_t core[] = { 64, 80, 96, 112, 128, 144, 160, 176 };
    for (int level = 0; level < PolarLevelFrame::numLevels; ++level)
    {
        EXPECT_EQ (PolarLevelFrame::glowAlpha (level), glow[level]) << level;
        EXPECT_EQ (PolarLevelFrame::coreAlpha (level), core[level]) << level;
    }
}

TEST (PolarLevel, HalfDiscPathRunsOverTheTopAndClosesAlongTheBaseline)
{
    const auto path = makeHalfDiscPath (100.0f, 170.0f, 90.0f);
    const auto bounds = path.getBounds();
    EXPECT_NEAR (bounds.getX(), 10.0f, 1.0e-3f);
    EXPECT_NEAR (bounds.getRight(), 190.0f, 1.0e-3f);
    EXPECT_NEAR (bounds.getY(), 80.0f, 1.0e-3f);
    EXPECT_NEAR (bounds.getBottom(), 170.0f, 1.0e-3f);
    EXPECT_TRUE (path.contains (100.0f, 100.0f));
    EXPECT_FALSE (path.contains (100.0f, 172.0f));
    EXPECT_FALSE (path.contains (20.0f, 90.0f)); // outside the arc, inside its bounds

    int starts = 0, lines = 0, closes = 0;
    for (juce::Path::Iterator it (path); it.next();)
    {
        starts += it.elementType == juce::Path::Iterator::startNewSubPath;
        lines += it.elementType == juce::Path::Iterator::lineTo;
        closes += it.elementType == juce::Path::Iterator::closePath;
    }
    EXPECT_EQ (starts, 1);
    EXPECT_EQ (lines, 49);
    EXPECT_EQ (closes, 1);
}

TEST (PolarLevelContainer, LaysOutTitleWidePlotAndSideDisplays)
{
    ASSERT_TRUE (LocaleManager::getInstance().loadEmbeddedLanguage ("en")); // as the editor has it
    AnalyserTest::MainTree tree;
    SharedPolarLevelContainer container (tree.state, false);
    EXPECT_EQ (container.getTitleLabel().getText(), "Polar Level");
    container.setSize (300, 200);
    EXPECT_EQ (container.getTitleLabel().getBounds(), juce::Rectangle<int> (0, 1, 252, 20));
    EXPECT_EQ (container.polarLevelComponent.getBounds(), juce::Rectangle<int> (0, 29, 252, 126));
    EXPECT_EQ (container.polarityLineDisplay.getBounds(), juce::Rectangle<int> (260, 29, 40, 126));
    EXPECT_EQ (container.stereoBalanceDisplay.getBounds(), juce::Rectangle<int> (0, 163, 252, 36));

    // Held back by the height: the block is centred across.
    const auto tall = SharedPolarLevelContainer::computeLayout (700, 272);
    EXPECT_EQ (tall.view, juce::Rectangle<int> (126, 28, 400, 200));
    EXPECT_EQ (tall.polarityLine, juce::Rectangle<int> (534, 28, 40, 200));
    // Too small for the side parts: the plot alone.
    const auto small = SharedPolarLevelContainer::computeLayout (100, 60);
    EXPECT_EQ (small.view, juce::Rectangle<int> (0, 5, 100, 50));
    EXPECT_TRUE (small.title.isEmpty() && small.polarityLine.isEmpty() && small.balance.isEmpty());
}

TEST (PolarContainers, TitlesReadInTheInterfaceLanguage)
{
    AnalyserTest::MainTree tree;
    auto& locale = LocaleManager::getInstance();
    ASSERT_TRUE (locale.loadEmbeddedLanguage ("en"));
    SharedPolarLevelContainer level (tree.state, false);
    SharedPolarSampleContainer sample (tree.state, false);
    const std::pair<const juce::Label*, const char*> titles[] = { { &level.getTitleLabel(), "polarlevel_title" }, { &sample.getTitleLabel(), "polarsample_title" } };

    for (const auto* code : { "ru", "de", "jp", "en" })
    {
        SCOPED_TRACE (code);
        ASSERT_TRUE (locale.loadEmbeddedLanguage (code));
        for (const auto& [title, key] : titles)
        {
            const auto expected = locale.translate (key);
            EXPECT_TRUE (pumpMessagesUntil ([title = title, expected]
                                            { return title->getText() == expected; }))
                << title->getText() << " instead of " << expected;
        }
    }
    EXPECT_EQ (level.getTitleLabel().getText(), "Polar Level");
    EXPECT_EQ (sample.getTitleLabel().getText(), "Polar Sample");
}

TEST (ScopeLayers, RebuiltOnSizeScaleOrPaletteChangeOnly)
{
    // Both scope views keep their static layers; count the rebuilds of each.
    struct View
    {
        const char* name;
        std::function<std::unique_ptr<juce::Component>()> make;
        std::function<int (juce::Component&)> rebuilds;
    };
    const View views[] = {
        { "vectorscope", []
          { return std::make_unique<VectorscopeComponent>(); },
          [] (juce::Component& c)
          { return static_cast<VectorscopeComponent&> (c).getLayers().getRebuildCount(); } },
        { "polar level", []
          { return std::make_unique<PolarLevelComponent>(); },
          [] (juce::Component& c)
          { return static_cast<PolarLevelComponent&> (c).getLayers().getRebuildCount(); } },
    };
    for (const auto& v : views)
    {
        juce::Component parent;
        parent.setSize (500, 500);
        auto view = v.make();
        parent.addAndMakeVisible (*view);
        view->setBounds (0, 0, 200, 200);
        const auto paint = [&] (float scale)
        {
            juce::Image image (juce::Image::ARGB, juce::roundToInt (200.0f * scale) + 40, juce::roundToInt (200.0f * scale) + 40, true);
            juce::Graphics g (image);
            g.addTransform (juce::AffineTransform::scale (scale));
            view->paintEntireComponent (g, true);
        };

        paint (1.0f);
        EXPECT_EQ (v.rebuilds (*view), 1) << v.name;
        paint (1.0f);
        view->setTopLeftPosition (30, 40);
        paint (1.0f);
        EXPECT_EQ (v.rebuilds (*view), 1) << v.name << ": a repaint or a move keeps the layers";

        view->setSize (220, 200);
        paint (1.0f);
        EXPECT_EQ (v.rebuilds (*view), 2) << v.name << ": new size";
        paint (2.0f);
        EXPECT_EQ (v.rebuilds (*view), 3) << v.name << ": new display scale";
        paint (2.0f);
        EXPECT_EQ (v.rebuilds (*view), 3) << v.name;

        {
            ThemeSeeds light;
            light.backgroundBase = juce::Colour (0xFFF2F0F5);
            WidgetTest::ScopedSeeds seeds (light);
            paint (2.0f);
            EXPECT_EQ (v.rebuilds (*view), 4) << v.name << ": new palette";
        }
        paint (2.0f);
        EXPECT_EQ (v.rebuilds (*view), 5) << v.name << ": palette back";

        // The bright accent is drawn live only; it is no part of the layers.
        auto& bright = Palette::detail::values[(size_t) Palette::analyserAccent];
        const auto saved = bright;
        bright = 0xFF00FF00;
        paint (2.0f);
        bright = saved;
        EXPECT_EQ (v.rebuilds (*view), 5) << v.name;
    }
}

TEST (ScopeLayers, LiveDrawingOfThePolarLevelLandsOnItsRays)
{
    juce::Component parent;
    PolarLevelComponent view;
    parent.addAndMakeVisible (view);
    view.setSize (200, 200);
    const auto empty = WidgetTest::renderOwnPaint (view);
    fillPolarHistory (view, { { 0.5f, 0.5f } });
    view.advanceFrame();
    const auto drawn = WidgetTest::renderOwnPaint (view);
    // On the core ray straight up, and off it to the side.
    EXPECT_NE (drawn.getPixelAt (100, 170 - 30), empty.getPixelAt (100, 170 - 30));
    EXPECT_EQ (drawn.getPixelAt (150, 150), empty.getPixelAt (150, 150));
}
