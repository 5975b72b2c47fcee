#include "AnalyserHeaderRow.h"

namespace AnalyserHeaderRow
{
namespace
{
    bool rowFits (const Row& row, int settingsButtonX, int height) noexcept
    {
        std::array<juce::Rectangle<int>, 6> shown;
        size_t count = 0;
        for (const auto& r : row.channels)
            if (!r.isEmpty())
                shown[count++] = r;
        if (!row.rangeBox.isEmpty())
            shown[count++] = row.rangeBox;

        for (size_t i = 0; i < count; ++i)
        {
            if (shown[i].getX() < 0 || shown[i].getRight() > settingsButtonX || shown[i].getY() < 0 || shown[i].getBottom() > height)
                return false;
            for (size_t j = i + 1; j < count; ++j)
                if (shown[i].intersects (shown[j]))
                    return false;
        }
        return true;
    }
} // namespace

Row dropWhatDoesNotFit (Row row, int settingsButtonX, int height) noexcept
{
    enum
    {
        stereo,
        left,
        right,
        mid,
        sides
    };
    // The range drop-down gives up the pixel or two by which it reaches STEREO at some scales.
    if (!row.channels[stereo].isEmpty() && row.rangeBox.getRight() > row.channels[stereo].getX())
        row.rangeBox.setRight (juce::jmax (row.rangeBox.getX(), row.channels[stereo].getX()));

    // Least needed first: the single channels, then the right group, then the sum.
    const std::array<std::array<int, 2>, 3> groups{ { { left, right }, { mid, sides }, { stereo, stereo } } };
    for (const auto& group : groups)
    {
        if (rowFits (row, settingsButtonX, height))
            return row;
        for (const auto channel : group)
            row.channels[(size_t) channel] = {};
    }
    if (!rowFits (row, settingsButtonX, height))
        row.rangeBox = {};
    return row;
}
} // namespace AnalyserHeaderRow
