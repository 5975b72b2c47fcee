#pragma once

// The correlation of left and right over the last 512 sample pairs, as a dot on a vertical
// scale from +1 (top) to -1 (bottom). Its container feeds it pairs and calls update once per timer
// tick; it has no timer of its own and repaints, when the dot moved on screen, only where the dot
// was drawn and now is. Message thread only.

#include "SlidingWindowSums.h"
#include "SmoothedReading.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>
#include <functional>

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

    /** One text of the scale, in the box it is drawn in. */
    struct Mark
    {
        const char* text = "";
        juce::Rectangle<int> box;
    };

    /** The texts of the scale that fit a display of this height without touching one another:
        "+1", "0" and "-1", or only the two ends where the middle has no room, or none where the
        ends would meet. Pure; any thread. */
    struct Marks
    {
        std::array<Mark, 3> marks;
        int count = 0;
    };
    static Marks scaleMarks (int height) noexcept;

    /** Adds one pair; a non-finite sample counts as 0. A pair that leaves nothing to do (silence
        into a silent window, with the dot at rest) does not make the display dirty. */
    void pushSample (float left, float right) noexcept;

    /** Called when the display becomes dirty (its container's timer may be asleep). */
    std::function<void()> onDirty;

    /** Moves the dot toward the current correlation, when pairs arrived since the last call, and
        repaints when that moved it on screen. Returns whether there was anything to do. */
    bool update();

    /** The correlation of the window, -1..1, before smoothing. */
    float computeTarget() const noexcept;

    /** The correlation shown. */
    float getValue() const noexcept { return reading.getValue(); }

    bool isDirty() const noexcept { return dirty; }

    void setClock (SmoothedReading::Clock clock) { reading.setClock (std::move (clock)); }

    void paint (juce::Graphics& g) override;
    void resized() override;

private:
    /** The value's dot, as it is drawn. */
    juce::Rectangle<float> dotBounds (float value) const noexcept;
    /** The area in front of the value's dot (with room for its antialiased edge). */
    juce::Rectangle<int> dotArea (float value) const noexcept;

    /** Where the dot's centre lies for the value, in steps of a quarter pixel. */
    int drawnPosition() const noexcept;

    enum Window
    {
        product,
        leftEnergy,
        rightEnergy
    };

    SlidingWindowSums<windowLength, 3> sums;
    SmoothedReading reading;
    bool dirty = false;
    int shownPosition = 0;           // drawnPosition when the last repaint was asked for
    juce::Rectangle<int> paintedDot; // where the last paint drew the dot

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PolarityLineDisplay)
};
} // namespace SharedMetering
