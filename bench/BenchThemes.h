#pragma once

// The two themes the interface benchmarks measure in: the default dark seeds, and a light
// background with panel backings (the costlier paint). Message thread.

#include "ui/theme/ThemeManager.h"

inline void applyBenchTheme (bool light)
{
    ThemeSeeds seeds;
    if (light)
    {
        seeds.backgroundBase = juce::Colour (0xFFF2F0F5);
        seeds.sunlightPanelBacking = true;
    }
    auto& themes = Theme::ThemeManager::getInstance();
    themes.setSeeds (seeds);
    themes.dispatchPendingMessages();
}
