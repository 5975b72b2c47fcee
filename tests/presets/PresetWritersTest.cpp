/*
 * Writes full-state and synced-group presets to disk and checks both the returned result and the
 * file left behind. A test opens a fresh preset tree first, because the writers place their
 * folders below the current data root, then sets parameters and hands the main tree to a writer.
 * The file is read as raw bytes, for the XML header and line ends, and as parsed XML, for
 * attribute order and values. The last test blocks the USER folder and compares the error texts.
 */
#include <gtest/gtest.h>

#include "presets/PresetFiles.h"
#include "presets/PresetTestSupport.h"
#include "presets/PresetWriters.h"

namespace
{
// Keeps document order. StringArray comparison depends on order, so a test that compares this list
// also fixes the order in which a writer sets its attributes.
juce::StringArray attributeNames (const juce::XmlElement& element)
{
    juce::StringArray names;
    for (int i = 0; i < element.getNumAttributes(); ++i)
        names.add (element.getAttributeName (i));
    return names;
}

juce::MemoryBlock bytesOf (const juce::File& file)
{
    juce::MemoryBlock bytes;
    file.loadFileAsData (bytes);
    return bytes;
}

// Fails on a line feed at the very start or without a carriage return just before it. A lone
// carriage return passes, and so does an empty block, which is why the test checks the header as
// well.
bool usesOnlyCrLf (const juce::MemoryBlock& bytes)
{
    const auto* data = static_cast<const char*> (bytes.getData());
    for (size_t i = 0; i < bytes.getSize(); ++i)
        if (data[i] == '\n' && (i == 0 || data[i - 1] != '\r'))
            return false;
    return true;
}

/** A parameter's value in the attribute form the writers use. */
juce::String serialisedValue (PresetParameterTrees& trees, const char* id)
{
    // The element is just a holder for one attribute. Using the writers' own function means the
    // test need not know how a parameter rounds or formats its value.
    juce::XmlElement element ("V");
    writeParameterValueAttribute (trees.main.getParameter (id), "v", &element);
    return element.getStringAttribute ("v");
}

// The bracket at the end proves that exactly one blank line separates the declaration from the
// root element, and leaves the root's name open: the full-state root is Parameters, the synced one
// PARAMETERS.
constexpr auto xmlHeader = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n\r\n<";
} // namespace

TEST (PresetWriters, FullStateFileBytesAttributesAndValues)
{
    ScopedPresetTree tree;
    PresetParameterTrees trees;
    trees.set ("input", 2.0f);
    trees.set ("outputLevelingEnabled", 1.0f);
    trees.set ("typeLimiter1Slot1", 2.0f);

    // The name has outer spaces and a colon. Both stay in the name attribute, while the file name
    // drops the leading spaces and turns the colon into an underscore: My_ State, followed by an
    // id part.
    const auto result = writeFullStatePreset ("  My: State ", {}, trees.main);
    ASSERT_TRUE (result.ok) << result.error;
    EXPECT_TRUE (result.error.isEmpty());
    EXPECT_EQ (result.file.getParentDirectory(), tree.preset ("Limiter/USER/FULL_STATE"));
    EXPECT_TRUE (result.file.getFileName().startsWith ("My_ State [id="));

    const auto bytes = bytesOf (result.file);
    EXPECT_TRUE (bytes.toString().startsWith (xmlHeader)) << bytes.toString().substring (0, 60);
    EXPECT_TRUE (usesOnlyCrLf (bytes));

    const auto xml = juce::parseXML (result.file);
    ASSERT_NE (xml, nullptr);
    EXPECT_EQ (xml->getTagName(), "Parameters");
    EXPECT_EQ (attributeNames (*xml), (juce::StringArray{ "name", "description", "category", "parameterGroupId", "isFactory", "version", "client_updated_at", "preset_uuid" }));
    EXPECT_EQ (xml->getStringAttribute ("name"), "  My: State ");
    EXPECT_EQ (xml->getStringAttribute ("description"), "User full state preset");
    EXPECT_EQ (xml->getStringAttribute ("category"), "FULL_STATE");
    EXPECT_EQ (xml->getStringAttribute ("parameterGroupId"), "FULL_STATE");
    EXPECT_EQ (xml->getStringAttribute ("isFactory"), "0");
    EXPECT_EQ (xml->getStringAttribute ("version"), "1");
    EXPECT_TRUE (isValidUuid (xml->getStringAttribute ("preset_uuid")));

    // One PARAM per listed id that names a parameter, in list order.
    juce::StringArray expectedIds;
    for (const auto& id : allParameterIds)
        if (trees.main.getParameter (id) != nullptr)
            expectedIds.add (id);

    juce::StringArray ids;
    for (const auto* child : xml->getChildIterator())
    {
        EXPECT_EQ (child->getTagName(), "PARAM");
        EXPECT_EQ (attributeNames (*child), (juce::StringArray{ "id", "value" }));
        ids.add (child->getStringAttribute ("id"));
    }
    EXPECT_EQ (ids, expectedIds);
    EXPECT_EQ (result.parameterCount, expectedIds.size());

    const auto valueOf = [&xml] (const char* id)
    { return xml->getChildByAttribute ("id", id)->getStringAttribute ("value"); };
    // This format writes even the switch and the limiter type with a decimal, whereas the synced
    // format writes the type as a bare integer such as 1.
    EXPECT_EQ (valueOf ("input"), "2.0");
    EXPECT_EQ (valueOf ("outputLevelingEnabled"), "1.0");
    EXPECT_EQ (valueOf ("typeLimiter1Slot1"), "2.0");

    const auto described = writeFullStatePreset ("Second", "Evening", trees.main);
    ASSERT_TRUE (described.ok);
    EXPECT_EQ (attributeOf (described.file, "description"), "Evening");
}

TEST (PresetWriters, SyncedFirstPassPresetIntoTheSecondPass)
{
    ScopedPresetTree tree;
    PresetParameterTrees trees;
    trees.set ("typeLimiter1Slot1", 1.0f);
    trees.set ("typeLimiter2Slot1", 3.0f);
    trees.set ("attackSimpleLimiter1Slot1", 2.0f);
    trees.set ("releaseSimpleLimiter1Slot1", 120.0f);
    trees.set ("lookaheadSimpleLimiter1Slot1", 5.0f);
    trees.set ("kneeWidthSimpleLimiter1Slot1", 3.0f);
    trees.set ("thresholdSimpleLimiter2Slot1", -12.0f); // replaced by 0 in the copy

    const auto result = writeSyncedGroupPreset ("Tight", "simple_l1", "SIMPLE_L2", trees.main);
    ASSERT_TRUE (result.ok) << result.error;
    EXPECT_EQ (result.parameterCount, simpleL2ParameterIds.size());
    EXPECT_EQ (result.file.getParentDirectory(), tree.preset ("Limiter/USER/SIMPLE_L2"));
    EXPECT_TRUE (bytesOf (result.file).toString().startsWith (xmlHeader));

    const auto xml = juce::parseXML (result.file);
    ASSERT_NE (xml, nullptr);
    EXPECT_EQ (xml->getTagName(), "PARAMETERS");

    // Group presets keep their parameters as attributes of the root, after the metadata and in the
    // order of the target group's id list.
    juce::StringArray expectedOrder{ "name", "description", "category", "parameterGroupId", "isFactory", "version", "client_updated_at", "syncedFrom", "lookupId", "preset_uuid" };
    expectedOrder.addArray (simpleL2ParameterIds);
    EXPECT_EQ (attributeNames (*xml), expectedOrder);

    // First-pass values appear under second-pass ids. Two entries are not copies: the threshold
    // becomes 0.0 although the tree holds -12, and the second pass is written as enabled though
    // the test never sets that switch.
    const std::pair<const char*, juce::String> expected[] = {
        { "name", "Tight" },
        { "description", "User SIMPLE_L2 preset (synced)" },
        { "category", "SIMPLE_L2" },
        { "parameterGroupId", "SIMPLE_L2" },
        { "isFactory", "0" },
        { "version", "1" },
        { "syncedFrom", "SIMPLE_L1" },
        { "lookupId", "SIMPLE_L2" },
        { "typeLimiter2Slot1", "1" },
        { "attackSimpleLimiter2Slot1", serialisedValue (trees, "attackSimpleLimiter1Slot1") },
        { "releaseSimpleLimiter2Slot1", "120.0" },
        { "lookaheadSimpleLimiter2Slot1", serialisedValue (trees, "lookaheadSimpleLimiter1Slot1") },
        { "kneeWidthSimpleLimiter2Slot1", "3.0" },
        { "thresholdSimpleLimiter2Slot1", "0.0" },
        { "enabledSimpleLimiter2Slot1", "1" },
    };
    for (const auto& [name, value] : expected)
        EXPECT_EQ (xml->getStringAttribute (name), value) << name;

    // The same name again replaces the file in place, one version up, same uuid.
    const auto again = writeSyncedGroupPreset ("Tight", "SIMPLE_L1", "SIMPLE_L2", trees.main);
    ASSERT_TRUE (again.ok);
    EXPECT_EQ (again.file, result.file);
    EXPECT_EQ (attributeOf (again.file, "version"), "2");
    // xml was parsed before the second write, so it still holds the first file's uuid.
    EXPECT_EQ (attributeOf (again.file, "preset_uuid"), xml->getStringAttribute ("preset_uuid"));
}

// The settings differ between the passes: types 3 and 0, attacks 4 and 1. A writer that read the
// target pass instead of the source would therefore store type 0 and the wrong attack.
TEST (PresetWriters, SyncedSecondPassPresetIntoTheFirstPassTakesSecondPassValues)
{
    ScopedPresetTree tree;
    PresetParameterTrees trees;
    trees.set ("typeLimiter2Slot1", 3.0f);
    trees.set ("typeLimiter1Slot1", 0.0f);
    trees.set ("standardAttackL2S1", 4.0f);
    trees.set ("standardAttackL1S1", 1.0f);

    const auto result = writeSyncedGroupPreset ("Back", "STANDARD_L2", "STANDARD_L1", trees.main);
    ASSERT_TRUE (result.ok) << result.error;
    EXPECT_EQ (result.parameterCount, standardL1ParameterIds.size());
    EXPECT_EQ (attributeOf (result.file, "typeLimiter1Slot1"), "3");
    EXPECT_EQ (attributeOf (result.file, "standardAttackL1S1"), serialisedValue (trees, "standardAttackL2S1"));
    EXPECT_NE (attributeOf (result.file, "standardAttackL1S1"), serialisedValue (trees, "standardAttackL1S1"));
    EXPECT_EQ (attributeOf (result.file, "syncedFrom"), "STANDARD_L2");
}

// Same threshold as in the first-pass test, but here the source is not a first-pass group, so
// -12.0 is kept instead of being replaced by 0. The enabled flag is still written as 1.
TEST (PresetWriters, SecondPassFromANonFirstPassSourceKeepsItsOwnThreshold)
{
    ScopedPresetTree tree;
    PresetParameterTrees trees;
    trees.set ("thresholdSimpleLimiter2Slot1", -12.0f);

    const auto result = writeSyncedGroupPreset ("Own", "global", "SIMPLE_L2", trees.main);
    ASSERT_TRUE (result.ok) << result.error;
    EXPECT_EQ (attributeOf (result.file, "thresholdSimpleLimiter2Slot1"), "-12.0");
    EXPECT_EQ (attributeOf (result.file, "enabledSimpleLimiter2Slot1"), "1");
    // The source id global is stored under its full group id, not merely in upper case.
    EXPECT_EQ (attributeOf (result.file, "syncedFrom"), "GLOBAL_COLUMN");
}

TEST (PresetWriters, FolderFailuresAreReportedWithTheirTexts)
{
    ScopedPresetTree tree;
    PresetParameterTrees trees;
    // A file where the USER folder belongs: nothing can be created below it.
    tree.preset ("Limiter").createDirectory();
    tree.preset ("Limiter/USER").replaceWithText ("in the way");

    const auto full = writeFullStatePreset ("A", {}, trees.main);
    EXPECT_FALSE (full.ok);
    EXPECT_EQ (full.error, "Could not create preset directory for FULL_STATE");
    EXPECT_EQ (full.file, juce::File());

    const auto synced = writeSyncedGroupPreset ("A", "SIMPLE_L1", "SIMPLE_L2", trees.main);
    EXPECT_FALSE (synced.ok);
    EXPECT_EQ (synced.error, "Could not create target directory for: SIMPLE_L2");

    // The USER folder is still blocked, yet the error names the missing parameters: an empty
    // target group takes precedence over the folder failure.
    const auto empty = writeSyncedGroupPreset ("A", "GRAPHS_FULL", "graphs_split", trees.main);
    EXPECT_FALSE (empty.ok);
    EXPECT_EQ (empty.error, "No parameters found for target group: GRAPHS_SPLIT");
}
