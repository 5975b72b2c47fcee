// The re-save, delete, notice and confirm dialogs and the layer they are shown on: button places,
// the confirm dialog's compact form and message layout, closing (detached first, reported once,
// the callback may delete the dialog), the delete message, relabelling, and which clicks the layer
// takes.

#include "presets/CustomConfirmDialog.h"
#include "presets/CustomNoticeDialog.h"
#include "presets/CustomPresetDeleteDialog.h"
#include "presets/CustomPresetResaveDialog.h"
#include "presets/CustomPresetSaveDialog.h"
#include "presets/DialogOverlayLayer.h"
#include "support/MessagePump.h"
#include "ui/locale/LocaleManager.h"
#include "ui/widgets/InterfaceFonts.h"

#include <gtest/gtest.h>

namespace
{
/** A panel with a button under its dialog layer, as the preset panel is built. */
struct MessageDialogPanel
{
    // The layer is added after the button and covers the same area, so it lies on top. A click
    // reaches the button only when the layer lets it through.
    MessageDialogPanel()
    {
        panel.setSize (800, 600);
        panel.setVisible (true);
        panel.addAndMakeVisible (underneath);
        underneath.setBounds (0, 0, 800, 600);
        panel.addAndMakeVisible (layer);
        layer.setBounds (panel.getLocalBounds());
    }

    // Declared first so that it is destroyed last, after the two children that were added to it.
    juce::Component panel;
    juce::TextButton underneath;
    DialogOverlayLayer layer;
};

// Sets English for a test's lifetime, so a test that switches language can't leak it into the next
// one, even when an ASSERT returns early.
struct MessageDialogEnglishAfterwards
{
    // English on entry too: run alone, no earlier test has loaded a language.
    MessageDialogEnglishAfterwards() { LocaleManager::getInstance().setLanguage ("en"); }

    ~MessageDialogEnglishAfterwards()
    {
        // The pump gives listeners still waiting for the language change time to hear of it before
        // the next test starts.
        LocaleManager::getInstance().setLanguage ("en");
        pumpMessagesFor (20);
    }
};
} // namespace

TEST (PresetMessageDialogs, ButtonsSitWhereEachDialogPutsThem)
{
    CustomPresetResaveDialog resave ("Overwrite?");
    EXPECT_EQ (resave.getBounds(), juce::Rectangle<int> (0, 0, 520, 240));
    EXPECT_EQ (resave.cancelButton.getBounds(), juce::Rectangle<int> (20, 180, 140, 40));
    // Mirrors the cancel button: 360 + 140 ends at 500, which leaves the same 20 px margin on the
    // right of the 520 px dialog.
    EXPECT_EQ (resave.confirmButton.getBounds(), juce::Rectangle<int> (360, 180, 140, 40));

    CustomPresetDeleteDialog remove ("Alpha");
    EXPECT_EQ (remove.getBounds(), juce::Rectangle<int> (0, 0, 450, 250));
    EXPECT_EQ (remove.cancelButton.getBounds(), juce::Rectangle<int> (20, 190, 120, 40));
    EXPECT_EQ (remove.deleteButton.getBounds(), juce::Rectangle<int> (310, 190, 120, 40));

    CustomNoticeDialog notice ("Saved", "Done.");
    EXPECT_EQ (notice.getBounds(), juce::Rectangle<int> (0, 0, 450, 230));
    // A single button is centred: (450 - 120) / 2 = 165.
    EXPECT_EQ (notice.okButton.getBounds(), juce::Rectangle<int> (165, 170, 120, 40));

    // The confirm dialog at its natural size and compact below 380 px.
    CustomConfirmDialog confirm ("Reset?", "All settings go back to their defaults.", "RESET", "KEEP");
    EXPECT_EQ (confirm.getBounds(), juce::Rectangle<int> (0, 0, 450, 250));
    EXPECT_EQ (confirm.cancelButton.getBounds(), juce::Rectangle<int> (32, 190, 183, 40));
    // The two buttons share the width equally. Cancel ends at 32 + 183 = 215, a gap of 20 follows,
    // and confirm ends at 418, again 32 from the edge.
    EXPECT_EQ (confirm.confirmButton.getBounds(), juce::Rectangle<int> (235, 190, 183, 40));
    EXPECT_EQ (confirm.confirmButton.getButtonText(), "RESET");

    const auto wide = CustomConfirmDialog::metricsFor (450, 250);
    EXPECT_FALSE (wide.compact);
    // The message ends at 70 + 104 = 174, which keeps 16 px clear above the buttons at 190.
    EXPECT_EQ (wide.messageArea, juce::Rectangle<int> (30, 70, 390, 104));
    EXPECT_EQ (wide.messageLines, 5);
    EXPECT_EQ (wide.titleArea, juce::Rectangle<int> (20, 20, 410, 40));

    const auto compact = CustomConfirmDialog::metricsFor (370, 250);
    EXPECT_TRUE (compact.compact);
    EXPECT_FLOAT_EQ (compact.titleFont, 18.0f);
    EXPECT_FLOAT_EQ (compact.messageFont, 13.0f);
    EXPECT_EQ (compact.titleArea.getPosition(), juce::Point<int> (12, 12));
    // Compact form trades margins for text: 16 px at each side instead of 30, and the area ends at
    // 184, only 6 px above the buttons.
    EXPECT_EQ (compact.messageArea, juce::Rectangle<int> (16, 50, 338, 134));
    EXPECT_EQ (compact.confirmButton.getX() - compact.cancelButton.getRight(), 10);
    // With 12 px margins and a 10 px gap, each button gets (370 - 24 - 10) / 2 = 168.
    EXPECT_EQ (compact.cancelButton, juce::Rectangle<int> (12, 190, 168, 40));

    // Lists are set top-left, anything else centred at the top.
    EXPECT_EQ (CustomConfirmDialog::messageJustification ("Will change:\n- input\n- output"), juce::Justification (juce::Justification::topLeft));
    // The marker isn't ASCII, so the text has to go through fromUTF8; the plain char constructor
    // of juce::String expects ASCII.
    EXPECT_EQ (CustomConfirmDialog::messageJustification (juce::String::fromUTF8 ("Will change:\n\xe2\x80\xa2 input")), juce::Justification (juce::Justification::topLeft));
    // A dash inside a line doesn't make the message a list.
    EXPECT_EQ (CustomConfirmDialog::messageJustification ("A well-known - sign"), juce::Justification (juce::Justification::centredTop));
}

TEST (PresetMessageDialogs, EveryButtonDetachesFirstReportsOnceAndMayBeDeleted)
{
    MessageDialogPanel panel;
    std::vector<juce::String> reports;
    // Each callback ands its own finding in, so one dialog still attached when its callback runs
    // keeps this false to the end.
    bool allDetached = true;

    // Each dialog's callback deletes the dialog that reported, as the preset panel does.
    std::unique_ptr<CustomPresetResaveDialog> resave;
    // The pointer is declared before the call because the callback captures it by reference and
    // runs only later, once it has been assigned. Inside the callback the reset comes last, since
    // the parent check still needs the dialog.
    resave = showCustomPresetResaveDialog (
        panel.layer, "Overwrite?", [&]
        { reports.push_back ("resave"); allDetached &= resave->getParentComponent() == nullptr; resave.reset(); },
        [&]
        { reports.push_back ("resave cancel"); });
    std::unique_ptr<CustomPresetDeleteDialog> remove;
    remove = showCustomPresetDeleteDialog (
        panel.layer, "Alpha", [&]
        { reports.push_back ("delete"); },
        [&]
        { reports.push_back ("delete cancel"); allDetached &= remove->getParentComponent() == nullptr; remove.reset(); });
    std::unique_ptr<CustomNoticeDialog> notice;
    notice = showCustomNoticeDialog (panel.layer, "Saved", "Done.", [&]
                                     { reports.push_back ("ok"); allDetached &= notice->getParentComponent() == nullptr; notice.reset(); });
    std::unique_ptr<CustomConfirmDialog> confirm;
    confirm = showCustomConfirmDialog (
        panel.layer, "Reset?", "Sure?", [&] (bool yes)
        { reports.push_back (yes ? "yes" : "no"); allDetached &= confirm->getParentComponent() == nullptr; confirm.reset(); },
        "RESET",
        "KEEP");
    // The layer can hold several dialogs at once; showing one doesn't remove the others.
    EXPECT_EQ (panel.layer.getNumChildComponents(), 4);

    // The buttons' handlers, as a click runs them: each dialog leaves the layer at once.
    resave->onConfirm();
    remove->onCancel();
    notice->onOk();
    confirm->onResult (true);
    // Checked before messages are pumped, which proves that leaving the layer happens inside the
    // handler and doesn't wait for the posted callback.
    EXPECT_EQ (panel.layer.getNumChildComponents(), 0);
    // Second clicks before the posted callbacks run: nothing more.
    resave->onCancel();
    // The dialogs still exist here because their callbacks haven't run yet. Each two-button dialog
    // now gets the opposite answer, so a second report would differ from the first.
    remove->onDelete();
    notice->onOk();
    confirm->onResult (false);

    ASSERT_TRUE (pumpMessagesUntil ([&]
                                    { return reports.size() >= 4; }));
    // Four reports end the wait above; this extra time lets an unwanted fifth one arrive before
    // the comparison.
    pumpMessagesFor (30);
    // The reports come in the order in which the dialogs were closed.
    EXPECT_EQ (reports, (std::vector<juce::String>{ "resave", "delete cancel", "ok", "yes" }));
    EXPECT_TRUE (allDetached);
    EXPECT_EQ (resave, nullptr);
    EXPECT_EQ (remove, nullptr);
    EXPECT_EQ (notice, nullptr);
    EXPECT_EQ (confirm, nullptr);

    // Empty callbacks are allowed: the dialog still closes.
    auto silent = showCustomConfirmDialog (panel.layer, "T", "M", {}, "A", "B");
    // triggerClick posts the click instead of running it at once, so the messages must be pumped
    // before the dialog can close.
    silent->cancelButton.triggerClick();
    pumpMessagesFor (20);
    EXPECT_EQ (silent->getParentComponent(), nullptr);
}

TEST (PresetMessageDialogs, TextsOfTheDeleteAndNoticeDialogs)
{
    // Must come before the dialogs: they take their texts from the current language, and the
    // expected titles are English.
    MessageDialogEnglishAfterwards english;
    CustomPresetDeleteDialog remove ("Alpha");
    juce::StringArray lines;
    lines.addLines (remove.messageText());
    // Compares a whole line, so the quoted name has to stand on a line of its own.
    EXPECT_TRUE (lines.contains ("\"Alpha\""));
    EXPECT_EQ (remove.titleText(), "DELETE PRESET");

    CustomNoticeDialog notice ("Saved", "Done.");
    EXPECT_EQ (notice.okButton.getButtonText(), "OK");

    auto& locale = LocaleManager::getInstance();
    ASSERT_TRUE (locale.setLanguage ("jp"));
    // Both dialogs stay alive across the switch and are relabelled by message, so the new texts
    // can only be expected after pumping.
    pumpMessagesFor (50);

    // Only the button texts follow; the notice keeps the caller's title and message.
    EXPECT_EQ (notice.okButton.getButtonText(), locale.translate ("presetdialog_ok_button"));
    EXPECT_EQ (notice.title, "Saved");
    EXPECT_EQ (remove.deleteButton.getButtonText(), locale.translate ("presetdialog_delete_button"));
    EXPECT_EQ (remove.cancelButton.getButtonText(), locale.translate ("presetdialog_cancel_button"));
    // Guards the comparisons above: if the translation were missing and English came back, they
    // could pass without any relabelling.
    EXPECT_NE (remove.cancelButton.getButtonText(), "CANCEL");
    EXPECT_TRUE (remove.messageText().contains ("\"Alpha\""));
}

TEST (PresetMessageDialogs, TheLayerTakesClicksExactlyWhileItHoldsADialog)
{
    MessageDialogPanel panel;
    // The notice is 450 x 230, centred in 800 x 600, so it starts at (175, 185) and this point
    // stays clear of it.
    const juce::Point<int> outside (20, 20);
    EXPECT_EQ (panel.panel.getComponentAt (outside), &panel.underneath);

    auto notice = showCustomNoticeDialog (panel.layer, "Saved", "Done.", {});
    EXPECT_EQ (panel.panel.getComponentAt (outside), &panel.layer);
    // The button's centre is in its own coordinates, while getComponentAt expects the panel's.
    const auto okCentre = panel.panel.getLocalPoint (&notice->okButton, notice->okButton.getLocalBounds().getCentre());
    EXPECT_EQ (panel.panel.getComponentAt (okCentre), &notice->okButton);

    // The layer never grows a dialog back, it only re-centres it.
    panel.layer.setSize (300, 200);
    // Shrunk to the layer less 16 px at each side: 300 - 32 = 268 and 200 - 32 = 168.
    EXPECT_EQ (notice->getBounds(), juce::Rectangle<int> (16, 16, 268, 168));
    panel.layer.setSize (800, 600);
    // The size stays at 268 x 168 and only the position changes: (800 - 268) / 2 = 266 and (600 -
    // 168) / 2 = 216.
    EXPECT_EQ (notice->getBounds(), juce::Rectangle<int> (266, 216, 268, 168));

    notice->onOk();
    // Clicks pass through again as soon as the handler returns, before the posted callback has
    // run.
    EXPECT_EQ (panel.panel.getComponentAt (outside), &panel.underneath);
    pumpMessagesFor (20);

    // A second notice replaces the first in the owner's slot.
    notice = showCustomNoticeDialog (panel.layer, "One", "1", {});
    // The new dialog joins the layer while the first is still there. The assignment then destroys
    // the first, and a juce::Component leaves its parent when it is destroyed, so one child
    // remains.
    notice = showCustomNoticeDialog (panel.layer, "Two", "2", {});
    EXPECT_EQ (panel.layer.getNumChildComponents(), 1);
    EXPECT_EQ (notice->title, "Two");
}

TEST (PresetMessageDialogs, ButtonCaptionsAndLabelsFitInEveryLanguage)
{
    MessageDialogEnglishAfterwards english;
    auto& locale = LocaleManager::getInstance();
    for (const auto& code : LocaleManager::getAvailableLanguages())
    {
        SCOPED_TRACE (code);
        ASSERT_TRUE (locale.setLanguage (code));
        pumpMessagesFor (20);

        // The dialogs are built anew in each round, after the switch, so every language is
        // measured on a fresh layout.
        CustomPresetSaveDialog save ("Save Preset");
        save.selectPresetTypeById ("SIMPLE"); // the shortest buttons: 80 x 30
        CustomPresetResaveDialog resave ("?");
        CustomPresetDeleteDialog remove ("Alpha");
        CustomNoticeDialog notice ("T", "M");
        for (auto* button : { &save.saveButton, &save.cancelButton, &resave.confirmButton, &resave.cancelButton, &remove.deleteButton, &remove.cancelButton, &notice.okButton })
        {
            // The cast to a reference throws if a button lost its pill look, which fails the test
            // instead of skipping that button.
            auto& pill = dynamic_cast<DialogPillButtonLookAndFeel&> (button->getLookAndFeel());
            EXPECT_FALSE (pill.fitCaption (*button).truncated) << button->getButtonText() << " in " << button->getWidth() << " x " << button->getHeight();
        }

        // Labels know their own font, so the width is measured with exactly the one they draw
        // with.
        for (auto* label : { &save.nameLabel, &save.typeLabel, &save.descriptionLabel, &save.sourceColumnLabel })
            EXPECT_LE (juce::GlyphArrangement::getStringWidth (label->getFont(), label->getText()), (float) label->getWidth()) << label->getText();

        // The toggle's text sits right of its tick box (about a line's height).
        const auto toggleRoom = (float) save.limiterColumnToggle.getWidth() - 30.0f;
        // A toggle button has no font to ask for, unlike the labels, so the size is written out
        // here and has to follow the one used for drawing.
        EXPECT_LE (juce::GlyphArrangement::getStringWidth (InterfaceFonts::font (15.0f), save.limiterColumnToggle.getButtonText()), toggleRoom);
    }
}
