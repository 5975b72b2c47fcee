#pragma once

// The colour panel's rows, each editing one field of the theme seeds: a seed colour (hex field and
// a swatch that opens the picker), a pastel amount (0..100 %), a bipolar backing amount
// (-100..+100 %) and the panel-backing switch. Rows only report values; the panel turns each
// report into a theme edit. Values the panel writes never call the callbacks. Message thread only.

#include "ui/theme/ColorPanel.h"
#include "ui/widgets/ScrollAwareSlider.h"
#include "ui/widgets/ScrollingNameLabel.h"

/** Name and description labels, the shared body and the shared layout of every row. */
class ColorPanel::RowBase : public juce::Component
{
public:
    static constexpr int innerInsetX = 10;
    static constexpr int innerInsetY = 8;
    static constexpr int controlHeight = 28;
    static constexpr int nameHeight = 22;
    static constexpr int partGap = 10;

    RowBase();

    void setTexts (const juce::String& name, const juce::String& description);
    void paint (juce::Graphics&) override;

    /** Re-reads the palette for the labels (and, in subclasses, the controls) and repaints. */
    virtual void refreshThemeColours();

    /** What lies behind the row's texts: the row's own body or its card, over the panel's surface. */
    Readable::Fill rowFill() const;

    juce::Label nameLabel;
    /** Long descriptions (narrow rows, long translations) scroll rather than being cut. */
    ScrollingNameLabel descriptionLabel;

protected:
    /** Inner area of the row: (10, 8, w - 20, h - 16), never negative. */
    juce::Rectangle<int> innerArea() const;

    /** A strip of the control height, vertically centred in the inner area. */
    static juce::Rectangle<int> centredStrip (juce::Rectangle<int> column, int innerTop, int innerHeight);

    /** Places the labels in what is left of the inner area. */
    void placeLabels (juce::Rectangle<int> left);

    ColorPanel* owningPanel() const;
};

class ColorPanel::ColourRow : public RowBase
{
public:
    static constexpr int swatchWidth = 38;
    static constexpr int editorWidth = 100;
    static constexpr int maximumHexCharacters = 9;

    ColourRow();
    ~ColourRow() override;

    /** Stores the colour (made opaque), shows it in the field and on the swatch, and reports it
        when notify is set. */
    void setRowColour (juce::Colour colour, bool notify);
    juce::Colour getRowColour() const noexcept { return colour; }

    void applyContrastColours();
    void commitHexText();
    void refreshThemeColours() override { applyContrastColours(); }
    void resized() override;

    /** The hex text colour for a swatch colour: light below a brightness of 0.55, else dark. */
    static juce::Colour contrastColourFor (juce::Colour swatch);

    /** √(0.241 r² + 0.691 g² + 0.068 b²) with the channels in 0..1. */
    static float perceivedBrightness (juce::Colour colour);

    std::function<void (juce::Colour)> onColourChanged;
    juce::TextEditor hexEditor;
    juce::TextButton swatch;

private:
    juce::Colour colour;
};

class ColorPanel::PastelRow : public RowBase
{
public:
    PastelRow();
    ~PastelRow() override;

    /** Writes the amount without reporting it (limited to the row's range). */
    void setAmount (float newAmount);
    float getAmount() const noexcept { return amount; }

    void updateValueLabel();
    void refreshThemeColours() override;
    void resized() override;

    std::function<void (float)> onValueChanged;
    juce::Label valueLabel;
    /** Inside the scrolling panel it takes the wheel only once clicked. */
    ScrollAwareSlider slider;

protected:
    PastelRow (bool bipolar);

    /** Text of a percentage as the row shows it. */
    virtual juce::String formatPercent (int percent) const;

    int valueLabelWidth() const noexcept { return bipolarRange ? 48 : 42; }

private:
    bool bipolarRange = false;
    float amount = 0.0f;
};

class ColorPanel::BipolarPastelRow : public PastelRow
{
public:
    BipolarPastelRow();

protected:
    juce::String formatPercent (int percent) const override;
};

class ColorPanel::ToggleRow : public RowBase
{
public:
    static constexpr int buttonWidth = 86;

    ToggleRow();
    ~ToggleRow() override;

    /** Writes the switch without reporting it. */
    void setOn (bool shouldBeOn);
    bool getOn() const noexcept { return isOn; }

    void updateToggleText();
    void refreshThemeColours() override;
    void resized() override;

    std::function<void (bool)> onToggled;
    juce::TextButton toggleButton;

private:
    bool isOn = false;
};

/** The colour picker box a swatch opens: a colour selector without alpha and a close button. */
class ColorPanel::ColourPickerCallout : public juce::Component,
                                       public juce::ChangeListener
{
public:
    static constexpr int defaultWidth = 280;
    static constexpr int defaultHeight = 350;

    ColourPickerCallout (juce::Colour initial, std::function<void (juce::Colour)> callback);
    ~ColourPickerCallout() override;

    void paint (juce::Graphics&) override;
    void resized() override;
    void changeListenerCallback (juce::ChangeBroadcaster*) override;

    std::function<void()> onClose;
    juce::ColourSelector selector;
    juce::TextButton closeButton;
    std::function<void (juce::Colour)> onColourChanged;
};

/** Paints the panel's own body (and the picker's): a black rounded fill, a soft centre glow and a
    gradient rim. */
void paintColourPanelBody (juce::Graphics& g, int width, int height);

/** What the own body shows beneath an ink. */
Readable::Fill colourPanelBodyFill();
