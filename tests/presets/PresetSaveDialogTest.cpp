// The preset save dialog with a running message loop: header rows that move to the entry below,
// the limiter column rows, what SAVE reports, preselection by stored type id, where it sits on its
// host and its rows, closing, and relabelling after a language change.

#include "presets/CustomPresetSaveDialog.h"
#include "presets/DialogOverlayLayer.h"
#include "support/MessagePump.h"
#include "ui/locale/LocaleManager.h"

#include <gtest/gtest.h>

// Holds copies of what the save callback received, so a test can check them after the callback has
// returned. The call counter tells a single report from a repeated one.
struct PresetSaveReport
{
    int calls = 0;
    juce::String name, typeId, description;
    bool column1 = false;
    // Has to be sampled inside the callback. Read afterwards, it could not show whether the dialog
    // left its host before or after reporting.
    bool dialogWasDetached = false;
};

// The host is declared before the dialog, so the dialog is destroyed first, while the component it
// may still be a child of exists.
struct PresetSaveDialogFixture : ::testing::Test
{
    DialogOverlayLayer host;
    PresetSaveReport report;
    int cancels = 0;
    std::unique_ptr<CustomPresetSaveDialog> dialog;

    // May be called repeatedly in one test: the assignment destroys the previous dialog once the
    // new one has been created. The save callback reads the dialog through the member, so it must
    // not run before that assignment.
    void show (const juce::String& typeId = {}, const juce::String& name = "My Preset", const juce::String& description = {})
    {
        host.setSize (800, 600);
        dialog = showCustomPresetSaveDialog (
            host, "Save Preset", name, typeId, description, [this] (const juce::String& n, const juce::String& t, const juce::String& d, bool c)
            {
                ++report.calls;
                report.name = n;
                report.typeId = t;
                report.description = d;
                report.column1 = c;
                report.dialogWasDetached = dialog->getParentComponent() == nullptr; },
            [this]
            { ++cancels; });
        pumpMessagesFor (20);
    }

    /** Picks a row as the user does (the drop-down reports asynchronously), then lets it settle. */
    void choose (const juce::String& text)
    {
        // Entries are found by text and selected by their id, because ids are not list positions.
        // A text that matches nothing leaves the earlier selection in place.
        auto& box = dialog->typeDropdown;
        for (int i = 0; i < box.getNumItems(); ++i)
            if (box.getItemText (i) == text)
                box.setSelectedId (box.getItemId (i), juce::sendNotificationAsync);
        pumpMessagesFor (40);
    }

    // True only when both components are visible, so a false result can also mean that just one of
    // them is hidden.
    bool limiterRowsShown() const { return dialog->sourceColumnLabel.isVisible() && dialog->limiterColumnToggle.isVisible(); }
};

namespace
{
/** Restores English after a test that switched the language. */
struct SaveDialogEnglishAfterwards
{
    // Being a destructor, this also runs when a failed ASSERT leaves the test early. The pump
    // delivers the change back to English before the next test starts.
    ~SaveDialogEnglishAfterwards()
    {
        LocaleManager::getInstance().setLanguage ("en");
        pumpMessagesFor (20);
    }
};
} // namespace

TEST_F (PresetSaveDialogFixture, HeaderRowsMoveToTheEntryBelowThem)
{
    show();
    // Id 0 is what a juce::ComboBox returns when nothing is selected.
    EXPECT_EQ (dialog->typeDropdown.getSelectedId(), 0);
    EXPECT_FALSE (dialog->saveButton.isEnabled());

    choose ("--- LIMITER ---");
    EXPECT_EQ (dialog->typeDropdown.getText(), "LIMITER FULL STATE");
    EXPECT_TRUE (dialog->saveButton.isEnabled());

    choose ("--- GRAPHS ---");
    EXPECT_EQ (dialog->typeDropdown.getText(), "GRAPHS FULL PANEL");
    EXPECT_EQ (dialog->typeDropdown.getSelectedId(), 151);
}

TEST_F (PresetSaveDialogFixture, LimiterTypesShowTheColumnRowsAndSaveReportsWhatWasTyped)
{
    show();
    // Taken while no type is chosen, so it is the editor's position without the limiter rows and
    // the baseline for both comparisons below.
    const auto descriptionTop = dialog->descriptionEditor.getY();

    choose ("SIMPLE");
    EXPECT_TRUE (limiterRowsShown());
    EXPECT_GT (dialog->descriptionEditor.getY(), descriptionTop);

    // Column 2, then a type without the rows: the toggle keeps its state and SAVE reports it.
    dialog->limiterColumnToggle.triggerClick();
    // triggerClick only posts the click, so the button text is not updated until messages have
    // run.
    pumpMessagesFor (20);
    EXPECT_EQ (dialog->limiterColumnToggle.getButtonText(), LocaleManager::getInstance().translate ("presetdialog_limiter2"));
    choose ("GLOBAL");
    EXPECT_FALSE (limiterRowsShown());
    EXPECT_EQ (dialog->descriptionEditor.getY(), descriptionTop);

    dialog->nameEditor.setText ("  A  ");
    dialog->descriptionEditor.setText ("  first\nsecond ");
    dialog->saveButton.triggerClick();
    ASSERT_TRUE (pumpMessagesUntil ([this]
                                    { return report.calls > 0; }));
    // The wait above ends at the first report. This extra time would let a second one arrive,
    // which gives the count of exactly 1 its meaning.
    pumpMessagesFor (20);

    EXPECT_EQ (report.calls, 1);
    // The name arrives trimmed, while the description below keeps its outer spaces and its line
    // break.
    EXPECT_EQ (report.name, "A");
    EXPECT_EQ (report.typeId, "GLOBAL_COLUMN");
    EXPECT_EQ (report.description, "  first\nsecond ");
    EXPECT_FALSE (report.column1);
    EXPECT_TRUE (report.dialogWasDetached);
    EXPECT_EQ (cancels, 0);

    // Reported once: nothing else reaches the caller.
    dialog->onCancel();
    dialog->onSave();
    pumpMessagesFor (20);
    // The handlers were called directly on a dialog that had already reported, so neither counter
    // may move.
    EXPECT_EQ (report.calls, 1);
    EXPECT_EQ (cancels, 0);
}

TEST_F (PresetSaveDialogFixture, ABlankNameOrNoTypeKeepsTheDialogOpen)
{
    show();
    dialog->nameEditor.setText ("   ");
    dialog->onSave(); // no type either
    choose ("OVEL_PASS1");
    dialog->onSave(); // a type, but the name is blank
    pumpMessagesFor (30);
    // Covers both refusals: the first attempt had neither a type nor a usable name, the second had
    // a type but only spaces as its name.
    EXPECT_EQ (report.calls, 0);
    EXPECT_EQ (dialog->getParentComponent(), &host);

    dialog->nameEditor.setText ("Pass");
    dialog->onSave();
    ASSERT_TRUE (pumpMessagesUntil ([this]
                                    { return report.calls > 0; }));
    EXPECT_EQ (report.typeId, "OVEL_PASS1");
    // The toggle was not touched in this test, so a fresh dialog reports column 1.
    EXPECT_TRUE (report.column1);
}

TEST_F (PresetSaveDialogFixture, StoredTypeIdsPreselectTheirEntry)
{
    struct Case
    {
        const char* typeId;
        int item;
        bool rows, column1, saveEnabled;
    };
    // The suffix of a stored id sets the toggle: SIMPLE_L2 selects item 5 with the toggle off,
    // ENHANCED_L1 selects item 7 with it on. Ids that match no entry leave item 0, hidden rows and
    // a disabled SAVE.
    const Case cases[] = {
        { "SIMPLE_L2", 5, true, false, true },
        { "ENHANCED_L1", 7, true, true, true },
        { "GRAPHS_SPLIT", 152, false, true, true },
        { "GLOBAL_COLUMN", 8, false, true, true },
        { "SOFT_MVP2", 0, false, true, false }, // offered for saving, not recognised
        { "NOT_A_TYPE", 0, false, true, false },
        { "", 0, false, true, false },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.typeId);
        show (c.typeId);
        EXPECT_EQ (dialog->typeDropdown.getSelectedId(), c.item);
        EXPECT_EQ (limiterRowsShown(), c.rows);
        EXPECT_EQ (dialog->limiterColumnToggle.getToggleState(), c.column1);
        EXPECT_EQ (dialog->limiterColumnToggle.getButtonText(), LocaleManager::getInstance().translate (c.column1 ? "presetdialog_limiter1" : "presetdialog_limiter2"));
        EXPECT_EQ (dialog->saveButton.isEnabled(), c.saveEnabled);
    }

    // The drop-down label and the stored id can differ, so a label has to be mapped before it is
    // saved. SOFT_MVP2 below passes through unchanged.
    EXPECT_EQ (CustomPresetSaveDialog::presetTypeIdForLabel ("HARD_SAFETY"), "SAFETY_COLUMN");
    EXPECT_EQ (CustomPresetSaveDialog::presetTypeIdForLabel ("DRIVE X THRESHOLD"), "DRIVE_REDUCTION");
    EXPECT_EQ (CustomPresetSaveDialog::presetTypeIdForLabel ("ADAPTIVE INPUT"), "ADAPT_IN");
    EXPECT_EQ (CustomPresetSaveDialog::presetTypeIdForLabel ("SOFT_MVP2"), "SOFT_MVP2");
}

TEST_F (PresetSaveDialogFixture, SitsCentredOnItsHostAndLaysOutItsRows)
{
    host.setSize (400, 300);
    dialog = showCustomPresetSaveDialog (host, "Save Preset", "x", {}, {}, {}, {});
    // A small host leaves a margin of 16 px on each side: 400 - 32 = 368 wide and 300 - 32 = 268
    // high.
    EXPECT_EQ (dialog->getBounds(), juce::Rectangle<int> (16, 16, 368, 268));
    // JUCE draws the last child on top, so this checks that the dialog is in front.
    EXPECT_EQ (host.getChildComponent (host.getNumChildComponents() - 1), dialog.get());

    // A larger host re-centres it without growing it back.
    host.setSize (800, 600);
    // The size is kept and only the position changes: (800 - 368) / 2 = 216 and (600 - 268) / 2 =
    // 166.
    EXPECT_EQ (dialog->getBounds(), juce::Rectangle<int> (216, 166, 368, 268));

    // With the limiter rows the description gives up 30 px and the buttons 10; without them the
    // buttons are full height.
    const auto rows = CustomPresetSaveDialog::layoutFor (500, 400, true);
    EXPECT_EQ (rows.descriptionEditor, juce::Rectangle<int> (20, 300, 460, 30));
    // The lower edge stays at 380 in both layouts: 350 + 30 here and 340 + 40 without the rows.
    EXPECT_EQ (rows.saveButton, juce::Rectangle<int> (310, 350, 80, 30));
    EXPECT_EQ (rows.cancelButton, juce::Rectangle<int> (400, 350, 80, 30));
    EXPECT_EQ (rows.limiterColumnToggle, juce::Rectangle<int> (20, 235, 460, 25));

    const auto plain = CustomPresetSaveDialog::layoutFor (500, 400, false);
    EXPECT_EQ (plain.descriptionEditor, juce::Rectangle<int> (20, 235, 460, 60));
    EXPECT_EQ (plain.saveButton, juce::Rectangle<int> (310, 340, 80, 40));
    EXPECT_EQ (plain.cancelButton, juce::Rectangle<int> (400, 340, 80, 40));

    // Tiny sizes clamp to what remains, never negative.
    const auto tiny = CustomPresetSaveDialog::layoutFor (30, 30, true);
    EXPECT_GE (tiny.saveButton.getHeight(), 0);
    EXPECT_GE (tiny.nameEditor.getWidth(), 0);
}

TEST_F (PresetSaveDialogFixture, CancelDetachesFirstAndTheCallbackMayDeleteTheDialog)
{
    host.setSize (800, 600);
    bool detached = false;
    int calls = 0;
    dialog = showCustomPresetSaveDialog (
        host, "Save Preset", "x", {}, {}, [] (auto&&...)
        { FAIL() << "save reported"; },
        [&]
        {
        ++calls;
        detached = dialog->getParentComponent() == nullptr;
        // Destroys the dialog from within its own callback, so the parent has to be read first and
        // the dialog may not use its members after the call.
        dialog.reset(); });
    dialog->cancelButton.triggerClick();
    ASSERT_TRUE (pumpMessagesUntil ([&]
                                    { return calls > 0; }));
    EXPECT_TRUE (detached);
    EXPECT_EQ (dialog, nullptr);
    EXPECT_EQ (host.getNumChildComponents(), 0);
}

TEST_F (PresetSaveDialogFixture, ALanguageChangeRelabelsTheOpenDialog)
{
    // Declared after the fixture's members exist, so it switches back to English while the dialog
    // is still alive.
    SaveDialogEnglishAfterwards english;
    show ("SIMPLE");
    auto& locale = LocaleManager::getInstance();
    ASSERT_TRUE (locale.setLanguage ("de"));
    pumpMessagesFor (50);

    EXPECT_EQ (dialog->getTitle(), locale.translate ("presetdialog_save_title"));
    EXPECT_EQ (dialog->sourceColumnLabel.getText(), locale.translate ("presetdialog_column_label"));
    EXPECT_EQ (dialog->saveButton.getButtonText(), locale.translate ("presetdialog_save_button"));
    // The comparisons above would also pass if the German lookup returned the English text. This
    // one rules that out.
    EXPECT_NE (dialog->sourceColumnLabel.getText(), "Limiter Column");
}
