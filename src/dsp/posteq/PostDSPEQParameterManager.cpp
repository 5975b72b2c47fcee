/*
 * Clamps and stores incoming parameter values, and runs a thread that sleeps until it is notified.
 * A design setting raises designChangePending and then notifies; the woken loop counts the wake
 * and clears the flag. start and stop steer that loop through stopRequested.
 */
#include "dsp/posteq/PostDSPEQParameterManager.h"

#include <cmath>

bool PostDSPEQIds::isDesignSetting (const juce::String& parameterId)
{
    return parameterId == firSize || parameterId == useSosFilters || parameterId == firLinearPhase
           || parameterId == sosOversample || parameterId == sosFreqSpacing;
}

PostDSPEQParameterManager::PostDSPEQParameterManager()
    : juce::Thread ("PostDSPEQParameterManager")
{
}

PostDSPEQParameterManager::~PostDSPEQParameterManager()
{
    // The thread must end before this object's atomics are destroyed, because run reads and writes
    // them.
    stop();
    masterReference.clear();
}

void PostDSPEQParameterManager::setParameterValue (const juce::String& id, float value)
{
    // A value that is no number has no clamped form: it changes nothing.
    if (std::isnan (value))
        return;
    // Switches count as on above 0.5. An index drops its fraction and is then clamped: with a
    // maximum of 4, 2.9 becomes 2 and 7 becomes 4.
    const auto flag = [value]
    { return value > 0.5f ? 1 : 0; };
    // Clamped before the conversion, which is undefined for values beyond the int range.
    const auto index = [value] (int maxIndex)
    { return (int) juce::jlimit (0.0f, (float) maxIndex, std::trunc (value)); };

    if (id == PostDSPEQIds::enabled)
        enabled.exchange (flag());
    else if (id == PostDSPEQIds::gainDb)
        gainDb.exchange (juce::jlimit (minGainDb, maxGainDb, value));
    else if (id == PostDSPEQIds::wetDry)
        wetDry.exchange (juce::jlimit (minWetDry, maxWetDry, value));
    else if (id == PostDSPEQIds::firSize)
        firSizeIndex.exchange (index (maxFirSizeIndex));
    else if (id == PostDSPEQIds::useSosFilters)
        useSosFilters.exchange (flag());
    else if (id == PostDSPEQIds::firLinearPhase)
        firLinearPhase.exchange (flag());
    else if (id == PostDSPEQIds::sosOversample)
        sosOversampleIndex.exchange (index (maxSosOversampleIndex));
    else if (id == PostDSPEQIds::sosFreqSpacing)
        sosFreqSpacing.exchange (flag());
    else
        return;

    if (PostDSPEQIds::isDesignSetting (id))
    {
        // The flag goes up before the notification, so the thread finds it set when it wakes and
        // clears it.
        designChangePending.exchange (true);
        notify();
    }
}

void PostDSPEQParameterManager::reloadFromParameterTree (juce::AudioProcessorValueTreeState& tree)
{
    for (const auto* id : PostDSPEQIds::all)
        if (auto* raw = tree.getRawParameterValue (id))
            setParameterValue (id, raw->load());
}

void PostDSPEQParameterManager::start()
{
    // An earlier stop leaves this flag set, and run would return at its first check if it were not
    // cleared before the thread starts.
    stopRequested.exchange (false);
    if (!isThreadRunning())
        startThread (juce::Thread::Priority::normal);
}

void PostDSPEQParameterManager::stop()
{
    stopRequested.exchange (true);
    notify();
    stopThread (stopTimeoutMs);
}

void PostDSPEQParameterManager::run()
{
    // Asleep until a design setting or the stop wakes it: a thread with nothing to do on a
    // timeout would only wake the machine.
    while (!threadShouldExit() && !stopRequested.load())
    {
        // A wait of -1 has no timeout, so stop has to notify after it sets its flag.
        wait (-1);
        wakeUps.fetch_add (1, std::memory_order_relaxed);
        designChangePending.exchange (false);
    }
}
