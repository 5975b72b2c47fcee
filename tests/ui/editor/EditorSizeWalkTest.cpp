// The editor at the sizes it allows (the corners of its range and steps between), on the EQ and
// graphs routes, with the right column closed and open and the EQ panel's analyser host
// collapsed and expanded: every visible part of the EQ panel lies whole inside its parent and
// clear of its siblings, its controls keep a usable size and its graph a plot; the graph panels
// keep their tiles, dividers and arrangement picker apart. Then every analyser tile, over the
// tile sizes the layout gives it and in every language, keeps its parts and texts apart, and
// from its kind's smallest tile on shows everything it shows at its largest.

#include "DrawnTextCheck.h"
#include "EditorTestSupport.h"

#include "support/MessagePump.h"
#include "ui/graphs/GraphLayoutSolver.h"
#include "ui/locale/LocaleManager.h"

#include "ui/editor/ViewSizeLimits.h"
#include "analysis/LoudnessQuadValueSection.h"
#include "analysis/MeterSectionWithSlider.h"
#include "ui/analysers/FFTComponent.h"
#include "ui/analysers/SpectrogramComponent.h"
#include "ui/graphs/GraphDetailsPanel.h"
#include "ui/graphs/GraphLayoutPersistence.h"
#include "ui/graphs/GraphLayoutTestSupport.h"
#include "ui/graphs/GraphPanel.h"
#include "ui/graphs/GraphTile.h"
#include "ui/posteq/PostDSPEQGraphHost.h"
#include "ui/posteq/PostDSPEQPanel.h"

#include <limits>
#include <map>
#include <set>

using namespace EditorTest;

namespace
{
juce::String describe (const juce::Component& c)
{
    const auto name = c.getName().isNotEmpty() ? c.getName() : juce::String (typeid (c).name());
    return name + " " + c.getBounds().toString();
}

/** Parts a walk looks at only from outside: analyser views, with layouts of their own. */
using Opaque = std::vector<const juce::Component*>;

bool isOpaque (const juce::Component& c, const Opaque& opaque)
{
    return std::find (opaque.begin(), opaque.end(), &c) != opaque.end();
}

/** Reports every visible part below parent, down to depth levels, that its parent cuts, that
    has no size, or that overlaps a sibling without lying wholly on it (a label over its card is
    layered, not colliding). The parent's own children may lie anywhere in area (a scrolling
    panel's content). */
void collectFaults (const juce::Component& parent, juce::Rectangle<int> area, int depth, const Opaque& opaque, juce::StringArray& faults)
{
    std::vector<const juce::Component*> shown;
    for (auto* child : parent.getChildren())
        if (child->isVisible())
            shown.push_back (child);

    for (size_t i = 0; i < shown.size(); ++i)
    {
        const auto& child = *shown[i];
        const auto bounds = child.getBounds();
        if (bounds.isEmpty())
            faults.add (describe (child) + " is shown without a size in " + describe (parent));
        else if (!area.contains (bounds))
            faults.add (describe (child) + " is cut by " + describe (parent));

        for (size_t j = i + 1; j < shown.size(); ++j)
        {
            const auto other = shown[j]->getBounds();
            if (bounds.intersects (other) && !bounds.contains (other) && !other.contains (bounds))
                faults.add (describe (child) + " overlaps " + describe (*shown[j]));
        }

        if (depth > 1 && !isOpaque (child, opaque))
            collectFaults (child, child.getLocalBounds(), depth - 1, opaque, faults);
    }
}

/** Every control the user works with, with its smallest usable size. */
void collectTooSmall (const juce::Component& parent, const Opaque& opaque, juce::StringArray& faults)
{
    for (auto* child : parent.getChildren())
    {
        if (!child->isVisible() || isOpaque (*child, opaque))
            continue;
        const auto interactive = dynamic_cast<juce::Button*> (child) != nullptr || dynamic_cast<juce::ComboBox*> (child) != nullptr;
        if (interactive && child->isEnabled() && (child->getWidth() < 18 || child->getHeight() < 18))
            faults.add (describe (*child) + " is too small to use");
        collectTooSmall (*child, opaque, faults);
    }
}

struct WalkCase
{
    int width, height;
    bool graphsRoute, column, expanded;

    juce::String name() const
    {
        return juce::String (width) + "x" + juce::String (height) + (graphsRoute ? " graphs" : " EQ") + (column ? " +SPLIT" : "")
               + (expanded ? " expanded" : "");
    }
};

/** The corners of the range the main view allows and a few sizes between them. */
std::vector<juce::Point<int>> walkSizes()
{
    const auto limits = ViewSizeLimits::forMainView();
    const auto tallest = (int) std::floor (limits.minimumWidth / limits.minimumAspectRatio);
    const auto widest = (int) std::floor (limits.minimumHeight * limits.maximumAspectRatio);
    const auto lowestAtMaximumWidth = (int) std::ceil (limits.maximumWidth / limits.maximumAspectRatio);
    std::vector<juce::Point<int>> sizes{
        { limits.minimumWidth, limits.minimumHeight },
        { limits.minimumWidth, tallest },
        { widest, limits.minimumHeight },
        { limits.maximumWidth, lowestAtMaximumWidth },
        { limits.maximumWidth, limits.maximumHeight },
        { limits.maximumHeight, limits.maximumHeight },
        { limits.defaultWidth, limits.defaultHeight },
        { 1100, 640 },
        { 1280, 800 },
        { 1600, 1000 },
        { 1920, 1080 },
    };
    for (const auto& size : sizes)
        EXPECT_TRUE (ViewSizeLimits::isValidStoredMainSize (size.x, size.y)) << size.toString();
    return sizes;
}

class EditorSizeWalkTest : public EditorFixture
{
protected:
    void SetUp() override
    {
        EditorFixture::SetUp();
        // The graphs route shows an FFT and a spectrogram, the right column a vectorscope.
        storeLastGraphLayout (processor->apvts, GraphLayoutMode::full,
                              writeGraphLayoutText (layoutOf ({ graphOf (GraphKind::spectrum), graphOf (GraphKind::spectrogram, GraphRegion::column) })));
        storeLastGraphLayout (processor->apvts, GraphLayoutMode::split,
                              writeGraphLayoutText (layoutOf ({ graphOf (GraphKind::vectorscope) }, GraphLayoutMode::split, false, LayoutMacro::stack)));
    }

    juce::StringArray faultsAt (MasterEditor& editor, const WalkCase& c)
    {
        auto& main = *editor.getMainEditor();
        main.setRightColumnOpen (c.column);
        main.setGraphPanelVisible (c.graphsRoute);
        if (!c.graphsRoute)
            main.setEqPanelVisible (true);
        main.getEqPanel()->getGraphHost()->setExpanded (c.expanded);
        editor.setSize (c.width, c.height);

        juce::StringArray faults;
        if (!c.graphsRoute)
            checkEqPanel (*main.getEqPanel(), faults);
        // A graph panel: its bar, tiles, dividers and picker, and each tile's header and content.
        for (auto* panel : { main.getGraphPanel(), &main.getGraphInspector()->getGraphPanel() })
            if (isShownIn (*panel, editor))
                collectFaults (*panel, panel->getLocalBounds(), 2, {}, faults);
        return faults;
    }

    static bool isShownIn (const juce::Component& c, const juce::Component& top)
    {
        for (auto* p = &c; p != nullptr && p != &top; p = p->getParentComponent())
            if (!p->isVisible())
                return false;
        return true;
    }

    static void checkEqPanel (PostDSPEQPanel& panel, juce::StringArray& faults)
    {
        if (!panel.isVisible() || panel.getWidth() < 1)
        {
            faults.add ("the EQ panel is not shown");
            return;
        }
        Opaque analysers;
        for (int tab = 0; tab < PostDSPEQGraphHost::numTabs; ++tab)
            analysers.push_back (&panel.getGraphHost()->getContainer (tab));

        // A scrolling panel's parts lie in its content, which is taller than the panel.
        const auto content = panel.getLocalBounds().withHeight (juce::jmax (panel.getHeight(), panel.getContentHeight())).translated (0, -panel.getScrollOffset());
        collectFaults (panel, content, 8, analysers, faults);
        collectTooSmall (panel, analysers, faults);

        const auto plot = panel.getFilterGraph().getGrid().plotBounds;
        if (plot.getHeight() < 80.0f || plot.getWidth() < 150.0f)
            faults.add ("the filter graph's plot is only " + plot.toString());
    }
};

TEST_F (EditorSizeWalkTest, EveryPartStaysWholeAndApartAtEverySize)
{
    auto editor = openEditor();
    for (const auto& size : walkSizes())
        for (const auto graphsRoute : { false, true })
            for (const auto column : { false, true })
                for (const auto expanded : { false, true })
                {
                    if (graphsRoute && expanded)
                        continue; // the host's state does not show on the graphs route
                    const WalkCase c{ size.x, size.y, graphsRoute, column, expanded };
                    const auto faults = faultsAt (*editor, c);
                    EXPECT_TRUE (faults.isEmpty()) << c.name() << ":\n" << faults.joinIntoString ("\n");
                }
}

TEST_F (EditorSizeWalkTest, TheSmallestSizesShowTheWholeEqPanelWithoutScrolling)
{
    // The two sizes users meet first: the editor's minimum, and the right column opened at the
    // default size. Both show every control and the curve's plot at once.
    auto editor = openEditor();
    for (const auto& c : { WalkCase{ 900, 560, false, false, false }, WalkCase{ 960, 780, false, true, false } })
    {
        SCOPED_TRACE (c.name());
        EXPECT_TRUE (faultsAt (*editor, c).isEmpty());
        auto& panel = *editor->getMainEditor()->getEqPanel();
        EXPECT_FALSE (panel.getScrollBar().isVisible());
        EXPECT_LE (panel.getContentHeight(), panel.getHeight());
    }
}

//==============================================================================
// The analyser tiles of the graph panels, each hosting its real analyser, walked over the tile
// sizes the layout gives, in every interface language: no part of a tile lies over another or is
// cut by its parent, every text, painted labels included, is whole, readable and clear of the
// other texts, and a tile of its kind's smallest size or more leaves nothing out that it shows
// when large (but the parts that give way by design).

constexpr GraphKind tileKinds[] = { GraphKind::vectorscope, GraphKind::polarSample, GraphKind::polarLevel, GraphKind::spectrum,
                                    GraphKind::spectrogram, GraphKind::waveform,    GraphKind::metering,   GraphKind::loudness };

struct ShownPart
{
    const juce::Component* component;
    juce::Rectangle<int> bounds; // in the tile's coordinates
};

/** What a person sees of a tile's tree: the parts shown and not fully transparent. */
void collectShownParts (const juce::Component& tile, const juce::Component& c, std::vector<ShownPart>& out)
{
    for (auto* child : c.getChildren())
    {
        if (!child->isVisible() || child->getAlpha() <= 0.0f)
            continue;
        out.push_back ({ child, tile.getLocalArea (child, child->getLocalBounds()) });
        collectShownParts (tile, *child, out);
    }
}

/** Every part of the tile that is cut by its parent, or lies partly over another part that is
    neither its parent nor its child (a control wholly on a plot or a card is layered on it, not
    colliding). */
void collectTileFaults (const juce::Component& tile, juce::StringArray& faults)
{
    std::vector<ShownPart> parts;
    collectShownParts (tile, tile, parts);
    for (size_t i = 0; i < parts.size(); ++i)
    {
        const auto& part = parts[i];
        const auto& parent = *part.component->getParentComponent();
        if (part.bounds.isEmpty())
            continue; // nothing of it is seen
        if (!parent.getLocalBounds().contains (part.component->getBounds()))
            faults.add (describe (*part.component) + " is cut by " + describe (parent));

        for (size_t j = i + 1; j < parts.size(); ++j)
        {
            const auto& other = parts[j];
            if (other.bounds.isEmpty() || part.component->isParentOf (other.component) || other.component->isParentOf (part.component))
                continue;
            if (part.bounds.intersects (other.bounds) && !part.bounds.contains (other.bounds) && !other.bounds.contains (part.bounds))
                faults.add (describe (*part.component) + " overlaps " + describe (*other.component) + " (tile coordinates "
                            + part.bounds.toString() + " / " + other.bounds.toString() + ")");
        }
    }
}

/** The parts a tile shows, as collectShownParts finds them. */
std::set<const juce::Component*> shownSet (const juce::Component& tile)
{
    std::vector<ShownPart> parts;
    collectShownParts (tile, tile, parts);
    std::set<const juce::Component*> shown;
    for (const auto& part : parts)
        if (!part.bounds.isEmpty())
            shown.insert (part.component);
    return shown;
}

/** A part a tile may leave out at any size: the spectrum views' titles, which show only where
    the row has room for them between its buttons; a meter section's gain slider, which its
    section gives no height below 105 px; a loudness readout's unit, which its cell has no room
    for below 54 px. */
bool mayHideWithRoom (const juce::Component& c)
{
    auto* parent = c.getParentComponent();
    if (dynamic_cast<const juce::Label*> (&c) != nullptr)
        return dynamic_cast<const FFTComponent*> (parent) != nullptr || dynamic_cast<const SpectrogramComponent*> (parent) != nullptr
               || dynamic_cast<const LoudnessQuadValueSection*> (parent) != nullptr;
    return dynamic_cast<const juce::Slider*> (&c) != nullptr && dynamic_cast<const MeterSectionWithSlider*> (parent) != nullptr;
}

/** Runs the message loop until what was posted so far, and what that posts, has run. */
void settle()
{
    for (int round = 0; round < 4; ++round)
    {
        auto done = std::make_shared<bool> (false);
        juce::MessageManager::callAsync ([done]
                                         { *done = true; });
        pumpMessagesUntil ([done]
                           { return *done; });
    }
}

/** Steps from lo to hi, both included. */
std::vector<int> stepsBetween (int lo, int hi, int count)
{
    std::vector<int> steps;
    for (int i = 0; i < count; ++i)
    {
        const auto v = lo + (int) std::lround ((double) (hi - lo) * i / juce::jmax (1, count - 1));
        if (steps.empty() || steps.back() != v)
            steps.push_back (v);
    }
    return steps;
}

/** The sizes of the walk for one kind: the smallest width and height the layout gives it, the
    largest, and steps between, each width with each height. */
struct TileRange
{
    int minWidth = std::numeric_limits<int>::max(), minHeight = std::numeric_limits<int>::max();
    int maxWidth = 0, maxHeight = 0;

    void include (const GraphTilePlacement& tile)
    {
        minWidth = juce::jmin (minWidth, tile.width);
        minHeight = juce::jmin (minHeight, tile.height);
        maxWidth = juce::jmax (maxWidth, tile.width);
        maxHeight = juce::jmax (maxHeight, tile.height);
    }
};

/** The tile sets the automatic layout is walked with: four and five tiles, each set a vectorscope
    and a waveform beside two or three of the spectrum, spectrogram, polar, metering and loudness
    views, so the two square scopes compete with wide graphs for the same rows. */
const std::vector<std::vector<GraphKind>>& autoLayoutTileSets()
{
    static const std::vector<std::vector<GraphKind>> sets{
        { GraphKind::vectorscope, GraphKind::waveform, GraphKind::spectrum, GraphKind::polarSample },
        { GraphKind::vectorscope, GraphKind::waveform, GraphKind::spectrogram, GraphKind::polarLevel },
        { GraphKind::vectorscope, GraphKind::waveform, GraphKind::spectrum, GraphKind::spectrogram, GraphKind::polarSample },
        { GraphKind::vectorscope, GraphKind::waveform, GraphKind::polarLevel, GraphKind::metering, GraphKind::loudness },
    };
    return sets;
}

class GraphTileSizeWalk : public EditorFixture, public testing::WithParamInterface<int>
{
protected:
    void SetUp() override
    {
        EditorFixture::SetUp();
        if (IsSkipped())
            return;
        setParameter ("bgAnimationPaused", 1.0f);
        const auto language = GetParam();
        setParameter ("current_language", (float) language / 6.0f);
        LocaleManager::getInstance().loadEmbeddedLanguage (LocaleManager::getAvailableLanguages()[language]);
        editor = openEditor();
        settle();
    }

    void TearDown() override
    {
        editor.reset();
        LocaleManager::getInstance().loadEmbeddedLanguage ("en");
        settle();
    }

    OVELLimiterAudioProcessorEditorV2& main() { return *editor->getMainEditor(); }

    /** The smallest and largest tile of each kind over every set of graphs the two panels can
        show, at every size the editor allows, with the right column closed and open. */
    std::map<GraphKind, TileRange> tileRanges()
    {
        std::map<GraphKind, TileRange> ranges;
        for (const auto& size : walkSizes())
            for (const auto column : { false, true })
            {
                main().setRightColumnOpen (column);
                main().setGraphPanelVisible (true);
                editor->setSize (size.x, size.y);
                const std::pair<GraphPanel*, GraphLayoutMode> panels[] = { { main().getGraphPanel(), GraphLayoutMode::full },
                                                                           { &main().getGraphInspector()->getGraphPanel(), GraphLayoutMode::split } };
                for (const auto& [panel, mode] : panels)
                {
                    const auto content = panel->getContentBounds();
                    if (content.isEmpty())
                        continue;
                    for (int set = 1; set < (1 << std::size (tileKinds)); ++set)
                    {
                        std::vector<GraphLayout::Graph> graphs;
                        for (size_t k = 0; k < std::size (tileKinds); ++k)
                            if ((set & (1 << k)) != 0)
                                graphs.push_back (graphOf (tileKinds[k]));
                        const auto solution = solveGraphLayout (layoutOf (graphs, mode), content, SolveOptions (SolveOptions::relaxedAndForced));
                        for (const auto& tile : solution.tiles)
                            ranges[tile.kind].include (tile);
                    }
                }
            }
        return ranges;
    }

    /** Every fault of one tile as it stands, its texts painted over what lies beneath it. */
    void checkTile (GraphPanel::GraphTile& tile, const juce::Image& ground, const juce::String& where)
    {
        juce::StringArray faults;
        collectTileFaults (tile, faults);
        auto canvas = ground.createCopy();
        for (const auto& finding : DrawnTextCheck::paintAndCheck (*editor, tile, canvas, true))
            faults.add ("text of " + finding.owner + ": " + finding.problem);
        for (const auto& fault : faults)
            problems.insert (where + ": " + fault);
    }

    void expectNoProblems()
    {
        juce::String report;
        int shown = 0;
        for (const auto& problem : problems)
            if (++shown <= 200)
                report << "\n  " << problem;
        EXPECT_TRUE (problems.empty()) << problems.size() << " faults:" << report;
    }

    std::unique_ptr<MasterEditor> editor;
    std::set<juce::String> problems;
};

TEST_P (GraphTileSizeWalk, EveryAnalyserTileStaysWholeAndApartAtEveryTileSize)
{
    const auto ranges = tileRanges();

    // The largest editor, so that the largest tile lies inside it; one tile at a time.
    main().setRightColumnOpen (false);
    main().setGraphPanelVisible (true);
    editor->setSize (1920, 1080);
    settle();
    auto& panel = *main().getGraphPanel();
    const auto origin = panel.getContentBounds().getTopLeft();

    for (const auto kind : tileKinds)
    {
        ASSERT_TRUE (ranges.count (kind) > 0) << (int) kind;
        const auto& range = ranges.at (kind);
        panel.addGraph ((int) kind);
        settle();
        auto* tile = panel.findTile ((int) kind);
        ASSERT_NE (tile, nullptr) << (int) kind;

        const auto ground = DrawnTextCheck::paintGround (*editor, tile);
        const auto largestWidth = juce::jmin (range.maxWidth, panel.getContentBounds().getWidth());
        const auto largestHeight = juce::jmin (range.maxHeight, panel.getContentBounds().getHeight());
        auto widths = stepsBetween (range.minWidth, largestWidth, 7);
        auto heights = stepsBetween (range.minHeight, largestHeight, 7);
        // The kind's own smallest tile, below which the layout squeezes it only when nothing
        // else fits: from there on the tile shows everything it shows at its largest.
        const auto smallest = minimumTileSize (kind);
        widths.push_back (juce::jlimit (range.minWidth, largestWidth, smallest.width));
        heights.push_back (juce::jlimit (range.minHeight, largestHeight, smallest.height));

        tile->setBounds (juce::Rectangle<int> (largestWidth, largestHeight).withPosition (origin));
        const auto everything = shownSet (*tile);

        for (const auto w : widths)
            for (const auto h : heights)
            {
                tile->setBounds (juce::Rectangle<int> (w, h).withPosition (origin));
                const auto where = tile->getTitleLabel().getText() + " tile " + juce::String (w) + "x" + juce::String (h);
                checkTile (*tile, ground, where);
                if (w < smallest.width || h < smallest.height)
                    continue;
                // The tile's own title and LOCK give way first in a narrow header.
                const auto shown = shownSet (*tile);
                for (const auto* part : everything)
                    if (shown.count (part) == 0 && !mayHideWithRoom (*part) && part != &tile->getTitleLabel() && part != &tile->getLockButton())
                        problems.insert (where + ": " + describe (*part) + " is left out of a tile of the kind's smallest size or more");
            }
        panel.removeGraph ((int) kind);
        settle();
    }
    expectNoProblems();
}

TEST_P (GraphTileSizeWalk, TheAutomaticLayoutOfFourAndFiveTilesKeepsEveryTileWholeAndApart)
{
    // The graphs route at the default size and the smallest one, as the user meets them.
    for (const auto& set : autoLayoutTileSets())
        for (const auto size : { juce::Point<int> (960, 780), juce::Point<int> (900, 560) })
        {
            main().setRightColumnOpen (false);
            main().setGraphPanelVisible (true);
            editor->setSize (size.x, size.y);
            // As a session saved at a larger size brings them back: all hosted, however tight.
            auto& panel = *main().getGraphPanel();
            std::vector<GraphLayout::Graph> graphs;
            for (const auto kind : set)
                graphs.push_back (graphOf (kind));
            storeLastGraphLayout (processor->apvts, GraphLayoutMode::full, writeGraphLayoutText (layoutOf (graphs)));
            panel.reloadFromInstanceState();
            panel.resized();
            settle();
            ASSERT_EQ (panel.getNumTiles(), (int) set.size());

            juce::String where = juce::String (size.x) + "x" + juce::String (size.y) + " with";
            for (const auto kind : set)
                where << " " << (int) kind;
            for (int i = 0; i < panel.getNumTiles(); ++i)
                if (auto* tile = panel.getTile (i); tile != nullptr && tile->isVisible())
                {
                    EXPECT_FALSE (tile->getBounds().isEmpty());
                    const auto ground = DrawnTextCheck::paintGround (*editor, tile);
                    checkTile (*tile, ground, where + ", " + tile->getTitleLabel().getText() + " tile " + tile->getBounds().toString());
                }
            storeLastGraphLayout (processor->apvts, GraphLayoutMode::full, writeGraphLayoutText (layoutOf ({})));
            panel.reloadFromInstanceState();
            settle();
        }
    expectNoProblems();
}

INSTANTIATE_TEST_SUITE_P (Languages, GraphTileSizeWalk, testing::Range (0, 7),
                          [] (const testing::TestParamInfo<int>& info)
                          { return LocaleManager::getAvailableLanguages()[info.param].toStdString(); });

} // namespace
