// The waveform view's level range: the table between range index and scale bottom both ways, the
// wheel rule over the dB labels (through the hidden slider to the parameter) and the strip's
// hover highlight.

#include "WaveformTestSupport.h"

#include "support/MessagePump.h"
#include "ui/analysers/WaveformYAxis.h"
#include "ui/widgets/WidgetTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>

// Values between table entries are interpolated linearly: index 2.5 lies halfway between -16 dB
// and -20 dB, which gives -18 dB.
TEST (WaveformYAxis, IndexAndBottomMapBothWaysAlongTheTable)
{
    struct Case
    {
        float index, db;
    };
    // Table entries, midpoints between them and the clamped ends.
    for (const auto c : { Case{ 0.0f, -8.0f }, Case{ 2.0f, -16.0f }, Case{ 2.5f, -18.0f }, Case{ 4.5f, -27.0f }, Case{ 8.5f, -55.0f }, Case{ 9.0f, -60.0f } })
    {
        EXPECT_FLOAT_EQ (WaveformYAxis::indexToDb (c.index), c.db) << c.index;
        EXPECT_FLOAT_EQ (WaveformYAxis::dbToIndex (c.db), c.index) << c.db;
    }
    // Input beyond either end is clamped in both directions, so an index stays within 0 to 9 and a
    // bottom within -8 to -60 dB.
    EXPECT_FLOAT_EQ (WaveformYAxis::indexToDb (-3.0f), -8.0f);
    EXPECT_FLOAT_EQ (WaveformYAxis::indexToDb (12.0f), -60.0f);
    EXPECT_FLOAT_EQ (WaveformYAxis::dbToIndex (-7.0f), 0.0f);
    EXPECT_FLOAT_EQ (WaveformYAxis::dbToIndex (-70.0f), 9.0f);
    // Quarter steps are exact in binary, so the loop really reaches 9.0. The round trip holds only
    // if the table falls strictly, since two equal entries could not be told apart.
    for (float x = 0.0f; x <= 9.0f; x += 0.25f)
        EXPECT_NEAR (WaveformYAxis::dbToIndex (WaveformYAxis::indexToDb (x)), x, 1.0e-5f) << x;
}

TEST (WaveformYAxis, WheelScalesTheSpanWithinTenAndSixtyTwoDb)
{
    // The wheel scales the span from the fixed +2 dB top, not the index. At index 2 the span is 18
    // dB; one notch up gives 18 * e^-0.1 = 16.29, so the bottom is -14.29 dB, which lies at index
    // 1.57.
    const auto up = WaveformYAxis::indexAfterWheel (2.0f, 1.0f);
    EXPECT_NEAR (2.0f - WaveformYAxis::indexToDb (up), 18.0f * std::exp (-0.1f), 1.0e-4f);
    EXPECT_NEAR (2.0f - WaveformYAxis::indexToDb (up), 16.29f, 0.005f);
    EXPECT_NEAR (up, 1.57f, 0.005f);
    const auto down = WaveformYAxis::indexAfterWheel (2.0f, -1.0f);
    // One notch the other way widens the span by e^0.1 to 19.89 dB, a bottom of -17.89 dB.
    EXPECT_NEAR (2.0f - WaveformYAxis::indexToDb (down), 19.89f, 0.005f);

    auto index = 2.0f;
    // Six notches are enough to shrink 18 dB to the 10 dB limit; the remaining ones check that the
    // index rests exactly on the end. The way back out to 62 dB takes 19.
    for (int i = 0; i < 50; ++i)
        index = WaveformYAxis::indexAfterWheel (index, 1.0f);
    EXPECT_FLOAT_EQ (index, 0.0f) << "span 10 dB, bottom -8 dB";
    for (int i = 0; i < 50; ++i)
        index = WaveformYAxis::indexAfterWheel (index, -1.0f);
    EXPECT_FLOAT_EQ (index, 9.0f) << "span 62 dB, bottom -60 dB";
}

TEST (WaveformYAxis, WheelOverTheLabelsWritesTheRangeParameterAsynchronously)
{
    WaveformTest::ViewRig rig;
    auto& view = *rig.view;
    auto* range = rig.tree.state.getParameter ("waveform_y_range");
    // The view starts at index 2, so the numbers of the single-notch case above apply here too.
    ASSERT_FLOAT_EQ (view.getFloorDb(), -16.0f);

    juce::MouseWheelDetails wheel{};
    wheel.deltaY = 1.0f;
    view.getYAxisZone().mouseWheelMove (WidgetTest::mouseEvent (view.getYAxisZone(), { 10.0f, 100.0f }), wheel);
    EXPECT_FLOAT_EQ (view.getFloorDb(), -16.0f) << "nothing changes before the message loop runs";
    // Waits for the view's bottom, the last link of the chain, so the parameter has already
    // changed when it is read below.
    ASSERT_TRUE (pumpMessagesUntil ([&]
                                    { return view.getFloorDb() != -16.0f; }));
    EXPECT_NEAR (range->convertFrom0to1 (range->getValue()), 1.57f, 0.01f);
    // Around this index one step is worth 4 dB, so 0.01 of index is 0.04 dB, just within this
    // tolerance.
    EXPECT_NEAR (view.getFloorDb(), -14.29f, 0.05f);

    // A range set from elsewhere (another view, a preset) moves this view's bottom too.
    rig.setParameter ("waveform_y_range", 9.0f);
    // A direct parameter change reaches the view at once, so nothing is pumped here, unlike after
    // the wheel.
    EXPECT_FLOAT_EQ (view.getFloorDb(), -60.0f);
}

TEST (WaveformYAxis, HoverOverTheStripHighlightsIt)
{
    WaveformTest::ViewRig rig;
    auto& view = *rig.view;
    auto& zone = view.getYAxisZone();
    // The strip covers the full height and ends at x = 65, where the plot begins.
    EXPECT_EQ (zone.getBounds(), juce::Rectangle<int> (0, 0, 65, 400));
    EXPECT_EQ (zone.getMouseCursor(), juce::MouseCursor (juce::MouseCursor::UpDownResizeCursor));

    const auto before = WidgetTest::renderOwnPaint (view);
    zone.mouseEnter (WidgetTest::mouseEvent (zone, { 10.0f, 10.0f }));
    EXPECT_TRUE (view.isYAxisHovered());
    const auto lit = WidgetTest::renderOwnPaint (view);
    // At y = 380 the sample lies under the plot bottom (370 for this height), away from the
    // traces; x = 30 is inside the strip and x = 200 outside it.
    EXPECT_GT (lit.getPixelAt (30, 380).getBrightness(), before.getPixelAt (30, 380).getBrightness()) << "the strip brightens";
    EXPECT_EQ (lit.getPixelAt (200, 380), before.getPixelAt (200, 380)) << "the rest does not";

    zone.mouseExit (WidgetTest::mouseEvent (zone, { 10.0f, 10.0f }));
    EXPECT_FALSE (view.isYAxisHovered());
    // Leaving must restore the very same pixel, not just a darker one.
    EXPECT_EQ (WidgetTest::renderOwnPaint (view).getPixelAt (30, 380), before.getPixelAt (30, 380));
}
