/*
 * Moves theme seeds between the in-memory struct, the properties of a plug-in state tree and a
 * JSON file in the product's data folder. Both stored forms share one colour text format and one
 * clamped reading of amounts, so an unreadable value becomes a default instead of an error. The
 * first editor settles the theme from the state and the file, with the file winning, and applies
 * it through the theme manager; later editors receive the manager's current seeds. Saving replaces
 * the whole file, so a caller that wants to keep its other members must start from the loaded
 * object.
 */
#include "ThemePersistence.h"

#include "ThemeManager.h"
#include "processor/DataFolders.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <cmath>

namespace
{
    // Holds addresses instead of copies, so building the table never reads an Identifier that
    // static initialisation may not have constructed yet.
    const juce::Identifier* const allSeedIds[] = { &ThemeStateIds::backgroundBase,
                                                   &ThemeStateIds::panelTint,
                                                   &ThemeStateIds::accentPrimary,
                                                   &ThemeStateIds::accentSecondary,
                                                   &ThemeStateIds::pastelAmount,
                                                   &ThemeStateIds::sunlightBasePastel,
                                                   &ThemeStateIds::sunlightStackedPastel,
                                                   &ThemeStateIds::sunlightPanelBacking };

    // Member names of a seeds object in the theme file, in their written order.
    constexpr const char* jsonBackgroundBase = "backgroundBase";
    constexpr const char* jsonPanelTint = "panelTint";
    constexpr const char* jsonAccentPrimary = "accentPrimary";
    constexpr const char* jsonAccentSecondary = "accentSecondary";
    constexpr const char* jsonPastelAmount = "pastelAmount";
    constexpr const char* jsonSunlightBasePastel = "sunlightBasePastel";
    constexpr const char* jsonSunlightStackedPastel = "sunlightStackedPastel";
    constexpr const char* jsonSunlightPanelBacking = "sunlightPanelBacking";

    constexpr const char* themeFileName = "color_theme.json";
    constexpr const char* corruptFileSuffix = ".corrupt";
    // Amounts are floats widened to double: 0.1f is written as 0.100000001490116, which narrows
    // back to the same float.
    constexpr int jsonDecimalPlaces = 15;

    /** A stored amount: the value's text read as a number and clamped; anything that does not
        read as a finite number counts as 0 (the default). */
    float readAmount (const juce::var& value, float minimum)
    {
        const auto number = value.toString().trim().getDoubleValue();
        // Tested before the clamp, which would turn infinity into 1 and let NaN through, since
        // every comparison with NaN is false.
        if (! std::isfinite (number))
            return 0.0f;
        // With minimum -1 a stored -3 becomes -1, with minimum 0 it becomes 0; 1.7 becomes 1 in
        // both cases.
        return (float) juce::jlimit ((double) minimum, 1.0, number);
    }

    bool holdsObject (const juce::var& value) { return value.getDynamicObject() != nullptr; }

    // Returns a void var for unparsable text and also for valid JSON whose top level is not an
    // object, such as an array. Callers therefore test the result with holdsObject().
    juce::var parseFileObject (const juce::File& file)
    {
        juce::var parsed;
        if (juce::JSON::parse (file.loadFileAsString(), parsed).wasOk() && holdsObject (parsed))
            return parsed;
        return {};
    }
} // namespace

// Accepts six or eight hex digits, bare or after "#" or "0x", with spaces anywhere. On failure
// result keeps its previous value, which parseSeedsJson() relies on to keep a default.
bool parseSeedColourText (const juce::String& text, juce::Colour& result)
{
    auto digits = text.trim().removeCharacters (" \t\r\n");

    if (digits.startsWithChar ('#'))
        digits = digits.substring (1);
    else if (digits.startsWithIgnoreCase ("0x"))
        digits = digits.substring (2);

    // Checked after the prefix is gone, so "#4B5563" counts as six digits. Three-digit shorthand
    // is refused.
    if ((digits.length() != 6 && digits.length() != 8) || ! digits.containsOnly ("0123456789abcdefABCDEF"))
        return false;

    const auto byteAt = [&digits] (int index) { return (juce::uint8) digits.substring (index, index + 2).getHexValue32(); };
    // Alpha is the last pair, not the first as in JUCE's ARGB integers: "1F293780" gives red 0x1F,
    // green 0x29, blue 0x37 and alpha 0x80. Six digits mean opaque.
    const auto alpha = digits.length() == 8 ? byteAt (6) : (juce::uint8) 0xFF;
    result = juce::Colour (byteAt (0), byteAt (2), byteAt (4), alpha);
    return true;
}

// Alpha is not written, so a colour that goes through this text and back becomes opaque.
juce::String formatSeedColourText (juce::Colour colour)
{
    return juce::String::formatted ("#%02X%02X%02X", colour.getRed(), colour.getGreen(), colour.getBlue());
}

juce::Colour readSeedColourProperty (const juce::ValueTree& state, const juce::Identifier& key, juce::Colour fallback)
{
    const auto text = state.getProperty (key, formatSeedColourText (fallback)).toString();
    auto colour = fallback;
    return parseSeedColourText (text, colour) ? colour : fallback;
}

// Each default-constructed seed colour serves as the fallback for its own property, so a bad entry
// doesn't affect the others. An invalid tree has no properties and gives the fallback for every
// field.
ThemeSeeds readSeedsFromStateTree (const juce::ValueTree& state)
{
    ThemeSeeds seeds;
    seeds.backgroundBase = readSeedColourProperty (state, ThemeStateIds::backgroundBase, seeds.backgroundBase);
    seeds.panelTint = readSeedColourProperty (state, ThemeStateIds::panelTint, seeds.panelTint);
    seeds.accentPrimary = readSeedColourProperty (state, ThemeStateIds::accentPrimary, seeds.accentPrimary);
    seeds.accentSecondary = readSeedColourProperty (state, ThemeStateIds::accentSecondary, seeds.accentSecondary);
    seeds.pastelAmount = readAmount (state.getProperty (ThemeStateIds::pastelAmount, 0.0), 0.0f);
    // The two sunlight pastel amounts may be negative, down to -1, while pastelAmount starts at 0.
    // parseSeedsJson() uses the same limits, and the two must stay in step.
    seeds.sunlightBasePastel = readAmount (state.getProperty (ThemeStateIds::sunlightBasePastel, 0.0), -1.0f);
    seeds.sunlightStackedPastel = readAmount (state.getProperty (ThemeStateIds::sunlightStackedPastel, 0.0), -1.0f);
    seeds.sunlightPanelBacking = (bool) state.getProperty (ThemeStateIds::sunlightPanelBacking, false);
    return seeds;
}

// The tree is passed by value, but a ValueTree is a handle to shared data, so these writes reach
// the caller's state and its listeners.
void writeSeedsToStateTree (const ThemeSeeds& seeds, juce::ValueTree state)
{
    if (! state.isValid())
        return;

    state.setProperty (ThemeStateIds::backgroundBase, formatSeedColourText (seeds.backgroundBase), nullptr);
    state.setProperty (ThemeStateIds::panelTint, formatSeedColourText (seeds.panelTint), nullptr);
    state.setProperty (ThemeStateIds::accentPrimary, formatSeedColourText (seeds.accentPrimary), nullptr);
    state.setProperty (ThemeStateIds::accentSecondary, formatSeedColourText (seeds.accentSecondary), nullptr);
    state.setProperty (ThemeStateIds::pastelAmount, (double) seeds.pastelAmount, nullptr);
    state.setProperty (ThemeStateIds::sunlightBasePastel, (double) seeds.sunlightBasePastel, nullptr);
    state.setProperty (ThemeStateIds::sunlightStackedPastel, (double) seeds.sunlightStackedPastel, nullptr);
    state.setProperty (ThemeStateIds::sunlightPanelBacking, seeds.sunlightPanelBacking, nullptr);
}

juce::File getThemeFilePath()
{
    const auto folder = getProductDataFolder();
    // An empty File means there is no data folder; the callers check for it before touching the
    // disk.
    if (folder == juce::File())
        return {};
    return folder.getChildFile ("state").getChildFile (themeFileName);
}

juce::var loadThemeFile()
{
    const auto file = getThemeFilePath();
    if (file != juce::File() && file.existsAsFile())
        if (auto parsed = parseFileObject (file); holdsObject (parsed))
            return parsed;

    // A missing file and an unreadable one both give an empty object, so the caller can always set
    // properties on the result.
    return new juce::DynamicObject();
}

bool saveThemeFile (const juce::var& object)
{
    // Anything but an object would count as unreadable at the next load, so it is refused before
    // the existing file is touched.
    if (! holdsObject (object))
        return false;

    getProductStateFolder();
    const auto file = getThemeFilePath();
    if (file == juce::File())
        return false;

    // Never overwrite a file we could not read: it may still hold the user's slots.
    if (file.existsAsFile() && ! holdsObject (parseFileObject (file)))
        file.copyFileTo (file.withFileExtension (file.getFileExtension() + corruptFileSuffix));

    // JUCE writes the text to a temporary file and then swaps it in, so a failed write leaves the
    // old file in place. The result reports whether the replacement worked.
    return file.replaceWithText (juce::JSON::toString (object, true, jsonDecimalPlaces));
}

juce::var seedsToJson (const ThemeSeeds& seeds)
{
    auto* object = new juce::DynamicObject();
    object->setProperty (jsonBackgroundBase, formatSeedColourText (seeds.backgroundBase));
    object->setProperty (jsonPanelTint, formatSeedColourText (seeds.panelTint));
    object->setProperty (jsonAccentPrimary, formatSeedColourText (seeds.accentPrimary));
    object->setProperty (jsonAccentSecondary, formatSeedColourText (seeds.accentSecondary));
    object->setProperty (jsonPastelAmount, (double) seeds.pastelAmount);
    object->setProperty (jsonSunlightBasePastel, (double) seeds.sunlightBasePastel);
    object->setProperty (jsonSunlightStackedPastel, (double) seeds.sunlightStackedPastel);
    object->setProperty (jsonSunlightPanelBacking, seeds.sunlightPanelBacking);
    // The returned var takes shared ownership of the reference-counted object, so nobody deletes
    // it by hand.
    return object;
}

// Returns false only when the value is not an object, and then leaves result alone. Missing
// members take the defaults, not what result held before, so an empty object succeeds with all
// defaults.
bool parseSeedsJson (const juce::var& value, ThemeSeeds& result)
{
    auto* object = value.getDynamicObject();
    if (object == nullptr)
        return false;

    ThemeSeeds seeds;
    const auto has = [object] (const char* name) { return object->hasProperty (name) && ! object->getProperty (name).isMethod(); };

    const auto readColour = [&] (const char* name, juce::Colour& colour) {
        if (has (name))
            parseSeedColourText (object->getProperty (name).toString(), colour);
    };

    readColour (jsonBackgroundBase, seeds.backgroundBase);
    readColour (jsonPanelTint, seeds.panelTint);
    readColour (jsonAccentPrimary, seeds.accentPrimary);
    readColour (jsonAccentSecondary, seeds.accentSecondary);

    if (has (jsonPastelAmount))
        seeds.pastelAmount = readAmount (object->getProperty (jsonPastelAmount), 0.0f);
    if (has (jsonSunlightBasePastel))
        seeds.sunlightBasePastel = readAmount (object->getProperty (jsonSunlightBasePastel), -1.0f);
    if (has (jsonSunlightStackedPastel))
        seeds.sunlightStackedPastel = readAmount (object->getProperty (jsonSunlightStackedPastel), -1.0f);
    if (has (jsonSunlightPanelBacking))
        seeds.sunlightPanelBacking = (bool) object->getProperty (jsonSunlightPanelBacking);

    result = seeds;
    return true;
}

// Order matters here: the presence checks must come before any write to the state, because writing
// the seeds would make stateHasTheme true.
void initialiseThemeForState (juce::ValueTree state)
{
    auto& manager = Theme::ThemeManager::getInstance();

    if (manager.initialisedForEditor)
    {
        // The theme is shared by the whole process, so a later editor's own stored theme is
        // overwritten instead of changing the editors already open.
        manager.writeSeedsToState (state);
        return;
    }

    manager.initialisedForEditor = true;

    // A single seed property is enough to count as a stored theme; the missing ones then read as
    // defaults.
    const auto stateHasTheme = std::any_of (std::begin (allSeedIds), std::end (allSeedIds), [&state] (const auto* id) { return state.hasProperty (*id); });
    const auto file = getThemeFilePath();
    const auto fileExists = file != juce::File() && file.existsAsFile();

    if (! stateHasTheme && ! fileExists)
    {
        manager.setSeeds (ThemeSeeds::firstLaunch());
        manager.writeSeedsToState (state);
    }

    // After a first launch this reads back the seeds just written. With a file but no stored theme
    // it applies the defaults until the file is read below.
    manager.readSeedsFromState (state);

    if (fileExists)
    {
        const auto object = parseFileObject (file);
        ThemeSeeds fromFile;
        // If the file is unreadable or "current" is missing or not an object, the theme taken from
        // the state stays.
        if (holdsObject (object) && parseSeedsJson (object.getProperty ("current", {}), fromFile))
        {
            manager.setSeeds (fromFile);
            // Copies the file's theme into the state, replacing the values that lost to it.
            manager.writeSeedsToState (state);
        }
    }
}

void initialiseThemeForEditor (juce::AudioProcessorValueTreeState& parameters)
{
    initialiseThemeForState (parameters.state);
}
