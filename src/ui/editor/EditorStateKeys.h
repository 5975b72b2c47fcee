#pragma once

// The editor's own properties in the main tree's state; they travel with the plug-in state and
// create no undo entry.

#include <juce_core/juce_core.h>

namespace EditorStateKeys
{
inline const juce::Identifier mainWidth{ "ui_editor_main_w" };
inline const juce::Identifier mainHeight{ "ui_editor_main_h" };
inline const juce::Identifier blackoutWidth{ "ui_editor_blackout_w" };
inline const juce::Identifier blackoutHeight{ "ui_editor_blackout_h" };
inline const juce::Identifier rightColumnWidth{ "ui_editor_right_column_width" };
inline const juce::Identifier lastMainRoute{ "ui_editor_last_main_route" };
/** Keeps the desktop output-volume bar usable even when no volume control is found (a boolean;
    absent reads as false). Written by the general settings, read by the audio settings drawer. */
inline const juce::Identifier forceVolumeSlider{ "force_volume_slider" };
} // namespace EditorStateKeys
