#pragma once

// The scrolling level history of the analyser views: input level, output level and gain reduction
// of the processed signal over a window of 0.5 to 60 s, on a dB scale from +2 dB down to a bottom
// the user picks. It reads the processor's waveform ring itself (with the cursor of the reader
// kind its container gives it), reduces every 1,024 records to one column and keeps 240,000
// columns per trace. The user can pause, step back up to 5 s into the past, zoom, clear the
// history, switch each trace and change the range with the wheel over the dB labels.
//
// Both timers run while the view is active and showing. The 4-ms tick reads the ring and notes
// whether the picture changed (a column that differs from those shown, a moved marker, a control);
// the 8-ms tick posts a repaint only then, so steady silence repaints nothing. The card, grid and
// labels are kept in an image, drawn again only when the size, range, hover or theme change.
//
// Threads: everything runs on the message thread except hiResTimerCallback, which only posts a
// repaint. The history lock guards the three histories (and the block accumulator when activation
// or a reset clears it); nothing else is locked while it is held, and nothing is drawn under it.

#include "WaveformBlockAccumulator.h"
#include "WaveformHistory.h"
#include "WaveformPeakMarkers.h"
#include "WaveformRingReader.h"
#include "WaveformTransportToolbar.h"
#include "WaveformYAxis.h"

#include "analysis/WaveformRing.h"
#include "ui/locale/LocaleListener.h"
#include "ui/theme/ThemeRefreshable.h"
#include "ui/widgets/AxisLabelThinning.h"
#include "ui/widgets/DozEzoLookAndFeel.h"
#include "ui/widgets/HorizontalButton.h"
#include "ui/widgets/OpaqueBackdrop.h"
#include "ui/widgets/ShowingWatcher.h"
#include "ui/widgets/ToggleIconButtonComponent.h"

#include <juce_audio_processors/juce_audio_processors.h>
#include <juce_gui_basics/juce_gui_basics.h>

#include <array>
#include <atomic>
#include <memory>
#include <mutex>
#include <optional>
#include <vector>

class TargetRegistry;

class WaveformComponent : public juce::Component,
                          public juce::Timer,
                          public juce::HighResolutionTimer,
                          public juce::Button::Listener,
                          public juce::Slider::Listener,
                          public juce::AudioProcessorValueTreeState::Listener,
                          public Theme::ThemeRefreshable,
                          public LocaleListener
{
public:
    static constexpr int timerIntervalMs = 4;
    static constexpr int repaintIntervalMs = 8;
    static constexpr int toolbarPollTicks = 10;
    static constexpr double initialWindowSeconds = 4.98;
    static constexpr double minWindowSeconds = 0.5;
    static constexpr double maxWindowSeconds = 60.0;
    static constexpr double maxScrollRoomSeconds = 5.0;
    static constexpr double zoomInFactor = 0.75;
    static constexpr double zoomOutFactor = 1.3333333333333333;
    static constexpr float initialFloorDb = -16.0f;

    /** What the last paint drew, for tests and the gallery. */
    struct PaintRecord
    {
        bool gridDrawn = false;
        int labelCount = 0;
        juce::Colour labelColour;
        std::vector<juce::Point<float>> gainReductionPoints, outputPoints, inputPoints;
        bool zeroDbLineDrawn = false;
        bool edgeFadesDrawn = false;
        int markersDrawn = 0;
        std::array<float, WaveformPeakMarkers::slotCount> markerOpacity{};
    };

    /** Where the y-axis zone, the trace buttons, the power toggle and the toolbar go in a view
        of w x h; empty for a control that is left out. Controls never lie over one another:
        a trace button that would reach the toggle is left out (from the right: GR, then OUT,
        then IN), the toolbar narrows to the widest form that fits, and a row without the height
        for its controls shows none. Pure; any thread. */
    struct ControlsLayout
    {
        juce::Rectangle<int> yAxisZone, inputButton, outputButton, gainReductionButton, graphToggle, toolbar;
    };
    static ControlsLayout computeControlsLayout (int w, int h) noexcept;

    WaveformComponent();
    ~WaveformComponent() override;

    /** Set by the container right after construction, before attachToParameters. */
    int readerKind = 1;
    WaveformRing* waveformRing = nullptr;

    /** Binds the buttons, the power toggle and the range to the main tree (which must outlive
        the view) and takes the current range. */
    void attachToParameters (juce::AudioProcessorValueTreeState& tree);

    /** Reading on or off. Off stops both timers; on again starts from the ring's present. */
    void setActive (bool shouldBeActive);
    bool isActive() const noexcept { return active.load(); }

    /** The processor's rate (hosts pass it only when above 0). */
    void setSampleRate (double rate) { sampleRate.store (rate); }
    double getSampleRate() const noexcept { return sampleRate.load(); }

    // Navigation: the toolbar's callbacks.
    void setPaused (bool shouldBePaused);
    void stepBack();
    void stepForward();
    void zoomIn();
    void zoomOut();

    // The y-axis zone's callbacks.
    void handleYAxisWheel (const juce::MouseWheelDetails& wheel);
    void setYAxisHovered (bool hovered);

    /** Guided-tour actions that click the three trace buttons and the reset button. */
    void registerDemoTargets (TargetRegistry& registry);

    /** One read pass of the ring (nothing while paused, unwired or without a parent); the peak
        markers follow afterwards. */
    WaveformRingReader::PassResult readWaveformRing();

    /** The ring cursor this view reads. */
    int getCursor() const noexcept { return WaveformRingReader::cursorFor (readerKind); }

    bool isPaused() const noexcept { return paused.load(); }
    double getWindowSeconds() const noexcept { return windowSeconds.load(); }
    double getScrollOffsetSeconds() const noexcept { return scrollOffsetSeconds.load(); }
    double getMaxScrollOffsetSeconds() const noexcept { return maxScrollOffsetSeconds.load(); }
    float getFloorDb() const noexcept { return yRangeFloorDb; }
    bool isYAxisHovered() const noexcept { return yAxisHovered; }

    /** How far the view may scroll back now: the history beyond one window, within 0..5 s. */
    double scrollRoomSeconds();

    /** Copies of a history's state, under the history lock: 0 input, 1 output, 2 gain reduction. */
    int getPushCount (int trace);
    int getHistoryWriteIndex (int trace);
    float getHistoryValue (int trace, int slot);
    WaveformBlockAccumulator getBlockAccumulator();

    const WaveformPeakMarkers& getPeakMarkers() const noexcept { return peakMarkers; }
    const PaintRecord& getLastPaint() const noexcept { return lastPaint; }
    /** How often a peak label's text was made and measured (once per value a slot shows). */
    int getMarkerLabelMeasureCount() const noexcept { return markerLabelMeasures; }
    /** Whether the 8-ms tick has a repaint to post (the 4-ms tick saw the picture change). */
    bool isRepaintWanted() const noexcept { return repaintWanted.load(); }
    /** Repaints now when a repaint is wanted (and takes the wish); true when it did. */
    bool repaintIfWanted();
    /** How often the image of the card, grid and labels was drawn. */
    int getStaticLayerRenderCount() const noexcept { return staticLayerRenders; }
    /** The dB labels the last paint drew: every 2 dB where they keep apart, else fewer. */
    const std::vector<AxisLabelThinning::Label>& getLevelLabels() const noexcept { return levelLabels; }

    WaveformTransportToolbar& getToolbar() noexcept { return transportToolbar; }
    HorizontalButton& getInputButton() noexcept { return inputButton; }
    HorizontalButton& getOutputButton() noexcept { return outputButton; }
    HorizontalButton& getGainReductionButton() noexcept { return gainReductionButton; }
    ToggleIconButtonComponent& getGraphToggle() noexcept { return graphToggle; }
    juce::Slider& getYRangeSlider() noexcept { return yRangeSlider; }
    WaveformYAxis::InteractionZone& getYAxisZone() noexcept { return yAxisZone; }

    void paint (juce::Graphics& g) override;
    void resized() override;
    void timerCallback() override;
    void hiResTimerCallback() override;
    void buttonClicked (juce::Button*) override;
    void sliderValueChanged (juce::Slider* slider) override;
    void parameterChanged (const juce::String& parameterID, float newValue) override;
    void refreshTheme() override;
    void localeChanged() override;

private:
    void resetWaveformData();
    void performReset();
    void updatePeakMarkers();
    void updateToolbarState();
    void startTimers();
    void stopTimers();
    void updateTimers();
    /** Notes a column pushed to the histories: whether it still changes the picture. */
    void noteColumn (float input, float output, float gainReduction);
    /** Whether what paint would draw differs from the last time this returned true. */
    bool pictureChanged();
    void drawStaticLayer (juce::Graphics& g);
    void moveAlong (double direction);
    double clampedWindow() const noexcept;
    int offsetColumns (double columnsPerSecond) const noexcept;
    bool traceButtonOn (const HorizontalButton& button) const { return button.getToggleState(); }

    void drawGridAndFrame (juce::Graphics& g);
    void drawTraces (juce::Graphics& g);
    void drawEdgeFades (juce::Graphics& g);
    void drawPeakMarkers (juce::Graphics& g);

    float yRangeFloorDb = initialFloorDb;
    std::optional<AxisLabelThinning::Key> levelLabelsFor;
    std::vector<AxisLabelThinning::Label> levelLabels; // the dB labels that keep clear of each other

    std::mutex historyMutex;
    WaveformHistory inputHistory{ initialFloorDb }, outputHistory{ initialFloorDb }, gainReductionHistory{ initialFloorDb };
    WaveformBlockAccumulator block;

    std::atomic<double> sampleRate{ 44100.0 };
    std::atomic<bool> active{ true };
    std::atomic<bool> paused{ false };
    std::atomic<double> windowSeconds{ initialWindowSeconds };
    std::atomic<double> scrollOffsetSeconds{ 0.0 };
    std::atomic<double> maxScrollOffsetSeconds{ 0.0 };

    juce::AudioProcessorValueTreeState* parameters = nullptr;
    DozEzoLookAndFeel lookAndFeel;

    HorizontalButton inputButton{ "IN" }, outputButton{ "OUT" }, gainReductionButton{ "GR" };
    ToggleIconButtonComponent graphToggle;
    juce::Slider yRangeSlider;
    WaveformYAxis::InteractionZone yAxisZone;
    bool yAxisHovered = false;
    WaveformTransportToolbar transportToolbar;

    std::unique_ptr<juce::AudioProcessorValueTreeState::ButtonAttachment> inputAttachment, outputAttachment, gainReductionAttachment, graphAttachment;
    std::unique_ptr<juce::AudioProcessorValueTreeState::SliderAttachment> yRangeAttachment;

    bool toolbarHovered = true;
    int toolbarPollCounter = 0;

    WaveformPeakMarkers peakMarkers;
    std::vector<float> markerSlice;

    /** A marker's label as last measured: its value keeps its text and width while it travels. */
    struct MarkerLabel
    {
        float valueDb = 0.0f;
        juce::Font font{ juce::FontOptions{} };
        juce::String text;
        int width = 0;
    };
    std::array<MarkerLabel, WaveformPeakMarkers::slotCount> markerLabels;
    int markerLabelMeasures = 0;

    // Paint scratch, reused between frames.
    std::vector<float> inputSlice, outputSlice, gainReductionSlice, reduced;
    juce::ColourGradient leftFadeGradient, rightFadeGradient;
    bool fadeCacheValid = false;
    int fadeCacheWidth = -1;
    juce::uint32 fadeCacheColour = 0;
    PaintRecord lastPaint;

    /** What the picture depends on besides the pixels of the histories. */
    struct PictureKey
    {
        int columns = 0;
        double offset = 0.0, window = 0.0;
        bool paused = false, graphOn = false, inputOn = false, outputOn = false, gainReductionOn = false;
        float floorDb = 0.0f;
        std::array<int, WaveformPeakMarkers::slotCount> markerColumns{};
        std::array<float, WaveformPeakMarkers::slotCount> markerValues{};
        bool operator== (const PictureKey&) const = default;
    };
    PictureKey shownPicture;
    /** Columns pushed while they could change the picture; the newest column and how many of the
        newest are equal to it. */
    int pictureColumns = 0;
    std::array<float, 3> newestColumn{};
    int columnRepeats = 0;
    std::atomic<bool> repaintWanted{ false };

    /** The card, grid, frame and labels, and what they were drawn for. */
    struct StaticLayerKey
    {
        int width = 0, height = 0;
        float scale = 0.0f, floorDb = 0.0f;
        bool hovered = false;
        std::array<juce::uint32, 12> colours{};
        bool operator== (const StaticLayerKey&) const = default;
    };
    juce::Image staticLayer;
    StaticLayerKey staticLayerKey;
    int staticLayerRenders = 0;
    bool staticGridDrawn = false;
    int staticLabelCount = 0;
    juce::Colour staticLabelColour;

    ShowingWatcher showingWatcher{ *this, [this] (bool) { updateTimers(); } };
    OpaqueBackdrop backdrop{ *this };

    // Made once on the message thread; the high-resolution thread only copies it.
    const juce::Component::SafePointer<WaveformComponent> selfPointer{ this };

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (WaveformComponent)
};
