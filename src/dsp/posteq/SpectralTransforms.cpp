/*
 * Computes discrete Fourier transforms of real and complex sequences, choosing the method by
 * length: powers of two run through radix-2 butterflies, other lengths become a convolution with a
 * chirp that itself runs on those butterflies. Real input of even length is packed two samples to
 * a complex value, transformed at half length and untangled into the full spectrum. The entry
 * points near the end rebuild the tables and chirp they need inside the caller's work area, so one
 * area serves one transform at a time. Direction is carried by the sine table and the chirp's sign
 * rather than by separate kernels.
 */
#include "dsp/posteq/SpectralTransforms.h"

#include <juce_core/juce_core.h>

#include <algorithm>
#include <cmath>

namespace posteq
{
namespace
{
    constexpr double twoPi = 6.283185307179586;
    constexpr double pi = 3.141592653589793;

    Cplx mul (Cplx a, Cplx b) noexcept { return { a.re * b.re - a.im * b.im, a.re * b.im + a.im * b.re }; }
    Cplx conj (Cplx a) noexcept { return { a.re, -a.im }; }

    // Divides (or halves) a component only when it is not zero, so that results never carry -0.
    double divideNonZero (double v, double d) noexcept { return juce::exactlyEqual (v, 0.0) ? 0.0 : v / d; }
    double halveNonZero (double v) noexcept { return juce::exactlyEqual (v, 0.0) ? 0.0 : v * 0.5; }

    // Writes in[0 .. count) to out in bit-reversed order for an m-point transform; an incrementally
    // reversed counter avoids a per-index bit loop.
    template <typename Source>
    void placeBitReversed (int count, int m, Cplx* out, Source source) noexcept
    {
        // Clearing all m slots first supplies the zero padding, since the loop fills only count of
        // them; out must therefore not overlap what source reads.
        std::fill (out, out + m, Cplx{});
        int j = 0;
        for (int i = 0; i < count; ++i)
        {
            out[j] = source (i);
            // Adds one to j with the carry running from the top bit downwards. For m = 8, j takes
            // the values 0, 4, 2, 6, 1, 5, 3, 7.
            int bit = m >> 1;
            while (bit > 0 && (j & bit) != 0)
            {
                j ^= bit;
                bit >>= 1;
            }
            j |= bit;
        }
    }

    // Decimation-in-time butterflies over data already in bit-reversed order.
    void butterflyStages (Cplx* data, int m, const double* cosine, const double* sine, int tableStride) noexcept
    {
        // The first stage has only the twiddle 1 and needs no multiplication; a one-point
        // transform has no pair and passes through unchanged.
        for (int i = 0; i + 1 < m; i += 2)
        {
            const auto a = data[i];
            const auto b = data[i + 1];
            data[i] = { a.re + b.re, a.im + b.im };
            data[i + 1] = { a.re - b.re, a.im - b.im };
        }

        for (int half = 2; half < m; half <<= 1)
        {
            // The tables cover m * tableStride points, so a group of 2 * half points steps through
            // them by this stride. With m = 8, tableStride = 2 and half = 2 the stride is 4, and j
            // = 1 reads entry 4 of a 16-point turn, a quarter of it.
            const int stride = (m / (2 * half)) * tableStride;
            for (int group = 0; group < m; group += 2 * half)
            {
                auto* upper = data + group;
                auto* lower = upper + half;
                {
                    const auto t = lower[0];
                    lower[0] = { upper[0].re - t.re, upper[0].im - t.im };
                    upper[0] = { upper[0].re + t.re, upper[0].im + t.im };
                }
                for (int j = 1; j < half; ++j)
                {
                    const Cplx w{ cosine[j * stride], sine[j * stride] };
                    const auto t = mul (w, lower[j]);
                    lower[j] = { upper[j].re - t.re, upper[j].im - t.im };
                    upper[j] = { upper[j].re + t.re, upper[j].im + t.im };
                }
            }
        }
    }

    void scaleAll (Cplx* data, int count, double factor) noexcept
    {
        for (int i = 0; i < count; ++i)
            data[i] = { data[i].re * factor, data[i].im * factor };
    }

    // Packs real samples pairwise as complex values (x[2m] + i x[2m+1]); an odd input shorter than
    // the transform puts its last sample in the real part of the last packed value.
    Cplx packedPair (const double* x, int inLength, int n, int index) noexcept
    {
        // index must stay below packedCount, which guarantees that x[2 * index] exists in the
        // fallback.
        const int used = std::min (inLength, n);
        if (2 * index + 1 < used)
            return { x[2 * index], x[2 * index + 1] };
        return { x[2 * index], 0.0 };
    }

    // With n = 8 and five samples this gives 3: (x0, x1), (x2, x3), (x4, 0). Samples past n are
    // ignored and empty input gives 0, leaving only the zero fill.
    int packedCount (int inLength, int n) noexcept
    {
        const int used = std::min (inLength, n);
        return (used % 2 != 0 && inLength < n) ? (used + 1) / 2 : used / 2;
    }

    // Splits the half-length transform Z of the packed sequence into the full spectrum of the real
    // input. W^k is read at index k * tableStride of the given tables.
    void untangleHalfLengthSpectrum (const Cplx* z, int half, const double* cosine, const double* sine, int tableStride, Cplx* out) noexcept
    {
        for (int k = 0; k < half; ++k)
        {
            // k = 0 is its own mirror; without the modulo it would read z[half], one past the
            // half-length result.
            const int mirrored = (half - k) % half;
            const double c = cosine[k * tableStride];
            const double s = sine[k * tableStride];
            // With W = c + i s, the even samples contribute (zk + zm) / 2 and the odd ones (zk -
            // zm) / (2i), so X[k] = (zk (1 - iW) + zm (1 + iW)) / 2; a and b are those two
            // factors. W changes sign at half + k, which merely swaps them.
            const Cplx a{ 1.0 + s, -c };
            const Cplx b{ 1.0 - s, c };
            const auto zk = z[k];
            const auto zm = conj (z[mirrored]);
            const auto p = mul (zk, a);
            const auto q = mul (zm, b);
            const auto r = mul (zk, b);
            const auto t = mul (zm, a);
            // out must not be the same buffer as z, because z[k] is needed again when the loop
            // reaches half - k.
            out[k] = { 0.5 * (p.re + q.re), 0.5 * (p.im + q.im) };
            out[half + k] = { 0.5 * (r.re + t.re), 0.5 * (r.im + t.im) };
        }
    }

    // Circular convolution of data (m points, in place) with the chirp zero-padded to m, through
    // forward transforms, a product and an inverse scaled by 1/m. chirpScratch receives the chirp's
    // spectrum; tableStride reads tables built for a multiple of m.
    void convolveWithChirp (Cplx* data, Cplx* chirpScratch, const Cplx* chirp, int chirpLength, int m, const TwiddleTables& tables, int tableStride) noexcept
    {
        // m must be at least chirpLength = 2P - 1. Wrap-around then reaches only entries below P -
        // 1, and the callers read from P - 1 on. For P = 15 and m = 32, linear indices 32 to 42
        // fold onto 0 to 10, while entries 14 to 28 are read.
        std::fill (chirpScratch, chirpScratch + m, Cplx{});
        std::copy (chirp, chirp + chirpLength, chirpScratch);
        const auto* c = tables.cosine.data();
        complexFftRadix2InPlace (data, m, c, tables.forwardSine.data(), tableStride);
        complexFftRadix2InPlace (chirpScratch, m, c, tables.forwardSine.data(), tableStride);
        for (int i = 0; i < m; ++i)
            data[i] = mul (data[i], chirpScratch[i]);
        // Both sine tables are used whatever the direction of the outer transform, which the chirp
        // already carries.
        complexFftRadix2InPlace (data, m, c, tables.inverseSine.data(), tableStride);
        scaleAll (data, m, 1.0 / (double) m);
    }

    // Half-length Bluestein transform of a real input of even length n (see the header).
    void bluesteinHalfLength (const double* x, int inLength, int n, int m, const Cplx* chirp, const TwiddleTables& convolutionTables, const TwiddleTables& recombination, bool inverse, Cplx* z, Cplx* chirpSpectrum, Cplx* out) noexcept
    {
        const int half = n / 2;
        // For even n, m is at least 2n, so half of it still holds the chirp: n = 6 gives m = 16, a
        // convolution of 8 points and a chirp of 5.
        const int convolution = m / 2;
        const auto& sine = inverse ? recombination.inverseSine : recombination.forwardSine;

        std::fill (z, z + convolution, Cplx{});
        const int count = packedCount (inLength, n);
        // Bluestein rewrites the product ik as (i^2 + k^2 - (k - i)^2) / 2. The i^2 factor is
        // applied here, the (k - i)^2 factor is the convolution, and the k^2 factor follows it.
        // half - 1 is the chirp's centre, where the exponent is 0.
        for (int i = 0; i < count; ++i)
            z[i] = mul (packedPair (x, inLength, n, i), conj (chirp[half - 1 + i]));

        // The stride is 2 because convolutionTables were built for m, twice this convolution's
        // length.
        convolveWithChirp (z, chirpSpectrum, chirp, 2 * half - 1, convolution, convolutionTables, 2);

        // Reuse the chirp spectrum buffer for the half-length result Z.
        auto* spectrum = chirpSpectrum;
        for (int k = 0; k < half; ++k)
        {
            auto v = mul (conj (chirp[half - 1 + k]), z[half - 1 + k]);
            // The 1/n scaling is split into 1/half here and 1/2 after untangling; n = 6 divides by
            // 3, then by 2.
            if (inverse)
                v = { divideNonZero (v.re, (double) half), divideNonZero (v.im, (double) half) };
            spectrum[k] = v;
        }

        // The recombination tables have length 2n, so a stride of 2 reads W^k of the n-point
        // spectrum.
        untangleHalfLengthSpectrum (spectrum, half, recombination.cosine.data(), sine.data(), 2, out);

        if (inverse)
            for (int k = 0; k < n; ++k)
                out[k] = { halveNonZero (out[k].re), halveNonZero (out[k].im) };
    }

    // General Bluestein inverse transform of a complex input (odd lengths, and the complex inverse
    // of the minimum-phase design), scaled by 1/n. The chirp is the inverse form for P = n.
    template <typename Source>
    void bluesteinInverseFull (Source source, int count, int n, int m, const Cplx* chirp, const TwiddleTables& tables, Cplx* a, Cplx* b, Cplx* out) noexcept
    {
        std::fill (a, a + m, Cplx{});
        for (int k = 0; k < std::min (count, n); ++k)
            a[k] = mul (source (k), conj (chirp[n - 1 + k]));

        convolveWithChirp (a, b, chirp, 2 * n - 1, m, tables, 1);

        for (int k = 0; k < n; ++k)
        {
            const auto v = mul (conj (chirp[n - 1 + k]), a[n - 1 + k]);
            out[k] = { divideNonZero (v.re, (double) n), divideNonZero (v.im, (double) n) };
        }
    }
} // namespace

// Reserves room for the longest length; the entries stay unset and length stays 0 until
// makeTwiddleTables fills them.
TwiddleTables::TwiddleTables (int maxLength)
    : cosine ((size_t) maxLength / 2 + 1)
    , forwardSine ((size_t) maxLength / 2 + 1)
    , inverseSine ((size_t) maxLength / 2 + 1)
{
}

int SpectralWorkArea::convolutionLengthFor (int maxLength) noexcept
{
    // Any length up to maxLength that is not a power of two convolves at up to this length; pages
    // that a power-of-two design never touches cost nothing, the storage is left uninitialised.
    return std::max (2, nextPowerOfTwo (2 * maxLength - 1));
}

// capacity is declared first in the struct, so it is set before the other members size themselves
// from it. The largest odd n needs 2n - 1 chirp entries, which 2 * capacity covers.
SpectralWorkArea::SpectralWorkArea (int maxLength)
    : capacity (std::max (maxLength, 2))
    , tables (convolutionLengthFor (capacity))
    , recombination (2 * capacity)
    , chirp ((size_t) (2 * capacity))
    , bufferA ((size_t) convolutionLengthFor (capacity))
    , bufferB ((size_t) convolutionLengthFor (capacity))
{
}

bool isPowerOfTwo (int n) noexcept
{
    // n & (n - 1) clears the lowest set bit, so only a single-bit n leaves zero: 12 & 11 leaves 8.
    // The n > 0 test keeps out 0, which would otherwise pass.
    return n > 0 && (n & (n - 1)) == 0;
}

// An exact power is returned unchanged: 16 gives 16, and so does 11. n may be at most 2^30, the
// largest power of two an int holds.
int nextPowerOfTwo (int n) noexcept
{
    int m = 1;
    while (m < n)
        m <<= 1;
    return m;
}

void makeTwiddleTables (int length, TwiddleTables& tables) noexcept
{
    tables.length = length;
    auto* c = tables.cosine.data();
    auto* sf = tables.forwardSine.data();
    auto* si = tables.inverseSine.data();

    if (length <= 2)
    {
        c[0] = 1.0;
        sf[0] = si[0] = 0.0;
        return;
    }

    // The quarter-wave table goes into the first q + 1 cosine entries (C[k] = Q[k] there); the
    // rest of every table is mirrored from it.
    const int q = length / 4;
    const int eighth = length / 8;
    const double step = twoPi / (double) length;
    c[0] = 1.0;
    // Switching to the sine of the complement past an eighth of a turn keeps every argument within
    // pi / 4. For length 16, k = 3 takes sin (1 * step).
    for (int k = 1; k <= eighth; ++k)
        c[k] = std::cos ((double) k * step);
    for (int k = eighth + 1; k < q; ++k)
        c[k] = std::sin ((double) (q - k) * step);
    c[q] = 0.0;

    sf[0] = si[0] = 0.0;
    // The sine of k steps equals the cosine of q - k steps, so the sine tables need no further
    // library calls.
    for (int k = 1; k <= q; ++k)
    {
        si[k] = c[q - k];
        sf[k] = -c[q - k];
    }
    // Both mirrors read only cosine entries 0 to q, which are final by now. For length 12, c[4] =
    // -c[2].
    for (int k = q + 1; k <= 2 * q; ++k)
    {
        c[k] = -c[2 * q - k];
        si[k] = c[k - q];
        sf[k] = -c[k - q];
    }
}

void makeRecombinationTables (int n, TwiddleTables& tables) noexcept
{
    // An even n need not be a multiple of four, but 2n is, as the quarter-wave construction
    // requires; n = 6 gives 12.
    makeTwiddleTables (2 * n, tables);
}

void makeChirp (int p, bool inverse, Cplx* chirp) noexcept
{
    const double sign = inverse ? -1.0 : 1.0;
    chirp[p - 1] = { 1.0, 0.0 };
    long long r = 0;
    const long long wrap = 2LL * p;
    for (int k = 1; k < p; ++k)
    {
        // r is k^2 modulo 2p, advanced by k^2 - (k - 1)^2 = 2k - 1. The chirp repeats every 2p,
        // and the reduction keeps the angle below 2 pi. The step is smaller than 2p, so one
        // subtraction is enough. For p = 5, r runs 1, 4, 9, 6.
        r += 2LL * k - 1;
        if (r >= wrap)
            r -= wrap;
        const double angle = (double) r * pi / (double) p;
        const Cplx w{ std::cos (angle), sign * std::sin (angle) };
        chirp[p - 1 - k] = w;
        chirp[p - 1 + k] = w;
    }
}

void complexFftRadix2InPlace (Cplx* data, int m, const double* cosine, const double* sine, int tableStride) noexcept
{
    for (int i = 0, j = 0; i < m; ++i)
    {
        // j is i with its bits reversed. Swapping only when i < j exchanges each pair once; a
        // second swap at the mirrored index would undo it.
        if (i < j)
            std::swap (data[i], data[j]);
        int bit = m >> 1;
        while (bit > 0 && (j & bit) != 0)
        {
            j ^= bit;
            bit >>= 1;
        }
        j |= bit;
    }
    butterflyStages (data, m, cosine, sine, tableStride);
}

// in and out must be separate buffers, because out is cleared before in is read.
void complexFftRadix2 (const Cplx* in, int inLength, int m, const double* cosine, const double* sine, int tableStride, Cplx* out) noexcept
{
    placeBitReversed (std::min (inLength, m), m, out, [in] (int i)
                      { return in[i]; });
    butterflyStages (out, m, cosine, sine, tableStride);
}

// Reads the tables with stride 1, so they must have been built for exactly m.
void complexIfftRadix2 (const Cplx* in, int inLength, int m, const TwiddleTables& tables, Cplx* out) noexcept
{
    complexFftRadix2 (in, inLength, m, tables.cosine.data(), tables.inverseSine.data(), 1, out);
    scaleAll (out, m, 1.0 / (double) m);
}

void realFftRadix2 (const double* x, int inLength, int n, const double* cosine, const double* sine, Cplx* halfScratch, Cplx* out) noexcept
{
    const int half = n / 2;
    placeBitReversed (packedCount (inLength, n), half, halfScratch, [=] (int i)
                      { return packedPair (x, inLength, n, i); });
    // The packed transform has n / 2 points but the tables are for n, hence stride 2 here and
    // stride 1 for untangling.
    butterflyStages (halfScratch, half, cosine, sine, 2);
    untangleHalfLengthSpectrum (halfScratch, half, cosine, sine, 1, out);
}

void realFftBluestein (const double* x, int inLength, int n, int m, const Cplx* chirp, const TwiddleTables& convolutionTables, const TwiddleTables& recombination, Cplx* scratchA, Cplx* scratchB, Cplx* out) noexcept
{
    bluesteinHalfLength (x, inLength, n, m, chirp, convolutionTables, recombination, false, scratchA, scratchB, out);
}

void realIfftBluestein (const double* x, int inLength, int n, int m, const Cplx* chirp, const TwiddleTables& convolutionTables, const TwiddleTables& recombination, Cplx* scratchA, Cplx* scratchB, Cplx* out) noexcept
{
    bluesteinHalfLength (x, inLength, n, m, chirp, convolutionTables, recombination, true, scratchA, scratchB, out);
}

namespace
{
    void realTransform (const double* x, int inLength, int n, SpectralWorkArea& work, bool inverse, Cplx* out) noexcept
    {
        jassert (n <= work.capacity);
        if (n <= 0)
            return;

        // One point has no pair to pack, as n / 2 would be 0, and is its own transform in both
        // directions.
        if (n == 1)
        {
            out[0] = { inLength > 0 ? x[0] : 0.0, 0.0 };
            return;
        }

        if (isPowerOfTwo (n))
        {
            makeTwiddleTables (n, work.tables);
            const auto& sine = inverse ? work.tables.inverseSine : work.tables.forwardSine;
            realFftRadix2 (x, inLength, n, work.tables.cosine.data(), sine.data(), work.bufferA.data(), out);
            if (inverse)
                scaleAll (out, n, 1.0 / (double) n);
            return;
        }

        const int m = nextPowerOfTwo (2 * n - 1);
        makeTwiddleTables (m, work.tables);

        // An odd length cannot be packed in pairs, so it takes the full-length chirp. Both
        // directions use the inverse chirp, since the forward result is derived from the inverse
        // one.
        if (n % 2 != 0)
        {
            makeChirp (n, true, work.chirp.data());
            if (inverse)
            {
                bluesteinInverseFull ([x] (int k)
                                      { return Cplx{ x[k], 0.0 }; },
                                      inLength,
                                      n,
                                      m,
                                      work.chirp.data(),
                                      work.tables,
                                      work.bufferA.data(),
                                      work.bufferB.data(),
                                      out);
            }
            else
            {
                // Forward transform of a real input through the inverse: X[k] = N conj(IDFT(x))[k].
                bluesteinInverseFull ([x] (int k)
                                      { return Cplx{ x[k], 0.0 }; },
                                      inLength,
                                      n,
                                      m,
                                      work.chirp.data(),
                                      work.tables,
                                      work.bufferA.data(),
                                      work.bufferB.data(),
                                      out);
                // Multiplying by n undoes the 1/n scaling. Taking the conjugate gives the forward
                // transform only because x is real.
                for (int k = 0; k < n; ++k)
                    out[k] = { out[k].re * (double) n, -out[k].im * (double) n };
            }
            return;
        }

        // The direction must match in the chirp and in the recombination sine, so inverse is
        // passed to both.
        makeChirp (n / 2, inverse, work.chirp.data());
        makeRecombinationTables (n, work.recombination);
        bluesteinHalfLength (x, inLength, n, m, work.chirp.data(), work.tables, work.recombination, inverse, work.bufferA.data(), work.bufferB.data(), out);
    }
} // namespace

void inverseFftOfRealVector (const double* x, int inLength, int n, SpectralWorkArea& work, Cplx* out) noexcept
{
    realTransform (x, inLength, n, work, true, out);
}

void forwardFftOfRealVector (const double* x, int inLength, int n, SpectralWorkArea& work, Cplx* out) noexcept
{
    realTransform (x, inLength, n, work, false, out);
}

// Complex input rules out pairwise packing, so even lengths that are not a power of two also take
// the full-length chirp. x and out must not overlap, because the radix-2 path clears out first.
void inverseFftOfComplexVector (const Cplx* x, int n, SpectralWorkArea& work, Cplx* out) noexcept
{
    jassert (n <= work.capacity);
    if (n <= 0)
        return;

    if (isPowerOfTwo (n))
    {
        makeTwiddleTables (n, work.tables);
        complexIfftRadix2 (x, n, n, work.tables, out);
        return;
    }

    const int m = nextPowerOfTwo (2 * n - 1);
    makeTwiddleTables (m, work.tables);
    makeChirp (n, true, work.chirp.data());
    bluesteinInverseFull ([x] (int k)
                          { return x[k]; },
                          n,
                          n,
                          m,
                          work.chirp.data(),
                          work.tables,
                          work.bufferA.data(),
                          work.bufferB.data(),
                          out);
}

// A step of 0 repeats a single value along the output: nw = 1 scales the whole spectrum by w[0],
// and nX = 1 applies one real part to every window entry. With nw > 1 and nX other than 1,
// spectrum must hold at least nw values.
int multiplyByRealPart (const double* w, int nw, const Cplx* spectrum, int nX, double* y) noexcept
{
    const int length = nw > 1 ? nw : nX;
    const int windowStep = nw > 1 ? 1 : 0;
    const int spectrumStep = nX != 1 ? 1 : 0;
    for (int j = 0; j < length; ++j)
        y[j] = w[j * windowStep] * spectrum[j * spectrumStep].re;
    return length;
}
} // namespace posteq
