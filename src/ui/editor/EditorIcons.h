#pragma once

// SVG texts of the editor's own white icons on a 24 × 24 view box, drawn for this program and
// tinted by the buttons that show them. Any thread.

#include <juce_core/juce_core.h>

namespace EditorIcons
{
juce::String gear();    // a cog of eight teeth with a round hole
juce::String moon();    // a crescent moon
juce::String globe();   // a globe with meridian and parallels
juce::String account(); // a head and shoulders
juce::String palette(); // a painter's palette with four paint wells
juce::String help();    // a question mark in a ring
} // namespace EditorIcons
