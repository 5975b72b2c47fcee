// The quiet watch and the workers that sleep on it: silent blocks never wake anyone, the first
// block with sound after an arm wakes every sleeper once, an arm made after sound it did not see
// is refused, a change made off the message thread wakes the listeners; and the hub's five threads
// stop waking in steady silence, wake with the first sound and still stop when asked.

#include "analysis/AudioQuietWatch.h"
#include "analysis/MeteringRing.h"
#include "analysis/VisualizationHub.h"
#include "analysis/WaveformRing.h"
#include "support/MessagePump.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cmath>
#include <limits>
#include <memory>
#include <thread>
#include <vector>

namespace
{
struct CountingListener : AudioQuietWatch::Listener
{
    void audioWoke() override { ++wakes; }
    int wakes = 0;
};
} // namespace

TEST (AudioQuietWatch, OnlyTheFirstSoundAfterAnArmWakesAndStaleArmsAreRefused)
{
    AudioQuietWatch watch;
    CountingListener listener;
    watch.addListener (&listener);

    // Silence, or levels below the floor of every display, is no sound.
    for (const auto level : { 0.0f, AudioQuietWatch::silenceLevel, -1.0f })
        watch.noteBlock (level, level);
    EXPECT_EQ (watch.getSoundCount(), 0u);

    const auto seen = watch.getSoundCount();
    const auto wakesBefore = watch.getWakeCount();
    ASSERT_TRUE (watch.armWake (seen));
    watch.noteBlock (0.0f, 0.0f);
    EXPECT_EQ (watch.getWakeCount(), wakesBefore) << "silence after the arm wakes nobody";

    watch.noteBlock (0.0f, 0.25f); // sound on the output alone is sound
    watch.noteBlock (0.5f, 0.0f);
    EXPECT_EQ (watch.getSoundCount(), 2u);
    EXPECT_EQ (watch.getWakeCount(), wakesBefore + 1) << "one wake for the first sound, none for the next";
    ASSERT_TRUE (pumpMessagesUntil ([&]
                                    { return listener.wakes == 1; }));

    // An arm from a sleeper that last looked before the newest sound is refused: it stays awake.
    // The refused arm still leaves the watch armed (taking the flag down could take away an arm
    // made in time: see the test below), so the next sound wakes exactly once more.
    EXPECT_FALSE (watch.armWake (seen));
    watch.noteBlock (1.0f, 1.0f);
    const auto wakesAfterRefusal = watch.getWakeCount();
    EXPECT_EQ (wakesAfterRefusal, wakesBefore + 2) << "the sound after a refused arm wakes once";

    // A peak that is not a number counts as sound.
    ASSERT_TRUE (watch.armWake (watch.getSoundCount()));
    watch.noteBlock (std::numeric_limits<float>::quiet_NaN(), 0.0f);
    EXPECT_EQ (watch.getWakeCount(), wakesAfterRefusal + 1);

    // A change made on another thread wakes the listeners without sound.
    const auto heard = listener.wakes;
    std::thread ([&watch]
                 { watch.requestWake(); })
        .join();
    ASSERT_TRUE (pumpMessagesUntil ([&]
                                    { return listener.wakes > heard; }));
    watch.removeListener (&listener);
}

TEST (AudioQuietWatch, ARefusedArmBetweenTheAudioThreadsTwoStepsTakesNoWakeAway)
{
    // The audio thread counts a sound block, then looks whether anyone armed. A sleeper that armed
    // before the count must be woken even when another one's arm, refused because it came after
    // the count, falls between the two steps.
    AudioQuietWatch watch;
    const auto seen = watch.getSoundCount();
    ASSERT_TRUE (watch.armWake (seen)) << "the first sleeper arms in time";
    const auto wakes = watch.getWakeCount();

    ASSERT_TRUE (watch.countSound (0.5f, 0.5f));
    EXPECT_FALSE (watch.armWake (seen)) << "the second arms after the count: refused";
    watch.wakeArmed();
    EXPECT_EQ (watch.getWakeCount(), wakes + 1) << "the first sleeper is woken";

    // Silence is not counted, and with the flag taken down by that wake, more sound wakes nobody.
    EXPECT_FALSE (watch.countSound (0.0f, AudioQuietWatch::silenceLevel));
    ASSERT_TRUE (watch.countSound (0.5f, 0.0f));
    watch.wakeArmed();
    EXPECT_EQ (watch.getWakeCount(), wakes + 1);
}

TEST (AudioQuietWatch, FindsTheWatchOfItsOwnerOnly)
{
    int ownerA = 0, ownerB = 0;
    AudioQuietWatch a (&ownerA);
    {
        AudioQuietWatch b (&ownerB);
        EXPECT_EQ (AudioQuietWatch::findFor (&ownerA), &a);
        EXPECT_EQ (AudioQuietWatch::findFor (&ownerB), &b);
    }
    EXPECT_EQ (AudioQuietWatch::findFor (&ownerB), nullptr) << "a destroyed watch is not found";
    EXPECT_EQ (AudioQuietWatch::findFor (nullptr), nullptr) << "a watch without an owner is never found";
}

namespace
{
/** A hub on rings of its own, fed block by block from a thread as an audio device would. The
    rings are large: make it on the heap. */
struct FedHub
{
    AudioQuietWatch watch;
    MeteringRing meteringRing;
    WaveformRing waveformRing;
    VisualizationHub hub;
    std::atomic<float> level{ 0.0f };
    std::atomic<bool> feeding{ true };
    std::atomic<int> blocksFed{ 0 };
    std::thread feeder;

    FedHub()
    {
        hub.setRings (&meteringRing, &waveformRing);
        hub.setQuietWatch (&watch);
        hub.prepare (48000.0);
        feeder = std::thread ([this]
                              {
            std::uint64_t index = 0;
            while (feeding.load())
            {
                const auto x = level.load();
                for (int i = 0; i < 480; ++i, ++index)
                {
                    const auto s = x * std::sin (0.05f * (float) index);
                    meteringRing.write (s, s, s, s, 1.0f, 1.0f);
                    waveformRing.write (s, s, s, s, 1.0f, 1.0f, index);
                    hub.pushPolarSample (s, s);
                }
                watch.noteBlock (x, x);
                ++blocksFed;
                std::this_thread::sleep_for (std::chrono::milliseconds (10));
            } });
    }

    ~FedHub()
    {
        feeding = false;
        feeder.join();
        hub.stop();
    }

    std::vector<const QuietWorkerRest*> rests()
    {
        return { &hub.getPolarThread().rest, &hub.getMeteringThread (0)->rest, &hub.getMeteringThread (1)->rest, &hub.getWaveformThread (0)->rest, &hub.getWaveformThread (1)->rest };
    }

    std::vector<int> passes()
    {
        std::vector<int> counts;
        for (auto* rest : rests())
            counts.push_back (rest->getPassCount());
        return counts;
    }
};
} // namespace

TEST (AudioQuietWatch, TheHubThreadsSleepInSteadySilenceAndWakeWithTheFirstSound)
{
    const auto owned = std::make_unique<FedHub>();
    auto& fed = *owned;
    fed.level = 0.5f;
    ASSERT_TRUE (pumpMessagesUntil ([&]
                                    { return fed.hub.getDisplayRecord().meteringB.values[MeteringDisplayBlock::peakInputLeft].load() > -20.0f; }));

    // Silence: once every value rests, each thread goes to sleep.
    fed.level = 0.0f;
    ASSERT_TRUE (pumpMessagesUntil ([&]
                                    {
        for (auto* rest : fed.rests())
            if (rest->getSleepCount() < 1)
                return false;
        return true; }));
    EXPECT_EQ (fed.hub.getDisplayRecord().meteringB.values[MeteringDisplayBlock::peakInputLeft].load(), MeteringDisplayBlock::levelFloor) << "asleep only at the floor";

    // More silence, counted in blocks fed (many times the passes an awake thread makes in that
    // time): no block asks for a wake, and a thread asleep on the watch makes no pass until one
    // does.
    const auto asleep = fed.passes();
    const auto wakes = fed.watch.getWakeCount();
    const auto fedBefore = fed.blocksFed.load();
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds (60);
    while (fed.blocksFed.load() < fedBefore + 30 && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for (std::chrono::milliseconds (1));
    ASSERT_GE (fed.blocksFed.load(), fedBefore + 30);
    EXPECT_EQ (fed.watch.getWakeCount(), wakes);
    EXPECT_EQ (fed.passes(), asleep);

    // The first sound wakes every thread, and the meter values follow it.
    fed.level = 0.5f;
    ASSERT_TRUE (pumpMessagesUntil ([&]
                                    {
        const auto now = fed.passes();
        for (size_t i = 0; i < now.size(); ++i)
            if (now[i] <= asleep[i])
                return false;
        return fed.hub.getDisplayRecord().meteringB.values[MeteringDisplayBlock::peakInputLeft].load() > -20.0f; }));
    // Leaving the scope stops the hub while its threads may be asleep again: it must return.
}
