#pragma once

// Tells the preset panel's user something: a title, a message and an OK pill. OK detaches the
// dialog and posts okCallback; only the OK text follows a language change (the caller chose the
// title and message). Message thread only.

#include "PresetDialogPillButtonLookAndFeel.h"

#include "ui/locale/LocaleListener.h"
#include "ui/theme/ThemeRefreshable.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <memory>

class CustomNoticeDialog : public juce::Component,
                           public Theme::ThemeRefreshable,
                           public LocaleListener
{
public:
    CustomNoticeDialog (const juce::String& title, const juce::String& message);
    ~CustomNoticeDialog() override;

    void onOk();

    /** The OK button of a dialog this size: centred, 120 x 40, 60 above the bottom. */
    static juce::Rectangle<int> okBounds (int width, int height) noexcept;

    void paint (juce::Graphics&) override;
    void resized() override;
    void refreshTheme() override;
    void localeChanged() override;

    const juce::String title, message;
    juce::TextButton okButton;
    std::function<void()> okCallback;

private:
    PresetDialogPillButtonLookAndFeel pillLookAndFeel;
    bool closed = false;

    JUCE_DECLARE_WEAK_REFERENCEABLE (CustomNoticeDialog)
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (CustomNoticeDialog)
};

std::unique_ptr<CustomNoticeDialog> showCustomNoticeDialog (juce::Component& host,
                                                            const juce::String& title,
                                                            const juce::String& message,
                                                            std::function<void()> onOk);
