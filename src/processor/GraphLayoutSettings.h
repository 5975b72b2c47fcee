#pragma once

// The shared settings file "graph_layout.settings" in the product state folder: the graph layouts
// that new instances inherit, and whether they start from the default layout instead. Every read
// opens the file afresh, so each instance sees the last write of any other; a read also sees this
// process's own changes that are still on their way to the disk. Changes return at once: the
// process's settings writer (GraphLayoutSettingsWriter) saves them in order on its own thread,
// under one lock shared by all processes across each open-change-save, so no caller waits for
// another process and two instances saving at the same time keep each other's keys. Any thread.

#include <juce_data_structures/juce_data_structures.h>

#include <functional>
#include <memory>

namespace GraphLayoutSettings
{
/** Layout text of the split layout and of the full layout. */
static constexpr auto splitLayoutKey = "graph_layout_split";
static constexpr auto fullLayoutKey = "graph_layout_full";
/** 1 = new instances start from the default layout instead of the stored one. */
static constexpr auto newInstanceLayoutKey = "new_instance_layout";

/** The shared file as it stands, with this process's changes not yet written applied, for reading
    (the caller owns it; it never saves). */
std::unique_ptr<juce::PropertiesFile> open();

/** Sets a key; returns at once, the write follows in order. */
void setValue (const juce::String& key, const juce::var& value);

/** Removes the two stored layouts; returns at once, the write follows in order. */
void removeStoredLayouts();

/** true exactly when new_instance_layout reads as the integer 1 (absent reads as 0). */
bool newInstancesUseDefaultLayout();

/** Writes new_instance_layout as 1 or 0; returns at once, the write follows in order. */
void setNewInstancesUseDefaultLayout (bool useDefault);

/** True while a change made in this process is not yet on disk. */
bool hasPendingWrites();

/** Waits (at most timeoutMs) until every change made so far is on disk; true when it is. Blocks:
    for tests and shutdown paths only. */
bool waitForPendingWrites (int timeoutMs);

/** After this process's waiting changes are written, under the file's lock and on the calling
    thread: opens the file, lets change edit it, saves it when that changed anything. false when
    the file could not be written. Blocks for as long as another process holds the lock (up to
    the writer's limit): for helper programs and tests, never the message thread. */
bool updateNow (const std::function<void (juce::PropertiesFile&)>& change);
} // namespace GraphLayoutSettings
