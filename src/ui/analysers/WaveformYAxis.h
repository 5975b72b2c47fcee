#pragma once

// The waveform view's level range: the ten scale bottoms that the "waveform_y_range" parameter
// (0..9) chooses between, and the transparent strip over the dB labels that reports wheel and
// hover events to the view. The top of the scale is always +2 dB. Message thread only.

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

namespace WaveformYAxis
{
/** The scale top, in dB. */
inline constexpr float topDb = 2.0f;

/** Scale bottoms in dB for the range indices 0 to 9 (index 2, -16 dB, is the default). */
inline constexpr float rangeTable[10] = { -8.0f, -12.0f, -16.0f, -20.0f, -24.0f, -30.0f, -36.0f, -42.0f, -50.0f, -60.0f };
inline constexpr int rangeCount = 10;

/** The span of the scale stays within these (the smallest and largest table spans). */
inline constexpr float minSpanDb = 10.0f;
inline constexpr float maxSpanDb = 62.0f;

/** The scale bottom of a range index, linear between table entries; indices clamp to 0..9. */
float indexToDb (float index) noexcept;

/** The inverse of indexToDb: levels above -8 dB give 0, below -60 dB give 9. */
float dbToIndex (float db) noexcept;

/** The range index after one wheel movement of deltaY from a current index: the span from the
    top to the bottom shrinks (wheel up) or grows by e^(-0.1 deltaY), within 10..62 dB. */
float indexAfterWheel (float currentIndex, float deltaY) noexcept;

/** The strip over the dB labels. It paints nothing and shows the up-down resize cursor. */
class InteractionZone : public juce::Component
{
public:
    InteractionZone();
    ~InteractionZone() override;

    std::function<void (const juce::MouseWheelDetails&)> onWheel;
    std::function<void (bool)> onHoverChanged;

    void mouseEnter (const juce::MouseEvent&) override;
    void mouseExit (const juce::MouseEvent&) override;
    void mouseWheelMove (const juce::MouseEvent&, const juce::MouseWheelDetails&) override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (InteractionZone)
};
} // namespace WaveformYAxis
