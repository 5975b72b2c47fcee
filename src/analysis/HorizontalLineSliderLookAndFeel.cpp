/*
 * Draws a linear slider as a thin faint track, two rows of tick marks beside it and a slim bar as
 * the thumb. The slider style picks one of two mirrored layouts, and all positions are then
 * derived from the bounds and their centre lines. Painting runs from back to front, with the thumb
 * last so that it can be left out.
 */
#include "analysis/HorizontalLineSliderLookAndFeel.h"

#include "ui/theme/PaletteColours.h"
#include "ui/widgets/KitColours.h"

namespace
{
constexpr float lineTrackMaxThickness = 3.0f;
constexpr float lineTrackShare = 0.25f;
constexpr float lineTrackCorner = 3.0f;
constexpr float tickLength = 6.0f;
constexpr float tickNearOffset = 7.0f;
constexpr float tickFarOffset = 13.0f;
constexpr float thumbThickness = 3.0f;
constexpr float thumbCorner = 1.5f;
constexpr float thumbOutline = 0.8f;
constexpr float columnThumbHeight = 12.0f;
constexpr float verticalThumbOverhang = 2.0f;
} // namespace

bool HorizontalLineSliderLookAndFeel::isHorizontalStyle (juce::Slider::SliderStyle style) noexcept
{
    using S = juce::Slider::SliderStyle;
    // Styles not listed here, LinearBarVertical among them, get the vertical layout.
    return style == S::LinearHorizontal || style == S::LinearBar || style == S::TwoValueHorizontal || style == S::ThreeValueHorizontal;
}

float HorizontalLineSliderLookAndFeel::horizontalThumbHeight (int) const noexcept
{
    // The row height is ignored, so a row lower than 12 px has a thumb that sticks out of it.
    return columnThumbHeight;
}

void HorizontalLineSliderLookAndFeel::drawLinearSlider (juce::Graphics& g, int x, int y, int width, int height, float sliderPos, float, float, juce::Slider::SliderStyle style, juce::Slider& slider)
{
    // Ticks and thumb are read against the panels behind the slider; the faint track is only a
    // guide under them.
    const auto white = Palette::get (Palette::meterText);
    const auto marks = Readable::graphicColour (white.withAlpha (markAlpha), KitColours::surface());
    const auto horizontal = isHorizontalStyle (style);

    const auto fx = (float) x, fy = (float) y, fw = (float) width, fh = (float) height;
    const auto cx = fx + fw / 2.0f;
    const auto cy = fy + fh / 2.0f;
    // A row 8 px high gets a 2 px track; from 12 px upwards it stays at 3 px.
    const auto thickness = juce::jmin (lineTrackShare * (horizontal ? fh : fw), lineTrackMaxThickness);

    g.setColour (white.withAlpha (trackAlpha));
    if (horizontal)
        g.fillRoundedRectangle (fx, cy - thickness / 2.0f, fw, thickness, lineTrackCorner);
    else
        g.fillRoundedRectangle (cx - thickness / 2.0f, fy, thickness, fh, lineTrackCorner);

    g.setColour (marks);
    for (int i = 0; i < tickCount; ++i)
    {
        if (horizontal)
        {
            // Dividing by one less than the count puts the first tick on the left edge and the
            // last on the right edge, so tickCount must be at least 2.
            const auto p = fx + (float) i * fw / (float) (tickCount - 1);
            g.fillRect (p, cy + tickNearOffset, 1.0f, tickLength);
            g.fillRect (p, cy - tickFarOffset, 1.0f, tickLength);
        }
        else
        {
            // From the bottom (minimum) to the top.
            const auto p = fy + fh - (float) i * fh / (float) (tickCount - 1);
            g.fillRect (cx + tickNearOffset, p, tickLength, 1.0f);
            g.fillRect (cx - tickFarOffset, p, tickLength, 1.0f);
        }
    }

    if ((bool) slider.getProperties().getWithDefault (hideThumbProperty, false))
        return;

    // sliderPos is the thumb's centre along the track, so half the thickness is taken off to get
    // its leading edge.
    const auto s = sliderPos - thumbThickness / 2.0f;
    juce::Rectangle<float> thumb;
    if (horizontal)
    {
        const auto k = horizontalThumbHeight (height);
        // At 12 px high the thumb reaches 6 px from the centre line, and its outline 0.4 px more,
        // which stays clear of the ticks starting at 7 px.
        thumb = { s, cy - k / 2.0f, thumbThickness, k };
    }
    else
    {
        thumb = { fx - verticalThumbOverhang, s, fw + 2.0f * verticalThumbOverhang, thumbThickness };
    }

    juce::Path outline;
    outline.addRoundedRectangle (thumb, thumbCorner);
    g.fillPath (outline);
    g.strokePath (outline, juce::PathStrokeType (thumbOutline));
}
