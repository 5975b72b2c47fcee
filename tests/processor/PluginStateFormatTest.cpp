/*
 * Hands blocks of bytes to the two checks of PluginStateFormat, one for XML in a binary wrapper
 * and one for a streamed ValueTree, and compares the answers with the expected yes or no. Good
 * blocks come from the small builders at the top; bad ones are good ones with a field changed or
 * cut short, or are put together from single bytes. Where there is a limit, the tests try the last
 * value allowed and the first one refused. No processor is involved.
 */
#include <gtest/gtest.h>

#include "processor/PluginStateFormat.h"

namespace
{
// Lays out the framework's binary XML: a magic number, the text's length, the UTF-8 text and a
// closing zero that the length leaves out. Text of 10 bytes takes 4 + 4 + 10 + 1 = 19.
juce::MemoryBlock binaryXml (const juce::String& text)
{
    juce::MemoryBlock block;
    juce::MemoryOutputStream out (block, false);
    out.writeInt (0x21324356);
    out.writeInt ((int) text.getNumBytesAsUTF8());
    out << text;
    out.writeByte (0);
    return block;
}

juce::MemoryBlock streamOf (const juce::ValueTree& tree)
{
    juce::MemoryBlock block;
    juce::MemoryOutputStream out (block, false);
    tree.writeToStream (out);
    return block;
}

// The innermost element lies depth levels down. The attributes go into each opening tag as they
// stand, so they must begin with a space.
juce::String nestedElements (int depth, const juce::String& attributes = {})
{
    juce::String text;
    for (int i = 0; i < depth; ++i)
        text << "<e" << attributes << ">";
    for (int i = 0; i < depth; ++i)
        text << "</e>";
    return text;
}

// The root counts, so a depth of 1 returns it alone.
juce::ValueTree nestedTrees (int depth)
{
    juce::ValueTree root ("level");
    // A ValueTree is a handle to shared data: node can move down the chain while root still refers
    // to the top.
    auto node = root;
    for (int i = 1; i < depth; ++i)
    {
        juce::ValueTree child ("level");
        node.appendChild (child, nullptr);
        node = child;
    }
    return root;
}

/** A tree with every kind of value the framework streams. */
juce::ValueTree everyValueKind()
{
    juce::ValueTree tree ("Parameters");
    tree.setProperty ("int", 3, nullptr);
    // Too large for 32 bits, so reading it back as an int would lose it.
    tree.setProperty ("int64", (juce::int64) 1 << 40, nullptr);
    tree.setProperty ("yes", true, nullptr);
    tree.setProperty ("no", false, nullptr);
    tree.setProperty ("double", 0.25, nullptr);
    tree.setProperty ("text", "hello", nullptr);
    tree.setProperty ("binary", juce::var (juce::MemoryBlock ("abc", 3)), nullptr);
    tree.setProperty ("array", juce::Array<juce::var>{ 1, "two", juce::Array<juce::var>{ 3.0 } }, nullptr);
    juce::ValueTree child ("PARAM");
    child.setProperty ("id", "bypass", nullptr);
    tree.appendChild (child, nullptr);
    return tree;
}
} // namespace

TEST (PluginStateFormat, BinaryXmlHeaderRules)
{
    const auto good = binaryXml ("<a x=\"1\"/>");
    // The untouched block has to parse, or the refusals below would prove nothing.
    ASSERT_NE (PluginStateFormat::parseBinaryXml (good.getData(), (int) good.getSize()), nullptr);

    struct Case
    {
        const char* name;
        int size;
        juce::uint32 lengthField;
        bool parses;
    };
    // Eight bytes are the header with no text behind it. 0x80000000 is negative as a signed int
    // and is refused, while 100000 is merely too large, and the text that is there still parses.
    const Case cases[] = {
        { "eight bytes or fewer", 8, 11, false },
        { "length field zero", (int) good.getSize(), 0, false },
        { "length field with its top bit set", (int) good.getSize(), 0x80000000u, false },
        { "length field larger than the data: the bytes present", (int) good.getSize(), 100000, true },
    };
    for (const auto& c : cases)
    {
        // The copy's bytes 4 to 7, the length field, are overwritten in little-endian order; the
        // size passed to the parser is chosen separately.
        auto blob = good;
        *reinterpret_cast<juce::uint32*> (static_cast<char*> (blob.getData()) + 4) = juce::ByteOrder::swapIfBigEndian (c.lengthField);
        EXPECT_EQ (PluginStateFormat::parseBinaryXml (blob.getData(), c.size) != nullptr, c.parses) << c.name;
    }
}

TEST (PluginStateFormat, XmlTextThatWouldHarmTheParserIsRefused)
{
    struct Case
    {
        const char* name;
        juce::String text;
        bool parses;
    };
    // A scan that took a quoted closer for the end of an element would count too few levels and
    // let the deep text through. The other way round, 5000 siblings share one level, and brackets
    // inside a comment or CDATA open nothing.
    const Case cases[] = {
        { "our own nesting", nestedElements (3), true },
        { "at the nesting limit", nestedElements (PluginStateFormat::maxNestingDepth), true },
        { "beyond the nesting limit", nestedElements (PluginStateFormat::maxNestingDepth + 1), false },
        { "nesting hidden behind quoted closers", nestedElements (PluginStateFormat::maxNestingDepth + 1, " a=\"/>\" b='/>'"), false },
        { "siblings are not nesting", juce::String ("<r>") + juce::String::repeatedString ("<e/>", 5000) + "</r>", true },
        { "comments and instructions", "<?xml version=\"1.0\"?><!-- <<<< --><r><![CDATA[<<<]]></r>", true },
        { "document type declaration", "<!DOCTYPE r [<!ENTITY a \"&a;&a;\">]><r x=\"&a;\"/>", false },
        { "entity declaration", "<r><!ENTITY a \"b\"></r>", false },
    };
    for (const auto& c : cases)
    {
        const auto blob = binaryXml (c.text);
        EXPECT_EQ (PluginStateFormat::parseBinaryXml (blob.getData(), (int) blob.getSize()) != nullptr, c.parses) << c.name;
    }
}

TEST (PluginStateFormat, ValueTreeStreamCheckAcceptsWhatTheFrameworkWrites)
{
    const auto stream = streamOf (everyValueKind());
    ASSERT_TRUE (PluginStateFormat::isWellFormedValueTreeStream (stream.getData(), stream.getSize()));

    const auto read = juce::ValueTree::readFromData (stream.getData(), stream.getSize());
    EXPECT_TRUE (read.isEquivalentTo (everyValueKind()));

    // Tries each shorter length, from nothing to one byte less than the whole. The counts in the
    // stream promise what is still to come, so a cut at any point must be noticed.
    for (size_t length = 0; length < stream.getSize(); ++length)
        EXPECT_FALSE (PluginStateFormat::isWellFormedValueTreeStream (stream.getData(), length)) << "cut to " << length;
}

TEST (PluginStateFormat, ValueTreeStreamCheckRefusesCountsBeyondTheData)
{
    // type "T", then a count field as the framework's compressed int, then nothing more
    const auto withCounts = [] (std::initializer_list<juce::uint8> tail)
    {
        // Size 2 takes in the literal's closing zero, which ends the type name.
        juce::MemoryBlock block ("T", 2);
        for (auto byte : tail)
            block.append (&byte, 1);
        return block;
    };

    struct Case
    {
        const char* name;
        juce::MemoryBlock bytes;
    };
    // A compressed int starts with the number of bytes that follow, its top bit being the sign,
    // then the value with the low byte first. So 0 alone is zero, 4 ff ff ff 7f is 2147483647 and
    // 0x81 1 is -1. A reader that trusted such a count would loop or allocate far beyond these few
    // bytes.
    const Case cases[] = {
        { "two billion children", withCounts ({ 0, 4, 0xff, 0xff, 0xff, 0x7f }) },
        { "negative property count", withCounts ({ 0x81, 1 }) },
        { "a count of more than four bytes", withCounts ({ 5, 1, 1, 1, 1, 1 }) },
        { "a two-gigabyte binary value", withCounts ({ 1, 1, 'p', 0, 4, 0xff, 0xff, 0xff, 0x7f, 8 }) },
        { "an array claiming two billion elements", withCounts ({ 1, 1, 'p', 0, 1, 3, 7, 4, 0xff, 0xff, 0xff, 0x7f }) },
        { "an int of the wrong size", withCounts ({ 1, 1, 'p', 0, 1, 2, 1, 0, 0 }) },
        { "an empty property name", withCounts ({ 1, 1, 0, 0 }) },
        { "no type", juce::MemoryBlock ("\0\0\0", 3) },
    };
    for (const auto& c : cases)
        EXPECT_FALSE (PluginStateFormat::isWellFormedValueTreeStream (c.bytes.getData(), c.bytes.getSize())) << c.name;

    // nestedTrees counts the root and the limit does not: limit + 1 trees put the deepest exactly
    // at the limit, and one more goes past it.
    const auto deep = streamOf (nestedTrees (PluginStateFormat::maxNestingDepth + 2));
    EXPECT_FALSE (PluginStateFormat::isWellFormedValueTreeStream (deep.getData(), deep.getSize()));
    const auto limit = streamOf (nestedTrees (PluginStateFormat::maxNestingDepth + 1));
    EXPECT_TRUE (PluginStateFormat::isWellFormedValueTreeStream (limit.getData(), limit.getSize()));
}
