// The standalone's own audio settings dialog under Xvfb: one dialog however often it is shown,
// its component tree and sizes, the look-and-feel reused across openings and released after
// closeDialog, and the tour's mute writer that clicks only when the state differs.

#include "processor/OVELLimiterAudioProcessor.h"
#include "support/MessagePump.h"
#include "ui/drawers/AudioSettingsTestSupport.h"
#include "ui/drawers/NativeAudioSettingsDialog.h"
#include "ui/locale/TargetRegistry.h"
#include "ui/locale/UITargetIds.h"

#include <gtest/gtest.h>

// Drives the native audio settings dialog through its static functions, on the standalone window
// that the base fixture provides. show() hands the same anchor, dialog pointer and look-and-feel
// holder to each call, so repeated showings within a test share that state, and find() searches
// the tree below whatever dialog the pointer currently holds. Opening and closing go partly
// through posted messages, so the tests pump the message loop before they check a delayed effect.
// The destructor closes whatever is still open.
class NativeAudioSettingsDialogTest : public ::testing::Test,
                                      protected StandaloneAudioSettingsFixture
{
protected:
    NativeAudioSettingsDialogTest() { anchor.setSize (300, 200); }

    // closeDialog runs here while the pointer, the holder and the anchor still exist, and the pump
    // lets messages posted by the closing run before the base fixture goes. The reopening test has
    // already closed its dialog by then, so this second call gets an empty pointer and an empty
    // holder.
    ~NativeAudioSettingsDialogTest() override
    {
        NativeAudioSettingsDialog::closeDialog (dialog, lookAndFeel);
        runPostedMessages();
    }

    // The cast to a reference throws std::bad_cast if the window holds another processor type, so
    // a wrong setup ends the test here. The result is null when no dialog was made, which callers
    // assert against before using it.
    juce::DialogWindow* show()
    {
        auto& processor = dynamic_cast<OVELLimiterAudioProcessor&> (*window->pluginHolder->processor);
        NativeAudioSettingsDialog::show (&anchor, deviceManager(), dialog, lookAndFeel, &processor.apvts);
        return dialog.getComponent();
    }

    // With no dialog open this passes null as the root and gets null back, as the tree walk test
    // checks.
    juce::Component* find (const char* id) { return NativeAudioSettingsDialog::findComponentById (dialog.getComponent(), id); }

    juce::Component anchor;
    // Becomes null by itself once a dismissed dialog has deleted itself; the reopening test waits
    // for exactly that.
    NativeAudioSettingsDialog::DialogPointer dialog;
    // Owns the look-and-feel across openings. Dismissing the dialog leaves it filled; closeDialog
    // empties it.
    NativeAudioSettingsDialog::LookAndFeelHolder lookAndFeel;
};

TEST_F (NativeAudioSettingsDialogTest, ShowingTwiceGivesOneDialogWithTheWholeTree)
{
    useFakeDevice();
    auto* first = show();
    ASSERT_NE (first, nullptr);
    EXPECT_EQ (show(), first) << "the second show only brings it to the front";

    EXPECT_EQ (first->getName(), "Audio Settings");
    EXPECT_FALSE (first->isResizable());
    EXPECT_FALSE (first->isUsingNativeTitleBar());
    EXPECT_EQ (&first->getLookAndFeel(), lookAndFeel.get());

    auto* wrapper = find (NativeAudioSettingsDialog::wrapperComponentId);
    auto* viewport = dynamic_cast<juce::Viewport*> (find (NativeAudioSettingsDialog::viewportComponentId));
    auto* content = find (NativeAudioSettingsDialog::contentComponentId);
    auto* selector = find (NativeAudioSettingsDialog::deviceSelectorComponentId);
    auto* toggle = find (NativeAudioSettingsDialog::muteInputComponentId);
    // The checks below dereference all five pointers, so a missing component or a failed viewport
    // cast has to stop the test here.
    ASSERT_TRUE (wrapper != nullptr && viewport != nullptr && content != nullptr && selector != nullptr && toggle != nullptr);
    EXPECT_EQ (first->getContentComponent(), wrapper);
    // The viewport plus a margin of 12 on each side: 450 + 24 = 474 wide and 440 + 24 = 464 high.
    EXPECT_EQ (wrapper->getLocalBounds(), juce::Rectangle<int> (474, 464));
    EXPECT_EQ (viewport->getBounds(), juce::Rectangle<int> (12, 12, 450, 440));
    EXPECT_EQ (viewport->getViewedComponent(), content);
    // The content is as wide as the viewport and 40 shorter than its 440, which is why neither
    // scroll bar is expected below.
    EXPECT_EQ (content->getLocalBounds(), juce::Rectangle<int> (450, 400));
    EXPECT_EQ (selector->getPosition(), juce::Point<int> (0, 40));
    EXPECT_EQ (selector->getWidth(), 450) << "(its height follows its own rows)";
    // Inset by 5 on both sides of the 450 wide content. It ends at y 30, which leaves a gap of 10
    // above the selector at y 40.
    EXPECT_EQ (toggle->getBounds(), juce::Rectangle<int> (5, 0, 440, 30));
    EXPECT_FALSE (viewport->isVerticalScrollBarShown() && viewport->getVerticalScrollBar().isVisible()) << "the content fits";
    EXPECT_FALSE (viewport->getHorizontalScrollBar().isVisible());
    EXPECT_EQ (&selector->getLookAndFeel(), lookAndFeel.get());
}

TEST_F (NativeAudioSettingsDialogTest, ReopeningReusesTheLookAndFeelWhichIsReleasedAfterCloseDialog)
{
    // A look-and-feel released by an earlier test in this process may still be in its delay.
    ASSERT_TRUE (pumpMessagesUntil ([]
                                    { return NativeAudioSettingsDialog::NativeAudioLookAndFeel::getNumLiveInstances() == 0; }));
    auto* first = show();
    ASSERT_NE (first, nullptr);
    const auto* used = lookAndFeel.get();
    // No instance was alive before show(), so this baseline counts only what the opening made.
    const auto liveBefore = NativeAudioSettingsDialog::NativeAudioLookAndFeel::getNumLiveInstances();

    // Dismissed by the user: the dialog deletes itself, the look-and-feel stays with the owner.
    first->exitModalState (0);
    // exitModalState does not delete the dialog on the spot. Without this wait the next show()
    // would find the old dialog still open and bring that one forward, and nothing would be
    // reopened.
    ASSERT_TRUE (pumpMessagesUntil ([this]
                                    { return dialog == nullptr; }));
    auto* second = show();
    ASSERT_NE (second, nullptr);
    EXPECT_EQ (lookAndFeel.get(), used) << "the same look-and-feel object";
    EXPECT_EQ (&second->getLookAndFeel(), used);
    // An unchanged count shows that no second look-and-feel was made beside the first.
    EXPECT_EQ (NativeAudioSettingsDialog::NativeAudioLookAndFeel::getNumLiveInstances(), liveBefore);

    NativeAudioSettingsDialog::closeDialog (dialog, lookAndFeel);
    EXPECT_EQ (dialog.getComponent(), nullptr);
    EXPECT_EQ (lookAndFeel, nullptr) << "the holder is empty at once";
    EXPECT_EQ (NativeAudioSettingsDialog::NativeAudioLookAndFeel::getNumLiveInstances(), liveBefore) << "but the look-and-feel lives on for a while";
    EXPECT_TRUE (pumpMessagesUntil ([liveBefore]
                                    { return NativeAudioSettingsDialog::NativeAudioLookAndFeel::getNumLiveInstances() == liveBefore - 1; }))
        << "and is released once the delay is over";
}

TEST_F (NativeAudioSettingsDialogTest, TheTourWriterClicksOnlyWhenTheStateDiffers)
{
    // Starts from a known unmuted state, so that writing 1 later is a real change.
    window->setInputMuted (false);
    ASSERT_NE (show(), nullptr);
    TargetRegistry registry;
    // The buffer size id is deliberately left at its default, for the check that an empty id
    // registers no target.
    NativeAudioSettingsDialog::DemoTargetIds ids;
    ids.dialogId = UITargetIds::panelNativeAudioSettingsDialog;
    ids.viewportId = UITargetIds::panelNativeAudioSettingsViewport;
    ids.deviceSelectorId = UITargetIds::panelNativeAudioSettingsDeviceSelector;
    ids.muteInputId = UITargetIds::controlNativeAudioSettingsMuteInput;
    ids.sampleRateId = UITargetIds::controlNativeAudioSettingsSampleRate;
    NativeAudioSettingsDialog::registerDemoTargets (registry, dialog.getComponent(), ids);
    EXPECT_EQ (registry.findTarget (ids.dialogId)->component.get(), dialog.getComponent());
    // The sample rate has no component of its own in this registration: its target points at the
    // whole device selector and is marked by the kind "semantic".
    EXPECT_EQ (registry.findTarget (ids.sampleRateId)->component.get(), find (NativeAudioSettingsDialog::deviceSelectorComponentId));
    EXPECT_EQ (registry.findTarget (ids.sampleRateId)->kind, "semantic");
    EXPECT_EQ (registry.findTarget (UITargetIds::controlNativeAudioSettingsBufferSize), nullptr) << "an empty id registers nothing";

    const auto* mute = registry.findTarget (ids.muteInputId);
    ASSERT_NE (mute, nullptr);
    EXPECT_EQ ((double) mute->getValue(), 0.0);

    // Records each mute change in order. It is added only after the unmuting and the showing
    // above, so those leave no entry in the list.
    struct Recorder : CustomStandaloneFilterWindow::MuteInputListener
    {
        std::vector<bool> heard;
        void muteInputStateChanged (bool muted) override { heard.push_back (muted); }
    } recorder;
    window->addMuteInputListener (&recorder);

    mute->setValue (1);
    // The write takes effect through the message loop, so the new state has to be awaited.
    ASSERT_TRUE (pumpMessagesUntil ([this]
                                    { return window->isInputMuted(); }));
    EXPECT_EQ ((double) mute->getValue(), 1.0);

    // The control is a toggle, so a click here would unmute the input and append false to the
    // list. Pumping first gives such a click the time to arrive before the checks.
    mute->setValue (1);
    ASSERT_TRUE (runPostedMessages());
    EXPECT_TRUE (window->isInputMuted());
    EXPECT_EQ (recorder.heard, std::vector<bool>{ true }) << "muted once; the second 1 did nothing";
    // The window belongs to the fixture and outlives this local recorder, so the recorder has to
    // be unregistered before it goes out of scope.
    window->removeMuteInputListener (&recorder);
}

TEST_F (NativeAudioSettingsDialogTest, ATreeWalkFindsIdsDepthFirstAndSetsLookAndFeelsEverywhere)
{
    juce::Component root, a, b, inner;
    // The children are added without being made visible, so the walk has to reach hidden
    // components as well.
    root.addChildComponent (a);
    root.addChildComponent (b);
    a.addChildComponent (inner);
    inner.setComponentID ("x");
    b.setComponentID ("x");
    // Both inner and b carry the id. The walk goes root, a, inner and stops there; a search level
    // by level would have returned b.
    EXPECT_EQ (NativeAudioSettingsDialog::findComponentById (&root, "x"), &inner) << "depth first";
    EXPECT_EQ (NativeAudioSettingsDialog::findComponentById (&root, "y"), nullptr);
    EXPECT_EQ (NativeAudioSettingsDialog::findComponentById (nullptr, "x"), nullptr);

    juce::LookAndFeel_V4 other;
    NativeAudioSettingsDialog::setLookAndFeelRecursive (&root, &other);
    for (auto* c : { &root, &a, &b, &inner })
        EXPECT_EQ (&c->getLookAndFeel(), &other);
    // Clearing is more than a check: the look-and-feel is a local declared after the components
    // and dies before them, so no component may still refer to it. With null set, each one falls
    // back to an inherited or default look-and-feel.
    NativeAudioSettingsDialog::setLookAndFeelRecursive (&root, nullptr);
    for (auto* c : { &root, &a, &b, &inner })
        EXPECT_NE (&c->getLookAndFeel(), &other);
}
