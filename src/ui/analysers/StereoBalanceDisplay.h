#pragma once

// The balance of left and right energy over the last 256 sample pairs, as a dot on a horizontal
// L-R scale (hidden at the centre). Fed and updated by its container like the polarity line, and
// like it repainted only when the dot moved or appeared or vanished. Message thread only.

#include "SlidingWindowSums.h"
#include "SmoothedReading.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

#include <cmath>
#include <limits>

namespace SharedMetering
{
class StereoBalanceDisplay : public juce::Component
{
public:
    static constexpr int windowLength = 256;
    static constexpr SmoothedReading::Response response{ 18.0f, 210.0f, 0.35f };
    /** Below this sum of the two channels' root energies, the balance is taken as centred. */
    static constexpr double silenceThreshold = 1.0e-6;
    /** The dot is drawn only when the balance leaves the centre by more than this. */
    static constexpr float dotThreshold = 0.001f;

    StereoBalanceDisplay();

    /** Adds one pair; a non-finite sample counts as 0. A pair that leaves nothing to do (silence
        into a silent window, with the dot at rest) does not make the display dirty. */
    void pushSample (float left, float right) noexcept;

    /** Called when the display becomes dirty (its container's timer may be asleep). */
    std::function<void()> onDirty;

    /** Moves the dot toward the current balance, when pairs arrived since the last call, and
        repaints when that changed what is drawn. Returns whether there was anything to do. */
    bool update();

    /** The balance of the window, -1 (all left) .. +1 (all right), before smoothing. */
    float computeTarget() const noexcept;

    /** The balance shown. */
    float getValue() const noexcept { return reading.getValue(); }

    bool isDirty() const noexcept { return dirty; }

    /** Whether paint draws the dot. */
    bool showsDot() const noexcept { return std::abs (getValue()) > dotThreshold; }

    void setClock (SmoothedReading::Clock clock) { reading.setClock (std::move (clock)); }

    /** The boxes of the "L" and "R" texts under the scale's ends, for a display of w x h; both
        empty where the two would meet or not fit below the line. Pure; any thread. */
    struct EndLabels
    {
        juce::Rectangle<int> left, right;
    };
    static EndLabels endLabels (int w, int h) noexcept;

    void paint (juce::Graphics& g) override;
    void resized() override;

private:
    /** Where the dot's centre lies, in steps of a quarter pixel; a value of its own while the dot
        is hidden. */
    int drawnPosition() const noexcept;

    enum Window
    {
        leftEnergy,
        rightEnergy
    };

    SlidingWindowSums<windowLength, 2> sums;
    SmoothedReading reading;
    bool dirty = false;
    int shownPosition = hiddenDot;   // drawnPosition when the last repaint was asked for
    juce::Rectangle<int> paintedDot; // where the last paint drew the dot (empty: none drawn)
    bool paintedOnce = false;

    /** The value's dot, as it is drawn. */
    juce::Rectangle<float> dotBounds (float value) const noexcept;
    /** The area in front of the value's dot (with room for its antialiased edge). */
    juce::Rectangle<int> dotArea (float value) const noexcept;

    static constexpr int hiddenDot = std::numeric_limits<int>::min();

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (StereoBalanceDisplay)
};
} // namespace SharedMetering
