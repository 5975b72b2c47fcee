/*
 * Puts the overwrite question's own wording and member names on the shared question dialog; both
 * handlers forward to the base class, which does the reporting.
 */
#pragma once

// Asks before a user preset is overwritten: "RESAVE PRESET", the caller's question, CANCEL and
// CONFIRM. Message thread only.

#include "PresetQuestionDialog.h"

#include <memory>

class CustomPresetResaveDialog : public PresetQuestionDialog
{
public:
    explicit CustomPresetResaveDialog (const juce::String& message);

    void onConfirm() { reportAction(); }
    void onCancel() { reportCancel(); }

    juce::String titleText() const override;
    // The base is constructed before message exists, so a base constructor cannot reach this text.
    juce::String messageText() const override { return message; }

    const juce::String message;
    // Second names for base members, not copies: assigning confirmCallback assigns actionCallback.
    juce::TextButton& confirmButton = actionButton;
    std::function<void()>& confirmCallback = actionCallback;
};

std::unique_ptr<CustomPresetResaveDialog> showCustomPresetResaveDialog (juce::Component& host,
                                                                        const juce::String& message,
                                                                        std::function<void()> onConfirm,
                                                                        std::function<void()> onCancel);
