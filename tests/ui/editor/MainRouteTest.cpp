/*
 * Checks that each listed route converts to its name and back, and that unknown names, including
 * ones differing just in case, spacing or separator, give no route.
 */
#include "ui/editor/MainRoute.h"

#include <gtest/gtest.h>

TEST (MainRoute, NamesRoundTripExactly)
{
    const std::pair<MainRoute, const char*> routes[] = {
        { MainRoute::input, "input" },
        { MainRoute::hearingCorrection, "hearing_correction" },
        { MainRoute::limiter, "limiter" },
        { MainRoute::crossfeed, "crossfeed" },
        { MainRoute::trueformEq, "trueform_eq" },
        { MainRoute::macro, "macro" },
        { MainRoute::graphs, "graphs" },
        { MainRoute::essentials, "essentials" },
    };
    for (const auto& [route, name] : routes)
    {
        EXPECT_EQ (routeToName (route), name);
        EXPECT_EQ (routeFromName (name), route) << name;
    }

    // Here the conversions differ: casts that match no listed route are named "graphs", whereas an
    // unknown name gives an empty optional instead of a default route.
    EXPECT_EQ (routeToName (static_cast<MainRoute> (8)), "graphs");
    EXPECT_EQ (routeToName (static_cast<MainRoute> (-1)), "graphs");

    for (const auto* unknown : { "Graphs", "GRAPHS", " graphs", "graphs ", "", "trueform-eq", "6" })
        EXPECT_FALSE (routeFromName (unknown).has_value()) << '"' << unknown << '"';
}
