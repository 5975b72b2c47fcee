#include "services/AccountResponseText.h"

#include <gtest/gtest.h>

TEST (AccountResponseText, AccessTokensAreStrippedOfPrefixesAndUnwrappedFromJson)
{
    struct Case
    {
        const char* input;
        const char* expected;
    };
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
}

TEST (AccountResponseText, RefreshTokensComeOnlyFromJsonObjects)
{
    EXPECT_EQ (extractRefreshToken ("plain"), "");
    EXPECT_EQ (extractRefreshToken (R"( {"refresh_token":"R"} )"), "R");
    EXPECT_EQ (extractRefreshToken ("{'refresh_token':'R'}"), "R");
    EXPECT_EQ (extractRefreshToken (R"({"token":"T"})"), "");
}

TEST (AccountResponseText, ErrorValuesFlattenToOneLine)
{
    EXPECT_EQ (flattenErrorValue (juce::JSON::parse (R"({"email":["Enter a valid e-mail."],"password":["Too short.","Too common."]})")),
               "email: Enter a valid e-mail.; password: Too short., Too common.");
    EXPECT_EQ (flattenErrorValue (juce::JSON::parse (R"(["a","b"])")), "a, b");
    EXPECT_EQ (flattenErrorValue ("just text"), "just text");
    EXPECT_EQ (flattenErrorValue (42), "42");
    EXPECT_EQ (flattenErrorValue (true), "true");
    EXPECT_EQ (flattenErrorValue (juce::JSON::parse ("[]")), "");
    EXPECT_EQ (flattenErrorValue (juce::JSON::parse ("{}")), "");
}
