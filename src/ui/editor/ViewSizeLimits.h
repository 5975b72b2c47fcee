#pragma once

// The size rules of the editor's two views, as pure functions: the limits of each view, which
// stored main size may be used, and how a size is kept inside a display's usable area.

#include <juce_graphics/juce_graphics.h>

#include <optional>

struct ViewSizeLimits
{
    int defaultWidth = 960;
    int defaultHeight = 780;
    int minimumWidth = 900;
    int minimumHeight = 560;
    int maximumWidth = 2550;
    int maximumHeight = 2040;
    double minimumAspectRatio = 1.0; // width / height
    double maximumAspectRatio = 2.4;

    /** The main view's limits. */
    static ViewSizeLimits forMainView() noexcept;

    /** The blackout view's limits: anything from 1 x 1. */
    static ViewSizeLimits forBlackoutView() noexcept;

    /** Whether a stored main size may be used: 900..2550 by 560..2040, ratio 1.0 to 2.4. */
    static bool isValidStoredMainSize (int width, int height) noexcept;

    /** What a stored main size opens as before the display is considered: the stored pair when it
        is valid, else the default 960 x 780. */
    static juce::Point<int> chooseMainSize (int storedWidth, int storedHeight) noexcept;

    /** Keeps a size inside a display's user area less 40 px each way, never below the minimum
        (which wins over a small display). Without a display only the minimum applies. */
    static juce::Point<int> clampToUserArea (std::optional<juce::Rectangle<int>> userArea,
                                             int width,
                                             int height,
                                             int minimumWidth,
                                             int minimumHeight) noexcept;

    /** The part of a display's user area that the editor leaves free on each axis. */
    static constexpr int displayMargin = 40;
};
