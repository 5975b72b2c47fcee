#pragma once

// A short exclusive lock that several processes (and several threads of one process) take on one
// lock file before they read, change and write a shared file. The system drops it when its holder
// dies, so it never goes stale; a holder that has stopped delays others by at most the wait limit.
// Any thread; not re-entrant.

#include <juce_core/juce_core.h>

#include <functional>

class AdvisoryFileLock
{
public:
    /** Waits up to waitLimitMs for the lock on lockFile (created when missing). purpose names the
        system-wide lock where the platform has no file locks. keepWaiting, when given, is asked
        while waiting; false gives up early (as when the limit passes). */
    AdvisoryFileLock (const juce::File& lockFile,
                      const juce::String& purpose,
                      int waitLimitMs,
                      const std::function<bool()>& keepWaiting = nullptr);
    ~AdvisoryFileLock();

    /** false when the wait limit passed or the lock file could not be opened. */
    bool isHeld() const noexcept { return held; }

private:
    bool held = false;
#if JUCE_WINDOWS
    std::unique_ptr<juce::InterProcessLock> interProcessLock;
#else
    int fd = -1;
#endif

    JUCE_DECLARE_NON_COPYABLE (AdvisoryFileLock)
};
