// The segmented pill: selection rules and notifications, segment widths, hit-testing, clicks and
// the separators it leaves out beside the selected segment.

#include "FilterGraphTestSupport.h"

#include "ui/posteq/SegmentedPillControl.h"
#include "ui/theme/PaletteColours.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{
// The width one segment wants: its text measured in the pill's own font and rounded up to whole
// pixels, plus the padding on both sides. Measuring at run time keeps the expected widths right
// whatever font the machine supplies.
int pillTestBaseWidth (const SegmentedPillControl& pill, const juce::String& text)
{
    return (int) std::ceil (juce::GlyphArrangement::getStringWidth (pill.textFont(), text)) + 2 * SegmentedPillControl::segmentPadding;
}
} // namespace

// The callback collects the indices it is given, so the list at the end shows both how often it
// ran and with what value. Of the four calls that ask for a notification, just the one with -4
// moves the selection, from 2 to 0.
TEST (SegmentedPillControl, SelectionIsClampedAndNotifiesOnlyOnChange)
{
    SegmentedPillControl pill;
    std::vector<int> changes;
    pill.onChange = [&changes] (int i)
    { changes.push_back (i); };

    pill.setSelectedIndex (3, true); // no items: everything clamps to 0
    EXPECT_EQ (pill.getSelectedIndex(), 0);

    pill.setItems ({ "A", "B", "C" });
    pill.setSelectedIndex (2, false);
    pill.setSelectedIndex (2, true); // unchanged: no call
    pill.setSelectedIndex (7, true); // clamped to 2: unchanged
    pill.setSelectedIndex (-4, true);
    EXPECT_EQ (pill.getSelectedIndex(), 0);
    EXPECT_EQ (changes, std::vector<int> ({ 0 }));

    // Set silently, so that the unchanged count below also shows that shortening the list moves
    // the selection from 2 to 1 without calling onChange.
    pill.setSelectedIndex (2, false);
    pill.setItems ({ "A", "B" }); // the selection follows the shorter list
    EXPECT_EQ (pill.getSelectedIndex(), 1);
    EXPECT_EQ (changes.size(), 1u);
}

TEST (SegmentedPillControl, SegmentsShareSpareWidthAndShrinkInProportion)
{
    using Rects = std::vector<juce::Rectangle<float>>;
    // The wanted widths 80 + 60 = 140 leave 60 of the 200 pixels over, shared equally as 30 each:
    // 110 and 90.
    EXPECT_EQ (SegmentedPillControl::segmentBoundsFor ({ 80, 60 }, 200.0f, 26.0f), (Rects{ { 0, 0, 110, 26 }, { 110, 0, 90, 26 } }));
    // 70 is half of the wanted 140, so both widths are halved: 40 and 30.
    EXPECT_EQ (SegmentedPillControl::segmentBoundsFor ({ 80, 60 }, 70.0f, 26.0f), (Rects{ { 0, 0, 40, 26 }, { 40, 0, 30, 26 } }));
    EXPECT_EQ (SegmentedPillControl::segmentBoundsFor ({ 50 }, 80.0f, 20.0f), (Rects{ { 0, 0, 80, 20 } }));
    EXPECT_TRUE (SegmentedPillControl::segmentBoundsFor ({}, 80.0f, 20.0f).empty());

    SegmentedPillControl pill;
    pill.setItems ({ "TARGET", "FILTER" });
    const auto target = pillTestBaseWidth (pill, "TARGET");
    const auto filter = pillTestBaseWidth (pill, "FILTER");
    EXPECT_EQ (pill.getIdealWidth(), target + filter);

    // The 40 extra pixels are split between two segments, hence the 20 added to each measured
    // width below.
    pill.setSize (pill.getIdealWidth() + 40, 26);
    const auto segments = pill.getSegmentBounds();
    ASSERT_EQ (segments.size(), 2u);
    EXPECT_FLOAT_EQ (segments[0].getWidth(), (float) target + 20.0f);
    EXPECT_FLOAT_EQ (segments[1].getWidth(), (float) filter + 20.0f);
    EXPECT_FLOAT_EQ (segments[1].getRight(), (float) pill.getWidth());
}

TEST (SegmentedPillControl, HitTestingAndClicks)
{
    SegmentedPillControl pill;
    pill.setItems ({ "A", "B" });
    pill.setSize (100, 26);
    // Read from the pill because the widths of the two letters, and so the boundary, depend on the
    // font.
    const auto boundary = pill.getSegmentBounds()[1].getX();

    EXPECT_EQ (pill.getSegmentAt ({ 0.0f, 0.0f }), 0);
    EXPECT_EQ (pill.getSegmentAt ({ boundary, 10.0f }), 1); // left edge belongs to the segment
    EXPECT_EQ (pill.getSegmentAt ({ 100.0f, 10.0f }), -1);  // right edge does not
    EXPECT_EQ (pill.getSegmentAt ({ 10.0f, 26.0f }), -1);

    int calls = 0;
    pill.onChange = [&calls] (int)
    { ++calls; };
    // Calls the handler directly, so a click takes effect before the next line runs, without a
    // window or a message loop.
    const auto press = [&pill] (float x)
    { pill.mouseDown (WidgetTest::mouseEvent (pill, { x, 10.0f }, { x, 10.0f })); };

    press (5.0f); // already selected
    EXPECT_EQ (calls, 0);
    press (95.0f);
    EXPECT_EQ (pill.getSelectedIndex(), 1);
    EXPECT_EQ (calls, 1);

    // The pill's own enabled flag stays set; JUCE reports a component as disabled when its parent
    // is, and the pill has to honour that. Without the check this press at x 5 would select
    // segment 0 again.
    juce::Component parent;
    parent.addAndMakeVisible (pill);
    parent.setEnabled (false);
    press (5.0f);
    EXPECT_EQ (pill.getSelectedIndex(), 1);
    EXPECT_EQ (calls, 1);
}

TEST (SegmentedPillControl, NoSeparatorTouchesTheSelectedSegment)
{
    SegmentedPillControl pill;
    pill.setItems ({ "A", "B", "C" });
    pill.setSize (150, 26);
    const auto segments = pill.getSegmentBounds();

    // A separator straddles its boundary; it shows as a difference between the pixel next to the
    // boundary and one a few pixels further into the same unselected segment (whose body is flat).
    const auto separatorShown = [&pill, &segments] (int j)
    {
        const auto image = WidgetTest::renderOwnPaint (pill);
        const auto boundary = (int) segments[(size_t) j].getX();
        // Boundary j lies between segments j - 1 and j. The samples come from the left segment
        // unless that is the selected one, then from the right, so both pixels lie in an
        // unselected body. With segment 0 selected, boundary 1 is sampled on its right.
        if (j - 1 != pill.getSelectedIndex())
            return image.getPixelAt (boundary - 1, 13) != image.getPixelAt (boundary - 4, 13);
        return image.getPixelAt (boundary, 13) != image.getPixelAt (boundary + 3, 13);
    };

    pill.setSelectedIndex (0, false);
    EXPECT_FALSE (separatorShown (1));
    EXPECT_TRUE (separatorShown (2));

    pill.setSelectedIndex (1, false); // the middle one: neither boundary
    EXPECT_FALSE (separatorShown (1));
    EXPECT_FALSE (separatorShown (2));

    pill.setSelectedIndex (2, false);
    EXPECT_TRUE (separatorShown (1));
    EXPECT_FALSE (separatorShown (2));
}

TEST (SegmentedPillControl, HoverFollowsThePointerAndRepaintsOnlyOnChange)
{
    // A stand-in for the pill's buffered image counts the repaint requests that reach it.
    struct RepaintCounter : juce::CachedComponentImage
    {
        explicit RepaintCounter (int& countIn) : count (countIn) {}
        void paint (juce::Graphics&) override {}
        // Counts the request and, the count being positive, returns true, which tells JUCE to
        // repaint the window as well.
        bool invalidateAll() override { return ++count > 0; }
        bool invalidate (const juce::Rectangle<int>&) override { return ++count > 0; }
        void releaseResources() override {}
        int& count;
    };
    SegmentedPillControl pill;
    pill.setItems ({ "A", "B" });
    pill.setSize (100, 26);
    pill.setVisible (true); // a hidden component asks for no repaints
    int repaints = 0;
    // The pill takes ownership of the counter. It goes in after the items, size and visibility are
    // set, so their repaints are not counted.
    pill.setCachedComponentImage (new RepaintCounter (repaints));

    struct Step
    {
        const char* what;
        float x;
        int hover;
        bool repaints;
    };
    const Step steps[] = {
        { "into the first segment", 5.0f, 0, true },
        { "within it", 10.0f, 0, false },
        { "across into the second", 95.0f, 1, true },
    };
    for (const auto& step : steps)
    {
        SCOPED_TRACE (step.what);
        // The count is compared with its value before the step, since one hover change may ask for
        // one repaint or for several.
        const auto before = repaints;
        pill.mouseMove (WidgetTest::mouseEvent (pill, { step.x, 10.0f }, { step.x, 10.0f }));
        EXPECT_EQ (pill.getHoverIndex(), step.hover);
        EXPECT_EQ (repaints > before, step.repaints);
    }
    const auto before = repaints;
    pill.mouseExit (WidgetTest::mouseEvent (pill, { 120.0f, 10.0f }, { 120.0f, 10.0f }));
    EXPECT_EQ (pill.getHoverIndex(), -1);
    EXPECT_GT (repaints, before);
    // The counter holds a reference to repaints, which is declared after the pill and so destroyed
    // before it. Removing the counter here keeps the pill's destruction from writing to a dead
    // variable.
    pill.setCachedComponentImage (nullptr);
}
