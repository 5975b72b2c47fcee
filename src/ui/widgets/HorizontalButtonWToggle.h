#pragma once

// A pill push/selection button with a centred, auto-shrinking bold label, an optional leading
// icon and an optional small circular toggle at its right end. A click on the body acts as a
// button; a click on the toggle flips only the toggle and calls its callback. Message thread only.

#include "ui/theme/ThemeRefreshable.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

/** The largest height from startHeight down in 0.5 steps (above 9) at which the text in a bold
    font fits maxWidth; 9 when none does. */
float fitFontHeightToWidth (const juce::String& text, float maxWidth, float startHeight);

class HorizontalButtonWToggle : public juce::Button,
                                public Theme::ThemeRefreshable
{
public:
    static constexpr int powerToggle = 0;
    static constexpr int chevronToggle = 1;

    explicit HorizontalButtonWToggle (const juce::String& name);
    ~HorizontalButtonWToggle() override;

    void setStateTexts (const juce::String& offText, const juce::String& onText);
    void updateTextFromToggleState();
    void setIconSvg (const juce::String& svg);
    void setDefaultIcons();
    void setToggleOn (bool on, bool notify);
    void setChevronToggleOn (bool on, bool notify);
    void setFontHeight (float height);
    void setToggleVisible (bool visible);
    void setToggleKind (int kind);
    void setGlassStyle (bool glass);
    void setSelectedAsText (bool asText);
    void setRotation (float radians);

    bool isToggleOn() const noexcept { return toggleOn; }
    bool isToggleHovered() const noexcept { return toggleHovered; }
    juce::Rectangle<float> getToggleBounds() const noexcept { return toggleBounds; }
    float getFontHeight() const noexcept { return fontHeight; }

    /** The label and icon colour for the current state, as painted (readable on the body). */
    juce::Colour labelColour (bool hovered) const;

    /** The round toggle's icon colour for its current state, as painted. */
    juce::Colour toggleIconColour (bool hovered) const;

    /** Whether a point (component coordinates) lies on the toggle, as the mouse handlers test it. */
    bool isOnToggle (juce::Point<float> position) const noexcept;

    void refreshTheme() override;
    void mouseMove (const juce::MouseEvent&) override;
    void mouseExit (const juce::MouseEvent&) override;
    void mouseDown (const juce::MouseEvent&) override;
    void mouseUp (const juce::MouseEvent&) override;
    bool hitTest (int x, int y) override;
    void paintButton (juce::Graphics&, bool shouldDrawButtonAsHighlighted, bool shouldDrawButtonAsDown) override;

    std::function<void (bool)> onToggle;
    std::function<void (bool)> onChevronToggle;

private:
    juce::Point<float> unrotated (juce::Point<float> position) const noexcept;
    juce::Rectangle<float> drawingFrame() const noexcept;
    void flipToggle();
    void paintToggle (juce::Graphics&, bool highlighted);
    void paintLabel (juce::Graphics&, juce::Rectangle<float> frame, float labelX, float labelWidth, juce::Colour colour);

    juce::String onText, offText;
    float fontHeight = 16.0f;
    bool selectedAsText = false;
    bool glassStyle = false;
    float rotation = 0.0f;
    int toggleKind = powerToggle;
    bool toggleVisible = false;
    bool toggleOn = false;
    bool toggleHovered = false;
    juce::Rectangle<float> toggleBounds;
    std::unique_ptr<juce::Drawable> powerIcon, chevronIcon, icon;
    juce::String powerIconSvg, chevronIconSvg, iconSvg;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (HorizontalButtonWToggle)
};
