// The editor at the sizes it allows (the corners of its range and steps between), on the EQ and
// graphs routes, with the right column closed and open and the EQ panel's analyser host
// collapsed and expanded: every visible part of the EQ panel lies whole inside its parent and
// clear of its siblings, its controls keep a usable size and its graph a plot; the graph panels
// keep their tiles, dividers and arrangement picker apart.

#include "EditorTestSupport.h"

#include "ui/editor/ViewSizeLimits.h"
#include "ui/graphs/GraphDetailsPanel.h"
#include "ui/graphs/GraphLayoutPersistence.h"
#include "ui/graphs/GraphLayoutTestSupport.h"
#include "ui/graphs/GraphPanel.h"
#include "ui/graphs/GraphTile.h"
#include "ui/posteq/PostDSPEQGraphHost.h"
#include "ui/posteq/PostDSPEQPanel.h"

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

} // namespace
