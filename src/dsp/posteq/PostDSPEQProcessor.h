#pragma once

// The correction EQ stage: filters each block with the design it has in force (a FIR pair or a
// 31-section cascade), then applies gain and wet/dry (the processed path; audio thread). The dry it
// mixes with is the processor's dry path aligned to the reported latency; the mix and the gain ramp
// per sample. Whether the processed path is heard at all (bypass, the EQ switch) is the processor's
// crossfade; the stage tells it whether the path is live and restarts its filters when asked.
// Designs run on a worker thread of its own and are installed between blocks. A design stays in
// force across activations at its sample rate; a new one takes over from it over a crossfade when
// their latencies are equal, and through the dry path (one latency change) when they are not. The
// curve lives in the EQ tree's "postdsp_curve_blob" property and is stored, loaded and cleared from
// the message thread (or the host's state thread). The read-outs serve the EQ panel there too.

#include "dsp/posteq/ConvolutionHolder.h"
#include "dsp/posteq/PostDSPEQParameterManager.h"
#include "dsp/posteq/SosRuntime.h"
#include "processor/BypassCrossfade.h"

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
        // What the request asked for (publishing fills them in): the host rate, the section
        // runtime's oversampling choice and the block size the FIR engines were prepared for.
        double hostSampleRate = 0.0;
        int oversample = 0;
        int engineBlockSize = 0;
    };

    static constexpr int kindFir = 0;
    static constexpr int kindSos = 1;
    /** No design in force: the wet copy passes unfiltered (no curve, or none designed yet). */
    static constexpr int kindNone = -1;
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
    /** Preparing thread, audio stopped (or the audio thread, for a full reset): the filters are
        cleared as a reset clears them, and the design in force stays when it was made for this
        rate (the block size does not matter to it); a curve whose design is for another rate, or
        was never asked for, is designed again. */
    void prepare (double sampleRate, int blockSize);
    /** Clears the filters' histories (the design stays). Any thread: done at the next block. */
    void reset();
    /** The processor's restart of filters that missed audio: a reset. */
    void restartFilters() noexcept { reset(); }

    /** Who hears the processed path in a block. Unheard (bypassed, switched off, held back): a new
        design is put in force at once. Through the dry path: a new design of the same latency
        crossfades in; one of another latency waits (wantsDryForDesignChange) until the processor's
        crossfade has taken the path out. Alone (the stage without a processor): a new design of
        another latency is put in force at once. */
    enum class Listening
    {
        unheard,
        throughDryPath,
        alone
    };

    /** Audio thread, every block, whether the processed path runs or not: turns a redesign mark
        into a request, puts finished designs in force, and, rendering faster than real time
        (designWait above 0), waits up to designWait for a design it asked for, which then applies
        from this block on. Real time (0) never waits. True when a design came into force at once,
        its filters starting from clean memory. */
    bool beginBlock (std::chrono::milliseconds designWait, Listening listening) noexcept;

    /** Audio thread: the processed path. Filters the block with the design in force (crossfading to
        a new one while it takes over), then applies the gain and mixes with the dry. alignedDry,
        when given, is the block's input delayed by the latency the host was told (at least the
        block's length); without it the block itself is the dry. */
    void filterBlock (juce::AudioBuffer<float>& buffer, const juce::AudioBuffer<float>* alignedDry = nullptr) noexcept;

    /** The stage alone: beginBlock (listening alone), then filterBlock. */
    void process (juce::AudioBuffer<float>& buffer,
                  std::chrono::milliseconds designWait = {},
                  const juce::AudioBuffer<float>* alignedDry = nullptr) noexcept;

    /** Audio thread, after beginBlock: what the processed path gives is live audio of a design
        made for this rate, with no history from before a restart (the clearing asked for is done).
        The processor also checks that the design's latency is the one the host was told. */
    bool isLive() const noexcept;
    /** A new design of another latency waits for the processed path to be unheard (set by the
        audio thread). */
    bool wantsDryForDesignChange() const noexcept { return nextWaitsForDry.load(); }
    /** A new design is taking over from the one in force (audio thread; for tests, any thread). */
    bool isCrossfadingDesigns() const noexcept { return designsCrossfading.load(); }
    /** The EQ switch ("postdsp_enabled"), as the processor's crossfade follows it. */
    bool isSwitchedOn() const noexcept { return enabledState.load(); }

    /** The latency of the design in force: it changes only when a new design is put in force,
        straight to that design's value; 0 without one. It does not follow the EQ switch, so that
        the switch moves neither the host's compensation nor the dry path. */
    int getLatencySamples() const noexcept;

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
    /** Calls of the section runtimes answered from their rest in silence (for tests; audio thread). */
    long long getRestingSectionCalls() const noexcept;
    /** Chunks the left FIR holders passed as silence (for tests). */
    long long getSilentFirChunks() const noexcept;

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

    /** A design the stage filters with: its FIR pair or its section cascade with that cascade's
        histories. The stage has two, the one in force and the one taking over from it. */
    struct InstalledDesign
    {
        int kind = kindNone;
        int latency = 0;
        double sampleRate = 0.0; // the host rate it was made for
        double sectionChoice = 0.0;
        juce::int64 generation = 0;
        std::unique_ptr<ConvolutionHolder> left, right;
        posteq::SosCoefficients leftNumerator{}, leftDenominator{}, rightNumerator{}, rightDenominator{};
        posteq::SosRuntimeState sections;
        bool sectionsInitialised = false;
    };

    InstalledDesign& heard() noexcept { return designs[(size_t) heardIndex]; }
    const InstalledDesign& heard() const noexcept { return designs[(size_t) heardIndex]; }
    InstalledDesign& incoming() noexcept { return designs[(size_t) (1 - heardIndex)]; }
    bool isValidHere (const InstalledDesign& design) const noexcept;
    /** The rate designs are made for: the prepared one, or 48 kHz before any prepare. */
    double hostRate() const noexcept;
    static float linearGainOf (float gainDb) noexcept;

    void processWet (juce::AudioBuffer<float>& wet, int numChannels, int numSamples) noexcept;
    void filterWith (InstalledDesign& design, juce::AudioBuffer<float>& wet, int numChannels, int numSamples) noexcept;
    /** Fills the slice's per-sample mix and gain; false when both are steady. */
    bool fillRamps (int count) noexcept;
    void mixSlice (juce::AudioBuffer<float>& buffer, const juce::AudioBuffer<float>* alignedDry, int start, int count, int wetChannels, bool ramped) noexcept;
    void processSos (InstalledDesign& design, juce::AudioBuffer<float>& block, int numChannels, int numSamples) noexcept;
    void applyMacroModulation() noexcept;
    void putBackOrDrop (std::shared_ptr<IRPayload>& payload) noexcept;
    void honourPendingResets() noexcept;
    void restartSections (InstalledDesign& design) noexcept;
    static bool allFiniteAsFloat (const double* samples, int count) noexcept;
    /** True when a design was being made and the wait saw it arrive. */
    bool waitForRequestedDesign (std::chrono::milliseconds limit) noexcept;
    void markDesignFinished (juce::int64 generation);

    void requestDesign();
    /** Takes a finished design from the worker and decides how it comes into force. */
    void applyPendingDesign (Listening listening, bool atOnce) noexcept;
    /** Puts the payload into the design slot (its engines into the slot's holders, the ones they
        held into the retire list); false, with nothing done, when the list is busy or full. */
    bool installInto (InstalledDesign& design, IRPayload& payload) noexcept;
    /** The payload becomes the design in force at once; false when it must wait a block. */
    bool putInForce (IRPayload& payload) noexcept;
    /** The payload starts taking over from the design in force; false when it must wait a block. */
    bool beginTakeOver (IRPayload& payload) noexcept;
    /** The design that took over is in force; the one it replaced gives up its engines. */
    void finishTakeOver() noexcept;
    void noteInForce (const IRPayload& payload, int previousLatency) noexcept;
    void designWorkerLoop();
    void designFilters (const IRComputeTask& task);
    /** Fills in the request's own fields and publishes (worker thread). */
    void publish (const IRComputeTask& task, std::shared_ptr<IRPayload> payload);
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
    // The host rate of the newest request: a prepare at that rate needs no new design.
    std::atomic<double> requestedSampleRate{ 0.0 };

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

    // The design in force and the one taking over (audio thread, and prepare while audio stops).
    std::array<InstalledDesign, 2> designs;
    int heardIndex = 0;
    // A finished design of another latency than the one in force, waiting for the processed path
    // to be unheard; and whether the replaced design's engines still wait for the retire list.
    std::shared_ptr<IRPayload> nextDesign;
    std::atomic<bool> nextWaitsForDry{ false }; // read by a prepare or reset on the host's thread too
    bool replacedEnginesOwed = false;
    int designsPutInForce = 0;
    // The take-over from the design in force to the incoming one (a crossfade of their outputs).
    BypassCrossfade designFade;
    std::atomic<bool> designsCrossfading{ false };
    // A prepare asks the next block to end a take-over at once (the filters restart anyway).
    std::atomic<bool> finishTakeOverNow{ false };
    // What a curve's clearing takes over with: no design, latency 0.
    IRPayload noDesign;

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

    // Section path: chunk buffers shared by both designs' cascades.
    std::array<double, 2 * posteq::sosMaxFramesPerCall> chunkInput{}, chunkOutput{};
    std::mutex sosMutex;
    std::atomic<bool> sosActive{ false };
    // Resets asked for off the audio thread are carried out at the start of the next block, so
    // nothing a running block uses is cleared under it.
    std::atomic<bool> sosResetRequested{ false }, convolutionResetRequested{ false };
    std::atomic<int> nonFiniteSectionBlocks{ 0 };

    juce::AudioBuffer<float> wetBuffer, incomingWetBuffer;
    /** A value that ramps linearly over a length from where it is to a new target (a new one
        mid-ramp ramps from where it is), and is exactly the target once the ramp is over. */
    struct LinearRamp
    {
        float value = 1.0f, start = 1.0f, target = 1.0f;
        int position = 0, length = 0;

        void snapTo (float newValue, int rampLength) noexcept;
        void setTarget (float newTarget) noexcept;
        bool isSteady() const noexcept { return position >= length; }
        float next() noexcept;
    };

    // The mix and the gain, audio thread only.
    int rampSamples = BypassCrossfade::lengthInSamples (BypassCrossfade::fadeSeconds, BypassCrossfade::fallbackSampleRate);
    LinearRamp wetMix, gain;
    // Set by a prepare: the next block takes the mix and the gain as they are.
    bool snapRamps = true;
    juce::AudioBuffer<float> rampGains; // per slice: channel 0 the mix, channel 1 the gain
    std::atomic<int> latencySamples{ 0 };
    std::function<void()> latencyChangedCallback;

    mutable std::mutex responseMutex;
    std::vector<float> responseFrequencyHz, responseLeftDb, responseRightDb;
    bool responseValid = false;

    std::mutex responseCallbackMutex;
    std::function<void()> responseUpdatedCallback;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PostDSPEQProcessor)
};
