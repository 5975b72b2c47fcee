#pragma once

// The rounded panel of the main editor's left column: it hosts the navigation rail, which fills
// it, and keeps the window-button panel (not its child) closed and hidden. The main editor owns
// both panels and destroys them first. Message thread only.

#include "ui/theme/ThemeRefreshable.h"
#include "ui/widgets/RoundedPanelBase.h"

class NavigationPanel;
class WindowButtonPanel;

class NavigationMasterPanel : public RoundedPanelBase,
                              public Theme::ThemeRefreshable
{
public:
    NavigationMasterPanel();

    /** Takes the rail as a visible child; closes and hides the window-button panel. */
    void setPanels (NavigationPanel* navigationPanel, WindowButtonPanel* windowButtonPanel);

    /** Closes the window-button panel's popup, hides the panel and lays out again. */
    void closeWindowButtons();

    /** The width of the editor's left column: 180 with a rail, else 0. */
    int getPreferredWidth() const noexcept;

    void resized() override;
    void refreshTheme() override;

private:
    NavigationPanel* navigation = nullptr;
    WindowButtonPanel* windowButtons = nullptr;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (NavigationMasterPanel)
};
