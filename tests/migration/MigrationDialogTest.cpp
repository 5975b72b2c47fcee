// The migration dialog over a registry of hand-made migrations: its height for each kind of
// content and in small parents, what a silent run leaves behind, one run per double click, a run
// the shared lock refuses, and its texts in every language.

#include "migration/MigrationDialog.h"
#include "support/MessagePump.h"
#include "ui/editor/DialogCard.h"
#include "ui/theme/PaletteColours.h"
#include "ui/locale/LocaleManager.h"
#include "ui/widgets/DialogPillButtonLookAndFeel.h"
#include "ui/widgets/FittedText.h"
#include "ui/widgets/InterfaceFonts.h"

#include <gtest/gtest.h>

using namespace Migration;

namespace
{
/** A store whose machine-wide lock can be made unavailable. */
struct DialogTestStore : Store
{
    // Read anew at each attempt, so a test can refuse one run and allow the next.
    bool lockAvailable = true;
    bool isCompleted (const std::string&) override { return false; }
    void markCompleted (const std::string&, const Result&) override {}
    void appendLog (const std::string&) override {}
    bool tryAcquireLock() override { return lockAvailable; }
    void releaseLock() override {}
};

/** A migration with a shared pending count that its run empties; counts its runs. */
Definition dialogMigration (const std::string& id, Kind kind, std::shared_ptr<int> count, std::shared_ptr<int> runs)
{
    Definition definition;
    definition.id = id;
    definition.kind = kind;
    definition.titleKey = "migration_default_background_title";
    definition.descriptionKey = nullptr;
    // Count and runs are held through shared pointers, so the test and the definition see the same
    // numbers, and the numbers live as long as the definition does.
    definition.countPending = [count]
    { return *count; };
    definition.apply = [count, runs, id] (Progress&)
    {
        ++*runs;
        Result result;
        // Takes the count and leaves zero in one step. A run over 4 items reports 4, and the next
        // refresh finds nothing pending.
        result.migrated = std::exchange (*count, 0);
        result.messages.push_back ("moved " + std::to_string (result.migrated));
        return result;
    };
    return definition;
}

struct MigrationDialogTest : ::testing::Test
{
    MigrationDialogTest()
    {
        // The tests compare English texts, and the locale manager is one shared instance that an
        // earlier test may have left in another language.
        LocaleManager::getInstance().loadEmbeddedLanguage ("en");
        registry.setStore (store);
    }

    ~MigrationDialogTest() override
    {
        // The dialog goes first, then the messages it may have posted are run while the registry
        // and the counters still exist.
        dialog.reset();
        pumpMessagesFor (10);
    }

    // Ends with a refresh, so a dialog that is already open hears of the new entry and rebuilds
    // its rows. Counters are kept under the id, and using an id again would replace them.
    void addMigration (const std::string& id, Kind kind, int pending, std::vector<Precondition> preconditions = {})
    {
        counts[id] = std::make_shared<int> (pending);
        runs[id] = std::make_shared<int> (0);
        auto definition = dialogMigration (id, kind, counts[id], runs[id]);
        definition.preconditions = std::move (preconditions);
        registry.add (std::move (definition));
        registry.refreshPending();
    }

    // Replaces an earlier dialog. The returned reference lasts until the next open() or
    // dialog.reset().
    MigrationDialog& open()
    {
        dialog = std::make_unique<MigrationDialog> (registry);
        return *dialog;
    }

    std::shared_ptr<DialogTestStore> store = std::make_shared<DialogTestStore>();
    Registry registry;
    std::map<std::string, std::shared_ptr<int>> counts, runs;
    // Declared last so that it is destroyed first; it works on the registry declared above.
    std::unique_ptr<MigrationDialog> dialog;
};

Precondition signInBlocker (bool withAction)
{
    Precondition blocker;
    // Never satisfied, so the migration stays blocked for the whole test.
    blocker.check = []
    { return false; };
    blocker.messageKey = "migration_needs_sign_in";
    blocker.actionKey = "migration_action_migrate";
    // An empty lambda is enough: what counts is whether an action is set, not what it does.
    if (withAction)
        blocker.action = [] {};
    return blocker;
}

TEST_F (MigrationDialogTest, HeightFollowsTheContent)
{
    EXPECT_EQ (open().getHeight(), 130) << "title, 'Nothing to migrate.', buttons";
    EXPECT_TRUE (dialog->getNoneLabel().isVisible());
    EXPECT_FALSE (dialog->getLogToggleButton().isEnabled()) << "no log yet";
    EXPECT_EQ (dialog->getWidth(), 520);

    addMigration ("test.one", Migration::manual, 3);
    ASSERT_EQ (dialog->getRows().size(), 1u) << "the registry's notification rebuilt the dialog";
    EXPECT_EQ (dialog->getHeight(), 204);
    const auto& row = *dialog->getRows().front();
    EXPECT_TRUE (row.migrateButton.isVisible());
    EXPECT_EQ (row.statusLabel.getText(), "Ready to migrate.");
    // The button ends at 390 + 110 = 500, which leaves a margin of 20 in the 520 wide dialog. The
    // status starts at 20 and ends at 380, 10 short of the button.
    EXPECT_EQ (row.migrateButton.getBounds(), juce::Rectangle<int> (390, 104, 110, 32));
    EXPECT_EQ (row.statusLabel.getBounds(), juce::Rectangle<int> (20, 104, 360, 32));
}

TEST_F (MigrationDialogTest, BlockedRowsShowTheirFirstBlockerAndTheSignInHint)
{
    addMigration ("test.hinted", Migration::manual, 1, { signInBlocker (true) });
    open();
    ASSERT_EQ (dialog->getRows().size(), 1u);
    // 204 for a plain single row, as in the test above, plus 20.
    EXPECT_EQ (dialog->getHeight(), 224) << "the hint line adds 20";
    const auto& hinted = *dialog->getRows().front();
    EXPECT_TRUE (hinted.hintLabel.isVisible());
    EXPECT_FALSE (hinted.migrateButton.isVisible());
    EXPECT_TRUE (hinted.actionButton.isVisible());
    EXPECT_TRUE (hinted.statusLabel.getText().startsWith ("You must be signed in"));

    dialog.reset();
    // A local registry, so the fixture's hinted migration does not appear here. It is declared
    // before the dialog that uses it and therefore outlives it.
    Registry other;
    Definition blocked = dialogMigration ("test.noaction", Migration::manual, std::make_shared<int> (1), std::make_shared<int> (0));
    blocked.preconditions = { signInBlocker (false) };
    other.add (std::move (blocked));
    other.refreshPending();
    MigrationDialog noAction (other);
    const auto& row = *noAction.getRows().front();
    EXPECT_FALSE (row.actionButton.isVisible()) << "an action key without an action shows no button";
    // 520 less a margin of 20 on each side; no room is kept for a button that is not shown.
    EXPECT_EQ (row.statusLabel.getWidth(), 480) << "the status takes the whole row";
}

TEST_F (MigrationDialogTest, SilentRunsAppearOnlyInTheCompletedSectionAndTheLog)
{
    addMigration ("test.silent", Migration::silent, 2);
    // Runs before the dialog exists, so the completed section has to be built from the registry's
    // history and not from a notification.
    registry.runAutomatic();
    open();

    EXPECT_TRUE (dialog->getRows().empty());
    EXPECT_TRUE (dialog->getCompletedHeader().isVisible());
    ASSERT_EQ (dialog->getCompletedLabels().size(), 1u);
    // Only the end is compared, since other text comes before it. The three escaped bytes are a
    // dash in UTF-8, and the CharPointer_UTF8 wrapper makes JUCE decode them as such.
    EXPECT_TRUE (dialog->getCompletedLabels().front()->getText().endsWith (juce::String (juce::CharPointer_UTF8 (" \xe2\x80\x94 2 migrated, 0 skipped, 0 failed"))));
    EXPECT_EQ (dialog->getHeight(), 130 + 20 + 20 + 8);

    ASSERT_TRUE (dialog->getLogToggleButton().isEnabled());
    EXPECT_EQ (dialog->getLogToggleButton().getButtonText(), "Show log");
    // triggerClick posts the click instead of running it, so the effect shows only after messages
    // have been pumped.
    dialog->getLogToggleButton().triggerClick();
    ASSERT_TRUE (pumpMessagesUntil ([this]
                                    { return dialog->getLogEditor().isVisible(); }));
    // 328 in total: 130 for the empty dialog, 48 for the completed section with its one line, 150
    // for the log.
    EXPECT_EQ (dialog->getHeight(), 130 + 48 + 150) << "the log adds 150";
    EXPECT_EQ (dialog->getLogEditor().getText().trimEnd(), "moved 2");
    EXPECT_EQ (dialog->getLogToggleButton().getButtonText(), "Hide log");
}

TEST_F (MigrationDialogTest, ParentsCapTheSizeAndCentreTheDialog)
{
    for (int i = 0; i < 3; ++i)
        addMigration ("test.row" + std::to_string (i), Migration::manual, 1);

    juce::Component parent;
    parent.setSize (500, 300);
    dialog = openMigrationDialog (parent, registry);
    EXPECT_EQ (dialog->getParentComponent(), &parent);
    EXPECT_TRUE (dialog->isVisible());
    // Both sides keep 16 free: 500 - 32 = 468 and 300 - 32 = 268. The full width of 520 needs a
    // parent of at least 552.
    EXPECT_EQ (dialog->getBounds(), juce::Rectangle<int> (16, 16, 468, 268)) << "narrower than 520 under 552, 268 in a 300 parent";
    EXPECT_EQ (dialog->getCloseButton().getBottom(), 268 - 20) << "the buttons stay in a squeezed dialog";

    parent.setSize (1000, 900);
    dialog->fitInParent();
    // With room to spare the dialog takes its natural size and is centred: x is (1000 - 520) / 2 =
    // 240, y is 450 - 196 = 254. Three rows need 392, against 204 for one.
    EXPECT_EQ (dialog->getBounds(), juce::Rectangle<int> (240, 450 - 392 / 2, 520, 392));
    // The parent is a local and ends before the dialog, which the fixture owns, so the two are
    // separated first.
    parent.removeChildComponent (dialog.get());
}

TEST_F (MigrationDialogTest, ADoubleClickRunsOnceAndTheRowMovesToCompleted)
{
    addMigration ("test.once", Migration::manual, 4);
    open();
    // This reference is good only until the run rebuilds the rows, so it is not used after the
    // messages are pumped.
    auto& button = dialog->getRows().front()->migrateButton;
    button.triggerClick();
    button.triggerClick();

    ASSERT_TRUE (pumpMessagesUntil ([this]
                                    { return dialog->getRows().empty(); }));
    // Keeps the messages going after the row has vanished, so that a second run, if one had been
    // posted, would show up in the counts.
    pumpMessagesFor (30);
    EXPECT_EQ (*runs["test.once"], 1);
    EXPECT_EQ (registry.getHistory().size(), 1u);
    EXPECT_EQ (dialog->getCompletedLabels().size(), 1u);
}

TEST_F (MigrationDialogTest, ARunTheLockRefusesSaysWhyAndCanBeTriedAgain)
{
    addMigration ("test.locked", Migration::manual, 1);
    store->lockAvailable = false;
    open();

    dialog->getRows().front()->migrateButton.triggerClick();
    // Fetches the row again at every poll, because a rebuild would leave a stored reference
    // dangling.
    ASSERT_TRUE (pumpMessagesUntil ([this]
                                    { return dialog->getRows().front()->statusLabel.getText().contains ("lock held"); }))
        << dialog->getRows().front()->statusLabel.getText();
    const auto& row = *dialog->getRows().front();
    // A refusal must hand the button back, or the user could not try again.
    EXPECT_TRUE (row.migrateButton.isEnabled());
    EXPECT_EQ (row.statusLabel.findColour (juce::Label::textColourId), Readable::textColour (Palette::get (Palette::warningAccent), DialogCard::cardFill())) << "in the warning colour";
    // The refusal comes before the migration's work: apply was not called, so the item is still
    // pending for the retry.
    EXPECT_EQ (*runs["test.locked"], 0);

    store->lockAvailable = true;
    dialog->getRows().front()->migrateButton.triggerClick();
    ASSERT_TRUE (pumpMessagesUntil ([this]
                                    { return dialog->getRows().empty(); }));
    EXPECT_EQ (*runs["test.locked"], 1);
}

TEST_F (MigrationDialogTest, CloseRemovesItAndPostsOnClose)
{
    juce::Component parent;
    parent.setSize (900, 700);
    dialog = openMigrationDialog (parent, registry);
    int closes = 0;
    dialog->onClose = [&closes]
    { ++closes; };

    dialog->getCloseButton().triggerClick();
    ASSERT_TRUE (pumpMessagesUntil ([&closes]
                                    { return closes == 1; }));
    // Closing only detaches the dialog. The object stays alive with its owner, which is what lets
    // the next part go on using it without a parent.
    EXPECT_EQ (dialog->getParentComponent(), nullptr);

    // A run posted for a dialog deleted before it executes does nothing.
    addMigration ("test.late", Migration::manual, 1);
    // Calls the handler directly instead of through triggerClick, so it has run when this line
    // returns: the button is already disabled and the run is waiting in the message queue.
    dialog->getRows().front()->migrateButton.onClick(); // posts the run
    EXPECT_FALSE (dialog->getRows().front()->migrateButton.isEnabled());
    // Deletes the dialog while its message is still queued. The message must notice that its
    // target is gone, and the counter proves that no migration started.
    dialog.reset();
    pumpMessagesFor (30);
    EXPECT_EQ (*runs["test.late"], 0);
}

TEST_F (MigrationDialogTest, SummaryAndMeasuring)
{
    EXPECT_EQ (formatMigrationSummary ({ 3, 2, 1, {} }), "3 migrated, 2 skipped, 1 failed");
    const auto one = measureDescriptionHeight ("Short.", 13.0f);
    // A range instead of one number, because the measured height of a line depends on the font.
    EXPECT_GE (one, 15);
    EXPECT_LE (one, 20);
    // Forty copies of eleven characters make 440, enough to wrap onto more than three lines.
    EXPECT_GT (measureDescriptionHeight (juce::String::repeatedString ("many words ", 40), 13.0f), 3 * one);
}

TEST_F (MigrationDialogTest, EveryOneLineTextFitsInEveryLanguage)
{
    // Loaded before anything is measured, so that Japanese text is measured with this face and not
    // with a fallback.
    InterfaceFonts::loadJapaneseFace();
    addMigration ("test.fit", Migration::manual, 2);
    addMigration ("test.fitsilent", Migration::silent, 1);
    // Turns the silent migration into a completed line, while the manual one stays as a row. Both
    // kinds of text are then there to measure.
    registry.runAutomatic();

    for (const auto& language : LocaleManager::getAvailableLanguages())
    {
        SCOPED_TRACE (language);
        ASSERT_TRUE (LocaleManager::getInstance().loadEmbeddedLanguage (language));
        // Built after the language is loaded, one per turn, so its captions and labels are created
        // in the language under test.
        MigrationDialog fitting (registry);
        auto& look = getDialogPillButtonLookAndFeel();

        const auto& row = *fitting.getRows().front();
        // The row is reached through a const reference, but the list holds non-const button
        // pointers, hence the cast.
        for (auto* button : { &fitting.getCloseButton(), &fitting.getLogToggleButton(), const_cast<juce::TextButton*> (&row.migrateButton) })
            EXPECT_FALSE (look.fitCaption (*button).truncated) << button->getButtonText();

        const auto title = LocaleManager::getInstance().translate ("migration_dialog_title");
        // 480 is the dialog's 520 less 20 on each side. The title is tested with a limit of 1.0,
        // stricter than the 0.75 used for the labels.
        EXPECT_FALSE (fitOneLine (InterfaceFonts::font (20.0f, juce::Font::bold), title, 480.0f, 1.0f).truncated);
        for (auto* label : { &row.titleLabel, &row.statusLabel })
            EXPECT_FALSE (fitOneLine (label->getFont(), label->getText(), (float) label->getWidth(), 0.75f).truncated) << label->getText();
        for (const auto& line : fitting.getCompletedLabels())
            EXPECT_FALSE (fitOneLine (line->getFont(), line->getText(), (float) line->getWidth(), 0.75f).truncated) << line->getText();
    }
    // The language is shared by the whole process, so tests that run later would otherwise inherit
    // the last one in the list.
    LocaleManager::getInstance().loadEmbeddedLanguage ("en");
}

} // namespace
