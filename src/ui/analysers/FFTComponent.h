#pragma once

// The spectrum analyser view. Its host pushes stereo pairs; it analyses five channels (stereo,
// left, right, mid, sides), each frame windowed and transformed at a selectable size of 1024 to
// 16384, resampled onto a logarithmic 20 Hz..20 kHz grid of N / 2 points and smoothed by
// averaging and attack/release ballistics, and draws the channels switched on as filled, glowing
// curves over a cached dB grid. A top row carries the channel buttons, a compact dB-range
// drop-down and the title. Settings come from the main parameter tree once attached.
//
// Its grid is kept in one image with what lies behind the view, so the view is opaque and its
// repaints reach nothing behind it. The refresh timer runs while the view is active and showing, and repaints only when a frame
// moved the curves (in steady silence they rest on the floor and nothing is repainted); after a
// tick without such a frame it sleeps until the next one.
//
// Message thread: every entry point, including the pairs, which the hosts drain from the
// processor's rings there. A parameter change made on another thread (a host restoring state) is
// posted to the message thread and applied there. The analysis lock guards the buffers and the
// analysis.

#include "ArrowOnlyComboBoxLookAndFeel.h"
#include "SpectrogramAnalysis.h"

#include "ui/locale/LocaleListener.h"
#include "ui/widgets/HorizontalButton.h"
#include "ui/widgets/OpaqueBackdrop.h"
#include "ui/widgets/ShowingWatcher.h"

#include <juce_audio_processors/juce_audio_processors.h>
#include <juce_gui_basics/juce_gui_basics.h>

#include "AnalyserHeaderRow.h"

#include <array>
#include <functional>
#include <memory>

/** Sizes of the view's row, plot and fonts for a view size. */
struct FftLayoutMetrics
{
    float scale = 1.0f;
    float rowScale = 1.0f;
    float buttonFontHeight = 11.0f;
    float axisFontHeight = 9.5f;
    int rowTop = 6;
    int rowHeight = 22;
    int buttonGap = 6;
    int sideMargin = 8;
    int rowGap = 10;
    int plotLeftMargin = 50;
    int plotRightMargin = 50;
    int plotBottomMargin = 30;
    int plotTop = 38;
    int wideButtonWidth = 44;
    int narrowButtonWidth = 22;
    float cornerRadius = 4.0f;

    /** Where the container puts its settings button in a view w wide: in the right margin,
        centred on the button row. */
    juce::Rectangle<int> settingsButton (int w) const noexcept;

    /** The plot rectangle of a view of w x h. */
    juce::Rectangle<int> plotArea (int w, int h) const noexcept
    {
        return { plotLeftMargin, plotTop, w - plotLeftMargin - plotRightMargin, h - plotTop - plotBottomMargin };
    }
};

class FFTComponent : public juce::Component,
                     public juce::Timer,
                     public juce::Button::Listener,
                     public juce::AudioProcessorValueTreeState::Listener,
                     public LocaleListener
{
public:
    enum FftChannel
    {
        stereo = 0,
        left,
        right,
        mid,
        sides
    };

    static constexpr int numChannels = SpectrogramAnalysis::numChannels;
    static constexpr int defaultWidth = 340;
    static constexpr int defaultHeight = 250;
    static constexpr int defaultOrder = 11;
    static constexpr int fastRefreshMs = 16;
    static constexpr int mediumRefreshMs = 41;
    static constexpr int slowRefreshMs = 83;
    static constexpr float silenceDb = SpectrogramAnalysis::silenceDb;

    FFTComponent();
    ~FFTComponent() override;

    /** Binds the buttons, the range box and the three smoothing settings to the main parameter
        tree (which must outlive the view); texts follow its language from then on. */
    void attachToParameters (juce::AudioProcessorValueTreeState& tree);

    /** Analysis on or off: a change clears every buffer and level. Sets the repaint timer to
        16 ms when on (while showing), stops it when off, on every call. */
    void setActive (bool shouldBeActive);
    bool isActive() const noexcept { return active; }

    /** One stereo pair; dropped while inactive. */
    void pushSample (float leftSample, float rightSample);

    /** Size 2^order with a window; the order in use does nothing (the window is then ignored). */
    void setFftOrder (int order, int windowType);
    void setWindowType (int windowType);
    void setAveragingTime (float seconds);
    void setAttackTime (float seconds);
    void setReleaseTime (float seconds);

    /** The rate that places the display points on FFT bins, from the next frame; 0 or below is
        ignored. */
    void setSampleRate (double rate);

    const SpectrogramAnalysis& getAnalysis() const noexcept { return analysis; }
    const std::vector<float>& getDisplayLevels (int channel) const { return analysis.getLevels (channel); }
    /** Whether a channel has produced a spectrum since the view was built; an activity change
        clears the levels but not this, so the curves keep showing (on the floor). */
    bool hasSpectrum (int channel) const noexcept { return spectrumSeen[(size_t) juce::jlimit (0, numChannels - 1, channel)]; }
    float getDbFloor() const noexcept { return dbFloor; }

    static FftLayoutMetrics computeLayoutMetrics (int w, int h);

    /** The row of a view of w x h: its controls where they fit (the right group clear of the
        container's settings button), the title's room between R and MID (empty without both). */
    struct HeaderLayout
    {
        AnalyserHeaderRow::Row row;
        juce::Rectangle<int> titleArea;
    };
    static HeaderLayout computeHeaderLayout (int w, int h);

    /** What the fill of each curve is multiplied by: 0.72 with two or more channels on, else 1. */
    static float fillFactorFor (int channelsOn) noexcept { return channelsOn >= 2 ? 0.72f : 1.0f; }

    /** The fill factor the next paint uses, from the channel buttons switched on. */
    float currentFillFactor() const noexcept;

    /** The curve of n levels (dB) over a plot with the scale's floor: at most round(plot width) + 1
        points, each the loudest level of its group so narrow peaks survive, kept inside the plot;
        the fill closes the line along the plot's bottom edge. */
    static void buildCurvePaths (const float* levels, int n, juce::Rectangle<float> plot, float floorDb, juce::Path& line, juce::Path& fill);

    /** The points of that curve (cleared first; the vector's storage is reused). */
    static void buildCurvePoints (const float* levels, int n, juce::Rectangle<float> plot, float floorDb, std::vector<juce::Point<float>>& points);

    /** How often the caches were rendered (a test sees whether a change re-rendered them). */
    int getCacheRenderCount() const noexcept { return cacheRenders; }
    /** What lies behind the view, kept with its grid so the view can be opaque. */
    const OpaqueBackdrop& getBackdrop() const noexcept { return backdrop; }
    /** The axis labels the cached layer holds, frequencies then levels (those that fit). */
    const juce::StringArray& getAxisLabelTexts() const noexcept { return axisLabelTexts; }

    HorizontalButton& getChannelButton (int channel) { return *channelButtons[(size_t) channel]; }
    juce::ComboBox& getRangeBox() noexcept { return rangeBox; }
    juce::Label& getTitleLabel() noexcept { return title; }

    void paint (juce::Graphics&) override;
    void resized() override;
    void timerCallback() override;
    /** What the refresh timer does: repaints when a frame moved the curves since the last
        refresh; true when it did. */
    bool refreshIfNewFrame();
    /** The refresh period the timer runs at while the view is active and showing. */
    int getRefreshInterval() const noexcept { return refreshMs; }
    /** Whether a frame that moved the curves waits to be shown. */
    bool hasFrameToShow() const;
    /** Whether the view shows what a new one shows in steady silence and more silence keeps it
        so: no frame waits to be shown and every level is on the floor. Its timer sleeps between
        frames, so a sleeping timer alone does not say that the curves came to rest. */
    bool restsOnFloor() const;
    /** Called when a frame that moved the curves waits to be shown (the container's timer may be
        asleep). */
    std::function<void()> onFrameToShow;
    void buttonClicked (juce::Button*) override;
    void parameterChanged (const juce::String& parameterID, float newValue) override;
    void localeChanged() override;

    /** Re-renders both static layers when size, pixel density, dB floor or a colour they use
        changed. */
    void rebuildCachedImages (float pixelScale);

private:
    void applyChoice (const juce::String& parameterID, int index);
    void rangeBoxChanged();
    void drawChannel (juce::Graphics&, int channel, juce::Rectangle<float> plot, float fillFactor);
    /** Runs the timer at refreshMs while active and showing, else stops it. */
    void updateTimer();

    juce::CriticalSection analysisLock;
    SpectrogramAnalysis analysis{ SpectrogramAnalysis::widestOrder };
    bool active = true;
    std::array<bool, numChannels> spectrumSeen{};
    /** A frame moved the curves since the last refresh (under the analysis lock). */
    bool frameToShow = false;
    int refreshMs = fastRefreshMs;
    float dbFloor = silenceDb;

    juce::AudioProcessorValueTreeState* parameters = nullptr;

    std::array<std::unique_ptr<HorizontalButton>, numChannels> channelButtons;
    juce::ComboBox rangeBox;
    std::unique_ptr<ArrowOnlyComboBoxLookAndFeel> arrowLookAndFeel;
    juce::Label title;
    std::array<std::unique_ptr<juce::AudioProcessorValueTreeState::ButtonAttachment>, numChannels> buttonAttachments;
    std::unique_ptr<juce::AudioProcessorValueTreeState::ComboBoxAttachment> rangeAttachment;

    juce::Image backgroundImage, overlayImage;
    struct CacheKey
    {
        int width = 0, height = 0;
        float floor = 0.0f;
        std::array<juce::uint32, 9> colours{};
        bool operator== (const CacheKey&) const = default;
    };
    CacheKey cacheKey;
    int cacheRenders = 0;
    juce::StringArray axisLabelTexts;
    // Reused by every paint, so a frame allocates nothing once the first one has sized them.
    std::vector<juce::Point<float>> curvePoints;
    juce::Path fillPath, strokeOutline;
    // The overlay is mostly transparent: only these parts of it are blended, each a view into the
    // overlay image at its position (physical pixels).
    struct OverlayPart
    {
        juce::Rectangle<int> area;
        juce::Image pixels;
    };
    std::vector<OverlayPart> overlayParts;
    void findOverlayParts();

    ShowingWatcher showingWatcher{ *this, [this] (bool) { updateTimer(); } };
    OpaqueBackdrop backdrop{ *this };

    JUCE_DECLARE_WEAK_REFERENCEABLE (FFTComponent)
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (FFTComponent)
};
