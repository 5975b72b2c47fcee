// Seed colour text, the theme properties of the plug-in state, the theme file and the rule that
// decides which store wins when the first editor opens.

#include "ThemeFixture.h"

using ThemePersistence = ThemeTest;

namespace
{
    // Has no theme properties, which is how a project without a stored theme looks to the start-up
    // rule.
    juce::ValueTree freshState() { return juce::ValueTree ("Parameters"); }

    // A failed ASSERT leaves only this helper, not the test that called it, so the test goes on
    // with whatever file is there.
    void writeFile (const juce::String& text)
    {
        const auto file = getThemeFilePath();
        ASSERT_TRUE (file.getParentDirectory().createDirectory());
        ASSERT_TRUE (file.replaceWithText (text));
    }

    // Holds addresses, so building this table does not read the identifiers during static
    // initialisation.
    const juce::Identifier* const allIds[] = { &ThemeStateIds::backgroundBase, &ThemeStateIds::panelTint, &ThemeStateIds::accentPrimary, &ThemeStateIds::accentSecondary, &ThemeStateIds::pastelAmount, &ThemeStateIds::sunlightBasePastel, &ThemeStateIds::sunlightStackedPastel, &ThemeStateIds::sunlightPanelBacking };
} // namespace

TEST (SeedColourText, ParsesTheAcceptedFormsAndRefusesTheRest)
{
    struct Case
    {
        const char* text;
        bool ok;
        juce::uint32 value;
    };
    // Six digits get alpha FF. With eight digits the alpha comes last, so 0x11223344 becomes
    // 0x44112233. White space is dropped even between digits, one prefix is allowed, and five or
    // seven digits are refused. The zero value of refused cases is never compared.
    const Case cases[] = {
        { "#0a0A0a", true, 0xFF0A0A0A },
        { "0X0A0A0A", true, 0xFF0A0A0A },
        { "0A0A0A", true, 0xFF0A0A0A },
        { "  #0A 0A\t0A \n", true, 0xFF0A0A0A },
        { "#0A0A0A80", true, 0x800A0A0A },
        { "0x11223344", true, 0x44112233 },
        { "#0A0A0", false, 0 },
        { "#0A0A0A0", false, 0 },
        { "#GG0000", false, 0 },
        { "##0A0A0A", false, 0 },
        { "", false, 0 },
    };
    for (const auto& c : cases)
    {
        // A marker value that no case produces: if it is still there after a refusal, the parser
        // left its output alone.
        auto colour = juce::Colour (0x12345678);
        EXPECT_EQ (parseSeedColourText (c.text, colour), c.ok) << c.text;
        EXPECT_EQ (colour.getARGB(), c.ok ? c.value : 0x12345678u) << c.text;
    }
}

TEST (SeedColourText, FormatsUpperCaseWithoutAlpha)
{
    EXPECT_EQ (formatSeedColourText (juce::Colour (0x80c315ff)), "#C315FF");
    // Leading zeros must stay, because the parser refuses text with fewer than six digits.
    EXPECT_EQ (formatSeedColourText (juce::Colour (0xFF000000)), "#000000");
}

TEST (SeedColourText, PropertyReadsTextNumbersOnlyWhenTheyLookHex)
{
    auto state = freshState();
    const auto fallback = juce::Colour (0xFF010203);
    EXPECT_EQ (readSeedColourProperty (state, ThemeStateIds::panelTint, fallback), fallback);
    // The number is read by its decimal digits as if they were hex text, giving 0xFF123456; its
    // numeric value would have been 0x1E240.
    state.setProperty (ThemeStateIds::panelTint, 123456, nullptr);
    EXPECT_EQ (readSeedColourProperty (state, ThemeStateIds::panelTint, fallback).getARGB(), 0xFF123456u);
    // Only five digits, so this is refused like the text "#0A0A0" and the fallback is returned.
    state.setProperty (ThemeStateIds::panelTint, 12345, nullptr);
    EXPECT_EQ (readSeedColourProperty (state, ThemeStateIds::panelTint, fallback), fallback);
    state.setProperty (ThemeStateIds::panelTint, "not a colour", nullptr);
    EXPECT_EQ (readSeedColourProperty (state, ThemeStateIds::panelTint, fallback), fallback);
}

TEST_F (ThemePersistence, StateRoundTripDropsAlphaAndClampsAmounts)
{
    ThemeSeeds seeds;
    // The alpha 0x80 is lost in the stored text "#123456", so the colour comes back opaque.
    seeds.backgroundBase = juce::Colour (0x80123456);
    seeds.pastelAmount = 0.25f;
    seeds.sunlightBasePastel = -0.5f;
    seeds.sunlightPanelBacking = true;

    auto state = freshState();
    writeSeedsToStateTree (seeds, state);
    EXPECT_EQ (state[ThemeStateIds::backgroundBase].toString(), "#123456");

    const auto back = readSeedsFromStateTree (state);
    EXPECT_EQ (back.backgroundBase.getARGB(), 0xFF123456u);
    EXPECT_FLOAT_EQ (back.pastelAmount, 0.25f);
    EXPECT_FLOAT_EQ (back.sunlightBasePastel, -0.5f);
    EXPECT_TRUE (back.sunlightPanelBacking);

    // Amounts may arrive as numbers or as text. 1.7 is cut to 1, the text "-3" is cut to -1 since
    // the sunlight amounts may be negative, and "nan" gives 0 so that it cannot reach the colour
    // maths.
    state.setProperty (ThemeStateIds::pastelAmount, 1.7, nullptr);
    state.setProperty (ThemeStateIds::sunlightStackedPastel, "-3", nullptr);
    state.setProperty (ThemeStateIds::sunlightBasePastel, "nan", nullptr);
    const auto clamped = readSeedsFromStateTree (state);
    EXPECT_FLOAT_EQ (clamped.pastelAmount, 1.0f);
    EXPECT_FLOAT_EQ (clamped.sunlightStackedPastel, -1.0f);
    EXPECT_FLOAT_EQ (clamped.sunlightBasePastel, 0.0f);
}

TEST_F (ThemePersistence, FirstLaunchWithNothingStoredUsesTheFirstLaunchSeeds)
{
    auto state = freshState();
    // With neither a theme file nor theme properties, the first-launch seeds are chosen and
    // written back into the state, all eight properties of them.
    initialiseThemeForState (state);

    EXPECT_TRUE (seedsEqual (manager().getSeeds(), ThemeSeeds::firstLaunch()));
    for (const auto* id : allIds)
        EXPECT_TRUE (state.hasProperty (*id)) << id->toString();
    EXPECT_EQ (state[ThemeStateIds::backgroundBase].toString(), "#060010");
    EXPECT_EQ (state[ThemeStateIds::panelTint].toString(), "#100C2F");
    EXPECT_EQ (state[ThemeStateIds::accentPrimary].toString(), "#C315FF");
    EXPECT_EQ (state[ThemeStateIds::accentSecondary].toString(), "#5337B0");
    EXPECT_FALSE (getThemeFilePath().exists()); // start-up never writes the file
}

TEST_F (ThemePersistence, TheFileWinsOverTheProjectWhenItDiffers)
{
    writeFile (R"({"version": 2, "current": {"accentPrimary": "#00FF00"}})");
    auto state = freshState();
    // Both project values differ from what the file leads to, so the checks below can tell which
    // store won.
    state.setProperty (ThemeStateIds::accentPrimary, "#0000FF", nullptr);
    state.setProperty (ThemeStateIds::pastelAmount, 0.5, nullptr);

    initialiseThemeForState (state);

    EXPECT_EQ (manager().getSeeds().accentPrimary.getARGB(), 0xFF00FF00u);
    // Members the file does not name take the defaults, not the project's values.
    EXPECT_EQ (manager().getSeeds().pastelAmount, 0.0f);
    // The winning theme is also written into the project, replacing its own #0000FF.
    EXPECT_EQ (state[ThemeStateIds::accentPrimary].toString(), "#00FF00");
}

TEST_F (ThemePersistence, AFileWithoutUsableCurrentLeavesTheProjectTheme)
{
    // In order: no "current" member, a "current" that is not an object, a top level that is not an
    // object, and text that is not JSON.
    for (const auto* text : { R"({"version": 2, "userSlots": []})", R"({"current": 5})", "[1, 2]", "{not json" })
    {
        // Each pass must count as the first editor. With the flag left set, later passes would
        // copy the theme of the first pass and pass without reading their file.
        reset();
        writeFile (text);
        auto state = freshState();
        state.setProperty (ThemeStateIds::accentSecondary, "#112233", nullptr);
        initialiseThemeForState (state);
        EXPECT_EQ (manager().getSeeds().accentSecondary.getARGB(), 0xFF112233u) << text;
        EXPECT_EQ (state[ThemeStateIds::accentSecondary].toString(), "#112233") << text;
    }
}

TEST_F (ThemePersistence, ACorruptFileWithAnEmptyStateEndsAtDefaultsAndWritesNothing)
{
    // The space after the second escape matters: a "d" directly behind it would be read as another
    // hex digit.
    writeFile ("\x01\x02 definitely not json");
    auto state = freshState();
    initialiseThemeForState (state);
    // A file that exists but cannot be read does not count as a first launch, so the result is the
    // plain defaults (background #0A0A0A) and not the first-launch seeds (#060010).
    EXPECT_TRUE (seedsEqual (manager().getSeeds(), ThemeSeeds {}));
    EXPECT_EQ (state.getNumProperties(), 0);
}

TEST_F (ThemePersistence, LaterEditorsCopyTheCurrentTheme)
{
    auto first = freshState();
    initialiseThemeForState (first);

    auto second = freshState();
    // This project's own accent must lose: the first editor has already settled the theme, and
    // later ones take over the manager's seeds.
    second.setProperty (ThemeStateIds::accentPrimary, "#ABCDEF", nullptr);
    initialiseThemeForState (second);

    EXPECT_EQ (second[ThemeStateIds::accentPrimary].toString(), "#C315FF");
    EXPECT_TRUE (seedsEqual (manager().getSeeds(), ThemeSeeds::firstLaunch()));
}

TEST_F (ThemePersistence, SeedsObjectParsingClampsAndDefaults)
{
    // Starts from seeds that differ from the defaults, to show that members missing from the
    // object or unreadable in it are set to the defaults and do not keep what the output held
    // before.
    auto parsed = ThemeSeeds::firstLaunch();
    // Brings the cases together: too high, too low, a number given as text, a colour with invalid
    // digits and a valid flag. The backgrounds and accents are left out.
    const auto object = juce::JSON::parse (R"({"pastelAmount": 1.7, "sunlightBasePastel": -3, "sunlightStackedPastel": "0.5", "panelTint": "#zz0000", "sunlightPanelBacking": true})");
    ASSERT_TRUE (parseSeedsJson (object, parsed));
    EXPECT_FLOAT_EQ (parsed.pastelAmount, 1.0f);
    EXPECT_FLOAT_EQ (parsed.sunlightBasePastel, -1.0f);
    EXPECT_FLOAT_EQ (parsed.sunlightStackedPastel, 0.5f);
    EXPECT_EQ (parsed.panelTint.getARGB(), ThemeSeeds::defaultPanelTint);
    EXPECT_EQ (parsed.backgroundBase.getARGB(), ThemeSeeds::defaultBackgroundBase);
    EXPECT_TRUE (parsed.sunlightPanelBacking);

    auto untouched = ThemeSeeds::firstLaunch();
    // Anything but an object is refused as a whole, and then the output keeps its earlier seeds.
    EXPECT_FALSE (parseSeedsJson (juce::var ("text"), untouched));
    EXPECT_TRUE (seedsEqual (untouched, ThemeSeeds::firstLaunch()));
}

TEST_F (ThemePersistence, SaveWritesOneLineAndKeepsUnknownMembers)
{
    writeFile (R"({"keepMe": {"a": 1}, "version": 1, "current": null})");

    auto object = loadThemeFile();
    ThemeSeeds seeds;
    seeds.pastelAmount = 0.1f;
    // Setting an existing member replaces it in place, so "version" and "current" keep their
    // positions after "keepMe", while the new "userSlots" goes to the end.
    object.getDynamicObject()->setProperty ("version", 2);
    object.getDynamicObject()->setProperty ("current", seedsToJson (seeds));
    object.getDynamicObject()->setProperty ("userSlots", juce::Array<juce::var> { juce::var(), juce::var(), juce::var(), juce::var() });
    ASSERT_TRUE (saveThemeFile (object));

    // The exact text also fixes the member order and the number format. The amount is a float
    // widened to double, so 0.1f is written as 0.100000001490116.
    EXPECT_EQ (getThemeFilePath().loadFileAsString(),
               R"({"keepMe": {"a": 1}, "version": 2, "current": {"backgroundBase": "#0A0A0A", "panelTint": "#4E198E", "accentPrimary": "#C315FF", "accentSecondary": "#511CE3", "pastelAmount": 0.100000001490116, "sunlightBasePastel": 0.0, "sunlightStackedPastel": 0.0, "sunlightPanelBacking": false}, "userSlots": [null, null, null, null]})");
}

TEST_F (ThemePersistence, SavingOverAnUnreadableFileKeepsItsBytesAside)
{
    // Cut off in the middle of the array, as a partly written file would be, so it does not parse.
    const juce::String damaged = R"({"userSlots": [{"accentPrimary": "#FF0000"}, )";
    writeFile (damaged);

    // Loading the damaged file yields an empty object, which is why "{}" is written below. The old
    // bytes have to be set aside before that happens, or the user's slots would be lost.
    ASSERT_TRUE (saveThemeFile (loadThemeFile()));
    const auto aside = getThemeFilePath().withFileExtension (".json.corrupt");
    EXPECT_EQ (aside.loadFileAsString(), damaged);
    EXPECT_EQ (getThemeFilePath().loadFileAsString(), "{}");

    // A theme file must have an object at the top, so saving a bare number reports failure.
    EXPECT_FALSE (saveThemeFile (juce::var (3)));
}
