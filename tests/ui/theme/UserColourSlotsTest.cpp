// The user colour slots in the theme file: what a write stores, how slots are read back after a
// restart, damaged entries and files, and two editors that must keep each other's slots.

#include "ThemeFixture.h"

#include "support/ScopedDataRoot.h"
#include "ui/theme/FactoryThemePresets.h"
#include "ui/theme/UserColourSlots.h"

namespace
{
void writeUserSlotsTestFile (const juce::String& text)
{
    const auto file = getThemeFilePath();
    ASSERT_TRUE (file.getParentDirectory().createDirectory());
    ASSERT_TRUE (file.replaceWithText (text));
}

juce::var readUserSlotsTestFile() { return juce::JSON::parse (getThemeFilePath().loadFileAsString()); }

UserColourSlots::SlotChange slotChange (int index, int factoryPreset, bool occupied = true)
{
    return { index, { factoryThemePreset (factoryPreset), occupied } };
}
} // namespace

TEST (UserColourSlots, SavedSlotIsWrittenWithNullsAndReadBackAfterRestart)
{
    ScopedDataRoot root;
    bool written = false;
    const auto slots = UserColourSlots::write (factoryThemePreset (2), slotChange (1, 7), {}, &written);
    ASSERT_TRUE (written);
    EXPECT_TRUE (slots[1].occupied);

    const auto file = readUserSlotsTestFile();
    EXPECT_EQ ((int) file["version"], 2);
    ThemeSeeds current;
    ASSERT_TRUE (parseSeedsJson (file["current"], current));
    EXPECT_TRUE (seedsEqual (current, factoryThemePreset (2)));

    const auto* entries = file["userSlots"].getArray();
    ASSERT_NE (entries, nullptr);
    ASSERT_EQ (entries->size(), 4);
    for (int i : { 0, 2, 3 })
        EXPECT_TRUE (entries->getReference (i).isVoid() || entries->getReference (i).isUndefined()) << i;

    // A new editor (after a restart) reads the same slots back.
    const auto reloaded = UserColourSlots::load();
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ (reloaded[(size_t) i].occupied, i == 1) << i;
    EXPECT_TRUE (seedsEqual (reloaded[1].seeds, factoryThemePreset (7)));
}

TEST (UserColourSlots, ReadsFirstFourEntriesAndEmptiesOnlyBadOnes)
{
    ScopedDataRoot root;
    const auto preset = juce::JSON::toString (seedsToJson (factoryThemePreset (5)), true);
    writeUserSlotsTestFile ("{\"keep\": 7, \"userSlots\": [" + preset + ", 12, null, " + preset + ", " + preset + ", " + preset + "]}");

    const auto slots = UserColourSlots::load();
    const bool expected[] = { true, false, false, true };
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ (slots[(size_t) i].occupied, expected[i]) << i;

    // The next write keeps only four entries and the file's other members.
    UserColourSlots::write (ThemeSeeds{}, std::nullopt, {});
    const auto file = readUserSlotsTestFile();
    EXPECT_EQ (file["userSlots"].getArray()->size(), 4);
    EXPECT_EQ ((int) file["keep"], 7);
}

TEST (UserColourSlots, DamagedOrMissingFileGivesEmptySlotsAndIsKeptAside)
{
    struct Case
    {
        const char* name;
        const char* text; // nullptr: no file
        bool movedAside;  // an unreadable file is kept as ".corrupt" for the user
    };
    const Case cases[] = { { "missing", nullptr, false },
                           { "truncated", "{\"userSlots\": [", true },
                           { "array", "[1, 2]", true },
                           { "slots not an array", "{\"userSlots\": 3}", false } };

    for (const auto& c : cases)
    {
        ScopedDataRoot root;
        if (c.text != nullptr)
            writeUserSlotsTestFile (c.text);

        for (const auto& slot : UserColourSlots::load())
            EXPECT_FALSE (slot.occupied) << c.name;

        // The slots this editor already knows (read before the file went bad) are stored again.
        UserColourSlots::Slots known;
        known[3] = { factoryThemePreset (9), true };
        bool written = false;
        UserColourSlots::write (ThemeSeeds{}, slotChange (0, 3), known, &written);
        EXPECT_TRUE (written) << c.name;
        const auto stored = UserColourSlots::load();
        EXPECT_TRUE (stored[0].occupied) << c.name;
        EXPECT_TRUE (stored[3].occupied && seedsEqual (stored[3].seeds, factoryThemePreset (9))) << c.name;

        // Whatever could not be read is moved aside, never simply overwritten.
        const auto file = getThemeFilePath();
        const auto corrupt = file.withFileExtension (file.getFileExtension() + ".corrupt");
        EXPECT_EQ (corrupt.existsAsFile(), c.movedAside) << c.name;
        if (c.movedAside)
            EXPECT_EQ (corrupt.loadFileAsString(), juce::String (c.text)) << c.name;
    }
}

TEST (UserColourSlots, TwoEditorsKeepEachOtherSlots)
{
    ScopedDataRoot root;
    // Editor A saves slot 1, editor B (whose slots were read before that) saves slot 3, then A
    // clears slot 3's neighbour and B writes only its current seeds: every slot change survives.
    auto slotsA = UserColourSlots::write (factoryThemePreset (1), slotChange (0, 4), {});
    auto slotsB = UserColourSlots::write (factoryThemePreset (2), slotChange (2, 6), {});
    EXPECT_TRUE (slotsB[0].occupied);
    slotsA = UserColourSlots::write (factoryThemePreset (1), std::nullopt, slotsA);
    EXPECT_TRUE (slotsA[2].occupied);
    EXPECT_TRUE (seedsEqual (slotsA[2].seeds, factoryThemePreset (6)));

    slotsB = UserColourSlots::write (factoryThemePreset (2), slotChange (0, 0, false), slotsB);
    const auto stored = UserColourSlots::load();
    EXPECT_FALSE (stored[0].occupied);
    EXPECT_TRUE (stored[2].occupied);
    EXPECT_TRUE (seedsEqual (stored[2].seeds, factoryThemePreset (6)));
}
