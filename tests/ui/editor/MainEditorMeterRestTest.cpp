// When the main editor's meter tick may sleep after sound: only once the meters it drives (the
// column, or the row) paint exactly what a new editor's paint in the same silence. The audio comes
// from a thread that renders blocks through the real processor at real-time pace, as a device does.

#include "EditorTestSupport.h"

#include "analysis/MeterContainerWithSliders.h"
#include "analysis/MeterRowWithSliders.h"
#include "support/MessagePump.h"
#include "support/ShowingWindow.h"

#include <atomic>
#include <chrono>
#include <cmath>
#include <thread>

using namespace EditorTest;

namespace
{
/** Renders 512-frame blocks through the processor every 10 ms: a -6 dBFS sine while loud is set,
    silence otherwise. */
struct AudioDevice
{
    explicit AudioDevice (OVELLimiterAudioProcessor& p)
        : processor (p)
    {
        processor.setRateAndBufferSizeDetails (48000.0, blockSize);
        processor.prepareToPlay (48000.0, blockSize);
        thread = std::thread ([this]
                              {
            juce::AudioBuffer<float> block (2, blockSize);
            juce::MidiBuffer midi;
            double phase = 0.0;
            while (running.load())
            {
                for (int i = 0; i < blockSize; ++i, phase += 2.0 * juce::MathConstants<double>::pi * 1000.0 / 48000.0)
                {
                    const auto x = loud.load() ? 0.5f * (float) std::sin (phase) : 0.0f;
                    block.setSample (0, i, x);
                    block.setSample (1, i, x);
                }
                processor.processBlock (block, midi);
                std::this_thread::sleep_for (std::chrono::milliseconds (10));
            } });
    }

    ~AudioDevice()
    {
        running = false;
        thread.join();
        processor.releaseResources();
    }

    static constexpr int blockSize = 512;
    OVELLimiterAudioProcessor& processor;
    std::atomic<bool> loud{ false };
    std::atomic<bool> running{ true };
    std::thread thread;
};

/** The tone peaks at -6 dBFS and averages -9 dBFS: a meter above this shows it. */
constexpr float toneShownDb = -12.0f;

int differingPixels (const juce::Image& a, const juce::Image& b)
{
    if (a.getBounds() != b.getBounds())
        return a.getWidth() * a.getHeight() + 1;
    int n = 0;
    for (int y = 0; y < a.getHeight(); ++y)
        for (int x = 0; x < a.getWidth(); ++x)
            n += a.getPixelAt (x, y) != b.getPixelAt (x, y) ? 1 : 0;
    return n;
}
} // namespace

TEST_F (EditorFixture, TheMeterTickSleepsAfterSoundOnlyOnceItsMetersPaintWhatANewEditorPaints)
{
    AudioDevice device (*processor);

    struct Case
    {
        const char* name;
        bool row;   // else the column
        bool split; // the right column open
    };
    for (const auto& c : { Case{ "column", false, false }, Case{ "row with SPLIT on", true, true } })
    {
        SCOPED_TRACE (c.name);
        const auto open = [&]
        {
            auto editor = std::make_unique<OVELLimiterAudioProcessorEditorV2> (*processor, processor->apvts);
            if (!c.row)
                editor->toggleMeterLayout();
            editor->setRightColumnOpen (c.split);
            return editor;
        };
        const auto metersOf = [&] (OVELLimiterAudioProcessorEditorV2& editor) -> MeterPanelBase&
        {
            if (c.row)
                return *editor.getMeterRow();
            return *editor.getMeterColumn();
        };
        const auto inputLevelsOf = [&] (OVELLimiterAudioProcessorEditorV2& editor) -> const MeterLevelGroup&
        {
            if (c.row)
                return editor.getMeterRow()->inputLevels;
            return editor.getMeterColumn()->inputLevels;
        };
        const auto picture = [&] (OVELLimiterAudioProcessorEditorV2& editor)
        {
            auto& meters = metersOf (editor);
            return meters.createComponentSnapshot (meters.getLocalBounds(), true, 1.0f);
        };

        auto editor = open();
        ShowingWindow window (editor->getWidth(), editor->getHeight());
        window.show (*editor);
        ASSERT_TRUE (metersOf (*editor).isShowing());
        ASSERT_TRUE (editor->isTimerRunning());

        // The tone until the driven meters show it in full, peaks and averages (the readouts
        // follow the averages), so bars, held values and readouts all have a way to fall; then
        // silence until the tick sleeps.
        device.loud = true;
        ASSERT_TRUE (pumpMessagesUntil ([&]
                                        {
            const auto& levels = inputLevelsOf (*editor);
            return levels.peakLeft > toneShownDb && levels.peakRight > toneShownDb
                   && levels.rmsLeft > toneShownDb && levels.rmsRight > toneShownDb
                   && !metersOf (*editor).metersRestAtStart(); }))
            << "the meters take up the tone";
        ASSERT_TRUE (editor->isTimerRunning());
        device.loud = false;
        ASSERT_TRUE (pumpMessagesUntil ([&]
                                        { return !editor->isTimerRunning(); }))
            << "the tick sleeps in silence";
        const auto asleep = picture (*editor);

        // A new editor in the same silence and layout.
        window.removeChildComponent (editor.get());
        editor.reset();
        auto fresh = open();
        window.show (*fresh);
        ASSERT_TRUE (fresh->isTimerRunning());
        ASSERT_TRUE (pumpMessagesUntil ([&]
                                        { return !fresh->isTimerRunning(); }))
            << "the new editor's tick settles in the same silence";
        EXPECT_EQ (differingPixels (asleep, picture (*fresh)), 0) << "the sleeping meters show what the new ones show";
        window.removeChildComponent (fresh.get());
    }
}
