#include "PolarityLineDisplay.h"

#include "ui/theme/PaletteColours.h"
#include "ui/widgets/InterfaceFonts.h"

#include <cmath>

namespace SharedMetering
{
namespace
{
    float polarityFiniteOrZero (float sample) noexcept { return std::isfinite (sample) ? sample : 0.0f; }

    // The boxes of the scale's texts, and the least room kept between two of them.
    constexpr int markLeft = 15;
    constexpr int markWidth = 30;
    constexpr int markHeight = 12;
    constexpr int markGap = 2;
} // namespace

PolarityLineDisplay::PolarityLineDisplay()
{
    setSize (40, 200);
}

PolarityLineDisplay::Marks PolarityLineDisplay::scaleMarks (int height) noexcept
{
    const auto h = (float) height;
    const auto boxAt = [] (float y)
    { return juce::Rectangle<int> (markLeft, (int) (y - (float) markHeight / 2.0f), markWidth, markHeight); };
    const auto top = boxAt (scaleInset);
    const auto middle = boxAt (h / 2.0f);
    const auto bottom = boxAt (h - scaleInset);
    const auto apart = [] (juce::Rectangle<int> upper, juce::Rectangle<int> lower)
    { return upper.getBottom() + markGap <= lower.getY(); };

    // The ends before the middle: a scale without its ends reads as nothing.
    Marks result;
    if (!apart (top, bottom) || bottom.getBottom() > height)
        return result;
    result.marks[(size_t) result.count++] = { "+1", top };
    if (apart (top, middle) && apart (middle, bottom))
        result.marks[(size_t) result.count++] = { "0", middle };
    result.marks[(size_t) result.count++] = { "-1", bottom };
    return result;
}

void PolarityLineDisplay::pushSample (float left, float right) noexcept
{
    const auto l = polarityFiniteOrZero (left);
    const auto r = polarityFiniteOrZero (right);
    sums.push ({ l * r, l * l, r * r });
    if (dirty || (sums.holdsOnlyZeros() && juce::exactlyEqual (reading.getValue(), 0.0f)))
        return;
    dirty = true;
    if (onDirty != nullptr)
        onDirty();
}

float PolarityLineDisplay::computeTarget() const noexcept
{
    const auto d = std::sqrt (juce::jmax (sums.sum (leftEnergy), 0.0) * juce::jmax (sums.sum (rightEnergy), 0.0));
    if (!(d > silenceThreshold))
        return 0.0f;
    return juce::jlimit (-1.0f, 1.0f, (float) (sums.sum (product) / d));
}

bool PolarityLineDisplay::update()
{
    if (!dirty)
        return false;
    reading.moveToward (computeTarget(), response);
    dirty = false;

    const auto position = drawnPosition();
    if (position != shownPosition)
    {
        shownPosition = position;
        // The scale stands still: only the dot's old and new places change.
        repaint (paintedDot.isEmpty() ? getLocalBounds() : paintedDot.getUnion (dotArea (getValue())));
    }
    return true;
}

juce::Rectangle<float> PolarityLineDisplay::dotBounds (float value) const noexcept
{
    const auto centre = (float) getHeight() / 2.0f;
    const auto span = (float) getHeight() - 2.0f * scaleInset;
    const auto p = centre - (span / 2.0f) * value;
    return { 1.0f, p - 4.0f, 8.0f, 8.0f };
}

juce::Rectangle<int> PolarityLineDisplay::dotArea (float value) const noexcept
{
    return dotBounds (value).getSmallestIntegerContainer().expanded (1);
}

int PolarityLineDisplay::drawnPosition() const noexcept
{
    const auto span = (float) getHeight() - 2.0f * scaleInset;
    return juce::roundToInt (4.0f * (span / 2.0f) * getValue());
}

void PolarityLineDisplay::resized()
{
    shownPosition = drawnPosition(); // a resize repaints the whole display anyway
}

void PolarityLineDisplay::paint (juce::Graphics& g)
{
    if (getParentComponent() == nullptr)
        return;

    // The scale ends are inset by half a text height, so "+1" and "-1" and the dot at either
    // end stay inside the display instead of being cut in half by its edges.
    const auto h = (float) getHeight();
    const auto top = scaleInset;
    const auto centre = h / 2.0f;
    const auto span = h - 2.0f * scaleInset;
    const auto bottom = top + span;

    g.setColour (Palette::get (Palette::polarGrid));
    g.drawLine (5.0f, top, 5.0f, bottom);
    for (const auto y : { top, centre, bottom })
        g.drawLine (2.0f, y, 8.0f, y);

    g.setColour (Palette::get (Palette::baseLightGrey));
    g.setFont (InterfaceFonts::font (12.0f));
    const auto marks = scaleMarks (getHeight());
    for (int i = 0; i < marks.count; ++i)
    {
        const auto& mark = marks.marks[(size_t) i];
        if (g.clipRegionIntersects (mark.box)) // a repaint of the dot lays out no text
            g.drawText (mark.text, mark.box, juce::Justification::left, false);
    }

    g.setColour (Palette::get (Palette::analyserAccentDeep));
    g.fillEllipse (dotBounds (getValue()));
    paintedDot = dotArea (getValue());
}
} // namespace SharedMetering
