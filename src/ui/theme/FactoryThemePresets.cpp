/*
 * Keeps the factory themes in a compile-time table of colour and amount values and copies one row
 * into a fresh ThemeSeeds per call, so calls share no mutable state.
 */
#include "FactoryThemePresets.h"

#include <array>

namespace
{
struct PresetRow
{
    juce::uint32 backgroundBase, panelTint, accentPrimary, accentSecondary;
    float pastel, sunlightBase, sunlightStacked;
    bool backing;
};

// A row's position is its index, so moving rows changes what an index selects. A missing row would
// still compile and come out as zeros, while a surplus one would not compile.
constexpr std::array<PresetRow, factoryThemePresetCount> presets{ {
    { 0xFF0A0A0A, 0xFF4E198E, 0xFFC315FF, 0xFF511CE3, 0.0f, 0.0f, 0.0f, false },
    { 0xFF060010, 0xFF100C2F, 0xFFED1D6B, 0xFF5337B0, 0.0f, 0.0f, 0.0f, false },
    { 0xFF0A0F1A, 0xFF1A2540, 0xFF2563EB, 0xFF4F46E5, 0.0f, 0.0f, 0.0f, false },
    { 0xFF050010, 0xFF0F0C2F, 0xFFEDA11D, 0xFF291782, 0.0f, 0.0f, 0.0f, false },
    { 0xFF14192C, 0xFF120F0F, 0xFF0C4150, 0xFF006E75, 0.0f, 0.0f, 0.0f, false },
    { 0xFF1B1630, 0xFF4A3C8C, 0xFFE04DFF, 0xFFB39DFF, 0.0f, 0.1f, 0.4f, true },
    { 0xFF06050D, 0xFF171329, 0xFF4C63F7, 0xFF7C5CFF, 0.65f, 0.0f, 0.0f, false },
    { 0xFFFAFAFA, 0xFF0E121D, 0xFF4F7CFF, 0xFF7C5CFF, 0.88f, -0.29f, 1.0f, true },
    { 0xFF060010, 0xFF100C2F, 0xFFC315FF, 0xFF5337B0, 0.0f, 0.0f, 0.0f, false },
    { 0xFFE4E2EE, 0xFF4A3A8A, 0xFFC315FF, 0xFF5B3FD6, 0.0f, -0.2f, 0.3f, true },
} };
} // namespace

ThemeSeeds factoryThemePreset (int index) noexcept
{
    // The test runs on the signed value, since a negative index cast to size_t would become huge:
    // -1 and 10 read row 0, 9 reads the last.
    const auto& row = presets[(size_t) (index >= 0 && index < factoryThemePresetCount ? index : 0)];

    ThemeSeeds seeds;
    seeds.backgroundBase = juce::Colour (row.backgroundBase);
    seeds.panelTint = juce::Colour (row.panelTint);
    seeds.accentPrimary = juce::Colour (row.accentPrimary);
    seeds.accentSecondary = juce::Colour (row.accentSecondary);
    seeds.pastelAmount = row.pastel;
    seeds.sunlightBasePastel = row.sunlightBase;
    seeds.sunlightStackedPastel = row.sunlightStacked;
    seeds.sunlightPanelBacking = row.backing;
    return seeds;
}
