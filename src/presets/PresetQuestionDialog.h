#pragma once

// The shared body of the preset panel's two yes/no dialogs (re-save and delete): a title and a
// message translated at every paint, a CANCEL pill on the left and an action pill on the right.
// Either button detaches the dialog and posts its own callback; the dialog reports at most once.
// Message thread only.

#include "PresetDialogPillButtonLookAndFeel.h"

#include "ui/locale/LocaleListener.h"
#include "ui/theme/ThemeRefreshable.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

class PresetQuestionDialog : public juce::Component,
                             public Theme::ThemeRefreshable,
                             public LocaleListener
{
public:
    /** Where the two buttons go in a dialog of this size. */
    struct ButtonPlaces
    {
        juce::Rectangle<int> cancel, action;
    };

    ~PresetQuestionDialog() override;

    void paint (juce::Graphics&) override;
    void resized() override;
    void refreshTheme() override;
    void localeChanged() override;

    /** The title and message as they are painted now. */
    virtual juce::String titleText() const = 0;
    virtual juce::String messageText() const = 0;

    juce::TextButton actionButton, cancelButton;
    std::function<void()> actionCallback, cancelCallback;

protected:
    /** actionKey: the action button's text key. buttonWidth: both buttons' width; the action
        button's left edge is max(0, W - 40) - actionInset. */
    PresetQuestionDialog (const char* actionKey, int buttonWidth, int actionInset, int width, int height);

    /** Closes with the action or the cancel callback. */
    void reportAction();
    void reportCancel();

    ButtonPlaces buttonPlaces (int width, int height) const;

private:
    void applyTexts();

    const char* const actionKey;
    const int buttonWidth, actionInset;
    PresetDialogPillButtonLookAndFeel pillLookAndFeel;
    bool closed = false;

    JUCE_DECLARE_WEAK_REFERENCEABLE (PresetQuestionDialog)
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PresetQuestionDialog)
};
