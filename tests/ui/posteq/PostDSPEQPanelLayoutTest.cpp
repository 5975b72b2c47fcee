// The EQ panel's geometry as plain arithmetic: the header, the control column with its three rows,
// the analyser host and the graph, collapsed, expanded and without a host, and panels too small
// for their parts.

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
            EXPECT_EQ (layout.rows.action.getWidth(), 360) << "rows keep their width";
            EXPECT_EQ (layout.rows.slot.getWidth(), 360);
        }

    // With room for less than the three rows, they take what is left in order.
    const auto rows = Layout::layoutControlRows ({ 10, 73, 360, 100 });
    EXPECT_EQ (rows.action, R (10, 73, 360, 60));
    EXPECT_EQ (rows.knob, R (5, 138, 360, 35));
    EXPECT_EQ (rows.slot, R (10, 173, 360, 0));
}
} // namespace
