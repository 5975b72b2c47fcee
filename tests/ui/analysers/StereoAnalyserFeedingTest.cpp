// The stereo analyser containers fed as a host feeds them: the audio side writes the processor's
// vectorscope and polar level rings at 48 kHz on its own thread while a timer on the message
// thread drains them (at most 2048 pairs a tick, one pair per read) into both containers, which
// update and paint meanwhile. Run under ThreadSanitizer this shows the hand-off is clean.

#include "processor/OVELLimiterAudioProcessor.h"
#include "support/MessagePump.h"
#include "ui/analysers/PacedRingWriter.h"
#include "ui/analysers/SharedPolarLevelContainer.h"
#include "ui/analysers/SharedVectorscopeContainer.h"
#include "ui/widgets/WidgetTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <thread>

namespace
{
/** A host's feed: every tick, drain each ring into its container. */
struct StereoFeedHost : juce::Timer
{
    StereoFeedHost (OVELLimiterAudioProcessor& p, SharedVectorscopeContainer& v, SharedPolarLevelContainer& pl)
        : processor (p)
        , vectorscope (v)
        , polarLevel (pl)
    {
    }

    static constexpr int maxPairsPerTick = 2048;
    static constexpr int sharedReaderKindVectorscope = 1;
    static constexpr int sharedReaderKindPolar = 2;

    void timerCallback() override
    {
        vectorscope.vectorscopeComponent.setActive (true);
        StereoSample pair;
        for (int n = 0; n < maxPairsPerTick && processor.vectorscopeRing.pop (sharedReaderKindVectorscope, &pair, 1); ++n)
        {
            vectorscope.vectorscopeComponent.pushSample (pair.left, pair.right);
            vectorscope.polarityLineDisplay.pushSample (pair.left, pair.right);
            vectorscope.stereoBalanceDisplay.pushSample (pair.left, pair.right);
            ++drained;
        }
        for (int n = 0; n < maxPairsPerTick && processor.polarLevelRing.pop (sharedReaderKindPolar, &pair, 1); ++n)
        {
            polarLevel.polarLevelComponent.pushSample (pair.left, pair.right);
            polarLevel.polarityLineDisplay.pushSample (pair.left, pair.right);
            polarLevel.stereoBalanceDisplay.pushSample (pair.left, pair.right);
            ++drained;
        }
        // What the screen would show, drawn between feeds.
        WidgetTest::render (vectorscope);
        WidgetTest::render (polarLevel);
    }

    OVELLimiterAudioProcessor& processor;
    SharedVectorscopeContainer& vectorscope;
    SharedPolarLevelContainer& polarLevel;
    int drained = 0;
};
} // namespace

TEST (StereoAnalyserFeeding, AudioThreadWritesWhileTheMessageThreadDrainsAndPaints)
{
    auto processor = std::make_unique<OVELLimiterAudioProcessor>();
    juce::Component parent;
    SharedVectorscopeContainer vectorscope (processor->apvts, false);
    SharedPolarLevelContainer polarLevel (processor->apvts, false);
    parent.addAndMakeVisible (vectorscope);
    parent.addAndMakeVisible (polarLevel);
    vectorscope.setSize (248, 272);
    polarLevel.setSize (300, 200);
    for (auto* ring : { &processor->vectorscopeRing, &processor->polarLevelRing })
        for (int kind = 0; kind < ring->getNumReaders(); ++kind)
            ring->skipToLatest (kind);

    // A second of a mono sine, written in 10-ms blocks at the pace of 48 kHz.
    constexpr int blockSize = 480;
    constexpr int blocks = 100;
    AnalyserTest::PacedRingWriter audio (blocks, blockSize, std::chrono::milliseconds (10), [&] (int index)
                                         {
                                             const auto s = 0.6f * std::sin (0.03f * (float) index);
                                             processor->vectorscopeRing.write (s, s);
                                             processor->polarLevelRing.write (s, s); });

    StereoFeedHost host (*processor, vectorscope, polarLevel);
    host.startTimer (16);
    pumpMessagesUntil ([&]
                       { return !audio.isWriting(); },
                       30000);
    audio.join();
    pumpMessagesFor (100);
    host.stopTimer();
    while (processor->vectorscopeRing.available (StereoFeedHost::sharedReaderKindVectorscope) > 0
           || processor->polarLevelRing.available (StereoFeedHost::sharedReaderKindPolar) > 0)
        host.timerCallback();

    // The pairs reached both containers (a host that stalls for a whole ring loses some, which a
    // slow sanitizer build on a busy machine does), and they show a mono signal. The correlation
    // is read before smoothing: the dot follows it by wall-clock time per tick, and a slow build
    // gets too few ticks for the dot to arrive.
    EXPECT_LE (host.drained, 2 * blocks * blockSize);
    EXPECT_GT (host.drained, 0);
    EXPECT_GT (vectorscope.polarityLineDisplay.computeTarget(), 0.9f);
    EXPECT_GT (polarLevel.polarityLineDisplay.computeTarget(), 0.9f);
    EXPECT_NEAR (polarLevel.stereoBalanceDisplay.computeTarget(), 0.0f, 1.0e-4f);
    int validRecords = 0;
    for (const auto& record : polarLevel.polarLevelComponent.getHistory())
        if (record.valid && record.radius > 0.0f)
        {
            ++validRecords;
            EXPECT_EQ (record.angle, 0.0f);
        }
    EXPECT_GT (validRecords, 400);
}
