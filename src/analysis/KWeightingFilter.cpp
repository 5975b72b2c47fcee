/*
 * Weights two channels through two cascaded biquads whose coefficients follow the sample rate.
 * processSamples designs on first use, applies a waiting refit, then runs each channel through
 * section1 and section2 with its own pair of states. prepare changes only coefficients, while
 * design also clears the states, so a refit in mid-stream keeps the signal's history.
 */
#include "analysis/KWeightingFilter.h"

#include <juce_core/juce_core.h>

#include <cmath>

BiquadSection KWeightingFilter::refit (const BiquadSection& s, double fs) noexcept
{
    if (juce::exactlyEqual (fs, designRate))
        return s;

    // Inverts the bilinear transform: a1 and a2 give two linear equations in Omega squared and
    // Omega / Q, with c as their common determinant. s.a0 is not read, so the section must be
    // normalised to a0 = 1.
    const auto a1 = s.a1, a2 = s.a2;
    const auto c = (a2 + 1.0) * (a1 - 2.0) - (a2 - 1.0) * a1;
    const auto s2 = ((-a1 - 2.0) * (a2 + 1.0) - (1.0 - a2) * a1) / c;         // Omega squared
    const auto sq = ((1.0 - a2) * (a1 - 2.0) - (-a1 - 2.0) * (a2 - 1.0)) / c; // Omega / Q
    const auto a0 = sq + 1.0 + s2;
    const auto omega = std::sqrt (s2);

    // Gains at Nyquist, at the centre and at DC; for highPass48k (1, -2, 1) vb and vl come out as
    // 0.
    const auto vh = (s.b0 - s.b1 + s.b2) * (a0 / 4.0);
    const auto vb = (s.b0 - s.b2) * (a0 / 2.0) / sq;
    const auto vl = (s.b0 + s.b1 + s.b2) * (a0 / 4.0) / s2;

    // The centre stays at the same frequency in Hz, so its warped angle scales by 48000 / fs; fs
    // must be positive and over twice the centre frequency, or the tangent leaves its valid
    // branch.
    const auto omegaNew = std::tan (std::atan (omega) * (designRate / fs));
    const auto w = omegaNew / (omega / sq);
    const auto omegaNew2 = omegaNew * omegaNew;
    const auto a0New = w + 1.0 + omegaNew2;

    BiquadSection r;
    r.b0 = (vh + w * vb + vl * omegaNew2) / a0New;
    r.b1 = 2.0 * (vl * omegaNew2 - vh) / a0New;
    r.b2 = (vh - w * vb + vl * omegaNew2) / a0New;
    r.a0 = 1.0;
    r.a1 = 2.0 * (omegaNew2 - 1.0) / a0New;
    r.a2 = (1.0 - w + omegaNew2) / a0New;
    return r;
}

void KWeightingFilter::prepare (double fs) noexcept
{
    sampleRate = fs;
    section1 = refit (preFilter48k, fs);
    section2 = refit (highPass48k, fs);
}

void KWeightingFilter::design() noexcept
{
    prepare (sampleRate);
    reset();
    designed = true;
    refitRequested = false;
}

void KWeightingFilter::applyPendingRefit() noexcept
{
    if (!refitRequested)
        return;
    prepare (sampleRate);
    refitRequested = false;
}

void KWeightingFilter::reset() noexcept
{
    for (auto& channel : states)
        for (auto& st : channel)
            st = {};
}

double KWeightingFilter::runSection (const BiquadSection& s, State& st, double x) noexcept
{
    // Transposed direct form II.
    const auto y = s.b0 * x + st.z1;
    // z1 takes the old z2, so it has to be updated before z2 is overwritten.
    st.z1 = s.b1 * x + st.z2 - s.a1 * y;
    st.z2 = s.b2 * x - s.a2 * y;
    return y;
}

void KWeightingFilter::processSamples (const double* inLeft, const double* inRight, double* outLeft, double* outRight, int n) noexcept
{
    if (!designed)
        design();
    applyPendingRefit();

    const double* ins[] = { inLeft, inRight };
    double* outs[] = { outLeft, outRight };
    for (int ch = 0; ch < 2; ++ch)
    {
        // The input sample is read before the output is written, which is what permits inLeft ==
        // outLeft.
        auto& st = states[ch];
        for (int i = 0; i < n; ++i)
            outs[ch][i] = runSection (section2, st[1], runSection (section1, st[0], ins[ch][i]));
    }
}
