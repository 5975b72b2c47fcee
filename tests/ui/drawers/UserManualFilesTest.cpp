/*
 * Checks the functions that turn an installed manual into a page, write it to a private temporary
 * folder and build the script calls and addresses for the browser. A page is taken from the data
 * root, may get the search script before its closing head tag, and is written as bytes with fixed
 * line endings. The tests work on real files, so the scoped data root and temporary folders must
 * be set up before a path is asked for. An empty juce::File stands for a folder that can't be
 * used, and writing to it fails without leaving a file.
 */
#include "ui/drawers/UserManualFiles.h"
#include "ManualTestSupport.h"
#include "support/ScopedDataRoot.h"
#include "ui/drawers/UserTempFolder.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace
{
// A failed ASSERT here returns only from this helper; the calling test goes on, though it is
// marked as failed.
void installManualFixture (const juce::String& code, const juce::String& text)
{
    const auto file = getManualFile (code);
    ASSERT_TRUE (file.getParentDirectory().createDirectory());
    ASSERT_TRUE (file.replaceWithText (text, false, false, nullptr));
}

// Counts without overlap, as each search resumes after the end of the last match.
int manualCountOccurrences (const juce::String& text, const juce::String& part)
{
    int count = 0;
    for (auto index = text.indexOf (part); index >= 0; index = text.indexOf (index + part.length(), part))
        ++count;
    return count;
}

// lstat describes a link itself, not the folder it points to. The mask keeps only the nine
// permission bits, and -1 for a failed call can't equal any mode the tests expect.
int manualFolderMode (const juce::File& folder)
{
    struct stat info
    {
    };
    return ::lstat (folder.getFullPathName().toRawUTF8(), &info) == 0 ? (int) (info.st_mode & 0777) : -1;
}
} // namespace

TEST (UserManualFiles, ColoursAreWrittenAsCssHexWithAlphaOnlyWhenNotOpaque)
{
    // The input has alpha first and CSS has it last: 0x804A90E2 becomes #4A90E280. An alpha of FF
    // is left out, while 00 must be written, or a fully transparent colour would turn opaque.
    const struct
    {
        juce::uint32 argb;
        const char* css;
    } cases[] = {
        { 0xFF4A90E2, "#4A90E2" },
        { 0x804A90E2, "#4A90E280" },
        { 0xFF000000, "#000000" },
        { 0x00FFFFFF, "#FFFFFF00" },
        { 0xFF0A0B0C, "#0A0B0C" },
    };
    for (const auto& c : cases)
        EXPECT_EQ (colourToCssHex (juce::Colour (c.argb)), c.css) << std::hex << c.argb;

    ManualPageColours defaults;
    // The channels 74, 144 and 226 of #4A90E2 become 64, 125 and 196. Rounding up the last one,
    // about 196.5, would give C5 instead of C4.
    EXPECT_EQ (colourToCssHex (defaults.linkHover()), "#407DC4") << "the link accent darkened and truncated";
    defaults.linkAccent = juce::Colour (0x80FFFFFF);
    EXPECT_EQ (defaults.linkHover().getAlpha(), 0x80) << "the hover colour keeps the alpha";
}

// The steps depend on their order, as each adds a file and none is removed: first nothing is
// installed, then English, then jp as well.
TEST (UserManualFiles, ThePageIsTheLanguagesManualThenTheEnglishOneThenTheNotInstalledPage)
{
    ScopedDataRoot root;
    const ManualPageColours colours;
    EXPECT_EQ (manualFileNameFor ("jp"), "TrueformEQ_UserManual_jp_Embed.html");
    EXPECT_EQ (getManualFile ("jp"), root.getFolder().getChildFile ("Velmora/product/TRUEFORM_EQ/data/manual/TrueformEQ_UserManual_jp_Embed.html"));

    // None installed: every language gets the page naming its own file.
    for (const auto* code : { "jp", "en" })
    {
        const auto page = buildManualHtml (code, colours);
        EXPECT_TRUE (page.contains ("Manual Not Installed")) << code;
        EXPECT_TRUE (page.contains ("Expected path: <code>" + getManualFile (code).getFullPathName() + "</code>")) << code;
    }
    const auto page = buildManualHtml ("jp", colours);
    for (const auto* text : { "<title>Velmora Trueform EQ User Manual</title>", "<h1>Velmora Trueform EQ User Manual</h1>", "The local user manual was not found. This can happen if the application was not installed using the official installer.", "You can view the manual online:", ">Open Manual Online</a>", "target=\"_blank\"", "background: #0A0A0A; color: #FFFFFF;", "border: 2px solid #4A90E2", ".btn:hover { background: #407DC4; }", "color: #D3D3D3;" })
        EXPECT_TRUE (page.contains (text)) << text;

    installManualFixture ("en", "<html>english</html>");
    EXPECT_EQ (buildManualHtml ("jp", colours), "<html>english</html>") << "only English installed";
    EXPECT_EQ (buildManualHtml ("en", colours), "<html>english</html>");

    installManualFixture ("jp", juce::String::fromUTF8 ("<html>\xe6\x97\xa5\xe6\x9c\xac</html>"));
    EXPECT_EQ (buildManualHtml ("jp", colours), juce::String::fromUTF8 ("<html>\xe6\x97\xa5\xe6\x9c\xac</html>"));
}

TEST (UserManualFiles, TheExpectedPathIsEscapedInThePage)
{
    // The variable is set by hand, since the test needs a root with markup characters in its name.
    // The folder is never created: the page only prints the path.
    ScopedManualEnvironmentVariable dataRoot ("TRUEFORM_EQ_DATA_ROOT");
    ScopedManualTempFolders folders;
    const auto odd = folders.getBase().getChildFile ("<b>&\"x\"</b>");
    dataRoot.set (odd.getFullPathName());

    const auto page = buildManualNotInstalledHtml ("jp", ManualPageColours{});
    EXPECT_FALSE (page.contains ("<b>&")) << "the path is text, not markup";
    // The ampersand in the path is escaped exactly once. Replacing it after the angle brackets
    // would also change the ampersands of the new entities.
    EXPECT_TRUE (page.contains ("&lt;b&gt;&amp;&quot;x&quot;&lt;/b&gt;"));
}

// A script is added for each closing head tag: two heads give two scripts, and a page without one
// gets none, so searching has no function to call there.
TEST (UserManualFiles, TheSearchScriptGoesBeforeEveryClosingHead)
{
    const auto countScripts = [] (const juce::String& html)
    { return manualCountOccurrences (insertManualSearchScript (html), "window.juceSearchManual = searchManual"); };

    EXPECT_EQ (countScripts ("<html><head><title>t</title></head><body>x</body></html>"), 1);
    EXPECT_EQ (countScripts ("<head></head><p>x</p><head></head>"), 2);
    EXPECT_EQ (countScripts ("<html><body>no head</body></html>"), 0);

    const auto page = insertManualSearchScript ("<head><title>t</title></head>");
    EXPECT_TRUE (page.endsWith ("</script>\n</head>")) << "the script sits right before the tag";
    EXPECT_TRUE (page.startsWith ("<head><title>t</title><script>"));
}

TEST (UserManualFiles, CopiesAreUtf8WithoutBomAndEveryLoneLineFeedBecomesCrLf)
{
    // Only a line feed without a carriage return before it gains one. In the fifth case the first
    // pair stays, the second line feed becomes a pair and the final lone carriage return is left
    // alone.
    const struct
    {
        const char* text;
        const char* bytes;
    } cases[] = {
        { "a\nb", "a\r\nb" },
        { "a\r\nb", "a\r\nb" },
        { "a\rb", "a\rb" },
        { "\n\n", "\r\n\r\n" },
        { "\r\n\n\r", "\r\n\r\n\r" },
        { "\xe6\x97\xa5\n", "\xe6\x97\xa5\r\n" },
    };
    for (const auto& c : cases)
    {
        const auto bytes = manualCopyBytes (juce::String::fromUTF8 (c.text));
        EXPECT_EQ (bytes.toString(), juce::String::fromUTF8 (c.bytes)) << c.text;
    }

    // Through the files: a source written with a byte-order mark is copied without one.
    ScopedDataRoot root;
    ScopedManualTempFolders folders;
    const auto source = getManualFile ("de");
    ASSERT_TRUE (source.getParentDirectory().createDirectory());
    // The length counts bytes: 3 for the mark, 13 for the head tags, 1 for the line feed and 2 for
    // the last letter, 19 in all.
    ASSERT_TRUE (source.replaceWithData ("\xef\xbb\xbf<head></head>\n\xc3\x9c", 19));

    const auto copy = getShownManualCopy ("de");
    // Takes the same steps as a shown page: build, insert the script, write. The line feeds
    // checked below therefore come from the script as well as from the manual.
    ASSERT_TRUE (writeManualCopy (copy, insertManualSearchScript (buildManualHtml ("de", ManualPageColours{}))));
    juce::MemoryBlock written;
    ASSERT_TRUE (copy.loadFileAsData (written));
    const auto* data = static_cast<const unsigned char*> (written.getData());
    ASSERT_GT (written.getSize(), 3u);
    EXPECT_EQ (data[0], '<') << "no byte-order mark";
    for (size_t i = 0; i < written.getSize(); ++i)
        if (data[i] == '\n')
            EXPECT_TRUE (i > 0 && data[i - 1] == '\r') << "a lone line feed at " << i;
    EXPECT_EQ (copy.getFileName(), "VelmoraLimiter_UserManual_de_temp.html");
    EXPECT_EQ (getBrowserManualCopy ("de").getFileName(), "VelmoraLimiter_UserManual_de.html");
}

TEST (UserManualFiles, WritingReplacesTheTargetAndLeavesNoTemporaryFileOrFailsCleanly)
{
    ScopedManualTempFolders folders;
    const auto copy = getShownManualCopy ("en");
    ASSERT_NE (copy, juce::File());

    // The old text is longer on purpose: writing over it without replacing the file would leave
    // its tail behind the new text.
    ASSERT_TRUE (copy.replaceWithText ("old and longer than the new text"));
    ASSERT_TRUE (writeManualCopy (copy, "new"));
    EXPECT_EQ (copy.loadFileAsString(), "new");
    // Counted twice, first without and then with hidden files, since a leftover temporary file
    // might be hidden.
    EXPECT_EQ (copy.getParentDirectory().getNumberOfChildFiles (juce::File::findFilesAndDirectories | juce::File::ignoreHiddenFiles, "*"), 1);
    EXPECT_EQ (copy.getParentDirectory().getNumberOfChildFiles (juce::File::findFilesAndDirectories, "*"), 1)
        << "no hidden temporary file is left";

    // A link planted at the copy's name is replaced, never followed.
    const auto elsewhere = folders.getBase().getChildFile ("elsewhere.txt");
    ASSERT_TRUE (elsewhere.replaceWithText ("keep"));
    ASSERT_TRUE (copy.deleteFile());
    // The link is created at the copy's path and points to elsewhere.txt. Writing through it would
    // change that file's text, and the copy would still be a link.
    ASSERT_TRUE (elsewhere.createSymbolicLink (copy, true));
    ASSERT_TRUE (writeManualCopy (copy, "page"));
    EXPECT_EQ (elsewhere.loadFileAsString(), "keep");
    EXPECT_FALSE (copy.isSymbolicLink());

    // The empty file is what getShownManualCopy returns when there is no usable folder, so a
    // caller can pass it on and gets false. In the next case the missing parent folder is not
    // created either.
    EXPECT_FALSE (writeManualCopy ({}, "page")) << "no folder: nothing is written anywhere";
    EXPECT_FALSE (writeManualCopy (folders.getBase().getChildFile ("missing/copy.html"), "page"));
}

// Each block has its own set of folders, so what one block creates, links or locks doesn't carry
// over to the next.
TEST (UserManualFiles, TheTemporaryFolderIsTheUsersOwnAndPrivate)
{
    {
        ScopedManualTempFolders folders;
        const auto folder = getUserTempFolder();
        EXPECT_EQ (folder, folders.getRuntimeFolder().getChildFile ("Velmora")) << "the runtime folder first";
        EXPECT_EQ (manualFolderMode (folder), 0700);
    }
    {
        ScopedManualTempFolders folders;
        ScopedManualEnvironmentVariable runtime ("XDG_RUNTIME_DIR");
        // A relative runtime path is not accepted, so the choice moves on to the cache folder,
        // where both levels, Velmora and tmp, must be private.
        runtime.set ("relative/runtime");
        const auto folder = getUserTempFolder();
        EXPECT_EQ (folder, folders.getCacheFolder().getChildFile ("Velmora/tmp")) << "else the cache folder";
        EXPECT_EQ (manualFolderMode (folder), 0700);
        EXPECT_EQ (manualFolderMode (folder.getParentDirectory()), 0700);
    }
    {
        ScopedManualTempFolders folders;
        const auto existing = folders.getRuntimeFolder().getChildFile ("Velmora");
        ASSERT_TRUE (existing.createDirectory());
        // The mode is set explicitly because the process umask would normally keep a new folder
        // from being open to everyone.
        ASSERT_EQ (::chmod (existing.getFullPathName().toRawUTF8(), 0777), 0);
        EXPECT_EQ (getUserTempFolder(), existing);
        EXPECT_EQ (manualFolderMode (existing), 0700) << "an open folder of ours is closed";
    }
    {
        ScopedManualTempFolders folders;
        const auto target = folders.getBase().getChildFile ("someone-elses");
        ASSERT_TRUE (target.createDirectory());
        // A link at the runtime location ends the search with an empty file; the cache folder is
        // not tried instead.
        ASSERT_TRUE (target.createSymbolicLink (folders.getRuntimeFolder().getChildFile ("Velmora"), true));
        EXPECT_EQ (getUserTempFolder(), juce::File()) << "a link at the folder's name is refused";
    }
    {
        ScopedManualTempFolders folders;
        folders.makeUnwritable();
        EXPECT_EQ (getUserTempFolder(), juce::File());
        EXPECT_EQ (getShownManualCopy ("en"), juce::File());
    }
}

TEST (UserManualFiles, SearchTermsBecomeOneJavaScriptStringLiteral)
{
    // The term is placed between double quotes, so backslashes and double quotes are escaped while
    // single quotes stay. A backslash followed by a quote becomes two backslashes and an escaped
    // quote; escaping only the quote would let the literal end early. U+2028 is written as an
    // escape because older JavaScript treats it as a line break inside a string.
    const struct
    {
        const char* term;
        const char* call;
    } cases[] = {
        { "gain", R"(juceSearchManual("gain"))" },
        { "say \"hi\"", R"(juceSearchManual("say \"hi\""))" },
        { "a\\b", R"(juceSearchManual("a\\b"))" },
        { "\\\"", R"(juceSearchManual("\\\""))" },
        { "line1\nline2\r", R"(juceSearchManual("line1\nline2\r"))" },
        { "\xe2\x80\xa8", R"(juceSearchManual("\u2028"))" },
        { "'single'", R"(juceSearchManual("'single'"))" },
    };
    for (const auto& c : cases)
        EXPECT_EQ (manualSearchCall (juce::String::fromUTF8 (c.term)), c.call) << c.term;
}

TEST (UserManualFiles, TheLoadErrorPageNamesTheLanguage)
{
    const auto address = manualLoadErrorUrl ("jp");
    ASSERT_TRUE (address.startsWith ("data:text/html;charset=utf-8,"));
    EXPECT_EQ (juce::URL::removeEscapeChars (address.fromFirstOccurrenceOf (",", false, false)),
               "<html><body><h1>Manual Load Error</h1><p>Could not load manual content for language: jp</p></body></html>");
    // A raw # would start the fragment part of the address and cut the page off there.
    EXPECT_FALSE (address.contains ("#"));
}
