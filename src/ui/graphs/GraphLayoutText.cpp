/*
 * Converts a GraphLayout to its text form and back. Writing appends to one buffer reserved up
 * front: the root attributes, then a Graph tag per stored graph and a Divider tag per divider.
 * Reading pulls tags with nextLayoutTag, which cuts out the text between "<" and ">" and hands it
 * to parseLayoutTag; the resulting views point into one UTF-8 copy that parseGraphLayoutText holds
 * for the whole scan. Names go through tables indexed by enum value, and the result is gathered in
 * a local layout that replaces the caller's at the very end.
 */
#include "ui/graphs/GraphLayoutText.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>

namespace
{
// The position of a name is the numeric value of its GraphKind, because reader and writer cast
// between index and enum. Reordering the names or the enum alone would change the meaning of text
// that is already saved.
constexpr std::array<std::string_view, numStoredGraphKinds + 1> layoutKindNames{
    "vectorscope",
    "polar_sample",
    "polar_level",
    "spectrum",
    "spectrogram",
    "waveform",
    "metering",
    "loudness",
    "mobile"
};
// Index 0 is also the fallback: readLayoutGraph raises the -1 of an unknown region name to 0, so
// it reads as "hero".
constexpr std::array<std::string_view, 4> layoutRegionNames{ "hero", "column", "bands", "stack" };
// An unknown macro on the root tag falls back to index 0, while a Divider tag with an unknown
// macro is dropped.
constexpr std::array<std::string_view, 3> layoutMacroNames{ "hero-column-bands", "hero-over-bands-full-column", "stack" };
constexpr std::array<std::string_view, 2> layoutDividerIdNames{ "columnWidth", "bandHeight" };

/** The name at the value's index, or an empty name for values outside the table. */
template <size_t size>
std::string_view layoutNameOf (const std::array<std::string_view, size>& names, int value)
{
    return value >= 0 && value < (int) size ? names[(size_t) value] : std::string_view{};
}

/** The index of the name equal to value, or -1. */
template <size_t size>
int layoutNameIndex (const std::array<std::string_view, size>& names, std::string_view value)
{
    // The comparison is exact and case-sensitive, so "Hero" gives -1.
    const auto found = std::find (names.begin(), names.end(), value);
    return found != names.end() ? (int) (found - names.begin()) : -1;
}

/** isspace in the "C" locale, whatever locale the host has set. */
constexpr bool isLayoutTextSpace (char c) noexcept
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

// Returns text.size() when nothing but white space is left, so callers have to test the result
// before they index with it.
size_t skipLayoutTextSpace (std::string_view text, size_t i) noexcept
{
    while (i < text.size() && isLayoutTextSpace (text[i]))
        ++i;
    return i;
}

// Builds the text by appending. Values are written without escaping, which holds because the ones
// passed in come from the name tables, fixed words, flags and formatted numbers, none of which
// contains a quote or an angle bracket.
class LayoutTextWriter
{
public:
    explicit LayoutTextWriter (size_t estimate) { text.reserve (estimate); }

    LayoutTextWriter& operator<< (std::string_view part)
    {
        text.append (part);
        return *this;
    }

    LayoutTextWriter& attribute (std::string_view name, std::string_view value)
    {
        return *this << " " << name << "=\"" << value << "\"";
    }

    LayoutTextWriter& attribute (std::string_view name, long long value)
    {
        // The longest 64-bit value has a sign and 19 digits, so 24 characters suffice and the
        // error code of to_chars needs no check.
        std::array<char, 24> digits{};
        const auto end = std::to_chars (digits.data(), digits.data() + digits.size(), value).ptr;
        return attribute (name, std::string_view (digits.data(), (size_t) (end - digits.data())));
    }

    /** printf's "%.4g" in the "C" locale. */
    LayoutTextWriter& weightAttribute (std::string_view name, float value)
    {
        // Four significant digits are kept: 0.333333 becomes "0.3333", 1 becomes "1" and 12345.6
        // becomes "1.235e+04". A weight therefore survives saving and loading only to that
        // precision.
        std::array<char, 48> digits{};
        const auto end = std::to_chars (digits.data(), digits.data() + digits.size(), (double) value, std::chars_format::general, 4).ptr;
        return attribute (name, std::string_view (digits.data(), (size_t) (end - digits.data())));
    }

    std::string text;
};

std::string_view layoutFlag (bool value) { return value ? "1" : "0"; }

// A missing attribute and any other spelling, such as "TRUE" or " 1", read as false.
bool layoutFlagIsSet (const std::string_view* value)
{
    return value != nullptr && (*value == "1" || *value == "true");
}

/** C atol: leading white space, an optional sign, then the leading digits (0 when there are
    none); saturates instead of overflowing. */
std::int64_t leadingLayoutInteger (std::string_view text)
{
    auto i = skipLayoutTextSpace (text, 0);
    const bool negative = i < text.size() && text[i] == '-';
    if (i < text.size() && (text[i] == '-' || text[i] == '+'))
        ++i;

    // The limit is the 32-bit maximum while the sum is 64 bits wide, so value * 10 + 9 cannot
    // overflow before std::min pulls it back. "-12px" gives -12 and "99999999999" gives
    // 2147483647.
    constexpr std::int64_t limit = std::numeric_limits<std::int32_t>::max();
    std::int64_t value = 0;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i)
        value = std::min (value * 10 + (text[i] - '0'), limit);
    return negative ? -value : value;
}

/** C atof on the leading part of text (decimal, hexadecimal, "inf", "nan"), in the "C" locale;
    nullopt where atof would give a value outside the double range. */
std::optional<double> leadingLayoutReal (std::string_view text)
{
    auto i = skipLayoutTextSpace (text, 0);
    // The sign is taken off here because std::from_chars accepts no leading "+", and because the
    // "0x" test below expects the digit to come first.
    const bool negative = i < text.size() && text[i] == '-';
    if (i < text.size() && (text[i] == '-' || text[i] == '+'))
        ++i;

    const auto* first = text.data() + i;
    const auto* last = text.data() + text.size();
    double value = 0.0;
    std::from_chars_result result{};
    // The hexadecimal format of from_chars does not take the "0x" prefix, so it is stepped over:
    // "0x1p3" is read from "1p3" and gives 8.
    const bool hex = last - first > 2 && first[0] == '0' && (first[1] == 'x' || first[1] == 'X');
    result = hex ? std::from_chars (first + 2, last, value, std::chars_format::hex)
                 : std::from_chars (first, last, value, std::chars_format::general);

    // Kept apart from "no number", which gives 0. "1e999" ends here, and readLayoutWeight turns
    // the missing value into 1.
    if (result.ec == std::errc::result_out_of_range)
        return std::nullopt;
    if (result.ec != std::errc())
        value = 0.0; // no number at all (atof gives 0; "0x" alone reads as the 0 before the x)
    return negative ? -value : value;
}

/** A weight as stored: anything that is not a finite single-precision value above 0 reads as 1. */
float readLayoutWeight (const std::string_view* value)
{
    if (value == nullptr || value->empty())
        return 1.0f;

    // NaN fails the first test, infinity and values beyond the float range the second.
    const auto real = leadingLayoutReal (*value);
    if (!real.has_value() || !(*real > 0.0) || *real > (double) std::numeric_limits<float>::max())
        return 1.0f;

    const auto weight = (float) *real;
    return weight > 0.0f ? weight : 1.0f; // below the float range it rounds to 0
}

// Caps the upper end only; both callers deal with values below their lower bound first.
int boundedLayoutPx (std::int64_t px)
{
    return (int) std::min<std::int64_t> (px, maxGraphLayoutPx);
}

// A missing, unknown or repeated kind drops the whole tag, whereas a bad region, flag or weight
// falls back to a default and keeps the graph.
void readLayoutGraph (const LayoutTag& tag, GraphLayout& layout)
{
    const auto* kindValue = tag.findAttribute ("kind");
    if (kindValue == nullptr)
        return;

    // An unknown name arrives here as -1 and is cast unchecked, so the isStoredGraphKind test has
    // to come before any use of kind.
    const auto kind = static_cast<GraphKind> (layoutNameIndex (layoutKindNames, *kindValue));
    if (!isStoredGraphKind (kind))
        return;

    for (const auto& existing : layout.graphs)
        if (existing.kind == kind)
            return; // the first entry of a kind wins

    GraphLayout::Graph graph;
    graph.kind = kind;
    if (const auto* region = tag.findAttribute ("region"))
        graph.region = static_cast<GraphRegion> (std::max (layoutNameIndex (layoutRegionNames, *region), 0));
    graph.userPlaced = layoutFlagIsSet (tag.findAttribute ("userPlaced"));
    graph.locked = layoutFlagIsSet (tag.findAttribute ("locked"));

    // Read only for a locked graph, so the locked flag has to be set before this point.
    if (const auto* lockedPx = tag.findAttribute ("lockedPx"); graph.locked && lockedPx != nullptr && !lockedPx->empty())
    {
        // "250.9" gives 250, "-5" gives 0 and "5000000" gives 1000000.
        const auto px = leadingLayoutInteger (*lockedPx);
        graph.lockedPx = px < 1 ? 0 : boundedLayoutPx (px);
    }

    graph.weight = readLayoutWeight (tag.findAttribute ("weight"));
    layout.graphs.push_back (graph);
}

// A divider needs all three attributes and known names, since no default would make sense for a
// bar position. A px of 0 is kept, a negative one drops the tag.
void readLayoutDivider (const LayoutTag& tag, GraphLayout& layout)
{
    const auto* macroValue = tag.findAttribute ("macro");
    const auto* idValue = tag.findAttribute ("id");
    const auto* pxValue = tag.findAttribute ("px");
    if (macroValue == nullptr || idValue == nullptr || pxValue == nullptr || pxValue->empty())
        return;

    const auto macro = layoutNameIndex (layoutMacroNames, *macroValue);
    const auto id = layoutNameIndex (layoutDividerIdNames, *idValue);
    const auto px = leadingLayoutInteger (*pxValue);
    if (macro < 0 || id < 0 || px < 0)
        return;

    // The last tag of a (macro, id) pair wins.
    setLayoutDivider (layout, static_cast<LayoutMacro> (macro), static_cast<LayoutDividerId> (id), boundedLayoutPx (px));
}
} // namespace

// The pointer refers to an element of attributes, so it is valid only until the tag is parsed into
// again.
const std::string_view* LayoutTag::findAttribute (std::string_view attributeName) const noexcept
{
    for (const auto& [attribute, value] : attributes)
        if (attribute == attributeName)
            return &value;
    return nullptr;
}

juce::String writeGraphLayoutText (const GraphLayout& layout)
{
    // Estimates that spare the buffer from regrowing; 8 graphs and 2 dividers reserve 96 + 896 +
    // 160 = 1152 bytes. Longer text still comes out right, as append grows the buffer.
    constexpr size_t openingBytes = 96, graphBytes = 112, dividerBytes = 80;
    LayoutTextWriter out (openingBytes + graphBytes * layout.graphs.size() + dividerBytes * layout.dividers.size());

    out << "<GraphLayout";
    out.attribute ("version", "1")
        .attribute ("mode", layout.mode == GraphLayoutMode::split ? "split" : "full")
        .attribute ("pinned", layoutFlag (layout.pinned))
        .attribute ("macro", layoutNameOf (layoutMacroNames, (int) layout.macro));
    out << ">\n";

    for (const auto& graph : layout.graphs)
    {
        if (graph.kind == GraphKind::mobile)
            continue;

        out << "  <Graph";
        // A kind outside the stored range is written with an empty name, which matches no table
        // entry when it is read back.
        out.attribute ("kind", layoutNameOf (layoutKindNames, isStoredGraphKind (graph.kind) ? (int) graph.kind : -1))
            .attribute ("region", layoutNameOf (layoutRegionNames, (int) graph.region))
            .attribute ("userPlaced", layoutFlag (graph.userPlaced))
            .attribute ("locked", layoutFlag (graph.locked));
        if (graph.locked && graph.lockedPx > 0)
            out.attribute ("lockedPx", graph.lockedPx);
        out.weightAttribute ("weight", graph.weight);
        out << "/>\n";
    }

    for (const auto& divider : layout.dividers)
    {
        out << "  <Divider";
        out.attribute ("macro", layoutNameOf (layoutMacroNames, (int) divider.macro))
            .attribute ("id", layoutNameOf (layoutDividerIdNames, (int) divider.id))
            .attribute ("px", divider.px);
        out << "/>\n";
    }

    out << "</GraphLayout>\n";
    return juce::String (out.text.data(), out.text.size());
}

// Resets every field, so one LayoutTag can serve a whole scan. For the text Divider px="120" / the
// name is "Divider", the loop stores px with "120", then meets the slash and sets selfClosing.
bool parseLayoutTag (std::string_view tagText, LayoutTag& tag)
{
    tag.name = {};
    tag.attributes.clear();
    tag.closing = false;
    tag.selfClosing = false;

    const auto size = tagText.size();
    size_t i = 0;
    if (i < size && tagText[i] == '/')
    {
        tag.closing = true;
        ++i;
    }

    i = skipLayoutTextSpace (tagText, i);
    const auto nameStart = i;
    while (i < size && !isLayoutTextSpace (tagText[i]) && tagText[i] != '/')
        ++i;
    tag.name = tagText.substr (nameStart, i - nameStart);
    if (tag.name.empty())
        return false;

    // Each turn moves i forward, so the loop ends: a slash is stepped over, a name has at least
    // one character, and if the text starts with "=" that sign itself is passed.
    for (;;)
    {
        i = skipLayoutTextSpace (tagText, i);
        if (i >= size)
            break;

        if (tagText[i] == '/')
        {
            tag.selfClosing = true;
            ++i;
            continue;
        }

        const auto attributeStart = i;
        while (i < size && tagText[i] != '=' && !isLayoutTextSpace (tagText[i]))
            ++i;
        const auto attributeName = tagText.substr (attributeStart, i - attributeStart);

        // Without "=" and a quoted value the attribute is dropped; scanning goes on from here.
        i = skipLayoutTextSpace (tagText, i);
        if (i >= size || tagText[i] != '=')
            continue;
        i = skipLayoutTextSpace (tagText, i + 1);
        if (i >= size || (tagText[i] != '"' && tagText[i] != '\''))
            continue;

        const auto quote = tagText[i++];
        // The value runs to the next quote of the same sort, so the other sort may stand inside
        // it. Without a closing quote, find returns npos and the value takes the rest of the tag.
        const auto valueEnd = std::min (tagText.find (quote, i), size);
        tag.attributes.emplace_back (attributeName, tagText.substr (i, valueEnd - i));
        i = std::min (valueEnd + 1, size);
    }

    return true;
}

bool nextLayoutTag (std::string_view text, std::size_t& cursor, LayoutTag& tag)
{
    while (cursor < text.size())
    {
        const auto open = text.find ('<', cursor);
        const auto close = open == std::string_view::npos ? open : text.find ('>', open + 1);
        // A "<" that is never closed ends the scan; the cursor goes to the end so that further
        // calls return false at once.
        if (close == std::string_view::npos)
        {
            cursor = text.size();
            return false;
        }

        // Moved before the tag is judged, so a skipped or nameless tag is not scanned again.
        cursor = close + 1;
        const auto tagText = text.substr (open + 1, close - open - 1);
        // Declarations, comments and doctypes (a ">" inside a comment ends it early).
        if (tagText.empty() || tagText.front() == '?' || tagText.front() == '!')
            continue;

        if (parseLayoutTag (tagText, tag))
            return true;
    }
    return false;
}

bool parseGraphLayoutText (const juce::String& text, GraphLayout& layout)
{
    // Must stay a named local: view, and through it every name and value in tag, points into this
    // string.
    const auto utf8 = text.toStdString();
    const std::string_view view (utf8);
    std::size_t cursor = 0;
    LayoutTag tag;

    bool found = false;
    // On success tag still holds the root's attributes. They have to be read before the next
    // nextLayoutTag call overwrites them.
    while (!found && nextLayoutTag (view, cursor, tag))
        found = !tag.closing && tag.name == "GraphLayout";
    if (!found)
        return false;

    // Starts from a fresh layout, so attributes that are absent take the GraphLayout defaults and
    // not the caller's present values.
    GraphLayout read;
    if (const auto* mode = tag.findAttribute ("mode"); mode != nullptr && *mode == "split")
        read.mode = GraphLayoutMode::split;
    read.pinned = layoutFlagIsSet (tag.findAttribute ("pinned"));
    if (const auto* macro = tag.findAttribute ("macro"))
        read.macro = static_cast<LayoutMacro> (std::max (layoutNameIndex (layoutMacroNames, *macro), 0));

    if (!tag.selfClosing)
    {
        // Unknown tags are skipped but their contents are not, so a Graph inside one is still
        // read. Text that breaks off before the closing tag keeps what was read up to there.
        while (nextLayoutTag (view, cursor, tag))
        {
            if (tag.closing)
            {
                if (tag.name == "GraphLayout")
                    break;
                continue;
            }

            if (tag.name == "Graph")
                readLayoutGraph (tag, read);
            else if (tag.name == "Divider")
                readLayoutDivider (tag, read);
        }
    }

    assignGraphLayout (layout, std::move (read));
    return true;
}
