// The EQ panel's geometry as plain arithmetic: the header, the control column with its three rows,
// the analyser host and the graph, collapsed, expanded and without a host; the compact, band and
// stacked arrangements of the sizes the editor gives the panel at its smallest and with its right
// column open; and panels too small for any arrangement, which scroll.

#include "ui/posteq/PostDSPEQPanelLayout.h"

#include <gtest/gtest.h>

namespace
{
using Layout = PostDSPEQPanelLayout;
using R = juce::Rectangle<int>;

struct PanelLayoutCase
{
    const char* name;
    int width, height;
    bool hasHost, expanded;
    R controls, host, graph;
};

TEST (PostDSPEQPanelLayout, BodyCollapsedExpandedAndWithoutHost)
{
    const PanelLayoutCase cases[] = {
        { "collapsed", 1000, 700, true, false, { 10, 73, 360, 255 }, { 375, 73, 615, 255 }, { 10, 333, 980, 357 } },
        { "expanded", 1000, 700, true, true, { 10, 73, 360, 255 }, { 375, 73, 615, 617 }, { 10, 333, 360, 357 } },
        { "no host", 1000, 700, false, true, { 10, 73, 360, 255 }, {}, { 10, 333, 980, 357 } },
        { "editor default, expanded", 766, 604, true, true, { 10, 73, 360, 255 }, { 375, 73, 381, 521 }, { 10, 333, 360, 261 } },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        const auto layout = Layout::compute (c.width, c.height, true, c.hasHost, c.expanded);
        EXPECT_EQ (layout.controls, c.controls);
        EXPECT_EQ (layout.host, c.host);
        EXPECT_EQ (layout.graph, c.graph);
        EXPECT_EQ (layout.rows.action, R (10, 73, 360, 60));
        EXPECT_EQ (layout.rows.knob, R (5, 138, 360, 105)) << "the knob row starts 5 px further left";
        EXPECT_EQ (layout.rows.slot, R (10, 248, 360, 80));
    }
}

TEST (PostDSPEQPanelLayout, HeaderWithAndWithoutPowerToggle)
{
    const auto withToggle = Layout::compute (1000, 700, true, true, false);
    EXPECT_EQ (withToggle.statusCard, R (375, 10, 615, 58));
    EXPECT_EQ (withToggle.powerToggle, R (10, 12, 24, 24));
    EXPECT_EQ (withToggle.title, R (42, 10, 328, 28));
    EXPECT_EQ (withToggle.subtitle, R (10, 38, 360, 30));
    EXPECT_EQ (withToggle.correctionState, R (389, 18, 587, 18));
    EXPECT_EQ (withToggle.status, R (389, 36, 587, 24));

    const auto withoutToggle = Layout::compute (1000, 700, false, true, false);
    EXPECT_TRUE (withoutToggle.powerToggle.isEmpty());
    EXPECT_EQ (withoutToggle.title, R (10, 10, 360, 28));
}

struct ArrangementCase
{
    const char* name;
    int width, height;
    bool expanded;
    Layout::Arrangement arrangement;
    R statusCard, controls, host, graph;
    Layout::Rows rows;
};

TEST (PostDSPEQPanelLayout, SmallerPanelsTakeTheFirstArrangementThatFits)
{
    using A = Layout::Arrangement;
    const ArrangementCase cases[] = {
        // The editor at 900 x 560: one band of controls, the graph and the host side by side.
        { "editor minimum", 706, 384, false, A::band, { 375, 10, 321, 58 }, { 10, 73, 672, 105 }, { 424, 183, 272, 191 }, { 10, 183, 409, 191 },
          { { 10, 73, 110, 105 }, { 125, 73, 214, 105 }, { 344, 73, 338, 105 } } },
        { "editor minimum, expanded", 706, 384, true, A::band, { 375, 10, 321, 58 }, { 10, 73, 672, 105 }, { 315, 183, 381, 191 }, { 10, 183, 300, 191 },
          { { 10, 73, 110, 105 }, { 125, 73, 214, 105 }, { 344, 73, 338, 105 } } },
        // 900 x 560 without the meter row: the column with its rows closer together.
        { "editor minimum, no meters", 706, 472, false, A::compactColumn, { 375, 10, 321, 58 }, { 10, 73, 360, 221 }, { 375, 73, 321, 221 }, { 10, 299, 686, 163 },
          { { 10, 73, 360, 44 }, { 5, 122, 360, 105 }, { 10, 232, 360, 62 } } },
        // The right column open at 960 x 780 leaves 315 px: everything in one column, the card
        // under the title, the slots narrowed.
        { "right column open", 315, 692, false, A::compactStacked, { 10, 73, 295, 58 }, { 10, 136, 295, 221 }, { 10, 362, 295, 165 }, { 10, 532, 295, 150 },
          { { 10, 136, 295, 44 }, { 5, 185, 295, 105 }, { 10, 295, 295, 62 } } },
        { "tall and narrow, expanded", 315, 1200, true, A::stacked, { 10, 73, 295, 58 }, { 10, 136, 295, 255 }, { 10, 396, 295, 639 }, { 10, 1040, 295, 150 },
          { { 10, 136, 295, 60 }, { 5, 201, 295, 105 }, { 10, 311, 295, 80 } } },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        const auto layout = Layout::compute (c.width, c.height, true, true, c.expanded);
        EXPECT_EQ ((int) layout.arrangement, (int) c.arrangement);
        EXPECT_FALSE (layout.scrolls (c.height));
        EXPECT_EQ (layout.statusCard, c.statusCard);
        EXPECT_EQ (layout.controls, c.controls);
        EXPECT_EQ (layout.host, c.host);
        EXPECT_EQ (layout.graph, c.graph);
        EXPECT_EQ (layout.rows.action, c.rows.action);
        EXPECT_EQ (layout.rows.knob, c.rows.knob);
        EXPECT_EQ (layout.rows.slot, c.rows.slot);
        EXPECT_GE (layout.graph.getHeight(), Layout::minimumGraphHeight);
        EXPECT_GE (layout.host.getHeight(), Layout::minimumHostHeight);
    }

    // A narrow header puts the card under the title and the subtitle across the whole width.
    const auto narrow = Layout::compute (315, 692, true, true, false);
    EXPECT_EQ (narrow.title, R (42, 10, 263, 28));
    EXPECT_EQ (narrow.subtitle, R (10, 38, 295, 30));
    EXPECT_EQ (narrow.correctionState, R (24, 81, 267, 18));
}

TEST (PostDSPEQPanelLayout, PanelsTooSmallForEveryArrangementScroll)
{
    // The right column open at 900 x 560: 315 x 472 holds no arrangement, so the one needing
    // the least height is laid out at its own height and the panel scrolls.
    const auto layout = Layout::compute (315, 472, true, true, false);
    EXPECT_EQ ((int) layout.arrangement, (int) Layout::Arrangement::compactStacked);
    EXPECT_EQ (layout.contentHeight, Layout::neededHeight (Layout::Arrangement::compactStacked, 315, true));
    EXPECT_TRUE (layout.scrolls (472));
    EXPECT_EQ (layout.graph.getBottom(), layout.contentHeight - Layout::inset);
    EXPECT_GE (layout.graph.getHeight(), Layout::minimumGraphHeight);

    // Arrangements that cannot fit a width at any height say so.
    EXPECT_EQ (Layout::neededHeight (Layout::Arrangement::band, 600, true), -1);
    EXPECT_EQ (Layout::neededHeight (Layout::Arrangement::column, 500, false), -1) << "the header needs the card beside the title";
    // 600 wide keeps the card beside the title, but no host beside the controls.
    EXPECT_EQ (Layout::neededHeight (Layout::Arrangement::column, 600, true), -1);
    EXPECT_GT (Layout::neededHeight (Layout::Arrangement::column, 600, false), 0) << "without a host the column needs no room beside it";
}

TEST (PostDSPEQPanelLayout, SmallPanelsGiveEmptyRegionsNeverNegativeOnes)
{
    const int sizes[][2] = { { 0, 0 }, { 15, 15 }, { 100, 40 }, { 300, 120 }, { 380, 300 } };
    for (const auto& size : sizes)
        for (const bool expanded : { false, true })
        {
            SCOPED_TRACE (juce::String (size[0]) + "x" + juce::String (size[1]) + (expanded ? " expanded" : ""));
            const auto layout = Layout::compute (size[0], size[1], true, true, expanded);
            for (const auto& r : { layout.title, layout.subtitle, layout.statusCard, layout.correctionState, layout.status,
                                   layout.controls, layout.host, layout.graph, layout.rows.action, layout.rows.knob, layout.rows.slot })
            {
                EXPECT_GE (r.getWidth(), 0);
                EXPECT_GE (r.getHeight(), 0);
            }
            EXPECT_EQ (layout.powerToggle.getWidth(), 24) << "the toggle keeps its box";
            EXPECT_EQ (layout.powerToggle.getHeight(), 24);
            EXPECT_LE (layout.rows.slot.getRight(), juce::jmax (size[0] - Layout::inset, Layout::inset)) << "rows stay inside the panel";
        }

    // With room for less than the three rows, they take what is left in order.
    const auto rows = Layout::layoutControlRows ({ 10, 73, 360, 100 });
    EXPECT_EQ (rows.action, R (10, 73, 360, 60));
    EXPECT_EQ (rows.knob, R (5, 138, 360, 35));
    EXPECT_EQ (rows.slot, R (10, 173, 360, 0));
}
} // namespace
