// The design transforms against a naive long-double DFT, for radix-2 and Bluestein lengths.

#include "dsp/posteq/SpectralTransforms.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <random>
#include <vector>

using namespace posteq;

namespace
{
// Compares the transforms with a direct sum in long double, which is slow but simple enough to
// serve as the reference. Seeded random signals go through the forward and inverse routines, and
// selected bins are checked against naiveBin with a tolerance that grows with the length. The
// later tests cover padding, cutting, symmetry and the smallest lengths. The transforms work in a
// SpectralWorkArea that the caller provides, and one area serves many calls.
struct LongComplex
{
    long double re = 0, im = 0;
};

// Exact DFT bin of x (zero-padded or cut to n); sign -1 forward, +1 inverse (unscaled).
LongComplex naiveBin (const std::vector<double>& x, int n, int k, int sign)
{
    const long double twoPi = 6.283185307179586476925286766559L;
    LongComplex sum;
    const int used = std::min ((int) x.size(), n);
    for (int i = 0; i < used; ++i)
    {
        // Reducing the product modulo n keeps the angle within one turn, where sine and cosine
        // lose no precision to a large argument. The product needs 64 bits: at n = 65536 it
        // reaches about 4.3e9, more than a 32-bit int holds.
        const long long phase = ((long long) k * i) % n;
        const long double angle = twoPi * (long double) phase / (long double) n;
        sum.re += (long double) x[(size_t) i] * std::cos (angle);
        sum.im += (long double) sign * (long double) x[(size_t) i] * std::sin (angle);
    }
    return sum;
}

std::vector<double> randomSignal (int length, unsigned seed)
{
    std::mt19937 rng (seed);
    std::uniform_real_distribution<double> dist (-1.0, 1.0);
    std::vector<double> x ((size_t) length);
    for (auto& v : x)
        v = dist (rng);
    return x;
}

// Bins to compare: all of them for small lengths, a spread (edges, middle, random) for large ones.
std::vector<int> binsToCheck (int n)
{
    std::vector<int> bins;
    // A full comparison costs n * n steps, so it is kept to lengths of up to 2048. Above that, 20
    // bins are checked at n steps each.
    if (n <= 2048)
    {
        for (int k = 0; k < n; ++k)
            bins.push_back (k);
        return bins;
    }
    for (int k : { 0, 1, 2, 3, n / 4, n / 2 - 1, n / 2, n / 2 + 1, n - 2, n - 1 })
        bins.push_back (k);
    // Seeding with n picks the same bins for a given length on each run. A bin that comes up twice
    // is merely checked twice.
    std::mt19937 rng ((unsigned) n);
    for (int i = 0; i < 10; ++i)
        bins.push_back ((int) (rng() % (unsigned) n));
    return bins;
}

// The work area is static and so shared by the whole suite. Each length therefore starts with
// whatever the previous one left there, and a transform that relied on a fresh area would fail.
class SpectralTransformSizes : public ::testing::TestWithParam<int>
{
protected:
    static SpectralWorkArea& work()
    {
        static auto area = std::make_unique<SpectralWorkArea>();
        return *area;
    }
};

TEST_P (SpectralTransformSizes, ForwardAndInverseMatchNaiveDft)
{
    const int n = GetParam();
    const auto x = randomSignal (n, 7u);
    std::vector<Cplx> forward ((size_t) n), inverse ((size_t) n);
    forwardFftOfRealVector (x.data(), n, n, work(), forward.data());
    inverseFftOfRealVector (x.data(), n, n, work(), inverse.data());

    // Rounding grows with log n; the sums themselves are of order sqrt(n).
    const double tolerance = 1e-13 * std::sqrt ((double) n) * std::log2 ((double) n + 1.0) * 4.0;
    for (int k : binsToCheck (n))
    {
        const auto f = naiveBin (x, n, k, -1);
        const auto i = naiveBin (x, n, k, +1);
        // The forward transform is unscaled, so it is compared with the plain sum.
        ASSERT_NEAR (forward[(size_t) k].re, (double) f.re, tolerance) << "n=" << n << " k=" << k;
        ASSERT_NEAR (forward[(size_t) k].im, (double) f.im, tolerance) << "n=" << n << " k=" << k;
        // The inverse includes the factor 1 / n, so both the reference and the tolerance are
        // divided by n. At n = 4096 the tolerance is about 3e-10 before that division.
        ASSERT_NEAR (inverse[(size_t) k].re, (double) (i.re / n), tolerance / n) << "n=" << n << " k=" << k;
        ASSERT_NEAR (inverse[(size_t) k].im, (double) (i.im / n), tolerance / n) << "n=" << n << " k=" << k;
    }
}

TEST_P (SpectralTransformSizes, ComplexInverseUndoesForward)
{
    const int n = GetParam();
    const auto x = randomSignal (n, 11u);
    std::vector<Cplx> spectrum ((size_t) n), back ((size_t) n);
    forwardFftOfRealVector (x.data(), n, n, work(), spectrum.data());
    inverseFftOfComplexVector (spectrum.data(), n, work(), back.data());
    for (int i = 0; i < n; ++i)
    {
        // No scaling is applied here: the complex inverse must bring in the 1 / n itself to return
        // the original samples. The imaginary part has to vanish because the input was real.
        ASSERT_NEAR (back[(size_t) i].re, x[(size_t) i], 1e-12) << "n=" << n << " i=" << i;
        ASSERT_NEAR (back[(size_t) i].im, 0.0, 1e-12) << "n=" << n << " i=" << i;
    }
}

// Powers of two take the radix-2 path, every other even length the half-length Bluestein path
// (6000: convolution length 16384; 65534: the largest, 131072).
INSTANTIATE_TEST_SUITE_P (EvenLengths, SpectralTransformSizes, ::testing::Values (2, 4, 6, 8, 10, 12, 14, 30, 64, 100, 126, 1000, 1024, 4096, 6000, 16384, 30000, 65534, 65536));

TEST (SpectralTransforms, ShortAndOddInputsAreZeroPadded)
{
    SpectralWorkArea work;
    // 8 is a power of two and 12 is not, so the padding is tested on both transform paths.
    for (int n : { 8, 12 })
    {
        for (int length : { 1, 3, 5 })
        {
            const auto x = randomSignal (length, (unsigned) (n + length));
            std::vector<Cplx> out ((size_t) n);
            forwardFftOfRealVector (x.data(), length, n, work, out.data());
            for (int k = 0; k < n; ++k)
            {
                // naiveBin stops at the end of x, which equals summing over a signal padded with
                // zeros.
                const auto expected = naiveBin (x, n, k, -1);
                EXPECT_NEAR (out[(size_t) k].re, (double) expected.re, 1e-13) << n << "/" << length << "/" << k;
                EXPECT_NEAR (out[(size_t) k].im, (double) expected.im, 1e-13) << n << "/" << length << "/" << k;
            }
        }
    }
}

TEST (SpectralTransforms, LongerInputIsCutToTheTransformLength)
{
    SpectralWorkArea work;
    const auto x = randomSignal (20, 3u);
    std::vector<Cplx> cut (16), reference (16);
    forwardFftOfRealVector (x.data(), 20, 16, work, cut.data());
    const std::vector<double> head (x.begin(), x.begin() + 16);
    // The last four of the 20 samples must have no effect. Both calls then do the same arithmetic,
    // so the results are compared exactly.
    forwardFftOfRealVector (head.data(), 16, 16, work, reference.data());
    for (int k = 0; k < 16; ++k)
    {
        EXPECT_EQ (cut[(size_t) k].re, reference[(size_t) k].re);
        EXPECT_EQ (cut[(size_t) k].im, reference[(size_t) k].im);
    }
}

TEST (SpectralTransforms, DegenerateTablesAndLengths)
{
    SpectralWorkArea work;
    // The entries for length 4 stand for the angles 0, pi / 2 and pi. The exact comparisons
    // matter: std::cos of the double nearest pi / 2 gives about 6e-17 and not 0, so evaluating
    // each angle directly would fail.
    makeTwiddleTables (4, work.tables);
    EXPECT_EQ (work.tables.cosine[0], 1.0);
    EXPECT_EQ (work.tables.cosine[1], 0.0);
    EXPECT_EQ (work.tables.cosine[2], -1.0);
    EXPECT_EQ (work.tables.inverseSine[0], 0.0);
    EXPECT_EQ (work.tables.inverseSine[1], 1.0);
    EXPECT_EQ (work.tables.inverseSine[2], 0.0);

    makeTwiddleTables (2, work.tables);
    EXPECT_EQ (work.tables.cosine[0], 1.0);
    EXPECT_EQ (work.tables.inverseSine[0], 0.0);

    const double single = 0.75;
    Cplx out{};
    // A transform of length 1 returns its input, since the scale 1 / n is 1.
    inverseFftOfRealVector (&single, 1, 1, work, &out);
    EXPECT_EQ (out.re, 0.75);
    EXPECT_EQ (out.im, 0.0);

    // The arguments have the form 2 * n - 1, with 11999 = 2 * 6000 - 1 and 131067 from the largest
    // length that is not a power of two. The result is the first power of two that is large
    // enough.
    EXPECT_EQ (nextPowerOfTwo (11999), 16384);
    EXPECT_EQ (nextPowerOfTwo (2 * 65534 - 1), 131072);
}

TEST (SpectralTransforms, EvenSymmetricInputHasARealInverse)
{
    SpectralWorkArea work;
    for (int n : { 4096, 6000 })
    {
        auto x = randomSignal (n, 5u);
        // Mirrors the first half onto the second. Entries 0 and n / 2 are their own mirror images
        // and keep their values. A real signal with this symmetry has a real transform, so the
        // imaginary parts may hold rounding noise at most.
        for (int k = 1; k < n / 2; ++k)
            x[(size_t) (n - k)] = x[(size_t) k];
        std::vector<Cplx> out ((size_t) n);
        inverseFftOfRealVector (x.data(), n, n, work, out.data());
        for (const auto& v : out)
            ASSERT_NEAR (v.im, 0.0, 1e-15);
    }
}

TEST (SpectralTransforms, MultiplyByRealPartBroadcastsSingleValues)
{
    const std::vector<double> window{ 2.0, 3.0, 4.0 };
    // The imaginary parts are set to 9 so that any use of them would show in the products.
    const std::vector<Cplx> spectrum{ { 1.0, 9.0 }, { 5.0, 9.0 }, { -1.0, 9.0 } };
    std::vector<double> y (3);
    EXPECT_EQ (multiplyByRealPart (window.data(), 3, spectrum.data(), 3, y.data()), 3);
    EXPECT_EQ (y, (std::vector<double>{ 2.0, 15.0, -4.0 }));

    const double single = 0.5;
    // A single value on either side is applied to all elements of the other, and the returned
    // count is the longer length. Here 0.5 scales the real parts 1, 5 and -1.
    EXPECT_EQ (multiplyByRealPart (&single, 1, spectrum.data(), 3, y.data()), 3);
    EXPECT_EQ (y, (std::vector<double>{ 0.5, 2.5, -0.5 }));

    // With a spectrum length of 1 just the first entry counts; its real part is 1, so the window
    // comes back unchanged.
    EXPECT_EQ (multiplyByRealPart (window.data(), 3, spectrum.data(), 1, y.data()), 3);
    EXPECT_EQ (y, (std::vector<double>{ 2.0, 3.0, 4.0 }));
}

} // namespace
