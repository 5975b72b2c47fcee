#pragma once

// The correction EQ stage: filters each block with the installed FIR pair or 31-section cascade,
// then applies gain and wet/dry (process, audio thread). The dry it mixes with, and gives while
// switched off, is the processor's dry path aligned to the reported latency; the mix and the switch
// ramp per sample, and filters that missed audio restart from clean memory before they are heard.
// Designs run on a worker thread of its own and are installed between blocks; the curve lives in
// the EQ tree's "postdsp_curve_blob" property and is stored, loaded and cleared from the message
// thread (or the host's state thread). The read-outs serve the EQ panel on the message thread.

#include "dsp/posteq/ConvolutionHolder.h"
#include "dsp/posteq/PostDSPEQParameterManager.h"
#include "dsp/posteq/SosRuntime.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <array>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <vector>

namespace posteq
{
struct DesignWorkArea;
}

class PostDSPEQProcessor : public juce::AudioProcessorValueTreeState::Listener,
                           private juce::AsyncUpdater
{
public:
    /** The curve in use: immutable once published, shared with the design requests. */
    struct CorrectionCurvePayload
    {
        std::vector<float> frequencyHz, leftDb, rightDb;
        juce::String name;
    };

    /** One design request, built on the audio thread and consumed by the worker. */
    struct IRComputeTask
    {
        std::shared_ptr<const CorrectionCurvePayload> curve;
        double sampleRate = 48000.0;
        int blockSize = 512;
        int firTaps = 16384;
        bool useSos = false;
        bool linearPhase = false;
        int oversample = 0;
        int freqSpacing = 0;
        juce::int64 generation = 0;
    };

    /** A finished design, built by the worker and installed by the audio thread. */
    struct IRPayload
    {
        int kind = 0; // 0 FIR, 1 SOS
        std::shared_ptr<juce::dsp::Convolution> leftEngine, rightEngine;
        posteq::SosCoefficients leftNumerator{}, leftDenominator{}, rightNumerator{}, rightDenominator{};
        double designSampleRate = 0.0;
        juce::int64 generation = 0;
        int latencySamples = 0;
    };

    static constexpr int kindFir = 0;
    static constexpr int kindSos = 1;
    static constexpr int retireCapacity = 64;
    static constexpr size_t workerStackBytes = 32 * 1024 * 1024;
    /** Longest wait of a block rendered faster than real time for the design it asked for. */
    static constexpr std::chrono::milliseconds offlineDesignWait{ 5000 };
    /** Gains within this of 0 dB are not applied. */
    static constexpr float gainThresholdDb = 0.01f;
    static constexpr float smoothingPercent = 1.0f;

    PostDSPEQProcessor (juce::AudioProcessorValueTreeState& eqTree, PostDSPEQParameterManager& manager);
    ~PostDSPEQProcessor() override;

    //==============================================================================
    // Settings and lifecycle
    void parameterChanged (const juce::String& parameterID, float newValue) override;
    /** Copies the manager's eight values into the stage's copy; returns the enabled state. */
    bool refreshSettings() noexcept;
    /** After a state load, reset or undo: reload the manager from the tree, then refresh. */
    void reloadFromState();
    /** Preparing thread, audio stopped: fresh FIR engines, runtime reset, redesign when a curve is loaded. */
    void prepare (double sampleRate, int blockSize);
    /** Clears the filters' histories (the design stays). Any thread: done at the next block. */
    void reset();
    /** Invalidates the section coefficients and restarts the section runtime at the next block. */
    void resetSosRuntime();

    /** Audio thread: installs finished designs, then filters the block. A block that finds its
        design still being made waits for it up to designWait (rendering faster than real time,
        where nothing but the render waits); 0, in real time, never waits. alignedDry, when given,
        is the block's input delayed by the latency the host was told (at least the block's length):
        the wet copy is mixed with it, and it is the output while the stage is switched off. Without
        it the block itself is the dry (a design of no latency needs nothing else). */
    void process (juce::AudioBuffer<float>& buffer,
                  std::chrono::milliseconds designWait = {},
                  const juce::AudioBuffer<float>* alignedDry = nullptr) noexcept;

    /** Audio thread: a block went by without the stage (a bypass). Its filters missed it, so the
        next block clears them before they run, and takes the switch and the mix as they are set:
        the return from the bypass is the bypass's own crossfade. */
    void suspend() noexcept { resumeAsSet = filtersMissedAudio = true; }

    /** Audio thread, after process: the filters still hold audio from before a restart (the
        clearing it asked for could not be done yet); whatever holds back their output waits. */
    bool isRestartPending() const noexcept { return convolutionResetRequested.load(); }

    /** The installed design's latency while a curve is loaded, whether the stage is switched on or
        off, so that the switch moves neither the host's compensation nor the dry path. */
    int getLatencySamples() const noexcept;

    /** The switch's and the mix's ramp, and the shortest time the aligned dry is held after the
        filters restart (longer when the design's latency is). */
    static constexpr double rampSeconds = 0.05;
    static constexpr double restartHoldSeconds = 0.02;
    bool isSosActive() const noexcept { return sosActive.load(); }
    void setLatencyChangedCallback (std::function<void()> callback) { latencyChangedCallback = std::move (callback); }
    void setResponseUpdatedCallback (std::function<void()> callback);

    //==============================================================================
    // Read-outs for the EQ panel (message thread)
    bool getCurveResponse (std::vector<float>& frequencyHz, std::vector<float>& leftDb, std::vector<float>& rightDb) const;
    juce::String getCurveName() const;
    bool getFilterResponse (std::vector<float>& frequencyHz, std::vector<float>& leftDb, std::vector<float>& rightDb) const;
    bool getImpulseResponses (std::vector<float>& left, std::vector<float>& right, float& sampleRate) const;

    //==============================================================================
    // The curve (message thread, or the host's state thread)
    static bool normaliseCurvePoints (std::vector<float>& frequencyHz, std::vector<float>& leftDb, std::vector<float>& rightDb);
    static juce::String encodeCurveBlob (const std::vector<float>& frequencyHz, const std::vector<float>& leftDb, const std::vector<float>& rightDb, const juce::String& name);
    static bool decodeCurveBlob (const juce::String& text, std::vector<float>& frequencyHz, std::vector<float>& leftDb, std::vector<float>& rightDb, juce::String& name);
    void storeCorrectionCurve (const std::vector<float>& frequencyHz, const std::vector<float>& leftDb, const std::vector<float>& rightDb, const juce::String& name);
    void loadCurveFromState (bool requestRedesign);
    void clearCorrectionCurve();
    /** Reads a curve file and stores it; false (nothing changed) when it yields no usable curve. */
    bool importCurveFile (const juce::File& file);
    bool importCurveCsv (const juce::File& file);

    bool hasCurve() const noexcept { return curveLoaded.load(); }
    bool isDesignReady() const noexcept { return designReady.load(); }
    /** Blocks of the installed section design whose output was not finite and that passed dry
        (the first of them also posts a response-updated notice, for the panel's status). */
    int getNonFiniteSectionBlocks() const noexcept { return nonFiniteSectionBlocks.load(); }

    //==============================================================================
    // Design hand-off
    /** Builds the worker's engines on the stage's shared loader: non-uniform, head 128, the
        response loaded as it is and already in use; null when it could not be loaded. */
    std::shared_ptr<juce::dsp::Convolution> makeConvolutionEngine (const juce::AudioBuffer<float>& ir,
                                                                   double sampleRate,
                                                                   int blockSize);

    /** Replaces the body of a design job (tests and benchmarks use it to control timing); an empty
        function restores designFilters. The function runs on the worker thread. */
    void setDesignFunction (std::function<void (const IRComputeTask&)> function);

    /** Publishes a finished design unless its request went stale or the stage is stopping; true
        when published. Worker thread (designFilters, or a replacement design function). */
    bool publishDesign (const IRComputeTask& task, std::shared_ptr<IRPayload> payload);

    /** Passes the design worker made through its loop, each after a wake-up (for tests). */
    int getWorkerPassCount() const noexcept { return workerPasses.load (std::memory_order_relaxed); }
    /** Wake-ups asked of the design worker so far, and whether it sleeps having seen the last
        of them: it makes no pass until the count moves (for tests). */
    std::uint32_t getWorkerWakeCount() const noexcept { return workerWakes.load(); }
    bool isWorkerAsleep() const noexcept { return workerAsleepAt.load() == (std::int64_t) workerWakes.load(); }
    /** The loader the stage makes its FIR engines on (for tests: whether its thread runs). */
    const SharedConvolutionLoader& getConvolutionLoader() const noexcept { return convolutionLoader; }
    /** Calls of the section runtime answered from its rest in silence (for tests; audio thread). */
    long long getRestingSectionCalls() const noexcept { return sosRuntime.restingCalls; }
    /** Chunks the left FIR holder passed as silence (for tests). */
    long long getSilentFirChunks() const noexcept { return leftConvolution->getSilentChunkCount(); }

    /** The generation the next installation must carry. */
    juce::int64 getCurrentGeneration() const noexcept { return currentGeneration.load(); }

    /** Macro modulation of the settings copy: nothing in this system attaches a map. */
    std::map<juce::String, float>* macroModulation = nullptr;
    std::atomic<bool> macroEnabled{ false };

private:
    struct Settings
    {
        std::atomic<int> enabled{ 1 };
        std::atomic<float> gainDb{ 0.0f };
        std::atomic<float> wetDry{ 100.0f };
        std::atomic<int> firSizeIndex{ 2 };
        std::atomic<int> useSosFilters{ 0 };
        std::atomic<int> firLinearPhase{ 0 };
        std::atomic<int> sosOversampleIndex{ 1 };
        std::atomic<int> sosFreqSpacing{ 0 };
    };

    class DesignWorker;

    void processWet (juce::AudioBuffer<float>& wet, int numChannels, int numSamples) noexcept;
    void beginSwitchBlock (bool enabled) noexcept;
    void setWetMixTarget (float target) noexcept;
    /** Fills the slice's per-sample mix and switch gains; false when both are steady. */
    bool fillRamps (int count, bool enabled, bool countHold) noexcept;
    void mixSlice (juce::AudioBuffer<float>& buffer, const juce::AudioBuffer<float>* alignedDry, int start, int count, int wetChannels, bool ramped) noexcept;
    void processSos (juce::AudioBuffer<float>& block, int numChannels, int numSamples) noexcept;
    void applyMacroModulation() noexcept;
    void putBackOrDrop (std::shared_ptr<IRPayload>& payload) noexcept;
    void honourPendingResets() noexcept;
    void restartSosRuntime() noexcept;
    static bool allFiniteAsFloat (const double* samples, int count) noexcept;
    void waitForRequestedDesign (std::chrono::milliseconds limit) noexcept;
    void markDesignFinished (juce::int64 generation);

    void requestDesign();
    void applyPendingDesign() noexcept;
    void designWorkerLoop();
    void designFilters (const IRComputeTask& task);
    /** Puts the payload's engines (none for a section design) into the holders and the engines they
        held into the retire list; false, with nothing done, when the list is busy or full. */
    bool installEngines (IRPayload& payload) noexcept;
    /** Retires the holders' engines (no curve left to filter with). Audio thread. */
    void retireHeldEngines() noexcept;
    void wakeWorker() noexcept;
    bool retireEngines (std::shared_ptr<juce::dsp::Convolution>& left, std::shared_ptr<juce::dsp::Convolution>& right, bool blocking) noexcept;
    void storeResponse (std::vector<float>& frequencyHz, std::vector<float>& leftDb, std::vector<float>& rightDb);
    void drainRetired();
    void notifyResponseUpdatedAsync();
    void handleAsyncUpdate() override;
    void advanceGeneration() noexcept;
    void clearDisplayData();
    std::shared_ptr<const CorrectionCurvePayload> copyCurrentCurve() const;
    static bool isUsable (const std::shared_ptr<const CorrectionCurvePayload>& curve) noexcept;

    juce::AudioProcessorValueTreeState& eqTree;
    PostDSPEQParameterManager& manager;
    Settings settings;
    double sampleRate = 48000.0;
    int blockSize = 512;
    std::atomic<bool> enabledState{ true };
    std::atomic<bool> curveLoaded{ false }, designReady{ false }, redesignRequested{ false };

    mutable std::mutex curveMutex;
    std::shared_ptr<const CorrectionCurvePayload> currentCurve;

    mutable std::mutex irDisplayMutex;
    std::vector<float> irDisplayLeft, irDisplayRight;
    float irDisplaySampleRate = 0.0f;

    // Declared before everything that holds an engine, so it outlives them all; so does the
    // worker's wake counter, which the last engine to go bumps.
    SharedConvolutionLoader convolutionLoader;
    std::atomic<std::uint32_t> workerWakes{ 0 };
    std::atomic<int> workerPasses{ 0 };
    std::atomic<std::int64_t> workerAsleepAt{ -1 }; // the wake count it last went to sleep on
    // Whether the holders hold FIR engines (audio thread; the prepare clears it).
    std::atomic<bool> enginesHeld{ false };
    std::unique_ptr<ConvolutionHolder> leftConvolution, rightConvolution;

    // Design hand-off
    std::atomic<std::shared_ptr<IRPayload>> pendingDesign;
    std::atomic<juce::int64> generationCounter{ 0 }, currentGeneration{ 0 };
    std::atomic<bool> stopping{ false };
    std::unique_ptr<DesignWorker> worker;
    bool workerStarted = false;
    std::deque<std::shared_ptr<IRComputeTask>> taskQueue;
    std::mutex taskMutex;
    std::atomic<bool> stopWorker{ false };
    std::array<std::shared_ptr<juce::dsp::Convolution>, retireCapacity> retireSlots;
    size_t retireCount = 0;
    std::mutex retireMutex;
    std::atomic<bool> retirePending{ false };
    std::function<void (const IRComputeTask&)> designFunction; // guarded by taskMutex
    // The newest request, the newest the worker has finished (designed, failed or dropped) and the
    // last one a block gave up waiting for; a block rendered offline waits only for the first.
    std::atomic<juce::int64> requestedGeneration{ 0 }, finishedGeneration{ 0 }, abandonedWaitGeneration{ 0 };
    std::mutex designDoneMutex;
    std::condition_variable designDoneCondition;
    std::unique_ptr<posteq::DesignWorkArea> designWork; // worker thread only

    // Section path
    posteq::SosCoefficients leftNumerator{}, leftDenominator{}, rightNumerator{}, rightDenominator{};
    std::atomic<bool> sosCoefficientsValid{ false };
    std::array<double, 2 * posteq::sosMaxFramesPerCall> chunkInput{}, chunkOutput{};
    posteq::SosRuntimeState sosRuntime;
    std::mutex sosMutex;
    std::atomic<bool> sosActive{ false };
    std::atomic<bool> sosRuntimeInitialised{ false };
    // Resets asked for off the audio thread are carried out at the start of the next block, so
    // nothing a running block uses is cleared under it.
    std::atomic<bool> sosResetRequested{ false }, convolutionResetRequested{ false };
    std::atomic<int> nonFiniteSectionBlocks{ 0 };

    juce::AudioBuffer<float> wetBuffer;
    // The switch and the mix, audio thread only. The switch's position runs 0 .. rampSamples (its
    // gain is position / rampSamples); after a restart it waits holdLeft samples (counted from the
    // clearing that actually happened) at 0. The filters run while switchFiltering is set.
    int rampSamples = 2400, restartHoldSamples = 960;
    int switchPosition = 2400, holdLeft = 0;
    bool switchFiltering = true;
    float wetMix = 1.0f, wetMixStart = 1.0f, wetMixTarget = 1.0f;
    int wetMixPosition = 2400; // of rampSamples: the mix is at its target once it gets there
    bool snapWetMix = true;
    // Set by a prepare or a suspended block: the next block takes the settings as they are, and
    // (filtersMissedAudio) clears the filters when it filters.
    bool resumeAsSet = true, filtersMissedAudio = false;
    juce::AudioBuffer<float> rampGains; // per slice: channel 0 the mix, channel 1 the switch
    std::atomic<int> latencySamples{ 0 };
    std::function<void()> latencyChangedCallback;

    mutable std::mutex responseMutex;
    std::vector<float> responseFrequencyHz, responseLeftDb, responseRightDb;
    bool responseValid = false;

    std::mutex responseCallbackMutex;
    std::function<void()> responseUpdatedCallback;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PostDSPEQProcessor)
};
