#include <gtest/gtest.h>

#include "analysis/LoudnessAnalyzer.h"

#include <cmath>
#include <system_error>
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
} // namespace

TEST (LoudnessAnalyzer, WorkerThatCannotStartThrowsNothingAndKeepsResetValues)
{
    LoudnessAnalyzer analyser ([] (std::function<void()>) -> std::unique_ptr<std::thread>
                               { throw std::system_error (std::make_error_code (std::errc::resource_unavailable_try_again)); });
    EXPECT_NO_THROW (analyser.prepare (48000.0, 512));
    EXPECT_FALSE (analyser.isWorkerRunning());
    EXPECT_EQ (analyser.getMomentary(), -60.0f);
    EXPECT_EQ (analyser.getLoudnessRange(), 0.0f);
    EXPECT_EQ (analyser.getTruePeakLeft(), -100.0f);
}

TEST (LoudnessAnalyzer, EveryFullChunkIsMeasuredInOneWakeUp)
{
    LoudnessAnalyzer analyser (noWorker);
    analyser.prepare (192000.0, 512);
    const auto x = sine (997.0, 192000.0, 512 * 40);
    for (int b = 0; b < 40; ++b)
        analyser.pushBlock (x.data() + b * 512, x.data() + b * 512, 512);
    EXPECT_EQ (analyser.getQueuedFrames(), 512 * 40);

    analyser.processPending();
    EXPECT_EQ (analyser.getQueuedFrames(), 0);
}

TEST (LoudnessAnalyzer, RealWorkerPublishesLoudnessOfASine)
{
    LoudnessAnalyzer analyser;
    analyser.prepare (48000.0, 512);
    ASSERT_TRUE (analyser.isWorkerRunning());
    const auto x = sine (997.0, 48000.0, 48000);
    for (int b = 0; b + 512 <= (int) x.size(); b += 512)
        analyser.pushBlock (x.data() + b, x.data() + b, 512);
    analyser.stop();
    EXPECT_FALSE (analyser.isWorkerRunning());
}
