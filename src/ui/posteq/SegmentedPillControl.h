#pragma once

// A pill-shaped selector of text segments: one selected segment in the accent gradient, a hover
// highlight, thin separators between unselected neighbours and a gradient outline. The segments
// take their text's width plus padding and share any spare width equally; when the pill is too
// narrow they shrink in proportion and their texts narrow, then cut. Message thread.

#include "ui/theme/ThemeRefreshable.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <vector>

class SegmentedPillControl : public juce::Component,
                             public juce::SettableTooltipClient,
                             public Theme::ThemeRefreshable
{
public:
    SegmentedPillControl();

    /** Replaces the items; the selection is clamped to them. */
    void setItems (const juce::StringArray& items);
    const juce::StringArray& getItems() const noexcept { return items; }

    /** Selects a segment (clamped to the items); calls onChange only when notify is set and the
        selection changed. */
    void setSelectedIndex (int index, bool notify);
    int getSelectedIndex() const noexcept { return selectedIndex; }
    int getHoverIndex() const noexcept { return hoverIndex; }

    /** The width at which every text has its padding: text width (rounded up) plus 2 x 14 each. */
    int getIdealWidth() const;

    std::vector<juce::Rectangle<float>> getSegmentBounds() const;

    /** The segment under a point (left and top edges inside, right and bottom outside), or -1. */
    int getSegmentAt (juce::Point<float> position) const;

    /** The rule of getSegmentBounds for given base widths in a W x H pill. */
    static std::vector<juce::Rectangle<float>> segmentBoundsFor (const std::vector<int>& baseWidths, float width, float height);

    /** The bold font the texts are measured and drawn in. */
    juce::Font textFont() const;

    void mouseMove (const juce::MouseEvent&) override;
    void mouseExit (const juce::MouseEvent&) override;
    void mouseDown (const juce::MouseEvent&) override;
    void paint (juce::Graphics&) override;
    void refreshTheme() override { repaint(); }

    std::function<void (int)> onChange;

    static constexpr float fontHeight = 13.0f;
    static constexpr int segmentPadding = 14;
    static constexpr float minimumTextScale = 0.8f;

private:
    std::vector<int> baseWidths() const;
    int clampIndex (int index) const noexcept;
    bool enabledWithParent() const;
    void setHoverIndex (int index);

    juce::StringArray items;
    int selectedIndex = 0;
    int hoverIndex = -1;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (SegmentedPillControl)
};
