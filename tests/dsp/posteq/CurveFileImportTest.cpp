// Curve-file import through the stage: each syntax, its precedence and limits, failures that keep
// the previous curve, and number parsing under a comma-decimal locale.

#include <unistd.h>
#include "EqStageFixture.h"
#include "support/CommaDecimalLocale.h"

#include "dsp/posteq/CurveFileParsers.h"

#include <cmath>
#include <complex>
#include <cstdlib>
#include <string>

namespace
{
// Builds a path without checking that anything exists there. An empty name gives the "curves"
// folder itself, which the failure test uses as a path that is no file.
juce::File fixture (const char* name)
{
    return juce::File (TRUEFORM_TEST_FIXTURES).getChildFile ("curves").getChildFile (name);
}

struct StoredCurve
{
    std::vector<float> f, l, r;
    juce::String name;
};

// Reads the curve from the parameter tree's state, not from the stage, so the tests see what was
// actually written there. A blob that does not decode fails the running test but still returns,
// possibly with empty vectors.
StoredCurve stored (EqStage& s)
{
    StoredCurve c;
    const auto text = s.host.tree.state.getProperty ("postdsp_curve_blob").toString();
    EXPECT_TRUE (PostDSPEQProcessor::decodeCurveBlob (text, c.f, c.l, c.r, c.name));
    return c;
}

// Returns the gain of the stored point nearest to the frequency by ratio, without interpolating.
// For 1000 Hz between points at 900 and 1100 Hz it takes 1100, as |ln 1.1| = 0.095 is below |ln
// 0.9| = 0.105. The curve must not be empty and the frequency must be above zero; on a tie the
// earlier point stays.
float gainNear (const StoredCurve& c, float frequency, bool right = false)
{
    size_t best = 0;
    for (size_t i = 0; i < c.f.size(); ++i)
        if (std::abs (std::log (c.f[i] / frequency)) < std::abs (std::log (c.f[best] / frequency)))
            best = i;
    return right ? c.r[best] : c.l[best];
}

juce::File temporaryFile (const juce::String& name)
{
    // One folder per process: ctest runs tests side by side, and a test that clears its folder
    // must not delete another's files.
    auto folder = juce::File::getSpecialLocation (juce::File::tempDirectory).getChildFile ("curve-import-tests-" + juce::String ((int) ::getpid()));
    folder.createDirectory();
    return folder.getChildFile (name);
}

// Writes the bytes by pointer and length, so embedded NULs reach the disk. An existing file of
// that name is replaced, which lets a loop reuse one name for several contents.
juce::File fileWithBytes (const juce::String& name, const std::string& bytes)
{
    auto file = temporaryFile (name);
    file.replaceWithData (bytes.data(), bytes.size());
    return file;
}

// Goes through juce::String, so it suits text fixtures only; arbitrary binary would not survive
// the conversion. A failed load is not reported here but leaves an empty string, which replaced()
// then flags because its search text is absent.
std::string fixtureBytes (const char* name)
{
    juce::MemoryBlock block;
    fixture (name).loadFileAsData (block);
    return block.toString().toStdString();
}

// Changes the first match only. A missing match fails the test, since otherwise an edited fixture
// would leave the text as it was and the case would compare two identical files.
std::string replaced (std::string text, const std::string& from, const std::string& to)
{
    const auto at = text.find (from);
    EXPECT_NE (at, std::string::npos) << from;
    return at == std::string::npos ? text : text.replace (at, from.size(), to);
}

// UTF-16 of an ASCII text, with its byte-order mark.
std::string utf16 (const std::string& ascii, bool bigEndian)
{
    std::string out = bigEndian ? "\xfe\xff" : "\xff\xfe";
    // The braces choose the initializer-list constructor, which keeps the zero byte as a
    // character. 'A' becomes 00 41 in big-endian order and 41 00 in little-endian order.
    for (char c : ascii)
        out += bigEndian ? std::string{ '\0', c } : std::string{ c, '\0' };
    return out;
}
} // namespace

TEST (CurveFileImport, ColumnFileWithHeaderCommentsAndRightEar)
{
    EqStage s;
    ASSERT_TRUE (s.stage->importCurveFile (fixture ("columns-header-right-ear.csv")));
    const auto c = stored (s);
    // The name inside the blob and the one the stage reports at the end must both be the file name
    // without ".csv".
    EXPECT_EQ (c.name, "columns-header-right-ear");
    EXPECT_EQ (c.f, (std::vector<float>{ 20.0f, 1000.0f, 24000.0f })); // 0, -5 and 24001 Hz rows skipped
    // Left and right are compared separately because this file gives each ear its own gain. The
    // vectors must match the frequencies in length, so a skipped row has to vanish from all three.
    EXPECT_EQ (c.l, (std::vector<float>{ -3.5f, 1.0f, 4.0f }));
    EXPECT_EQ (c.r, (std::vector<float>{ 0.2f, 2.0f, 5.0f }));
    EXPECT_EQ (s.stage->getCurveName(), "columns-header-right-ear");
}

TEST (CurveFileImport, FailuresKeepThePreviousCurve)
{
    EqStage s;
    ASSERT_TRUE (s.stage->importCurveFile (fixture ("rows-only.txt")));
    // The whole encoded text is kept, so a change to any part of the blob shows up, not only a
    // change to the decoded points.
    const auto before = s.host.tree.state.getProperty ("postdsp_curve_blob").toString();

    auto huge = temporaryFile ("huge.txt");
    {
        // Seeking beyond the limit and writing one byte makes a file of maxFileBytes + 2 bytes
        // without producing its content. The inner scope closes the stream, so the file has its
        // full size before the import reads it.
        juce::FileOutputStream out (huge);
        out.setPosition (CurveFileParsers::maxFileBytes + 1);
        out.writeByte ('\n');
    }
    // Besides bad contents the list holds paths that are no readable file: fixture ("") is the
    // folder itself, and a default juce::File has no path at all.
    const juce::File failures[] = { fixture ("semicolon.csv"), fixture ("single-row.csv"), fixture ("empty.txt"), fixture ("binary.eq"), fixture ("preamp-only.txt"), fixture ("missing.csv"), fixture (""), huge, juce::File() };
    for (const auto& file : failures)
    {
        EXPECT_FALSE (s.stage->importCurveFile (file)) << file.getFullPathName();
        EXPECT_EQ (s.host.tree.state.getProperty ("postdsp_curve_blob").toString(), before) << file.getFullPathName();
        EXPECT_EQ (s.stage->getCurveName(), "rows-only");
    }
    huge.deleteFile();
}

TEST (CurveFileImport, BytesThatAreNoCleanUtf8NeitherCrashNorMislead)
{
    // Each file is read from disk as a user's would be; "twin" names a file whose curve it must
    // equal, "fails" one that must leave the previous curve byte for byte.
    const auto hd650 = fixtureBytes ("parametric-preamp-shelves.txt");
    // The expected result for "changed-byte.txt": one bad byte inside the "PK" token must cost
    // only that filter line, while the preamp and the other filters still count.
    const auto withoutFilter2 = replaced (hd650, "Filter 2: ON PK Fc 8800 Hz Gain 5.1 dB Q 1.42\n", "");
    const std::string graphic = "GraphicEQ: 20 -6.79; 1000 0.5; 20000 -1.25";
    const std::string rows = "100 1\n1000 -2\n10000 3\n";
    struct Case
    {
        const char* name;
        std::string bytes;
        std::string twin; // empty: the import must fail
    };
    // The literal with an explicit length holds 10 characters of "GraphicEQ:" plus 3 bytes. In
    // "nul-inside.txt" the NUL is appended as a char, because inside a plain literal it would end
    // the string; the rows after it must still be read.
    const Case cases[] = {
        { "invalid-utf8-after-graphic.txt", std::string ("GraphicEQ:\xef\x09\xbb", 13), "" },
        { "latin1-alone.txt", "\xe9\n1", "" },
        { "changed-byte.txt", replaced (hd650, "ON PK Fc 8800", "ON P\xe4 Fc 8800"), withoutFilter2 },
        { "windows-1252-comment.txt", "# Korrektur f\xfcr 0\xb0 Kopfh\xf6rer\n" + hd650, "# Korrektur f\xc3\xbcr 0\xc2\xb0 Kopfh\xc3\xb6rer\n" + hd650 },
        { "utf8-bom.txt", "\xef\xbb\xbf" + graphic, graphic },
        { "utf16-le.txt", utf16 (rows, false), rows },
        { "utf16-be.txt", utf16 (rows, true), rows },
        { "nul-inside.txt", std::string ("100 1\n") + '\0' + "\n1000 -2\n10000 3\n", rows },
    };

    EqStage s;
    ASSERT_TRUE (s.stage->importCurveFile (fixture ("rows-only.txt")));
    for (const auto& c : cases)
    {
        // Taken afresh for each case, because every successful import, the twin's included,
        // replaces the stored curve.
        const auto before = s.host.tree.state.getProperty ("postdsp_curve_blob").toString();
        const bool imported = s.stage->importCurveFile (fileWithBytes (c.name, c.bytes));
        // Fatal on purpose: the steps below depend on whether this import worked, so going on
        // after a wrong result would compare unrelated curves.
        ASSERT_EQ (imported, !c.twin.empty()) << c.name;
        if (!imported)
        {
            EXPECT_EQ (s.host.tree.state.getProperty ("postdsp_curve_blob").toString(), before) << c.name;
            continue;
        }
        const auto curve = stored (s);
        // Checked before the comparison with the twin, since two infinities of the same sign would
        // compare equal there.
        for (size_t i = 0; i < curve.f.size(); ++i)
            ASSERT_TRUE (std::isfinite (curve.l[i]) && std::isfinite (curve.r[i])) << c.name;
        // This import overwrites the stage's curve, so the first result was copied out above. The
        // names differ by design and are not compared.
        ASSERT_TRUE (s.stage->importCurveFile (fileWithBytes ("twin.txt", c.twin))) << c.name;
        const auto twin = stored (s);
        EXPECT_EQ (curve.f, twin.f) << c.name;
        EXPECT_EQ (curve.l, twin.l) << c.name;
        EXPECT_EQ (curve.r, twin.r) << c.name;
    }
    // An empty name yields the per-process folder itself, so this removes every file the test
    // wrote at once.
    temporaryFile ("").deleteRecursively();
}

TEST (CurveFileImport, NumbersAreReadWholeOrNotAtAll)
{
    struct Case
    {
        const char* name;
        std::string text;
        std::vector<float> f, l, r;
        int skipped;
    };
    // "20 -3.5 abc" is dropped whole rather than kept as a left-only row, whereas a row that
    // simply has no third column copies left to right: "1000 1,25" gives 1.25 for both. In
    // "gain-range.csv" the bounds 60 and -100 are themselves accepted. The four skipped rows are
    // 60.01, -100.5, the right-ear 61 and 1e39, which is beyond the float range.
    const Case cases[] = {
        // Regional decimal commas in a "GraphicEQ:" list and in tab-separated rows.
        { "comma-graphic.txt", "GraphicEQ: 20 -6,79; 1000 0,5; 20000 -1,25", { 20, 1000, 20000 }, { -6.79f, 0.5f, -1.25f }, { -6.79f, 0.5f, -1.25f }, 0 },
        { "dot-graphic.txt", "GraphicEQ: 20 -6.79; 1000 0.5; 20000 -1.25", { 20, 1000, 20000 }, { -6.79f, 0.5f, -1.25f }, { -6.79f, 0.5f, -1.25f }, 0 },
        { "tab-rows.txt", "20\t-3,5\n1000\t1,25\t-0,5\n", { 20, 1000 }, { -3.5f, 1.25f }, { -3.5f, -0.5f }, 0 },
        { "tab-rows.csv", "20\t-3,5\n1000\t1,25\n", { 20, 1000 }, { -3.5f, 1.25f }, { -3.5f, 1.25f }, 0 },
        // Comma-separated rows keep the comma as the column separator.
        { "comma-rows.csv", "20,-3.5,0.2\n1000,1,2\n", { 20, 1000 }, { -3.5f, 1 }, { 0.2f, 2 }, 0 },
        // A token that is not wholly a number refuses its row or entry, counted.
        { "partial-right-ear.txt", "20 -3.5 abc\n100 1\n1000 2 3\n", { 100, 1000 }, { 1, 2 }, { 1, 3 }, 1 },
        { "partial-entry.txt", "GraphicEQ: 20 -0,2; 21 -0.1x; 22 1,5,5; 30 1; 40 2", { 20, 30, 40 }, { -0.2f, 1, 2 }, { -0.2f, 1, 2 }, 2 },
        // Gains beyond +60 dB or below -100 dB are no correction: refused like non-finite ones.
        { "gain-range.csv", "20,60\n30,60.01\n40,-100\n50,-100.5\n60,1,61\n70,1e39\n80,0\n", { 20, 40, 80 }, { 60, -100, 0 }, { 60, -100, 0 }, 4 },
    };
    for (const auto& c : cases)
    {
        const auto file = fileWithBytes (c.name, c.text);
        CurveFileParsers::CurvePoints points;
        // Calls the parser directly instead of the stage, because the count of skipped rows is not
        // part of the stored curve.
        ASSERT_TRUE (CurveFileParsers::readCurveFile (file, points)) << c.name;
        EXPECT_EQ (points.frequencyHz, c.f) << c.name;
        EXPECT_EQ (points.leftDb, c.l) << c.name;
        EXPECT_EQ (points.rightDb, c.r) << c.name;
        EXPECT_EQ (points.skipped, c.skipped) << c.name;
    }
    temporaryFile ("").deleteRecursively();
}

// Skipping bad rows must not turn a wrong file into a curve. In "huge-gain.csv" only the 20 Hz row
// is within range, and in "measurement.csv" every value of the second column exceeds 60 dB, so no
// row is left. The preamp case shows that the limit also reaches parametric files, whose gain is
// computed rather than read from a row.
TEST (CurveFileImport, GainsThatAreNoCorrectionFailAndKeepThePreviousCurve)
{
    EqStage s;
    ASSERT_TRUE (s.stage->importCurveFile (fixture ("graphic-three-points.eq")));
    const auto before = s.host.tree.state.getProperty ("postdsp_curve_blob").toString();
    // A 7000 dB point, and a measurement export whose "raw" column is the SPL (about 95 dB).
    const std::pair<const char*, const char*> failures[] = {
        { "huge-gain.csv", "20,-3\n1000,7000\n" },
        { "measurement.csv", "frequency,raw,error\n20,94.8,-3.1\n1000,95.3,0.4\n10000,96.1,2.2\n" },
        { "huge-gain.txt", "GraphicEQ: 20 400; 1000 0" },
        { "huge-preamp.txt", "Preamp: 200 dB\nFilter 1: ON PK Fc 1000 Hz Gain 3 dB Q 1" },
    };
    for (const auto& [name, text] : failures)
    {
        EXPECT_FALSE (s.stage->importCurveFile (fileWithBytes (name, text))) << name;
        EXPECT_EQ (s.host.tree.state.getProperty ("postdsp_curve_blob").toString(), before) << name;
        EXPECT_EQ (s.stage->getCurveName(), "graphic-three-points") << name;
    }
    temporaryFile ("").deleteRecursively();
}

// The last allowed count and the first refused one. A file over the limit must be rejected as a
// whole, not cut down to 65536 points.
TEST (CurveFileImport, PointCountLimit)
{
    EqStage s;
    for (int count : { 65536, 65537 })
    {
        auto file = temporaryFile ("points.csv");
        juce::String text;
        juce::MemoryOutputStream out;
        // Spreads the rows from 1 Hz to just under 24 kHz, so none is lost to the frequency limits
        // and the count alone decides. The step is about 0.366 Hz, so four decimals keep
        // neighbouring frequencies distinct.
        for (int i = 0; i < count; ++i)
            out << juce::String (1.0 + i * (23999.0 / count), 4) << ",1\n";
        file.replaceWithData (out.getData(), out.getDataSize());
        EXPECT_EQ (s.stage->importCurveFile (file), count == 65536) << count;
        file.deleteFile();
    }
}

TEST (CurveFileImport, ParametricFileBecomesA512PointCurve)
{
    EqStage s;
    ASSERT_TRUE (s.stage->importCurveFile (fixture ("parametric-rejects.txt")));
    const auto c = stored (s);
    ASSERT_EQ (c.f.size(), 512u);
    // The ends are computed points of the 512-point grid, so they are compared with a tolerance,
    // unlike frequencies read straight from a file.
    EXPECT_NEAR (c.f.front(), 20.0f, 1e-3f);
    EXPECT_NEAR (c.f.back(), 20000.0f, 0.05f);
    EXPECT_EQ (c.l, c.r);
    // Only "Filter 1" is accepted: OFF, LP, a missing gain, Fc at 24 kHz and Q 0 give nothing.
    EXPECT_NEAR (gainNear (c, 1000.0f), -0.1f, 0.05f);
    // Both ends sit at the preamp's -6.1 dB, far from the peak. The -0.1 dB at 1 kHz is therefore
    // the preamp plus a 6 dB peak.
    EXPECT_NEAR (gainNear (c, 20.0f), -6.1f, 0.01f);
    EXPECT_NEAR (gainNear (c, 20000.0f), -6.1f, 0.05f);
    EXPECT_NEAR (gainNear (c, 3000.0f), gainNear (c, 4000.0f), 0.3f); // no 3 kHz peak from the Q 0 line
}

TEST (CurveFileImport, RealParametricAndGraphicFiles)
{
    EqStage s;
    ASSERT_TRUE (s.stage->importCurveFile (fixture ("parametric-preamp-shelves.txt")));
    auto c = stored (s);
    EXPECT_EQ (c.f.size(), 512u);
    EXPECT_NEAR (gainNear (c, 20.0f), -6.1f + 6.4f, 0.5f); // the low shelf on top of the preamp

    ASSERT_TRUE (s.stage->importCurveFile (fixture ("parametric-no-preamp.txt")));
    c = stored (s);
    EXPECT_EQ (c.f.size(), 512u);
    // With no preamp line the filters stand alone, without an offset. The wide tolerance leaves
    // room for overlapping filters and for the nearest grid point not being exactly 28 Hz.
    EXPECT_NEAR (gainNear (c, 28.0f), 6.2f, 1.5f);

    ASSERT_TRUE (s.stage->importCurveFile (fixture ("graphic-eq-127.txt")));
    c = stored (s);
    // A graphic list keeps its own points: 127 entries stay 127, where a parametric file is
    // evaluated on 512. That is also why the first point can be compared exactly.
    EXPECT_EQ (c.f.size(), 127u);
    EXPECT_EQ (c.l, c.r);
    EXPECT_EQ (c.f.front(), 20.0f);
    EXPECT_EQ (c.l.front(), -0.2f);
}

TEST (CurveFileImport, GraphicEqLinesAndPrecedence)
{
    EqStage s;
    ASSERT_TRUE (s.stage->importCurveFile (fixture ("graphic-three-points.eq")));
    auto c = stored (s);
    EXPECT_EQ (c.f, (std::vector<float>{ 20.0f, 1000.0f, 20000.0f }));
    EXPECT_EQ (c.l, (std::vector<float>{ -1.5f, 0.0f, 2.0f }));
    EXPECT_EQ (c.r, c.l);

    // This file has to give the three points of its graphic list, with none of its plain rows
    // mixed in.
    ASSERT_TRUE (s.stage->importCurveFile (fixture ("graphic-wins-over-rows.txt")));
    c = stored (s);
    EXPECT_EQ (c.f, (std::vector<float>{ 20.0f, 1000.0f, 20000.0f }));

    ASSERT_TRUE (s.stage->importCurveFile (fixture ("rows-only.txt")));
    c = stored (s);
    EXPECT_EQ (c.f, (std::vector<float>{ 100.0f, 200.0f, 400.0f }));

    ASSERT_TRUE (s.stage->importCurveFile (fixture ("utf16-columns.txt")));
    c = stored (s);
    EXPECT_EQ (c.f, (std::vector<float>{ 100.0f, 1000.0f, 10000.0f }));
}

TEST (CurveFileImport, CurveNameIsTheFileNameWithoutItsLastExtension)
{
    EqStage s;
    // Only the last extension goes, so an inner dot survives. "target" has none, which also shows
    // that rows are recognised by content when there is no extension to go by.
    for (auto [fileName, expected] : { std::pair{ "my.headphone.txt", "my.headphone" }, std::pair{ "target", "target" } })
    {
        auto file = temporaryFile (fileName);
        file.replaceWithText ("100 1\n1000 2\n");
        ASSERT_TRUE (s.stage->importCurveFile (file));
        EXPECT_EQ (s.stage->getCurveName(), expected);
        file.deleteFile();
    }
}

TEST (CurveFileImport, NumberTokens)
{
    struct Case
    {
        const char* text;
        bool ok;
        float value;
    };
    // The parser refuses what overflows a double (1e400) but accepts 1e300, which becomes infinite
    // as a float. Callers therefore need their own range check, as the 1e39 row of the gain-range
    // case shows. Values too small for a double count as zero and are accepted.
    const Case cases[] = { { "1.5", true, 1.5f }, { " -3.25\t ", true, -3.25f }, { "+2", true, 2.0f }, { "1e3", true, 1000.0f }, { "", false, 0 }, { "1,5", false, 0 }, { "2 dB", false, 0 }, { "\"3\"", false, 0 }, { "nan", false, 0 }, { "inf", false, 0 }, { "abc", false, 0 }, { "1e300", true, INFINITY }, { "1e400", false, 0 }, { "-1e400", false, 0 }, { "1e-400", true, 0.0f }, { "-2.5e-400", true, -0.0f } };
    for (const auto& c : cases)
    {
        float v = 0.0f;
        EXPECT_EQ (CurveFileParsers::parseNumberToken (c.text, v), c.ok) << c.text;
        if (c.ok)
            EXPECT_EQ (v, c.value) << c.text;
    }
}

TEST (CurveFileImport, NumbersDoNotDependOnTheProcessLocale)
{
    EqStage s;
    auto file = temporaryFile ("locale.csv");
    float v = 0.0f;
    // Declared outside the block so that the results outlive the locale object and the assertions
    // run after it is gone.
    bool parsed = false, imported = false;
    {
        CommaDecimalLocale locale;
        if (!locale.active())
            GTEST_SKIP() << "no comma-decimal locale could be built here";
        file.replaceWithText ("100.5,1.25\n1000.5,-2.5\n");
        // A parser that followed the locale would stop at the dot and see 1 instead of 1.5. The
        // import beside it checks the same for a whole file.
        parsed = CurveFileParsers::parseNumberToken ("1.5", v);
        imported = s.stage->importCurveFile (file);
    }

    EXPECT_TRUE (parsed);
    EXPECT_EQ (v, 1.5f);
    ASSERT_TRUE (imported);
    EXPECT_EQ (stored (s).l, (std::vector<float>{ 1.25f, -2.5f }));
    file.deleteFile();
}

namespace
{
// |H| in dB of a normalised biquad at f, for the 48 kHz reference rate.
double biquadDb (const CurveFileParsers::BiquadCoefficients& c, double f)
{
    // This is z^-1 on the unit circle. At 0 Hz it is 1 and at 24 kHz it is -1, so the response
    // there reduces to sums and differences of the coefficients.
    const std::complex<double> z1 = std::polar (1.0, -2.0 * juce::MathConstants<double>::pi * f / 48000.0);
    // The leading 1.0 stands for a0, so the coefficients must already be divided by it.
    const auto h = (c.b0 + c.b1 * z1 + c.b2 * z1 * z1) / (1.0 + c.a1 * z1 + c.a2 * z1 * z1);
    return 20.0 * std::log10 (std::abs (h));
}
} // namespace

TEST (CurveFileImport, ParametricFilterTypesAndTheirLimits)
{
    struct Case
    {
        const char* type;
        float fc, gainDb, q;
        bool accepted;
        double atLowDb, atFcDb, atHighDb; // at 0 Hz, at fc and at 24 kHz
    };
    // A peak reaches its full gain at fc and returns to 0 dB at both ends. A shelf passes through
    // half its gain in dB at fc: a 6 dB low shelf gives 6, 3 and 0. The spellings check the
    // aliases and that case does not matter. An fc of 24000 is refused because it is half the 48
    // kHz reference rate.
    const Case cases[] = {
        { "PK", 1000.0f, 6.0f, 1.41f, true, 0.0, 6.0, 0.0 },
        { "peq", 1000.0f, -3.0f, 4.0f, true, 0.0, -3.0, 0.0 },
        { "LS", 100.0f, 6.0f, 0.70710677f, true, 6.0, 3.0, 0.0 },
        { "LSC", 100.0f, 6.0f, 0.70710677f, true, 6.0, 3.0, 0.0 },
        { "LOW_SHELF", 100.0f, 6.0f, 0.70710677f, true, 6.0, 3.0, 0.0 },
        { "lowshelf", 100.0f, 6.0f, 0.70710677f, true, 6.0, 3.0, 0.0 },
        { "HS", 5000.0f, -4.0f, 0.70710677f, true, 0.0, -2.0, -4.0 },
        { "HSC", 5000.0f, -4.0f, 0.70710677f, true, 0.0, -2.0, -4.0 },
        { "HIGH_SHELF", 5000.0f, -4.0f, 0.70710677f, true, 0.0, -2.0, -4.0 },
        { "HighShelf", 5000.0f, -4.0f, 0.70710677f, true, 0.0, -2.0, -4.0 },
        // Types the import does not take, and values out of range.
        { "LP", 1000.0f, 0.0f, 0.7f, false, 0, 0, 0 },
        { "HP", 1000.0f, 0.0f, 0.7f, false, 0, 0, 0 },
        { "NO", 1000.0f, 0.0f, 0.7f, false, 0, 0, 0 },
        { "BP", 1000.0f, 0.0f, 0.7f, false, 0, 0, 0 },
        { "PK", 0.0f, 3.0f, 1.0f, false, 0, 0, 0 },
        { "PK", -100.0f, 3.0f, 1.0f, false, 0, 0, 0 },
        { "PK", 24000.0f, 3.0f, 1.0f, false, 0, 0, 0 },
        { "PK", 1000.0f, NAN, 1.0f, false, 0, 0, 0 },
        { "PK", 1000.0f, INFINITY, 1.0f, false, 0, 0, 0 },
        { "PK", 1000.0f, 3.0f, 0.0f, false, 0, 0, 0 },
        { "PK", 1000.0f, 3.0f, -1.0f, false, 0, 0, 0 },
        { "PK", 1000.0f, 3.0f, NAN, false, 0, 0, 0 },
    };
    for (const auto& c : cases)
    {
        CurveFileParsers::BiquadCoefficients coefficients;
        ASSERT_EQ (CurveFileParsers::designParametricBiquad (c.type, c.fc, c.gainDb, c.q, coefficients), c.accepted)
            << c.type << " " << c.fc << " " << c.gainDb << " " << c.q;
        // A refused design has no response to check.
        if (!c.accepted)
            continue;
        // The two ends are held to 1e-6 dB because the gain there should be exact, while fc gets
        // 0.01 dB.
        EXPECT_NEAR (biquadDb (coefficients, 0.0), c.atLowDb, 1e-6) << c.type;
        EXPECT_NEAR (biquadDb (coefficients, c.fc), c.atFcDb, 0.01) << c.type;
        EXPECT_NEAR (biquadDb (coefficients, 24000.0), c.atHighDb, 1e-6) << c.type;
    }
}

TEST (CurveFileImport, FilterLineWithoutQUsesTheDefault)
{
    // Returns only the gains; the frequencies are dropped because both texts of a comparison go
    // through the same parser.
    const auto curveOf = [] (const char* text)
    {
        std::vector<float> f, gain;
        EXPECT_TRUE (CurveFileParsers::parseParametricFilterText (juce::StringArray::fromLines (text), f, gain));
        return gain;
    };
    EXPECT_EQ (curveOf ("Filter 1: ON PK Fc 2000 Hz Gain 5 dB"), curveOf ("Filter 1: ON PK Fc 2000 Hz Gain 5 dB Q 0.70710677"));
    // Proves that Q changes the curve at all; without it the equality above would also hold for a
    // parser that ignored Q.
    EXPECT_NE (curveOf ("Filter 1: ON PK Fc 2000 Hz Gain 5 dB"), curveOf ("Filter 1: ON PK Fc 2000 Hz Gain 5 dB Q 2"));
}
