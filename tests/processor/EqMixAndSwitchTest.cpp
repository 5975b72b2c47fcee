// What a user does with the EQ's switches and its mix, through the real processor with a designed
// curve, in each kind of design: the mix is aligned with the latency the host compensates, every
// return (from the product's bypass, the host's, or the EQ switched back on) gives only live audio
// and no step, and moving the mix or the switch ramps instead of jumping.

#include <gtest/gtest.h>

#include "processor/ProcessorTestSupport.h"

#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <map>
#include <string>
#include <thread>

namespace
{
constexpr double rate = 48000.0;
constexpr int preparedBlock = 512;

struct EqMode
{
    const char* name;
    bool sections;
    bool linearPhase;
    int firSizeIndex;
    int oversample;
    int latency; // what the design reports at 48 kHz
};

std::ostream& operator<< (std::ostream& out, const EqMode& mode) { return out << mode.name; }

/** The HD 650 correction as users download it: shelves at both ends, peaks between. */
juce::File realCurve() { return juce::File (TRUEFORM_TEST_FIXTURES).getChildFile ("curves/parametric-preamp-shelves.txt"); }

using CurveLoader = std::function<void (PostDSPEQProcessor&)>;

/** A correction that cuts around 1 kHz by the depth and leaves the ends alone. */
CurveLoader dipOf (float depthDb)
{
    return [depthDb] (PostDSPEQProcessor& stage)
    {
        const std::vector<float> gains { 0.0f, -0.4f * depthDb, -depthDb, -0.4f * depthDb, 0.0f };
        stage.storeCorrectionCurve ({ 20.0f, 200.0f, 1000.0f, 5000.0f, 20000.0f }, gains, gains, "dip");
    };
}

/** A processor with the curve designed and installed in the mode, and its latency reported to
    the host; its input is stereo unless another layout is given. */
std::unique_ptr<OVELLimiterAudioProcessor> designedProcessor (const EqMode& mode,
                                                              const CurveLoader& loadCurve,
                                                              const juce::AudioChannelSet& input = juce::AudioChannelSet::stereo())
{
    auto processor = makeProcessor();
    auto layout = processor->getBusesLayout();
    layout.inputBuses.getReference (0) = input;
    EXPECT_TRUE (processor->setBusesLayout (layout));
    prepare (*processor, rate, preparedBlock);
    setParameter (*processor, "postdsp_use_sos_filters", mode.sections ? 1.0f : 0.0f);
    setParameter (*processor, "postdsp_fir_linear_phase", mode.linearPhase ? 1.0f : 0.0f);
    setParameter (*processor, "postdsp_fir_size", (float) mode.firSizeIndex);
    setParameter (*processor, "postdsp_sos_oversample", (float) mode.oversample);
    loadCurve (*processor->eqStage);

    // Rendered faster than real time a block waits (bounded) for its design; a sanitizer build on
    // a busy machine may need several such waits.
    processor->setNonRealtime (true);
    const auto deadline = juce::Time::getMillisecondCounterHiRes() + 120000.0;
    juce::AudioBuffer<float> silence (2, preparedBlock);
    juce::MidiBuffer midi;
    while (!(processor->eqStage->isDesignReady() && processor->getLatencySamples() == mode.latency)
           && juce::Time::getMillisecondCounterHiRes() < deadline)
    {
        silence.clear();
        processor->processBlock (silence, midi);
        processor->handleUpdateNowIfNeeded();
    }
    processor->setNonRealtime (false);
    EXPECT_TRUE (processor->eqStage->isDesignReady());
    EXPECT_EQ (processor->getLatencySamples(), mode.latency);
    return processor;
}

/** The same, with a curve file, or a flat curve when none is given. */
std::unique_ptr<OVELLimiterAudioProcessor> designedProcessor (const EqMode& mode,
                                                              const juce::File& curve = {},
                                                              const juce::AudioChannelSet& input = juce::AudioChannelSet::stereo())
{
    return designedProcessor (
        mode, [curve] (PostDSPEQProcessor& stage)
        {
        if (curve == juce::File())
            stage.storeCorrectionCurve ({ 20.0f, 1000.0f, 20000.0f }, { 0.0f, 0.0f, 0.0f }, { 0.0f, 0.0f, 0.0f }, "flat");
        else
            EXPECT_TRUE (stage.importCurveFile (curve)); },
        input);
}

/** One block at a time as a host calls: events run before the block that starts at their sample,
    and blocks for which hostBypass says so go through processBlockBypassed. */
juce::AudioBuffer<float> play (OVELLimiterAudioProcessor& processor,
                               int numSamples,
                               int blockSize,
                               const std::function<float (int)>& source,
                               const std::function<void (int firstSample)>& events,
                               const std::function<bool (int firstSample)>& hostBypass = {})
{
    juce::AudioBuffer<float> output (2, numSamples);
    juce::MidiBuffer midi;
    for (int start = 0; start < numSamples; start += blockSize)
    {
        const auto length = juce::jmin (blockSize, numSamples - start);
        juce::AudioBuffer<float> block (2, length);
        for (int i = 0; i < length; ++i)
            for (int ch = 0; ch < 2; ++ch)
                block.setSample (ch, i, source (start + i));
        if (events)
            events (start);
        if (hostBypass && hostBypass (start))
            processor.processBlockBypassed (block, midi);
        else
            processor.processBlock (block, midi);
        processor.handleUpdateNowIfNeeded();
        for (int ch = 0; ch < 2; ++ch)
            output.copyFrom (ch, start, block, ch, 0, length);
    }
    return output;
}

constexpr float amplitude = 0.5f;

/** A sine of the frequency from sample 0 (phase 0), and its largest sample-to-sample step. */
float sine (double frequency, int index) { return amplitude * (float) std::sin (juce::MathConstants<double>::twoPi * frequency * index / rate); }
float sineStep (double frequency) { return 2.0f * (float) std::sin (juce::MathConstants<double>::pi * frequency / rate) * amplitude; }

float largestStep (const juce::AudioBuffer<float>& out, int channel, int from, int to)
{
    float largest = 0.0f;
    for (int i = juce::jmax (1, from); i < to; ++i)
        largest = juce::jmax (largest, std::abs (out.getSample (channel, i) - out.getSample (channel, i - 1)));
    return largest;
}

/** The amplitude of a frequency in a stretch of the output (Hann-windowed single DFT bin). */
float toneLevel (const juce::AudioBuffer<float>& out, int channel, int from, int to, double frequency)
{
    double re = 0.0, im = 0.0, windowSum = 0.0;
    const auto length = to - from;
    for (int i = 0; i < length; ++i)
    {
        const auto window = 0.5 - 0.5 * std::cos (juce::MathConstants<double>::twoPi * i / (length - 1));
        const auto phase = juce::MathConstants<double>::twoPi * frequency * (from + i) / rate;
        re += window * out.getSample (channel, from + i) * std::cos (phase);
        im -= window * out.getSample (channel, from + i) * std::sin (phase);
        windowSum += window;
    }
    return (float) (2.0 * std::sqrt (re * re + im * im) / windowSum);
}

int roundUpToBlocks (int samples, int blockSize) { return (samples + blockSize - 1) / blockSize * blockSize; }

int resumeHold (const EqMode& mode) { return juce::jmax (960, mode.latency); }

class EqModes : public ::testing::TestWithParam<EqMode>
{
};

const EqMode everyMode[] = {
    { "MinimumPhaseFir16384", false, false, 2, 0, 0 },
    { "LinearPhaseFir16384", false, true, 2, 0, 8192 },
    { "LinearPhaseFir4096", false, true, 0, 0, 2048 },
    { "Sections", true, false, 2, 0, 0 },
    { "SectionsOversampled", true, false, 2, 1, 35 },
};
} // namespace

INSTANTIATE_TEST_SUITE_P (Designs, EqModes, ::testing::ValuesIn (everyMode), [] (const auto& info)
                          { return std::string (info.param.name); });

TEST_P (EqModes, AnImpulseComesOutOnceAtTheReportedLatencyAtEveryMix)
{
    const auto& mode = GetParam();
    const auto processor = designedProcessor (mode);
    const auto latency = processor->getLatencySamples();
    constexpr int impulseAt = 100;
    const auto length = roundUpToBlocks (impulseAt + latency + 2048, preparedBlock);

    std::map<int, juce::AudioBuffer<float>> outputs;
    for (const auto wetDry : { 0, 50, 100 })
    {
        setParameter (*processor, "postdsp_wet_dry", (float) wetDry);
        play (*processor, 6 * preparedBlock, preparedBlock, [] (int) { return 0.0f; }, {}); // past the mix's ramp
        outputs[wetDry] = play (*processor, length, preparedBlock, [] (int i) { return i == impulseAt ? 1.0f : 0.0f; }, {});
    }

    for (int ch = 0; ch < 2; ++ch)
    {
        SCOPED_TRACE (ch);
        // Dry only is the input delayed by exactly the latency the host compensates.
        for (int i = 0; i < length; ++i)
            ASSERT_EQ (outputs[0].getSample (ch, i), i == impulseAt + latency ? 1.0f : 0.0f) << "sample " << i;
        // Half and half is the mean of the two, so nothing comes out twice ...
        for (int i = 0; i < length; ++i)
            ASSERT_NEAR (outputs[50].getSample (ch, i), 0.5f * (outputs[0].getSample (ch, i) + outputs[100].getSample (ch, i)), 1.0e-6f) << "sample " << i;
        // ... and the filtered copy of a flat curve peaks where the dry does.
        for (const auto wetDry : { 50, 100 })
        {
            const auto* samples = outputs[wetDry].getReadPointer (ch);
            const auto peak = std::max_element (samples, samples + length, [] (float a, float b) { return std::abs (a) < std::abs (b); });
            EXPECT_EQ ((int) (peak - samples), impulseAt + latency) << "wet/dry " << wetDry;
        }
    }
}

TEST_P (EqModes, EveryReturnGivesOnlyLiveAudioWithoutAStep)
{
    const auto& mode = GetParam();
    const auto processor = designedProcessor (mode, realCurve());

    // Tone A until the switch, tone B from then on; the switch back comes a second later.
    constexpr double toneA = 2000.0, toneB = 1000.0;
    constexpr int switchAway = 38 * preparedBlock, switchBack = switchAway + 94 * preparedBlock;
    const auto end = roundUpToBlocks (switchBack + resumeHold (mode) + 2400 + 4800, preparedBlock);
    const auto source = [] (int i) { return i < switchAway ? sine (toneA, i) : sine (toneB, i); };
    const auto away = [] (int start) { return start >= switchAway && start < switchBack; };

    // The corrected level of tone B, unswitched: what every way must come back to.
    const auto steady = play (*processor, end, preparedBlock, [] (int i) { return sine (toneB, i); }, {});
    const auto correctedLevel = toneLevel (steady, 0, end - 4800, end, toneB);
    ASSERT_GT (std::abs (correctedLevel - amplitude), 0.02f) << "the curve must change tone B";

    struct Way
    {
        const char* name;
        const char* parameter; // set while away (a switch of the product), or none (the host's bypass)
        float awayValue, backValue;
    };
    const Way ways[] = {
        { "the product's bypass", "bypass", 1.0f, 0.0f },
        { "the host's bypass", nullptr, 0.0f, 0.0f },
        { "the EQ switch", "postdsp_enabled", 0.0f, 1.0f },
    };
    for (const auto& way : ways)
    {
        SCOPED_TRACE (way.name);
        const auto out = play (
            *processor, end, preparedBlock, source, [&] (int start)
            {
                if (way.parameter != nullptr && (start == switchAway || start == switchBack))
                    setParameter (*processor, way.parameter, start == switchAway ? way.awayValue : way.backValue); },
            [&] (int start)
            { return way.parameter == nullptr && away (start); });

        for (int ch = 0; ch < 2; ++ch)
        {
            EXPECT_LE (largestStep (out, ch, switchBack, end), 2.0f * sineStep (toneB)) << "channel " << ch;
            const auto levelB = toneLevel (out, ch, switchBack, end, toneB);
            EXPECT_LT (toneLevel (out, ch, switchBack, end, toneA), 1.0e-3f * levelB) << "channel " << ch << ": audio from before the switch";
            // The correction is heard again by the end.
            EXPECT_NEAR (toneLevel (out, ch, end - 4800, end, toneB), correctedLevel, 1.0e-3f) << "channel " << ch;
        }
    }
}

TEST_P (EqModes, AutomatingTheMixAndTheSwitchNeverSteps)
{
    const auto& mode = GetParam();
    const auto processor = designedProcessor (mode, realCurve());
    // The wet copy 12 dB down, so that wet and dry differ by far more than the sine moves in a
    // sample, whatever the design's phase.
    setParameter (*processor, "postdsp_gain_db", -12.0f);
    constexpr double tone = 1000.0;

    // Changes between blocks of any of the sizes below, on a sine that has filled the filters: the
    // mix to dry, to half, to wet during that ramp; the switch off, back on during its ramp, off,
    // and on again after the filters stopped.
    constexpr int unit = 1536;
    const std::pair<int, std::pair<const char*, float>> changes[] = {
        { 16 * unit, { "postdsp_wet_dry", 0.0f } },    { 19 * unit, { "postdsp_wet_dry", 50.0f } },
        { 20 * unit, { "postdsp_wet_dry", 100.0f } },  { 24 * unit, { "postdsp_enabled", 0.0f } },
        { 25 * unit, { "postdsp_enabled", 1.0f } },    { 30 * unit, { "postdsp_enabled", 0.0f } },
        { 36 * unit, { "postdsp_enabled", 1.0f } },
    };
    const auto end = roundUpToBlocks (36 * unit + resumeHold (mode) + 2400 + 4800, unit);
    const auto events = [&] (int start)
    {
        for (const auto& [at, change] : changes)
            if (at == start)
                setParameter (*processor, change.first, change.second);
    };

    // A block of the prepared size, shorter ones and longer ones give the same output.
    juce::AudioBuffer<float> first;
    for (const auto blockSize : { preparedBlock, 128, unit })
    {
        SCOPED_TRACE (blockSize);
        // Each run starts as the last ended: mix wet, switch on, the sine already in the filters.
        const auto out = play (*processor, end, blockSize, [] (int i) { return sine (tone, i); }, events);
        for (int ch = 0; ch < 2; ++ch)
            EXPECT_LE (largestStep (out, ch, 15 * unit, end), 2.0f * sineStep (tone)) << "channel " << ch;

        if (first.getNumSamples() == 0)
        {
            first = out;
            continue;
        }
        for (int ch = 0; ch < 2; ++ch)
            for (int i = 15 * unit; i < end; ++i)
                ASSERT_NEAR (out.getSample (ch, i), first.getSample (ch, i), 1.0e-6f) << "channel " << ch << ", sample " << i;
    }
}

namespace
{
float noise (int channel, int index)
{
    // A fixed sequence per channel, the same in every run.
    auto h = (std::uint32_t) index * 2654435761u + (std::uint32_t) channel * 40503u + 12345u;
    h ^= h >> 15;
    h *= 2246822519u;
    h ^= h >> 13;
    return ((float) (h & 0xffffff) / (float) 0xffffff - 0.5f) * 0.5f;
}


/** Plays blocks until the stage has its design in force alone (no take-over under way), within a
    generous limit; the output, from the first block. */
juce::AudioBuffer<float> playUntilTheDesignIsInForce (OVELLimiterAudioProcessor& processor, int firstIndex, const std::function<float (int)>& source, int extraSamples)
{
    std::vector<float> left, right;
    juce::AudioBuffer<float> block (2, preparedBlock);
    juce::MidiBuffer midi;
    const auto deadline = juce::Time::getMillisecondCounterHiRes() + 120000.0;
    int index = firstIndex, settledAt = -1;
    while (settledAt < 0 || index < settledAt + extraSamples)
    {
        for (int i = 0; i < preparedBlock; ++i)
            for (int ch = 0; ch < 2; ++ch)
                block.setSample (ch, i, source (index + i));
        processor.processBlock (block, midi);
        processor.handleUpdateNowIfNeeded();
        left.insert (left.end(), block.getReadPointer (0), block.getReadPointer (0) + preparedBlock);
        right.insert (right.end(), block.getReadPointer (1), block.getReadPointer (1) + preparedBlock);
        index += preparedBlock;
        if (settledAt < 0 && processor.eqStage->isDesignReady() && !processor.eqStage->isCrossfadingDesigns())
            settledAt = index;
        if (settledAt < 0 && juce::Time::getMillisecondCounterHiRes() > deadline)
            break;
        if (settledAt < 0)
            std::this_thread::yield();
    }
    EXPECT_GE (settledAt, 0) << "no design came into force";
    juce::AudioBuffer<float> out (2, (int) left.size());
    out.copyFrom (0, 0, left.data(), (int) left.size());
    out.copyFrom (1, 0, right.data(), (int) right.size());
    return out;
}
} // namespace

TEST_P (EqModes, AnActivationAtTheSameRateKeepsTheDesignInForce)
{
    // One instance plays noise, so its filters and dry path hold sound, and is then deactivated and
    // activated again as a host does; the other had its design in force and silence in its filters.
    // From the first sample after the activation both give the same corrected output, and the host
    // hears of no latency change.
    const auto& mode = GetParam();
    const auto reactivated = designedProcessor (mode, realCurve());
    const auto untouched = designedProcessor (mode, realCurve());
    const auto latency = reactivated->getLatencySamples();
    play (*reactivated, 48000, preparedBlock, [] (int i) { return noise (0, i); }, {});
    play (*untouched, 48000, preparedBlock, [] (int) { return 0.0f; }, {});

    LatencyNoticeCounter host;
    reactivated->addListener (&host);
    reactivated->releaseResources();
    prepare (*reactivated, rate, preparedBlock);
    EXPECT_EQ (reactivated->getLatencySamples(), latency);

    constexpr int length = 24000;
    const auto source = [] (int i) { return noise (1, i); };
    const auto afterActivation = play (*reactivated, length, preparedBlock, source, {});
    const auto inForce = play (*untouched, length, preparedBlock, source, {});
    reactivated->removeListener (&host);

    EXPECT_EQ (host.notices, 0);
    EXPECT_EQ (reactivated->getLatencySamples(), latency);
    for (int ch = 0; ch < 2; ++ch)
        for (int i = 0; i < length; ++i)
            ASSERT_NEAR (afterActivation.getSample (ch, i), inForce.getSample (ch, i), 1.0e-5f) << "channel " << ch << ", sample " << i;
    EXPECT_GT (afterActivation.getMagnitude (0, latency, length - latency), 0.05f) << "the corrected signal came out";
}

TEST_P (EqModes, ACurveOfTheSameLatencyTakesOverWithoutAStepOrADropOut)
{
    // A 1 kHz sine while another curve of the same settings replaces the one in force: the design
    // in force plays on until the new one crossfades in, the host hears of nothing, and once the
    // take-over is over the output is what an instance with only the new curve gives. Both curves
    // cut the tone, so a moment of uncorrected signal would stand out above either.
    const auto& mode = GetParam();
    constexpr double tone = 1000.0;
    const auto source = [] (int i) { return sine (tone, i); };
    const auto processor = designedProcessor (mode, dipOf (3.0f));
    const auto reference = designedProcessor (mode, dipOf (8.0f));
    const auto before = play (*processor, 48000, preparedBlock, source, {});
    const auto firstLevel = toneLevel (before, 0, 24000, 48000, tone);

    LatencyNoticeCounter host;
    processor->addListener (&host);
    dipOf (8.0f) (*processor->eqStage);
    const auto during = playUntilTheDesignIsInForce (*processor, 48000, source, 32768);
    processor->removeListener (&host);
    EXPECT_EQ (host.notices, 0);
    EXPECT_EQ (processor->getLatencySamples(), mode.latency);

    const auto steady = play (*reference, 48000 + during.getNumSamples(), preparedBlock, source, {});
    const auto end = during.getNumSamples();
    for (int ch = 0; ch < 2; ++ch)
    {
        // No step across the change (the last sample before it included), and never the dry.
        auto joined = juce::AudioBuffer<float> (1, end + 1);
        joined.setSample (0, 0, before.getSample (ch, 47999));
        joined.copyFrom (0, 1, during, ch, 0, end);
        EXPECT_LE (largestStep (joined, 0, 1, end + 1), 2.0f * sineStep (tone)) << "channel " << ch;
        // The new curve alone, once its filters are full of the sine.
        for (int i = end - 16384; i < end; ++i)
            ASSERT_NEAR (during.getSample (ch, i), steady.getSample (ch, 48000 + i), 1.0e-4f) << "channel " << ch << ", sample " << i;
    }
    const auto secondLevel = toneLevel (steady, 0, steady.getNumSamples() - 16384, steady.getNumSamples(), tone);
    ASSERT_GT (std::abs (secondLevel - firstLevel), 0.02f) << "the two curves must differ at the tone";
    // Every window of the change lies between the two corrected levels: the correction never dropped out.
    for (int from = 0; from + 2048 <= end; from += 1024)
    {
        const auto level = toneLevel (during, 0, from, from + 2048, tone);
        EXPECT_GE (level, std::min (firstLevel, secondLevel) - 0.01f) << "window at " << from;
        EXPECT_LE (level, std::max (firstLevel, secondLevel) + 0.01f) << "window at " << from;
    }
}

TEST_P (EqModes, AutomatingTheGainNeverSteps)
{
    const auto& mode = GetParam();
    const auto processor = designedProcessor (mode, realCurve());
    constexpr double tone = 1000.0;
    // Changes between blocks: down, up again before that ramp ends, and a jump of 18 dB.
    constexpr int unit = 1536;
    const std::pair<int, float> changes[] = { { 8 * unit, -12.0f }, { 9 * unit, -3.0f }, { 14 * unit, -18.0f }, { 20 * unit, 0.0f } };
    const auto end = 26 * unit;
    for (const auto blockSize : { preparedBlock, 128, unit })
    {
        SCOPED_TRACE (blockSize);
        setParameter (*processor, "postdsp_gain_db", 0.0f);
        const auto out = play (*processor, end, blockSize, [] (int i) { return sine (tone, i); }, [&] (int start)
                               {
                                   for (const auto& [at, gainDb] : changes)
                                       if (at == start)
                                           setParameter (*processor, "postdsp_gain_db", gainDb); });
        for (int ch = 0; ch < 2; ++ch)
            EXPECT_LE (largestStep (out, ch, 6 * unit, end), 2.0f * sineStep (tone)) << "channel " << ch;
    }
}

TEST (EqOff, ALinearPhaseDesignKeepsTheDelayedSignalWholeThroughAnActivationAndARedesign)
{
    // The EQ switched off plays the input delayed by the design's latency. A host that deactivates
    // and activates again, and a design setting that brings a new design of the same latency,
    // change neither that latency nor the delayed signal: a ramp stays a ramp.
    const auto& mode = everyMode[1]; // linear-phase FIR of 16384 taps: 8192 samples
    const auto processor = designedProcessor (mode);
    setParameter (*processor, "postdsp_enabled", 0.0f);
    const auto ramp = [] (int i) { return (float) i / 1048576.0f; }; // exact in float
    LatencyNoticeCounter host;
    processor->addListener (&host);

    std::vector<float> out;
    juce::AudioBuffer<float> block (2, preparedBlock);
    juce::MidiBuffer midi;
    int index = 0;
    const auto playBlock = [&]
    {
        for (int i = 0; i < preparedBlock; ++i)
            for (int ch = 0; ch < 2; ++ch)
                block.setSample (ch, i, ramp (index + i));
        processor->processBlock (block, midi);
        processor->handleUpdateNowIfNeeded();
        for (int i = 0; i < preparedBlock; ++i)
            ASSERT_EQ (block.getSample (1, i), block.getSample (0, i));
        out.insert (out.end(), block.getReadPointer (0), block.getReadPointer (0) + preparedBlock);
        index += preparedBlock;
        ASSERT_EQ (processor->getLatencySamples(), mode.latency) << "at sample " << index;
    };
    for (int b = 0; b < 40; ++b)
        playBlock();

    processor->releaseResources();
    prepare (*processor, rate, preparedBlock);
    for (int b = 0; b < 40; ++b)
        playBlock();

    // The section spacing does not shape a FIR, but it is a design setting: a new design comes.
    const auto generation = processor->eqStage->getCurrentGeneration();
    setParameter (*processor, "postdsp_sos_freq_spacing", 1.0f);
    const auto deadline = juce::Time::getMillisecondCounterHiRes() + 120000.0;
    do
        playBlock();
    while (!(processor->eqStage->getCurrentGeneration() != generation && processor->eqStage->isDesignReady())
           && juce::Time::getMillisecondCounterHiRes() < deadline);
    ASSERT_TRUE (processor->eqStage->isDesignReady());
    for (int b = 0; b < 40; ++b)
        playBlock();
    processor->removeListener (&host);

    EXPECT_EQ (host.notices, 0);
    // The output is the first block's input... delayed by the latency, from the start of the play.
    for (size_t i = (size_t) mode.latency; i < out.size(); ++i)
        ASSERT_EQ (out[i], ramp ((int) i - mode.latency)) << "sample " << i;
}

TEST (EqOff, ARenderFasterThanRealTimeWaitsForTheDesignItAskedFor)
{
    // The EQ switched off, a curve loaded right before an export: the first block already has the
    // design, so the latency the host compensates cannot change partway through the render.
    const auto processor = makeProcessor();
    prepare (*processor, rate, preparedBlock);
    setParameter (*processor, "postdsp_fir_linear_phase", 1.0f);
    setParameter (*processor, "postdsp_enabled", 0.0f);
    processor->eqStage->storeCorrectionCurve ({ 20.0f, 1000.0f, 20000.0f }, { 2.0f, 0.0f, -2.0f }, { 2.0f, 0.0f, -2.0f }, "tilt");
    processor->setNonRealtime (true);
    play (*processor, preparedBlock, preparedBlock, [] (int) { return 0.0f; }, {});
    EXPECT_TRUE (processor->eqStage->isDesignReady());
    EXPECT_EQ (processor->getLatencySamples(), everyMode[1].latency);
}

TEST_P (EqModes, TheRightOutputOfAMonoInputIsExactZerosWhateverTheHostLeavesInItsChannel)
{
    // With a mono input, the buffer's second channel is output only: it holds whatever the host
    // left there (noise, or NaN), which nothing may read, in any path and through every return.
    const auto& mode = GetParam();
    const auto processor = designedProcessor (mode, realCurve(), juce::AudioChannelSet::mono());
    ASSERT_EQ (processor->getMainBusNumInputChannels(), 1);
    constexpr double tone = 1000.0;

    struct Switch
    {
        const char* name;
        const char* parameter; // a switch of the product, or none (the host's bypass)
        float awayValue, backValue;
    };
    const Switch switches[] = {
        { "the product's bypass", "bypass", 1.0f, 0.0f },
        { "the host's bypass", nullptr, 0.0f, 0.0f },
        { "the EQ switch", "postdsp_enabled", 0.0f, 1.0f },
        { "a mix of 50 %", "postdsp_wet_dry", 50.0f, 100.0f },
    };
    constexpr int awayBlocks = 2400 / preparedBlock + 4;
    const auto returnBlocks = (resumeHold (mode) + 2400) / preparedBlock + 8;

    juce::Random random (5);
    const std::pair<const char*, std::function<float()>> fills[] = {
        { "noise", [&random]
          { return 2.0f * random.nextFloat() - 1.0f; } },
        { "NaN", []
          { return std::numeric_limits<float>::quiet_NaN(); } },
    };

    juce::AudioBuffer<float> block (2, preparedBlock);
    juce::MidiBuffer midi;
    int played = 0;
    const auto playBlocks = [&] (int count, const std::function<float()>& fill, bool hostBypass, const std::string& phase)
    {
        for (int n = 0; n < count; ++n, played += preparedBlock)
        {
            for (int i = 0; i < preparedBlock; ++i)
            {
                block.setSample (0, i, sine (tone, played + i));
                block.setSample (1, i, fill());
            }
            if (hostBypass)
                processor->processBlockBypassed (block, midi);
            else
                processor->processBlock (block, midi);
            processor->handleUpdateNowIfNeeded();
            for (int i = 0; i < preparedBlock; ++i)
            {
                ASSERT_EQ (block.getSample (1, i), 0.0f) << phase << ", block " << n << ", sample " << i;
                ASSERT_TRUE (std::isfinite (block.getSample (0, i))) << phase << ", block " << n << ", sample " << i;
            }
        }
    };

    for (const auto& [fillName, fill] : fills)
    {
        SCOPED_TRACE (fillName);
        playBlocks (awayBlocks, fill, false, "normal processing");
        for (const auto& s : switches)
        {
            if (s.parameter != nullptr)
                setParameter (*processor, s.parameter, s.awayValue);
            playBlocks (awayBlocks, fill, s.parameter == nullptr, s.name);
            if (s.parameter != nullptr)
                setParameter (*processor, s.parameter, s.backValue);
            playBlocks (returnBlocks, fill, false, std::string ("the return from ") + s.name);
        }
    }
}

TEST_P (EqModes, BlocksOfAnySizeUpToThriceThePreparedOneGiveWhatPreparedBlocksGive)
{
    // Hosts send blocks of any length, longer than the one they prepared for too, and automate
    // between them. The same automation at the same samples must give the same output whatever
    // the blocks: the ramps and the crossfade run per sample, and the filters do not care how
    // their input is cut.
    const auto& mode = GetParam();
    const auto reference = designedProcessor (mode, realCurve());
    const auto hosted = designedProcessor (mode, realCurve());

    constexpr int total = 96000;
    struct Change
    {
        int at;
        const char* parameter;
        float value;
    };
    const Change changes[] = {
        { 7001, "postdsp_wet_dry", 50.0f },
        { 15013, "postdsp_gain_db", -6.0f },
        { 23029, "postdsp_enabled", 0.0f },
        { 33037, "postdsp_enabled", 1.0f },
        { 48041, "bypass", 1.0f },
        { 57053, "postdsp_gain_db", 3.0f },
        { 61057, "bypass", 0.0f },
        { 75061, "postdsp_wet_dry", 100.0f },
    };
    const auto source = [] (int channel, int i)
    {
        auto h = (std::uint32_t) i * 2654435761u + (std::uint32_t) channel * 40503u;
        h ^= h >> 15;
        return 0.5f * sine (channel == 0 ? 440.0 : 1000.0, i) + 0.1f * ((float) (h & 0xffff) / 65535.0f - 0.5f);
    };

    // Blocks end at every change, so each change comes between two blocks in both renders.
    const auto playIn = [&] (OVELLimiterAudioProcessor& processor, const std::function<int()>& nextSize)
    {
        juce::AudioBuffer<float> output (2, total);
        juce::MidiBuffer midi;
        size_t nextChange = 0;
        for (int start = 0; start < total;)
        {
            while (nextChange < std::size (changes) && changes[nextChange].at == start)
            {
                setParameter (processor, changes[nextChange].parameter, changes[nextChange].value);
                ++nextChange;
            }
            auto length = juce::jmin (nextSize(), total - start);
            if (nextChange < std::size (changes))
                length = juce::jmin (length, changes[nextChange].at - start);
            juce::AudioBuffer<float> block (2, length);
            for (int ch = 0; ch < 2; ++ch)
                for (int i = 0; i < length; ++i)
                    block.setSample (ch, i, source (ch, start + i));
            processor.processBlock (block, midi);
            processor.handleUpdateNowIfNeeded();
            for (int ch = 0; ch < 2; ++ch)
                output.copyFrom (ch, start, block, ch, 0, length);
            start += length;
        }
        return output;
    };

    const auto expected = playIn (*reference, [] { return preparedBlock; });
    juce::Random random (79);
    const auto got = playIn (*hosted, [&random] { return 1 + random.nextInt (3 * preparedBlock); });

    EXPECT_EQ (hosted->getLatencySamples(), mode.latency);
    for (int ch = 0; ch < 2; ++ch)
        for (int i = 0; i < total; ++i)
        {
            ASSERT_TRUE (std::isfinite (got.getSample (ch, i))) << "channel " << ch << ", sample " << i;
            ASSERT_NEAR (got.getSample (ch, i), expected.getSample (ch, i), 1.0e-5f) << "channel " << ch << ", sample " << i;
        }
}
