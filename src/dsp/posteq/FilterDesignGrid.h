#pragma once

// Maps correction curves onto the fixed design grid, smooths them, and computes the display
// responses and latencies of finished designs. Design worker and message threads; pure functions.

#include "dsp/posteq/LevelNormalisation.h"
#include "dsp/posteq/SosDesign.h"

#include <vector>

namespace posteq
{
/** Grid frequency k in Hz, computed in float as the panel and the designs see it. */
float designGridFrequency (int k) noexcept;

/** FIR length of a "postdsp_fir_size" index: 4096 .. 65536, 16384 for anything out of range. */
int firTapsForSizeIndex (int index) noexcept;

/** One ear of a curve (strictly increasing frequencies, at least 2 points) on the grid: flat beyond
    its ends, linear in log frequency between points. */
void resampleCurveToGrid (const std::vector<float>& frequencyHz, const std::vector<float>& gainDb, GridCurve& out) noexcept;

/** Two-sided exponential smoothing in log frequency, widthPercent of a decade wide per side. */
void smoothResponseLogFrequency (GridCurve& values, float widthPercent);

/** Magnitude response (dB) of an impulse response, from 0 Hz to half the rate. */
void computeFirMagnitudeResponse (const float* samples, int count, float sampleRate, std::vector<float>& frequencyHz, std::vector<float>& magnitudeDb);

/** Magnitude response (dB) of a 31-section cascade at 2048 log-spaced points from 20 Hz to 20 kHz. */
void computeSosMagnitudeResponse (const SosCoefficients& numerator, const SosCoefficients& denominator, double sampleRate, std::vector<float>& frequencyHz, std::vector<float>& magnitudeDb);

/** Latency in host samples that a design adds: half the FIR for linear phase, the oversampling
    filters' delay for the section path at 44.1/48 kHz (35) and 88.2/96 kHz (13), else 0. */
int designLatencySamples (bool useSos, bool linearPhase, int firLength, double sampleRate, int oversample) noexcept;
} // namespace posteq
