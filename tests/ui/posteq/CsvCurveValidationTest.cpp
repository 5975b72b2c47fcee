// The EQ panel's check of a ".csv" correction file: what it accepts, the notes it reports, and that
// it keeps exactly the points the EQ stage's own reader installs from the same file.

#include "dsp/posteq/CurveFileParsers.h"
#include "support/CommaDecimalLocale.h"
#include "ui/locale/LocaleManager.h"
#include "ui/posteq/CsvCurveValidation.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <string>
#include <vector>

namespace
{
// Runs validateCurveCsv on a table of small CSV texts and compares verdict, messages, counts and
// kept points. The same texts and the stored curve files then go through
// CurveFileParsers::readCurveFile, which must reach the same verdict and points. Each text is
// first written to a temporary folder, since both readers take a file. The fixture switches the
// shared LocaleManager to English because the expected messages are English, and afterwards puts
// the earlier language back. The comparison is repeated under a comma-decimal locale, and
// parseCurveNumber is also tested by itself.
const std::string notesPrefix = "The correction curve was loaded with notes:\n\n";
const std::string rangeNote = "The curve does not cover the full 20 Hz to 20 kHz range; endpoint values will be extended.";

juce::File csvCheckFolder()
{
    // One folder per process: ctest runs test processes side by side.
    auto folder = juce::File::getSpecialLocation (juce::File::tempDirectory)
                      .getChildFile ("csv-check-tests-" + juce::String ((int) ::getpid()));
    // Runs on every call, so the folder comes back after TearDown has deleted it.
    folder.createDirectory();
    return folder;
}

// Writes the bytes unchanged, so the line ends in the table reach the readers as given. An empty
// text still yields an existing file, so that case tests a file without rows and not a missing
// one.
juce::File csvCheckFile (const juce::String& name, const std::string& bytes)
{
    auto file = csvCheckFolder().getChildFile (name);
    file.replaceWithData (bytes.data(), bytes.size()); // deletes the file when there are no bytes
    if (bytes.empty())
        file.create();
    return file;
}

// Builds each frequency from integers, so the decimal point does not depend on the locale: i = 7
// gives 21 / 10 and 21 % 10, the row "2.1,0". Row 65,536 is 19660.8 Hz, short of 20 kHz, which is
// why the largest accepted file carries the range note.
std::string distinctRows (int count)
{
    std::string text;
    for (int i = 1; i <= count; ++i)
        text += std::to_string (i * 3 / 10) + "." + std::to_string (i * 3 % 10) + ",0\n"; // 0.3 Hz apart
    return text;
}

// Error and warning are compared in every case, even when empty. Leaving out counts or frequencies
// skips that check, and gains are compared only when frequencies are given.
struct CsvCase
{
    const char* fileName;
    std::string content;
    std::string error;   // empty when the check passes
    std::string warning; // exact notes text when it passes
    std::vector<int> counts = {}; // validRows, headerRows, ignoredRows, mergedDuplicates (when given)
    std::vector<float> frequencies = {}, gains = {}; // kept points (when given)
};

// A row that cannot be read counts as a header before the first valid row and as ignored after it:
// in quoted.csv the same text is counted once each way. Valid rows are counted before merging, so
// four rows with one duplicate give counts of 4 and 1 but three points. When merging leaves a
// single point, the file is refused.
std::vector<CsvCase> csvCases()
{
    const std::string notEnough = "At least two valid frequency/dB points are required.";
    const std::string noRows = "No valid CSV correction points were found. Use two columns: frequency Hz, magnitude dB.";
    // Close frequencies merge to the lower frequency with the gain of the higher one, in either
    // file order: 100 with 1 dB and 100.00005 with 5 dB become 100 with 5 dB. Equal frequencies
    // take the gain of the later row. The limits 20 and 24000 Hz in limits.csv are kept, while 0,
    // -5 and 24000.5 are ignored.
    return {
        { "header.csv", "Frequency,Gain\n20,1\n1000,0\n20000,-2\n", "", notesPrefix + "Header rows skipped: 1", { 3, 1, 0, 0 }, { 20, 1000, 20000 }, { 1, 0, -2 } },
        { "one-row.csv", "20,1\n", notEnough, "" },
        { "too-many.csv", distinctRows (65537), "The correction file has too many points. Please use 65,536 points or fewer.", "" },
        { "most.csv", distinctRows (65536), "", notesPrefix + rangeNote, { 65536, 0, 0, 0 } },
        { "limits.csv", "20,0\n24000,1\n0,1\n-5,1\n24000.5,1\n", "", notesPrefix + "Invalid rows ignored: 3", { 2, 0, 3, 0 }, { 20, 24000 }, { 0, 1 } },
        { "quoted.csv", "\"100\",1\n20,0\n20000,1\n\"100\",1\n", "", notesPrefix + "Header rows skipped: 1\nInvalid rows ignored: 1", { 2, 1, 1, 0 } },
        { "semicolon-row.csv", "20,0\n100;1\n20000,0\n", "", notesPrefix + "Invalid rows ignored: 1", { 2, 0, 1, 0 } },
        { "only-semicolons.csv", "20;-3.5\n1000;1.0\n", noRows, "" },
        { "empty.csv", "", noRows, "" },
        { "near-duplicate.csv", "20,0\n100,1\n100.00005,5\n20000,0\n", "", notesPrefix + "Duplicate frequencies replaced: 1", { 4, 0, 0, 1 }, { 20, 100, 20000 }, { 0, 5, 0 } },
        { "near-duplicate-reversed.csv", "20,0\n100.00005,5\n100,1\n20000,0\n", "", notesPrefix + "Duplicate frequencies replaced: 1", { 4, 0, 0, 1 }, { 20, 100, 20000 }, { 0, 5, 0 } },
        { "equal-later-wins.csv", "20,0\n100,1\n100,7\n20000,0\n", "", notesPrefix + "Duplicate frequencies replaced: 1", { 4, 0, 0, 1 }, { 20, 100, 20000 }, { 0, 7, 0 } },
        { "merge-to-one.csv", "100,1\n100,2\n", notEnough, "" },
        { "starts-late.csv", "25,0\n20000,0\n", "", notesPrefix + rangeNote },
        { "ends-early.csv", "10,0\n19999,0\n", "", notesPrefix + rangeNote },
        { "full-range.csv", "10,0\n20000,0\n", "", "", { 2, 0, 0, 0 } },
        { "comments.csv", "# measured\n/ by hand\n\n   \n20,0\n# middle\n20000,0\n", "", "", { 2, 0, 0, 0 } },
        { "all-notes.csv", "Hz,dB\n100,1\n100,2\n30000,0\nbad row\n1000,0\n", "", notesPrefix + "Header rows skipped: 1\nInvalid rows ignored: 2\nDuplicate frequencies replaced: 1\n" + rangeNote, { 3, 1, 2, 1 } },
        // The stage's own limits and tokenising: gains beyond +60/-100 dB, a right-ear field that is
        // not a number, a decimal comma in a tab-separated row, "+" signs and exponents.
        { "gain-limits.csv", "20,-100\n100,60.5\n200,-100.5\n20000,60\n", "", notesPrefix + "Invalid rows ignored: 2", { 2, 0, 2, 0 }, { 20, 20000 }, { -100, 60 } },
        { "right-ear.csv", "20,1,2\n100,1,x\n20000,3,4\n", "", notesPrefix + "Invalid rows ignored: 1", { 2, 0, 1, 0 }, { 20, 20000 }, { 1, 3 } },
        { "tabs.csv", "20\t0,5\r\n20000\t-1,5\r\n", "", "", {}, { 20, 20000 }, { 0.5f, -1.5f } },
        { "signs.csv", "+2e1 , +1\r2e4 -1e0\r", "", "", {}, { 20, 20000 }, { 1, -1 } },
        { "upper.CSV", "Frequency,Gain\n20,1\n20000,-2\n", "", notesPrefix + "Header rows skipped: 1" },
        { "curve.txt", "20,1\n20000,-2\n", "Please select a .csv, .txt, .eq, or .apo correction file.", "" },
    };
}

class CsvCurveCheck : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Saved before English is loaded, otherwise the language to restore would be lost.
        previousLanguage = LocaleManager::getInstance().getCurrentLanguage();
        ASSERT_TRUE (LocaleManager::getInstance().loadEmbeddedLanguage ("en"));
    }
    void TearDown() override
    {
        LocaleManager::getInstance().loadEmbeddedLanguage (previousLanguage);
        csvCheckFolder().deleteRecursively();
    }

    juce::String previousLanguage;
};

// The check and the stage read one file alike: same verdict, same points in the same order.
void expectCheckAgreesWithStage (const juce::File& file)
{
    const auto checked = validateCurveCsv (file);
    CurveFileParsers::CurvePoints read;
    const bool stageRead = CurveFileParsers::readCurveFile (file, read);
    EXPECT_EQ (checked.ok, stageRead) << file.getFileName();
    // Points are compared only when both readers accept the file; if just one does, the line above
    // has already reported it.
    if (checked.ok && stageRead)
    {
        EXPECT_EQ (checked.frequencies, read.frequencyHz) << file.getFileName();
        // Exact equality without a tolerance: both readers must turn the text into the same
        // floats. Only the left channel has a counterpart in the check, so a right-ear column is
        // not compared.
        EXPECT_EQ (checked.gains, read.leftDb) << file.getFileName();
    }
}

void expectEveryCsvAgrees()
{
    // Leaves out curve.txt, which the check refuses by its extension, but keeps upper.CSV because
    // case is ignored.
    for (const auto& c : csvCases())
        if (juce::String (c.fileName).endsWithIgnoreCase (".csv"))
            expectCheckAgreesWithStage (csvCheckFile (c.fileName, c.content));
    const auto fixtures = juce::File (TRUEFORM_TEST_FIXTURES).getChildFile ("curves")
                              .findChildFiles (juce::File::findFiles, false, "*.csv");
    // Without this, an empty or moved fixture folder would let the loop below pass without
    // comparing anything.
    ASSERT_FALSE (fixtures.isEmpty());
    for (const auto& file : fixtures)
        expectCheckAgreesWithStage (file);
}

TEST_F (CsvCurveCheck, VerdictNotesCountsAndPoints)
{
    for (const auto& c : csvCases())
    {
        SCOPED_TRACE (c.fileName);
        const auto r = validateCurveCsv (csvCheckFile (c.fileName, c.content));
        EXPECT_EQ (r.ok, c.error.empty());
        EXPECT_EQ (r.errorMessage.toStdString(), c.error);
        EXPECT_EQ (r.warningText.toStdString(), c.warning);
        if (!c.counts.empty())
            EXPECT_EQ ((std::vector<int>{ r.validRows, r.headerRows, r.ignoredRows, r.mergedDuplicates }), c.counts);
        if (!c.frequencies.empty())
        {
            EXPECT_EQ (r.frequencies, c.frequencies);
            EXPECT_EQ (r.gains, c.gains);
        }
        // Also holds for refused files: the two vectors stay paired whatever the verdict.
        EXPECT_EQ (r.frequencies.size(), r.gains.size());
    }
}

TEST_F (CsvCurveCheck, MissingFilesAndFoldersAreReportedMissing)
{
    const auto missing = csvCheckFolder().getChildFile ("gone.csv");
    const auto folder = csvCheckFolder().getChildFile ("folder.csv");
    ASSERT_TRUE (folder.createDirectory());
    // The folder exists and has the right extension, so it must be refused for not being a file.
    // The null file has no extension and still gets this message, so a missing file is reported
    // before a wrong extension.
    for (const auto& file : { juce::File(), missing, folder })
    {
        const auto r = validateCurveCsv (file);
        EXPECT_FALSE (r.ok);
        EXPECT_EQ (r.errorMessage, "The selected correction file could not be found.");
        EXPECT_TRUE (r.warningText.isEmpty());
    }
}

TEST_F (CsvCurveCheck, OversizedFileIsRefusedAsTheStageRefusesIt)
{
    // Two good rows and a comment padding the file to the stage's limit, then one byte more.
    std::string content = "20,0\n20000,0\n#";
    // Keeps the two rows and the comment sign and pads with x to one byte below the limit; the
    // newline then makes it exactly maxFileBytes. The second newline only adds an empty line, so
    // size alone separates the accepted file from the refused one.
    content.resize ((size_t) CurveFileParsers::maxFileBytes - 1, 'x');
    content += "\n";
    const auto atLimit = csvCheckFile ("at-limit.csv", content);
    EXPECT_TRUE (validateCurveCsv (atLimit).ok);

    content += "\n";
    const auto above = csvCheckFile ("above-limit.csv", content);
    const auto r = validateCurveCsv (above);
    EXPECT_FALSE (r.ok);
    EXPECT_EQ (r.errorMessage, "Could not load a correction curve from this file. Use CSV frequency/dB data or supported AutoEQ/Equalizer APO filters.");
    CurveFileParsers::CurvePoints points;
    EXPECT_FALSE (CurveFileParsers::readCurveFile (above, points));
}

TEST_F (CsvCurveCheck, KeepsThePointsTheStageReads)
{
    expectEveryCsvAgrees();
}

TEST_F (CsvCurveCheck, KeepsThePointsTheStageReadsUnderACommaDecimalLocale)
{
    CommaDecimalLocale locale;
    // Without an active comma locale, the comparison would only repeat the previous test, so it is
    // skipped and not counted as a pass.
    if (!locale.active())
        GTEST_SKIP() << "no comma-decimal locale could be built here";
    expectEveryCsvAgrees();

    // Under such a locale, a parser that follows it, like strtof, would stop at the point and read
    // 1.
    float value = 0.0f;
    EXPECT_TRUE (parseCurveNumber ("1.5", value));
    EXPECT_EQ (value, 1.5f);
}

TEST (CsvCurveNumber, ReadsLocaleFreeNumbersWhole)
{
    struct Case
    {
        const char* text;
        bool ok;
        float value;
    };
    // Blanks around a number are accepted, but any other leftover text refuses the whole input.
    // The words nan and inf are refused although strtof would take them, and 1e400 is beyond the
    // range of a double.
    const Case cases[] = { { " 1.5 ", true, 1.5f }, { "-2e3\t", true, -2000.0f }, { "+3", true, 3.0f }, { "", false, 0 },
                           { "1,5", false, 0 }, { "\"7\"", false, 0 }, { "5 Hz", false, 0 }, { "nan", false, 0 },
                           { "inf", false, 0 }, { "1e400", false, 0 } };
    for (const auto& c : cases)
    {
        // No case expects -1, so a parser that returns true without writing the value fails.
        float value = -1.0f;
        EXPECT_EQ (parseCurveNumber (c.text, value), c.ok) << c.text;
        // The value after a refusal is not checked, so callers cannot count on what it holds.
        if (c.ok)
            EXPECT_EQ (value, c.value) << c.text;
    }
}

} // namespace
