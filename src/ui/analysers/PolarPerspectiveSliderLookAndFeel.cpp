/*
 * Draws a linear slider in layers: the track, a fill, then the thumb on top. Whether the fill
 * starts at the left end or at a centre value is read from properties stored on the slider, so one
 * look serves both kinds of row. The colours pass through one function that applies the fade of a
 * disabled slider.
 */
#include "PolarPerspectiveSliderLookAndFeel.h"

#include "ui/theme/PaletteColours.h"

bool PolarPerspectiveSliderLookAndFeel::isDisabled (const juce::Component& c) noexcept
{
    for (auto* p = &c; p != nullptr; p = p->getParentComponent())
        if (!p->isEnabled())
            return true;
    return false;
}

void PolarPerspectiveSliderLookAndFeel::drawLinearSlider (juce::Graphics& g, int x, int y, int width, int height, float sliderPos, float, float, juce::Slider::SliderStyle, juce::Slider& slider)
{
    // The fade multiplies the palette alpha, so colours that are already translucent keep their
    // relation to the others.
    const auto fade = isDisabled (slider) ? disabledFade : 1.0f;
    const auto colour = [fade] (Palette::Id id)
    { return Palette::get (id).withMultipliedAlpha (fade); };

    const auto fx = (float) x;
    const auto fw = (float) width;
    const auto cy = (float) y + (float) height / 2.0f;

    g.setColour (colour (Palette::sliderTrack));
    g.fillRoundedRectangle (fx, cy - 1.5f, fw, 3.0f, 1.5f);

    const auto minimum = slider.getMinimum();
    const auto maximum = slider.getMaximum();
    const auto& props = slider.getProperties();
    // An empty range would divide by zero below, so it takes the plain fill instead.
    if ((bool) props.getWithDefault ("centeredFill", false) && minimum < maximum)
    {
        const auto centreValue = (double) props.getWithDefault ("centerValue", minimum);
        // For -180 to 180 with centre 0 this is 180 / 360 = 0.5, the middle of the track; a centre
        // outside the range is held at the nearer end.
        const auto c = fx + fw * (float) juce::jlimit (0.0, 1.0, (centreValue - minimum) / (maximum - minimum));
        g.setColour (colour (Palette::centreTick));
        g.fillRect (c - 0.75f, cy - 6.0f, 1.5f, 12.0f);

        const auto p = juce::jlimit (fx, fx + fw, sliderPos);
        if (!juce::exactlyEqual (p, c))
        {
            g.setColour (colour (p >= c ? Palette::sliderFill : Palette::negativeFillStart));
            g.fillRoundedRectangle (juce::jmin (p, c), cy - 1.5f, std::abs (p - c), 3.0f, 1.5f);
        }
    }
    else
    {
        g.setColour (colour (Palette::sliderFill));
        g.fillRoundedRectangle (fx, cy - 1.5f, juce::jlimit (0.0f, fw, sliderPos - fx), 3.0f, 1.5f);
    }

    g.setColour (colour (Palette::sliderThumbFace));
    // The face is 12 px wide and the core 10 px, which leaves a ring of 1 px.
    g.fillEllipse (sliderPos - 6.0f, cy - 6.0f, 12.0f, 12.0f);
    g.setColour (colour (Palette::sliderThumbCore));
    g.fillEllipse (sliderPos - 5.0f, cy - 5.0f, 10.0f, 10.0f);
}
