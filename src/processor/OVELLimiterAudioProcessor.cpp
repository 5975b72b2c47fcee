/*
 * Takes host blocks through an EQ stage, a latency-matched dry path and a crossfade between the
 * two, and feeds meters, analyser rings and diagnostics from the result. Parameter changes go
 * through listeners and a router into a working block, which the audio thread copies into a
 * snapshot per block. Latency found on the audio thread is stored there and reported to the host
 * from the message thread. State loads and history entries share stateLoadLock and a suppression
 * counter, so a load on a host thread cannot mix with an entry. prepareToPlay sizes the buffers
 * and the delay before blocks are processed.
 */
#include "processor/OVELLimiterAudioProcessor.h"

#include "analysis/MeterContainerWithSliders.h"
#include "analysis/MeterRowWithSliders.h"
#include "dsp/posteq/ExactSilence.h"
#include "migration/RegisteredMigrations.h"
#include "processor/GraphLayoutSettings.h"
#include "processor/ParameterLayout.h"
#include "processor/PluginStateFormat.h"
#include "processor/StateTracking.h"
#include "services/SignInToken.h"
#include "services/TaskDispatcherHolder.h"
#include "ui/editor/MasterEditor.h"
#include "ui/graphs/FFTWindow.h"
#include "ui/graphs/LoudnessMeterWindow.h"
#include "ui/graphs/MeteringWindow.h"
#include "ui/graphs/PolarLevelWindow.h"
#include "ui/graphs/PolarSampleWindow.h"
#include "ui/graphs/SpectrogramWindow.h"
#include "ui/graphs/VectorscopeWindow.h"
#include "ui/graphs/WaveformWindow.h"

#include <optional>

namespace
{
const juce::Identifier mainTreeType ("Parameters");
const juce::Identifier eqTreeType ("PostDSPEQ_VTS");
const juce::Identifier stateRootTag ("OVELLimiterState");
const juce::Identifier eqStateTag ("PostDSPEQState");

constexpr auto productName = "Velmora Trueform EQ";
constexpr auto statusPrefix = "WINDOW peak detection forced: ";

// Main-tree parameters the processor does not listen to: view-only or reserved, nothing routes them.
constexpr const char* unroutedParameterIds[] = {
    "current_language",
    "graph_inspector_active",
    "nav11_button",
    "polar_sample_3d",
    "polar_sample_perspective",
    "polar_sample_pitch",
    "polar_sample_roll",
    "polar_sample_yaw",
    "reserveStereoMode",
    "reserveTestButton"
};

// Values pushed through the router once at construction, so the block holds the tree's values
// (snapped to each parameter's grid) for these fields from the start.
constexpr const char* initiallyRoutedParameterIds[] = {
    "outputBlockSize",
    "outputOverlap",
    "softSafetyAlgorithm",
    "softSafetyPeakSmootherMVP2",
    "softSafetyRmsSmootherMVP2",
    "softSafetyLimiterReleaseMVP2",
    "softSafetyReferenceMode",
    "softSafetyDeadband",
    "softSafetyHoldMs",
    "softSafetyLookaheadMs",
    "softSafetyCrestBias",
    "softSafetyExploitAmount",
    "factory_drive_mode",
    "htProfile0DriveDb",
    "htProfile1DriveDb",
    "thresholdLimiter2Slot1",
    "standardThresholdL2S1",
    "enhancedThresholdL2S1"
};

// Status reason codes and their texts; only "none" and settling are ever set here.
constexpr const char* statusReasonTexts[] = { "", "Enhanced sidechain at 96 kHz+", "Standard sidechain above 48 kHz", "sample rate above 196 kHz", "limiter settling transition" };

constexpr int threadStopTimeoutMs = 5000;

bool isUnrouted (const juce::String& parameterId)
{
    for (const auto* id : unroutedParameterIds)
        if (parameterId == id)
            return true;
    return false;
}

// Visits the parameters of one tree only. The processor's list also holds the EQ tree's
// parameters, so one counts only when this tree's lookup of its ID returns the very same object.
// Registering and unregistering share this walk and therefore cover the same set.
template <typename Function>
void forEachRoutedParameter (juce::AudioProcessorValueTreeState& tree, Function&& function)
{
    for (auto* parameter : tree.processor.getParameters())
        if (auto* ranged = dynamic_cast<juce::RangedAudioParameter*> (parameter))
            if (tree.getParameter (ranged->paramID) == ranged && !isUnrouted (ranged->paramID))
                function (ranged->paramID);
}

// The largest absolute sample over all channels; 0 for a buffer without channels or samples.
float peakOf (const juce::AudioBuffer<float>& buffer) noexcept
{
    float peak = 0.0f;
    for (int ch = 0; ch < buffer.getNumChannels(); ++ch)
        peak = juce::jmax (peak, buffer.getMagnitude (ch, 0, buffer.getNumSamples()));
    return peak;
}

// Gives destination the shape and content of source. The resize reuses memory the buffer already
// has, so on the audio thread it allocates only when a block outgrows what was prepared.
void copyAudio (juce::AudioBuffer<float>& destination, const juce::AudioBuffer<float>& source) noexcept
{
    const auto numChannels = source.getNumChannels();
    const auto numSamples = source.getNumSamples();
    if (destination.getNumChannels() != numChannels || destination.getNumSamples() != numSamples)
        destination.setSize (numChannels, numSamples, false, false, true);

    // clear() also marks the destination as cleared, so the shortcut carries on into the next copy
    // made from it.
    if (source.hasBeenCleared())
    {
        destination.clear();
        return;
    }

    for (int ch = 0; ch < numChannels; ++ch)
        destination.copyFrom (ch, 0, source, ch, 0, numSamples);
}

/** Left and right read pointers of a block; a mono block gives its one channel twice. */
std::pair<const float*, const float*> stereoPointers (const juce::AudioBuffer<float>& buffer) noexcept
{
    // Both pointers are null together, so callers need to test only the left one.
    if (buffer.getNumChannels() == 0)
        return { nullptr, nullptr };
    const auto* left = buffer.getReadPointer (0);
    return { left, buffer.getNumChannels() > 1 ? buffer.getReadPointer (1) : left };
}
} // namespace

//==============================================================================
OVELLimiterAudioProcessor::OVELLimiterAudioProcessor()
    : AudioProcessor (BusesProperties()
                          .withInput ("Input", juce::AudioChannelSet::stereo(), true)
                          .withOutput ("Output", juce::AudioChannelSet::stereo(), true))
    , apvts (*this, nullptr, mainTreeType, createParameterLayout())
{
    TaskDispatcherHolder::instance().acquireTaskDispatchers();

    // The EQ tree adds its parameters to this processor, so it has to exist before
    // attachParameterListeners walks the whole list; otherwise gestures on EQ parameters would
    // make no history entries.
    createEqStage();
    writeDefaultStateProperties();
    registerParameterListeners();
    pushInitialRoutedValues();
    createVisualizationHub();

    // resetToFactoryDefaults later puts a copy of this in place of the live EQ state.
    if (eqTree != nullptr)
        factoryEqState = eqTree->copyState();

    // The default properties are written and the first entry is made before the state listeners
    // are attached, so the defaults do not ask for entries of their own.
    restartHistory ("Initial");
    attachParameterListeners();
    attachStateListeners();

    // The context's callbacks use the state tree, the parameters and the broadcaster, so
    // migrations run only once all of them are set up.
    Migration::registerAllMigrations (migrationRegistry, createMigrationContext());
    migrationRegistry.runAutomatic();
}

OVELLimiterAudioProcessor::~OVELLimiterAudioProcessor()
{
    // Callbacks posted with callAsync hold this flag and return when it is false, so one that
    // arrives late leaves the deleted processor alone.
    aliveFlag->store (false);

    detachParameterListeners();
    detachStateListeners();
    unregisterParameterListeners();
    // Comes after the listeners are gone, since a late parameter or tree notification could
    // trigger the update again.
    cancelPendingUpdate();

    const auto anyWindowOpen = std::any_of (analyserWindows.begin(), analyserWindows.end(), [] (auto& w)
                                            { return w != nullptr; });
    // The windows hold references to this processor and its parameter tree, so they are deleted
    // here while both are whole. With no window open the message-manager lock is not taken, and a
    // destructor on another thread does not have to wait for the message thread.
    if (anyWindowOpen)
    {
        // The message thread holds the lock already; any other thread takes it for the deletion.
        std::optional<juce::MessageManagerLock> lock;
        if (!juce::MessageManager::getInstance()->currentThreadHasLockedMessageManager())
            lock.emplace();

        for (auto window = analyserWindows.rbegin(); window != analyserWindows.rend(); ++window)
            window->reset();
    }

    TaskDispatcherHolder::instance().releaseTaskDispatchers();
    parameterRouter.stop();
    if (eqParameterManager != nullptr)
        eqParameterManager->stop();
}

juce::AudioProcessorValueTreeState::ParameterLayout OVELLimiterAudioProcessor::createParameterLayout()
{
    return ParameterLayout::createMainLayout();
}

void OVELLimiterAudioProcessor::createEqStage()
{
    // Built in order of dependence: the manager reads its values from the tree, and the stage is
    // handed both. The tree is a second one on the same processor, so its parameters join the
    // host's list while its state is captured and replaced separately.
    eqTree = std::make_unique<juce::AudioProcessorValueTreeState> (*this, nullptr, eqTreeType, ParameterLayout::createPostDSPEQLayout());
    eqParameterManager = std::make_unique<PostDSPEQParameterManager>();
    eqParameterManager->reloadFromParameterTree (*eqTree);
    eqStage = std::make_unique<PostDSPEQProcessor> (*eqTree, *eqParameterManager);

    // A new design's latency reaches the host on the message thread only.
    eqStage->setLatencyChangedCallback ([this]
                                        {
        // On the message thread the change is reported directly. On any other thread the exchange
        // lets only the first of several notices trigger an update; handleAsyncUpdate takes the
        // flag down again.
        if (juce::MessageManager::existsAndIsCurrentThread())
            updateLatencyIfChanged();
        else if (! latencyUpdatePending.exchange (true))
            triggerAsyncUpdate(); });
}

void OVELLimiterAudioProcessor::writeDefaultStateProperties()
{
    // The var types are part of the defaults. The migration context's setState compares with
    // equalsWithSameType, so the integer 1 and true are different values there.
    const std::pair<const char*, juce::var> defaults[] = {
        { "profile_sync_last_attempt_ms", juce::var ((juce::int64) 0) },
        { "profile_sync_last_success_ms", juce::var ((juce::int64) 0) },
        { "profile_sync_last_error", juce::var (juce::String()) },
        { "cloud_sync_mode", juce::var (true) },
        { "mood_macro_override", juce::var (1) },
        { "graph_layout_defaults_revision", juce::var ("2026-09-30-split-column-width-600-v1") },
        { "background_default_revision", juce::var (Migration::defaultBackgroundMigrationId) },
        { "theme_auto_mode", juce::var (0) },
        { "aiAgentMode", juce::var (0) },
        { "player_playlist_index", juce::var (-1) },
        { "player_position_seconds", juce::var (0.0) },
        { "player_selected_index", juce::var (-1) },
        { "player_panel_collapsed", juce::var (true) },
        { "player_expanded", juce::var (false) },
    };

    for (const auto& [key, value] : defaults)
        apvts.state.setProperty (key, value, nullptr);
}

void OVELLimiterAudioProcessor::registerParameterListeners()
{
    forEachRoutedParameter (apvts, [this] (const juce::String& id)
                            { apvts.addParameterListener (id, this); });
}

void OVELLimiterAudioProcessor::unregisterParameterListeners()
{
    forEachRoutedParameter (apvts, [this] (const juce::String& id)
                            { apvts.removeParameterListener (id, this); });
}

void OVELLimiterAudioProcessor::pushInitialRoutedValues()
{
    // Registering a listener does not call it with the current value, hence this explicit push. An
    // ID the tree does not know gives null and is passed over.
    for (const auto* id : initiallyRoutedParameterIds)
        if (auto* value = apvts.getRawParameterValue (id))
            parameterRouter.dispatchParameterUpdate (id, value->load());
}

void OVELLimiterAudioProcessor::createVisualizationHub()
{
    // A hub that is being replaced is stopped before the assignment below destroys it.
    if (visualizationHub != nullptr)
        visualizationHub->stop();

    visualizationHub = std::make_unique<VisualizationHub>();
    visualizationHub->setRings (&meteringRing, &waveformRing);
    visualizationHub->setQuietWatch (&quietWatch);
}

// Wraps the state tree and the choice parameters in callbacks, so a migration needs no access to
// the processor itself. The lambdas capture this and must not be called once the processor has
// gone; the runs posted after a load check aliveFlag first for that reason.
Migration::Context OVELLimiterAudioProcessor::createMigrationContext()
{
    Migration::Context context;
    context.productName = productName;
    context.isSignedIn = []
    { return hasValidSignInToken(); };
    context.hook = [this]
    {
        // Looked up at the time of the call, so a hook set after construction is still used.
        if (migrationHook)
            migrationHook();
    };
    context.noOp = [] {};
    context.notify = [this]
    { presetListBroadcaster.sendChangeMessage(); };
    context.isDesktop = true;
    context.getState = [this] (const juce::String& key)
    {
        // An invalid tree and a missing key both read as a void var.
        return apvts.state.isValid() ? apvts.state.getProperty (key) : juce::var();
    };
    context.setState = [this] (const juce::String& key, const juce::var& value)
    {
        // The comparison includes the type: a stored text "1" is replaced by the integer 1, while
        // an equal integer is left alone and notifies nobody.
        if (apvts.state.isValid() && !apvts.state.getProperty (key).equalsWithSameType (value))
            apvts.state.setProperty (key, value, nullptr);
    };
    context.getChoiceIndex = [this] (const juce::String& parameterId)
    {
        auto* choice = dynamic_cast<juce::AudioParameterChoice*> (apvts.getParameter (parameterId));
        // -1 stands for a missing parameter as well as for one that is not a choice.
        return choice != nullptr ? choice->getIndex() : -1;
    };
    context.setChoiceIndex = [this] (const juce::String& parameterId, int index)
    {
        // The index is converted to the host's 0 to 1 scale: with four choices, index 2 becomes
        // 2/3. An index that is already set is not sent, so the host sees no needless change.
        if (auto* choice = dynamic_cast<juce::AudioParameterChoice*> (apvts.getParameter (parameterId)))
            if (choice->getIndex() != index)
                choice->setValueNotifyingHost (choice->convertTo0to1 ((float) index));
    };
    return context;
}

//==============================================================================
const juce::String OVELLimiterAudioProcessor::getName() const
{
    return JucePlugin_Name;
}

bool OVELLimiterAudioProcessor::isBusesLayoutSupported (const BusesLayout& layouts) const
{
    // Mono in with stereo out is allowed, which leaves the second output channel without an input;
    // clearOutputOnlyChannels deals with that channel.
    const auto input = layouts.getMainInputChannelSet();
    return (input == juce::AudioChannelSet::mono() || input == juce::AudioChannelSet::stereo())
           && layouts.getMainOutputChannelSet() == juce::AudioChannelSet::stereo();
}

juce::AudioProcessorEditor* OVELLimiterAudioProcessor::createEditor()
{
    // The caller takes ownership of the editor.
    return new MasterEditor (*this);
}

//==============================================================================
void OVELLimiterAudioProcessor::parameterChanged (const juce::String& parameterID, float newValue)
{
    // May run on whichever thread changed the parameter. newValue is in the parameter's own units,
    // not on the 0 to 1 scale.
    parameterRouter.dispatchParameterUpdate (parameterID, newValue);
}

void OVELLimiterAudioProcessor::getParameterSnapshot (ParameterSnapshot& destination) const noexcept
{
    parameterRouter.workingBlock.copyTo (destination);
}

void OVELLimiterAudioProcessor::resetParameterToDefault (const juce::String& parameterId)
{
    if (auto* parameter = apvts.getParameter (parameterId))
    {
        // The gesture marks one complete edit for the host. Its end also reaches
        // parameterGestureChanged, which asks for a history entry unless the history is suppressed
        // or this is not the message thread.
        parameter->beginChangeGesture();
        parameter->setValueNotifyingHost (parameter->getDefaultValue());
        parameter->endChangeGesture();
    }
}

//==============================================================================
void OVELLimiterAudioProcessor::prepareToPlay (double sampleRate, int samplesPerBlock)
{
    // processBlock looks at this flag first and leaves the buffers, the delay and the EQ alone
    // while it is up. reportLatencyAfterPrepare lowers it.
    preparing = true;

    if (visualizationHub == nullptr)
        createVisualizationHub();
    visualizationHub->setRings (&meteringRing, &waveformRing);
    visualizationHub->setQuietWatch (&quietWatch);
    visualizationHub->prepare (sampleRate);

    ParameterSnapshot snapshot;
    getParameterSnapshot (snapshot);
    clearStatusUnlessSettling();

    // Sized for the wider of input and output, so a mono-in, stereo-out block of two channels fits
    // without a resize on the audio thread.
    prepareBuffers (juce::jmax (getTotalNumInputChannels(), getTotalNumOutputChannels()), samplesPerBlock);
    prepareDryPath (sampleRate, samplesPerBlock);

    if (eqParameterManager != nullptr)
    {
        eqParameterManager->sampleRate = sampleRate;
        eqParameterManager->start();
    }
    if (eqStage != nullptr)
        eqStage->prepare (sampleRate, samplesPerBlock);
    // The first block takes bypass and the EQ switch as they are, with no hold or ramp.
    crossfade.resetTo (wantsProcessedPath (snapshot.bypass.load()));

    inputLoudnessAnalyzer.prepare (sampleRate, samplesPerBlock);
    outputLoudnessAnalyzer.prepare (sampleRate, samplesPerBlock);

    for (auto* meter : { &inputMomentaryMeter, &outputMomentaryMeter })
    {
        // A zero, negative, infinite or NaN rate is replaced by the meter's fallback. The rate
        // goes in before prepare, which takes none itself.
        meter->setSampleRate (std::isfinite (sampleRate) && sampleRate > 0.0 ? sampleRate : MomentaryLoudnessMeter::fallbackSampleRate);
        meter->prepare();
    }

    // Has to come last: it reads the latency of the EQ stage just prepared and then lowers the
    // preparing flag, after which blocks are processed in full.
    reportLatencyAfterPrepare (sampleRate);
}

void OVELLimiterAudioProcessor::prepareBuffers (int numChannels, int samplesPerBlock)
{
    for (auto* buffer : { &workingBuffer, &inputCopy })
    {
        // At least one channel and one sample, even when the host announces none. Existing memory
        // is reused, so the clear below is needed to remove earlier audio.
        buffer->setSize (juce::jmax (1, numChannels), juce::jmax (1, samplesPerBlock), false, false, true);
        buffer->clear();
    }
}

void OVELLimiterAudioProcessor::prepareDryPath (double sampleRate, int samplesPerBlock)
{
    // The dry path has the width of the output. With a mono input the second channel reaches it as
    // zeros, because processBlock clears output-only channels first.
    const auto channels = juce::jmax (1, getTotalNumOutputChannels());
    crossfade.prepare (sampleRate);
    dryDelay.prepare (channels, samplesPerBlock, sampleRate);
}

void OVELLimiterAudioProcessor::reportLatencyAfterPrepare (double sampleRate)
{
    // updateLatencyIfChanged does nothing while this is zero or less, so it is set before any
    // update is triggered below.
    preparedSampleRate = sampleRate;
    const auto latency = getEqLatencySamples();
    setLatencyTerms (latency);

    if (juce::MessageManager::existsAndIsCurrentThread())
    {
        computedLatency = latency;
        // Stored before the preparing flag falls, so the first block already delays the dry signal
        // by the figure the host is given.
        reportedLatency = latency;
        // Lowered before setLatencySamples, which notifies the host's listeners: by then the
        // processor is fully prepared.
        preparing = false;
        if (latency != getLatencySamples())
            setLatencySamples (latency);
        return;
    }

    // Hosts hear about latency on the message thread only.
    computedLatency = latency;
    // Blocks may run before the update does. They still use the old reportedLatency, and
    // processAudioCore does not treat the EQ as live until its latency matches that figure.
    preparing = false;
    latencyUpdatePending = true;
    triggerAsyncUpdate();
}

void OVELLimiterAudioProcessor::releaseResources()
{
    resetProcessingState (true);
}

// Restarts the crossfade, the load figures and the EQ stage. The loudness analysers and momentary
// meters are touched only when resetInterfaceMeters is true; the reset applied on the audio thread
// passes false, so a loudness measurement under way is not stopped by this method.
void OVELLimiterAudioProcessor::resetProcessingState (bool resetInterfaceMeters)
{
    ParameterSnapshot snapshot;
    getParameterSnapshot (snapshot);
    crossfade.resetTo (wantsProcessedPath (snapshot.bypass.load()));
    dspLoad.clear();

    if (resetInterfaceMeters)
        resetUIMeteringState();

    if (eqStage != nullptr)
        eqStage->reset();

    if (resetInterfaceMeters)
    {
        inputLoudnessAnalyzer.stop();
        outputLoudnessAnalyzer.stop();
        inputMomentaryMeter.reset();
        outputMomentaryMeter.reset();
    }
}

void OVELLimiterAudioProcessor::requestAudioReset (int kind, bool interfaceFlag) noexcept
{
    // resetRequested is raised last, so the audio thread that sees it also sees the kind stored
    // before it. A second request made before the next block replaces the first.
    resetKind = kind;
    resetInterfaceFlag = interfaceFlag;
    resetRequested = true;
}

// The kinds build on each other: 0 does nothing, 1 settles the crossfade at once, 2 also resets
// the processing state, and 3 also prepares again if the rate and block size are known. The
// exchange takes the request down as it reads it, so it is applied once.
void OVELLimiterAudioProcessor::applyPendingReset() noexcept
{
    if (!resetRequested.exchange (false))
        return;

    const auto kind = resetKind.load();
    resetInterfaceFlag = true;
    if (kind == 0)
        return;

    crossfade.resetTo (wantsProcessedPath (parameterRouter.workingBlock.bypass.load()));

    if (kind >= 2)
        resetProcessingState (false);

    // A new prepare on the audio thread, as a full reset asks; it takes no message-manager lock.
    if (kind == 3 && getSampleRate() > 0.0 && getBlockSize() > 0)
        prepareToPlay (getSampleRate(), getBlockSize());
}

//==============================================================================
void OVELLimiterAudioProcessor::beginSettling() noexcept
{
    // Only asks for settling: phase 1 makes the next processed block start the count. Called while
    // a count is running (phase 2), it puts the phase back to 1, and the count begins again from
    // zero.
    statusReason = settlingReason;
    settling = true;
    settlePhase = 1;
}

void OVELLimiterAudioProcessor::advanceSettling (int numSamples) noexcept
{
    if (settlePhase.load() == 1)
    {
        statusReason = settlingReason;
        settling = true;
        settledSamples = 0;
        // At least 1, so that a rate of 0 still leaves a length the count can reach.
        settleLength = juce::jmax (1, juce::roundToInt (getSampleRate() * settleSeconds));
        settlePhase = 2;
    }

    if (settlePhase.load() != 0)
    {
        // The block that starts the count is itself counted. With a length of 24000, blocks of 512
        // samples end the settling in the 47th block, at 24064.
        settledSamples += juce::jmax (0, numSamples);
        if (settledSamples >= settleLength)
        {
            statusReason = 0;
            settlePhase = 0;
            settling = false;
        }
    }
}

juce::String OVELLimiterAudioProcessor::statusReasonText (int code)
{
    // Code 0 and codes beyond the table give an empty text, so callers need no range check.
    return code >= 1 && code < (int) std::size (statusReasonTexts) ? statusReasonTexts[code] : "";
}

juce::String OVELLimiterAudioProcessor::processingStatusReason() const
{
    const auto code = statusReason.load();
    return code == 0 ? juce::String() : statusPrefix + statusReasonText (code);
}

// Returns the code that stood before the call. The settling reason survives only when keepSettling
// is true and the phase is not 0; one left over from a finished count is cleared like any other
// reason.
int OVELLimiterAudioProcessor::clearStatusUnlessSettling (bool keepSettling) noexcept
{
    const auto previous = statusReason.load();
    if (!(keepSettling && previous == settlingReason && settlePhase.load() != 0))
        statusReason = 0;
    return previous;
}

//==============================================================================
void OVELLimiterAudioProcessor::processBlock (juce::AudioBuffer<float>& buffer, juce::MidiBuffer&)
{
    if (preparing.load())
    {
        // During a prepare the input channels pass as they came; the others would otherwise play
        // whatever the host left in them.
        clearOutputOnlyChannels (buffer);
        return;
    }

    // Comes before the snapshot and before the crossfade gets its target, so a pending reset takes
    // effect in this block.
    applyPendingReset();

    // One snapshot serves the whole block, so bypass and the meter switches keep the same value
    // through the steps below.
    ParameterSnapshot snapshot;
    getParameterSnapshot (snapshot);
    const auto bypass = snapshot.bypass.load();
    const auto diagnosticsOn = snapshot.nav4_button.load();

    if (diagnosticsOn)
        dropoutDetector.beginBlock();

    copyAudio (workingBuffer, buffer);
    // Channels only the output has hold whatever the host left in them: nothing may read them,
    // the dry path included.
    clearOutputOnlyChannels (workingBuffer);
    // Taken now, because the core overwrites workingBuffer with its result.
    const auto inputPeak = peakOf (workingBuffer);
    // Read once and handed on: the dry delay and the live test in processAudioCore must use the
    // same figure, even if the message thread reports a new latency during the block.
    const auto toldLatency = reportedLatency.load();
    // Runs whether or not the dry is heard, so the memory is up to date at the moment of a switch.
    // With a told latency of 100, the delayed block starts with the input sample from 100 samples
    // earlier. It must precede the core, which reads that block.
    dryDelay.process (workingBuffer, toldLatency);

    // Bypass jumps to the aligned dry; the EQ switched off, and a new design of another latency,
    // ramp to it. Coming back, the EQ's filters missed audio: they restart, and are held back.
    if (crossfade.setTarget (wantsProcessedPath (bypass), bypass, getEqLatencySamples()) && eqStage != nullptr)
        eqStage->restartFilters();
    processAudioCore (workingBuffer, snapshot, toldLatency);

    copyAudio (buffer, workingBuffer);
    finishBlockDiagnostics (buffer, inputPeak, diagnosticsOn);
}

// Bypass decides first. Without an EQ stage the processed path is simply the input, so the answer
// is true; with one, the EQ must be switched on and no design change may be asking for the dry.
bool OVELLimiterAudioProcessor::wantsProcessedPath (bool bypass) const noexcept
{
    if (bypass)
        return false;
    return eqStage == nullptr || (eqStage->isSwitchedOn() && !eqStage->wantsDryForDesignChange());
}

void OVELLimiterAudioProcessor::clearOutputOnlyChannels (juce::AudioBuffer<float>& buffer) const noexcept
{
    // For mono in and stereo out this clears channel 1 alone; with equal channel counts the loop
    // does not run. The upper limit also covers a buffer with fewer channels than the layout has.
    for (auto ch = getMainBusNumInputChannels(); ch < juce::jmin (getTotalNumOutputChannels(), buffer.getNumChannels()); ++ch)
        buffer.clear (ch, 0, buffer.getNumSamples());
}

void OVELLimiterAudioProcessor::processAudioCore (juce::AudioBuffer<float>& buffer, const ParameterSnapshot& snapshot, int toldLatency) noexcept
{
    // While this object lives, denormal numbers are treated as zero, so decaying filter tails do
    // not slow the block down.
    const juce::ScopedNoDenormals noDenormals;
    const auto diagnosticsOn = snapshot.nav4_button.load();

    advanceSettling (buffer.getNumSamples());

    // The measured span runs from here to endCore and takes in the loudness meters and the
    // analyser rings as well as the EQ and the crossfade.
    if (diagnosticsOn)
        dspLoad.beginCore();

    // The EQ filters the buffer in place, so the untouched input is kept here for the loudness
    // meters and the analyser rings, and as the dry when the delay holds no block of this size.
    copyAudio (inputCopy, buffer);
    measureInputLoudness (inputCopy, snapshot);

    // The dry the EQ mixes with and the crossfade leads to: the input delayed by the latency the
    // host was told (the block as it came, before the dry path is prepared).
    const auto numSamples = buffer.getNumSamples();
    const auto& dry = dryDelay.holdsBlock (numSamples) ? dryDelay.getDelayedDry() : inputCopy;
    if (eqStage != nullptr)
    {
        // Rendering faster than real time, a block waits (bounded) for the design it asked for,
        // whether the EQ is heard or not, so that an export right after a load is corrected from
        // its first sample and its latency does not change partway. Real time never waits.
        // A design that came into force at once starts from clean memory: a hold under way for
        // the one before starts over for it.
        if (eqStage->beginBlock (isNonRealtime() ? PostDSPEQProcessor::offlineDesignWait : std::chrono::milliseconds{},
                                 crossfade.isHeard() ? PostDSPEQProcessor::Listening::throughDryPath : PostDSPEQProcessor::Listening::unheard))
            crossfade.restartHold();
        // When the crossfade needs no processed path the filtering is skipped, and buffer still
        // holds the input.
        if (crossfade.needsPath())
            eqStage->filterBlock (buffer, &dry);
    }
    // Heard only while it gives live audio aligned with what the host compensates. A path that did
    // not run left the block as it came, which is its own dry when nothing is compensated.
    const auto live = eqStage == nullptr || (eqStage->isLive() && getEqLatencySamples() == toldLatency);
    // With a told latency above 0 this runs even when the filters did not: the undelayed input in
    // the buffer has to give way to the delayed dry. With neither condition true, the block is
    // already right as it stands.
    if (crossfade.needsPath() || toldLatency > 0)
        crossfade.apply (buffer, dry, 0, numSamples, live);

    // Comes after beginBlock, which may have put a new design into force, so the figure published
    // is that of the design now in use.
    publishLatency();
    writeAnalysisRings (inputCopy, buffer);

    // The full analysers and the momentary meters are alternatives, and the analysers win when
    // both switches are on. In the momentary branch an output without channels publishes the
    // meter's last level again.
    const auto loudnessOn = snapshot.loudnessMeterEnabled.load();
    const auto [outLeft, outRight] = stereoPointers (buffer);
    if (loudnessOn)
    {
        if (outLeft != nullptr)
            outputLoudnessAnalyzer.pushBlock (outLeft, outRight, buffer.getNumSamples());
        loudnessValues.publishAnalysers (inputLoudnessAnalyzer, outputLoudnessAnalyzer);
    }
    else if (snapshot.inputLevelingEnabled.load())
    {
        const auto outputLevel = outLeft != nullptr ? outputMomentaryMeter.process (outLeft, outRight, buffer.getNumSamples())
                                                    : outputMomentaryMeter.getLevel();
        loudnessValues.publishMomentary (inputMomentaryMeter.getLevel(), outputLevel);
    }

    // The rate is tested because blockPeriodMs divides by it.
    if (diagnosticsOn && getSampleRate() > 0.0)
        dspLoad.endCore (blockPeriodMs (buffer.getNumSamples()));
}

void OVELLimiterAudioProcessor::measureInputLoudness (const juce::AudioBuffer<float>& input, const ParameterSnapshot& snapshot) noexcept
{
    const auto [left, right] = stereoPointers (input);
    if (left == nullptr)
        return;

    // The choice must match the one in processAudioCore, which publishes the input figures
    // measured here beside those of the output.
    if (snapshot.loudnessMeterEnabled.load())
        inputLoudnessAnalyzer.pushBlock (left, right, input.getNumSamples());
    else if (snapshot.inputLevelingEnabled.load())
        inputMomentaryMeter.process (left, right, input.getNumSamples());
}

void OVELLimiterAudioProcessor::writeAnalysisRings (const juce::AudioBuffer<float>& input, const juce::AudioBuffer<float>& output) noexcept
{
    // Limited by both buffers, so that the channel pointers taken below exist in each of them.
    const auto inputChannels = juce::jmin (getTotalNumInputChannels(), input.getNumChannels(), output.getNumChannels());
    if (inputChannels < 1)
        return;

    // A mono input gives its one channel as both left and right.
    const auto rightChannel = inputChannels > 1 ? 1 : 0;
    const auto* inL = input.getReadPointer (0);
    const auto* inR = input.getReadPointer (rightChannel);
    const auto* outL = output.getReadPointer (0);
    const auto* outR = output.getReadPointer (rightChannel);
    const auto numSamples = output.getNumSamples();
    constexpr float unityGain = 1.0f; // no gain reduction happens in this chain

    // Numbers the samples without gaps from block to block: with the counter at 1000, a block of
    // 512 gets 1000 to 1511 and the next one starts at 1512.
    const auto firstIndex = sampleCounter.fetch_add ((std::uint64_t) numSamples);
    auto* hub = visualizationHub.get();

    // Each ring takes the block in one go and publishes it at once. In exact silence every
    // record but the waveform's numbered one is the same each sample: the rings that hold nothing
    // else by now only move on.
    const bool silent = ExactSilence::isSilent (inL, numSamples) && ExactSilence::isSilent (inR, numSamples)
                        && ExactSilence::isSilent (outL, numSamples) && ExactSilence::isSilent (outR, numSamples);
    if (silent)
        meteringRing.writeRepeated ({ 0.0f, 0.0f, 0.0f, 0.0f, unityGain, unityGain }, numSamples);
    else
        meteringRing.writeEach (numSamples, [=] (int i)
                                { return MeteringRecord{ inL[i], inR[i], outL[i], outR[i], unityGain, unityGain }; });
    waveformRing.writeEach (numSamples, [=] (int i)
                            { return WaveformRecord{ inL[i], inR[i], outL[i], outR[i], unityGain, unityGain, firstIndex + (std::uint64_t) i }; });
    if (hub != nullptr)
        for (int i = 0; i < numSamples; ++i)
            hub->pushPolarSample (inL[i], inR[i]);

    // These four rings carry the output, whereas the polar samples pushed to the hub above are the
    // input.
    for (auto* ring : { &vectorscopeRing, &spectrumRing, &polarSampleRing, &polarLevelRing })
    {
        if (silent)
            ring->writeRepeated ({}, numSamples);
        else
            ring->writeEach (numSamples, [=] (int i)
                             { return StereoSample{ outL[i], outR[i] }; });
    }
}

void OVELLimiterAudioProcessor::processBlockBypassed (juce::AudioBuffer<float>& buffer, juce::MidiBuffer&)
{
    // The return from the host's bypass is a return from bypass like any other.
    crossfade.setTarget (false, true, 0);

    const auto inputChannels = getMainBusNumInputChannels();
    // Done before the delay is written, so leftovers from the host do not enter the dry memory and
    // come out again later.
    clearOutputOnlyChannels (buffer);

    // Without a prepared delay there is nothing to align with, so the input passes as it came.
    if (dryDelay.getDelayLength() < 1)
        return;

    // Keeping the memory written during the host's bypass lets the dry go on without a gap when
    // processBlock takes over again.
    dryDelay.process (buffer, reportedLatency.load());
    // Only the input's channels are copied; the output-only ones stay cleared.
    if (dryDelay.holdsBlock (buffer.getNumSamples()))
        dryDelay.copyDelayedTo (buffer, inputChannels);
}

//==============================================================================
int OVELLimiterAudioProcessor::getEqLatencySamples() const noexcept
{
    // Clamped at 0, because this figure becomes both the host's compensation and the length of the
    // dry delay.
    return eqStage != nullptr ? juce::jmax (0, eqStage->getLatencySamples()) : 0;
}

bool OVELLimiterAudioProcessor::isEqSosActive() const noexcept
{
    return eqStage != nullptr && eqStage->isSosActive();
}

void OVELLimiterAudioProcessor::setLatencyTerms (int eqLatencySamples) noexcept
{
    // targetLatency is the sum of the terms. Only the EQ contributes, so the others are held at 0
    // and the target equals the EQ's own latency.
    convolutionLatency = 0;
    limiterLatency = 0;
    eqLatency = eqLatencySamples;
    crossfeedLatency = 0;
    targetLatency = eqLatencySamples;
}

void OVELLimiterAudioProcessor::publishLatency() noexcept
{
    const auto latency = getEqLatencySamples();
    setLatencyTerms (latency);
    computedLatency = latency;

    // Called from each processed block, and a difference can last for several blocks until the
    // message thread has acted. The exchange keeps it to one trigger per waiting update.
    if (latency != reportedLatency.load() && !latencyUpdatePending.exchange (true))
        triggerAsyncUpdate();
}

void OVELLimiterAudioProcessor::updateLatencyIfChanged()
{
    // Returns when called off the message thread, as setLatencySamples notifies the host, and
    // while no positive sample rate has been prepared.
    if (!juce::MessageManager::existsAndIsCurrentThread() || preparedSampleRate.load() <= 0.0)
        return;

    const auto target = targetLatency.load();
    if (target >= 0 && target != reportedLatency.load())
    {
        computedLatency = target;
        // Stored before the host is told, so a nested call caused by that notification finds
        // target and reported figure equal and ends there. Blocks that start from now on delay the
        // dry by the new figure.
        reportedLatency = target;
        setLatencySamples (target);
    }
}

void OVELLimiterAudioProcessor::handleAsyncUpdate()
{
    // One asynchronous update serves two jobs, the latency and the history entry. The flag is
    // taken down before the work, so a latency change arriving meanwhile can trigger another
    // update.
    if (latencyUpdatePending.exchange (false))
        updateLatencyIfChanged();

    // Taking the label out empties the slot, so edits from here on start a new entry. However many
    // edits came before, they share this one.
    const auto label = std::exchange (pendingHistoryLabel, {});
    if (label.isEmpty())
        return;

    // Tested under the lock: a load on a host thread raises the suppression before it takes the
    // lock, so either this entry is complete before the trees are replaced or it is not made.
    const juce::ScopedLock lock (stateLoadLock);
    if (history.isSuppressed())
        return;

    // The preset panel's own bookkeeping does not make the preset differ from its file.
    if (label != "Preset tracking")
        apvts.state.setProperty ("currentPresetDirty", true, nullptr);
    recordHistoryEntry (label);
}

//==============================================================================
double OVELLimiterAudioProcessor::blockPeriodMs (int numSamples) const noexcept
{
    // 512 samples at 48000 Hz last about 10.67 ms. The rate must be above 0; processAudioCore
    // checks that before it calls.
    return (double) numSamples * 1000.0 / getSampleRate();
}

void OVELLimiterAudioProcessor::finishBlockDiagnostics (const juce::AudioBuffer<float>& buffer, float inputPeak, bool diagnosticsOn) noexcept
{
    if (diagnosticsOn && getSampleRate() > 0.0)
    {
        dropoutDetector.analyseBlock (buffer);
        dropoutDetector.endBlock (buffer.getNumSamples(), getSampleRate());
    }

    // The heartbeat and the quiet watch are given the peaks with the diagnostics closed too; only
    // the dropout detector depends on that switch.
    const auto outputPeak = peakOf (buffer);
    heartbeat.recordBlock (outputPeak, inputPeak, juce::Time::getMillisecondCounter());
    quietWatch.noteBlock (inputPeak, outputPeak);
}

void OVELLimiterAudioProcessor::resetUIMeteringState() noexcept
{
    // Often called on the audio thread, which must not post a message (that allocates and locks
    // the message queue): only a flag is raised, and the message thread does the reset.
    meterResetSignal.raise();
    quietWatch.requestWake(); // the meter tick that delivers it may be asleep
}

void OVELLimiterAudioProcessor::resetRegisteredMeters()
{
    // Message thread, where the meters register and unregister themselves, so a meter destroyed
    // before the flag was seen is simply no longer registered.
    if (meterColumnRegistration != nullptr)
        meterColumnRegistration->resetMeters();
    // The two registrations are independent, and either can be absent while the other is there.
    if (meterRowRegistration != nullptr)
        meterRowRegistration->resetMeters();
}

//==============================================================================
const char* OVELLimiterAudioProcessor::analyserWindowButtonId (int graphKind) noexcept
{
    // The order is the slot numbering of analyserWindows, from 0 for the vectorscope to 7 for the
    // loudness meter. The open and close methods pass these numbers as literals, so a new order
    // here has to be made there as well.
    static constexpr const char* ids[analyserWindowCount] = {
        OVELWindowing::VectorscopeWindow::buttonParameterId,
        OVELWindowing::PolarSampleWindow::buttonParameterId,
        OVELWindowing::PolarLevelWindow::buttonParameterId,
        OVELWindowing::FFTWindow::buttonParameterId,
        OVELWindowing::SpectrogramWindow::buttonParameterId,
        OVELWindowing::WaveformWindow::buttonParameterId,
        OVELWindowing::MeteringWindow::buttonParameterId,
        OVELWindowing::LoudnessMeterWindow::buttonParameterId
    };
    return graphKind >= 0 && graphKind < analyserWindowCount ? ids[graphKind] : "";
}

// value is on the 0 to 1 scale, 1 for an open window. Writing only a real change also stops an
// echo: a listener of the button can change the window, whose visibility callback comes back here
// with the value already in place.
void OVELLimiterAudioProcessor::writeWindowButton (const juce::String& parameterId, float value)
{
    // A missing parameter is skipped; the window opens or closes all the same.
    if (auto* parameter = apvts.getParameter (parameterId))
        if (std::abs (parameter->getValue() - value) > 0.01f)
            parameter->setValueNotifyingHost (value);
}

// Creates the window on first use and brings the existing one forward after that. Window must be
// the type kept in that slot, because the static_cast below does not check it.
template <typename Window, typename Create>
Window* OVELLimiterAudioProcessor::openAnalyserWindow (int graphKind, Create&& create)
{
    auto& slot = analyserWindows[(size_t) graphKind];
    if (slot == nullptr)
    {
        slot = create();
        slot->onVisibilityChanged = [this] (const juce::String& parameterId, bool shown)
        { writeWindowButton (parameterId, shown ? 1.0f : 0.0f); };
        slot->onCloseRequested = [this, graphKind]
        { closeAnalyserWindow (graphKind); };
    }

    auto* window = static_cast<Window*> (slot.get());
    window->setVisible (true);
    window->toFront (true);
    // If the visibility callback has already written the button, the value matches and nothing
    // more is sent. Written here as well, the button is right even when the window was visible
    // before.
    writeWindowButton (analyserWindowButtonId (graphKind), 1.0f);
    return window;
}

// Closing an empty slot does nothing. Otherwise the button goes to 0 first, then the move empties
// the slot, and the window is destroyed only as the function returns, so anything its destruction
// calls finds the slot already closed.
void OVELLimiterAudioProcessor::closeAnalyserWindow (int graphKind)
{
    auto& slot = analyserWindows[(size_t) graphKind];
    if (slot == nullptr)
        return;

    writeWindowButton (analyserWindowButtonId (graphKind), 0.0f);
    // Read only now: a listener of that parameter may have closed the window already.
    const auto window = std::move (slot);
}

// The openers differ only in slot number, window type and constructor arguments. Creation is
// passed as a lambda, so no window is built when the slot is already filled.
OVELWindowing::VectorscopeWindow* OVELLimiterAudioProcessor::openVectorscopeWindow()
{
    return openAnalyserWindow<OVELWindowing::VectorscopeWindow> (0, [this]
                                                                 { return std::make_unique<OVELWindowing::VectorscopeWindow> (*this); });
}

OVELWindowing::PolarSampleWindow* OVELLimiterAudioProcessor::openPolarSampleWindow()
{
    return openAnalyserWindow<OVELWindowing::PolarSampleWindow> (1, [this]
                                                                 { return std::make_unique<OVELWindowing::PolarSampleWindow> (*this); });
}

OVELWindowing::PolarLevelWindow* OVELLimiterAudioProcessor::openPolarLevelWindow()
{
    return openAnalyserWindow<OVELWindowing::PolarLevelWindow> (2, [this]
                                                                { return std::make_unique<OVELWindowing::PolarLevelWindow> (*this); });
}

OVELWindowing::FFTWindow* OVELLimiterAudioProcessor::openFFTWindow()
{
    return openAnalyserWindow<OVELWindowing::FFTWindow> (3, [this]
                                                         { return std::make_unique<OVELWindowing::FFTWindow> (*this); });
}

OVELWindowing::SpectrogramWindow* OVELLimiterAudioProcessor::openSpectrogramWindow()
{
    return openAnalyserWindow<OVELWindowing::SpectrogramWindow> (4, [this]
                                                                 { return std::make_unique<OVELWindowing::SpectrogramWindow> (*this); });
}

OVELWindowing::WaveformWindow* OVELLimiterAudioProcessor::openWaveformWindow()
{
    return openAnalyserWindow<OVELWindowing::WaveformWindow> (5, [this]
                                                              { return std::make_unique<OVELWindowing::WaveformWindow> (*this); });
}

OVELWindowing::MeteringWindow* OVELLimiterAudioProcessor::openMeteringWindow()
{
    return openAnalyserWindow<OVELWindowing::MeteringWindow> (6, [this]
                                                              { return std::make_unique<OVELWindowing::MeteringWindow> (apvts, *this); });
}

OVELWindowing::LoudnessMeterWindow* OVELLimiterAudioProcessor::openLoudnessMeterWindow()
{
    return openAnalyserWindow<OVELWindowing::LoudnessMeterWindow> (7, [this]
                                                                   { return std::make_unique<OVELWindowing::LoudnessMeterWindow> (*this, apvts); });
}

void OVELLimiterAudioProcessor::closeVectorscopeWindow() { closeAnalyserWindow (0); }
void OVELLimiterAudioProcessor::closePolarSampleWindow() { closeAnalyserWindow (1); }
void OVELLimiterAudioProcessor::closePolarLevelWindow() { closeAnalyserWindow (2); }
void OVELLimiterAudioProcessor::closeFFTWindow() { closeAnalyserWindow (3); }
void OVELLimiterAudioProcessor::closeSpectrogramWindow() { closeAnalyserWindow (4); }
void OVELLimiterAudioProcessor::closeWaveformWindow() { closeAnalyserWindow (5); }
void OVELLimiterAudioProcessor::closeMeteringWindow() { closeAnalyserWindow (6); }
void OVELLimiterAudioProcessor::closeLoudnessMeterWindow() { closeAnalyserWindow (7); }

//==============================================================================
void OVELLimiterAudioProcessor::getStateInformation (juce::MemoryBlock& destData)
{
    juce::ValueTree mainState;
    {
        // Shared with writeEditorStateProperty, so a save on a host thread does not copy the tree
        // in the middle of such a write. The lock ends with the copy, and the editor does not wait
        // while the XML is built.
        const juce::ScopedLock lock (editorStateLock);
        mainState = apvts.copyState();
    }
    const auto root = PluginStateFormat::createStateXml (mainState, captureEqState());
    copyXmlToBinary (*root, destData);
}

void OVELLimiterAudioProcessor::writeEditorStateProperty (const juce::Identifier& key, const juce::var& value)
{
    const juce::ScopedLock lock (editorStateLock);
    apvts.state.setProperty (key, value, nullptr);
}

void OVELLimiterAudioProcessor::setStateInformation (const void* data, int sizeInBytes)
{
    // Nothing may escape into the host; a blob that fails here has changed nothing yet, since
    // everything is read and checked before the first tree is replaced.
    try
    {
        auto loaded = PluginStateFormat::readStateBlob (data, sizeInBytes, apvts, eqTree.get());
        if (!loaded.isAccepted())
            return; // damaged, unknown or another product's: the state and its history stay as they were

        const StateHistory::ScopedSuppression suppression (history);
        const auto onMessageThread = juce::MessageManager::existsAndIsCurrentThread();
        // The label is used on the message thread without a lock, so only that thread empties it.
        // After a load elsewhere, finishStateLoad does so once it runs there.
        if (onMessageThread)
            pendingHistoryLabel.clear();
        // An update still waiting belongs to the state about to be replaced.
        cancelPendingUpdate();

        {
            // The history is suppressed before this is taken, so an entry the message thread is
            // recording finishes first and none starts until the load is done.
            const juce::ScopedLock lock (stateLoadLock);

            // The revisions are applied to the tree about to go live, so it arrives complete.
            auto mainState = loaded.mainState.isValid() ? loaded.mainState : apvts.copyState();
            // A blob that brings only an EQ state gets the revisions too: they are applied to a
            // copy of the live main state, which then replaces the live one only if something was
            // revised.
            const auto revised = PluginStateFormat::applyStateDefaultsRevisions (mainState, apvts.getParameter ("factory_drive_mode"));
            if (loaded.mainState.isValid() || revised)
                apvts.replaceState (mainState);
            if (loaded.eqState.isValid() && eqTree != nullptr)
                eqTree->replaceState (loaded.eqState);
        }

        // Migrations can change state and parameters, so they are posted to the message thread
        // rather than run inside the host's call.
        juce::MessageManager::callAsync ([this, alive = aliveFlag]
                                         {
            if (alive->load())
                migrationRegistry.runAutomatic(); });

        // Runs on the loading thread, so the engine has the new values by the time the host's call
        // returns.
        reapplyStateToEngine();

        // A host may load on its own thread. The trees are in place for it now; the listeners, the
        // history and the interface's notifications follow on the message thread, where the
        // editor uses them, and the history stays suppressed until then.
        if (onMessageThread || juce::MessageManager::getInstanceWithoutCreating() == nullptr)
        {
            finishStateLoad();
            return;
        }

        // Raised while the scoped suppression above still holds, so there is no gap between the
        // return from this call and the posted completion.
        ++history.suppressionDepth;
        const auto posted = juce::MessageManager::callAsync ([this, alive = aliveFlag]
                                                             {
            if (! alive->load())
                return;
            finishStateLoad();
            --history.suppressionDepth; });
        // With no message delivered nothing else would lower the depth, and the history would stay
        // suppressed. It is lowered here and the load finished on this thread.
        if (!posted)
        {
            --history.suppressionDepth;
            finishStateLoad();
        }
    }
    catch (...)
    {
    }
}

void OVELLimiterAudioProcessor::finishStateLoad()
{
    const auto onMessageThread = juce::MessageManager::existsAndIsCurrentThread();
    if (onMessageThread)
        pendingHistoryLabel.clear();

    // replaceState makes the parameter tree refer to other data, while the observed copies still
    // refer to the old; the listeners have to move or later edits would go unseen.
    detachStateListeners();
    attachStateListeners();
    restartHistory ("Loaded state");
    notifyActionStateListeners();

    // The load cancelled any pending update, so the flag is cleared here before the latency is
    // reported; left set, it would keep every later latency change from triggering an update.
    if (onMessageThread)
    {
        latencyUpdatePending = false;
        updateLatencyIfChanged();
    }
    else
    {
        // Set directly, not through an exchange: the update must be triggered even when the flag
        // was left raised by the one the load cancelled.
        latencyUpdatePending = true;
        triggerAsyncUpdate();
    }
}

void OVELLimiterAudioProcessor::routeParameterValue (juce::RangedAudioParameter& parameter)
{
    // A NaN-safe clamp: the comparison fails for NaN, which then reads as 0.
    const auto raw = parameter.getValue();
    const auto normalised = raw > 0.0f ? juce::jmin (raw, 1.0f) : 0.0f;
    // Converts to the parameter's own units and snaps to its steps. In a linear range of -12 to 12
    // with steps of 0.5, 0.51 becomes 0.24 and then 0.
    const auto value = parameter.getNormalisableRange().snapToLegalValue (parameter.convertFrom0to1 (normalised));
    parameterRouter.dispatchParameterUpdate (parameter.paramID, value);
}

void OVELLimiterAudioProcessor::reapplyStateToEngine()
{
    // Covers the ranged parameters of both trees, including those the listeners leave out, so the
    // engine does not depend on which values the replacement reported as changed.
    for (auto* parameter : getParameters())
        if (auto* ranged = dynamic_cast<juce::RangedAudioParameter*> (parameter))
            routeParameterValue (*ranged);

    syncEqMacroFlag();
    reloadEqFromState();
}

void OVELLimiterAudioProcessor::reloadEqFromState()
{
    if (eqStage == nullptr)
        return;
    eqStage->reloadFromState();
    eqStage->loadCurveFromState (true);
}

void OVELLimiterAudioProcessor::syncEqMacroFlag()
{
    if (eqStage == nullptr)
        return;
    // The switch lives in the main tree, but the stage was built on the EQ tree, so its value is
    // copied across here. Above 0.5 counts as on; without the parameter the flag stays as it was.
    if (const auto* macroEnabled = apvts.getRawParameterValue ("macro_enabled"))
        eqStage->macroEnabled = macroEnabled->load() > 0.5f;
}

//==============================================================================
juce::ValueTree OVELLimiterAudioProcessor::copyMainState()
{
    return apvts.copyState();
}

juce::ValueTree OVELLimiterAudioProcessor::captureEqState()
{
    // An invalid tree stands for no EQ state, and restoreEqState ignores such a tree, so the
    // result can be handed back as it is.
    return eqTree != nullptr ? eqTree->copyState() : juce::ValueTree();
}

void OVELLimiterAudioProcessor::replaceMainState (const juce::ValueTree& newState)
{
    // Leaves the state listeners on the previous data; reattachStateListeners moves them to the
    // new tree.
    apvts.replaceState (newState);
}

void OVELLimiterAudioProcessor::restoreEqState (const juce::ValueTree& eqState)
{
    if (eqTree != nullptr && eqState.isValid())
        eqTree->replaceState (eqState);
}

void OVELLimiterAudioProcessor::reattachStateListeners()
{
    detachStateListeners();
    attachStateListeners();
}

void OVELLimiterAudioProcessor::attachStateListeners()
{
    // Registering changes the tree object's own list, which a load on a host thread also changes.
    const juce::ScopedLock lock (stateLoadLock);
    if (stateListenersAttached)
        return;

    // ValueTree listeners belong to the object they were added to, not to the shared data. This
    // copy is kept so that detaching reaches the same object, even when apvts.state has moved on
    // to other data.
    observedMainState = apvts.state;
    if (observedMainState.isValid())
        observedMainState.addListener (this);

    if (eqTree != nullptr)
    {
        observedEqState = eqTree->state;
        observedEqState.addListener (this);
    }
    stateListenersAttached = true;
}

void OVELLimiterAudioProcessor::detachStateListeners()
{
    const juce::ScopedLock lock (stateLoadLock);
    if (!stateListenersAttached)
        return;

    // Removing a listener that was not added does nothing, so an observedEqState left empty for
    // want of an EQ tree needs no test.
    observedMainState.removeListener (this);
    observedEqState.removeListener (this);
    observedMainState = {};
    observedEqState = {};
    observedConvolutionState = {};
    observedCrossfeedState = {};
    stateListenersAttached = false;
}

void OVELLimiterAudioProcessor::attachParameterListeners()
{
    if (parameterListenersAttached)
        return;
    // These listeners bring gestures of both trees' parameters to parameterGestureChanged. Values
    // take another way, through the listeners registered by ID on the main tree.
    for (auto* parameter : getParameters())
        parameter->addListener (this);
    parameterListenersAttached = true;
}

void OVELLimiterAudioProcessor::detachParameterListeners()
{
    if (!parameterListenersAttached)
        return;
    for (auto* parameter : getParameters())
        parameter->removeListener (this);
    parameterListenersAttached = false;
}

bool OVELLimiterAudioProcessor::isHistoryTrackedProperty (const juce::ValueTree& tree, const juce::Identifier& property) const
{
    // ValueTree equality asks whether two objects refer to the same node, not whether their
    // contents match. A child node, such as a parameter's own entry, is therefore neither root and
    // gets the role other.
    return StateTracking::isHistoryTrackedProperty (tree == observedMainState ? StateTracking::TreeRole::main
                                                    : tree == observedEqState ? StateTracking::TreeRole::eq
                                                                              : StateTracking::TreeRole::other,
                                                    property);
}

juce::String OVELLimiterAudioProcessor::historyLabelForProperty (const juce::ValueTree& tree, const juce::Identifier& property) const
{
    return StateTracking::historyLabelForProperty (tree == observedMainState ? StateTracking::TreeRole::main
                                                   : tree == observedEqState ? StateTracking::TreeRole::eq
                                                                             : StateTracking::TreeRole::other,
                                                   property);
}

void OVELLimiterAudioProcessor::requestHistoryEntry (const juce::String& label)
{
    // pendingHistoryLabel has no lock of its own, which is why requests from other threads are
    // dropped here.
    if (history.isSuppressed() || !juce::MessageManager::existsAndIsCurrentThread())
        return;

    // The first label wins: several edits before the update runs become one entry, named after the
    // first of them.
    if (pendingHistoryLabel.isEmpty())
        pendingHistoryLabel = label;
    triggerAsyncUpdate();
}

void OVELLimiterAudioProcessor::setLastActionLabel (const juce::String& label)
{
    if (label == lastActionLabel)
        return;
    lastActionLabel = label;
    actionLabelBroadcaster.sendChangeMessage();
}

void OVELLimiterAudioProcessor::valueTreePropertyChanged (juce::ValueTree& tree, const juce::Identifier& property)
{
    const auto onMessageThread = juce::MessageManager::existsAndIsCurrentThread();
    // Placed before the tests below, so a latency change is picked up even while the history is
    // suppressed.
    if (onMessageThread)
        updateLatencyIfChanged();

    if (history.isSuppressed() || !onMessageThread || !isHistoryTrackedProperty (tree, property))
        return;

    if (tree == observedMainState && property.toString() == "currentPresetName")
    {
        const auto name = tree.getProperty ("currentPresetName").toString();
        if (name.isNotEmpty())
        {
            // The category is read at the moment the name changes, so a preset loader has to write
            // the category first. Category "Vocal" and name "Air" give "Loaded Vocal - Air".
            const auto category = tree.getProperty ("currentPresetCategory").toString();
            setLastActionLabel (category.isNotEmpty() ? "Loaded " + category + " - " + name
                                                      : "Loaded preset - " + name);
        }
    }

    requestHistoryEntry (historyLabelForProperty (tree, property));
}

void OVELLimiterAudioProcessor::parameterGestureChanged (int parameterIndex, bool gestureIsStarting)
{
    // Only the end of a gesture counts, so a whole drag makes one request and not one per value on
    // the way.
    if (gestureIsStarting || history.isSuppressed() || !juce::MessageManager::existsAndIsCurrentThread())
        return;

    constexpr int maximumLabelLength = 64;
    const auto& parameters = getParameters();
    // An index outside the list gives null, and the entry then gets the general label.
    const auto* parameter = juce::isPositiveAndBelow (parameterIndex, parameters.size()) ? parameters[parameterIndex] : nullptr;
    const auto label = parameter != nullptr ? parameter->getName (maximumLabelLength) : juce::String ("Parameter edit");

    // This runs inside the parameter's listener lock, and a state load on a host thread holds the
    // tree's lock while it notifies every parameter: taking the tree's lock here (a snapshot does)
    // could hang both threads. The entry and the preset's dirty flag follow one message-loop turn
    // later, from the asynchronous update, as for a property change.
    requestHistoryEntry (label);
}

//==============================================================================
void OVELLimiterAudioProcessor::resetToFactoryDefaults()
{
    const auto ids = StateTracking::factoryResetParameterIds();

    {
        // Each reset below ends a gesture, which would ask for an entry of its own. With those
        // suppressed, the entry recorded at the end stands for the whole reset.
        const StateHistory::ScopedSuppression suppression (history);
        for (const auto& id : ids)
        {
            if (auto* parameter = apvts.getParameter (id))
            {
                parameter->beginChangeGesture();
                parameter->setValueNotifyingHost (parameter->getDefaultValue());
                parameter->endChangeGesture();
            }
        }
    }

    {
        // Keeps a state load on a host thread from replacing the trees between these edits.
        const juce::ScopedLock lock (stateLoadLock);
        auto& state = apvts.state;
        state.setProperty ("currentPresetName", juce::String(), nullptr);
        state.setProperty ("currentPresetCategory", juce::String(), nullptr);
        state.removeProperty ("currentPresetFilePath", nullptr);
        state.setProperty ("currentPresetDirty", false, nullptr);

        if (eqTree != nullptr && factoryEqState.isValid())
        {
            // ValueTree objects share their data when assigned, so handing over factoryEqState
            // itself would let later edits change the stored defaults.
            eqTree->replaceState (factoryEqState.createCopy());
            // The listeners still sit on the EQ data just replaced. Attaching and detaching take
            // stateLoadLock again, which works because the lock is re-entrant.
            reattachStateListeners();
        }
    }

    clearGraphLayouts();
    layoutResetBroadcaster.sendChangeMessage();

    reloadEqFromState();
    syncEqMacroFlag();
    // A parameter that was already at its default sent no notification, so the values are routed
    // to the engine by hand.
    for (const auto& id : ids)
        if (auto* parameter = apvts.getParameter (id))
            routeParameterValue (*parameter);

    // Kind 3 is the fullest reset; the audio thread carries it out at the start of its next
    // processed block.
    requestAudioReset (3, false);
    // Recorded after the trees, layouts and engine have their defaults, so the entry describes the
    // finished reset.
    recordHistoryEntry ("Factory defaults");
    setLastActionLabel ("Factory defaults restored");
}

void OVELLimiterAudioProcessor::clearGraphLayouts()
{
    {
        // The lock is needed only for this instance's own tree and is released before the removal
        // from the shared file is queued. Both places are cleared, because new instances inherit
        // their layouts from the file.
        const juce::ScopedLock lock (stateLoadLock);
        apvts.state.removeProperty (GraphLayoutSettings::fullLayoutKey, nullptr);
        apvts.state.removeProperty (GraphLayoutSettings::splitLayoutKey, nullptr);
    }
    GraphLayoutSettings::removeStoredLayouts();
}

// The framework's plug-in wrapper calls this for each new instance and owns the object it gets.
juce::AudioProcessor* JUCE_CALLTYPE createPluginFilter()
{
    return new OVELLimiterAudioProcessor();
}
