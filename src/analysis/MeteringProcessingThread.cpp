/*
 * Turns the per-sample metering records into the few smoothed decibel values that the display
 * reads. prepare stores the rate, resets the smoothers and starts the thread; run then repeats
 * runPass, which drains the ring, updates the running sums of the 300 ms windows, and publishes
 * peaks, RMS levels and reductions. Once all values have settled at their floors, the thread rests
 * until sound returns. The windows, sums and position belong together and change only in
 * rebuildWindows and runPass.
 */
#include "analysis/MeteringProcessingThread.h"
#include "analysis/VisualizationHub.h"

#include <cmath>

namespace OVELVisualization
{
namespace
{
    // Zero is caught before the logarithm, which would give minus infinity. A sample of 0.5 gives
    // about -6 dB.
    float levelDb (float x) noexcept
    {
        const auto a = std::abs (x);
        return a > 0.0f ? std::max (20.0f * std::log10 (a), MeteringDisplayBlock::levelFloor) : MeteringDisplayBlock::levelFloor;
    }

    // Reduction is a positive number: a gain of 0.5 gives about 6 dB, a gain above 1 counts as
    // none, and a gain of 0 or below gives maxReduction.
    float reductionDb (float g) noexcept
    {
        const auto clamped = std::min (g, 1.0f);
        if (g >= 0.0f && clamped > 0.0f)
            return -std::max (20.0f * std::log10 (clamped), MeteringDisplayBlock::levelFloor);
        return MeteringProcessingThread::maxReduction;
    }

    float clampedGain (float g) noexcept
    {
        return g < 0.0f ? 0.0f : std::min (g, 1.0f);
    }

    // Peaks and averages part ways here: it selects the ramp length in configure and setPeak or
    // setTarget in runPass.
    bool isPeakValue (int v) noexcept
    {
        using B = MeteringDisplayBlock;
        return v == B::peakInputLeft || v == B::peakInputRight || v == B::peakOutputLeft || v == B::peakOutputRight
               || v == B::reductionPeakLeft || v == B::reductionPeakRight;
    }
} // namespace

MeteringProcessingThread::MeteringProcessingThread (int kind, MeteringDisplayBlock& block)
    : juce::Thread ("MeteringProcessing")
    , readerKind (kind)
    , displayBlock (block)
{
}

// The constructor is private, so std::make_unique could not reach it. The thread is not started
// until prepare.
std::unique_ptr<MeteringProcessingThread> MeteringProcessingThread::create (int kind, MeteringDisplayBlock& block)
{
    return std::unique_ptr<MeteringProcessingThread> (new MeteringProcessingThread (kind, block));
}

// The flag is cleared before the wake-up, because a resting thread checks it to decide whether to
// stay asleep. The thread has to end here, while the members it uses still exist.
MeteringProcessingThread::~MeteringProcessingThread()
{
    running = false;
    rest.wakeForStop();
    stopThread (VisualizationHub::threadStopTimeoutMs);
}

// 48000 Hz gives 14400 samples. The lower limit of 1 keeps the division and the modulo in runPass
// valid even for a rate of 0.
int MeteringProcessingThread::windowLengthFor (double rate) noexcept
{
    const auto n = std::round (std::max (rate, 1.0) * windowSeconds);
    return std::max (1, (int) n);
}

void MeteringProcessingThread::configure (double rate) noexcept
{
    sampleRate.store (rate, std::memory_order_release);
    running = true;
    for (int v = 0; v < MeteringDisplayBlock::numValues; ++v)
        smoothers[(size_t) v].setTo (MeteringDisplayBlock::initialValue (v), isPeakValue (v) ? peakRampSteps : averageRampSteps);
}

void MeteringProcessingThread::prepare (double rate)
{
    // Must come before startThread: it sets running, without which the loop in run would end at
    // once.
    configure (rate);
    if (!isThreadRunning())
        startThread();
}

// Each sum must match its window's contents: squares for the levels, plain values for the gains.
// Gain windows start full of 1.0 with a sum equal to the length, so their mean is 1 and they show
// no reduction; zeros would show the largest.
void MeteringProcessingThread::rebuildWindows (int length)
{
    windowLength = length;
    windowPosition = 0;
    for (int w = 0; w < numWindows; ++w)
    {
        const auto isGain = w >= gainLeft;
        windows[(size_t) w].assign ((size_t) length, isGain ? 1.0f : 0.0f);
        sums[(size_t) w] = isGain ? (double) length : 0.0;
    }
}

bool MeteringProcessingThread::runPass()
{
    const auto length = windowLengthFor (sampleRate.load (std::memory_order_acquire));
    // windowLength starts at 0, so the first pass builds the windows even when run has not done
    // so.
    if (length != windowLength)
        rebuildWindows (length);

    auto* ring = getRing();
    if (ring == nullptr)
        return false;
    const auto available = ring->available (readerKind);
    if (available == 0)
        return false;

    using B = MeteringDisplayBlock;
    std::array<float, B::numValues> peaks{};
    constexpr int peakSlots[] = { B::peakInputLeft, B::peakInputRight, B::peakOutputLeft, B::peakOutputRight };

    // The loudest sample gives the loudest level and the smallest gain the largest reduction
    // (both conversions only grow with what they convert), so each is converted once a pass
    // rather than once a sample. A gain that is not above 0 is the largest reduction there is.
    std::array<float, 4> loudest{};
    std::array<float, 2> smallestGain{ 1.0f, 1.0f };
    std::array<bool, 2> closedGain{};
    // The cap bounds the work of one pass, about 43 ms of audio at 48 kHz; what is left waits for
    // the next.
    const auto toRead = std::min (available, maxSlotsPerPass);
    for (int i = 0; i < toRead; ++i)
    {
        MeteringRecord rec;
        if (!ring->tryRead (readerKind, rec))
            break;

        const float samples[] = { rec.inputLeft, rec.inputRight, rec.outputLeft, rec.outputRight };
        for (size_t s = 0; s < loudest.size(); ++s)
        {
            const auto a = std::abs (samples[s]);
            if (a > loudest[s])
                loudest[s] = a;
        }
        const float gains[] = { rec.gainLeft, rec.gainRight };
        for (size_t c = 0; c < smallestGain.size(); ++c)
        {
            if (!(gains[c] > 0.0f))
                closedGain[c] = true;
            else if (gains[c] < smallestGain[c])
                smallestGain[c] = gains[c];
        }

        // The order must follow the Window enum, which indexes this array, the windows and the
        // sums.
        const float entries[] = { samples[0], samples[1], samples[2], samples[3], clampedGain (rec.gainLeft), clampedGain (rec.gainRight) };
        for (int w = 0; w < numWindows; ++w)
        {
            auto& slot = windows[(size_t) w][(size_t) windowPosition];
            const auto isGain = w >= gainLeft;
            // The new entry is added and the one it replaces taken out, so a sample costs the same
            // at any window length. A level of 0.1 replacing 0.5 changes the sum by 0.01 - 0.25 =
            // -0.24.
            sums[(size_t) w] += isGain ? (double) entries[w] - (double) slot
                                       : (double) entries[w] * entries[w] - (double) slot * slot;
            slot = entries[w];
        }
        windowPosition = (windowPosition + 1) % windowLength;
    }
    for (size_t s = 0; s < loudest.size(); ++s)
        peaks[(size_t) peakSlots[s]] = levelDb (loudest[s]);
    // Adding c relies on the right channel's value directly following the left one's.
    for (size_t c = 0; c < smallestGain.size(); ++c)
        peaks[(size_t) B::reductionPeakLeft + c] = std::max (0.0f, closedGain[c] ? maxReduction : reductionDb (smallestGain[c]));

    std::array<float, B::numValues> averages{};
    constexpr int rmsSlots[] = { B::rmsInputLeft, B::rmsInputRight, B::rmsOutputLeft, B::rmsOutputRight };
    for (int w = inputLeft; w <= outputRight; ++w)
    {
        // Rounding in the running sum can leave it slightly below zero, which the square root
        // could not take.
        const auto rms = (float) std::sqrt (std::max (0.0, sums[(size_t) w]) / windowLength);
        averages[(size_t) rmsSlots[w]] = rms > rmsFloor ? 20.0f * std::log10 (rms) : B::levelFloor;
    }
    for (int w = gainLeft; w <= gainRight; ++w)
    {
        // The mean is taken over linear gain, not decibels: half a window at 1.0 and half at 0.5
        // averages 0.75, which reads as 2.5 dB and not 3.
        const auto x = sums[(size_t) w] / windowLength + gainOffset;
        averages[(size_t) (B::reductionAverageLeft + (w - gainLeft))] = x > gainOffset ? (float) -(20.0 * std::log10 (x)) : maxReduction;
    }

    for (int v = 0; v < B::numValues; ++v)
    {
        auto& sm = smoothers[(size_t) v];
        if (isPeakValue (v))
            sm.setPeak (peaks[(size_t) v]);
        else
            sm.setTarget (averages[(size_t) v]);
        // One step per pass that found records, so the smoothing's speed follows the pass rate.
        sm.advance();
        displayBlock.values[(size_t) v].store (sm.current, std::memory_order_relaxed);
    }
    // Stored last with release order, so a reader that acquires ready as true also sees a full set
    // of values.
    displayBlock.ready.store (true, std::memory_order_release);
    return true;
}

void MeteringProcessingThread::run()
{
    rebuildWindows (windowLengthFor (sampleRate.load (std::memory_order_acquire)));
    std::array<float, MeteringDisplayBlock::numValues> shown{};
    while (running.load (std::memory_order_acquire) && !threadShouldExit())
    {
        const auto read = runPass();

        auto changed = false, atFloor = true;
        for (size_t v = 0; v < shown.size(); ++v)
        {
            const auto value = displayBlock.values[v].load (std::memory_order_relaxed);
            changed = changed || !juce::exactlyEqual (value, shown[v]);
            atFloor = atFloor && value <= MeteringDisplayBlock::initialValue ((int) v);
            shown[v] = value;
        }

        // Silence has brought every value to rest at its floor: nothing to do until sound comes
        // back. (Values that only stopped because no block comes, from a host that stopped
        // processing, must still fall once silence flows again, and silence wakes nobody.) What
        // was written meanwhile is silence until the sound that woke it, which is read whole
        // however long its block (a transient at its start is a peak to show).
        if (auto* ring = getRing())
            ring->markPosition (readerKind);
        // The position was marked before this call, so sound arriving while the thread falls
        // asleep is still found afterwards. The continue skips the wait, and the sound is shown
        // without delay.
        if (rest.restIfQuiet (!changed && atFloor, [this]
                              { return running.load() && !threadShouldExit(); }))
        {
            if (auto* ring = getRing())
                ring->resumeAtFirstSound (readerKind, QuietWorkerRest::isQuietRecord<MeteringRecord>);
            continue;
        }
        // wait, unlike a plain sleep, is cut short when stopThread notifies the thread.
        wait (read ? passSleepMs : idleSleepMs);
    }
}
} // namespace OVELVisualization
