#pragma once

// The machine-wide folder tree every deliverable shares (presets, theme, migrations, standalone
// state, shared settings). The functions keep no state and may be called on any thread.

#include <juce_data_structures/juce_data_structures.h>

/** The maker folder "Velmora" in the common application-data folder. Creates nothing.
    The base is TRUEFORM_EQ_DATA_ROOT when that is set; otherwise the platform's common
    application-data folder, which on Linux is the user's XDG data folder (the system-wide one
    is not writable by a user). */
juce::File getSharedDataFolder();

/** getSharedDataFolder / "product" / "TRUEFORM_EQ". Creates nothing. */
juce::File getProductDataFolder();

/** Creates the maker, "product" and "TRUEFORM_EQ" folders from the top down where missing. */
void ensureProductDataFolder();

/** The product's "state" folder; creates it and its parents where missing. */
juce::File getProductStateFolder();

/** getSharedDataFolder / "shared" / "preset" / "Limiter". Creates nothing. */
juce::File getSharedPresetFolder();

/** "graph_layout.settings" in the product "state" folder; creates the folder where missing. */
juce::File getGraphLayoutSettingsFile();

/** Options for opening getGraphLayoutSettingsFile as a juce::PropertiesFile. */
juce::PropertiesFile::Options getSettingsFileOptions();

/** The same options for a settings file already found; computes no folder, creates nothing. */
juce::PropertiesFile::Options getSettingsFileOptionsFor (const juce::File& settingsFile);
