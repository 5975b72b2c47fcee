/*
 * Draws and runs a notice card whose OK label follows the interface language.
 * showCustomNotificationDialog creates it, places it over the parent and returns the owning
 * pointer. A click reaches onClose, which detaches the card and posts the callback. The card
 * listens to the LocaleManager from construction to destruction, and each language change posts a
 * relabelling of the button. Painting depends on the layout, since the message box ends above the
 * button's current position.
 */
#include "ui/editor/CustomNotificationDialog.h"

#include "ui/editor/DialogCard.h"
#include "ui/locale/LocaleManager.h"
#include "ui/widgets/InterfaceFonts.h"

namespace
{
constexpr auto notificationOkKey = "customnotificationdialog_ok";
}

CustomNotificationDialog::CustomNotificationDialog (const juce::String& titleToShow, const juce::String& messageToShow)
    : title (titleToShow)
    , message (messageToShow)
    , okButton (LocaleManager::getInstance().translate (notificationOkKey))
{
    addAndMakeVisible (okButton);
    okButton.onClick = [this]
    { onClose(); };

    setSize (400, 200);
    // Paired with removeListener in the destructor; without that the manager would keep a pointer
    // to a deleted dialog.
    LocaleManager::getInstance().addListener (this);
    okButton.refreshTheme();
    repaint();
}

CustomNotificationDialog::~CustomNotificationDialog()
{
    LocaleManager::getInstance().removeListener (this);
}

void CustomNotificationDialog::onClose()
{
    if (auto* parent = getParentComponent())
        parent->removeChildComponent (this);

    // The callback leaves the dialog before it is posted, so it still runs if the dialog is
    // deleted in the meantime. Clearing the member makes a second call post nothing.
    auto callback = std::move (onCloseCallback);
    onCloseCallback = nullptr;
    if (callback)
        juce::MessageManager::callAsync (std::move (callback));
}

void CustomNotificationDialog::localeChanged()
{
    // Always deferred, also on the message thread: the dialog may be closed or deleted before
    // the message runs.
    juce::MessageManager::callAsync ([safe = juce::Component::SafePointer<CustomNotificationDialog> (this)]
                                     {
        // Null once the dialog is deleted. A dialog without a parent has been closed but may still
        // be owned, and needs no new label.
        auto* dialog = safe.getComponent();
        if (dialog == nullptr || dialog->getParentComponent() == nullptr)
            return;
        const auto text = LocaleManager::getInstance().translate (notificationOkKey);
        // Both states get the same text, so the label does not change with the button's state.
        dialog->okButton.setStateTexts (text, text);
        dialog->repaint(); });
}

void CustomNotificationDialog::resized()
{
    // Kept for getContentArea(); notificationOkBounds works out the same area again from the card
    // size.
    contentArea = DialogCard::notificationContentArea (getWidth(), getHeight());
    okButton.setBounds (DialogCard::notificationOkBounds (getWidth(), getHeight()));
}

void CustomNotificationDialog::paint (juce::Graphics& g)
{
    const auto w = getWidth();
    const auto h = getHeight();
    DialogCard::paintCard (g, w, h, true);

    const auto type = DialogCard::notificationType (w);
    const auto t = type.titleInset;
    g.setFont (InterfaceFonts::font (type.title, juce::Font::bold));
    g.setColour (DialogCard::textColour (1.0f));
    g.drawText (title, juce::Rectangle<int> (t, t, juce::jmax (0, w - 2 * t), 30), juce::Justification::centred, true);

    juce::AttributedString text;
    text.append (message, InterfaceFonts::font (type.message), DialogCard::textColour (0.85f));
    text.setJustification (juce::Justification::topLeft);
    text.setWordWrap (juce::AttributedString::byWord);
    text.setLineSpacing (0.0f);
    // Uses the button's top edge, so resized() must have run for the current size. At 400 x 200
    // the button starts at y 130 and the box is 340 x 50 at (30, 68).
    text.draw (g, DialogCard::notificationMessageBox (w, okButton.getY()).toFloat());
}

void CustomNotificationDialog::refreshTheme()
{
    okButton.refreshTheme();
    repaint();
}

std::unique_ptr<CustomNotificationDialog> showCustomNotificationDialog (juce::Component* parent,
                                                                        const juce::String& title,
                                                                        const juce::String& message,
                                                                        std::function<void()> onClose)
{
    if (parent == nullptr)
        return {};

    auto dialog = std::make_unique<CustomNotificationDialog> (title, message);
    // May be empty; onClose checks before posting.
    dialog->onCloseCallback = std::move (onClose);

    dialog->setVisible (true);
    parent->addChildComponent (dialog.get());
    dialog->toFront (true);
    // Calls resized() again only if the size differs from the constructor's 400 x 200.
    dialog->setBounds (DialogCard::notificationBounds (parent->getWidth(), parent->getHeight()));
    return dialog;
}
