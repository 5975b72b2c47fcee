// The audio settings drawer: its layout in the standalone and in a plug-in (never a negative
// size), the close request relayed to the editor, polling only between prepareToShow and
// prepareToHide, and the targets each client registers.

#include "processor/OVELLimiterAudioProcessor.h"
#include "support/MessagePump.h"
#include "ui/drawers/AudioSettingsDrawerPanel.h"
#include "ui/drawers/AudioSettingsTestSupport.h"
#include "ui/drawers/CompactAudioSettingsPanel.h"
#include "ui/drawers/DesktopOutputVolumeSection.h"
#include "ui/drawers/FakeOutputEndpoints.h"
#include "ui/locale/TargetRegistry.h"
#include "ui/locale/UITargetIds.h"
#include "ui/widgets/FittedText.h"
#include "ui/widgets/InterfaceFonts.h"

#include <gtest/gtest.h>

#include <thread>

namespace
{
using DrawerRect = juce::Rectangle<int>;
}

// The strip is inset by 12 px and 74 px high, so it ends at 86, where the compact panel takes over
// with the full width and the remaining height.
TEST (AudioSettingsDrawerLayout, TheStripSitsAboveTheCompactPanelAndNothingGoesNegative)
{
    struct Case
    {
        const char* what;
        int width, height;
        bool standalone;
        DrawerRect section, compact;
    };
    // Sizes run out from the bottom up. At 50 px the strip keeps 50 - 12 = 38 and the panel gets
    // 0; at 5 px even the strip's top moves up to 5 so that it stays inside. A width of 10 minus
    // two insets of 12 would be -14 and becomes 0.
    const Case cases[] = {
        { "standalone drawer", 420, 700, true, { 12, 12, 396, 74 }, { 0, 86, 420, 614 } },
        { "exactly 86 high", 420, 86, true, { 12, 12, 396, 74 }, { 0, 86, 420, 0 } },
        { "below 86", 420, 50, true, { 12, 12, 396, 38 }, { 0, 50, 420, 0 } },
        { "below 12", 420, 5, true, { 12, 5, 396, 0 }, { 0, 5, 420, 0 } },
        { "narrower than the insets", 10, 100, true, { 12, 12, 0, 74 }, { 0, 86, 10, 14 } },
        { "plug-in", 420, 700, false, {}, { 0, 0, 420, 700 } },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        const auto layout = AudioSettingsDrawerPanel::computeLayout (c.width, c.height, c.standalone);
        // The plug-in row has no strip, so its section is left empty and not compared.
        if (c.standalone)
            EXPECT_EQ (layout.outputSection, c.section);
        EXPECT_EQ (layout.compactPanel, c.compact);
    }
}

//==============================================================================
class AudioSettingsDrawerStandaloneTest : public ::testing::Test
{
protected:
    // The target device name is a global that outlives the fixture, so it is cleared to keep one
    // test's choice out of the next.
    ~AudioSettingsDrawerStandaloneTest() override { targetOutputDeviceName = {}; }

    // Declaration order matters. The data root and wrapper type are in place before the processor
    // is built, and the endpoints exist before the back end that uses them is installed.
    // Destruction runs in reverse, so the processor goes first, while everything it was built on
    // is still there.
    ScopedDataRoot root;
    // The wrapper type decides whether the drawer has an output strip: the standalone gets one,
    // while the VST3 test at the end of the file finds none.
    ScopedClientWrapperType client{ juce::AudioProcessor::wrapperType_Standalone };
    FakeOutputEndpoints endpoints;
    ScopedOutputEndpointBackEnd installed{ endpoints };
    std::unique_ptr<OVELLimiterAudioProcessor> processor = std::make_unique<OVELLimiterAudioProcessor>();
};

TEST_F (AudioSettingsDrawerStandaloneTest, AShortDrawerGivesNoNegativeHeights)
{
    AudioSettingsDrawerPanel drawer (processor->apvts);
    auto* section = drawer.getOutputVolumeSection();
    ASSERT_NE (section, nullptr);
    // Every height is below 86, so the compact panel gets nothing. The strip has 73 px at 85, 28
    // at 40 and 0 from 12 down; it stays visible even without any height.
    for (const auto height : { 85, 40, 12, 3, 0 })
    {
        SCOPED_TRACE (height);
        drawer.setSize (420, height);
        EXPECT_EQ (section->getHeight(), juce::jmax (0, juce::jmin (height - 12, 74)));
        EXPECT_EQ (drawer.getCompactPanel()->getHeight(), 0);
        EXPECT_TRUE (section->isVisible());
    }
}

TEST_F (AudioSettingsDrawerStandaloneTest, PollsOnlyBetweenShowAndHideWhileShowing)
{
    AudioSettingsDrawerPanel drawer (processor->apvts);
    auto& section = *drawer.getOutputVolumeSection();
    juce::Component window;
    window.setSize (420, 700);
    window.addAndMakeVisible (drawer);
    drawer.setBounds (window.getLocalBounds());
    // isShowing is true only when the whole parent chain is visible and sits in a desktop window,
    // so a bare drawer could not exercise the polling rule.
    window.addToDesktop (0);
    window.setVisible (true);
    ASSERT_TRUE (drawer.isShowing());
    EXPECT_FALSE (section.isTimerRunning()) << "showing, but the editor has not shown the drawer";

    // Set before the drawer is shown, so the slider can hold 0.9 only if prepareToShow reads the
    // endpoint itself; no message is pumped, so no 500 ms tick can have done it.
    endpoints.defaultEndpoint->volume = 0.9f;
    drawer.prepareToShow();
    EXPECT_TRUE (section.isTimerRunning());
    EXPECT_EQ (section.getTimerInterval(), 500);
    EXPECT_DOUBLE_EQ (section.getVolumeSlider()->getValue(), 0.9) << "read at once";

    // Hiding the component only suspends polling. The permission given by prepareToShow remains,
    // so becoming visible again resumes it.
    drawer.setVisible (false);
    EXPECT_FALSE (section.isTimerRunning()) << "a hidden drawer never polls";
    drawer.setVisible (true);
    EXPECT_TRUE (section.isTimerRunning());

    // This withdraws the permission itself, which is why toggling visibility afterwards no longer
    // starts the timer.
    drawer.prepareToHide();
    EXPECT_FALSE (section.isTimerRunning());
    drawer.setVisible (false);
    drawer.setVisible (true);
    EXPECT_FALSE (section.isTimerRunning()) << "only prepareToShow starts polling again";

    drawer.prepareToShow();
    EXPECT_TRUE (section.isTimerRunning());
    // Here the timer is not stopped straight away but by its own next tick, up to 500 ms later, so
    // the test has to pump messages.
    window.removeFromDesktop();
    EXPECT_TRUE (pumpMessagesUntil ([&section]
                                    { return !section.isTimerRunning(); }))
        << "the next tick finds the drawer no longer showing and stops";
}

TEST_F (AudioSettingsDrawerStandaloneTest, ShowAndHideFromAnotherThreadArePostedAndSkippedOnceGone)
{
    // Held by pointer so that the drawer can be destroyed below while a call to it is still
    // queued.
    auto drawer = std::make_unique<AudioSettingsDrawerPanel> (processor->apvts);
    // The join guarantees that the call has returned before the check. As this thread has not
    // pumped yet, the flag can still be off only because the work was posted to the message
    // thread.
    std::thread ([&drawer]
                 { drawer->prepareToShow(); })
        .join();
    EXPECT_FALSE (drawer->getOutputVolumeSection()->isPollingEnabled()) << "not yet: posted";
    ASSERT_TRUE (pumpMessagesUntil ([&drawer]
                                    { return drawer->getOutputVolumeSection()->isPollingEnabled(); }));

    std::thread ([&drawer]
                 { drawer->prepareToHide(); })
        .join();
    // The drawer dies between the posting and the delivery, so the posted call must find out that
    // its target is gone instead of using a dangling pointer.
    drawer.reset();
    EXPECT_TRUE (runPostedMessages()) << "the posted call finds no drawer and does nothing";
}

TEST_F (AudioSettingsDrawerStandaloneTest, RelaysCloseAndRegistersTheStandaloneTargets)
{
    AudioSettingsDrawerPanel drawer (processor->apvts);
    drawer.setSize (420, 700);
    auto* compact = drawer.getCompactPanel();
    ASSERT_NE (compact, nullptr);
    EXPECT_TRUE (compact->isEmbedded());

    compact->getCloseButton().triggerClick();
    // triggerClick is asynchronous. The queue is emptied before onClose is set, or this first
    // click could still arrive later and be counted as well.
    ASSERT_TRUE (runPostedMessages()) << "no onClose yet: nothing happens";
    int closed = 0;
    drawer.onClose = [&closed]
    { ++closed; };
    compact->getCloseButton().triggerClick();
    ASSERT_TRUE (pumpMessagesUntil ([&closed]
                                    { return closed == 1; }));

    TargetRegistry registry;
    drawer.registerDemoTargets (registry);
    // Both ids, drawer and dialog, lead to the same component, so a lookup by either one finds
    // this drawer.
    for (const auto* id : { "panel.nativeAudioSettingsDrawer", "panel.nativeAudioSettingsDialog" })
    {
        ASSERT_NE (registry.findTarget (id), nullptr) << id;
        EXPECT_EQ (registry.findTarget (id)->component.get(), &drawer) << id;
        EXPECT_EQ (registry.findTarget (id)->kind, "panel") << id;
    }
    ASSERT_NE (registry.findTarget (UITargetIds::panelNativeAudioSettingsOutputSection), nullptr);
    ASSERT_NE (registry.findTarget (UITargetIds::controlNativeAudioSettingsOutputVolume), nullptr);
    EXPECT_NE (registry.findTarget (UITargetIds::controlNativeAudioSettingsMuteInput), nullptr);
    // No main window here: the chooser targets fall back to the compact panel.
    ASSERT_NE (registry.findTarget (UITargetIds::controlNativeAudioSettingsSampleRate), nullptr);
    EXPECT_EQ (registry.findTarget (UITargetIds::controlNativeAudioSettingsSampleRate)->component.get(), compact);

    // A second registration writes the same content under the same ids.
    const auto count = registry.size();
    // An unchanged count shows that registering replaces entries by id, so a drawer can register
    // again without piling up duplicates.
    drawer.registerDemoTargets (registry);
    EXPECT_EQ (registry.size(), count);
}

TEST (AudioSettingsDrawerPlugIn, AVst3DrawerHasNoStripAndNoVolumeTarget)
{
    ScopedDataRoot root;
    // Has to be set before the processor and the drawer are built, since the drawer takes its form
    // from it.
    ScopedClientWrapperType client (juce::AudioProcessor::wrapperType_VST3);
    auto processorOwner = std::make_unique<OVELLimiterAudioProcessor>();
    auto& processor = *processorOwner;
    AudioSettingsDrawerPanel drawer (processor.apvts);
    drawer.setSize (420, 700);
    EXPECT_EQ (drawer.getOutputVolumeSection(), nullptr);
    EXPECT_EQ (drawer.getCompactPanel()->getBounds(), DrawerRect (0, 0, 420, 700));
    // Without a strip there is nothing to poll, and both calls must cope with the missing section.
    drawer.prepareToShow();
    drawer.prepareToHide();

    TargetRegistry registry;
    drawer.registerDemoTargets (registry);
    EXPECT_NE (registry.findTarget ("panel.nativeAudioSettingsDrawer"), nullptr);
    // The targets of the strip and the mute toggle are left out altogether, not registered with a
    // null component.
    EXPECT_EQ (registry.findTarget ("control.nativeAudioSettings.outputVolume"), nullptr);
    EXPECT_EQ (registry.findTarget ("panel.nativeAudioSettings.outputSection"), nullptr);
    EXPECT_EQ (registry.findTarget ("control.nativeAudioSettings.muteInput"), nullptr);
}

TEST (AudioSettingsDrawerTexts, EveryOneLineTextFitsItsBoxInEveryLanguage)
{
    struct Box
    {
        const char* key;
        float fontHeight;
        int style;
        float width;
    };
    // At the editor's drawer width (420): the compact panel's title beside its close button, the
    // mute toggle's text after its tick, the strip's title and default device caption, and the
    // dialog's title between the room kept for its close button.
    const auto compact = CompactAudioSettingsPanel::computeLayout (420, 700, true);
    // 396 is the strip's width in a 420 px drawer (420 - 2 * 12), less 24 px for its inner
    // margins. The compact panel's widths come from its real layout, so a change there is picked
    // up here, while the literal widths have to be kept in step by hand.
    const Box boxes[] = {
        { "audio_settings_title", CompactAudioSettingsPanel::titleFontHeight, juce::Font::bold, (float) compact.title.getWidth() },
        { "mute_audio_input", 15.0f, juce::Font::plain, (float) compact.muteToggle.getWidth() - 30.0f },
        { "audio_settings_output_volume_title", 14.0f, juce::Font::bold, 396.0f - 24.0f },
        { "audio_settings_system_output_label", 11.0f, juce::Font::plain, 396.0f - 24.0f },
        { "audio_settings_title", 18.0f, juce::Font::bold, 474.0f - 60.0f },
    };
    auto& locale = LocaleManager::getInstance();
    for (const auto& code : LocaleManager::getAvailableLanguages())
    {
        SCOPED_TRACE (code);
        ASSERT_TRUE (locale.setLanguage (code));
        for (const auto& box : boxes)
        {
            const auto text = locale.translate (box.key);
            EXPECT_FALSE (text.startsWith ("[")) << box.key;
            // Measured with the font height and style listed for the box, because bold text runs
            // wider than plain text of the same height.
            const auto line = fitOneLine (InterfaceFonts::font (box.fontHeight, box.style), text, box.width);
            EXPECT_FALSE (line.truncated) << box.key << ": " << text;
        }
    }
    // The locale manager is shared by the whole process, so English is set again for the tests
    // that run afterwards.
    locale.setLanguage ("en");
}
