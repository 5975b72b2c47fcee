#pragma once

// Asks before a preset is deleted: "DELETE PRESET", a message naming the preset, CANCEL and
// DELETE. Message thread only.

#include "PresetQuestionDialog.h"

#include <memory>

class CustomPresetDeleteDialog : public PresetQuestionDialog
{
public:
    explicit CustomPresetDeleteDialog (const juce::String& presetName);

    void onDelete() { reportAction(); }
    void onCancel() { reportCancel(); }

    juce::String titleText() const override;
    juce::String messageText() const override;

    const juce::String presetName;
    juce::TextButton& deleteButton = actionButton;
    std::function<void()>& deleteCallback = actionCallback;
};

std::unique_ptr<CustomPresetDeleteDialog> showCustomPresetDeleteDialog (juce::Component& host,
                                                                        const juce::String& presetName,
                                                                        std::function<void()> onDelete,
                                                                        std::function<void()> onCancel);
