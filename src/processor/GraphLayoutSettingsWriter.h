#pragma once

// Writes the shared settings file "graph_layout.settings" on a worker thread of its own, so that no
// caller waits for the lock another process may be holding on it. Changes are written in the order
// they were made (the last change of a key wins), several waiting changes in one locked
// open-change-save; until a change is on disk, this process's readers see it as if it were
// (applyPendingTo). One per process, made on first use and deleted with the framework's other
// shutdown-time objects: its destruction writes what is still waiting, waiting for another
// process's lock only briefly (then writing without it, as a writer does once a holder has
// stalled). Any thread.

#include <juce_data_structures/juce_data_structures.h>
#include <juce_events/juce_events.h>

#include <atomic>
#include <deque>
#include <functional>
#include <vector>

class GraphLayoutSettingsWriter : private juce::DeletedAtShutdown,
                                  private juce::Thread
{
public:
    /** One change of one key: set it to value, or remove it. */
    struct Change
    {
        juce::String key;
        juce::var value;
        bool remove = false;
    };

    // The framework's singleton: getInstance makes the writer on first use (any thread),
    // getInstanceWithoutCreating never does, deleteInstance writes what is waiting and deletes it.
    JUCE_DECLARE_SINGLETON_INLINE (GraphLayoutSettingsWriter, false)

    GraphLayoutSettingsWriter();
    ~GraphLayoutSettingsWriter() override;

    /** Queues changes of the settings file and returns at once; the worker writes them. */
    void write (const juce::File& settingsFile, std::vector<Change> changes);

    /** Applies, in order, the changes of that file not yet on disk (to a copy opened for reading). */
    void applyPendingTo (const juce::File& settingsFile, juce::PropertiesFile& settings) const;

    /** How long this writer waits for another process's lock before it writes without it (at
        first lockWaitMs). A test that holds the lock itself raises it, so that what it checks
        while holding cannot depend on how fast the machine reaches the check. */
    void setHolderWaitLimit (int milliseconds) noexcept { holderWaitLimitMs = milliseconds; }

    /** True while a change waits or is being written. */
    bool hasPendingChanges() const;

    /** Waits (at most timeoutMs; -1 without limit) until every change made so far is written.
        True when none is left. Blocks: for shutdown paths and tests, never the message thread of a
        running editor. */
    bool waitUntilWritten (int timeoutMs) const;

    /** Under the file's lock (waiting up to the limit, and while keepWaiting answers true; past
        that, without the lock rather than losing the change): opens the file, lets change edit it,
        saves it when that changed anything, closes it. false when the file could not be written.
        Blocks the calling thread. */
    static bool writeLocked (const juce::File& settingsFile,
                             const std::function<void (juce::PropertiesFile&)>& change,
                             const std::function<bool()>& keepWaiting = nullptr,
                             int waitLimitMs = lockWaitMs);

    /** The lock file every process takes before it rewrites the settings file. */
    static juce::File lockFileFor (const juce::File& settingsFile);

    /** How long a writer waits for another process's lock before it writes without it: past this
        the holder has stopped (halted in a debugger, say). Holders only read and rewrite a small
        file, but on a loaded machine a waiter polling the lock can miss its brief free moments for
        a while when another process writes again and again. */
    static constexpr int lockWaitMs = 10000;

    /** The same limit while the writer is being deleted (the framework shutting down). */
    static constexpr int shutdownLockWaitMs = 1000;

private:
    struct Pending
    {
        juce::File file;
        Change change;
    };

    void run() override;
    bool writeNextBatch();

    mutable juce::CriticalSection lock;
    std::deque<Pending> pending; // oldest first; an entry leaves only once it is on disk
    juce::WaitableEvent workArrived;
    mutable juce::WaitableEvent allWritten{ true };
    std::atomic<juce::uint32> shutdownStartedAt{ 0 };
    std::atomic<int> holderWaitLimitMs{ lockWaitMs };

    JUCE_DECLARE_NON_COPYABLE (GraphLayoutSettingsWriter)
};
