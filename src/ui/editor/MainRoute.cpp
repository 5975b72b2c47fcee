/*
 * Converts routes to and from their stored names through one table, whose order must match the
 * enum because the enum value is the index.
 */
#include "ui/editor/MainRoute.h"

namespace
{
constexpr const char* mainRouteNames[] = { "input", "hearing_correction", "limiter", "crossfeed", "trueform_eq", "macro", "graphs", "essentials" };
constexpr int mainRouteCount = (int) std::size (mainRouteNames);
} // namespace

juce::String routeToName (MainRoute route)
{
    const auto index = (int) route;
    // The range check covers values cast from arbitrary integers.
    return juce::isPositiveAndBelow (index, mainRouteCount) ? mainRouteNames[index] : "graphs";
}

std::optional<MainRoute> routeFromName (const juce::String& name)
{
    for (int i = 0; i < mainRouteCount; ++i)
        if (name == mainRouteNames[i])
            return static_cast<MainRoute> (i);
    return std::nullopt;
}
