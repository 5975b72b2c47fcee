/*
 * Supplies the limits of two views and applies them in separate steps: chooseMainSize settles
 * which main size to start from, and clampToUserArea fits a size to a display. The clamp takes its
 * minimum from the caller and does not check the aspect ratio.
 */
#include "ui/editor/ViewSizeLimits.h"

ViewSizeLimits ViewSizeLimits::forMainView() noexcept
{
    return {};
}

ViewSizeLimits ViewSizeLimits::forBlackoutView() noexcept
{
    // Only the minimums and ratios change; the default size and the 2550 x 2040 maximum keep their
    // member initialisers.
    ViewSizeLimits limits;
    limits.minimumWidth = 1;
    limits.minimumHeight = 1;
    limits.minimumAspectRatio = 0.1;
    limits.maximumAspectRatio = 10.0;
    return limits;
}

bool ViewSizeLimits::isValidStoredMainSize (int width, int height) noexcept
{
    const auto main = forMainView();
    if (width < main.minimumWidth || width > main.maximumWidth || height < main.minimumHeight || height > main.maximumHeight)
        return false;

    // The range check above has already ruled out a zero height. It is not enough alone: 2550 x
    // 560 passes it, but its ratio of about 4.55 is refused here.
    const auto ratio = (double) width / (double) height;
    return ratio >= main.minimumAspectRatio && ratio <= main.maximumAspectRatio;
}

juce::Point<int> ViewSizeLimits::chooseMainSize (int storedWidth, int storedHeight) noexcept
{
    if (isValidStoredMainSize (storedWidth, storedHeight))
        return { storedWidth, storedHeight };

    const auto main = forMainView();
    return { main.defaultWidth, main.defaultHeight };
}

juce::Point<int> ViewSizeLimits::clampToUserArea (std::optional<juce::Rectangle<int>> userArea,
                                                  int width,
                                                  int height,
                                                  int minimumWidth,
                                                  int minimumHeight) noexcept
{
    if (!userArea.has_value())
        return { juce::jmax (width, minimumWidth), juce::jmax (height, minimumHeight) };

    // Raising the maximum to the minimum keeps the range for jlimit in order. An 800 px wide area
    // with a minimum of 900 gives max(900, 760) = 900.
    const auto maximumWidth = juce::jmax (minimumWidth, userArea->getWidth() - displayMargin);
    const auto maximumHeight = juce::jmax (minimumHeight, userArea->getHeight() - displayMargin);
    return { juce::jlimit (minimumWidth, maximumWidth, width), juce::jlimit (minimumHeight, maximumHeight, height) };
}
