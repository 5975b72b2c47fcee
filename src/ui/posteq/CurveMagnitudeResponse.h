#pragma once

// The magnitude of an impulse response as a curve the EQ panel's graph can draw, for when the EQ
// stage has no ready-made filter response.

#include <vector>

/** Replaces both outputs: N/2 + 1 points sampleRate/N apart, dB with a -200 dB floor. */
void computeMagnitudeResponse (const std::vector<float>& impulseResponse, double sampleRate,
                               std::vector<float>& frequencies, std::vector<float>& magnitudesDb);
