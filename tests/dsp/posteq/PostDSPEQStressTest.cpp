// Import, clear, reset and parameter storms against a running audio thread and the design worker.
// Run it under ThreadSanitizer (build with -DTRUEFORM_SANITIZE=thread) to check the hand-off.

#include "EqStageFixture.h"

#include <atomic>
#include <cmath>
#include <random>
#include <thread>

// Three threads share one stage: one processes noise, one polls the getters, and the test thread
// fires 120 random control changes, paced by the count of processed blocks.
TEST (PostDSPEQStress, StormsAgainstARunningAudioThread)
{
    EqStage s (48000.0, 256);
    // No step of the storm touches this setting, so it holds for the whole test.
    s.host.set ("postdsp_fir_size", 0.0f);
    const auto curves = juce::File (TRUEFORM_TEST_FIXTURES).getChildFile ("curves");
    const juce::File files[] = { curves.getChildFile ("rows-only.txt"), curves.getChildFile ("graphic-three-points.eq"), curves.getChildFile ("parametric-preamp-shelves.txt"), curves.getChildFile ("columns-header-right-ear.csv") };

    // allFinite only ever goes from true to false, so one bad sample in any block is still seen
    // after the join.
    std::atomic<bool> running{ true }, allFinite{ true };
    std::atomic<int> blocks{ 0 };
    std::thread audio ([&]
                       {
                           juce::AudioBuffer<float> block (2, 256);
                           juce::Random random (1);
                           while (running.load())
                           {
                               // The block is refilled on each pass with noise in [-0.5, 0.5),
                               // because process works in place and would otherwise be fed its own
                               // output.
                               for (int ch = 0; ch < 2; ++ch)
                                   for (int i = 0; i < 256; ++i)
                                       block.setSample (ch, i, random.nextFloat() - 0.5f);
                               s.stage->process (block);
                               for (int ch = 0; ch < 2; ++ch)
                                   for (int i = 0; i < 256; ++i)
                                       if (! std::isfinite (block.getSample (ch, i)))
                                           allFinite = false;
                               // Counted after processing and scanning, so each increment stands
                               // for a finished block.
                               ++blocks;
                               (void) s.stage->getLatencySamples();
                           } });
    std::thread reader ([&]
                        {
                            std::vector<float> f, l, r;
                            float rate = 0.0f;
                            while (running.load())
                            {
                                s.stage->getFilterResponse (f, l, r);
                                s.stage->getImpulseResponses (l, r, rate);
                                s.stage->getCurveResponse (f, l, r);
                                (void) s.stage->getCurveName();
                            } });

    // A fixed seed repeats the same sequence of steps on each run; only the thread interleaving
    // varies.
    std::mt19937 rng (42);
    for (int step = 0; step < 120; ++step)
    {
        switch (rng() % 8)
        {
            case 0:
                s.stage->importCurveFile (files[rng() % std::size (files)]);
                break;
            case 1:
                s.stage->clearCorrectionCurve();
                break;
            case 2:
                s.host.set ("postdsp_use_sos_filters", (float) (rng() % 2));
                break;
            case 3:
                s.host.set ("postdsp_sos_oversample", (float) (rng() % 3));
                break;
            case 4:
                s.host.set ("postdsp_fir_linear_phase", (float) (rng() % 2));
                break;
            case 5:
                s.stage->reset();
                break;
            case 6:
                s.host.set ("postdsp_wet_dry", (float) (rng() % 101));
                break;
            // rng() % 8 gives 0 to 7 and the cases above take 0 to 6, so this runs for 7 alone.
            default:
                s.stage->loadCurveFromState (true);
                break;
        }
        // Two more blocks must finish before the next step. With seen at 10 the wait ends at 12:
        // block 11 may have started before the change, but block 12 started after it.
        const int seen = blocks.load();
        while (blocks.load() < seen + 2 && blocks.load() < 1000000)
            std::this_thread::yield();
    }

    // Both lambdas hold references to locals here, so the threads must be joined before those go
    // out of scope.
    running = false;
    audio.join();
    reader.join();
    EXPECT_TRUE (allFinite.load());

    // The stage still designs and installs after the storm.
    s.host.set ("postdsp_use_sos_filters", 0.0f);
    // The last steps may have cleared or replaced the curve, so a known one is stored before the
    // final checks.
    s.storeCurve (3.0f, "after");
    EXPECT_TRUE (s.runUntilReady());
    EXPECT_EQ (s.stage->getCurveName(), "after");
}
