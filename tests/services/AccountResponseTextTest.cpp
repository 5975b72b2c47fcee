/*
 * Checks the helpers that turn account service answers into tokens and one-line error texts. Each
 * test feeds raw text or a parsed value to one helper and compares the string it returns.
 * Single-quoted JSON is accepted as well as the strict form. JSON without a matching member comes
 * back unchanged from normaliseAccessToken but as an empty string from extractRefreshToken.
 */
#include "services/AccountResponseText.h"

#include <gtest/gtest.h>

TEST (AccountResponseText, AccessTokensAreStrippedOfPrefixesAndUnwrappedFromJson)
{
    struct Case
    {
        const char* input;
        const char* expected;
    };
    // The prefix is matched in any case and removed before JSON is unwrapped, so "  Bearer
    // {'token':'T'} " ends as T. When both members are present, access_token wins over token.
    const Case cases[] = {
        { "  bearer abc.def  ", "abc.def" },
        { "BEARER xyz", "xyz" },
        { "Bearer ", "" },
        { "bearer ", "" },
        { "  plain-token\t", "plain-token" },
        { "a b \"c\"", "a b \"c\"" },
        { R"({"access_token":"A","token":"T"})", "A" },
        { R"({"token":"T"})", "T" },
        { "{'access_token':'A','token':'T'}", "A" },
        { "{'token':'T'}", "T" },
        { R"({"other":"x"})", R"({"other":"x"})" },
        { "  Bearer {'token':'T'} ", "T" },
        { "{not json", "{not json" },
    };
    for (const auto& c : cases)
        EXPECT_EQ (normaliseAccessToken (c.input), juce::String (c.expected)) << c.input;

    // A token that holds deeply nested JSON is left as text, never parsed.
    const auto deep = juce::String ("{\"token\":") + juce::String::repeatedString ("[", 60000);
    EXPECT_EQ (normaliseAccessToken (deep), deep);
    // The opening {'token': has 9 characters, so 9 + 60000 = 60009 shows that nothing was cut off.
    EXPECT_EQ (normaliseAccessToken ("{'token':" + juce::String::repeatedString ("[", 60000)).length(), 60009);
}

TEST (AccountResponseText, RefreshTokensComeOnlyFromJsonObjects)
{
    EXPECT_EQ (extractRefreshToken ("plain"), "");
    EXPECT_EQ (extractRefreshToken (R"( {"refresh_token":"R"} )"), "R");
    EXPECT_EQ (extractRefreshToken ("{'refresh_token':'R'}"), "R");
    EXPECT_EQ (extractRefreshToken (R"({"token":"T"})"), "");
    EXPECT_EQ (extractRefreshToken ("{'refresh_token':" + juce::String::repeatedString ("[", 60000)), "");
}

TEST (AccountResponseText, ErrorValuesFlattenToOneLine)
{
    // Array items are joined with a comma and object members with a semicolon, so a list of
    // messages stays together under its key.
    EXPECT_EQ (flattenErrorValue (juce::JSON::parse (R"({"email":["Enter a valid e-mail."],"password":["Too short.","Too common."]})")),
               "email: Enter a valid e-mail.; password: Too short., Too common.");
    EXPECT_EQ (flattenErrorValue (juce::JSON::parse (R"(["a","b"])")), "a, b");
    EXPECT_EQ (flattenErrorValue ("just text"), "just text");
    EXPECT_EQ (flattenErrorValue (42), "42");
    EXPECT_EQ (flattenErrorValue (true), "true");
    EXPECT_EQ (flattenErrorValue (juce::JSON::parse ("[]")), "");
    EXPECT_EQ (flattenErrorValue (juce::JSON::parse ("{}")), "");
}
