#pragma once

// Stereo sample ring from the audio thread to the analyser views (vectorscope, FFT, spectrogram,
// polar displays). write() runs on the audio thread; each reader kind reads on one thread.

#include "analysis/SequenceLockedRing.h"

/** One stereo sample as carried by a SampleRing. */
struct StereoSample
{
    float left = 0.0f;
    float right = 0.0f;
};

class SampleRing : public SequenceLockedRing<StereoSample, 8192, 5>
{
public:
    /** readerKinds is fixed per instance (2, 3 or 5); any other kind number reads as kind 0. */
    explicit SampleRing (int readerKinds = 5) noexcept
        : SequenceLockedRing (readerKinds)
    {
    }

    void write (float left, float right) noexcept { writeRecord ({ left, right }); }
};
