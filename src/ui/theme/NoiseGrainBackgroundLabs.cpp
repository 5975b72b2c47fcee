/*
 * Turns incoming stereo samples into a grid of rounded cells that rise and fall with the signal's
 * spectrum. On a timer tick, samples move from the ring into a mono FIFO; a full FIFO triggers the
 * FFT, which updates the smoothed bin levels. Painting reads those levels, derives band targets,
 * moves the band levels toward them and draws the cells between two drifting glows and a last
 * faint wash. The bin levels and the ready flag link the two halves. Painting also advances the
 * band smoothing, so the number of paints sets how fast the cells follow.
 */
#include "NoiseGrainBackgroundLabs.h"

#include <algorithm>
#include <cmath>

namespace
{
// Bands are spread logarithmically over this range.
constexpr float spectrumLowHz = 120.0f;
constexpr float spectrumHighHz = 12000.0f;
// The bin width of a 1024-point FFT at 44.1 kHz, used at every sample rate: the spectrum is
// decoration, not measurement.
constexpr float spectrumBinWidthHz = 43.066406f;
// With a normalised window, a full-scale sine centred on a bin has a magnitude of 512, so this
// factor maps it to 1, which is 0 dB.
constexpr float spectrumMagnitudeScale = 0.001953125f; // 1 / 512
constexpr float spectrumFloorDb = -100.0f;
// Below this a band or a probed bin counts as silent.
constexpr float spectrumSilenceDb = -35.0f;
// The timer probes every eighth bin from bin 3.
constexpr int spectrumProbeFirst = 3;
constexpr int spectrumProbeStep = 8;
// Targets before the first FFT: low enough that no cell lights.
constexpr float spectrumIdleTarget = 0.01f;
constexpr float spectrumTargetScale = 0.8f;

// Smoothing: bins per FFT, bands per painted frame.
constexpr float binRise = 0.4f, binFall = 0.15f;
constexpr float bandRise = 0.3f, bandFall = 0.08f;

// Cells: 28 x 10 px on a 32 x 13 px pitch.
constexpr float cellPitchX = 32.0f;
constexpr float cellPitchY = 13.0f;
constexpr float cellWidth = 28.0f;
constexpr float cellHeight = 10.0f;
constexpr float litCorner = 2.0f;
constexpr float idleCorner = 3.0f;

const std::array<juce::Colour, 4> spectrumCellColours{ juce::Colour (0xFF020617), juce::Colour (0xFF9CA3AF), juce::Colour (0xFF374151), juce::Colour (0xFF4B5563) };
const juce::Colour spectrumLightSlate (0xFF9CA3AF);
const juce::Colour spectrumMidSlate (0xFF4B5563);
} // namespace

NoiseGrainBackgroundLabs::NoiseGrainBackgroundLabs (bool startPaused)
    : BackgroundStyleBase (startPaused)
{
    litCell.addRoundedRectangle (0.0f, 0.0f, cellWidth, cellHeight, litCorner);
    juce::Path outline;
    outline.addRoundedRectangle (0.0f, 0.0f, cellWidth, cellHeight, idleCorner);
    // The stroke is turned into a fillable shape, so unlit cells are drawn with fillPath as the
    // lit ones are. Being centred on the edge, it reaches half a pixel outside the cell.
    juce::PathStrokeType (1.0f).createStrokedPath (idleCell, outline);
}

NoiseGrainBackgroundLabs::~NoiseGrainBackgroundLabs()
{
    // The callback uses the FFT and the buffers, so it must stop before they are destroyed.
    stopTimer();
}

void NoiseGrainBackgroundLabs::timerCallback()
{
    if (isPaused.load())
        return;

    pullAudio();

    // Until the first FFT is done the idle rate applies. The search stops at the first probed bin
    // above the silence level.
    auto active = false;
    if (spectrumReady)
        for (int k = spectrumProbeFirst; k < binCount && !active; k += spectrumProbeStep)
            active = binLevelsDb[(size_t) k] > spectrumSilenceDb;

    // The running interval is checked too: a resume restarts the timer at the base rate.
    const auto interval = active ? activeIntervalMs : idleIntervalMs;
    if (interval != timerIntervalMs || getTimerInterval() != interval)
    {
        timerIntervalMs = interval;
        startTimer (interval);
    }

    animationMinutes = getAnimationMinutes();
    repaint();
}

void NoiseGrainBackgroundLabs::pullAudio()
{
    if (sampleFeed == nullptr)
        return;

    const auto available = sampleFeed->available (readerKind);
    if (available == 0)
        return;

    // The cap equals the size of popped. It also means that a 1024-sample FIFO needs at least two
    // ticks to fill, and that one tick runs at most one FFT.
    const auto n = juce::jmin (available, maxFramesPerTick);
    if (!sampleFeed->pop (readerKind, popped.data(), n))
        return;

    for (int i = 0; i < n; ++i)
    {
        const auto& frame = popped[(size_t) i];
        // The channels are averaged, so equal signals of opposite polarity cancel and show as
        // silence.
        fifo[(size_t) fifoFill++] = (frame.left + frame.right) * 0.5f;
        if (fifoFill == fftSize)
        {
            // Resetting the fill count keeps the index below fftSize. Blocks follow each other
            // without overlap, and a partly filled block waits for the next tick.
            performFft();
            fifoFill = 0;
        }
    }
}

void NoiseGrainBackgroundLabs::performFft()
{
    using namespace BackgroundArt;
    std::copy (fifo.begin(), fifo.end(), fftData.begin());
    // The transform works in place and needs twice fftSize floats; the upper half still holds
    // leftovers of the previous run.
    std::fill (fftData.begin() + fftSize, fftData.end(), 0.0f);
    window.multiplyWithWindowingTable (fftData.data(), (size_t) fftSize);
    fft.performFrequencyOnlyForwardTransform (fftData.data());

    for (size_t k = 0; k < (size_t) binCount; ++k)
    {
        const auto m = fftData[k] * spectrumMagnitudeScale;
        // Zero is caught first because its logarithm is minus infinity. For example, m = 0.1 gives
        // -20 dB, and anything above 1 is held at 0 dB.
        const auto db = m > 0.0f ? juce::jlimit (spectrumFloorDb, 0.0f, 20.0f * std::log10 (m)) : spectrumFloorDb;
        binLevelsDb[k] = smoothToward (binLevelsDb[k], db, binRise, binFall);
    }
    spectrumReady = true;
}

// Targets are relative: a band's mean level is placed between the quietest and the loudest band of
// this frame, so the picture shows the spectrum's shape rather than its loudness.
void NoiseGrainBackgroundLabs::computeBandTargets (int bandCount)
{
    if (!spectrumReady)
    {
        std::fill (bandTargets.begin(), bandTargets.end(), spectrumIdleTarget);
        return;
    }

    const auto lo = std::log10 (spectrumLowHz), hi = std::log10 (spectrumHighHz);
    std::array<float, maxBands> means{};
    auto lowest = 0.0f, highest = spectrumFloorDb;
    for (int i = 0; i < bandCount; ++i)
    {
        // The range spans a factor of 100, so the edges are 120 * 100^(i / bandCount) Hz; the
        // middle edge lies at 1200 Hz.
        const auto fA = std::pow (10.0f, lo + (float) i / (float) bandCount * (hi - lo));
        const auto fB = std::pow (10.0f, lo + (float) (i + 1) / (float) bandCount * (hi - lo));
        const auto bA = juce::jlimit (0, binCount - 1, (int) (fA / spectrumBinWidthHz));
        auto bB = juce::jmin ((int) (fB / spectrumBinWidthHz), binCount - 1);
        // Low bands are narrower than a bin. With 64 bands, band 0 runs from 120 to about 129 Hz,
        // and both edges fall in bin 2; it then averages bins 2 and 3.
        if (bB <= bA)
            bB = juce::jmin (bA + 1, binCount - 1);

        auto sum = 0.0f;
        for (int k = bA; k <= bB; ++k)
            sum += binLevelsDb[(size_t) k];
        const auto u = sum / (float) (bB - bA + 1);
        means[(size_t) i] = u;
        lowest = juce::jmin (lowest, u);
        highest = juce::jmax (highest, u);
    }

    // Without this exit the scaling below would stretch faint noise to the full height.
    if (highest < spectrumSilenceDb)
    {
        std::fill (bandTargets.begin(), bandTargets.end(), 0.0f);
        return;
    }

    // With means from -70 to -20 dB, a band at -40 gets 30 / 50 * 0.8 = 0.48. The divisor is at
    // least 1 dB, so a flat spectrum neither divides by zero nor blows up tiny differences.
    for (int i = 0; i < bandCount; ++i)
        bandTargets[(size_t) i] = (means[(size_t) i] - lowest) / juce::jmax (1.0f, highest - lowest) * spectrumTargetScale;
}

void NoiseGrainBackgroundLabs::paint (juce::Graphics& g)
{
    using namespace BackgroundArt;
    const auto frame = beginFrame (*this, g);
    fillBounds (g, frame, juce::Colour (0xFF000000));
    drawGlows (g, frame);
    drawSpectrumCells (g, frame);
    fillBounds (g, frame, linear (alphaByte (juce::Colour (0xFF020617), 15), 0.0f, frame.h, alphaByte (juce::Colour (0xFF1E293B), 8), frame.w, 0.0f));
    endFrame (g, frame);
}

void NoiseGrainBackgroundLabs::drawGlows (juce::Graphics& g, const BackgroundArt::Frame& frame)
{
    using namespace BackgroundArt;
    using std::cos;
    using std::sin;
    const auto t = frame.t, w = frame.w, h = frame.h;
    // Swings between 0.04 and 0.20.
    const auto a1 = sin (0.5f * t) * 0.08f + 0.12f;
    fillGlow (g, frame, alphaOf (juce::Colour (0xFF111827), a1), (sin (0.25f * t) * 0.35f + 0.5f) * w, (cos (0.2f * t) * 0.3f + 0.5f) * h, 0.4f * w);
    fillGlow (g, frame, alphaOf (juce::Colour (0xFF1F2937), 0.6f * a1), (cos (0.18f * t) * 0.2f + 0.7f) * w, (sin (0.22f * t) * 0.25f + 0.3f) * h, 0.28f * w);
}

void NoiseGrainBackgroundLabs::drawSpectrumCells (juce::Graphics& g, const BackgroundArt::Frame& frame)
{
    using namespace BackgroundArt;
    const auto t = frame.t, w = frame.w, h = frame.h;
    // The extra column covers the remainder at the right edge: a width of 330 gives 11 columns,
    // the last starting at 320.
    const auto columns = (int) (w / cellPitchX) + 1;
    const auto bands = juce::jmin (columns, maxBands);
    const auto rowsHalf = (int) ((h / 2.0f) / cellPitchY) + 1;

    computeBandTargets (bands);
    for (size_t b = 0; b < (size_t) bands; ++b)
        bandLevels[b] = smoothToward (bandLevels[b], bandTargets[b], bandRise, bandFall);

    const auto accent = BackgroundArt::Themed::xAA14F0.colour();
    const auto deepAccent = BackgroundArt::Themed::x5518FFLevel.colour();

    for (int i = 0; i < columns; ++i)
    {
        const auto b = juce::jmin (i, bands - 1); // columns past the last band repeat it
        const auto level = bandLevels[(size_t) b];
        // Truncated: 12 rows at level 0.8 light 9 cells.
        const auto lit = (int) ((float) rowsHalf * level);
        const auto shimmer = std::sin (0.15f * (float) i + 0.5f * t) * 0.5f + 0.5f;
        const auto base = spectrumCellColours[(size_t) (b % 4)];
        const auto litFrom = base.interpolatedWith (spectrumLightSlate, 0.25f);
        const auto litTo = base.interpolatedWith (spectrumMidSlate, 0.75f);

        const auto drawCell = [&] (float x, float y, int index)
        {
            const auto place = juce::AffineTransform::translation (x, y);
            if (index < lit)
            {
                // Rises away from the middle but stays below 1. With 35 lit cells, the first has c
                // = 0.17 and gets no accent, while the second has 0.24 and does.
                const auto c = std::sqrt ((float) (index + 1) / (float) (lit + 1));
                g.setColour (alphaOf (litFrom.interpolatedWith (litTo, c), (c * 0.6f * level + 0.5f) * 0.03f));
                g.fillPath (litCell, place);
                if (c > 0.2f)
                {
                    g.setColour (alphaOf (accent, c * 0.25f * feedGain));
                    g.fillPath (litCell, place);
                    g.setColour (alphaOf (deepAccent, c * 0.15f * feedGain));
                    g.fillPath (litCell, place);
                }
            }
            else
            {
                g.setColour (alphaOf (base, shimmer * 0.1f + 0.15f));
                g.fillPath (idleCell, place);
            }
        };

        // The upper half grows up from the middle; the lower half mirrors the spectrum left to right.
        for (int j = 0; j < rowsHalf; ++j)
            drawCell (cellPitchX * (float) i, h / 2.0f - cellPitchY * (float) (j + 1), j);
        // The upper rows start at j + 1, which leaves the usual 3 px gap above the middle line,
        // where the lower rows begin.
        for (int k = 0; k < rowsHalf; ++k)
            drawCell (cellPitchX * (float) (columns - 1 - i), h / 2.0f + cellPitchY * (float) k, k);
    }
}
