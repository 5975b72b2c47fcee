#pragma once

// The correlation of left and right over the last 512 sample pairs, as a dot on a vertical
// scale from +1 (top) to -1 (bottom). Its container feeds it pairs, calls update once per timer
// tick and repaints it with itself; it has no timer of its own. Message thread only.

#include "SlidingWindowSums.h"
#include "SmoothedReading.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace SharedMetering
{
class PolarityLineDisplay : public juce::Component
{
public:
    static constexpr int windowLength = 512;
    static constexpr SmoothedReading::Response response{ 28.0f, 260.0f, 0.5f };
    /** Below this root of the energy product, the correlation is taken as 0. */
    static constexpr double silenceThreshold = 1.0e-9;
    /** Distance of the +1 and -1 ticks from the top and bottom edges. */
    static constexpr float scaleInset = 6.0f;

    PolarityLineDisplay();

    /** Adds one pair; a non-finite sample counts as 0. */
    void pushSample (float left, float right) noexcept;

    /** Moves the dot toward the current correlation, when pairs arrived since the last call. */
    void update();

    /** The correlation of the window, -1..1, before smoothing. */
    float computeTarget() const noexcept;

    /** The correlation shown. */
    float getValue() const noexcept { return reading.getValue(); }

    bool isDirty() const noexcept { return dirty; }

    void setClock (SmoothedReading::Clock clock) { reading.setClock (std::move (clock)); }

    void paint (juce::Graphics& g) override;

private:
    enum Window
    {
        product,
        leftEnergy,
        rightEnergy
    };

    SlidingWindowSums<windowLength, 3> sums;
    SmoothedReading reading;
    bool dirty = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PolarityLineDisplay)
};
} // namespace SharedMetering
