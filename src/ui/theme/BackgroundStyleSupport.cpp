/*
 * Gives animated backgrounds a clock read through one replaceable function pointer, plus a clip
 * helper and a deferred repaint. minutesSince takes its time from millisecondCounter, so a
 * replaced source also moves the age of styles that already hold a start value.
 */
#include "BackgroundStyleSupport.h"

#include <atomic>
#include <cmath>

namespace BackgroundStyleSupport
{
namespace
{
    juce::uint32 frameworkCounter() { return juce::Time::getMillisecondCounter(); }

    std::atomic<MillisecondSource> installedSource{ &frameworkCounter };
} // namespace

juce::uint32 millisecondCounter() noexcept
{
    return installedSource.load (std::memory_order_acquire)();
}

float minutesSince (juce::uint32 startMs) noexcept
{
    // The cast keeps the difference modulo 2^32: a start of 0xFFFFFF00 and a count of 0x100 give
    // 512 ms.
    const auto elapsedMs = (juce::uint32) (millisecondCounter() - startMs);
    return (float) std::fmod ((double) elapsedMs / 1000.0 / 60.0, clockWrapMinutes);
}

void setMillisecondSource (MillisecondSource source) noexcept
{
    installedSource.store (source != nullptr ? source : &frameworkCounter, std::memory_order_release);
}

void applyRoundedClip (juce::Graphics& g, juce::Rectangle<int> bounds, bool enabled, float radius)
{
    // The negated comparison makes a NaN radius leave the clip alone as well.
    if (!enabled || !(radius > 0.0f))
        return;

    juce::Path rounded;
    rounded.addRoundedRectangle (bounds.toFloat(), radius);
    g.reduceClipRegion (rounded);
}

void postRepaintWhileParented (juce::Component& component)
{
    juce::MessageManager::callAsync ([safe = juce::Component::SafePointer<juce::Component> (&component)]
                                     {
                                             if (auto* c = safe.getComponent(); c != nullptr && c->getParentComponent() != nullptr)
                                                 c->repaint(); });
}
} // namespace BackgroundStyleSupport
