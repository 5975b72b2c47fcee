#pragma once

// A fixed-height row that places id-tagged entries left to right, each in a cell of its own width
// and height, centred vertically: knobs it owns and components owned elsewhere, in insertion
// order (knobs first) or in an explicit order of ids. Draws only its rounded base.
// Message thread only.

#include "ui/widgets/RoundedPanelBase.h"

#include <memory>
#include <vector>

class RotaryKnobContainer;

class InnerRowComponent : public RoundedPanelBase
{
public:
    static constexpr int defaultMargin = 5;
    static constexpr int defaultSpacing = 6;
    static constexpr int knobCellSize = 100;

    InnerRowComponent();
    ~InnerRowComponent() override;

    /** Takes the knob (a null one is ignored) into a 100 x 100 cell. */
    void addKnob (std::unique_ptr<RotaryKnobContainer> knob, const juce::String& id);
    /** Places a component owned elsewhere in a cell of its own size. */
    void addComponent (juce::Component* component, const juce::String& id, int cellWidth, int cellHeight);
    /** Places only the listed entries, in this order; an empty list means insertion order. */
    void setOrder (const juce::StringArray& ids);

    void setMargin (int newMargin);
    void setSpacing (int newSpacing);
    int getMargin() const noexcept { return margin; }
    int getSpacing() const noexcept { return spacing; }

    void resized() override;

private:
    struct KnobEntry
    {
        std::unique_ptr<RotaryKnobContainer> knob;
        juce::String id;
        int width = knobCellSize, height = knobCellSize;
    };

    struct PlainEntry
    {
        juce::Component* component = nullptr;
        juce::String id;
        int width = 0, height = 0;
    };

    int margin = defaultMargin;
    int spacing = defaultSpacing;
    std::vector<KnobEntry> knobs;
    std::vector<PlainEntry> plains;
    juce::StringArray order;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (InnerRowComponent)
};
