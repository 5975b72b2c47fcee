/*
 * Runs the clock that styles draw from: each timer tick stores the elapsed minutes in
 * animationMinutes and asks for a repaint, and paint reads that stored value. Pausing only makes
 * ticks return early, while the elapsed time itself keeps growing.
 */
#include "BackgroundStyleBase.h"

#include "BackgroundStyleSupport.h"

BackgroundStyleBase::BackgroundStyleBase (bool startPaused)
    : cornerRadius (BackgroundStyleSupport::defaultCornerRadius)
    , isPaused (startPaused)
    , isStatic (startPaused)
    , startTimeMs (BackgroundStyleSupport::millisecondCounter())
{
    if (!startPaused)
        startTimer (BackgroundStyleSupport::frameIntervalMs);
}

BackgroundStyleBase::~BackgroundStyleBase()
{
    stopTimer();
}

float BackgroundStyleBase::getAnimationMinutes() const noexcept
{
    return BackgroundStyleSupport::minutesSince ((juce::uint32) startTimeMs);
}

void BackgroundStyleBase::timerCallback()
{
    if (isPaused.load())
        return;

    animationMinutes = getAnimationMinutes();
    repaint();
}

void BackgroundStyleBase::applyRoundedClip (juce::Graphics& g) const
{
    BackgroundStyleSupport::applyRoundedClip (g, getLocalBounds(), roundedClipEnabled, cornerRadius);
}

void BackgroundStyleBase::pauseAnimation()
{
    // The static test comes first, so a static style's flag is left alone. exchange returns the
    // old value, so a second pause posts no further repaint.
    if (isStatic.load() || isPaused.exchange (true))
        return;

    BackgroundStyleSupport::postRepaintWhileParented (*this);
}

void BackgroundStyleBase::resumeAnimation()
{
    if (isStatic.load())
        return;

    // Time spent paused is not subtracted: a picture held at minute 3 and resumed two minutes
    // later continues from minute 5.
    isPaused.store (false);
    // Starting a timer that already runs would restart its interval, so only a stopped one is
    // started.
    if (!isTimerRunning())
        startTimer (BackgroundStyleSupport::frameIntervalMs);

    BackgroundStyleSupport::postRepaintWhileParented (*this);
}
