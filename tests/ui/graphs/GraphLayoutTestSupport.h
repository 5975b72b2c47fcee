/*
 * GoogleTest calls PrintTo when an expectation on a GraphLayout fails, so a mismatch prints as
 * layout text. The builders stack up: lockedGraphOf starts from graphOf, and layoutOf takes the
 * finished graphs, while dividers are added by the caller afterwards.
 */
#pragma once

// Readable failure output and short constructors for graph layout tests.

#include "ui/graphs/GraphLayoutText.h"

#include <ostream>

// Mobile graphs get no line in the written text, so two layouts that differ only there print
// alike.
inline void PrintTo (const GraphLayout& layout, std::ostream* os)
{
    *os << "\n"
        << writeGraphLayoutText (layout).toStdString();
}

inline GraphLayout::Graph graphOf (GraphKind kind, GraphRegion region = GraphRegion::hero, float weight = 1.0f)
{
    GraphLayout::Graph graph;
    graph.kind = kind;
    graph.region = region;
    graph.weight = weight;
    return graph;
}

// Leaves the weight at graphOf's default of 1.
inline GraphLayout::Graph lockedGraphOf (GraphKind kind, GraphRegion region, int lockedPx)
{
    auto graph = graphOf (kind, region);
    graph.userPlaced = true;
    graph.locked = true;
    graph.lockedPx = lockedPx;
    return graph;
}

inline GraphLayout layoutOf (std::vector<GraphLayout::Graph> graphs,
                             GraphLayoutMode mode = GraphLayoutMode::full,
                             bool pinned = false,
                             LayoutMacro macro = LayoutMacro::heroColumnBands)
{
    GraphLayout layout;
    layout.mode = mode;
    layout.pinned = pinned;
    layout.macro = macro;
    layout.graphs = std::move (graphs);
    return layout;
}
