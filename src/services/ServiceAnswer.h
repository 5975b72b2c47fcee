#pragma once

// Reading the JSON answers of the online services without trusting them: an answer nested deeper
// than maxNestingDepth is refused before the framework's JSON parser, which recurses once per
// level, ever sees it. The size of an answer is bounded while it is read (ServiceRequest::readBody).
// Pure functions for any thread.

#include "services/ServiceRequest.h"

#include <juce_core/juce_core.h>

#include <optional>

class ServiceAnswer
{
public:
    /** Deeper than any answer of these services nests; far below what overflows a thread's stack. */
    static constexpr int maxNestingDepth = 64;

    /** Whether the text opens more than maxDepth arrays and objects inside one another. One pass,
        reading strings as the framework's parser does (double or single quotes, a backslash
        escaping the next character), so brackets inside strings do not count. */
    static bool nestsDeeperThan (const juce::String& text, int maxDepth);

    /** The text parsed as JSON (void when it is not JSON), or nothing when it nests deeper than
        maxNestingDepth and was refused unparsed. */
    static std::optional<juce::var> parseJson (const juce::String& text);

    /** The same for a body as ServiceRequest read it: nothing also when it was too large. Only a
        complete body is passed here (an interrupted one fails as a time-out, not as an answer). */
    static std::optional<juce::var> parseJson (const ServiceRequest::Body& body);
};
