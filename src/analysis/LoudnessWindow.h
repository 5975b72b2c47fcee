#pragma once

// Sliding BS.1770 loudness window (400-ms momentary or 3-s short-term) over K-weighted stereo
// samples, advancing by hops of 0.1 s counted across block boundaries. Owned by one thread.

#include <array>
#include <cstdint>

class LoudnessWindow
{
public:
    enum class Kind
    {
        momentary,
        shortTerm
    };

    /** BS.1770: L = -0.691 + 10 log10 (sum of weighted mean squares). */
    static constexpr double loudnessOffset = -0.691;
    static constexpr int maxHopsPerWindow = 30;

    explicit LoudnessWindow (Kind k) noexcept
        : kind (k)
    {
    }

    /** Recomputes hop length, divisor and hops per window for rate fs and empties the window. */
    void clear (double fs) noexcept;

    /** Feeds n weighted frames. onHop (bool valueComputed, double z, double value) runs at the end
        of every completed hop, after the window value has been updated. */
    template <typename HopCallback>
    void feed (const double* left, const double* right, int n, HopCallback&& onHop) noexcept;

    double getValue() const noexcept { return value; }
    double getHopLength() const noexcept { return hopLength; }
    double getDivisor() const noexcept { return divisor; }
    int getHopsPerWindow() const noexcept { return hopsPerWindow; }
    double getHopsCompleted() const noexcept { return hopsCompleted; }
    double getSamplesInHop() const noexcept { return samplesInHop; }

    /** Sum of x[i]^2 / divisor over n samples, formed in chunks of 1024 summed in order. */
    static double sumOfContributions (const double* x, std::int64_t n, double divisor) noexcept;

private:
    void addToEverySlot (double left, double right) noexcept;
    bool completeHop (double& z) noexcept;

    const Kind kind;
    double hopLength = 1.0, divisor = 1.0;
    int hopsPerWindow = 1;
    std::array<double, maxHopsPerWindow> slotLeft{}, slotRight{};
    double samplesInHop = 0.0;
    int slotIndex = 1;
    double hopsCompleted = 0.0;
    double value = 0.0;
};

template <typename HopCallback>
void LoudnessWindow::feed (const double* left, const double* right, int n, HopCallback&& onHop) noexcept
{
    auto missing = (std::int64_t) (hopLength - samplesInHop);
    std::int64_t unused = n, pos = 0;
    bool completedAny = false;

    while (unused >= missing)
    {
        addToEverySlot (sumOfContributions (left + pos, missing, divisor),
                        sumOfContributions (right + pos, missing, divisor));
        double z = 0.0;
        const auto computed = completeHop (z);
        onHop (computed, z, value);
        pos += missing;
        unused -= missing;
        missing = (std::int64_t) hopLength;
        completedAny = true;
    }

    addToEverySlot (sumOfContributions (left + pos, unused, divisor),
                    sumOfContributions (right + pos, unused, divisor));
    samplesInHop = completedAny ? (double) unused : samplesInHop + (double) n;
}
