// The preset browser: its layout, the hosted and drawer show/hide rules, the preset list read from
// a fresh data root, the search, source and category filters, the table clicks, the texts in
// every language, the theme refresh, the button dispatch and the tour targets.

#include "presets/PresetPanel.h"

#include "PresetPanelFixture.h"
#include "presets/PresetFolders.h"
#include "presets/PresetPanelTexts.h"
#include "presets/PresetSettingsComponent.h"
#include "ui/locale/LanguageIndex.h"
#include "ui/locale/LocaleManager.h"
#include "ui/locale/TargetRegistry.h"
#include "ui/theme/FactoryThemePresets.h"
#include "ui/theme/PaletteColours.h"
#include "ui/theme/ThemeChange.h"
#include "ui/theme/ThemeManager.h"
#include "ui/widgets/FittedText.h"
#include "ui/widgets/HorizontalButton.h"
#include "ui/widgets/InterfaceFonts.h"
#include "ui/widgets/ToggleIconButtonComponent.h"

#include "ui/widgets/ScrollingNameLabel.h"

#include <gtest/gtest.h>

#include <functional>
#include <thread>

namespace
{
using Button = PresetPanel::ActionButton;
} // namespace

TEST_F (PresetPanelFixture, LaysOutEveryPartAtTheDefaultSize)
{
    auto& p = makePanel (false);
    ASSERT_EQ (p.getBounds(), juce::Rectangle<int> (0, 0, 942, 600));

    using R = juce::Rectangle<int>;
    // The numbers fit together on a 942 px wide panel with 12 px side margins. The three tables
    // take 163 + 290 + 455 px plus two gaps of 5, which is the heading's 918. The heading ends at
    // 94 + 20 = 114, where the tables start; they end at 114 + 438 = 552, 10 px above the bottom
    // buttons. The caption is centred: (942 - 200) / 2 = 371. A change to one width therefore
    // moves its neighbours too.
    const std::pair<const char*, std::pair<R, R>> expected[] = {
        { "close icon", { p.getCloseIcon().getBounds(), R (906, 6, 24, 24) } },
        { "gear", { p.getGearButton().getBounds(), R (868, 8, 30, 30) } },
        { "title", { p.getTitleLabel().getBounds(), R (12, 3, 848, 30) } },
        { "search label", { p.getSearchLabel().getBounds(), R (12, 44, 60, 30) } },
        { "search field", { p.getSearchField().getBounds(), R (82, 44, 220, 30) } },
        { "filter", { p.getButton (Button::filter).getBounds(), R (312, 44, 90, 30) } },
        { "all", { p.getButton (Button::all).getBounds(), R (412, 44, 80, 30) } },
        { "factory", { p.getButton (Button::factory).getBounds(), R (500, 44, 80, 30) } },
        { "user", { p.getButton (Button::user).getBounds(), R (588, 44, 80, 30) } },
        { "load", { p.getButton (Button::load).getBounds(), R (12, 562, 80, 30) } },
        { "save", { p.getButton (Button::save).getBounds(), R (102, 562, 80, 30) } },
        { "resave", { p.getButton (Button::resave).getBounds(), R (192, 562, 80, 30) } },
        { "delete", { p.getButton (Button::remove).getBounds(), R (282, 562, 80, 30) } },
        { "open", { p.getButton (Button::open).getBounds(), R (760, 562, 80, 30) } },
        { "close", { p.getButton (Button::close).getBounds(), R (850, 562, 80, 30) } },
        { "caption", { p.getCaptionLabel().getBounds(), R (371, 562, 200, 30) } },
        { "heading", { p.getTableHeading().getBounds(), R (12, 94, 918, 20) } },
        { "master table", { p.getMasterTable().getBounds(), R (12, 114, 163, 438) } },
        { "sub-category table", { p.getSubcategoryTable().getBounds(), R (180, 114, 290, 438) } },
        { "presets table", { p.getPresetTable().getBounds(), R (475, 114, 455, 438) } },
        { "dialog layer", { p.getDialogLayer().getBounds(), R (0, 0, 942, 600) } },
    };
    for (const auto& [what, rects] : expected)
        EXPECT_EQ (rects.first, rects.second) << what;

    // Tiny sizes clip every strip to what is left instead of going negative.
    for (const auto& size : { juce::Point<int> (0, 0), juce::Point<int> (30, 20), juce::Point<int> (200, 60) })
    {
        // The same panel is shrunk, so each pass lays out parts that already had a size, not a
        // fresh panel.
        p.setSize (size.x, size.y);
        for (auto* child : p.getChildren())
            EXPECT_GE (child->getWidth(), 0);
        EXPECT_GE (p.getPresetTable().getHeight(), 0);
    }
}

TEST_F (PresetPanelFixture, HostedModeShowsAndHidesAtOnce)
{
    auto& p = makePanel();
    // Gives the test a closed panel to start from, whatever state it was created in.
    p.closeImmediately();
    EXPECT_FALSE (p.getTitleLabel().isVisible());
    EXPECT_FALSE (p.getCloseIcon().isVisible());

    // One log for all three hooks, so that their order can be checked and not just their number.
    juce::StringArray log;
    p.onShown = [&log]
    { log.add ("shown"); };
    p.onHidden = [&log]
    { log.add ("hidden"); };
    p.onCloseRequested = [&log]
    { log.add ("close"); };

    p.showAnimated();
    EXPECT_TRUE (p.isVisible());
    EXPECT_TRUE (p.isOpen());
    // Read right after the call without pumping messages: there is no slide in this mode, and the
    // progress jumps straight to its end value.
    EXPECT_EQ (p.getSlideProgress(), 1.0f);
    // The first show also picks a starting category, so the tables are not left without a
    // selection.
    EXPECT_EQ (p.getSelectedMasterCategory(), "POSTDSPEQ");
    EXPECT_EQ (p.getSelectedSubcategory(), "POSTDSPEQ");
    p.showAnimated();
    EXPECT_EQ (log.joinIntoString (","), "shown") << "a show while shown does nothing";

    p.hideAnimated();
    EXPECT_TRUE (p.isVisible()) << "the host decides about the page's visibility";
    EXPECT_FALSE (p.isOpen());
    p.hideAnimated();
    EXPECT_EQ (log.joinIntoString (","), "shown,hidden");

    // The title-bar cross hides first, then asks the host to close.
    p.showAnimated();
    log.clear();
    p.getCloseIcon().triggerClick();
    // The click arrives through the message loop. Waiting for two entries, not one, makes sure the
    // close request is in the log before the order is compared.
    EXPECT_TRUE (pumpMessagesUntil ([&log]
                                    { return log.size() >= 2; }));
    EXPECT_EQ (log.joinIntoString (","), "hidden,close");

    // So does the CLOSE button; without a hook it only hides.
    p.showAnimated();
    // An empty std::function throws when called, so the panel has to test the hook before it uses
    // it.
    p.onCloseRequested = nullptr;
    log.clear();
    p.getButton (Button::close).triggerClick();
    EXPECT_TRUE (pumpMessagesUntil ([&log]
                                    { return log.size() >= 1; }));
    EXPECT_EQ (log.joinIntoString (","), "hidden");
}

TEST_F (PresetPanelFixture, DrawerModeSlidesDownToTheInset)
{
    auto& p = makePanel();
    // The counters are captured by reference and the hooks are set before the first show, so steps
    // from the very start of the slide are counted.
    int shownCount = 0, steps = 0, hiddenCount = 0;
    p.onShown = [&shownCount]
    { ++shownCount; };
    p.onSlideStep = [&steps]
    { ++steps; };
    p.onHidden = [&hiddenCount]
    { ++hiddenCount; };

    p.showAnimated();
    // Checked before any message is pumped, so this is the position from which the slide starts.
    EXPECT_LT (p.getY(), 0) << "starts above the inset";
    ASSERT_TRUE (pumpMessagesUntil ([&shownCount]
                                    { return shownCount == 1; }));
    // The top stays at 40, which is the inset: the drawer ends under whatever occupies that strip
    // and does not cover it.
    EXPECT_EQ (p.getBounds(), juce::Rectangle<int> (0, 40, 1000, 660));
    EXPECT_EQ (p.getSlideProgress(), 1.0f);
    EXPECT_GT (steps, 0);

    p.hideAnimated();
    ASSERT_TRUE (pumpMessagesUntil ([&hiddenCount]
                                    { return hiddenCount == 1; }));
    EXPECT_FALSE (p.isVisible());
    EXPECT_EQ (p.getSlideProgress(), 0.0f);
    // The bottom edge meets the inset. With the height of 660 from the open state that is a top at
    // 40 - 660 = -620.
    EXPECT_EQ (p.getBottom(), 40) << "hangs above the inset";
}

TEST_F (PresetPanelFixture, SearchClearButtonFollowsTheText)
{
    auto& p = makePanel();
    auto& field = p.getSearchField();
    // Sets the text and waits until the panel itself reports it, since the button is updated in
    // the same reaction. Returns false if the text never arrives, which the callers assert.
    const auto type = [&field, &p] (const juce::String& text)
    {
        // The field reports its changes through the message loop.
        field.setText (text, juce::sendNotification);
        return pumpMessagesUntil ([&p, text]
                                  { return p.getSearchText() == text; });
    };

    ASSERT_TRUE (type ("warm"));
    EXPECT_TRUE (p.getClearButton().isVisible());

    p.getClearButton().triggerClick();
    EXPECT_TRUE (pumpMessagesUntil ([&p]
                                    { return !p.getClearButton().isVisible() && p.getSearchText().isEmpty(); }));
    EXPECT_TRUE (field.getText().isEmpty());

    ASSERT_TRUE (type ("x"));
    // Emptying the field by typing takes another path than the clear button, and must lead to the
    // same result.
    ASSERT_TRUE (type ({}));
    EXPECT_FALSE (p.getClearButton().isVisible()) << "clearing by hand hides it too";

    // A field narrower than 44 px never shows it.
    p.setSize (120, 600);
    ASSERT_LT (field.getWidth(), 44);
    ASSERT_TRUE (type ("warm"));
    EXPECT_FALSE (p.getClearButton().isVisible());
    // The text does not change here, so the button can come back only if its visibility is worked
    // out again on a resize and not just when the text changes.
    p.setSize (942, 600);
    EXPECT_TRUE (p.getClearButton().isVisible());
}

TEST_F (PresetPanelFixture, ASearchFieldWaitingUnfocusedKeepsNoCaretTimer)
{
    // The panel lives on in its closed drawer: an unfocused field must keep no blinking caret.
    auto& p = makePanel();
    p.setVisible (true);
    auto& field = p.getSearchField();
    // Set without a notification: this test is about the caret, and no text callback should be
    // pending while it is examined.
    field.setText ("warm", false);
    ASSERT_GT (field.getWidth(), 0);

    // Walks the whole component tree below the given root. The std::function is there so the
    // visitor can call itself, which a plain lambda held in auto cannot do by name.
    const auto caretsIn = [] (const juce::Component& root)
    {
        int count = 0;
        std::function<void (const juce::Component&)> visit = [&] (const juce::Component& c)
        {
            count += dynamic_cast<const juce::CaretComponent*> (&c) != nullptr ? 1 : 0;
            for (auto* child : c.getChildren())
                visit (*child);
        };
        visit (root);
        return count;
    };
    EXPECT_EQ (caretsIn (p), 0);
    // The focus callbacks are called directly, so the test needs neither a window on the desktop
    // nor real keyboard focus.
    field.focusGained (juce::Component::focusChangedByMouseClick);
    EXPECT_EQ (caretsIn (p), 1);
    field.focusLost (juce::Component::focusChangedDirectly);
    EXPECT_EQ (caretsIn (p), 0);
}

TEST_F (PresetPanelFixture, GearOpensClosesAndReopensACentredCard)
{
    auto& p = makePanel();
    p.getGearButton().triggerClick();
    ASSERT_TRUE (pumpMessagesUntil ([&p]
                                    { return p.getSettingsPanel() != nullptr; }));
    EXPECT_EQ (p.getSettingsPanel()->getBounds().getCentre(), p.getDialogLayer().getLocalBounds().getCentre());
    // The card must live in the dialog layer, since its centre is compared in that layer's
    // coordinates.
    EXPECT_EQ (p.getSettingsPanel()->getParentComponent(), &p.getDialogLayer());

    // The gear is a toggle: a click while the card exists removes it and does not open a second
    // one.
    p.getGearButton().triggerClick();
    ASSERT_TRUE (pumpMessagesUntil ([&p]
                                    { return p.getSettingsPanel() == nullptr; }));

    p.getGearButton().triggerClick();
    ASSERT_TRUE (pumpMessagesUntil ([&p]
                                    { return p.getSettingsPanel() != nullptr; }));
    // Centring is checked again because the reopened card may be a new component that needs its
    // position set once more.
    EXPECT_EQ (p.getSettingsPanel()->getBounds().getCentre(), p.getDialogLayer().getLocalBounds().getCentre());

    // The card's own close goes through a posted message.
    p.getSettingsPanel()->onClose();
    EXPECT_TRUE (pumpMessagesUntil ([&p]
                                    { return p.getSettingsPanel() == nullptr; }));
}

TEST_F (PresetPanelFixture, ListsThePresetFoldersWithPlaceholdersAndSkipsBadFiles)
{
    const auto eq = tree.preset ("TrueformEq");
    // Each file stands for one rule of the scan. Here the uuid is part of the name attribute
    // itself and must not show in the list.
    writePresetFile (eq.getChildFile ("FACTORY/POSTDSPEQ/Warm Room [id=" + uuidU + "].xml"), { { "name", "Warm Room [id=" + uuidU + "]" } });
    writePresetFile (eq.getChildFile ("FACTORY/POSTDSPEQ/deeper/Flat.xml"), { { "name", "Flat" } });
    writePresetFile (eq.getChildFile ("FACTORY/POSTDSPEQ/No Uuid.xml"), { { "name", "Factory Without Uuid" } });
    // The partner of the factory file above: same file name and no uuid in either, so the USER
    // folder alone decides that this one is left out.
    writePresetFile (eq.getChildFile ("USER/POSTDSPEQ/No Uuid.xml"), { { "name", "User Without Uuid" } });
    // Has a uuid but no name attribute, so the name must come from the file name, with the id part
    // cut off: "Warm [id=...]" becomes "Warm".
    writePresetFile (eq.getChildFile ("USER/POSTDSPEQ/Warm [id=" + uuidV + "].xml"), { { "preset_uuid", uuidV } });
    eq.getChildFile ("USER/POSTDSPEQ/Broken.xml").replaceWithText ("<PARAMETERS name=");
    // The category attribute contradicts the folder on purpose: it says GRAPHS_FULL while the file
    // lies in SPLIT. This separates the label, taken from the attribute, from the category, taken
    // from the folder.
    writePresetFile (tree.preset ("Graphs/USER/SPLIT/Wide.xml"), { { "name", "Wide" }, { "preset_uuid", uuidU }, { "category", "GRAPHS_FULL" } }, "GRAPHS_PRESET");
    writePresetFile (tree.preset ("Limiter/FACTORY/SIMPLE_L2/Punch.xml"), { { "name", "Punch" } });

    auto& p = makePanel (false);
    const auto& list = p.getPresetList();

    // Points into the panel's own list, so a result is good only until the next scan replaces that
    // list. A null result means that no entry has the name.
    const auto find = [&list] (const juce::String& name) -> const PresetPanel::PresetInfo*
    {
        for (const auto& entry : list)
            if (entry.name == name)
                return &entry;
        return nullptr;
    };

    EXPECT_NE (find ("Warm Room"), nullptr) << "the uuid part of a name is dropped";
    EXPECT_NE (find ("Flat"), nullptr) << "folders are read recursively";
    EXPECT_NE (find ("Factory Without Uuid"), nullptr) << "factory files keep whatever uuid";
    EXPECT_EQ (find ("User Without Uuid"), nullptr) << "user files need a valid uuid";
    ASSERT_NE (find ("Warm"), nullptr) << "no name attribute: the file name, cleaned";
    EXPECT_EQ (find ("Warm")->description, "User POSTDSPEQ preset");
    EXPECT_FALSE (find ("Warm")->isFactory);

    const auto* wide = find ("Wide");
    ASSERT_NE (wide, nullptr);
    EXPECT_EQ (wide->categoryLabel, "GRAPHS_FULL");
    EXPECT_EQ (wide->category, "GRAPHS_SPLIT") << "filed under the folder it lies in";

    const auto* punch = find ("Punch");
    ASSERT_NE (punch, nullptr) << "the limiter groups' folders are read too";
    EXPECT_EQ (punch->category, "SIMPLE_L2");
    EXPECT_TRUE (punch->isFactory);

    EXPECT_NE (find ("[COLOR - No Presets Available]"), nullptr);
    // Wide carries the label GRAPHS_FULL, so GRAPHS_SPLIT counts as empty and gets a placeholder,
    // although Wide is filed under it.
    EXPECT_NE (find ("[GRAPHS_SPLIT - No Presets Available]"), nullptr) << "entries count for their label, not their folder";
    EXPECT_EQ (find ("[GRAPHS_FULL - No Presets Available]"), nullptr);
    EXPECT_EQ (find ("[POSTDSPEQ - No Presets Available]"), nullptr);

    // Sorted by label first and by name within a label. The comparison is case-sensitive, so
    // capitals come before small letters.
    for (size_t i = 1; i < list.size(); ++i)
    {
        const auto& a = list[i - 1];
        const auto& b = list[i];
        EXPECT_TRUE (a.categoryLabel.compare (b.categoryLabel) < 0 || (a.categoryLabel == b.categoryLabel && a.name.compare (b.name) <= 0))
            << a.name << " before " << b.name;
    }

    // The presets table shows the reset row first and never a placeholder.
    parent.addChildComponent (p);
    showSubcategory ("COLOR", "COLOR");
    EXPECT_EQ (presetNames().joinIntoString ("|"), "<Restore Factory Defaults>");
    showSubcategory ("GRAPHS", "GRAPHS_SPLIT");
    // The rows go by category and not by label, so Wide appears under GRAPHS_SPLIT, and the
    // placeholder with that label is left out.
    EXPECT_EQ (presetNames().joinIntoString ("|"), "<Restore Factory Defaults>|Wide");
}

TEST_F (PresetPanelFixture, SearchSourceAndCategoryFiltersPickTheRows)
{
    const auto eq = tree.preset ("TrueformEq");
    writePresetFile (eq.getChildFile ("FACTORY/POSTDSPEQ/a.xml"), { { "name", "Warm Room" } });
    writePresetFile (eq.getChildFile ("FACTORY/POSTDSPEQ/b.xml"), { { "name", "Cold" } });
    // In capitals, so that it matches a lower-case search, and the one USER file, hence the one
    // that needs a uuid.
    writePresetFile (eq.getChildFile ("USER/POSTDSPEQ/c.xml"), { { "name", "WARMTH" }, { "preset_uuid", uuidU } });
    writePresetFile (tree.preset ("Graphs/FACTORY/FULL/g.xml"), { { "name", "Quad" } }, "GRAPHS_PRESET");
    auto& p = makePanel();
    showSubcategory ("POSTDSPEQ", "POSTDSPEQ");
    const auto reset = juce::String ("<Restore Factory Defaults>");

    struct Case
    {
        const char* search;
        Button source;
        juce::String expected;
    };
    // The search ignores case and outer spaces: " warm " finds both WARMTH and Warm Room. WARMTH
    // is listed first because a capital A sorts before a small a. "room" with the user source
    // matches nothing, yet the reset row stays. The last case repeats the first, to show that
    // clearing search and source brings every row back.
    const Case cases[] = {
        { "", Button::all, reset + "|Cold|WARMTH|Warm Room" },
        { " warm ", Button::all, reset + "|WARMTH|Warm Room" },
        { "", Button::factory, reset + "|Cold|Warm Room" },
        { "", Button::user, reset + "|WARMTH" },
        { "room", Button::user, reset },
        { "", Button::all, reset + "|Cold|WARMTH|Warm Room" },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (juce::String (c.search) + " / " + p.getButton (c.source).getButtonText());
        // The click is posted, so the messages are pumped before the search is set; otherwise the
        // rows could be read while the old source is still in force.
        p.getButton (c.source).triggerClick();
        pumpMessagesFor (20);
        p.filterPresets (c.search);
        pumpMessagesFor (20);
        EXPECT_EQ (presetNames().joinIntoString ("|"), c.expected);
        for (const auto which : { Button::all, Button::factory, Button::user })
            EXPECT_EQ (p.getButton (which).getToggleState(), which == c.source) << "one radio group";
    }

    // The category filter: an empty selection shows all; a selection hides the categories it
    // offers but leaves out; the EQ presets, which the menu does not offer, always show.
    showSubcategory ("GRAPHS", "GRAPHS_FULL");
    const auto offered = PresetPanel::filterMenuCategories();
    // The ids used below depend on this count, so a change in the menu stops the test here and not
    // at some puzzling row check.
    ASSERT_EQ (offered.size(), 20);
    EXPECT_EQ (presetNames().joinIntoString ("|"), reset + "|Quad");
    // Ids of categories start at 1 in the order offered, so 20 is the last entry. Each result
    // switches one entry on or off: from an empty selection this adds COLOR, and Quad disappears.
    p.applyCategoryFilterResult (20, offered); // COLOR only
    pumpMessagesFor (20);
    EXPECT_EQ (presetNames().joinIntoString ("|"), reset);
    p.applyCategoryFilterResult (18, offered); // and GRAPHS_FULL
    pumpMessagesFor (20);
    EXPECT_EQ (presetNames().joinIntoString ("|"), reset + "|Quad");
    // Listed in the order in which they were picked, not in the order of the menu, where
    // GRAPHS_FULL comes first.
    EXPECT_EQ (p.getCategoryFilterSelection().joinIntoString (","), "COLOR,GRAPHS_FULL");
    p.applyCategoryFilterResult (18, offered);
    // Of the two special ids, 10001 empties the selection and 10000 selects everything offered.
    // Switching 18 off just before leaves COLOR in, so there is still something to clear.
    p.applyCategoryFilterResult (10001, offered);
    EXPECT_TRUE (p.getCategoryFilterSelection().isEmpty());
    p.applyCategoryFilterResult (10000, offered);
    EXPECT_EQ (p.getCategoryFilterSelection(), offered);
    // JUCE's popup menu reports 0 when it is dismissed without a choice, so 0 must not be taken
    // for an entry.
    p.applyCategoryFilterResult (0, offered);
    EXPECT_EQ (p.getCategoryFilterSelection().size(), 20) << "a dismissed menu changes nothing";

    // All 20 are selected at this point, so this switches COLOR off and leaves 19. The tick count
    // below relies on it.
    p.applyCategoryFilterResult (20, offered);
    showSubcategory ("POSTDSPEQ", "POSTDSPEQ");
    EXPECT_EQ (presetNames().joinIntoString ("|"), reset + "|Cold|WARMTH|Warm Room");

    // The menu ticks what is selected and offers its headers disabled.
    const auto menu = p.buildCategoryFilterMenu (offered);
    int items = 0, ticked = 0, disabled = 0;
    for (juce::PopupMenu::MenuItemIterator it (menu); it.next();)
    {
        const auto& item = it.getItem();
        if (item.isSeparator)
            continue;
        ++items;
        ticked += item.isTicked ? 1 : 0;
        disabled += item.isEnabled ? 0 : 1;
    }
    // 20 categories, 3 disabled headers and the 2 entries for everything and nothing make 25;
    // separators were skipped. The 19 ticks are the 20 categories less COLOR.
    EXPECT_EQ (items, 25);
    EXPECT_EQ (ticked, 19);
    EXPECT_EQ (disabled, 3);
}

TEST_F (PresetPanelFixture, TableClicksSelectCategoriesAndPresets)
{
    writePresetFile (tree.preset ("Graphs/FACTORY/FULL/q.xml"), { { "name", "Quad" } }, "GRAPHS_PRESET");
    writePresetFile (tree.preset ("Graphs/FACTORY/SPLIT/s.xml"), { { "name", "Side" } }, "GRAPHS_PRESET");
    auto& p = makePanel();
    p.showAnimated();
    ASSERT_EQ (p.getMasterRows().size(), 4u);

    clickCell (p.getMasterTable(), rowIndexOf (p.getMasterRows(), "GRAPHS"));
    EXPECT_EQ (p.getSelectedMasterCategory(), "GRAPHS");
    // Choosing a master category also selects its first sub-category, so the presets table has
    // content after a single click.
    EXPECT_EQ (p.getSelectedSubcategory(), "GRAPHS_FULL");
    EXPECT_EQ (p.getSubcategoryTable().getTable()->getSelectedRow(), 0);
    EXPECT_EQ (presetNames().joinIntoString ("|"), "<Restore Factory Defaults>|Quad");

    clickCell (p.getSubcategoryTable(), rowIndexOf (p.getSubcategoryRows(), "GRAPHS_SPLIT"));
    EXPECT_EQ (presetNames().joinIntoString ("|"), "<Restore Factory Defaults>|Side");

    clickCell (p.getPresetTable(), 1);
    EXPECT_EQ (p.getSelectedPresetRow(), 1);
    // Clicking a preset row writes its category to the processor's state, which other parts can
    // read without knowing the panel.
    EXPECT_EQ (processor->apvts.state.getProperty ("selectedPresetCategory").toString(), "GRAPHS_SPLIT");
    clickCell (p.getPresetTable(), 0);
    EXPECT_EQ (p.getSelectedPresetRow(), 0);
    EXPECT_EQ (processor->apvts.state.getProperty ("selectedPresetCategory").toString(), "GRAPHS_SPLIT") << "the reset row writes nothing";

    // Only preset rows get a name-cell component.
    std::unique_ptr<juce::Component> cell (p.refreshNameCellForTable (1, 1, nullptr));
    EXPECT_NE (dynamic_cast<ScrollingNameLabel*> (cell.get()), nullptr);
    // As in JUCE's table model, the existing component is handed over with the call, and the
    // callee deletes it if the row needs none. Hence release: keeping the pointer here would
    // delete it twice.
    EXPECT_EQ (p.refreshNameCellForTable (0, 1, cell.release()), nullptr);
}

TEST_F (PresetPanelFixture, ATableThatOverflowsScrollsOnlyVertically)
{
    // The limiter groups are more rows than the sub-category table shows at the default size.
    auto& p = makeShownPanelIn ("LIMITER");
    // 17 rows are the premise of the test. With fewer the table might not overflow, and the checks
    // on the scroll bars would say nothing.
    ASSERT_EQ (p.getSubcategoryRows().size(), 17u);
    auto* table = p.getSubcategoryTable().getTable();
    ASSERT_NE (table, nullptr);
    EXPECT_TRUE (table->getVerticalScrollBar().isVisible());
    EXPECT_FALSE (table->getHorizontalScrollBar().isVisible()) << "the column fits the width the vertical bar leaves";
    // The vertical bar takes some width away from the rows. Columns sized for the full table would
    // stick out by that much and bring up the horizontal bar.
    EXPECT_LE (table->getHeader().getTotalWidth(), table->getVisibleContentWidth());
}

TEST_F (PresetPanelFixture, RescansWhenTheProcessorSaysSoAndRunsTheMigrationsEachTime)
{
    int migrationChecks = 0;
    Migration::Definition counting;
    counting.id = "preset-panel-test-counter";
    counting.kind = Migration::silent;
    // Reports nothing pending, so no migration ever runs; the count of calls shows how often the
    // panel asked.
    counting.countPending = [&migrationChecks]
    { ++migrationChecks; return 0; };
    // Registered before the panel exists, so the check made for the very first list is counted as
    // well.
    processor->migrationRegistry.add (counting);

    auto& p = makePanel();
    EXPECT_GE (migrationChecks, 1) << "the first list runs them too";
    int refreshed = 0;
    // Set after the first list is in place, so the count starts with the rescan below.
    p.onPresetsRefreshed = [&refreshed]
    { ++refreshed; };

    writePresetFile (tree.preset ("Color/USER/COLOR/Dusk.xml"), { { "name", "Dusk" }, { "preset_uuid", uuidU } });
    const auto before = p.getInstalledScanCount();
    const auto checksBefore = migrationChecks;
    // A change message is delivered later by the message loop and not inside this call, which the
    // next check relies on.
    processor->presetListBroadcaster.sendChangeMessage();
    EXPECT_EQ (p.getInstalledScanCount(), before) << "nothing happens before the loop runs";
    ASSERT_TRUE (waitForScanAfter (before));
    EXPECT_EQ (refreshed, 1);
    // Exactly one more: a single notice leads to one scan, and each scan runs the migration check
    // once.
    EXPECT_EQ (migrationChecks, checksBefore + 1);
    showSubcategory ("COLOR", "COLOR");
    EXPECT_EQ (presetNames().joinIntoString ("|"), "<Restore Factory Defaults>|Dusk");

    p.refreshPresetList();
    // The count has already gone up by one, so waiting beyond before + 1 makes sure this is the
    // second rescan and not the first one seen again.
    ASSERT_TRUE (waitForScanAfter (before + 1));
    EXPECT_EQ (migrationChecks, checksBefore + 2);

    // Without a parent posted refreshes do nothing.
    parent.removeChildComponent (&p);
    const auto detached = p.getInstalledScanCount();
    p.refreshPresetList();
    // Nothing signals that a refresh was ignored, so the test allows a scan ample time to happen
    // and then checks that the count has not moved.
    pumpMessagesFor (200);
    EXPECT_EQ (p.getInstalledScanCount(), detached);
}

TEST_F (PresetPanelFixture, ALanguageSwitchRelabelsEverythingAndSetsTheTooltips)
{
    auto& p = makePanel();
    for (const auto which : { Button::close, Button::open, Button::load, Button::save, Button::resave, Button::remove, Button::filter, Button::all, Button::factory, Button::user })
        EXPECT_TRUE (p.getButton (which).getTooltip().isEmpty()) << "a fresh panel sets only the gear's tooltip";
    EXPECT_EQ (p.getGearButton().getTooltip(), "Preset settings");

    // This stores the choice; the panel takes it up when localeChanged is called. The literals are
    // decoded explicitly because a juce::String built from a plain char pointer expects ASCII.
    setCurrentLanguageIndex (processor->apvts, 2);
    p.localeChanged();
    EXPECT_EQ (p.getButton (Button::resave).getButtonText(), juce::String::fromUTF8 ("再セーブ"));
    EXPECT_EQ (p.getButton (Button::user).getButtonText(), juce::String::fromUTF8 ("ユーザー"));
    EXPECT_EQ (p.getCaptionLabel().getText(), juce::String::fromUTF8 ("プリセット"));
    EXPECT_EQ (p.getSearchLabel().getText(), juce::String::fromUTF8 ("検索:"));
    // Columns are addressed by their id, which starts at 1, not by a position that starts at 0.
    EXPECT_EQ (p.getPresetTable().getTable()->getHeader().getColumnName (2), juce::String::fromUTF8 ("ソース"));
    EXPECT_EQ (p.getMasterTable().getTable()->getHeader().getColumnName (1), juce::String::fromUTF8 ("カテゴリ"));
    EXPECT_EQ (p.getGearButton().getTooltip(), juce::String::fromUTF8 ("プリセット設定"));
    EXPECT_TRUE (p.getButton (Button::filter).getTooltip().startsWith (juce::String::fromUTF8 ("カテゴリ")));
    EXPECT_FALSE (p.getButton (Button::open).getTooltip().isNotEmpty()) << "OPEN has no tooltip";

    setCurrentLanguageIndex (processor->apvts, 0);
    p.localeChanged();
    // The text contains a non-breaking hyphen, U+2011, so a plain "-" in the table of texts would
    // fail this comparison.
    EXPECT_EQ (p.getButton (Button::load).getTooltip(), juce::String::fromUTF8 ("Load the selected preset from the current category. Double\u2011click a preset name to load immediately."));
    EXPECT_EQ (p.getButton (Button::factory).getTooltip(), juce::String::fromUTF8 ("Show only Factory presets (built\u2011in)."));
    EXPECT_EQ (p.getTableHeading().getTooltip(), "Main preset table of all available presets organized by category. Select to load.");

    // From another thread it only posts itself.
    setCurrentLanguageIndex (processor->apvts, 4);
    // Joined before the next check, so the call has returned by then. The button still reads
    // "USER" because the relabelling waits in the queue of the message thread, where components
    // may be changed.
    std::thread ([&p]
                 { p.localeChanged(); })
        .join();
    EXPECT_EQ (p.getButton (Button::user).getButtonText(), "USER");
    EXPECT_TRUE (pumpMessagesUntil ([&p]
                                    { return p.getButton (Button::user).getButtonText() == "BENUTZER"; }));

    // The valid indices run from 0 to 6, so 7 is the first one past the end. It must fall back to
    // English and not read beyond the texts.
    EXPECT_EQ (pickLocalisedText (PresetPanelTexts::title, 7), "PRESETS") << "an unknown language shows English";
}

TEST_F (PresetPanelFixture, TableCellsReadInTheInterfaceLanguage)
{
    const auto eq = tree.preset ("TrueformEq");
    writePresetFile (eq.getChildFile ("FACTORY/POSTDSPEQ/Flat.xml"), { { "name", "Flat" } });
    writePresetFile (eq.getChildFile ("USER/POSTDSPEQ/Warm.xml"), { { "name", "Warm" }, { "preset_uuid", uuidU } });
    auto& p = makeShownPanelIn ("POSTDSPEQ");
    auto& locale = LocaleManager::getInstance();

    // Asks the table's model for the text it would paint, so nothing has to be drawn. The
    // reference cast throws if the table has another kind of model, which fails the test at once.
    const auto cell = [] (StylizedTableContainer& table, int row, int column)
    { return dynamic_cast<PresetPanel::PresetTableModel&> (*table.getTable()->getTableListBoxModel()).cellText (row, column).text; };
    const auto rowOf = [this] (const juce::String& name)
    {
        const auto& rows = panel->getPresetRows();
        for (size_t i = 0; i < rows.size(); ++i)
            if (rows[i].kind == PresetTableRow::preset && rows[i].info.name == name)
                return (int) i;
        return -1;
    };

    // English comes last, so the literal checks after the loop have English texts, and later tests
    // find the shared locale manager back in English.
    for (const auto* code : { "ru", "de", "jp", "en" })
    {
        SCOPED_TRACE (code);
        ASSERT_TRUE (locale.loadEmbeddedLanguage (code));
        // Rows are looked up again in each language, because they may be rebuilt or ordered anew
        // when the texts change.
        ASSERT_GE (rowOf ("Flat"), 0);
        ASSERT_GE (rowOf ("Warm"), 0);
        EXPECT_EQ (cell (p.getMasterTable(), 0, 1), "POSTDSPEQ") << "the product's own name";
        EXPECT_EQ (cell (p.getMasterTable(), 1, 1), locale.translate ("presetpanel_master_graphs"));
        EXPECT_EQ (cell (p.getMasterTable(), 2, 1), locale.translate ("presetpanel_master_color"));
        EXPECT_EQ (cell (p.getMasterTable(), rowIndexOf (p.getMasterRows(), "LIMITER"), 1), locale.translate ("presetpanel_master_limiter"));
        // Row 0 is the reset row, which has no source; the source column shows the text of its
        // reset button instead.
        EXPECT_EQ (cell (p.getPresetTable(), 0, 2), locale.translate ("presetpanel_factory_reset_button"));
        EXPECT_EQ (cell (p.getPresetTable(), rowOf ("Flat"), 2), locale.translate ("presetpanel_source_factory"));
        EXPECT_EQ (cell (p.getPresetTable(), rowOf ("Warm"), 2), locale.translate ("presetpanel_source_user"));
    }
    EXPECT_EQ (cell (p.getMasterTable(), 1, 1), "GRAPHS");
    EXPECT_EQ (cell (p.getPresetTable(), 0, 2), "Reset");
    EXPECT_EQ (cell (p.getPresetTable(), rowOf ("Warm"), 2), "User");
    EXPECT_TRUE (cell (p.getPresetTable(), rowOf ("Warm"), 1).isEmpty()) << "the name cell is a component of its own";
}

TEST_F (PresetPanelFixture, EveryOneLineTextFitsItsBoxInEveryLanguage)
{
    auto& p = makePanel();
    // Covers the indices 0 to 6, which are all the languages the panel has texts for.
    for (int language = 0; language < 7; ++language)
    {
        setCurrentLanguageIndex (processor->apvts, language);
        p.localeChanged();
        for (const auto which : { Button::close, Button::open, Button::load, Button::save, Button::resave, Button::remove, Button::filter, Button::all, Button::factory, Button::user })
        {
            auto& button = p.getButton (which);
            EXPECT_FALSE (button.fitText().truncated) << language << ": " << button.getButtonText();
            // The exact comparison is intended: a long text may be narrowed, but a font even
            // slightly smaller than 14 would make the buttons look uneven.
            EXPECT_EQ (button.getFontHeight(), 14.0f) << language << ": " << button.getButtonText() << " keeps its size; it is narrowed or its button widened";
        }
        for (const auto* label : { &p.getCaptionLabel(), &p.getSearchLabel(), &p.getTableHeading() })
            EXPECT_FALSE (fitOneLine (label->getFont(), label->getText(), (float) label->getWidth()).truncated) << language << ": " << label->getText();

        for (auto* container : { &p.getMasterTable(), &p.getSubcategoryTable(), &p.getPresetTable() })
        {
            auto& header = container->getTable()->getHeader();
            // Column ids are taken to run from 1 up to the number of visible columns, so a gap in
            // the ids would make this loop look at the wrong ones.
            for (int column = 1; column <= header.getNumColumns (true); ++column)
            {
                // The title has less room than the column is wide, so the text is measured against
                // the area the header really paints it in.
                const auto area = StylizedTableContainer::StylizedTableLookAndFeel::columnTitleArea (header.getColumnWidth (column), header.getHeight());
                const auto font = InterfaceFonts::font (container->getTableLookAndFeel().headerFontHeight, juce::Font::bold);
                EXPECT_FALSE (fitOneLine (font, header.getColumnName (column), area.getWidth()).truncated) << language << ": " << header.getColumnName (column);
            }
        }
    }
    // Back to English, so that nothing after this test starts from the last language tried.
    setCurrentLanguageIndex (processor->apvts, 0);
}

TEST_F (PresetPanelFixture, ThemeRefreshRecoloursTheSearchField)
{
    auto& p = makePanel();
    // A reference to the live palette entry, so assigning to it changes the colour for the whole
    // program until it is put back.
    auto& accent = Palette::detail::values[(size_t) Palette::accentColour];
    const auto saved = accent;
    accent = 0xFF20C070;
    p.refreshTheme();
    // Restored before the checks: the field has taken over its colours in refreshTheme, and a
    // failed expectation cannot leave the changed accent to other tests.
    accent = saved;

    const auto& field = p.getSearchField();
    // The field uses the accent with its own opacities: 0x40 of 0xFF is about 25 percent for the
    // highlight, and 0xB2 about 70 percent for the focused outline. The colour part, 20C070, stays
    // as it is.
    EXPECT_EQ (field.findColour (juce::TextEditor::highlightColourId), juce::Colour (0x4020C070));
    EXPECT_EQ (field.findColour (juce::TextEditor::focusedOutlineColourId), juce::Colour (0xB220C070));
}

TEST_F (PresetPanelFixture, UnselectedCategoriesKeepTheirAccentAndTheSelectedOneStandsOut)
{
    // Its destructor puts the default theme back on every way out, including an ASSERT that leaves
    // the test early. The pending messages are dispatched there, so the return to the default is
    // complete before the next test begins.
    struct ThemeBack
    {
        ~ThemeBack()
        {
            auto& theme = Theme::ThemeManager::getInstance();
            theme.setSeeds (ThemeSeeds{});
            theme.dispatchPendingMessages();
        }
    } themeBack;

    auto& p = makeShownPanelIn ("POSTDSPEQ");
    auto* model = dynamic_cast<PresetPanel::PresetTableModel*> (p.getMasterTable().getTable()->getTableListBoxModel());
    ASSERT_NE (model, nullptr);
    const auto selectedRow = rowIndexOf (p.getMasterRows(), "POSTDSPEQ");
    ASSERT_GE (selectedRow, 0);
    // Three rows with one selected leave two others, which is what it takes to meet both stripe
    // colours.
    ASSERT_GE (p.getMasterRows().size(), 3u) << "odd and even unselected rows";

    // Reads palette and model afresh on each call, so the same checks hold for whatever theme is
    // in force at that moment. The flag switches off the comparison with the selected row.
    const auto check = [&] (const char* theme, bool apartFromTheSelected)
    {
        SCOPED_TRACE (theme);
        const auto accent = Palette::get (Palette::accentColour);
        const auto selected = model->cellTextColour (selectedRow, 1, false);
        for (int row = 0; row < (int) p.getMasterRows().size(); ++row)
        {
            if (row == selectedRow)
                continue;
            SCOPED_TRACE (p.getMasterRows()[(size_t) row].text);
            const auto ink = model->cellTextColour (row, 1, false);
            // A row colour may be translucent, so the contrast is taken against what the eye gets:
            // the row colour laid over the table's body fill.
            const auto fill = Readable::Fill::over (p.getMasterTable().getTableLookAndFeel().bodyFill(), model->rowColour (row, false));
            EXPECT_GE (fill.worstContrast (ink), Readable::textRatio);
            // Hue runs from 0 to 1 around the colour circle, so 0.02 allows about 7 degrees. That
            // leaves room to lighten or darken the ink for contrast without it turning into
            // another colour.
            EXPECT_NEAR (ink.getHue(), accent.getHue(), 0.02f) << "an unselected category keeps the accent";
            // Differences in luminance and in saturation are added, so either is enough or both
            // may share: 0.06 and 0.05 give 0.11 and pass, while 0.04 and 0.05 do not.
            if (apartFromTheSelected)
                EXPECT_GT (std::abs (Readable::relativeLuminance (ink) - Readable::relativeLuminance (selected)) + std::abs (ink.getSaturation() - selected.getSaturation()), 0.1f)
                    << "and does not look like the selected one";
        }
    };

    check ("default", true);
    applyThemeChange (processor->apvts.state, factoryThemePreset (7), &parent);
    check ("light, after the switch", true);

    // A stripe that happens to match the highlight still marks no row as selected.
    auto& odd = Palette::detail::values[(size_t) Palette::tableRowOdd];
    const auto saved = odd;
    // Written directly into the palette without a theme change, so this one entry differs and
    // everything else stays as the light theme set it.
    odd = Palette::get (Palette::tableRowHighlight).getARGB();
    check ("stripe coloured like the highlight", false);
    odd = saved;
}

TEST_F (PresetPanelFixture, TourTargetsActLikeClicks)
{
    auto& p = makePanel();
    p.showAnimated();
    TargetRegistry registry;
    p.registerDemoTargets (registry);

    for (const auto* id : { "panel.preset", "panel.preset.presetList", "button.preset.settings", "button.preset.open", "button.preset.load",
                            "button.preset.save", "button.preset.resave", "button.preset.delete", "button.preset.close", "button.preset.typeAll",
                            "button.preset.typeFactory", "button.preset.typeUser", "button.preset.category.POSTDSPEQ", "button.preset.category.GRAPHS",
                            "button.preset.category.COLOR" })
        EXPECT_NE (registry.findTarget (id), nullptr) << id;

    // Activating this target leads to a posted click, so the filter changes once messages are
    // pumped, as it would for a real click on the button.
    registry.findTarget ("button.preset.typeUser")->activate();
    ASSERT_TRUE (pumpMessagesUntil ([&p]
                                    { return p.sourceFilter == PresetPanel::sourceUser; }));
    EXPECT_TRUE (p.getButton (Button::user).getToggleState());
    EXPECT_FALSE (p.getButton (Button::all).getToggleState());

    registry.findTarget ("button.preset.open")->activate();
    ASSERT_TRUE (pumpMessagesUntil ([&p]
                                    { return p.isKeepOpen(); }));

    const auto* colour = registry.findTarget ("button.preset.category.COLOR");
    // The category targets act at once, so the selection can be checked without pumping.
    colour->activate();
    EXPECT_EQ (p.getSelectedMasterCategory(), "COLOR");
    EXPECT_EQ (p.getSelectedSubcategory(), "COLOR");
    const auto area = colour->areaProvider();
    EXPECT_FALSE (area.isEmpty());
    // The area is given in the coordinates of the master table, so it is compared with that
    // table's local bounds.
    EXPECT_TRUE (p.getMasterTable().getLocalBounds().contains (area));

    // Scrolled out of view, the row has no area; a deleted panel makes every target inert.
    p.getMasterTable().getTable()->getViewport()->setViewPosition (0, 0);
    // At 60 px the table is too low for all its rows. Bringing row 2 into view pushes row 0,
    // POSTDSPEQ, out at the top.
    p.getMasterTable().setSize (p.getMasterTable().getWidth(), 60);
    p.getMasterTable().getTable()->scrollToEnsureRowIsOnscreen (2);
    EXPECT_TRUE (registry.findTarget ("button.preset.category.POSTDSPEQ")->areaProvider().isEmpty());

    // The registry outlives the panel here. Its targets have to notice that the panel is gone:
    // activating does nothing and the area is empty.
    panel.reset();
    registry.findTarget ("button.preset.category.COLOR")->activate();
    EXPECT_TRUE (registry.findTarget ("button.preset.category.COLOR")->areaProvider().isEmpty());
}

TEST_F (PresetPanelFixture, ClosingWhileAScanIsOnTheDiskCancelsItWithoutWaiting)
{
    auto& p = makePanel();

    // A scan that stays on the disk until it is told to stop, as one of a slow folder would.
    struct Gate
    {
        // Written on the scan's thread and read on the test's, hence atomic. Two flags tell "has
        // begun" from "was told to stop".
        std::atomic<bool> entered{ false }, stopped{ false };
    };
    // Shared with the scanner, because the scan may still be running after the panel, or even this
    // test, has ended.
    auto gate = std::make_shared<Gate>();
    p.presetScanner = [gate] (const PresetScanStop& shouldStop)
    {
        gate->entered = true;
        // An upper limit of a minute, so that a scan nobody stops ends by itself and the test
        // fails instead of hanging.
        const auto end = juce::Time::getMillisecondCounter() + 60000;
        while (!shouldStop() && juce::Time::getMillisecondCounter() < end)
            juce::Thread::sleep (1);
        // Asked once more after the loop, so that running into the time limit is not recorded as
        // having been stopped.
        gate->stopped = shouldStop();
        return PresetList{};
    };
    p.refreshPresetList();
    // The panel must not be destroyed before the scan is really under way; otherwise a scan that
    // never started would pass for one that was cancelled.
    ASSERT_TRUE (pumpMessagesUntil ([gate]
                                    { return gate->entered.load(); }));

    panel.reset(); // returns with the scan still on the disk
    EXPECT_TRUE (pumpMessagesUntil ([gate]
                                    { return gate->stopped.load(); }))
        << "the scan was told to stop";
}

TEST_F (PresetPanelFixture, DestroyingWithWorkPendingIsClean)
{
    auto& p = makePanel();
    // Repeated without pumping, so several refreshes and filter updates are waiting at the same
    // time.
    for (int i = 0; i < 3; ++i)
    {
        p.refreshPresetList();
        p.filterPresets ("x");
    }
    // Short on purpose: long enough for some of the work to start, too short to count on all of it
    // being finished.
    pumpMessagesFor (5); // some scans may be running now
    p.refreshPresetList();
    setCurrentLanguageIndex (processor->apvts, 1);
    // Called from another thread, this leaves a posted relabelling in the queue, which is still
    // there when the panel is destroyed.
    std::thread ([&p]
                 { p.localeChanged(); })
        .join();
    panel.reset();
    // Runs what was left in the queue. Each of those callbacks now finds its panel gone and must
    // not touch it.
    pumpMessagesFor (100);
    setCurrentLanguageIndex (processor->apvts, 0);
    // There is no value to compare: getting this far without a crash or a hang is the result.
    SUCCEED();
}
