/*
 * Checks the text form of a GraphLayout in both directions: exact output from the writer, a table
 * of inputs for the parser, round trips through both, numbers under a decimal-comma locale, and
 * the tag scanner on its own. Expected layouts come from the shared builders and from the small
 * helpers here. Each table row is parsed into a target that already holds other values, so both a
 * leftover and an unwanted change show up. The locale helper changes state of the whole process
 * and puts it back when its scope ends.
 */
#include <gtest/gtest.h>

#include "support/ScopedDataRoot.h"
#include "ui/graphs/GraphLayoutTestSupport.h"
#include "ui/graphs/GraphLayoutText.h"

#include <clocale>
#include <cstdio>
#include <cstring>

namespace
{

// Gives a std::string, so comparisons with literals cover every byte and firstWrittenGraphLine can
// use find and substr.
std::string writtenLayoutText (const GraphLayout& layout)
{
    return writeGraphLayoutText (layout).toStdString();
}

// One hero spectrum of weight 1 and one divider at 600 px. The byte-for-byte test spells out its
// text, so a change here needs the same change there.
GraphLayout exampleLayoutOfTheFormat()
{
    auto layout = layoutOf ({ graphOf (GraphKind::spectrum) });
    setLayoutDivider (layout, LayoutMacro::heroColumnBands, LayoutDividerId::columnWidth, 600);
    return layout;
}

/** Line 2 of the written layout: the first Graph line. */
std::string firstWrittenGraphLine (const GraphLayout& layout)
{
    const auto text = writtenLayoutText (layout);
    // One past the newline that ends the opening tag. The result excludes its own newline. A
    // layout without graphs would give its first divider or the closing tag instead.
    const auto start = text.find ('\n') + 1;
    return text.substr (start, text.find ('\n', start) - start);
}

/** Switches the process to a locale whose decimal separator is a comma, as a host may, compiled
    from a one-category definition into a private folder (the system need not have one). */
class DecimalCommaLocale
{
public:
    DecimalCommaLocale()
    {
        // Copied into a std::string at once, because the buffer setlocale returns may be
        // overwritten by the later call that switches the locale.
        previous = std::setlocale (LC_ALL, nullptr);
        const auto folder = data.getFolder();
        const auto definition = folder.getChildFile ("comma.def");
        // Only LC_NUMERIC is defined: U+002C is the comma as decimal point, U+002E the full stop
        // between groups of three digits.
        definition.replaceWithText ("LC_NUMERIC\ndecimal_point \"<U002C>\"\nthousands_sep \"<U002E>\"\ngrouping 3;3\nEND LC_NUMERIC\n");

        // -c: the categories left out default to POSIX (localedef warns and exits with 1).
        juce::ChildProcess localedef;
        // Neither a failed start nor the exit code is acted on: if no locale was built, the
        // setlocale call below changes nothing and isActive tells the test so. The wait is
        // bounded, so a hanging localedef cannot block the run for good.
        if (localedef.start (juce::StringArray{ "localedef", "-c", "-i", definition.getFullPathName(), "-f", "ANSI_X3.4-1968", folder.getChildFile (name).getFullPathName() }))
            localedef.waitForProcessToFinish (30000);

        // The C library looks for the compiled locale in this folder. The variable is needed only
        // while setlocale loads the name, so it is removed right after.
        setenv ("LOCPATH", folder.getFullPathName().toRawUTF8(), 1);
        std::setlocale (LC_ALL, name);
        unsetenv ("LOCPATH");
    }

    // The body runs before the members are destroyed, so the old locale is back before the data
    // folder goes.
    ~DecimalCommaLocale() { std::setlocale (LC_ALL, previous.c_str()); }

    /** The C library really formats with a comma now. */
    static bool isActive()
    {
        // Tests real output, not the result of setlocale: with a decimal point the text would be
        // "0.5" and the comparison fails.
        char text[16];
        std::snprintf (text, sizeof (text), "%.1f", 0.5);
        return std::strcmp (text, "0,5") == 0;
    }

private:
    // Used both as the name of localedef's output and as the locale to load from LOCPATH, so the
    // two have to match.
    static constexpr auto name = "decimal_COMMA";
    std::string previous;
    ScopedDataRoot data;
};

// Table rows: text in, expected layout out (or no layout tag: false and the target untouched).
struct LayoutParseCase
{
    const char* name;
    const char* text;
    // The return value the parser must give. When it is false, expected is not looked at, which is
    // why those rows leave it as {}.
    bool found;
    GraphLayout expected;
};

// Sets the list directly instead of going through setLayoutDivider, so an expected layout states
// its exact dividers and their order.
GraphLayout layoutWithDividers (GraphLayout layout, std::vector<GraphLayout::Divider> dividers)
{
    layout.dividers = std::move (dividers);
    return layout;
}

// Differs from lockedGraphOf in that userPlaced stays false and the region stays hero, which is
// what a tag with locked="1" and no such attributes reads as.
GraphLayout::Graph lockedUnplacedGraph (GraphKind kind, int lockedPx)
{
    auto graph = graphOf (kind);
    graph.locked = true;
    graph.lockedPx = lockedPx;
    return graph;
}

// In a row with found set to true, {} means the default layout: full, not pinned, heroColumnBands,
// no graphs and no dividers. Many of these rows hold bad values on purpose. A bad value does not
// fail the parse: it falls back to its default or drops just the graph or divider it belongs to,
// and the rest of the layout is still read.
std::vector<LayoutParseCase> layoutParseCases()
{
    using D = GraphLayout::Divider;
    constexpr auto colW = LayoutDividerId::columnWidth;
    constexpr auto hcb = LayoutMacro::heroColumnBands;
    // The first spectrum tag of the duplicate row as it should be read. graphOf has no parameter
    // for userPlaced, so it is set by hand; the second tag's bands region must leave no trace.
    auto userPlacedSpectrum = graphOf (GraphKind::spectrum, GraphRegion::column);
    userPlacedSpectrum.userPlaced = true;

    // Some rows worked through: columnWidth 600, bandHeight 5, columnWidth 420 gives 420 first and
    // 5 second, as the later value takes the earlier one's place. Of the six bad dividers one
    // stays, since "abc" reads as 0, while a negative, missing or empty px and an unknown macro or
    // id drop the divider. A lockedPx of " 250px" reads as 250, but "-5" and "" give 0 with the
    // lock kept. Weight "1e39" is too large for a float and "1e-50" too small, so both become 1;
    // "0x1p1" is hexadecimal for 1 x 2 = 2.
    return {
        { "empty text", "", false, {} },
        { "no layout tag", "<Graphs><Graph kind=\"spectrum\"/></Graphs>", false, {} },
        { "only a closing tag", "</GraphLayout>", false, {} },
        { "names are exact", "<graphlayout/><GraphLayouts/>", false, {} },
        { "self-closing, no attributes", "<GraphLayout/>", true, {} },
        { "inside a preset file",
          "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<!-- a > inside ends the comment --><GRAPHS_PRESET name=\"x\">"
          "<GraphLayout version=\"1\" mode=\"split\" pinned=\"1\" macro=\"stack\"><Graph kind=\"waveform\" region=\"stack\"/></GraphLayout>"
          "<Graph kind=\"spectrum\"/></GRAPHS_PRESET>",
          true,
          layoutOf ({ graphOf (GraphKind::waveform, GraphRegion::stack) }, GraphLayoutMode::split, true, LayoutMacro::stack) },
        { "values are case-sensitive", "<GraphLayout mode=\"Split\" pinned=\"TRUE\" macro=\"Stack\"/>", true, {} },
        { "pinned true", "<GraphLayout pinned=\"true\" macro=\"hero-over-bands-full-column\"/>", true, layoutOf ({}, GraphLayoutMode::full, true, LayoutMacro::heroOverBandsFullColumn) },
        { "first attribute of a name counts", "<GraphLayout mode=\"full\" mode=\"split\"><Graph kind=\"metering\" kind=\"spectrum\"/></GraphLayout>", true, layoutOf ({ graphOf (GraphKind::metering) }) },
        { "first graph of a kind wins",
          "<GraphLayout><Graph kind=\"spectrum\" region=\"column\" userPlaced=\"true\"/><Graph kind=\"spectrum\" region=\"bands\"/></GraphLayout>",
          true,
          layoutOf ({ userPlacedSpectrum }) },
        { "last divider of a pair wins",
          "<GraphLayout><Divider macro=\"hero-column-bands\" id=\"columnWidth\" px=\"600\"/><Divider macro=\"stack\" id=\"bandHeight\" px=\"5\"/>"
          "<Divider macro=\"hero-column-bands\" id=\"columnWidth\" px=\"420\"/></GraphLayout>",
          true,
          layoutWithDividers ({}, { D{ hcb, colW, 420 }, D{ LayoutMacro::stack, LayoutDividerId::bandHeight, 5 } }) },
        { "lockedPx only when locked",
          "<GraphLayout><Graph kind=\"spectrum\" locked=\"0\" lockedPx=\"300\"/><Graph kind=\"waveform\" locked=\"1\" lockedPx=\"-5\"/>"
          "<Graph kind=\"metering\" locked=\"1\" lockedPx=\"\"/><Graph kind=\"loudness\" locked=\"1\" lockedPx=\" 250px\"/></GraphLayout>",
          true,
          layoutOf ({ graphOf (GraphKind::spectrum), lockedUnplacedGraph (GraphKind::waveform, 0), lockedUnplacedGraph (GraphKind::metering, 0), lockedUnplacedGraph (GraphKind::loudness, 250) }) },
        { "invalid weights read as 1",
          "<GraphLayout><Graph kind=\"vectorscope\" weight=\"0\"/><Graph kind=\"polar_sample\" weight=\"x\"/><Graph kind=\"polar_level\" weight=\"inf\"/>"
          "<Graph kind=\"spectrum\" weight=\"nan\"/><Graph kind=\"spectrogram\" weight=\"-2\"/><Graph kind=\"waveform\" weight=\"1e39\"/>"
          "<Graph kind=\"metering\" weight=\"1e-50\"/><Graph kind=\"loudness\" weight=\"\"/></GraphLayout>",
          true,
          layoutOf ({ graphOf (GraphKind::vectorscope), graphOf (GraphKind::polarSample), graphOf (GraphKind::polarLevel), graphOf (GraphKind::spectrum), graphOf (GraphKind::spectrogram), graphOf (GraphKind::waveform), graphOf (GraphKind::metering), graphOf (GraphKind::loudness) }) },
        { "weights read as C reads them",
          "<GraphLayout><Graph kind=\"spectrum\" weight=\" 2.5abc\"/><Graph kind=\"waveform\" weight=\"0x1p1\"/><Graph kind=\"metering\" weight=\"+.25\"/></GraphLayout>",
          true,
          layoutOf ({ graphOf (GraphKind::spectrum, GraphRegion::hero, 2.5f), graphOf (GraphKind::waveform, GraphRegion::hero, 2.0f), graphOf (GraphKind::metering, GraphRegion::hero, 0.25f) }) },
        { "bad divider values",
          "<GraphLayout><Divider macro=\"hero-column-bands\" id=\"columnWidth\" px=\"-1\"/><Divider macro=\"hero-column-bands\" id=\"bandHeight\"/>"
          "<Divider macro=\"stack\" id=\"columnWidth\" px=\"abc\"/><Divider macro=\"other\" id=\"columnWidth\" px=\"5\"/>"
          "<Divider macro=\"stack\" id=\"width\" px=\"5\"/><Divider macro=\"stack\" id=\"bandHeight\" px=\"\"/></GraphLayout>",
          true,
          layoutWithDividers ({}, { D{ LayoutMacro::stack, colW, 0 } }) },
        { "pixel values beyond any screen are clamped",
          "<GraphLayout><Graph kind=\"spectrum\" locked=\"1\" lockedPx=\"99999999999999999999\"/>"
          "<Divider macro=\"hero-column-bands\" id=\"columnWidth\" px=\"5000000\"/></GraphLayout>",
          true,
          layoutWithDividers (layoutOf ({ lockedUnplacedGraph (GraphKind::spectrum, maxGraphLayoutPx) }), { D{ hcb, colW, maxGraphLayoutPx } }) },
        { "single quotes, spaces around =",
          "<GraphLayout mode='split'><Graph kind = 'loudness' region='bands' weight='3'/></GraphLayout>",
          true,
          layoutOf ({ graphOf (GraphKind::loudness, GraphRegion::bands, 3.0f) }, GraphLayoutMode::split) },
        { "unknown, unquoted and mobile kinds are ignored",
          "<GraphLayout><Graph kind=spectrum/><Graph kind=\"mobile\"/><Graph kind=\"Spectrum\"/><Graph region=\"bands\"/><Graph kind=\"waveform\" region=\"middle\"/></GraphLayout>",
          true,
          layoutOf ({ graphOf (GraphKind::waveform) }) },
        { "unterminated layout is accepted", "<GraphLayout macro=\"stack\">\n  <Graph kind=\"spectrum\"", true, layoutOf ({}, GraphLayoutMode::full, false, LayoutMacro::stack) },
        { "unterminated layout keeps complete tags", "<GraphLayout><Graph kind=\"spectrum\"/>", true, layoutOf ({ graphOf (GraphKind::spectrum) }) },
        { "reading stops at the closing tag; nested layouts and other tags are skipped",
          "<GraphLayout><Other kind=\"waveform\"/><GraphLayout mode=\"split\"/></Graph><Graph kind=\"metering\"></Graph></GraphLayout><Graph kind=\"spectrum\"/>",
          true,
          layoutOf ({ graphOf (GraphKind::metering) }) },
    };
}
} // namespace

// Pins attribute order, indentation and the final newline as well as the values, so a
// harmless-looking change to the writer fails here.
TEST (GraphLayoutText, WritesTheExampleByteForByte)
{
    EXPECT_EQ (writtenLayoutText (exampleLayoutOfTheFormat()),
               "<GraphLayout version=\"1\" mode=\"full\" pinned=\"0\" macro=\"hero-column-bands\">\n"
               "  <Graph kind=\"spectrum\" region=\"hero\" userPlaced=\"0\" locked=\"0\" weight=\"1\"/>\n"
               "  <Divider macro=\"hero-column-bands\" id=\"columnWidth\" px=\"600\"/>\n"
               "</GraphLayout>\n");

    // Edge values of the writer: macro 9 has no name and is written as an empty string, the mobile
    // graph gets no line, and the locked metering graph with 0 px keeps locked="1" but has no
    // lockedPx.
    auto other = layoutOf ({ lockedGraphOf (GraphKind::waveform, GraphRegion::bands, 300), graphOf (GraphKind::mobile), lockedGraphOf (GraphKind::metering, GraphRegion::column, 0) },
                           GraphLayoutMode::split,
                           true,
                           static_cast<LayoutMacro> (9));
    other.graphs[0].weight = 300.0f;
    // The writer does not clamp, so -12 appears as it is. The parser drops a negative px, so this
    // layout would not survive a round trip.
    setLayoutDivider (other, LayoutMacro::stack, LayoutDividerId::bandHeight, -12);
    EXPECT_EQ (writtenLayoutText (other),
               "<GraphLayout version=\"1\" mode=\"split\" pinned=\"1\" macro=\"\">\n"
               "  <Graph kind=\"waveform\" region=\"bands\" userPlaced=\"1\" locked=\"1\" lockedPx=\"300\" weight=\"300\"/>\n"
               "  <Graph kind=\"metering\" region=\"column\" userPlaced=\"1\" locked=\"1\" weight=\"1\"/>\n"
               "  <Divider macro=\"stack\" id=\"bandHeight\" px=\"-12\"/>\n"
               "</GraphLayout>\n");

    EXPECT_EQ (writtenLayoutText ({}),
               "<GraphLayout version=\"1\" mode=\"full\" pinned=\"0\" macro=\"hero-column-bands\">\n"
               "</GraphLayout>\n");
}

TEST (GraphLayoutText, WeightsAreWrittenWithFourSignificantDigits)
{
    // The results match printf's %.4g. 12345 has five digits before the point and needs an
    // exponent; it lies exactly between 1.234 and 1.235, and the tie goes to the even digit.
    // 0.0001 is the smallest power of ten still written without an exponent, so 3e-5 switches.
    const std::pair<float, const char*> cases[] = {
        { 0.5f, "0.5" }, { 1.23456f, "1.235" }, { 12345.0f, "1.234e+04" }, { 1.0f, "1" }, { 0.0001f, "0.0001" }, { 3.0e-5f, "3e-05" }
    };
    for (const auto& [weight, text] : cases)
        EXPECT_EQ (firstWrittenGraphLine (layoutOf ({ graphOf (GraphKind::spectrum, GraphRegion::hero, weight) })),
                   std::string ("  <Graph kind=\"spectrum\" region=\"hero\" userPlaced=\"0\" locked=\"0\" weight=\"") + text + "\"/>")
            << weight;
}

TEST (GraphLayoutText, ParsesTheTableOfCases)
{
    for (const auto& c : layoutParseCases())
    {
        // A target that differs from every expected layout shows what a false result touched.
        auto target = layoutOf ({ graphOf (GraphKind::loudness, GraphRegion::column, 7.0f) }, GraphLayoutMode::split, true, LayoutMacro::stack);
        const auto before = target;

        // EXPECT and not ASSERT, so one bad row does not hide the ones after it; the row's name
        // tells them apart.
        EXPECT_EQ (parseGraphLayoutText (c.text, target), c.found) << c.name;
        // Compares the whole layout: after a successful parse nothing of the old loudness graph,
        // split mode or pin may remain, because the parser replaces the target and does not merge
        // into it.
        EXPECT_EQ (target, c.found ? c.expected : before) << c.name;
    }
}

// Uses only values that the text can carry without loss; rounded weights or negative pixels would
// come back changed.
TEST (GraphLayoutText, ValidLayoutsSurviveARoundTrip)
{
    auto everything = layoutOf ({}, GraphLayoutMode::split, true, LayoutMacro::heroOverBandsFullColumn);
    // Stops at numStoredGraphKinds, since a kind the writer leaves out, such as mobile, would be
    // missing after reading.
    for (int kind = 0; kind < numStoredGraphKinds; ++kind)
    {
        // Cycles through the four regions. The weights are steps of 0.25 (0.25, 0.5, 0.75 and so
        // on), which four significant digits hold exactly.
        auto graph = graphOf (static_cast<GraphKind> (kind), static_cast<GraphRegion> (kind % 4), 0.25f * (float) (kind + 1));
        graph.userPlaced = kind % 2 == 0;
        graph.locked = kind % 3 == 0;
        // An unlocked graph must have 0 here, because the parser ignores lockedPx without a lock
        // and a other value would be lost.
        graph.lockedPx = graph.locked ? 100 + kind : 0;
        everything.graphs.push_back (graph);
    }
    // 0 and maxGraphLayoutPx are the two ends of the pixel range that the parser keeps.
    setLayoutDivider (everything, LayoutMacro::heroColumnBands, LayoutDividerId::columnWidth, 0);
    setLayoutDivider (everything, LayoutMacro::heroOverBandsFullColumn, LayoutDividerId::bandHeight, 333);
    setLayoutDivider (everything, LayoutMacro::stack, LayoutDividerId::columnWidth, maxGraphLayoutPx);

    for (const auto& layout : { GraphLayout{}, exampleLayoutOfTheFormat(), everything })
    {
        GraphLayout read;
        // The comparison means nothing after a failed parse, so this one ends the test.
        ASSERT_TRUE (parseGraphLayoutText (writeGraphLayoutText (layout), read));
        EXPECT_EQ (read, layout);
    }
}

TEST (GraphLayoutText, NumbersIgnoreTheProcessLocale)
{
    // Stays alive to the end of the test, so both the writing and the reading below run under the
    // comma locale.
    const DecimalCommaLocale german;
    // Without this check the test would pass on a system where the switch failed, having shown
    // nothing.
    ASSERT_TRUE (DecimalCommaLocale::isActive()) << "no decimal-comma locale could be set up";

    const auto layout = layoutOf ({ graphOf (GraphKind::spectrum, GraphRegion::hero, 0.5f), graphOf (GraphKind::waveform, GraphRegion::bands, 1.23456f), graphOf (GraphKind::metering, GraphRegion::column, 12345.0f) });
    const auto text = writtenLayoutText (layout);
    EXPECT_NE (text.find ("weight=\"0.5\""), std::string::npos) << text;
    EXPECT_NE (text.find ("weight=\"1.235\""), std::string::npos) << text;
    EXPECT_NE (text.find ("weight=\"1.234e+04\""), std::string::npos) << text;

    GraphLayout read;
    ASSERT_TRUE (parseGraphLayoutText ("<GraphLayout><Graph kind=\"spectrum\" weight=\"2.75\"/></GraphLayout>", read));
    ASSERT_EQ (read.graphs.size(), 1u);
    // A reader that followed the locale would stop at the point and give 2.
    EXPECT_EQ (read.graphs[0].weight, 2.75f);
}

TEST (GraphLayoutText, ScannerSplitsTagsAsWritten)
{
    // Ends inside the quoted value of region, so the only named tag here is never closed.
    const std::string_view text = "x<!--c--><? pi ?>< /a><  ><Graph  kind = \"a b\" weight='1/2' bare/ junk=x region=\"open";
    std::size_t cursor = 0;
    LayoutTag tag;
    EXPECT_FALSE (nextLayoutTag (text, cursor, tag)) << "a tag without > is the end of the text";
    // The cursor goes to the end even on failure, so a loop over the tags cannot stall on an open
    // one.
    EXPECT_EQ (cursor, text.size());

    // Comments, declarations and nameless tags are skipped; values are verbatim; unquoted values
    // are dropped; the / after "bare" belongs to that dropped attribute's name.
    std::string closed (text);
    // Adds the missing quote and a self-closing end, which turns the same text into one complete
    // Graph tag.
    closed += "\"/>";
    // The failed call left the cursor at the end of the text, so the scan has to start over.
    cursor = 0;
    ASSERT_TRUE (nextLayoutTag (closed, cursor, tag));
    EXPECT_EQ (tag.name, "Graph");
    EXPECT_FALSE (tag.closing);
    EXPECT_TRUE (tag.selfClosing);
    // String views, compared in the order written. They point into the scanned text, so closed
    // must not change while tag is in use.
    const std::vector<std::pair<std::string_view, std::string_view>> attributes{ { "kind", "a b" }, { "weight", "1/2" }, { "region", "open" } };
    EXPECT_EQ (tag.attributes, attributes);
    EXPECT_EQ (cursor, closed.size());
    EXPECT_FALSE (nextLayoutTag (closed, cursor, tag));

    // Takes the inside of a tag without its angle brackets. A leading slash marks it as closing,
    // and the space after the slash is not part of the name.
    EXPECT_TRUE (parseLayoutTag ("/ GraphLayout", tag));
    EXPECT_TRUE (tag.closing);
    EXPECT_EQ (tag.name, "GraphLayout");
    // A slash alone has no name and so is no tag.
    EXPECT_FALSE (parseLayoutTag ("/", tag));
}
