/*
 * Looks property names up in constant tables to decide what undo records and how an entry is
 * named. For the main tree, the tracking test and the label use the same row search, so a new row
 * serves both. The view list is built once and shared, while the reset list is assembled afresh on
 * each call.
 */
#include "processor/StateTracking.h"

#include "processor/ParameterIdTables.h"

namespace StateTracking
{
namespace
{
    struct TrackedProperty
    {
        const char* name;
        // True makes name a prefix: the macro_display_name_ row then also matches
        // macro_display_name_3.
        bool isPrefix;
        const char* label;
    };

    constexpr TrackedProperty trackedMainProperties[] = {
        { "macro_router_state", false, "Macro routing" },
        { "macro_display_name_", true, "Macro routing" },
        { "currentPresetName", false, "Preset tracking" },
        { "currentPresetCategory", false, "Preset tracking" },
        { "currentPresetFilePath", false, "Preset tracking" },
        { "selectedPresetCategory", false, "Preset tracking" },
        { "persist_device_selection", false, "Device preference" },
        { "force_volume_slider", false, "Device preference" },
        { "selected_device_uuid", false, "Device preference" },
        { "selected_device_name", false, "Device preference" },
        { "cloud_sync_mode", false, "Cloud sync preference" },
        { "aiAgentMode", false, "AI mode" },
    };

    constexpr auto eqTreeLabel = "PostDSPEQ correction";
    constexpr auto untrackedLabel = "Property edit";

    constexpr const char* viewProperties[] = {
        "player_playlist_index",
        "player_position_seconds",
        "player_selected_index",
        "player_panel_collapsed",
        "player_panel_nav_width",
        "player_panel_main_view",
        "player_panel_nav_playlist_index",
        "player_expanded",
        "cf_simple_pin",
        "graph_layout_full",
        "graph_layout_split",
        "ui_editor_right_column_width",
        "ui_editor_nav_collapsed_essentials",
        "ui_editor_nav_collapsed_advanced",
    };

    // A factory reset also covers these and every macro parameter, which the full-state list leaves out.
    constexpr const char* extraResetParameterIds[] = {
        "bypass",
        "limiter_bypass",
        "attackReleaseScaleNew",
        "loudnessMeterEnabled",
    };

    // Returns the first matching row, or null when the property is not tracked.
    const TrackedProperty* findMainRow (const juce::Identifier& property)
    {
        const auto& name = property.toString();
        for (const auto& row : trackedMainProperties)
            if (row.isPrefix ? name.startsWith (row.name) : name == row.name)
                return &row;
        return nullptr;
    }
} // namespace

bool isHistoryTrackedProperty (TreeRole tree, const juce::Identifier& property)
{
    switch (tree)
    {
        case TreeRole::main:
            return findMainRow (property) != nullptr;
        case TreeRole::eq:
            // One property of this tree is recorded, but historyLabelForProperty labels all of
            // them, so having a label does not mean that a change is tracked.
            return property.toString() == "postdsp_curve_blob";
        case TreeRole::other:
            break;
    }
    return false;
}

juce::String historyLabelForProperty (TreeRole tree, const juce::Identifier& property)
{
    if (tree == TreeRole::eq)
        return eqTreeLabel;

    if (tree == TreeRole::main)
        if (const auto* row = findMainRow (property))
            return row->label;

    return untrackedLabel;
}

const juce::StringArray& viewPropertyNames()
{
    // Built on the first call. C++ guards the initialisation of a local static, so any thread may
    // be the first to ask.
    static const juce::StringArray names (viewProperties, (int) std::size (viewProperties));
    return names;
}

juce::StringArray factoryResetParameterIds()
{
    // Works on a copy, so the shared table stays as it is. An id that appears in several lists
    // keeps its earliest place and is listed once.
    auto ids = allParameterIds;
    for (const auto& id : adaptiveInputParameterIds)
        ids.addIfNotAlreadyThere (id);
    for (const auto* id : extraResetParameterIds)
        ids.addIfNotAlreadyThere (id);
    for (const auto& id : macroPresetParameterIds)
        ids.addIfNotAlreadyThere (id);
    return ids;
}
} // namespace StateTracking
