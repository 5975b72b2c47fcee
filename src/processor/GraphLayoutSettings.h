#pragma once

// The shared settings file "graph_layout.settings" in the product state folder: the graph layouts
// that new instances inherit, and whether they start from the default layout instead. Every access
// opens the file afresh, so each instance sees the last write of any other. Writers hold one lock
// shared by all processes across their whole open-change-save, so two instances saving at the same
// time keep each other's keys. Message thread, like every user of the file; a writer must not call
// another writer from inside its change.

#include <juce_data_structures/juce_data_structures.h>

#include <functional>

namespace GraphLayoutSettings
{
/** Layout text of the split layout and of the full layout. */
static constexpr auto splitLayoutKey = "graph_layout_split";
static constexpr auto fullLayoutKey = "graph_layout_full";
/** 1 = new instances start from the default layout instead of the stored one. */
static constexpr auto newInstanceLayoutKey = "new_instance_layout";

/** Opens the shared file with the product's settings options, for reading (the caller owns it).
    Writers use update instead. */
std::unique_ptr<juce::PropertiesFile> open();

/** Under the file's lock: opens the file, lets change edit it, saves it when that changed
    anything, closes it. false when the file could not be written. */
bool update (const std::function<void (juce::PropertiesFile&)>& change);

/** Removes the two stored layouts from the shared file and saves it when that changed anything;
    false when the file could not be written. */
bool removeStoredLayouts();

/** true exactly when new_instance_layout reads as the integer 1 (absent reads as 0). */
bool newInstancesUseDefaultLayout();

/** Writes new_instance_layout as 1 or 0; false when the file could not be written. */
bool setNewInstancesUseDefaultLayout (bool useDefault);
} // namespace GraphLayoutSettings
