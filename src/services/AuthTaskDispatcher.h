#pragma once

// The two-thread pool that carries the account client's requests and the version check, and the
// account client itself: password, two-factor and device-code sign-in, registration, token refresh,
// profile, device approval and identity linking. Every operation copies its arguments into a task
// and returns at once; the task makes its exchange on a pool thread and calls back there (only
// getProfile posts its callback to the message thread). Sign-in events reach listeners on the
// message thread through `events`.

#include "services/EventSystem.h"
#include "services/ServiceEvents.h"
#include "services/TaskDispatcher.h"

#include <functional>

class AuthTaskDispatcher : public TaskDispatcher
{
public:
    AuthTaskDispatcher();
    ~AuthTaskDispatcher() override;

    static constexpr int numThreads = 2;

    /** Sign-in events published by the request tasks, heard on the message thread. */
    EventSystem<AuthEvent> events;

    //==============================================================================
    /** The result of one generic account request. */
    struct SocialAuthResult
    {
        bool success = false;
        int statusCode = 0;
        juce::String token;
        juce::String refreshToken;
        juce::String contactType;
        juce::String email;
        juce::String approvedVia;
        juce::String errorCode;
        juce::String errorMessage;
        juce::var payload;
    };

    struct DeviceCodeSession
    {
        juce::String deviceCode;
        juce::String userCode;
        juce::String verificationUri;
        juce::String verificationUriComplete;
        int interval = 5;
        int expiresIn = 300;
    };

    struct PendingApproval
    {
        juce::String userCode;
        juce::String client;
        juce::String deviceLabel;
        juce::String providerHint;
        int expiresIn = 0;
    };

    struct AttestationProof
    {
        juce::String platform;
        juce::String keyId;
        juce::String attestation;
        juce::String assertion;
        juce::String integrityToken;
        juce::String packageName;
    };

    struct ApproverToken
    {
        juce::String approverToken;
        int expiresIn = 0;
        juce::String client;
        bool keyRegistered = false;
    };

    using TextCallback = std::function<void (bool, const juce::String&)>;
    using ResultCallback = std::function<void (const SocialAuthResult&)>;

    //==============================================================================
    /** The account service's base address the next requests use (default: the build's setting,
        empty meaning no service: every request then fails as a network error without connecting).
        Tests point it at a local server. */
    void setServiceBaseUrl (const juce::String& baseUrl);
    juce::String getServiceBaseUrl() const;

    /** base + "api/v1/authentication/oauth/" + suffix. */
    static juce::String oauthUrl (const juce::String& base, const juce::String& suffix);

    /** One JSON exchange: POST with the body (one-line JSON) when given, else GET; client headers,
        "Accept", "Content-Type" with a body, bearer when the token is not empty; 20 s, no redirects.
        Blocks: call it on a pool thread. */
    SocialAuthResult performJsonRequest (const juce::String& url, const juce::var& body, const juce::String& bearer);

    //==============================================================================
    // Two-factor sign-in
    void setPendingTwoFactor (const juce::String& challenge, const juce::String& contactType);
    juce::String takePendingTwoFactorChallenge (bool* wasFresh = nullptr);
    juce::String getTwoFactorContactType() const;

    void requestLoginTwoFactorCode (const juce::String& email, TextCallback callback);
    /** The request uses the e-mail address and the code; the third text (a display hint of the
        caller's, such as the contact type it showed) is not sent. */
    void verifyLoginTwoFactorCode (const juce::String& email, const juce::String& code, const juce::String& contactHint, TextCallback callback);

    static juce::String localiseTwoFactorError (const juce::var& detail);
    static juce::String describeTwoFactorError (const juce::var& answer, const juce::String& fallback);

    //==============================================================================
    // Password sign-in, registration, tokens, profile
    void login (const juce::String& email, const juce::String& password, TextCallback callback);
    void registerAccount (const juce::String& email, const juce::String& password, const juce::String& fullName, TextCallback callback);
    void refreshToken (const juce::String& refreshTokenText, TextCallback callback);
    void validateToken (const juce::String& accessToken, std::function<void (bool)> callback);
    /** The callback runs on the message thread. */
    void getProfile (const juce::String& accessToken, std::function<void (bool, const juce::var&)> callback);
    /** Renews with the refresh token; when that fails, publishes TokenInvalid with the reason. */
    void handleTokenInvalidation (const juce::String& refreshTokenText, const juce::String& reason, std::function<void (bool)> callback);

    /** {"token":…,"refresh_token":…} without white space. */
    static juce::String makeTokenPairText (const juce::String& token, const juce::String& refresh);

    //==============================================================================
    // Device-code sign-in and approval
    void startDeviceCode (const juce::String& providerHint, const juce::String& clientName, const juce::String& deviceLabel, std::function<void (bool, const DeviceCodeSession&, const juce::String&)> callback);
    void pollDeviceToken (const juce::String& deviceCode, ResultCallback callback);
    void getDevicePending (const juce::String& accessToken, const juce::String& userCode, std::function<void (const SocialAuthResult&, const PendingApproval&)> callback);
    void approveDevice (const juce::String& accessToken, const juce::String& userCode, ResultCallback callback);
    void denyDevice (const juce::String& accessToken, const juce::String& userCode, ResultCallback callback);

    //==============================================================================
    // Approver registration and identity linking
    void getApproverChallenge (const juce::String& accessToken,
                               std::function<void (bool, const juce::String&, const juce::String&, const juce::String&)> callback);
    void mintApproverToken (const juce::String& accessToken, const juce::String& challenge, const AttestationProof& proof, std::function<void (const SocialAuthResult&, const ApproverToken&)> callback);
    void linkIdentity (const juce::String& accessToken, const juce::String& provider, const juce::String& identityToken, const juce::String& nonce, const juce::String& password, const juce::String& authorisationCode, const juce::String& clientId, ResultCallback callback);
    void submitNativeIdentityToken (const juce::String& provider, const juce::String& identityToken, const juce::String& nonce, const juce::String& fullName, const juce::String& authorisationCode, const juce::String& clientId, ResultCallback callback);

private:
    juce::String twoFactorUrl (const juce::String& suffix) const;
    struct ProfileAnswer
    {
        bool connected = false;
        bool valid = false; // a success status and an object without "detail" or "error"
        int status = 0;
        juce::var body;
    };
    ProfileAnswer profileRequest (const juce::String& base, const juce::String& accessToken);

    mutable juce::CriticalSection baseUrlLock;
    juce::String serviceBaseUrl;

    // The pending second-factor challenge of a sign-in, guarded by twoFactorLock.
    mutable juce::CriticalSection twoFactorLock;
    juce::String twoFactorContactType;
    juce::String pendingTwoFactorChallenge;
    bool twoFactorChallengeUsed = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (AuthTaskDispatcher)
};
