#pragma once

// One HTTPS exchange of the account client, made on a sign-in pool thread: the address, method,
// header lines and optional body go out through a ServiceRequest (https only, a deadline of the
// time-out, cancelled by a pool shutdown); the status, body and response headers come back, the
// body already parsed when it is JSON. Header values that carry a line break are refused before
// anything connects; an answer larger than maxAnswerBytes or nested too deeply is refused unread.

#include <juce_core/juce_core.h>

#include <optional>

class AccountExchange
{
public:
    struct Request
    {
        juce::String url;
        juce::String method;              // "GET" or "POST"
        juce::StringArray headerLines;    // "Name: value", without line ends
        std::optional<juce::String> body; // UTF-8 bytes sent as the POST data
        int timeoutMs = 15000;  // also the deadline of the whole exchange
        int maxRedirects = 0;   // followed only to the same scheme, host and port
    };

    struct Response
    {
        bool connected = false;      // false also when the deadline passed or the pool shut down
        bool refusedHeader = false;  // a header value held CR or LF: nothing was sent
        bool refusedAnswer = false;  // too large or nested too deeply: body empty, json void
        int status = 0;
        juce::String body;
        juce::var json;                // the body parsed, void when it is not JSON
        juce::StringPairArray headers; // repeated headers joined with ","
    };

    /** Far above any answer of the account service: tokens, a profile, a device session. */
    static constexpr juce::int64 maxAnswerBytes = 256 * 1024;

    static Response perform (const Request& request);

    /** False when the text holds a carriage return or a line feed. */
    static bool isSafeHeaderValue (const juce::String& value);

    /** The client identification lines: "X-Velmora-Client: <name>\r\nX-Velmora-Auth: 2\r\n". */
    static juce::String buildClientHeaders();
    /** "vst3", "au", "auv3", "aax", or "standalone" for every other wrapper type. */
    static juce::String clientName();
};
