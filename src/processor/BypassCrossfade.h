#pragma once

// The hold and ramp between a processed path and the signal it stands in for. The processor has
// one between the EQ's output and the dry signal aligned to the reported latency, driven by "bypass
// or EQ off"; the EQ stage has one between the design it filters with and the one taking over.
//
// Coming back after the path was wholly out: its filters missed audio, so its owner restarts them
// (setTarget says so), and the other signal is held for 20 ms, or for the design's latency when
// that is longer, so that the filters give only live audio by the time they are heard; then a
// 50 ms linear ramp leads to the path. The hold counts only while the path is live (its restart
// done, its latency the one the host was told). Going out ramps down over the same 50 ms while the
// path still runs, or jumps (bypass); a change mid-ramp ramps from where the gain is.
// Audio thread only (prepare and resetTo also from the preparing and resetting paths); allocates
// nothing.

#include <juce_audio_basics/juce_audio_basics.h>

class BypassCrossfade
{
public:
    static constexpr double holdSeconds = 0.02;
    static constexpr double fadeSeconds = 0.05;

    /** Rate the lengths are worked out for when the processor has none yet. */
    static constexpr double fallbackSampleRate = 48000.0;

    /** Works out the hold's and the ramp's lengths for the rate. */
    void prepare (double sampleRate) noexcept;

    /** Cancels any hold or ramp: the path is wholly in when in is true, else wholly out. */
    void resetTo (bool in) noexcept;

    /** Before a block: whether the path should be heard. Out with jump set goes out at once;
        otherwise it ramps down from where it is. In after the path was wholly out starts a hold of
        at least holdAtLeast samples and returns true: the owner restarts the path's filters. In
        during a ramp down ramps back up from there, with no hold. */
    bool setTarget (bool in, bool jump, int holdAtLeast) noexcept;

    /** While holding: the whole hold again (the path's filters started afresh). */
    void restartHold() noexcept;

    /** The path must run in this block: it is not wholly out. */
    bool needsPath() const noexcept { return state != State::out; }

    /** Some of the path may reach the output in this block (it neither is out nor holds). */
    bool isHeard() const noexcept { return state == State::in || state == State::rampUp || state == State::rampDown; }

    /** Wholly in, nothing moving: the output is the path itself. */
    bool isSteadyIn() const noexcept { return state == State::in; }

    bool isRunning() const noexcept { return state == State::hold || state == State::rampUp || state == State::rampDown; }

    /** out holds the path's samples [start, start + count), other those of the signal it stands in
        for (at the same positions): out = other + g (out - other), per sample, over the channels
        both have. A path that is not live is not heard: the output is the other signal, a hold
        does not count, and a path that was heard goes back to holding (or out, when on its way). */
    void apply (juce::AudioBuffer<float>& out, const juce::AudioBuffer<float>& other, int start, int count, bool live) noexcept;

    int getHoldSamples() const noexcept { return holdSamples; }
    int getFadeSamples() const noexcept { return fadeSamples; }
    /** Held samples still to come (0 unless holding). */
    int getHoldLeft() const noexcept { return state == State::hold ? holdLeft : 0; }
    /** The path's gain at the end of the last sample: 0 .. 1. */
    float getGain() const noexcept { return (float) position / (float) fadeSamples; }

    /** Samples of a hold or ramp lasting seconds at the rate (at least 1). */
    static constexpr int lengthInSamples (double seconds, double sampleRate) noexcept
    {
        const auto rate = sampleRate > 0.0 ? sampleRate : fallbackSampleRate;
        return juce::jmax (1, (int) (rate * seconds + 0.5));
    }

private:
    enum class State
    {
        in,
        out,
        hold,
        rampUp,
        rampDown
    };

    State state = State::in;
    int holdSamples = lengthInSamples (holdSeconds, fallbackSampleRate);
    int fadeSamples = lengthInSamples (fadeSeconds, fallbackSampleRate);
    int holdLeft = 0, holdLength = holdSamples;
    int position = fadeSamples; // of fadeSamples: the path's gain is position / fadeSamples
};
