#pragma once

// Where the theme is kept: the eight theme seed properties of a plug-in state (so a project or
// preset carries its theme) and the machine-wide theme file "color_theme.json", which also holds
// the user's colour slots. Message thread only.

#include "ThemeSeeds.h"

#include <juce_data_structures/juce_data_structures.h>

namespace juce
{
    class AudioProcessorValueTreeState;
}

namespace ThemeStateIds
{
    inline const juce::Identifier backgroundBase { "theme_seed_background_base" };
    inline const juce::Identifier panelTint { "theme_seed_panel_tint" };
    inline const juce::Identifier accentPrimary { "theme_seed_accent_primary" };
    inline const juce::Identifier accentSecondary { "theme_seed_accent_secondary" };
    inline const juce::Identifier pastelAmount { "theme_seed_pastel_amount" };
    inline const juce::Identifier sunlightBasePastel { "theme_seed_sunlight_base_pastel" };
    inline const juce::Identifier sunlightStackedPastel { "theme_seed_sunlight_stacked_pastel" };
    inline const juce::Identifier sunlightPanelBacking { "theme_seed_sunlight_panel_backing" };
} // namespace ThemeStateIds

/** Reads "#RRGGBB", "0xRRGGBB", "RRGGBB" or an eight-digit form whose last two digits are the
    alpha; blanks anywhere are ignored. Leaves the result untouched and returns false otherwise. */
bool parseSeedColourText (const juce::String& text, juce::Colour& result);

/** "#RRGGBB" in upper case; the alpha is not written. */
juce::String formatSeedColourText (juce::Colour colour);

/** A seed colour property of the state, or the fallback when it is missing or unreadable. */
juce::Colour readSeedColourProperty (const juce::ValueTree& state, const juce::Identifier& key, juce::Colour fallback);

/** The seeds stored in a state; every missing or unreadable field takes its default. */
ThemeSeeds readSeedsFromStateTree (const juce::ValueTree& state);

/** Writes all eight properties (no undo manager); unchanged values notify nobody. */
void writeSeedsToStateTree (const ThemeSeeds& seeds, juce::ValueTree state);

/** Product data folder / "state" / "color_theme.json"; empty when there is no data folder. */
juce::File getThemeFilePath();

/** The theme file's top-level object, or a new empty object when the file is missing, unreadable
    or holds something else. Never returns a non-object. */
juce::var loadThemeFile();

/** Writes the object as single-line JSON through a temporary file. Other members of the object
    are kept as they are. A file that did not hold a readable object is first moved aside to
    "color_theme.json.corrupt", so whatever the user had in it can still be recovered.
    Returns false when nothing was written (not an object, no data folder, write failure). */
bool saveThemeFile (const juce::var& object);

/** A new object with the eight seed members in their fixed order. */
juce::var seedsToJson (const ThemeSeeds& seeds);

/** Reads a seeds object on top of the default seeds (not on top of the result); members that are
    missing or unreadable keep their defaults. Returns false, leaving the result untouched, when
    the value is not an object. */
bool parseSeedsJson (const juce::var& value, ThemeSeeds& result);

/** Editor start-up of the theme. The first editor of the process loads the stored theme (the
    theme file's "current" wins over the project's properties; the first-launch seeds apply only
    when neither exists) and writes it into its state; later editors copy the current theme into
    their state. */
void initialiseThemeForEditor (juce::AudioProcessorValueTreeState& parameters);

/** The same, on a state tree directly. */
void initialiseThemeForState (juce::ValueTree state);
