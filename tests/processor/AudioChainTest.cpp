/*
 * Runs audio blocks through the plug-in processor and checks the output, the records in the sample
 * rings, and the published loudness values and status codes. A processor is prepared before it
 * gets audio; a test then sets parameters, calls processBlock, which replaces the samples in
 * place, and reads the processor's fields. Later tests cover state that outlasts a block:
 * settling, a requested reset, and the loudness workers, which run on their own threads and so
 * must be stopped or waited for.
 */
#include <gtest/gtest.h>

#include "processor/ProcessorTestSupport.h"

#include <chrono>
#include <future>
#include <thread>

namespace
{
constexpr double sampleRate = 48000.0;
constexpr int blockSize = 512;

float sine (int channel, int index)
{
    // 1 kHz at -20 dBFS, the right channel in opposite phase so the two sides differ.
    const auto value = 0.1f * std::sin (juce::MathConstants<float>::twoPi * 1000.0f * (float) index / (float) sampleRate);
    return channel == 0 ? value : -value;
}

std::unique_ptr<OVELLimiterAudioProcessor> preparedProcessor (double rate = sampleRate, int block = blockSize)
{
    auto processor = makeProcessor();
    prepare (*processor, rate, block);
    return processor;
}

void processOneBlock (OVELLimiterAudioProcessor& processor, juce::AudioBuffer<float>& block)
{
    juce::MidiBuffer midi;
    processor.processBlock (block, midi);
}

// Compares exactly, without tolerance, over the size of the expected buffer, so the actual one
// must be at least as large. ASSERT_EQ leaves this helper at the first difference but not the
// calling test.
void expectSameSamples (const juce::AudioBuffer<float>& actual, const juce::AudioBuffer<float>& expected)
{
    for (int ch = 0; ch < expected.getNumChannels(); ++ch)
        for (int i = 0; i < expected.getNumSamples(); ++i)
            ASSERT_EQ (actual.getSample (ch, i), expected.getSample (ch, i)) << ch << ", " << i;
}

juce::AudioBuffer<float> sineBlock (int channels = 2)
{
    juce::AudioBuffer<float> block (channels, blockSize);
    for (int ch = 0; ch < channels; ++ch)
        for (int i = 0; i < blockSize; ++i)
            block.setSample (ch, i, sine (ch, i));
    return block;
}
} // namespace

TEST (AudioChain, BlockWhilePreparingPassesUntouchedAndMovesNothing)
{
    const auto processor = preparedProcessor();
    // The 6 dB gain would show in the samples if the block were processed, so an unchanged block
    // proves that the preparing flag keeps the EQ from running.
    setParameter (*processor, "postdsp_gain_db", 6.0f);
    processor->preparing = true;

    auto block = sineBlock();
    const auto original = block;
    processOneBlock (*processor, block);

    expectSameSamples (block, original);
    EXPECT_EQ (processor->heartbeat.blockCounter.load(), 0u);
    EXPECT_EQ (processor->meteringRing.getWriteIndex(), 0);
    EXPECT_EQ (processor->sampleCounter.load(), 0u);
}

TEST (AudioChain, WithTheEqOffOutputEqualsInputAndTheRingsSeeBoth)
{
    const auto processor = preparedProcessor();
    setParameter (*processor, "postdsp_enabled", 0.0f);

    auto block = sineBlock();
    const auto original = block;
    processOneBlock (*processor, block);

    expectSameSamples (block, original);

    EXPECT_EQ (processor->meteringRing.getWriteIndex(), blockSize);
    EXPECT_EQ (processor->waveformRing.getWriteIndex(), blockSize);
    EXPECT_EQ (processor->sampleCounter.load(), (std::uint64_t) blockSize);
    // Each tryRead gives the next record of its ring, so read i belongs to sample i. The gains of
    // 1 match an output that equals the input, and the sample index starts at 0 because this is
    // the first block after preparing.
    for (int i = 0; i < blockSize; ++i)
    {
        MeteringRecord metering;
        WaveformRecord waveform;
        StereoSample spectrum, vectorscope;
        ASSERT_TRUE (processor->meteringRing.tryRead (0, metering));
        ASSERT_TRUE (processor->waveformRing.tryRead (0, waveform));
        ASSERT_TRUE (processor->spectrumRing.tryRead (0, spectrum));
        ASSERT_TRUE (processor->vectorscopeRing.tryRead (1, vectorscope));
        EXPECT_EQ (metering.inputLeft, original.getSample (0, i));
        EXPECT_EQ (metering.inputRight, original.getSample (1, i));
        EXPECT_EQ (metering.outputLeft, metering.inputLeft);
        EXPECT_EQ (metering.outputRight, metering.inputRight);
        EXPECT_EQ (metering.gainLeft, 1.0f);
        EXPECT_EQ (metering.gainRight, 1.0f);
        EXPECT_EQ (waveform.sampleIndex, (std::uint64_t) i);
        EXPECT_EQ (waveform.outputRight, original.getSample (1, i));
        EXPECT_EQ (spectrum.left, original.getSample (0, i));
        EXPECT_EQ (vectorscope.right, original.getSample (1, i));
    }
}

TEST (AudioChain, TheEqStageActsOnTheBlockAndNotWhileBypassed)
{
    const auto processor = preparedProcessor();
    setParameter (*processor, "postdsp_gain_db", 6.0f);
    // 6 dB is a factor of about 1.995. A period is 48 samples, so sample 100 lies 2.083 periods
    // into the sine, at 30 degrees, where the input is 0.1 * 0.5 = 0.05. The EQ should make that
    // about 0.0998, and bypass should leave it as it was.
    const auto factor = std::pow (10.0f, 6.0f / 20.0f);

    auto block = sineBlock();
    processOneBlock (*processor, block);
    EXPECT_NEAR (block.getSample (0, 100), sine (0, 100) * factor, 1.0e-6f);

    setParameter (*processor, "bypass", 1.0f);
    block = sineBlock();
    processOneBlock (*processor, block);
    EXPECT_EQ (block.getSample (0, 100), sine (0, 100));
}

TEST (AudioChain, MonoInputFeedsItsChannelAsBothSides)
{
    const auto processor = makeProcessor();
    auto layout = processor->getBusesLayout();
    layout.inputBuses.getReference (0) = juce::AudioChannelSet::mono();
    ASSERT_TRUE (processor->setBusesLayout (layout));
    prepare (*processor, sampleRate, blockSize);
    setParameter (*processor, "postdsp_enabled", 0.0f);

    // The buffer still has two channels, because the output stays stereo, and the second one holds
    // the inverted sine. That must not reach the rings: both recorded sides have to equal channel
    // 0.
    auto block = sineBlock();
    const auto original = block;
    processOneBlock (*processor, block);

    for (int i = 0; i < blockSize; ++i)
    {
        MeteringRecord metering;
        StereoSample polar;
        ASSERT_TRUE (processor->meteringRing.tryRead (0, metering));
        ASSERT_TRUE (processor->polarSampleRing.tryRead (0, polar));
        EXPECT_EQ (metering.inputLeft, original.getSample (0, i));
        EXPECT_EQ (metering.inputRight, original.getSample (0, i));
        EXPECT_EQ (metering.outputRight, original.getSample (0, i));
        EXPECT_EQ (polar.left, polar.right);
    }
    // The second output channel has no input behind it.
    EXPECT_EQ (block.getMagnitude (1, 0, blockSize), 0.0f);
}

TEST (AudioChain, MomentaryMetersPublishWhenOnlyInputLevelingIsOn)
{
    const auto processor = preparedProcessor();
    setParameter (*processor, "postdsp_enabled", 0.0f);
    setParameter (*processor, "inputLevelingEnabled", 1.0f);

    render (*processor, (int) sampleRate, blockSize, sine); // one second: the 400 ms window fills

    // A full-scale 1 kHz sine on one channel reads -3.01 LUFS (BS.1770), so -20 dBFS on both reads -20.
    constexpr float expectedLufs = -20.0f;
    const auto& values = processor->loudnessValues;
    // Two equally loud channels add 3.01 dB to the one-channel figure of -3.01, giving 0 LUFS at
    // full scale and -20 at this level. Channel powers are summed, so the opposite phase does not
    // cancel.
    EXPECT_NEAR (values.get (0), expectedLufs, 0.1f);
    EXPECT_NEAR (values.get (6), expectedLufs, 0.1f);
    EXPECT_EQ (values.get (3), 0.0f);
    EXPECT_EQ (values.get (9), 0.0f);
    // The values form two groups of six, starting at 0 and 6. With just the momentary meters
    // running, the first of each group is measured, the fourth reads 0 and the rest read -100.
    for (const auto index : { 1, 2, 4, 5, 7, 8, 10, 11 })
        EXPECT_EQ (values.get (index), -100.0f) << index;
}

TEST (AudioChain, LoudnessAnalysersPublishWhenTheLoudnessMeterIsOn)
{
    const auto processor = preparedProcessor();
    // Without their workers the analysers hold their reset results, which only they publish.
    processor->inputLoudnessAnalyzer.stop();
    processor->outputLoudnessAnalyzer.stop();
    setParameter (*processor, "loudnessMeterEnabled", 1.0f);

    auto block = sineBlock();
    processOneBlock (*processor, block);

    const auto& values = processor->loudnessValues;
    for (const auto group : { 0, 6 })
    {
        // Offsets within a group: loudness at 0 and 2, range at 3, true peak at 4. Index 9, for
        // example, is the range of the second group.
        EXPECT_EQ (values.get (group + 0), LoudnessAnalyzer::resetLoudness);
        EXPECT_EQ (values.get (group + 2), LoudnessAnalyzer::resetLoudness);
        EXPECT_EQ (values.get (group + 3), LoudnessAnalyzer::resetRange);
        EXPECT_EQ (values.get (group + 4), LoudnessAnalyzer::resetTruePeak);
    }
}

TEST (AudioChain, WithBothMetersOffTheLastLoudnessValuesStay)
{
    const auto processor = preparedProcessor();
    // Works as a marker: a publish during the block would overwrite -14. The test sets neither
    // meter switch and so relies on both being off by default.
    processor->loudnessValues.set (0, -14.0f);
    auto block = sineBlock();
    processOneBlock (*processor, block);
    EXPECT_EQ (processor->loudnessValues.get (0), -14.0f);
}

TEST (AudioChain, SettlingLastsOneAndAHalfSecondsOfProcessedAudio)
{
    for (const auto rate : { 48000.0, 44100.0 })
    {
        SCOPED_TRACE (rate);
        const auto processor = preparedProcessor (rate);
        const auto settleLength = juce::roundToInt (rate * 1.5); // 72000 at 48 kHz
        processor->beginSettling();
        EXPECT_EQ (processor->processingStatusReason(), "WINDOW peak detection forced: limiter settling transition");

        // prepareToPlay keeps a requested settling.
        prepare (*processor, rate, blockSize);
        EXPECT_EQ (processor->statusReason.load(), 4);

        // At 48 kHz, 72000 / 512 gives 140 whole blocks, or 71680 samples, still 320 short. At
        // 44.1 kHz the length is 66150, and 129 blocks make 66048. One more block crosses the
        // length in both cases, and settling has to end within it.
        const auto blocksBefore = settleLength / blockSize; // the last block still short of the length
        render (*processor, blocksBefore * blockSize, blockSize, sine);
        EXPECT_EQ (processor->processingStatusReason(), "WINDOW peak detection forced: limiter settling transition");
        EXPECT_TRUE (processor->settling.load());

        render (*processor, blockSize, blockSize, sine);
        EXPECT_TRUE (processor->processingStatusReason().isEmpty());
        EXPECT_FALSE (processor->settling.load());
        EXPECT_EQ (processor->settlePhase.load(), 0);
    }
}

TEST (AudioChain, StatusTexts)
{
    EXPECT_EQ (OVELLimiterAudioProcessor::statusReasonText (1), "Enhanced sidechain at 96 kHz+");
    EXPECT_EQ (OVELLimiterAudioProcessor::statusReasonText (3), "sample rate above 196 kHz");
    EXPECT_EQ (OVELLimiterAudioProcessor::statusReasonText (4), "limiter settling transition");
    EXPECT_TRUE (OVELLimiterAudioProcessor::statusReasonText (0).isEmpty());
    EXPECT_TRUE (OVELLimiterAudioProcessor::statusReasonText (5).isEmpty());

    const auto processor = makeProcessor();
    processor->statusReason = 7;
    EXPECT_EQ (processor->processingStatusReason(), "WINDOW peak detection forced: ");

    // beginSettling replaces the 7 with 4. Both calls return the code they found: the plain one
    // leaves it in place while settling, and passing false clears it to 0 regardless. The second 4
    // is therefore the old value, not the new state.
    processor->beginSettling();
    EXPECT_EQ (processor->clearStatusUnlessSettling(), 4);
    EXPECT_EQ (processor->statusReason.load(), 4);
    EXPECT_EQ (processor->clearStatusUnlessSettling (false), 4);
    EXPECT_EQ (processor->statusReason.load(), 0);
}

TEST (AudioChain, FullResetPreparesAgainInsideTheNextBlockWithoutTheMessageLock)
{
    const auto processor = preparedProcessor();
    // Stopping a worker leaves a trace to check: it runs again afterwards only if the reset inside
    // the block has prepared the processor anew.
    processor->inputLoudnessAnalyzer.stop();
    ASSERT_FALSE (processor->inputLoudnessAnalyzer.isWorkerRunning());

    processor->requestAudioReset (3, false);
    EXPECT_FALSE (processor->resetInterfaceFlag.load());

    // The block runs on another thread while this (the message) thread waits: a reset that took
    // the message-manager lock would never finish.
    auto audioThread = std::async (std::launch::async, [&]
                                   {
        auto block = sineBlock();
        processOneBlock (*processor, block); });
    ASSERT_EQ (audioThread.wait_for (std::chrono::seconds (20)), std::future_status::ready);

    EXPECT_TRUE (processor->inputLoudnessAnalyzer.isWorkerRunning());
    EXPECT_TRUE (processor->resetInterfaceFlag.load());
    EXPECT_FALSE (processor->resetRequested.load());
}

TEST (AudioChain, ReleaseStopsTheLoudnessWorkersAndClearsTheCoreStatistics)
{
    const auto processor = preparedProcessor();
    // A planted load, so that the 0 after releaseResources shows a reset rather than a value never
    // written.
    processor->dspLoad.coreLoadPercent = 42.0;
    EXPECT_TRUE (processor->outputLoudnessAnalyzer.isWorkerRunning());

    processor->releaseResources();
    EXPECT_FALSE (processor->inputLoudnessAnalyzer.isWorkerRunning());
    EXPECT_FALSE (processor->outputLoudnessAnalyzer.isWorkerRunning());
    EXPECT_EQ (processor->dspLoad.coreLoadPercent.load(), 0.0);
    EXPECT_EQ (processor->inputMomentaryMeter.getLevel(), -100.0f);
}

TEST (AudioChain, LoudnessWorkersSleepWhileTheLoudnessMeterIsOffAndWakeForItsAudio)
{
    const auto processor = preparedProcessor();
    ASSERT_TRUE (processor->inputLoudnessAnalyzer.isWorkerRunning());
    ASSERT_TRUE (processor->outputLoudnessAnalyzer.isWorkerRunning());
    // Adds both analysers' counters, so a zero shows that neither worker woke, while a positive
    // sum shows just that at least one did.
    const auto wakeUps = [&processor]
    { return processor->inputLoudnessAnalyzer.getWorkerWakeUps() + processor->outputLoudnessAnalyzer.getWorkerWakeUps(); };

    // A second of audio with the meter off: nothing is queued, so nothing wakes the workers. Had
    // it been queued, the part chunk it ends with (48000 is no multiple of a chunk) would still
    // wait, whatever the workers had measured meanwhile.
    static_assert ((int) sampleRate % LoudnessAnalyzer::chunkFrames != 0);
    setParameter (*processor, "loudnessMeterEnabled", 0.0f);
    render (*processor, (int) sampleRate, blockSize, sine);
    EXPECT_EQ (processor->inputLoudnessAnalyzer.getQueuedFrames(), 0);
    EXPECT_EQ (processor->outputLoudnessAnalyzer.getQueuedFrames(), 0);
    EXPECT_EQ (wakeUps(), 0);

    setParameter (*processor, "loudnessMeterEnabled", 1.0f);
    // Four chunks' worth guarantees whole chunks to measure. A remainder below one chunk is not
    // waited for, because a worker takes whole chunks and leaves the rest queued until more audio
    // comes.
    render (*processor, 4 * LoudnessAnalyzer::chunkFrames, blockSize, sine);
    // The workers run on their own threads, so the test polls until both queues are below a chunk.
    // The deadline ends the loop if a worker never wakes, and the queue checks after it then fail.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds (60);
    while ((processor->inputLoudnessAnalyzer.getQueuedFrames() >= LoudnessAnalyzer::chunkFrames
            || processor->outputLoudnessAnalyzer.getQueuedFrames() >= LoudnessAnalyzer::chunkFrames)
           && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for (std::chrono::milliseconds (1));
    EXPECT_LT (processor->inputLoudnessAnalyzer.getQueuedFrames(), LoudnessAnalyzer::chunkFrames) << "woken, it measured every chunk";
    EXPECT_LT (processor->outputLoudnessAnalyzer.getQueuedFrames(), LoudnessAnalyzer::chunkFrames);
    EXPECT_GT (wakeUps(), 0);
}
