#pragma once

// The shared settings file "graph_layout.settings" in the product state folder: the graph layouts
// that new instances inherit, and whether they start from the default layout instead. Each user
// opens, changes and closes the file within one operation; any thread, no lock.

#include <juce_data_structures/juce_data_structures.h>

namespace GraphLayoutSettings
{
/** Layout text of the split layout and of the full layout. */
static constexpr auto splitLayoutKey = "graph_layout_split";
static constexpr auto fullLayoutKey = "graph_layout_full";
/** 1 = new instances start from the default layout instead of the stored one. */
static constexpr auto newInstanceLayoutKey = "new_instance_layout";

/** Opens the shared file with the product's settings options (the caller owns it). */
std::unique_ptr<juce::PropertiesFile> open();

/** Removes the two stored layouts from the shared file and saves it when that changed anything;
    false when the file could not be written. */
bool removeStoredLayouts();
} // namespace GraphLayoutSettings
