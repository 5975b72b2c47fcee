// Exact silence lets the FIR engines, the section cascades and the dry delay skip their work once
// their memories hold only zeros. The output must not change by a bit: each case runs the real
// processor twice, once with its silences written as +0 (which the shortcuts take) and once as
// -0 (which they take for sound, so every stage runs), and the two outputs must be equal sample
// for sample (-0 equals +0) through sound, a long silence and sound again.

#include <gtest/gtest.h>

#include "processor/ProcessorTestSupport.h"

#include <functional>
#include <thread>

namespace
{
constexpr double sampleRate = 48000.0;
constexpr int blockSize = 512;

// Blocks of the sequence: silence from the start, sound, a silence longer than the dry delay's
// memory (66805 samples at 48 kHz) and every FIR's, sound again.
constexpr int leadBlocks = 20, soundBlocks = 30, silenceBlocks = 200;
constexpr int secondSoundAt = leadBlocks + soundBlocks + silenceBlocks;
constexpr int totalBlocks = secondSoundAt + soundBlocks;

float sound (int channel, int index)
{
    const auto t = (float) index / (float) sampleRate;
    return 0.2f * std::sin (juce::MathConstants<float>::twoPi * (channel == 0 ? 997.0f : 61.0f) * t)
           + 0.05f * std::sin (juce::MathConstants<float>::twoPi * 7919.0f * t);
}

bool isSoundBlock (int block)
{
    return (block >= leadBlocks && block < leadBlocks + soundBlocks) || block >= secondSoundAt;
}

using Step = std::function<void (OVELLimiterAudioProcessor&)>;

struct Case
{
    const char* name;
    Step setUp;       // before the first block: parameters and the curve
    int actionBlock;  // block before which action runs (-1: none)
    Step action;      // a change made in the silence
    bool firShortcut; // the FIR engines must have passed silence
    bool sosShortcut; // the section runtime must have rested
};

void storeTilt (OVELLimiterAudioProcessor& p)
{
    p.eqStage->storeCorrectionCurve ({ 20.0f, 200.0f, 2000.0f, 20000.0f }, { 4.0f, -3.0f, 2.0f, -6.0f }, { -2.0f, 3.0f, 0.0f, 5.0f }, "tilt");
}

void fir (OVELLimiterAudioProcessor& p, bool linearPhase)
{
    setParameter (p, "postdsp_fir_size", 0.0f); // 4096 taps
    setParameter (p, "postdsp_fir_linear_phase", linearPhase ? 1.0f : 0.0f);
    storeTilt (p);
}

/** Runs the whole sequence on a fresh processor; silences are written as zero (+0 or -0). */
juce::AudioBuffer<float> runSequence (const Case& c, float zero, std::unique_ptr<OVELLimiterAudioProcessor>& processor)
{
    processor = makeProcessor();
    processor->setNonRealtime (true); // each block waits for the design it asked for: both runs alike
    prepare (*processor, sampleRate, blockSize);
    c.setUp (*processor);

    return render (
        *processor, totalBlocks * blockSize, blockSize, [zero] (int channel, int index)
        { return isSoundBlock (index / blockSize) ? sound (channel, index) : zero; },
        [&] (int firstSample)
        {
            if (firstSample / blockSize == c.actionBlock)
                c.action (*processor);
            processor->handleUpdateNowIfNeeded(); // the reported latency moves at the same block in both runs
        });
}
} // namespace

TEST (SilenceShortcut, SoundSilenceSoundGivesTheOutputEveryStageRunningGives)
{
    const Step nothing = [] (OVELLimiterAudioProcessor&) {};
    const Case cases[] = {
        { "minimum-phase FIR", [] (auto& p)
          { fir (p, false); },
          -1,
          nothing,
          true,
          false },
        { "linear-phase FIR, bypassed through the delayed dry path", [] (auto& p)
          {
              fir (p, true);
              setParameter (p, "bypass", 1.0f);
          },
          -1,
          nothing,
          false,
          false },
        { "sections, oversampled", [] (auto& p)
          {
              setParameter (p, "postdsp_use_sos_filters", 1.0f);
              storeTilt (p);
          },
          -1,
          nothing,
          false,
          true },
        { "sections, no oversampling", [] (auto& p)
          {
              setParameter (p, "postdsp_use_sos_filters", 1.0f);
              setParameter (p, "postdsp_sos_oversample", 0.0f);
              storeTilt (p);
          },
          -1,
          nothing,
          false,
          true },
        { "gain ramp under way when sound returns", [] (auto& p)
          { fir (p, false); },
          secondSoundAt - 1,
          [] (auto& p)
          { setParameter (p, "postdsp_gain_db", 6.0f); },
          true,
          false },
        { "wet/dry ramp under way when sound returns", [] (auto& p)
          { fir (p, false); },
          secondSoundAt - 1,
          [] (auto& p)
          { setParameter (p, "postdsp_wet_dry", 30.0f); },
          true,
          false },
        { "bypass crossfade under way when sound returns", [] (auto& p)
          {
              fir (p, true);
              setParameter (p, "bypass", 1.0f); },
          secondSoundAt - 2,
          [] (auto& p)
          { setParameter (p, "bypass", 0.0f); },
          false,
          false },
        { "a curve loaded in the silence", [] (auto&) {}, leadBlocks + soundBlocks + 20, [] (auto& p)
          { fir (p, true); },
          true,
          false },
        { "the EQ switched on in the silence", [] (auto& p)
          {
              fir (p, false);
              setParameter (p, "postdsp_enabled", 0.0f); },
          secondSoundAt - 1,
          [] (auto& p)
          { setParameter (p, "postdsp_enabled", 1.0f); },
          false,
          false },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        std::unique_ptr<OVELLimiterAudioProcessor> shortcut, full;
        const auto withShortcuts = runSequence (c, 0.0f, shortcut);
        const auto everyStage = runSequence (c, -0.0f, full);

        ASSERT_EQ (withShortcuts.getNumChannels(), everyStage.getNumChannels());
        for (int ch = 0; ch < withShortcuts.getNumChannels(); ++ch)
            for (int i = 0; i < withShortcuts.getNumSamples(); ++i)
                ASSERT_EQ (withShortcuts.getSample (ch, i), everyStage.getSample (ch, i)) << "channel " << ch << ", sample " << i << " (block " << i / blockSize << ")";

        // The second sound came through (past the 2048 samples of a linear-phase design, which a
        // bypassed EQ keeps too), and the shortcuts were taken where they apply.
        EXPECT_NE (withShortcuts.getMagnitude (0, (secondSoundAt + 6) * blockSize, blockSize), 0.0f);
        EXPECT_GT (shortcut->getDryDelaySilentBlocks(), 0);
        EXPECT_EQ (full->getDryDelaySilentBlocks(), 0);
        EXPECT_EQ (full->eqStage->getSilentFirChunks(), 0);
        EXPECT_EQ (full->eqStage->getRestingSectionCalls(), 0);
        if (c.firShortcut)
            EXPECT_GT (shortcut->eqStage->getSilentFirChunks(), 0);
        if (c.sosShortcut)
            EXPECT_GT (shortcut->eqStage->getRestingSectionCalls(), 0);
    }
}
