#pragma once

// Helpers of the waveform view tests: a view wired to a ring of its own and to the main tree,
// inside a parent (the view reads only with a parent), with ways to write records and drain them.

#include "AnalyserTestSupport.h"
#include "ui/analysers/WaveformComponent.h"

#include <memory>

namespace WaveformTest
{
/** 10,240 Hz gives exactly 10 columns per second. */
inline constexpr double tenColumnsPerSecond = 10240.0;

struct ViewRig
{
    explicit ViewRig (int readerKind = 1, double sampleRate = tenColumnsPerSecond, int width = 800, int height = 400)
    {
        view = std::make_unique<WaveformComponent>();
        view->readerKind = readerKind;
        view->waveformRing = ring.get();
        view->attachToParameters (tree.state);
        view->setSampleRate (sampleRate);
        parent.setSize (width, height);
        parent.addAndMakeVisible (*view);
        view->setBounds (0, 0, width, height);
    }

    ~ViewRig()
    {
        parent.removeAllChildren();
        view.reset();
    }

    /** count records with the same levels (both channels) and gains. */
    void write (int count, float input, float output, float gain1 = 1.0f, float gain2 = 1.0f)
    {
        for (int i = 0; i < count; ++i)
            ring->write (input, input, output, output, gain1, gain2, next++);
    }

    /** Reads passes until the view's cursor has caught up. */
    void drain()
    {
        while (ring->available (view->getCursor()) > 0)
            view->readWaveformRing();
    }

    /** Columns of constant levels, written and read through the ring in ring-sized portions. */
    void pushColumns (int columns, float input, float output)
    {
        constexpr int perPortion = 64; // 64 columns = 65,536 records, well inside the ring
        for (int done = 0; done < columns; done += perPortion)
        {
            write (juce::jmin (perPortion, columns - done) * WaveformBlockAccumulator::recordsPerColumn, input, output);
            drain();
        }
    }

    /** Sets a parameter of the main tree by its denormalised value. */
    void setParameter (const juce::String& id, float value)
    {
        auto* p = tree.state.getParameter (id);
        p->setValueNotifyingHost (p->convertTo0to1 (value));
    }

    AnalyserTest::MainTree tree;
    std::unique_ptr<WaveformRing> ring = std::make_unique<WaveformRing>();
    juce::Component parent;
    std::unique_ptr<WaveformComponent> view;
    std::uint64_t next = 0;
};
} // namespace WaveformTest
