/*
 * Checks when service answers are refused and what the others turn into. One test feeds hand-built
 * bracket strings to the depth counter, the other goes through parseJson, whose results must be
 * told apart: no value, a void value or a parsed one. Both read the limit from ServiceAnswer, so
 * they follow a change of it.
 */
#include "services/ServiceAnswer.h"

#include <gtest/gtest.h>

namespace
{
std::string nested (int depth, const std::string& inside = {})
{
    return std::string ((size_t) depth, '[') + inside + std::string ((size_t) depth, ']');
}
} // namespace

TEST (ServiceAnswer, NestingIsCountedOutsideStringsOnly)
{
    const auto limit = ServiceAnswer::maxNestingDepth;
    struct DepthCase
    {
        const char* label;
        std::string text;
        bool tooDeep;
    };
    // Siblings reach 1 + (limit - 1) = limit levels, although 2 * limit - 1 brackets open. After
    // the escaped backslash the string ends, so limit + 1 brackets count on top of the outer one.
    // With 100 stray closers, a count allowed below zero would stop at limit - 99 and miss the
    // excess.
    const DepthCase cases[] = {
        { "at the limit", nested (limit), false },
        { "one past the limit", nested (limit + 1), true },
        { "objects count as arrays do", std::string ((size_t) limit + 1, '{'), true },
        { "sixty thousand, never closed", std::string (60000, '['), true },
        { "siblings do not add up", "[" + nested (limit - 1) + "," + nested (limit - 1) + "]", false },
        { "brackets inside a string", "[\"" + std::string (1000, '[') + "\"]", false },
        { "inside a single-quoted string", "['" + std::string (1000, '{') + "']", false },
        { "an escaped quote does not end the string", "[\"\\\"" + std::string (1000, '[') + "\"]", false },
        { "a quote of the other kind does not either", "[\"'" + std::string (1000, '[') + "\"]", false },
        { "an escaped backslash does", "[\"\\\\\"" + std::string ((size_t) limit + 1, '[') + "]", true },
        { "stray closers do not buy depth", std::string (100, ']') + std::string ((size_t) limit + 1, '['), true },
        { "empty", "", false },
    };
    for (const auto& c : cases)
        EXPECT_EQ (ServiceAnswer::nestsDeeperThan (c.text, limit), c.tooDeep) << c.label;
}

TEST (ServiceAnswer, TooDeepAnswersAreRefusedOthersParsed)
{
    EXPECT_FALSE (ServiceAnswer::parseJson (juce::String (std::string (60000, '['))).has_value());

    const auto atLimit = ServiceAnswer::parseJson (juce::String (nested (ServiceAnswer::maxNestingDepth, "1")));
    ASSERT_TRUE (atLimit.has_value());
    EXPECT_TRUE (atLimit->isArray());

    const auto notJson = ServiceAnswer::parseJson ("<html>maintenance</html>");
    ASSERT_TRUE (notJson.has_value());
    EXPECT_TRUE (notJson->isVoid());

    // The text alone would parse, so the refusal has to come from the outcome.
    ServiceRequest::Body tooLarge;
    tooLarge.outcome = ServiceRequest::Body::Outcome::tooLarge;
    tooLarge.text = "{}";
    EXPECT_FALSE (ServiceAnswer::parseJson (tooLarge).has_value());
}
