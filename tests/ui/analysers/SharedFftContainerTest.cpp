// The spectrum analyser's container: its settings overlay's layout at two sizes, the drop-downs
// driving the view and the shared parameters, a restored size taking effect from the start, and
// captions that read on the cards in every theme.

#include "ui/analysers/SharedFftContainer.h"

#include "processor/ParameterLayout.h"
#include "support/BareProcessor.h"
#include "support/MessagePump.h"
#include "ui/theme/ThemeManager.h"
#include "ui/widgets/KitColours.h"
#include "ui/widgets/ReadableColours.h"

#include <gtest/gtest.h>

namespace
{
// The state is built on the processor, so the processor must stay declared first: members are
// constructed in this order and destroyed in reverse.
struct FftContainerTree
{
    BareProcessor processor;
    juce::AudioProcessorValueTreeState state{ processor, nullptr, "Parameters", ParameterLayout::createMainLayout() };

    // Takes the plain value, such as a choice index, and normalises it, because
    // setValueNotifyingHost expects 0 to 1. The ASSERT leaves only this helper: with an unknown id
    // the failure is recorded, but the calling test runs on.
    void set (const char* id, float value)
    {
        auto* p = state.getParameter (id);
        ASSERT_NE (p, nullptr) << id;
        p->setValueNotifyingHost (p->convertTo0to1 (value));
    }

    // The inverse of set. Rounding matters because the trip through 0 to 1 can return a choice
    // index slightly below the whole number, which a plain cast would cut down by one.
    int index (const char* id)
    {
        auto* p = state.getParameter (id);
        return (int) std::lround (p->convertFrom0to1 (p->getValue()));
    }
};
} // namespace

TEST (SharedFftContainer, OverlayLayoutAtTheViewSizeAndLarger)
{
    FftContainerTree tree;
    SharedFftContainer container (tree.state, false);
    EXPECT_FALSE (container.isSettingsOpen());
    EXPECT_FALSE (container.getOverlayCard (0).isVisible());
    EXPECT_TRUE (container.getSettingsButton().isVisible());

    container.setSize (340, 250);
    container.getSettingsButton().triggerClick();
    // triggerClick posts the click instead of running it, so the overlay opens only once messages
    // are pumped.
    pumpMessagesUntil ([&]
                       { return container.isSettingsOpen(); });
    ASSERT_TRUE (container.isSettingsOpen());
    EXPECT_TRUE (container.getCloseButton().isVisible());
    // The three cards share one rectangle here, 16 px inside the container's right, top and bottom
    // edges: 340 - 16 - 224 = 100 and 250 - 2 * 16 = 218.
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ (container.getOverlayCard (i).getBounds(), juce::Rectangle<int> (100, 16, 224, 218));
    EXPECT_EQ (container.getCloseButton().getBounds(), juce::Rectangle<int> (288, 28, 24, 24));
    // Three columns of 60 and two gaps of 10 fill the 200 px left between the card's 12-px insets,
    // which puts the columns at x 112, 182 and 252.
    for (int i = 0; i < SharedFftContainer::numSettings; ++i)
        EXPECT_EQ (container.getSettingDropDown (i).getWidth(), 60) << i;
    EXPECT_EQ (container.getSettingLabel (0).getBounds(), juce::Rectangle<int> (112, 60, 60, 18));
    EXPECT_EQ (container.getSettingLabel (1).getX(), 182);
    // Each caption is 18 high with its box directly below, at 60 + 18 = 78. The box ends at 106
    // and a gap of 10 starts the next row at 116, with setting 3.
    EXPECT_EQ (container.getSettingDropDown (0).getBounds(), juce::Rectangle<int> (112, 78, 60, 28));
    EXPECT_EQ (container.getSettingLabel (3).getBounds(), juce::Rectangle<int> (112, 116, 60, 18));
    EXPECT_EQ (container.getSettingLabel (4).getX(), 182);
    // The gear sits on the view's button row in its right margin.
    EXPECT_EQ (container.getSettingsButton().getBounds(), juce::Rectangle<int> (340 - 28 - 8, 6 + (22 - 28) / 2, 28, 28));

    container.setSize (800, 600);
    EXPECT_EQ (container.getOverlayCard (0).getWidth(), 400 - 16);
    // Insets and gaps do not grow with the card: (384 - 2 * 12 - 2 * 10) / 3 is 113.3, cut to 113.
    EXPECT_EQ (container.getSettingDropDown (2).getWidth(), 113);

    container.getCloseButton().triggerClick();
    pumpMessagesUntil ([&]
                       { return !container.isSettingsOpen(); });
    EXPECT_FALSE (container.isSettingsOpen());
    EXPECT_FALSE (container.getSettingsButton().getToggleState());
    EXPECT_FALSE (container.getSettingDropDown (0).isVisible());
}

TEST (SharedFftContainer, DropDownsDriveTheViewAndTheSharedParameters)
{
    // Both containers hang on one parameter tree, so a choice made in the first has to reach the
    // second through the parameters.
    FftContainerTree tree;
    SharedFftContainer first (tree.state, false);
    SharedFftContainer second (tree.state, false);
    auto& view = first.getFftComponent();
    EXPECT_EQ (view.getAnalysis().getFftSize(), 1024); // the parameter's default size

    // Item ids count from 1 and window types from 0, so id 5 gives type 4, Blackman. The
    // synchronous notification runs the handlers before setSelectedId returns, so nothing needs
    // pumping here.
    first.getSettingDropDown (SharedFftContainer::windowSetting).getComboBox().setSelectedId (5, juce::sendNotificationSync);
    EXPECT_EQ (view.getAnalysis().getWindowType(), juce::dsp::WindowingFunction<float>::blackman);
    first.getSettingDropDown (SharedFftContainer::sizeSetting).getComboBox().setSelectedId (4, juce::sendNotificationSync);
    EXPECT_EQ (view.getAnalysis().getFftSize(), 8192);
    // A new size must not put the window back to its default.
    EXPECT_EQ (view.getAnalysis().getWindowType(), juce::dsp::WindowingFunction<float>::blackman);
    EXPECT_EQ (tree.index ("fft_size"), 3);
    EXPECT_EQ (view.getRefreshInterval(), FFTComponent::slowRefreshMs);
    view.setActive (true);
    EXPECT_EQ (view.getRefreshInterval(), FFTComponent::fastRefreshMs);

    // The other container shows and applies the same choice.
    EXPECT_EQ (second.getSettingDropDown (SharedFftContainer::sizeSetting).getComboBox().getText(), "8192");
    EXPECT_EQ (second.getFftComponent().getAnalysis().getFftSize(), 8192);

    // The box, a preset and the attachment give the same smoothing.
    first.getSettingDropDown (SharedFftContainer::releaseSetting).getComboBox().setSelectedId (11, juce::sendNotificationSync);
    // The expected coefficient is about 0.0328. Id 11 is stored as index 10.
    EXPECT_NEAR (view.getAnalysis().getReleaseCoeff(), 1.0f - std::exp (-1.0f / 30.0f), 1.0e-6f);
    EXPECT_EQ (tree.index ("fft_release"), 10);
    first.getSettingDropDown (SharedFftContainer::averagingSetting).getComboBox().setSelectedId (1, juce::sendNotificationSync);
    EXPECT_FLOAT_EQ (view.getAnalysis().getAveragingTime(), 0.02f);
    // Index 0 is the same choice as item id 1 above, this time set through the parameter and read
    // from the other container.
    tree.set ("fft_averaging", 0);
    EXPECT_FLOAT_EQ (second.getFftComponent().getAnalysis().getAveragingTime(), 0.02f);

    // Ids 1 to 8 map to the type one lower. Id 0, which a ComboBox reports when nothing is
    // selected, and id 9, past the end, both fall back to type 2, Hann.
    const std::pair<int, int> windows[] = { { 1, 0 }, { 3, 2 }, { 8, 7 }, { 0, 2 }, { 9, 2 } };
    for (const auto& [id, type] : windows)
        EXPECT_EQ (SharedFftContainer::windowTypeForItemId (id), type) << id;
}

TEST (SharedFftContainer, RestoredSizeAnalysesFromTheStart)
{
    struct Case
    {
        int index;
        int size;
    };
    // Each index doubles the size from 1024: index 2 gives 1024 * 4 = 4096 and index 4 gives 1024
    // * 16 = 16384.
    for (const auto& c : { Case{ 0, 1024 }, Case{ 2, 4096 }, Case{ 4, 16384 } })
    {
        FftContainerTree tree;
        // Set before the container exists, so only its construction can pick the value up; no
        // change notification follows.
        tree.set ("fft_size", (float) c.index);
        SharedFftContainer container (tree.state, false);
        EXPECT_EQ (container.getFftComponent().getAnalysis().getFftSize(), c.size) << c.index;
        EXPECT_EQ (container.getSettingDropDown (SharedFftContainer::sizeSetting).getComboBox().getText(), juce::String (c.size));
    }
}

TEST (SharedFftContainer, OverlayCaptionsAreWhiteWhereWhiteReadsAndReadableOnLightCards)
{
    FftContainerTree tree;
    SharedFftContainer container (tree.state, false);
    const auto captionColour = [&container] (int i)
    { return container.getSettingLabel (i).findColour (juce::Label::textColourId); };
    for (int i = 0; i < SharedFftContainer::numSettings; ++i)
        EXPECT_EQ (captionColour (i), juce::Colour (0xFFFFFFFF)) << i;

    // Light cards over a light surface: white would vanish, a theme change picks a readable ink.
    auto& manager = Theme::ThemeManager::getInstance();
    ThemeSeeds light;
    light.backgroundBase = juce::Colour (0xFFF2F0F5);
    light.sunlightPanelBacking = true;
    manager.setSeeds (light);
    container.refreshTheme();
    // Read after setSeeds, so the contrast is measured against the light surface and not the
    // default one.
    const auto surface = KitColours::surface();
    for (int i = 0; i < SharedFftContainer::numSettings; ++i)
        EXPECT_GE (surface.worstContrast (captionColour (i)), Readable::textRatio) << i;

    // The theme manager is shared by the whole process, so the default seeds must go back before
    // other tests run. The last check also shows that the captions return to white.
    manager.setSeeds (ThemeSeeds{});
    container.refreshTheme();
    EXPECT_EQ (captionColour (0), juce::Colour (0xFFFFFFFF));
}
