#pragma once

// One graph in a graph panel: a rounded tile with a header row (title, LOCK, OPEN and "X") above
// the hosted analyser. Dragging the title moves the graph; LOCK, OPEN and "X" report to the panel
// through the tile's callbacks. Message thread.

#include "ui/graphs/GraphPanel.h"
#include "ui/widgets/HorizontalButton.h"

class GraphPanel::GraphTile : public RoundedPanelBase,
                              public Theme::ThemeRefreshable,
                              public juce::SettableTooltipClient // the title's tooltip: the label lets presses through
{
public:
    static constexpr float titleFontHeight = 12.0f;
    static constexpr float buttonFontHeight = 10.0f;
    /** A press turns into a drag once the mouse has moved this far. */
    static constexpr int dragThreshold = 4;
    static constexpr juce::uint8 lockOutlineAlpha = 0x59;

    GraphTile (int kind, const juce::String& titleText, std::unique_ptr<juce::Component> content);
    ~GraphTile() override;

    /** Sets the title and re-translates the header texts and tooltips. */
    void setTitle (const juce::String& titleText);
    void setLocked (bool shouldBeLocked);
    bool isLocked() const noexcept { return locked; }
    int getKind() const noexcept { return kind; }
    juce::Component* getContent() const noexcept { return content.get(); }

    std::function<void()> onOpenInWindow;
    std::function<void()> onRemove;
    std::function<void (bool)> onLockToggled;
    std::function<void()> onDragStart;
    std::function<void (juce::Point<int>)> onDragMove;
    std::function<void (juce::Point<int>)> onDragEnd;

    void mouseMove (const juce::MouseEvent& e) override;
    void mouseDown (const juce::MouseEvent& e) override;
    void mouseDrag (const juce::MouseEvent& e) override;
    void mouseUp (const juce::MouseEvent& e) override;
    void resized() override;
    void paintOverlay (juce::Graphics& g) override;
    void refreshTheme() override;
    void alphaChanged() override;

    // Reachable for tests.
    const juce::Label& getTitleLabel() const noexcept { return title; }
    HorizontalButton& getLockButton() noexcept { return *lockButton; }
    HorizontalButton& getOpenButton() noexcept { return *openButton; }
    HorizontalButton& getRemoveButton() noexcept { return *removeButton; }
    bool isHeaderArmed() const noexcept { return headerArmed; }
    bool hasDragStarted() const noexcept { return dragStarted; }

private:
    void applyTitleColour();

    const int kind;
    juce::Label title;
    std::unique_ptr<HorizontalButton> lockButton, openButton, removeButton;
    std::unique_ptr<juce::Component> content;
    bool locked = false;
    bool headerArmed = false;
    bool dragStarted = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (GraphTile)
};

/** The marker of where a dragged tile would land: the primary text colour when the drop is
    allowed, red when it is not. Never takes mouse clicks. */
class GraphPanel::DropIndicator : public juce::Component
{
public:
    static constexpr juce::uint32 invalidColour = 0xFFE05555;
    static constexpr juce::uint8 fillAlpha = 0x38;
    static constexpr juce::uint8 outlineAlpha = 0xD9;

    DropIndicator();

    void setValid (bool isValid);
    bool isValid() const noexcept { return valid; }
    /** The marker's colour as painted (before its alphas). */
    juce::Colour markerColour() const;

    void paint (juce::Graphics& g) override;

private:
    bool valid = true;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (DropIndicator)
};
