#include "AudioQuietWatch.h"

namespace
{
juce::CriticalSection& watchesLock()
{
    static juce::CriticalSection lock;
    return lock;
}

juce::Array<AudioQuietWatch*>& allWatches()
{
    static juce::Array<AudioQuietWatch*> watches;
    return watches;
}
} // namespace

AudioQuietWatch::AudioQuietWatch (const void* ownerToUse)
    : juce::Thread ("QuietWatch")
    , owner (ownerToUse)
{
    if (owner != nullptr)
    {
        const juce::ScopedLock lock (watchesLock());
        allWatches().add (this);
    }
    startThread (juce::Thread::Priority::low);
}

AudioQuietWatch* AudioQuietWatch::findFor (const void* ownerToFind)
{
    const juce::ScopedLock lock (watchesLock());
    for (auto* watch : allWatches())
        if (watch->owner == ownerToFind)
            return watch;
    return nullptr;
}

AudioQuietWatch::~AudioQuietWatch()
{
    {
        const juce::ScopedLock lock (watchesLock());
        allWatches().removeFirstMatchingValue (this);
    }
    signalThreadShouldExit();
    bumpWakes();
    stopThread (2000);
    cancelPendingUpdate();
}

bool AudioQuietWatch::countSound (float inputPeak, float outputPeak) noexcept
{
    // Written so that a NaN peak counts as sound.
    if (inputPeak <= silenceLevel && outputPeak <= silenceLevel)
        return false;

    soundCount.fetch_add (1);
    return true;
}

void AudioQuietWatch::wakeArmed() noexcept
{
    if (armed.load() && armed.exchange (false))
        bumpWakes();
}

void AudioQuietWatch::requestWake() noexcept
{
    armed.store (false);
    bumpWakes();
}

bool AudioQuietWatch::armWake (std::uint32_t seenSoundCount) noexcept
{
    // Both sides use sequentially consistent order: either the audio thread sees the flag raised
    // (and wakes), or this sees the count it moved. A refused arm leaves the flag raised: lowering
    // it could land between the audio thread's count and its look at the flag, and a sleeper that
    // armed in time would never be woken. The flag left up costs one wake nobody needs.
    armed.store (true);
    return soundCount.load() == seenSoundCount;
}

void AudioQuietWatch::bumpWakes() noexcept
{
    wakes.fetch_add (1);
    wakes.notify_all();
}

void AudioQuietWatch::run()
{
    // From zero, not from the counter's value when the thread gets going: a wake made while it
    // was starting is handed over too.
    std::uint32_t handed = 0;
    while (!threadShouldExit())
    {
        wakes.wait (handed);
        if (threadShouldExit())
            break;
        handed = wakes.load();
        triggerAsyncUpdate();
    }
}

void AudioQuietWatch::handleAsyncUpdate()
{
    listeners.call ([] (Listener& l)
                    { l.audioWoke(); });
}
