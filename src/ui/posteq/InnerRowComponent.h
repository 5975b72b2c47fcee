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
    /** In a fitting row: the narrowest a cell is drawn before the row wraps, as a fraction of
        its width, and the gap between wrapped lines. */
    static constexpr float minimumCellScale = 0.75f;
    static constexpr int wrapLineGap = 8;

    /** One entry's cell for fitCells: knob cells keep their width, plain cells may narrow. */
    struct Cell
    {
        int width = 0, height = 0;
        bool narrows = true;
    };

    /** Where the cells of a fitting row go, in the order given: on one line at their own widths
        when they fit; else on one line with the plain cells narrowed alike when that keeps them
        at least minimumCellScale of their width; else wrapped onto as many lines as needed,
        each cell at its own width (at most the row's inner width). Lines start at the margin;
        the cells of a line are centred on its height and the lines together on the row's. */
    static std::vector<juce::Rectangle<int>> fitCells (const std::vector<Cell>& cells, int width, int height, int rowMargin, int cellSpacing);

    InnerRowComponent();
    ~InnerRowComponent() override;

    /** Takes the knob (a null one is ignored) into a 100 x 100 cell. */
    void addKnob (std::unique_ptr<RotaryKnobContainer> knob, const juce::String& id);
    /** Places a component owned elsewhere in a cell of its own size. */
    void addComponent (juce::Component* component, const juce::String& id, int cellWidth, int cellHeight);
    /** Places only the listed entries, in this order; an empty list means insertion order. */
    void setOrder (const juce::StringArray& ids);

    /** A fitting row narrows or wraps its entries rather than cutting them (fitCells); by default
        entries that find no room get what is left, down to nothing. */
    void setFitsEntriesToWidth (bool shouldFit);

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

    void layOutFitted();

    int margin = defaultMargin;
    int spacing = defaultSpacing;
    bool fitsEntries = false;
    std::vector<KnobEntry> knobs;
    std::vector<PlainEntry> plains;
    juce::StringArray order;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (InnerRowComponent)
};
