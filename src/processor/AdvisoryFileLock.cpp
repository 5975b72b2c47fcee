#include "processor/AdvisoryFileLock.h"

#if !JUCE_WINDOWS
#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>
#endif

AdvisoryFileLock::AdvisoryFileLock (const juce::File& lockFile, const juce::String& purpose, int waitLimitMs)
{
#if JUCE_WINDOWS
    interProcessLock = std::make_unique<juce::InterProcessLock> ("TrueformEQ-" + purpose + "-" + juce::String::toHexString (lockFile.getFullPathName().hashCode64()));
    held = interProcessLock->enter (waitLimitMs);
#else
    juce::ignoreUnused (purpose);
    // flock belongs to the open file description, so a second descriptor in this same process
    // waits as another process would.
    fd = ::open (lockFile.getFullPathName().toRawUTF8(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
    if (fd < 0)
        return;

    const auto deadline = juce::Time::getMillisecondCounter() + (juce::uint32) juce::jmax (0, waitLimitMs);
    while (!(held = ::flock (fd, LOCK_EX | LOCK_NB) == 0) && (errno == EWOULDBLOCK || errno == EINTR)
           && juce::Time::getMillisecondCounter() < deadline)
        juce::Thread::sleep (1);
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
