/*
 * Mixes a path with the signal standing in for it, through a small state machine whose position
 * counter is the gain. The owner calls setTarget before a block to choose a direction, restarts
 * its filters when that returns true, and then calls apply, which advances the hold or ramp sample
 * by sample.
 */
#include "processor/BypassCrossfade.h"

void BypassCrossfade::restartHold() noexcept
{
    if (state == State::hold)
        holdLeft = holdLength;
}

void BypassCrossfade::prepare (double sampleRate) noexcept
{
    holdSamples = lengthInSamples (holdSeconds, sampleRate);
    fadeSamples = lengthInSamples (fadeSeconds, sampleRate);
    holdLength = holdSamples;
    // A hold or ramp under way does not survive, even a ramp down: anything not wholly out becomes
    // wholly in, with position set to the new fade length.
    resetTo (state != State::out);
}

void BypassCrossfade::resetTo (bool in) noexcept
{
    state = in ? State::in : State::out;
    position = in ? fadeSamples : 0;
    holdLeft = 0;
}

bool BypassCrossfade::setTarget (bool in, bool jump, int holdAtLeast) noexcept
{
    // A hold already running keeps its count; the new length applies from the next hold or
    // restart. At 48 kHz the minimum is 960 samples, so a holdAtLeast of 4096 gives 4096.
    holdLength = juce::jmax (holdSamples, holdAtLeast);
    if (!in)
    {
        // A hold has gain 0, so there is nothing to ramp down.
        if (jump || state == State::hold || state == State::out)
        {
            state = State::out;
            position = 0;
            holdLeft = 0;
        }
        else
        {
            state = State::rampDown;
        }
        return false;
    }

    if (state == State::out)
    {
        state = State::hold;
        holdLeft = holdLength;
        position = 0;
        return true;
    }
    // Position is kept, so the gain turns round without a step. The other states are left alone,
    // which makes repeated calls harmless.
    if (state == State::rampDown)
        state = State::rampUp;
    return false;
}

void BypassCrossfade::apply (juce::AudioBuffer<float>& out, const juce::AudioBuffer<float>& other, int start, int count, bool live) noexcept
{
    const auto channels = juce::jmin (out.getNumChannels(), other.getNumChannels());
    const auto copyOther = [&]
    {
        for (int ch = 0; ch < channels; ++ch)
        {
            if (other.hasBeenCleared())
                out.clear (ch, start, count);
            else
                out.copyFrom (ch, start, other, ch, start, count);
        }
    };

    if (!live)
    {
        // What the path gives now is not what the host compensates, or holds audio from before a
        // restart: it is not heard, and the whole hold counts from when it is live again.
        if (state == State::in || state == State::rampUp || state == State::hold)
        {
            state = State::hold;
            holdLeft = holdLength;
        }
        else if (state == State::rampDown)
        {
            state = State::out;
        }
        position = 0;
        copyOther();
        return;
    }

    if (state == State::in)
        return;
    if (state == State::out)
    {
        copyOther();
        return;
    }

    // Each channel runs the same steps from where the block started; the last one's end is kept.
    const auto startState = state;
    const auto startPosition = position;
    const auto startHoldLeft = holdLeft;
    // Runs once even without channels, so that the hold and ramp still advance.
    for (int ch = 0; ch < juce::jmax (1, channels); ++ch)
    {
        state = startState;
        position = startPosition;
        holdLeft = startHoldLeft;
        auto* samples = ch < channels ? out.getWritePointer (ch, start) : nullptr;
        const auto* dry = ch < channels ? other.getReadPointer (ch, start) : nullptr;

        // Once wholly in, the rest of the block already holds the path's samples and needs no
        // work.
        for (int j = 0; j < count && state != State::in; ++j)
        {
            if (state == State::hold)
            {
                // The sample that ends the hold still has position 0, so a hold of 960 gives
                // exactly 960 samples of the other signal.
                if (--holdLeft <= 0)
                    state = State::rampUp;
            }
            else if (state == State::rampUp)
            {
                if (++position >= fadeSamples)
                {
                    position = fadeSamples;
                    state = State::in;
                }
            }
            else if (state == State::rampDown)
            {
                if (--position <= 0)
                {
                    position = 0;
                    state = State::out;
                }
            }

            if (samples == nullptr)
                continue;
            // Wholly out is exactly the other signal, wholly in exactly the path.
            if (position == 0)
                samples[j] = dry[j];
            else if (position < fadeSamples)
                samples[j] = dry[j] + ((float) position / (float) fadeSamples) * (samples[j] - dry[j]);
        }
    }
}
