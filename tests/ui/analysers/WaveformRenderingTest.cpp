// What the waveform view paints: the level labels and grid, where trace points go, the reduction
// of long slices to one point per pixel, the sizes too small for a plot, and what "waveformON"
// off leaves on screen.

#include "WaveformTestSupport.h"

#include "ui/analysers/WaveformPlot.h"
#include "ui/widgets/KitColours.h"
#include "ui/widgets/WidgetTestSupport.h"

#include <gtest/gtest.h>

#include <numeric>

TEST (WaveformRendering, LabelsEveryTwoDbFromTheTopToTheBottom)
{
    struct Case
    {
        float floorDb;
        size_t count;
        int last;
    };
    for (const auto c : { Case{ -8.0f, 6, -8 }, Case{ -16.0f, 10, -16 }, Case{ -27.0f, 15, -26 }, Case{ -60.0f, 32, -60 } })
    {
        const auto levels = WaveformPlot::labelLevels (c.floorDb);
        ASSERT_EQ (levels.size(), c.count) << c.floorDb;
        EXPECT_EQ (levels.front(), 2);
        EXPECT_EQ (levels.back(), c.last);
    }
    EXPECT_EQ (WaveformPlot::labelText (2), "2 dB");
    EXPECT_EQ (WaveformPlot::labelText (0), "0 dB");
    EXPECT_EQ (WaveformPlot::labelText (-14), "-14 dB");

    // +2 dB is the plot top, the bottom the plot bottom.
    EXPECT_FLOAT_EQ (WaveformPlot::dbToY (2.0f, 400, -16.0f), 40.0f);
    EXPECT_FLOAT_EQ (WaveformPlot::dbToY (-16.0f, 400, -16.0f), 370.0f);
    EXPECT_FLOAT_EQ (WaveformPlot::dbToY (-7.0f, 400, -16.0f), 205.0f);

    WaveformTest::ViewRig rig;
    WidgetTest::renderOwnPaint (*rig.view);
    EXPECT_EQ (rig.view->getLastPaint().labelCount, 10);

    // At -60 dB the 2-dB lines lie 11 px apart, closer than a label is high: the labels take
    // turns, keeping the top and the bottom, and never touch.
    rig.setParameter ("waveform_y_range", 9.0f);
    WidgetTest::renderOwnPaint (*rig.view);
    const auto& labels = rig.view->getLevelLabels();
    EXPECT_EQ (rig.view->getLastPaint().labelCount, (int) labels.size());
    EXPECT_GE (labels.size(), 12u);
    EXPECT_LT (labels.size(), 32u);
    ASSERT_FALSE (labels.empty());
    EXPECT_EQ (labels.front().text, "2 dB");
    EXPECT_EQ (labels.back().text, "-60 dB");
    for (size_t i = 1; i < labels.size(); ++i)
        EXPECT_GE (labels[i].box.getCentreY() - labels[i - 1].box.getCentreY(), 16.0f) << labels[i].text;
}

TEST (WaveformRendering, ShortHistoriesSpreadOverThePlotAndLongOnesKeepTheirPeaks)
{
    WaveformTest::ViewRig rig;
    auto& view = *rig.view;
    const auto pw = 800 - 75;

    rig.pushColumns (1, 0.5f, 0.5f);
    WidgetTest::renderOwnPaint (view);
    EXPECT_TRUE (view.getLastPaint().outputPoints.empty()) << "one column draws no trace";

    rig.pushColumns (1, 0.25f, 0.25f);
    WidgetTest::renderOwnPaint (view);
    const auto& points = view.getLastPaint().outputPoints;
    ASSERT_EQ (points.size(), 2u);
    EXPECT_FLOAT_EQ (points[0].x, 65.0f);
    EXPECT_FLOAT_EQ (points[1].x, 65.0f + (float) pw / 2.0f);
    EXPECT_FLOAT_EQ (points[0].y, WaveformPlot::dbToY (20.0f * std::log10 (0.5f), 400, -16.0f));
    EXPECT_EQ (view.getLastPaint().gainReductionPoints.size(), 2u);
    EXPECT_TRUE (view.getLastPaint().zeroDbLineDrawn);
    EXPECT_TRUE (view.getLastPaint().inputPoints.empty()) << "the input trace is off by default";

    // 600 columns on 300 px: pairwise maxima (minima for gain reduction); 301 on 300: the last
    // point covers the last two columns.
    struct Case
    {
        int columns, pixels;
    };
    for (const auto c : { Case{ 600, 300 }, Case{ 301, 300 }, Case{ 300, 300 }, Case{ 7, 0 } })
    {
        SCOPED_TRACE (c.columns);
        std::vector<float> series ((size_t) c.columns);
        for (size_t i = 0; i < series.size(); ++i)
            series[i] = (float) ((i * 37) % 101);
        std::vector<float> maxima, minima;
        WaveformPlot::decimateMax (series, c.pixels, maxima);
        WaveformPlot::decimateMin (series, c.pixels, minima);
        const auto expectedCount = (size_t) juce::jmax (1, juce::jmin (c.columns, c.pixels));
        ASSERT_EQ (maxima.size(), expectedCount);
        ASSERT_EQ (minima.size(), expectedCount);
        // Every share is contiguous and together they cover the whole series once.
        const auto share = (double) c.columns / (double) expectedCount;
        for (size_t i = 0; i < expectedCount; ++i)
        {
            const auto start = (size_t) std::floor (share * (double) i);
            const auto end = i + 1 == expectedCount ? series.size() : (size_t) std::floor (share * (double) (i + 1));
            EXPECT_EQ (maxima[i], *std::max_element (series.begin() + (long) start, series.begin() + (long) end)) << i;
            EXPECT_EQ (minima[i], *std::min_element (series.begin() + (long) start, series.begin() + (long) end)) << i;
        }
        if (c.columns == 600)
            EXPECT_EQ (maxima[0], std::max (series[0], series[1]));
        if (c.columns == 301)
            EXPECT_EQ (maxima.back(), std::max (series[299], series[300]));
    }
    std::vector<float> none;
    WaveformPlot::decimateMax ({}, 300, none);
    EXPECT_TRUE (none.empty());

    // The view itself never draws more points than the plot has pixels: 100 columns per second
    // in an 11.8-s window are 1,180 columns for 725 pixels.
    WaveformTest::ViewRig dense (1, 102400.0);
    dense.pushColumns (1200, 0.5f, 0.5f);
    for (int i = 0; i < 3; ++i)
        dense.view->zoomOut();
    WidgetTest::renderOwnPaint (*dense.view);
    EXPECT_EQ (dense.view->getLastPaint().outputPoints.size(), (size_t) pw);
}

TEST (WaveformRendering, TooSmallForAPlotDrawsOnlyTheCard)
{
    struct Case
    {
        int w, h;
        bool plot, fades;
    };
    // Edge fades need a plot wider than 4 px and higher than 1 px.
    for (const auto c : { Case{ 75, 400, false, false }, Case{ 800, 70, false, false }, Case{ 76, 71, true, false }, Case{ 80, 73, true, true } })
    {
        SCOPED_TRACE (juce::String (c.w) + " x " + juce::String (c.h));
        WaveformTest::ViewRig rig (1, WaveformTest::tenColumnsPerSecond, c.w, c.h);
        rig.pushColumns (40, 0.5f, 0.5f);
        const auto image = WidgetTest::renderOwnPaint (*rig.view);
        const auto& paint = rig.view->getLastPaint();
        EXPECT_EQ (paint.gridDrawn, c.plot);
        EXPECT_EQ (paint.edgeFadesDrawn, c.fades);
        EXPECT_EQ (paint.outputPoints.empty(), !c.plot);
        EXPECT_GT (image.getPixelAt (c.w / 2, c.h / 2).getAlpha(), 0) << "the card is there";
        if (!c.plot)
            EXPECT_EQ (paint.markersDrawn, 0);
    }
}

TEST (WaveformRendering, PowerOffFreezesWithoutTracesButKeepsGridAndMarkers)
{
    WaveformTest::ViewRig rig;
    auto& view = *rig.view;
    rig.pushColumns (60, 0.5f, 0.5f);
    WidgetTest::renderOwnPaint (view);
    ASSERT_FALSE (view.getLastPaint().outputPoints.empty());
    ASSERT_GT (view.getLastPaint().markersDrawn, 0) << "the plateau carries labels";

    rig.setParameter ("waveformON", 0.0f);
    const auto image = WidgetTest::renderOwnPaint (view);
    const auto& paint = view.getLastPaint();
    EXPECT_TRUE (paint.gridDrawn);
    EXPECT_EQ (paint.labelCount, 10);
    EXPECT_TRUE (paint.outputPoints.empty());
    EXPECT_TRUE (paint.gainReductionPoints.empty());
    EXPECT_FALSE (paint.zeroDbLineDrawn);
    EXPECT_FALSE (paint.edgeFadesDrawn);
    EXPECT_GT (paint.markersDrawn, 0);

    // Labels keep the contrast rule against the card, whatever the theme gives them.
    EXPECT_GE (Readable::Fill::gradientOver (KitColours::surface(), Palette::get (Palette::cardFillStart), Palette::get (Palette::cardFillEnd)).worstContrast (paint.labelColour), Readable::textRatio);
}
