#pragma once

// The machine-wide record (migrations.json), log (migrations.log) and lock (migrations.lock) of
// migration runs, shared by every deliverable on the machine. Message thread; processes
// coordinate only through the lock file.

#include "migration/MigrationStore.h"

#include <juce_core/juce_core.h>

namespace Migration
{
/** The "state" folder inside the maker folder's "shared" folder; created when missing. */
juce::File getSharedStateDirectory();

class FileStore : public Store
{
public:
    using Clock = std::function<juce::Time()>;

    /** Touches no file. The clock defaults to the system time; tests inject their own. */
    explicit FileStore (const juce::String& productName, Clock clock = {});
    ~FileStore() override;

    bool isCompleted (const std::string& id) override;
    void markCompleted (const std::string& id, const Result& result) override;
    void appendLog (const std::string& text) override;
    bool tryAcquireLock() override;
    void releaseLock() override;

    /** Local time with milliseconds and UTC offset, e.g. 2026-10-05T14:03:07.123+02:00. */
    static juce::String formatTimestamp (juce::Time time);

    /** A lock file older than this is taken to be left behind by a process that died. */
    static constexpr juce::int64 staleLockAgeMs = 10 * 60 * 1000;

private:
    juce::Time now() const;

    juce::String productName;
    Clock clock;
    juce::String heldLockText; // the lock file's bytes while this store holds it, else empty

    JUCE_DECLARE_NON_COPYABLE (FileStore)
};
} // namespace Migration
