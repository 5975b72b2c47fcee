#pragma once

// The look-and-feel panels install on themselves so that stock JUCE controls (sliders, toggle
// buttons, tick boxes, text buttons, scroll bars, combo boxes, menus, tooltips) share the product's
// flat, accent-coloured style. The colour ids are copied from the palette at construction; the
// drawing methods read the palette on every call. Message thread only.

#include <juce_gui_basics/juce_gui_basics.h>

class DozEzoLookAndFeel : public juce::LookAndFeel_V4
{
public:
    DozEzoLookAndFeel();

    void drawScrollbar (juce::Graphics&, juce::ScrollBar&, int x, int y, int width, int height, bool isScrollbarVertical, int thumbStartPosition, int thumbSize, bool isMouseOver, bool isMouseDown) override;

    juce::Font getTextButtonFont (juce::TextButton&, int buttonHeight) override;
    void drawToggleButton (juce::Graphics&, juce::ToggleButton&, bool shouldDrawButtonAsHighlighted, bool shouldDrawButtonAsDown) override;
    void drawTickBox (juce::Graphics&, juce::Component&, float x, float y, float w, float h, bool ticked, bool isEnabled, bool shouldDrawButtonAsHighlighted, bool shouldDrawButtonAsDown) override;

    void drawLinearSlider (juce::Graphics&, int x, int y, int width, int height, float sliderPos, float minSliderPos, float maxSliderPos, juce::Slider::SliderStyle, juce::Slider&) override;
    void drawRotarySlider (juce::Graphics&, int x, int y, int width, int height, float sliderPosProportional, float rotaryStartAngle, float rotaryEndAngle, juce::Slider&) override;

    /** The font of the level meters' numeric readouts. */
    juce::Font getMeterFont() const { return meterFont; }

    // Stock labels, combo boxes and menus draw Japanese text in the Japanese face.
    juce::Font getLabelFont (juce::Label&) override;
    juce::Font getComboBoxFont (juce::ComboBox&) override;
    juce::Font getPopupMenuFont() override;

    /** The accent of value lines and arcs, readable on the surface around the slider. */
    static juce::Colour valueColour();

    /** The accent of a ticked box's outline and tick, readable on the surface. */
    static juce::Colour tickColour();

    /** Sliders inside a panel named "…Control…" (but not "…Pass…") draw the large track. */
    static bool isLargeSlider (const juce::Slider& slider);

    static constexpr float textButtonFontHeight = 18.0f;
    static constexpr float meterFontHeight = 18.0f;
    static constexpr juce::uint32 sliderTrackGrey = 0xFF666666;
    static constexpr juce::uint32 thumbFace = 0xFFF5F5F5;
    static constexpr juce::uint32 thumbRim = 0xFFA6A6A6;
    static constexpr juce::uint32 menuHighlight = 0xFFA6DBFF;

private:
    juce::Font textButtonFont;
    juce::Font meterFont;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (DozEzoLookAndFeel)
};
