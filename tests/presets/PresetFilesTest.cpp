/*
 * Covers the building blocks that preset saving and loading rest on: cleaning names, building file
 * names, making and checking uuids, finding and listing files, looking up parameter groups and
 * writing parameter values as XML attributes. Most tests run a table of inputs against expected
 * results. Those that need files create them in a ScopedPresetTree, including broken, missing and
 * oddly typed ones, to pin down what is skipped and what falls back to a default.
 */
#include <gtest/gtest.h>

#include "presets/PresetFiles.h"
#include "presets/PresetTestSupport.h"

#include <regex>
#include <set>
#include <thread>

#include <sys/stat.h>

namespace
{
// Stricter than isValidUuid: it wants lower case, a 4 at the start of the third group and 8, 9, a
// or b at the start of the fourth.
bool looksLikeVersion4Uuid (const juce::String& text)
{
    static const std::regex pattern ("^[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}$");
    return std::regex_match (text.toStdString(), pattern);
}
} // namespace

TEST (PresetFiles, SanitisedNames)
{
    // Runs of spaces, tabs and line breaks become one space and the ends are trimmed, but each
    // forbidden character gets its own underscore, so nine in a row give nine. "Preset" is used
    // only when nothing is left: " : " still yields "_".
    const std::pair<const char*, const char*> cases[] = {
        { "  a:b\tc", "a_b c" },
        { "Warm", "Warm" },
        { "   ", "Preset" },
        { "", "Preset" },
        { "\t\r\n", "Preset" },
        { "a\\/:*?\"<>|b", "a_________b" },
        { "a    b", "a b" },
        { "x\r\ny", "x y" },
        { " : ", "_" },
        { "  Ünïcödé  名前 ", "Ünïcödé 名前" },
    };

    for (const auto& [name, expected] : cases)
        EXPECT_EQ (sanitisePresetName (juce::String::fromUTF8 (name)), juce::String::fromUTF8 (expected)) << name;

    EXPECT_EQ (makePresetFileName ("  ", uuidU), "Preset [id=" + uuidU + "].xml");
    // The name is sanitised but the uuid is inserted as given, so checking it is up to the caller.
    EXPECT_EQ (makePresetFileName ("a/b", "x"), "a_b [id=x].xml");
}

TEST (PresetFiles, DisplayNamesDropATrailingIdPart)
{
    // Only one id part is dropped, and only at the very end with a space before it: "A [id=1] B
    // [id=2]" keeps its first id, and "Warm[id=1]" stays whole.
    const std::pair<const char*, const char*> cases[] = {
        { "Warm [id=0f8fad5b]", "Warm" },
        { "Warm", "Warm" },
        { "Warm [id=1] copy", "Warm [id=1] copy" },
        { "A [id=1] B [id=2]", "A [id=1] B" },
        { "Warm[id=1]", "Warm[id=1]" },
        { " [id=]", "" },
    };

    for (const auto& [text, expected] : cases)
        EXPECT_EQ (presetDisplayName (text), expected) << text;
}

TEST (PresetFiles, GeneratedUuidsAreLowerCaseVersion4OnEveryThread)
{
    std::set<juce::String> seen;
    for (int i = 0; i < 500; ++i)
    {
        const auto uuid = generatePresetUuid();
        EXPECT_TRUE (looksLikeVersion4Uuid (uuid)) << uuid;
        EXPECT_TRUE (isValidUuid (uuid));
        seen.insert (uuid);
    }
    EXPECT_EQ (seen.size(), 500u);

    juce::String fromOtherThread;
    // A generator seeded the same way on each thread would repeat a uuid already in the set.
    // Joining before the string is read makes the thread's write visible here and avoids a data
    // race.
    std::thread ([&fromOtherThread]
                 { fromOtherThread = generatePresetUuid(); })
        .join();
    EXPECT_TRUE (looksLikeVersion4Uuid (fromOtherThread)) << fromOtherThread;
    EXPECT_EQ (seen.count (fromOtherThread), 0u);
}

TEST (PresetFiles, UuidValidity)
{
    // Only the 8-4-4-4-12 layout of hex digits in either case counts. The rows with a shifted
    // hyphen, a "g" or braces all have the right length of 36, so a length check alone would let
    // them through.
    const std::pair<const char*, bool> cases[] = {
        { "0f8fad5b-d9cb-469f-a165-70867728950e", true },
        { "0F8FAD5B-D9CB-469F-A165-70867728950E", true },
        { "00000000-0000-0000-0000-000000000000", true }, // version bits are not checked
        { "0f8fad5b-d9cb-469f-a165-70867728950", false },
        { "0f8fad5b-d9cb-469f-a165-70867728950e0", false },
        { "0f8fad5bd-9cb-469f-a165-70867728950e", false },
        { "0f8fad5b-d9cb-469f-a165-70867728950g", false },
        { "{f8fad5b-d9cb-469f-a165-70867728950}", false },
        { "", false },
    };

    for (const auto& [text, valid] : cases)
        EXPECT_EQ (isValidUuid (text), valid) << text;
}

TEST (PresetFiles, UuidAndVersionComeFromTheFileBeingReplaced)
{
    ScopedPresetTree tree;
    const auto folder = tree.dataRoot().getChildFile ("presets");
    const auto valid = writePresetFile (folder.getChildFile ("a.xml"), { { "preset_uuid", uuidU }, { "version", "4" } });
    const auto invalid = writePresetFile (folder.getChildFile ("b.xml"), { { "preset_uuid", "not-a-uuid" } });
    const auto broken = folder.getChildFile ("c.xml");
    // The text contains a version but does not parse as XML, so a plain text search would wrongly
    // continue from 7.
    broken.replaceWithText ("version=\"7\", not a document");
    const auto missing = folder.getChildFile ("d.xml");

    const auto candidate = generatePresetUuid();
    EXPECT_EQ (resolvePresetUuid (valid, candidate), candidate);
    // The order is a valid candidate first, then the valid uuid in the file, then a new one. Here
    // "bad" is rejected, so the file's own uuid survives.
    EXPECT_EQ (resolvePresetUuid (valid, "bad"), uuidU);
    for (const auto& file : { invalid, broken, missing, folder })
    {
        const auto fresh = resolvePresetUuid (file, {});
        EXPECT_TRUE (looksLikeVersion4Uuid (fresh)) << file.getFileName();
        EXPECT_NE (fresh, uuidU);
    }

    EXPECT_EQ (nextPresetVersion (valid), 5);
    EXPECT_EQ (nextPresetVersion (invalid), 1); // no version attribute
    EXPECT_EQ (nextPresetVersion (broken), 1);
    EXPECT_EQ (nextPresetVersion (missing), 1);
    EXPECT_EQ (nextPresetVersion (folder), 1);
}

TEST (PresetFiles, TimestampIsLocalIsoTimeWithMillisecondsAndOffset)
{
    const auto stamp = presetTimestampNow();
    EXPECT_TRUE (isPresetTimestamp (stamp)) << stamp;
}

TEST (PresetFiles, FindByNameMatchesTheNameAttributeExactlyInTheFolderOnly)
{
    ScopedPresetTree tree;
    const auto folder = tree.dataRoot().getChildFile ("presets");
    const auto warm = writePresetFile (folder.getChildFile ("whatever.xml"), { { "name", "Warm" } });
    const auto spaced = writePresetFile (folder.getChildFile ("spaced.xml"), { { "name", "Warm  Up" } });
    writePresetFile (folder.getChildFile ("unnamed.xml"), { { "version", "1" } });
    writePresetFile (folder.getChildFile ("deeper/Deep.xml"), { { "name", "Deep" } });
    writePresetFile (folder.getChildFile ("text.txt"), { { "name", "Text" } });
    folder.getChildFile ("broken.xml").replaceWithText ("name=\"Broken\", not a document");

    EXPECT_EQ (findPresetFileByName (folder, "Warm"), warm);
    EXPECT_EQ (findPresetFileByName (folder, "Warm  Up"), spaced);
    // The lookup compares names as stored: it does not merge spaces as sanitisePresetName does,
    // nor ignore case.
    EXPECT_EQ (findPresetFileByName (folder, "Warm Up"), juce::File());
    EXPECT_EQ (findPresetFileByName (folder, "warm"), juce::File());
    EXPECT_EQ (findPresetFileByName (folder, "Deep"), juce::File());
    EXPECT_EQ (findPresetFileByName (folder, "Text"), juce::File());
    EXPECT_EQ (findPresetFileByName (folder, "Broken"), juce::File());
    EXPECT_EQ (findPresetFileByName (folder.getChildFile ("absent"), "Warm"), juce::File());
    // A missing name attribute reads as an empty string, so an empty search finds the unnamed
    // preset; the unparsable file does not count.
    EXPECT_EQ (findPresetFileByName (folder, "").getFileName(), "unnamed.xml");
}

TEST (PresetFiles, ListingKeepsRegularXmlFilesAndFollowsLinks)
{
    ScopedPresetTree tree;
    const auto folder = tree.dataRoot().getChildFile ("listing");
    const auto plain = writePresetFile (folder.getChildFile ("Plain [id=1].xml"), { { "name", "Plain" } });
    const auto hidden = writePresetFile (folder.getChildFile (".hidden.xml"), { { "name", "Hidden" } });
    const auto accented = writePresetFile (folder.getChildFile (juce::CharPointer_UTF8 ("Ch\xc3\xa2teau.xml")), { { "name", "Chateau" } });
    writePresetFile (folder.getChildFile ("Upper.XML"), { { "name", "Upper" } });
    writePresetFile (folder.getChildFile ("notes.txt"), { { "name", "Text" } });
    writePresetFile (folder.getChildFile ("inner.xml/Deep.xml"), { { "name", "Deep" } });
    const auto linked = folder.getChildFile ("linked.xml");
    // The link is created at the path given as argument and points to the file the method is
    // called on. The listing must return the link's own path, not its target's.
    ASSERT_TRUE (plain.createSymbolicLink (linked, true));
    ASSERT_TRUE (folder.getChildFile ("absent.xml").createSymbolicLink (folder.getChildFile ("dangling.xml"), true));
    ASSERT_TRUE (folder.getChildFile ("inner.xml").createSymbolicLink (folder.getChildFile ("folder-link.xml"), true));
    // Opening a pipe for reading blocks until something writes to it, so a listing that let it
    // through could hang whoever loads the presets.
    ASSERT_EQ (mkfifo (folder.getChildFile ("pipe.xml").getFullPathName().toRawUTF8(), 0600), 0);

    std::set<juce::String> listed;
    for (const auto& file : listPresetXmlFiles (folder))
        listed.insert (file.getFullPathName());
    EXPECT_EQ (listed, (std::set<juce::String>{ plain.getFullPathName(), hidden.getFullPathName(), accented.getFullPathName(), linked.getFullPathName() }))
        << "regular files and links to them; not other cases of the suffix, folders, dangling links or pipes";

    EXPECT_TRUE (listPresetXmlFiles (folder.getChildFile ("absent")).empty());
    EXPECT_TRUE (listPresetXmlFiles (plain).empty()) << "a file is not a folder";
    EXPECT_TRUE (listPresetXmlFiles (juce::File()).empty());
}

TEST (PresetFiles, GroupKeysAndGroupLookup)
{
    // Three lower-case keys map to "_COLUMN" ids; the rest are just upper-cased. The special keys
    // are matched by exact case, so "global" becomes "GLOBAL_COLUMN" while "GLOBAL" stays as it
    // is.
    const std::pair<const char*, const char*> keys[] = {
        { "simple_l1", "SIMPLE_L1" },
        { "ovel_pass1_l2", "OVEL_PASS1_L2" },
        { "global", "GLOBAL_COLUMN" },
        { "multiband", "MULTIBAND_COLUMN" },
        { "safety", "SAFETY_COLUMN" },
        { "meter_container", "METER_CONTAINER" },
        { "soft_legacy", "SOFT_LEGACY" },
        { "postdspeq", "POSTDSPEQ" },
        { "FULL_STATE", "FULL_STATE" },
        { "GLOBAL", "GLOBAL" },
        { "Simple_L1", "SIMPLE_L1" },
    };
    for (const auto& [key, id] : keys)
        EXPECT_EQ (normalisePresetGroupId (key), id) << key;

    EXPECT_TRUE (isPostDspEqGroup ("PostDspEq"));
    EXPECT_FALSE (isPostDspEqGroup ("POSTDSPEQ_X"));

    EXPECT_EQ (findPresetGroup ("simple_l2").parameterIds, simpleL2ParameterIds);
    EXPECT_EQ (findPresetGroup ("POSTDSPEQ").parameterIds, postDspEqParameterIds);
    EXPECT_EQ (findPresetGroup ("MOOD_PRESET").parameterIds, allParameterIds);
    EXPECT_EQ (findPresetGroup ("MOOD_PRESET").displayName, "Full State");
    // A group can come back with no parameter ids, so callers cannot count on a non-empty list.
    EXPECT_TRUE (findPresetGroup ("GRAPHS_FULL").parameterIds.isEmpty());
}

TEST (PresetFiles, LimiterSlotTablesPairEveryFirstPassIdWithItsSecondPass)
{
    const auto& map = getLimiterSlotParameterMap();
    // The tables differ in size because five second-pass ids have no first-pass partner: 28 + 5 =
    // 33. Those five map to an empty string, checked at the end.
    EXPECT_EQ (map.pass1ToPass2.size(), 28u);
    EXPECT_EQ (map.pass2ToPass1.size(), 33u);

    for (const auto& [pass1, pass2] : map.pass1ToPass2)
    {
        EXPECT_EQ (map.pass2ToPass1.at (pass2), pass1);
        // Swapping the pass number must give back the first-pass id, as in "L2S1" to "L1S1".
        // Requiring a "2" rejects an id that the replacements would leave unchanged and that could
        // then match itself.
        EXPECT_TRUE (pass2.contains ("2") && pass2.replace ("Limiter2", "Limiter1").replace ("L2S1", "L1S1") == pass1) << pass1;
    }

    for (const auto* id : { "enabledSimpleLimiter2Slot1", "thresholdLimiter2Slot1", "thresholdSimpleLimiter2Slot1", "standardThresholdL2S1", "enhancedThresholdL2S1" })
        EXPECT_EQ (map.pass2ToPass1.at (id), juce::String()) << id;
}

TEST (PresetFiles, ParameterValuesAreWrittenByType)
{
    PresetParameterTrees trees;
    trees.set ("outputLevelingEnabled", 1.0f); // bool
    trees.set ("input", 2.0f);                 // float, integral
    trees.set ("output", -3.0f);
    trees.set ("typeLimiter2Slot1", 3.0f); // choice
    trees.set ("current_language", 5.0f);  // int

    struct Case
    {
        const char* id;
        const char* expected;
    };
    // Bool, choice and int values are written without a decimal point, while a float keeps one
    // even when integral: 2 becomes "2.0". The second row is not set above, so it shows the value
    // the tree starts with.
    const Case cases[] = {
        { "outputLevelingEnabled", "1" },
        { "enabledSimpleLimiter2Slot1", "0" },
        { "input", "2.0" },
        { "output", "-3.0" },
        { "typeLimiter2Slot1", "3" },
        { "current_language", "5" },
    };

    juce::XmlElement element ("PARAMETERS");
    for (const auto& c : cases)
    {
        ASSERT_TRUE (writeParameterValueAttribute (trees.main.getParameter (c.id), c.id, &element)) << c.id;
        EXPECT_EQ (element.getStringAttribute (c.id), c.expected) << c.id;
    }

    // A single-precision value keeps its full double expansion.
    juce::AudioParameterFloat tenth ("tenth", "Tenth", 0.0f, 1.0f, 0.1f);
    // 0.1f is slightly more than 0.1, and widening it to double before printing exposes the extra
    // digits; printing it as a float would give "0.1".
    ASSERT_TRUE (writeParameterValueAttribute (&tenth, "tenth", &element));
    EXPECT_EQ (element.getStringAttribute ("tenth"), "0.1000000014901161");

    // Derives straight from the hosted parameter base, so it is neither bool, int, choice nor
    // float. The writer must refuse it instead of storing its raw 0.5.
    struct Untyped : juce::HostedAudioProcessorParameter
    {
        float getValue() const override { return 0.5f; }
        void setValue (float) override {}
        float getDefaultValue() const override { return 0.0f; }
        juce::String getName (int) const override { return "untyped"; }
        juce::String getLabel() const override { return {}; }
        float getValueForText (const juce::String&) const override { return 0.0f; }
        juce::String getParameterID() const override { return "untyped"; }
    } untyped;

    EXPECT_FALSE (writeParameterValueAttribute (&untyped, "untyped", &element));
    EXPECT_FALSE (writeParameterValueAttribute (nullptr, "none", &element));
    // The parameter is the one that was written successfully above, so the missing element alone
    // causes the refusal.
    EXPECT_FALSE (writeParameterValueAttribute (&tenth, "tenth", nullptr));
    EXPECT_FALSE (element.hasAttribute ("untyped"));
}
