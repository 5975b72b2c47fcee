/*
 * Moves a value toward its target by an exponential step whose time constant depends on the
 * distance left.
 */
#include "SmoothedReading.h"

#include <juce_core/juce_core.h>

#include <cmath>

namespace SharedMetering
{
SmoothedReading::SmoothedReading()
    : clock ([]
             { return juce::Time::getMillisecondCounterHiRes(); })
{
}

float SmoothedReading::adaptiveSmooth (float current, float target, double elapsedMs, float fastMs, float slowMs, float fastStep) noexcept
{
    const auto diff = target - current;
    if (std::abs (diff) < snapDistance)
        return target;

    // The lower bound on fastStep avoids dividing by zero.
    const auto h = juce::jlimit (0.0f, 1.0f, std::abs (diff) / juce::jmax (fastStep, 1.0e-6f));
    // With fastMs 20, slowMs 200 and fastStep 0.5, a difference of 0.25 gives h = 0.5 and tau =
    // 110 ms.
    const auto tau = juce::jmax ((fastMs - slowMs) * h + slowMs, 1.0f);
    return current + (float) (1.0 - std::exp (-elapsedMs / (double) tau)) * diff;
}

void SmoothedReading::moveToward (float target, const Response& response)
{
    const auto now = clock();
    const auto elapsed = hasUpdated ? now - lastUpdateMs : firstElapsedMs;
    lastUpdateMs = now;
    hasUpdated = true;
    value = adaptiveSmooth (value, target, juce::jlimit (minElapsedMs, maxElapsedMs, elapsed), response.fastMs, response.slowMs, response.fastStep);
}

void SmoothedReading::setClock (Clock newClock)
{
    // An empty function restores the default clock, because moveToward calls it without a check.
    clock = newClock != nullptr ? std::move (newClock) : Clock ([]
                                                                { return juce::Time::getMillisecondCounterHiRes(); });
}
} // namespace SharedMetering
