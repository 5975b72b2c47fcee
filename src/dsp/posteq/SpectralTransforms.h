#pragma once

// Exact discrete Fourier transforms for the correction-EQ filter design: radix-2 for power-of-two
// lengths, Bluestein's chirp-z for every other length. Design worker thread only; every function
// works on caller-owned buffers, keeps no state and allocates nothing.
//
// Forward: X[k] = sum x[n] e^(-2 pi i k n / N). Inverse: y[n] = (1/N) sum X[k] e^(+2 pi i k n / N).

#include <cstddef>
#include <memory>

namespace posteq
{
/** A complex value; trivial, so scratch arrays of it are left uninitialised (write Cplx {} for 0). */
struct Cplx
{
    double re;
    double im;
};

/** Largest transform length of the design (the longest FIR). */
static constexpr int maxTransformLength = 65536;
/** Largest Bluestein convolution length: the smallest power of two >= 2 * 65535 - 1. */
static constexpr int maxConvolutionLength = 131072;

/** Uninitialised scratch storage of a fixed size (every kernel writes before it reads). */
template <typename T>
class ScratchArray
{
public:
    explicit ScratchArray (size_t size)
        : storage (std::make_unique_for_overwrite<T[]> (size))
        , count (size)
    {
    }
    T* data() noexcept { return storage.get(); }
    const T* data() const noexcept { return storage.get(); }
    T& operator[] (size_t i) noexcept { return storage[i]; }
    const T& operator[] (size_t i) const noexcept { return storage[i]; }
    size_t size() const noexcept { return count; }

private:
    std::unique_ptr<T[]> storage;
    size_t count;
};

/** Twiddle tables of one power-of-two (or multiple-of-four) length M: cos and the signed sines,
    M/2 + 1 entries each (a single entry for M <= 2). */
struct TwiddleTables
{
    explicit TwiddleTables (int maxLength);

    ScratchArray<double> cosine, forwardSine, inverseSine;
    int length = 0;
};

/** Every buffer the transforms of up to maxLength points need, reserved once by the caller (one
    per design request, sized for its length) and reused by every transform inside it. */
struct SpectralWorkArea
{
    explicit SpectralWorkArea (int maxLength = maxTransformLength);

    /** Convolution length of the largest transform this area serves. */
    static int convolutionLengthFor (int maxLength) noexcept;

    int capacity;
    TwiddleTables tables;        // for the transform (radix-2) or the convolution (Bluestein)
    TwiddleTables recombination; // length 2N tables of the half-length Bluestein step
    ScratchArray<Cplx> chirp;    // up to 2N - 1 entries
    ScratchArray<Cplx> bufferA, bufferB;
};

bool isPowerOfTwo (int n) noexcept;
/** Smallest power of two >= n (1 for n <= 1). */
int nextPowerOfTwo (int n) noexcept;

/** Builds C and both sine tables for length M (M a multiple of four, or M <= 2). */
void makeTwiddleTables (int length, TwiddleTables& tables) noexcept;
/** The length-2N tables that untangle a half-length Bluestein result. */
void makeRecombinationTables (int n, TwiddleTables& tables) noexcept;

/** Bluestein chirp for P points, 2P - 1 entries; the inverse form is e^(-i pi k^2 / P) about the
    centre, the forward form its conjugate. */
void makeChirp (int p, bool inverse, Cplx* chirp) noexcept;

/** M-point complex radix-2 transform of in[0 .. min(L, M)) (zero padded) into out. The direction
    is that of the sine table; tableStride > 1 reads tables built for a multiple of M. */
void complexFftRadix2 (const Cplx* in, int inLength, int m, const double* cosine, const double* sine, int tableStride, Cplx* out) noexcept;
void complexFftRadix2InPlace (Cplx* data, int m, const double* cosine, const double* sine, int tableStride) noexcept;
/** Inverse complex transform, scaled by 1/M. */
void complexIfftRadix2 (const Cplx* in, int inLength, int m, const TwiddleTables& tables, Cplx* out) noexcept;

/** Unscaled N-point transform of real x (length L), N a power of two >= 2, tables built for N.
    The direction is that of the sine table passed. */
void realFftRadix2 (const double* x, int inLength, int n, const double* cosine, const double* sine, Cplx* halfScratch, Cplx* out) noexcept;

/** Real-input transforms of even N that is not a power of two (half-length Bluestein form).
    m is the convolution length (smallest power of two >= 2N - 1), tables are built for m, the chirp
    for P = N/2 in the matching direction. The forward transform is unscaled, the inverse scaled 1/N. */
void realFftBluestein (const double* x, int inLength, int n, int m, const Cplx* chirp, const TwiddleTables& convolutionTables, const TwiddleTables& recombination, Cplx* scratchA, Cplx* scratchB, Cplx* out) noexcept;
void realIfftBluestein (const double* x, int inLength, int n, int m, const Cplx* chirp, const TwiddleTables& convolutionTables, const TwiddleTables& recombination, Cplx* scratchA, Cplx* scratchB, Cplx* out) noexcept;

/** Inverse transform of real x zero-padded or cut to N, scaled by 1/N; builds its own tables in the
    work area. N = 0 writes nothing. */
void inverseFftOfRealVector (const double* x, int inLength, int n, SpectralWorkArea& work, Cplx* out) noexcept;
/** Unscaled forward transform of real x, the same choice of method. */
void forwardFftOfRealVector (const double* x, int inLength, int n, SpectralWorkArea& work, Cplx* out) noexcept;
/** Inverse transform of a complex sequence of length N >= 1, scaled by 1/N. */
void inverseFftOfComplexVector (const Cplx* x, int n, SpectralWorkArea& work, Cplx* out) noexcept;

/** y[j] = w[j * sw] * Re(X[j * sx]); returns the output length (nw when nw > 1, else nX). */
int multiplyByRealPart (const double* w, int nw, const Cplx* spectrum, int nX, double* y) noexcept;
} // namespace posteq
