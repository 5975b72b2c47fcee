/*
 * Draws and runs an error card with a single OK button. showCustomErrorDialog builds the card,
 * lays it over the parent and passes ownership to the caller, while the parent only refers to it.
 * A click on the button leads to onClose, which detaches the card and posts the callback. The
 * button takes its colours from a shared look-and-feel, so both construction and refreshTheme go
 * through applyButtonColours.
 */
#include "ui/editor/CustomErrorDialog.h"

#include "ui/editor/DialogCard.h"
#include "ui/theme/PaletteColours.h"
#include "ui/widgets/DialogPillButtonLookAndFeel.h"
#include "ui/widgets/InterfaceFonts.h"

CustomErrorDialog::CustomErrorDialog (const juce::String& titleToShow, const juce::String& messageToShow)
    : title (titleToShow)
    , message (messageToShow)
{
    addAndMakeVisible (okButton);
    okButton.setButtonText ("OK");
    okButton.onClick = [this]
    { onClose(); };

    // Every error dialog shares the one pill look-and-feel.
    okButton.setLookAndFeel (&getDialogPillButtonLookAndFeel());
    applyButtonColours();

    repaint();
    // Triggers the first resized(), which places the button; showCustomErrorDialog sets the final
    // bounds afterwards.
    setSize (400, 250);
}

CustomErrorDialog::~CustomErrorDialog()
{
    okButton.setLookAndFeel (nullptr);
}

void CustomErrorDialog::applyButtonColours()
{
    auto& pill = getDialogPillButtonLookAndFeel();
    // The shared pill is recoloured first, because the text colours below are read back from it.
    // The button stores its own copies, so a theme change has to repeat both steps.
    applyDialogPillButtonColours (pill);
    // The pill's own text colours (contrastingTextColour of the pill, made readable on it).
    okButton.setColour (juce::TextButton::textColourOffId, pill.findColour (juce::TextButton::textColourOffId));
    okButton.setColour (juce::TextButton::textColourOnId, pill.findColour (juce::TextButton::textColourOnId));
}

void CustomErrorDialog::onClose()
{
    // Moved to a local and then cleared: a moved-from std::function has no guaranteed state, and a
    // second call must not run the callback again.
    auto callback = std::move (onCloseCallback);
    onCloseCallback = nullptr;

    if (auto* parent = getParentComponent())
        parent->removeChildComponent (this);

    // Posted rather than called, so the owner may delete the dialog without destroying the button
    // inside its own click handler. An empty callback is posted too, hence the check.
    juce::MessageManager::callAsync ([callback = std::move (callback)]
                                     {
        if (callback)
            callback(); });
}

void CustomErrorDialog::resized()
{
    okButton.setBounds (DialogCard::errorOkBounds (getWidth(), getHeight()));
}

void CustomErrorDialog::paint (juce::Graphics& g)
{
    const auto w = getWidth();
    const auto h = getHeight();
    DialogCard::paintCard (g, w, h, false);

    const auto type = DialogCard::errorType (w);
    const auto t = type.titleInset;
    g.setFont (InterfaceFonts::font (type.title, juce::Font::bold));
    g.setColour (DialogCard::textColour (1.0f));
    g.drawText (title, juce::Rectangle<int> (t, t, juce::jmax (0, w - 2 * t), 40), juce::Justification::centredTop, true);

    // The message is not clipped above the button: a long message is the caller's to shorten.
    g.setFont (InterfaceFonts::font (type.message));
    g.setColour (DialogCard::textColour (0.8f));
    // The y value is the first baseline, not a top edge. At width 400 the text starts at x 30 and
    // wraps after 340, leaving 30 on the right as well.
    g.drawMultiLineText (message, type.messageX, type.messageTop, juce::jmax (0, w - type.messageMargin), juce::Justification::left, 0.0f);
}

void CustomErrorDialog::refreshTheme()
{
    applyButtonColours();
    repaint();
}

std::unique_ptr<CustomErrorDialog> showCustomErrorDialog (juce::Component* parent,
                                                          const juce::String& title,
                                                          const juce::String& message,
                                                          std::function<void()> onClose)
{
    // Without a parent there is nothing to lay the card over: like the notification dialog,
    // show nothing and drop the callback.
    if (parent == nullptr)
        return {};

    auto dialog = std::make_unique<CustomErrorDialog> (title, message);
    if (onClose)
        dialog->onCloseCallback = std::move (onClose);

    // addChildComponent leaves visibility as it is, so the card must be made visible separately.
    dialog->setVisible (true);
    parent->addChildComponent (dialog.get());
    dialog->setBounds (DialogCard::errorBounds (parent->getWidth(), parent->getHeight()));
    dialog->toFront (true);
    return dialog;
}
