#pragma once

// The arrangement of one graph panel mode: which analyser graphs are shown, in which region, in
// which order and how large; the three static arrangements (layout macros) with their regions and
// split trees; the size rules of each graph kind; and the small edits the panel makes. Plain
// values, no I/O: message thread (the static tables may be read from any thread).

#include <vector>

/** Which analyser a graph shows. mobile is never stored in a layout. */
enum class GraphKind : int
{
    vectorscope = 0,
    polarSample = 1,
    polarLevel = 2,
    spectrum = 3,
    spectrogram = 4,
    waveform = 5,
    metering = 6,
    loudness = 7,
    mobile = 8
};

/** Kinds 0 to 7 are graphs a layout may hold. */
constexpr int numStoredGraphKinds = 8;

constexpr bool isStoredGraphKind (GraphKind kind) noexcept
{
    return (int) kind >= 0 && (int) kind < numStoredGraphKinds;
}

enum class GraphRegion : int
{
    hero = 0,
    column = 1,
    bands = 2,
    stack = 3
};

enum class LayoutMacro : int
{
    heroColumnBands = 0,
    heroOverBandsFullColumn = 1,
    stack = 2
};

enum class GraphLayoutMode : int
{
    full = 0,
    split = 1
};

enum class LayoutDividerId : int
{
    columnWidth = 0,
    bandHeight = 1
};

/** The class of graph that regions accept or refuse. */
enum class GraphSizingMode : int
{
    plot = 0,
    scope = 1,
    widePlot = 2,
    meter = 3,
    wideMeter = 4
};

/** The graphs of one panel mode. At most one entry per kind, at most one divider per
    (macro, id), no mobile entry: the reader enforces this and the edits below keep it. */
struct GraphLayout
{
    struct Graph
    {
        GraphKind kind = GraphKind::vectorscope;
        /** Honoured by the solver only when userPlaced or locked is set. */
        GraphRegion region = GraphRegion::hero;
        bool userPlaced = false;
        /** The tile keeps lockedPx along its region's stacking direction. */
        bool locked = false;
        /** Share of the region's free space; always above 0. */
        float weight = 1.0f;
        /** Meaningful only when locked and above 0. */
        int lockedPx = 0;

        bool operator== (const Graph&) const = default;
    };

    /** The extent of the sized child of the split that carries the divider. */
    struct Divider
    {
        LayoutMacro macro = LayoutMacro::heroColumnBands;
        LayoutDividerId id = LayoutDividerId::columnWidth;
        int px = 0;

        bool operator== (const Divider&) const = default;
    };

    GraphLayoutMode mode = GraphLayoutMode::full;
    /** true: the solver uses only macro; false: it tries getAutoMacroOrder. */
    bool pinned = false;
    LayoutMacro macro = LayoutMacro::heroColumnBands;
    /** Placement order, and the order of the tiles inside a region. */
    std::vector<Graph> graphs;
    std::vector<Divider> dividers;

    bool operator== (const GraphLayout&) const = default;
};

struct GraphSizeSpec
{
    GraphSizingMode sizingMode = GraphSizingMode::plot;
    /** Width that does not scale with the plot (for meters the whole content width). */
    int fixedWidth = 0;
    int fixedHeight = 0;
    int minContentWidth = 0;
    int minContentHeight = 0;
    /** 0 = none. */
    int preferredContentWidth = 0;
    int preferredContentHeight = 0;
    /** Plot width / plot height; 0 = none. */
    float aspect = 0.0f;
    /** 0 = none. */
    int maxContentHeight = 0;
    /** Plot height as a factor of plot width; 0 = none. */
    float heightPerWidth = 0.0f;
};

struct GraphTileSize
{
    int width = 0;
    int height = 0;

    bool operator== (const GraphTileSize&) const = default;
};

/** A tile's header and borders around its content. */
constexpr int graphTileFrameWidth = 12;
constexpr int graphTileFrameHeight = 40;

enum class RegionOrientation : int
{
    vertical = 0,   // tiles stacked top to bottom
    sideBySide = 1, // tiles side by side
    automatic = 2   // decided from the split tree and the area
};

struct LayoutRegionDefinition
{
    GraphRegion region = GraphRegion::hero;
    /** The rank of a mode is its position here, 0 = best. */
    std::vector<GraphSizingMode> accepts;
    /** Modes at a rank below this are preferred; the others only in a relaxed solve. */
    int preferredCount = 0;
    RegionOrientation orientation = RegionOrientation::vertical;
};

enum class LayoutSplitKind : int
{
    leaf = 0,
    sideBySide = 1, // first child on the left
    stacked = 2     // first child on top
};

struct LayoutSplitNode
{
    LayoutSplitKind kind = LayoutSplitKind::leaf;
    GraphRegion region = GraphRegion::hero;                   // leaves only
    LayoutDividerId dividerId = LayoutDividerId::columnWidth; // splits only
    /** The divider value is the extent of the second child rather than the first. */
    bool sizedChildIsSecond = false;
    int firstChild = -1;
    int secondChild = -1;
};

struct LayoutMacroDefinition
{
    LayoutMacro id = LayoutMacro::heroColumnBands;
    const char* name = "";
    /** The order breaks ties between equally ranked regions. */
    std::vector<LayoutRegionDefinition> regions;
    std::vector<LayoutSplitNode> nodes;
    int root = 0;
    /** -1 = never promote into the hero; n >= 0 = promote once the column holds n graphs. */
    int heroPromotionThreshold = -1;

    /** The region's definition, or nullptr when this macro has no such region. */
    const LayoutRegionDefinition* findRegion (GraphRegion region) const noexcept;
};

/** The size rules of the kind; kinds without one (mobile included) give all zeros. */
GraphSizeSpec getGraphSizeSpec (GraphKind kind) noexcept;

/** (fixedWidth + minContentWidth + frame width, fixedHeight + minContentHeight + frame height). */
GraphTileSize minimumTileSize (GraphKind kind) noexcept;

/** The static definition of a macro; any value other than 1 and 2 gives macro 0. */
const LayoutMacroDefinition& getLayoutMacroDefinition (LayoutMacro macro);

/** The macros an unpinned layout tries, in order: [stack] in split mode, otherwise
    [hero-column-bands, hero-over-bands-full-column]. */
const std::vector<LayoutMacro>& getAutoMacroOrder (const GraphLayout& layout);

/** Removes every entry of the kind; the others keep their order. */
void removeGraphFromLayout (GraphLayout& layout, GraphKind kind);

/** Sets the (macro, id) divider's px, appending one when there is none. No clamping. */
void setLayoutDivider (GraphLayout& layout, LayoutMacro macro, LayoutDividerId id, int px);

/** Moves the kind's entry into region as the user dropped it there: order lists the kinds shown in
    the target region in display order, position is the drop index among them. Marks the entry
    user-placed and keeps its lock, weight and locked size. Never adds a graph. */
void moveGraphInLayout (GraphLayout& layout,
                        GraphKind kind,
                        GraphRegion region,
                        const std::vector<GraphKind>& order,
                        int position);

/** Copies mode, pinned and macro and takes over both lists; self-assignment does nothing. */
void assignGraphLayout (GraphLayout& destination, GraphLayout&& source);

/** Releases both lists. */
void destroyGraphLayout (GraphLayout& layout);
