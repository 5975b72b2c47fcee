/*
 * Derives a single gain in dB for a pair of ear curves from the energy of their windowed FIR
 * responses. sosLevelOffsetDb drives the work: it fetches the Kaiser window, then takes each ear
 * from curve to magnitudes, through an inverse FFT, to a rotated and windowed response whose
 * squares are summed. The window values come from besselI0, which picks one of three numeric
 * methods by the size of its argument. The buffers belong to the caller's DesignWorkArea, and the
 * second ear overwrites the spectrum and transform output left by the first.
 */
#include "dsp/posteq/LevelNormalisation.h"

#include "dsp/posteq/LeastSquaresSolve.h"

#include <juce_core/juce_core.h>

#include <algorithm>
#include <cmath>
#include <limits>

namespace posteq
{
namespace
{
    constexpr double epsilon = 2.220446049250313e-16;
    constexpr double smallestNormal = 2.2250738585072014e-305;
    // Below this |x| the square of x / 2 underflows and the series is 1.
    constexpr double seriesSquareUnderflow = 4.7170688552396617e-153;
    constexpr double seriesLimit = 2.0;
    // Above it the asymptotic expansion is accurate to double precision (Amos's bound for order 0).
    constexpr double recurrenceLimit = 21.784271729432426;
    constexpr double overflowArgument = 700.9217936944459;
    constexpr int maxForwardSteps = 80;
    constexpr int maxAsymptoticTerms = 45;
    // 2^52 = 1 / epsilon: the relative truncation error Miller's start index must beat.
    constexpr double inverseEpsilon = 4503599627370496.0;
    // Starting value of the backward recurrence: small enough that it cannot overflow on the way down.
    constexpr double recurrenceSeed = 1.0020841800044864e-289;
    constexpr double inverseTwoPi = 0.15915494309189535;
    constexpr int sumBlock = 1024;
    constexpr int logFactorialTableSize = 100;

    // Sums q^k / (k!)^2 with q = (x / 2)^2, getting each term from the last by a factor q / k^2.
    // For x = 2, q is 1 and the terms run 1, 1, 0.25, 0.0278. The variable bound stays at twice
    // the current term and ends the loop once it falls to q * epsilon. The closing exponential is
    // a factor of 1, because logGamma (1.0) is 0.
    double powerSeries (double x) noexcept
    {
        const double ax = std::abs (x);
        if (juce::exactlyEqual (ax, 0.0) || ax < smallestNormal)
            return 1.0;
        const double half = x * 0.5;
        const double q = ax <= seriesSquareUnderflow ? 0.0 : half * half;
        double sum = 1.0;
        if (q < epsilon)
            return sum;
        double term = 1.0;
        double bound = 2.0;
        for (int k = 1; bound > q * epsilon; ++k)
        {
            const double inverseKSquared = 1.0 / ((double) k * (double) k);
            bound = bound * q * inverseKSquared;
            term = term * q * inverseKSquared;
            sum += term;
        }
        return sum * std::exp (-logGamma (1.0));
    }

    // Miller's algorithm: a forward test recurrence finds how far up to start, the backward
    // recurrence from there is normalised by the sum rule e^x = I0 + 2 sum I_k.
    double millerRecurrence (double x) noexcept
    {
        const double ax = std::abs (x);
        // start lies above ax, so a exceeds 1, the root below is real and rho is greater than 1,
        // which keeps both divisors of test positive. For x = 6, start is 7, a is 8 / 6 and test
        // is about 9.3e15.
        const double start = std::floor (ax) + 1.0;
        const double a = (start + 1.0) / ax;
        const double rho = a + std::sqrt (a * a - 1.0);
        const double rho2 = rho * rho;
        const double test = (rho2 + rho2) / ((rho2 - 1.0) * (rho - 1.0)) * inverseEpsilon;

        double previous = 0.0;
        double current = 1.0;
        double ck = start / x;
        const double step = 2.0 / x;
        double kappa = start;
        int steps = 0;
        bool converged = false;
        while (steps < maxForwardSteps)
        {
            ++steps;
            // The minus sign makes successive values alternate in sign while their sizes add up,
            // which is why the stop test takes the absolute value.
            const double next = previous - ck * current;
            previous = current;
            current = next;
            ck += step;
            if (std::abs (current) > test * kappa * kappa)
            {
                converged = true;
                break;
            }
            kappa += 1.0;
        }
        if (!converged)
            return 0.0;

        const int top = (int) std::floor (ax) + steps + 1;
        double above = 0.0;
        double p = recurrenceSeed;
        double sum = 0.0;
        for (int k = top; k >= 1; --k)
        {
            // On entry p is the unnormalised I_k, and the step turns it into I_(k-1). After the
            // loop p stands for I0 and sum for the orders from 1 to top. The seed scales both
            // alike, so it cancels in the quotient.
            sum += p;
            const double below = (2.0 * (double) k / x) * p + above;
            above = p;
            p = below;
        }
        return p * std::exp (x - logGamma (1.0)) / (p + 2.0 * sum);
    }
} // namespace

DesignWorkArea::DesignWorkArea (int maxLength)
    : spectral (maxLength)
    , spectrum ((size_t) spectral.capacity)
    , window ((size_t) spectral.capacity)
    , tailTaper ((size_t) spectral.capacity)
    , left ((size_t) spectral.capacity)
    , right ((size_t) spectral.capacity)
    , realA ((size_t) spectral.capacity)
    , realB ((size_t) spectral.capacity)
    , complexA ((size_t) spectral.capacity)
    , complexB ((size_t) spectral.capacity)
{
}

const double* DesignWorkArea::kaiserWindow (int n) noexcept
{
    // The pointer returned leads into the work area's one window buffer. A call with another
    // length overwrites what an earlier pointer shows.
    if (windowLength != n)
    {
        makeKaiserWindow (n, window.data());
        windowLength = n;
    }
    return window.data();
}

const double* DesignWorkArea::kaiserTailTaper (int n) noexcept
{
    if (tailTaperLength != n)
    {
        makeKaiserTailTaper (n, tailTaper.data());
        tailTaperLength = n;
    }
    return tailTaper.data();
}

DesignWorkArea& designWorkAreaFor (int n, std::unique_ptr<DesignWorkArea>& holder)
{
    // Replacing the area destroys the old one, so references to it and window pointers taken from
    // it end here, and the new area computes its windows afresh.
    if (holder == nullptr || holder->spectral.capacity < n)
        holder = std::make_unique<DesignWorkArea> (n);
    return *holder;
}

double logGamma (double x) noexcept
{
    if (std::isnan (x) || x < 0.0)
        return x;
    if (x <= epsilon)
        return -std::log (x);
    if (juce::exactlyEqual (x, std::floor (x)) && x <= (double) logFactorialTableSize)
    {
        // log((x - 1)!) summed exactly as a table would hold it.
        double logFactorial = 0.0;
        // For x = 5 this adds log 2, log 3 and log 4, giving log 24 = log 4!. For x = 1 or 2 the
        // loop does not run and the result is 0.
        for (int k = 2; k < (int) x; ++k)
            logFactorial += std::log ((double) k);
        return logFactorial;
    }
    return std::lgamma (x);
}

bool besselI0Asymptotic (double x, double& result) noexcept
{
    const double ax = std::abs (x);
    if (ax > overflowArgument)
    {
        // The exponential would soon leave the double range, so larger arguments saturate at the
        // largest finite double instead of becoming infinite.
        result = std::numeric_limits<double>::max();
        return true;
    }
    // sum_k ((2k - 1)!!)^2 / (k! (8x)^k), each term from the previous one.
    double term = 1.0;
    double sum = 1.0;
    const double eightX = 8.0 * ax;
    for (int k = 1; k <= maxAsymptoticTerms; ++k)
    {
        const double odd = 2.0 * k - 1.0;
        // For ax = 25, eightX is 200, so the first term is 1 / 200 = 0.005 and the second is 0.005
        // * 9 / 400 = 0.0001125.
        term *= odd * odd / ((double) k * eightX);
        sum += term;
        if (std::abs (term) <= epsilon * std::abs (sum))
        {
            result = std::exp (ax) * std::sqrt (inverseTwoPi / ax) * sum;
            return true;
        }
    }
    result = 0.0;
    return false;
}

// The window functions pass arguments from 0 to kaiserBeta = 6, so they use the series up to 2 and
// the recurrence above it.
double besselI0 (double x) noexcept
{
    const double ax = hypotSafe (x, 0.0);
    if (ax <= seriesLimit)
        return powerSeries (ax);
    if (ax < recurrenceLimit)
        return millerRecurrence (ax);
    double result = 0.0;
    besselI0Asymptotic (ax, result);
    return result;
}

double blockedSum (const double* v, int n) noexcept
{
    if (n <= 0)
        return 0.0;
    double total = v[0];
    const int first = std::min (n, sumBlock);
    for (int i = 1; i < first; ++i)
        total += v[i];
    // With n = 2500 the blocks are 0 to 1023, 1024 to 2047 and 2048 to 2499. The grouping decides
    // how the sum rounds, so another block size can change its last digits.
    for (int blockStart = sumBlock; blockStart < n; blockStart += sumBlock)
    {
        const int blockEnd = std::min (n, blockStart + sumBlock);
        double partial = v[blockStart];
        for (int i = blockStart + 1; i < blockEnd; ++i)
            partial += v[i];
        total += partial;
    }
    return total;
}

void makeKaiserWindow (int n, double* window) noexcept
{
    // One point has centre 0, and the division by it below would give NaN.
    if (n == 1)
    {
        window[0] = 1.0;
        return;
    }
    const double centre = (double) (n - 1) * 0.5;
    for (int j = 0; j < n; ++j)
    {
        // For n = 5, centre is 2 and t runs -1, -0.5, 0, 0.5, 1, so the ends are 1 / 67.23, about
        // 0.0149, and the middle is 1.
        const double t = ((double) j - centre) / centre;
        window[j] = besselI0 (kaiserBeta * std::sqrt (std::max (0.0, 1.0 - t * t))) / besselI0OfKaiserBeta;
    }
}

void makeKaiserTailTaper (int n, double* taper) noexcept
{
    if (n == 1)
    {
        taper[0] = 1.0;
        return;
    }
    const double last = (double) (n - 1);
    for (int j = 0; j < n; ++j)
    {
        const double t = (double) j / last;
        taper[j] = besselI0 (kaiserBeta * std::sqrt (std::max (0.0, 1.0 - t * t))) / besselI0OfKaiserBeta;
    }
}

void sampleTargetSpectrum (const GridCurve& curveDb, int n, double sampleRate, double* spectrum) noexcept
{
    const int bins = n / 2 + 1;
    // At 48000 Hz and n = 4096, bin 1 lies at 11.71875 Hz, which is 4.8 grid steps and position
    // 5.8. The gain is then four fifths of the way from curveDb[4] to curveDb[5].
    for (int j = 0; j < bins; ++j)
    {
        // 1-based position on the grid: bin j lies at j * sampleRate / n.
        const double position = (((double) j * (sampleRate * 0.5)) / (double) (bins - 1)) / designGridStepHz + 1.0;
        double gain;
        if (position <= 1.0)
            gain = curveDb[0];
        else if (position >= (double) designGridSize)
            gain = curveDb[designGridSize - 1];
        else
        {
            const int c = (int) std::floor (position);
            const double fraction = position - (double) c;
            gain = curveDb[(size_t) c - 1] + (curveDb[(size_t) c] - curveDb[(size_t) c - 1]) * fraction;
        }
        const double magnitude = std::pow (10.0, std::max (gain, gainFloorDb) / 20.0);
        spectrum[j] = magnitude;
        // Bins 0 and n / 2 have no mirror partner and are written once.
        if (j > 0 && j < n / 2)
            spectrum[n - j] = magnitude;
    }
}

void windowedLinearPhaseResponse (DesignWorkArea& work, const GridCurve& curveDb, int n, double sampleRate, const double* window, double* response) noexcept
{
    sampleTargetSpectrum (curveDb, n, sampleRate, work.spectrum.data());
    inverseFftOfRealVector (work.spectrum.data(), n, n, work.spectral, work.complexA.data());
    // For n = 8, index 0 of the transform lands at 4 and index 4 at 0. Adding n before the
    // remainder keeps the index from going negative.
    const int shift = n / 2;
    for (int j = 0; j < n; ++j)
        response[j] = work.complexA[(size_t) ((j - shift + n) % n)].re * window[j];
}

// One gain for both ears keeps their level difference. Energies of 4 and 4 give sqrt (2 / 8) =
// 0.5, which sosLevelOffsetDb reports as about -6.02 dB.
double jointNormalisationGain (double energyLeft, double energyRight) noexcept
{
    if (energyLeft > 0.0 && energyRight > 0.0)
        return std::sqrt (2.0 / (energyLeft + energyRight));
    if (energyLeft > 0.0)
        return 1.0 / std::sqrt (energyLeft);
    if (energyRight > 0.0)
        return 1.0 / std::sqrt (energyRight);
    return 1.0;
}

double blockedEnergy (const double* response, int n, double* squares) noexcept
{
    for (int j = 0; j < n; ++j)
        squares[j] = response[j] * response[j];
    return blockedSum (squares, n);
}

double sosLevelOffsetDb (DesignWorkArea& work, const GridCurve& leftDb, const GridCurve& rightDb, int n, double sampleRate) noexcept
{
    const double* window = work.kaiserWindow (n);
    windowedLinearPhaseResponse (work, leftDb, n, sampleRate, window, work.left.data());
    windowedLinearPhaseResponse (work, rightDb, n, sampleRate, window, work.right.data());
    const double energyLeft = blockedEnergy (work.left.data(), n, work.realA.data());
    const double energyRight = blockedEnergy (work.right.data(), n, work.realA.data());
    return 20.0 * std::log10 (jointNormalisationGain (energyLeft, energyRight));
}
} // namespace posteq
