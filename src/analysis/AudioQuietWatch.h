#pragma once

// Tells the interface when the audio has nothing to show, so that views and workers whose picture
// cannot change in silence may stop ticking, and wakes them when sound comes back or a change made
// off the message thread waits for them.
//
// The audio thread reports each block's input and output peaks; a block with a sample above the
// silence level counts as sound. A sleeper arms the watch after it last saw the count of sound
// blocks, and the first sound block after that bumps a wake counter and notifies it (an atomic
// wait, no lock and no allocation on the audio thread). A thread of the watch, asleep on that
// counter, hands each wake to the message thread, where the listeners hear of it; workers may wait
// on the counter themselves.

#include <juce_events/juce_events.h>

#include <atomic>
#include <cstdint>

class AudioQuietWatch : private juce::Thread, private juce::AsyncUpdater
{
public:
    /** Far below the floor of every meter and analyser (-160 dBFS). */
    static constexpr float silenceLevel = 1.0e-8f;

    /** Whether one sample is silence as the watch counts it (a NaN is sound). */
    static bool isQuietSample (float x) noexcept { return x <= silenceLevel && x >= -silenceLevel; }

    /** Hears on the message thread that sound came back or a change waits. */
    struct Listener
    {
        virtual ~Listener() = default;
        virtual void audioWoke() = 0;
    };

    /** owner: what findFor finds the watch by (the processor that reports its blocks), or none. */
    explicit AudioQuietWatch (const void* owner = nullptr);
    ~AudioQuietWatch() override;

    /** The watch made for owner, or null: for components that know only the processor's
        parameter tree. */
    static AudioQuietWatch* findFor (const void* owner);

    /** Audio thread, once per block, with the block's input and output peaks: counts the block
        when it carries sound, then wakes whoever armed. */
    void noteBlock (float inputPeak, float outputPeak) noexcept
    {
        if (countSound (inputPeak, outputPeak))
            wakeArmed();
    }

    /** The two steps of noteBlock, in this order; public so that tests can put an arm between
        them. countSound returns whether the block carried sound (and counted it). */
    bool countSound (float inputPeak, float outputPeak) noexcept;
    void wakeArmed() noexcept;

    /** Any thread, lock-free: wakes every sleeper and tells the listeners (something they show
        changed off the message thread). */
    void requestWake() noexcept;

    /** The number of blocks with sound so far (any thread). */
    std::uint32_t getSoundCount() const noexcept { return soundCount.load(); }

    /** Asks for a wake at the next block with sound. Returns false when sound came after the count
        the caller last saw: the caller stays awake. A refused arm leaves the watch armed, so that
        it never takes away an arm that another sleeper made; the cost is that the next sound
        wakes everyone once more, a wake nobody needs. */
    bool armWake (std::uint32_t seenSoundCount) noexcept;

    /** For workers: the wake counter, and a wait that returns once it moved past seenWakes. */
    std::uint32_t getWakeCount() const noexcept { return wakes.load(); }
    void waitForWake (std::uint32_t seenWakes) const noexcept { wakes.wait (seenWakes); }

    /** Message thread. */
    void addListener (Listener* listener) { listeners.add (listener); }
    void removeListener (Listener* listener) { listeners.remove (listener); }

    /** Tells the listeners now, as a handed-over wake does (message thread; for tests). */
    void deliverWake() { handleAsyncUpdate(); }

private:
    void run() override;
    void handleAsyncUpdate() override;
    void bumpWakes() noexcept;

    const void* const owner;
    std::atomic<std::uint32_t> soundCount{ 0 };
    std::atomic<bool> armed{ false };
    std::atomic<std::uint32_t> wakes{ 0 };
    juce::ListenerList<Listener> listeners;

    JUCE_DECLARE_NON_COPYABLE (AudioQuietWatch)
};
