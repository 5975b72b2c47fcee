#pragma once

// The script the manual window puts into every page it shows: searchManual(term) highlights the
// matches of a case-insensitive regular expression in the page's text and returns the number of
// text nodes it changed (0 for an empty term or one that is not a valid expression);
// clearHighlights() removes the highlights again. searchManual is also published as
// window.juceSearchManual, the name the window calls.

#include <juce_core/juce_core.h>

/** The whole script element, "<script>…</script>". */
const juce::String& manualSearchScript();
