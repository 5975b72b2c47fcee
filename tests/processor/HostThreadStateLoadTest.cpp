// A host may restore a project on its own thread while the user lets go of a control. The two meet
// in the framework's locks: a load holds the parameter tree's lock while it notifies every
// parameter (each under its listener lock), and a gesture's end is reported inside that
// parameter's listener lock.

#include <gtest/gtest.h>

#include "processor/ProcessorTestSupport.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <thread>

namespace
{
/** Aborts the process with a message when it is not dismissed in time: a hang would otherwise
    only show as the test runner's timeout, without saying where. */
class HangWatchdog
{
public:
    HangWatchdog (std::chrono::seconds limit, const char* what)
        : thread ([this, limit, what]
                  {
                      std::unique_lock lock (mutex);
                      if (! condition.wait_for (lock, limit, [this] { return dismissed; }))
                      {
                          std::fprintf (stderr, "hung: %s\n", what);
                          std::abort();
                      } })
    {
    }

    ~HangWatchdog()
    {
        {
            const std::lock_guard lock (mutex);
            dismissed = true;
        }
        condition.notify_one();
        thread.join();
    }

private:
    std::mutex mutex;
    std::condition_variable condition;
    bool dismissed = false;
    std::thread thread;
};

/** Continuous main-tree parameters with names of their own, in layout order: each history label
    then names one parameter, and the gesture after it names the next. */
std::vector<juce::RangedAudioParameter*> distinctlyNamedParameters (OVELLimiterAudioProcessor& processor, int count)
{
    std::vector<juce::RangedAudioParameter*> chosen;
    juce::StringArray names;
    for (auto* parameter : processor.getParameters())
    {
        auto* ranged = dynamic_cast<juce::AudioParameterFloat*> (parameter);
        if (ranged == nullptr || processor.apvts.getParameter (ranged->paramID) != ranged)
            continue;
        const auto name = ranged->getName (64);
        const auto low = ranged->convertTo0to1 (ranged->convertFrom0to1 (0.2f));
        const auto high = ranged->convertTo0to1 (ranged->convertFrom0to1 (0.8f));
        if (names.contains (name) || high - low < 0.2f)
            continue;
        names.add (name);
        chosen.push_back (ranged);
        if ((int) chosen.size() == count)
            break;
    }
    return chosen;
}

/** Ends a gesture that moves the parameter well away from where it stands. */
void gestureAway (juce::RangedAudioParameter& parameter)
{
    parameter.beginChangeGesture();
    parameter.setValueNotifyingHost (parameter.getValue() > 0.5f ? 0.2f : 0.8f);
    parameter.endChangeGesture();
}

/** The history's labels after its first entry ("Initial" or "Loaded state"), which no gesture
    records; once the history is full its first entry is a gesture's and counts too. */
juce::StringArray gestureLabels (const OVELLimiterAudioProcessor& processor)
{
    juce::StringArray labels;
    for (const auto& entry : processor.history.entries)
        labels.add (entry.label);
    if (!labels.isEmpty() && (labels[0] == "Initial" || labels[0] == "Loaded state"))
        labels.remove (0);
    return labels;
}
} // namespace

TEST (HostThreadStateLoad, LoadsOnAHostThreadAndGestureEndsNeitherHangNorLoseOrRepeatEntries)
{
    auto processor = makeProcessor();
    juce::MemoryBlock blob;
    processor->getStateInformation (blob);

    const auto parameters = distinctlyNamedParameters (*processor, processor->history.maxEntries + 8);
    ASSERT_GT ((int) parameters.size(), processor->history.maxEntries);
    const auto parameterCount = (int) parameters.size();
    const auto positionOf = [&] (const juce::String& label)
    {
        for (int i = 0; i < parameterCount; ++i)
            if (parameters[(size_t) i]->getName (64) == label)
                return i;
        return -1;
    };

    const HangWatchdog watchdog (std::chrono::seconds (240), "a state load on a host thread against gesture ends");

    // The host loads twice in a row once the user has made a few more gestures since its last
    // load ended: loads overlap gesture ends and the second load overlaps the message thread's
    // end of the first, while some gestures fall between two loads and are recorded.
    constexpr int minimumGestures = 300;
    constexpr int minimumLoads = 60;
    constexpr int gesturesBetweenLoads = 3;
    std::atomic<int> gesturesMade{ 0 };
    std::atomic<int> loads{ 0 };
    std::atomic<bool> stop{ false };
    std::thread host ([&]
                      {
        int loadedAfter = 0;
        while (! stop.load())
        {
            if (gesturesMade.load() < loadedAfter + gesturesBetweenLoads)
            {
                std::this_thread::sleep_for (std::chrono::microseconds (200));
                continue;
            }
            for (int repeat = 0; repeat < 2; ++repeat)
            {
                processor->setStateInformation (blob.getData(), (int) blob.getSize());
                ++loads;
            }
            loadedAfter = gesturesMade.load();
        } });

    int recorded = 0;
    for (int i = 0; i < minimumGestures || loads.load() < minimumLoads; ++i)
    {
        auto& parameter = *parameters[(size_t) (i % parameterCount)];
        gestureAway (parameter);
        ++gesturesMade;

        // Runs the pending update now, unless a load cancelled it.
        processor->handleUpdateNowIfNeeded();

        // Since the history's last restart every gesture left exactly one entry, in order: a
        // gesture is only ever left out while a load is under way, and that load restarts the
        // history once it is done.
        const auto labels = gestureLabels (*processor);
        for (int k = 1; k < labels.size(); ++k)
            ASSERT_EQ ((positionOf (labels[k - 1]) + 1) % parameterCount, positionOf (labels[k]))
                << "gesture " << i << ": " << labels.joinIntoString (", ").toStdString();

        const auto label = parameter.getName (64);
        if (labels.isEmpty() || labels[labels.size() - 1] != label)
            ASSERT_TRUE (processor->history.isSuppressed()) << "gesture " << i << " left no entry with no load under way";
        else
            ++recorded;

        juce::MessageManager::getInstance()->runDispatchLoopUntil (1); // the loads' own messages
    }

    stop = true;
    host.join();

    // Gestures made after the host's last load are recorded; one more load on a host thread
    // restarts the history, handing the restart to the message thread.
    std::thread ([&]
                 { processor->setStateInformation (blob.getData(), (int) blob.getSize()); })
        .join();
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds (30);
    while (processor->history.isSuppressed() && std::chrono::steady_clock::now() < deadline)
        juce::MessageManager::getInstance()->runDispatchLoopUntil (5);
    ASSERT_FALSE (processor->history.isSuppressed());
    EXPECT_EQ (gestureLabels (*processor).size(), 0);

    EXPECT_GT (recorded, 0);

    // With no load under way, each gesture is one entry again, and the preset is marked changed.
    processor->apvts.state.setProperty ("currentPresetDirty", false, nullptr);
    juce::StringArray expected;
    for (int i = 0; i < 3; ++i)
    {
        gestureAway (*parameters[(size_t) i]);
        processor->handleUpdateNowIfNeeded();
        expected.add (parameters[(size_t) i]->getName (64));
    }
    EXPECT_EQ (gestureLabels (*processor), expected);
    EXPECT_TRUE ((bool) processor->apvts.state.getProperty ("currentPresetDirty"));
}
