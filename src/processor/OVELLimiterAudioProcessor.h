#pragma once

// The audio processor behind every deliverable: owns both parameter trees, the correction EQ, the
// analysis rings and meters, the bypass crossfade with its latency-compensated dry path, and the
// diagnostics counters. processBlock and processBlockBypassed run on the audio thread (and so does
// prepareToPlay when a pending reset asks for a new prepare); everything else runs on the message
// thread unless noted.

#include "analysis/AudioQuietWatch.h"
#include "analysis/DropoutDetector.h"
#include "analysis/LoudnessAnalyzer.h"
#include "analysis/LoudnessMeterValues.h"
#include "analysis/MeterResetSignal.h"
#include "analysis/MeteringRing.h"
#include "analysis/MomentaryLoudnessMeter.h"
#include "analysis/SampleRing.h"
#include "analysis/VisualizationHub.h"
#include "analysis/WaveformRing.h"
#include "analysis/WideDisplayRing.h"
#include "dsp/posteq/PostDSPEQParameterManager.h"
#include "dsp/posteq/PostDSPEQProcessor.h"
#include "migration/MigrationContext.h"
#include "migration/Registry.h"
#include "processor/BypassCrossfade.h"
#include "processor/DryDelayLine.h"
#include "processor/DspLoadStatistics.h"
#include "processor/ParameterUpdateManager.h"
#include "processor/ProductStateHistory.h"
#include "processor/SignalHeartbeat.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <array>
#include <atomic>
#include <memory>

class MeterContainerWithSliders;
class MeterRowWithSliders;

namespace OVELWindowing
{
class OVELMeterWindow;
class VectorscopeWindow;
class PolarSampleWindow;
class PolarLevelWindow;
class FFTWindow;
class SpectrogramWindow;
class WaveformWindow;
class MeteringWindow;
class LoudnessMeterWindow;
} // namespace OVELWindowing

class OVELLimiterAudioProcessor : public juce::AudioProcessor,
                                  public juce::AudioProcessorValueTreeState::Listener,
                                  public juce::AudioProcessorParameter::Listener,
                                  public juce::ValueTree::Listener,
                                  public juce::AsyncUpdater,
                                  public ProductStateHistory
{
public:
    OVELLimiterAudioProcessor();
    ~OVELLimiterAudioProcessor() override;

    //==============================================================================
    // Identity

    const juce::String getName() const override;
    bool isBusesLayoutSupported (const BusesLayout& layouts) const override;
    bool acceptsMidi() const override { return false; }
    bool producesMidi() const override { return false; }
    bool isMidiEffect() const override { return false; }
    double getTailLengthSeconds() const override { return tailLengthSeconds; }
    bool hasEditor() const override { return true; }
    juce::AudioProcessorEditor* createEditor() override;
    int getNumPrograms() override { return 1; }
    int getCurrentProgram() override { return 0; }
    void setCurrentProgram (int) override {}
    const juce::String getProgramName (int) override { return {}; }
    void changeProgramName (int, const juce::String&) override {}

    void getStateInformation (juce::MemoryBlock& destData) override;
    void setStateInformation (const void* data, int sizeInBytes) override;

    /** Sets one of the editor's own properties of the main tree's state ("ui_editor_…"), without
        an undo manager. Message thread. A host may save the state on its own thread, so the write
        is serialised with the copy that a save takes (the parameter tree's own lock is private). */
    void writeEditorStateProperty (const juce::Identifier& key, const juce::var& value);

    /** The tail a host sees: the bypass crossfade's ramp outlasts the last input by about this long. */
    static constexpr double tailLengthSeconds = 0.02;

    //==============================================================================
    // Audio path

    void prepareToPlay (double sampleRate, int samplesPerBlock) override;
    void releaseResources() override;
    void processBlock (juce::AudioBuffer<float>&, juce::MidiBuffer&) override;
    using AudioProcessor::processBlock;

    /** The host's bypass: only the time-aligned dry signal; no EQ, meters, rings or statistics. */
    void processBlockBypassed (juce::AudioBuffer<float>&, juce::MidiBuffer&) override;
    using AudioProcessor::processBlockBypassed;

    /** Cancels the crossfade, clears the core statistics and the EQ filters' histories; with
        resetInterfaceMeters also the meters on screen and the loudness measurements. */
    void resetProcessingState (bool resetInterfaceMeters);

    /** Any thread: the next block resets the audio path. Kind 1 restores the bypass state, 2 also
        clears the processing state, 3 also prepares again at the current rate and block size. */
    void requestAudioReset (int kind, bool interfaceFlag) noexcept;

    /** Message thread: from the next block on, 1.5 s of processed audio count as settling. */
    void beginSettling() noexcept;

    /** "WINDOW peak detection forced: " and the reason's text, or empty when there is none. */
    juce::String processingStatusReason() const;

    /** Text of a status reason code (1 to 4); empty for any other code. */
    static juce::String statusReasonText (int code);

    /** Clears the status reason unless a settling is requested or running; returns the previous
        code. With keepSettling false a settling reason is cleared too. */
    int clearStatusUnlessSettling() noexcept { return clearStatusUnlessSettling (true); }
    int clearStatusUnlessSettling (bool keepSettling) noexcept;

    /** The latency of the correction EQ's design in force (switched on or off), else 0. */
    virtual int getEqLatencySamples() const noexcept;

    /** Whether the installed EQ design is the second-order-section cascade. */
    bool isEqSosActive() const noexcept;

    /** Blocks of silence the dry path passed by only moving on (for tests; any thread). */
    long long getDryDelaySilentBlocks() const noexcept { return dryDelay.getSilentBlockCount(); }

    /** Message thread: reports the target latency to the host when it changed. */
    void updateLatencyIfChanged();

    /** Any thread: asks the message thread to return the registered meter displays to silence. */
    void resetUIMeteringState() noexcept;

    //==============================================================================
    // Parameters

    /** Routes a main-tree change into the working parameter block. Runs on the thread that made
        the change; never allocates or locks. */
    void parameterChanged (const juce::String& parameterID, float newValue) override;

    /** Copies the working parameter block into the destination, field by field. Any thread. */
    void getParameterSnapshot (ParameterSnapshot& destination) const noexcept;

    /** Sets a main-tree parameter back to its default inside a change gesture, telling the host.
        An unknown id does nothing. Message thread. */
    void resetParameterToDefault (const juce::String& parameterId);

    /** The view of this instance that settings migrations read and write through. */
    Migration::Context createMigrationContext();

    //==============================================================================
    // State tracking, history and factory reset (message thread unless noted)

    /** Offers every parameter's current value to the parameter router, then brings the EQ stage
        in line with its tree. After a load, undo, redo or snapshot recall; any thread. */
    void reapplyStateToEngine() override;
    /** The EQ stage reloads its settings and its curve from the EQ tree and redesigns. */
    void reloadEqFromState();
    /** The EQ stage's macro modulation follows "macro_enabled" (nothing without it). */
    void syncEqMacroFlag();

    void attachStateListeners();
    void detachStateListeners();
    void attachParameterListeners();
    void detachParameterListeners();

    bool isHistoryTrackedProperty (const juce::ValueTree& tree, const juce::Identifier& property) const;
    juce::String historyLabelForProperty (const juce::ValueTree& tree, const juce::Identifier& property) const;

    /** Queues a history entry for the next asynchronous update; the first label since the last
        update wins. Ignored off the message thread and while the history is suppressed. */
    void requestHistoryEntry (const juce::String& label);

    /** A short text about the last action; a change tells actionLabelBroadcaster's listeners. */
    void setLastActionLabel (const juce::String& label);
    const juce::String& getLastActionLabel() const noexcept { return lastActionLabel; }

    /** Every product parameter to its default, no preset, no curve, no stored graph layouts. */
    void resetToFactoryDefaults();
    /** Removes the stored graph layouts from the main tree and from the shared settings file. */
    void clearGraphLayouts();

    void valueTreePropertyChanged (juce::ValueTree& tree, const juce::Identifier& property) override;
    void parameterGestureChanged (int parameterIndex, bool gestureIsStarting) override;
    void parameterValueChanged (int, float) override {}

    //==============================================================================
    // Analyser windows (message thread). Each opener creates its window on first use, shows it,
    // brings it to the front and sets the window's button parameter; it never returns null. Each
    // closer clears the button parameter, then takes the window out of its slot and deletes it
    // (nothing without a window). While a window exists, hiding it clears its button parameter
    // and its close button asks for its closer.

    OVELWindowing::VectorscopeWindow* openVectorscopeWindow();
    OVELWindowing::PolarSampleWindow* openPolarSampleWindow();
    OVELWindowing::PolarLevelWindow* openPolarLevelWindow();
    OVELWindowing::FFTWindow* openFFTWindow();
    OVELWindowing::SpectrogramWindow* openSpectrogramWindow();
    OVELWindowing::WaveformWindow* openWaveformWindow();
    OVELWindowing::MeteringWindow* openMeteringWindow();
    OVELWindowing::LoudnessMeterWindow* openLoudnessMeterWindow();

    void closeVectorscopeWindow();
    void closePolarSampleWindow();
    void closePolarLevelWindow();
    void closeFFTWindow();
    void closeSpectrogramWindow();
    void closeWaveformWindow();
    void closeMeteringWindow();
    void closeLoudnessMeterWindow();

    /** The boolean parameter that mirrors whether the window of a graph kind (0..7) is shown. */
    static const char* analyserWindowButtonId (int graphKind) noexcept;

    //==============================================================================
    // Members, in the order they are built (and destroyed in reverse)

    juce::ChangeBroadcaster actionLabelBroadcaster; // the last-action label changed
    juce::ChangeBroadcaster layoutResetBroadcaster; // a factory reset finished
    Migration::Registry migrationRegistry;
    std::function<void()> migrationHook;           // called by the migrations' hook callback when set
    juce::ChangeBroadcaster presetListBroadcaster; // sent by the migrations' notify callback

    /** Held by a state save while it copies the main tree and by writeEditorStateProperty while
        it writes; never by the audio thread. */
    juce::CriticalSection editorStateLock;

    /** True from construction until the destructor starts; posted callbacks hold a copy. */
    std::shared_ptr<std::atomic<bool>> aliveFlag = std::make_shared<std::atomic<bool>> (true);

    DropoutDetector dropoutDetector;

    /** The main parameter tree (type "Parameters"); its state also carries the non-parameter
        properties of the whole product. */
    juce::AudioProcessorValueTreeState apvts;

    /** The correction EQ's parameter tree (type "PostDSPEQ_VTS"), its settings and its stage. */
    std::unique_ptr<juce::AudioProcessorValueTreeState> eqTree;
    std::unique_ptr<PostDSPEQParameterManager> eqParameterManager;
    std::unique_ptr<PostDSPEQProcessor> eqStage;

    /** Owns the working parameter block that the audio thread copies every block. */
    ParameterUpdateManager parameterRouter;

    /** The EQ tree's state as built: the EQ defaults without a curve. */
    juce::ValueTree factoryEqState;

    // The trees the processor listens to, as they were when the listeners were attached; the two
    // further handles belong to stages this product does not have and stay invalid.
    juce::ValueTree observedMainState, observedEqState, observedConvolutionState, observedCrossfeedState;
    bool stateListenersAttached = false;
    bool parameterListenersAttached = false;

    // Audio-chain state.
    std::atomic<bool> preparing{ false };
    std::atomic<bool> resetRequested{ false };
    std::atomic<int> resetKind{ 3 };
    std::atomic<bool> resetInterfaceFlag{ true };
    std::atomic<int> statusReason{ 0 };
    std::atomic<int> settlePhase{ 0 }; // 0 none, 1 requested, 2 running
    std::atomic<bool> settling{ false };

    // Latency terms in samples; only the EQ term is ever non-zero here.
    std::atomic<int> convolutionLatency{ 0 }, limiterLatency{ 0 }, eqLatency{ 0 }, crossfeedLatency{ 0 };
    std::atomic<int> targetLatency{ 0 };   // what the chain wants reported
    std::atomic<int> reportedLatency{ 0 }; // what the host was last told
    std::atomic<int> computedLatency{ 0 };
    std::atomic<double> preparedSampleRate{ 0.0 };
    std::atomic<bool> latencyUpdatePending{ false };

    DspLoadStatistics dspLoad;
    SignalHeartbeat heartbeat;
    /** Whether blocks carry sound; the views and workers that sleep in silence wait on it. Made
        before (and so outlives) the hub whose threads wait on it. */
    AudioQuietWatch quietWatch{ static_cast<const juce::AudioProcessor*> (this) };

    SampleRing vectorscopeRing{ 2 };
    SampleRing spectrumRing{ 5 };
    WaveformRing waveformRing;
    MeteringRing meteringRing;
    WideDisplayRing wideDisplayRing;
    LoudnessMeterValues loudnessValues;
    SampleRing polarSampleRing{ 3 };
    SampleRing polarLevelRing{ 3 };
    std::atomic<std::uint64_t> sampleCounter{ 0 };

    /** The analyser windows in graph-kind order: vectorscope, polar sample, polar level, FFT,
        spectrogram, waveform, metering, loudness. */
    static constexpr int analyserWindowCount = 8;
    std::array<std::unique_ptr<OVELWindowing::OVELMeterWindow>, analyserWindowCount> analyserWindows;

    std::unique_ptr<VisualizationHub> visualizationHub;

    // Set by the meter components themselves on the message thread; read there only.
    MeterContainerWithSliders* meterColumnRegistration = nullptr;
    MeterRowWithSliders* meterRowRegistration = nullptr;
    /** Raised by resetUIMeteringState on any thread; the editor's meter tick resets the registered meters. */
    MeterResetSignal meterResetSignal{ [this]
                                       { resetRegisteredMeters(); } };

    LoudnessAnalyzer inputLoudnessAnalyzer;
    LoudnessAnalyzer outputLoudnessAnalyzer;
    MomentaryLoudnessMeter inputMomentaryMeter;
    MomentaryLoudnessMeter outputMomentaryMeter;

    /** The status reason of a running settling, and how long a settling lasts. */
    static constexpr int settlingReason = 4;
    static constexpr double settleSeconds = 1.5;

private:
    void handleAsyncUpdate() override;

    // ProductStateHistory's access to the trees.
    juce::ValueTree copyMainState() override;
    juce::ValueTree captureEqState() override;
    void replaceMainState (const juce::ValueTree& newState) override;
    void restoreEqState (const juce::ValueTree& eqState) override;
    void reattachStateListeners() override;
    juce::String productNameForClipboard() const override { return getName(); }

    /** The part of a state load that the history, the listeners and the interface see. */
    void finishStateLoad();
    void routeParameterValue (juce::RangedAudioParameter& parameter);

    static juce::AudioProcessorValueTreeState::ParameterLayout createParameterLayout();
    void writeDefaultStateProperties();
    void registerParameterListeners();
    void unregisterParameterListeners();
    void pushInitialRoutedValues();
    void createVisualizationHub();
    void createEqStage();
    void resetRegisteredMeters();

    template <typename Window, typename Create>
    Window* openAnalyserWindow (int graphKind, Create&& create);
    void closeAnalyserWindow (int graphKind);
    /** Writes a window's button parameter when it differs from value by more than 0.01. */
    void writeWindowButton (const juce::String& parameterId, float value);

    void prepareBuffers (int numChannels, int samplesPerBlock);
    void prepareDryPath (double sampleRate, int samplesPerBlock);
    void reportLatencyAfterPrepare (double sampleRate);
    void applyPendingReset() noexcept;
    void processAudioCore (juce::AudioBuffer<float>& buffer, const ParameterSnapshot& snapshot, int toldLatency) noexcept;
    /** Whether the EQ's output should be heard: not bypassed, the EQ on, no design change waiting
        for the dry path. */
    bool wantsProcessedPath (bool bypass) const noexcept;
    void clearOutputOnlyChannels (juce::AudioBuffer<float>& buffer) const noexcept;
    void advanceSettling (int numSamples) noexcept;
    void writeAnalysisRings (const juce::AudioBuffer<float>& input, const juce::AudioBuffer<float>& output) noexcept;
    void measureInputLoudness (const juce::AudioBuffer<float>& input, const ParameterSnapshot& snapshot) noexcept;
    void setLatencyTerms (int eqLatencySamples) noexcept;
    void publishLatency() noexcept;
    void finishBlockDiagnostics (const juce::AudioBuffer<float>& buffer, float inputPeak, bool diagnosticsOn) noexcept;
    double blockPeriodMs (int numSamples) const noexcept;

    int settledSamples = 0;
    int settleLength = 1;
    BypassCrossfade crossfade;
    DryDelayLine dryDelay;
    juce::AudioBuffer<float> workingBuffer; // the block being processed
    juce::AudioBuffer<float> inputCopy;     // the block as it entered the core

    juce::String pendingHistoryLabel; // recorded by the next asynchronous update; message thread
    juce::String lastActionLabel;     // message thread

    /** A host may load a state on its own thread while the message thread records history entries.
        Held by the load while it replaces the trees, and on the message thread while the tracking
        code writes to the live trees or moves its listeners between tree objects: the trees' own
        lock is private and does not cover either. Never taken by the audio thread, nor inside a
        parameter's listener lock (a load notifies the parameters while it holds this). */
    juce::CriticalSection stateLoadLock;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (OVELLimiterAudioProcessor)
};
