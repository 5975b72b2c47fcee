#pragma once

// A small in-window notice card: a title, a word-wrapped message and a localised OK button.
// Like the error dialog it is not modal and closes only through its OK button, which removes it
// from the parent at once and posts the owner's callback. A language change relabels the OK
// button through a posted message that holds a weak reference, so a dialog deleted or closed in
// between is left alone. Message thread only.

#include "ui/locale/LocaleListener.h"
#include "ui/theme/ThemeRefreshable.h"
#include "ui/widgets/HorizontalButton.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <memory>

class CustomNotificationDialog : public juce::Component,
                                 public Theme::ThemeRefreshable,
                                 public LocaleListener
{
public:
    CustomNotificationDialog (const juce::String& title, const juce::String& message);
    ~CustomNotificationDialog() override;

    void paint (juce::Graphics&) override;
    void resized() override;
    void refreshTheme() override;
    void localeChanged() override;

    HorizontalButton& getOkButton() noexcept { return okButton; }
    juce::Rectangle<int> getContentArea() const noexcept { return contentArea; }
    const juce::String& getTitle() const noexcept { return title; }
    const juce::String& getMessage() const noexcept { return message; }

    std::function<void()> onCloseCallback;

private:
    void onClose();

    juce::String title, message;
    HorizontalButton okButton;
    juce::Rectangle<int> contentArea;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (CustomNotificationDialog)
};

/** Shows a notification dialog over the parent: at most 400 x 200 and the parent less 32 each
    way, centred, in front. Without a parent: nothing is shown, the callback is dropped and the
    result is empty. */
std::unique_ptr<CustomNotificationDialog> showCustomNotificationDialog (juce::Component* parent,
                                                                        const juce::String& title,
                                                                        const juce::String& message,
                                                                        std::function<void()> onClose);
