/*
 * Supplies the texts for a question asked before a preset is deleted, while PresetQuestionDialog
 * provides the buttons and callbacks. Title and message are translated on each call, so they
 * follow the current language.
 */
#include "CustomPresetDeleteDialog.h"

#include "PresetDialogFrame.h"

#include "ui/locale/LocaleManager.h"

// The base is built before presetName, so its constructor cannot use the name.
CustomPresetDeleteDialog::CustomPresetDeleteDialog (const juce::String& name)
    : PresetQuestionDialog ("presetdialog_delete_button", 120, 100, 450, 250)
    , presetName (name)
{
}

juce::String CustomPresetDeleteDialog::titleText() const
{
    return LocaleManager::getInstance().translate ("presetdialog_delete_title");
}

juce::String CustomPresetDeleteDialog::messageText() const
{
    // The name goes in after translation, so each language can place it freely: "Delete {0}?" with
    // "Bass" becomes "Delete Bass?".
    return LocaleManager::getInstance().translate ("presetdialog_delete_confirmation_message").replace ("{0}", presetName);
}

std::unique_ptr<CustomPresetDeleteDialog> showCustomPresetDeleteDialog (juce::Component& host,
                                                                        const juce::String& presetName,
                                                                        std::function<void()> onDelete,
                                                                        std::function<void()> onCancel)
{
    auto dialog = std::make_unique<CustomPresetDeleteDialog> (presetName);
    // deleteCallback is a reference to the base's actionCallback, so this assignment sets the
    // base's own member.
    dialog->deleteCallback = std::move (onDelete);
    dialog->cancelCallback = std::move (onCancel);
    return PresetDialogFrame::showOn (host, std::move (dialog));
}
