// The band-gain least-squares solve against a long-double reference, full rank and rank deficient.

#include "dsp/posteq/LeastSquaresSolve.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>

using namespace posteq;

namespace
{
// Entries are stored column after column: row r of column j is at j * bandSolveRows + r. The fixed
// seed repeats the same matrix from run to run.
BandMatrix randomMatrix (unsigned seed)
{
    std::mt19937 rng (seed);
    std::uniform_real_distribution<double> dist (-1.0, 1.0);
    BandMatrix a{};
    for (auto& v : a)
        v = dist (rng);
    return a;
}

// The matrix and the targets use different seeds in the tests, so they do not share one random
// sequence.
BandTargets randomTargets (unsigned seed)
{
    std::mt19937 rng (seed);
    std::uniform_real_distribution<double> dist (-12.0, 12.0);
    BandTargets b{};
    for (auto& v : b)
        v = dist (rng);
    return b;
}

// Reference: the normal equations A^T A x = A^T b solved by Gaussian elimination in long double,
// over the given columns only (the others stay 0).
std::array<long double, bandSolveColumns> referenceSolve (const BandMatrix& a, const BandTargets& b, const std::vector<int>& columns)
{
    // Each row of g holds a row of A^T A in its first m places and the matching element of A^T b
    // in the last.
    const size_t m = columns.size();
    std::vector<std::vector<long double>> g (m, std::vector<long double> (m + 1, 0.0L));
    for (size_t i = 0; i < m; ++i)
    {
        for (size_t j = 0; j < m; ++j)
            for (int r = 0; r < bandSolveRows; ++r)
                g[i][j] += (long double) a[(size_t) (columns[i] * bandSolveRows + r)]
                           * a[(size_t) (columns[j] * bandSolveRows + r)];
        for (int r = 0; r < bandSolveRows; ++r)
            g[i][m] += (long double) a[(size_t) (columns[i] * bandSolveRows + r)] * b[(size_t) r];
    }
    for (size_t i = 0; i < m; ++i)
    {
        // Partial pivoting: the row with the largest remaining entry moves up, which keeps the
        // divisor away from zero. The swap takes the right-hand side along.
        size_t pivot = i;
        for (size_t r = i + 1; r < m; ++r)
            if (std::fabs (g[r][i]) > std::fabs (g[pivot][i]))
                pivot = r;
        std::swap (g[i], g[pivot]);
        // Rows above the pivot are cleared as well as those below, so no back substitution is
        // needed and a single division per row gives the result.
        for (size_t r = 0; r < m; ++r)
        {
            if (r == i)
                continue;
            const long double f = g[r][i] / g[i][i];
            // Starting at column i is enough, as the pivot row is already zero to its left.
            for (size_t c = i; c <= m; ++c)
                g[r][c] -= f * g[i][c];
        }
    }
    // Zeroed first, so a column left out of the list reads as gain 0.
    std::array<long double, bandSolveColumns> x{};
    for (size_t i = 0; i < m; ++i)
        x[(size_t) columns[i]] = g[i][m] / g[i][i];
    return x;
}

std::vector<int> allColumns()
{
    std::vector<int> c;
    for (int j = 0; j < bandSolveColumns; ++j)
        c.push_back (j);
    return c;
}
} // namespace

TEST (LeastSquaresSolve, FullRankSystemsMatchTheReference)
{
    for (unsigned seed : { 1u, 2u, 3u })
    {
        const auto a = randomMatrix (seed);
        const auto b = randomTargets (seed + 100);
        const auto x = solveLeastSquaresBandGains (a, b);
        const auto expected = referenceSolve (a, b, allColumns());
        for (int j = 0; j < bandSolveColumns; ++j)
            EXPECT_NEAR (x[(size_t) j], (double) expected[(size_t) j], 1e-10) << "seed " << seed << " column " << j;
    }
}

TEST (LeastSquaresSolve, ConsistentSystemIsSolvedExactly)
{
    const auto a = randomMatrix (9u);
    BandGains truth{};
    // Known gains in steps of 0.5: -7 for column 0, 0 for column 14, 8 for column 30.
    for (int j = 0; j < bandSolveColumns; ++j)
        truth[(size_t) j] = 0.5 * j - 7.0;
    BandTargets b{};
    // With b built as A times the known gains the smallest residual is zero, and at full rank
    // those gains are the one solution.
    for (int r = 0; r < bandSolveRows; ++r)
        for (int j = 0; j < bandSolveColumns; ++j)
            b[(size_t) r] += a[(size_t) (j * bandSolveRows + r)] * truth[(size_t) j];
    const auto x = solveLeastSquaresBandGains (a, b);
    for (int j = 0; j < bandSolveColumns; ++j)
        EXPECT_NEAR (x[(size_t) j], truth[(size_t) j], 1e-11);
}

TEST (LeastSquaresSolve, DuplicateColumnFallsBeyondTheRank)
{
    // Column 20 repeats column 5: one of the two lies beyond the rank and gets exactly 0, the other
    // carries the gain that the reference gives the pair.
    auto a = randomMatrix (4u);
    for (int r = 0; r < bandSolveRows; ++r)
        a[(size_t) (20 * bandSolveRows + r)] = a[(size_t) (5 * bandSolveRows + r)];
    const auto b = randomTargets (44u);

    const auto x = solveLeastSquaresBandGains (a, b);
    // Compared with exactly 0, not a tolerance: a column beyond the rank is given no gain at all.
    EXPECT_TRUE (x[5] == 0.0 || x[20] == 0.0);

    auto columns = allColumns();
    // With both copies present A^T A would be singular and the elimination would divide by a pivot
    // near zero.
    columns.erase (columns.begin() + 20);
    const auto expected = referenceSolve (a, b, columns);
    for (int j = 0; j < bandSolveColumns; ++j)
    {
        // Which twin carries the gain is left open, so their sum is compared with the reference
        // for column 5 and column 20 counts as 0.
        const double value = j == 5 ? x[5] + x[20] : (j == 20 ? 0.0 : x[(size_t) j]);
        EXPECT_NEAR (value, (double) expected[(size_t) j], 1e-9) << "column " << j;
    }
}

TEST (LeastSquaresSolve, EqualNormsPivotTheLowerColumnFirst)
{
    // Two orthogonal columns of equal norm, the rest zero: the first pivot is column 3, so the
    // reflector of step 0 acts on it, and both gains are still exact.
    BandMatrix a{};
    // Column 3 acts on row 0 alone and column 9 on row 1 alone, so the gains are simply 4 / 2 = 2
    // and -6 / 2 = -3.
    a[(size_t) (3 * bandSolveRows + 0)] = 2.0;
    a[(size_t) (9 * bandSolveRows + 1)] = 2.0;
    BandTargets b{};
    b[0] = 4.0;
    b[1] = -6.0;
    const auto x = solveLeastSquaresBandGains (a, b);
    EXPECT_DOUBLE_EQ (x[3], 2.0);
    EXPECT_DOUBLE_EQ (x[9], -3.0);
    for (int j = 0; j < bandSolveColumns; ++j)
        if (j != 3 && j != 9)
            EXPECT_EQ (x[(size_t) j], 0.0);
}

TEST (LeastSquaresSolve, ZeroColumnsGiveZeroGains)
{
    auto a = randomMatrix (5u);
    // Column 0 is in place when the solve begins, column 30 lies further in; neither may lead to a
    // division by its zero norm.
    for (int j : { 0, 30 })
        for (int r = 0; r < bandSolveRows; ++r)
            a[(size_t) (j * bandSolveRows + r)] = 0.0;
    const auto x = solveLeastSquaresBandGains (a, randomTargets (55u));
    EXPECT_EQ (x[0], 0.0);
    EXPECT_EQ (x[30], 0.0);
    for (double v : x)
        EXPECT_TRUE (std::isfinite (v));
}

TEST (LeastSquaresSolve, HypotSafeCases)
{
    struct Case
    {
        double a, b, expected;
    };
    // Signs must not matter, and two zeros must give 0 rather than 0 / 0. Squaring 1e300 would
    // overflow and squaring 1e-300 would vanish.
    const Case cases[] = {
        { 3.0, 4.0, 5.0 },
        { -4.0, 3.0, 5.0 },
        { 0.0, 0.0, 0.0 },
        { 2.5, -2.5, 2.5 * 1.4142135623730951 },
        { 1e300, 1e300, 1e300 * 1.4142135623730951 },
        { 1e-300, 0.0, 1e-300 },
    };
    for (const auto& c : cases)
        EXPECT_DOUBLE_EQ (hypotSafe (c.a, c.b), c.expected) << c.a << ", " << c.b;
}

TEST (LeastSquaresSolve, ScaledNormNeitherOverflowsNorUnderflows)
{
    // The plain squares would be near 1e601, beyond a double.
    const double big[] = { 3e300, 4e300 };
    EXPECT_DOUBLE_EQ (scaledNorm2 (2, big, 0), 5e300);
    // Here the plain squares would round to 0 and the norm with them.
    const double small[] = { 3e-300, 4e-300 };
    EXPECT_DOUBLE_EQ (scaledNorm2 (2, small, 0), 5e-300);
    const double values[] = { 9.0, -2.0, 3.0, 6.0 };
    // The last argument is the start index: it skips the 9, leaving sqrt (4 + 9 + 36) = 7.
    EXPECT_DOUBLE_EQ (scaledNorm2 (3, values, 1), 7.0);
    EXPECT_EQ (scaledNorm2 (1, values, 1), 2.0);
    // A count of zero gives norm 0.
    EXPECT_EQ (scaledNorm2 (0, values, 0), 0.0);
}
