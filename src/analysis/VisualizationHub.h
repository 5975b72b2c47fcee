#pragma once

// Reduces the analysis rings to display values on threads of its own (one "PolarProcessing",
// two "MeteringProcessing", two "WaveformProcessing"), so that meters only copy finished numbers.
// pushPolarSample runs on the audio thread; prepare, stop and the ring setters on the message thread.

#include "analysis/AudioQuietWatch.h"
#include "analysis/MeteringProcessingThread.h"
#include "analysis/PolarProcessingThread.h"
#include "analysis/VisualizationDisplayRecord.h"
#include "analysis/WaveformProcessingThread.h"

#include <array>
#include <atomic>
#include <memory>

class MeteringRing;
class WaveformRing;

class VisualizationHub
{
public:
    /** Reader kinds of the metering ring (blocks B and C) and of the waveform ring. */
    static constexpr std::array<int, 2> meteringReaderKinds{ 6, 7 };
    static constexpr std::array<int, 2> waveformReaderKinds{ 3, 4 };
    /** The hub's threads are stopped without a time limit: the framework kills a thread that
        misses its limit, which aborts the whole process (the host with it), while these threads
        test their flags every 10 to 16 ms and so end promptly even on a loaded machine. */
    static constexpr int threadStopTimeoutMs = -1;

    VisualizationHub();
    ~VisualizationHub();

    /** Sets the metering ring for the hub and for each metering thread that exists. */
    void setMeteringRing (MeteringRing* ring) noexcept;
    /** Sets the waveform ring for the hub and, atomically, for each waveform thread that exists. */
    void setWaveformRing (WaveformRing* ring) noexcept;
    void setRings (MeteringRing* metering, WaveformRing* waveform) noexcept
    {
        setMeteringRing (metering);
        setWaveformRing (waveform);
    }

    /** The watch whose silence lets the threads sleep (set before prepare; none: they never
        sleep). Not owned; it must outlive the hub. */
    void setQuietWatch (AudioQuietWatch* watch) noexcept { quietWatch.store (watch); }

    /** First call: clears the feed and the ready flags, creates and starts the five threads.
        Later calls restart nothing but hand a new rate to the threads, so the 300-ms RMS window
        keeps its length in time. Always true. */
    bool prepare (double sampleRate);

    /** Stops the five threads (1000 ms each), clears the feed and every ready flag. */
    void stop();

    /** Audio thread, per frame: queues the pair for the polar thread; false when not active,
        when the feed is full (the pair is lost), or for silence while the polar thread sleeps
        through silence. */
    bool pushPolarSample (float left, float right) noexcept;

    /** True while the hub accepts samples (prepared and not stopped). */
    bool isActive() const noexcept { return accepting.load (std::memory_order_acquire) && prepared.load (std::memory_order_acquire); }

    const VisualizationDisplayRecord& getDisplayRecord() const noexcept { return *displayRecord; }
    VisualizationDisplayRecord* getDisplayRecordPointer() noexcept { return displayRecord.get(); }

    double getSampleRate() const noexcept { return sampleRate.load (std::memory_order_acquire); }

    OVELVisualization::MeteringProcessingThread* getMeteringThread (int index) const noexcept { return meteringThreads[(size_t) index].get(); }
    OVELVisualization::WaveformProcessingThread* getWaveformThread (int index) const noexcept { return waveformThreads[(size_t) index].get(); }
    OVELVisualization::PolarProcessingThread& getPolarThread() noexcept { return *polarThread; }
    const OVELVisualization::PolarFeed& getPolarFeed() const noexcept { return *polarFeed; }

private:
    std::unique_ptr<OVELVisualization::PolarFeed> polarFeed;
    std::unique_ptr<VisualizationDisplayRecord> displayRecord;
    std::unique_ptr<OVELVisualization::PolarProcessingThread> polarThread;
    std::array<std::unique_ptr<OVELVisualization::MeteringProcessingThread>, 2> meteringThreads;
    std::array<std::unique_ptr<OVELVisualization::WaveformProcessingThread>, 2> waveformThreads;

    std::atomic<MeteringRing*> meteringRing{ nullptr };
    std::atomic<WaveformRing*> waveformRing{ nullptr };
    std::atomic<AudioQuietWatch*> quietWatch{ nullptr };

    std::atomic<bool> accepting{ true };
    std::atomic<bool> prepared{ false };
    std::atomic<double> sampleRate{ 48000.0 };
    std::atomic<std::uint64_t> sampleCounter{ 0 };
};
