/*
 * Builds the two-button question, wires both buttons to a one-time answer and keeps its texts and
 * colours current. An answer sets the closed flag, takes its own callback, drops the other one and
 * hands the dialog to PresetDialogFrame::detachAndPost. Button texts are stored in the buttons and
 * so are renewed on a locale change, while the derived class's title and message are fetched in
 * paint(), where a repaint is enough.
 */
#include "PresetQuestionDialog.h"

#include "PresetDialogFrame.h"

#include "ui/locale/LocaleManager.h"

PresetQuestionDialog::PresetQuestionDialog (const char* actionTextKey, int width, int inset, int dialogWidth, int dialogHeight)
    : actionKey (actionTextKey)
    , buttonWidth (width)
    , actionInset (inset)
{
    applyTexts();
    actionButton.onClick = [this]
    { reportAction(); };
    cancelButton.onClick = [this]
    { reportCancel(); };
    for (auto* button : { &actionButton, &cancelButton })
    {
        button->setLookAndFeel (&pillLookAndFeel);
        addAndMakeVisible (button);
    }
    refreshTheme();
    LocaleManager::getInstance().addListener (this);
    // Comes last because setSize() calls resized(), which needs the button width and inset. The
    // pure virtual texts must not be asked for in this constructor, as the derived part does not
    // exist yet.
    setSize (dialogWidth, dialogHeight);
}

PresetQuestionDialog::~PresetQuestionDialog()
{
    LocaleManager::getInstance().removeListener (this);
    // The look-and-feel is declared after the buttons and is therefore destroyed before them, so
    // they have to let go of it first.
    actionButton.setLookAndFeel (nullptr);
    cancelButton.setLookAndFeel (nullptr);
    actionCallback = nullptr;
    cancelCallback = nullptr;
    if (auto* parent = getParentComponent())
        parent->removeChildComponent (this);
}

void PresetQuestionDialog::applyTexts()
{
    auto& locale = LocaleManager::getInstance();
    actionButton.setButtonText (locale.translate (actionKey));
    cancelButton.setButtonText (locale.translate ("presetdialog_cancel_button"));
}

void PresetQuestionDialog::reportAction()
{
    if (closed)
        return;
    closed = true;
    // The callback is moved to a local and both members are emptied before the dialog is detached,
    // so whatever the callbacks captured is no longer held by the dialog.
    auto callback = std::move (actionCallback);
    actionCallback = nullptr;
    cancelCallback = nullptr;
    PresetDialogFrame::detachAndPost (*this, std::move (callback));
}

void PresetQuestionDialog::reportCancel()
{
    if (closed)
        return;
    closed = true;
    auto callback = std::move (cancelCallback);
    cancelCallback = nullptr;
    actionCallback = nullptr;
    PresetDialogFrame::detachAndPost (*this, std::move (callback));
}

PresetQuestionDialog::ButtonPlaces PresetQuestionDialog::buttonPlaces (int width, int height) const
{
    // With a 400 by 200 dialog, 120-wide buttons and an inset of 100, both buttons sit at y 140;
    // cancel spans x 20 to 140 and action x 260 to 380.
    return { { 20, height - 60, buttonWidth, 40 }, { juce::jmax (0, width - 40) - actionInset, height - 60, buttonWidth, 40 } };
}

void PresetQuestionDialog::resized()
{
    const auto places = buttonPlaces (getWidth(), getHeight());
    cancelButton.setBounds (places.cancel);
    actionButton.setBounds (places.action);
}

void PresetQuestionDialog::paint (juce::Graphics& g)
{
    PresetDialogFrame::paintCard (g, getWidth(), getHeight(), titleText(), 1.0f);
    PresetDialogFrame::paintMessage (g, getWidth(), messageText());
}

void PresetQuestionDialog::refreshTheme()
{
    applyPresetDialogPillColours (pillLookAndFeel);
    for (auto* button : { &actionButton, &cancelButton })
    {
        button->setColour (juce::TextButton::textColourOffId, pillLookAndFeel.findColour (juce::TextButton::textColourOffId));
        button->setColour (juce::TextButton::textColourOnId, pillLookAndFeel.findColour (juce::TextButton::textColourOnId));
    }
    repaint();
}

void PresetQuestionDialog::localeChanged()
{
    if (!juce::MessageManager::getInstance()->isThisTheMessageThread())
    {
        // Button texts may only be changed on the message thread, so the call is repeated there;
        // the weak reference turns it into a no-op if the dialog has gone by then.
        juce::MessageManager::callAsync ([weak = juce::WeakReference<PresetQuestionDialog> (this)]
                                         {
            if (auto* dialog = weak.get())
                dialog->localeChanged(); });
        return;
    }

    applyTexts();
    repaint();
}
