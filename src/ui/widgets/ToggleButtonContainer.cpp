/*
 * Pairs an icon toggle with an upper-case caption and styles the two as one control. The caption's
 * colour is worked out against the kit's surface colour and stored in the label, so a theme change
 * has to come through refreshTheme, which recolours both children and then repaints.
 */
#include "ToggleButtonContainer.h"
#include "InterfaceFonts.h"
#include "KitColours.h"

#include "ui/theme/PaletteColours.h"

namespace
{
constexpr int toggleSize = 25;
constexpr int toggleX = 2;
constexpr int labelX = 30;
constexpr float captionHeight = 16.0f;
} // namespace

ToggleButtonContainer::ToggleButtonContainer (const juce::String& caption)
{
    label.setText (caption.toUpperCase(), juce::dontSendNotification);
    toggle.setToggleState (false, juce::dontSendNotification);
    toggle.addListener (this);
    label.setFont (InterfaceFonts::font (captionHeight, juce::Font::bold));
    label.setJustificationType (juce::Justification::centred);
    label.setEditable (false, false);
    applyColours();
    addAndMakeVisible (toggle);
    addAndMakeVisible (label);
}

ToggleButtonContainer::~ToggleButtonContainer()
{
    toggle.removeListener (this);
}

void ToggleButtonContainer::applyColours()
{
    labelTextColour = KitColours::text (Palette::baseLightGrey, KitColours::surface());
    toggle.refreshTheme();
    label.setColour (juce::Label::textColourId, labelTextColour);
    label.setColour (juce::Label::backgroundColourId, juce::Colours::transparentBlack);
}

void ToggleButtonContainer::refreshTheme()
{
    applyColours();
    label.repaint();
    repaint();
}

void ToggleButtonContainer::resized()
{
    // Centres the toggle vertically: at a height of 40 it starts at (40 - 25) / 2 = 7. It ends at
    // x = 27, 3 pixels before the caption.
    toggle.setBounds (toggleX, (getHeight() - toggleSize) / 2, toggleSize, toggleSize);
    label.setBounds (labelX, 0, getWidth() - labelX, getHeight());
    label.setJustificationType (juce::Justification::centred);
}

void ToggleButtonContainer::setTooltip (const juce::String& text)
{
    // The qualified call stores the text for the container itself; an unqualified one would call
    // this override again without end.
    SettableTooltipClient::setTooltip (text);
    toggle.setTooltip (text);
    label.setTooltip (text);
}

void ToggleButtonContainer::buttonClicked (juce::Button* button)
{
    if (button == &toggle)
        repaint();
}
