#pragma once

// Turns outside bytes (curve files, names inside stored blobs) into strings before any framework
// string function sees them. The framework's UTF-8 reader trusts a lead byte's count and steps past
// the end of malformed text, so every byte sequence is decoded here into well-formed text first.
// Pure functions, any thread.

#include <juce_core/juce_core.h>

namespace TextDecoding
{
/** Well-formed UTF-8 (no stray continuation bytes, overlong forms, surrogates or code points past
    U+10FFFF). NUL bytes count as well-formed. */
bool isWellFormedUtf8 (const juce::uint8* text, size_t length) noexcept;

/** The text of bytes without a byte-order mark: UTF-8 when they are well-formed UTF-8, otherwise
    Windows-1252 (what text files written on Windows often are). */
juce::String decodeUtf8OrWindows1252 (const void* data, size_t size);

/** The text of a whole text file: UTF-16 (either byte order) when it starts with a UTF-16
    byte-order mark, else a UTF-8 byte-order mark is dropped and the rest is read as
    decodeUtf8OrWindows1252 does. NUL characters and unpaired surrogates become U+FFFD, so the
    result always holds the whole input. */
juce::String decodeTextBytes (const void* data, size_t size);
} // namespace TextDecoding
