#pragma once

// The rules for the addresses the online services contact: a request only ever goes to an absolute
// https address with a host, and a redirect's Location is resolved against the address that gave
// it and checked by the same rule before anything is sent there. Pure functions for any thread.

#include <juce_core/juce_core.h>

class ServiceAddress
{
public:
    /** An absolute https:// address with a host, without blanks, control characters or
        backslashes before its path. Any other scheme, a relative address or an empty host fails. */
    static bool isSecure (const juce::String& address);

    /** A Location header read against the address it answered: an address with a scheme stands as
        it is, "//host/…" takes the current scheme, "/path" the current origin, "?query" the current
        path, and anything else replaces the last segment of the current path. */
    static juce::String resolve (const juce::String& current, const juce::String& location);

    /** "scheme://host:port" in lower case, the port defaulted by the scheme (443 for https, 80 for
        http); empty when the address has no host. */
    static juce::String originOf (const juce::String& address);
};
