/*
 * Draws a frequency-against-level grid and turns mouse input on its left strip into a new level
 * range or frequency warp. Layout derives plotBounds, which the two mapping functions combine with
 * the axis settings and frequencyWarp; grid lines, labels and outside callers share those mappings
 * and so line up. Drags and wheel zooms go through setYRange and then userChangedRange, which may
 * set the lock, while the warp travels through the hidden slider and its listener callback. Axis
 * labels are cached against a key of their inputs and rebuilt during painting when that key
 * differs. A layout must come before the mappings mean anything.
 */
#include "GridComponent.h"

#include "GraphAxisMapping.h"

#include "ui/locale/LocaleManager.h"
#include "ui/theme/PaletteColours.h"
#include "ui/widgets/InterfaceFonts.h"
#include "ui/widgets/KitColours.h"
#include "ui/widgets/PaletteGradients.h"

#include <cmath>

namespace
{
namespace GridLook
{
    constexpr float maximumPlotCorner = 15.0f;
    constexpr float labelFontHeight = 12.0f;
    constexpr float levelLimit = 1.0e5f; // no curve comes near; a float still resolves 0.01 here
    constexpr juce::uint8 defaultLabelAlpha = 0xCC;
    constexpr juce::uint8 gridLineAlpha = 0x80;
    constexpr juce::uint32 zeroLineColour = 0xFF888888; // fixed: the reference line reads alike in every theme
    constexpr float zeroLineThickness = 2.0f;
    constexpr float outlineThickness = 1.4f;
    constexpr juce::uint8 stripHoverAlpha = 0x08;
    constexpr juce::uint8 stripEdgeAlpha = 0x26;
    constexpr juce::uint8 warpHoverAlpha = 0x05;
    const juce::Rectangle<int> defaultLockButtonBounds{ 3, 4, 18, 18 };

    juce::Colour palette (Palette::Id id) { return Palette::get (id); }

    // What the axis labels lie on: the graph panel's body, itself laid on the panel around it.
    Readable::Fill labelBackground()
    {
        const auto surface = KitColours::surface();
        return surface + Readable::Fill::gradientOver (surface, palette (Palette::panelFillStart), palette (Palette::panelFillEnd));
    }

    // Stops NaN as well as the infinities. NaN fails every ordered comparison, so it would slip
    // through the clamping in setYRange unchanged.
    bool isFinite (float v) noexcept { return std::isfinite (v); }
} // namespace GridLook
} // namespace

GridComponent::GridComponent()
{
    lockButton.setTooltip (LocaleManager::getInstance().translate ("graph_lock_y_axis_tooltip"));
    // The weak pointer turns the callback into a no-op if the grid is gone by the time it runs.
    lockButton.lockToggle.onClick = [safe = juce::Component::SafePointer<GridComponent> (this)]
    {
        if (safe != nullptr)
            safe->lockClicked();
    };
    addAndMakeVisible (lockButton);

    warpSlider.setSliderStyle (juce::Slider::LinearHorizontal);
    warpSlider.setTextBoxStyle (juce::Slider::NoTextBox, false, 0, 0);
    warpSlider.setRange (-1.0, 1.0, 0.01);
    warpSlider.setValue (0.0, juce::dontSendNotification);
    warpSlider.setAlpha (0.0f);
    // With clicks refused, the mouse events over the slider land on the grid, whose mouseWheelMove
    // then decides what the warp zone does.
    warpSlider.setInterceptsMouseClicks (false, false);
    warpSlider.addListener (this);
    addAndMakeVisible (warpSlider);
    // The stored label colour starts out transparent, so it has to be worked out once before the
    // first paint.
    resolveLabelColour();
}

GridComponent::~GridComponent()
{
    warpSlider.removeListener (this);
    lockButton.lockToggle.onClick = nullptr;
}

// Takes the range and step as given, with no clamping or snapping, and leaves userRanged alone.
// dbToY divides by the span, so maximum must lie above minimum.
void GridComponent::setYAxisConfig (const YAxisConfig& config)
{
    yAxis = config;
    repaint();
}

void GridComponent::setFrequencyAxisConfig (const FrequencyAxisConfig& config)
{
    frequencyAxis = config;
    repaint();
}

void GridComponent::setLabelColour (juce::Colour colour)
{
    // From here on the custom colour replaces the theme's text colour, also after a theme change;
    // refreshTheme only adapts it to the new background.
    customLabelColour = true;
    customLabel = colour;
    resolveLabelColour();
    repaint();
}

void GridComponent::setDrawPlotBackground (bool shouldDraw)
{
    if (drawPlotBackground == shouldDraw)
        return;
    drawPlotBackground = shouldDraw;
    repaint();
}

void GridComponent::setLockTooltip (const juce::String& tooltip)
{
    lockButton.setTooltip (tooltip);
}

// Widens the range to whole multiples of the step and never narrows it: with step 6, -13 to 7
// becomes -18 to 12. The step must already be chosen and must not be zero.
void GridComponent::snapOutward()
{
    yAxis.minimum = std::floor (yAxis.minimum / yAxis.step) * yAxis.step;
    yAxis.maximum = std::ceil (yAxis.maximum / yAxis.step) * yAxis.step;
}

void GridComponent::setYRange (float minimum, float maximum, bool exact)
{
    if (!GridLook::isFinite (minimum) || !GridLook::isFinite (maximum))
        return;

    // A wild curve value must not make the plot unusable: far out, adding a unit to a float
    // changes nothing (an empty range, a division by zero when mapping) and a vast span would
    // draw grid lines without end. The ends are kept where a float still resolves a fine grid,
    // and a span wider than the zoom allows keeps its top, where a correction curve's detail is.
    minimum = juce::jlimit (-GridLook::levelLimit, GridLook::levelLimit, minimum);
    maximum = juce::jlimit (-GridLook::levelLimit, GridLook::levelLimit, maximum);
    // Clamping can make two different ends equal: 200000 and 300000 both become 100000, and the
    // range then runs from 100000 to 100001.
    if (maximum <= minimum)
        maximum = minimum + 1.0f;
    minimum = juce::jmax (minimum, maximum - GraphAxis::maximumSpan);

    // Kept to compare with the result, so that a call that ends in the same range and step costs
    // no repaint.
    const auto before = yAxis;
    yAxis.minimum = minimum;
    yAxis.maximum = maximum;
    userRanged = true;

    // The step is chosen from the span before snapping, and snapOutward then divides by it, so
    // these two must stay in this order.
    yAxis.step = GraphAxis::chooseGridStep (maximum - minimum, exact, plotBounds.getHeight());
    if (!exact)
        snapOutward();

    if (!juce::exactlyEqual (yAxis.minimum, before.minimum) || !juce::exactlyEqual (yAxis.maximum, before.maximum) || !juce::exactlyEqual (yAxis.step, before.step))
        repaint();
}

float GridComponent::frequencyToX (float frequency) const noexcept
{
    // Before the first layout, or when the margins use up the width, every frequency falls on the
    // left edge.
    if (plotBounds.getWidth() <= 0.0f)
        return plotBounds.getX();
    return plotBounds.getX() + GraphAxis::frequencyPosition (frequency, frequencyAxis.minimum, frequencyAxis.maximum, frequencyWarp) * plotBounds.getWidth();
}

// Linear, with the minimum at the bottom edge. For a plot from y 30 to 230 and a range of -20 to
// 20, 0 dB gives 230 - 20 / 40 * 200 = 130. Nothing is clamped: 30 dB gives -20, above the plot,
// so callers must skip or clip such values.
float GridComponent::dbToY (float db) const noexcept
{
    return plotBounds.getBottom() - (db - yAxis.minimum) / (yAxis.maximum - yAxis.minimum) * plotBounds.getHeight();
}

// Half the shorter side caps the radius, so opposite corners cannot overlap: a 200 x 20 plot gets
// 10 rather than 15.
float GridComponent::plotCornerRadius() const noexcept
{
    return juce::jmin (GridLook::maximumPlotCorner, 0.5f * juce::jmin (plotBounds.getWidth(), plotBounds.getHeight()));
}

juce::Path GridComponent::getPlotShape() const
{
    juce::Path shape;
    if (plotBounds.getWidth() > 1.0f && plotBounds.getHeight() > 1.0f)
        shape.addRoundedRectangle (plotBounds, plotCornerRadius());
    else
        shape.addRectangle (plotBounds);
    return shape;
}

// Worked out afresh on each call, so the hover test, the wheel handling and the slider's bounds
// agree on one area.
juce::Rectangle<int> GridComponent::getWarpZone() const noexcept
{
    return GraphAxis::warpZoneFor (axisStripWidth, getHeight());
}

// The one place that writes frequencyWarp. To change the warp, set the slider with a notification;
// without one the axis keeps its old shape.
void GridComponent::sliderValueChanged (juce::Slider* slider)
{
    if (slider != &warpSlider)
        return;
    const auto value = (float) warpSlider.getValue();
    if (!juce::exactlyEqual (value, frequencyWarp))
    {
        frequencyWarp = value;
        repaint();
    }
}

// Unlocking leaves the current range as it is. setYRange does not look at yLocked, so whoever fits
// the range has to check the flag first.
void GridComponent::lockClicked()
{
    yLocked = lockButton.lockToggle.getToggleState();
    if (!yLocked)
        userRanged = false; // the owner's next fit may move the range again
}

// Called after setYRange by the drag and the wheel, so a range set from code never engages the
// lock by itself.
void GridComponent::userChangedRange()
{
    userRanged = true;
    if (!yLocked && yAxis.lockOnUserZoom)
    {
        yLocked = true;
        // No notification is sent, since yLocked is already set and lockClicked has nothing to
        // add.
        lockButton.lockToggle.setToggleState (true, juce::dontSendNotification);
        lockButton.repaint();
    }
}

//==============================================================================
void GridComponent::updateHover (juce::Point<int> position)
{
    const auto overStrip = (float) position.x <= axisStripWidth;
    const auto overWarp = getWarpZone().contains (position);

    // The warp zone is tested first because a point in it can also count as being over the strip.
    setMouseCursor (overWarp ? juce::MouseCursor::LeftRightResizeCursor
                             : (overStrip ? juce::MouseCursor::UpDownResizeCursor : juce::MouseCursor::NormalCursor));

    if (overStrip != stripHover)
    {
        stripHover = overStrip;
        // Only the strip is redrawn. The 2 extra pixels cover the edge line and the fraction lost
        // when the width is cut to an integer.
        repaint (0, 0, juce::jmin (getWidth(), (int) axisStripWidth + 2), getHeight());
    }
    if (overWarp != warpHover)
    {
        warpHover = overWarp;
        repaint (getWarpZone().expanded (2));
    }
}

void GridComponent::mouseMove (const juce::MouseEvent& e)
{
    updateHover (e.getPosition());
}

void GridComponent::mouseExit (const juce::MouseEvent&)
{
    // While a drag is on, the strip stays lit and the cursor stays put even with the pointer
    // outside; mouseUp settles both.
    if (dragging)
    {
        setMouseCursor (juce::MouseCursor::UpDownResizeCursor);
        return;
    }

    if (stripHover)
    {
        stripHover = false;
        repaint (0, 0, juce::jmin (getWidth(), (int) axisStripWidth + 2), getHeight());
    }
    if (warpHover)
    {
        warpHover = false;
        repaint (getWarpZone().expanded (2));
    }
    setMouseCursor (juce::MouseCursor::NormalCursor);
}

void GridComponent::mouseDown (const juce::MouseEvent& e)
{
    const auto position = e.getPosition();
    // Only the strip starts a drag. The warp zone answers to the wheel alone, so a press there
    // does nothing.
    if ((float) position.x > axisStripWidth || getWarpZone().contains (position))
        return;

    dragging = true;
    dragStartY = position.y;
    // The drag works from the range at the press, so rounding does not build up over many moves
    // and returning to the start point brings back the starting range.
    dragStartMinimum = yAxis.minimum;
    dragStartMaximum = yAxis.maximum;
    stripHover = true;
    setMouseCursor (juce::MouseCursor::UpDownResizeCursor);
    repaint();
}

void GridComponent::mouseDrag (const juce::MouseEvent& e)
{
    const auto span = dragStartMaximum - dragStartMinimum;
    // Written as a negated comparison so that a NaN span is turned away along with zero and
    // negative ones.
    if (!dragging || plotBounds.getHeight() <= 0.0f || !(span > 0.0f))
        return;

    // Dragging down pulls the scale down with the pointer, so the values shown rise.
    const auto shift = (float) (e.getPosition().y - dragStartY) * span / plotBounds.getHeight();
    // With a span of 40 over 200 pixels, 10 pixels down shift the range by 2, so -20 to 20 becomes
    // -18 to 22. Exact ends let the scale follow the pointer instead of jumping by grid steps.
    setYRange (dragStartMinimum + shift, dragStartMaximum + shift, true);
    userChangedRange();
}

void GridComponent::mouseUp (const juce::MouseEvent& e)
{
    if (!dragging)
        return;

    dragging = false;
    const auto position = e.getPosition();
    // Worked out again from the release point, because mouseExit leaves the highlight alone during
    // a drag.
    stripHover = (float) position.x <= axisStripWidth && !getWarpZone().contains (position);
    setMouseCursor (stripHover ? juce::MouseCursor::UpDownResizeCursor : juce::MouseCursor::NormalCursor);
    repaint();
}

void GridComponent::mouseWheelMove (const juce::MouseEvent& e, const juce::MouseWheelDetails& wheel)
{
    const auto position = e.getPosition();
    // The slider takes its new value at once and only the callback waits, so quick wheel turns add
    // up and may share one repaint.
    if (getWarpZone().contains (position))
    {
        // Applied by sliderValueChanged on the next turn of the message loop.
        warpSlider.setValue (GraphAxis::warpAfterWheel ((float) warpSlider.getValue(), wheel.deltaY), juce::sendNotificationAsync);
        return;
    }

    if ((float) position.x > axisStripWidth)
    {
        juce::Component::mouseWheelMove (e, wheel); // the plot itself does not scroll: the parent may
        return;
    }

    // Zooming holds the middle of the range: -10 to 30 brought to a span of 20 becomes 0 to 20.
    const auto centre = 0.5f * (yAxis.maximum + yAxis.minimum);
    const auto span = GraphAxis::zoomedSpan (yAxis.maximum - yAxis.minimum, wheel.deltaY);
    setYRange (centre - 0.5f * span, centre + 0.5f * span, true);
    userChangedRange();
    repaint();
}

//==============================================================================
void GridComponent::resolveLabelColour()
{
    // Only the theme's colour gets the default transparency; a custom colour goes in with its own
    // alpha. Callers repaint themselves.
    const auto preferred = customLabelColour ? customLabel : GridLook::palette (Palette::textPrimary).withAlpha (GridLook::defaultLabelAlpha);
    resolvedLabelColour = Readable::textColour (preferred, GridLook::labelBackground());
}

void GridComponent::refreshTheme()
{
    // The label colour is the one theme colour stored here. The others are looked up while
    // painting, so a repaint is enough for them.
    resolveLabelColour();
    repaint();
}

void GridComponent::paintBody (juce::Graphics& g, float radius) const
{
    const auto p = plotBounds;
    const auto cx = p.getCentreX();
    const auto base = GridLook::palette (Palette::plotBase);
    const auto tint = GridLook::palette (Palette::eqCurveLeft);

    juce::ColourGradient body (base.withAlpha ((juce::uint8) 0x57), cx, p.getY(), base.withAlpha ((juce::uint8) 0x14), cx, p.getBottom(), false);
    body.addColour (0.42, tint.withAlpha ((juce::uint8) 0x14));
    body.addColour (1.0, base.withAlpha ((juce::uint8) 0x2E));
    g.setGradientFill (body);
    g.fillRoundedRectangle (p, radius);

    // A faint glow of the curve colour under the top edge.
    g.setGradientFill (juce::ColourGradient (tint.withAlpha ((juce::uint8) 0x12), cx, p.getY(), tint.withAlpha ((juce::uint8) 0), cx, p.getY() + 0.36f * p.getHeight(), false));
    g.fillRoundedRectangle (p, radius);
}

void GridComponent::paintGridLines (juce::Graphics& g) const
{
    const auto p = plotBounds;
    g.setColour (GridLook::palette (Palette::gridGrey).withAlpha (GridLook::gridLineAlpha));

    // Truncating to whole pixels keeps each one-pixel line from being smeared over two columns.
    for (const auto f : frequencyAxis.gridFrequencies)
        if (f >= frequencyAxis.minimum && f <= frequencyAxis.maximum)
            g.fillRect (juce::Rectangle<float> (std::trunc (frequencyToX (f)), p.getY(), 1.0f, p.getHeight()));

    if (yAxis.step > 0.0f)
    {
        // Each level is computed from its index rather than by repeated addition, so rounding
        // errors do not pile up. Counting starts at the minimum: -18 to 12 in steps of 6 gives
        // -18, -12, -6, 0, 6 and 12, whereas an exact minimum of -17 gives -17, -11 and so on.
        for (int i = 0;; ++i)
        {
            const auto v = yAxis.minimum + (float) i * yAxis.step;
            if (v > yAxis.maximum)
                break;
            const auto y = dbToY (v);
            // Zero is left to the thicker line drawn below.
            if (y < p.getY() || y > p.getBottom() || std::abs (v) < 0.0001f)
                continue;
            g.fillRect (juce::Rectangle<float> (p.getX(), std::trunc (y), p.getWidth(), 1.0f));
        }
    }

    // Depends on the range alone, so zero is marked even when no grid level falls on it. Drawn
    // last, it lies over the vertical lines.
    if (yAxis.minimum <= 0.0f && 0.0f <= yAxis.maximum)
    {
        const auto y0 = dbToY (0.0f) + 0.5f;
        juce::Path zeroLine;
        zeroLine.startNewSubPath (p.getX(), y0);
        zeroLine.lineTo (p.getRight(), y0);
        g.setColour (juce::Colour (GridLook::zeroLineColour));
        g.strokePath (zeroLine, juce::PathStrokeType (GridLook::zeroLineThickness, juce::PathStrokeType::mitered, juce::PathStrokeType::butt));
    }
}

void GridComponent::setLabelObstacles (std::vector<juce::Rectangle<int>> obstacles)
{
    // An unchanged list costs nothing, so this can be called on each layout. A changed one needs
    // no explicit cache reset, because the rectangles are part of labelKey.
    if (obstacles == labelObstacles)
        return;
    labelObstacles = std::move (obstacles);
    repaint();
}

// Flattens what decides the labels' text and position into one list: ten fixed numbers, then the
// grid frequencies, then four numbers per obstacle. A new input to getAxisLabels must be added
// here too, or stale labels stay on screen. Colour is absent because it is applied only when
// drawing.
GridComponent::LabelKey GridComponent::labelKey() const
{
    LabelKey key;
    auto& n = key.numbers.numbers;
    n = { plotBounds.getX(), plotBounds.getY(), plotBounds.getWidth(), plotBounds.getHeight(), yAxis.minimum, yAxis.maximum, yAxis.step,
          frequencyWarp, frequencyAxis.minimum, frequencyAxis.maximum };
    n.insert (n.end(), frequencyAxis.gridFrequencies.begin(), frequencyAxis.gridFrequencies.end());
    for (const auto& r : labelObstacles)
        n.insert (n.end(), { (float) r.getX(), (float) r.getY(), (float) r.getWidth(), (float) r.getHeight() });
    key.unit = yAxis.unit;
    return key;
}

const std::vector<AxisLabelThinning::Label>& GridComponent::getAxisLabels()
{
    auto key = labelKey();
    // On the first call there is no stored key, which never equals a real one, so the labels get
    // built.
    if (thinnedFor == key)
        return axisLabels;

    using namespace AxisLabelThinning;
    axisLabels.clear();
    const auto p = plotBounds;

    // Filtered before the priorities are given, so that first and last mean the ends actually
    // shown: an axis from 30 to 15000 Hz has 50 and 10000 as its ends.
    std::vector<float> frequencies;
    for (const auto f : frequencyAxis.gridFrequencies)
        if (f >= frequencyAxis.minimum && f <= frequencyAxis.maximum)
            frequencies.push_back (f);
    for (size_t i = 0; i < frequencies.size(); ++i)
    {
        // The box is 40 wide and centred on the grid line: x = 100 gives 80 to 120, starting 5
        // pixels below the plot.
        const auto x = frequencyToX (frequencies[i]);
        axisLabels.push_back ({ GraphAxis::frequencyLabel (frequencies[i]),
                                juce::Rectangle<int> ((int) (x - 20.0f), (int) (p.getBottom() + 5.0f), 40, 20).toFloat(),
                                juce::Justification::centred,
                                frequencyPriority (frequencies[i], i == 0, i + 1 == frequencies.size()) });
    }

    if (yAxis.step > 0.0f)
    {
        // Walks the levels just as paintGridLines does, so each label belongs to a line; here zero
        // is kept. Boxes are 20 high around the line, so y = 130 gives 120 to 140.
        std::vector<float> levels;
        for (int i = 0;; ++i)
        {
            const auto v = yAxis.minimum + (float) i * yAxis.step;
            if (v > yAxis.maximum)
                break;
            const auto y = dbToY (v);
            if (y >= p.getY() && y <= p.getBottom())
                levels.push_back (v);
        }
        for (size_t i = 0; i < levels.size(); ++i)
            axisLabels.push_back ({ GraphAxis::levelLabel (levels[i], yAxis.step, yAxis.unit),
                                    juce::Rectangle<int> (2, (int) (dbToY (levels[i]) - 10.0f), 40, 20).toFloat(),
                                    juce::Justification::centredRight,
                                    levelPriority (levels[i], i == 0, i + 1 == levels.size()) });
    }

    std::vector<juce::Rectangle<float>> obstacles;
    for (const auto& r : labelObstacles)
        obstacles.push_back (r.toFloat());
    // Thinning must use the same font as paintLabels, or the room reckoned for the text would not
    // match what is drawn.
    thin (axisLabels, InterfaceFonts::font (GridLook::labelFontHeight), obstacles);
    // Stored last, once the list it describes is complete.
    thinnedFor = std::move (key);
    return axisLabels;
}

void GridComponent::paintLabels (juce::Graphics& g)
{
    const auto& labels = getAxisLabels();
    g.setColour (resolvedLabelColour);
    g.setFont (InterfaceFonts::font (GridLook::labelFontHeight));
    AxisLabelThinning::draw (g, labels);
}

// Painted over the grid and labels, hence the very low alphas. mouseDown sets stripHover too, so
// the strip stays lit throughout a drag.
void GridComponent::paintHighlights (juce::Graphics& g) const
{
    const auto text = GridLook::palette (Palette::textPrimary);
    if (stripHover)
    {
        g.setColour (text.withAlpha (GridLook::stripHoverAlpha));
        g.fillRect (juce::Rectangle<float> (0.0f, 0.0f, axisStripWidth, (float) getHeight()));
        g.setColour (text.withAlpha (GridLook::stripEdgeAlpha));
        g.drawLine (axisStripWidth, 0.0f, axisStripWidth, (float) getHeight(), 0.5f);
    }
    if (warpHover)
    {
        g.setColour (text.withAlpha (GridLook::warpHoverAlpha));
        g.fillRoundedRectangle (getWarpZone().toFloat(), 2.0f);
    }
}

void GridComponent::paint (juce::Graphics& g)
{
    const auto p = plotBounds;
    const auto radius = plotCornerRadius();
    // Uses the same one-pixel limit as getPlotShape, so body, clip and outline appear together or
    // not at all.
    const auto withBody = drawPlotBackground && p.getWidth() > 1.0f && p.getHeight() > 1.0f;

    if (withBody)
        paintBody (g, radius);

    {
        // Restores the clip region after the grid. Without it the axis labels, which lie left of
        // and below the plot, would be cut away.
        const juce::Graphics::ScopedSaveState state (g);
        if (withBody)
            g.reduceClipRegion (getPlotShape());
        paintGridLines (g);
    }

    paintLabels (g);
    paintHighlights (g);

    if (withBody)
    {
        // The outline comes last so that it covers the ends of the grid lines at the clipped edge.
        g.setGradientFill (makeMeterGradient (p));
        g.drawRoundedRectangle (p.getX() + 0.5f, p.getY() + 0.5f, juce::jmax (p.getWidth() - 1.0f, 0.0f), juce::jmax (p.getHeight() - 1.0f, 0.0f), radius, GridLook::outlineThickness);
    }
}

void GridComponent::resized()
{
    // Strip width and margins are read here, so a change to them takes effect at the next layout.
    // The steps below rely on the new plot height.
    plotBounds = GraphAxis::plotBoundsFor (getWidth(), getHeight(), axisStripWidth, plotMarginTop, plotMarginBottom, plotMarginRight);

    if (plotBounds.getHeight() > 0.0f)
    {
        const auto step = GraphAxis::chooseGridStep (yAxis.maximum - yAxis.minimum, false, plotBounds.getHeight());
        // The step depends on the plot height, so a resize can change it. The ends then snap to
        // the new step, which also widens a range that was set exactly; with the same step the
        // range stays untouched.
        if (!juce::exactlyEqual (step, yAxis.step))
        {
            yAxis.step = step;
            snapOutward();
            repaint();
        }
    }

    // Bounds with no area mean the owner has chosen no place for the button.
    lockButton.setBounds (lockButtonBounds.getWidth() > 0 && lockButtonBounds.getHeight() > 0 ? lockButtonBounds : GridLook::defaultLockButtonBounds);
    warpSlider.setBounds (getWarpZone());
}
