// The polar sample container fed as an analyser window feeds it: the audio side writes the
// processor's polar sample ring on its own thread, a timer on the message thread drains it with
// the window's reader kind into the container, which runs its dome and paints meanwhile, while
// yet another thread moves the view's yaw parameter as a host automating it would. Run under
// ThreadSanitizer this shows the hand-offs are clean.

#include "processor/OVELLimiterAudioProcessor.h"
#include "support/MessagePump.h"
#include "support/OnScreen.h"
#include "ui/analysers/PacedRingWriter.h"
#include "ui/analysers/PolarPerspectiveControlPanel.h"
#include "ui/analysers/SharedPolarSampleContainer.h"
#include "ui/widgets/WidgetTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <thread>

namespace
{
struct PolarSampleFeedHost : juce::Timer
{
    static constexpr int windowReaderKind = 0;

    PolarSampleFeedHost (OVELLimiterAudioProcessor& p, SharedPolarSampleContainer& c)
        : processor (p)
        , container (c)
    {
    }

    void timerCallback() override
    {
        container.polarSampleComponent.setActive (true);
        StereoSample pair;
        while (processor.polarSampleRing.pop (windowReaderKind, &pair, 1))
        {
            container.pushSample (pair.left, pair.right);
            ++drained;
        }
        WidgetTest::render (container);
    }

    OVELLimiterAudioProcessor& processor;
    SharedPolarSampleContainer& container;
    int drained = 0;
};
} // namespace

TEST (PolarSampleFeeding, AudioThreadWritesAndAHostAutomatesYawWhileTheViewDrawsItsDome)
{
    auto processor = std::make_unique<OVELLimiterAudioProcessor>();
    juce::Component parent;
    SharedPolarSampleContainer container (processor->apvts, false);
    parent.setSize (448, 272);
    parent.addAndMakeVisible (container);
    container.setBounds (parent.getLocalBounds());
    const OnScreen shown (parent); // the view animates its dome only while it is showing
    auto& view = container.polarSampleComponent;
    view.set3DMode (true);
    for (int kind = 0; kind < processor->polarSampleRing.getNumReaders(); ++kind)
        processor->polarSampleRing.skipToLatest (kind);

    auto* yaw = dynamic_cast<juce::RangedAudioParameter*> (processor->apvts.getParameter ("polar_sample_yaw"));
    ASSERT_NE (yaw, nullptr);

    // Blocks of 480 pairs at the pace of 48 kHz.
    AnalyserTest::PacedRingWriter audio (60, 480, std::chrono::milliseconds (10), [&] (int index)
                                         { processor->polarSampleRing.write (0.7f * std::sin (0.03f * (float) index), 0.4f * std::sin (0.05f * (float) index)); });
    std::thread automation ([&]
                            {
        for (int step = 0; step <= 40; ++step)
        {
            yaw->setValueNotifyingHost (yaw->convertTo0to1 (-100.0f + 5.0f * (float) step));
            std::this_thread::sleep_for (std::chrono::milliseconds (7));
        } });

    PolarSampleFeedHost host (*processor, container);
    host.startTimer (16);
    pumpMessagesUntil ([&]
                       { return !audio.isWriting(); },
                       30000);
    audio.join();
    automation.join();
    pumpMessagesUntil ([&]
                       { return std::abs (view.getYaw() - 100.0f) < 1.0e-3f; },
                       5000);
    host.stopTimer();
    host.timerCallback();

    EXPECT_GT (host.drained, 0);
    EXPECT_NEAR (view.getYaw(), 100.0f, 1.0e-3f) << "the last automated value reached the view";
    EXPECT_NEAR (view.getPerspectivePanel()->yawRow.getSlider().getValue(), 100.0, 1.0e-3);
    EXPECT_NEAR (yaw->convertFrom0to1 (yaw->getValue()), 100.0f, 1.0e-3f);
    EXPECT_GT (view.getSmoothedLevel(), 0.0f);
}
