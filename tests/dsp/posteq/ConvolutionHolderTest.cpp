// The FIR holder and the loader its engines share: the loader's thread runs only while an engine
// exists, silence passed without running an engine gives the bits running it gives, and an engine
// stays across a prepare, fed in chunks it was made for.

#include "dsp/posteq/ConvolutionHolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstring>
#include <thread>
#include <vector>

namespace
{
constexpr double rate = 48000.0;

/** A decaying noise response, as a correction FIR ends. */
juce::AudioBuffer<float> decayingResponse (int length, int seed)
{
    juce::AudioBuffer<float> ir (1, length);
    juce::Random random (seed);
    for (int i = 0; i < length; ++i)
        ir.setSample (0, i, (random.nextFloat() - 0.5f) * std::exp (-6.0f * (float) i / (float) length));
    ir.setSample (0, 0, 1.0f);
    return ir;
}

/** Sound, a long silence, sound that starts inside a call, silence, one impulse, silence. */
std::vector<float> burstsAndSilences (size_t silence)
{
    std::vector<float> x;
    juce::Random random (7);
    const auto noise = [&] (size_t length)
    {
        for (size_t i = 0; i < length; ++i)
            x.push_back (0.5f * (random.nextFloat() - 0.5f));
    };
    noise (3000);
    x.insert (x.end(), silence + 123, 0.0f);
    noise (700);
    x.insert (x.end(), silence, 0.0f);
    x.push_back (1.0f);
    x.insert (x.end(), silence, 0.0f);
    return x;
}
} // namespace

TEST (SharedConvolutionLoader, ItsThreadRunsOnlyWhileAnEngineExists)
{
    SharedConvolutionLoader loader;
    std::atomic<int> lastGone{ 0 };
    loader.setLastEngineGoneCallback ([&lastGone]
                                      { ++lastGone; });
    EXPECT_FALSE (loader.isLoaderRunning());
    juce::AudioBuffer<float> empty (1, 0);
    EXPECT_EQ (loader.makeEngine (rate, 256, &empty), nullptr);
    EXPECT_FALSE (loader.isLoaderRunning()) << "nothing to load, nothing started";

    ConvolutionHolder holder (loader);
    holder.prepare (rate, 256);
    EXPECT_FALSE (loader.isLoaderRunning()) << "a prepared holder waits for a design's engine";

    const auto ir = decayingResponse (300, 1);
    auto a = loader.makeEngine (rate, 256, &ir);
    auto b = loader.makeEngine (rate, 256, &ir);
    ASSERT_NE (a, nullptr);
    EXPECT_TRUE (loader.isLoaderRunning());
    EXPECT_EQ (loader.getEngineCount(), 2);
    EXPECT_FALSE (loader.stopIfUnused()) << "engines left";

    a.reset();
    EXPECT_EQ (lastGone.load(), 0);
    b.reset();
    EXPECT_EQ (lastGone.load(), 1) << "the owner hears the last one go";
    EXPECT_TRUE (loader.stopIfUnused());
    EXPECT_FALSE (loader.isLoaderRunning());
    EXPECT_FALSE (loader.stopIfUnused());

    // The next engine starts a new thread and filters as before.
    holder.setEngine (loader.makeEngine (rate, 256, &ir));
    EXPECT_TRUE (loader.isLoaderRunning());
    std::vector<float> impulse (512, 0.0f);
    impulse[0] = 1.0f;
    holder.processChannel (impulse.data(), (int) impulse.size());
    for (int i = 0; i < 300; ++i)
        ASSERT_NEAR (impulse[(size_t) i], ir.getSample (0, i), 1.0e-5f) << i;
    holder.release();
    EXPECT_EQ (lastGone.load(), 2);
}

TEST (SharedConvolutionLoader, AnEngineItMakesPlaysItsResponseFromTheFirstSampleWhileItsThreadIsBusy)
{
    // The loader's thread may take a load off its queue before the making thread runs it itself,
    // or be running another engine's command: either way the engine comes back playing its own
    // response, with no stretch of the default response or of a crossfade to it.
    SharedConvolutionLoader loader;
    const auto other = decayingResponse (2048, 9);
    auto busy = loader.makeEngine (rate, 256, &other);
    ASSERT_NE (busy, nullptr);
    std::atomic<bool> running{ true };
    std::thread traffic ([&]
                         {
        // Each reset posts a command, which keeps the loader's thread popping.
        while (running.load())
        {
            loader.reset (*busy);
            std::this_thread::yield();
        } });

    for (int n = 0; n < 24; ++n)
    {
        const auto ir = decayingResponse (300 + 37 * n, 20 + n);
        ConvolutionHolder holder (loader);
        holder.prepare (rate, 256);
        holder.setEngine (loader.makeEngine (rate, 256, &ir));
        ASSERT_NE (holder.getEngine(), nullptr) << n;
        ASSERT_EQ (holder.getEngine()->getCurrentIRSize(), ir.getNumSamples()) << n;
        std::vector<float> impulse ((size_t) ir.getNumSamples() + 256, 0.0f);
        impulse[0] = 1.0f;
        holder.processChannel (impulse.data(), (int) impulse.size());
        for (int i = 0; i < ir.getNumSamples(); ++i)
            ASSERT_NEAR (impulse[(size_t) i], ir.getSample (0, i), 1.0e-5f) << n << ", " << i;
    }
    running = false;
    traffic.join();
}

TEST (ConvolutionHolder, SilencePassedWithoutTheEngineGivesTheBitsTheEngineGives)
{
    // As the EQ stage runs it: denormals flushed.
    const juce::ScopedNoDenormals noDenormals;
    struct Case
    {
        const char* name;
        int blockSize, responseLength;
        std::vector<int> callSizes;
        int passesSilence; // 1: calls of whole partitions find the shortcut; 0: never; -1: either
    };
    const Case cases[] = {
        { "512 blocks, 4096 taps", 512, 4096, { 512 }, 1 },
        { "256 blocks in calls of 1024, 16384 taps", 256, 16384, { 1024 }, 1 },
        { "a response shorter than the head", 512, 100, { 512 }, 1 },
        { "calls of other sizes", 512, 4096, { 512, 100, 37, 512, 1, 411 }, -1 },
        { "a block that is no power of two", 480, 4096, { 480 }, 0 },
    };
    for (const auto& c : cases)
    {
        SharedConvolutionLoader loader;
        const auto ir = decayingResponse (c.responseLength, 3);
        ConvolutionHolder holder (loader);
        holder.prepare (rate, c.blockSize);
        holder.setEngine (loader.makeEngine (rate, c.blockSize, &ir));
        const auto reference = loader.makeEngine (rate, c.blockSize, &ir);

        // Long enough for the shortcut to start in every silence.
        const auto input = burstsAndSilences ((size_t) (3 * c.responseLength + 20000));
        auto viaHolder = input, direct = input;

        size_t pos = 0, call = 0;
        while (pos < input.size())
        {
            const auto n = std::min ((size_t) c.callSizes[call++ % c.callSizes.size()], input.size() - pos);
            holder.processChannel (viaHolder.data() + pos, (int) n);
            // The full path: the engine itself, in the holder's chunks.
            for (size_t start = 0; start < n;)
            {
                const auto count = std::min ((size_t) c.blockSize, n - start);
                float* channel = direct.data() + pos + start;
                juce::dsp::AudioBlock<float> block (&channel, 1, count);
                reference->process (juce::dsp::ProcessContextReplacing<float> (block));
                start += count;
            }
            pos += n;
        }

        ASSERT_EQ (viaHolder.size(), direct.size());
        size_t firstDifference = 0;
        while (firstDifference < direct.size() && std::memcmp (&viaHolder[firstDifference], &direct[firstDifference], sizeof (float)) == 0)
            ++firstDifference;
        EXPECT_EQ (firstDifference, direct.size()) << c.name << ": first differing sample";
        if (c.passesSilence == 1)
            EXPECT_GT (holder.getSilentChunkCount(), 0) << c.name << ": the shortcut was never taken";
        else if (c.passesSilence == 0)
            EXPECT_EQ (holder.getSilentChunkCount(), 0) << c.name;

        // The tail rang out after the first burst.
        EXPECT_NE (*std::max_element (direct.begin() + 3000, direct.begin() + 3000 + c.responseLength / 2), 0.0f) << c.name;
    }
}

TEST (ConvolutionHolder, AnEngineKeptAcrossAPrepareFiltersOnInChunksItTakes)
{
    // An engine made for 256-sample blocks stays installed when the holder is prepared again for
    // longer or shorter blocks, and goes on filtering from where it was: what comes out is the
    // response convolved with everything that went in, before the prepare and after.
    struct Case
    {
        const char* name;
        int blockAfter;
    };
    const Case cases[] = { { "the same blocks", 256 }, { "longer blocks", 1024 }, { "shorter blocks", 64 } };
    constexpr int engineBlock = 256, before = 8 * engineBlock, after = 16 * 1024;
    const auto ir = decayingResponse (1500, 11);
    // The engine's float FFTs against double sums: a few 1e-7 at most for this response.
    constexpr double floatRounding = 2.0e-6;

    // Noise with an impulse in it, the impulse just after the prepare.
    std::vector<float> input (before + after);
    juce::Random random (13);
    for (auto& x : input)
        x = 0.5f * (random.nextFloat() - 0.5f);
    input[before + 100] = 1.0f;

    // The reference: direct convolution, in double.
    std::vector<double> expected (input.size(), 0.0);
    for (size_t n = 0; n < input.size(); ++n)
        for (size_t k = 0; k <= n && k < (size_t) ir.getNumSamples(); ++k)
            expected[n] += (double) ir.getSample (0, (int) k) * (double) input[n - k];

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        SharedConvolutionLoader loader;
        ConvolutionHolder holder (loader);
        holder.prepare (rate, engineBlock);
        const auto engine = loader.makeEngine (rate, engineBlock, &ir);
        ASSERT_NE (engine, nullptr);
        holder.setEngine (engine, engineBlock);

        auto output = input;
        for (int start = 0; start < before; start += engineBlock)
            holder.processChannel (output.data() + start, engineBlock);
        holder.prepare (rate, c.blockAfter);
        EXPECT_TRUE (holder.getEngine() == engine) << "the engine did not stay";
        for (int start = before; start < before + after; start += c.blockAfter)
            holder.processChannel (output.data() + start, c.blockAfter);

        double largest = 0.0;
        size_t largestAt = 0;
        for (size_t n = 0; n < output.size(); ++n)
            if (std::abs ((double) output[n] - expected[n]) > largest)
            {
                largest = std::abs ((double) output[n] - expected[n]);
                largestAt = n;
            }
        EXPECT_LT (largest, floatRounding) << "at sample " << largestAt;
    }
}
