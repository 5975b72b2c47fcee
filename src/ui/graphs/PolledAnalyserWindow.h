#pragma once

// What the analyser windows fed by a poll timer have in common: the processor and its parameters,
// the analyser container the window owns, a timer that polls the window's sources every 33 ms while
// the window is shown (and only then), the view switched on and off with the window's visibility,
// the close button posting the close request, and one teardown order (timer, content, container).
// Each window adds its container's construction, its size limits, what a poll reads and which view
// it switches. Message thread only.

#include "AnalyserWindowRingPoll.h"
#include "OVELMeterWindow.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <memory>

class OVELLimiterAudioProcessor;

namespace OVELWindowing
{
template <typename Container>
class PolledAnalyserWindow : public OVELMeterWindow,
                             public juce::Timer
{
public:
    static constexpr int pollIntervalMs = 33;

    ~PolledAnalyserWindow() override
    {
        stopTimer();
        releaseContent();
        container.reset();
    }

    void visibilityChanged() override
    {
        OVELMeterWindow::visibilityChanged();
        if (container != nullptr)
        {
            setViewActive (isVisible());
            keepPollTimer();
        }
        reportVisibility (buttonId);
    }

    void closeButtonPressed() override { postCloseRequest(); }

    void timerCallback() override
    {
        if (isVisible())
            pollSources();
    }

    /** One poll of a stereo ring on the window's reader kind: with anything unread, the view is
        made ready (switched on) and then takes the pairs that were unread when the poll started.
        An idle poll touches nothing. Returns the pairs moved. */
    template <typename Ring>
    int pollRing (Ring& ring)
    {
        if (container == nullptr)
            return 0;
        return pollUnreadPairs (
            ring, readerKindOfRing, [this]
            { prepareForPairs(); },
            [this] (float left, float right)
            { pushPair (left, right); });
    }

    Container* getContainer() const noexcept { return container.get(); }

    OVELLimiterAudioProcessor& processor;
    juce::AudioProcessorValueTreeState& parameters;

protected:
    PolledAnalyserWindow (OVELLimiterAudioProcessor& owner, juce::AudioProcessorValueTreeState& tree,
                          const juce::String& title, int kind, int width, int height, const char* buttonParameterId,
                          int ringReaderKind = 0)
        : OVELMeterWindow (title, kind, width, height)
        , processor (owner)
        , parameters (tree)
        , readerKindOfRing (ringReaderKind)
        , buttonId (buttonParameterId)
    {
    }

    /** The last step of a window's constructor, once its own parts exist: content, size, then
        the poll timer. */
    void open()
    {
        buildContent();
        applySizeLimits();
        keepPollTimer();
    }

    /** The poll runs while the window is visible, and ticks not at all while it is hidden. */
    void keepPollTimer()
    {
        if (isVisible())
        {
            if (!isTimerRunning())
                startTimer (pollIntervalMs);
        }
        else
        {
            stopTimer();
        }
    }

    /** Switches the window's view on or off with the window's visibility (container present). */
    virtual void setViewActive (bool active) = 0;

    /** Before the first pair of a poll that has any: switches the view on. */
    virtual void prepareForPairs() { setViewActive (true); }

    /** One pair of a ring poll into the window's views (windows that poll no pairs keep this). */
    virtual void pushPair (float /*left*/, float /*right*/) {}

    std::unique_ptr<Container> container;

private:
    const int readerKindOfRing;
    const char* const buttonId;

    JUCE_DECLARE_NON_COPYABLE (PolledAnalyserWindow)
};
} // namespace OVELWindowing
