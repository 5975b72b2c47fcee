#pragma once

// Helpers of the background tests: a millisecond counter the test moves by hand, a tree holding
// just the two background parameters, a byte-for-byte image comparison, and waits for the
// background job pool and the messages its jobs post.

#include "support/BareProcessor.h"
#include "support/MessagePump.h"
#include "ui/theme/BackgroundJobPool.h"
#include "ui/theme/BackgroundStyleFactory.h"
#include "ui/theme/BackgroundStyleSupport.h"
#include "ui/theme/ThemeManager.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <atomic>
#include <cstring>
#include <memory>

namespace BackgroundTest
{
/** Replaces the styles' millisecond counter while it lives. */
struct ScopedClock
{
    explicit ScopedClock (juce::uint32 startMs = 0)
    {
        now().store (startMs);
        BackgroundStyleSupport::setMillisecondSource (&read);
    }
    ~ScopedClock() { BackgroundStyleSupport::setMillisecondSource (nullptr); }

    void set (juce::uint32 ms) { now().store (ms); }
    void advance (juce::uint32 ms) { now().fetch_add (ms); }
    juce::uint32 get() const { return now().load(); }

    static std::atomic<juce::uint32>& now()
    {
        static std::atomic<juce::uint32> value{ 0 };
        return value;
    }
    static juce::uint32 read() { return now().load(); }
};

inline constexpr juce::uint32 minutes (double m) { return (juce::uint32) (m * 60000.0); }

/** A tree with the two background parameters declared as the processor declares them. */
struct Parameters
{
    explicit Parameters (int style = 25, bool paused = true, bool withStyle = true, bool withPaused = true)
        : state (processor, nullptr, "Parameters", layout (style, paused, withStyle, withPaused))
    {
    }

    /** Sets a parameter by its plain value through the host path, on the calling thread. */
    void set (const char* id, float value)
    {
        auto* parameter = state.getParameter (id);
        parameter->setValueNotifyingHost (parameter->convertTo0to1 (value));
    }

    static juce::AudioProcessorValueTreeState::ParameterLayout layout (int style, bool paused, bool withStyle, bool withPaused)
    {
        juce::AudioProcessorValueTreeState::ParameterLayout l;
        if (withStyle)
        {
            juce::StringArray choices;
            for (int i = 0; i < BackgroundStyles::count; ++i)
                choices.add (BackgroundStyles::info (i).choiceText);
            l.add (std::make_unique<juce::AudioParameterChoice> (juce::ParameterID{ "backgroundStyle", 1 }, "Background Style", choices, style));
        }
        if (withPaused)
            l.add (std::make_unique<juce::AudioParameterBool> (juce::ParameterID{ "bgAnimationPaused", 1 }, "Background Animation Paused", paused));
        return l;
    }

    BareProcessor processor;
    juce::AudioProcessorValueTreeState state;
};

/** Whether two images hold the same pixels, byte for byte. */
inline bool sameBytes (const juce::Image& a, const juce::Image& b)
{
    if (a.getBounds() != b.getBounds() || a.getFormat() != b.getFormat())
        return false;
    const juce::Image::BitmapData da (a, juce::Image::BitmapData::readOnly), db (b, juce::Image::BitmapData::readOnly);
    for (int y = 0; y < a.getHeight(); ++y)
        if (std::memcmp (da.getLinePointer (y), db.getLinePointer (y), (size_t) (a.getWidth() * da.pixelStride)) != 0)
            return false;
    return true;
}

/** Applies seeds and delivers the theme manager's change message at once. */
inline void applySeedsNow (const ThemeSeeds& seeds)
{
    auto& manager = Theme::ThemeManager::getInstance();
    manager.setSeeds (seeds);
    manager.dispatchPendingMessages();
}

/** Waits until every message posted so far (job completions included) has run. */
inline bool drainPostedMessages (int limitMs = 60000)
{
    auto delivered = std::make_shared<std::atomic<bool>> (false);
    juce::MessageManager::callAsync ([delivered]
                                     { delivered->store (true); });
    return pumpMessagesUntil ([delivered]
                              { return delivered->load(); },
                              limitMs);
}

/** Waits until the background job pool has nothing queued or running, then for what its jobs
    posted. */
inline bool waitForBackgroundJobs (int limitMs = 120000)
{
    return pumpMessagesUntil ([]
                              { return BackgroundJobPool::getInstance()->getNumJobs() == 0; },
                              limitMs)
           && drainPostedMessages (limitMs);
}
} // namespace BackgroundTest
