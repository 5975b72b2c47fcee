/*
 * Tests how a graph layout is stored and found again in two places: the parameter tree of one
 * plugin instance and a settings file shared by all instances. Loading tries the instance's text
 * first, then the shared one, and skips a text it can't use. If neither serves, or new instances
 * are told to use the default, the load returns false and leaves the caller's layout as it was.
 * Each test therefore starts from a sentinel layout, so that an untouched result can be told from
 * a loaded one.
 */
#include <gtest/gtest.h>

#include "support/BareProcessor.h"
#include "support/ScopedDataRoot.h"
#include "ui/graphs/GraphLayoutPersistence.h"
#include "ui/graphs/GraphLayoutTestSupport.h"

/** A fresh machine (empty data root) and one instance's parameter tree. */
class GraphLayoutPersistence : public ::testing::Test
{
protected:
    static juce::String textOf (std::vector<GraphLayout::Graph> graphs, GraphLayoutMode mode = GraphLayoutMode::full)
    {
        return writeGraphLayoutText (layoutOf (std::move (graphs), mode));
    }

    // Writes a raw value past the layout functions, to set up contents they would not store
    // themselves. A failed assertion here leaves only this helper; the calling test runs on.
    static void writeShared (const char* key, const juce::var& value)
    {
        ASSERT_TRUE (GraphLayoutSettings::updateNow ([&] (juce::PropertiesFile& settings)
                                                     { settings.setValue (key, value); }));
    }

    /** What a caller holds before loading: distinct from every layout stored below. */
    static GraphLayout sentinel()
    {
        return layoutOf ({ graphOf (GraphKind::loudness, GraphRegion::column, 3.0f) }, GraphLayoutMode::split, true, LayoutMacro::stack);
    }

    // The order of these members matters. The data root is set up first and removed last, so the
    // others never see real settings, and the processor must exist before the parameter tree that
    // refers to it.
    ScopedDataRoot dataRoot;
    BareProcessor processor;
    juce::AudioProcessorValueTreeState parameters{ processor, nullptr, "Parameters", {} };
};

// The two stores hold different graphs, so the result shows which one was used.
TEST_F (GraphLayoutPersistence, TheInstanceWinsOverTheSharedFile)
{
    storeSharedGraphLayout (GraphLayoutMode::full, textOf ({ graphOf (GraphKind::waveform) }));
    storeLastGraphLayout (parameters, GraphLayoutMode::full, textOf ({ graphOf (GraphKind::spectrum) }));

    auto layout = sentinel();
    ASSERT_TRUE (loadGraphLayout (parameters, GraphLayoutMode::full, layout));
    EXPECT_EQ (layout, layoutOf ({ graphOf (GraphKind::spectrum) }));
}

TEST_F (GraphLayoutPersistence, ANewInstanceStartsFromTheSharedLayoutUnlessTold)
{
    storeSharedGraphLayout (GraphLayoutMode::split, textOf ({ graphOf (GraphKind::metering) }, GraphLayoutMode::split));
    // Opens the settings anew, so the key must already have been saved by the store call.
    ASSERT_TRUE (GraphLayoutSettings::open()->containsKey (GraphLayoutSettings::splitLayoutKey)) << "read back at once";

    auto layout = sentinel();
    ASSERT_TRUE (loadGraphLayout (parameters, GraphLayoutMode::split, layout));
    EXPECT_EQ (layout, layoutOf ({ graphOf (GraphKind::metering) }, GraphLayoutMode::split));
    EXPECT_TRUE (loadInstanceGraphLayoutText (parameters, GraphLayoutMode::split).isEmpty()) << "loading stores nothing";

    writeShared (GraphLayoutSettings::newInstanceLayoutKey, 1);
    // The layout now holds the metering graph from the first load. Without this reset, the check
    // for an untouched layout would compare against the wrong value.
    layout = sentinel();
    EXPECT_FALSE (loadGraphLayout (parameters, GraphLayoutMode::split, layout));
    EXPECT_EQ (layout, sentinel());
}

TEST_F (GraphLayoutPersistence, OnlyTheInteger1MeansNewInstancesUseTheDefault)
{
    EXPECT_FALSE (newInstancesUseDefaultLayout()) << "absent";
    // The properties file keeps its values as text, so the integer 1 and the string "1" read back
    // alike. "yes" holds no number and counts as false, as do 2 and -1: only exactly 1 switches
    // the option on.
    const std::pair<juce::var, bool> cases[] = { { 1, true }, { 0, false }, { 2, false }, { "1", true }, { "yes", false }, { -1, false } };
    for (const auto& [value, expected] : cases)
    {
        writeShared (GraphLayoutSettings::newInstanceLayoutKey, value);
        EXPECT_EQ (newInstancesUseDefaultLayout(), expected) << value.toString();
    }

    GraphLayoutSettings::setNewInstancesUseDefaultLayout (true);
    EXPECT_TRUE (newInstancesUseDefaultLayout());
    GraphLayoutSettings::setNewInstancesUseDefaultLayout (false);
    EXPECT_FALSE (newInstancesUseDefaultLayout());
}

TEST_F (GraphLayoutPersistence, TheRequestedModeWinsOverTheTexts)
{
    // A split layout stored under the full key, as an older build or another program may leave it.
    writeShared (GraphLayoutSettings::fullLayoutKey, textOf ({ graphOf (GraphKind::spectrum) }, GraphLayoutMode::split));

    auto layout = sentinel();
    // The stored text says split, but the load asks for full. The graphs come from the text and
    // the mode from the request.
    ASSERT_TRUE (loadGraphLayout (parameters, GraphLayoutMode::full, layout));
    EXPECT_EQ (layout, layoutOf ({ graphOf (GraphKind::spectrum) }, GraphLayoutMode::full));
}

// First only the instance's text is unusable and the load falls through to the shared one. Then
// both are, and the load fails without touching the layout.
TEST_F (GraphLayoutPersistence, UnusableTextsAreSkipped)
{
    storeLastGraphLayout (parameters, GraphLayoutMode::full, "<Layout>not one of ours</Layout>");
    storeSharedGraphLayout (GraphLayoutMode::full, textOf ({ graphOf (GraphKind::vectorscope) }));

    auto layout = sentinel();
    ASSERT_TRUE (loadGraphLayout (parameters, GraphLayoutMode::full, layout));
    EXPECT_EQ (layout, layoutOf ({ graphOf (GraphKind::vectorscope) }));

    storeSharedGraphLayout (GraphLayoutMode::full, "garbage");
    layout = sentinel();
    EXPECT_FALSE (loadGraphLayout (parameters, GraphLayoutMode::full, layout));
    EXPECT_EQ (layout, sentinel());
    EXPECT_EQ (loadInstanceGraphLayoutText (parameters, GraphLayoutMode::full), "<Layout>not one of ours</Layout>") << "a failed load changes no store";
}

TEST_F (GraphLayoutPersistence, ModesHaveTheirOwnKeysAndUnknownModesUseFull)
{
    storeLastGraphLayout (parameters, GraphLayoutMode::split, "split text");
    // A mode outside the known ones goes to the full key, so it must not disturb the split text
    // stored just before.
    storeLastGraphLayout (parameters, static_cast<GraphLayoutMode> (5), "full text");
    // The property names are written out here rather than taken from constants, because saved
    // sessions depend on them: renaming one would lose the layouts already stored.
    EXPECT_EQ (parameters.state.getProperty ("graph_layout_split").toString(), "split text");
    EXPECT_EQ (parameters.state.getProperty ("graph_layout_full").toString(), "full text");
    EXPECT_EQ (loadInstanceGraphLayoutText (parameters, GraphLayoutMode::full), "full text");

    storeSharedGraphLayout (static_cast<GraphLayoutMode> (-1), "shared full");
    storeSharedGraphLayout (GraphLayoutMode::split, "shared split");
    const auto settings = GraphLayoutSettings::open();
    EXPECT_EQ (settings->getValue ("graph_layout_full"), "shared full");
    EXPECT_EQ (settings->getValue ("graph_layout_split"), "shared split");
}

TEST_F (GraphLayoutPersistence, StoringTheSameTextTwiceTellsListenersOnce)
{
    struct Counter : juce::ValueTree::Listener
    {
        // Counts changes of this one property, so writes to others in the same tree don't disturb
        // the result.
        void valueTreePropertyChanged (juce::ValueTree&, const juce::Identifier& property) override { changes += property == juce::Identifier ("graph_layout_full") ? 1 : 0; }
        int changes = 0;
    } counter;
    parameters.state.addListener (&counter);

    const auto text = textOf ({ graphOf (GraphKind::spectrum) });
    storeLastGraphLayout (parameters, GraphLayoutMode::full, text);
    // A ValueTree tells its listeners only when a property's value really changes, so storing an
    // equal text again stays silent and the count remains 1.
    storeLastGraphLayout (parameters, GraphLayoutMode::full, text);
    EXPECT_EQ (counter.changes, 1);

    storeLastGraphLayout (parameters, GraphLayoutMode::full, textOf ({ graphOf (GraphKind::waveform) }));
    EXPECT_EQ (counter.changes, 2);
    // The counter is a local and dies before the fixture's tree, which would otherwise keep a
    // pointer to a destroyed listener.
    parameters.state.removeListener (&counter);
}
