/*
 * Filters the stereo signal with a correction designed from a stored curve, and replaces the
 * design while audio runs. A change raises redesignRequested; beginBlock turns it into a numbered
 * task, the worker thread computes the filters and leaves them in pendingDesign, and a later
 * beginBlock installs them at once or starts a crossfade. filterBlock then filters a wet copy and
 * mixes it with the dry signal. currentGeneration ties the threads together, since results with
 * another number are discarded. Replaced convolution engines go through a retire list, so the
 * worker destroys them. beginBlock must run before filterBlock in each block.
 */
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
// Mix values at or beyond these limits give the dry or the wet sample itself, without the rounding
// of an interpolation.
constexpr float dryOnly = 0.0001f, wetOnly = 0.9999f;
// Macro modulation: factors this close to 1 change nothing; a factor moves a setting by half its span.
constexpr float macroDeadZone = 0.001f;
constexpr float macroDepth = 0.5f;
} // namespace

// Runs the owner's designWorkerLoop on a thread of its own. It holds a plain reference, so the
// owner's destructor waits for the thread to end before any member goes away.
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
    // The worker stops the loader's thread once the last engine is gone, wherever it went.
    convolutionLoader.setLastEngineGoneCallback ([this]
                                                 { wakeWorker(); });
    // Both designs get their section state and convolution holders before the worker starts,
    // because the two slots swap roles at each take-over and either may receive the next design.
    for (auto& design : designs)
    {
        posteq::initSosRuntime (design.sections);
        design.sectionsInitialised = true;
        design.left = std::make_unique<ConvolutionHolder> (convolutionLoader);
        design.right = std::make_unique<ConvolutionHolder> (convolutionLoader);
    }
    noDesign.kind = kindNone;
    wetBuffer.setSize (filteredChannels, defaultBlockSize);
    incomingWetBuffer.setSize (filteredChannels, defaultBlockSize);
    rampGains.setSize (2, defaultBlockSize);
    designFade.prepare (defaultSampleRate);

    for (const auto* id : PostDSPEQIds::all)
        if (eqTree.getParameter (id) != nullptr)
            eqTree.addParameterListener (id, this);

    // The worker starts after the state its loop uses is set up. workerStarted records whether it
    // runs, so that neither the destructor nor waitForRequestedDesign waits for a thread that does
    // not exist.
    worker = std::make_unique<DesignWorker> (*this);
    workerStarted = worker->startThread();

    // The settings are copied before the curve is loaded. The false means that a curve found in
    // the state is not designed yet: a design is asked for by a prepare at a rate other than the
    // last requested one, or by a change of a design setting.
    refreshSettings();
    loadCurveFromState (false);
}

PostDSPEQProcessor::~PostDSPEQProcessor()
{
    // The order matters. stopping refuses new requests, and the new generation makes a design in
    // progress stale, so the worker gives it up at its next check instead of publishing it.
    stopping.store (true);
    advanceGeneration();
    pendingDesign.store (nullptr);
    {
        // The flag is set under the mutex the worker holds while it looks for work, so it either
        // sees the stop or has already taken its task. The wake that follows ends its sleep.
        const std::lock_guard lock (taskMutex);
        stopWorker.store (true);
        taskQueue.clear();
    }
    wakeWorker();
    if (workerStarted)
        worker->waitForThreadToExit (-1);
    // With the worker gone, this thread destroys the engines still on the retire list. Cancelling
    // the pending update keeps handleAsyncUpdate from running on an object that is being
    // destroyed.
    drainRetired();
    cancelPendingUpdate();

    for (const auto* id : PostDSPEQIds::all)
        eqTree.removeParameterListener (id, this);
    nextDesign.reset();
    for (auto& design : designs)
    {
        design.left->release();
        design.right->release();
        if (std::exchange (design.sectionsInitialised, false))
            posteq::releaseSosRuntime (design.sections);
    }
}

//==============================================================================
void PostDSPEQProcessor::parameterChanged (const juce::String& parameterID, float newValue)
{
    // The manager takes the value before the redesign is requested, because requestDesign reads
    // its settings from there. Without a curve there is nothing to design, and a curve loaded
    // later is designed with the values the manager holds by then.
    manager.setParameterValue (parameterID, newValue);
    if (parameterID == PostDSPEQIds::enabled)
        enabledState.store (newValue >= 0.5f);
    else if (PostDSPEQIds::isDesignSetting (parameterID) && curveLoaded.load())
        redesignRequested.store (true);
}

// Copies the manager's values into settings, overwriting what macro modulation wrote there.
// processWet calls this for each slice, so modulation starts from the plain values and does not
// build up from one slice to the next.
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

// Before prepare has given a positive rate, 48000 Hz stands in, so designs and ramp lengths have a
// rate to work with.
double PostDSPEQProcessor::hostRate() const noexcept
{
    return sampleRate > 0.0 ? sampleRate : defaultSampleRate;
}

void PostDSPEQProcessor::prepare (double newSampleRate, int newBlockSize)
{
    sampleRate = newSampleRate;
    blockSize = newBlockSize;
    // At least one sample, because filterBlock advances by the length of wetBuffer and would loop
    // forever on an empty one.
    const auto block = juce::jmax (1, newBlockSize);
    wetBuffer.setSize (filteredChannels, block);
    incomingWetBuffer.setSize (filteredChannels, block);
    rampGains.setSize (2, block);
    rampSamples = BypassCrossfade::lengthInSamples (BypassCrossfade::fadeSeconds, hostRate());
    designFade.prepare (hostRate());
    // Nothing plays yet: the first block takes the mix and the gain as they are.
    snapRamps = true;
    for (auto& design : designs)
    {
        design.left->prepare (newSampleRate, newBlockSize);
        design.right->prepare (newSampleRate, newBlockSize);
    }
    // The filters start again from clean memory, so a take-over under way has nothing to wait for.
    if (designsCrossfading.load())
        finishTakeOverNow.store (true);
    reset();
    // A rate change makes the design in force invalid for isValidHere, so applyPendingDesign will
    // replace it at once instead of crossfading from filters made for another rate.
    refreshSettings();
    // The design in force, or the one being made, holds at the rate it was asked for.
    if (curveLoaded.load() && !juce::exactlyEqual (requestedSampleRate.load(), hostRate()))
        redesignRequested.store (true);
}

// Only raises flags. The clearing happens in honourPendingResets at the start of the next
// filterBlock, so it does not collide with filtering in progress.
void PostDSPEQProcessor::reset()
{
    convolutionResetRequested.store (true);
    sosResetRequested.store (true);
}

void PostDSPEQProcessor::honourPendingResets() noexcept
{
    // The flag is taken down before the work starts, so a reset asked for meanwhile raises it
    // again and is served by the next block. Both designs are reset, since either one may be
    // sounding during a take-over.
    if (convolutionResetRequested.exchange (false))
    {
        // An engine the loader could not reset this block (another thread was posting) is tried
        // again at the next one.
        bool done = true;
        for (auto& design : designs)
            for (auto* holder : { design.left.get(), design.right.get() })
                if (!holder->resetConvolution())
                    done = false;
        if (!done)
            convolutionResetRequested.store (true);
    }
    if (sosResetRequested.exchange (false))
        for (auto& design : designs)
            restartSections (design);
}

int PostDSPEQProcessor::getLatencySamples() const noexcept
{
    return juce::jmax (0, latencySamples.load());
}

// No design is valid at any rate, because it does nothing to the signal. A real one holds at
// exactly the host rate it was made for.
bool PostDSPEQProcessor::isValidHere (const InstalledDesign& design) const noexcept
{
    return design.kind == kindNone || juce::exactlyEqual (design.sampleRate, hostRate());
}

// False while a reset is still owed or the heard design belongs to another rate.
bool PostDSPEQProcessor::isLive() const noexcept
{
    return !convolutionResetRequested.load() && !sosResetRequested.load() && isValidHere (heard());
}

long long PostDSPEQProcessor::getRestingSectionCalls() const noexcept
{
    return designs[0].sections.restingCalls + designs[1].sections.restingCalls;
}

long long PostDSPEQProcessor::getSilentFirChunks() const noexcept
{
    return designs[0].left->getSilentChunkCount() + designs[1].left->getSilentChunkCount();
}

//==============================================================================
void PostDSPEQProcessor::process (juce::AudioBuffer<float>& buffer,
                                  std::chrono::milliseconds designWait,
                                  const juce::AudioBuffer<float>* alignedDry) noexcept
{
    beginBlock (designWait, Listening::alone);
    filterBlock (buffer, alignedDry);
}

// Advances the exchange of designs for one block: it sends off a requested redesign, ends a
// take-over that need not be heard, pays back owed engines and installs what is ready. The result
// is true when putInForce replaced the heard design during this call; a crossfaded take-over does
// not count.
bool PostDSPEQProcessor::beginBlock (std::chrono::milliseconds designWait, Listening listening) noexcept
{
    const auto putInForceBefore = designsPutInForce;
    if (redesignRequested.exchange (false))
    {
        refreshSettings();
        if (curveLoaded.load())
        {
            // Cleared before the request, so that noteInForce sees the new design as the first for
            // these settings and posts its notices.
            designReady.store (false);
            requestDesign();
        }
    }
    // A take-over nobody hears has nothing to crossfade for.
    const bool endTakeOver = finishTakeOverNow.exchange (false) || listening == Listening::unheard;
    if (designsCrossfading.load() && endTakeOver)
        finishTakeOver();
    // Retries the emptying of the replaced slot that finishTakeOver could not do. It waits for the
    // end of a crossfade because the incoming slot is then in use.
    if (replacedEnginesOwed && !designsCrossfading.load())
        replacedEnginesOwed = !installInto (incoming(), noDesign);

    applyPendingDesign (listening, false);
    // Rendering faster than real time, a block waits (bounded) for the design it asked for, and
    // that design applies from this block on, so an export right after a change carries it from
    // its first sample. The switch does not matter: the latency must not change mid-render.
    if (designWait.count() > 0)
        waitForRequestedDesign (designWait);
    return designsPutInForce != putInForceBefore;
}

void PostDSPEQProcessor::filterBlock (juce::AudioBuffer<float>& buffer, const juce::AudioBuffer<float>* alignedDry) noexcept
{
    honourPendingResets();

    const int numChannels = buffer.getNumChannels();
    const int numSamples = buffer.getNumSamples();
    if (numChannels == 0 || numSamples == 0)
        return;
    // A dry signal shorter than the block would be read past its end, so the buffer's own samples
    // serve as dry instead.
    if (alignedDry != nullptr && alignedDry->getNumSamples() < numSamples)
        alignedDry = nullptr;

    // The wet copy lives in a buffer prepared for the block size; a larger block is taken in slices.
    const int wetChannels = juce::jmin (numChannels, wetBuffer.getNumChannels());
    // With a prepared size of 512, a block of 1200 is handled as slices of 512, 512 and 176. Each
    // slice refreshes the settings, so a new target can start a ramp at a slice boundary.
    for (int start = 0; start < numSamples;)
    {
        const int count = juce::jmin (numSamples - start, wetBuffer.getNumSamples());
        for (int ch = 0; ch < wetChannels; ++ch)
            wetBuffer.copyFrom (ch, 0, buffer, ch, start, count);

        juce::AudioBuffer<float> wet (wetBuffer.getArrayOfWritePointers(), wetChannels, count);
        processWet (wet, wetChannels, count);

        const auto mixTarget = juce::jlimit (0.0f, 1.0f, settings.wetDry.load() * wetDryScale);
        const auto gainTarget = linearGainOf (settings.gainDb.load());
        // The first slice after prepare jumps to its mix and gain. The flag is consumed here, so
        // later changes ramp from the values reached.
        if (std::exchange (snapRamps, false))
        {
            wetMix.snapTo (mixTarget, rampSamples);
            gain.snapTo (gainTarget, rampSamples);
        }
        wetMix.setTarget (mixTarget);
        gain.setTarget (gainTarget);
        const bool ramped = fillRamps (count);
        mixSlice (buffer, alignedDry, start, count, wetChannels, ramped);
        start += count;
    }
}

// Gains within the threshold become exactly 1, which lets mixSlice skip the multiplication.
// Otherwise 6 dB gives about 1.995 and -12 dB about 0.251.
float PostDSPEQProcessor::linearGainOf (float gainDb) noexcept
{
    return std::abs (gainDb) > gainThresholdDb ? std::pow (10.0f, gainDb / 20.0f) : 1.0f;
}

// Sets all three values alike and places the position at the end, so next returns the value
// unchanged. It also fixes the ramp length, which setTarget leaves as it is.
void PostDSPEQProcessor::LinearRamp::snapTo (float newValue, int rampLength) noexcept
{
    value = start = target = newValue;
    position = length = rampLength;
}

void PostDSPEQProcessor::LinearRamp::setTarget (float newTarget) noexcept
{
    if (juce::exactlyEqual (newTarget, target))
        return;
    // A new value, even in the middle of a ramp, ramps from where the value is now.
    start = value;
    target = newTarget;
    position = 0;
}

float PostDSPEQProcessor::LinearRamp::next() noexcept
{
    // From 1 to 0 over a length of 4 the values are 0.75, 0.5, 0.25 and 0. The last step takes the
    // target itself, because the interpolation could miss it by a rounding error.
    if (position < length)
    {
        ++position;
        value = position == length ? target : start + (target - start) * ((float) position / (float) length);
    }
    return value;
}

bool PostDSPEQProcessor::fillRamps (int count) noexcept
{
    // When either value moves, both arrays are filled, since the ramped branch of mixSlice reads
    // both. They are filled once per slice, ahead of the channel loop, so that the channels share
    // the same mix and gain at each sample.
    if (wetMix.isSteady() && gain.isSteady())
        return false;

    auto* mix = rampGains.getWritePointer (0);
    auto* gains = rampGains.getWritePointer (1);
    for (int i = 0; i < count; ++i)
    {
        mix[i] = wetMix.next();
        gains[i] = gain.next();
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
        float* wetSamples = filtered ? wetBuffer.getWritePointer (ch) : nullptr;

        if (ramped)
        {
            const auto* mix = rampGains.getReadPointer (0);
            const auto* gains = rampGains.getReadPointer (1);
            for (int i = 0; i < count; ++i)
            {
                // Read before out[i] is written, because dry and out can be the same memory.
                const float d = dry[i];
                out[i] = mixOf (d, (filtered ? wetSamples[i] : d) * gains[i], mix[i]);
            }
            continue;
        }

        const float w = wetMix.value;
        const float g = gain.value;
        if (!filtered)
        {
            // Here wet is dry * g, so the mix dry + (dry * g - dry) * w reduces to dry * (1 + (g -
            // 1) * w). With g = 2 and w = 0.5 the factor is 1.5. A dry mix or a gain of 1 leaves
            // the samples untouched.
            if (!juce::exactlyEqual (g, 1.0f) && w > dryOnly)
                juce::FloatVectorOperations::multiply (out, w >= wetOnly ? g : 1.0f + (g - 1.0f) * w, count);
            continue;
        }
        if (!juce::exactlyEqual (g, 1.0f))
            juce::FloatVectorOperations::multiply (wetSamples, g, count);
        if (w <= dryOnly)
        {
            // When the dry signal is the buffer itself, the output already holds it. Only a
            // separate aligned dry has to be copied in.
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
    // The refresh must come before the modulation, which adds its offsets to the values it finds
    // in settings.
    refreshSettings();
    if (macroEnabled.load() && macroModulation != nullptr)
        applyMacroModulation();
    // The switch is the processor's: the processed path filters whenever it runs.
    enabledState.store (settings.enabled.load() != 0);

    const juce::ScopedNoDenormals noDenormals;
    if (numSamples <= 0)
        return;

    const bool takingOver = designsCrossfading.load();
    // The incoming design needs the unfiltered input, so the copy is taken before the next call
    // filters wet in place.
    if (takingOver)
        for (int ch = 0; ch < numChannels; ++ch)
            incomingWetBuffer.copyFrom (ch, 0, wet, ch, 0, numSamples);

    filterWith (heard(), wet, numChannels, numSamples);
    if (!takingOver)
        return;

    // The incoming design runs beside the one in force, is held back until its filters give only
    // audio they took in, then crossfades in; once it is wholly in, it is the design in force.
    juce::AudioBuffer<float> incomingWet (incomingWetBuffer.getArrayOfWritePointers(), numChannels, numSamples);
    filterWith (incoming(), incomingWet, numChannels, numSamples);
    designFade.apply (incomingWet, wet, 0, numSamples, true);
    for (int ch = 0; ch < numChannels; ++ch)
        wet.copyFrom (ch, 0, incomingWet, ch, 0, numSamples);
    // Once the fade has fully reached the new design, the slots swap, and from the next slice on a
    // single design is filtered.
    if (designFade.isSteadyIn())
        finishTakeOver();
}

// With no design in the slot neither branch runs and the wet signal stays a copy of the input. A
// FIR design handles one channel per engine, while the section bank takes both channels together.
void PostDSPEQProcessor::filterWith (InstalledDesign& design, juce::AudioBuffer<float>& wet, int numChannels, int numSamples) noexcept
{
    if (design.kind == kindSos)
    {
        processSos (design, wet, numChannels, numSamples);
    }
    else if (design.kind == kindFir)
    {
        if (numChannels >= 1)
            design.left->processChannel (wet.getWritePointer (0), numSamples);
        if (numChannels >= 2)
            design.right->processChannel (wet.getWritePointer (1), numSamples);
    }
}

void PostDSPEQProcessor::processSos (InstalledDesign& design, juce::AudioBuffer<float>& block, int numChannels, int numSamples) noexcept
{
    if (numSamples <= 0 || numChannels <= 0)
        return;

    float* left = block.getWritePointer (0);
    // For a mono block right aliases left, so the bank, which takes a pair, gets the same channel
    // twice. Its second output is then not written back.
    float* right = numChannels > 1 ? block.getWritePointer (1) : left;
    for (int start = 0; start < numSamples;)
    {
        const int count = juce::jmin (posteq::sosMaxFramesPerCall, numSamples - start);
        for (int i = 0; i < count; ++i)
        {
            // The bank takes its input as count left samples followed by count right samples. With
            // count = 64, the right channel starts at index 64.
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
        // In the output the right channel starts at rows, which need not equal count, and no more
        // than the smaller of the two is copied back.
        const int rows = posteq::runSosFilterBank (design.sections, chunkInput.data(), count, sampleRate, design.leftNumerator, design.leftDenominator, design.rightNumerator, design.rightDenominator, design.sectionChoice, chunkOutput.data());
        const int written = juce::jmin (count, rows);
        if (!allFiniteAsFloat (chunkOutput.data(), written) || !allFiniteAsFloat (chunkOutput.data() + rows, numChannels > 1 ? written : 0))
        {
            // Coefficients that blow up (a stored curve no design can follow) must never reach the
            // host: the histories start again from zero and the rest of the block passes dry.
            restartSections (design);
            // The count goes back to 0 when a design comes into force, so the listener is told
            // once per design and not for each bad chunk.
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
    // The comparison is negated so that NaN, for which any ordered comparison is false, also
    // counts as not finite.
    for (int i = 0; i < count; ++i)
        if (!(std::abs (samples[i]) <= largest))
            return false;
    return true;
}

// Releases the section state before creating it anew, so repeated restarts do not pile up
// resources. sectionsInitialised pairs each release with an initialisation, and the destructor
// relies on the same flag. It locks sosMutex itself, so callers must not hold that lock.
void PostDSPEQProcessor::restartSections (InstalledDesign& design) noexcept
{
    const std::lock_guard lock (sosMutex);
    if (std::exchange (design.sectionsInitialised, false))
        posteq::releaseSosRuntime (design.sections);
    posteq::initSosRuntime (design.sections);
    design.sectionsInitialised = true;
}

bool PostDSPEQProcessor::waitForRequestedDesign (std::chrono::milliseconds limit) noexcept
{
    // Only a design asked for under the current curve and settings, not yet installed, by a
    // worker that runs; and never twice for one the worker did not deliver in time.
    const auto generation = requestedGeneration.load();
    // Clearing a curve advances the current generation but not the requested one, so the two
    // differ and no wait starts for a design that nobody will deliver.
    if (!workerStarted || designReady.load() || generation == 0 || generation != currentGeneration.load()
        || generation == abandonedWaitGeneration.load())
        return false;

    const auto deadline = std::chrono::steady_clock::now() + limit;
    {
        // The predicate also ends the wait when the generation changes, because a replaced request
        // need not be waited out. On a timeout the generation is remembered, so the following
        // blocks do not each wait the full limit again.
        std::unique_lock lock (designDoneMutex);
        const bool finished = designDoneCondition.wait_until (lock, deadline, [this, generation]
                                                              { return finishedGeneration.load() >= generation
                                                                       || currentGeneration.load() != generation; });
        if (!finished)
        {
            abandonedWaitGeneration.store (generation);
            return false;
        }
    }

    // The worker may be draining its retire list this instant, which postpones an installation.
    for (;;)
    {
        // Installs at once and without a crossfade. Each failed try yields, and the loop ends when
        // the design is in, when nothing is left to install or at the deadline.
        applyPendingDesign (Listening::unheard, true);
        if (designReady.load() || (pendingDesign.load() == nullptr && nextDesign == nullptr)
            || std::chrono::steady_clock::now() >= deadline)
            break;
        std::this_thread::yield();
    }
    return designReady.load();
}

void PostDSPEQProcessor::markDesignFinished (juce::int64 generation)
{
    {
        // The number changes under the mutex the waiter holds while it tests its condition, so the
        // notification cannot slip in between that test and its sleep. The stored number only
        // grows.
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
    // An entry with any id counts here. If all factors are within the dead zone of 1, the settings
    // stay as refreshSettings left them.
    for (const auto& entry : map)
        anyActive = anyActive || std::abs (entry.second - 1.0f) > macroDeadZone;
    if (!anyActive)
        return;

    const auto modulate = [&] (const char* id, auto& field, float span, float low, float high, bool rounded)
    {
        const float m = factorOf (id);
        if (std::abs (m - 1.0f) < macroDeadZone)
            return;
        // A factor of 1.5 on a gain of 0 dB adds 0.5 * 24 * 0.5 = 6 dB. On size index 2 it adds
        // 0.5 * 4 * 0.5 = 1 and gives 3. The result is clamped before it is rounded, so an index
        // stays in its range.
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
        // Switches take the whole offset, not half of it. A switch that is on (1) with factor 0.4
        // comes to 0.4 and turns off; one that is off needs a factor above 1.5 to turn on.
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
    // The task keeps its own reference to the curve, so a curve loaded during the design does not
    // disturb it.
    auto curve = copyCurrentCurve();
    if (!isUsable (curve))
        return;

    auto task = std::make_shared<IRComputeTask>();
    task->curve = std::move (curve);
    task->sampleRate = hostRate();
    task->blockSize = blockSize;
    // The design settings come from the manager and not from settings, so the macro-modulated
    // values there do not reach a design.
    task->firTaps = posteq::firTapsForSizeIndex (manager.firSizeIndex.load());
    task->useSos = manager.useSosFilters.load() != 0;
    task->linearPhase = manager.firLinearPhase.load() != 0;
    task->oversample = juce::jlimit (0, 2, manager.sosOversampleIndex.load());
    task->freqSpacing = juce::jlimit (0, 1, manager.sosFreqSpacing.load());
    requestedSampleRate.store (task->sampleRate);

    // The number becomes current before the task is queued. Otherwise a quick worker could compare
    // it with the older number and drop it as stale.
    const auto generation = generationCounter.fetch_add (1) + 1;
    currentGeneration.store (generation);
    requestedGeneration.store (generation);
    task->generation = generation;
    {
        const std::lock_guard lock (taskMutex);
        // Tasks still waiting are superseded by this one, so the queue holds the newest request
        // alone.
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

void PostDSPEQProcessor::applyPendingDesign (Listening listening, bool atOnce) noexcept
{
    if (atOnce && designsCrossfading.load())
        finishTakeOver();
    // A newer design waits for a take-over under way to end.
    if (designsCrossfading.load())
        return;

    // The exchange empties the slot, so this block owns the payload. It must then keep it in
    // nextDesign, hand its engines to the worker or put it back; letting it go here could destroy
    // an engine on the audio thread.
    if (auto payload = pendingDesign.exchange (nullptr))
    {
        if (payload->generation != currentGeneration.load())
        {
            if (!retireEngines (payload->leftEngine, payload->rightEngine, false))
                putBackOrDrop (payload);
        }
        else if (nextDesign != nullptr && !retireEngines (nextDesign->leftEngine, nextDesign->rightEngine, false))
        {
            putBackOrDrop (payload); // the one it replaces cannot give up its engines yet
        }
        else
        {
            nextDesign = std::move (payload);
        }
    }

    // One that waited while a newer request was made is never put in force.
    if (nextDesign != nullptr && nextDesign->generation != currentGeneration.load())
    {
        // If the retire list is busy the stale design stays in nextDesign and the method returns,
        // so it is not considered for installation and the next block tries again.
        nextWaitsForDry.store (false);
        if (!retireEngines (nextDesign->leftEngine, nextDesign->rightEngine, false))
            return;
        nextDesign.reset();
    }

    // Without a curve the design in force gives way to none (its engines go, so the loader's
    // thread can stop), as a new design would.
    IRPayload* candidate = nextDesign.get();
    if (candidate == nullptr && !curveLoaded.load() && heard().kind != kindNone)
        candidate = &noDesign;
    if (candidate == nullptr)
    {
        nextWaitsForDry.store (false);
        return;
    }

    // A crossfade needs both designs at the same latency, or the two signals would be offset in
    // time while they mix. An unequal latency is therefore switched at once when that is
    // permitted, and otherwise nextWaitsForDry asks for the path to be taken out first.
    const bool sameLatency = candidate->latencySamples == heard().latency;
    bool done = false;
    if (atOnce || listening == Listening::unheard || !isValidHere (heard()) || (listening == Listening::alone && !sameLatency))
        done = putInForce (*candidate);
    else if (sameLatency)
        done = beginTakeOver (*candidate);
    else
        nextWaitsForDry.store (true); // the processor takes the path out first
    // On failure nextDesign is kept, so the next block repeats the attempt with the same payload.
    if (done)
    {
        nextWaitsForDry.store (false);
        nextDesign.reset();
    }
}

// Moves a payload into one of the two slots. It returns false without changing anything when the
// retire lock is taken or fewer than two places are free, since up to two engines may have to
// leave. A payload that is not FIR, noDesign included, puts null into both holders and so empties
// them.
bool PostDSPEQProcessor::installInto (InstalledDesign& design, IRPayload& payload) noexcept
{
    // The replaced engines move into the retire list under the same lock that checked its room, so
    // the worker cannot drain in between and leave the audio thread holding the last reference.
    std::unique_lock lock (retireMutex, std::try_to_lock);
    if (!lock.owns_lock() || retireCount + 2 > (size_t) retireCapacity)
        return false;

    const bool fir = payload.kind == kindFir;
    bool retired = false;
    for (auto [holder, engine] : { std::pair{ design.left.get(), &payload.leftEngine },
                                   std::pair{ design.right.get(), &payload.rightEngine } })
    {
        if (auto old = holder->exchangeEngine (fir ? std::move (*engine) : nullptr, payload.engineBlockSize))
        {
            retireSlots[retireCount++] = std::move (old);
            retired = true;
        }
    }
    lock.unlock();
    // The worker is woken after the lock is released, so it does not run into it when it starts to
    // drain.
    if (retired)
    {
        retirePending.store (true);
        wakeWorker();
    }

    design.kind = payload.kind;
    design.latency = juce::jmax (0, payload.latencySamples);
    design.sampleRate = payload.hostSampleRate;
    design.sectionChoice = (double) payload.oversample;
    design.generation = payload.generation;
    if (payload.kind == kindSos)
    {
        const std::lock_guard sectionLock (sosMutex);
        design.leftNumerator = payload.leftNumerator;
        design.leftDenominator = payload.leftDenominator;
        design.rightNumerator = payload.rightNumerator;
        design.rightDenominator = payload.rightDenominator;
    }
    // New coefficients start from clean histories.
    restartSections (design);
    return true;
}

// Replaces the heard design directly, without a crossfade. designsPutInForce is how beginBlock
// learns that this happened, and the old latency goes to noteInForce so that a change can be
// reported.
bool PostDSPEQProcessor::putInForce (IRPayload& payload) noexcept
{
    if (!installInto (heard(), payload))
        return false;
    ++designsPutInForce;
    const int previousLatency = latencySamples.exchange (heard().latency);
    sosActive.store (payload.kind == kindSos);
    nonFiniteSectionBlocks.store (0);
    noteInForce (payload, previousLatency);
    return true;
}

// Loads the free slot and starts the fade, while the heard design goes on playing. The slot is
// filled first, so a failure leaves no half-started fade behind. applyPendingDesign calls this for
// equal latencies, so latencySamples stays as it is.
bool PostDSPEQProcessor::beginTakeOver (IRPayload& payload) noexcept
{
    if (!installInto (incoming(), payload))
        return false;
    // The incoming filters start from clean memory: held until they give only what they took in.
    designFade.resetTo (false);
    designFade.setTarget (true, false, incoming().latency);
    designsCrossfading.store (true);
    noteInForce (payload, latencySamples.load());
    return true;
}

void PostDSPEQProcessor::finishTakeOver() noexcept
{
    // Swaps the roles of the two slots without copying filters, so the incoming design keeps its
    // histories. From here incoming() is the replaced one, which the last line empties by
    // installing noDesign.
    heardIndex = 1 - heardIndex;
    designsCrossfading.store (false);
    designFade.resetTo (false);
    sosActive.store (heard().kind == kindSos);
    latencySamples.store (heard().latency);
    nonFiniteSectionBlocks.store (0); // what the replaced design gave is its own
    replacedEnginesOwed = !installInto (incoming(), noDesign);
}

void PostDSPEQProcessor::noteInForce (const IRPayload& payload, int previousLatency) noexcept
{
    // The first design for the current curve and settings posts both notices, even at an unchanged
    // latency; giving way to no design only tells a changed latency.
    const bool requested = &payload != &noDesign && payload.generation == currentGeneration.load();
    const bool wasReady = requested ? designReady.exchange (true) : true;
    if (!wasReady)
        notifyResponseUpdatedAsync();
    if ((previousLatency != payload.latencySamples || !wasReady) && latencyChangedCallback)
        latencyChangedCallback();
}

// Hands engines to the worker for destruction. With blocking false it gives up when the list is
// locked, so the audio thread does not wait. On a false result nothing has been moved and the
// caller still owns both engines; two null pointers count as success.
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

    // Room for both is checked before either is moved, so a pair is not split between the list and
    // the caller.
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
    // Cleared before the list is emptied. Engines that arrive afterwards set it again, so their
    // mark is not wiped out.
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
            // Goes through the queue to its end and keeps the last entry, so only the newest
            // request is designed.
            while (!taskQueue.empty())
            {
                task = std::move (taskQueue.front());
                taskQueue.pop_front();
            }
            // Copied under the lock, so setDesignFunction can replace the function while a design
            // runs. The running one finishes with its copy.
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
        // Comes after the drain, so engines destroyed there are already gone when the loader
        // decides whether its thread can stop.
        convolutionLoader.stopIfUnused();
        // Marked even when the design failed or was stale, so a rendering thread in
        // waitForRequestedDesign does not sit out its limit. After a task the loop looks for work
        // again before it sleeps.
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

// Lets a function set by setDesignFunction deliver its result. A null or stale payload, or one
// that comes during shutdown, is refused, and the caller learns that from the false result.
bool PostDSPEQProcessor::publishDesign (const IRComputeTask& task, std::shared_ptr<IRPayload> payload)
{
    if (payload == nullptr || stopping.load() || task.generation != currentGeneration.load())
        return false;
    publish (task, std::move (payload));
    return true;
}

void PostDSPEQProcessor::publish (const IRComputeTask& task, std::shared_ptr<IRPayload> payload)
{
    // These fields are filled from the task, not from the current state, so the payload describes
    // the rate and block size it was designed for. isValidHere later compares that rate with the
    // host's.
    payload->hostSampleRate = task.sampleRate;
    payload->oversample = task.oversample;
    payload->engineBlockSize = task.blockSize;
    pendingDesign.store (std::move (payload));
    notifyResponseUpdatedAsync();
}

// Takes the data by moving it, so the caller's vectors are not usable afterwards on success. Empty
// or unequal vectors clear the stored response, and getFilterResponse then returns false.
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

    // Each grid holds 8193 doubles, about 64 KiB, so they are placed on the heap and not on the
    // worker's stack.
    auto left = std::make_unique<posteq::GridCurve>();
    auto right = std::make_unique<posteq::GridCurve>();
    posteq::resampleCurveToGrid (task.curve->frequencyHz, task.curve->leftDb, *left);
    posteq::resampleCurveToGrid (task.curve->frequencyHz, task.curve->rightDb, *right);
    posteq::smoothResponseLogFrequency (*left, smoothingPercent);
    posteq::smoothResponseLogFrequency (*right, smoothingPercent);
    const int latency = posteq::designLatencySamples (task.useSos, task.linearPhase, task.firTaps, task.sampleRate, task.oversample);
    // Tested after the long computation, so a result that was overtaken meanwhile replaces neither
    // the display data nor the pending design.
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

        // Evaluated at the rate reported by the design result and not at the task's rate. The
        // second call returns a frequency axis too, which is dropped because one axis serves both
        // ears.
        posteq::computeSosMagnitudeResponse (result->leftNumerator, result->leftDenominator, result->designSampleRate, frequencyHz, leftDb);
        posteq::computeSosMagnitudeResponse (result->rightNumerator, result->rightDenominator, result->designSampleRate, unusedFrequencyHz, rightDb);
        storeResponse (frequencyHz, leftDb, rightDb);
        {
            // A section design has no impulse response to show, so the one of an earlier FIR
            // design is removed and getImpulseResponses returns false.
            const std::lock_guard lock (irDisplayMutex);
            irDisplayLeft.clear();
            irDisplayRight.clear();
            irDisplaySampleRate = 0.0f;
        }
        publish (task, std::move (payload));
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
    // The float copies feed the display, the magnitude response and the engines alike, so what is
    // shown is computed from the samples that are convolved.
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
    // Both ears need an engine. With one missing nothing is published, and the design in force
    // stays.
    if (payload->leftEngine == nullptr || payload->rightEngine == nullptr)
        return;
    publish (task, std::move (payload));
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
        // The callback is copied and then called without the lock, so it may itself call
        // setResponseUpdatedCallback without a deadlock.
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

// Interpolation needs at least two points, and the two level lists must match the frequencies one
// to one.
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
    // A valid curve is written to the tree state and read back from there, so a new curve and a
    // restored one take the same path. Fewer than two points or unequal lengths remove the stored
    // curve.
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
        bool samePoints = false;
        {
            const std::lock_guard lock (curveMutex);
            // The name is left out of the comparison, yet the new payload is stored in either
            // case, so a renamed curve shows its new name without a redesign.
            samePoints = currentCurve != nullptr && currentCurve->frequencyHz == payload->frequencyHz
                         && currentCurve->leftDb == payload->leftDb && currentCurve->rightDb == payload->rightDb;
            currentCurve = std::move (payload);
        }
        // The same points again (a host restoring its project, an undo that leaves the curve as it
        // was): the design in force, or the one being made, is already this curve's.
        if (curveLoaded.exchange (true) && samePoints)
        {
            notifyResponseUpdatedAsync();
            return;
        }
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
    // Unlike a failed load, this also removes the stored text, so the curve does not come back
    // with the state.
    eqTree.state.removeProperty (PostDSPEQIds::curveBlob, nullptr);
}

bool PostDSPEQProcessor::importCurveFile (const juce::File& file)
{
    CurveFileParsers::CurvePoints points;
    // A file that cannot be read leaves the present curve and its design untouched. Otherwise the
    // file name without its extension becomes the curve's name.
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
    // Resampled to the design grid but not smoothed, unlike in designFilters, so this shows the
    // curve as stored and not the target the filters follow.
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
    // The three vectors are copied under the lock that storeResponse takes, so they belong to the
    // same design. On false the caller's vectors are left unchanged.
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
    // A rate of 0 marks the display as cleared, as it is after a section design or a change of
    // curve.
    if ((irDisplayLeft.empty() && irDisplayRight.empty()) || irDisplaySampleRate <= 0.0f)
        return false;
    left = irDisplayLeft;
    right = irDisplayRight;
    rate = irDisplaySampleRate;
    return true;
}
