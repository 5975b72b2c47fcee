#pragma once

// A rounded panel that stacks child items in one column, each with a fixed height, in an order
// given by string ids. It does not own its items: it adds them as children and places them.
// Message thread only.

#include "ui/theme/ThemeRefreshable.h"
#include "ui/widgets/RoundedPanelBase.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <vector>

class InnerColumnComponent : public RoundedPanelBase,
                             public Theme::ThemeRefreshable
{
public:
    static constexpr float cornerRadius = 15.0f;
    static constexpr float outlineThickness = 1.4f;
    static constexpr int defaultMargin = 5;
    static constexpr int defaultSpacing = 6;
    static constexpr int defaultItemHeight = 40;

    /** An id that gets twice the spacing after it. */
    static constexpr const char* doubleGapId = "global_label";

    struct Settings
    {
        int margin = defaultMargin;
        int spacing = defaultSpacing;
        int itemHeight = defaultItemHeight;
        bool stackFromTop = false;
    };

    /** Where an item goes: its index in the order of addition, and its bounds. */
    struct Placement
    {
        int item = 0;
        juce::Rectangle<int> bounds;
    };

    /** The column's layout in a width x height area for items with these ids and heights (in order
        of addition) and a display order (empty: all items from the bottom up, last added first).
        Items the order does not name are not placed; ids the order names that no item has are
        skipped without a gap. */
    static std::vector<Placement> layoutFor (int width,
                                             int height,
                                             const Settings& settings,
                                             const juce::StringArray& ids,
                                             const std::vector<int>& heights,
                                             const juce::StringArray& order);

    InnerColumnComponent();
    ~InnerColumnComponent() override;

    /** Shows the component, adds it as a child on top, and places it in the column. */
    void addItem (juce::Component* component, const juce::String& id, int height);

    /** The same with the column's item height; a null component is ignored. */
    void addItem (juce::Component* component, const juce::String& id);

    void setOrder (const juce::StringArray& ids);

    // Each setter lays the column out again.
    void setMargin (int margin);
    void setSpacing (int spacing);
    void setItemHeight (int height);
    void setStackFromTop (bool fromTop);
    /** Gives every item added so far this height (the item height of later addItem calls stays). */
    void setHeightOfAllItems (int height);

    const Settings& getSettings() const noexcept { return settings; }

    void resized() override;
    void refreshTheme() override { repaint(); }

private:
    // Weak: an item its owner deletes first is skipped rather than touched.
    std::vector<juce::Component::SafePointer<juce::Component>> items;
    juce::StringArray itemIds;
    std::vector<int> itemHeights;
    juce::StringArray order;
    Settings settings;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (InnerColumnComponent)
};
