#pragma once

// BS.1770 measurement of one stereo signal: momentary (400 ms), short-term (3 s), gated
// integrated loudness, loudness range (EBU Tech 3342) and per-block true peak. Pure numeric
// object without a thread of its own; the owning loudness worker serialises every call.

#include "analysis/GatingHistory.h"
#include "analysis/KWeightingFilter.h"
#include "analysis/LoudnessWindow.h"
#include "analysis/ShortTermHistory.h"
#include "analysis/TruePeakMeter.h"

#include <vector>

class LoudnessMeterCore
{
public:
    enum class State
    {
        notReady,
        ready,
        released
    };

    static constexpr double defaultSampleRate = 44100.0;
    static constexpr int maxFramesPerStep = 4096;

    LoudnessMeterCore();

    /** Default state (rate 44100, ready, setup pending); the rate reaches the windows and the
        filter at the first-time setup. */
    void initialise() noexcept;

    /** Stores the rate. On a set-up, ready core it restarts both windows and the filter states at
        the new rate while the integrated history, the range and the true-peak histories go on. */
    void setSampleRate (double fs) noexcept;

    /** Clears every measurement at the current rate. */
    void reset() noexcept;

    /** Measures n frames (0 .. 4096; larger blocks are taken in pieces). Inputs are read only. */
    void step (const double* left, const double* right, int numFrames);

    /** Releases the measurement: the next step starts a new one from nothing. */
    void release() noexcept;

    State getState() const noexcept { return state; }
    bool isSetupDone() const noexcept { return setupDone; }
    double getSampleRate() const noexcept { return sampleRate; }

    double getMomentaryLoudness() const noexcept { return momentaryWindow.getValue(); }
    double getShortTermLoudness() const noexcept { return shortTermWindow.getValue(); }
    double getIntegratedLoudness() const noexcept { return gating.getIntegratedLoudness(); }
    double getLoudnessRange() const noexcept { return loudnessRange; }
    double getBlockTruePeak() const noexcept { return blockTruePeak; }
    double getRelativeGate() const noexcept { return gating.getRelativeGate(); }

    const LoudnessWindow& getMomentaryWindow() const noexcept { return momentaryWindow; }
    const LoudnessWindow& getShortTermWindow() const noexcept { return shortTermWindow; }
    const GatingHistory& getGatingHistory() const noexcept { return gating; }
    const ShortTermHistory& getShortTermHistory() const noexcept { return shortTermHistory; }
    const KWeightingFilter& getFilter() const noexcept { return filter; }

private:
    void firstTimeSetup() noexcept;
    void applyRate() noexcept;
    void measurePiece (const double* left, const double* right, int n);

    State state = State::notReady;
    bool setupDone = false;
    double sampleRate = defaultSampleRate;

    KWeightingFilter filter;
    LoudnessWindow momentaryWindow{ LoudnessWindow::Kind::momentary };
    LoudnessWindow shortTermWindow{ LoudnessWindow::Kind::shortTerm };
    GatingHistory gating;
    ShortTermHistory shortTermHistory;
    TruePeakMeter truePeak;
    double loudnessRange = 0.0;
    double blockTruePeak = 0.0;

    std::vector<double> weightedLeft, weightedRight;
};
