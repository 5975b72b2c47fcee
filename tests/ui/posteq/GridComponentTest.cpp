// The plot grid: its dB range rules, the mouse on the axis strip and in the warp zone, the lock
// button, and what it paints where.

#include "FilterGraphTestSupport.h"

#include "support/MessagePump.h"
#include "ui/posteq/GraphAxisMapping.h"
#include "ui/posteq/GridComponent.h"
#include "ui/theme/ThemeManager.h"
#include "ui/widgets/KitColours.h"
#include "ui/widgets/ReadableColours.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace
{
using FilterGraphTest::wheelAt;

// A grid as the filter graph sets it up: -2..10 dB, a dB unit, locking on user zoom.
struct GridTestDbGrid
{
    GridTestDbGrid()
    {
        GridComponent::YAxisConfig y;
        y.minimum = -2.0f;
        y.maximum = 10.0f;
        y.step = 2.0f;
        y.unit = "dB";
        y.lockOnUserZoom = true;
        grid.setYAxisConfig (y);
        grid.setDrawPlotBackground (true);
        grid.setSize (600, 300); // plot (50, 30, 530, 240)
    }

    juce::Point<float> onStrip() const { return { 20.0f, 100.0f }; }
    juce::Point<float> inWarpZone() const { return grid.getWarpZone().getCentre().toFloat(); }

    GridComponent grid;
};

constexpr float gridTestNan = std::numeric_limits<float>::quiet_NaN();
constexpr float gridTestInf = std::numeric_limits<float>::infinity();
} // namespace

TEST (GridComponent, SetYRangeIgnoresNonFiniteEndsWidensReversedOnesAndSnapsUnlessExact)
{
    GridTestDbGrid fixture;
    auto& grid = fixture.grid;
    ASSERT_EQ (grid.plotBounds, juce::Rectangle<float> (50.0f, 30.0f, 530.0f, 240.0f));

    for (const auto& [lo, hi] : { std::pair{ gridTestNan, 4.0f }, std::pair{ 0.0f, gridTestInf }, std::pair{ -gridTestInf, 0.0f } })
    {
        grid.setYRange (lo, hi, false);
        EXPECT_EQ (grid.getYMinimum(), -2.0f);
        EXPECT_EQ (grid.getYMaximum(), 10.0f);
        EXPECT_FALSE (grid.userRanged);
    }

    grid.setYRange (3.0f, 1.0f, true); // reversed: one unit above the minimum
    EXPECT_EQ (grid.getYMinimum(), 3.0f);
    EXPECT_EQ (grid.getYMaximum(), 4.0f);
    EXPECT_EQ (grid.getYStep(), 0.5f);
    EXPECT_TRUE (grid.userRanged);

    grid.setYRange (-3.99999988f, 4.99999988f, false); // 15 lines on 240 px: step 2, snapped out
    EXPECT_EQ (grid.getYStep(), 2.0f);
    EXPECT_EQ (grid.getYMinimum(), -4.0f);
    EXPECT_EQ (grid.getYMaximum(), 6.0f);

    grid.setYRange (-3.5f, 4.7f, true);
    EXPECT_EQ (grid.getYMinimum(), -3.5f);
    EXPECT_EQ (grid.getYMaximum(), 4.7f);
}

TEST (GridComponent, MapsFrequenciesAndLevelsIntoThePlot)
{
    GridTestDbGrid fixture;
    auto& grid = fixture.grid;
    const auto p = grid.plotBounds;

    EXPECT_FLOAT_EQ (grid.frequencyToX (20.0f), p.getX());
    EXPECT_NEAR (grid.frequencyToX (1000.0f), p.getX() + 0.35f * p.getWidth(), 1.0e-3f);
    EXPECT_FLOAT_EQ (grid.frequencyToX (20000.0f), p.getRight());
    EXPECT_FLOAT_EQ (grid.frequencyToX (0.0f), p.getX());
    EXPECT_FLOAT_EQ (grid.dbToY (-2.0f), p.getBottom());
    EXPECT_FLOAT_EQ (grid.dbToY (10.0f), p.getY());
    EXPECT_FLOAT_EQ (grid.dbToY (4.0f), p.getCentreY());
}

TEST (GridComponent, WheelOnTheStripZoomsExactlyAroundTheCentreAndStopsAtItsLimits)
{
    GridTestDbGrid fixture;
    auto& grid = fixture.grid;

    wheelAt (grid, fixture.onStrip(), 1.0f);
    EXPECT_NEAR (grid.getYMaximum() - grid.getYMinimum(), 10.858f, 1.0e-3f);
    EXPECT_NEAR (0.5f * (grid.getYMaximum() + grid.getYMinimum()), 4.0f, 1.0e-5f);
    EXPECT_EQ (grid.getYStep(), 2.0f); // exact: base 2 above 10 dB, and 240 px allow 15 lines
    EXPECT_TRUE (grid.userRanged);
    EXPECT_TRUE (grid.yLocked); // lockOnUserZoom
    EXPECT_TRUE (grid.lockButton.lockToggle.getToggleState());

    for (int i = 0; i < 40; ++i) // zooming works while locked, down to 4 dB
        wheelAt (grid, fixture.onStrip(), 1.0f);
    EXPECT_NEAR (grid.getYMaximum() - grid.getYMinimum(), 4.0f, 1.0e-4f);

    for (int i = 0; i < 80; ++i)
        wheelAt (grid, fixture.onStrip(), -1.0f);
    EXPECT_NEAR (grid.getYMaximum() - grid.getYMinimum(), 200.0f, 1.0e-3f);
    EXPECT_NEAR (0.5f * (grid.getYMaximum() + grid.getYMinimum()), 4.0f, 1.0e-3f);
}

TEST (GridComponent, WheelInTheWarpZoneBendsTheAxisAsynchronouslyAndNeverZooms)
{
    GridTestDbGrid fixture;
    auto& grid = fixture.grid;

    for (int i = 0; i < 4; ++i)
        wheelAt (grid, fixture.inWarpZone(), 1.0f);
    EXPECT_EQ (grid.getFrequencyWarp(), 0.0f); // applied on the next turn of the message loop
    ASSERT_TRUE (pumpMessagesUntil ([&grid]
                                    { return grid.getFrequencyWarp() == -1.0f; }));

    wheelAt (grid, fixture.inWarpZone(), 1.0f);
    pumpMessagesFor (30);
    EXPECT_EQ (grid.getFrequencyWarp(), -1.0f);
    EXPECT_NEAR (grid.frequencyToX (1000.0f), grid.plotBounds.getX() + 0.69f * grid.plotBounds.getWidth(), 1.0e-2f);

    EXPECT_EQ (grid.getYMinimum(), -2.0f);
    EXPECT_EQ (grid.getYMaximum(), 10.0f);
    EXPECT_FALSE (grid.userRanged);
    EXPECT_FALSE (grid.yLocked);
}

TEST (GridComponent, WheelOverThePlotGoesToTheParent)
{
    struct WheelCatcher : juce::Component
    {
        void mouseWheelMove (const juce::MouseEvent&, const juce::MouseWheelDetails& w) override { received += w.deltaY; }
        float received = 0.0f;
    } parent;

    GridTestDbGrid fixture;
    parent.setSize (600, 300);
    parent.addAndMakeVisible (fixture.grid);
    wheelAt (fixture.grid, { 300.0f, 100.0f }, 1.0f);
    EXPECT_EQ (parent.received, 1.0f);
    EXPECT_EQ (fixture.grid.getYMaximum(), 10.0f);
}

TEST (GridComponent, DragOnTheStripShiftsTheRangeExactlyAndLocksIt)
{
    GridTestDbGrid fixture;
    auto& grid = fixture.grid;
    const auto start = fixture.onStrip();

    grid.mouseDown (WidgetTest::mouseEvent (grid, start, start));
    EXPECT_TRUE (grid.isDragging());
    // 24 px down on a 240-px plot of 12 dB: the values shown rise by 1.2 dB.
    grid.mouseDrag (WidgetTest::mouseEvent (grid, start + juce::Point<float> (0.0f, 24.0f), start));
    EXPECT_NEAR (grid.getYMinimum(), -0.8f, 1.0e-5f);
    EXPECT_NEAR (grid.getYMaximum(), 11.2f, 1.0e-5f);
    EXPECT_TRUE (grid.yLocked);
    EXPECT_TRUE (grid.userRanged);
    EXPECT_TRUE (grid.lockButton.lockToggle.getToggleState());

    grid.mouseUp (WidgetTest::mouseEvent (grid, start + juce::Point<float> (0.0f, 24.0f), start));
    EXPECT_FALSE (grid.isDragging());

    // Unlocking by the button clears the user range too, so the owner may fit again.
    grid.lockButton.lockToggle.setToggleState (false, juce::sendNotificationSync);
    EXPECT_FALSE (grid.yLocked);
    EXPECT_FALSE (grid.userRanged);
    grid.lockButton.lockToggle.setToggleState (true, juce::sendNotificationSync);
    EXPECT_TRUE (grid.yLocked);
}

TEST (GridComponent, PressesOffTheStripOrInTheWarpZoneDoNothing)
{
    GridTestDbGrid fixture;
    auto& grid = fixture.grid;

    for (const auto position : { fixture.inWarpZone(), juce::Point<float> (300.0f, 100.0f) })
    {
        grid.mouseDown (WidgetTest::mouseEvent (grid, position, position));
        grid.mouseDrag (WidgetTest::mouseEvent (grid, position + juce::Point<float> (0.0f, 50.0f), position));
        grid.mouseUp (WidgetTest::mouseEvent (grid, position + juce::Point<float> (0.0f, 50.0f), position));
        EXPECT_FALSE (grid.isDragging());
        EXPECT_EQ (grid.getYMinimum(), -2.0f);
        EXPECT_EQ (grid.getYMaximum(), 10.0f);
        EXPECT_FALSE (grid.yLocked);
        EXPECT_FALSE (grid.userRanged);
    }
}

TEST (GridComponent, DragWithoutLockOnUserZoomLeavesTheLockAlone)
{
    GridTestDbGrid fixture;
    auto& grid = fixture.grid;
    auto config = grid.getYAxisConfig();
    config.lockOnUserZoom = false;
    grid.setYAxisConfig (config);

    const auto start = fixture.onStrip();
    grid.mouseDown (WidgetTest::mouseEvent (grid, start, start));
    grid.mouseDrag (WidgetTest::mouseEvent (grid, start + juce::Point<float> (0.0f, -24.0f), start));
    EXPECT_NEAR (grid.getYMinimum(), -3.2f, 1.0e-5f);
    EXPECT_TRUE (grid.userRanged);
    EXPECT_FALSE (grid.yLocked);
    EXPECT_FALSE (grid.lockButton.lockToggle.getToggleState());
}

TEST (GridComponent, LayoutPlacesTheLockButtonAndTheWarpSlider)
{
    GridComponent grid;
    grid.setSize (400, 200);
    EXPECT_EQ (grid.lockButton.getBounds(), juce::Rectangle<int> (3, 4, 18, 18));
    EXPECT_EQ (grid.warpSlider.getBounds(), juce::Rectangle<int> (45, 175, 100, 20));
    EXPECT_EQ (grid.warpSlider.getAlpha(), 0.0f);

    grid.lockButtonBounds = { 12, 10, 18, 18 };
    grid.resized();
    EXPECT_EQ (grid.lockButton.getBounds(), juce::Rectangle<int> (12, 10, 18, 18));
}

TEST (GridComponent, ZeroDecibelRowIsTheFixedGreyLine)
{
    GridTestDbGrid fixture;
    auto& grid = fixture.grid;
    const auto y0 = (int) grid.dbToY (0.0f); // 230: the 2-px line covers this row fully

    ThemeSeeds light;
    light.backgroundBase = juce::Colour (0xFFF2F0F5);
    light.sunlightPanelBacking = true;
    for (const auto& seeds : { ThemeSeeds{}, light })
    {
        WidgetTest::ScopedSeeds theme (seeds);
        const auto image = WidgetTest::renderOwnPaint (grid);
        for (const auto x : { 60, 200, 400, 570 })
            EXPECT_EQ (image.getPixelAt (x, y0).getARGB(), 0xFF888888u) << x;
        // Other grid rows are translucent grey, not the 0 dB line's.
        EXPECT_NE (image.getPixelAt (200, (int) grid.dbToY (4.0f)).getARGB(), 0xFF888888u);
    }
}

TEST (GridComponent, HugeLevelsStillGiveAUsableBoundedRange)
{
    // Far out, one unit more is the same float, and a vast span would draw lines without end:
    // every range keeps its top (or the nearest level a float resolves), spans at most the zoom's
    // widest, maps levels to finite places and paints.
    struct Case
    {
        float lo, hi;
        float expectedMaximum;
    };
    const Case cases[] = {
        { 1.0e30f, 1.0e30f, 1.0e5f }, // an empty range up where +1 changes nothing
        { -3.0e38f, 3.0e38f, 1.0e5f },
        { -1.0e9f, 0.0f, 0.0f }, // a deep notch: the top stays in view
        { -1.0e30f, -1.0e30f, -1.0e5f + 1.0f },
    };
    for (const auto exact : { false, true })
        for (const auto& c : cases)
        {
            SCOPED_TRACE (juce::String (c.lo) + ".." + juce::String (c.hi) + (exact ? " exact" : ""));
            GridTestDbGrid fixture;
            auto& grid = fixture.grid;
            grid.setYRange (c.lo, c.hi, exact);
            const auto span = grid.getYMaximum() - grid.getYMinimum();
            ASSERT_GT (span, 0.0f);
            ASSERT_LE (span, GraphAxis::maximumSpan + 2.0f * grid.getYStep());
            EXPECT_NEAR (grid.getYMaximum(), c.expectedMaximum, 2.0f * grid.getYStep());
            EXPECT_TRUE (std::isfinite (grid.dbToY (c.expectedMaximum)));

            juce::Image image (juce::Image::ARGB, grid.getWidth(), grid.getHeight(), true);
            juce::Graphics g (image);
            grid.paintEntireComponent (g, false);
        }
}

TEST (GridComponent, LabelColourIsWorkedOutOnAColourOrThemeChange)
{
    // The contrast search runs when the colour or the theme changes; a paint only uses the
    // result. A colour that does not read on the panel is replaced by one that does.
    GridTestDbGrid fixture;
    auto& grid = fixture.grid;
    const auto unreadable = KitColours::surface().average();
    grid.setLabelColour (unreadable);
    EXPECT_NE (grid.getLabelColour(), unreadable);
    EXPECT_GE (KitColours::surface().worstContrast (grid.getLabelColour()), Readable::textRatio);

    auto& manager = Theme::ThemeManager::getInstance();
    ThemeSeeds light;
    light.backgroundBase = juce::Colour (0xFFF2F0F5);
    light.sunlightPanelBacking = true;
    manager.setSeeds (light);
    grid.refreshTheme();
    EXPECT_GE (KitColours::surface().worstContrast (grid.getLabelColour()), Readable::textRatio);
    manager.setSeeds (ThemeSeeds{});
    grid.refreshTheme();
    EXPECT_GE (KitColours::surface().worstContrast (grid.getLabelColour()), Readable::textRatio);
}
