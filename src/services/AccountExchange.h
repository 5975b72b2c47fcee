#pragma once

// One HTTP exchange of the account client, made on a sign-in pool thread: the address, method,
// header lines and optional body go out through a ServiceRequest (so a pool shutdown cancels it);
// the status, body text and response headers come back. Header values that carry a line break are
// refused before anything connects, and only absolute http(s) addresses are ever contacted.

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
        int timeoutMs = 15000;
        int maxRedirects = 0;
    };

    struct Response
    {
        bool connected = false;
        bool refusedHeader = false; // a header value held CR or LF: nothing was sent
        int status = 0;
        juce::String body;
        juce::StringPairArray headers; // repeated headers joined with ","
    };

    static Response perform (const Request& request);

    /** False when the text holds a carriage return or a line feed. */
    static bool isSafeHeaderValue (const juce::String& value);

    /** The client identification lines: "X-Velmora-Client: <name>\r\nX-Velmora-Auth: 2\r\n". */
    static juce::String buildClientHeaders();
    /** "vst3", "au", "auv3", "aax", or "standalone" for every other wrapper type. */
    static juce::String clientName();
};
