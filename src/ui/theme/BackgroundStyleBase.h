#pragma once

// Base of the animated background styles: a component that redraws itself every 100 ms from an
// animation clock counted in minutes, can be paused (or built static, never to animate), clips its
// painting to a rounded rectangle when its host asks, and tells its host through onContentChanged
// when its picture changed for another reason than the clock. Message thread; the pause flags are
// atomic so they may be read anywhere.

#include <juce_gui_basics/juce_gui_basics.h>

#include <atomic>
#include <functional>

class BackgroundStyleBase : public juce::Component, public juce::Timer
{
public:
    /** A style built paused is static: its timer never starts and pause and resume do nothing. */
    explicit BackgroundStyleBase (bool startPaused);
    ~BackgroundStyleBase() override;

    /** Minutes since construction, wrapping every 100 minutes. */
    float getAnimationMinutes() const noexcept;

    /** Stores the clock and repaints, unless paused. */
    void timerCallback() override;

    /** Every style calls this first in paint: clips to the rounded rectangle when enabled. */
    void applyRoundedClip (juce::Graphics& g) const;

    /** Holds the picture at its current moment; the timer keeps running and does nothing. */
    void pauseAnimation();

    /** Lets the clock drive the picture again (restarting a stopped timer). */
    void resumeAnimation();

    /** Installed by the container: called by a style whose picture changed outside the clock. */
    std::function<void()> onContentChanged;
    bool roundedClipEnabled = false;
    float cornerRadius = 15.0f;
    /** The clock value the last frame was drawn for. */
    float animationMinutes = 0.0f;
    std::atomic<bool> isPaused;
    std::atomic<bool> isStatic;
    const juce::uint64 startTimeMs;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (BackgroundStyleBase)
};
