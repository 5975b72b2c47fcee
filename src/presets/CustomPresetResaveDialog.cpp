/*
 * Supplies the title and the caller's message for a question about saving a preset again;
 * PresetQuestionDialog does the rest.
 */
#include "CustomPresetResaveDialog.h"

#include "PresetDialogFrame.h"

#include "ui/locale/LocaleManager.h"

CustomPresetResaveDialog::CustomPresetResaveDialog (const juce::String& messageToShow)
    : PresetQuestionDialog ("presetdialog_confirm_button", 140, 120, 520, 240)
    , message (messageToShow)
{
}

// Looked up on each call, so the title follows a language change. The message is the caller's
// finished text and is not translated here.
juce::String CustomPresetResaveDialog::titleText() const
{
    return LocaleManager::getInstance().translate ("presetdialog_resave_title");
}

std::unique_ptr<CustomPresetResaveDialog> showCustomPresetResaveDialog (juce::Component& host,
                                                                        const juce::String& message,
                                                                        std::function<void()> onConfirm,
                                                                        std::function<void()> onCancel)
{
    auto dialog = std::make_unique<CustomPresetResaveDialog> (message);
    // Both callbacks are in place before the dialog is shown. The caller receives ownership and
    // must keep the dialog while it is open.
    dialog->confirmCallback = std::move (onConfirm);
    dialog->cancelCallback = std::move (onCancel);
    return PresetDialogFrame::showOn (host, std::move (dialog));
}
