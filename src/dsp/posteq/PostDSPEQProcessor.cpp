#include "dsp/posteq/PostDSPEQProcessor.h"

#include "dsp/posteq/CorrectionCurveBlob.h"
#include "dsp/posteq/CurveFileParsers.h"
#include "dsp/posteq/FilterDesignGrid.h"
#include "dsp/posteq/FirDesign.h"

#include <chrono>
#include <cmath>
#include <limits>
#include <thread>

namespace
{
constexpr double defaultSampleRate = 48000.0;
constexpr int defaultBlockSize = 512;
constexpr int filteredChannels = 2;
constexpr float wetDryScale = 0.01f;
constexpr float dryOnly = 0.0001f, wetOnly = 0.9999f;
// Macro modulation: factors this close to 1 change nothing; a factor moves a setting by half its span.
constexpr float macroDeadZone = 0.001f;
constexpr float macroDepth = 0.5f;
} // namespace

class PostDSPEQProcessor::DesignWorker : public juce::Thread
{
public:
    explicit DesignWorker (PostDSPEQProcessor& ownerToUse)
        : juce::Thread ("PostDSPEQ design", workerStackBytes)
        , owner (ownerToUse)
    {
    }

    void run() override { owner.designWorkerLoop(); }

private:
    PostDSPEQProcessor& owner;
};

//==============================================================================
PostDSPEQProcessor::PostDSPEQProcessor (juce::AudioProcessorValueTreeState& tree, PostDSPEQParameterManager& settingsManager)
    : eqTree (tree)
    , manager (settingsManager)
{
    posteq::initSosRuntime (sosRuntime);
    sosRuntimeInitialised.store (true);
    // The worker stops the loader's thread once the last engine is gone, wherever it went.
    convolutionLoader.setLastEngineGoneCallback ([this]
                                                 { wakeWorker(); });
    leftConvolution = std::make_unique<ConvolutionHolder> (convolutionLoader);
    rightConvolution = std::make_unique<ConvolutionHolder> (convolutionLoader);
    wetBuffer.setSize (filteredChannels, defaultBlockSize);
    rampGains.setSize (2, defaultBlockSize);

    for (const auto* id : PostDSPEQIds::all)
        if (eqTree.getParameter (id) != nullptr)
            eqTree.addParameterListener (id, this);

    worker = std::make_unique<DesignWorker> (*this);
    workerStarted = worker->startThread();

    refreshSettings();
    loadCurveFromState (false);
}

PostDSPEQProcessor::~PostDSPEQProcessor()
{
    stopping.store (true);
    advanceGeneration();
    pendingDesign.store (nullptr);
    {
        const std::lock_guard lock (taskMutex);
        stopWorker.store (true);
        taskQueue.clear();
    }
    wakeWorker();
    if (workerStarted)
        worker->waitForThreadToExit (-1);
    drainRetired();
    cancelPendingUpdate();

    for (const auto* id : PostDSPEQIds::all)
        eqTree.removeParameterListener (id, this);
    leftConvolution->release();
    rightConvolution->release();
    if (sosRuntimeInitialised.exchange (false))
        posteq::releaseSosRuntime (sosRuntime);
}

//==============================================================================
void PostDSPEQProcessor::parameterChanged (const juce::String& parameterID, float newValue)
{
    manager.setParameterValue (parameterID, newValue);
    if (parameterID == PostDSPEQIds::enabled)
        enabledState.store (newValue >= 0.5f);
    else if (PostDSPEQIds::isDesignSetting (parameterID) && curveLoaded.load())
        redesignRequested.store (true);
}

bool PostDSPEQProcessor::refreshSettings() noexcept
{
    settings.enabled.exchange (manager.enabled.load());
    settings.gainDb.exchange (manager.gainDb.load());
    settings.wetDry.exchange (manager.wetDry.load());
    settings.firSizeIndex.exchange (manager.firSizeIndex.load());
    settings.useSosFilters.exchange (manager.useSosFilters.load());
    settings.firLinearPhase.exchange (manager.firLinearPhase.load());
    settings.sosOversampleIndex.exchange (manager.sosOversampleIndex.load());
    settings.sosFreqSpacing.exchange (manager.sosFreqSpacing.load());
    const bool enabled = settings.enabled.load() != 0;
    enabledState.store (enabled);
    return enabled;
}

void PostDSPEQProcessor::reloadFromState()
{
    manager.reloadFromParameterTree (eqTree);
    refreshSettings();
}

void PostDSPEQProcessor::prepare (double newSampleRate, int newBlockSize)
{
    sampleRate = newSampleRate;
    blockSize = newBlockSize;
    wetBuffer.setSize (filteredChannels, juce::jmax (1, newBlockSize));
    rampGains.setSize (2, juce::jmax (1, newBlockSize));
    const double rate = newSampleRate > 0.0 ? newSampleRate : defaultSampleRate;
    rampSamples = juce::jmax (1, (int) (rate * rampSeconds + 0.5));
    restartHoldSamples = juce::jmax (1, (int) (rate * restartHoldSeconds + 0.5));
    wetMixPosition = switchPosition = rampSamples;
    // Nothing plays yet: the first block takes the switch and the mix as they are.
    resumeAsSet = true;
    filtersMissedAudio = false;
    leftConvolution->prepare (newSampleRate, newBlockSize);
    rightConvolution->prepare (newSampleRate, newBlockSize);
    enginesHeld.store (false);
    resetSosRuntime();
    refreshSettings();
    if (curveLoaded.load())
        redesignRequested.store (true);
}

void PostDSPEQProcessor::reset()
{
    convolutionResetRequested.store (true);
    sosResetRequested.store (true);
}

void PostDSPEQProcessor::resetSosRuntime()
{
    sosCoefficientsValid.store (false);
    sosResetRequested.store (true);
}

void PostDSPEQProcessor::honourPendingResets() noexcept
{
    if (convolutionResetRequested.exchange (false))
    {
        // An engine the loader could not reset this block (another thread was posting) is tried
        // again at the next one.
        const bool leftDone = leftConvolution->resetConvolution();
        const bool rightDone = rightConvolution->resetConvolution();
        if (!leftDone || !rightDone)
            convolutionResetRequested.store (true);
    }
    if (sosResetRequested.exchange (false))
        restartSosRuntime();
}

int PostDSPEQProcessor::getLatencySamples() const noexcept
{
    const int latency = latencySamples.load();
    return curveLoaded.load() && designReady.load() && latency > 0 ? latency : 0;
}

//==============================================================================
void PostDSPEQProcessor::process (juce::AudioBuffer<float>& buffer,
                                  std::chrono::milliseconds designWait,
                                  const juce::AudioBuffer<float>* alignedDry) noexcept
{
    if (redesignRequested.exchange (false))
    {
        refreshSettings();
        if (curveLoaded.load())
        {
            designReady.store (false);
            requestDesign();
        }
    }
    applyPendingDesign();
    // Without a curve the FIR engines filter nothing again (a new curve brings new ones): they
    // go, so the loader's thread can stop.
    if (!curveLoaded.load() && enginesHeld.load())
        retireHeldEngines();
    // A stage that is off filters nothing, so an offline render has no design to wait for.
    if (designWait.count() > 0 && enabledState.load())
        waitForRequestedDesign (designWait);

    const int numChannels = buffer.getNumChannels();
    const int numSamples = buffer.getNumSamples();
    if (alignedDry != nullptr && alignedDry->getNumSamples() < numSamples)
        alignedDry = nullptr;

    const bool enabled = enabledState.load();
    beginSwitchBlock (enabled);
    honourPendingResets();
    // A hold after a restart counts from the clearing that was done, not from the request.
    const bool countHold = !isRestartPending();

    if (!switchFiltering)
    {
        // Switched off: the dry, aligned as every other path is.
        if (alignedDry != nullptr)
            for (int ch = 0; ch < juce::jmin (numChannels, alignedDry->getNumChannels()); ++ch)
                buffer.copyFrom (ch, 0, *alignedDry, ch, 0, numSamples);
        return;
    }
    if (numChannels == 0 || numSamples == 0)
        return;

    // The wet copy lives in a buffer prepared for the block size; a larger block is taken in slices.
    const int wetChannels = juce::jmin (numChannels, wetBuffer.getNumChannels());
    for (int start = 0; start < numSamples;)
    {
        const int count = juce::jmin (numSamples - start, wetBuffer.getNumSamples());
        for (int ch = 0; ch < wetChannels; ++ch)
            wetBuffer.copyFrom (ch, 0, buffer, ch, start, count);

        juce::AudioBuffer<float> wet (wetBuffer.getArrayOfWritePointers(), wetChannels, count);
        processWet (wet, wetChannels, count);

        setWetMixTarget (juce::jlimit (0.0f, 1.0f, settings.wetDry.load() * wetDryScale));
        const bool ramped = fillRamps (count, enabled, countHold);
        mixSlice (buffer, alignedDry, start, count, wetChannels, ramped);
        start += count;
    }
}

void PostDSPEQProcessor::beginSwitchBlock (bool enabled) noexcept
{
    if (resumeAsSet)
    {
        // After a prepare or a bypass, whose own crossfade (if any) leads back: no ramp here.
        resumeAsSet = false;
        switchFiltering = enabled;
        switchPosition = enabled ? rampSamples : 0;
        holdLeft = 0;
        snapWetMix = true;
        if (enabled && filtersMissedAudio)
            reset();
        filtersMissedAudio = false;
        return;
    }

    if (enabled && !switchFiltering)
    {
        // On again after the filters stopped: they start from clean memory on the live signal, and
        // are heard (over the ramp) once all they give is that signal.
        reset();
        switchFiltering = true;
        switchPosition = 0;
        holdLeft = juce::jmax (restartHoldSamples, getLatencySamples());
        snapWetMix = true;
    }
    else if (!enabled && switchFiltering && switchPosition == 0)
    {
        // Off, and the ramp down is over (or the filters were still held back): they stop.
        switchFiltering = false;
        holdLeft = 0;
    }
}

void PostDSPEQProcessor::setWetMixTarget (float target) noexcept
{
    if (snapWetMix)
    {
        snapWetMix = false;
        wetMix = wetMixStart = wetMixTarget = target;
        wetMixPosition = rampSamples;
        return;
    }
    if (juce::exactlyEqual (target, wetMixTarget))
        return;
    // A new value, even in the middle of a ramp, ramps from where the mix is now.
    wetMixStart = wetMix;
    wetMixTarget = target;
    wetMixPosition = 0;
}

bool PostDSPEQProcessor::fillRamps (int count, bool enabled, bool countHold) noexcept
{
    // Steady only when fully on: a stage on its way off (or off within this block) is ramped.
    const bool switchOn = enabled && holdLeft == 0 && switchPosition == rampSamples;
    if (wetMixPosition == rampSamples && switchOn)
        return false;

    auto* mix = rampGains.getWritePointer (0);
    auto* gain = rampGains.getWritePointer (1);
    for (int i = 0; i < count; ++i)
    {
        if (wetMixPosition < rampSamples)
        {
            ++wetMixPosition;
            wetMix = wetMixPosition == rampSamples ? wetMixTarget
                                                   : wetMixStart + (wetMixTarget - wetMixStart) * ((float) wetMixPosition / (float) rampSamples);
        }
        mix[i] = wetMix;

        if (holdLeft > 0)
            holdLeft -= countHold ? 1 : 0;
        else if (enabled)
            switchPosition = juce::jmin (rampSamples, switchPosition + 1);
        else
            switchPosition = juce::jmax (0, switchPosition - 1);
        gain[i] = holdLeft > 0 ? 0.0f : (float) switchPosition / (float) rampSamples;
    }
    return true;
}

void PostDSPEQProcessor::mixSlice (juce::AudioBuffer<float>& buffer,
                                   const juce::AudioBuffer<float>* alignedDry,
                                   int start,
                                   int count,
                                   int wetChannels,
                                   bool ramped) noexcept
{
    const float gain = std::abs (settings.gainDb.load()) > gainThresholdDb
                           ? std::pow (10.0f, settings.gainDb.load() / 20.0f)
                           : 1.0f;
    const int alignedChannels = alignedDry != nullptr ? alignedDry->getNumChannels() : 0;
    const auto mixOf = [] (float dry, float wet, float w)
    { return w <= dryOnly ? dry : (w >= wetOnly ? wet : dry + (wet - dry) * w); };

    for (int ch = 0; ch < buffer.getNumChannels(); ++ch)
    {
        float* out = buffer.getWritePointer (ch, start);
        // The filtered pair mixes with the aligned dry; channels beyond it are only gain-adjusted
        // (their wet signal is dry * gain), in place.
        const bool filtered = ch < wetChannels;
        const float* dry = filtered && ch < alignedChannels ? alignedDry->getReadPointer (ch, start) : out;
        const float* wetSamples = filtered ? wetBuffer.getReadPointer (ch) : nullptr;

        if (ramped)
        {
            const auto* mix = rampGains.getReadPointer (0);
            const auto* switchGain = rampGains.getReadPointer (1);
            for (int i = 0; i < count; ++i)
            {
                const float d = dry[i];
                const float m = mixOf (d, filtered ? wetSamples[i] : d * gain, mix[i]);
                const float s = switchGain[i];
                out[i] = s >= 1.0f ? m : (s <= 0.0f ? d : d + (m - d) * s);
            }
            continue;
        }

        const float w = wetMix;
        if (!filtered)
        {
            if (!juce::exactlyEqual (gain, 1.0f) && w > dryOnly)
                juce::FloatVectorOperations::multiply (out, w >= wetOnly ? gain : 1.0f + (gain - 1.0f) * w, count);
            continue;
        }
        if (w <= dryOnly)
        {
            if (dry != out)
                juce::FloatVectorOperations::copy (out, dry, count);
        }
        else if (w >= wetOnly)
            juce::FloatVectorOperations::copy (out, wetSamples, count);
        else
            for (int i = 0; i < count; ++i)
                out[i] = dry[i] + (wetSamples[i] - dry[i]) * w;
    }
}

void PostDSPEQProcessor::processWet (juce::AudioBuffer<float>& wet, int numChannels, int numSamples) noexcept
{
    refreshSettings();
    if (macroEnabled.load() && macroModulation != nullptr)
        applyMacroModulation();
    // The switch is the caller's: a stage switched off still filters while it ramps to the dry.
    enabledState.store (settings.enabled.load() != 0);

    const juce::ScopedNoDenormals noDenormals;
    if (numSamples <= 0)
        return;

    if (curveLoaded.load() && designReady.load())
    {
        if (sosActive.load())
        {
            processSos (wet, numChannels, numSamples);
        }
        else
        {
            if (numChannels >= 1)
                leftConvolution->processChannel (wet.getWritePointer (0), numSamples);
            if (numChannels >= 2)
                rightConvolution->processChannel (wet.getWritePointer (1), numSamples);
        }
    }

    const float g = settings.gainDb.load();
    if (std::abs (g) > gainThresholdDb)
    {
        const float linear = std::pow (10.0f, g / 20.0f);
        for (int ch = 0; ch < numChannels; ++ch)
            juce::FloatVectorOperations::multiply (wet.getWritePointer (ch), linear, numSamples);
    }
}

void PostDSPEQProcessor::processSos (juce::AudioBuffer<float>& block, int numChannels, int numSamples) noexcept
{
    if (!sosCoefficientsValid.load() || numSamples <= 0 || numChannels <= 0)
        return;

    float* left = block.getWritePointer (0);
    float* right = numChannels > 1 ? block.getWritePointer (1) : left;
    const auto choice = (double) settings.sosOversampleIndex.load();
    for (int start = 0; start < numSamples;)
    {
        const int count = juce::jmin (posteq::sosMaxFramesPerCall, numSamples - start);
        for (int i = 0; i < count; ++i)
        {
            chunkInput[(size_t) i] = (double) left[start + i];
            chunkInput[(size_t) (count + i)] = (double) right[start + i];
        }
        // A non-finite sample from the host says nothing about the design, and would only fill
        // the histories with it: that chunk passes as it came, and filtering goes on after it.
        if (!allFiniteAsFloat (chunkInput.data(), 2 * count))
        {
            start += count;
            continue;
        }
        const int rows = posteq::runSosFilterBank (sosRuntime, chunkInput.data(), count, sampleRate, leftNumerator, leftDenominator, rightNumerator, rightDenominator, choice, chunkOutput.data());
        const int written = juce::jmin (count, rows);
        if (!allFiniteAsFloat (chunkOutput.data(), written) || !allFiniteAsFloat (chunkOutput.data() + rows, numChannels > 1 ? written : 0))
        {
            // Coefficients that blow up (a stored curve no design can follow) must never reach the
            // host: the histories start again from zero and the rest of the block passes dry.
            restartSosRuntime();
            if (nonFiniteSectionBlocks.fetch_add (1) == 0)
                notifyResponseUpdatedAsync();
            return;
        }
        for (int i = 0; i < written; ++i)
        {
            left[start + i] = (float) chunkOutput[(size_t) i];
            if (numChannels > 1)
                right[start + i] = (float) chunkOutput[(size_t) (rows + i)];
        }
        start += count;
    }
}

bool PostDSPEQProcessor::allFiniteAsFloat (const double* samples, int count) noexcept
{
    // A double beyond the float range becomes an infinite sample once written back.
    constexpr double largest = (double) std::numeric_limits<float>::max();
    for (int i = 0; i < count; ++i)
        if (!(std::abs (samples[i]) <= largest))
            return false;
    return true;
}

void PostDSPEQProcessor::restartSosRuntime() noexcept
{
    const std::lock_guard lock (sosMutex);
    if (sosRuntimeInitialised.exchange (false))
        posteq::releaseSosRuntime (sosRuntime);
    posteq::initSosRuntime (sosRuntime);
    sosRuntimeInitialised.store (true);
}

void PostDSPEQProcessor::waitForRequestedDesign (std::chrono::milliseconds limit) noexcept
{
    // Only a design asked for under the current curve and settings, not yet installed, by a
    // worker that runs; and never twice for one the worker did not deliver in time.
    const auto generation = requestedGeneration.load();
    if (!workerStarted || designReady.load() || generation == 0 || generation != currentGeneration.load()
        || generation == abandonedWaitGeneration.load())
        return;

    const auto deadline = std::chrono::steady_clock::now() + limit;
    {
        std::unique_lock lock (designDoneMutex);
        const bool finished = designDoneCondition.wait_until (lock, deadline, [this, generation]
                                                              { return finishedGeneration.load() >= generation
                                                                       || currentGeneration.load() != generation; });
        if (!finished)
        {
            abandonedWaitGeneration.store (generation);
            return;
        }
    }

    // The worker may be draining its retire list this instant, which postpones an installation.
    while (!designReady.load() && pendingDesign.load() != nullptr && std::chrono::steady_clock::now() < deadline)
    {
        std::this_thread::yield();
        applyPendingDesign();
    }
}

void PostDSPEQProcessor::markDesignFinished (juce::int64 generation)
{
    {
        const std::lock_guard lock (designDoneMutex);
        if (generation > finishedGeneration.load())
            finishedGeneration.store (generation);
    }
    designDoneCondition.notify_all();
}

void PostDSPEQProcessor::applyMacroModulation() noexcept
{
    const auto& map = *macroModulation;
    const auto factorOf = [&map] (const char* id)
    {
        const auto found = map.find (id);
        return found != map.end() ? found->second : 1.0f;
    };
    bool anyActive = false;
    for (const auto& entry : map)
        anyActive = anyActive || std::abs (entry.second - 1.0f) > macroDeadZone;
    if (!anyActive)
        return;

    const auto modulate = [&] (const char* id, auto& field, float span, float low, float high, bool rounded)
    {
        const float m = factorOf (id);
        if (std::abs (m - 1.0f) < macroDeadZone)
            return;
        const float value = juce::jlimit (low, high, (float) field.load() + (m - 1.0f) * span * macroDepth);
        using Field = std::decay_t<decltype (field.load())>;
        field.store (rounded ? (Field) std::round (value) : (Field) value);
    };
    modulate (PostDSPEQIds::gainDb, settings.gainDb, 24.0f, -12.0f, 12.0f, false);
    modulate (PostDSPEQIds::wetDry, settings.wetDry, 100.0f, 0.0f, 100.0f, false);
    modulate (PostDSPEQIds::firSize, settings.firSizeIndex, 4.0f, 0.0f, 4.0f, true);
    modulate (PostDSPEQIds::sosOversample, settings.sosOversampleIndex, 2.0f, 0.0f, 2.0f, true);
    for (auto [id, field] : { std::pair{ PostDSPEQIds::enabled, &settings.enabled },
                              std::pair{ PostDSPEQIds::useSosFilters, &settings.useSosFilters },
                              std::pair{ PostDSPEQIds::firLinearPhase, &settings.firLinearPhase },
                              std::pair{ PostDSPEQIds::sosFreqSpacing, &settings.sosFreqSpacing } })
    {
        const float m = factorOf (id);
        if (std::abs (m - 1.0f) >= macroDeadZone)
            field->store (juce::jlimit (0.0f, 1.0f, (float) field->load() + (m - 1.0f)) > 0.5f ? 1 : 0);
    }
}

//==============================================================================
void PostDSPEQProcessor::advanceGeneration() noexcept
{
    currentGeneration.store (generationCounter.fetch_add (1) + 1);
}

void PostDSPEQProcessor::requestDesign()
{
    if (stopping.load())
        return;
    auto curve = copyCurrentCurve();
    if (!isUsable (curve))
        return;

    auto task = std::make_shared<IRComputeTask>();
    task->curve = std::move (curve);
    task->sampleRate = sampleRate > 0.0 ? sampleRate : defaultSampleRate;
    task->blockSize = blockSize;
    task->firTaps = posteq::firTapsForSizeIndex (manager.firSizeIndex.load());
    task->useSos = manager.useSosFilters.load() != 0;
    task->linearPhase = manager.firLinearPhase.load() != 0;
    task->oversample = juce::jlimit (0, 2, manager.sosOversampleIndex.load());
    task->freqSpacing = juce::jlimit (0, 1, manager.sosFreqSpacing.load());

    const auto generation = generationCounter.fetch_add (1) + 1;
    currentGeneration.store (generation);
    requestedGeneration.store (generation);
    task->generation = generation;
    {
        const std::lock_guard lock (taskMutex);
        taskQueue.clear();
        taskQueue.push_back (std::move (task));
    }
    wakeWorker();
}

void PostDSPEQProcessor::wakeWorker() noexcept
{
    // An atomic wait: no lock and no allocation, so the audio thread may wake the worker too.
    workerWakes.fetch_add (1);
    workerWakes.notify_one();
}

void PostDSPEQProcessor::putBackOrDrop (std::shared_ptr<IRPayload>& payload) noexcept
{
    // Back into the empty slot for the next block; if a newer design took it, this one is dropped
    // and its engines go to the worker (blocking only here).
    std::shared_ptr<IRPayload> expected;
    if (!pendingDesign.compare_exchange_strong (expected, payload))
        retireEngines (payload->leftEngine, payload->rightEngine, true);
}

void PostDSPEQProcessor::applyPendingDesign() noexcept
{
    auto payload = pendingDesign.exchange (nullptr);
    if (payload == nullptr)
        return;

    if (payload->generation != currentGeneration.load())
    {
        if (!retireEngines (payload->leftEngine, payload->rightEngine, false))
            putBackOrDrop (payload);
        return;
    }

    // A section design brings no engines: the FIR engines it replaces go to the retire list
    // all the same, since they would only keep the loader's thread awake.
    if (!installEngines (*payload))
    {
        putBackOrDrop (payload);
        return;
    }
    if (payload->kind == kindSos)
    {
        const std::lock_guard lock (sosMutex);
        leftNumerator = payload->leftNumerator;
        leftDenominator = payload->leftDenominator;
        rightNumerator = payload->rightNumerator;
        rightDenominator = payload->rightDenominator;
        sosCoefficientsValid.store (true);
        sosActive.store (true);
        posteq::wakeSosRuntime (sosRuntime); // its rest in silence held for the old coefficients
    }

    nonFiniteSectionBlocks.store (0);
    const int previousLatency = latencySamples.exchange (payload->latencySamples);
    const bool wasReady = designReady.exchange (true);
    if (!wasReady)
        notifyResponseUpdatedAsync();
    if ((previousLatency != payload->latencySamples || !wasReady) && latencyChangedCallback)
        latencyChangedCallback();
}

bool PostDSPEQProcessor::installEngines (IRPayload& payload) noexcept
{
    // The replaced engines move into the retire list under the same lock that checked its room, so
    // the worker cannot drain in between and leave the audio thread holding the last reference.
    std::unique_lock lock (retireMutex, std::try_to_lock);
    if (!lock.owns_lock() || retireCount + 2 > (size_t) retireCapacity)
        return false;

    const bool fir = payload.kind != kindSos;
    if (fir)
    {
        sosActive.store (false);
        resetSosRuntime();
    }
    bool retired = false;
    for (auto [holder, engine] : { std::pair{ leftConvolution.get(), &payload.leftEngine },
                                   std::pair{ rightConvolution.get(), &payload.rightEngine } })
    {
        if (auto old = holder->exchangeEngine (fir ? *engine : nullptr))
        {
            retireSlots[retireCount++] = std::move (old);
            retired = true;
        }
    }
    lock.unlock();

    enginesHeld.store (fir);
    if (retired)
    {
        retirePending.store (true);
        wakeWorker();
    }
    return true;
}

void PostDSPEQProcessor::retireHeldEngines() noexcept
{
    IRPayload none;
    none.kind = kindSos;   // brings no engines
    installEngines (none); // a busy retire list: tried again at the next block
}

bool PostDSPEQProcessor::retireEngines (std::shared_ptr<juce::dsp::Convolution>& left,
                                        std::shared_ptr<juce::dsp::Convolution>& right,
                                        bool blocking) noexcept
{
    if (left == nullptr && right == nullptr)
        return true;

    std::unique_lock lock (retireMutex, std::defer_lock);
    if (blocking)
        lock.lock();
    else if (!lock.try_lock())
        return false;

    const size_t needed = (left != nullptr ? 1u : 0u) + (right != nullptr ? 1u : 0u);
    if (retireCount + needed > (size_t) retireCapacity)
        return false;
    for (auto* engine : { &left, &right })
        if (*engine != nullptr)
            retireSlots[retireCount++] = std::move (*engine);
    lock.unlock();

    retirePending.store (true);
    wakeWorker();
    return true;
}

void PostDSPEQProcessor::drainRetired()
{
    retirePending.store (false);
    std::array<std::shared_ptr<juce::dsp::Convolution>, retireCapacity> doomed;
    {
        const std::lock_guard lock (retireMutex);
        for (size_t i = 0; i < retireCount; ++i)
            doomed[i] = std::move (retireSlots[i]);
        retireCount = 0;
    }
    // Engines are destroyed here, outside the lock the audio thread try-locks.
}

void PostDSPEQProcessor::designWorkerLoop()
{
    for (;;)
    {
        // Read before looking for work: a wake that comes after this, work included, ends the
        // wait below at once, so none is missed.
        const auto seenWakes = workerWakes.load();
        workerPasses.fetch_add (1, std::memory_order_relaxed);
        std::shared_ptr<IRComputeTask> task;
        std::function<void (const IRComputeTask&)> function;
        {
            const std::lock_guard lock (taskMutex);
            if (stopWorker.load())
                break;
            while (!taskQueue.empty())
            {
                task = std::move (taskQueue.front());
                taskQueue.pop_front();
            }
            function = designFunction;
        }

        drainRetired();
        if (task != nullptr && !stopping.load())
        {
            try
            {
                if (function)
                    function (*task);
                else
                    designFilters (*task);
            }
            catch (...)
            {
                // A failed design (such as an allocation failure) leaves the installed one in use.
            }
        }
        drainRetired();
        convolutionLoader.stopIfUnused();
        if (task != nullptr)
            markDesignFinished (task->generation);
        else
        {
            workerAsleepAt.store (seenWakes);
            workerWakes.wait (seenWakes); // asleep until a request, a retired engine or the stop
        }
    }
    drainRetired();
}

void PostDSPEQProcessor::setDesignFunction (std::function<void (const IRComputeTask&)> function)
{
    const std::lock_guard lock (taskMutex);
    designFunction = std::move (function);
}

bool PostDSPEQProcessor::publishDesign (const IRComputeTask& task, std::shared_ptr<IRPayload> payload)
{
    if (payload == nullptr || stopping.load() || task.generation != currentGeneration.load())
        return false;
    pendingDesign.store (std::move (payload));
    notifyResponseUpdatedAsync();
    return true;
}

void PostDSPEQProcessor::storeResponse (std::vector<float>& frequencyHz, std::vector<float>& leftDb, std::vector<float>& rightDb)
{
    const std::lock_guard lock (responseMutex);
    if (!frequencyHz.empty() && frequencyHz.size() == leftDb.size() && leftDb.size() == rightDb.size())
    {
        responseFrequencyHz = std::move (frequencyHz);
        responseLeftDb = std::move (leftDb);
        responseRightDb = std::move (rightDb);
        responseValid = true;
    }
    else
    {
        responseFrequencyHz.clear();
        responseLeftDb.clear();
        responseRightDb.clear();
        responseValid = false;
    }
}

void PostDSPEQProcessor::designFilters (const IRComputeTask& task)
{
    if (stopping.load() || !isUsable (task.curve))
        return;

    auto left = std::make_unique<posteq::GridCurve>();
    auto right = std::make_unique<posteq::GridCurve>();
    posteq::resampleCurveToGrid (task.curve->frequencyHz, task.curve->leftDb, *left);
    posteq::resampleCurveToGrid (task.curve->frequencyHz, task.curve->rightDb, *right);
    posteq::smoothResponseLogFrequency (*left, smoothingPercent);
    posteq::smoothResponseLogFrequency (*right, smoothingPercent);
    const int latency = posteq::designLatencySamples (task.useSos, task.linearPhase, task.firTaps, task.sampleRate, task.oversample);
    const auto isStale = [this, &task]
    { return stopping.load() || task.generation != currentGeneration.load(); };

    auto payload = std::make_shared<IRPayload>();
    payload->generation = task.generation;
    payload->latencySamples = latency;
    std::vector<float> frequencyHz, leftDb, rightDb, unusedFrequencyHz;

    if (task.useSos)
    {
        auto input = std::make_unique<posteq::SosDesignInput>();
        input->leftResponseDb = *left;
        input->rightResponseDb = *right;
        input->firSize = task.firTaps;
        input->sampleRate = task.sampleRate;
        input->freqSpacingType = task.freqSpacing;
        input->oversample = task.oversample;
        auto result = std::make_unique<posteq::SosDesignResult>();
        juce::String error;
        if (!posteq::designSosFilters (*input, *result, &error, &designWork) || isStale())
            return;

        payload->kind = kindSos;
        payload->leftNumerator = result->leftNumerator;
        payload->leftDenominator = result->leftDenominator;
        payload->rightNumerator = result->rightNumerator;
        payload->rightDenominator = result->rightDenominator;
        payload->designSampleRate = result->designSampleRate;

        posteq::computeSosMagnitudeResponse (result->leftNumerator, result->leftDenominator, result->designSampleRate, frequencyHz, leftDb);
        posteq::computeSosMagnitudeResponse (result->rightNumerator, result->rightDenominator, result->designSampleRate, unusedFrequencyHz, rightDb);
        storeResponse (frequencyHz, leftDb, rightDb);
        {
            const std::lock_guard lock (irDisplayMutex);
            irDisplayLeft.clear();
            irDisplayRight.clear();
            irDisplaySampleRate = 0.0f;
        }
        pendingDesign.store (std::move (payload));
        notifyResponseUpdatedAsync();
        return;
    }

    posteq::FirDesignInput input;
    input.leftResponseDb = *left;
    input.rightResponseDb = *right;
    input.firSize = task.firTaps;
    input.sampleRate = task.sampleRate;
    input.minimumPhase = task.linearPhase ? 0 : 1;
    posteq::FirDesignOutput output;
    juce::String error;
    if (!posteq::buildFirImpulseResponses (input, output, &error, &designWork) || isStale() || output.left.empty()
        || output.right.empty())
        return;

    payload->kind = kindFir;
    const auto toBuffer = [] (const std::vector<double>& samples)
    {
        juce::AudioBuffer<float> buffer (1, (int) samples.size());
        auto* out = buffer.getWritePointer (0);
        for (size_t i = 0; i < samples.size(); ++i)
            out[i] = (float) samples[i];
        return buffer;
    };
    const auto leftIr = toBuffer (output.left);
    const auto rightIr = toBuffer (output.right);
    {
        const std::lock_guard lock (irDisplayMutex);
        irDisplayLeft.assign (leftIr.getReadPointer (0), leftIr.getReadPointer (0) + leftIr.getNumSamples());
        irDisplayRight.assign (rightIr.getReadPointer (0), rightIr.getReadPointer (0) + rightIr.getNumSamples());
        irDisplaySampleRate = (float) task.sampleRate;
    }
    posteq::computeFirMagnitudeResponse (leftIr.getReadPointer (0), leftIr.getNumSamples(), (float) task.sampleRate, frequencyHz, leftDb);
    posteq::computeFirMagnitudeResponse (rightIr.getReadPointer (0), rightIr.getNumSamples(), (float) task.sampleRate, unusedFrequencyHz, rightDb);
    storeResponse (frequencyHz, leftDb, rightDb);

    payload->leftEngine = makeConvolutionEngine (leftIr, task.sampleRate, task.blockSize);
    payload->rightEngine = makeConvolutionEngine (rightIr, task.sampleRate, task.blockSize);
    if (payload->leftEngine == nullptr || payload->rightEngine == nullptr)
        return;
    pendingDesign.store (std::move (payload));
    notifyResponseUpdatedAsync();
}

std::shared_ptr<juce::dsp::Convolution> PostDSPEQProcessor::makeConvolutionEngine (const juce::AudioBuffer<float>& ir,
                                                                                   double rate,
                                                                                   int block)
{
    return convolutionLoader.makeEngine (rate, block, &ir);
}

void PostDSPEQProcessor::setResponseUpdatedCallback (std::function<void()> callback)
{
    const std::lock_guard lock (responseCallbackMutex);
    responseUpdatedCallback = std::move (callback);
}

void PostDSPEQProcessor::notifyResponseUpdatedAsync()
{
    // An AsyncUpdater posts without allocating, so the audio thread may call this too.
    triggerAsyncUpdate();
}

void PostDSPEQProcessor::handleAsyncUpdate()
{
    std::function<void()> callback;
    {
        const std::lock_guard lock (responseCallbackMutex);
        callback = responseUpdatedCallback;
    }
    if (callback)
        callback();
}

//==============================================================================
std::shared_ptr<const PostDSPEQProcessor::CorrectionCurvePayload> PostDSPEQProcessor::copyCurrentCurve() const
{
    const std::lock_guard lock (curveMutex);
    return currentCurve;
}

bool PostDSPEQProcessor::isUsable (const std::shared_ptr<const CorrectionCurvePayload>& curve) noexcept
{
    return curve != nullptr && curve->frequencyHz.size() >= 2 && curve->leftDb.size() == curve->frequencyHz.size()
           && curve->rightDb.size() == curve->frequencyHz.size();
}

void PostDSPEQProcessor::clearDisplayData()
{
    {
        const std::lock_guard lock (irDisplayMutex);
        irDisplayLeft.clear();
        irDisplayRight.clear();
        irDisplaySampleRate = 0.0f;
    }
    const std::lock_guard lock (responseMutex);
    responseFrequencyHz.clear();
    responseLeftDb.clear();
    responseRightDb.clear();
    responseValid = false;
}

bool PostDSPEQProcessor::normaliseCurvePoints (std::vector<float>& frequencyHz, std::vector<float>& leftDb, std::vector<float>& rightDb)
{
    return CorrectionCurveBlob::normaliseCurvePoints (frequencyHz, leftDb, rightDb);
}

juce::String PostDSPEQProcessor::encodeCurveBlob (const std::vector<float>& frequencyHz, const std::vector<float>& leftDb, const std::vector<float>& rightDb, const juce::String& name)
{
    return CorrectionCurveBlob::encodeCurveBlob (frequencyHz, leftDb, rightDb, name);
}

bool PostDSPEQProcessor::decodeCurveBlob (const juce::String& text, std::vector<float>& frequencyHz, std::vector<float>& leftDb, std::vector<float>& rightDb, juce::String& name)
{
    return CorrectionCurveBlob::decodeCurveBlob (text, frequencyHz, leftDb, rightDb, name);
}

void PostDSPEQProcessor::storeCorrectionCurve (const std::vector<float>& frequencyHz, const std::vector<float>& leftDb, const std::vector<float>& rightDb, const juce::String& name)
{
    const size_t n = frequencyHz.size();
    if (n >= 2 && leftDb.size() == n && rightDb.size() == n)
    {
        eqTree.state.setProperty (PostDSPEQIds::curveBlob, encodeCurveBlob (frequencyHz, leftDb, rightDb, name), nullptr);
        loadCurveFromState (true);
        return;
    }
    eqTree.state.removeProperty (PostDSPEQIds::curveBlob, nullptr);
    loadCurveFromState (false);
}

void PostDSPEQProcessor::loadCurveFromState (bool requestRedesign)
{
    refreshSettings();
    const auto text = eqTree.state.getProperty (PostDSPEQIds::curveBlob).toString();

    auto payload = std::make_shared<CorrectionCurvePayload>();
    if (text.isNotEmpty() && decodeCurveBlob (text, payload->frequencyHz, payload->leftDb, payload->rightDb, payload->name))
    {
        {
            const std::lock_guard lock (curveMutex);
            currentCurve = std::move (payload);
        }
        curveLoaded.store (true);
        designReady.store (false);
        clearDisplayData();
        notifyResponseUpdatedAsync();
        if (requestRedesign)
            redesignRequested.store (true);
        return;
    }

    // No usable curve: the stored text stays as it is (a blob we cannot read is kept, not lost).
    curveLoaded.store (false);
    designReady.store (false);
    advanceGeneration();
    pendingDesign.store (nullptr);
    sosActive.store (false);
    clearDisplayData();
    {
        const std::lock_guard lock (curveMutex);
        currentCurve.reset();
    }
    notifyResponseUpdatedAsync();
}

void PostDSPEQProcessor::clearCorrectionCurve()
{
    curveLoaded.store (false);
    designReady.store (false);
    advanceGeneration();
    pendingDesign.store (nullptr);
    {
        const std::lock_guard lock (curveMutex);
        currentCurve.reset();
    }
    clearDisplayData();
    sosActive.store (false);
    resetSosRuntime();
    eqTree.state.removeProperty (PostDSPEQIds::curveBlob, nullptr);
}

bool PostDSPEQProcessor::importCurveFile (const juce::File& file)
{
    CurveFileParsers::CurvePoints points;
    if (!CurveFileParsers::readCurveFile (file, points))
        return false;
    storeCorrectionCurve (points.frequencyHz, points.leftDb, points.rightDb, file.getFileNameWithoutExtension());
    return true;
}

bool PostDSPEQProcessor::importCurveCsv (const juce::File& file)
{
    CurveFileParsers::CurvePoints points;
    if (!CurveFileParsers::readCurveFile (file, points, true))
        return false;
    storeCorrectionCurve (points.frequencyHz, points.leftDb, points.rightDb, file.getFileNameWithoutExtension());
    return true;
}

//==============================================================================
bool PostDSPEQProcessor::getCurveResponse (std::vector<float>& frequencyHz, std::vector<float>& leftDb, std::vector<float>& rightDb) const
{
    const auto curve = copyCurrentCurve();
    if (!isUsable (curve))
        return false;
    posteq::GridCurve left{}, right{};
    posteq::resampleCurveToGrid (curve->frequencyHz, curve->leftDb, left);
    posteq::resampleCurveToGrid (curve->frequencyHz, curve->rightDb, right);
    frequencyHz.resize ((size_t) posteq::designGridSize);
    leftDb.resize ((size_t) posteq::designGridSize);
    rightDb.resize ((size_t) posteq::designGridSize);
    for (int k = 0; k < posteq::designGridSize; ++k)
    {
        frequencyHz[(size_t) k] = posteq::designGridFrequency (k);
        leftDb[(size_t) k] = (float) left[(size_t) k];
        rightDb[(size_t) k] = (float) right[(size_t) k];
    }
    return true;
}

juce::String PostDSPEQProcessor::getCurveName() const
{
    const auto curve = copyCurrentCurve();
    return curve != nullptr ? curve->name : juce::String();
}

bool PostDSPEQProcessor::getFilterResponse (std::vector<float>& frequencyHz, std::vector<float>& leftDb, std::vector<float>& rightDb) const
{
    const std::lock_guard lock (responseMutex);
    if (!responseValid || responseFrequencyHz.empty() || responseLeftDb.size() != responseFrequencyHz.size()
        || responseRightDb.size() != responseFrequencyHz.size())
        return false;
    frequencyHz = responseFrequencyHz;
    leftDb = responseLeftDb;
    rightDb = responseRightDb;
    return true;
}

bool PostDSPEQProcessor::getImpulseResponses (std::vector<float>& left, std::vector<float>& right, float& rate) const
{
    const std::lock_guard lock (irDisplayMutex);
    if ((irDisplayLeft.empty() && irDisplayRight.empty()) || irDisplaySampleRate <= 0.0f)
        return false;
    left = irDisplayLeft;
    right = irDisplayRight;
    rate = irDisplaySampleRate;
    return true;
}
