#pragma once

// Ramps a display value to its target over a fixed number of passes. Used by one hub thread.

#include <juce_core/juce_core.h>

struct LevelSmoother
{
    float current = 0.0f;
    float target = 0.0f;
    int countdown = 0;
    float step = 0.0f;
    int stepsPerRamp = 1;

    void setTo (float value, int steps) noexcept
    {
        current = target = value;
        countdown = 0;
        step = 0.0f;
        stepsPerRamp = steps;
    }

    /** Starts a ramp towards value; a target equal to the current one changes nothing. */
    void setTarget (float value) noexcept
    {
        if (juce::exactlyEqual (value, target))
            return;
        target = value;
        countdown = stepsPerRamp;
        if (countdown <= 0)
        {
            current = target;
            return;
        }
        step = (target - current) / (float) countdown;
    }

    /** Peaks rise at once and fall with a ramp. */
    void setPeak (float value) noexcept
    {
        if (value > current)
        {
            current = target = value;
            countdown = 0;
            return;
        }
        setTarget (value);
    }

    void advance() noexcept
    {
        if (countdown <= 0)
            return;
        --countdown;
        current = countdown == 0 ? target : current + step;
    }
};
