#include "processor/GraphLayoutSettings.h"

#include "processor/AdvisoryFileLock.h"
#include "processor/DataFolders.h"

namespace GraphLayoutSettings
{
namespace
{
    // Holders only read and rewrite a small file, but on a loaded machine a waiter polling the lock
    // can miss its brief free moments for a while when another process writes again and again.
    // Past this wait the holder has stopped (a process halted in a debugger, say), and the write
    // goes ahead unlocked rather than being lost.
    constexpr int graphLayoutLockWaitMs = 10000;
} // namespace

std::unique_ptr<juce::PropertiesFile> open()
{
    return std::make_unique<juce::PropertiesFile> (getGraphLayoutSettingsFile(), getSettingsFileOptions());
}

bool update (const std::function<void (juce::PropertiesFile&)>& change)
{
    const auto file = getGraphLayoutSettingsFile();
    const AdvisoryFileLock lock (file.getSiblingFile ("." + file.getFileName() + ".lock"), "graph-layout-settings", graphLayoutLockWaitMs);

    // Opened, changed, saved and closed (its destructor could save too) while the lock is held.
    auto settings = open();
    change (*settings);
    const bool saved = !settings->needsToBeSaved() || settings->save();
    settings.reset();
    return saved;
}

bool removeStoredLayouts()
{
    return update ([] (juce::PropertiesFile& settings)
                   {
                       settings.removeValue (fullLayoutKey);
                       settings.removeValue (splitLayoutKey); });
}

bool newInstancesUseDefaultLayout()
{
    return open()->getIntValue (newInstanceLayoutKey, 0) == 1;
}

bool setNewInstancesUseDefaultLayout (bool useDefault)
{
    return update ([useDefault] (juce::PropertiesFile& settings)
                   { settings.setValue (newInstanceLayoutKey, useDefault ? 1 : 0); });
}
} // namespace GraphLayoutSettings
