#pragma once

// What the animated background styles share: the animation clock (minutes since a style was built,
// wrapping every 100 minutes, with a replaceable millisecond source so tests can move time), the
// rounded clip every style applies first, and the guarded repaint their pause and resume post.
// Message thread, except where a function says otherwise.

#include <juce_gui_basics/juce_gui_basics.h>

namespace BackgroundStyleSupport
{
/** How often a running style redraws. */
static constexpr int frameIntervalMs = 100;

/** The clock wraps back to 0 after this many minutes. */
static constexpr double clockWrapMinutes = 100.0;

/** Radius of the rounded clip before a host sets one. */
static constexpr float defaultCornerRadius = 15.0f;

/** A millisecond counter: JUCE's (never runs backwards, wraps after 2^32 ms) or a test's. */
using MillisecondSource = juce::uint32 (*)();

/** The current millisecond count from the installed source. Any thread. */
juce::uint32 millisecondCounter() noexcept;

/** Minutes since `startMs`, counted on the 32-bit counter (so its wrap is harmless) and
    wrapped at clockWrapMinutes. */
float minutesSince (juce::uint32 startMs) noexcept;

/** Replaces the millisecond source for tests; null puts JUCE's counter back. */
void setMillisecondSource (MillisecondSource source) noexcept;

/** Reduces the clip region to the rounded rectangle (0, 0, width, height) when `enabled` and
    the radius is above 0; otherwise leaves the clip alone. */
void applyRoundedClip (juce::Graphics& g, juce::Rectangle<int> bounds, bool enabled, float radius);

/** Posts a repaint of the component that runs only if it still exists and has a parent. */
void postRepaintWhileParented (juce::Component& component);
} // namespace BackgroundStyleSupport
