#include "SpectrogramContainerLayout.h"

#include <cmath>

int SpectrogramContainerLayout::roundEven (double v)
{
    return (int) std::nearbyint (v); // the default rounding mode sends halves to the even side
}

juce::Rectangle<int> SpectrogramContainerLayout::settingsButton (int w, int h)
{
    const auto s = juce::jlimit (0.8, 1.5, juce::jmin ((double) h / 250.0, (double) w / 340.0));
    const auto size = juce::jlimit (24, 30, roundEven (30.0 * s));
    const auto band = juce::jlimit (18, 30, roundEven (22.0 * s));
    const auto margin = roundEven (10.0 * s);
    // Centred on the view's button row, but never above the container's top edge, which would
    // cut off its ring.
    return { w - margin - size, juce::jmax (0, 3 + (band - size) / 2), size, size };
}

SpectrogramContainerLayout::ViewControls SpectrogramContainerLayout::viewControls (juce::Rectangle<int> area, int w, int h)
{
    ViewControls result;
    result.fits = area.getWidth() >= minViewControlsWidth && area.getHeight() >= minViewControlsHeight;
    if (!result.fits)
        return result;

    const auto c = (w > 0 && h > 0) ? juce::jlimit (0.8, 1.35, juce::jmin ((double) h / 520.0, (double) w / 900.0)) : 1.0;
    const auto metric = [c] (double k, int lo, int hi)
    { return juce::jlimit (lo, hi, roundEven (k * c)); };

    const auto pad = metric (8, 6, 12);
    const auto topBand = metric (46, 42, 58);
    const auto bottomBand = metric (18, 12, 28);
    const auto panelWidth = metric (112, 96, 132);
    const auto rowHeight = metric (46, 42, 52);
    const auto rowGap = metric (4, 3, 6);
    const auto insetX = metric (9, 8, 12);
    const auto insetY = metric (8, 7, 11);

    const auto aw = juce::jmax (area.getWidth() - 2 * pad, 0);
    auto left = juce::jmax (area.getHeight() - 2 * pad, 0);
    const auto top = juce::jmin (topBand, left);
    left -= top;
    left -= juce::jmin (bottomBand, left);
    const auto needed = numViewRows * rowHeight + (numViewRows - 1) * rowGap + 2 * insetY;
    const auto ph = juce::jmin (needed, left);
    const auto pw = juce::jmin (panelWidth, aw);

    result.panel = { area.getX() + pad + aw - pw, area.getY() + pad + top, pw, ph };

    const auto rowWidth = juce::jmax (pw - 2 * insetX, 0);
    auto remaining = juce::jmax (ph - 2 * insetY, 0);
    auto y = insetY;
    for (int i = 0; i < numViewRows; ++i)
    {
        if (i > 0)
        {
            const auto gap = juce::jmin (rowGap, remaining);
            y += gap;
            remaining -= gap;
        }
        const auto rh = juce::jmin (rowHeight, remaining);
        result.rows[(size_t) i] = { insetX, y, rowWidth, rh };
        y += rh;
        remaining -= rh;
    }
    return result;
}

SpectrogramContainerLayout::Overlay SpectrogramContainerLayout::settingsOverlay (juce::Rectangle<int> area)
{
    constexpr int cellHeight = 46, gap = 10, closeSize = 24, numColumns = 3, numRows = 4;

    Overlay result;
    const auto pw = juce::jmin (300, juce::jmax (area.getWidth() - 16, 0));
    const auto px = area.getX() + area.getWidth() - pw;
    const auto py = area.getY();
    const auto iw = juce::jmax (pw - 16, 0);
    const auto ih = juce::jmax (juce::jmin (area.getHeight(), 254) - 16, 0);
    result.card = { px + 8, py + 8, iw, ih };

    const auto cl = px + 20, ct = py + 20;
    const auto cw = juce::jmax (iw - 24, 0), ch = juce::jmax (ih - 24, 0);
    result.closeButton = { cl + cw - closeSize, ct, closeSize, closeSize };

    // Each next column or row: a gap, then the cell, both cut to what is left.
    const auto split = [] (int total, int cell, int count)
    {
        std::array<juce::Range<int>, 4> spans{};
        auto left = total, pos = 0;
        for (int i = 0; i < count; ++i)
        {
            if (i > 0)
            {
                const auto g = juce::jmin (gap, left);
                pos += g;
                left -= g;
            }
            const auto size = juce::jmin (cell, left);
            spans[(size_t) i] = { pos, pos + size };
            pos += size;
            left -= size;
        }
        return spans;
    };

    const auto columns = split (cw, juce::jmax ((cw - 20) / 3, 0), numColumns);
    // The last row holds two drop-downs whose items ("True 3D", "Envelope Grid") are longer than
    // a third of the card: they share its whole width, so their texts are not cut.
    const auto lastRowColumns = split (cw, juce::jmax ((cw - 10) / 2, 0), numColumns);
    const auto rows = split (ch, cellHeight, numRows);

    for (int i = 0; i < numSettings; ++i)
    {
        const auto inLastRow = i / numColumns == numRows - 1;
        const auto column = (inLastRow ? lastRowColumns : columns)[(size_t) (i % numColumns)];
        const auto row = rows[(size_t) (i / numColumns)];
        const auto rh = row.getLength();
        const auto lh = juce::jmin (rh, 18);
        const auto x = cl + column.getStart(), y = ct + row.getStart();
        auto dropWidth = column.getLength();
        auto labelWidth = column.getLength();
        if (i == 2)
        {
            // Room for the close button beside the Average drop-down and above it: the caption
            // stops short of the button so the button does not cover its last letters.
            dropWidth = juce::jmax (dropWidth - 20, 0);
            labelWidth = juce::jmax (labelWidth - 24, 0);
        }
        result.labels[(size_t) i] = { x, y, labelWidth, lh };
        result.dropDowns[(size_t) i] = { x, y + lh, dropWidth, juce::jmin (rh - lh, 28) };
    }
    return result;
}
