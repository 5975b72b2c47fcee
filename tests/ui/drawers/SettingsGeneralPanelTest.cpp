// The general settings drawer on a real processor: its rows write and follow their sources (the
// state property, the shared settings file, the two parameters), a language change rebuilds texts
// and bindings, rows without their parameter or registry stay out, the migrations row follows the
// registry and opens the dialog, expanded cards lengthen the column, the wheel scrolls the column
// over its drop-downs, and the tour targets.

#include "ui/drawers/SettingsGeneralPanel.h"
#include "migration/MigrationDialog.h"
#include "processor/GraphLayoutSettings.h"
#include "processor/OVELLimiterAudioProcessor.h"
#include "support/MessagePump.h"
#include "support/ScopedDataRoot.h"
#include "ui/locale/LanguageIndex.h"
#include "ui/locale/LocaleManager.h"
#include "ui/locale/TargetRegistry.h"
#include "ui/locale/UITargetIds.h"
#include "ui/widgets/FittedText.h"
#include "ui/widgets/HorizontalButton.h"
#include "ui/widgets/InterfaceFonts.h"
#include "ui/widgets/ToggleIconButtonComponent.h"
#include "ui/widgets/WidgetTestSupport.h"

#include <gtest/gtest.h>

namespace
{
/** What the shared settings file holds for the new-instance key (-1: absent). */
int storedNewInstanceLayout()
{
    // -1 is no valid choice, so a missing key cannot be mistaken for a stored 0 or 1.
    return GraphLayoutSettings::open()->getIntValue (GraphLayoutSettings::newInstanceLayoutKey, -1);
}

/** A user's pick: selects and notifies, as the popup menu does. */
void pick (RoundedDropDownContainer& dropdown, int index)
{
    // The synchronous notification runs the listeners before this returns, so a test can look at
    // the source right after a pick when the row writes directly. The row backed by the settings
    // file still has to be waited for.
    dropdown.getComboBox().setSelectedItemIndex (index, juce::sendNotificationSync);
}

/** Pending migrations of the kind the interface lists, counted by a shared number. */
Migration::Definition listedMigration (const std::string& id, std::shared_ptr<int> count)
{
    Migration::Definition definition;
    definition.id = id;
    definition.titleKey = "migration_default_background_title";
    definition.kind = Migration::automatic;
    definition.usesSharedLock = false;
    // Both callbacks hold the shared pointer by value, so the counter stays alive as long as the
    // registry keeps the definition, and the test can change the count from outside.
    definition.countPending = [count]
    { return *count; };
    definition.apply = [count] (Migration::Progress&)
    {
        Migration::Result result;
        // Reports what was waiting and leaves 0 in one step, so a second run would migrate
        // nothing.
        result.migrated = std::exchange (*count, 0);
        return result;
    };
    return definition;
}
} // namespace

// Each test works on a real processor with its own data root, and builds its drawers through
// makeDrawer so that several can exist side by side. The locale manager is a single instance
// shared by the whole process, so its language is set to English before and after each test.
class SettingsGeneralPanelTest : public ::testing::Test
{
protected:
    SettingsGeneralPanelTest() { LocaleManager::getInstance().loadEmbeddedLanguage ("en"); }

    ~SettingsGeneralPanelTest() override
    {
        // The drawers go first, while the processor they refer to is still alive and before the
        // language is reloaded, so none of them reacts to that reload. The short pump then lets
        // messages already posted run before the processor and the data root are destroyed.
        drawers.clear();
        LocaleManager::getInstance().loadEmbeddedLanguage ("en");
        pumpMessagesFor (10);
    }

    // The returned reference stays valid when more drawers are made: the vector may move its
    // pointers, but the drawers themselves stay where they are on the heap.
    SettingsGeneralPanel& makeDrawer (int width = 420, int height = 760)
    {
        drawers.push_back (std::make_unique<SettingsGeneralPanel> (processor->apvts));
        drawers.back()->setSize (width, height);
        return *drawers.back();
    }

    // Waits until the drawer has finished its work on the settings file, which goes on after the
    // constructor or a pick has returned. It gives false if the limit runs out, so callers assert
    // on it.
    static bool settled (SettingsGeneralPanel& drawer)
    {
        return pumpMessagesUntil ([&drawer]
                                  { return !drawer.isSettingsFileBusy(); },
                                  20000);
    }

    // The data root is declared first so that it is in place before the processor is built and
    // outlives both the processor and the drawers.
    ScopedDataRoot dataRoot;
    std::unique_ptr<OVELLimiterAudioProcessor> processor = std::make_unique<OVELLimiterAudioProcessor>();
    std::vector<std::unique_ptr<SettingsGeneralPanel>> drawers;
};

TEST_F (SettingsGeneralPanelTest, NewInstanceLayoutChoiceReachesTheSharedFileAndLaterDrawers)
{
    auto& first = makeDrawer();
    // The drawer's first read has to be over, or index 0 could simply be the state before the file
    // was looked at.
    ASSERT_TRUE (settled (first));
    EXPECT_EQ (first.getNewInstanceLayoutDropdown()->getComboBox().getSelectedItemIndex(), 0) << "no file yet: last used layout";

    pick (*first.getNewInstanceLayoutDropdown(), 1);
    ASSERT_TRUE (settled (first));
    EXPECT_EQ (storedNewInstanceLayout(), 1);
    // Index 1 is the choice that makes new instances start with the default layout, here read back
    // through the settings' own query.
    EXPECT_TRUE (GraphLayoutSettings::newInstancesUseDefaultLayout());

    auto& second = makeDrawer();
    EXPECT_TRUE (pumpMessagesUntil ([&second]
                                    { return second.getNewInstanceLayoutDropdown()->getComboBox().getSelectedItemIndex() == 1; },
                                    20000))
        << "a drawer built later shows Empty";

    // Going back writes an explicit 0, which the helper tells apart from an absent key.
    pick (*second.getNewInstanceLayoutDropdown(), 0);
    ASSERT_TRUE (settled (second));
    EXPECT_EQ (storedNewInstanceLayout(), 0);
}

TEST_F (SettingsGeneralPanelTest, AChoiceMadeJustBeforeTheDrawerDiesIsStillWritten)
{
    auto& drawer = makeDrawer();
    pick (*drawer.getNewInstanceLayoutDropdown(), 1);
    // There is no wait between the pick and this line, and none after it. The value must be in the
    // file by the time the drawer's destructor has returned.
    drawers.clear();
    EXPECT_EQ (storedNewInstanceLayout(), 1);
}

TEST_F (SettingsGeneralPanelTest, ForceVolumeRowWritesTheStatePropertyAndFollowsIt)
{
    const juce::Identifier property ("force_volume_slider");
    // A fresh processor does not have the property, so the next check covers the absent case and
    // not a stored false.
    ASSERT_FALSE (processor->apvts.state.hasProperty (property));

    auto& drawer = makeDrawer();
    auto& dropdown = *drawer.getForceVolumeDropdown();
    // In this row item 0 is On and item 1 is Off. The buffer defense row is the other way round,
    // with On at index 1, so the indices cannot be carried over from one row to the other.
    EXPECT_EQ (dropdown.getComboBox().getSelectedItemIndex(), 1) << "absent reads Off";
    EXPECT_EQ (dropdown.getSelectedItemText(), "Off");

    pick (dropdown, 0);
    const auto stored = processor->apvts.state.getProperty (property);
    // The value has to be stored as a real boolean; a number would convert to true just as well
    // and slip through the next check.
    ASSERT_TRUE (stored.isBool());
    EXPECT_TRUE ((bool) stored);

    // Written straight into the state, past the drop-down. The row catches up through a posted
    // message, hence the wait.
    processor->apvts.state.setProperty (property, false, nullptr);
    EXPECT_TRUE (pumpMessagesUntil ([&dropdown]
                                    { return dropdown.getComboBox().getSelectedItemIndex() == 1; }))
        << "a change made elsewhere re-selects after the posted message";
}

TEST_F (SettingsGeneralPanelTest, JapaneseRebuildsTextsAndKeepsTheParameterRowsBound)
{
    auto& drawer = makeDrawer();
    auto& bufferDefense = *drawer.getBufferDefenseDropdown();
    ASSERT_EQ (bufferDefense.getComboBox().getSelectedItemIndex(), 1) << "buffer defense is on by default";

    InterfaceFonts::loadJapaneseFace();
    setCurrentLanguageIndex (processor->apvts, 2);
    LocaleManager::getInstance().loadEmbeddedLanguage ("jp");
    // localeChanged is not called here: the drawer has to notice the change by itself and rebuild
    // its texts from the message loop.
    ASSERT_TRUE (pumpMessagesUntil ([&drawer]
                                    { return drawer.getTitleLabel().getText() == juce::String (juce::CharPointer_UTF8 ("\xe8\xa8\xad\xe5\xae\x9a")); }));

    EXPECT_EQ (drawer.getSystemLabel().getText(), juce::String (juce::CharPointer_UTF8 ("\xe3\x82\xb7\xe3\x82\xb9\xe3\x83\x86\xe3\x83\xa0")));
    EXPECT_EQ (bufferDefense.getItemText (1), juce::String (juce::CharPointer_UTF8 ("\xe3\x82\xaa\xe3\x83\xb3")));
    EXPECT_EQ (drawer.getForceVolumeCard().titleLabel.getText(), juce::String (juce::CharPointer_UTF8 ("\xe9\x9f\xb3\xe9\x87\x8f\xe3\x82\xb9\xe3\x83\xa9\xe3\x82\xa4\xe3\x83\x80\xe3\x83\xbc\xe3\x82\x92\xe5\xb8\xb8\xe3\x81\xab\xe8\xa1\xa8\xe7\xa4\xba")))
        << "the rows' titles are in the interface language too";
    // Replacing the item texts must not lose the selection, which is taken again from the
    // parameter.
    EXPECT_EQ (bufferDefense.getComboBox().getSelectedItemIndex(), 1) << "re-selected from the parameter";

    // 0 turns buffer defense off, which is item 0 in this row. The move proves that the binding
    // still works from parameter to drop-down after the rebuild.
    processor->apvts.getParameter ("buff_defense")->setValueNotifyingHost (0.0f);
    EXPECT_TRUE (pumpMessagesUntil ([&bufferDefense]
                                    { return bufferDefense.getComboBox().getSelectedItemIndex() == 0; }))
        << "the recreated attachment still moves the drop-down";

    pick (*drawer.getAnimationDropdown(), 0);
    // The parameter says "paused", so item 0 has to bring it below one half. This is the opposite
    // direction, from drop-down to parameter.
    EXPECT_LT (processor->apvts.getParameter ("bgAnimationPaused")->getValue(), 0.5f) << "and a pick still reaches the parameter";
    setCurrentLanguageIndex (processor->apvts, 0);
}

TEST_F (SettingsGeneralPanelTest, EveryOneLineTextFitsInEveryLanguage)
{
    auto& drawer = makeDrawer();
    InterfaceFonts::loadJapaneseFace();
    for (int index = 0; index < 7; ++index)
    {
        // The position in this list has to agree with the language index, as both are set from the
        // same number.
        const auto code = LocaleManager::getAvailableLanguages()[index];
        SCOPED_TRACE (code);
        setCurrentLanguageIndex (processor->apvts, index);
        ASSERT_TRUE (LocaleManager::getInstance().loadEmbeddedLanguage (code));
        // The direct call updates the texts at once, so each language can be measured without
        // pumping.
        drawer.localeChanged();

        for (auto* label : { &drawer.getTitleLabel(), &drawer.getPreferencesLabel(), &drawer.getSystemLabel() })
            EXPECT_FALSE (fitOneLine (label->getFont(), label->getText(), (float) label->getWidth(), 0.75f).truncated) << label->getText();

        // Every row's title reads in the language and fits its card whole.
        for (auto* card : { &drawer.getForceVolumeCard(), &drawer.getNewInstanceLayoutCard(), &drawer.getBufferDefenseCard(), &drawer.getAnimationCard() })
        {
            const auto& title = card->titleLabel;
            // A title that begins with a bracket counts as untranslated here.
            EXPECT_FALSE (title.getText().startsWith ("[")) << title.getText();
            EXPECT_FALSE (fitOneLine (title.getFont(), title.getText(), (float) title.getWidth(), 0.75f).truncated) << title.getText();
        }

        for (auto* dropdown : { drawer.getForceVolumeDropdown(), drawer.getNewInstanceLayoutDropdown(), drawer.getBufferDefenseDropdown(), drawer.getAnimationDropdown() })
            for (int item = 0; item < 2; ++item)
            {
                const auto text = dropdown->getItemText (item).toUpperCase();
                // The text is measured in bold capitals, with 40 pixels of the drop-down's width
                // set aside: one of 150 leaves 110 for the text.
                const auto room = (float) (dropdown->getWidth() - 40);
                EXPECT_FALSE (fitOneLine (InterfaceFonts::font (SettingsGeneralPanel::dropDownFontHeight, juce::Font::bold), text, room).truncated) << text;
            }

        EXPECT_FALSE (drawer.getMigrationsButton()->fitText().truncated) << drawer.getMigrationsButton()->getButtonText();
    }
    setCurrentLanguageIndex (processor->apvts, 0);
}

TEST_F (SettingsGeneralPanelTest, ATreeWithoutTheParametersOrRegistryHasNoSuchRows)
{
    // A bare parameter tree that belongs to no product processor, so there is neither a migration
    // registry nor the two parameters to bind rows to.
    WidgetTest::Instance bare;
    auto drawer = std::make_unique<SettingsGeneralPanel> (bare.parameters);
    drawer->setSize (420, 760);

    EXPECT_EQ (drawer->getBufferDefenseDropdown(), nullptr);
    EXPECT_EQ (drawer->getAnimationDropdown(), nullptr);
    EXPECT_FALSE (drawer->getBufferDefenseCard().isVisible());
    EXPECT_FALSE (drawer->getAnimationCard().isVisible());
    EXPECT_FALSE (drawer->isMigrationsRowVisible()) << "no product processor, no registry";

    // Header, two preference rows, the system header, and nothing below it.
    EXPECT_EQ (drawer->measureRows (396), 40 + 2 * 46 + 6 + 8 + 18 + 8 - 2);

    TargetRegistry registry;
    drawer->registerDemoTargets (registry);
    EXPECT_EQ (registry.findTarget (UITargetIds::toggleBottomMenuBufferDefense), nullptr);
    EXPECT_EQ (registry.findTarget (UITargetIds::toggleBottomMenuAnimation), nullptr);

    // The button object exists even though its row is hidden, so a click on it has to be harmless
    // without a registry.
    drawer->getMigrationsButton()->triggerClick();
    pumpMessagesFor (20);
    EXPECT_EQ (drawer->getMigrationDialog(), nullptr);
    drawer.reset();
}

TEST_F (SettingsGeneralPanelTest, MigrationsRowFollowsTheRegistryAndOpensTheDialog)
{
    // Stands in for the editor, so that the drawer has a top-level component above it on which the
    // dialog can open.
    juce::Component editor;
    editor.setSize (1200, 800);
    auto& drawer = makeDrawer (420, 300);
    editor.addAndMakeVisible (drawer);
    const auto withoutRow = drawer.measureRows (396);
    EXPECT_FALSE (drawer.isMigrationsRowVisible());

    auto& registry = processor->migrationRegistry;
    auto first = std::make_shared<int> (1);
    auto second = std::make_shared<int> (1);
    registry.add (listedMigration ("test.first", first));
    registry.add (listedMigration ("test.second", second));
    // The registry tells the drawer at once: the row is checked right below without pumping any
    // messages.
    registry.refreshPending();
    ASSERT_EQ (registry.pendingCount(), 2);

    EXPECT_TRUE (drawer.isMigrationsRowVisible());
    EXPECT_TRUE (drawer.getMigrationsCard().isVisible());
    // One more folded card: 40 high with 6 after it.
    EXPECT_EQ (drawer.measureRows (396), withoutRow + 46);
    EXPECT_TRUE (drawer.getMigrationsCard().descriptionLabel.getText().startsWith ("2 item(s)")) << drawer.getMigrationsCard().descriptionLabel.getText();
    EXPECT_TRUE (drawer.getMigrationsCard().titleLabel.getText().isEmpty());
    EXPECT_EQ (drawer.getMigrationsButton()->getX(), 30) << "the button sits left, after the chevron";

    // Both the click and the opening go through the message loop, so the dialog has to be awaited.
    drawer.getMigrationsButton()->triggerClick();
    ASSERT_TRUE (pumpMessagesUntil ([&drawer]
                                    { return drawer.getMigrationDialog() != nullptr; }));
    auto* dialog = drawer.getMigrationDialog();
    EXPECT_EQ (dialog->getParentComponent(), &editor) << "over the drawer's top-level component";
    EXPECT_EQ (dialog->getRows().size(), 2u);

    dialog->getCloseButton().triggerClick();
    EXPECT_TRUE (pumpMessagesUntil ([&drawer]
                                    { return drawer.getMigrationDialog() == nullptr; }))
        << "closing the dialog lets the drawer delete it";

    // This drawer is built after the last refresh and gets no notification of its own, so it has
    // to ask the registry for the current state while it is being built.
    auto& late = makeDrawer();
    EXPECT_TRUE (late.isMigrationsRowVisible()) << "a drawer built while migrations wait shows the row at once";

    *first = 0;
    *second = 0;
    // Setting the counters to 0 is not enough; the row disappears only when the registry counts
    // again.
    registry.refreshPending();
    EXPECT_FALSE (drawer.isMigrationsRowVisible());
    EXPECT_FALSE (drawer.getMigrationsCard().isVisible());
    // The drawer belongs to the fixture and outlives this local editor, so it is taken out before
    // the editor is destroyed.
    editor.removeChildComponent (&drawer);
}

TEST_F (SettingsGeneralPanelTest, ExpandingACardLengthensTheColumnByItsDescription)
{
    auto& drawer = makeDrawer (420, 300);
    auto& content = drawer.getRowsContent();
    auto& card = drawer.getForceVolumeCard();
    const auto before = content.getHeight();
    // Guards the rest of the test: the column fills at least the viewport, so in a tall drawer the
    // growth could be swallowed by spare room and would not show in its height.
    ASSERT_GT (before, drawer.getViewport().getHeight()) << "the column is taller than the short drawer";

    card.mouseDown (WidgetTest::mouseEvent (card, { 40.0f, 20.0f }));
    // The description is measured at the column's width less 10 on either side, the same inset the
    // card gives its label.
    const auto description = card.descriptionLabel.getPreferredHeight (content.getWidth() - 20);
    EXPECT_GT (description, 0);
    // A description 30 high would lengthen the column by 40 and make the card 80 high: the header
    // of 40, the text and 10 below it.
    EXPECT_EQ (content.getHeight(), before + description + 10);
    EXPECT_EQ (card.getHeight(), description + 50);
    EXPECT_TRUE (card.descriptionLabel.isVisible());

    card.mouseDown (WidgetTest::mouseEvent (card, { 40.0f, 20.0f }));
    EXPECT_EQ (content.getHeight(), before);

    drawer.setSize (420, 2000);
    EXPECT_EQ (content.getHeight(), drawer.getViewport().getHeight()) << "never shorter than the viewport";
    EXPECT_EQ (drawer.getDividerY()[0], 6);

    drawer.setSize (20, 300);
    // The width is held at 0 instead of turning negative.
    EXPECT_EQ (drawer.getViewport().getWidth(), 0) << "a drawer narrower than its margins lays out with no width";
}

TEST_F (SettingsGeneralPanelTest, WheelOverADropDownScrollsTheDrawerAndKeepsTheChoice)
{
    auto& drawer = makeDrawer (420, 300);
    auto& viewport = drawer.getViewport();
    for (auto* dropdown : { drawer.getForceVolumeDropdown(), drawer.getNewInstanceLayoutDropdown(), drawer.getBufferDefenseDropdown(), drawer.getAnimationDropdown() })
    {
        if (dropdown == nullptr)
            continue;
        SCOPED_TRACE (dropdown->getComboBox().getText());
        auto& combo = dropdown->getComboBox();
        const auto selected = combo.getSelectedItemIndex();
        // Back to the top for each drop-down, so that a position above 0 afterwards comes from
        // this one wheel movement.
        viewport.setViewPosition (0, 0);
        // A negative delta scrolls downwards. The event is sent to the combo box itself, which
        // must pass it on and not step through its items.
        WidgetTest::wheel (combo, combo.getLocalBounds().getCentre().toFloat(), -0.5f);
        EXPECT_GT (viewport.getViewPositionY(), 0);
        EXPECT_EQ (combo.getSelectedItemIndex(), selected);
    }
}

TEST_F (SettingsGeneralPanelTest, CloseButtonAndTourTargets)
{
    auto& drawer = makeDrawer();
    drawer.getCloseButton()->triggerClick();
    pumpMessagesFor (20); // nothing to call yet

    int closes = 0;
    drawer.onClose = [&closes]
    { ++closes; };
    drawer.getCloseButton()->triggerClick();
    EXPECT_TRUE (pumpMessagesUntil ([&closes]
                                    { return closes == 1; }));

    TargetRegistry registry;
    drawer.registerDemoTargets (registry);

    const auto* panel = registry.findTarget (UITargetIds::panelSettingsGeneral);
    ASSERT_NE (panel, nullptr);
    EXPECT_EQ (panel->kind, "panel");
    EXPECT_EQ (panel->component.get(), &drawer);

    const auto* close = registry.findTarget (UITargetIds::buttonSettingsGeneralClose);
    ASSERT_NE (close, nullptr);
    EXPECT_EQ (close->kind, "button");
    // The target calls onClose directly, so the count is checked without pumping, unlike after the
    // button click.
    close->activate();
    EXPECT_EQ (closes, 2);

    auto* parameter = processor->apvts.getParameter ("buff_defense");
    const auto* bufferDefense = registry.findTarget (UITargetIds::toggleBottomMenuBufferDefense);
    ASSERT_NE (bufferDefense, nullptr);
    EXPECT_EQ (bufferDefense->kind, "comboBox");
    EXPECT_EQ (bufferDefense->parameterId, "buff_defense");
    EXPECT_EQ (bufferDefense->bindingKind, TargetRegistry::parameterBinding);
    EXPECT_EQ (bufferDefense->component.get(), drawer.getBufferDefenseDropdown());
    // Remembers the side the parameter is on, so the toggle check does not depend on its default.
    const auto wasOn = parameter->getValue() > 0.5f;
    bufferDefense->activate();
    EXPECT_NE (parameter->getValue() > 0.5f, wasOn) << "activation toggles the parameter";

    const auto* animation = registry.findTarget (UITargetIds::toggleBottomMenuAnimation);
    ASSERT_NE (animation, nullptr);
    EXPECT_EQ (animation->parameterId, "bgAnimationPaused");
    EXPECT_EQ (animation->bindingKind, TargetRegistry::parameterBinding);

    const auto* layout = registry.findTarget (UITargetIds::controlGraphLayoutNewInstance);
    ASSERT_NE (layout, nullptr);
    EXPECT_EQ (layout->kind, "comboBox");
    // This choice lives in the shared settings file and not in a parameter, so the target has no
    // binding and works through its own getValue and setValue.
    EXPECT_EQ (layout->bindingKind, TargetRegistry::noBinding);
    // The first read of the file must be over before the value is checked and written; the second
    // wait below is for the write.
    ASSERT_TRUE (settled (drawer));
    EXPECT_EQ ((int) layout->getValue(), 0);
    layout->setValue (7); // clamped to Empty
    // The new choice can be read back at once, before the file has been written.
    EXPECT_EQ ((int) layout->getValue(), 1);
    ASSERT_TRUE (settled (drawer));
    EXPECT_EQ (storedNewInstanceLayout(), 1);

    // A copy of the callable, so that it can be called after the drawer it reads from has been
    // destroyed.
    const auto getValue = layout->getValue;
    drawers.clear();
    EXPECT_TRUE (getValue().isVoid()) << "nothing to read once the drawer is gone";
}
