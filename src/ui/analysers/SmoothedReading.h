#pragma once

// The moving dot of a side display (correlation, balance): a value that follows a target with a
// time constant that shortens for large jumps, timed by a millisecond clock that tests replace.
// Message thread only.

#include <functional>

namespace SharedMetering
{
class SmoothedReading
{
public:
    /** Milliseconds from any fixed origin; defaults to juce::Time::getMillisecondCounterHiRes. */
    using Clock = std::function<double()>;

    /** How the value follows its target: a jump of fastStep or more with fastMs, a small drift
        with slowMs, sizes between blended linearly. */
    struct Response
    {
        float fastMs;
        float slowMs;
        float fastStep;
    };

    /** The time counted for the first update, when there is no earlier one to measure from. */
    static constexpr double firstElapsedMs = 16.0;
    /** Elapsed times are counted within these bounds, so a stalled timer does not jump the dot. */
    static constexpr double minElapsedMs = 1.0;
    static constexpr double maxElapsedMs = 100.0;
    /** A step smaller than this lands on the target at once. */
    static constexpr float snapDistance = 1.0e-4f;

    SmoothedReading();

    /** One smoothing step: the new value after elapsedMs. */
    static float adaptiveSmooth (float current, float target, double elapsedMs, float fastMs, float slowMs, float fastStep) noexcept;

    /** Moves the value toward the target by the time elapsed since the previous call. */
    void moveToward (float target, const Response& response);

    void setClock (Clock newClock);

    float getValue() const noexcept { return value; }

private:
    Clock clock;
    float value = 0.0f;
    double lastUpdateMs = 0.0;
    bool hasUpdated = false;
};
} // namespace SharedMetering
