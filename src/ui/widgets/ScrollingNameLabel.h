#pragma once

// One line of text, typically a name, that scrolls as a marquee when it is wider than its space
// and is drawn still otherwise. Transparent to the mouse. Message thread only; the marquee runs
// on the label's own timer only while it scrolls and the label is showing.

#include "Marquee.h"
#include "ui/theme/ThemeRefreshable.h"

#include <functional>

class ScrollingNameLabel : public juce::Component,
                           public Theme::ThemeRefreshable,
                           public juce::SettableTooltipClient,
                           private juce::Timer
{
public:
    ScrollingNameLabel();
    ~ScrollingNameLabel() override;

    void setText (const juce::String& newText);
    void setFont (const juce::Font& newFont);
    void setColourProvider (std::function<juce::Colour()> provider);
    void setJustification (int flags);
    void setHorizontalInsets (int left, int right);

    /** Stores a new colour and repaints (the theme walk's recolouring). */
    void setTextColour (juce::Colour colour);

    const juce::String& getText() const noexcept { return text; }
    juce::Colour getTextColour() const noexcept { return textColour; }
    bool hasColourProvider() const noexcept { return colourProvider != nullptr; }
    const MarqueeState& getMarquee() const noexcept { return marquee; }
    bool isScrollTimerRunning() const noexcept { return isTimerRunning(); }
    juce::Rectangle<int> getTextArea() const noexcept;

    /** One marquee tick, as the timer runs it. */
    void tick() { timerCallback(); }

    void paint (juce::Graphics&) override;
    void resized() override;
    void visibilityChanged() override;
    void parentHierarchyChanged() override;
    void refreshTheme() override;

private:
    void timerCallback() override;
    void measure();
    void updateMarquee();
    void startScrollTimer();

    juce::String text;
    juce::Font font;
    int justification = juce::Justification::centredLeft;
    int leftInset = 0;
    int rightInset = 0;
    juce::Colour textColour;
    std::function<juce::Colour()> colourProvider;
    MarqueeState marquee;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ScrollingNameLabel)
};

/** The shape of a table model's cell refresh: reuses an existing label or replaces whatever
    component was there, configures it and returns it (owned by the caller). */
ScrollingNameLabel* makeScrollingNameLabel (juce::Component* existing, const juce::String& text, const juce::Font& font, std::function<juce::Colour()> colourProvider, int justification);
