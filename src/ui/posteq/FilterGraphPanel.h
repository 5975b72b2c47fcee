#pragma once

// The curve plot of the EQ panel: keeps one curve series per data type (a frequency axis with a
// left and a right gain curve in dB) and draws the series of the chosen type over a GridComponent,
// fitting the dB range to it unless the user locked the range. A GraphHeaderBar on top chooses the
// type (TARGET / FILTER) and shows or hides each channel. It never computes curves: its owner
// hands it finished series. Message thread.

#include "CurveRangeFitter.h"
#include "GraphDataType.h"
#include "GraphHeaderBar.h"
#include "GridComponent.h"

#include "ui/locale/LocaleListener.h"
#include "ui/theme/ThemeRefreshable.h"
#include "ui/widgets/RoundedPanelBase.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <map>
#include <memory>
#include <optional>
#include <vector>

class FilterGraphPanel : public RoundedPanelBase,
                         public Theme::ThemeRefreshable,
                         public LocaleListener
{
public:
    struct CurveSeries
    {
        std::vector<float> frequencies; // Hz, ascending
        std::vector<float> left;        // dB, one per frequency
        std::vector<float> right;       // dB, one per frequency
        juce::String label;
        bool valid = false; // none of the three is empty
    };

    explicit FilterGraphPanel (juce::AudioProcessorValueTreeState& ownerParameters);
    ~FilterGraphPanel() override;

    /** Stores a series under an index (a GraphDataType value); shown at once when it is the
        current type. */
    void setCurveSeries (int series, const std::vector<float>& frequencies, const std::vector<float>& left, const std::vector<float>& right, const juce::String& label);

    /** The series stored under an index, or null when none was ever stored there. */
    const CurveSeries* getCurveSeries (int series) const;

    /** Shows another type's series; a locked dB range stays exactly as it was. */
    void setDataType (GraphDataType type);
    GraphDataType getDataType() const noexcept { return dataType; }

    /** The header's choice: the index clamped to the pill's segments. */
    void requestDataType (int index);

    /** Shows or hides each channel's curve and sets the chips to match, without notification. */
    void setChannelVisibility (bool left, bool right);

    /** The header's pill and chips show only when asked for here and enabled with
        enablePreviewDataTypeChoice; the icon slot follows this alone. */
    void setHeaderControlsVisible (bool show);
    void enablePreviewDataTypeChoice();
    void useAutomaticHeaderLayout();

    /** The localised names of the data types, in GraphDataType order. */
    static juce::StringArray getDataTypeNames();

    bool isLeftCurveShown() const noexcept { return showLeftCurve; }
    bool isRightCurveShown() const noexcept { return showRightCurve; }
    const std::vector<float>& getDisplayedFrequencies() const noexcept { return displayedFrequencies; }
    const std::vector<float>& getDisplayedLeft() const noexcept { return displayedLeft; }
    const std::vector<float>& getDisplayedRight() const noexcept { return displayedRight; }
    const CurveRangeFitter& getRangeFitter() const noexcept { return rangeFitter; }

    /** How often the curves' paths have been built: a paint reuses them while the curves, the
        axes, the plot and the shown channels stay as they were. */
    int getCurvePathBuilds() const noexcept { return curvePathBuilds; }

    GridComponent& getGrid() noexcept { return *grid; }
    GraphHeaderBar& getHeader() noexcept { return *header; }
    juce::AudioProcessorValueTreeState& getOwnerParameters() noexcept { return ownerParameters; }

    void paintOverChildren (juce::Graphics&) override;
    void resized() override;
    void refreshTheme() override;
    void localeChanged() override;

    static constexpr float borderThickness = 1.4f;
    static constexpr int headerHeight = 38;

private:
    void syncDataTypeSelection();
    void rebuildDisplayedSeries();
    void drawCurves (juce::Graphics&);
    void applyLabelColour();

    /** What the curve paths were built for: they are rebuilt only when any of it changed. */
    struct CurvePathKey
    {
        juce::uint64 seriesGeneration = 0;
        juce::Rectangle<float> plot;
        float yMinimum = 0.0f, yMaximum = 0.0f, warp = 0.0f, frequencyMinimum = 0.0f, frequencyMaximum = 0.0f;
        bool left = false, right = false;

        bool operator== (const CurvePathKey&) const = default;
    };
    CurvePathKey currentCurvePathKey() const noexcept;

    juce::AudioProcessorValueTreeState& ownerParameters;
    std::map<int, CurveSeries> seriesStore;
    GraphDataType dataType = GraphDataType::Target;
    std::vector<float> displayedFrequencies, displayedLeft, displayedRight;
    bool showLeftCurve = true;
    bool showRightCurve = true;
    bool headerControlsRequested = true;
    bool dataTypeChoiceEnabled = false;
    CurveRangeFitter rangeFitter;

    juce::uint64 seriesGeneration = 1;
    std::optional<CurvePathKey> curvePathKey;
    juce::Path leftStroke, leftFill, rightStroke, rightFill;
    int curvePathBuilds = 0;

    std::unique_ptr<GridComponent> grid;
    std::unique_ptr<GraphHeaderBar> header;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (FilterGraphPanel)
};
