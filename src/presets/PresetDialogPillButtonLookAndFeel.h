#pragma once

// The pill buttons of the preset dialogs (save, re-save, delete, notice). Each dialog owns one, so
// a dialog's colour table is its own; they draw exactly as the program's shared dialog pills do.
// Message thread only.

#include "ui/widgets/DialogPillButtonLookAndFeel.h"

class PresetDialogPillButtonLookAndFeel : public DialogPillButtonLookAndFeel
{
public:
    PresetDialogPillButtonLookAndFeel();
};

/** Clears the button fills and sets both text colours to the current pill's readable text colour;
    the dialogs call it again after a theme change. */
void applyPresetDialogPillColours (juce::LookAndFeel& lookAndFeel);
