/*
 * Turns pushed sample pairs into a dot on a horizontal scale. pushSample adds the squares to a
 * sliding window and marks the display dirty; update then moves the smoothed reading toward the
 * window's balance and clears the mark. Whether to repaint is decided on the dot's rounded
 * position, so tiny moves cost no painting. paint records where it drew the dot, which tells the
 * next update what to erase.
 */
#include "StereoBalanceDisplay.h"

#include "ui/theme/PaletteColours.h"
#include "ui/widgets/InterfaceFonts.h"

#include <cmath>

namespace SharedMetering
{
StereoBalanceDisplay::StereoBalanceDisplay()
{
    setSize (200, 30);
}

StereoBalanceDisplay::EndLabels StereoBalanceDisplay::endLabels (int w, int h) noexcept
{
    constexpr int boxWidth = 20;
    constexpr int boxHeight = 12;
    constexpr int gap = 2;
    const auto e = 0.9f * (float) w;
    const auto a = 0.05f * (float) w;
    const auto c = (float) h / 2.0f;
    // At 200 x 30 the boxes start at x 10 and 170 and span y 17 to 29. At height 26 they would end
    // at 27, so both are dropped.
    const juce::Rectangle<int> left ((int) a, (int) (c + 2.0f), boxWidth, boxHeight);
    const juce::Rectangle<int> right ((int) (a + e - (float) boxWidth), (int) (c + 2.0f), boxWidth, boxHeight);
    if (left.getRight() + gap > right.getX() || left.getBottom() > h)
        return {};
    return { left, right };
}

void StereoBalanceDisplay::pushSample (float left, float right) noexcept
{
    // One NaN would turn the window's sums into NaN.
    const auto l = std::isfinite (left) ? left : 0.0f;
    const auto r = std::isfinite (right) ? right : 0.0f;
    sums.push ({ l * l, r * r });
    // Silence still counts as work until the reading is exactly 0; otherwise the dot would stop
    // short of the centre. An already dirty display returns here, so onDirty fires once per
    // update.
    if (dirty || (sums.holdsOnlyZeros() && juce::exactlyEqual (reading.getValue(), 0.0f)))
        return;
    // Set before the callback, because the container's updateTimer reads isDirty.
    dirty = true;
    if (onDirty != nullptr)
        onDirty();
}

float StereoBalanceDisplay::computeTarget() const noexcept
{
    const auto l = std::sqrt (juce::jmax (sums.sum (leftEnergy), 0.0));
    const auto r = std::sqrt (juce::jmax (sums.sum (rightEnergy), 0.0));
    // Written as a negated comparison so that a NaN also gives the centre.
    if (!(l + r > silenceThreshold))
        return 0.0f;
    // Energies of 4 and 36 have roots 2 and 6, which gives 4 / 8 = 0.5, halfway to the right.
    return juce::jlimit (-1.0f, 1.0f, (float) ((r - l) / (r + l)));
}

bool StereoBalanceDisplay::update()
{
    if (!dirty)
        return false;
    reading.moveToward (computeTarget(), response);
    dirty = false;

    const auto position = drawnPosition();
    if (position != shownPosition)
    {
        // paintedDot is where the last paint drew, not where the last update pointed, so several
        // moves before one paint still erase the dot on the screen.
        shownPosition = position;
        // The scale stands still: only the dot's old and new places change.
        if (!paintedOnce)
            repaint();
        else
            repaint (paintedDot.getUnion (showsDot() ? dotArea (getValue()) : juce::Rectangle<int>()));
    }
    // True even when nothing was repainted, which keeps the container's timer running while pairs
    // arrive.
    return true;
}

juce::Rectangle<float> StereoBalanceDisplay::dotBounds (float value) const noexcept
{
    const auto bounds = getLocalBounds().toFloat();
    const auto e = 0.9f * bounds.getWidth();
    const auto m = 0.05f * bounds.getWidth() + e / 2.0f;
    const auto c = bounds.getY() + bounds.getHeight() / 2.0f;
    // At width 200 the middle is 100 and the half length 90, so 0.5 lies at 145 and 1 at the
    // line's end, 190.
    const auto x = m + (e / 2.0f) * value;
    return { x - 4.0f, c - 4.0f, 8.0f, 8.0f };
}

juce::Rectangle<int> StereoBalanceDisplay::dotArea (float value) const noexcept
{
    return dotBounds (value).getSmallestIntegerContainer().expanded (1);
}

int StereoBalanceDisplay::drawnPosition() const noexcept
{
    // No visible position reaches this value, so appearing and vanishing both count as moves.
    if (!showsDot())
        return hiddenDot;
    const auto e = 0.9f * (float) getWidth();
    return juce::roundToInt (4.0f * (e / 2.0f) * getValue());
}

void StereoBalanceDisplay::resized()
{
    shownPosition = drawnPosition(); // a resize repaints the whole display anyway
}

void StereoBalanceDisplay::paint (juce::Graphics& g)
{
    if (getParentComponent() == nullptr)
        return;

    const auto bounds = getLocalBounds().toFloat();
    const auto e = 0.9f * bounds.getWidth();
    const auto a = 0.05f * bounds.getWidth();
    const auto c = bounds.getY() + bounds.getHeight() / 2.0f;
    const auto m = a + e / 2.0f;

    g.setColour (Palette::get (Palette::polarGrid));
    g.drawLine (a, c, a + e, c);
    g.drawLine (m, c - 5.0f, m, c + 5.0f);

    g.setColour (Palette::get (Palette::baseLightGrey));
    g.setFont (InterfaceFonts::font (12.0f));
    // A repaint of the dot alone lays out no text.
    const auto labels = endLabels (getWidth(), getHeight());
    if (!labels.left.isEmpty() && g.clipRegionIntersects (labels.left))
        g.drawText ("L", labels.left, juce::Justification::centredLeft, false);
    if (!labels.right.isEmpty() && g.clipRegionIntersects (labels.right))
        g.drawText ("R", labels.right, juce::Justification::centredRight, false);

    paintedOnce = true;
    // Cleared first, so a hidden dot leaves nothing to erase.
    paintedDot = {};
    if (showsDot())
    {
        g.setColour (Palette::get (Palette::analyserAccentDeep));
        g.fillEllipse (dotBounds (getValue()));
        paintedDot = dotArea (getValue());
    }
}
} // namespace SharedMetering
