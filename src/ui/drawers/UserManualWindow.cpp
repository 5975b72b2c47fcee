/*
 * Builds the manual window round a dialog that starts in English; showUserManual switches it to
 * the asked language before the window is first shown, so the English start is not seen.
 */
#include "ui/drawers/UserManualWindow.h"

#include "ui/drawers/UserManualDialog.h"
#include "ui/theme/PaletteColours.h"

namespace
{
constexpr int manualWindowWidth = 1000;
constexpr int manualWindowHeight = 700;
} // namespace

UserManualWindow::UserManualWindow()
    : juce::DocumentWindow ("Velmora Trueform EQ - User Manual",
                            Palette::get (Palette::background),
                            juce::DocumentWindow::minimiseButton | juce::DocumentWindow::maximiseButton | juce::DocumentWindow::closeButton,
                            true)
{
    setContentOwned (new UserManualDialog ("en"), true);
    setResizable (true, true);
    setUsingNativeTitleBar (true);
    centreWithSize (manualWindowWidth, manualWindowHeight);
    setResizeLimits (800, 600, 1400, 1000);
    // Puts the present bounds through the limits just set, so the first size obeys them too; 1000
    // x 700 already fits.
    if (auto* limits = getConstrainer())
        limits->setBoundsForComponent (this, getBounds(), false, false, false, false);
}

void UserManualWindow::closeButtonPressed()
{
    // The window must come from new, and nothing may touch a member after this line.
    delete this;
}

UserManualDialog* UserManualWindow::getDialog() const
{
    return dynamic_cast<UserManualDialog*> (getContentComponent());
}

UserManualWindow* showUserManual (const juce::String& code)
{
    auto* window = new UserManualWindow();
    if (auto* dialog = window->getDialog())
        dialog->selectManualLanguage (code);
    window->setVisible (true);
    window->toFront (true);
    return window;
}
