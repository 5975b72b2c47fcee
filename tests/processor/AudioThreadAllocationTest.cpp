// The audio thread allocates nothing once prepared: blocks with a designed filter installed, both
// meters and the diagnostics on, a bypass crossfade running and host block sizes that vary.

#include <gtest/gtest.h>

#include "processor/ProcessorTestSupport.h"
#include "support/AllocationCounter.h"

#include <chrono>
#include <thread>

namespace
{
constexpr double sampleRate = 48000.0;
constexpr int blockSize = 512;

/** Allocations made by processing one block of the given length on this thread. */
int allocationsOfOneBlock (OVELLimiterAudioProcessor& processor, juce::AudioBuffer<float>& block, int length)
{
    juce::AudioBuffer<float> view (block.getArrayOfWritePointers(), block.getNumChannels(), length);
    juce::MidiBuffer midi;
    const ScopedAllocationCounter counter;
    processor.processBlock (view, midi);
    return counter.count();
}
} // namespace

TEST (AudioThreadAllocation, TheCounterSeesAllocations)
{
    if (!ScopedAllocationCounter::isAvailable())
        GTEST_SKIP() << "the allocator cannot be replaced in this build";

    const ScopedAllocationCounter counter;
    auto memory = std::make_unique<int> (1);
    EXPECT_EQ (counter.count(), 1);
}

/** The design the correction EQ runs: the FIR engine or the second-order-section cascade. */
class AudioThreadAllocationWithDesign : public testing::TestWithParam<bool>
{
};

INSTANTIATE_TEST_SUITE_P (Designs, AudioThreadAllocationWithDesign, testing::Values (false, true), [] (const auto& info)
                          { return info.param ? "Sections" : "Fir"; });

TEST_P (AudioThreadAllocationWithDesign, SteadyBlocksAllocateNothing)
{
    const auto useSections = GetParam();
    if (!ScopedAllocationCounter::isAvailable())
        GTEST_SKIP() << "the allocator cannot be replaced in this build";

    const auto processor = makeProcessor();
    prepare (*processor, sampleRate, blockSize);
    setParameter (*processor, "postdsp_fir_size", 0.0f); // 4096 taps
    setParameter (*processor, "postdsp_fir_linear_phase", 1.0f);
    setParameter (*processor, "postdsp_use_sos_filters", useSections ? 1.0f : 0.0f);
    setParameter (*processor, "loudnessMeterEnabled", 1.0f);
    setParameter (*processor, "nav4_button", 1.0f);
    processor->eqStage->storeCorrectionCurve ({ 20.0f, 1000.0f, 20000.0f }, { 0.0f, 3.0f, 0.0f }, { 0.0f, 3.0f, 0.0f }, "bump");

    juce::AudioBuffer<float> block (2, blockSize);
    auto fill = [&]
    {
        for (int ch = 0; ch < 2; ++ch)
            for (int i = 0; i < blockSize; ++i)
                block.setSample (ch, i, 0.1f * std::sin (0.05f * (float) i + (float) ch));
    };

    // Designing and installing the filter may allocate; wait until it is in place (and, for the
    // FIR, its latency reported).
    auto designInPlace = [&]
    { return useSections ? processor->isEqSosActive() : processor->getLatencySamples() > 0; };
    // A time limit, not a count of blocks: a sanitizer build on a busy machine designs slowly.
    const auto designDeadline = juce::Time::getMillisecondCounterHiRes() + 120000.0;
    while (!designInPlace() && juce::Time::getMillisecondCounterHiRes() < designDeadline)
    {
        fill();
        allocationsOfOneBlock (*processor, block, blockSize);
        processor->handleUpdateNowIfNeeded();
        std::this_thread::sleep_for (std::chrono::milliseconds (1));
    }
    ASSERT_TRUE (designInPlace());
    for (int settle = 0; settle < 50; ++settle)
    {
        fill();
        allocationsOfOneBlock (*processor, block, blockSize);
    }

    auto allocationsOver = [&] (std::initializer_list<int> lengths)
    {
        int total = 0;
        for (const auto length : lengths)
        {
            fill();
            total += allocationsOfOneBlock (*processor, block, length);
        }
        return total;
    };

    EXPECT_EQ (allocationsOver ({ blockSize, blockSize, blockSize }), 0) << "filtered, metered, timed";
    EXPECT_EQ (allocationsOver ({ 100, 1, blockSize - 1, 37 }), 0) << "shorter host blocks";

    setParameter (*processor, "bypass", 1.0f);
    EXPECT_EQ (allocationsOver ({ blockSize, blockSize }), 0) << "bypassed";

    // Back from bypass: 20 ms of hold and 50 ms of ramp span seven blocks.
    setParameter (*processor, "bypass", 0.0f);
    EXPECT_EQ (allocationsOver ({ blockSize, blockSize, blockSize, blockSize, blockSize, blockSize, blockSize, blockSize }), 0) << "crossfade";

    const auto eightBlocks = { blockSize, blockSize, blockSize, blockSize, blockSize, blockSize, blockSize, blockSize };
    setParameter (*processor, "postdsp_wet_dry", 40.0f);
    EXPECT_EQ (allocationsOver (eightBlocks), 0) << "the mix's ramp";
    setParameter (*processor, "postdsp_enabled", 0.0f);
    EXPECT_EQ (allocationsOver (eightBlocks), 0) << "the switch's ramp down";
    setParameter (*processor, "postdsp_enabled", 1.0f);
    EXPECT_EQ (allocationsOver (eightBlocks), 0) << "the filters restarted, held back and ramped in";

    {
        juce::MidiBuffer midi;
        const ScopedAllocationCounter counter;
        fill();
        processor->processBlockBypassed (block, midi);
        EXPECT_EQ (counter.count(), 0) << "host bypass";
    }
    EXPECT_EQ (allocationsOver (eightBlocks), 0) << "the return from the host's bypass";
    processor->releaseResources();
}
