/*
 * Runs VersionCheckService against loopback servers and checks the request it sends, the record
 * and error text it produces, and the answers and redirects it refuses. The fixture loads the
 * English texts, starts a server and sends canned answers through one shared record and one shared
 * error string, so a test with several fetches also checks that each one overwrites what the last
 * left behind. Expected error texts are looked up through LocaleManager instead of being spelled
 * out. The two closing tests need no server: they cover how version strings are split and
 * compared.
 */
#include "services/VersionCheckService.h"
#include "support/LoopbackHttpServer.h"
#include "ui/locale/LocaleManager.h"

#include <gtest/gtest.h>

namespace
{
// Needs a loaded language, which the fixture's SetUp provides. Expected texts built here follow a
// rewording of the tables without a change to the tests.
juce::String translateKey (const char* key)
{
    return LocaleManager::getInstance().translate (key);
}

LoopbackHttpServer::Response jsonAnswer (const std::string& body, int status = 200)
{
    LoopbackHttpServer::Response response;
    response.status = status;
    response.headers = { { "Content-Type", "application/json" } };
    response.body = body;
    return response;
}

// GoogleTest builds a new fixture object for each test, so the server's request log and the record
// start fresh; within one test they carry over from fetch to fetch.
class VersionCheck : public ::testing::Test
{
protected:
    // A fatal failure here makes GoogleTest skip the test body, so the tests can rely on both the
    // texts and the running server.
    void SetUp() override
    {
        ASSERT_TRUE (LocaleManager::getInstance().loadEmbeddedLanguage ("en"));
        ASSERT_TRUE (server.start());
    }
    void TearDown() override { server.stop(); }

    // Sets the answer before asking, because the server must already know its reply when the
    // blocking call arrives. The result is the service's own success flag; details land in info
    // and error.
    bool fetch (const std::string& answerBody, int status = 200, const juce::String& language = "en")
    {
        server.answerAlways (jsonAnswer (answerBody, status));
        return VersionCheckService::fetchLatestVersion (info, error, language, server.baseUrl());
    }

    LoopbackHttpServer server;
    VersionCheckService::VersionInfo info;
    juce::String error;
};

TEST_F (VersionCheck, RequestIsOneGetOfTheVersionPathAskingForJson)
{
    ASSERT_TRUE (fetch (R"({"current_version":"1.2.3","release_date":"2026-12-01"})"));

    const auto requests = server.requests();
    // Fatal on purpose: the lines below index requests[0], which would be out of bounds if nothing
    // had arrived.
    ASSERT_EQ (requests.size(), 1u);
    EXPECT_EQ (requests[0].method, "GET");
    EXPECT_EQ (requests[0].target, "/trueformeq/version/");
    EXPECT_EQ (requests[0].header ("Accept"), "application/json");
    EXPECT_TRUE (requests[0].body.empty());

    EXPECT_TRUE (info.isValid);
    EXPECT_EQ (info.currentVersion, "1.2.3");
    EXPECT_EQ (info.releaseDate, "2026-12-01");
    // The answer carries no update_message, so this is the built-in default text.
    EXPECT_EQ (info.updateMessage, "A new version is available!");
    EXPECT_TRUE (error.isEmpty());
}

// Covers three kinds of refusal: an HTTP status other than 200, whose number is appended to the
// text; a body that is no JSON object; and an object with an error field, whose own text is passed
// on even when a version stands beside it.
TEST_F (VersionCheck, RefusedAnswersGiveTheirErrorTextAndLeaveTheRecordDefault)
{
    struct Case
    {
        const char* name;
        std::string body;
        int status;
        juce::String expectedError;
    };
    const Case cases[] = {
        { "not found", "", 404, translateKey ("version_check_service_error") + "404" },
        { "server error", "{}", 500, translateKey ("version_check_service_error") + "500" },
        { "empty body", "", 200, translateKey ("version_check_invalid_response") },
        { "top-level array", R"([{"current_version":"9.0"}])", 200, translateKey ("version_check_invalid_response") },
        { "bare value", "42", 200, translateKey ("version_check_invalid_response") },
        { "not JSON", "<html>maintenance</html>", 200, translateKey ("version_check_invalid_response") },
        { "error beside a version", R"({"error":"maintenance","current_version":"9.0"})", 200, "maintenance" },
    };

    for (const auto& c : cases)
    {
        // Both outputs start with leftovers, so a fetch that returned early without resetting them
        // would fail the checks below.
        info.currentVersion = "stale";
        error = "stale";
        EXPECT_FALSE (fetch (c.body, c.status)) << c.name;
        EXPECT_EQ (error, c.expectedError) << c.name;
        EXPECT_FALSE (info.isValid) << c.name;
        EXPECT_TRUE (info.currentVersion.isEmpty()) << c.name;
    }

    // The shipped tables carry these texts: they are real sentences, not bracketed keys.
    EXPECT_FALSE (translateKey ("version_check_service_error").startsWith ("["));
}

// Notes and message are chosen by language, while the download addresses are plain strings with no
// language level. The same answer is fetched as "de", which it contains, and as "fr", which it
// lacks.
TEST_F (VersionCheck, FieldsAreReadByLanguageWithEnglishAsFallback)
{
    const std::string answer = R"({"current_version":"1.0","force_update":true,
        "release_notes":{"de":["a","b"],"en":["c"]},
        "update_message":{"de":"Neu!","en":"New!"},
        "download_urls":{"windows":"https://example.invalid/setup.exe","mac":"m","macx86":"x","mac_auv2":"a2","macx86_auv2":"x2"}})";

    ASSERT_TRUE (fetch (answer, 200, "de"));
    // The entries of a notes array are joined with a newline and no trailing one: ["a","b"]
    // becomes "a\nb".
    EXPECT_EQ (info.releaseNotes, "a\nb");
    EXPECT_EQ (info.updateMessage, "Neu!");
    EXPECT_TRUE (info.forceUpdate);
    EXPECT_EQ (info.windowsDownloadUrl, "https://example.invalid/setup.exe");
    EXPECT_EQ (info.macDownloadUrl, "m");
    EXPECT_EQ (info.macX86DownloadUrl, "x");
    EXPECT_EQ (info.macAuv2DownloadUrl, "a2");
    EXPECT_EQ (info.macX86Auv2DownloadUrl, "x2");

    // Neither object has an "fr" entry, so both fields come from "en". The record still holds the
    // German values at this point, so they must be replaced.
    ASSERT_TRUE (fetch (answer, 200, "fr"));
    EXPECT_EQ (info.releaseNotes, "c");
    EXPECT_EQ (info.updateMessage, "New!");
}

// Optional fields of the wrong JSON type count as absent: the fetch still succeeds on
// current_version alone, and the field takes its empty or default value.
TEST_F (VersionCheck, UnusableShapesFallBackWithoutFailing)
{
    // The "de" entry is a string where an array is expected, and there is no "en" entry to fall
    // back to, so the notes stay empty.
    ASSERT_TRUE (fetch (R"({"current_version":"1.0","release_notes":{"de":"eine Zeile"}})", 200, "de"));
    EXPECT_TRUE (info.releaseNotes.isEmpty());

    // Here the language level itself is missing: an array and a bare string stand where objects
    // keyed by language are expected.
    ASSERT_TRUE (fetch (R"({"current_version":"1.0","release_notes":["a"],"update_message":"plain text"})", 200, "en"));
    EXPECT_TRUE (info.releaseNotes.isEmpty());
    EXPECT_EQ (info.updateMessage, "A new version is available!");

    ASSERT_TRUE (fetch (R"({"current_version":"1.0","download_urls":["https://a","https://b"]})"));
    EXPECT_TRUE (info.isValid);
    for (const auto* url : { &info.macDownloadUrl, &info.macX86DownloadUrl, &info.macAuv2DownloadUrl, &info.macX86Auv2DownloadUrl, &info.windowsDownloadUrl })
        EXPECT_TRUE (url->isEmpty());
}

// Three different transport failures must end in the same connection text, distinct from the
// service error text that carries an HTTP status.
TEST_F (VersionCheck, UnreachableServicesFailAsConnectionFailures)
{
    const auto failed = translateKey ("version_check_connection_failed");

    // A port nobody listens on.
    LoopbackHttpServer closed;
    // Starting and then stopping a server yields a well-formed address whose port has just lost
    // its listener. The address is read while the server still runs.
    ASSERT_TRUE (closed.start());
    const auto closedBase = closed.baseUrl();
    closed.stop();
    EXPECT_FALSE (VersionCheckService::fetchLatestVersion (info, error, "en", closedBase));
    EXPECT_EQ (error, failed);

    // A server that closes without answering.
    LoopbackHttpServer::Response hangUp;
    hangUp.action = LoopbackHttpServer::Response::Action::closeWithoutAnswer;
    server.answerAlways (hangUp);
    EXPECT_FALSE (VersionCheckService::fetchLatestVersion (info, error, "en", server.baseUrl()));
    EXPECT_EQ (error, failed);

    // A TLS server whose certificate cannot be verified is refused, never trusted.
    LoopbackHttpServer tls (LoopbackHttpServer::Mode::untrustedTls);
    ASSERT_TRUE (tls.start());
    tls.answerAlways (jsonAnswer (R"({"current_version":"9.9"})"));
    EXPECT_FALSE (VersionCheckService::fetchLatestVersion (info, error, "en", tls.baseUrl()));
    EXPECT_EQ (error, failed);
    // No HTTP request was received, so the client gave up during the TLS handshake and the
    // prepared answer played no part.
    EXPECT_EQ (tls.requestCount(), 0u);
    EXPECT_FALSE (info.isValid);
}

// The scheme and host rules apply to the configured address and to redirect targets alike. A
// forbidden address fails as a connection failure; a forbidden redirect is not followed, so its
// 302 is reported as the service's answer.
TEST_F (VersionCheck, OnlyHttpsIsRequestedOnEveryHopAndOnlyFromTheService)
{
    const auto failed = translateKey ("version_check_connection_failed");
    const auto redirected = translateKey ("version_check_service_error") + "302";
    const auto offer = jsonAnswer (R"({"current_version":"9.9"})");

    // A plain listener (also played as an FTP server) and another https host: neither may be reached.
    LoopbackHttpServer clear (LoopbackHttpServer::Mode::plain), elsewhere;
    ASSERT_TRUE (clear.start());
    ASSERT_TRUE (elsewhere.start());
    // Both listeners would offer a valid newer version, so following a forbidden hop would turn
    // the fetch into a success and show up in the checks.
    clear.answerAlways (offer);
    elsewhere.answerAlways (offer);
    const auto port = std::to_string (clear.port());

    struct HopCase
    {
        const char* label;
        std::string base;     // the configured service address
        std::string location; // where the service redirects ("" none)
        juce::String error;
    };
    const HopCase cases[] = {
        { "an http service", clear.baseUrl(), "", failed },
        { "an ftp service", "ftp://127.0.0.1:" + port + "/", "", failed },
        { "a redirect to http", server.baseUrl(), clear.baseUrl() + "trueformeq/version/", redirected },
        { "a redirect to ftp", server.baseUrl(), "ftp://127.0.0.1:" + port + "/version", redirected },
        { "a redirect to a scheme-relative http host", server.baseUrl(), "//127.0.0.1:" + port + "/v", redirected },
        { "a redirect to another host", server.baseUrl(), elsewhere.baseUrl() + "trueformeq/version/", redirected },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.label);
        LoopbackHttpServer::Response redirect;
        redirect.status = 302;
        // In the first two cases the fetch does not go to this server, so the empty Location is
        // not used.
        redirect.headers = { { "Location", c.location } };
        server.answerAlways (redirect);

        EXPECT_FALSE (VersionCheckService::fetchLatestVersion (info, error, "en", c.base));
        EXPECT_EQ (error, c.error);
        EXPECT_FALSE (info.isValid);
    }
    // Connections are counted, not requests, so even a connect that was dropped before sending
    // anything would fail the test.
    EXPECT_EQ (clear.connectionCount(), 0);
    EXPECT_EQ (elsewhere.connectionCount(), 0);

    // A redirect within the service is followed.
    server.setHandler ([&] (const LoopbackHttpServer::Request& request)
                       {
                           // Only the first path redirects. Redirecting every request would send
                           // the client round in circles instead of letting it reach the offer.
                           if (request.target == "/trueformeq/version/")
                           {
                               LoopbackHttpServer::Response moved;
                               moved.status = 301;
                               moved.headers = { { "Location", "/trueformeq/version/v2/" } };
                               return moved;
                           }
                           return offer; });
    EXPECT_TRUE (VersionCheckService::fetchLatestVersion (info, error, "en", server.baseUrl()));
    EXPECT_EQ (info.currentVersion, "9.9");
    EXPECT_EQ (server.requests().back().target, "/trueformeq/version/v2/");
}

// The limits are probed from both sides, so a changed limit shows up as a case that flips. All
// refusals share the invalid response text.
TEST_F (VersionCheck, OversizedOrDeeplyNestedAnswersAreRefusedUnparsed)
{
    const auto invalid = translateKey ("version_check_invalid_response");
    // The JSON around the notes adds 53 characters, so 1000 * 1000 bytes make a body of 1,000,053,
    // which is accepted, and 1024 * 1024 make 1,048,629, which is refused.
    const auto notes = [] (std::size_t bytes)
    { return R"({"current_version":"9.9","release_notes":{"en":[")" + std::string (bytes, 'n') + R"("]}})"; };

    auto unannounced = jsonAnswer (notes (1024 * 1024));
    // Without a Content-Length the client cannot refuse from the headers; it has to notice the
    // excess while reading the body.
    unannounced.sendContentLength = false;

    struct AnswerCase
    {
        const char* label;
        LoopbackHttpServer::Response answer;
        bool accepted;
    };
    const AnswerCase cases[] = {
        { "60,000 nested arrays", jsonAnswer (std::string (60000, '[')), false },
        { "nested one level too deep", jsonAnswer (R"({"current_version":"9.9","x":)" + std::string (64, '[') + std::string (64, ']') + "}"), false },
        { "nested as deep as allowed", jsonAnswer (R"({"current_version":"9.9","x":)" + std::string (63, '[') + std::string (63, ']') + "}"), true },
        { "brackets inside the notes", jsonAnswer (R"({"current_version":"9.9","release_notes":{"en":[")" + std::string (60000, '[') + R"("]}})"), true },
        { "notes of almost a megabyte", jsonAnswer (notes (1000 * 1000)), true },
        { "a megabyte of notes, announced", jsonAnswer (notes (1024 * 1024)), false },
        { "a megabyte of notes, unannounced", unannounced, false },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.label);
        server.answerAlways (c.answer);
        EXPECT_EQ (VersionCheckService::fetchLatestVersion (info, error, "en", server.baseUrl()), c.accepted);
        EXPECT_EQ (info.isValid, c.accepted);
        EXPECT_EQ (error, c.accepted ? juce::String() : invalid);
    }
}

// An empty base address must fail before any network use, although the fixture's server is running
// and could be reached.
TEST_F (VersionCheck, WithoutAConfiguredServiceNothingIsConnected)
{
    EXPECT_FALSE (VersionCheckService::fetchLatestVersion (info, error, "en", {}));
    EXPECT_EQ (error, translateKey ("version_check_connection_failed"));
    EXPECT_EQ (server.connectionCount(), 0);
}

TEST (VersionComparison, FieldsCompareFromTheLeftAfterZeroPadding)
{
    struct Case
    {
        const char* candidate;
        bool newer;
    };
    for (const auto& c : { Case{ "0.10", true }, Case{ "1.0", true }, Case{ "0.9.17", true }, Case{ "0.9.16", false }, Case{ "0.9.16.0", false }, Case{ "0.9.15.99", false }, Case{ "", false }, Case{ "v1.0", false }, Case{ "0.9.16.1", true } })
        EXPECT_EQ (VersionCheckService::isNewerVersion ("0.9.16", c.candidate), c.newer) << c.candidate;

    // Pins the running version. The VersionManager tests also answer with versions chosen around
    // 0.9.16, so a version bump has to touch them as well.
    EXPECT_EQ (VersionCheckService::runningVersion, "0.9.16");
}

// A field is read up to its first character that is no digit: "16-beta" gives 16 and "v1" gives 0.
// Leading blanks and a sign are accepted, and an empty field counts as 0, also after a trailing
// dot, but an empty string has no fields at all.
TEST (VersionComparison, SplittingReadsEachFieldAsAtolDoes)
{
    using V = std::vector<long>;
    EXPECT_EQ (VersionCheckService::splitVersionString ("1..2"), (V{ 1, 0, 2 }));
    EXPECT_EQ (VersionCheckService::splitVersionString ("16-beta"), (V{ 16 }));
    EXPECT_EQ (VersionCheckService::splitVersionString ("v1.0"), (V{ 0, 0 }));
    EXPECT_EQ (VersionCheckService::splitVersionString (" +3.-2"), (V{ 3, -2 }));
    EXPECT_EQ (VersionCheckService::splitVersionString ("1."), (V{ 1, 0 }));
    EXPECT_TRUE (VersionCheckService::splitVersionString ("").empty());
}

} // namespace
