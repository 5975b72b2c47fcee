// The seven embedded text documents: format, key set and texts, checked on the source files and
// through the locale manager that reads their embedded copies.

#include "ui/locale/LocaleManager.h"

#include <gtest/gtest.h>

#include <set>

namespace
{
// Checks the locale JSON files on disk and the texts LocaleManager returns for the same language
// codes. One helper reads the list of keys, one per line, and another the raw bytes of a document.
// The format and key-set tests parse the source files, while the others load a language into a
// manager and look up listed keys there. Those loops run over getAvailableLanguages, so a newly
// listed language is covered without touching the tests.
const juce::File localeFolder = juce::File (TRUEFORM_TEST_FIXTURES).getChildFile ("../../resources/locale");

juce::StringArray interfaceKeys()
{
    juce::StringArray lines, keys;
    lines.addLines (juce::File (TRUEFORM_TEST_FIXTURES).getChildFile ("../ui/locale/interface_keys.txt").loadFileAsString());
    // Lines are taken as they stand, without trimming, so an indented # or a trailing space would
    // become part of a key.
    for (const auto& line : lines)
        if (line.isNotEmpty() && !line.startsWith ("#"))
            keys.add (line);
    return keys;
}

// Returns the content undecoded, because reading it as text could hide a byte-order mark. A
// missing file leaves the block empty, which the size assertion in the caller reports.
juce::MemoryBlock documentBytes (const juce::String& code)
{
    juce::MemoryBlock bytes;
    localeFolder.getChildFile (code + ".json").loadFileAsData (bytes);
    return bytes;
}
} // namespace

TEST (LocaleTables, KeyListIsPresent)
{
    // Guards the other tests against passing vacuously on a missing list.
    EXPECT_GT (interfaceKeys().size(), 400);
}

TEST (LocaleTables, DocumentsAreCrLfObjectsOfUniqueStringMembers)
{
    for (const auto& code : LocaleManager::getAvailableLanguages())
    {
        SCOPED_TRACE (code.toStdString());
        const auto bytes = documentBytes (code);
        ASSERT_GT (bytes.getSize(), 0u);

        const auto* data = static_cast<const unsigned char*> (bytes.getData());
        // The size is tested first so that a document shorter than three bytes is not read past
        // its end.
        EXPECT_FALSE (bytes.getSize() >= 3 && data[0] == 0xEF && data[1] == 0xBB && data[2] == 0xBF) << "byte-order mark";

        const auto text = juce::String::fromUTF8 (static_cast<const char*> (bytes.getData()), (int) bytes.getSize());
        ASSERT_TRUE (juce::CharPointer_UTF8::isValidString (static_cast<const char*> (bytes.getData()), (int) bytes.getSize()));
        // Removing the CRLF pairs leaves only line feeds that had no carriage return before them:
        // "a\r\nb\n" becomes "ab\n" and fails.
        EXPECT_FALSE (text.replace ("\r\n", "").containsChar ('\n')) << "bare LF line end";

        const auto root = juce::JSON::parse (text);
        // Text that does not parse and a root that is not an object both give null here, so the
        // test stops before the pointer is used below.
        ASSERT_NE (root.getDynamicObject(), nullptr);

        // juce::JSON keeps the last of two equal names, so duplicates are counted on the lines.
        juce::StringArray lines;
        lines.addLines (text);
        std::set<juce::String> seen;
        int members = 0;
        for (const auto& line : lines)
        {
            // Top-level members stand one to a line behind exactly two spaces. A deeper line has a
            // third space where the quote is expected and is skipped.
            if (!line.startsWith ("  \""))
                continue;
            const auto key = line.fromFirstOccurrenceOf ("\"", false, false).upToFirstOccurrenceOf ("\"", false, false);
            EXPECT_TRUE (seen.insert (key).second) << "duplicate key " << key;
            ++members;
        }

        const auto& properties = root.getDynamicObject()->getProperties();
        // Ties the line scan to the parser: a member at another indent makes the scan count too
        // low, a repeated name makes it too high.
        EXPECT_EQ (members, properties.size());
        for (const auto& member : properties)
            EXPECT_TRUE (member.value.isString()) << member.name.toString();

        EXPECT_EQ (properties.getName (0).toString(), "_comment");
        EXPECT_EQ (properties.getName (1).toString(), "_version");
    }
}

TEST (LocaleTables, EveryInterfaceKeyHasTextInEveryLanguage)
{
    const auto keys = interfaceKeys();
    LocaleManager manager{ juce::File() };

    for (const auto& code : LocaleManager::getAvailableLanguages())
    {
        ASSERT_TRUE (manager.loadEmbeddedLanguage (code)) << code;
        EXPECT_EQ (manager.translate ("_version"), "1.0.0") << code;

        for (const auto& key : keys)
        {
            const auto text = manager.translate (key);
            // An empty text and the key itself in square brackets both count as a missing
            // translation.
            EXPECT_TRUE (text.isNotEmpty() && text != "[" + key + "]") << code << ": " << key;
        }
    }
}

TEST (LocaleTables, AllDocumentsCarryTheSameKeys)
{
    // A set ignores order, so documents may list their members differently and still match. A
    // missing key and an extra one both break the equality.
    auto keySet = [] (const juce::String& code)
    {
        std::set<juce::String> keys;
        const auto root = juce::JSON::parse (localeFolder.getChildFile (code + ".json"));
        for (const auto& member : root.getDynamicObject()->getProperties())
            keys.insert (member.name.toString());
        return keys;
    };

    const auto english = keySet ("en");
    for (const auto& code : LocaleManager::getAvailableLanguages())
        EXPECT_EQ (keySet (code), english) << code;
}

TEST (LocaleTables, TranslationsAreNotEnglishCopies)
{
    // Codes, units and product names read the same everywhere; most texts must not.
    LocaleManager english{ juce::File() };
    // Two managers keep English loaded while the other one moves from language to language.
    LocaleManager other{ juce::File() };
    ASSERT_TRUE (english.loadEmbeddedLanguage ("en"));
    const auto keys = interfaceKeys();

    for (const auto& code : LocaleManager::getAvailableLanguages())
    {
        if (code == "en")
            continue;

        ASSERT_TRUE (other.loadEmbeddedLanguage (code));
        int same = 0;
        for (const auto& key : keys)
            same += other.translate (key) == english.translate (key) ? 1 : 0;

        // Integer division rounds the limit down: with 401 keys it is 80, so at most 79 texts may
        // equal the English ones.
        EXPECT_LT (same, keys.size() / 5) << code << " keeps " << same << " English texts";
    }
}

TEST (LocaleTables, PlaceholdersSurviveTranslation)
{
    LocaleManager english{ juce::File() };
    LocaleManager other{ juce::File() };
    ASSERT_TRUE (english.loadEmbeddedLanguage ("en"));

    // Collects the names between braces in a multiset, so a translation may reorder placeholders
    // but not drop, rename or repeat one.
    auto placeholders = [] (const juce::String& text)
    {
        std::multiset<juce::String> found;
        // Each round moves just past the next opening brace, so the loop ends when none is left.
        // Without a closing brace the whole remainder is taken as the name.
        for (auto rest = text; rest.contains ("{");)
        {
            rest = rest.fromFirstOccurrenceOf ("{", false, false);
            found.insert (rest.upToFirstOccurrenceOf ("}", false, false));
        }
        return found;
    };

    for (const auto& code : LocaleManager::getAvailableLanguages())
    {
        ASSERT_TRUE (other.loadEmbeddedLanguage (code));
        for (const auto& key : interfaceKeys())
            EXPECT_EQ (placeholders (other.translate (key)), placeholders (english.translate (key))) << code << ": " << key;
    }
}

TEST (LocaleTables, PrefixesAndSuffixesKeepTheirJoiningSpace)
{
    LocaleManager manager{ juce::File() };
    // Only these keys are checked, so a new text that must end in a space has to be added here.
    const char* const trailingSpace[] = { "update_version_prefix", "postdspeqpanel_import_header_rows", "postdspeqpanel_import_ignored_rows", "postdspeqpanel_import_duplicate_rows", "essentials_graph_profile_prefix", "version_check_service_error", "version_check_exception" };

    for (const auto& code : LocaleManager::getAvailableLanguages())
    {
        ASSERT_TRUE (manager.loadEmbeddedLanguage (code));
        for (const auto* key : trailingSpace)
            EXPECT_TRUE (manager.translate (key).endsWithChar (' ')) << code << ": " << key;
    }
}
