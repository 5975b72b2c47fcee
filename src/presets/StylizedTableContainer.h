#pragma once

// A themed rounded card around one table: it owns the table and gives it a look-and-feel of its
// own that colours the list, its header, scroll bars, cell labels and editors from the palette.
// The outline is a gradient stretched from the top-left to the bottom-right corner; it follows the
// theme until an owner hands in a gradient of its own. Message thread only.

#include "ui/theme/ThemeRefreshable.h"
#include "ui/widgets/ReadableColours.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>
#include <optional>

class StylizedTableContainer : public juce::Component,
                               public Theme::ThemeRefreshable
{
public:
    class StylizedTableLookAndFeel : public juce::LookAndFeel_V4
    {
    public:
        StylizedTableLookAndFeel();

        /** Re-reads body, header and text colours (and, when asked, the two outline colours) from
            the palette and re-applies the colour ids. */
        void readPaletteColours (bool includingOutline);

        /** Writes the table, header, editor and button colour ids from the current colours. */
        void applyTableColourIds();

        juce::Colour body, header, text, outlineStart, outlineEnd;

        /** What the card lies on (the editor's surface until its owner says otherwise). */
        Readable::Fill ground;
        float headerCornerRadius = 15.0f;
        float headerFontHeight = 14.0f;

        void drawScrollbar (juce::Graphics&, juce::ScrollBar&, int x, int y, int width, int height, bool isScrollbarVertical, int thumbStartPosition, int thumbSize, bool isMouseOver, bool isMouseDown) override;
        int getMinimumScrollbarThumbSize (juce::ScrollBar&) override;
        void drawLabel (juce::Graphics&, juce::Label&) override;
        void drawTableHeaderBackground (juce::Graphics&, juce::TableHeaderComponent&) override;
        void drawTableHeaderColumn (juce::Graphics&, juce::TableHeaderComponent&, const juce::String& columnName, int columnId, int width, int height, bool isMouseOver, bool isMouseDown, int columnFlags) override;

        /** The header's shape: rounded top corners (radius header corner - 1, at most half the
            size each way), square bottom. */
        juce::Path headerShape (float width, float height) const;

        /** Where a column title goes and how it is placed in a column of this size. */
        static juce::Rectangle<float> columnTitleArea (int width, int height);
        static juce::Justification columnTitleJustification (int columnFlags);

        /** The column titles' colour: the text colour at 0xB8, readable on the header. */
        juce::Colour columnTitleColour() const;

        /** What the rows, cells and header lie on: the list's body over the card's body over
            the ground. */
        Readable::Fill bodyFill() const;
    };

    StylizedTableContainer();
    ~StylizedTableContainer() override;

    /** Takes the table (an empty pointer only removes the current one). */
    void setTable (std::unique_ptr<juce::TableListBox> newTable);
    juce::TableListBox* getTable() const noexcept { return table.get(); }

    /** Stops the outline following the theme and draws it with this gradient's stops, stretched
        from corner to corner. */
    void setOutlineGradient (const juce::ColourGradient& gradient);

    /** The outline as it is painted at the current size. */
    juce::ColourGradient currentOutlineGradient() const;

    /** Tells the card what it lies on; its texts are chosen to read on its body over that. */
    void setGround (const Readable::Fill& ground);

    StylizedTableLookAndFeel& getTableLookAndFeel() noexcept { return *lookAndFeel; }
    const StylizedTableLookAndFeel& getTableLookAndFeel() const noexcept { return *lookAndFeel; }
    bool outlineFollowsTheme() const noexcept { return followsTheme; }
    float getCornerRadius() const noexcept { return cornerRadius; }
    float getOutlineWidth() const noexcept { return outlineWidth; }

    void paint (juce::Graphics&) override;
    void paintOverChildren (juce::Graphics&) override;
    void resized() override;
    void refreshTheme() override;

private:
    void detachTable();

    std::unique_ptr<StylizedTableLookAndFeel> lookAndFeel;
    std::unique_ptr<juce::TableListBox> table;
    float cornerRadius = 15.0f;
    float outlineWidth = 1.4f;
    std::optional<juce::ColourGradient> outlineGradient;
    bool followsTheme = true;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (StylizedTableContainer)
};
