#pragma once

// Least-squares solve of the section design's 61 x 31 band-interaction system (Householder QR with
// column pivoting) and its overflow-safe scalar helpers. Design worker thread only; pure functions
// on caller arrays, no allocation.

#include <array>

namespace posteq
{
static constexpr int bandSolveRows = 61;
static constexpr int bandSolveColumns = 31;

/** Column-major band-interaction matrix: column j holds rows j * 61 .. j * 61 + 60. */
using BandMatrix = std::array<double, bandSolveRows * bandSolveColumns>;
using BandTargets = std::array<double, bandSolveRows>;
using BandGains = std::array<double, bandSolveColumns>;

/** sqrt(a^2 + b^2) without intermediate overflow. */
double hypotSafe (double a, double b) noexcept;

/** Euclidean norm of v[start .. start + n) without overflow or harmful underflow. */
double scaledNorm2 (int n, const double* v, int start) noexcept;

/** The basic least-squares solution of A x ~= b: components beyond the numerical rank are 0
    (not the minimum-norm solution). Inputs are not modified. */
BandGains solveLeastSquaresBandGains (const BandMatrix& a, const BandTargets& b) noexcept;
} // namespace posteq
