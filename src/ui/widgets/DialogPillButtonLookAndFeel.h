#pragma once

// The pill-shaped text buttons of the program's dialogs and drawers: a dark pill with a violet
// gradient rim whatever the button's own colours, and text in whichever of two fixed colours
// reads better on the pill. Message thread only (contrastingTextColour: any thread).

#include <juce_gui_basics/juce_gui_basics.h>

/** Light text for dark backgrounds, dark text for light ones (perceived brightness 0.55 is the
    split; the background's alpha is ignored), with the given alpha. */
juce::Colour contrastingTextColour (juce::Colour background, float alpha);

class DialogPillButtonLookAndFeel : public juce::LookAndFeel_V4
{
public:
    DialogPillButtonLookAndFeel();

    void drawButtonBackground (juce::Graphics&, juce::Button&, const juce::Colour& backgroundColour, bool shouldDrawButtonAsHighlighted, bool shouldDrawButtonAsDown) override;
    void drawButtonText (juce::Graphics&, juce::TextButton&, bool shouldDrawButtonAsHighlighted, bool shouldDrawButtonAsDown) override;
};

/** Clears the button fills of a look-and-feel and sets its text colours for the current pill
    colour; dialogs call it again after a theme change. */
void applyDialogPillButtonColours (juce::LookAndFeel& lookAndFeel);
