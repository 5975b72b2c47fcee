#pragma once

// The panel of the main editor's left column that holds the navigation rail and keeps the
// window-button panel closed and hidden. This version draws nothing yet.

#include <juce_gui_basics/juce_gui_basics.h>

class NavigationPanel;
class WindowButtonPanel;

class NavigationMasterPanel : public juce::Component
{
public:
    NavigationMasterPanel() = default;

    /** Takes the rail as a visible child; closes and hides the window-button panel. */
    void setPanels (NavigationPanel* navigationPanel, WindowButtonPanel* windowButtonPanel);

    /** Closes the window-button panel's popup, hides the panel and lays out again. */
    void closeWindowButtons();

    /** The width of the editor's left column: 180 with a rail, else 0. */
    int getPreferredWidth() const noexcept;

    void resized() override;

private:
    NavigationPanel* navigation = nullptr;
    WindowButtonPanel* windowButtons = nullptr;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (NavigationMasterPanel)
};
