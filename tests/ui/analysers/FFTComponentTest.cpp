// The FFT spectrum view as its hosts and users drive it: the window gains and levels of known
// signals, frame pacing, size, window and activity changes, the smoothing settings from every
// path (also from another thread), the sample rate, the top row's layout and range box, and what
// a paint draws and caches.

#include "ui/analysers/FFTComponent.h"
#include "ui/analysers/SpectrogramComponent.h"

#include "processor/ParameterLayout.h"
#include "support/BareProcessor.h"
#include "support/MessagePump.h"
#include "support/OnScreen.h"
#include "ui/locale/LocaleManager.h"
#include "ui/theme/PaletteColours.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <thread>
#include <vector>

namespace
{
struct FftViewTree
{
    BareProcessor processor;
    juce::AudioProcessorValueTreeState state{ processor, nullptr, "Parameters", ParameterLayout::createMainLayout() };

    void set (const char* id, float value)
    {
        auto* p = state.getParameter (id);
        ASSERT_NE (p, nullptr) << id;
        p->setValueNotifyingHost (p->convertTo0to1 (value));
    }
};

void pushFftSine (FFTComponent& view, double frequency, double rate, int pairs, float amplitude = 1.0f, bool leftOnly = false)
{
    for (int i = 0; i < pairs; ++i)
    {
        const auto v = amplitude * (float) std::sin (juce::MathConstants<double>::twoPi * frequency * (double) i / rate);
        view.pushSample (v, leftOnly ? 0.0f : v);
    }
}

void pushFftNoise (FFTComponent& view, int pairs, unsigned seed, bool leftOnly = false)
{
    std::mt19937 random (seed);
    std::uniform_real_distribution<float> noise (-1.0f, 1.0f);
    for (int i = 0; i < pairs; ++i)
    {
        const auto l = noise (random);
        const auto r = noise (random);
        view.pushSample (l, leftOnly ? 0.0f : r);
    }
}

float fftPeak (const std::vector<float>& levels)
{
    return *std::max_element (levels.begin(), levels.end());
}
} // namespace

TEST (FFTComponent, HannWindowGainMatchesTheReferenceAtEverySize)
{
    struct Case
    {
        int order;
        double overlap;
        double gain;
    };
    const Case cases[] = { { 10, 0.25, 0.42625 }, { 11, 0.25, 0.85292 }, { 12, 0.6, 1.04141 }, { 13, 0.65, 1.95874 }, { 14, 0.85, 3.11644 } };
    FFTComponent view;
    for (const auto& c : cases)
    {
        view.setFftOrder (c.order, juce::dsp::WindowingFunction<float>::hann);
        const auto n = 1 << c.order;
        // Reference: N² / (1024 (1 + o)² Σw²) over a Hann table normalised to sum N.
        std::vector<float> w ((size_t) n);
        juce::dsp::WindowingFunction<float>::fillWindowingTables (w.data(), (size_t) n, juce::dsp::WindowingFunction<float>::hann, true);
        double energy = 0.0;
        for (auto v : w)
            energy += (double) v * v;
        const auto reference = (double) n * n / (1024.0 * (1.0 + c.overlap) * (1.0 + c.overlap) * energy);
        EXPECT_NEAR (reference, c.gain, 1.0e-5) << n;
        EXPECT_NEAR (view.getAnalysis().getWindowGain(), c.gain, 1.0e-4) << n;
        EXPECT_EQ (view.getAnalysis().getFftSize(), n);
        EXPECT_EQ ((int) view.getDisplayLevels (FFTComponent::mid).size(), n / 2);
    }
    const int hops[] = { 768, 1536, 1638, 2867, 2458 };
    for (int order = 10; order <= 14; ++order)
        EXPECT_EQ (SpectrogramAnalysis::hopFor (1 << order), hops[order - 10]);
}

TEST (FFTComponent, FullScaleSineOnABinSettlesAtItsWindowedLevel)
{
    struct Case
    {
        int order;
        float expectedDb;
    };
    // At N 2048 the gain 0.85292 shows as -1.38 dB; at N 4096 the lifted bin tops the scale.
    for (const auto& c : { Case{ 11, -1.3817f }, Case{ 12, 0.0f } })
    {
        FFTComponent view;
        view.setFftOrder (c.order, juce::dsp::WindowingFunction<float>::hann);
        view.setAttackTime (0.001f);
        view.setAveragingTime (0.02f);
        const auto n = 1 << c.order;
        const auto point = n / 2 * 6 / 10;
        const auto f = 20.0 * std::pow (1000.0, (double) point / (double) (n / 2));
        const auto bin = std::round (f / (44100.0 / n));
        const auto rate = f * n / bin; // places the display point exactly on the bin
        view.setSampleRate (rate);
        pushFftSine (view, f, rate, 40 * view.getAnalysis().getHopSize());
        const auto& levels = view.getDisplayLevels (FFTComponent::mid);
        EXPECT_NEAR (levels[(size_t) point], c.expectedDb, 0.02f) << n;
        EXPECT_NEAR (fftPeak (levels), c.expectedDb, 0.02f) << n;
    }
}

TEST (FFTComponent, SilenceStaysOnTheFloorAndLeftOnlyInputSplitsAsDerived)
{
    FFTComponent silent;
    for (int i = 0; i < 10 * 1536; ++i)
        silent.pushSample (0.0f, 0.0f);
    for (int c = 0; c < FFTComponent::numChannels; ++c)
        for (auto v : silent.getDisplayLevels (c))
            ASSERT_EQ (v, -100.0f) << c;

    FFTComponent view;
    view.setAveragingTime (0.02f);
    pushFftNoise (view, 60 * 1536, 7, true);
    const auto& left = view.getDisplayLevels (FFTComponent::left);
    for (auto v : view.getDisplayLevels (FFTComponent::right))
        ASSERT_EQ (v, -100.0f);
    int compared = 0;
    for (int c : { (int) FFTComponent::stereo, (int) FFTComponent::mid, (int) FFTComponent::sides })
    {
        const auto& derived = view.getDisplayLevels (c);
        for (size_t k = 0; k < left.size(); ++k)
            if (left[k] < -1.0f && derived[k] > -90.0f)
            {
                ASSERT_NEAR (derived[k], left[k] - 6.0206f, 0.01f) << c << " " << k;
                ++compared;
            }
    }
    EXPECT_GT (compared, 1000);
}

TEST (FFTComponent, FramesComeEveryHopAndActivityChangesClearEverything)
{
    FFTComponent view;
    const OnScreen shown (view); // the refresh timer runs only while the view is showing
    EXPECT_TRUE (view.isActive());
    pushFftNoise (view, 1535, 1);
    EXPECT_FALSE (view.hasSpectrum (FFTComponent::left));
    view.pushSample (0.5f, 0.5f);
    EXPECT_TRUE (view.hasSpectrum (FFTComponent::left));
    pushFftNoise (view, 1535, 2);
    EXPECT_EQ (view.getAnalysis().getSamplesSinceFrame(), 1535);

    // The order in use changes nothing, not even the window.
    view.setFftOrder (11, juce::dsp::WindowingFunction<float>::blackman);
    EXPECT_EQ (view.getAnalysis().getWindowType(), juce::dsp::WindowingFunction<float>::hann);
    EXPECT_EQ (view.getAnalysis().getSamplesSinceFrame(), 1535);

    // Off drops pairs; off then on leaves every level on the floor and counts a fresh hop.
    view.setActive (false);
    EXPECT_FALSE (view.isTimerRunning());
    pushFftNoise (view, 4000, 3);
    EXPECT_EQ (view.getAnalysis().getSamplesSinceFrame(), 0);
    view.setActive (true);
    EXPECT_FALSE (view.isTimerRunning()) << "asleep until a frame moves the curves";
    for (int c = 0; c < FFTComponent::numChannels; ++c)
    {
        for (auto v : view.getDisplayLevels (c))
            ASSERT_EQ (v, -100.0f);
        EXPECT_TRUE (view.hasSpectrum (c)) << c; // the curves stay, on the floor
    }
    pushFftNoise (view, 1535, 4);
    EXPECT_EQ (view.getAnalysis().getSamplesSinceFrame(), 1535);
    view.pushSample (0.1f, 0.1f);
    EXPECT_EQ (view.getAnalysis().getSamplesSinceFrame(), 0);
    EXPECT_TRUE (view.isTimerRunning()) << "the frame woke it";

    // Larger sizes slow the repaint until the next activation.
    view.setFftOrder (13, juce::dsp::WindowingFunction<float>::hann);
    EXPECT_EQ (view.getTimerInterval(), FFTComponent::slowRefreshMs);
    view.setFftOrder (12, juce::dsp::WindowingFunction<float>::hann);
    EXPECT_EQ (view.getTimerInterval(), FFTComponent::mediumRefreshMs);
    view.setActive (true);
    EXPECT_EQ (view.getTimerInterval(), FFTComponent::fastRefreshMs);
}

TEST (FFTComponent, KaiserWindowGivesTheRectangularSpectra)
{
    FFTComponent kaiser, rectangular;
    kaiser.setWindowType (juce::dsp::WindowingFunction<float>::kaiser);
    rectangular.setWindowType (juce::dsp::WindowingFunction<float>::rectangular);
    pushFftNoise (kaiser, 5 * 1536, 9);
    pushFftNoise (rectangular, 5 * 1536, 9);
    for (int c = 0; c < FFTComponent::numChannels; ++c)
        for (size_t k = 0; k < kaiser.getDisplayLevels (c).size(); ++k)
            ASSERT_NEAR (kaiser.getDisplayLevels (c)[k], rectangular.getDisplayLevels (c)[k], 1.0e-4f) << c << " " << k;
}

TEST (FFTComponent, SmoothingSettingsAgreeFromEveryPath)
{
    const auto release500 = 1.0f - std::exp (-1.0f / 30.0f);
    FFTComponent fresh;
    // Working values before any attachment.
    EXPECT_NEAR (fresh.getAnalysis().getAttackCoeff(), 0.81112f, 1.0e-4f);
    EXPECT_NEAR (fresh.getAnalysis().getReleaseCoeff(), 0.07996f, 1.0e-4f);
    EXPECT_FLOAT_EQ (fresh.getAnalysis().getAveragingTime(), 0.05f);
    EXPECT_FLOAT_EQ (fresh.getAnalysis().getAveragingCoeff(), 0.3f);

    FftViewTree tree;
    tree.set ("fft_release", 10);
    FFTComponent attached;
    attached.attachToParameters (tree.state);
    EXPECT_NEAR (attached.getAnalysis().getReleaseCoeff(), release500, 1.0e-6f);
    EXPECT_FLOAT_EQ (attached.getAnalysis().getReleaseTime(), 0.5f);

    // A preset moving the parameter on the message thread applies at once.
    tree.set ("fft_attack", 0);
    EXPECT_NEAR (attached.getAnalysis().getAttackCoeff(), 1.0f - std::exp (-1000.0f / 60.0f), 1.0e-6f);
    tree.set ("fft_averaging", 7);
    EXPECT_FLOAT_EQ (attached.getAnalysis().getAveragingTime(), 1.0f);
    tree.set ("fft_release", 0);
    EXPECT_FLOAT_EQ (attached.getAnalysis().getReleaseTime(), 0.01f);

    // The 1 ms attack lifts a level to its target in one frame.
    FFTComponent jump;
    jump.setAttackTime (0.001f);
    jump.setAveragingTime (0.02f);
    pushFftSine (jump, 1000.0, 44100.0, 1536);
    EXPECT_GT (fftPeak (jump.getDisplayLevels (FFTComponent::mid)), -20.0f);
}

TEST (FFTComponent, ReleaseSetOnAnotherThreadLandsAfterTheMessageLoopTurns)
{
    FftViewTree tree;
    auto view = std::make_unique<FFTComponent>();
    view->attachToParameters (tree.state);
    std::thread host ([&tree]
                      { tree.set ("fft_release", 10); });
    juce::Image image (juce::Image::ARGB, 340, 250, true);
    for (int i = 0; i < 10; ++i)
    {
        pushFftNoise (*view, 1536, (unsigned) i);
        juce::Graphics g (image);
        view->paintEntireComponent (g, false);
    }
    host.join();
    ASSERT_TRUE (pumpMessagesUntil ([&]
                                    { return juce::exactlyEqual (view->getAnalysis().getReleaseTime(), 0.5f); }));

    // A change still queued when the view goes is dropped.
    std::thread late ([&tree]
                      { tree.set ("fft_release", 3); });
    late.join();
    view.reset();
    pumpMessagesFor (30);
}

TEST (FFTComponent, LevelsFollowTheHostRateAndTheFloorIsNoTrap)
{
    // Before attachment pushed pairs give finite levels.
    FFTComponent fresh;
    pushFftNoise (fresh, 3 * 1536, 11);
    for (auto v : fresh.getDisplayLevels (FFTComponent::left))
        ASSERT_TRUE (std::isfinite (v) && v >= -100.0f && v <= 0.0f);

    // At 48 kHz a 1 kHz tone peaks at the 1 kHz display point.
    FFTComponent rated;
    rated.setSampleRate (48000.0);
    rated.setSampleRate (0.0); // ignored
    rated.setAveragingTime (0.02f);
    pushFftSine (rated, 1000.0, 48000.0, 20 * 1536, 0.5f);
    const auto& levels = rated.getDisplayLevels (FFTComponent::mid);
    const auto peakAt = (int) std::distance (levels.begin(), std::max_element (levels.begin(), levels.end()));
    const auto onePoint = (int) std::lround (1024.0 * std::log10 (1000.0 / 20.0) / 3.0);
    EXPECT_LE (std::abs (peakAt - onePoint), 2) << peakAt; // 44.1 kHz bins would put it 13 points higher

    // At 32 kHz the points just under half the rate show no spike over their neighbours.
    FFTComponent low;
    low.setSampleRate (32000.0);
    low.setAveragingTime (0.02f);
    pushFftNoise (low, 30 * 1536, 12);
    const auto& noise = low.getDisplayLevels (FFTComponent::left);
    int top = 0;
    for (int k = 0; k < (int) noise.size(); ++k)
        if (20.0 * std::pow (1000.0, k / 1024.0) < 16000.0)
            top = k;
    float neighbours = 0.0f;
    for (int k = top - 40; k < top - 10; ++k)
        neighbours = std::max (neighbours, noise[(size_t) k]);
    for (int k = top - 3; k <= top; ++k)
        EXPECT_LT (noise[(size_t) k], neighbours + 3.0f) << k;

    // With 1.0 s averaging a -70 dB tone leaves the floor and settles.
    FFTComponent slow;
    slow.setAveragingTime (1.0f);
    slow.setAttackTime (0.001f);
    pushFftSine (slow, 1000.0, 44100.0, 400 * 1536, std::pow (10.0f, -70.0f / 20.0f));
    const auto settled = fftPeak (slow.getDisplayLevels (FFTComponent::mid));
    EXPECT_GT (settled, -80.0f);
    pushFftSine (slow, 1000.0, 44100.0, 100 * 1536, std::pow (10.0f, -70.0f / 20.0f));
    EXPECT_NEAR (fftPeak (slow.getDisplayLevels (FFTComponent::mid)), settled, 0.5f);
}

TEST (FFTComponent, TopRowLayoutFollowsTheSize)
{
    const auto small = FFTComponent::computeLayoutMetrics (340, 250);
    EXPECT_FLOAT_EQ (small.scale, 1.0f);
    EXPECT_EQ (small.rowHeight, 22);
    EXPECT_EQ (small.plotArea (340, 250), juce::Rectangle<int> (50, 38, 240, 182));
    const auto large = FFTComponent::computeLayoutMetrics (680, 500);
    EXPECT_FLOAT_EQ (large.scale, 1.5f);
    EXPECT_EQ (large.rowHeight, 28);
    EXPECT_NEAR (large.rowScale, 28.0f / 22.0f, 1.0e-6f);
    EXPECT_FLOAT_EQ (FFTComponent::computeLayoutMetrics (0, 250).scale, 1.0f);

    FFTComponent view;
    EXPECT_EQ (view.getRangeBox().getBounds(), juce::Rectangle<int> (39, 6, 22, 22));
    const int widths[] = { 44, 22, 22, 44, 44 };
    for (int c = 0; c < FFTComponent::numChannels; ++c)
        EXPECT_EQ (view.getChannelButton (c).getWidth(), widths[c]) << c;
    EXPECT_EQ (view.getChannelButton (FFTComponent::stereo).getX(), 61 + 6);
    EXPECT_EQ (view.getChannelButton (FFTComponent::mid).getRight() + 6, view.getChannelButton (FFTComponent::sides).getX());
    EXPECT_FALSE (view.getTitleLabel().isVisible());
    view.setSize (680, 500);
    EXPECT_TRUE (view.getTitleLabel().isVisible());
}

TEST (FFTComponent, RangeBoxAndButtonsFollowTheSharedParameters)
{
    LocaleManager::getInstance().loadEmbeddedLanguage ("en");
    FftViewTree tree;
    tree.set ("yAxisRange", 3);
    FFTComponent view;
    EXPECT_EQ (view.getChannelButton (FFTComponent::mid).getButtonText(), "MID");
    view.attachToParameters (tree.state);
    EXPECT_EQ (view.getRangeBox().getText(), "-80 dB");
    pumpMessagesFor (20);
    EXPECT_FLOAT_EQ (view.getDbFloor(), -80.0f);
    EXPECT_TRUE (view.getChannelButton (FFTComponent::mid).getToggleState());
    EXPECT_FALSE (view.getChannelButton (FFTComponent::stereo).getToggleState());

    view.getRangeBox().setSelectedId (2, juce::sendNotificationSync);
    EXPECT_FLOAT_EQ (view.getDbFloor(), -40.0f);
    EXPECT_EQ ((int) std::lround (tree.state.getParameter ("yAxisRange")->convertFrom0to1 (tree.state.getParameter ("yAxisRange")->getValue())), 1);

    tree.set ("current_language", 4);
    view.localeChanged();
    EXPECT_EQ (view.getChannelButton (FFTComponent::mid).getButtonText(), "MITTE");
    tree.set ("current_language", 0);
}

TEST (FFTComponent, GridLinesAndLabelsFollowTheFloor)
{
    // At 340 x 250 the plot is (50, 38, 240, 182): a level v sits on row round(38 + 182 v / floor).
    struct Case
    {
        int rangeId;
        std::vector<int> innerLineRows; // lines strictly between the 0 dB top and the floor
        std::vector<int> labelTops;     // 16-px label boxes, kept inside the plot's height
    };
    const std::vector<int> candidateRows{ 74, 111, 129, 147, 184 };
    const Case cases[] = {
        { 1, {}, { 38, 204 } },
        { 2, { 129 }, { 38, 121, 204 } },
        { 5, { 74, 111, 147, 184 }, { 38, 66, 103, 139, 176, 204 } },
    };
    for (const auto& c : cases)
    {
        FFTComponent view;
        pumpMessagesFor (20); // the range box's first selection arrives asynchronously
        view.getRangeBox().setSelectedId (c.rangeId, juce::sendNotificationSync);
        ASSERT_FLOAT_EQ (view.getDbFloor(), -20.0f * (float) c.rangeId);
        juce::Image image (juce::Image::ARGB, 340, 250, true);
        {
            juce::Graphics g (image);
            view.paint (g);
        }

        // Horizontal lines, read in a column between the 200 and 500 Hz lines.
        const auto brightness = [&image] (int y)
        { return image.getPixelAt (145, y).getPerceivedBrightness() * image.getPixelAt (145, y).getFloatAlpha(); };
        for (const auto row : candidateRows)
        {
            const auto lift = brightness (row) - 0.5f * (brightness (row - 2) + brightness (row + 2));
            const auto expected = std::find (c.innerLineRows.begin(), c.innerLineRows.end(), row) != c.innerLineRows.end();
            EXPECT_EQ (lift > 0.02f, expected) << "floor id " << c.rangeId << ", row " << row << ", lift " << lift;
        }

        // Level labels, left of the plot: ink only inside the expected boxes, and in each of them.
        std::vector<int> inkPerBox (c.labelTops.size(), 0);
        for (int y = 38; y <= 220; ++y)
            for (int x = 0; x < 46; ++x)
                if (image.getPixelAt (x, y).getAlpha() > 80)
                {
                    const auto box = std::find_if (c.labelTops.begin(), c.labelTops.end(), [y] (int top)
                                                   { return y >= top && y < top + 16; });
                    ASSERT_NE (box, c.labelTops.end()) << "floor id " << c.rangeId << ": ink at " << x << "," << y;
                    ++inkPerBox[(size_t) (box - c.labelTops.begin())];
                }
        for (size_t i = 0; i < inkPerBox.size(); ++i)
            EXPECT_GT (inkPerBox[i], 0) << "floor id " << c.rangeId << ": no label at " << c.labelTops[i];

        // "20" is centred in its 34-px box at x 33, under the plot's left edge.
        int inkLeft = 1000, inkRight = -1;
        for (int y = 225; y < 241; ++y)
            for (int x = 0; x < 64; ++x) // the "50" box starts at 65
                if (image.getPixelAt (x, y).getAlpha() > 80)
                {
                    inkLeft = juce::jmin (inkLeft, x);
                    inkRight = juce::jmax (inkRight, x);
                }
        EXPECT_GE (inkLeft, 33);
        EXPECT_LT (inkRight, 33 + 34);
        EXPECT_NEAR (0.5f * (float) (inkLeft + inkRight + 1), 50.0f, 1.5f);
    }
}

TEST (FFTComponent, NarrowViewsKeepTheEndsAndDecadesOfTheirAxes)
{
    const auto labelsAt = [] (int width, int height)
    {
        FFTComponent view;
        view.setSize (width, height);
        juce::Image image (juce::Image::ARGB, width, height, true);
        juce::Graphics g (image);
        view.paint (g);
        return view.getAxisLabelTexts();
    };

    const auto roomy = labelsAt (340, 250);
    for (const auto* text : { "20", "50", "100", "200", "500", "1k", "2k", "5k", "10k", "20k", "0", "-100" })
        EXPECT_TRUE (roomy.contains (text)) << text;

    // A 100-px plot: the minor frequencies give way, the ends and the first decades stay.
    const auto narrow = labelsAt (200, 160);
    for (const auto* text : { "20", "100", "1k", "20k", "0", "-100" })
        EXPECT_TRUE (narrow.contains (text)) << text << " in " << narrow.joinIntoString (" ");
    EXPECT_LT (narrow.size(), roomy.size());
}

TEST (FFTComponent, CurvesKeepEveryPeakWithinThePlotWidth)
{
    // The plot at 340 x 250: (50, 38, 240, 182). Points are at most 241, one per pixel column.
    const juce::Rectangle<float> plot (50.0f, 38.0f, 240.0f, 182.0f);
    const auto countPoints = [] (const juce::Path& path)
    {
        int points = 0;
        for (juce::Path::Iterator it (path); it.next();)
            points += (it.elementType == juce::Path::Iterator::startNewSubPath || it.elementType == juce::Path::Iterator::lineTo) ? 1 : 0;
        return points;
    };

    struct Case
    {
        int n;
        float floorDb;
        int peakIndex;
        float peakDb;
        int expectedPoints;
        float expectedTop; // the curve's highest y
    };
    const Case cases[] = {
        { 1024, -100.0f, 500, -20.0f, 241, 38.0f + 182.0f * 0.2f }, // a one-bin peak survives the reduction
        { 8192, -100.0f, 8191, -50.0f, 241, 38.0f + 91.0f },        // the last bin too
        { 1024, -40.0f, 10, -60.0f, 241, 220.0f },                  // below the floor: held on the bottom edge
        { 1024, -20.0f, 0, 0.0f, 241, 38.0f },                      // the ceiling at the top edge
        { 100, -100.0f, 50, -10.0f, 100, 38.0f + 18.2f },           // fewer levels than columns: one point each
        { 2, -100.0f, 1, -100.0f, 2, 220.0f },
    };
    for (const auto& c : cases)
    {
        std::vector<float> levels ((size_t) c.n, c.floorDb < -90.0f ? -100.0f : c.floorDb - 10.0f);
        levels[(size_t) c.peakIndex] = c.peakDb;
        juce::Path line, fill;
        FFTComponent::buildCurvePaths (levels.data(), c.n, plot, c.floorDb, line, fill);
        const auto bounds = line.getBounds();
        EXPECT_EQ (countPoints (line), c.expectedPoints) << c.n;
        EXPECT_FLOAT_EQ (bounds.getX(), 50.0f) << c.n;
        EXPECT_FLOAT_EQ (bounds.getRight(), 290.0f) << c.n;
        EXPECT_NEAR (bounds.getY(), c.expectedTop, 1.0e-3f) << c.n;
        EXPECT_LE (bounds.getBottom(), 220.0f + 1.0e-3f) << c.n;
        // The fill runs from the bottom edge up to the same line and back down.
        EXPECT_EQ (fill.getBounds(), juce::Rectangle<float> (50.0f, bounds.getY(), 240.0f, 220.0f - bounds.getY())) << c.n;
    }

    juce::Path line, fill;
    const float one[] = { -10.0f };
    FFTComponent::buildCurvePaths (one, 1, plot, -100.0f, line, fill);
    EXPECT_TRUE (line.isEmpty());
    EXPECT_TRUE (fill.isEmpty());
}

TEST (FFTComponent, PaintDrawsFromCachedLayersRebuiltOnlyWhenTheirKeyChanges)
{
    EXPECT_FLOAT_EQ (FFTComponent::fillFactorFor (2), 0.72f);
    EXPECT_FLOAT_EQ (FFTComponent::fillFactorFor (1), 1.0f);
    EXPECT_FLOAT_EQ (FFTComponent::fillFactorFor (0), 1.0f);
    {
        // The defaults switch on mid and sides: the fills are softened; one channel alone is not.
        FftViewTree tree;
        FFTComponent attached;
        attached.attachToParameters (tree.state);
        EXPECT_FLOAT_EQ (attached.currentFillFactor(), 0.72f);
        attached.getChannelButton (FFTComponent::sides).setToggleState (false, juce::sendNotificationSync);
        EXPECT_FLOAT_EQ (attached.currentFillFactor(), 1.0f);
        attached.getChannelButton (FFTComponent::left).setToggleState (true, juce::sendNotificationSync);
        EXPECT_FLOAT_EQ (attached.currentFillFactor(), 0.72f);
    }

    FFTComponent view;
    pushFftNoise (view, 4 * 1536, 13);
    juce::Image image (juce::Image::ARGB, 340, 250, true);
    {
        juce::Graphics g (image);
        view.paint (g);
    }
    EXPECT_EQ (view.getCacheRenderCount(), 1);
    view.getChannelButton (FFTComponent::left).setToggleState (true, juce::sendNotificationSync);
    {
        juce::Graphics g (image);
        view.paint (g);
    }
    EXPECT_EQ (view.getCacheRenderCount(), 1);

    // A theme colour used by the layers re-renders them.
    auto& grid = Palette::detail::values[(size_t) Palette::gridGrey];
    const auto saved = grid;
    grid = 0xFF123456;
    {
        juce::Graphics g (image);
        view.paint (g);
    }
    grid = saved;
    EXPECT_EQ (view.getCacheRenderCount(), 2);

    // Too small for a plot: nothing painted.
    view.setSize (100, 60);
    juce::Image tiny (juce::Image::ARGB, 100, 60, true);
    {
        juce::Graphics g (tiny);
        view.paint (g);
    }
    for (int y = 0; y < 60; ++y)
        for (int x = 0; x < 100; ++x)
            ASSERT_EQ (tiny.getPixelAt (x, y).getAlpha(), 0) << x << "," << y;
}

TEST (FFTComponent, HeaderRowLeavesOutWholeButtonsWhereTheyWouldMeet)
{
    using R = juce::Rectangle<int>;
    // The default size: everything where the layout puts it, 5 px for the title (too few).
    const auto full = FFTComponent::computeHeaderLayout (340, 250);
    EXPECT_EQ (full.row.rangeBox, R (39, 6, 22, 22));
    EXPECT_EQ (full.row.channels[FFTComponent::right], R (145, 6, 22, 22));
    EXPECT_EQ (full.row.channels[FFTComponent::mid], R (196, 6, 44, 22));
    EXPECT_EQ (full.titleArea, R (179, 6, 5, 22));

    // Narrow: L and R go first, then MID and SIDES; STEREO and the range stay.
    const auto narrow = FFTComponent::computeHeaderLayout (200, 250);
    EXPECT_EQ (narrow.row.rangeBox, R (40, 6, 20, 20));
    EXPECT_EQ (narrow.row.channels[FFTComponent::stereo], R (65, 6, 40, 20));
    for (const auto channel : { FFTComponent::left, FFTComponent::right, FFTComponent::mid, FFTComponent::sides })
        EXPECT_TRUE (narrow.row.channels[(size_t) channel].isEmpty()) << channel;
    EXPECT_TRUE (narrow.titleArea.isEmpty());

    // Narrower than the settings button leaves room for: nothing of the row.
    const auto tiny = FFTComponent::computeHeaderLayout (60, 250);
    EXPECT_TRUE (tiny.row.rangeBox.isEmpty());
    for (const auto& button : tiny.row.channels)
        EXPECT_TRUE (button.isEmpty());

    // The spectrogram shares the rule; at some scales its range drop-down would reach STEREO
    // by a pixel and gives it up instead of taking the other buttons with it.
    const auto spectrogram = SpectrogramComponent::computeHeaderLayout (450, 330);
    EXPECT_EQ (spectrogram.rangeBox.getRight(), spectrogram.channelButtons[0].getX());
    for (const auto& button : spectrogram.channelButtons)
        EXPECT_FALSE (button.isEmpty());
}
