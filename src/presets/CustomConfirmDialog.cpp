/*
 * Shows a title, a message and two buttons on a card, and hands the choice to the caller once.
 * Both buttons lead to onResult, which closes the dialog to further answers and passes the
 * callback on to PresetDialogFrame. Layout comes from metricsFor, which resized and paint each
 * call with the current size, so buttons and text stay in step. Theme changes go through
 * refreshTheme, which copies the text colours onto the buttons again.
 */
#include "CustomConfirmDialog.h"

#include "PresetDialogFrame.h"

#include "ui/editor/DialogCard.h"
#include "ui/widgets/DialogPillButtonLookAndFeel.h"
#include "ui/widgets/InterfaceFonts.h"

CustomConfirmDialog::CustomConfirmDialog (const juce::String& titleToShow, const juce::String& messageToShow, const juce::String& confirmText, const juce::String& cancelText)
    : title (titleToShow)
    , message (messageToShow)
{
    confirmButton.setButtonText (confirmText);
    confirmButton.onClick = [this]
    { onResult (true); };
    cancelButton.setButtonText (cancelText);
    cancelButton.onClick = [this]
    { onResult (false); };
    for (auto* button : { &confirmButton, &cancelButton })
    {
        button->setLookAndFeel (&getDialogPillButtonLookAndFeel());
        addAndMakeVisible (button);
    }
    applyButtonColours();
    repaint();
    // Setting the size triggers resized, which places the buttons, so it comes after they have
    // been set up.
    setSize (450, 250);
}

CustomConfirmDialog::~CustomConfirmDialog()
{
    // The look and feel is shared and not owned here, so the buttons let go of it before they are
    // destroyed.
    confirmButton.setLookAndFeel (nullptr);
    cancelButton.setLookAndFeel (nullptr);
    if (auto* parent = getParentComponent())
        parent->removeChildComponent (this);
}

void CustomConfirmDialog::applyButtonColours()
{
    auto& pill = getDialogPillButtonLookAndFeel();
    applyDialogPillButtonColours (pill);
    for (auto* button : { &confirmButton, &cancelButton })
    {
        // A colour set on a button takes precedence over its look and feel, so these copies must
        // be renewed whenever the theme changes.
        button->setColour (juce::TextButton::textColourOffId, pill.findColour (juce::TextButton::textColourOffId));
        button->setColour (juce::TextButton::textColourOnId, pill.findColour (juce::TextButton::textColourOnId));
    }
}

void CustomConfirmDialog::onResult (bool confirmed)
{
    // Only the first answer counts; a second click or a direct call afterwards does nothing.
    if (closed)
        return;
    closed = true;
    // The callback moves into the posted function, which holds no pointer to the dialog, so the
    // caller may destroy the dialog meanwhile. A moved-from std::function has an unspecified
    // state, hence the explicit null.
    auto callback = std::move (resultCallback);
    resultCallback = nullptr;
    PresetDialogFrame::detachAndPost (*this, [callback = std::move (callback), confirmed]
                                      {
        if (callback)
            callback (confirmed); });
}

// At 450 x 250 the message area is 390 x 104 at (30, 70) and holds 104 / 20 = 5 lines. A compact
// 320 x 250 gives 288 x 134 at (16, 50) and 134 / 17 = 7 lines.
CustomConfirmDialog::Metrics CustomConfirmDialog::metricsFor (int w, int h) noexcept
{
    Metrics m{};
    m.compact = DialogCard::isNarrow (w);
    m.titleFont = m.compact ? 18.0f : 24.0f;
    m.messageFont = m.compact ? 13.0f : 16.0f;

    const auto margin = m.compact ? 12 : 20;
    m.titleArea = { margin, margin, juce::jmax (0, w - 2 * margin), 40 };

    const auto x = m.compact ? 16 : 30;
    // The buttons start at h - 60, so this leaves 6 px above them when compact and 16 px
    // otherwise.
    const auto bottom = h - (m.compact ? 66 : 76);
    // Capping y at bottom keeps the height from going negative: at h = 120 in the wide layout both
    // are 44 and the height is 0.
    const auto y = juce::jmin (m.compact ? 50 : 70, bottom);
    m.messageArea = { x, y, juce::jmax (0, w - 2 * x), bottom - y };
    m.messageLines = juce::jmax (4, m.messageArea.getHeight() / (int) (m.messageFont + 4.0f));

    const auto avail = juce::jmax (0, w - (m.compact ? 24 : 64));
    const auto gap = m.compact ? 10 : 20;
    // Width 450 gives avail 386 and bw 183, so cancel spans 32 to 215 and confirm 235 to 418, with
    // 32 px left on each side. Integer division drops an odd pixel.
    const auto bw = (avail - gap) / 2;
    const auto start = (m.compact ? 12 : 32) + avail / 2 - (gap + 2 * bw) / 2;
    m.cancelButton = { start, h - 60, bw, 40 };
    m.confirmButton = { start + bw + gap, h - 60, bw, 40 };
    return m;
}

juce::Justification CustomConfirmDialog::messageJustification (const juce::String& text)
{
    // A marker counts only after a line break: "Remove:\n- A" is set top-left, while "- A" alone
    // stays centred.
    const auto isList = text.contains ("\n-") || text.contains (juce::String ("\n") + juce::String::charToString ((juce::juce_wchar) 0x2022));
    return isList ? juce::Justification::topLeft : juce::Justification::centredTop;
}

void CustomConfirmDialog::resized()
{
    const auto m = metricsFor (getWidth(), getHeight());
    cancelButton.setBounds (m.cancelButton);
    confirmButton.setBounds (m.confirmButton);
}

void CustomConfirmDialog::paint (juce::Graphics& g)
{
    const auto m = metricsFor (getWidth(), getHeight());
    DialogCard::paintCard (g, getWidth(), getHeight(), false);

    g.setFont (InterfaceFonts::font (m.titleFont, juce::Font::bold));
    g.setColour (DialogCard::textColour (1.0f));
    g.drawText (title, m.titleArea, juce::Justification::centredTop, true);

    g.setFont (InterfaceFonts::font (m.messageFont));
    g.setColour (DialogCard::textColour (0.8f));
    // Text that is too long is wrapped, and squeezed if need be, within at most messageLines
    // lines.
    g.drawFittedText (message, m.messageArea, messageJustification (message), m.messageLines);
}

void CustomConfirmDialog::refreshTheme()
{
    applyButtonColours();
    // The card and text colours are looked up during paint, so a repaint is enough to renew them.
    repaint();
}

std::unique_ptr<CustomConfirmDialog> showCustomConfirmDialog (juce::Component& host,
                                                              const juce::String& title,
                                                              const juce::String& message,
                                                              std::function<void (bool)> onResult,
                                                              const juce::String& confirmText,
                                                              const juce::String& cancelText)
{
    auto dialog = std::make_unique<CustomConfirmDialog> (title, message, confirmText, cancelText);
    // The callback is set before the dialog is shown, so no click can come too early. The caller
    // owns the returned dialog and must keep it alive while it is in use.
    dialog->resultCallback = std::move (onResult);
    return PresetDialogFrame::showOn (host, std::move (dialog));
}
