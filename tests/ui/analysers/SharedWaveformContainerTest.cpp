// The waveform container: how it wires its view to the processor's ring and the tree, its repaint
// timer, its optional background, and the view reading the ring while the audio side writes it
// from another thread (also run under ThreadSanitizer).

#include "WaveformTestSupport.h"

#include "processor/OVELLimiterAudioProcessor.h"
#include "support/MessagePump.h"
#include "support/OnScreen.h"
#include "ui/analysers/SharedWaveformContainer.h"
#include "ui/theme/DynamicBackgroundContainer.h"
#include "ui/widgets/WidgetTestSupport.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <thread>

TEST (SharedWaveformContainer, WiresTheViewToTheRingWithTheHostsReaderKind)
{
    auto processor = std::make_unique<OVELLimiterAudioProcessor>();
    juce::Component host;
    host.setSize (800, 400);
    const OnScreen shown (host); // the timers run only while the view is showing
    for (const auto [kind, cursor] : { std::pair{ 0, 0 }, std::pair{ 1, 1 }, std::pair{ 2, 2 }, std::pair{ 3, 1 } })
    {
        SCOPED_TRACE (kind);
        processor->waveformRing.skipToLatest (cursor);
        SharedWaveformContainer container (processor->apvts, *processor, false, kind);
        host.addAndMakeVisible (container);
        container.setBounds (host.getLocalBounds());
        auto& view = container.waveformComponent;
        EXPECT_EQ (view.waveformRing, &processor->waveformRing);
        EXPECT_EQ (view.getCursor(), cursor);
        EXPECT_EQ (view.getBounds(), host.getLocalBounds());
        EXPECT_EQ (container.getBackground(), nullptr);
        EXPECT_TRUE (view.getOutputButton().getToggleState()) << "bound to the tree";

        for (int i = 0; i < 1024; ++i)
            processor->waveformRing.write (0.5f, 0.5f, 0.5f, 0.5f, 1.0f, 1.0f, (std::uint64_t) i);
        while (processor->waveformRing.available (cursor) > 0) // a slow machine may need passes
            view.readWaveformRing();
        EXPECT_EQ (view.getPushCount (1), 1);

        // Hiding stops the container's timer and the view's own two: nothing ticks out of sight.
        EXPECT_TRUE (container.isTimerRunning());
        EXPECT_TRUE (view.juce::Timer::isTimerRunning());
        container.setVisible (false);
        EXPECT_FALSE (container.isTimerRunning());
        EXPECT_FALSE (view.juce::Timer::isTimerRunning());
        EXPECT_FALSE (view.juce::HighResolutionTimer::isTimerRunning());
        container.setVisible (true);
        EXPECT_TRUE (container.isTimerRunning());
        EXPECT_TRUE (view.juce::HighResolutionTimer::isTimerRunning());
        host.removeChildComponent (&container);
    }
}

TEST (SharedWaveformContainer, WithBackgroundPutsAStillBackgroundBehindTheView)
{
    auto processor = std::make_unique<OVELLimiterAudioProcessor>();
    SharedWaveformContainer container (processor->apvts, *processor, true, 2);
    container.setSize (400, 300);
    ASSERT_NE (container.getBackground(), nullptr);
    EXPECT_EQ (container.getIndexOfChildComponent (container.getBackground()), 0);
    EXPECT_EQ (container.getBackground()->getBounds(), container.getLocalBounds());
    EXPECT_EQ (WidgetTest::renderOwnPaint (container).getPixelAt (5, 5), juce::Colour (0x40000000));
}

TEST (SharedWaveformContainer, ViewReadsWhileAWriterFillsTheRingAtAudioRate)
{
    auto processor = std::make_unique<OVELLimiterAudioProcessor>();
    juce::Component host;
    host.setSize (800, 400);
    const OnScreen shown (host);
    SharedWaveformContainer container (processor->apvts, *processor, false, 1);
    host.addAndMakeVisible (container);
    container.setBounds (host.getLocalBounds());
    auto& view = container.waveformComponent;
    view.setSampleRate (48000.0);
    processor->waveformRing.skipToLatest (1);

    // 48 records per millisecond, a gated sine, from a thread of its own as the audio thread does.
    std::atomic<bool> running{ true };
    std::thread writer ([&]
                        {
        std::uint64_t n = 0;
        const auto start = juce::Time::getMillisecondCounterHiRes();
        while (running.load())
        {
            const auto due = (std::uint64_t) ((juce::Time::getMillisecondCounterHiRes() - start) * 48.0);
            for (; n < due; ++n)
            {
                const auto gate = (n / 4800) % 2 == 0 ? 1.0f : 0.1f;
                const auto s = gate * 0.5f * std::sin (0.05f * (float) n);
                processor->waveformRing.write (s, s, 0.8f * s, 0.8f * s, 1.0f, 1.0f, n);
            }
            std::this_thread::sleep_for (std::chrono::milliseconds (1));
        } });

    pumpMessagesFor (250);
    view.setActive (false);
    pumpMessagesFor (30);
    view.setActive (true);
    const auto enough = pumpMessagesUntil ([&]
                                           { return view.getPushCount (0) >= 20; },
                                           10000);
    running = false;
    writer.join();
    view.setActive (false);

    EXPECT_TRUE (enough);
    // Every column is a level on the scale: nothing torn or half-written reached the history.
    const auto columns = juce::jmin (view.getPushCount (0), WaveformHistory::capacity);
    for (int i = 0; i < columns; ++i)
    {
        const auto v = view.getHistoryValue (0, i);
        EXPECT_TRUE (std::isfinite (v) && v >= -16.0f && v <= 2.0f) << i << ": " << v;
    }
    WidgetTest::renderOwnPaint (view);
    EXPECT_FALSE (view.getLastPaint().outputPoints.empty());
}
