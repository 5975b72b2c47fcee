// The desktop output-volume strip on the fake endpoints: it follows the system beyond the
// threshold without writing back, writes what the user drags, greys a muted bar, follows a change
// of output device at once, keeps a forced bar usable, enables and disables the bar as endpoints
// come and go, and its tour writer clamps.

#include "processor/OVELLimiterAudioProcessor.h"
#include "support/MessagePump.h"
#include "ui/drawers/AudioSettingsTestSupport.h"
#include "ui/drawers/DesktopOutputVolumeSection.h"
#include "ui/drawers/FakeOutputEndpoints.h"
#include "ui/editor/EditorStateKeys.h"
#include "ui/locale/TargetRegistry.h"
#include "ui/locale/UITargetIds.h"
#include "ui/theme/PaletteColours.h"

#include <gtest/gtest.h>

using VolumeSection = AudioSettingsDrawerPanel::DesktopOutputVolumeSection;

class DesktopOutputVolumeSectionTest : public ::testing::Test
{
protected:
    // The tests compare visible texts, and the locale manager is shared by the whole process, so
    // the language is set for each test.
    DesktopOutputVolumeSectionTest() { LocaleManager::getInstance().setLanguage ("en"); }
    // The device name is a global that a section can change, so it is cleared to keep one test's
    // device out of the next.
    ~DesktopOutputVolumeSectionTest() override { targetOutputDeviceName = {}; }

    // The section reads the endpoint while it is being built, so a test sets up the fake's volume
    // and mute state before calling this.
    std::unique_ptr<VolumeSection> makeSection()
    {
        auto section = std::make_unique<VolumeSection> (processor->apvts);
        section->setSize (396, 74);
        return section;
    }

    /** The colour of the bar's filled part, drawn as it shows now. */
    juce::Colour filledBarColour (VolumeSection& section)
    {
        auto& slider = *section.getVolumeSlider();
        const auto image = slider.createComponentSnapshot (slider.getLocalBounds());
        // Four pixels from the left at half height, which lies in the filled part as long as the
        // volume is well above zero.
        return image.getPixelAt (4, slider.getHeight() / 2);
    }

    ScopedDataRoot root;
    FakeOutputEndpoints endpoints;
    // Declared after endpoints and so destroyed before it: the fake outlives the installation that
    // refers to it.
    ScopedOutputEndpointBackEnd installed{ endpoints };
    std::unique_ptr<OVELLimiterAudioProcessor> processor = std::make_unique<OVELLimiterAudioProcessor>();
};

TEST_F (DesktopOutputVolumeSectionTest, FollowsTheSystemOnlyBeyondTheThresholdAndNeverWritesItBack)
{
    endpoints.defaultEndpoint->volume = 0.5f;
    auto section = makeSection();
    auto& bar = *section->getVolumeSlider();
    EXPECT_DOUBLE_EQ (bar.getValue(), 0.5);
    EXPECT_EQ (section->getDeviceLabel().getText(), "System Output");
    EXPECT_EQ (section->getTitleLabel().getText(), "Output Volume");

    endpoints.defaultEndpoint->volume = 0.504f;
    section->refreshFromSystem();
    EXPECT_DOUBLE_EQ (bar.getValue(), 0.5) << "0.004 leaves the bar";

    // Only 0.002 above the previous reading but 0.006 above the bar's 0.5, so small changes that
    // were passed over still add up until the bar moves. The bar's step of 0.01 then turns 0.506
    // into 0.51.
    endpoints.defaultEndpoint->volume = 0.506f;
    section->refreshFromSystem();
    EXPECT_NEAR (bar.getValue(), 0.51, 1e-9) << "0.006 moves it (to the bar's step)";
    EXPECT_TRUE (endpoints.writes.empty()) << "a move that follows the system is not written back";
}

TEST_F (DesktopOutputVolumeSectionTest, ADragWritesTheVolume)
{
    auto section = makeSection();
    // The synchronous notification runs the bar's change handler before setValue returns, so the
    // write can be checked without pumping messages.
    section->getVolumeSlider()->setValue (0.3, juce::sendNotificationSync);
    ASSERT_EQ (endpoints.writes.size(), 1u);
    EXPECT_FLOAT_EQ (endpoints.writes[0].volume, 0.3f);
    EXPECT_EQ (endpoints.writes[0].endpoint, "");
    EXPECT_FLOAT_EQ (endpoints.defaultEndpoint->volume, 0.3f);
}

TEST_F (DesktopOutputVolumeSectionTest, MutingGreysTheFillAtTheNextPollWithoutAVolumeChange)
{
    endpoints.defaultEndpoint->volume = 0.8f;
    auto section = makeSection();
    // Sampled before muting. The volume stays at 0.8 throughout, so a different colour can only
    // come from the mute state.
    const auto lit = filledBarColour (*section);
    EXPECT_FALSE (section->wasMutedAtLastRefresh());

    endpoints.defaultEndpoint->muted = true;
    // Called directly in place of waiting for the next poll.
    section->refreshFromSystem();
    EXPECT_TRUE (section->wasMutedAtLastRefresh());
    const auto greyed = filledBarColour (*section);
    EXPECT_GT (lit.getSaturation(), 0.4f) << "the accent gradient";
    EXPECT_LT (greyed.getSaturation(), 0.1f) << "a grey wash";
    EXPECT_DOUBLE_EQ (section->getVolumeSlider()->getValue(), 0.8);
    EXPECT_TRUE (endpoints.writes.empty());
}

TEST_F (DesktopOutputVolumeSectionTest, WithoutAnEndpointTheBarIsDisabledUnlessForcedAndFollowsEndpointsComingAndGoing)
{
    endpoints.defaultEndpoint.reset();
    {
        // The scope destroys this section before the forcing flag changes, so the next one is
        // built with the new setting.
        auto section = makeSection();
        EXPECT_FALSE (section->isEndpointAvailable());
        EXPECT_FALSE (section->getVolumeSlider()->isEnabled());
    }

    processor->apvts.state.setProperty (EditorStateKeys::forceVolumeSlider, true, nullptr);
    {
        auto section = makeSection();
        auto& bar = *section->getVolumeSlider();
        EXPECT_TRUE (bar.isEnabled()) << "forced: usable";
        // There is no endpoint to take a volume from, so the forced bar starts at zero.
        EXPECT_DOUBLE_EQ (bar.getValue(), 0.0);
        bar.setValue (0.4, juce::sendNotificationSync);
        EXPECT_TRUE (endpoints.writes.empty()) << "moving it sets nothing";
    }

    processor->apvts.state.setProperty (EditorStateKeys::forceVolumeSlider, false, nullptr);
    endpoints.defaultEndpoint = FakeOutputEndpoints::Endpoint{ 0.7f, false };
    auto section = makeSection();
    auto& bar = *section->getVolumeSlider();
    EXPECT_TRUE (bar.isEnabled());

    // The fake looks its endpoint up again on each call, so even a volume object opened earlier
    // now fails to read.
    endpoints.defaultEndpoint.reset();
    section->refreshFromSystem();
    EXPECT_FALSE (bar.isEnabled()) << "the endpoint vanished";
    EXPECT_DOUBLE_EQ (bar.getValue(), 0.7) << "the bar stays where it was";

    endpoints.defaultEndpoint = FakeOutputEndpoints::Endpoint{ 0.2f, false };
    section->refreshFromSystem();
    EXPECT_TRUE (bar.isEnabled()) << "it came back";
    // The bar takes the returned endpoint's own volume and does not push the 0.7 it was still
    // showing.
    EXPECT_DOUBLE_EQ (bar.getValue(), 0.2);
}

TEST_F (DesktopOutputVolumeSectionTest, TheTourWriterClampsWritesAndMovesTheBarSilently)
{
    auto section = makeSection();
    TargetRegistry registry;
    section->registerDemoTargets (registry, UITargetIds::panelNativeAudioSettingsOutputSection, UITargetIds::controlNativeAudioSettingsOutputVolume);
    ASSERT_NE (registry.findTarget (UITargetIds::panelNativeAudioSettingsOutputSection), nullptr);
    const auto* target = registry.findTarget (UITargetIds::controlNativeAudioSettingsOutputVolume);
    ASSERT_NE (target, nullptr);
    EXPECT_EQ (target->kind, "slider");
    EXPECT_EQ (target->component.get(), section->getVolumeSlider());

    // Requests are limited to 0 to 1 before they are written: 1.7 becomes 1 and -0.2 becomes 0,
    // while 0.25 passes unchanged. These results are exact as floats, so the getter's value can be
    // compared as a double.
    const std::pair<double, float> cases[] = { { 1.7, 1.0f }, { -0.2, 0.0f }, { 0.25, 0.25f } };
    for (const auto& [requested, written] : cases)
    {
        SCOPED_TRACE (requested);
        // Emptied for each case, so a size of one counts this request's writes alone.
        endpoints.writes.clear();
        target->setValue (requested);
        ASSERT_EQ (endpoints.writes.size(), 1u) << "written once, not again by the bar's move";
        EXPECT_FLOAT_EQ (endpoints.writes[0].volume, written);
        EXPECT_DOUBLE_EQ ((double) target->getValue(), (double) written);
    }

    // Copied out first, so the last check does not depend on the registry's entry outliving the
    // section.
    const auto getter = target->getValue;
    section.reset();
    EXPECT_TRUE (getter().isVoid()) << "nothing to read once the section is gone";
}

//==============================================================================
class DesktopOutputVolumeWindowTest : public ::testing::Test,
                                      protected StandaloneAudioSettingsFixture
{
protected:
    ~DesktopOutputVolumeWindowTest() override { targetOutputDeviceName = {}; }

    // The window lives in a base class, so it is built before the fake is installed and destroyed
    // after the fake is gone. Sections are therefore created inside the tests, once the fake is in
    // place.
    FakeOutputEndpoints endpoints;
    ScopedOutputEndpointBackEnd installed{ endpoints };
};

TEST_F (DesktopOutputVolumeWindowTest, AnOutputDeviceChangeUpdatesTheLabelAndTheEndpointAtOnce)
{
    endpoints.defaultEndpoint->volume = 0.2f;
    // The name has to match the fake audio device's, because endpoints are opened by it. Its 0.8
    // differs from the default's 0.2, so the bar shows which endpoint is in use.
    endpoints.named["Fake Device"] = { 0.8f, false };
    auto* processor = dynamic_cast<OVELLimiterAudioProcessor*> (window->pluginHolder->processor.get());
    ASSERT_NE (processor, nullptr);

    VolumeSection section (processor->apvts);
    section.setSize (396, 74);
    // Makes sure that the wait below cannot succeed before the device has changed.
    ASSERT_NE (section.getDeviceLabel().getText(), "Fake Device");

    useFakeDevice();
    // The device manager announces changes through the message queue, so the label follows only
    // once messages run.
    ASSERT_TRUE (pumpMessagesUntil ([&]
                                    { return section.getDeviceLabel().getText() == "Fake Device"; }));
    EXPECT_EQ (targetOutputDeviceName, "Fake Device");
    EXPECT_DOUBLE_EQ (section.getVolumeSlider()->getValue(), 0.8) << "the new device's volume at the same time";

    // A device name survives a language change; only the default caption is translated.
    LocaleManager::getInstance().setLanguage ("de");
    section.updateTexts();
    EXPECT_EQ (section.getDeviceLabel().getText(), "Fake Device");
    // Put back because the locale manager is shared and would carry German into later tests.
    LocaleManager::getInstance().setLanguage ("en");

    section.getVolumeSlider()->setValue (0.6, juce::sendNotificationSync);
    ASSERT_FALSE (endpoints.writes.empty());
    // The last write must name the device, which shows that moving the bar now sets that endpoint
    // and not the default one.
    EXPECT_EQ (endpoints.writes.back().endpoint, "Fake Device");
}
