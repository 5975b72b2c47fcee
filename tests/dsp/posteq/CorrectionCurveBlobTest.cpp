// The curve blob both ways: today's writer against fixed bytes, both versions read, and bad
// blobs refused without losing the stored text.

#include "EqStageFixture.h"

#include "dsp/posteq/CorrectionCurveBlob.h"

#include <cstring>

using namespace CorrectionCurveBlob;

namespace
{
// Little-endian record builder for hand-made blobs.
struct Bytes
{
    // Writes four bytes, lowest first. Returning *this lets a whole record be built in one
    // expression on a temporary, which lives until that expression ends; blob() hands back its own
    // string, so nothing refers to the temporary afterwards.
    Bytes& i32 (int v)
    {
        out.writeInt (v);
        return *this;
    }
    Bytes& f32 (float v)
    {
        out.writeFloat (v);
        return *this;
    }
    Bytes& text (const char* s)
    {
        // The + 1 writes the terminating zero as well, which marks where the name ends and the
        // count begins. An empty text therefore still adds one byte.
        out.write (s, std::strlen (s) + 1);
        return *this;
    }
    Bytes& raw (std::initializer_list<juce::uint8> bytes)
    {
        for (auto b : bytes)
            out.writeByte ((char) b);
        return *this;
    }
    // JUCE's text form is not standard base64: it starts with the decimal byte count and a dot,
    // and the encoded bits follow.
    juce::String blob() const { return out.getMemoryBlock().toBase64Encoding(); }
    juce::MemoryOutputStream out;
};

struct Decoded
{
    bool ok = false;
    std::vector<float> f, l, r;
    juce::String name;
};

// Fresh vectors for each call, so no case can pass on points left by an earlier one.
Decoded decode (const juce::String& text)
{
    Decoded d;
    d.ok = decodeCurveBlob (text, d.f, d.l, d.r, d.name);
    return d;
}
} // namespace

TEST (CorrectionCurveBlob, WriterProducesTheFixedByteLayout)
{
    const auto text = encodeCurveBlob ({ 100.0f, 1000.0f }, { 1.5f, -2.0f }, { 3.0f, 4.0f }, "ab");
    juce::MemoryBlock bytes;
    ASSERT_TRUE (bytes.fromBase64Encoding (text));
    // Two records of three floats: 4 (version) + 3 ("ab" and its zero) + 4 (count) + 2 * 12 = 35
    // bytes. Each record holds frequency, left gain, right gain.
    const juce::uint8 expected[] = {
        0x02, 0x00, 0x00, 0x00, 'a', 'b', 0x00, 0x02, 0x00, 0x00, 0x00, // version, name, count
        0x00,
        0x00,
        0xC8,
        0x42,
        0x00,
        0x00,
        0xC0,
        0x3F,
        0x00,
        0x00,
        0x40,
        0x40, // 100, 1.5, 3
        0x00,
        0x00,
        0x7A,
        0x44,
        0x00,
        0x00,
        0x00,
        0xC0,
        0x00,
        0x00,
        0x80,
        0x40, // 1000, -2, 4
    };
    // Must stop the test on a mismatch, because the memcmp below reads sizeof (expected) bytes
    // from the decoded block.
    ASSERT_EQ (bytes.getSize(), sizeof (expected));
    EXPECT_EQ (std::memcmp (bytes.getData(), expected, sizeof (expected)), 0);
    EXPECT_TRUE (text.startsWith ("35."));

    // An empty name is a single 0 byte.
    juce::MemoryBlock unnamed;
    ASSERT_TRUE (unnamed.fromBase64Encoding (encodeCurveBlob ({ 1.0f, 2.0f }, { 0.0f, 0.0f }, { 0.0f, 0.0f }, {})));
    EXPECT_EQ (unnamed.getSize(), 4u + 1u + 4u + 24u);
    // Offset 4 is the first byte after the version, where the name starts.
    EXPECT_EQ (static_cast<const char*> (unnamed.getData())[4], 0);
}

TEST (CorrectionCurveBlob, ReadsBothVersions)
{
    // The two escaped bytes are one UTF-8 character, so this name also shows that non-ASCII text
    // survives the round trip.
    const juce::String name (juce::CharPointer_UTF8 ("H\xc3\xb6rkurve"));
    const auto v2 = decode (encodeCurveBlob ({ 100.0f, 1000.0f }, { 1.5f, -2.0f }, { 3.0f, 4.0f }, name));
    ASSERT_TRUE (v2.ok);
    EXPECT_EQ (v2.name, name);
    EXPECT_EQ (v2.r, (std::vector<float>{ 3.0f, 4.0f }));

    // A version 1 record has only two floats, frequency and one gain; the reader gives that gain
    // to both channels.
    const auto v1 = decode (Bytes().i32 (1).text ("old").i32 (2).f32 (50.0f).f32 (-1.0f).f32 (500.0f).f32 (2.0f).blob());
    ASSERT_TRUE (v1.ok);
    EXPECT_EQ (v1.name, "old");
    EXPECT_EQ (v1.f, (std::vector<float>{ 50.0f, 500.0f }));
    EXPECT_EQ (v1.l, v1.r);

    // Bytes after the last record do not matter.
    const auto trailing = decode (Bytes().i32 (2).text ("").i32 (2).f32 (1.0f).f32 (0.0f).f32 (0.0f).f32 (2.0f).f32 (0.0f).f32 (0.0f).raw ({ 9, 9, 9 }).blob());
    EXPECT_TRUE (trailing.ok);
}

TEST (CorrectionCurveBlob, RefusesBadBlobs)
{
    // Count 65537 is one past the largest accepted. "records cut short" announces three records
    // but carries two, 24 of 36 bytes. In the gigabyte case four characters follow the dot, 24
    // bits at most, against a claimed two billion bytes.
    std::vector<std::pair<const char*, juce::String>> cases{
        { "version 3", Bytes().i32 (3).text ("").i32 (2).f32 (1).f32 (0).f32 (0).f32 (2).f32 (0).f32 (0).blob() },
        { "no dot", "SGVsbG8gd29ybGQ" },
        { "empty", "" },
        { "count 1", Bytes().i32 (2).text ("").i32 (1).f32 (1).f32 (0).f32 (0).blob() },
        { "count 65537", Bytes().i32 (2).text ("").i32 (65537).f32 (1).f32 (0).f32 (0).blob() },
        { "negative count", Bytes().i32 (2).text ("").i32 (-4).blob() },
        { "records cut short", Bytes().i32 (2).text ("").i32 (3).f32 (1).f32 (0).f32 (0).f32 (2).f32 (0).f32 (0).blob() },
        { "nine of ten at 0 Hz", []
          {
              // The count and the record bytes agree here; only record 4, at 100 Hz, has a
              // frequency above zero, and one point makes no curve.
              Bytes b;
              b.i32 (2).text ("").i32 (10);
              for (int i = 0; i < 10; ++i)
                  b.f32 (i == 4 ? 100.0f : 0.0f).f32 (1).f32 (1);
              return b.blob();
          }() },
        { "size prefix beyond the text", "999999." + Bytes().i32 (2).blob().fromFirstOccurrenceOf (".", false, false) },
        { "gigabyte size prefix", "2000000000.AAAA" },
        { "prefix not a number", "12a.AAAAAAAAAAAAAAAAAA" },
    };
    for (const auto& [label, text] : cases)
        EXPECT_FALSE (decode (text).ok) << label;

    // Count 65536 is still read.
    Bytes largest;
    largest.i32 (2).text ("").i32 (65536);
    // The frequencies run 1, 2, ... 65536, all exact in a float, so the points arrive sorted and
    // distinct.
    for (int i = 0; i < 65536; ++i)
        largest.f32 (1.0f + (float) i).f32 (0).f32 (0);
    EXPECT_TRUE (decode (largest.blob()).ok);
}

TEST (CorrectionCurveBlob, NormalisationSortsMergesAndDrops)
{
    // Unsorted on purpose. 100 and 100.00005 are different floats but close enough to merge; -5
    // and infinity go for their frequency, and 50 goes because its left gain is not a number.
    std::vector<float> f{ 1000.0f, 100.0f, 100.00005f, -5.0f, std::numeric_limits<float>::infinity(), 50.0f };
    std::vector<float> l{ 3.0f, 1.0f, 2.0f, 9.0f, 9.0f, std::numeric_limits<float>::quiet_NaN() };
    std::vector<float> r{ 30.0f, 10.0f, 20.0f, 9.0f, 9.0f, 0.0f };
    ASSERT_TRUE (normaliseCurvePoints (f, l, r));
    EXPECT_EQ (f, (std::vector<float>{ 100.0f, 1000.0f }));
    EXPECT_EQ (l, (std::vector<float>{ 2.0f, 3.0f })); // the merged point keeps the lower frequency, the later gains
    EXPECT_EQ (r, (std::vector<float>{ 20.0f, 30.0f }));

    // A single valid point is refused, and so are arrays of unequal length, here two frequencies
    // against one left gain.
    std::vector<float> one{ 5.0f }, a{ 0.0f }, b{ 0.0f };
    EXPECT_FALSE (normaliseCurvePoints (one, a, b));
    std::vector<float> mismatched{ 1.0f, 2.0f }, shortLeft{ 0.0f };
    EXPECT_FALSE (normaliseCurvePoints (mismatched, shortLeft, mismatched));
}

TEST (CorrectionCurveBlob, StageKeepsAnUnreadableBlobAndLoadsNoCurve)
{
    EqStage s;
    // A good curve is loaded first, so the later checks show that a failed load clears the curve
    // and its name instead of keeping the old ones.
    s.storeCurve (3.0f, "good");
    ASSERT_TRUE (s.stage->hasCurve());
    EXPECT_EQ (s.stage->getCurveName(), "good");

    const juce::String bad = "2000000000.AAAA";
    s.host.tree.state.setProperty ("postdsp_curve_blob", bad, nullptr);
    s.stage->loadCurveFromState (true);
    EXPECT_FALSE (s.stage->hasCurve());
    EXPECT_EQ (s.stage->getCurveName(), "");
    EXPECT_EQ (s.host.tree.state.getProperty ("postdsp_curve_blob").toString(), bad);

    // Storing fewer than two points removes the property.
    s.stage->storeCorrectionCurve ({ 1.0f }, { 0.0f }, { 0.0f }, "x");
    EXPECT_FALSE (s.host.tree.state.hasProperty ("postdsp_curve_blob"));
    EXPECT_FALSE (s.stage->hasCurve());
}
