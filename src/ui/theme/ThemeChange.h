#pragma once

// Carrying a theme edit to everything on screen: the seeds are applied and stored, and every
// registered editor tree is walked so that explicit JUCE colours copied from the old palette take
// the new values and cached colours are rebuilt. Message thread only.

#include "ThemeSeeds.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <utility>
#include <vector>

/** Old palette value to new palette value, first match wins. */
using ThemeColourMap = std::vector<std::pair<juce::uint32, juce::uint32>>;

/** Current values of the palette colours the walk maps, in their fixed order. */
std::vector<juce::uint32> takePaletteSnapshot();

/** Pairs of differing values from two snapshots; transparent old values are never mapped. */
ThemeColourMap buildThemeColourMap (const std::vector<juce::uint32>& before, const std::vector<juce::uint32>& after);

/** Applies a theme edit: snapshots the palette, sets the seeds, stores them in the state when it
    is valid, asks for the hero artwork of the new seeds, then walks every registered root (and the
    given component's tree when it lies outside all of them); a component inside several of these
    trees is recoloured once. The walk runs even for unchanged seeds, so every themed component is
    refreshed and repainted. */
void applyThemeChange (juce::ValueTree state, const ThemeSeeds& newSeeds, juce::Component* editedFrom);

/** Recolours one tree: first the explicit colours of all its components, parent before children,
    then the refresh and repaint of each. */
void recolourComponentTree (juce::Component* component, const ThemeColourMap& map);

/** The hero background prepares its themed artwork for each edited theme; it installs this hook
    when it exists, so the walk stays independent of the background code. */
void setThemeEditArtworkRequest (std::function<void (const ThemeSeeds&)> request);
