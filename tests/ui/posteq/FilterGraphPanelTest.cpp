// The filter graph panel: series storage and the shown data type, the automatic dB range and the
// lock, channel chips, header set-up, texts, and the curves as painted.

#include "FilterGraphTestSupport.h"

#include "support/MessagePump.h"
#include "ui/locale/LocaleManager.h"
#include "ui/theme/PaletteColours.h"
#include "ui/widgets/AxisLabelThinning.h"
#include "ui/widgets/InterfaceFonts.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>

namespace
{
using FilterGraphTest::ConfiguredPanel;

// A log-spaced frequency axis from 20 Hz up to a top frequency.
std::vector<float> graphPanelTestAxis (float top = 20000.0f, int points = 200)
{
    // The exponent runs from 0 to 1, so the first point is 20 Hz and the last is top. The divisor
    // is points - 1, so at least two points are needed.
    std::vector<float> f;
    for (int i = 0; i < points; ++i)
        f.push_back (20.0f * std::pow (top / 20.0f, (float) i / (float) (points - 1)));
    return f;
}

// A curve running linearly from one level to another over the axis.
std::vector<float> graphPanelTestRamp (float from, float to, int points = 200)
{
    // Linear in the point index, not in frequency: on the log-spaced axis above, half the change
    // in level is reached at the geometric middle of the band. The first and last entries are from
    // and to, so they are also the minimum and maximum a fit sees.
    std::vector<float> v;
    for (int i = 0; i < points; ++i)
        v.push_back (from + (to - from) * (float) i / (float) (points - 1));
    return v;
}

std::vector<float> graphPanelTestLevel (float level, int points = 200) { return std::vector<float> ((size_t) points, level); }

// Stores a series under the given type on the default 200-point axis. The panel shows only the
// common part of the three vectors, so both curves should have 200 points too unless a test wants
// them cut.
void setGraphPanelTestSeries (FilterGraphPanel& panel, GraphDataType type, const std::vector<float>& left, const std::vector<float>& right)
{
    panel.setCurveSeries ((int) type, graphPanelTestAxis(), left, right, "test");
}

// Reads the range the grid really uses, after snapping or a drag. The fitter keeps its own
// unsnapped numbers, so the two can differ, for example -3.99999988 in the fitter and -4 in the
// grid.
std::pair<float, float> graphPanelTestRange (FilterGraphPanel& panel)
{
    return { panel.getGrid().getYMinimum(), panel.getGrid().getYMaximum() };
}

// Presses at x = 20, which is left of the plot (it starts at x = 50), moves vertically by dy and
// releases. The press point is passed along with all three events, so the drag distance is
// measured from there.
void dragGraphPanelTestStrip (GridComponent& grid, float dy)
{
    const juce::Point<float> start (20.0f, 120.0f);
    grid.mouseDown (WidgetTest::mouseEvent (grid, start, start));
    grid.mouseDrag (WidgetTest::mouseEvent (grid, start + juce::Point<float> (0.0f, dy), start));
    grid.mouseUp (WidgetTest::mouseEvent (grid, start + juce::Point<float> (0.0f, dy), start));
}
} // namespace

TEST (FilterGraphPanel, NewCurveIsFittedAndSnappedAndTheSameCurveChangesNothing)
{
    ConfiguredPanel configured;
    auto& panel = configured.panel;
    // The range before any curve. The fitter starts from the same -2 dB, so the -3 dB minimum
    // below lies outside it and forces a move.
    EXPECT_EQ (graphPanelTestRange (panel), std::make_pair (-2.0f, 10.0f));

    // The left curve alone sets both extremes, -3 and 4, because the right one stays within 0..1.
    setGraphPanelTestSeries (panel, GraphDataType::Target, graphPanelTestRamp (-3.0f, 4.0f), graphPanelTestRamp (0.0f, 1.0f));
    EXPECT_FLOAT_EQ (panel.getRangeFitter().autoRangeMin, -3.99999988f);
    EXPECT_FLOAT_EQ (panel.getRangeFitter().autoRangeMax, 4.99999988f);
    EXPECT_EQ (graphPanelTestRange (panel), std::make_pair (-4.0f, 6.0f)); // snapped outward to 2 dB
    EXPECT_EQ (panel.getDisplayedLeft().size(), 200u);

    // The fitter compares the curve with its own unsnapped range, where both margins are just
    // under 1 dB, so it stays. Measured against the snapped -4..6 the margins would be 1 and 2,
    // which counts as uneven and would cause a refit on every repeat.
    setGraphPanelTestSeries (panel, GraphDataType::Target, graphPanelTestRamp (-3.0f, 4.0f), graphPanelTestRamp (0.0f, 1.0f));
    EXPECT_EQ (graphPanelTestRange (panel), std::make_pair (-4.0f, 6.0f));
    EXPECT_FLOAT_EQ (panel.getRangeFitter().autoRangeMin, -3.99999988f);

    // A series of the other type is only stored.
    setGraphPanelTestSeries (panel, GraphDataType::Filter, graphPanelTestRamp (-30.0f, 30.0f), graphPanelTestRamp (-30.0f, 30.0f));
    EXPECT_EQ (graphPanelTestRange (panel), std::make_pair (-4.0f, 6.0f));
    EXPECT_EQ (panel.getDisplayedLeft().front(), -3.0f);
}

TEST (FilterGraphPanel, SeriesWithAnEmptyVectorShowsNothingAndKeepsTheRange)
{
    ConfiguredPanel configured;
    auto& panel = configured.panel;
    setGraphPanelTestSeries (panel, GraphDataType::Target, graphPanelTestRamp (-3.0f, 4.0f), graphPanelTestRamp (-3.0f, 4.0f));
    const auto before = graphPanelTestRange (panel);

    const auto f = graphPanelTestAxis();
    const auto v = graphPanelTestRamp (-20.0f, 20.0f);
    // Each case empties one vector and leaves the other two filled. The filled ones reach -20..20,
    // far outside the range in force, so fitting them by mistake would show up as a moved range.
    const struct
    {
        std::vector<float> frequencies, left, right;
    } cases[] = { { f, {}, v }, { f, v, {} }, { {}, v, v } };
    for (const auto& c : cases)
    {
        panel.setCurveSeries (0, c.frequencies, c.left, c.right, "empty");
        // The series counts as a whole: one empty vector clears the displayed frequencies and
        // levels as well, even where those were passed with data.
        EXPECT_TRUE (panel.getDisplayedFrequencies().empty());
        EXPECT_TRUE (panel.getDisplayedLeft().empty());
        EXPECT_EQ (graphPanelTestRange (panel), before);
    }
}

TEST (FilterGraphPanel, ShortVectorsLimitWhatIsFittedAndDrawn)
{
    ConfiguredPanel configured;
    auto& panel = configured.panel;

    // The right curve is longer than the axis; its extra points (far up) must not count.
    auto right = graphPanelTestRamp (-1.0f, 1.0f);
    // This is point 201 on a 200-point axis. The left curve has just 150 points, so the common
    // length is min(200, 150, 201) = 150.
    right.push_back (80.0f);
    panel.setCurveSeries (0, graphPanelTestAxis(), graphPanelTestRamp (-1.0f, 1.0f, 150), right, "uneven");
    EXPECT_EQ (panel.getDisplayedFrequencies().size(), 150u);
    EXPECT_EQ (panel.getDisplayedRight().size(), 150u);
    // The maximum starts at 10, so a lower value shows that the range was fitted to the curves
    // near 1 dB. Counting the stray 80 would have pushed it up instead.
    EXPECT_LT (panel.getGrid().getYMaximum(), 10.0f);
    WidgetTest::render (panel); // paints the common part only
}

TEST (FilterGraphPanel, NonFiniteLevelsAreNeitherFittedNorDrawn)
{
    ConfiguredPanel configured;
    auto& panel = configured.panel;
    auto left = graphPanelTestRamp (-3.0f, 4.0f);
    // Both bad entries sit inside the ramp, so its ends still give -3 and 4 and the expected range
    // is the same as for a clean curve.
    left[10] = -std::numeric_limits<float>::infinity(); // a zero of the filter
    left[20] = std::numeric_limits<float>::quiet_NaN();
    setGraphPanelTestSeries (panel, GraphDataType::Target, left, graphPanelTestRamp (-3.0f, 4.0f));
    EXPECT_EQ (graphPanelTestRange (panel), std::make_pair (-4.0f, 6.0f));
    WidgetTest::render (panel);
}

TEST (FilterGraphPanel, LockedRangeStaysExactlyAcrossDataTypes)
{
    ConfiguredPanel configured;
    auto& panel = configured.panel;
    auto& grid = panel.getGrid();
    setGraphPanelTestSeries (panel, GraphDataType::Target, graphPanelTestRamp (-3.0f, 4.0f), graphPanelTestRamp (-3.0f, 4.0f));
    // Stored but not shown yet. Its much wider span makes it plain below whether a change of type
    // has fitted the range again.
    setGraphPanelTestSeries (panel, GraphDataType::Filter, graphPanelTestRamp (-20.0f, 25.0f), graphPanelTestRamp (-20.0f, 25.0f));

    // Without a lock the other type is fitted.
    panel.setDataType (GraphDataType::Filter);
    EXPECT_LE (grid.getYMinimum(), -20.0f);
    EXPECT_GE (grid.getYMaximum(), 25.0f);
    panel.setDataType (GraphDataType::Target);

    dragGraphPanelTestStrip (grid, 17.0f); // an exact, unsnapped range, locked by the drag
    // An assertion that ends the test, because the comparisons below mean nothing if the drag did
    // not lock the range.
    ASSERT_TRUE (grid.yLocked);
    const auto locked = graphPanelTestRange (panel);

    panel.setDataType (GraphDataType::Filter);
    // The ends are compared for exact equality. The drag left them off the grid step, so even a
    // harmless-looking new snap on the change of type would be caught.
    EXPECT_EQ (graphPanelTestRange (panel), locked);
    EXPECT_EQ (panel.getDataType(), GraphDataType::Filter);
    // Segment 1 is the filter. The pill has to follow a type set from code, not just a click on
    // it.
    EXPECT_EQ (panel.getHeader().pill.getSelectedIndex(), 1);
    panel.setDataType (GraphDataType::Target);
    EXPECT_EQ (graphPanelTestRange (panel), locked);
    // Would need a far larger range if it were fitted. The lock holds the range, yet the fitter
    // still notes the maximum of 40.
    setGraphPanelTestSeries (panel, GraphDataType::Target, graphPanelTestRamp (-40.0f, 40.0f), graphPanelTestRamp (-3.0f, 4.0f));
    EXPECT_EQ (graphPanelTestRange (panel), locked);
    EXPECT_EQ (panel.getRangeFitter().lastDataMax, 40.0f);

    // Unlocked, the next curve is fitted again.
    grid.lockButton.lockToggle.setToggleState (false, juce::sendNotificationSync);
    // The noted maximum is 40, so this curve's 4 does not count as growth. The fit has to happen
    // all the same once the lock is off.
    setGraphPanelTestSeries (panel, GraphDataType::Target, graphPanelTestRamp (-3.0f, 4.0f), graphPanelTestRamp (-3.0f, 4.0f));
    EXPECT_NE (graphPanelTestRange (panel), locked);
    EXPECT_FALSE (grid.yLocked);
}

TEST (FilterGraphPanel, RangeLockedByTheButtonKeepsItsGridStepAcrossDataTypes)
{
    // A fitted range is snapped to a coarse step; locking it and switching types keeps the
    // range and its grid lines as they were.
    ConfiguredPanel configured;
    auto& panel = configured.panel;
    auto& grid = panel.getGrid();
    setGraphPanelTestSeries (panel, GraphDataType::Target, graphPanelTestRamp (-1.0f, 1.0f), graphPanelTestRamp (-1.0f, 1.0f));
    setGraphPanelTestSeries (panel, GraphDataType::Filter, graphPanelTestRamp (-20.0f, 25.0f), graphPanelTestRamp (-20.0f, 25.0f));
    const auto fitted = graphPanelTestRange (panel);
    // The range alone does not settle the step, since chooseGridStep also looks at whether the
    // range is exact: an exact 4 dB range on 200 px gets lines every 0.5 dB. Setting the same
    // range again as an exact one could therefore change the grid lines.
    const auto step = grid.getYStep();

    grid.lockButton.lockToggle.setToggleState (true, juce::sendNotificationSync);
    ASSERT_TRUE (grid.yLocked);
    // The panel shows the target at first, so going to the filter and then back makes both passes
    // real changes of type.
    for (const auto type : { GraphDataType::Filter, GraphDataType::Target })
    {
        panel.setDataType (type);
        EXPECT_EQ (graphPanelTestRange (panel), fitted);
        EXPECT_EQ (grid.getYStep(), step);
    }
}

TEST (FilterGraphPanel, RequestedDataTypesAreClampedToThePill)
{
    ConfiguredPanel configured;
    auto& panel = configured.panel;
    std::vector<GraphDataType> seen;
    // 5 is clamped to 1 and -1 to 0. The order makes the result alternate, so every request has to
    // change the type and none can pass by leaving it as it was.
    for (const auto index : { 5, -1, 1, 0 })
    {
        panel.requestDataType (index);
        seen.push_back (panel.getDataType());
    }
    EXPECT_EQ (seen, (std::vector<GraphDataType>{ GraphDataType::Filter, GraphDataType::Target, GraphDataType::Filter, GraphDataType::Target }));

    // A click on the pill's second segment asks for the filter.
    auto& pill = panel.getHeader().pill;
    const auto at = pill.getSegmentBounds()[1].getCentre();
    // Pressing is enough to choose a segment; no release is sent. The loop ended on the target, so
    // the filter seen afterwards comes from this press.
    pill.mouseDown (WidgetTest::mouseEvent (pill, at, at));
    EXPECT_EQ (panel.getDataType(), GraphDataType::Filter);
}

TEST (FilterGraphPanel, ChannelChipHidesItsCurveButTheFitStillUsesIt)
{
    ConfiguredPanel configured;
    auto& panel = configured.panel;
    setGraphPanelTestSeries (panel, GraphDataType::Target, graphPanelTestLevel (-1.0f), graphPanelTestLevel (8.0f));
    EXPECT_GE (panel.getGrid().getYMaximum(), 8.0f);
    const auto& grid = panel.getGrid();
    // 5 dB lies above the left curve at -1 and below the right one at 8, so only the right channel
    // can colour this pixel. The 5 px offset keeps it clear of a vertical line at 1 kHz. Grid
    // positions are used directly on the panel's image, so the grid must start at the panel's
    // origin.
    const juce::Point<int> probe ((int) grid.frequencyToX (1000.0f) + 5, (int) grid.dbToY (5.0f)); // under the right curve only

    const auto shown = WidgetTest::render (panel).getPixelAt (probe.x, probe.y);
    panel.getHeader().rightChip.triggerClick();
    // triggerClick posts its click as a message, so the chip changes only once the message loop
    // has run.
    ASSERT_TRUE (pumpMessagesUntil ([&panel]
                                    { return !panel.isRightCurveShown(); }));
    EXPECT_TRUE (panel.isLeftCurveShown());
    const auto hidden = WidgetTest::render (panel).getPixelAt (probe.x, probe.y);

    // Both channels off gives the bare background at the probe. The pixel with just the right
    // channel hidden must match it, which shows that nothing of that curve is left behind.
    panel.setChannelVisibility (false, false);
    EXPECT_FALSE (panel.getHeader().leftChip.getToggleState());
    const auto none = WidgetTest::render (panel).getPixelAt (probe.x, probe.y);
    EXPECT_NE (shown, hidden);
    EXPECT_EQ (hidden, none);

    // Both channels still count for the range.
    setGraphPanelTestSeries (panel, GraphDataType::Target, graphPanelTestLevel (-1.0f), graphPanelTestLevel (8.0f));
    EXPECT_GE (panel.getGrid().getYMaximum(), 8.0f);
}

TEST (FilterGraphPanel, NoCurveIsDrawnAboveTwentyKilohertz)
{
    ConfiguredPanel configured;
    auto& panel = configured.panel;
    auto& grid = panel.getGrid();
    auto axis = grid.getFrequencyAxisConfig();
    axis.maximum = 40000.0f; // room right of 20 kHz, where a curve could show
    grid.setFrequencyAxisConfig (axis);

    panel.setCurveSeries (0, graphPanelTestAxis (40000.0f), graphPanelTestRamp (0.0f, 6.0f), graphPanelTestRamp (2.0f, 8.0f), "wide");
    const auto withCurves = WidgetTest::render (panel);
    // An empty series removes the curves but keeps the range, so the two images share the same
    // axes and grid and differ only where a curve was drawn.
    panel.setCurveSeries (0, {}, {}, {}, "none");
    const auto without = WidgetTest::render (panel);

    const auto limit = (int) std::ceil (grid.frequencyToX (20000.0f)) + 1; // the stroke's half width
    int curvePixels = 0, beyond = 0;
    for (int y = 0; y < withCurves.getHeight(); ++y)
        for (int x = 0; x < withCurves.getWidth(); ++x)
            if (withCurves.getPixelAt (x, y) != without.getPixelAt (x, y))
                (x > limit ? beyond : curvePixels) += 1;
    // Guards the check below, which would also hold if no curve had been painted at all.
    EXPECT_GT (curvePixels, 1000);
    EXPECT_EQ (beyond, 0);
}

TEST (FilterGraphPanel, ZeroDecibelRowKeepsItsFixedGrey)
{
    // The margins take 40 px above and 30 px below, so a height of 310 leaves 240 px, where the
    // usual 300 would leave 230. 240 divides evenly by spans such as 6, 8, 10 or 12 dB.
    ConfiguredPanel configured (600, 310); // a 240-px plot: the 0 dB line lands on a whole row
    auto& panel = configured.panel;
    // With both curves under the 0 dB line, neither their strokes nor the area below them can tint
    // the row that is sampled.
    setGraphPanelTestSeries (panel, GraphDataType::Target, graphPanelTestLevel (-1.5f), graphPanelTestLevel (-1.5f)); // curves below 0 dB
    const auto& grid = panel.getGrid();
    const auto image = WidgetTest::render (panel);
    const auto row = (int) grid.dbToY (0.0f);
    // Checks that the cast to int dropped nothing. On a fractional position the line would be
    // spread over two rows and its colour blended.
    ASSERT_EQ ((float) row, grid.dbToY (0.0f));
    // Samples across the whole axis, each 3 px to the right of its frequency so that a vertical
    // grid line there is not hit.
    for (const auto f : { 30.0f, 300.0f, 3000.0f, 15000.0f })
        EXPECT_EQ (image.getPixelAt ((int) grid.frequencyToX (f) + 3, row).getARGB(), 0xFF888888u) << f;
}

TEST (FilterGraphPanel, HeaderControlsAppearOnlyOnceTheChoiceIsEnabled)
{
    WidgetTest::Instance instance;
    // Set up by hand, because ConfiguredPanel already enables the choice of data type and the
    // state before that call is what is checked first.
    FilterGraphPanel panel (instance.parameters);
    panel.setHeaderControlsVisible (true);
    panel.setSize (500, 300);
    auto& header = panel.getHeader();
    auto& grid = panel.getGrid();

    EXPECT_EQ (header.getHeight(), 0);
    EXPECT_FALSE (header.pill.isVisible());
    // Without a header the lock button sits in the corner and the plot starts at y = 24. With the
    // header it moves into the bar and the plot starts at 40.
    EXPECT_EQ (grid.lockButton.getBounds(), juce::Rectangle<int> (3, 2, 18, 18));
    EXPECT_EQ (grid.plotBounds.getY(), 24.0f);

    panel.enablePreviewDataTypeChoice();
    EXPECT_EQ (header.getBounds(), juce::Rectangle<int> (0, 0, 500, 38));
    EXPECT_TRUE (header.pill.isVisible() && header.leftChip.isVisible() && header.rightChip.isVisible());
    EXPECT_EQ (grid.lockButton.getBounds(), juce::Rectangle<int> (12, 10, 18, 18));
    // The margins are 50 left, 40 top, 20 right and 30 bottom: 500 - 50 - 20 = 430 wide and 300 -
    // 40 - 30 = 230 high.
    EXPECT_EQ (grid.plotBounds, juce::Rectangle<float> (50.0f, 40.0f, 430.0f, 230.0f));
    // The right chip ends at 492, 8 px from the panel's edge, and the left chip ends at 458, 8 px
    // before the right one. The pill starts at 42, 12 px after the lock button's right edge at 30.
    // Chips and lock button are centred on y = 19, half the header's height.
    EXPECT_EQ (header.rightChip.getBounds(), juce::Rectangle<int> (466, 6, 26, 26));
    EXPECT_EQ (header.leftChip.getBounds(), juce::Rectangle<int> (432, 6, 26, 26));
    EXPECT_EQ (header.pill.getX(), 42);

    panel.setHeaderControlsVisible (false);
    EXPECT_EQ (header.getHeight(), 0);
    EXPECT_TRUE (header.getIconBounds().isEmpty());
}

TEST (FilterGraphPanel, ClickOnTheHeaderAreaReachesTheLockButton)
{
    ConfiguredPanel configured;
    auto& panel = configured.panel;
    // Declared after the panel so that it is destroyed first and takes the panel off the desktop
    // while the panel still exists.
    FilterGraphTest::OnDesktop desktop (panel);
    auto& grid = panel.getGrid();

    const auto icon = panel.getHeader().getIconBounds().getCentre().toFloat();
    // The header covers this spot, so finding the toggle, which belongs to the grid, shows that
    // the header lets clicks through there.
    EXPECT_EQ (panel.getComponentAt (icon.toInt()), &grid.lockButton.lockToggle);

    desktop.click (icon);
    EXPECT_TRUE (grid.yLocked);
    EXPECT_TRUE (grid.lockButton.lockToggle.getToggleState());
    desktop.click (icon);
    EXPECT_FALSE (grid.yLocked);
}

TEST (FilterGraphPanel, TextsComeFromTheLocaleKeys)
{
    auto& locale = LocaleManager::getInstance();
    // The locale manager is shared by the whole process, so the language in force is kept and
    // loaded again at the end for the tests that follow.
    const auto restore = locale.getCurrentLanguage();
    ConfiguredPanel configured;
    auto& panel = configured.panel;
    // Picks the segment that is not the default, so the index check after the texts are replaced
    // would notice a selection that fell back to 0.
    panel.setDataType (GraphDataType::Filter);

    ASSERT_TRUE (locale.loadEmbeddedLanguage ("ru"));
    panel.localeChanged();
    auto& header = panel.getHeader();
    EXPECT_EQ (header.pill.getItems(), juce::StringArray (locale.translate ("convo_target_short"), locale.translate ("convo_filter_short")));
    EXPECT_EQ (header.leftChip.getButtonText(), locale.translate ("graph_left_channel"));
    EXPECT_EQ (header.rightChip.getButtonText(), locale.translate ("graph_right_channel"));
    EXPECT_EQ (panel.getGrid().lockButton.getTooltip(), locale.translate ("graph_lock_y_axis_tooltip"));
    EXPECT_EQ (header.pill.getSelectedIndex(), 1);

    locale.loadEmbeddedLanguage (restore);
    panel.localeChanged();
    // Literal texts this time, which hold when the language in force at the start was English.
    EXPECT_EQ (header.pill.getItems()[0], "TARGET");
    EXPECT_EQ (panel.getGrid().lockButton.getTooltip(), "Lock Y-axis to prevent automatic resizing");
}

TEST (FilterGraphPanel, CurvePathsAreBuiltAgainOnlyWhenWhatTheyShowChanged)
{
    ConfiguredPanel configured;
    auto& panel = configured.panel;
    auto& grid = panel.getGrid();
    setGraphPanelTestSeries (panel, GraphDataType::Target, graphPanelTestRamp (-3.0f, 4.0f), graphPanelTestRamp (0.0f, 1.0f));
    WidgetTest::render (panel);
    // A baseline rather than a fixed number: the checks compare counts before and after, not how
    // many builds the set-up took.
    const auto first = panel.getCurvePathBuilds();
    WidgetTest::render (panel);
    // New colours do not alter the shape of a curve, so a theme refresh must not cost a rebuild
    // either.
    panel.refreshTheme();
    WidgetTest::render (panel);
    EXPECT_EQ (panel.getCurvePathBuilds(), first) << "a plain repaint reuses the paths";

    struct Change
    {
        const char* what;
        std::function<void()> apply;
    };
    const Change changes[] = {
        { "a new curve", [&]
          { setGraphPanelTestSeries (panel, GraphDataType::Target, graphPanelTestRamp (-2.0f, 3.0f), graphPanelTestRamp (0.0f, 1.0f)); } },
        { "the dB range", [&]
          { grid.setYRange (-10.0f, 10.0f, true); } },
        { "the warp", [&]
          { grid.warpSlider.setValue (0.5, juce::sendNotificationSync); } },
        { "the size", [&]
          { panel.setSize (500, 280); } },
        { "a channel hidden", [&]
          { panel.setChannelVisibility (true, false); } },
    };
    // The changes add up, each applied on top of the ones before, so every entry has to differ
    // from the state its predecessors left. The count must rise by exactly one per render, however
    // many things a change touches: a new curve may move the dB range too, and hiding one channel
    // still counts once.
    for (const auto& change : changes)
    {
        SCOPED_TRACE (change.what);
        const auto before = panel.getCurvePathBuilds();
        change.apply();
        WidgetTest::render (panel);
        EXPECT_EQ (panel.getCurvePathBuilds(), before + 1);
    }
}


TEST (FilterGraphPanel, CrowdedAxesKeepTheirEndsAndDecadesAndNoLabelsTouch)
{
    const auto font = InterfaceFonts::font (12.0f);
    const auto labelTexts = [] (GridComponent& grid)
    {
        juce::StringArray texts;
        for (const auto& label : grid.getAxisLabels())
            texts.add (label.text);
        return texts;
    };

    // 360 px is the graph of the expanded analyser layout: "0 50 100 200" would run together.
    for (const auto width : { 980, 360, 295 })
    {
        SCOPED_TRACE (width);
        ConfiguredPanel configured (width, 260);
        auto& grid = configured.panel.getGrid();
        const auto texts = labelTexts (grid);
        // No curve has been set, so the levels are those of the starting range -2..10. Its two
        // ends must survive at every width, as must the ends and decades of the frequency axis.
        for (const auto* kept : { "0", "100", "1k", "10k", "20k", "10 dB", "-2 dB" })
            EXPECT_TRUE (texts.contains (kept)) << kept << " in " << texts.joinIntoString (" ").toStdString();

        const auto& labels = grid.getAxisLabels();
        // Starting j at i + 1 compares each pair once and never a label with itself.
        for (size_t i = 0; i < labels.size(); ++i)
            for (size_t j = i + 1; j < labels.size(); ++j)
            {
                // The box of a label can be wider than its text, so what is compared is the area
                // the text itself takes up, measured in the font and placed by the label's
                // justification.
                const auto ink = [&font] (const AxisLabelThinning::Label& l)
                { return AxisLabelThinning::inkIn (l.box, juce::GlyphArrangement::getStringWidth (font, l.text), font.getHeight(), l.justification); };
                // Both areas grow by 1 px on each side, so labels closer than 2 px fail even if
                // they do not overlap.
                EXPECT_FALSE (ink (labels[i]).expanded (1.0f).intersects (ink (labels[j]).expanded (1.0f))) << labels[i].text << " and " << labels[j].text;
            }
        // Ten frequencies plus seven levels: -2 to 10 in steps of 2 dB gives 12 / 2 + 1 = 7.
        if (width == 980)
            EXPECT_EQ (texts.size(), 10 + 7) << "with room every frequency and level is labelled";
        else
            EXPECT_FALSE (texts.contains ("50")) << "the minor label next to 100 gives way";
    }
}
