/*
 * Shows a title and message with a single OK button and runs the caller's callback once after OK.
 * The dialog listens for language changes from construction to destruction, and these renew the
 * button text alone. It owns the look and feel its button uses; refreshTheme recolours that first
 * and then copies the text colours to the button. PresetDialogFrame draws the card and message and
 * handles the way in and out of the host.
 */
#include "CustomNoticeDialog.h"

#include "PresetDialogFrame.h"

#include "ui/locale/LocaleManager.h"

CustomNoticeDialog::CustomNoticeDialog (const juce::String& titleToShow, const juce::String& messageToShow)
    : title (titleToShow)
    , message (messageToShow)
{
    LocaleManager::getInstance().addListener (this);
    okButton.setButtonText (LocaleManager::getInstance().translate ("presetdialog_ok_button"));
    okButton.onClick = [this]
    { onOk(); };
    okButton.setLookAndFeel (&pillLookAndFeel);
    addAndMakeVisible (okButton);
    refreshTheme();
    // Comes last because it triggers resized, which places the button.
    setSize (450, 230);
}

CustomNoticeDialog::~CustomNoticeDialog()
{
    // Unregistering first keeps the locale manager from calling a dialog that is being torn down.
    LocaleManager::getInstance().removeListener (this);
    // pillLookAndFeel is declared after okButton and so destroyed before it; the button must drop
    // its pointer while both exist.
    okButton.setLookAndFeel (nullptr);
    if (auto* parent = getParentComponent())
        parent->removeChildComponent (this);
}

void CustomNoticeDialog::onOk()
{
    // A second OK finds closed set and does nothing, so the callback is posted at most once.
    if (closed)
        return;
    closed = true;
    auto callback = std::move (okCallback);
    okCallback = nullptr;
    PresetDialogFrame::detachAndPost (*this, std::move (callback));
}

juce::Rectangle<int> CustomNoticeDialog::okBounds (int width, int height) noexcept
{
    // Half of (width - 40), less 40, equals width / 2 - 60, which centres a 120 px button. At 450
    // x 230 it spans x 165 to 285 with its top at 170.
    return { juce::jmax (0, width - 40) / 2 - 40, height - 60, 120, 40 };
}

void CustomNoticeDialog::resized()
{
    okButton.setBounds (okBounds (getWidth(), getHeight()));
}

void CustomNoticeDialog::paint (juce::Graphics& g)
{
    PresetDialogFrame::paintCard (g, getWidth(), getHeight(), title, 1.0f);
    PresetDialogFrame::paintMessage (g, getWidth(), message);
}

void CustomNoticeDialog::refreshTheme()
{
    // The look and feel must be recoloured before its text colours are read below, or the button
    // would keep those of the previous theme.
    applyPresetDialogPillColours (pillLookAndFeel);
    okButton.setColour (juce::TextButton::textColourOffId, pillLookAndFeel.findColour (juce::TextButton::textColourOffId));
    okButton.setColour (juce::TextButton::textColourOnId, pillLookAndFeel.findColour (juce::TextButton::textColourOnId));
    repaint();
}

void CustomNoticeDialog::localeChanged()
{
    if (!juce::MessageManager::getInstance()->isThisTheMessageThread())
    {
        // The queued call runs this method again on the message thread, and does nothing if the
        // dialog has gone by then.
        juce::MessageManager::callAsync ([weak = juce::WeakReference<CustomNoticeDialog> (this)]
                                         {
            if (auto* dialog = weak.get())
                dialog->localeChanged(); });
        return;
    }

    okButton.setButtonText (LocaleManager::getInstance().translate ("presetdialog_ok_button"));
    repaint();
}

std::unique_ptr<CustomNoticeDialog> showCustomNoticeDialog (juce::Component& host,
                                                            const juce::String& title,
                                                            const juce::String& message,
                                                            std::function<void()> onOk)
{
    auto dialog = std::make_unique<CustomNoticeDialog> (title, message);
    // Set before showing, so that an early click already finds the callback. The returned pointer
    // makes the caller the dialog's owner.
    dialog->okCallback = std::move (onOk);
    return PresetDialogFrame::showOn (host, std::move (dialog));
}
