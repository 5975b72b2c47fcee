#pragma once

// The main editor's routes: which main panel it shows. Each route has the name under which the
// editor stores it in the plug-in state.

#include <juce_core/juce_core.h>

#include <optional>

enum class MainRoute : int
{
    input = 0,
    hearingCorrection = 1,
    limiter = 2,
    crossfeed = 3,
    trueformEq = 4,
    macro = 5,
    graphs = 6,
    essentials = 7
};

/** The stored name of a route; "graphs" for a value outside the eight routes. */
juce::String routeToName (MainRoute route);

/** The route stored under exactly this name (case-sensitive); none for anything else. */
std::optional<MainRoute> routeFromName (const juce::String& name);
