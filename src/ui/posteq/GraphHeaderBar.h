#pragma once

// The strip at the top of the filter graph: on one 26-px row an 18 x 18 icon slot (where the owner
// places the plot's lock button), the data-type pill and the L and R channel chips. It draws
// nothing itself and lets clicks on its own area through to what lies beneath, so a control the
// owner puts in the icon slot stays clickable. Message thread.

#include "SegmentedPillControl.h"

#include "ui/theme/ThemeRefreshable.h"
#include "ui/widgets/HorizontalButton.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

class GraphHeaderBar : public juce::Component,
                       public Theme::ThemeRefreshable
{
public:
    /** Where the header's parts go; empty rectangles for parts not shown. */
    struct Layout
    {
        juce::Rectangle<int> icon, pill, leftChip, rightChip;
    };

    /** The header's layout in a W x H area for what is shown and the pill's ideal width. */
    static Layout layoutFor (int width, int height, bool showPill, bool showChannelChips, bool showIconSlot, int pillIdealWidth);

    GraphHeaderBar();
    ~GraphHeaderBar() override;

    /** Selects a segment of the pill without notifying anyone (clamped to its items). */
    void setSelectedSegment (int index);
    int getSelectedSegment() const noexcept { return selectedSegment; }

    /** Each of these lays the header out again. */
    void setShowPill (bool show);
    void setShowChannelChips (bool show);
    void setShowIconSlot (bool show);

    bool isPillShown() const noexcept { return showPill; }
    bool areChannelChipsShown() const noexcept { return showChannelChips; }
    bool isIconSlotShown() const noexcept { return showIconSlot; }

    /** The 18 x 18 slot for the owner's icon; empty when no slot is shown. */
    juce::Rectangle<int> getIconBounds() const noexcept { return iconBounds; }

    void resized() override;
    void refreshTheme() override;

    SegmentedPillControl pill;
    HorizontalButton leftChip{ "L" };
    HorizontalButton rightChip{ "R" };

    std::function<void (int)> onSegmentChanged;
    std::function<void (bool left, bool right)> onChannelsChanged;

    static constexpr int rowHeight = 26;
    static constexpr float chipFontHeight = 12.0f;

private:
    void reportChannels();

    bool showPill = true;
    bool showChannelChips = true;
    bool showIconSlot = true;
    int selectedSegment = 0;
    juce::Rectangle<int> iconBounds;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (GraphHeaderBar)
};
