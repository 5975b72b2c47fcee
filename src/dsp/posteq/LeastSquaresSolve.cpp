/*
 * Solves the overdetermined band system by reducing a copy of the matrix to a triangle, one
 * Householder reflection per column, taking next the column with the largest remaining norm. The
 * same reflections are then applied to the targets, and back substitution yields the gains in the
 * original column order. The triangle and the reflection vectors share the copied matrix, on and
 * above the diagonal and below it, with the factors in tau, so these phases must run in this
 * order.
 */
#include "dsp/posteq/LeastSquaresSolve.h"

#include <juce_core/juce_core.h>

#include <algorithm>
#include <cmath>
#include <utility>

namespace posteq
{
namespace
{
    constexpr int rows = bandSolveRows;
    constexpr int columns = bandSolveColumns;
    constexpr double sqrtTwo = 1.4142135623730951;
    // 2^-563: the starting scale of the norm, far below any value that occurs, far above underflow.
    constexpr double normScaleStart = 3.3121686421112381e-170;
    // 2^-970 and 2^970: the reflector rescales a column whose norm is this close to underflow.
    constexpr double safeMinimum = 1.0020841800044864e-292;
    constexpr double safeMinimumReciprocal = 9.9792015476736e291;
    constexpr int maxRescales = 20;
    // 2^-26 (sqrt of machine epsilon): below it a downdated column norm is recomputed.
    constexpr double downdateTolerance = 1.4901161193847656e-8;
    // 61 * 10 * eps: the relative size of a diagonal entry that still counts towards the rank.
    constexpr double rankTolerance = 1.354472090042691e-13;

    double& at (BandMatrix& a, int row, int column) noexcept { return a[(size_t) (column * rows + row)]; }

    void scaleBelowDiagonal (BandMatrix& a, int i, double factor) noexcept
    {
        for (int r = i + 1; r < rows; ++r)
            at (a, r, i) *= factor;
    }

    // Builds the Householder reflector that zeroes A(i+1.., i); returns tau and leaves beta in A(i,i)'s
    // place through alphaOut.
    double makeReflector (BandMatrix& a, int i, double& alphaOut) noexcept
    {
        double alpha = at (a, i, i);
        double xi = scaledNorm2 (rows - 1 - i, a.data(), i * rows + i + 1);
        if (juce::exactlyEqual (xi, 0.0))
        {
            alphaOut = alpha;
            return 0.0;
        }

        double beta = hypotSafe (alpha, xi);
        // beta takes the sign opposite to alpha, so alpha - beta adds two magnitudes and cannot
        // cancel.
        if (alpha >= 0.0)
            beta = -beta;

        int rescales = 0;
        if (std::abs (beta) < safeMinimum)
        {
            do
            {
                scaleBelowDiagonal (a, i, safeMinimumReciprocal);
                beta *= safeMinimumReciprocal;
                alpha *= safeMinimumReciprocal;
                ++rescales;
            } while (std::abs (beta) < safeMinimum && rescales < maxRescales);

            xi = scaledNorm2 (rows - 1 - i, a.data(), i * rows + i + 1);
            beta = hypotSafe (alpha, xi);
            if (alpha >= 0.0)
                beta = -beta;
        }

        // With 3 on the diagonal and a norm of 4 below it, beta is -5, tau is (-5 - 3) / -5 = 1.6,
        // and the entries below are divided by 3 + 5 = 8.
        const double tau = (beta - alpha) / beta;
        scaleBelowDiagonal (a, i, 1.0 / (alpha - beta));
        // tau and the scaled vector do not depend on the column's scale; only beta has to be
        // brought back, by one factor per rescaling.
        for (int k = 0; k < rescales; ++k)
            beta *= safeMinimum;
        alphaOut = beta;
        return tau;
    }
} // namespace

double hypotSafe (double a, double b) noexcept
{
    const double x = std::abs (a);
    const double y = std::abs (b);
    if (y > x)
    {
        const double r = x / y;
        return y * std::sqrt (r * r + 1.0);
    }
    if (x > y)
    {
        const double r = y / x;
        return x * std::sqrt (r * r + 1.0);
    }
    // Reached for equal magnitudes, including two zeros, where the ratio would be 0 / 0.
    return x * sqrtTwo;
}

double scaledNorm2 (int n, const double* v, int start) noexcept
{
    if (n <= 0)
        return 0.0;

    // Throughout the loop, scale^2 * sum is the sum of squares so far. For 3 and 4, the first
    // value sets scale 3 and sum 1; the second gives r = 0.75, sum 1.5625 and scale 4, so the
    // result is 4 * 1.25 = 5. Zeros alone give exactly 0, which makeReflector tests for.
    double scale = normScaleStart;
    double sum = 0.0;
    for (int k = start; k < start + n; ++k)
    {
        const double value = std::abs (v[k]);
        if (value > scale)
        {
            const double r = scale / value;
            sum = sum * r * r + 1.0;
            scale = value;
        }
        else
        {
            const double r = value / scale;
            sum += r * r;
        }
    }
    return scale * std::sqrt (sum);
}

BandGains solveLeastSquaresBandGains (const BandMatrix& matrix, const BandTargets& targets) noexcept
{
    BandMatrix a = matrix;
    BandTargets b = targets;
    std::array<int, columns> permutation{};
    std::array<double, columns> tau{}, vn1{}, vn2{};

    for (int j = 0; j < columns; ++j)
    {
        permutation[(size_t) j] = j;
        // vn1 tracks the norm of what remains of a column through cheap updates; vn2 keeps the
        // last fully computed norm, to judge how much accuracy those updates have lost.
        vn1[(size_t) j] = vn2[(size_t) j] = scaledNorm2 (rows, a.data(), j * rows);
    }

    for (int i = 0; i < columns; ++i)
    {
        int pivot = i;
        double largest = std::abs (vn1[(size_t) i]);
        for (int j = i + 1; j < columns; ++j)
        {
            if (std::abs (vn1[(size_t) j]) > largest)
            {
                largest = std::abs (vn1[(size_t) j]);
                pivot = j;
            }
        }
        if (pivot != i)
        {
            for (int r = 0; r < rows; ++r)
                std::swap (at (a, r, pivot), at (a, r, i));
            std::swap (permutation[(size_t) pivot], permutation[(size_t) i]);
            // Copied one way only: the pivot column's own norm is not needed again once the column
            // is eliminated.
            vn1[(size_t) pivot] = vn1[(size_t) i];
            vn2[(size_t) pivot] = vn2[(size_t) i];
        }

        double alpha = 0.0;
        tau[(size_t) i] = makeReflector (a, i, alpha);

        if (i < columns - 1)
        {
            // The reflection vector has an implied leading 1. Storing it lets the loops below use
            // column i as the whole vector; the diagonal gets its real value, alpha, right
            // afterwards.
            at (a, i, i) = 1.0;
            if (!juce::exactlyEqual (tau[(size_t) i], 0.0))
            {
                for (int j = i + 1; j < columns; ++j)
                {
                    double w = 0.0;
                    for (int r = i; r < rows; ++r)
                        w += at (a, r, i) * at (a, r, j);
                    const double factor = -tau[(size_t) i] * w;
                    for (int r = i; r < rows; ++r)
                        at (a, r, j) += at (a, r, i) * factor;
                }
            }
        }
        at (a, i, i) = alpha;

        if (i < columns - 1)
        {
            for (int j = i + 1; j < columns; ++j)
            {
                auto& norm = vn1[(size_t) j];
                if (juce::exactlyEqual (norm, 0.0))
                    continue;
                double t1 = std::abs (at (a, i, j)) / norm;
                // Takes row i's entry out of the norm: a norm of 5 and an entry of 3 leave t1 =
                // 0.64 and a norm of 4. Rounding can push the entry past the norm, so t1 is
                // clamped before the square root.
                t1 = std::max (0.0, 1.0 - t1 * t1);
                const double ratio = norm / vn2[(size_t) j];
                const double t2 = ratio * ratio * t1;
                if (t2 <= downdateTolerance)
                    norm = vn2[(size_t) j] = scaledNorm2 (rows - 1 - i, a.data(), j * rows + i + 1);
                else
                    norm *= std::sqrt (t1);
            }
        }
    }

    // Pivoting brings the large diagonal entries to the front, so counting stops at the first
    // small one. For a zero matrix the tolerance is 0 and the strict comparison gives rank 0,
    // hence gains of 0.
    const double tolerance = rankTolerance * std::abs (at (a, 0, 0));
    int rank = 0;
    while (rank < columns && std::abs (at (a, rank, rank)) > tolerance)
        ++rank;

    for (int j = 0; j < columns; ++j)
    {
        if (juce::exactlyEqual (tau[(size_t) j], 0.0))
            continue;
        // The diagonal now holds the triangle's entry, so the vector's leading 1 is applied by
        // taking b[j] unscaled.
        double w = b[(size_t) j];
        for (int k = j + 1; k < rows; ++k)
            w += at (a, k, j) * b[(size_t) k];
        w *= tau[(size_t) j];
        if (!juce::exactlyEqual (w, 0.0))
        {
            b[(size_t) j] -= w;
            for (int k = j + 1; k < rows; ++k)
                b[(size_t) k] -= at (a, k, j) * w;
        }
    }

    BandGains x{};
    for (int j = 0; j < rank; ++j)
        x[(size_t) permutation[(size_t) j]] = b[(size_t) j];
    for (int j = rank - 1; j >= 0; --j)
    {
        auto& xj = x[(size_t) permutation[(size_t) j]];
        // The rank test ensures that this divisor is not zero. Each solved gain is then removed
        // from the rows above: for rows (2, 1) and (0, 4) with right sides 5 and 8, the last gain
        // is 2 and the first (5 - 2) / 2 = 1.5.
        xj /= at (a, j, j);
        for (int k = 0; k < j; ++k)
            x[(size_t) permutation[(size_t) k]] -= xj * at (a, k, j);
    }
    return x;
}
} // namespace posteq
