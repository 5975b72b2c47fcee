#pragma once

// Parameters the editor frame and its navigation rail both read and write: one list, so the two
// can never disagree about which parameter a card or route stands for.

namespace EditorParameterIds
{
constexpr auto graphs = "nav1_button";
constexpr auto diagnostics = "nav4_button";
constexpr auto help = "nav7_button";
constexpr auto meters = "nav8_button";
constexpr auto trueformEq = "nav11_button";
constexpr auto rightColumn = "right_column_open";
constexpr auto inspector = "graph_inspector_active";
constexpr auto tooltips = "tooltip_enabled";
constexpr auto eqEnabled = "postdsp_enabled";
} // namespace EditorParameterIds
