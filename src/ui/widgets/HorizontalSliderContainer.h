#pragma once

// The kit's labelled horizontal slider: a pill-shaped linear slider (with a centre-out fill for
// bipolar values), an optional round icon box at either end, an optional title under it, a value
// readout laid over it and direct numeric entry on double-click. Inside a scrolling viewport a
// drag on it moves the slider, not the page, and the wheel scrolls the page unless the slider was
// clicked first. Message thread only.

#include "ui/theme/ThemeRefreshable.h"
#include "ui/widgets/ScrollAwareSlider.h"

#include <juce_audio_processors/juce_audio_processors.h>
#include <juce_gui_basics/juce_gui_basics.h>

class HorizontalSliderContainer : public juce::Component,
                                  public juce::SettableTooltipClient,
                                  public Theme::ThemeRefreshable,
                                  private juce::Slider::Listener
{
public:
    static constexpr int noIcon = 0;
    static constexpr int iconLeft = 1;
    static constexpr int iconRight = 2;

    class HorizontalSliderLookAndFeel : public juce::LookAndFeel_V4
    {
    public:
        explicit HorizontalSliderLookAndFeel (HorizontalSliderContainer* owner);

        void drawLinearSlider (juce::Graphics&, int x, int y, int width, int height, float sliderPos, float minSliderPos, float maxSliderPos, juce::Slider::SliderStyle, juce::Slider&) override;
        juce::Label* createSliderTextBox (juce::Slider&) override;
        juce::Slider::SliderLayout getSliderLayout (juce::Slider&) override;

        /** The owner's readout is drawn in two colours, each readable on the part of the slider
            it lies over (the value fill or the bare track); other labels as usual. */
        void drawLabel (juce::Graphics&, juce::Label&) override;

    private:
        HorizontalSliderContainer* owner;
    };

    /** A slider from 0 to 1 with a title and a readout. */
    explicit HorizontalSliderContainer (const juce::String& title, bool withReadout = true);
    ~HorizontalSliderContainer() override;

    void attachToParameter (juce::AudioProcessorValueTreeState& state, const juce::String& parameterId);
    void setBipolar (bool shouldBeBipolar);
    void setShowTitle (bool show);
    void setShowBackground (bool show);
    void setIcon (const juce::String& svg, int position);
    void setReadoutVisible (bool visible);
    void updateValueReadout();
    void rebuildIcon();
    void setDragScrollSuspended (bool suspended);

    /** The readout text of a value: a signed percentage around the middle when bipolar, else two
        decimals. */
    juce::String readoutText (double value) const;

    /** Where the value fill lies (slider coordinates, which are also the readout's), and whether
        it is the negative fill of a bipolar slider. Empty when nothing is filled. */
    juce::Rectangle<float> valueFillArea() const;
    bool valueFillIsNegative() const;

    /** The readout's text colour over the value fill (positive or negative) or over the bare
        track, as painted. */
    static juce::Colour readoutColour (bool overValueFill, bool negative);

    /** Opens the direct-entry editor over the slider (as a double-click on it does). */
    void openDirectEditor();

    ScrollAwareSlider& getSlider() noexcept { return slider; }
    juce::Label& getTitleLabel() noexcept { return titleLabel; }
    juce::Label* getValueReadout() noexcept { return valueReadout.get(); }
    juce::TextEditor* getDirectEditor() noexcept { return directEditor.get(); }
    juce::Rectangle<int> getIconBounds() const noexcept { return iconBounds; }
    bool isBipolar() const noexcept { return bipolar; }

    void mouseDown (const juce::MouseEvent&) override;
    void mouseUp (const juce::MouseEvent&) override;
    void mouseDoubleClick (const juce::MouseEvent&) override;
    void paint (juce::Graphics&) override;
    void resized() override;
    void setTooltip (const juce::String& text) override;
    void refreshTheme() override;

    int titleHeight = 16;
    int titleGap = 2;

private:
    void sliderValueChanged (juce::Slider*) override;
    void setupSlider();
    void layoutIconRow (int rowHeight, int& sliderX, int& sliderWidth);
    void fitTitle();
    void closeDirectEditor (juce::TextEditor& editor, bool commit);

    std::unique_ptr<HorizontalSliderLookAndFeel> lookAndFeel;
    juce::Label titleLabel;
    ScrollAwareSlider slider;
    std::unique_ptr<juce::Label> valueReadout;
    std::unique_ptr<juce::Drawable> icon;
    std::unique_ptr<juce::AudioProcessorValueTreeState::SliderAttachment> attachment;
    bool showBackground = false;
    bool showTitle = true;
    bool bipolar = false;
    int iconPosition = noIcon;
    juce::String iconSvg;
    juce::Rectangle<int> iconBounds;
    std::unique_ptr<juce::TextEditor> directEditor;
    juce::Colour titleColour;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (HorizontalSliderContainer)
};
