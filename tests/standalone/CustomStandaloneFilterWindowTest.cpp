/*
 * Opens the real standalone window with its plugin holder and checks its lifetime, input muting,
 * reset and saved files; the last tests cover the window position arithmetic without a window. The
 * fixture builds a window for each test on top of a ScopedDataRoot, and tests that destroy the
 * window early do so to see what its destructor leaves behind. Mute changes made on the message
 * thread reach listeners directly, while those from another thread are posted, so that test has to
 * pump messages before it looks.
 */
#include <gtest/gtest.h>

#include "standalone/CustomStandaloneFilterWindow.h"
#include "support/ScopedDataRoot.h"

namespace
{
struct RecordingListener : CustomStandaloneFilterWindow::MuteInputListener
{
    // Keeps the values in order of arrival, so the tests can check both how often and in which
    // order a listener was told.
    std::vector<bool> heard;
    void muteInputStateChanged (bool isMuted) override { heard.push_back (isMuted); }
};

/** Pumps the message loop until the condition holds (or a generous limit passes). */
template <typename Condition>
void pumpUntil (Condition condition)
{
    // At most 200 rounds of 10 ms, about two seconds. Running out is not reported, so the caller
    // must check the outcome itself.
    for (int i = 0; i < 200 && !condition(); ++i)
        juce::MessageManager::getInstance()->runDispatchLoopUntil (10);
}

struct WindowFixture : ::testing::Test
{
    // Declared before the window, so it is set up first and torn down last: the window writes its
    // state files while being destroyed.
    ScopedDataRoot root;
    std::unique_ptr<CustomStandaloneFilterWindow> window =
        std::make_unique<CustomStandaloneFilterWindow> ("Velmora Trueform EQ", juce::Colours::black, juce::String());
};

TEST_F (WindowFixture, IsTheCurrentWindowWithTheEditorAsContent)
{
    EXPECT_EQ (CustomStandaloneFilterWindow::currentWindow, window.get());
    ASSERT_NE (window->pluginHolder, nullptr);
    ASSERT_NE (window->pluginHolder->processor, nullptr);
    EXPECT_EQ (window->getContentComponent(), window->pluginHolder->processor->getActiveEditor());
    EXPECT_TRUE (window->isVisible());

    window.reset();
    EXPECT_EQ (CustomStandaloneFilterWindow::currentWindow, nullptr);
}

// The listener is added twice but told once per change, and removing it a second time does
// nothing. Starting muted, the calls true, false, false, true contain two real changes, so it
// hears false and then true.
TEST_F (WindowFixture, MuteListenersHearEachChangeOnce)
{
    RecordingListener listener;
    window->addMuteInputListener (&listener);
    window->addMuteInputListener (&listener);
    ASSERT_TRUE (window->isInputMuted());

    window->setInputMuted (true); // unchanged: nobody is told
    window->setInputMuted (false);
    window->setInputMuted (false);
    window->setInputMuted (true);

    EXPECT_EQ (listener.heard, (std::vector<bool>{ false, true }));
    EXPECT_TRUE (window->pluginHolder->muteInput.load());

    window->removeMuteInputListener (&listener);
    window->removeMuteInputListener (&listener);
    window->setInputMuted (false);
    EXPECT_EQ (listener.heard.size(), 2u);
    EXPECT_FALSE (window->pluginHolder->muteInput.load());
}

TEST_F (WindowFixture, PostedNotificationsSkipListenersRemovedMeanwhile)
{
    RecordingListener staying, leaving;
    window->addMuteInputListener (&staying);
    window->addMuteInputListener (&leaving);

    // A call from a foreign thread must not run listeners there. Joining at once means the change
    // has been made while its notification still waits in the message queue.
    std::thread other ([this]
                       { window->setInputMuted (false); });
    other.join();
    EXPECT_TRUE (staying.heard.empty()); // delivered later, on the message thread

    // A listener that unregisters before the message runs (and might be destroyed next).
    window->removeMuteInputListener (&leaving);

    pumpUntil ([&]
               { return !staying.heard.empty(); });
    EXPECT_EQ (staying.heard, std::vector<bool>{ false });
    EXPECT_TRUE (leaving.heard.empty());
}

TEST_F (WindowFixture, ResetGivesAFreshProcessorAndDeletesTheStateFile)
{
    // Belongs to the holder and is replaced by the reset, so it must not be used after that call.
    auto* oldProcessor = window->pluginHolder->processor.get();
    auto* style = oldProcessor->apvts.getParameter ("backgroundStyle");
    // The host interface takes values from 0 to 1, hence the conversion. The value has to differ
    // from the default for the check after the reset to mean anything.
    style->setValueNotifyingHost (style->convertTo0to1 (3.0f));
    ASSERT_TRUE (window->pluginHolder->savePluginState());
    // The window starts muted, so a reset that also restored the mute state would be noticed.
    window->setInputMuted (false);

    window->resetToDefaultState();

    auto* processor = window->pluginHolder->processor.get();
    ASSERT_NE (processor, nullptr);
    EXPECT_EQ (window->getContentComponent(), processor->getActiveEditor());
    EXPECT_NE (processor->getActiveEditor(), nullptr);
    auto* freshStyle = processor->apvts.getParameter ("backgroundStyle");
    EXPECT_EQ (freshStyle->getValue(), freshStyle->getDefaultValue());
    EXPECT_FALSE (CustomStandalonePluginHolder::getPluginStateFile().exists());
    EXPECT_FALSE (window->isInputMuted()); // the mute choice is not part of the reset
}

TEST_F (WindowFixture, DestructionWritesPositionAndState)
{
    window->setTopLeftPosition (123, 45);
    // Destroying the window is the step under test; the files are read back afterwards, while the
    // data root still exists.
    window.reset();

    const auto xml = juce::XmlDocument::parse (CustomStandalonePluginHolder::getWindowStateFile());
    ASSERT_NE (xml, nullptr);
    EXPECT_EQ (xml->getTagName(), "WindowState");
    EXPECT_EQ (xml->getIntAttribute ("windowX"), 123);
    EXPECT_EQ (xml->getIntAttribute ("windowY"), 45);
    EXPECT_GT (CustomStandalonePluginHolder::getPluginStateFile().getSize(), 0);
    EXPECT_TRUE (CustomStandalonePluginHolder::getAudioDeviceStateFile().existsAsFile());
}

// The name of the root element does not matter, and negative or zero coordinates are valid. An x
// of -100 is treated like a missing one, so that case gives no position although its y is present.
TEST (WindowPosition, SavedPositionNeedsBothCoordinates)
{
    struct Case
    {
        const char* xml;
        std::optional<juce::Point<int>> expected;
    };
    const Case cases[] = {
        { "<WindowState windowX=\"10\" windowY=\"20\"/>", juce::Point<int>{ 10, 20 } },
        { "<Other windowX=\"-5\" windowY=\"0\"/>", juce::Point<int>{ -5, 0 } },
        { "<WindowState windowX=\"-100\" windowY=\"250\"/>", std::nullopt },
        { "<WindowState windowY=\"250\"/>", std::nullopt },
        { "<WindowState lastStateFile=\"/x\"/>", std::nullopt },
    };

    for (const auto& c : cases)
    {
        const auto xml = juce::XmlDocument::parse (c.xml);
        EXPECT_EQ (CustomStandaloneFilterWindow::readSavedPosition (xml.get()), c.expected) << c.xml;
    }
    EXPECT_EQ (CustomStandaloneFilterWindow::readSavedPosition (nullptr), std::nullopt);
}

// The area spans x 0 to 1600 and y 30 to 1000, so an 800 x 600 window may start at x 0 to 800 and
// y 30 to 400; 5000 is pulled back to 800. A window larger than the area goes to its top left
// corner. Centring gives (1600 - 800) / 2 = 400 and 30 + (970 - 600) / 2 = 215.
TEST (WindowPosition, ClampedIntoTheDisplayOrCentred)
{
    const juce::Rectangle<int> area{ 0, 30, 1600, 970 };
    const juce::Point<int> size{ 800, 600 };

    EXPECT_EQ (CustomStandaloneFilterWindow::clampIntoArea ({ 5000, 100 }, size, area), (juce::Point<int>{ 800, 100 }));
    EXPECT_EQ (CustomStandaloneFilterWindow::clampIntoArea ({ -50, -50 }, size, area), (juce::Point<int>{ 0, 30 }));
    EXPECT_EQ (CustomStandaloneFilterWindow::clampIntoArea ({ 100, 200 }, size, area), (juce::Point<int>{ 100, 200 }));
    EXPECT_EQ (CustomStandaloneFilterWindow::clampIntoArea ({ 300, 300 }, { 2000, 1200 }, area), (juce::Point<int>{ 0, 30 }));
    EXPECT_EQ (CustomStandaloneFilterWindow::centreInArea (size, area), (juce::Point<int>{ 400, 215 }));
}

} // namespace
