/*
 * Reads and changes the shared layout settings without making ordinary callers wait for the file's
 * lock. Changes are handed to the process's writer, and a read lays the changes still queued there
 * over what is on disk. Reads and waits use the writer only if it already exists, so they do not
 * start its thread.
 */
#include "processor/GraphLayoutSettings.h"

#include "processor/DataFolders.h"
#include "processor/GraphLayoutSettingsWriter.h"

namespace GraphLayoutSettings
{
namespace
{
    void writeLater (std::vector<GraphLayoutSettingsWriter::Change> changes)
    {
        const auto file = getGraphLayoutSettingsFile();
        if (auto* writer = GraphLayoutSettingsWriter::getInstance())
            writer->write (file, std::move (changes));
    }
} // namespace

std::unique_ptr<juce::PropertiesFile> open()
{
    const auto file = getGraphLayoutSettingsFile();
    auto options = getSettingsFileOptionsFor (file);
    // This copy contains changes the writer has yet to save; saving it from here would write the
    // file outside the lock.
    options.doNotSave = true;
    options.millisecondsBeforeSaving = -1;
    auto settings = std::make_unique<juce::PropertiesFile> (file, options);

    if (auto* writer = GraphLayoutSettingsWriter::getInstanceWithoutCreating())
        writer->applyPendingTo (file, *settings);
    return settings;
}

void setValue (const juce::String& key, const juce::var& value)
{
    writeLater ({ { key, value, false } });
}

void removeStoredLayouts()
{
    // Both removals go in one call, so they are queued together with no other change between them.
    writeLater ({ { fullLayoutKey, {}, true }, { splitLayoutKey, {}, true } });
}

bool newInstancesUseDefaultLayout()
{
    return open()->getIntValue (newInstanceLayoutKey, 0) == 1;
}

void setNewInstancesUseDefaultLayout (bool useDefault)
{
    setValue (newInstanceLayoutKey, useDefault ? 1 : 0);
}

bool hasPendingWrites()
{
    auto* writer = GraphLayoutSettingsWriter::getInstanceWithoutCreating();
    return writer != nullptr && writer->hasPendingChanges();
}

bool waitForPendingWrites (int timeoutMs)
{
    auto* writer = GraphLayoutSettingsWriter::getInstanceWithoutCreating();
    // Without a writer nothing is queued, which counts as written.
    return writer == nullptr || writer->waitUntilWritten (timeoutMs);
}

bool updateNow (const std::function<void (juce::PropertiesFile&)>& change)
{
    // After this process's earlier changes, so that the order of writes holds here too.
    waitForPendingWrites (-1);
    return GraphLayoutSettingsWriter::writeLocked (getGraphLayoutSettingsFile(), change);
}
} // namespace GraphLayoutSettings
