#pragma once

// Reading what the account service sends back: cleaning up an access token, finding a refresh token
// in a text that may be JSON, and turning any JSON error value into one line for the user. Pure
// functions; any thread.

#include <juce_core/juce_core.h>

/** Strips a "Bearer " prefix (any case) and white space; a JSON object text (double or single
    quotes) gives its "access_token", else its "token"; otherwise the stripped text. */
juce::String normaliseAccessToken (const juce::String& token);

/** The "refresh_token" of a JSON object text (double or single quotes), else empty. */
juce::String extractRefreshToken (const juce::String& text);

/** A string as itself; arrays joined with ", "; objects as "name: value" joined with "; ";
    anything else as its JSON text. */
juce::String flattenErrorValue (const juce::var& value);
