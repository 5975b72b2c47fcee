/*
 * Runs the account client against loopback servers and checks the requests it sends, how it reads
 * the answers and which events it publishes. A typical test sets an answer or a handler on the
 * server, starts an operation on the dispatcher, waits for its callback and then compares the
 * outcome with the request the server recorded. Many callbacks arrive on a pool thread and can be
 * waited for by blocking, while events and the profile callback need the message loop pumped. The
 * fixture's tear-down order matters, because pool tasks can post calls to a listener that points
 * into the fixture.
 */
#include "services/AuthTaskDispatcher.h"
#include "services/ServiceRequest.h"
#include "services/VersionCheckService.h"
#include "support/LoopbackHttpServer.h"
#include "support/MessagePump.h"
#include "ui/locale/LocaleManager.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <gtest/gtest.h>

#include <thread>

namespace
{
using Server = LoopbackHttpServer;

// The JSON content type is added after the caller's headers. The list keeps repeated names, which
// the login test needs for its several Set-Cookie headers.
Server::Response answerWith (int status, const std::string& body, Server::HeaderList headers = {})
{
    Server::Response response;
    response.status = status;
    response.body = body;
    response.headers = std::move (headers);
    response.headers.emplace_back ("Content-Type", "application/json");
    return response;
}

/** Waits (bounded) for a callback made on another thread and remembers which thread made it. */
struct CallbackProbe
{
    juce::WaitableEvent done;
    std::thread::id thread;

    // The thread id is written before the signal, so the waiting thread can read it once wait
    // returns. Callbacks follow the same rule: they store their results first and call this last.
    void arrived()
    {
        thread = std::this_thread::get_id();
        done.signal();
    }
    // Gives up after ten seconds and returns false, so a lost callback fails the test instead of
    // hanging it. A successful wait consumes the signal, which is why each operation gets a probe
    // of its own.
    bool wait() { return done.wait (10000); }
};

// Gives each test a fresh server and dispatcher, and collects the published events in heard.
// English is loaded first because many expected texts are English literals.
class AccountClient : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE (LocaleManager::getInstance().loadEmbeddedLanguage ("en"));
        ASSERT_TRUE (server.start());
        dispatcher.setServiceBaseUrl (server.baseUrl());
        // The listener captures this, so it has to be removed before the fixture is destroyed. It
        // fills heard on the message thread, where the tests also read it, so no lock is needed.
        listenerId = dispatcher.events.addListener ([this] (AuthEvent event, const juce::var& payload)
                                                    { heard.push_back ({ event, payload }); });
    }

    void TearDown() override
    {
        // Calls a pool task posted to this fixture's listener run while the fixture still lives.
        dispatcher.shutdown();
        // Shutdown comes first so that pool tasks post nothing more, and the pump then delivers
        // what is already queued. Removing the listener or stopping the server earlier would pull
        // them from under running work.
        pumpMessagesFor (20);
        dispatcher.events.removeListener (listenerId);
        server.stop();
        // The wrapper type is a process-wide static that one test changes. Restoring it here also
        // covers a test that stopped at a failed assertion, so later tests again see "standalone"
        // as the client name.
        juce::PluginHostType::jucePlugInClientCurrentWrapperType = juce::AudioProcessor::wrapperType_Undefined;
    }

    /** Runs one text-callback operation and returns its (success, text). */
    template <typename Operation>
    std::pair<bool, juce::String> runText (Operation operation)
    {
        // The wait blocks the message thread, so this suits operations that call back from the
        // pool. One that calls back on the message thread, as getProfile does, would run into the
        // probe's time limit.
        CallbackProbe probe;
        std::pair<bool, juce::String> outcome;
        operation ([&] (bool ok, const juce::String& text)
                   {
                       outcome = { ok, text };
                       probe.arrived(); });
        EXPECT_TRUE (probe.wait());
        EXPECT_NE (probe.thread, std::this_thread::get_id()); // called back on the pool thread
        return outcome;
    }

    // The counterpart of runText for operations that report a structured result. The result is
    // copied inside the callback, so it stays valid after the callback's reference has ended.
    AuthTaskDispatcher::SocialAuthResult runResult (std::function<void (AuthTaskDispatcher::ResultCallback)> operation)
    {
        CallbackProbe probe;
        AuthTaskDispatcher::SocialAuthResult result;
        operation ([&] (const AuthTaskDispatcher::SocialAuthResult& r)
                   {
                       result = r;
                       probe.arrived(); });
        EXPECT_TRUE (probe.wait());
        return result;
    }

    /** Events arrive on the message thread: pump until n were heard. */
    void hearEvents (std::size_t n)
    {
        // Accepts more than n events, so a test that depends on which events came, or in what
        // order, has to check the entries itself.
        EXPECT_TRUE (pumpMessagesUntil ([&]
                                        { return heard.size() >= n; }));
    }

    // A count other than one is reported as a failure, and an empty list yields a default request,
    // so the caller's further checks do not read from an empty vector.
    Server::Request onlyRequest()
    {
        const auto requests = server.requests();
        EXPECT_EQ (requests.size(), 1u);
        return requests.empty() ? Server::Request{} : requests.back();
    }

    Server server;
    AuthTaskDispatcher dispatcher;
    EventSystem<AuthEvent>::ListenerId listenerId = 0;
    // Declared after the dispatcher and so destroyed before it. That is one more reason why the
    // listener is removed in TearDown and not left to the destructors.
    std::vector<std::pair<AuthEvent, juce::var>> heard;
};

// Each target stands for one shape of answer, and the handler maps it to a status and body. The
// checks then show how success, error code and message are derived from that combination, since
// the status alone does not decide it.
TEST_F (AccountClient, JsonRequestFramingAndErrorShapes)
{
    server.setHandler ([] (const Server::Request& request) -> Server::Response
                       {
                           // The values carry a "Bearer " prefix, stray spaces and mixed case on
                           // purpose. The client is expected to drop the prefix, trim the contact
                           // type and the address, and put the contact type in lower case.
                           if (request.target == "/token/")
                               return answerWith (200, R"({"token":"Bearer abc","refresh_token":"r1","two_factor_auth_contact_type":"  EMail ","user":{"email":"  a@b.c "}})");
                           if (request.target == "/empty-token/")
                               return answerWith (200, R"({"token":""})");
                           if (request.target == "/detail-object/")
                               return answerWith (400, R"({"detail":{"code":"bad","message":"Bad thing"}})");
                           if (request.target == "/detail-array/")
                               return answerWith (400, R"({"detail":["a","b"]})");
                           if (request.target == "/error-text/")
                               return answerWith (401, R"({"error":"denied"})");
                           if (request.target == "/no-content/")
                               return answerWith (204, "");
                           if (request.target == "/detail-text/")
                               return answerWith (200, R"({"detail":"note","approved_via":" PassKey "})");
                           if (request.target == "/detail-code/")
                               return answerWith (200, R"({"detail":{"code":"later"}})");
                           // Reached by "/moved/". The redirect points at the target that answers
                           // with a good token, so following it would show up both as a success
                           // and as a second request.
                           return answerWith (302, "", { { "Location", "/token/" } }); });

    const auto base = juce::String (server.baseUrl());
    // Passing a JSON body makes the request a POST, and the last argument becomes the bearer
    // token. The calls below that pass an empty body are sent as GET.
    auto r = dispatcher.performJsonRequest (base + "token/", juce::JSON::parse (R"({"k":"v","n":1})"), "T0");
    EXPECT_TRUE (r.success);
    EXPECT_EQ (r.statusCode, 200);
    EXPECT_EQ (r.token, "abc");
    EXPECT_EQ (r.refreshToken, "r1");
    EXPECT_EQ (r.contactType, "email");
    EXPECT_EQ (r.email, "a@b.c");

    auto request = server.requests().back();
    EXPECT_EQ (request.method, "POST");
    // Compared as text, so the spaces after the colons and commas belong to the expectation, and a
    // different JSON writer would break it.
    EXPECT_EQ (request.body, R"({"k": "v", "n": 1})");
    EXPECT_EQ (request.header ("X-Velmora-Client"), "standalone");
    EXPECT_EQ (request.header ("X-Velmora-Auth"), "2");
    EXPECT_EQ (request.header ("Accept"), "application/json");
    EXPECT_EQ (request.header ("Content-Type"), "application/json");
    EXPECT_EQ (request.header ("Authorization"), "Bearer T0");

    // An empty token turns even a 200 into a failure. As the answer names no error, code and
    // message are built from the status: "http_200" and "HTTP 200".
    r = dispatcher.performJsonRequest (base + "empty-token/", {}, {});
    EXPECT_FALSE (r.success);
    EXPECT_EQ (r.errorCode, "http_200");
    EXPECT_EQ (r.errorMessage, "HTTP 200");
    request = server.requests().back();
    EXPECT_EQ (request.method, "GET");
    // Without a body there is no content type, and without a token no Authorization header at all,
    // not an empty one.
    EXPECT_TRUE (request.header ("Content-Type").empty());
    EXPECT_TRUE (request.header ("Authorization").empty());

    // A detail object supplies both code and message. A detail array supplies just the message,
    // joined with commas, so its code falls back to the status. A plain "error" text serves as
    // both.
    r = dispatcher.performJsonRequest (base + "detail-object/", {}, {});
    EXPECT_EQ (r.errorCode, "bad");
    EXPECT_EQ (r.errorMessage, "Bad thing");

    r = dispatcher.performJsonRequest (base + "detail-array/", {}, {});
    EXPECT_EQ (r.errorCode, "http_400");
    EXPECT_EQ (r.errorMessage, "a, b");

    r = dispatcher.performJsonRequest (base + "error-text/", {}, {});
    EXPECT_EQ (r.errorCode, "denied");
    EXPECT_EQ (r.errorMessage, "denied");

    r = dispatcher.performJsonRequest (base + "no-content/", {}, {});
    EXPECT_TRUE (r.success);
    // An empty 204 body is no parse error: the call succeeds and the payload stays void.
    EXPECT_TRUE (r.payload.isVoid());

    // A detail that is plain text does not make a 200 fail. The text is still handed on in
    // errorMessage, so a filled message is no sign of failure and callers have to look at success.
    r = dispatcher.performJsonRequest (base + "detail-text/", {}, {});
    EXPECT_TRUE (r.success);
    EXPECT_EQ (r.errorMessage, "note");
    EXPECT_EQ (r.approvedVia, "passkey");

    // A detail object with a code, by contrast, is a failure even with status 200.
    r = dispatcher.performJsonRequest (base + "detail-code/", {}, {});
    EXPECT_FALSE (r.success);
    EXPECT_EQ (r.errorCode, "later");

    const auto before = server.requestCount();
    r = dispatcher.performJsonRequest (base + "moved/", {}, {});
    EXPECT_FALSE (r.success);
    EXPECT_EQ (r.errorCode, "http_302");
    EXPECT_EQ (r.errorMessage, "HTTP 302");
    EXPECT_EQ (server.requestCount(), before + 1); // the redirect was not followed
}

// The dispatcher already exists when the wrapper type is changed, so the header value must be
// worked out after construction and not stored by the constructor.
TEST_F (AccountClient, ClientHeaderNamesTheWrapper)
{
    server.answerAlways (answerWith (200, "{}"));
    juce::PluginHostType::jucePlugInClientCurrentWrapperType = juce::AudioProcessor::wrapperType_VST3;
    dispatcher.performJsonRequest (juce::String (server.baseUrl()) + "x/", {}, {});
    EXPECT_EQ (server.requests().back().header ("X-Velmora-Client"), "vst3");
}

TEST_F (AccountClient, UnusableRequestsNeverConnect)
{
    server.answerAlways (answerWith (200, "{}"));

    // A line break inside the token would begin a new header line in the request. The call is
    // refused before any exchange, which is why the status code stays 0.
    auto r = dispatcher.performJsonRequest (juce::String (server.baseUrl()) + "x/", {}, "tok\r\nX-Evil: 1");
    EXPECT_EQ (r.statusCode, 0);
    EXPECT_EQ (r.errorCode, "invalid_header");
    EXPECT_EQ (r.errorMessage, "Invalid header value");

    // The refresh token travels in a Cookie header, so the same rule applies to it. This operation
    // reports its own general text in place of the header error.
    EXPECT_EQ (runText ([&] (auto cb)
                        { dispatcher.refreshToken ("r\nSet-Cookie: x", cb); }),
               std::make_pair (false, juce::String ("Failed to refresh token")));

    CallbackProbe validated;
    bool valid = true;
    dispatcher.validateToken ("t\r\nX: y", [&] (bool ok)
                              {
                                  valid = ok;
                                  validated.arrived(); });
    ASSERT_TRUE (validated.wait());
    EXPECT_FALSE (valid);

    dispatcher.setPendingTwoFactor ("C\r\nX-Evil: 1", "email");
    // The first code request after a challenge answers "sent" without any exchange, so the bad
    // challenge goes unnoticed there. The second one has to put the challenge in a header and
    // fails.
    EXPECT_EQ (runText ([&] (auto cb)
                        { dispatcher.requestLoginTwoFactorCode ("a@b.c", cb); }),
               std::make_pair (true, juce::String ("sent")));
    EXPECT_EQ (runText ([&] (auto cb)
                        { dispatcher.requestLoginTwoFactorCode ("a@b.c", cb); }),
               std::make_pair (false, juce::String ("2FA request failed")));
    // Counts connections and not requests, so a connection opened and dropped without sending
    // anything would also be noticed.
    EXPECT_EQ (server.connectionCount(), 0);

    // No service configured: a network error without any connection.
    dispatcher.setServiceBaseUrl ({});
    const auto before = server.connectionCount();
    EXPECT_EQ (runText ([&] (auto cb)
                        { dispatcher.login ("a@b.c", "pw", cb); }),
               std::make_pair (false, juce::String ("Network error")));
    EXPECT_EQ (server.connectionCount(), before);

    // TLS stays verified: a self-signed server is a network error.
    Server tls (Server::Mode::untrustedTls);
    ASSERT_TRUE (tls.start());
    tls.answerAlways (answerWith (200, R"({"token":"t"})"));
    r = dispatcher.performJsonRequest (juce::String (tls.baseUrl()) + "x/", {}, {});
    EXPECT_EQ (r.errorCode, "network_error");
    // The client may connect to read the certificate, so the check here is that no request
    // followed, not that no connection was made.
    EXPECT_EQ (tls.requestCount(), 0u);

    // Nothing goes out in the clear, nor to another scheme: a network error without a connection.
    Server clear (Server::Mode::plain);
    ASSERT_TRUE (clear.start());
    clear.answerAlways (answerWith (200, R"({"token":"t"})"));
    dispatcher.setServiceBaseUrl (clear.baseUrl());
    EXPECT_EQ (runText ([&] (auto cb)
                        { dispatcher.login ("a@b.c", "pw", cb); }),
               std::make_pair (false, juce::String ("Network error")));
    // Passes a full address directly, so the scheme is also checked for requests that do not start
    // from the configured base.
    r = dispatcher.performJsonRequest ("ftp://127.0.0.1:" + juce::String (clear.port()) + "/x/", {}, {});
    EXPECT_EQ (r.errorCode, "network_error");
    EXPECT_EQ (clear.connectionCount(), 0);
}

TEST_F (AccountClient, OversizedOrDeeplyNestedAnswersFailLikeMalformedOnes)
{
    const auto url = juce::String (server.baseUrl()) + "api/v1/x/";
    // Without a Content-Length the client cannot refuse the answer by its announced size and has
    // to count the bytes as they arrive, here a token of 307,200 characters.
    auto unannounced = answerWith (200, R"({"token":")" + std::string (300 * 1024, 't') + R"("})");
    unannounced.sendContentLength = false;

    struct AnswerCase
    {
        const char* label;
        Server::Response answer;
    };
    // Three of the four answers hold a token that would count as a success if it were read. The
    // second case is well-formed JSON, with 64 arrays inside an object, so its depth alone must
    // cause the refusal.
    const AnswerCase cases[] = {
        { "60,000 nested arrays", answerWith (200, std::string (60000, '[')) },
        { "a token nested too deeply", answerWith (200, R"({"token":"t","x":)" + std::string (64, '[') + std::string (64, ']') + "}") },
        { "a token in an oversized answer", answerWith (200, R"({"token":")" + std::string (300 * 1024, 't') + R"("})") },
        { "the same, unannounced", unannounced },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.label);
        server.answerAlways (c.answer);

        const auto r = dispatcher.performJsonRequest (url, {}, {});
        EXPECT_FALSE (r.success);
        EXPECT_EQ (r.statusCode, 200);
        EXPECT_EQ (r.errorCode, "http_200");
        // A refused body leaves no partial result: the payload is void and the error falls back to
        // the status, just as for text that is not JSON.
        EXPECT_TRUE (r.payload.isVoid());
        EXPECT_TRUE (r.token.isEmpty());

        // The same answer goes through a whole operation as well, which then reports its own
        // fallback text.
        EXPECT_EQ (runText ([&] (auto cb)
                            { dispatcher.login ("a@b.c", "pw", cb); }),
                   std::make_pair (false, juce::String ("Login failed")));
    }

    // Deep brackets inside a string are text like any other, also in a token that looks like JSON.
    server.answerAlways (answerWith (200, R"({"token":"t","note":")" + std::string (60000, '[') + R"("})"));
    auto r = dispatcher.performJsonRequest (url, {}, {});
    EXPECT_TRUE (r.success);
    EXPECT_EQ (r.token, "t");

    // Here the token's own text begins like a JSON object with deep nesting. The client has to
    // keep it as the plain string it received and not fail while looking inside it.
    server.answerAlways (answerWith (200, R"({"token":"{\"token\":)" + std::string (60000, '[') + R"("})"));
    r = dispatcher.performJsonRequest (url, {}, {});
    EXPECT_TRUE (r.token.startsWith ("{\"token\":[[["));
}

TEST_F (AccountClient, ASlowAnswerIsCutOffByItsDeadlineAndThePoolGoesOn)
{
    // Two peers that trickle an endless answer, fast enough never to count as stalled and slow
    // enough that its size bound would take many seconds to reach.
    auto trickle = answerWith (200, "{\"token\":\"");
    // With no announced length and no end to the body, the time limit is what has to stop the
    // transfer.
    trickle.sendContentLength = false;
    trickle.trickleBytes = 100;
    trickle.endlessBody = true;
    Server slowVersions, slowAccounts;
    ASSERT_TRUE (slowVersions.start());
    ASSERT_TRUE (slowAccounts.start());
    slowVersions.answerAlways (trickle);
    slowAccounts.answerAlways (trickle);
    server.answerAlways (answerWith (200, R"({"token":"fresh"})"));

    juce::WaitableEvent versionDone;
    bool versionFound = true;
    juce::String versionError;
    std::pair<bool, juce::String> slowLogin, quickLogin;
    CallbackProbe slowDone, quickDone;
    {
        // The deadline is fixed when a request starts: the slow pair gets a short one, and both
        // pool threads are theirs until it passes.
        const ServiceRequest::ScopedDeadlineCap shortDeadlines (1000);
        // The base address is captured by value because it comes from a temporary string. The
        // other captures are references to locals, so the test must wait for versionDone before it
        // may end.
        dispatcher.queueTask ([&, base = juce::String (slowVersions.baseUrl())]
                              {
                                  VersionCheckService::VersionInfo info;
                                  versionFound = VersionCheckService::fetchLatestVersion (info, versionError, "en", base);
                                  versionDone.signal(); });
        dispatcher.setServiceBaseUrl (slowAccounts.baseUrl());
        dispatcher.login ("a@b.c", "pw", [&] (bool ok, const juce::String& text)
                          {
                              slowLogin = { ok, text };
                              slowDone.arrived(); });
        // Both requests must have reached their servers before the scope closes. One that started
        // later would get the full deadline, and the test would no longer measure the short one.
        ASSERT_TRUE (slowVersions.waitForRequests (1, 20000));
        ASSERT_TRUE (slowAccounts.waitForRequests (1, 20000));
    }

    // Queued while both threads are busy, with the full deadline.
    dispatcher.setServiceBaseUrl (server.baseUrl());
    // This login cannot start until one of the slow requests gives its thread back. Changing the
    // base address just before does not disturb the slow login, whose request has already arrived
    // at the other server.
    dispatcher.login ("a@b.c", "pw", [&] (bool ok, const juce::String& text)
                      {
                          quickLogin = { ok, text };
                          quickDone.arrived(); });

    ASSERT_TRUE (versionDone.wait (60000));
    EXPECT_FALSE (versionFound);
    EXPECT_EQ (versionError, LocaleManager::getInstance().translate ("version_check_connection_failed"));
    ASSERT_TRUE (slowDone.wait());
    EXPECT_EQ (slowLogin, std::make_pair (false, juce::String ("Network error")));
    ASSERT_TRUE (quickDone.wait());
    // Success here shows that the pool threads are usable again after a deadline has cut off their
    // work.
    EXPECT_TRUE (quickLogin.first);
    EXPECT_TRUE (quickLogin.second.contains ("fresh"));
}

// Follows one sign-in through its states: a challenge from the login, a first code request
// answered locally, a resend, a wrong code and then the right one. The order matters, because each
// step relies on the challenge the dispatcher kept from the login.
TEST_F (AccountClient, LoginWithAChallengeThenCodeRequestsAndVerification)
{
    server.setHandler ([] (const Server::Request& request) -> Server::Response
                       {
                           // The answer carries a token next to the challenge, and the client must
                           // not sign in with it. The contact type again tests trimming and lower
                           // case.
                           if (request.target == "/api/v1/authentication/auth/login/")
                               return answerWith (202, R"({"challenge":"C","contact_type":" EMAIL ","token":"ignored"})");
                           if (request.target == "/api/v1/authentication/two-factor-authentication/resend/")
                               return answerWith (200, R"({"message":"again"})");
                           if (request.target == "/api/v1/authentication/two-factor-authentication/exchange/")
                           {
                               // Matches the whole body, so the exchange succeeds only if the code
                               // arrives without the spaces the test puts around it.
                               if (request.body == R"({"code": "123456"})")
                                   return answerWith (200, R"({"token":"T","refresh_token":"R"})");
                               return answerWith (400, R"({"detail":{"code":"code_invalid","message":"Wrong code"}})");
                           }
                           return answerWith (404, "{}"); });

    EXPECT_EQ (runText ([&] (auto cb)
                        { dispatcher.login ("a@b.c", "pw", cb); }),
               std::make_pair (false, juce::String ("TWO_FACTOR_REQUIRED")));
    EXPECT_EQ (dispatcher.getTwoFactorContactType(), "email");
    hearEvents (1);
    EXPECT_EQ (heard[0].first, AuthEvent::LoginFailed);
    EXPECT_EQ (heard[0].second["errorMessage"].toString(), "TWO_FACTOR_REQUIRED");

    // The service sent the first code with the challenge: no exchange.
    EXPECT_EQ (runText ([&] (auto cb)
                        { dispatcher.requestLoginTwoFactorCode ("a@b.c", cb); }),
               std::make_pair (true, juce::String ("sent")));
    EXPECT_EQ (server.requestCount(), 1u);

    // The free first answer is used up, so this request goes to the resend address with the
    // challenge as its bearer token and returns the server's message.
    EXPECT_EQ (runText ([&] (auto cb)
                        { dispatcher.requestLoginTwoFactorCode ("a@b.c", cb); }),
               std::make_pair (true, juce::String ("again")));
    auto resend = server.requests().back();
    EXPECT_EQ (resend.method, "POST");
    EXPECT_EQ (resend.body, "{}");
    EXPECT_EQ (resend.header ("Authorization"), "Bearer C");
    EXPECT_EQ (resend.header ("Content-Type"), "application/json");
    EXPECT_EQ (resend.header ("X-Velmora-Client"), "standalone");

    // A wrong code keeps the challenge for another attempt.
    EXPECT_EQ (runText ([&] (auto cb)
                        { dispatcher.verifyLoginTwoFactorCode ("a@b.c", "000000", "email", cb); }),
               std::make_pair (false, juce::String ("Wrong code")));
    // Despite the name, reading the challenge here does not remove it: the next verification still
    // sends it as its bearer token.
    EXPECT_EQ (dispatcher.takePendingTwoFactorChallenge(), "C");

    EXPECT_EQ (runText ([&] (auto cb)
                        { dispatcher.verifyLoginTwoFactorCode ("a@b.c", " 123456 ", "email", cb); }),
               std::make_pair (true, juce::String (R"({"token":"T","refresh_token":"R"})")));
    auto exchange = server.requests().back();
    EXPECT_EQ (exchange.header ("Authorization"), "Bearer C");
    // A successful exchange ends the challenge, which then reads as empty.
    EXPECT_EQ (dispatcher.takePendingTwoFactorChallenge(), "");
}

TEST_F (AccountClient, TwoFactorWithoutAChallengeAndItsErrorTexts)
{
    // The handler captures both variables by reference, so the test can change the answer between
    // calls. That works because runText waits for each operation to finish before the next
    // assignment.
    std::string verifyAnswer = R"({"detail":{"code":"challenge_expired"}})";
    int verifyStatus = 400;
    server.setHandler ([&] (const Server::Request& request) -> Server::Response
                       {
                           if (request.target.find ("login-send-code") != std::string::npos)
                               return answerWith (200, R"({"message":"sent to mail","error":"but refused"})");
                           return answerWith (verifyStatus, verifyAnswer); });

    // A 2xx answer that carries "error" is a failure.
    EXPECT_FALSE (runText ([&] (auto cb)
                           { dispatcher.requestLoginTwoFactorCode ("a\"@b.c", cb); })
                      .first);
    // The quote in the address has to be escaped, or the body would no longer be valid JSON.
    EXPECT_EQ (server.requests().back().body, R"({"email":"a\"@b.c"})");

    EXPECT_FALSE (runText ([&] (auto cb)
                           { dispatcher.verifyLoginTwoFactorCode ("a@b.c", " 12 ", {}, cb); })
                      .first);
    auto verify = server.requests().back();
    EXPECT_EQ (verify.target, "/api/v1/authentication/two-factor-authentication/verify-code/");
    // Without a challenge the code goes out together with the address, and its spaces are kept.
    // With a challenge the code is trimmed before it is sent.
    EXPECT_EQ (verify.body, R"({"email":"a@b.c","verification_code":" 12 "})");

    // An expired challenge is cleared and told in the user's language.
    dispatcher.setPendingTwoFactor ("C", "sms");
    EXPECT_EQ (runText ([&] (auto cb)
                        { dispatcher.verifyLoginTwoFactorCode ("a@b.c", "1", {}, cb); }),
               std::make_pair (false, LocaleManager::getInstance().translate ("twofactor_err_expired")));
    EXPECT_EQ (dispatcher.takePendingTwoFactorChallenge(), "");
    // Clearing the challenge leaves the contact type as it was.
    EXPECT_EQ (dispatcher.getTwoFactorContactType(), "sms");

    // A success without "token" takes the whole answer as the token.
    verifyStatus = 200;
    verifyAnswer = R"({"refresh_token":"R2"})";
    // The expected value is built with the client's own helper, because here a complete JSON text
    // becomes the token inside another JSON text and has to be escaped.
    EXPECT_EQ (runText ([&] (auto cb)
                        { dispatcher.verifyLoginTwoFactorCode ("a@b.c", "1", {}, cb); })
                   .second,
               AuthTaskDispatcher::makeTokenPairText (R"({"refresh_token":"R2"})", "R2"));

    // An empty token is a failure that keeps the challenge.
    dispatcher.setPendingTwoFactor ("D", {});
    verifyAnswer = R"({"token":""})";
    EXPECT_EQ (runText ([&] (auto cb)
                        { dispatcher.verifyLoginTwoFactorCode ("a@b.c", "1", {}, cb); }),
               std::make_pair (false, juce::String ("Sign-in could not be completed. Please update the app.")));
    EXPECT_EQ (dispatcher.takePendingTwoFactorChallenge(), "D");
}

TEST (AccountErrorTexts, ThrottlingAndChallengeErrorsAreLocalised)
{
    ASSERT_TRUE (LocaleManager::getInstance().loadEmbeddedLanguage ("en"));
    const auto delayed = [] (const char* json)
    { return AuthTaskDispatcher::localiseTwoFactorError (juce::JSON::parse (json)); };

    // A delay of 0 and a missing delay are both told as 1 second, so the user never reads "in 0
    // seconds", while 42 is passed on unchanged.
    EXPECT_TRUE (delayed (R"({"code":"login_delayed","retry_after":0})").contains ("in 1 seconds"));
    EXPECT_TRUE (delayed (R"({"code":"login_delayed","retry_after":42})").contains ("in 42 seconds"));
    EXPECT_TRUE (delayed (R"({"code":"login_delayed"})").contains ("in 1 seconds"));
    // The limit can also arrive as plain text. It is recognised by its wording and gives the same
    // message as the code too_many_requests.
    EXPECT_EQ (AuthTaskDispatcher::localiseTwoFactorError ("Too many incorrect codes, wait"),
               AuthTaskDispatcher::localiseTwoFactorError (juce::JSON::parse (R"({"code":"too_many_requests"})")));
    EXPECT_EQ (delayed (R"({"code":"challenge_burned"})"), LocaleManager::getInstance().translate ("twofactor_err_burned"));
    // Codes are compared with their case, so this one is unknown. The empty result lets a caller
    // fall back to another text.
    EXPECT_EQ (delayed (R"({"code":"Challenge_expired"})"), "");
    // Takes the whole answer and not just its detail part: a message inside the detail is used as
    // it stands, and an answer without one gives the caller's fallback.
    EXPECT_EQ (AuthTaskDispatcher::describeTwoFactorError (juce::JSON::parse (R"({"detail":{"message":"m"}})"), "fb"), "m");
    EXPECT_EQ (AuthTaskDispatcher::describeTwoFactorError (juce::JSON::parse (R"({"other":1})"), "fb"), "fb");

    ASSERT_TRUE (LocaleManager::getInstance().loadEmbeddedLanguage ("jp"));
    // An invalid challenge shares the text of an expired one. The expectation is looked up in the
    // loaded language, so it does not depend on the translation's wording.
    EXPECT_EQ (delayed (R"({"code":"challenge_invalid"})"), LocaleManager::getInstance().translate ("twofactor_err_expired"));
    EXPECT_TRUE (delayed (R"({"code":"login_delayed","retry_after":7})").contains ("7"));
    // The locale manager is a single shared instance, so English is put back for the tests that
    // run afterwards.
    ASSERT_TRUE (LocaleManager::getInstance().loadEmbeddedLanguage ("en"));
}

TEST_F (AccountClient, LoginTakesTheLastRefreshCookieAndEscapesThePassword)
{
    // Offers three refresh tokens: "bd" in the body and two cookies. The last cookie has to win,
    // without its surrounding spaces and its attributes, and the session cookie has to be passed
    // over.
    server.answerAlways (answerWith (200, R"({"token":"Bearer abc","refresh_token":"bd"})", { { "Set-Cookie", "session=1; Path=/" }, { "Set-Cookie", "refresh_token=first; HttpOnly" }, { "Set-Cookie", "refresh_token= last ; Secure" } }));

    const auto outcome = runText ([&] (auto cb)
                                  { dispatcher.login ("a@b.c", "p\"w\\d", cb); });
    EXPECT_EQ (outcome, std::make_pair (true, juce::String (R"({"token":"abc","refresh_token":"last"})")));

    const auto request = onlyRequest();
    EXPECT_EQ (request.target, "/api/v1/authentication/auth/login/");
    EXPECT_EQ (request.body, R"({"email": "a@b.c", "password": "p\"w\\d"})");
    // Reading the body back shows that the server would see exactly the password that was typed,
    // with its quote and backslash.
    EXPECT_TRUE (juce::JSON::parse (request.body)["password"].toString() == "p\"w\\d");

    hearEvents (1);
    EXPECT_EQ (heard[0].first, AuthEvent::LoginSucceeded);
    EXPECT_EQ (heard[0].second["refresh_token"].toString(), "last");
    // A missing property also converts to false, so this holds whether the event carries the flag
    // or leaves it out.
    EXPECT_FALSE ((bool) heard[0].second["needs2FA"]);
}

TEST_F (AccountClient, LoginRefusalsAndContactTypes)
{
    struct Case
    {
        int status;
        std::string body;
        const char* expected;
    };
    // The expected text shows the order of choice: a contact type asks for the second factor even
    // without a challenge, a detail text is used as it is, and field errors become "email: bad" or
    // "why: x, y". An answer that is not JSON gives the general text.
    const Case cases[] = {
        { 200, R"({"token":"t","two_factor_auth_contact_type":" SMS "})", "TWO_FACTOR_REQUIRED" },
        { 401, R"({"detail":"No active account found"})", "No active account found" },
        { 400, R"({"errors":{"email":["bad"]}})", "email: bad" },
        { 400, R"({"why":["x","y"]})", "why: x, y" },
        { 500, "<html>oops</html>", "Login failed" },
        { 500, R"({"token":"t"})", "token: t" }, // an error status never signs in
    };
    for (const auto& c : cases)
    {
        server.answerAlways (answerWith (c.status, c.body));
        EXPECT_EQ (runText ([&] (auto cb)
                            { dispatcher.login ("a@b.c", "pw", cb); }),
                   std::make_pair (false, juce::String (c.expected)))
            << c.body;
    }
    // Waits for all six events, one per case, before looping over them. An empty or short list
    // would otherwise pass the loop unchecked.
    hearEvents (std::size (cases));
    for (const auto& [event, payload] : heard)
        EXPECT_EQ (event, AuthEvent::LoginFailed);
}

TEST_F (AccountClient, RegistrationRefreshAndValidationNeedASuccessStatus)
{
    server.setHandler ([] (const Server::Request& request) -> Server::Response
                       {
                           // The address in the body chooses the outcome: one that contains "fail"
                           // gets a 500, any other a 201.
                           if (request.target.find ("register") != std::string::npos)
                               return request.body.find ("fail") != std::string::npos ? answerWith (500, "{}") : answerWith (201, "{}");
                           if (request.target.find ("refresh") != std::string::npos)
                               return answerWith (200, R"({"token":"Bearer n"})");
                           return answerWith (500, "{}"); });

    // A success status is enough for a registration. The answer holds no tokens, so the returned
    // pair is built from two empty strings.
    EXPECT_EQ (runText ([&] (auto cb)
                        { dispatcher.registerAccount ("a@b.c", "pw", "Ann", cb); }),
               std::make_pair (true, juce::String (R"({"token":"","refresh_token":""})")));
    EXPECT_EQ (server.requests().back().body,
               R"({"email": "a@b.c", "password": "pw", "confirm_password": "pw", "full_name": "Ann"})");
    EXPECT_EQ (runText ([&] (auto cb)
                        { dispatcher.registerAccount ("fail@b.c", "pw", "Ann", cb); }),
               std::make_pair (false, juce::String ("Signup failed")));

    // The answer brings no new refresh token, so the pair holds an empty one and not the old "R0".
    // The old one was sent as a cookie, with an empty JSON object as the body.
    EXPECT_EQ (runText ([&] (auto cb)
                        { dispatcher.refreshToken ("R0", cb); }),
               std::make_pair (true, juce::String (R"({"token":"n","refresh_token":""})")));
    const auto refresh = server.requests().back();
    EXPECT_EQ (refresh.body, "{}");
    EXPECT_EQ (refresh.header ("Cookie"), "refresh_token=R0");

    CallbackProbe probe;
    bool valid = true;
    dispatcher.validateToken ("T", [&] (bool ok)
                              {
                                  valid = ok;
                                  probe.arrived(); });
    ASSERT_TRUE (probe.wait());
    EXPECT_FALSE (valid);
    const auto profile = server.requests().back();
    EXPECT_EQ (profile.target, "/api/v1/profile/");
    EXPECT_EQ (profile.header ("Authorization"), "Bearer T");
    // The profile request carries the bearer token but not the client header that the JSON
    // requests send.
    EXPECT_TRUE (profile.header ("X-Velmora-Client").empty());

    hearEvents (2);
    // The refresh event comes first, so neither of the two registrations before it published one.
    EXPECT_EQ (heard[0].first, AuthEvent::TokenRefreshed);
    EXPECT_EQ (heard[0].second["token"].toString(), "n");
    EXPECT_EQ (heard[1].first, AuthEvent::TokenInvalid);
}

TEST_F (AccountClient, ProfileRedirectsStayOnTheSameOrigin)
{
    Server elsewhere;
    ASSERT_TRUE (elsewhere.start());
    elsewhere.answerAlways (answerWith (200, R"({"name":"stolen"})"));

    // Builds a chain of two redirects: the first stays on this server and may be followed, the
    // second leads to the other server and has to end the call.
    server.setHandler ([&] (const Server::Request& request) -> Server::Response
                       {
                           if (request.target == "/api/v1/profile/")
                               return answerWith (302, "", { { "Location", "/api/v1/profile/moved/" } });
                           if (request.target == "/api/v1/profile/moved/")
                               return answerWith (301, "", { { "Location", elsewhere.baseUrl() + "api/v1/profile/" } });
                           return answerWith (404, "{}"); });

    CallbackProbe probe;
    bool success = true;
    bool onMessageThread = false;
    dispatcher.getProfile ("T", [&] (bool ok, const juce::var&)
                           {
                               success = ok;
                               onMessageThread = juce::MessageManager::getInstance()->isThisTheMessageThread();
                               probe.arrived(); });
    // The callback comes on the message thread, so blocking here would keep it from ever running.
    // The event is polled with a zero timeout between pumps instead.
    ASSERT_TRUE (pumpMessagesUntil ([&]
                                    { return probe.done.wait (0); }));
    EXPECT_FALSE (success);
    EXPECT_TRUE (onMessageThread);
    EXPECT_EQ (server.requestCount(), 2u); // the same-origin hop was followed by hand
    EXPECT_EQ (server.requests().back().header ("Authorization"), "Bearer T");
    // The other server would have answered with a valid profile, so the zero shows that the bearer
    // token was never sent to it.
    EXPECT_EQ (elsewhere.requestCount(), 0u);
    elsewhere.stop();

    // A same-origin redirect to a good answer succeeds and passes the body.
    server.setHandler ([] (const Server::Request& request) -> Server::Response
                       {
                           // A relative location is resolved against the current path, so "here/"
                           // under /api/v1/profile/ becomes /api/v1/profile/here/.
                           if (request.target == "/api/v1/profile/")
                               return answerWith (307, "", { { "Location", "here/" } });
                           return answerWith (200, R"({"name":"Ann"})"); });
    CallbackProbe second;
    juce::var body;
    dispatcher.getProfile ("T", [&] (bool ok, const juce::var& b)
                           {
                               success = ok;
                               body = b;
                               second.arrived(); });
    ASSERT_TRUE (pumpMessagesUntil ([&]
                                    { return second.done.wait (0); }));
    EXPECT_TRUE (success);
    EXPECT_EQ (body["name"].toString(), "Ann");
    EXPECT_EQ (server.requests().back().target, "/api/v1/profile/here/");
}

// The renewal is tried first and fails with the 401. Two events then follow in a fixed order, and
// the second carries the reason the caller gave, not the server's "expired".
TEST_F (AccountClient, TokenInvalidationPublishesTheReasonWhenRenewalFails)
{
    server.answerAlways (answerWith (401, R"({"detail":"expired"})"));
    CallbackProbe probe;
    bool refreshed = true;
    dispatcher.handleTokenInvalidation ("R", "session ended", [&] (bool ok)
                                        {
                                            refreshed = ok;
                                            probe.arrived(); });
    ASSERT_TRUE (probe.wait());
    EXPECT_FALSE (refreshed);
    hearEvents (2);
    EXPECT_EQ (heard[0].first, AuthEvent::TokenRefreshFailed);
    EXPECT_EQ (heard[1].first, AuthEvent::TokenInvalid);
    EXPECT_EQ (heard[1].second["errorMessage"].toString(), "session ended");
}

TEST_F (AccountClient, DeviceCodeSessionsAndApprovals)
{
    // Interval and lifetime lie below the accepted minimum: 0 is raised to 1 and 10 to 30. A later
    // answer leaves both out and gets the defaults 5 and 300.
    std::string codeAnswer = R"({"device_code":"D","user_code":"U","verification_uri":"https://v","interval":0,"expires_in":10})";
    int codeStatus = 201;
    server.setHandler ([&] (const Server::Request& request) -> Server::Response
                       {
                           if (request.target.find ("device/code/") != std::string::npos)
                               return answerWith (codeStatus, codeAnswer);
                           if (request.target.find ("device/token/") != std::string::npos)
                               return answerWith (200, R"({"token":"T"})");
                           if (request.target.find ("device/pending/") != std::string::npos)
                               return answerWith (200, R"({"client":"vst3"})");
                           return answerWith (200, R"({"approved_via":"Approver"})"); });

    // Runs one device-code request and returns copies of the callback's three arguments, so they
    // can be read after the callback has ended.
    const auto startSession = [&] (const juce::String& hint, const juce::String& client, const juce::String& label)
    {
        CallbackProbe probe;
        std::tuple<bool, AuthTaskDispatcher::DeviceCodeSession, juce::String> outcome;
        dispatcher.startDeviceCode (hint, client, label, [&] (bool ok, const AuthTaskDispatcher::DeviceCodeSession& s, const juce::String& e)
                                    {
                                        outcome = { ok, s, e };
                                        probe.arrived(); });
        EXPECT_TRUE (probe.wait());
        return outcome;
    };

    auto [obtained, session, error] = startSession ("", "", "   ");
    EXPECT_TRUE (obtained);
    // An empty hint becomes "any", an empty client becomes the current wrapper's name, and a label
    // of nothing but spaces is left out of the body.
    EXPECT_EQ (server.requests().back().body, R"({"provider_hint": "any", "client": "standalone"})");
    EXPECT_EQ (session.deviceCode, "D");
    // The answer has no complete address, so the plain verification address takes its place.
    EXPECT_EQ (session.verificationUriComplete, "https://v");
    EXPECT_EQ (session.interval, 1);
    EXPECT_EQ (session.expiresIn, 30);

    const auto longLabel = juce::String::repeatedString ("x", 150);
    startSession ("google", "vst3", longLabel);
    // Labels are cut to 100 characters: of the 150 given here, the first 100 are sent.
    EXPECT_EQ (juce::JSON::parse (juce::String (server.requests().back().body))["device_label"].toString(), longLabel.substring (0, 100));

    codeAnswer = R"({"device_code":"D2"})";
    std::tie (obtained, session, error) = startSession ("", "", "");
    EXPECT_EQ (session.interval, 5);
    EXPECT_EQ (session.expiresIn, 300);

    codeStatus = 200;
    codeAnswer = R"({"user_code":"U"})";
    std::tie (obtained, session, error) = startSession ("", "", "");
    // Without a device code there is nothing to poll for, so a 200 still counts as a failure.
    EXPECT_FALSE (obtained);
    EXPECT_TRUE (session.deviceCode.isEmpty());

    // A successful poll replaces the contact type, also with an empty one.
    dispatcher.setPendingTwoFactor ("C", "email");
    const auto polled = runResult ([&] (auto cb)
                                   { dispatcher.pollDeviceToken ("D", cb); });
    EXPECT_TRUE (polled.success);
    EXPECT_EQ (dispatcher.getTwoFactorContactType(), "");
    EXPECT_EQ (server.requests().back().body, R"({"device_code": "D"})");

    CallbackProbe pendingProbe;
    AuthTaskDispatcher::SocialAuthResult pending;
    dispatcher.getDevicePending ("T", "AB CD&1", [&] (const AuthTaskDispatcher::SocialAuthResult& r, const AuthTaskDispatcher::PendingApproval&)
                                 {
                                     pending = r;
                                     pendingProbe.arrived(); });
    ASSERT_TRUE (pendingProbe.wait());
    EXPECT_EQ (server.requests().back().method, "GET");
    // The user code is part of the query and has to be escaped: the space becomes %20 and the
    // ampersand %26, which would otherwise begin a second parameter.
    EXPECT_EQ (server.requests().back().target, "/api/v1/authentication/oauth/device/pending/?user_code=AB%20CD%261");
    EXPECT_FALSE (pending.success);
    // The answer names a client but lacks the other details of a pending approval, so it is
    // refused despite its status 200.
    EXPECT_EQ (pending.errorCode, "pending_malformed");
    EXPECT_EQ (pending.errorMessage, "Unexpected response.");

    const auto approved = runResult ([&] (auto cb)
                                     { dispatcher.approveDevice ("T", "U", cb); });
    EXPECT_EQ (approved.approvedVia, "approver");
    EXPECT_EQ (server.requests().back().target, "/api/v1/authentication/oauth/device/approve/");
    EXPECT_EQ (server.requests().back().header ("Authorization"), "Bearer T");
    runResult ([&] (auto cb)
               { dispatcher.denyDevice ("T", "U", cb); });
    EXPECT_EQ (server.requests().back().target, "/api/v1/authentication/oauth/device/deny/");
    EXPECT_EQ (server.requests().back().body, R"({"user_code": "U"})");
}

// Takes the approver path from the challenge to a minted token, then checks which optional fields
// go into the identity requests. The handler reads mintAnswer by reference, so each mint call sees
// the value assigned just before it.
TEST_F (AccountClient, ApproverTokensAndIdentityLinking)
{
    std::string mintAnswer = R"({"approver_token":"AT","expires_in":60,"client":"vst3","key_state":"Registered"})";
    server.setHandler ([&] (const Server::Request& request) -> Server::Response
                       {
                           if (request.target.find ("approver/challenge/") != std::string::npos)
                               return answerWith (200, R"({"challenge":"CH","nonce":"N"})");
                           if (request.target.find ("device/approver/") != std::string::npos)
                               return answerWith (200, mintAnswer);
                           if (request.target.find ("native/") != std::string::npos)
                               return answerWith (400, R"({"detail":{"code":"bad_token","message":"Bad token"}})");
                           return answerWith (200, "{}"); });

    CallbackProbe challengeProbe;
    juce::String challenge, nonce;
    dispatcher.getApproverChallenge ("T", [&] (bool ok, const juce::String& c, const juce::String& n, const juce::String&)
                                     {
                                         EXPECT_TRUE (ok);
                                         challenge = c;
                                         nonce = n;
                                         challengeProbe.arrived(); });
    ASSERT_TRUE (challengeProbe.wait());
    EXPECT_EQ (challenge, "CH");
    EXPECT_EQ (nonce, "N");

    // Sends a proof with nothing but its platform set. The expected body shows that the fields
    // left empty are not sent.
    const auto mint = [&]
    {
        CallbackProbe probe;
        std::pair<AuthTaskDispatcher::SocialAuthResult, AuthTaskDispatcher::ApproverToken> outcome;
        AuthTaskDispatcher::AttestationProof proof;
        proof.platform = "linux";
        dispatcher.mintApproverToken ("T", "CH", proof, [&] (const auto& r, const auto& t)
                                      {
                                          outcome = { r, t };
                                          probe.arrived(); });
        EXPECT_TRUE (probe.wait());
        return outcome;
    };
    auto [minted, token] = mint();
    EXPECT_EQ (server.requests().back().body, R"({"platform": "linux", "challenge": "CH"})");
    EXPECT_TRUE (minted.success);
    EXPECT_EQ (token.approverToken, "AT");
    EXPECT_EQ (token.expiresIn, 60);
    // The key state is compared with its case, so "Registered" does not count while "registered"
    // does.
    EXPECT_FALSE (token.keyRegistered);
    mintAnswer = R"({"approver_token":"AT","key_state":"registered"})";
    EXPECT_TRUE (mint().second.keyRegistered);
    mintAnswer = "{}";
    std::tie (minted, token) = mint();
    EXPECT_FALSE (minted.success);
    // A 200 without an approver token is turned into an error with its own code, so callers need
    // not check for an empty token.
    EXPECT_EQ (minted.errorCode, "approver_token_missing");
    EXPECT_EQ (minted.errorMessage, "The server did not return an approver token.");

    runResult ([&] (auto cb)
               { dispatcher.linkIdentity ("T", "google", "ID", "N", "", "", "client", cb); });
    // The empty password and authorization code are left out, and the client id is left out with
    // them although it was passed in.
    EXPECT_EQ (server.requests().back().body, R"({"provider": "google", "identity_token": "ID", "nonce": "N"})");
    runResult ([&] (auto cb)
               { dispatcher.linkIdentity ("T", "google", "ID", "N", "pw", "code", "client", cb); });
    // With an authorization code present, the client id is sent as well.
    EXPECT_EQ (server.requests().back().body,
               R"({"provider": "google", "identity_token": "ID", "nonce": "N", "password": "pw", "authorization_code": "code", "client_id": "client"})");

    dispatcher.setPendingTwoFactor ("C", "email");
    const auto native = runResult ([&] (auto cb)
                                   { dispatcher.submitNativeIdentityToken ("apple", "ID", "N", juce::String::repeatedString ("n", 120), "", "client", cb); });
    EXPECT_FALSE (native.success);
    const auto nativeBody = juce::JSON::parse (juce::String (server.requests().back().body));
    // The name is cut to 100 characters, here from 120.
    EXPECT_EQ (nativeBody["full_name"].toString().length(), 100);
    // Unlike identity linking, this request sends the client id even when there is no
    // authorization code.
    EXPECT_EQ (nativeBody["client_id"].toString(), "client");
    EXPECT_FALSE (nativeBody.hasProperty ("authorization_code"));
    EXPECT_TRUE (server.requests().back().header ("Authorization").empty());
    // The contact type left over from the earlier challenge is cleared although this sign-in
    // failed.
    EXPECT_EQ (dispatcher.getTwoFactorContactType(), "");
    hearEvents (1);
    EXPECT_EQ (heard.back().first, AuthEvent::LoginFailed);
    EXPECT_EQ (heard.back().second["errorMessage"].toString(), "Bad token");
}

// Eight requests overlap on the pool while the test thread keeps setting and reading the pending
// challenge. The results are not compared, since they depend on timing; the test asks that every
// callback arrives.
TEST_F (AccountClient, TwoFactorRequestsOnBothPoolThreadsAtOnce)
{
    server.answerAlways (answerWith (200, R"({"message":"ok"})"));
    juce::WaitableEvent allDone;
    // Atomic because the callbacks count down from different threads. The one that reaches zero
    // signals, so the wait below ends once all eight have run and the captured locals are no
    // longer needed.
    std::atomic<int> remaining{ 8 };
    for (int i = 0; i < 8; ++i)
    {
        // Alternates between a challenge and none, so the tasks take both ways of asking for a
        // code while the shared state changes around them.
        dispatcher.setPendingTwoFactor (i % 2 == 0 ? "C" : "", "email");
        dispatcher.requestLoginTwoFactorCode ("a@b.c", [&] (bool, const juce::String&)
                                              {
                                                 if (--remaining == 0)
                                                     allDone.signal(); });
        dispatcher.takePendingTwoFactorChallenge();
    }
    EXPECT_TRUE (allDone.wait (20000));
}

} // namespace
