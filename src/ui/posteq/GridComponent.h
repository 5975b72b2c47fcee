#pragma once

// The plot area of the filter graph: maps frequency to x (a warped logarithmic axis) and dB to y,
// draws the plot body, the grid, the 0 dB line, the axis labels and the outline, and lets the user
// move and zoom the dB range on the axis strip left of the plot. A lock button keeps the range from
// being re-fitted by the owner; an invisible zone under the strip bends the frequency axis with the
// mouse wheel. The owner paints its curves over it with frequencyToX and dbToY. Message thread.

#include "ui/theme/ThemeRefreshable.h"
#include "ui/widgets/AxisLabelThinning.h"
#include "ui/widgets/LockButtonComponent.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <optional>
#include <vector>

class GridComponent : public juce::Component,
                      public Theme::ThemeRefreshable,
                      private juce::Slider::Listener
{
public:
    struct YAxisConfig
    {
        float minimum = 0.0f;
        float maximum = 100.0f;
        float step = 10.0f;
        juce::String unit{ "%" };
        bool lockOnUserZoom = false; // a drag or zoom by the user locks the range
    };

    struct FrequencyAxisConfig
    {
        float minimum = 20.0f;
        float maximum = 20000.0f;
        std::vector<float> gridFrequencies{ 20.0f, 50.0f, 100.0f, 200.0f, 500.0f, 1000.0f, 2000.0f, 5000.0f, 10000.0f, 20000.0f };
    };

    GridComponent();
    ~GridComponent() override;

    void setYAxisConfig (const YAxisConfig& config);
    void setFrequencyAxisConfig (const FrequencyAxisConfig& config);
    void setLabelColour (juce::Colour colour);
    void setDrawPlotBackground (bool shouldDraw);
    void setLockTooltip (const juce::String& tooltip);

    /** Sets the dB range. Ends that are not finite are ignored; a reversed or empty range becomes
        one unit above its minimum. Unless exact, the ends snap outward to the grid step chosen
        for the range. Marks the range as set by someone (userRanged). */
    void setYRange (float minimum, float maximum, bool exact);

    float frequencyToX (float frequency) const noexcept;
    float dbToY (float db) const noexcept;

    /** The plot rectangle, with rounded corners when it is big enough to have them. */
    juce::Path getPlotShape() const;

    float getYMinimum() const noexcept { return yAxis.minimum; }
    float getYMaximum() const noexcept { return yAxis.maximum; }
    float getYStep() const noexcept { return yAxis.step; }
    float getFrequencyWarp() const noexcept { return frequencyWarp; }
    const YAxisConfig& getYAxisConfig() const noexcept { return yAxis; }
    const FrequencyAxisConfig& getFrequencyAxisConfig() const noexcept { return frequencyAxis; }
    juce::Rectangle<int> getWarpZone() const noexcept;
    bool isDragging() const noexcept { return dragging; }

    void mouseMove (const juce::MouseEvent&) override;
    void mouseExit (const juce::MouseEvent&) override;
    void mouseDown (const juce::MouseEvent&) override;
    void mouseDrag (const juce::MouseEvent&) override;
    void mouseUp (const juce::MouseEvent&) override;
    void mouseWheelMove (const juce::MouseEvent&, const juce::MouseWheelDetails&) override;
    void paint (juce::Graphics&) override;
    void resized() override;

    /** Works out the labels' readable colour for the new theme and repaints. */
    void refreshTheme() override;

    /** The colour the axis labels are drawn in: the chosen one, made readable on the panel. */
    juce::Colour getLabelColour() const noexcept { return resolvedLabelColour; }

    /** Controls of the owner that lie over the grid (in grid coordinates): labels under them are
        left out. */
    void setLabelObstacles (std::vector<juce::Rectangle<int>> obstacles);

    /** The axis labels drawn at the current size, range and warp: the frequency and dB labels
        that keep clear of each other and of the controls (ends and decades first). */
    const std::vector<AxisLabelThinning::Label>& getAxisLabels();

    // Read and set by the owner before it lays the grid out.
    juce::Rectangle<float> plotBounds;
    bool yLocked = false;
    bool userRanged = false; // a range has been set since the last unlock
    float axisStripWidth = 50.0f;
    float plotMarginTop = 30.0f;
    float plotMarginBottom = 30.0f;
    float plotMarginRight = 20.0f;
    juce::Rectangle<int> lockButtonBounds;

    LockButtonComponent lockButton;
    juce::Slider warpSlider; // holds the warp; invisible and never clicked

private:
    void sliderValueChanged (juce::Slider*) override;
    void lockClicked();
    void userChangedRange();
    void updateHover (juce::Point<int> position);
    void snapOutward();
    void resolveLabelColour();
    float plotCornerRadius() const noexcept;

    void paintBody (juce::Graphics&, float radius) const;
    void paintGridLines (juce::Graphics&) const;
    void paintLabels (juce::Graphics&);
    void paintHighlights (juce::Graphics&) const;

    YAxisConfig yAxis;
    FrequencyAxisConfig frequencyAxis;
    float frequencyWarp = 0.0f;
    bool stripHover = false;
    bool warpHover = false;
    bool dragging = false;
    int dragStartY = 0;
    float dragStartMinimum = 0.0f;
    float dragStartMaximum = 0.0f;
    bool customLabelColour = false;
    juce::Colour customLabel{ juce::Colours::white };
    juce::Colour resolvedLabelColour; // a contrast search: done on a colour or theme change, not per paint
    bool drawPlotBackground = false;

    /** What the labels were last thinned for; they are thinned again only when it changes. */
    struct LabelKey
    {
        AxisLabelThinning::Key numbers;
        juce::String unit;
        bool operator== (const LabelKey& other) const noexcept { return numbers == other.numbers && unit == other.unit; }
    };
    LabelKey labelKey() const;
    std::vector<juce::Rectangle<int>> labelObstacles;
    std::optional<LabelKey> thinnedFor;
    std::vector<AxisLabelThinning::Label> axisLabels;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (GridComponent)
};
