#pragma once

// The pill-shaped text buttons of the program's dialogs and drawers: a dark pill with a violet
// gradient rim whatever the button's own colours, and text in whichever of two fixed colours
// reads better on the pill. Message thread only (contrastingTextColour: any thread).

#include "FittedText.h"

#include <juce_gui_basics/juce_gui_basics.h>

/** Light text for dark backgrounds, dark text for light ones (perceived brightness 0.55 is the
    split; the background's alpha is ignored), with the given alpha. */
juce::Colour contrastingTextColour (juce::Colour background, float alpha);

class DialogPillButtonLookAndFeel : public juce::LookAndFeel_V4
{
public:
    DialogPillButtonLookAndFeel();

    /** The rim: half a pixel inside the button, 1.5 px wide. */
    static constexpr PillOutline rimOutline{ 0.5f, 1.5f };

    void drawButtonBackground (juce::Graphics&, juce::Button&, const juce::Colour& backgroundColour, bool shouldDrawButtonAsHighlighted, bool shouldDrawButtonAsDown) override;
    void drawButtonText (juce::Graphics&, juce::TextButton&, bool shouldDrawButtonAsHighlighted, bool shouldDrawButtonAsDown) override;

    /** The font a button's caption is drawn in: the text-button font for its height. */
    juce::Font captionFont (juce::TextButton& button);

    /** The room a button's caption has: the pill inside its rim at the caption's height, between
        the top and bottom margins. Empty for buttons too narrow to show text. */
    juce::Rectangle<float> captionArea (juce::TextButton& button);

    /** How the caption is drawn on one line: whole, narrowed, or (when it has no space to wrap at
        either) cut. */
    FittedLine fitCaption (juce::TextButton& button);
};

/** The one pill look-and-feel shared by the program's dialogs: created on first use and destroyed
    when the framework shuts down (after every dialog has let go of it). Message thread. */
DialogPillButtonLookAndFeel& getDialogPillButtonLookAndFeel();

/** Clears the button fills of a look-and-feel and sets its text colours for the current pill
    colour (contrastingTextColour, made readable on the pill as painted); dialogs call it again
    after a theme change. */
void applyDialogPillButtonColours (juce::LookAndFeel& lookAndFeel);
