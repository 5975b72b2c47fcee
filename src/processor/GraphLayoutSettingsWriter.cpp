#include "processor/GraphLayoutSettingsWriter.h"

#include "processor/AdvisoryFileLock.h"
#include "processor/DataFolders.h"

namespace
{
void applySettingsChange (juce::PropertiesFile& settings, const GraphLayoutSettingsWriter::Change& change)
{
    if (change.remove)
        settings.removeValue (change.key);
    else
        settings.setValue (change.key, change.value);
}
} // namespace

GraphLayoutSettingsWriter::GraphLayoutSettingsWriter()
    : juce::Thread ("LayoutSettings")
{
    allWritten.signal();
    startThread();
}

GraphLayoutSettingsWriter::~GraphLayoutSettingsWriter()
{
    // From here on a held lock is waited for only briefly; the worker writes what is left first.
    shutdownStartedAt = juce::jmax ((juce::uint32) 1, juce::Time::getMillisecondCounter());
    signalThreadShouldExit();
    workArrived.signal();
    waitForThreadToExit (-1);

    // Anything the worker could not take (it never ran) is written here.
    while (writeNextBatch())
    {
    }
    clearSingletonInstance();
}

void GraphLayoutSettingsWriter::write (const juce::File& settingsFile, std::vector<Change> changes)
{
    if (changes.empty())
        return;

    {
        const juce::ScopedLock sl (lock);
        for (auto& change : changes)
            pending.push_back ({ settingsFile, std::move (change) });
        allWritten.reset();
    }
    workArrived.signal();
}

void GraphLayoutSettingsWriter::applyPendingTo (const juce::File& settingsFile, juce::PropertiesFile& settings) const
{
    const juce::ScopedLock sl (lock);
    for (const auto& entry : pending)
        if (entry.file == settingsFile)
            applySettingsChange (settings, entry.change);
}

bool GraphLayoutSettingsWriter::hasPendingChanges() const
{
    const juce::ScopedLock sl (lock);
    return !pending.empty();
}

bool GraphLayoutSettingsWriter::waitUntilWritten (int timeoutMs) const
{
    return allWritten.wait ((double) timeoutMs);
}

void GraphLayoutSettingsWriter::run()
{
    for (;;)
    {
        while (writeNextBatch())
        {
        }

        if (threadShouldExit() && !hasPendingChanges())
            return;
        if (!threadShouldExit())
            workArrived.wait (-1);
    }
}

bool GraphLayoutSettingsWriter::writeNextBatch()
{
    // The oldest changes of one file, taken in order; they stay visible to readers until saved.
    juce::File file;
    std::vector<Change> batch;
    {
        const juce::ScopedLock sl (lock);
        if (pending.empty())
            return false;

        file = pending.front().file;
        for (const auto& entry : pending)
        {
            if (entry.file != file)
                break;
            batch.push_back (entry.change);
        }
    }

    const auto keepWaiting = [this]
    {
        const auto started = shutdownStartedAt.load();
        return started == 0 || juce::Time::getMillisecondCounter() - started < (juce::uint32) shutdownLockWaitMs;
    };

    // A failed save is not reported: every instance's own state still holds its layouts.
    writeLocked (file, [&batch] (juce::PropertiesFile& settings)
                 {
                     for (const auto& change : batch)
                         applySettingsChange (settings, change); },
                 keepWaiting,
                 holderWaitLimitMs.load());

    const juce::ScopedLock sl (lock);
    for (size_t i = 0; i < batch.size() && !pending.empty(); ++i)
        pending.pop_front();
    if (pending.empty())
        allWritten.signal();
    return true;
}

bool GraphLayoutSettingsWriter::writeLocked (const juce::File& settingsFile,
                                             const std::function<void (juce::PropertiesFile&)>& change,
                                             const std::function<bool()>& keepWaiting,
                                             int waitLimitMs)
{
    const AdvisoryFileLock held (lockFileFor (settingsFile), "graph-layout-settings", waitLimitMs, keepWaiting);

    // Opened, changed, saved and closed (its destructor could save too) while the lock is held.
    // Saved here, not by the file's own timer: this may run on any thread.
    auto options = getSettingsFileOptionsFor (settingsFile);
    options.millisecondsBeforeSaving = -1;
    auto settings = std::make_unique<juce::PropertiesFile> (settingsFile, options);
    change (*settings);
    const bool saved = !settings->needsToBeSaved() || settings->save();
    settings.reset();
    return saved;
}

juce::File GraphLayoutSettingsWriter::lockFileFor (const juce::File& settingsFile)
{
    return settingsFile.getSiblingFile ("." + settingsFile.getFileName() + ".lock");
}
