/*
 * Runs the sign-in, two-factor, token and device-approval calls of the account service as pool
 * tasks. A call copies its arguments into a queued lambda, sends its request through
 * AccountExchange, either directly or by way of performJsonRequest, and reports through a callback
 * that may be empty; some also dispatch an AuthEvent. Login stores a pending challenge and a
 * contact type under twoFactorLock, and the two-factor calls then use the challenge. Callbacks run
 * inside the pool task, except the one of getProfile, which is posted to the message thread.
 */
#include "services/AuthTaskDispatcher.h"

#include "services/JsonMembers.h"

#include "services/AccountExchange.h"
#include "services/AccountResponseText.h"
#include "services/ServiceSettings.h"
#include "ui/locale/LocaleManager.h"

namespace
{
// Used by performJsonRequest; the calls that build their request themselves use accountTimeoutMs.
// Either value limits the whole exchange, not just the connecting.
constexpr int jsonRequestTimeoutMs = 20000;
constexpr int accountTimeoutMs = 15000;
// Only profileRequest follows redirects. The POST calls stay at 0, so a password or a refresh
// token is not sent on to a second address.
constexpr int maxSameOriginRedirects = 5;
constexpr int maxLabelLength = 100;

const juce::String networkErrorCode ("network_error");
const juce::String networkErrorText ("Network error");
// login passes this as its failure text when a code is still needed, so it is a signal for the
// caller to recognise and not a message to show.
const juce::String twoFactorRequired ("TWO_FACTOR_REQUIRED");

bool isSuccessStatus (int status)
{
    // For a status below 200 the subtraction wraps to a huge unsigned value, so one comparison
    // checks both ends: 204 gives 4 and passes, 300 gives 100 and fails, and 199 gives 4294967295
    // and fails.
    return (unsigned int) status - 200u < 100u;
}

bool isRedirectStatus (int status)
{
    return status >= 300 && status <= 399;
}

// Keeps a space after the separators, as in {"code": "123"}, where compactJson writes
// {"code":"123"}. Both parse to the same value.
juce::String oneLineJson (const juce::var& value)
{
    return juce::JSON::toString (value, true);
}

juce::String compactJson (const juce::var& value)
{
    return juce::JSON::toString (value, juce::JSON::FormatOptions{}.withSpacing (juce::JSON::Spacing::none));
}

juce::var makeObject (std::initializer_list<std::pair<const char*, juce::var>> members)
{
    // DynamicObject is reference counted: the var returned below becomes its owner, and the object
    // lives as long as some var holds it.
    auto* object = new juce::DynamicObject();
    for (const auto& [name, value] : members)
        object->setProperty (name, value);
    return juce::var (object);
}

// Trims before cutting, so leading white space does not use up the limit. A shorter text comes
// back whole and a blank one comes back empty, which the callers take as the sign to leave the
// member out.
juce::String firstCharacters (const juce::String& text, int count)
{
    return text.trim().substring (0, count);
}

juce::String translate (const char* key)
{
    return LocaleManager::getInstance().translate (key);
}

/** The refresh cookie of a sign-in answer: the text after the last "refresh_token=" of the (merged)
    Set-Cookie headers, up to ";". */
juce::String refreshCookieOf (const juce::StringPairArray& headers)
{
    const auto cookies = headers["Set-Cookie"];
    if (!cookies.contains ("refresh_token="))
        return {};
    // With "refresh_token=old; Path=/,refresh_token=new; Path=/" the last occurrence wins and the
    // result is "new".
    return cookies.fromLastOccurrenceOf ("refresh_token=", false, false).upToFirstOccurrenceOf (";", false, false).trim();
}

/** The failure text of a refused sign-in or registration: the first usable error member. */
juce::String describeRefusal (const juce::var& body, const juce::String& fallback, bool translateTwoFactor)
{
    // A body that was refused or was not JSON arrives here as a void var and has no member to
    // read, so the caller's own text is used.
    if (!body.isObject())
        return fallback;

    if (JsonMembers::has (body, "detail"))
    {
        const auto& detail = body["detail"];
        // login asks for the two-factor translations here; registerAccount does not, so its detail
        // goes straight to flattenErrorValue.
        if (translateTwoFactor)
        {
            if (auto localised = AuthTaskDispatcher::localiseTwoFactorError (detail); localised.isNotEmpty())
                return localised;
            // A detail whose code has no translation may still hold a readable message. Flattening
            // the whole object would put the code in front of the user as well.
            if (detail.isObject() && JsonMembers::has (detail, "message"))
                return detail["message"].toString();
        }
        return flattenErrorValue (detail);
    }

    for (const auto* name : { "error", "errors" })
        if (JsonMembers::has (body, name))
            return flattenErrorValue (body[name]);

    // With none of the usual members present, the first property stands for the answer, and its
    // name is kept so the user sees which field is meant: {"email": ["Already used"]} reads
    // "email: Already used".
    if (auto* object = body.getDynamicObject(); object != nullptr && object->getProperties().size() > 0)
    {
        const auto& first = object->getProperties().getName (0);
        return first.toString() + ": " + flattenErrorValue (object->getProperties().getValueAt (0));
    }

    return fallback;
}

// The callers combine this with a 2xx status: an answer that carries "error" or "detail" counts as
// a failure even when its status reports success, and so does a void body.
bool isCleanObject (const juce::var& body)
{
    return body.isObject() && !JsonMembers::has (body, "error") && !JsonMembers::has (body, "detail");
}

/** A POST to the account service with the client lines and the JSON content headers; the caller
    adds the body and any further lines. */
AccountExchange::Request accountJsonPost (const juce::String& url)
{
    AccountExchange::Request request;
    request.url = url;
    request.method = "POST";
    request.timeoutMs = accountTimeoutMs;
    // buildClientHeaders returns its two lines in one text with line ends. They are split because
    // perform refuses a header line that contains a line break, and trimmed first so that the last
    // line end does not add an empty line.
    request.headerLines = juce::StringArray::fromLines (AccountExchange::buildClientHeaders().trimEnd());
    request.headerLines.add ("Content-Type: application/json");
    request.headerLines.add ("Accept: application/json");
    return request;
}

} // namespace

AuthTaskDispatcher::AuthTaskDispatcher()
    : TaskDispatcher ("AuthTaskDispatcher", numThreads)
    , serviceBaseUrl (ServiceSettings::apiBaseUrl)
{
}

AuthTaskDispatcher::~AuthTaskDispatcher()
{
    // Stop the pool before the members its tasks may touch go away.
    shutdown();
}

// The paths are appended to the base as they are and start with "api/v1/" without a slash, so the
// base has to end in one.
void AuthTaskDispatcher::setServiceBaseUrl (const juce::String& baseUrl)
{
    const juce::ScopedLock sl (baseUrlLock);
    serviceBaseUrl = baseUrl;
}

// Returns a copy made under the lock, so a pool task does not read the string while another thread
// replaces it.
juce::String AuthTaskDispatcher::getServiceBaseUrl() const
{
    const juce::ScopedLock sl (baseUrlLock);
    return serviceBaseUrl;
}

juce::String AuthTaskDispatcher::oauthUrl (const juce::String& base, const juce::String& suffix)
{
    return base + "api/v1/authentication/oauth/" + suffix;
}

// Reads the base at the moment it is called, which is when the queued task runs. The calls that
// use oauthUrl or build their address from a captured base keep the one that was set when they
// were queued.
juce::String AuthTaskDispatcher::twoFactorUrl (const juce::String& suffix) const
{
    return getServiceBaseUrl() + "api/v1/authentication/two-factor-authentication/" + suffix;
}

// A TextCallback has room for a single string, so both tokens travel in it as JSON. A missing
// refresh token stays visible as an empty member: {"token":"abc","refresh_token":""}.
juce::String AuthTaskDispatcher::makeTokenPairText (const juce::String& token, const juce::String& refresh)
{
    return compactJson (makeObject ({ { "token", token }, { "refresh_token", refresh } }));
}

//==============================================================================
AuthTaskDispatcher::SocialAuthResult AuthTaskDispatcher::performJsonRequest (const juce::String& url, const juce::var& body, const juce::String& bearer)
{
    // The outcome is settled in steps: header check, connection, error members, success. The error
    // fields are read before success is decided, because an answer without a token succeeds only
    // if no error code was found.
    SocialAuthResult result;

    // Tested here to give a line break in the bearer its own error code. If it were left to
    // perform, the refusal would come back as not connected and be reported as a network error.
    if (!AccountExchange::isSafeHeaderValue (bearer))
    {
        result.errorCode = "invalid_header";
        result.errorMessage = "Invalid header value";
        return result;
    }

    // The body decides the method: callers that pass {} hand over a void var and get a GET, while
    // an object, even one without members, makes a POST.
    const auto hasBody = !body.isVoid();
    AccountExchange::Request request;
    request.url = url;
    request.method = hasBody ? "POST" : "GET";
    request.headerLines = juce::StringArray::fromLines (AccountExchange::buildClientHeaders().trimEnd());
    request.headerLines.add ("Accept: application/json");
    if (hasBody)
    {
        request.headerLines.add ("Content-Type: application/json");
        request.body = oneLineJson (body);
    }
    if (bearer.isNotEmpty())
        request.headerLines.add ("Authorization: Bearer " + bearer);
    request.timeoutMs = jsonRequestTimeoutMs;
    // A redirect is not followed, so neither the bearer nor the body goes to another address. A
    // 301 without an error of its own ends as "http_301" below.
    request.maxRedirects = 0;

    const auto response = AccountExchange::perform (request);
    if (!response.connected)
    {
        result.errorCode = networkErrorCode;
        result.errorMessage = networkErrorText;
        return result;
    }

    // Status and payload are kept for failures too, so the callers can still look into the answer.
    result.statusCode = response.status;
    result.payload = response.json;
    const auto& payload = result.payload;
    // An answer refused unread (too large, nested too deeply) is no success whatever its status.
    const auto usable = !response.refusedAnswer;

    // The detail may be an object with a code and a message, or plain text or a list. An object
    // without a message is flattened so that there is some text: {"code": "expired"} sets the code
    // "expired" and the message "code: expired".
    if (JsonMembers::has (payload, "detail"))
    {
        const auto& detail = payload["detail"];
        if (detail.isObject())
        {
            if (JsonMembers::has (detail, "code"))
                result.errorCode = detail["code"].toString();
            if (JsonMembers::has (detail, "message"))
                result.errorMessage = detail["message"].toString();
        }
        if (result.errorMessage.isEmpty())
            result.errorMessage = flattenErrorValue (detail);
    }

    // Comes after detail on purpose: a string "error" replaces the code found there, but it
    // becomes the message only when detail supplied none.
    if (JsonMembers::has (payload, "error") && payload["error"].isString())
    {
        result.errorCode = payload["error"].toString();
        if (result.errorMessage.isEmpty())
            result.errorMessage = result.errorCode;
    }

    // There are two ways to succeed with a 2xx status: a token that is not empty after clean-up,
    // as in a sign-in, or no token member and no error code, as in a device approval. The first
    // does not look at the error code.
    if (usable && isSuccessStatus (result.statusCode) && JsonMembers::has (payload, "token"))
    {
        result.token = normaliseAccessToken (payload["token"].toString());
        result.refreshToken = JsonMembers::text (payload, "refresh_token");
        if (JsonMembers::has (payload, "two_factor_auth_contact_type"))
            result.contactType = payload["two_factor_auth_contact_type"].toString().trim().toLowerCase();
        if (JsonMembers::has (payload, "user") && payload["user"].isObject() && JsonMembers::has (payload["user"], "email"))
            result.email = payload["user"]["email"].toString().trim();
        result.success = result.token.isNotEmpty();
    }
    else if (usable && isSuccessStatus (result.statusCode) && result.errorCode.isEmpty())
    {
        result.success = true;
        if (JsonMembers::has (payload, "email"))
            result.email = payload["email"].toString().trim();
    }

    // Read outside the success branches, so it is filled for a failed request as well. It is put
    // in lower case so that the caller can compare it directly.
    if (JsonMembers::has (payload, "approved_via") && payload["approved_via"].isString())
        result.approvedVia = payload["approved_via"].toString().trim().toLowerCase();

    // Gives a failure that named no code one made from the status: a 503 without readable JSON
    // becomes "http_503" with the message "HTTP 503". An oversized answer with status 200 ends
    // here as "http_200". A message found earlier is kept.
    if (!result.success && result.errorCode.isEmpty())
    {
        result.errorCode = "http_" + juce::String (result.statusCode);
        if (result.errorMessage.isEmpty())
            result.errorMessage = "HTTP " + juce::String (result.statusCode);
    }

    return result;
}

//==============================================================================
void AuthTaskDispatcher::setPendingTwoFactor (const juce::String& challenge, const juce::String& contactType)
{
    // The challenge and its used flag change under one lock, so takePendingTwoFactorChallenge
    // cannot pair a new challenge with the flag of the old one.
    const juce::ScopedLock sl (twoFactorLock);
    pendingTwoFactorChallenge = challenge;
    twoFactorChallengeUsed = false;
    // Two empty arguments clear the challenge but leave the contact type, which
    // getTwoFactorContactType can still return afterwards. Code that needs the type erased has to
    // set it directly, as login does.
    if (challenge.isNotEmpty() || contactType.isNotEmpty())
        twoFactorContactType = contactType;
}

// The challenge stays stored after it is taken; only the used flag changes, so a mistyped code can
// be followed by another attempt with the same challenge. wasFresh reports whether this is the
// first take since the challenge was set. It means something only if the returned text is not
// empty.
juce::String AuthTaskDispatcher::takePendingTwoFactorChallenge (bool* wasFresh)
{
    const juce::ScopedLock sl (twoFactorLock);
    if (wasFresh != nullptr)
        *wasFresh = !twoFactorChallengeUsed;
    twoFactorChallengeUsed = true;
    return pendingTwoFactorChallenge;
}

juce::String AuthTaskDispatcher::getTwoFactorContactType() const
{
    const juce::ScopedLock sl (twoFactorLock);
    return twoFactorContactType;
}

// An empty result means that no translation applies, and the callers then use the service's own
// wording. A detail that is plain text has no code, so only the test for the start of the lock-out
// message can match it.
juce::String AuthTaskDispatcher::localiseTwoFactorError (const juce::var& detail)
{
    juce::String code, message;
    if (detail.isObject())
    {
        code = JsonMembers::text (detail, "code");
        message = JsonMembers::text (detail, "message");
    }
    else
    {
        message = detail.toString();
    }

    if (code == "too_many_requests" || message.startsWith ("Too many incorrect codes"))
        return translate ("twofactor_err_locked");

    if (code == "login_delayed")
    {
        // A missing retry_after counts as 1, and zero or a negative value is raised to 1, so the
        // text does not announce a wait of 0 seconds. A value of 30 is inserted as 30.
        auto seconds = detail.isObject() && JsonMembers::has (detail, "retry_after") ? (int) detail["retry_after"] : 1;
        seconds = juce::jmax (1, seconds);
        return translate ("login_err_delayed").replace ("{seconds}", juce::String (seconds));
    }

    if (code == "challenge_burned")
        return translate ("twofactor_err_burned");

    if (code == "challenge_expired" || code == "challenge_invalid" || code == "challenge_required")
        return translate ("twofactor_err_expired");

    return {};
}

// Tries the translation first, then the message of a detail object, then the detail as text. The
// fallback is used only when there is no detail member, as with an answer that was not JSON.
juce::String AuthTaskDispatcher::describeTwoFactorError (const juce::var& answer, const juce::String& fallback)
{
    if (!JsonMembers::has (answer, "detail"))
        return fallback;

    const auto& detail = answer["detail"];
    if (auto localised = localiseTwoFactorError (detail); localised.isNotEmpty())
        return localised;
    if (detail.isObject() && JsonMembers::has (detail, "message"))
        return detail["message"].toString();
    return detail.isString() ? detail.toString() : flattenErrorValue (detail);
}

// Takes one of three paths. The first request after a new challenge sends nothing and reports
// "sent", a later one asks for a resend with the challenge as the bearer, and without a challenge
// the email address says whose code is wanted.
void AuthTaskDispatcher::requestLoginTwoFactorCode (const juce::String& email, TextCallback callback)
{
    queueTask ([this, email, callback]
               {
                   bool fresh = false;
                   // Taking the challenge also marks it as used, which is what makes the next
                   // request go to the resend address.
                   const auto challenge = takePendingTwoFactorChallenge (&fresh);

                   // The address stays empty until one of the branches below chooses it; the
                   // branch that returns early never connects.
                   auto request = accountJsonPost ({});

                   if (challenge.isNotEmpty())
                   {
                       if (fresh)
                       {
                           // The service sent the code when it issued the challenge.
                           if (callback)
                               callback (true, "sent");
                           return;
                       }
                       request.url = twoFactorUrl ("resend/");
                       // The challenge travels in the bearer line, so the body has nothing to add.
                       // It is still a valid JSON object, to match the Content-Type line.
                       request.body = juce::String ("{}");
                       request.headerLines.add ("Authorization: Bearer " + challenge);
                   }
                   else
                   {
                       request.url = twoFactorUrl ("login-send-code/");
                       request.body = compactJson (makeObject ({ { "email", email } }));
                   }

                   const auto response = AccountExchange::perform (request);
                   // Has to be tested before connected: a refused header leaves connected false as
                   // well and would otherwise be reported as a network error.
                   if (response.refusedHeader)
                   {
                       if (callback)
                           callback (false, "2FA request failed");
                       return;
                   }
                   if (!response.connected)
                   {
                       if (callback)
                           callback (false, networkErrorText);
                       return;
                   }

                   const auto answer = response.json;
                   if (isSuccessStatus (response.status) && isCleanObject (answer))
                   {
                       if (callback)
                           callback (true, JsonMembers::text (answer, "message"));
                       return;
                   }

                   if (callback)
                       callback (false, describeTwoFactorError (answer, "2FA request failed")); });
}

// Exchanges the code for tokens, with the challenge as the bearer if one is pending and with the
// email address otherwise. On success the callback receives the text of makeTokenPairText. Unlike
// login, this dispatches no AuthEvent, so the caller has to act on the callback.
void AuthTaskDispatcher::verifyLoginTwoFactorCode (const juce::String& email, const juce::String& code, const juce::String& /*contactHint*/, TextCallback callback)
{
    queueTask ([this, email, code, callback]
               {
                   // This marks the challenge as used too, so a code requested after an attempt is
                   // really sent again and not just reported as "sent".
                   const auto challenge = takePendingTwoFactorChallenge();

                   auto request = accountJsonPost ({});

                   if (challenge.isNotEmpty())
                   {
                       request.url = twoFactorUrl ("exchange/");
                       request.body = oneLineJson (makeObject ({ { "code", code.trim() } }));
                       request.headerLines.add ("Authorization: Bearer " + challenge);
                   }
                   else
                   {
                       request.url = twoFactorUrl ("verify-code/");
                       request.body = compactJson (makeObject ({ { "email", email }, { "verification_code", code } }));
                   }

                   const auto response = AccountExchange::perform (request);
                   if (response.refusedHeader)
                   {
                       if (callback)
                           callback (false, "2FA verification failed");
                       return;
                   }
                   if (!response.connected)
                   {
                       if (callback)
                           callback (false, networkErrorText);
                       return;
                   }

                   const auto answer = response.json;
                   if (isSuccessStatus (response.status) && isCleanObject (answer))
                   {
                       // The tokens may sit under other names or inside a text. {"access_token":
                       // "abc"} has no "token" member, so the whole body goes to
                       // normaliseAccessToken, which returns "abc".
                       const auto raw = JsonMembers::has (answer, "token") ? answer["token"].toString() : response.body;
                       const auto token = normaliseAccessToken (raw);
                       const auto refresh = JsonMembers::has (answer, "refresh_token") ? answer["refresh_token"].toString()
                                                                                : extractRefreshToken (raw);
                       if (token.isNotEmpty())
                       {
                           // A challenge that has produced a token is finished, and leaving it
                           // stored would send the next verification to the exchange address with
                           // it. Clearing it keeps the contact type.
                           if (challenge.isNotEmpty())
                               setPendingTwoFactor ({}, {});
                           if (callback)
                               callback (true, makeTokenPairText (token, refresh));
                       }
                       else if (callback)
                       {
                           callback (false, "Sign-in could not be completed. Please update the app.");
                       }
                       return;
                   }

                   const auto detail = JsonMembers::has (answer, "detail") ? answer["detail"] : juce::var();
                   const auto failureCode = detail.isObject() ? JsonMembers::text (detail, "code") : juce::String();
                   // After a wrong or missing code the challenge is kept for another try. Any
                   // other refusal drops it, also one without a readable code, and the next code
                   // request then goes by email address. A lost connection returned earlier and
                   // keeps the challenge.
                   if (challenge.isNotEmpty() && failureCode != "code_invalid" && failureCode != "code_required")
                       setPendingTwoFactor ({}, {});

                   if (callback)
                       callback (false, describeTwoFactorError (answer, "2FA verification failed")); });
}

//==============================================================================
void AuthTaskDispatcher::login (const juce::String& email, const juce::String& password, TextCallback callback)
{
    // The base is captured when login is called, so changing the address later does not affect a
    // sign-in that is already queued.
    queueTask ([this, email, password, callback, base = getServiceBaseUrl()]
               {
                   // Sends each failure to the event listeners first and to the callback second.
                   // Capturing by reference works because the lambda is called only within this
                   // task and does not outlive it.
                   const auto fail = [&] (const juce::String& text)
                   {
                       events.dispatchEvent (AuthEvent::LoginFailed, makeObject ({ { "errorMessage", text } }));
                       if (callback)
                           callback (false, text);
                   };

                   auto request = accountJsonPost (base + "api/v1/authentication/auth/login/");
                   request.body = oneLineJson (makeObject ({ { "email", email }, { "password", password } }));

                   const auto response = AccountExchange::perform (request);
                   // The header lines of this request hold no text from the caller, so there is no
                   // refused header to tell apart from a lost connection, as the two-factor calls
                   // must do.
                   if (!response.connected)
                   {
                       fail (networkErrorText);
                       return;
                   }

                   const auto body = response.json;
                   const auto cookie = refreshCookieOf (response.headers);

                   // The service wants a code before it gives out a token. The challenge is stored
                   // before fail runs, because a listener or the callback may ask for a code at
                   // once and has to find it.
                   if (response.status == 202 && JsonMembers::has (body, "challenge"))
                   {
                       setPendingTwoFactor (body["challenge"].toString(), JsonMembers::text (body, "contact_type").trim().toLowerCase());
                       fail (twoFactorRequired);
                       return;
                   }

                   // A token counts only in a success answer: an error status is a refusal whatever
                   // its body holds.
                   if (isSuccessStatus (response.status) && JsonMembers::has (body, "token"))
                   {
                       // Drops a challenge left over from an earlier sign-in, so that a later code
                       // request does not use it.
                       setPendingTwoFactor ({}, {});
                       const auto token = normaliseAccessToken (body["token"].toString());
                       // The cookie takes precedence, and the body member is used only when no
                       // refresh cookie came with the answer.
                       const auto refresh = cookie.isNotEmpty() ? cookie : JsonMembers::text (body, "refresh_token");
                       const auto contactType = JsonMembers::text (body, "two_factor_auth_contact_type").trim().toLowerCase();
                       {
                           // Written directly because setPendingTwoFactor with two empty arguments
                           // keeps the old type, and an answer without a contact type has to erase
                           // it.
                           const juce::ScopedLock sl (twoFactorLock);
                           twoFactorContactType = contactType;
                       }

                       // A contact type means that a second step is still due although a token
                       // came. The token is held back, and since no challenge is stored, the code
                       // calls that follow identify the user by email address.
                       if (contactType.isNotEmpty())
                       {
                           fail (twoFactorRequired);
                           return;
                       }

                       // needs2FA is false at this point because the branch above has already
                       // returned for sign-ins that need a code.
                       events.dispatchEvent (AuthEvent::LoginSucceeded,
                                             makeObject ({ { "token", token }, { "refresh_token", refresh }, { "needs2FA", false } }));
                       if (callback)
                           callback (true, makeTokenPairText (token, refresh));
                       return;
                   }

                   fail (describeRefusal (body, "Login failed", true)); });
}

// Sends the same password as its own confirmation, so comparing two typed entries is up to the
// caller. The result goes to the callback alone; no event is dispatched.
void AuthTaskDispatcher::registerAccount (const juce::String& email, const juce::String& password, const juce::String& fullName, TextCallback callback)
{
    queueTask ([email, password, fullName, callback, base = getServiceBaseUrl()]
               {
                   auto request = accountJsonPost (base + "api/v1/authentication/auth/register/");
                   request.body = oneLineJson (makeObject ({ { "email", email },
                                                             { "password", password },
                                                             { "confirm_password", password },
                                                             { "full_name", fullName } }));

                   const auto response = AccountExchange::perform (request);
                   if (!response.connected)
                   {
                       if (callback)
                           callback (false, networkErrorText);
                       return;
                   }

                   const auto body = response.json;
                   // A 2xx answer with an "error" or "detail" member falls through to the refusal
                   // below, which turns that member into the text for the user.
                   if (isSuccessStatus (response.status) && isCleanObject (body))
                   {
                       if (callback)
                           callback (true, makeTokenPairText (JsonMembers::text (body, "token"), JsonMembers::text (body, "refresh_token")));
                       return;
                   }

                   if (callback)
                       callback (false, describeRefusal (body, "Signup failed", false)); });
}

// The refresh token goes out as a cookie, the form in which login may have received it, and the
// body stays an empty object. Every failure ends in TokenRefreshFailed with the same callback
// text, so the caller cannot tell a lost connection from a refusal.
void AuthTaskDispatcher::refreshToken (const juce::String& refreshTokenText, TextCallback callback)
{
    queueTask ([this, refreshTokenText, callback, base = getServiceBaseUrl()]
               {
                   auto request = accountJsonPost (base + "api/v1/authentication/auth/refresh/");
                   request.headerLines.add ("Cookie: refresh_token=" + refreshTokenText);
                   request.body = juce::String ("{}");

                   const auto response = AccountExchange::perform (request);
                   const auto body = response.json;

                   if (response.connected && isSuccessStatus (response.status) && JsonMembers::has (body, "token"))
                   {
                       const auto token = normaliseAccessToken (body["token"].toString());
                       // The refresh token that came with the answer is handed only to the
                       // callback. The event carries the access token alone, so a listener cannot
                       // learn of a new refresh token from it.
                       const auto refresh = JsonMembers::text (body, "refresh_token");
                       events.dispatchEvent (AuthEvent::TokenRefreshed, makeObject ({ { "token", token } }));
                       if (callback)
                           callback (true, makeTokenPairText (token, refresh));
                       return;
                   }

                   events.dispatchEvent (AuthEvent::TokenRefreshFailed, {});
                   if (callback)
                       callback (false, "Failed to refresh token"); });
}

// Blocks the calling task until the answer is there. validateToken uses only the valid flag, while
// getProfile passes the body on as well.
AuthTaskDispatcher::ProfileAnswer AuthTaskDispatcher::profileRequest (const juce::String& base, const juce::String& accessToken)
{
    // The bearer token goes only where the first request went: redirects are followed only to the
    // same scheme, host and port.
    AccountExchange::Request request;
    request.url = base + "api/v1/profile/";
    request.method = "GET";
    request.timeoutMs = accountTimeoutMs;
    request.maxRedirects = maxSameOriginRedirects;
    request.headerLines = { "Authorization: Bearer " + accessToken, "Accept: application/json" };

    const auto response = AccountExchange::perform (request);

    ProfileAnswer answer;
    answer.connected = response.connected;
    answer.status = response.status;
    // A redirect that was not followed ends with a 3xx status, and its body is not the profile.
    // The body then stays void and valid stays false, while status still shows what came back.
    if (response.connected && !isRedirectStatus (response.status))
    {
        answer.body = response.json;
        answer.valid = isSuccessStatus (response.status) && isCleanObject (answer.body);
    }
    return answer;
}

void AuthTaskDispatcher::validateToken (const juce::String& accessToken, std::function<void (bool)> callback)
{
    queueTask ([this, accessToken, callback, base = getServiceBaseUrl()]
               {
                   // The flag combines connection, status and body, so false says only that no
                   // usable profile came back.
                   if (profileRequest (base, accessToken).valid)
                   {
                       if (callback)
                           callback (true);
                       return;
                   }

                   events.dispatchEvent (AuthEvent::TokenInvalid, {});
                   if (callback)
                       callback (false); });
}

void AuthTaskDispatcher::getProfile (const juce::String& accessToken, std::function<void (bool, const juce::var&)> callback)
{
    queueTask ([this, accessToken, callback, base = getServiceBaseUrl()]
               {
                   const auto answer = profileRequest (base, accessToken);
                   // The message runs after this task has ended, so it holds its own copies of the
                   // callback and the body. It does not capture this and therefore does not depend
                   // on the dispatcher still existing.
                   juce::MessageManager::callAsync ([callback, valid = answer.valid, body = answer.body]
                                                    {
                                                        if (callback)
                                                            callback (valid, body); }); });
}

// Tries a refresh before giving the session up. If that fails, listeners get TokenRefreshFailed
// from refreshToken and then TokenInvalid with the reason. The callback receives only a yes or no,
// so a new token has to be taken from the TokenRefreshed event.
void AuthTaskDispatcher::handleTokenInvalidation (const juce::String& refreshTokenText, const juce::String& reason, std::function<void (bool)> callback)
{
    refreshToken (refreshTokenText, [this, reason, callback] (bool refreshed, const juce::String&)
                  {
                      if (!refreshed)
                          events.dispatchEvent (AuthEvent::TokenInvalid, makeObject ({ { "errorMessage", reason } }));
                      if (callback)
                          callback (refreshed); });
}

//==============================================================================
void AuthTaskDispatcher::startDeviceCode (const juce::String& providerHint, const juce::String& clientNameText, const juce::String& deviceLabel, std::function<void (bool, const DeviceCodeSession&, const juce::String&)> callback)
{
    // First step of the device sign-in. The session's deviceCode is what pollDeviceToken sends
    // back, and its userCode is what the approving side passes to getDevicePending, approveDevice
    // or denyDevice.
    queueTask ([this, providerHint, clientNameText, deviceLabel, callback, base = getServiceBaseUrl()]
               {
                   // The object has no owner until juce::var wraps it in the call below, so a
                   // return added in between would leak it.
                   auto* body = new juce::DynamicObject();
                   // An empty hint or client name goes out as a default value, whereas a blank
                   // label is left out altogether.
                   body->setProperty ("provider_hint", providerHint.isNotEmpty() ? providerHint : juce::String ("any"));
                   body->setProperty ("client", clientNameText.isNotEmpty() ? clientNameText : juce::String ("standalone"));
                   if (const auto label = firstCharacters (deviceLabel, maxLabelLength); label.isNotEmpty())
                       body->setProperty ("device_label", label);

                   const auto result = performJsonRequest (oauthUrl (base, "device/code/"), juce::var (body), {});

                   DeviceCodeSession session;
                   const auto& payload = result.payload;
                   // The polling depends on device_code, so its presence decides here.
                   // result.success does not check for that member.
                   const auto obtained = isSuccessStatus (result.statusCode) && payload.isObject() && JsonMembers::has (payload, "device_code");
                   if (obtained)
                   {
                       session.deviceCode = payload["device_code"].toString();
                       session.userCode = JsonMembers::text (payload, "user_code");
                       session.verificationUri = JsonMembers::text (payload, "verification_uri");
                       // The complete address is optional; without it the plain one takes its
                       // place, so a caller can use this field in both cases.
                       session.verificationUriComplete = JsonMembers::has (payload, "verification_uri_complete")
                                                             ? payload["verification_uri_complete"].toString()
                                                             : session.verificationUri;
                       // Missing values count as 5 and 300, and received ones have a lower bound:
                       // an interval of 0 becomes 1, so that polling cannot run without a pause,
                       // and an expiry of 10 becomes 30.
                       session.interval = juce::jmax (1, JsonMembers::has (payload, "interval") ? (int) payload["interval"] : 5);
                       session.expiresIn = juce::jmax (30, JsonMembers::has (payload, "expires_in") ? (int) payload["expires_in"] : 300);
                   }

                   if (callback)
                       callback (obtained, obtained ? session : DeviceCodeSession {}, obtained ? juce::String() : result.errorMessage); });
}

// Makes a single attempt; repeating it at the session's interval is left to the caller.
void AuthTaskDispatcher::pollDeviceToken (const juce::String& deviceCode, ResultCallback callback)
{
    queueTask ([this, deviceCode, callback, base = getServiceBaseUrl()]
               {
                   const auto result = performJsonRequest (oauthUrl (base, "device/token/"),
                                                           makeObject ({ { "device_code", deviceCode } }), {});
                   // The type is stored only on success, so a poll that is still waiting for
                   // approval does not overwrite the value of an earlier step. The lock ends
                   // before the callback runs, so other threads do not wait for the callback.
                   if (result.success)
                   {
                       const juce::ScopedLock sl (twoFactorLock);
                       twoFactorContactType = result.contactType;
                   }
                   if (callback)
                       callback (result); });
}

void AuthTaskDispatcher::getDevicePending (const juce::String& accessToken, const juce::String& userCode, std::function<void (const SocialAuthResult&, const PendingApproval&)> callback)
{
    queueTask ([this, accessToken, userCode, callback, base = getServiceBaseUrl()]
               {
                   // The code becomes part of the query, so characters with a meaning there are
                   // escaped: "AB&1" is sent as "AB%261". The void body in the next call makes the
                   // request a GET.
                   const auto url = oauthUrl (base, "device/pending/") + "?user_code=" + juce::URL::addEscapeChars (userCode, true);
                   auto result = performJsonRequest (url, {}, accessToken);

                   PendingApproval approval;
                   const auto& payload = result.payload;
                   if (result.success && payload.isObject() && JsonMembers::has (payload, "user_code"))
                   {
                       approval.userCode = payload["user_code"].toString();
                       approval.client = JsonMembers::text (payload, "client");
                       approval.deviceLabel = JsonMembers::text (payload, "device_label");
                       approval.providerHint = JsonMembers::text (payload, "provider_hint");
                       approval.expiresIn = JsonMembers::has (payload, "expires_in") ? (int) payload["expires_in"] : 0;
                   }
                   else if (result.success)
                   {
                       // A success without a user_code is turned into a failure, so a caller that
                       // sees result.success can rely on the approval being filled in.
                       result.success = false;
                       result.errorCode = "pending_malformed";
                       result.errorMessage = "Unexpected response.";
                   }

                   if (callback)
                       callback (result, approval); });
}

// The bearer is the token of the account that approves, and the user code names the waiting
// device. The callback gets the result of performJsonRequest unchanged, and no event is
// dispatched.
void AuthTaskDispatcher::approveDevice (const juce::String& accessToken, const juce::String& userCode, ResultCallback callback)
{
    queueTask ([this, accessToken, userCode, callback, base = getServiceBaseUrl()]
               {
                   const auto result = performJsonRequest (oauthUrl (base, "device/approve/"),
                                                           makeObject ({ { "user_code", userCode } }), accessToken);
                   if (callback)
                       callback (result); });
}

// Differs from approveDevice only in the address; success here means that the denial was accepted.
void AuthTaskDispatcher::denyDevice (const juce::String& accessToken, const juce::String& userCode, ResultCallback callback)
{
    queueTask ([this, accessToken, userCode, callback, base = getServiceBaseUrl()]
               {
                   const auto result = performJsonRequest (oauthUrl (base, "device/deny/"),
                                                           makeObject ({ { "user_code", userCode } }), accessToken);
                   if (callback)
                       callback (result); });
}

//==============================================================================
void AuthTaskDispatcher::getApproverChallenge (const juce::String& accessToken,
                                               std::function<void (bool, const juce::String&, const juce::String&, const juce::String&)> callback)
{
    // Supplies the challenge that mintApproverToken sends back together with the proof, so this
    // call has to come first.
    queueTask ([this, accessToken, callback, base = getServiceBaseUrl()]
               {
                   const auto result = performJsonRequest (oauthUrl (base, "device/approver/challenge/"), {}, accessToken);
                   const auto& payload = result.payload;
                   // Both members are required. If a successful answer lacks one, the callback
                   // reports false, and its message may be empty because the request itself did
                   // not fail.
                   const auto ok = result.success && payload.isObject() && JsonMembers::has (payload, "challenge") && JsonMembers::has (payload, "nonce");
                   if (!callback)
                       return;
                   if (ok)
                       callback (true, payload["challenge"].toString(), payload["nonce"].toString(), {});
                   else
                       callback (false, {}, {}, result.errorMessage); });
}

// Trades the proof and the challenge it belongs to for an approver token. The platform and the
// challenge are sent in every case, even when empty.
void AuthTaskDispatcher::mintApproverToken (const juce::String& accessToken, const juce::String& challenge, const AttestationProof& proof, std::function<void (const SocialAuthResult&, const ApproverToken&)> callback)
{
    queueTask ([this, accessToken, challenge, proof, callback, base = getServiceBaseUrl()]
               {
                   auto* body = new juce::DynamicObject();
                   body->setProperty ("platform", proof.platform);
                   body->setProperty ("challenge", challenge);
                   // The pointers refer to the lambda's own copy of proof, so they stay valid
                   // while the task runs. A field that is empty is left out of the request and not
                   // sent as an empty member.
                   const std::pair<const char*, const juce::String*> optional[] = {
                       { "key_id", &proof.keyId },
                       { "attestation", &proof.attestation },
                       { "assertion", &proof.assertion },
                       { "integrity_token", &proof.integrityToken },
                       { "package_name", &proof.packageName },
                   };
                   for (const auto& [key, value] : optional)
                       if (value->isNotEmpty())
                           body->setProperty (key, *value);

                   auto result = performJsonRequest (oauthUrl (base, "device/approver/"), juce::var (body), accessToken);

                   ApproverToken token;
                   const auto& payload = result.payload;
                   if (result.success && payload.isObject() && JsonMembers::has (payload, "approver_token"))
                   {
                       token.approverToken = payload["approver_token"].toString();
                       // An expiry of 0 means that the service gave none; unlike in
                       // startDeviceCode, no lower bound is applied.
                       token.expiresIn = JsonMembers::has (payload, "expires_in") ? (int) payload["expires_in"] : 0;
                       token.client = JsonMembers::text (payload, "client");
                       token.keyRegistered = JsonMembers::text (payload, "key_state") == "registered";
                   }
                   else if (result.success)
                   {
                       // As in getDevicePending, an answer without the expected member does not
                       // count as a success, so a caller need not test for an empty approverToken
                       // itself.
                       result.success = false;
                       result.errorCode = "approver_token_missing";
                       result.errorMessage = "The server did not return an approver token.";
                   }

                   if (callback)
                       callback (result, token); });
}

// Links a provider identity to the account behind accessToken. This is no new sign-in, so it
// dispatches no event and leaves the stored contact type alone.
void AuthTaskDispatcher::linkIdentity (const juce::String& accessToken, const juce::String& provider, const juce::String& identityToken, const juce::String& nonce, const juce::String& password, const juce::String& authorisationCode, const juce::String& clientId, ResultCallback callback)
{
    queueTask ([this, accessToken, provider, identityToken, nonce, password, authorisationCode, clientId, callback, base = getServiceBaseUrl()]
               {
                   auto* body = new juce::DynamicObject();
                   body->setProperty ("provider", provider);
                   body->setProperty ("identity_token", identityToken);
                   body->setProperty ("nonce", nonce);
                   if (password.isNotEmpty())
                       body->setProperty ("password", password);
                   // The client id goes along only with an authorisation code, whereas
                   // submitNativeIdentityToken sends it whenever it is filled.
                   if (authorisationCode.isNotEmpty())
                   {
                       body->setProperty ("authorization_code", authorisationCode);
                       if (clientId.isNotEmpty())
                           body->setProperty ("client_id", clientId);
                   }

                   const auto result = performJsonRequest (oauthUrl (base, "link/"), juce::var (body), accessToken);
                   if (callback)
                       callback (result); });
}

// Signs in with an identity token from the provider. There is no session yet, so the request goes
// out without a bearer, and the outcome is reported as a login event as well as to the callback.
void AuthTaskDispatcher::submitNativeIdentityToken (const juce::String& provider, const juce::String& identityToken, const juce::String& nonce, const juce::String& fullName, const juce::String& authorisationCode, const juce::String& clientId, ResultCallback callback)
{
    queueTask ([this, provider, identityToken, nonce, fullName, authorisationCode, clientId, callback, base = getServiceBaseUrl()]
               {
                   auto* body = new juce::DynamicObject();
                   body->setProperty ("provider", provider);
                   body->setProperty ("identity_token", identityToken);
                   body->setProperty ("nonce", nonce);
                   if (const auto label = firstCharacters (fullName, maxLabelLength); label.isNotEmpty())
                       body->setProperty ("full_name", label);
                   if (authorisationCode.isNotEmpty())
                       body->setProperty ("authorization_code", authorisationCode);
                   if (clientId.isNotEmpty())
                       body->setProperty ("client_id", clientId);

                   const auto result = performJsonRequest (oauthUrl (base, "native/"), juce::var (body), {});
                   {
                       // Stored before the event and the callback, so that a listener that asks
                       // for the contact type gets the one of this sign-in. It is written after a
                       // failure too, so an answer without a type clears the old one.
                       const juce::ScopedLock sl (twoFactorLock);
                       twoFactorContactType = result.contactType;
                   }

                   if (result.success)
                       events.dispatchEvent (AuthEvent::LoginSucceeded,
                                             makeObject ({ { "token", result.token }, { "refresh_token", result.refreshToken }, { "needs2FA", false } }));
                   else
                       events.dispatchEvent (AuthEvent::LoginFailed, makeObject ({ { "errorMessage", result.errorMessage } }));

                   if (callback)
                       callback (result); });
}
