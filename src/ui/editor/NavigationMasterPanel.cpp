/*
 * Holds the navigation rail, stretched over the whole panel, and keeps the window button panel
 * closed and hidden. setPanels hands both over, and resized then restores this arrangement on each
 * layout.
 */
#include "ui/editor/NavigationMasterPanel.h"

#include "ui/editor/NavigationPanel.h"
#include "ui/editor/WindowButtonPanel.h"

NavigationMasterPanel::NavigationMasterPanel()
    : RoundedPanelBase (15.0f)
{
    setBorderThickness (1.4f);
}

void NavigationMasterPanel::setPanels (NavigationPanel* navigationPanel, WindowButtonPanel* windowButtonPanel)
{
    // Both are kept as plain pointers and not owned, so they must outlive this panel or be
    // replaced by null.
    navigation = navigationPanel;
    windowButtons = windowButtonPanel;

    if (navigation != nullptr && navigation->getParentComponent() != this)
        addAndMakeVisible (navigation);

    if (windowButtons != nullptr)
    {
        windowButtons->closePopup();
        windowButtons->setVisible (false);
    }
}

void NavigationMasterPanel::closeWindowButtons()
{
    if (windowButtons != nullptr)
    {
        windowButtons->closePopup();
        windowButtons->setVisible (false);
    }
    // Called directly because hiding a panel does not change this one's bounds.
    resized();
}

int NavigationMasterPanel::getPreferredWidth() const noexcept
{
    return navigation != nullptr ? 180 : 0;
}

void NavigationMasterPanel::resized()
{
    if (navigation != nullptr)
    {
        navigation->setBounds (0, 0, juce::jmax (getWidth(), 0), getHeight());
        navigation->setVisible (true);
    }
    if (windowButtons != nullptr)
        windowButtons->setVisible (false);
}

void NavigationMasterPanel::refreshTheme()
{
    // The theme walk reaches the rail itself.
    repaint();
}
