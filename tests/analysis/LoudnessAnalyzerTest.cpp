#include <gtest/gtest.h>

#include "analysis/LoudnessAnalyzer.h"
#include "analysis/LoudnessMeterValues.h"

#include <atomic>
#include <chrono>
#include <cmath>
#include <limits>
#include <memory>
#include <system_error>
#include <thread>
#include <vector>

namespace
{
// Worker starter that starts nothing: the test drives processPending by hand.
std::unique_ptr<std::thread> noWorker (std::function<void()>)
{
    return nullptr;
}

std::vector<float> sine (double freq, double rate, int frames, double amplitude = 1.0)
{
    std::vector<float> x ((size_t) frames);
    for (int i = 0; i < frames; ++i)
        x[(size_t) i] = (float) (amplitude * std::sin (2.0 * M_PI * freq * i / rate));
    return x;
}

// Pushes a long signal in blocks the FIFO can take, letting the (manual) worker run after each.
void pushAll (LoudnessAnalyzer& a, const std::vector<float>& x, bool runWorker = true)
{
    for (size_t start = 0; start < x.size(); start += 4096)
    {
        a.pushBlock (x.data() + start, x.data() + start, (int) std::min<size_t> (4096, x.size() - start));
        if (runWorker)
            a.processPending();
    }
}

void expectResetValues (const LoudnessAnalyzer& a)
{
    EXPECT_EQ (a.getMomentary(), -60.0f);
    EXPECT_EQ (a.getShortTerm(), -60.0f);
    EXPECT_EQ (a.getIntegrated(), -60.0f);
    EXPECT_EQ (a.getLoudnessRange(), 0.0f);
    EXPECT_EQ (a.getTruePeakLeft(), -100.0f);
    EXPECT_EQ (a.getTruePeakRight(), -100.0f);
}
} // namespace

TEST (LoudnessAnalyzer, WorkerThatCannotStartThrowsNothingAndKeepsResetValues)
{
    LoudnessAnalyzer analyser ([] (std::function<void()>) -> std::unique_ptr<std::thread>
                               { throw std::system_error (std::make_error_code (std::errc::resource_unavailable_try_again)); });
    EXPECT_NO_THROW (analyser.prepare (48000.0, 512));
    EXPECT_FALSE (analyser.isWorkerRunning());
    expectResetValues (analyser);
}

TEST (LoudnessAnalyzer, HighRateProgrammeLosesNoBlocks)
{
    // 10 s at 192 kHz pushed in 10-ms blocks with one worker wake-up per block, as a worker that
    // oversleeps its 2-ms period would see it: every block must be measured.
    constexpr double rate = 192000.0;
    constexpr int block = 1920;
    LoudnessAnalyzer analyser (noWorker);
    analyser.prepare (rate, block);
    const auto x = sine (997.0, rate, (int) rate * 10, 0.5);

    LoudnessMeterCore reference;
    reference.initialise();
    reference.setSampleRate (rate);
    std::vector<double> l, r;

    for (size_t start = 0; start + block <= x.size(); start += block)
    {
        const auto before = analyser.getQueuedFrames();
        analyser.pushBlock (x.data() + start, x.data() + start, block);
        ASSERT_EQ (analyser.getQueuedFrames(), before + block) << "block dropped at " << start;
        analyser.processPending();
        ASSERT_LT (analyser.getQueuedFrames(), LoudnessAnalyzer::chunkFrames);
    }
    // The reference sees the same 512-frame chunks.
    const auto measured = (x.size() / block * block) / 512 * 512;
    for (size_t start = 0; start < measured; start += 512)
    {
        l.assign (x.begin() + (long) start, x.begin() + (long) start + 512);
        reference.step (l.data(), l.data(), 512);
    }
    EXPECT_EQ (analyser.getIntegrated(), (float) reference.getIntegratedLoudness());
    EXPECT_NEAR (analyser.getIntegrated(), -6.02f, 0.02f);
}

TEST (LoudnessAnalyzer, FifoAcceptsOnlyWhatLeavesOneFloatFree)
{
    LoudnessAnalyzer analyser (noWorker);
    analyser.prepare (48000.0, 512);
    std::vector<float> x (47999, 0.25f);

    // 47,999 frames (95,998 floats) fit into 96,000 with one float to spare...
    analyser.pushBlock (x.data(), x.data(), 47999);
    EXPECT_EQ (analyser.getQueuedFrames(), 47999);
    // ...and then nothing more, not even one frame (2 floats against 2 free).
    analyser.pushBlock (x.data(), x.data(), 1);
    EXPECT_EQ (analyser.getQueuedFrames(), 47999);

    // Fewer than 512 frames are left after the worker's pass: they wait for the next block.
    analyser.processPending();
    EXPECT_EQ (analyser.getQueuedFrames(), 47999 % 512);
    analyser.pushBlock (x.data(), nullptr, 3000); // null right: mono
    EXPECT_EQ (analyser.getQueuedFrames(), 47999 % 512 + 3000);
}

TEST (LoudnessAnalyzer, PublishesFloorsForSilenceAndKeepsHistoryAcrossPrepare)
{
    LoudnessAnalyzer analyser (noWorker);
    analyser.prepare (48000.0, 512);
    expectResetValues (analyser);

    std::vector<float> silence (512 * 10, 0.0f);
    pushAll (analyser, silence);
    EXPECT_EQ (analyser.getMomentary(), -100.0f);
    EXPECT_EQ (analyser.getIntegrated(), -100.0f);
    EXPECT_EQ (analyser.getTruePeakLeft(), -std::numeric_limits<float>::infinity());

    const auto tone = sine (997.0, 48000.0, 48000 * 2, 0.1);
    pushAll (analyser, tone);
    const auto integrated = analyser.getIntegrated();
    EXPECT_NEAR (integrated, -20.0f, 0.15f); // the onset windows pass the gates too
    EXPECT_NEAR (analyser.getTruePeakRight(), -20.0f, 0.05f);

    // A new prepare clears the results but the integrated measurement goes on.
    analyser.prepare (44100.0, 256);
    expectResetValues (analyser);
    const auto tone44 = sine (997.0, 44100.0, 44100, 0.1);
    pushAll (analyser, tone44);
    EXPECT_NEAR (analyser.getIntegrated(), -20.0f, 0.15f);

    // Stop then prepare starts from nothing.
    analyser.stop();
    EXPECT_FALSE (analyser.isInitialised());
    analyser.prepare (48000.0, 512);
    pushAll (analyser, silence);
    EXPECT_EQ (analyser.getIntegrated(), -100.0f);
}

TEST (LoudnessAnalyzer, ResetWithAndWithoutAWorker)
{
    const auto tone = sine (997.0, 48000.0, 48000, 0.1);

    LoudnessAnalyzer manual (noWorker);
    manual.prepare (48000.0, 512);
    pushAll (manual, tone);
    ASSERT_GT (manual.getIntegrated(), -30.0f);
    manual.pushBlock (tone.data(), tone.data(), 300); // queued, not yet measured
    manual.reset();                                   // no worker: the results at once, the queue at the next push
    expectResetValues (manual);
    manual.pushBlock (tone.data(), tone.data(), 100);
    EXPECT_EQ (manual.getQueuedFrames(), 100);

    // With a worker the reset is handed over and carried out at its next wake-up.
    LoudnessAnalyzer live;
    live.prepare (48000.0, 512);
    pushAll (live, std::vector<float> (tone.begin(), tone.begin() + 40000), false);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds (5);
    while (live.getQueuedFrames() >= 512 && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for (std::chrono::milliseconds (2));
    while (live.getIntegrated() < -30.0f && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for (std::chrono::milliseconds (2));
    ASSERT_NEAR (live.getIntegrated(), -20.0f, 0.1f);
    live.reset();
    while (live.getIntegrated() > -59.0f && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for (std::chrono::milliseconds (2));
    expectResetValues (live);
    live.stop();
}

TEST (LoudnessAnalyzer, ResetWithoutAWorkerLeavesTheQueueToTheAudioThread)
{
    // The audio thread pushes while the interface resets an analyser whose worker failed to
    // start. Only the pushing thread may move the queue: across one of its pushes the queue grows
    // by the block (or stays, when the block does not fit), or holds just that block (a reset came
    // first).
    // Run under ThreadSanitizer too.
    LoudnessAnalyzer analyser ([] (std::function<void()>) -> std::unique_ptr<std::thread>
                               { throw std::system_error (std::make_error_code (std::errc::resource_unavailable_try_again)); });
    analyser.prepare (48000.0, 512);
    ASSERT_FALSE (analyser.isWorkerRunning());

    constexpr int frames = 256;
    const auto tone = sine (997.0, 48000.0, frames, 0.1);
    std::atomic<bool> pushing{ true };
    std::atomic<int> resets{ 0 };
    std::thread interfaceThread ([&]
                                 {
        while (pushing.load())
        {
            analyser.reset();
            resets.fetch_add (1);
            std::this_thread::yield();
        } });

    int unexplained = 0;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds (1);
    while (std::chrono::steady_clock::now() < deadline)
    {
        const int before = analyser.getQueuedFrames();
        analyser.pushBlock (tone.data(), tone.data(), frames);
        const int after = analyser.getQueuedFrames();
        const bool fits = 2 * (before + frames) <= LoudnessAnalyzer::fifoCapacity - 1;
        if (after != frames && after != (fits ? before + frames : before))
            ++unexplained;
    }
    pushing.store (false);
    interfaceThread.join();

    EXPECT_GT (resets.load(), 0);
    EXPECT_EQ (unexplained, 0);
    expectResetValues (analyser);
}

TEST (LoudnessMeterValues, PublicationModes)
{
    LoudnessMeterValues v;
    for (int i = 0; i < LoudnessMeterValues::numValues; ++i)
        EXPECT_EQ (v.get (i), (i % 6 == LoudnessMeterValues::loudnessRange) ? 0.0f : -100.0f) << i;

    v.publishMomentary (-14.0f, -16.0f);
    EXPECT_EQ (v.input (LoudnessMeterValues::momentary), -14.0f);
    EXPECT_EQ (v.output (LoudnessMeterValues::momentary), -16.0f);
    EXPECT_EQ (v.input (LoudnessMeterValues::loudnessRange), 0.0f);
    EXPECT_EQ (v.output (LoudnessMeterValues::integrated), -100.0f);

    LoudnessAnalyzer in (noWorker), out (noWorker);
    in.prepare (48000.0, 512);
    out.prepare (48000.0, 512);
    const auto tone = sine (997.0, 48000.0, 48000, 0.5);
    pushAll (out, tone);
    v.publishAnalysers (in, out);
    EXPECT_EQ (v.input (LoudnessMeterValues::momentary), -60.0f);
    EXPECT_EQ (v.input (LoudnessMeterValues::truePeakLeft), -100.0f);
    EXPECT_EQ (v.output (LoudnessMeterValues::momentary), out.getMomentary());
    EXPECT_EQ (v.output (LoudnessMeterValues::truePeakRight), out.getTruePeakRight());
    EXPECT_NEAR (v.output (LoudnessMeterValues::integrated), -6.02f, 0.05f);
}

TEST (LoudnessAnalyzer, ResetWhileTheHostRestartsTheWorker)
{
    // The interface resets while the host's thread prepares again and again, each time joining
    // one worker and starting the next. The reset must judge by the worker flag, never by the
    // host's pointer to the thread, and never touch the core a worker still uses. Run under
    // ThreadSanitizer too: a race here shows only there.
    LoudnessAnalyzer analyser;
    analyser.prepare (48000.0, 512);
    std::atomic<bool> preparing{ true };
    std::atomic<int> resets{ 0 };
    std::thread interfaceThread ([&]
                                 {
        while (preparing.load() || resets.load() == 0)
        {
            analyser.reset();
            resets.fetch_add (1);
            std::this_thread::yield();
        } });

    const auto tone = sine (997.0, 48000.0, 512, 0.1);
    for (int i = 0; i < 40; ++i)
    {
        analyser.prepare (48000.0, 512);
        analyser.pushBlock (tone.data(), tone.data(), 512);
    }
    preparing.store (false);
    interfaceThread.join();

    EXPECT_TRUE (analyser.isWorkerRunning());
    EXPECT_GT (resets.load(), 0);
    analyser.stop();
}

TEST (LoudnessAnalyzer, TheWorkerSleepsUntilAWholeChunkOrAResetArrives)
{
    LoudnessAnalyzer analyser;
    analyser.prepare (48000.0, 512);
    const auto tone = sine (997.0, 48000.0, 600, 0.1);
    const auto waitFor = [] (auto condition)
    {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds (60);
        while (!condition() && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for (std::chrono::milliseconds (1));
        return condition();
    };

    // 300 frames are less than a chunk and wake nothing; 300 more make one, and one wake-up (or
    // none, if the worker had not yet gone to sleep) measures it.
    analyser.pushBlock (tone.data(), tone.data(), 300);
    analyser.pushBlock (tone.data() + 300, tone.data() + 300, 300);
    // The worker takes the chunk off the queue before it publishes what it measured: wait for both.
    ASSERT_TRUE (waitFor ([&] { return analyser.getQueuedFrames() == 600 - LoudnessAnalyzer::chunkFrames
                                       && analyser.getTruePeakLeft() > -30.0f; }))
        << "the chunk was taken and measured";
    EXPECT_LE (analyser.getWorkerWakeUps(), 1);

    // A reset needs no audio to be carried out: it wakes the worker once (twice at most, when the
    // chunk above arrived while the worker's first pass was still running and its wake-up is
    // counted only now).
    const auto before = analyser.getWorkerWakeUps();
    analyser.reset();
    ASSERT_TRUE (waitFor ([&] { return analyser.getTruePeakLeft() == LoudnessAnalyzer::resetTruePeak; }));
    EXPECT_GE (analyser.getWorkerWakeUps(), before + 1);
    EXPECT_LE (analyser.getWorkerWakeUps(), before + 2);
    expectResetValues (analyser);
    analyser.stop();
    EXPECT_FALSE (analyser.isWorkerRunning());
}
