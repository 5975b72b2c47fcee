/*
 * Turns the bytes of a curve file into columns of frequency, left gain and right gain. Bytes are
 * loaded under a size limit, decoded to lines, and tried as filter lines, then as "GraphicEQ:"
 * lines, then as plain columns; a later syntax is tried only when the earlier ones gave no points.
 * The line readers append to one CurvePoints and count what they refuse. Whatever the syntax, the
 * points then pass the gain limits and the clean-up shared with the stored blob. Nothing is kept
 * between calls.
 */
#include "dsp/posteq/CurveFileParsers.h"

#include "dsp/posteq/CorrectionCurveBlob.h"
#include "dsp/posteq/TextDecoding.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <string_view>

namespace CurveFileParsers
{
namespace
{
    // As a magnitude this is -240 dB, which keeps log10 away from zero. The filter design also
    // uses it as the smallest divisor it accepts.
    constexpr double magnitudeFloor = 1e-12;
    constexpr double twoPi = 6.283185307179586;

    // Empty fields are removed, so a run of separators counts as one: "100,  -3" gives two fields.
    juce::StringArray tokens (const juce::String& text, const char* breaks, const char* quotes = "\"")
    {
        juce::StringArray result;
        result.addTokens (text, breaks, quotes);
        result.removeEmptyStrings();
        return result;
    }

    bool startsWithComment (const juce::String& trimmed)
    {
        return trimmed.startsWithChar ('#') || trimmed.startsWithChar ('/');
    }

    // NaN fails the first comparison, so it is refused too.
    bool usableFrequency (float f)
    {
        return f > 0.0f && f <= maxPointFrequencyHz;
    }

    bool usableGain (float g)
    {
        return g >= minPointGainDb && g <= maxPointGainDb; // false for NaN too
    }

    // Regional settings write "-0,2" for -0.2: a comma with a digit on both sides is a decimal mark.
    // Any other comma stays a separator.
    juce::String withDecimalCommas (const juce::String& text)
    {
        if (!text.containsChar (','))
            return text;
        const auto isDigit = [] (juce::juce_wchar c)
        { return c >= '0' && c <= '9'; };
        juce::String result;
        result.preallocateBytes (text.getNumBytesAsUTF8());
        juce::juce_wchar previous = 0;
        for (auto p = text.getCharPointer(); !p.isEmpty();)
        {
            const auto c = p.getAndAdvance();
            // The next character is only looked at, not consumed. In "100, -0,2" the first comma
            // is followed by a blank and stays a separator, while the second becomes a point,
            // giving "100, -0.2".
            result += c == ',' && isDigit (previous) && isDigit (*p) ? (juce::juce_wchar) '.' : c;
            previous = c;
        }
        return result;
    }

    // Keeps the points whose gains a correction can have; the others count as skipped.
    void dropUnusableGains (CurvePoints& points)
    {
        // Compacts the columns in place. The write index never passes the read index, so no point
        // is overwritten before it is read, and the order is kept. All three columns must have
        // equal length on entry.
        size_t kept = 0;
        for (size_t i = 0; i < points.frequencyHz.size(); ++i)
        {
            if (!usableGain (points.leftDb[i]) || !usableGain (points.rightDb[i]))
            {
                ++points.skipped;
                continue;
            }
            points.frequencyHz[kept] = points.frequencyHz[i];
            points.leftDb[kept] = points.leftDb[i];
            points.rightDb[kept] = points.rightDb[i];
            ++kept;
        }
        points.frequencyHz.resize (kept);
        points.leftDb.resize (kept);
        points.rightDb.resize (kept);
    }

    void append (CurvePoints& points, float f, float left, float right)
    {
        points.frequencyHz.push_back (f);
        points.leftDb.push_back (left);
        points.rightDb.push_back (right);
    }

    // The value after the first token equal to key (ignoring case), searching all but the last token.
    bool lookUp (const juce::StringArray& parts, const char* key, float& value)
    {
        // The first matching key decides: if the token after it is no number, the search ends with
        // false and does not try a later match.
        for (int i = 0; i + 1 < parts.size(); ++i)
            if (parts[i].equalsIgnoreCase (key))
                return parseNumberToken (parts[i + 1], value);
        return false;
    }

    // Evaluates the filter on the unit circle, where one sample of delay is cos(omega) - j
    // sin(omega); hence the negated sines. The leading 1.0 in the denominator relies on
    // coefficients already divided by a0. The default coefficients give magnitude 1, which is 0
    // dB.
    double biquadMagnitudeDb (const BiquadCoefficients& c, double omega)
    {
        const double c1 = std::cos (omega), s1 = -std::sin (omega);
        const double c2 = std::cos (2.0 * omega), s2 = -std::sin (2.0 * omega);
        const double nr = c.b0 + c.b1 * c1 + c.b2 * c2, ni = c.b1 * s1 + c.b2 * s2;
        const double dr = 1.0 + c.a1 * c1 + c.a2 * c2, di = c.a1 * s1 + c.a2 * s2;
        const double magnitude = std::sqrt ((nr * nr + ni * ni) / (dr * dr + di * di));
        return 20.0 * std::log10 (std::max (magnitude, magnitudeFloor));
    }
} // namespace

// The output is written only on success, so a caller's default survives a failed read.
bool parseNumberToken (const juce::String& text, float& value)
{
    const auto trimmed = text.trim().toStdString();
    if (trimmed.empty())
        return false;

    // std::from_chars never looks at the locale ("1.5" is 1.5 under a comma-decimal locale too).
    const char* begin = trimmed.data();
    const char* end = begin + trimmed.size();
    // from_chars does not accept a leading plus, so one is stepped over. "+-3" keeps its plus and
    // is refused.
    if (*begin == '+' && begin + 1 < end && *(begin + 1) != '-')
        ++begin;
    double parsed = 0.0;
    const auto [stop, error] = std::from_chars (begin, end, parsed);
    if (stop == begin || (error != std::errc() && error != std::errc::result_out_of_range))
        return false;
    if (error == std::errc::result_out_of_range)
    {
        // from_chars leaves the value alone when out of range; like strtod, a negative exponent
        // gives a (signed) zero and anything else an infinity, which is then refused.
        const std::string_view number (begin, (size_t) (stop - begin));
        const auto exponent = number.find_first_of ("eE");
        const bool underflow = exponent != std::string_view::npos && exponent + 1 < number.size()
                               && number[exponent + 1] == '-';
        const double sign = *begin == '-' ? -1.0 : 1.0;
        parsed = underflow ? std::copysign (0.0, sign) : sign * std::numeric_limits<double>::infinity();
    }
    // Anything but blanks after the number refuses the whole token, so "3dB" does not pass as 3.
    for (const char* c = stop; c < end; ++c)
        if (*c != ' ' && *c != '\t')
            return false;
    // from_chars also accepts the words for infinity and NaN; they are refused here along with
    // overflow such as 1e400, while 1e-400 has become zero and passes.
    if (!std::isfinite (parsed))
        return false;

    constexpr double floatMax = (double) std::numeric_limits<float>::max();
    value = std::abs (parsed) > floatMax ? std::copysign (std::numeric_limits<float>::infinity(), (float) parsed)
                                         : (float) parsed;
    return true;
}

// The three outputs are written only for a usable row. Fields after the third are ignored.
ColumnRow readColumnRow (const juce::String& line, float& frequencyHz, float& leftDb, float& rightDb)
{
    const auto trimmed = line.trim();
    if (trimmed.isEmpty() || startsWithComment (trimmed))
        return ColumnRow::blank;
    // Tab-separated rows come from spreadsheets, which write the regional decimal mark.
    const auto parts = tokens (trimmed.containsChar ('\t') ? withDecimalCommas (trimmed) : trimmed, ", \t");
    float f = 0.0f, gain = 0.0f;
    // A heading such as "Frequency,Gain" ends here as unreadable, whereas "100 -3 x" has two good
    // numbers and is refused further down for its third field.
    if (parts.size() < 2 || !parseNumberToken (parts[0], f) || !parseNumberToken (parts[1], gain))
        return ColumnRow::unreadable;
    float right = gain;
    if (parts.size() >= 3 && !parseNumberToken (parts[2], right))
        return ColumnRow::refused;
    if (!usableFrequency (f) || !usableGain (gain) || !usableGain (right))
        return ColumnRow::refused;
    frequencyHz = f;
    leftDb = gain;
    rightDb = right;
    return ColumnRow::usable;
}

juce::StringArray decodeCurveLines (const void* data, size_t size)
{
    // LF, CR LF or a lone CR.
    juce::StringArray lines;
    // CR LF pairs must be replaced first; otherwise each pair would become two line ends and add a
    // blank line.
    lines.addLines (TextDecoding::decodeTextBytes (data, size).replace ("\r\n", "\n").replaceCharacter ('\r', '\n'));
    return lines;
}

FileLoad loadCurveFileBytes (const juce::File& file, juce::MemoryBlock& bytes)
{
    // Cleared up front, so every failure leaves the block empty and a caller's old contents cannot
    // pass for the file's.
    bytes.reset();
    if (file.getFullPathName().isEmpty() || !file.existsAsFile())
        return FileLoad::missing;
    if (file.getSize() > maxFileBytes)
        return FileLoad::tooLarge;
    juce::FileInputStream in (file);
    if (!in.openedOk())
        return FileLoad::unreadable;
    in.readIntoMemoryBlock (bytes, (ssize_t) maxFileBytes + 1);
    if ((juce::int64) bytes.getSize() > maxFileBytes)
    {
        bytes.reset();
        return FileLoad::tooLarge;
    }
    return FileLoad::loaded;
}

void parseCurveColumns (const juce::StringArray& lines, CurvePoints& points)
{
    for (const auto& line : lines)
    {
        float f = 0.0f, left = 0.0f, right = 0.0f;
        switch (readColumnRow (line, f, left, right))
        {
            case ColumnRow::blank:
                break;
            case ColumnRow::usable:
                append (points, f, left, right);
                break;
            // Both kinds count as skipped, so a heading row adds one to the count.
            case ColumnRow::unreadable:
            case ColumnRow::refused:
                ++points.skipped;
                break;
        }
    }
}

// Returns true once at least one entry was appended, even if others were refused.
bool parseGraphicEqLine (const juce::String& line, CurvePoints& points)
{
    const int colon = line.indexOfChar (':');
    if (colon < 0)
        return false;
    bool added = false;
    // Quote characters are switched off here, so a stray quotation mark cannot hide the semicolons
    // after it.
    for (const auto& entry : tokens (line.substring (colon + 1), ";", ""))
    {
        const auto trimmed = entry.trim();
        if (trimmed.isEmpty())
            continue;
        const auto parts = tokens (withDecimalCommas (trimmed), ", \t");
        float f = 0.0f, gain = 0.0f;
        // The gain only has to be finite at this stage. An entry of 80 dB is appended and makes
        // the result true; dropUnusableGains removes and counts it later.
        if (parts.size() >= 2 && parseNumberToken (parts[0], f) && parseNumberToken (parts[1], gain)
            && usableFrequency (f) && std::isfinite (gain))
        {
            append (points, f, gain, gain);
            added = true;
        }
        else
        {
            ++points.skipped;
        }
    }
    return added;
}

bool designParametricBiquad (const juce::String& typeText, float fc, float gainDb, float q, BiquadCoefficients& out)
{
    const auto type = typeText.toUpperCase();
    // The upper limit of 24000 Hz is half the reference rate, so w0 stays below pi and alpha stays
    // positive.
    if (fc <= 0.0f || fc >= maxPointFrequencyHz || !std::isfinite (gainDb) || !std::isfinite (q) || q <= 0.0f)
        return false;

    // This is the square root of the linear gain, since the formulas below apply it twice: 20 dB
    // gives a = 3.162, and the filter's full gain is a * a = 10.
    const double a = std::pow (10.0, (double) gainDb / 40.0);
    const double w0 = twoPi * (double) fc / parametricReferenceRate;
    const double alpha = std::sin (w0) / (2.0 * (double) q);
    const double c = std::cos (w0);
    // Both shelf types use this term, added in the first coefficient and subtracted in the third.
    const double shelf = 2.0 * std::sqrt (a) * alpha;

    double a0, b0, b1, b2, a1, a2;
    if (type == "PK" || type == "PEQ")
    {
        // The gain multiplies alpha above and divides it below, so the centre frequency gets a *
        // a. At 0 dB a is 1, numerator and denominator match and the filter is flat.
        a0 = 1.0 + alpha / a;
        b0 = 1.0 + alpha * a;
        b1 = -2.0 * c;
        b2 = 1.0 - alpha * a;
        a1 = -2.0 * c;
        a2 = 1.0 - alpha / a;
    }
    else if (type == "LS" || type == "LSC" || type == "LOW_SHELF" || type == "LOWSHELF")
    {
        // Gain is a * a at 0 Hz and falls to 1 at half the sample rate. The high shelf below
        // mirrors this by flipping the signs of the cosine terms.
        a0 = (a + 1.0) + (a - 1.0) * c + shelf;
        b0 = a * ((a + 1.0) - (a - 1.0) * c + shelf);
        b1 = 2.0 * a * ((a - 1.0) - (a + 1.0) * c);
        b2 = a * ((a + 1.0) - (a - 1.0) * c - shelf);
        a1 = -2.0 * ((a - 1.0) + (a + 1.0) * c);
        a2 = (a + 1.0) + (a - 1.0) * c - shelf;
    }
    else if (type == "HS" || type == "HSC" || type == "HIGH_SHELF" || type == "HIGHSHELF")
    {
        a0 = (a + 1.0) - (a - 1.0) * c + shelf;
        b0 = a * ((a + 1.0) + (a - 1.0) * c + shelf);
        b1 = -2.0 * a * ((a - 1.0) + (a + 1.0) * c);
        b2 = a * ((a + 1.0) + (a - 1.0) * c - shelf);
        a1 = 2.0 * ((a - 1.0) - (a + 1.0) * c);
        a2 = (a + 1.0) - (a - 1.0) * c - shelf;
    }
    else
    {
        return false;
    }

    // Dividing by a0 gives the normalised form that biquadMagnitudeDb expects. If a0 is too small
    // to divide by, the result is the default filter, which passes everything unchanged.
    if (std::abs (a0) < magnitudeFloor)
        out = {};
    else
        out = { b0 / a0, b1 / a0, b2 / a0, a1 / a0, a2 / a0 };
    return true;
}

bool parseParametricFilterText (const juce::StringArray& lines, std::vector<float>& frequencyHz, std::vector<float>& gainDb)
{
    // The preamp and filters are gathered in locals first, because the output vectors may only be
    // touched once a filter was accepted.
    float preamp = 0.0f;
    std::vector<BiquadCoefficients> filters;

    for (const auto& line : lines)
    {
        const auto trimmed = line.trim();
        if (trimmed.isEmpty() || startsWithComment (trimmed))
            continue;

        if (trimmed.startsWithIgnoreCase ("Preamp:"))
        {
            // Only the first field counts, so in "Preamp: -6.5 dB" the unit is ignored. With
            // several readable preamp lines the last one holds, and its place among the filters
            // makes no difference.
            const auto parts = tokens (trimmed.fromFirstOccurrenceOf (":", false, false), " \t");
            float value = 0.0f;
            if (!parts.isEmpty() && parseNumberToken (parts[0], value))
                preamp = value;
            continue;
        }
        if (!trimmed.startsWithIgnoreCase ("Filter"))
            continue;

        // The colon is a separator too: "Filter 1: ON PK Fc 1000 Hz Gain -3.5 dB Q 1.41" gives ON
        // followed by PK, and each key is followed directly by its number.
        const auto parts = tokens (trimmed, " :\t");
        for (int i = 0; i < parts.size(); ++i)
        {
            // Whichever of ON and OFF comes first settles the line; OFF leaves the filter out.
            if (parts[i].equalsIgnoreCase ("OFF"))
                break;
            if (!parts[i].equalsIgnoreCase ("ON"))
                continue;
            if (i + 1 >= parts.size())
                break;
            float fc = 0.0f, gain = 0.0f, q = defaultQ;
            if (lookUp (parts, "Fc", fc) && lookUp (parts, "Gain", gain))
            {
                // Read into its own variable, so a missing or unreadable Q keeps the default.
                float parsedQ = 0.0f;
                if (lookUp (parts, "Q", parsedQ))
                    q = parsedQ;
                BiquadCoefficients coefficients;
                // An unknown type or an out-of-range value drops just this filter; the remaining
                // lines are still read.
                if (designParametricBiquad (parts[i + 1], fc, gain, q, coefficients))
                    filters.push_back (coefficients);
            }
            break;
        }
    }

    // A preamp alone makes no curve. Returning false here lets readCurveBytes go on to the other
    // syntaxes.
    if (filters.empty())
        return false;

    frequencyHz.clear();
    gainDb.clear();
    const double lowLog = std::log10 (parametricLowHz);
    const double span = std::log10 (parametricHighHz) - lowLog;
    for (int i = 0; i < parametricCurvePoints; ++i)
    {
        // The points are evenly spaced on a logarithmic scale: i = 0 gives 20 Hz, i = 511 gives
        // 20000 Hz, and each step is about 1.4 % higher than the last.
        const double f = std::pow (10.0, lowLog + (double) i / (double) (parametricCurvePoints - 1) * span);
        const double omega = twoPi * f / parametricReferenceRate;
        // Filters in series multiply their magnitudes, so their dB values add up. A preamp of -6
        // dB and a single +6 dB peak give 0 dB at the peak's centre.
        double db = (double) preamp;
        for (const auto& filter : filters)
            db += biquadMagnitudeDb (filter, omega);
        frequencyHz.push_back ((float) f);
        gainDb.push_back ((float) db);
    }
    return true;
}

bool readCurveBytes (const void* data, size_t size, bool columnsOnly, CurvePoints& points)
{
    points = {};
    const auto lines = decodeCurveLines (data, size);
    if (columnsOnly)
    {
        parseCurveColumns (lines, points);
    }
    else if (parseParametricFilterText (lines, points.frequencyHz, points.leftDb))
    {
        // The filter parser fills only the left gains. The right column must be filled before
        // dropUnusableGains, which indexes all three columns alike.
        points.rightDb = points.leftDb;
    }
    else
    {
        // Several such lines add to the same curve.
        for (const auto& line : lines)
            if (line.trim().startsWithIgnoreCase ("GraphicEQ:"))
                parseGraphicEqLine (line, points);
        if (points.frequencyHz.empty())
        {
            points.skipped = 0; // the rows are read afresh as columns
            parseCurveColumns (lines, points);
        }
        if (points.rightDb.empty())
            points.rightDb = points.leftDb;
    }
    // Must come before the normalising: when close points merge the later gains win, so an
    // out-of-range gain could otherwise replace a good one and then take the point with it.
    dropUnusableGains (points);

    // The upper count is checked after merging and matches what decodeCurveBlob accepts, so a
    // curve that passes here is not refused for its point count when read back.
    return CorrectionCurveBlob::normaliseCurvePoints (points.frequencyHz, points.leftDb, points.rightDb)
           && points.frequencyHz.size() <= (size_t) CorrectionCurveBlob::maxPoints;
}

bool readCurveFile (const juce::File& file, CurvePoints& points, bool columnsOnly)
{
    points = {};
    juce::MemoryBlock bytes;
    // Any load failure returns with the points empty and nothing counted as skipped.
    if (loadCurveFileBytes (file, bytes) != FileLoad::loaded)
        return false;
    return readCurveBytes (bytes.getData(), bytes.getSize(), columnsOnly || file.hasFileExtension ("csv"), points);
}
} // namespace CurveFileParsers
