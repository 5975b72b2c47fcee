#pragma once

// Asks the preset panel's user a yes/no question with the caller's own button texts and reports
// true (confirm) or false (cancel) after it has left its host. Its texts are fixed when it is
// made. Below 380 px wide it turns compact: smaller type, margins and gap. Message thread only.

#include "ui/theme/ThemeRefreshable.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <memory>

class CustomConfirmDialog : public juce::Component,
                            public Theme::ThemeRefreshable
{
public:
    CustomConfirmDialog (const juce::String& title, const juce::String& message, const juce::String& confirmText, const juce::String& cancelText);
    ~CustomConfirmDialog() override;

    void onResult (bool confirmed);

    /** Sizes and places of a dialog of this size. */
    struct Metrics
    {
        bool compact;
        float titleFont, messageFont;
        juce::Rectangle<int> titleArea, messageArea;
        int messageLines;
        juce::Rectangle<int> cancelButton, confirmButton;
    };
    static Metrics metricsFor (int width, int height) noexcept;

    /** A message holding a list (a line starting with "-" or "•") is set top-left. */
    static juce::Justification messageJustification (const juce::String& message);

    void paint (juce::Graphics&) override;
    void resized() override;
    void refreshTheme() override;

    const juce::String title, message;
    juce::TextButton confirmButton, cancelButton;
    std::function<void (bool)> resultCallback;

private:
    void applyButtonColours();

    bool closed = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (CustomConfirmDialog)
};

std::unique_ptr<CustomConfirmDialog> showCustomConfirmDialog (juce::Component& host,
                                                              const juce::String& title,
                                                              const juce::String& message,
                                                              std::function<void (bool)> onResult,
                                                              const juce::String& confirmText,
                                                              const juce::String& cancelText);
