#pragma once

// The ten factory themes the colour panel offers as round preset buttons: each replaces all eight
// seed values at once. The first is the default theme; the eighth and tenth have light
// backgrounds. Pure data, any thread.

#include "ThemeSeeds.h"

/** Number of factory themes. */
inline constexpr int factoryThemePresetCount = 10;

/** The seeds of factory theme index 0..9 (button 1..10); an index outside that range gives the
    first. */
ThemeSeeds factoryThemePreset (int index) noexcept;
