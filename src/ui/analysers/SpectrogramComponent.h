#pragma once

// The scrolling three-dimensional spectrogram. Its host pushes stereo pairs; it analyses five
// derived channels (stereo, left, right, mid, sides), appends the smoothed spectrum of the channel
// on show to a history of up to 1080 rows once per frame, and draws the history as spectrum
// slices receding in depth inside a projected box, with a header row of channel buttons, a
// compact dB-range drop-down and the title, and an invisible frequency-tilt zone under the plot
// that the mouse wheel turns. Its settings come from the main parameter tree once bound. The grid,
// box and axes are kept in an image that is drawn again only when the view, its settings or the
// theme change. The slices are kept in a one-channel image of how much of each pixel they cover,
// back to front, which the spectrum gradient fills on every paint: every slice shares the gradient
// and differs only in its opacity, so this is the picture each slice stroked with its own gradient
// gives, for one gradient fill a frame. The refresh timer runs while the view is active and showing;
// when a frame changed the rows shown (rows of steady silence over silence change nothing) it draws
// the slices anew and repaints only where the old and the new slices lie; after a tick without
// such a frame it sleeps until the next one. Drawing the slices may take at most a quarter of the
// time: where it takes longer than a quarter of the tick (a large view, a slow or busy machine),
// new rows wait for a later tick and all show then.
//
// Message thread: every entry point, including the pairs, which the host drains from the
// processor's rings there. Parameter changes that arrive on another thread (a host restoring
// state) are noted and applied on the message thread with the setting's value at that moment.
// The sample lock guards the analysis, the history's own lock its rows; when both are taken,
// the sample lock comes first.

#include "ArrowOnlyComboBoxLookAndFeel.h"
#include "SpectrogramAnalysis.h"
#include "SpectrogramHistory.h"
#include "SpectrogramView.h"

#include "ui/locale/LocaleListener.h"
#include "ui/theme/ThemeRefreshable.h"
#include "ui/widgets/AxisLabelThinning.h"
#include "ui/widgets/FrameBudget.h"
#include "ui/widgets/HorizontalButton.h"
#include "ui/widgets/OpaqueBackdrop.h"
#include "ui/widgets/ShowingWatcher.h"

#include <juce_audio_processors/juce_audio_processors.h>
#include <juce_gui_basics/juce_gui_basics.h>

#include <array>
#include <atomic>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class SpectrogramComponent : public juce::Component,
                             public juce::Timer,
                             public juce::Button::Listener,
                             public juce::AudioProcessorValueTreeState::Listener,
                             private juce::AsyncUpdater,
                             public Theme::ThemeRefreshable,
                             public LocaleListener
{
public:
    static constexpr int defaultWidth = 340;
    static constexpr int defaultHeight = 250;
    static constexpr int refreshIntervalMs = 55;
    /** The share of the time that drawing the slices may take. */
    static constexpr double sliceShareOfTime = 0.25;
    static constexpr int minHistoryLength = 8;
    static constexpr int defaultHistoryLength = 360;
    static constexpr int numChannels = SpectrogramAnalysis::numChannels;
    static constexpr int numFollowedParameters = 13;

    /** The header row and the tilt zone for a component size. */
    struct HeaderLayout
    {
        int rowHeight = 22;
        float textHeight = 12.0f;
        juce::Rectangle<int> rangeBox;
        std::array<juce::Rectangle<int>, numChannels> channelButtons; // stereo, L, R, mid, sides
        int titleX = 0;
        int titleAvailable = 0; // width between the R and MID buttons left for the title
        juce::Rectangle<int> tiltZone;
    };

    SpectrogramComponent();
    ~SpectrogramComponent() override;

    /** Analysis on or off. A change clears the windows, levels and history and starts or stops
        the refresh timer; pairs pushed while off are dropped. */
    void setActive (bool shouldBeActive);
    bool isActive() const noexcept { return active; }

    /** The rate that places the display bins, from the next frame; 0 or below is ignored. */
    void setSampleRate (double rate);

    /** One stereo pair of the processed output. */
    void pushSample (float left, float right);

    /** Binds the view settings to the main parameter tree (which must outlive the binding). */
    void attachToParameters (juce::AudioProcessorValueTreeState& tree);
    void detachFromParameters();

    /** FFT size 2^order (order clamped to 10..11) with a window; the order in use does nothing. */
    void setFftOrder (int order, int windowType);
    void setWindowType (int windowType);
    void setAveragingTime (float seconds);
    void setReleaseTime (float seconds);

    /** Levels shown from floorDb (kept at least 1 dB under the top) to topDb. */
    void setDbRange (float floorDb, float topDb);
    /** Yaw and pitch within -180..180, roll 0..360 degrees, depth 0..540 pixels per unit. */
    void setViewAngles (float yaw, float pitch, float roll, float depth);
    void setPerspective (float perspective); // 0.5..2.5
    void setSlices (int slices);             // 40..360
    void setFade (float fade);               // 0.05..1
    void setIntensity (float intensity);     // 0..1
    void setFrequencyTilt (float tilt);      // -1..1
    /** Rows of history shown, within minHistoryLength..the history's capacity. */
    void setHistoryLength (int rows);

    /** Milliseconds from any fixed origin, which times the slices' drawing; defaults to
        juce::Time::getMillisecondCounterHiRes. */
    using Clock = std::function<double()>;
    void setClock (Clock newClock);

    /** Drops every row of the history (rows become the floor). */
    void clearHistory();

    const SpectrogramAnalysis& getAnalysis() const noexcept { return analysis; }
    const SpectrogramHistory& getHistory() const noexcept { return history; }
    const SpectrogramView& getView() const noexcept { return view; }
    int getHistoryLength() const noexcept { return historyLength; }
    int getSelectedChannel() const noexcept { return selectedChannel; }
    int getSlices() const noexcept { return slices; }
    float getFade() const noexcept { return fade; }
    float getIntensity() const noexcept { return intensity; }
    bool isTiltHovered() const noexcept { return tiltHover; }

    /** How many slices the last drawing of them held after thinning those closer than a pixel. */
    int getSlicesDrawnInLastPaint() const noexcept { return slicesDrawn; }

    /** Where the last paint drew its axis labels' texts (those that would overlap are left out). */
    const std::vector<juce::Rectangle<float>>& getAxisLabelsInLastPaint() const noexcept { return axisLabelBounds; }
    /** The axis labels the last paint drew. */
    const std::vector<AxisLabelThinning::Label>& getAxisLabels() const noexcept { return axisLabels; }

    /** How often the image of the grid, box and axes was drawn (a test sees what re-draws it). */
    int getStaticLayerRenderCount() const noexcept { return staticLayerRenders; }
    /** How often the slices were drawn into their image. */
    int getSliceLayerRenderCount() const noexcept { return sliceLayerRenders; }
    /** Where the slices last drawn lie in the component (empty when none were drawn). */
    juce::Rectangle<int> getSliceBounds() const noexcept { return sliceBounds; }

    /** The geometry the component uses for its own size and settings. */
    SpectrogramView::Geometry currentGeometry() const;

    static HeaderLayout computeHeaderLayout (int width, int height);

    HorizontalButton& getChannelButton (int channel) { return *channelButtons[(size_t) channel]; }
    juce::ComboBox& getDbRangeBox() noexcept { return dbRangeBox; }
    juce::Slider& getTiltSlider() noexcept { return tiltSlider; }
    juce::Label& getTitleLabel() noexcept { return title; }

    void paint (juce::Graphics&) override;
    void resized() override;
    void mouseMove (const juce::MouseEvent&) override;
    void mouseExit (const juce::MouseEvent&) override;
    void mouseWheelMove (const juce::MouseEvent&, const juce::MouseWheelDetails&) override;
    void timerCallback() override;
    /** What the refresh timer does: when a frame completed since the last refresh, draws the
        slices anew and repaints where the old and the new ones lie, unless the last drawing took
        more than its share of the time since (then a later call draws). True while a frame is
        to be shown, drawn now or not yet. */
    bool refreshIfNewFrame();
    /** Whether the view shows what a new one shows in steady silence and more silence keeps it
        so: no frame waits to be shown, and the history is empty or every row shown holds levels
        on the floor. Its timer may sleep between frames, so a sleeping timer alone does not say
        that the rows came to rest. */
    bool restsOnFloor() const;
    void buttonClicked (juce::Button*) override;
    void parameterChanged (const juce::String& parameterID, float newValue) override;
    void refreshTheme() override;
    void localeChanged() override;

private:
    void handleAsyncUpdate() override;
    void readAllParameters();
    void applyParameter (const juce::String& parameterID, float value);
    void applyThemeColours();
    void setupChannelButton (HorizontalButton& button, const juce::String& text);
    void dbRangeChanged();
    void appendHistoryRow (int channel);
    float parameterValue (const juce::String& id, float fallback) const;

    void drawGrid (juce::Graphics&, const SpectrogramView::Geometry&) const;
    void drawBox (juce::Graphics&, const SpectrogramView::Geometry&) const;
    void drawAxes (juce::Graphics&, const SpectrogramView::Geometry&);
    /** The axis labels for a geometry, placed and thinned only when it or the view changed. */
    const std::vector<AxisLabelThinning::Label>& axisLabelsFor (const SpectrogramView::Geometry&, float fontSize);
    /** Where the axes and their labels may draw. */
    juce::Rectangle<int> axesClip (const SpectrogramView::Geometry&) const;
    /** Draws the slices of rowCount rows (in paintRows) into the slice layer, each at its opacity;
        returns how many it drew. */
    int drawSlices (juce::Graphics&, const SpectrogramView::Geometry&, int rowCount);
    /** The spectrum gradient across the projected box, every colour at one opacity. */
    juce::ColourGradient sliceGradient (const SpectrogramView::Geometry&, float opacity) const;
    /** Draws the grid, box, tilt highlight and axes into their image when anything they depend on
        changed since it was drawn. */
    void updateStaticLayer (const SpectrogramView::Geometry&, float pixelScale);
    /** Draws the slices into their image from the newest rows when the rows were marked changed or
        anything else the slices depend on changed since they were drawn; true when it drew. */
    bool updateSliceLayer (const SpectrogramView::Geometry&, float pixelScale);
    /** Where the slices may draw: the plot, within the component. */
    juce::Rectangle<int> slicesClip (const SpectrogramView::Geometry&) const;
    void updateTimer();

    juce::CriticalSection sampleLock;
    SpectrogramAnalysis analysis;
    SpectrogramHistory history;
    SpectrogramView view;

    bool active = true;
    int selectedChannel = 0;
    int historyLength = defaultHistoryLength;
    int slices = 160;
    float fade = 1.0f;
    float intensity = 1.0f;
    float sliceStrokeWidth = 0.45f;
    float plotWidthScale = 1.0f, plotHeightScale = 1.0f;
    bool frameSinceRefresh = false; // under the sample lock
    bool tiltHover = false;

    juce::AudioProcessorValueTreeState* parameters = nullptr;
    /** Settings changed on another thread and not yet applied, by their place in the list. */
    std::array<std::atomic<bool>, numFollowedParameters> pendingParameterChanges{};

    // Reused by every paint, so drawing allocates only while they grow.
    std::vector<float> paintRows;
    std::vector<SpectrogramView::SliceRecord> paintRecords;
    std::vector<int> columnStarts;
    std::vector<float> columnPositions;
    int slicesDrawn = 0;
    std::vector<juce::Rectangle<float>> axisLabelBounds;
    std::optional<AxisLabelThinning::Key> axisLabelsPlacedFor;
    std::vector<AxisLabelThinning::Label> axisLabels;

    /** The size, pixel scale and view settings that place the box and every point in it. */
    struct ViewKey
    {
        int width = 0, height = 0;
        float scale = 0.0f;
        float dbFloor = 0.0f, dbTop = 0.0f, yaw = 0.0f, pitch = 0.0f, roll = 0.0f, depth = 0.0f, perspective = 0.0f, tilt = 0.0f, depthStep = 0.0f;
        bool trueProjection = false;
        int placement = 0, historyLength = 0;
        float plotWidthScale = 0.0f, plotHeightScale = 0.0f;
        bool operator== (const ViewKey&) const = default;
    };
    ViewKey viewKey (float pixelScale) const;

    /** Everything the static layer's picture depends on. */
    struct StaticLayerKey
    {
        ViewKey view;
        bool tiltHover = false;
        std::array<juce::uint32, 5> colours{};
        bool operator== (const StaticLayerKey&) const = default;
    };
    juce::Image staticLayer;
    StaticLayerKey staticLayerKey;
    int staticLayerRenders = 0;

    /** Everything the slice layer's picture depends on besides the rows. */
    struct SliceLayerKey
    {
        ViewKey view;
        int slices = 0;
        float fade = 0.0f, intensity = 0.0f, strokeWidth = 0.0f;
        bool operator== (const SliceLayerKey&) const = default;
    };
    juce::Image sliceLayer;              // one channel, over sliceLayerArea at the pixel scale
    juce::Rectangle<int> sliceLayerArea; // in the component
    juce::Rectangle<int> sliceBounds;    // what the slices cover, in the component
    SliceLayerKey sliceLayerKey;
    bool sliceRowsChanged = true; // rows to show arrived, or the history was cleared
    float lastPixelScale = 1.0f;  // of the last paint, for slices drawn at a refresh
    int sliceLayerRenders = 0;
    Clock clock;
    FrameBudget sliceBudget{ sliceShareOfTime };
    juce::Path slicePath, sliceOutline; // a slice's line and its stroked outline

    std::array<std::unique_ptr<HorizontalButton>, numChannels> channelButtons;
    juce::ComboBox dbRangeBox;
    std::unique_ptr<ArrowOnlyComboBoxLookAndFeel> arrowLookAndFeel;
    juce::Slider tiltSlider;
    std::unique_ptr<juce::SliderParameterAttachment> tiltAttachment;
    juce::Label title;

    ShowingWatcher showingWatcher{ *this, [this] (bool) { updateTimer(); } };
    OpaqueBackdrop backdrop{ *this };

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (SpectrogramComponent)
};
