#pragma once

// One row of the general settings drawer: a rounded, outlined card with a chevron, a title, an
// optional control (drop-down or button) in its 40 px header and a description that unfolds below
// the header when the card is clicked outside its control. The card only shows the control: its
// owner owns it and detaches it (setControl (nullptr)) before deleting it or the card.
// Message thread only.

#include "ui/drawers/SettingDescriptionLabel.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

class SettingCard : public juce::Component
{
public:
    static constexpr int headerHeight = 40;
    static constexpr int sideMargin = 10;
    static constexpr int chevronWidth = 20;
    static constexpr int controlHeight = 30;
    static constexpr int controlTitleGap = 8;
    static constexpr int bottomMargin = 10;
    static constexpr int defaultControlWidth = 150;
    static constexpr float titleFontHeight = 12.0f;
    static constexpr float titleAlpha = 0.82f;
    static constexpr float descriptionAlpha = 0.62f;
    static constexpr float restingFillAlpha = 0.05f;
    static constexpr float hoverFillAlpha = 0.085f;
    static constexpr float expandedOutlineAlpha = 0.22f;
    static constexpr float collapsedOutlineAlpha = 0.14f;

    SettingCard();
    ~SettingCard() override;

    /** Shows this control in the header (null: none). Never takes ownership. */
    void setControl (juce::Component* newControl);
    juce::Component* getControl() const noexcept { return control; }

    void setControlWidth (int width);
    void setControlOnLeft (bool onLeft);

    bool isExpanded() const noexcept { return expanded; }

    /** Title and description colours from the palette's text colour; the owner calls it again
        after every theme change. */
    void applyColours();

    /** The body's fill alpha for the pointer where it is now: lighter over the card, but not
        over its control. */
    float currentFillAlpha() const;

    void mouseMove (const juce::MouseEvent&) override { repaint(); }
    void mouseEnter (const juce::MouseEvent&) override { repaint(); }
    void mouseExit (const juce::MouseEvent&) override { repaint(); }
    void mouseDown (const juce::MouseEvent&) override;
    void parentHierarchyChanged() override;
    void paint (juce::Graphics&) override;
    void resized() override;

    /** Called after a click has folded or unfolded the card. */
    std::function<void()> onExpandedChanged;

    juce::Label titleLabel;
    SettingDescriptionLabel descriptionLabel;

private:
    /** The palette text colour as it reads on the card over the drawer. */
    juce::Colour inkColour (float alpha) const;

    juce::Component* control = nullptr;
    int controlWidth = defaultControlWidth;
    bool controlOnLeft = false;
    bool expanded = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (SettingCard)
};
