#pragma once

// The top bar's preset selector: one pill showing the current preset's label in capitals (as a
// marquee when too long), with a menu toggle and up/down chevrons on its left and up to seven
// action buttons (slots A to D, copy, undo, redo) on its right. A click on any part is handled by
// the part and never presses the button. Message thread only; the marquee runs on its own timer.

#include "KitColours.h"
#include "Marquee.h"
#include "ui/theme/ThemeRefreshable.h"

#include <array>
#include <functional>

class HorizontalButtonWDualToggle : public juce::Button,
                                    public Theme::ThemeRefreshable,
                                    private juce::Timer
{
public:
    enum ProductStateActionButton
    {
        slotA = 0,
        slotB = 1,
        slotC = 2,
        slotD = 3,
        copy = 4,
        undo = 5,
        redo = 6
    };

    static constexpr int actionCount = 7;
    static constexpr int slotCount = 4;
    static constexpr int menuPart = 0;
    static constexpr int upPart = 1;
    static constexpr int downPart = 2;
    static constexpr int firstActionPart = 10;
    static constexpr int noPart = -1;

    explicit HorizontalButtonWDualToggle (const juce::String& name);
    ~HorizontalButtonWDualToggle() override;

    void setDefaultIcons();
    void setMenuToggleOn (bool on, bool notify);
    void setUpToggleOn (bool on, bool notify);
    void setDownToggleOn (bool on, bool notify);
    void setSlotHasContent (int slot, bool has);
    void setActionTooltip (int index, const juce::String& tip);
    void setUpTooltip (const juce::String& tip) { upTooltip = tip; }
    void setDownTooltip (const juce::String& tip) { downTooltip = tip; }
    void setMenuTooltip (const juce::String& tip) { menuTooltip = tip; }
    void setFontHeight (float height);
    void setTextBox (juce::Rectangle<int> box);

    void setMenuToggleVisible (bool visible);
    void setUpToggleVisible (bool visible);
    void setDownToggleVisible (bool visible);
    void setActionRowVisible (bool visible);
    void setActionPresent (int index, bool present);
    void setCopyArmed (bool armed);
    void setActiveSlot (int slot);
    void setTextDimmed (bool dimmed);
    void setSelectedAsText (bool asText);

    bool isMenuToggleOn() const noexcept { return menuToggleOn; }
    bool isUpToggleOn() const noexcept { return upToggleOn; }
    bool isDownToggleOn() const noexcept { return downToggleOn; }
    bool getSlotHasContent (int slot) const noexcept { return slot >= 0 && slot < slotCount && slotHasContent[(size_t) slot]; }
    juce::String getActionTooltip (int index) const { return index >= 0 && index < actionCount ? actionTooltips[(size_t) index] : juce::String(); }
    juce::Rectangle<int> getTextBox() const noexcept { return textBox; }
    juce::Rectangle<float> getActionBounds (int index) const noexcept { return actionBounds[(size_t) index]; }
    juce::Rectangle<float> getMenuBounds() const noexcept { return menuBounds; }
    juce::Rectangle<float> getUpBounds() const noexcept { return upBounds; }
    juce::Rectangle<float> getDownBounds() const noexcept { return downBounds; }
    const MarqueeState& getMarquee() const noexcept { return marquee; }
    bool isMarqueeTimerRunning() const noexcept { return isTimerRunning(); }
    int getHoveredPart() const noexcept { return hoveredPart; }

    /** Which part lies under a point: menu 0, up 1, down 2, action i as 10 + i, else -1. */
    int partAt (juce::Point<float> position) const noexcept;

    /** The label colour for the body's state (dimmed while setTextDimmed), as painted. */
    juce::Colour labelColour (bool bodyHovered) const;

    /** A toggle's or action button's glyph colour, as painted: on its own disc (withCircle) or on
        the body in its state. */
    juce::Colour glyphColour (bool on, bool hovered, bool withCircle, bool bodyHovered) const;

    /** A slot letter's colour (slot 0..3), as painted on the body in its state. */
    juce::Colour slotLetterColour (int slot, bool hovered, bool bodyHovered) const;

    /** Lays the parts out for the current size, as painting does (parts exist only after it). */
    void layoutParts();

    /** One marquee tick, as the timer runs it. */
    void tick() { timerCallback(); }

    juce::String getTooltip() override;
    void refreshTheme() override;
    void mouseMove (const juce::MouseEvent&) override;
    void mouseExit (const juce::MouseEvent&) override;
    void mouseDown (const juce::MouseEvent&) override;
    void mouseUp (const juce::MouseEvent&) override;
    void visibilityChanged() override;
    void parentHierarchyChanged() override;
    bool hitTest (int x, int y) override;
    void paintButton (juce::Graphics&, bool shouldDrawButtonAsHighlighted, bool shouldDrawButtonAsDown) override;

    std::function<void (bool)> onUpToggle;
    std::function<void (bool)> onDownToggle;
    std::function<void (bool)> onMenuToggle;
    std::function<void (ProductStateActionButton)> onActionButton;

private:
    template <typename T>
    void setAndRepaint (T& field, T value)
    {
        field = value;
        repaint();
    }

    void timerCallback() override;
    void updateTextMetrics();
    void updateMarqueeActivation();
    void updateMarqueeTimer();
    void setPartState (bool& state, bool on, bool notify, const std::function<void (bool)>& callback);
    bool overAnyPart (juce::Point<float> position) const noexcept;
    void paintToggleGlyph (juce::Graphics&, juce::Rectangle<float> bounds, bool on, const juce::Drawable* drawable, bool hovered, float idleInset, float activeInset, bool withCircle, float yOffset, bool bodyHovered);
    void paintActionButton (juce::Graphics&, int index, juce::Rectangle<float> bounds, const juce::Drawable* drawable, bool hovered, bool bodyHovered);
    Readable::Fill bodyFill (bool bodyHovered) const;

    float fontHeight = 14.0f;
    bool selectedAsText = false;
    bool upToggleVisible = false, upToggleOn = false;
    bool downToggleVisible = false, downToggleOn = false;
    bool menuToggleVisible = false, menuToggleOn = false;
    juce::Rectangle<float> upBounds, downBounds, menuBounds;
    std::unique_ptr<juce::Drawable> upIcon, downIcon, menuIcon;
    juce::String upIconSvg, downIconSvg, menuIconSvg;
    bool actionRowVisible = false;
    bool copyArmed = false;
    bool textDimmed = false;
    int activeSlot = -1;
    std::array<juce::Rectangle<float>, actionCount> actionBounds;
    std::array<bool, actionCount> actionPresent;
    std::array<std::unique_ptr<juce::Drawable>, actionCount> actionIcons;
    std::array<juce::String, actionCount> actionIconSvgs;
    std::array<bool, slotCount> slotHasContent{};
    std::array<juce::String, actionCount> actionTooltips;
    juce::String upTooltip, downTooltip, menuTooltip;
    int hoveredPart = noPart;
    MarqueeState marquee;
    juce::String lastText;
    juce::String displayText;
    float lastFontHeight = 0.0f;
    juce::Rectangle<int> textBox;
    juce::Font textFont;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (HorizontalButtonWDualToggle)
};
