/*
 * Decodes raw bytes into a juce::String, choosing the encoding from the bytes themselves.
 * decodeTextBytes looks for a byte-order mark and hands the rest either to the UTF-16 decoder or
 * to decodeUtf8OrWindows1252, which validates the whole buffer before it chooses. Each route first
 * builds a std::string of well-formed UTF-8 with NULs replaced, and only then passes it to
 * fromWellFormedUtf8.
 */
#include "dsp/posteq/TextDecoding.h"

#include <string>

namespace TextDecoding
{
namespace
{
    constexpr juce::uint32 replacementCharacter = 0xfffd;

    // Windows-1252 bytes 0x80 .. 0x9f; the five the code page leaves undefined give U+FFFD.
    constexpr juce::uint32 windows1252High[32] = {
        0x20ac,
        0xfffd,
        0x201a,
        0x0192,
        0x201e,
        0x2026,
        0x2020,
        0x2021,
        0x02c6,
        0x2030,
        0x0160,
        0x2039,
        0x0152,
        0xfffd,
        0x017d,
        0xfffd,
        0xfffd,
        0x2018,
        0x2019,
        0x201c,
        0x201d,
        0x2022,
        0x2013,
        0x2014,
        0x02dc,
        0x2122,
        0x0161,
        0x203a,
        0x0153,
        0xfffd,
        0x017e,
        0x0178
    };

    // NUL, surrogates and values past U+10FFFF become U+FFFD, so out stays well-formed whatever
    // value comes in. The lead byte takes the top bits and each following byte six more: U+20AC
    // becomes e2 82 ac.
    void appendUtf8 (std::string& out, juce::uint32 c)
    {
        if (c == 0 || c > 0x10ffff || (c >= 0xd800 && c <= 0xdfff))
            c = replacementCharacter;
        if (c < 0x80)
            out.push_back ((char) c);
        else if (c < 0x800)
        {
            out.push_back ((char) (0xc0 | (c >> 6)));
            out.push_back ((char) (0x80 | (c & 0x3f)));
        }
        else if (c < 0x10000)
        {
            out.push_back ((char) (0xe0 | (c >> 12)));
            out.push_back ((char) (0x80 | ((c >> 6) & 0x3f)));
            out.push_back ((char) (0x80 | (c & 0x3f)));
        }
        else
        {
            out.push_back ((char) (0xf0 | (c >> 18)));
            out.push_back ((char) (0x80 | ((c >> 12) & 0x3f)));
            out.push_back ((char) (0x80 | ((c >> 6) & 0x3f)));
            out.push_back ((char) (0x80 | (c & 0x3f)));
        }
    }

    juce::String fromWellFormedUtf8 (const std::string& utf8)
    {
        return juce::String::fromUTF8 (utf8.data(), (int) utf8.size());
    }

    juce::String decodeUtf16 (const juce::uint8* bytes, size_t size, bool bigEndian)
    {
        std::string utf8;
        utf8.reserve (size * 3 / 2);
        const auto unitAt = [bytes, bigEndian] (size_t i) -> juce::uint32
        {
            return bigEndian ? (juce::uint32) ((bytes[i] << 8) | bytes[i + 1])
                             : (juce::uint32) ((bytes[i + 1] << 8) | bytes[i]);
        };
        size_t i = 0;
        while (i + 1 < size)
        {
            auto unit = unitAt (i);
            i += 2;
            // The bounds test comes before the second unit is read. If that unit is not a low
            // surrogate it is left for the next pass, and the lone high one becomes U+FFFD in
            // appendUtf8.
            if (unit >= 0xd800 && unit <= 0xdbff && i + 1 < size)
            {
                const auto low = unitAt (i);
                if (low >= 0xdc00 && low <= 0xdfff)
                {
                    // Each surrogate carries ten bits: d83d de00 gives 0x10000 + 0xf400 + 0x200 =
                    // 0x1f600.
                    unit = 0x10000 + ((unit - 0xd800) << 10) + (low - 0xdc00);
                    i += 2;
                }
            }
            appendUtf8 (utf8, unit);
        }
        if (i < size) // an odd trailing byte is no character
            appendUtf8 (utf8, replacementCharacter);
        return fromWellFormedUtf8 (utf8);
    }
} // namespace

bool isWellFormedUtf8 (const juce::uint8* text, size_t length) noexcept
{
    size_t i = 0;
    while (i < length)
    {
        const auto lead = text[i];
        if (lead < 0x80)
        {
            ++i;
            continue;
        }

        // The lead byte sets how many bytes follow and, for four leads, a narrower range for the
        // first of them: e0 80 and f0 80 would be overlong, ed a0 would start a surrogate, and f4
        // 90 lies past U+10FFFF.
        size_t extra = 0;
        juce::uint8 low = 0x80, high = 0xbf; // allowed range of the first continuation byte
        if (lead >= 0xc2 && lead <= 0xdf)
            extra = 1;
        else if (lead >= 0xe0 && lead <= 0xef)
        {
            extra = 2;
            low = lead == 0xe0 ? 0xa0 : 0x80;
            high = lead == 0xed ? 0x9f : 0xbf;
        }
        else if (lead >= 0xf0 && lead <= 0xf4)
        {
            extra = 3;
            low = lead == 0xf0 ? 0x90 : 0x80;
            high = lead == 0xf4 ? 0x8f : 0xbf;
        }
        else
            return false;

        // The sequence must fit before text[i + 1] is read; two bytes left with extra = 2 is
        // already too short.
        if (length - i <= extra || text[i + 1] < low || text[i + 1] > high)
            return false;
        for (size_t k = 2; k <= extra; ++k)
            if ((text[i + k] & 0xc0) != 0x80)
                return false;
        i += extra + 1;
    }
    return true;
}

juce::String decodeUtf8OrWindows1252 (const void* data, size_t size)
{
    const auto* bytes = static_cast<const juce::uint8*> (data);
    std::string utf8;
    // The choice covers the whole buffer: one ill-formed sequence anywhere sends all of it through
    // Windows-1252.
    if (isWellFormedUtf8 (bytes, size))
    {
        utf8.assign (reinterpret_cast<const char*> (bytes), size);
        // A NUL would end the framework's string early and hide the rest of the text.
        for (auto nul = utf8.find ('\0'); nul != std::string::npos; nul = utf8.find ('\0', nul))
            utf8.replace (nul, 1, "\xef\xbf\xbd");
        return fromWellFormedUtf8 (utf8);
    }

    utf8.reserve (size * 2);
    for (size_t i = 0; i < size; ++i)
    {
        const auto b = bytes[i];
        // Outside 0x80 to 0x9f a Windows-1252 byte equals its code point, so 0xe9 becomes U+00E9,
        // written as c3 a9.
        appendUtf8 (utf8, b >= 0x80 && b < 0xa0 ? windows1252High[b - 0x80] : (juce::uint32) b);
    }
    return fromWellFormedUtf8 (utf8);
}

juce::String decodeTextBytes (const void* data, size_t size)
{
    const auto* bytes = static_cast<const juce::uint8*> (data);
    // Each size test precedes its byte reads, so input shorter than a mark is not read past its
    // end. The mark itself is skipped and does not reach the text.
    if (size >= 2 && bytes[0] == 0xff && bytes[1] == 0xfe)
        return decodeUtf16 (bytes + 2, size - 2, false);
    if (size >= 2 && bytes[0] == 0xfe && bytes[1] == 0xff)
        return decodeUtf16 (bytes + 2, size - 2, true);
    if (size >= 3 && bytes[0] == 0xef && bytes[1] == 0xbb && bytes[2] == 0xbf)
        return decodeUtf8OrWindows1252 (bytes + 3, size - 3);
    return decodeUtf8OrWindows1252 (bytes, size);
}
} // namespace TextDecoding
