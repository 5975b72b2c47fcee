/*
 * Shows the stored left and right gain curves of one data type over a grid. setCurveSeries keeps
 * each series under its index; rebuildDisplayedSeries copies the one matching dataType into the
 * displayed vectors, cut to equal length, and fits the dB range to them. Painting turns those
 * vectors into paths and keeps the paths until currentCurvePathKey gives a different value. Header
 * clicks come back through two callbacks, while the setters update the header silently, so the two
 * directions do not loop. The grid and the header must both exist before the first resized(),
 * which reads the header to set the grid's margins and lock button.
 */
#include "FilterGraphPanel.h"

#include "ui/locale/LocaleManager.h"
#include "ui/theme/PaletteColours.h"

#include <cmath>
#include <limits>

namespace
{
namespace CurveLook
{
    constexpr float panelCornerRadius = 15.0f;
    constexpr juce::uint8 labelAlpha = 199;
    constexpr juce::uint8 fillTopAlpha = 128;
    constexpr juce::uint8 fillBottomAlpha = 3;
    constexpr juce::uint8 strokeAlpha = 204;
    constexpr float strokeThickness = 1.6f;
    constexpr float highestDrawnFrequency = 20000.0f;
    constexpr int narrowPanelHeaderHeight = 12;
    constexpr int narrowPanelWidth = 16;
    constexpr int marginWithoutHeader = 24;
    const juce::Rectangle<int> lockButtonWithoutSlot{ 3, 2, 18, 18 };

    struct CurvePaths
    {
        juce::Path stroke, fill;
    };

    // One channel's stroke and fill. Points above 20 kHz and points off the plot vertically are left
    // out, so the path joins the kept points on either side of a gap.
    CurvePaths buildCurvePaths (const GridComponent& grid, const std::vector<float>& frequencies, const std::vector<float>& levels)
    {
        const auto plot = grid.plotBounds;
        CurvePaths paths;
        bool started = false;
        float lastX = 0.0f;
        const auto count = juce::jmin (frequencies.size(), levels.size());

        for (size_t i = 0; i < count; ++i)
        {
            const auto f = frequencies[i];
            // The axis mapping clamps a higher frequency to the right edge, so such points would
            // pile up there as a vertical line.
            if (f > highestDrawnFrequency)
                continue;
            const auto x = grid.frequencyToX (f);
            const auto y = grid.dbToY (levels[i]);
            // Written as a negated range test so that a NaN position, for which each comparison is
            // false, is skipped too.
            if (!(plot.getY() <= y && y <= plot.getBottom()))
                continue;

            if (!started)
            {
                paths.stroke.startNewSubPath (x, y);
                // The fill starts on the plot's bottom edge under the first kept point and later
                // drops back to it under the last one. The stroke stays open, so no line is drawn
                // along the bottom or the sides.
                paths.fill.startNewSubPath (x, plot.getBottom());
                paths.fill.lineTo (x, y);
                started = true;
            }
            else
            {
                paths.stroke.lineTo (x, y);
                paths.fill.lineTo (x, y);
            }
            lastX = x;
        }

        if (started)
        {
            paths.fill.lineTo (lastX, plot.getBottom());
            paths.fill.closeSubPath();
        }
        return paths;
    }
} // namespace CurveLook
} // namespace

FilterGraphPanel::FilterGraphPanel (juce::AudioProcessorValueTreeState& parameters)
    : RoundedPanelBase (CurveLook::panelCornerRadius)
    , ownerParameters (parameters)
{
    setBorderThickness (borderThickness);

    grid = std::make_unique<GridComponent>();
    grid->setDrawPlotBackground (true);
    addAndMakeVisible (*grid);

    header = std::make_unique<GraphHeaderBar>();
    header->setShowPill (false);
    header->setShowChannelChips (false);
    header->setShowIconSlot (true);
    // The callbacks capture a SafePointer, which reads as null once the panel is gone, so a late
    // call does nothing.
    header->onSegmentChanged = [safe = juce::Component::SafePointer<FilterGraphPanel> (this)] (int index)
    {
        if (safe != nullptr)
            safe->requestDataType (index);
    };
    header->onChannelsChanged = [safe = juce::Component::SafePointer<FilterGraphPanel> (this)] (bool left, bool right)
    {
        if (safe == nullptr)
            return;
        safe->showLeftCurve = left;
        safe->showRightCurve = right;
        safe->repaint();
    };
    addAndMakeVisible (*header);

    // This range stands until a valid series with at least one finite level is fitted.
    GridComponent::YAxisConfig yAxis;
    yAxis.minimum = -2.0f;
    yAxis.maximum = 10.0f;
    yAxis.step = 2.0f;
    yAxis.unit = "dB";
    yAxis.lockOnUserZoom = true;
    grid->setYAxisConfig (yAxis);
    applyLabelColour();

    // The 0 Hz line falls on the left edge: the mapping starts the axis at 20 Hz and puts
    // frequencies that are not positive at position 0.
    GridComponent::FrequencyAxisConfig frequencyAxis;
    frequencyAxis.minimum = 0.0f;
    frequencyAxis.maximum = 20000.0f;
    frequencyAxis.gridFrequencies = { 0.0f, 50.0f, 100.0f, 200.0f, 500.0f, 1000.0f, 2000.0f, 5000.0f, 10000.0f, 20000.0f };
    grid->setFrequencyAxisConfig (frequencyAxis);

    LocaleManager::getInstance().addListener (this);
    // Called last because it fills in the texts and then runs resized(), which needs both
    // children.
    localeChanged();
}

FilterGraphPanel::~FilterGraphPanel()
{
    LocaleManager::getInstance().removeListener (this);
    // The SafePointers turn null only in juce::Component's own destructor, which runs after this
    // body, so the callbacks are cleared here by hand.
    header->onSegmentChanged = nullptr;
    header->onChannelsChanged = nullptr;
}

juce::StringArray FilterGraphPanel::getDataTypeNames()
{
    auto& locale = LocaleManager::getInstance();
    return { locale.translate ("convo_target_short"), locale.translate ("convo_filter_short") };
}

void FilterGraphPanel::applyLabelColour()
{
    grid->setLabelColour (Palette::get (Palette::textPrimary).withAlpha (CurveLook::labelAlpha));
}

void FilterGraphPanel::setCurveSeries (int series, const std::vector<float>& frequencies, const std::vector<float>& left, const std::vector<float>& right, const juce::String& label)
{
    auto& entry = seriesStore[series];
    entry.frequencies = frequencies;
    entry.left = left;
    entry.right = right;
    entry.label = label;
    // An invalid series is still stored. If it is the current type, the rebuild below empties the
    // plot and leaves the dB range alone.
    entry.valid = !frequencies.empty() && !left.empty() && !right.empty();

    if (series == (int) dataType)
        rebuildDisplayedSeries();
}

// The pointer stays valid when other indices are added, since std::map does not move its entries,
// but a later setCurveSeries for the same index overwrites what it points to. Check valid as well
// as null: a series with an empty vector is returned too.
const FilterGraphPanel::CurveSeries* FilterGraphPanel::getCurveSeries (int series) const
{
    const auto found = seriesStore.find (series);
    return found != seriesStore.end() ? &found->second : nullptr;
}

void FilterGraphPanel::setDataType (GraphDataType type)
{
    // Choosing the current type again must not refit the range or force the paths to be rebuilt.
    if (type == dataType)
        return;

    dataType = type;
    syncDataTypeSelection();
    rebuildDisplayedSeries(); // a locked range is never refitted, so it stays as it is
}

void FilterGraphPanel::requestDataType (int index)
{
    // With two segments an index of 5 becomes 1. An empty pill counts as one segment, which keeps
    // the upper limit at 0 instead of -1.
    const auto segments = juce::jmax (header->pill.getItems().size(), 1);
    setDataType ((GraphDataType) juce::jlimit (0, segments - 1, index));
}

void FilterGraphPanel::setChannelVisibility (bool left, bool right)
{
    showLeftCurve = left;
    showRightCurve = right;
    // The chips are set without notification, so onChannelsChanged does not run; that is why the
    // two flags are written directly above.
    header->leftChip.setSelected (left, juce::dontSendNotification);
    header->rightChip.setSelected (right, juce::dontSendNotification);
    repaint();
}

void FilterGraphPanel::setHeaderControlsVisible (bool show)
{
    // The request is remembered even while the choice is disabled, so that
    // enablePreviewDataTypeChoice can apply it later.
    headerControlsRequested = show;
    const auto controls = show && dataTypeChoiceEnabled;
    header->setShowPill (controls);
    header->setShowChannelChips (controls);
    header->setShowIconSlot (show);
    resized();
    repaint();
}

void FilterGraphPanel::enablePreviewDataTypeChoice()
{
    if (dataTypeChoiceEnabled)
        return;
    dataTypeChoiceEnabled = true;
    setHeaderControlsVisible (headerControlsRequested);
    localeChanged();
}

void FilterGraphPanel::useAutomaticHeaderLayout()
{
    // The header always lays itself out from its width; this only brings the panel up to date.
    resized();
    repaint();
}

void FilterGraphPanel::syncDataTypeSelection()
{
    header->setSelectedSegment ((int) dataType);
}

void FilterGraphPanel::rebuildDisplayedSeries()
{
    // Stands in for the curve data in the path key: comparing one number replaces comparing the
    // vectors. Any change to the displayed vectors must raise it, or the old paths would be
    // painted again.
    ++seriesGeneration;
    displayedFrequencies.clear();
    displayedLeft.clear();
    displayedRight.clear();

    const auto found = seriesStore.find ((int) dataType);
    if (found != seriesStore.end() && found->second.valid)
    {
        const auto& series = found->second;
        // The three curves go together point by point: a shorter one limits the others, so
        // nothing is fitted or drawn past the end of any of them.
        const auto count = (std::ptrdiff_t) juce::jmin (series.frequencies.size(), series.left.size(), series.right.size());
        displayedFrequencies.assign (series.frequencies.begin(), series.frequencies.begin() + count);
        displayedLeft.assign (series.left.begin(), series.left.begin() + count);
        displayedRight.assign (series.right.begin(), series.right.begin() + count);

        // Both channels count, whichever the chips show. A response can hold -inf dB (a zero of
        // the filter) or NaN; such points are not drawn and must not drag the range away either.
        auto lo = std::numeric_limits<float>::infinity();
        auto hi = -std::numeric_limits<float>::infinity();
        for (const auto* values : { &displayedLeft, &displayedRight })
            for (const auto v : *values)
                if (std::isfinite (v))
                {
                    lo = juce::jmin (lo, v);
                    hi = juce::jmax (hi, v);
                }

        if (lo <= hi)
            if (const auto range = rangeFitter.fit (lo, hi, grid->yLocked, grid->userRanged))
                grid->setYRange (range->first, range->second, false);
    }

    repaint();
}

// Holds what the paths depend on: the data, the plot rectangle, both axes, the warp and the shown
// channels. Anything new that moves a point must be added here and to CurvePathKey, or a paint
// would reuse outdated paths.
FilterGraphPanel::CurvePathKey FilterGraphPanel::currentCurvePathKey() const noexcept
{
    const auto& frequencies = grid->getFrequencyAxisConfig();
    return { seriesGeneration, grid->plotBounds, grid->getYMinimum(), grid->getYMaximum(), grid->getFrequencyWarp(), frequencies.minimum, frequencies.maximum, showLeftCurve, showRightCurve };
}

void FilterGraphPanel::drawCurves (juce::Graphics& g)
{
    const auto plot = grid->plotBounds;
    const juce::Graphics::ScopedSaveState state (g);
    if (!plot.isEmpty())
        g.reduceClipRegion (grid->getPlotShape());

    const auto leftColour = Palette::get (Palette::eqCurveLeft);
    const auto rightColour = Palette::get (Palette::eqCurveRight);

    // Building the paths maps every point; hovers, theme changes and other repaints reuse them.
    const auto key = currentCurvePathKey();
    // The key is empty before the first paint and then differs from any real key, so the paths are
    // built at least once.
    if (curvePathKey != key)
    {
        // A hidden channel leaves its new paths empty, which clears the old ones when they are
        // moved over; the lambdas below skip empty paths.
        CurveLook::CurvePaths builtLeft, builtRight;
        if (showLeftCurve)
            builtLeft = CurveLook::buildCurvePaths (*grid, displayedFrequencies, displayedLeft);
        if (showRightCurve)
            builtRight = CurveLook::buildCurvePaths (*grid, displayedFrequencies, displayedRight);
        leftStroke = std::move (builtLeft.stroke);
        leftFill = std::move (builtLeft.fill);
        rightStroke = std::move (builtRight.stroke);
        rightFill = std::move (builtRight.fill);
        curvePathKey = key;
        ++curvePathBuilds;
    }

    const auto fillWith = [&g, plot] (const juce::Path& path, juce::Colour colour)
    {
        if (path.isEmpty())
            return;
        // The gradient spans the plot, not the curve, so both channels have the same opacity at
        // the same height: about half at the top, almost none at the bottom.
        g.setGradientFill (juce::ColourGradient (colour.withAlpha (CurveLook::fillTopAlpha), 0.0f, plot.getY(), colour.withAlpha (CurveLook::fillBottomAlpha), 0.0f, plot.getBottom(), false));
        g.fillPath (path);
    };
    const auto strokeWith = [&g] (const juce::Path& path, juce::Colour colour)
    {
        if (path.isEmpty())
            return;
        g.setColour (colour.withAlpha (CurveLook::strokeAlpha));
        g.strokePath (path, juce::PathStrokeType (CurveLook::strokeThickness, juce::PathStrokeType::mitered, juce::PathStrokeType::butt));
    };

    // Both fills go first, so that the right channel's fill does not tint the left channel's line.
    fillWith (leftFill, leftColour);
    fillWith (rightFill, rightColour);
    strokeWith (leftStroke, leftColour);
    strokeWith (rightStroke, rightColour);
}

// The grid is a child component, so curves drawn in paint() would end up beneath it.
void FilterGraphPanel::paintOverChildren (juce::Graphics& g)
{
    drawCurves (g);
}

void FilterGraphPanel::resized()
{
    const auto withControls = header->isPillShown() || header->areChannelChipsShown();
    // With controls the header is 38 px high: the 26 px row and 6 px above and below it. Otherwise
    // it has no height, except for 12 px on a panel narrower than 16 px.
    const auto h = withControls ? headerHeight : (getWidth() < CurveLook::narrowPanelWidth ? CurveLook::narrowPanelHeaderHeight : 0);
    // The header sits at the origin and the grid fills the panel, so the icon slot, the lock
    // button and the obstacles below share one coordinate system.
    header->setBounds (0, 0, getWidth(), h);
    header->resized(); // its parts may have changed without a change of size

    // Gives 40 px with controls, 14 px on a very narrow panel and 24 px without a header.
    grid->plotMarginTop = h > 0 ? (float) (h + 2) : (float) CurveLook::marginWithoutHeader;
    grid->plotMarginBottom = 30.0f;
    grid->plotMarginRight = 20.0f;
    grid->axisStripWidth = 50.0f;
    const auto icon = header->getIconBounds();
    grid->lockButtonBounds = icon.isEmpty() ? CurveLook::lockButtonWithoutSlot : icon;
    // Called directly because setBounds runs resized() only when the size changes, and the margins
    // can change without that. The values above must be set first.
    grid->resized();
    grid->setBounds (getLocalBounds());

    // The header's pill, chips and the lock button lie over the grid: no label goes under them.
    std::vector<juce::Rectangle<int>> overGrid;
    for (auto* part : header->getChildren())
        if (part->isVisible())
            overGrid.push_back (part->getBounds() + header->getPosition());
    // Read only after the grid's layout has run, so that it reflects the current lock button
    // position.
    overGrid.push_back (grid->lockButton.getBounds());
    grid->setLabelObstacles (std::move (overGrid));
}

// Border and label colours are handed over once and need renewing here; the curve colours are
// looked up in the palette at each paint.
void FilterGraphPanel::refreshTheme()
{
    setBorderThickness (borderThickness);
    applyLabelColour();
    header->refreshTheme();
    repaint();
}

void FilterGraphPanel::localeChanged()
{
    // Components may only be touched on the message thread, so a call from another thread is
    // posted there, and the panel may be deleted before it runs.
    if (!juce::MessageManager::getInstance()->isThisTheMessageThread())
    {
        juce::MessageManager::callAsync ([safe = juce::Component::SafePointer<FilterGraphPanel> (this)]
                                         {
                                             if (safe != nullptr)
                                                 safe->localeChanged(); });
        return;
    }

    auto& locale = LocaleManager::getInstance();
    header->pill.setItems (getDataTypeNames());
    header->pill.repaint();
    // New texts can change the pill's ideal width, which the header's layout depends on.
    header->resized();

    const auto left = locale.translate ("graph_left_channel");
    const auto right = locale.translate ("graph_right_channel");
    header->leftChip.setStateTexts (left, left);
    header->rightChip.setStateTexts (right, right);
    grid->setLockTooltip (locale.translate ("graph_lock_y_axis_tooltip"));

    // Must follow setItems, because the header clamps the selection to the items the pill holds at
    // that moment.
    syncDataTypeSelection();
    resized();
    repaint();
}
