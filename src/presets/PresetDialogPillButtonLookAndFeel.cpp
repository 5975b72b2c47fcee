#include "PresetDialogPillButtonLookAndFeel.h"

PresetDialogPillButtonLookAndFeel::PresetDialogPillButtonLookAndFeel()
{
    applyPresetDialogPillColours (*this);
}

void applyPresetDialogPillColours (juce::LookAndFeel& lookAndFeel)
{
    // The same colours as every other dialog pill: one rule keeps them readable in every theme.
    applyDialogPillButtonColours (lookAndFeel);
}
