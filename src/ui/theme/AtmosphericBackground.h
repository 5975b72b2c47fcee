#pragma once

// The "orbs" background: six soft glowing orbs, two rotated light streaks, a faint diagonal wash,
// three families of flowing sine lines and a dark veil, every position, size and alpha following
// slow sinusoids of an animation clock counted in minutes. Drawn in the theme's ambient palette
// colours. It keeps the clock, timer and pause contract of the other styles without deriving from
// their base (a host installs no redraw callback in it). Message thread; the pause flags are atomic.

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>
#include <atomic>

class AtmosphericBackground : public juce::Component, public juce::Timer
{
public:
    /** The colours one frame is drawn with. */
    struct Colours
    {
        juce::Colour base;
        std::array<juce::Colour, 6> orbs; // orb 2's entry is the colour it blends from
        juce::Colour orb2BlendTo;
        std::array<juce::Colour, 2> streaks;
        juce::Colour washFar;              // bottom-right end of the wash
        juce::Colour washNear;             // top-left end of the wash
        std::array<juce::Colour, 3> lines; // one per flow-line family
    };

    /** A background built paused is static: its timer never starts, pause and resume do nothing
        and every paint shows the frame of clock 0. */
    explicit AtmosphericBackground (bool startPaused);
    ~AtmosphericBackground() override;

    void paint (juce::Graphics& g) override;
    void resized() override;
    void timerCallback() override;

    /** Holds the picture at its current moment; the timer keeps running and ignores its ticks. */
    void pauseAnimation();

    /** Lets the clock drive the picture again; the first frame shows the clock read now. */
    void resumeAnimation();

    /** Minutes since construction, wrapping every 100 minutes. */
    float getAnimationMinutes() const noexcept;

    bool roundedClip = false;
    float cornerRadius = 15.0f;
    /** The clock value the last frame was drawn for. */
    float animationMinutes = 0.0f;
    std::atomic<bool> paused;
    std::atomic<bool> staticFrame;
    const juce::uint32 startMillis;

protected:
    /** The colours of the next frame: the theme's ambient colours, read at each paint. */
    virtual Colours currentColours() const;

private:
    /** Draws one whole frame for a clock value into (0, 0, width, height). */
    void drawFrame (juce::Graphics& g, float width, float height, float minutes, const Colours& colours);

    juce::Path linePath; // reused by every flow line, so painting keeps its storage

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (AtmosphericBackground)
};

/** The "orbs B" background: the same picture in fixed neutral greys that no theme changes. */
class AtmosphericBackgroundLabs : public AtmosphericBackground
{
public:
    explicit AtmosphericBackgroundLabs (bool startPaused);

protected:
    Colours currentColours() const override;
};
