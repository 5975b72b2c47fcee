#pragma once

// The kit's labelled knob: a rotary slider drawn with a thick arc track, a value arc and a thumb
// dot, an editable readout over the knob's centre and a title under it whose size and line breaks
// are fitted to the room it gets. Owners attach the slider to a parameter themselves.
// Message thread only.

#include "ui/theme/ThemeRefreshable.h"
#include "ui/widgets/ScrollAwareSlider.h"

#include <juce_gui_basics/juce_gui_basics.h>

class RotaryKnobContainer : public juce::Component,
                            public juce::SettableTooltipClient,
                            public Theme::ThemeRefreshable,
                            private juce::Slider::Listener
{
public:
    struct TitleFit
    {
        float fontHeight = 14.0f;
        bool twoLines = false;
        juce::String firstLine;
        juce::String secondLine;
    };

    class RotaryKnobLookAndFeel : public juce::LookAndFeel_V4
    {
    public:
        explicit RotaryKnobLookAndFeel (RotaryKnobContainer& owner);
        void drawRotarySlider (juce::Graphics&, int x, int y, int width, int height, float sliderPosProportional, float rotaryStartAngle, float rotaryEndAngle, juce::Slider&) override;

    private:
        RotaryKnobContainer& owner;
    };

    static std::unique_ptr<RotaryKnobLookAndFeel> createRotaryKnobLookAndFeel (RotaryKnobContainer& owner);

    /** The editable readout over the knob's centre. It hands presses, drags and the wheel to the
        knob, so the number can be turned like the ring; a click without a drag, or a double
        click, still opens its text entry. */
    class Readout : public juce::Label
    {
    public:
        Readout (const juce::String& name, juce::Slider& knob);

        void mouseDown (const juce::MouseEvent&) override;
        void mouseDrag (const juce::MouseEvent&) override;
        void mouseUp (const juce::MouseEvent&) override;
        void mouseWheelMove (const juce::MouseEvent&, const juce::MouseWheelDetails&) override;

    private:
        juce::Slider& knob;
    };

    explicit RotaryKnobContainer (const juce::String& title);
    ~RotaryKnobContainer() override;

    void setRange (double minimum, double maximum, double interval);
    void setNumDecimalPlaces (int decimals);
    void setValueSuffix (const juce::String& suffix);
    void enableBipolar();
    void setTitleText (const juce::String& title);
    void updateValueLabel();
    void setKnobBounds (int x, int y, int width, int height);
    void setKnobBounds (juce::Rectangle<int> bounds) { setKnobBounds (bounds.getX(), bounds.getY(), bounds.getWidth(), bounds.getHeight()); }

    /** The readout text of a value. */
    juce::String formatValue (double value) const;

    /** Font height and line split of a title for a width and a height limit. */
    TitleFit computeTitleFit (const juce::String& title, float maxWidth, float maxHeight) const;

    /** The readout's handler for a committed edit. */
    void readoutEdited();

    ScrollAwareSlider& getSlider() noexcept { return slider; }
    juce::Label& getTitleLabel() noexcept { return titleLabel; }
    juce::Label& getValueLabel() noexcept { return valueLabel; }
    bool isBipolar() const noexcept { return bipolar; }
    float getScale() const noexcept { return scale; }

    void setTooltip (const juce::String& text) override;

    /** The title's and the readout's text colours, as painted: the palette's, or readable ones on
        the surface where the theme would swallow them. */
    static juce::Colour titleColour();
    static juce::Colour readoutColour();
    void refreshTheme() override;
    void paint (juce::Graphics&) override;
    void resized() override;

private:
    void sliderValueChanged (juce::Slider*) override;
    void setupSlider();
    void setupKnobLabel();
    void setupValueLabel();
    void applyLabelColours();
    void syncTitleColour();
    void syncValueLabelColours();
    void fitTitleLabel();

    std::unique_ptr<RotaryKnobLookAndFeel> lookAndFeel;
    juce::Label titleLabel;
    juce::String titleText;
    ScrollAwareSlider slider;
    Readout valueLabel;
    juce::String valueSuffix;
    int numDecimalPlaces = 1;
    bool bipolar = false;
    bool showPlusSign = false;
    int knobSize = 100;
    int titleHeight = 20;
    float scale = 1.0f;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (RotaryKnobContainer)
};
