#include "processor/AdvisoryFileLock.h"

#if !JUCE_WINDOWS
#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>
#endif

namespace
{
// How often a waiter looks at the lock (and asks whether to go on waiting).
constexpr int advisoryLockPollMs = 1;
#if JUCE_WINDOWS
constexpr int advisoryLockSliceMs = 20;
#endif
} // namespace

AdvisoryFileLock::AdvisoryFileLock (const juce::File& lockFile,
                                    const juce::String& purpose,
                                    int waitLimitMs,
                                    const std::function<bool()>& keepWaiting)
{
    const auto deadline = juce::Time::getMillisecondCounter() + (juce::uint32) juce::jmax (0, waitLimitMs);
    const auto mayWait = [&]
    { return juce::Time::getMillisecondCounter() < deadline && (keepWaiting == nullptr || keepWaiting()); };

#if JUCE_WINDOWS
    interProcessLock = std::make_unique<juce::InterProcessLock> ("TrueformEQ-" + purpose + "-" + juce::String::toHexString (lockFile.getFullPathName().hashCode64()));
    // Waited for in slices, so that keepWaiting is asked now and then.
    while (!(held = interProcessLock->enter (juce::jmin (advisoryLockSliceMs, juce::jmax (0, waitLimitMs)))) && mayWait())
    {
    }
#else
    juce::ignoreUnused (purpose);
    // flock belongs to the open file description, so a second descriptor in this same process
    // waits as another process would.
    fd = ::open (lockFile.getFullPathName().toRawUTF8(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
    if (fd < 0)
        return;

    while (!(held = ::flock (fd, LOCK_EX | LOCK_NB) == 0) && (errno == EWOULDBLOCK || errno == EINTR) && mayWait())
        juce::Thread::sleep (advisoryLockPollMs);
#endif
}

AdvisoryFileLock::~AdvisoryFileLock()
{
#if JUCE_WINDOWS
    if (held)
        interProcessLock->exit();
#else
    if (fd >= 0)
        ::close (fd); // releases the flock
#endif
}
