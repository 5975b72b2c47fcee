#pragma once

// The strip at the top of a graph panel that shows its eight graph buttons: expanded, all of them
// in as many centred rows as the width needs; collapsed, one row of the buttons that are on, or
// the title when none is. A chevron switches between the two when the buttons need more than one
// row. The panel owns the buttons and handles their clicks; the bar only arranges them.
// Message thread, apart from localeChanged, which re-posts itself there.

#include "ui/locale/LocaleListener.h"
#include "ui/theme/ThemeRefreshable.h"
#include "ui/widgets/RoundedPanelBase.h"
#include "ui/widgets/ToggleIconButtonComponent.h"

#include <functional>
#include <memory>
#include <vector>

class GraphSelectorBar : public RoundedPanelBase,
                         public Theme::ThemeRefreshable,
                         public LocaleListener
{
public:
    static constexpr float labelFontHeight = 10.5f;

    GraphSelectorBar();
    ~GraphSelectorBar() override;

    /** Replaces the buttons (not owned); each becomes a visible child. */
    void setButtons (const std::vector<juce::Button*>& newButtons);

    /** A button that shows compactLabel whenever fullLabel does not fit it. */
    void setCompactLabel (juce::Button* button, const juce::String& fullLabel, const juce::String& compactLabel);

    void setCollapsed (bool shouldBeCollapsed);
    bool isCollapsed() const noexcept { return collapsed; }

    int preferredHeight (int width) const noexcept;

    /** Called after the chevron toggled the bar, with the new collapsed state. */
    std::function<void (bool)> onCollapsedChanged;

    void resized() override;
    void paintOverlay (juce::Graphics& g) override;
    void refreshTheme() override;
    void localeChanged() override;

    // Reachable for tests and the panel.
    ToggleIconButtonComponent& getChevron() noexcept { return *chevron; }
    const juce::Label& getTitle() const noexcept { return title; }
    int getNumButtons() const noexcept { return (int) buttons.size(); }

    static const char* const collapsedChevronSvg;
    static const char* const expandedChevronSvg;

private:
    struct CompactLabel
    {
        juce::Button* button = nullptr;
        juce::String fullLabel, compactLabel;
        bool applied = false;
        bool usingCompact = false;
    };

    void toggleFromChevron();
    void updateChevronIcon();
    void updateTitle();
    void applyTitleColour();
    void layoutCollapsedRow (juce::Rectangle<int> area);
    void layoutButtonRows (juce::Rectangle<int> area, int rows);
    void placeRow (const std::vector<juce::Button*>& rowButtons, const std::vector<juce::Rectangle<int>>& bounds);
    void applyCompactLabel (juce::Button& button);

    juce::Label title;
    std::vector<juce::Button*> buttons;
    std::vector<juce::Button*> shownButtons;
    std::vector<CompactLabel> compactLabels;
    std::unique_ptr<ToggleIconButtonComponent> chevron;
    bool collapsed = false;

    JUCE_DECLARE_WEAK_REFERENCEABLE (GraphSelectorBar)
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (GraphSelectorBar)
};
