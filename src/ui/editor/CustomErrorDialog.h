#pragma once

// A small in-window error card that a panel lays over itself: a title, a message and one OK
// button. It is not modal: it adds no keyboard handling, neither dims nor blocks the parent, and
// closes only through its OK button, which removes it from the parent at once and runs the
// owner's callback on a later message-thread turn (the owner deletes the dialog there).
// Message thread only.

#include "ui/theme/ThemeRefreshable.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <memory>

class CustomErrorDialog : public juce::Component,
                          public Theme::ThemeRefreshable
{
public:
    CustomErrorDialog (const juce::String& title, const juce::String& message);
    ~CustomErrorDialog() override;

    /** Removes the dialog from its parent and posts the close callback (moved out of the dialog,
        so it runs even when the owner deletes the dialog first). */
    void onClose();

    void paint (juce::Graphics&) override;
    void resized() override;
    void refreshTheme() override;

    juce::TextButton& getOkButton() noexcept { return okButton; }
    const juce::String& getTitle() const noexcept { return title; }
    const juce::String& getMessage() const noexcept { return message; }

    std::function<void()> onCloseCallback;

private:
    void applyButtonColours();

    juce::String title, message;
    juce::TextButton okButton;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (CustomErrorDialog)
};

/** Shows an error dialog over the parent: sized 280..400 x 180..250, centred, in front, with the
    callback run after its OK button closed it. Without a parent: nothing is shown, the callback
    is dropped and the result is empty. */
std::unique_ptr<CustomErrorDialog> showCustomErrorDialog (juce::Component* parent,
                                                          const juce::String& title,
                                                          const juce::String& message,
                                                          std::function<void()> onClose);
