// The navigation rail and its master panel: the rail layout at the sizes that change it, the
// cards' clicks reaching the real editor, parameters changed on other threads moving the cards
// and power toggles without writing back, the texts in every language, and the master panel
// keeping the window buttons hidden.

#include "EditorTestSupport.h"

#include "support/AllocationCounter.h"
#include "support/MessagePump.h"
#include "ui/editor/NavigationMasterPanel.h"
#include "ui/editor/NavigationPanel.h"
#include "ui/editor/NavigationRailLayout.h"
#include "ui/editor/WindowButtonPanel.h"
#include "ui/locale/LocaleManager.h"
#include "ui/widgets/FittedText.h"
#include "ui/widgets/InterfaceFonts.h"
#include "ui/widgets/ToggleIconButtonComponent.h"

#include <thread>

using namespace EditorTest;

namespace
{
using RailRect = juce::Rectangle<int>;
using OptionalRect = std::optional<RailRect>;

/** Counts the clicks a card sends to its listeners. */
struct RailClickCounter : juce::Button::Listener
{
    void buttonClicked (juce::Button*) override { ++clicks; }
    // A plain int is enough because buttons call their listeners on the message thread, where the
    // tests also read the count.
    int clicks = 0;
};

/** Counts the changes of one parameter, on whatever thread they happen. */
struct RailParameterWrites : juce::AudioProcessorValueTreeState::Listener
{
    // Listens from construction to destruction. The tree is held by reference and must outlive
    // this object, whose destructor removes the listener again.
    RailParameterWrites (juce::AudioProcessorValueTreeState& treeToWatch, const juce::String& idToWatch)
        : tree (treeToWatch)
        , id (idToWatch)
    {
        tree.addParameterListener (id, this);
    }
    ~RailParameterWrites() override { tree.removeParameterListener (id, this); }
    void parameterChanged (const juce::String&, float) override { ++writes; }

    juce::AudioProcessorValueTreeState& tree;
    juce::String id;
    // Atomic because parameterChanged runs on the thread that changes the parameter, while the
    // test reads the count on its own thread.
    std::atomic<int> writes{ 0 };
};

/** Counts the change gestures a parameter reports. */
struct RailGestureCounter : juce::AudioProcessorParameter::Listener
{
    void parameterValueChanged (int, float) override {}
    // A start and an end are counted apart, so a gesture that is begun but never ended shows up as
    // unequal numbers.
    void parameterGestureChanged (int, bool starting) override { ++(starting ? begins : ends); }
    int begins = 0, ends = 0;
};

// Sets the normalised value from a new thread and waits for that thread to end. Whatever listeners
// do directly has happened when this returns; whatever they post still waits for the message loop.
void setOnAnotherThread (juce::AudioProcessorValueTreeState& tree, const char* id, float value)
{
    std::thread ([&tree, id, value]
                 { tree.getParameter (id)->setValueNotifyingHost (value); })
        .join();
}
} // namespace

class NavigationPanelTest : public EditorFixture
{
protected:
    // Builds the main editor directly, without the master editor around it. The caller owns it and
    // must let it go before the fixture's processor.
    std::unique_ptr<OVELLimiterAudioProcessorEditorV2> openMainEditor()
    {
        return std::make_unique<OVELLimiterAudioProcessorEditorV2> (*processor, processor->apvts);
    }
};

TEST (NavigationRailLayoutTest, CardsSeparatorAndTilesFollowTheRailHeight)
{
    struct Case
    {
        int h;
        bool firstExpanded;
        int compactCount;
        // An empty optional stands for a card that gets no place at all.
        OptionalRect first, second;
        float separatorY;
        OptionalRect tile1, tile2, tile3;
    };
    // At 205 everything just fits: cards at 9 and 68, separator at 68 + 54 + 5 = 127, tiles at
    // 134, and 134 + 66 + 5 = 205. One pixel less turns the second card compact. With the first
    // card expanded, tiles shrink before it gives way: 191 leaves 191 - 5 - 150 = 36 px, while 190
    // would leave 35, so both cards turn compact and the expansion is ignored. At 60 the second
    // card keeps 1 px and separator and tiles drop out. The third tile is 54 wide because 170 - 10
    // does not divide by three.
    const Case cases[] = {
        { 500, false, 0, RailRect (5, 9, 170, 54), RailRect (5, 68, 170, 54), 127.0f, RailRect (5, 134, 53, 66), RailRect (63, 134, 53, 66), RailRect (121, 134, 54, 66) },
        { 500, true, 0, RailRect (5, 9, 170, 84), RailRect (5, 98, 170, 54), 157.0f, RailRect (5, 164, 53, 66), RailRect (63, 164, 53, 66), RailRect (121, 164, 54, 66) },
        { 205, false, 0, RailRect (5, 9, 170, 54), RailRect (5, 68, 170, 54), 127.0f, RailRect (5, 134, 53, 66), RailRect (63, 134, 53, 66), RailRect (121, 134, 54, 66) },
        { 204, false, 1, RailRect (5, 9, 170, 54), RailRect (5, 68, 170, 40), 113.0f, RailRect (5, 120, 53, 66), RailRect (63, 120, 53, 66), RailRect (121, 120, 54, 66) },
        { 191, true, 1, RailRect (5, 9, 170, 84), RailRect (5, 98, 170, 40), 143.0f, RailRect (5, 150, 53, 36), RailRect (63, 150, 53, 36), RailRect (121, 150, 54, 36) },
        { 190, true, 2, RailRect (5, 9, 170, 40), RailRect (5, 54, 170, 40), 99.0f, RailRect (5, 106, 53, 66), RailRect (63, 106, 53, 66), RailRect (121, 106, 54, 66) },
        { 150, false, 2, RailRect (5, 9, 170, 40), RailRect (5, 54, 170, 40), 99.0f, RailRect (5, 106, 53, 39), RailRect (63, 106, 53, 39), RailRect (121, 106, 54, 39) },
        { 60, false, 2, RailRect (5, 9, 170, 40), RailRect (5, 54, 170, 1), 0.0f, {}, {}, {} },
        { 0, false, 2, {}, {}, 0.0f, {}, {}, {} },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (juce::String (c.h) + (c.firstExpanded ? " expanded" : ""));
        NavigationRailLayout::Input input;
        input.width = 180;
        input.height = c.h;
        // Just the first card's expansion varies between the rows; the second one stays collapsed
        // throughout.
        input.expanded = { c.firstExpanded, false };
        const auto result = NavigationRailLayout::compute (input);
        EXPECT_EQ (result.compactCount, c.compactCount);
        EXPECT_EQ (result.topCards[0], c.first);
        EXPECT_EQ (result.topCards[1], c.second);
        EXPECT_EQ (result.separatorY, c.separatorY);
        EXPECT_EQ (result.tiles[0], c.tile1);
        EXPECT_EQ (result.tiles[1], c.tile2);
        EXPECT_EQ (result.tiles[2], c.tile3);
    }
}

TEST_F (NavigationPanelTest, RailPlacesItsCardsAndAHoverExpansionPushesTheSeparatorDown)
{
    // The null editor leaves the rail on its own, which is enough for checking the layout.
    NavigationPanel rail (processor->apvts, *processor, nullptr);
    rail.setSize (180, 500);
    EXPECT_EQ (rail.trueformEqCard->getBounds(), RailRect (5, 9, 170, 54));
    EXPECT_EQ (rail.graphsCard->getBounds(), RailRect (5, 68, 170, 54));
    EXPECT_EQ (rail.getSeparatorY(), 127.0f);
    EXPECT_EQ (rail.metersCard->getBounds(), RailRect (5, 134, 53, 66));
    EXPECT_EQ (rail.helpCard->getBounds(), RailRect (63, 134, 53, 66));
    EXPECT_EQ (rail.splitCard->getBounds(), RailRect (121, 134, 54, 66));
    EXPECT_EQ (rail.metersCard->getMode(), NavigationCardButton::Mode::Tile);
    // Meters shows an icon and no toggle was asked about, while help is a tile with a power toggle
    // and never gets an icon view.
    EXPECT_TRUE (rail.metersCard->getIconView() != nullptr && rail.metersCard->getIconView()->isVisible());
    EXPECT_EQ (rail.helpCard->getIconView(), nullptr);
    EXPECT_TRUE (rail.helpCard->getPowerToggle()->isVisible());
    EXPECT_FALSE (rail.graphsCard->getPowerToggle()->isVisible());
    EXPECT_EQ (rail.trueformEqCard->getName(), "PostDSPEQ Panel");
    EXPECT_EQ (rail.splitCard->getName(), "Inspector Column");

    // A rest on the trueform EQ card expands it to 84 and the rail lays out again.
    juce::uint32 now = 0;
    auto& card = *rail.trueformEqCard;
    card.clock = [&]
    { return now; };
    // Follows the card's centre in screen coordinates, so the pointer stays over the card when it
    // grows.
    card.pointerPosition = [&]
    { return card.getScreenBounds().getCentre().toFloat(); };
    auto source = juce::Desktop::getInstance().getMainMouseSource();
    const auto t = juce::Time::getCurrentTime();
    card.mouseEnter (juce::MouseEvent (source, {}, {}, 0, 0, 0, 0, 0, &card, &card, t, {}, t, 1, false));
    // 600 ms is past the 560 ms rest, so the next tick expands the card.
    now = 600;
    card.timerCallback();
    EXPECT_EQ (card.getHeight(), 84);
    EXPECT_TRUE (card.getSurface()->expandedDetail);
    // The card grew by 84 - 54 = 30 px, and the separator moves by the same amount, from 127 to
    // 157.
    EXPECT_EQ (rail.getSeparatorY(), 157.0f);

    // Too short for full cards: the expanded card turns compact and collapses.
    rail.setSize (180, 150);
    EXPECT_EQ (card.getMode(), NavigationCardButton::Mode::Compact);
    EXPECT_FALSE (card.isExpanded());
    EXPECT_EQ (card.getBounds(), RailRect (5, 9, 170, 40));
    EXPECT_EQ (rail.graphsCard->getBounds(), RailRect (5, 54, 170, 40));
    EXPECT_EQ (rail.metersCard->getBounds(), RailRect (5, 106, 53, 39));
}

TEST_F (NavigationPanelTest, GraphsClickDeselectsTheEqCardAndOnlyOpensTheGraphs)
{
    auto editor = openMainEditor();
    auto* rail = editor->getNavigation();
    ASSERT_NE (rail, nullptr);
    ASSERT_TRUE (editor->isEqPanelVisible());
    ASSERT_TRUE (rail->trueformEqCard->getToggleState());
    // Remembers what is open now, so that the checks below do not depend on the defaults of these
    // two areas.
    const auto helpBefore = editor->isHelpPanelVisible();
    const auto columnBefore = editor->isRightColumnOpen();

    RailClickCounter eqClicks;
    rail->trueformEqCard->addListener (&eqClicks);
    rail->graphsCard->triggerClick();
    ASSERT_TRUE (pumpMessagesUntil ([&]
                                    { return editor->isGraphPanelVisible(); }));
    // The wait above ends as soon as the graphs are visible. These extra 30 ms let late messages
    // arrive before the checks that nothing else has changed.
    pumpMessagesFor (30);

    EXPECT_EQ (parameter ("nav1_button"), 1.0f);
    EXPECT_EQ (parameter ("nav11_button"), 0.0f);
    EXPECT_FALSE (rail->trueformEqCard->getToggleState());
    EXPECT_EQ (eqClicks.clicks, 0);           // turned off without a click of its own
    EXPECT_TRUE (editor->isEqPanelVisible()); // setEqPanelVisible was not called
    EXPECT_EQ (editor->isHelpPanelVisible(), helpBefore);
    EXPECT_EQ (editor->isRightColumnOpen(), columnBefore);
    // The counter is destroyed before the editor, because it was declared later, so it must leave
    // the card's listener list first.
    rail->trueformEqCard->removeListener (&eqClicks);

    // The trueform EQ card on: "nav11_button" 1 and the EQ panel shown.
    rail->trueformEqCard->triggerClick();
    ASSERT_TRUE (pumpMessagesUntil ([&]
                                    { return parameter ("nav11_button") == 1.0f; }));
    EXPECT_TRUE (editor->isEqPanelVisible());
    EXPECT_EQ (editor->getActiveRoute(), OVELLimiterAudioProcessorEditorV2::MainRoute::trueformEq);

    // Split and help open their areas.
    rail->splitCard->triggerClick();
    // Both clicks are posted before either is handled, so the wait has to cover both areas at
    // once.
    rail->helpCard->triggerClick();
    ASSERT_TRUE (pumpMessagesUntil ([&]
                                    { return editor->isRightColumnOpen() && editor->isHelpPanelVisible(); }));
    EXPECT_EQ (parameter ("right_column_open"), 1.0f);
    EXPECT_EQ (parameter ("nav7_button"), 1.0f);
}

TEST_F (NavigationPanelTest, ParametersChangedOnAnotherThreadMoveTheCardsOnTheMessageThread)
{
    auto editor = openMainEditor();
    auto* rail = editor->getNavigation();
    // The meters must start visible with the parameter on, or the change to 0 below would be no
    // change at all.
    ASSERT_TRUE (editor->areMetersVisible());
    ASSERT_EQ (parameter ("nav8_button"), 1.0f);

    RailClickCounter meterClicks;
    rail->metersCard->addListener (&meterClicks);

    setOnAnotherThread (processor->apvts, "nav8_button", 0.0f);
    EXPECT_TRUE (editor->areMetersVisible()); // nothing happens off the message thread
    ASSERT_TRUE (pumpMessagesUntil ([&]
                                    { return !editor->areMetersVisible(); }));
    EXPECT_FALSE (rail->metersCard->getToggleState());
    // Unlike the equaliser card in the test above, this card is moved with a notification: its
    // click is what carries the parameter change on to the editor.
    EXPECT_EQ (meterClicks.clicks, 1);

    setOnAnotherThread (processor->apvts, "nav8_button", 0.0f); // unchanged: nobody is told
    // Proving that nothing happens takes a fixed wait, since there is no event to wait for.
    pumpMessagesFor (60);
    EXPECT_EQ (meterClicks.clicks, 1);
    rail->metersCard->removeListener (&meterClicks);

    // The EQ stage switched from another thread: the power toggle follows and writes nothing.
    auto& eqTree = *processor->eqTree;
    ASSERT_TRUE (rail->trueformEqCard->getPowerState());
    // Counts from here on, so the single write expected below is the one made by the test itself.
    // A toggle writing a changed value back would add to it.
    RailParameterWrites eqWrites (eqTree, "postdsp_enabled");
    setOnAnotherThread (eqTree, "postdsp_enabled", 0.0f);
    // The toggle's state changes when the posted update runs, not within the parameter change on
    // the worker thread.
    ASSERT_TRUE (pumpMessagesUntil ([&]
                                    { return !rail->trueformEqCard->getPowerState(); }));
    pumpMessagesFor (30);
    EXPECT_EQ (eqWrites.writes.load(), 1);
    EXPECT_LT (eqTree.getRawParameterValue ("postdsp_enabled")->load(), 0.5f);

    // The help toggle follows "tooltip_enabled" the same way; a click on it writes it.
    ASSERT_TRUE (rail->helpCard->getPowerState());
    setOnAnotherThread (processor->apvts, "tooltip_enabled", 0.0f);
    ASSERT_TRUE (pumpMessagesUntil ([&]
                                    { return !rail->helpCard->getPowerState(); }));
    // Now the other direction: a click on the toggle sets the parameter that was just turned off
    // back to 1.
    rail->helpCard->getPowerToggle()->triggerClick();
    ASSERT_TRUE (pumpMessagesUntil ([&]
                                    { return parameter ("tooltip_enabled") == 1.0f; }));
    EXPECT_FALSE (rail->helpCard->getToggleState()); // the card's own state is untouched
    rail->trueformEqCard->getPowerToggle()->triggerClick();
    // This toggle writes to the equaliser's own tree, not to the processor's main one, so the
    // value is read from there.
    ASSERT_TRUE (pumpMessagesUntil ([&]
                                    { return eqTree.getRawParameterValue ("postdsp_enabled")->load() > 0.5f; }));
}

// Tests both directions of the link between a power toggle and its parameter. A change from
// another thread must cost no allocation in the rail and show after the loop runs; a click must
// reach the parameter as one complete gesture.
TEST_F (NavigationPanelTest, PowerChangesOffTheMessageThreadAllocateNothingAndClicksWriteOneGesture)
{
    juce::Component parent;
    NavigationPanel rail (processor->apvts, *processor, nullptr);
    parent.addAndMakeVisible (rail);
    rail.setSize (180, 500);
    auto& eqTree = *processor->eqTree;

    // The two power parameters live in different trees, so each row names its tree along with the
    // card that follows it.
    struct Row
    {
        juce::AudioProcessorValueTreeState& tree;
        const char* id;
        NavigationCardButton& card;
    };
    const Row rows[] = { { eqTree, "postdsp_enabled", *rail.trueformEqCard }, { processor->apvts, "tooltip_enabled", *rail.helpCard } };

    for (const auto& row : rows)
    {
        SCOPED_TRACE (row.id);
        ASSERT_TRUE (row.card.getPowerState());

        // The identifier exists before the call, as the tree's own does.
        const juce::String id (row.id);
        // Starts at -1, which no count can give, so a measurement that never ran cannot pass as
        // zero.
        int allocations = -1;
        std::thread ([&]
                     {
                         // The parameter is set before counting starts, which leaves the cost of
                         // notifying the host and the other listeners out. The rail's callback is
                         // then called directly and measured by itself.
                         row.tree.getParameter (id)->setValueNotifyingHost (0.0f);
                         ScopedAllocationCounter counter;
                         rail.parameterChanged (id, 0.0f);
                         allocations = counter.count(); })
            .join();
        EXPECT_EQ (allocations, 0);
        EXPECT_TRUE (row.card.getPowerState()) << "nothing changes before the loop runs";
        ASSERT_TRUE (pumpMessagesUntil ([&]
                                        { return !row.card.getPowerState(); }));

        // Registered after the change from the worker thread, so that just the click's gesture is
        // counted.
        RailGestureCounter gestures;
        auto* parameter = row.tree.getParameter (id);
        parameter->addListener (&gestures);
        row.card.getPowerToggle()->triggerClick();
        // The result is kept instead of asserted at once: a failing ASSERT returns from the test,
        // and the parameter would then still hold a pointer to the dead local counter.
        const auto written = pumpMessagesUntil ([&]
                                                { return parameter->getValue() > 0.5f; });
        parameter->removeListener (&gestures);
        ASSERT_TRUE (written);
        EXPECT_EQ (gestures.begins, 1);
        EXPECT_EQ (gestures.ends, 1);
        EXPECT_TRUE (row.card.getPowerState());
    }
}

TEST_F (NavigationPanelTest, WithoutAnEditorTheCardsAndParametersStillFollowEachOther)
{
    juce::Component parent;
    // Held by pointer so that the rail can be deleted in the middle of the test, while its
    // messages are still queued.
    auto rail = std::make_unique<NavigationPanel> (processor->apvts, *processor, nullptr);
    parent.addAndMakeVisible (*rail);
    rail->setSize (180, 500);
    EXPECT_TRUE (rail->graphsCard->getToggleState()); // "nav1_button" starts on

    // The card starts on, so one click turns it off and the parameter goes from 1 to 0.
    rail->graphsCard->triggerClick();
    ASSERT_TRUE (pumpMessagesUntil ([&]
                                    { return parameter ("nav1_button") == 0.0f; }));
    setParameter ("nav8_button", 0.0f);
    // No pumping is needed here: a change made on the message thread reaches the card within the
    // call.
    EXPECT_FALSE (rail->metersCard->getToggleState());

    // Messages still queued for a deleted rail do nothing.
    setOnAnotherThread (processor->apvts, "tooltip_enabled", 0.0f);
    // The worker thread has already ended, so its update is in the queue when the rail goes.
    // Pumping then runs that queue with the rail gone.
    rail.reset();
    pumpMessagesFor (30);
}

TEST_F (NavigationPanelTest, WithoutAnEqTreeThePowerToggleStaysOffAndWritesNothing)
{
    // Moves the tree out of the processor, so that the rail is built without one; the local
    // variable keeps the tree alive for the check at the end.
    auto eqTree = std::move (processor->eqTree);
    {
        NavigationPanel rail (processor->apvts, *processor, nullptr);
        EXPECT_FALSE (rail.trueformEqCard->getPowerState());
        rail.trueformEqCard->getPowerToggle()->triggerClick();
        // The click still flips the toggle on the card itself. What must not happen is a change to
        // the parameter.
        ASSERT_TRUE (pumpMessagesUntil ([&]
                                        { return rail.trueformEqCard->getPowerState(); }));
    }
    // The value was on before and has to be on still, read from the tree that was set aside.
    EXPECT_GT (eqTree->getRawParameterValue ("postdsp_enabled")->load(), 0.5f);
    // Hands the tree back after the inner scope has destroyed the rail, so the rail never meets it
    // and the processor is whole again for its teardown.
    processor->eqTree = std::move (eqTree);
}

TEST_F (NavigationPanelTest, LanguageChangeOffTheMessageThreadRenamesTheCardsOnceThePostedCallRuns)
{
    // A fresh process has no language loaded until the editor sets one.
    LocaleManager::getInstance().setLanguage ("en");
    pumpMessagesFor (20);
    juce::Component parent;
    NavigationPanel rail (processor->apvts, *processor, nullptr);
    parent.addAndMakeVisible (rail);
    ASSERT_EQ (rail.graphsCard->getButtonText(), "Graphs");

    // Loading the texts does not rename the cards by itself, as the title check after the thread
    // shows. The rail's own callback, called from the worker, starts the change.
    ASSERT_TRUE (LocaleManager::getInstance().loadEmbeddedLanguage ("de"));
    std::thread ([&rail]
                 { rail.localeChanged(); })
        .join();
    EXPECT_EQ (rail.graphsCard->getButtonText(), "Graphs");
    ASSERT_TRUE (pumpMessagesUntil ([&]
                                    { return rail.graphsCard->getButtonText() == "Grafiken"; }));
    // Title and tooltip have to change together, so the tooltip is compared with the translation
    // now loaded.
    EXPECT_EQ (rail.graphsCard->getTooltip(), LocaleManager::getInstance().translate ("navigationpanel_graphs_description"));

    LocaleManager::getInstance().setLanguage ("en");
    // This time nobody calls the rail directly: setting the language has to reach it as a
    // listener. It also leaves English in force for later tests.
    ASSERT_TRUE (pumpMessagesUntil ([&]
                                    { return rail.graphsCard->getButtonText() == "Graphs"; }));
}

TEST (NavigationRailTextTest, CardTitlesFitTheirBoxesInEveryLanguage)
{
    using Mode = NavigationCardButton::Mode;
    struct TitleCase
    {
        const char* key;
        Mode mode;
        int w, h;
        bool toggle, icon;
    };
    // Each title in the narrowest box it gets on a 180 px rail.
    const TitleCase titles[] = {
        { "navigationpanel_trueform_eq_title", Mode::Full, 170, 54, true, false },
        { "navigationpanel_trueform_eq_title", Mode::Compact, 170, 40, true, false },
        { "navigationpanel_graphs_title", Mode::Compact, 170, 40, false, false },
        { "navigationpanel_meters_title", Mode::Tile, 53, 66, false, true },
        { "navigationpanel_help_title", Mode::Tile, 53, 66, true, false },
        { "navigationpanel_split_title", Mode::Tile, 53, 66, false, true },
    };

    for (const auto& language : LocaleManager::getAvailableLanguages())
    {
        // The language stays loaded for the whole inner loop, so each title is measured with that
        // language's text.
        ASSERT_TRUE (LocaleManager::getInstance().loadEmbeddedLanguage (language));
        for (const auto& t : titles)
        {
            // The surface shows its title in capitals, which are usually wider, so the measurement
            // has to use them too.
            const auto text = LocaleManager::getInstance().translate (t.key).toUpperCase();
            SCOPED_TRACE (language + " " + text);
            const auto layout = NavigationCardButton::layoutTexts (t.mode, (float) t.w, (float) t.h, t.toggle, t.icon, false, true);
            const auto font = InterfaceFonts::font (t.mode == Mode::Tile ? 12.0f : 14.0f, juce::Font::bold);
            // The text may shrink down to the layout's minimum scale. It counts as truncated when
            // it does not fit even then, and that is what a new translation must avoid.
            EXPECT_FALSE (fitOneLine (font, text, (float) layout.title.getWidth(), layout.titleMinimumScale).truncated);
        }
    }
    // The locale manager is shared by the process, so English is set again and the notices this
    // queues are delivered before the test ends.
    LocaleManager::getInstance().setLanguage ("en");
    pumpMessagesFor (20);
}

TEST (NavigationMasterPanelTest, TheRailFillsThePanelAndTheWindowButtonsStayHidden)
{
    // Declared first and so destroyed last, which keeps the data root in place for as long as the
    // processor exists.
    ScopedDataRoot root;
    auto processor = std::make_unique<OVELLimiterAudioProcessor>(); // too large for the stack
    NavigationPanel rail (processor->apvts, *processor, nullptr);
    WindowButtonPanel windowButtons (processor->apvts, *processor);
    windowButtons.setVisible (true);

    NavigationMasterPanel master;
    EXPECT_EQ (master.getPreferredWidth(), 0);
    // A null rail is accepted, and the window buttons are hidden as soon as they are handed over.
    master.setPanels (nullptr, &windowButtons);
    EXPECT_FALSE (windowButtons.isVisible());
    // Shown again before each further step, so that each one has to hide the buttons by itself.
    windowButtons.setVisible (true);
    master.setSize (180, 600); // only hides the window buttons
    EXPECT_FALSE (windowButtons.isVisible());

    master.setPanels (&rail, &windowButtons);
    EXPECT_EQ (master.getPreferredWidth(), 180);
    EXPECT_EQ (rail.getParentComponent(), &master);
    // One pixel taller than before on purpose: JUCE calls resized only when the size changes, and
    // a second 600 would not lay out the rail.
    master.setSize (180, 601);
    EXPECT_EQ (rail.getBounds(), RailRect (0, 0, 180, 601));
    EXPECT_TRUE (rail.isVisible());
    windowButtons.setVisible (true);
    master.closeWindowButtons();
    EXPECT_FALSE (windowButtons.isVisible());
    // The rail was declared before the master panel and outlives it, so it is taken out while both
    // still exist.
    master.removeChildComponent (&rail);
}
