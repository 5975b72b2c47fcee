// The compact device settings: their layout, how the guided tour finds the selector's choosers by
// their captions (on made-up components and on a real selector over the fake device), the one
// deferred refresh however often targets are registered, and the mute toggle that follows the
// main window.

#include "processor/OVELLimiterAudioProcessor.h"
#include "support/MessagePump.h"
#include "ui/drawers/AudioSettingsTestSupport.h"
#include "ui/drawers/CompactAudioSettingsPanel.h"
#include "ui/theme/DynamicBackgroundContainer.h"
#include "ui/locale/TargetRegistry.h"
#include "ui/locale/UITargetIds.h"

#include <gtest/gtest.h>

namespace
{
using CompactRect = juce::Rectangle<int>;

/** A stand-in for the selector: combo boxes and labels placed by hand. */
struct CaptionBench
{
    // Declared before owned, so the children are deleted first and each can still detach itself
    // from a living parent.
    juce::Component selector;
    juce::OwnedArray<juce::Component> owned;

    // Creates the component, hands ownership to owned and makes it a visible child. Children keep
    // the order of the add calls, which is what decides between equally close captions in the tie
    // test below.
    template <typename Type>
    Type& add (CompactRect bounds, const juce::String& text = {})
    {
        auto* item = new Type();
        owned.add (item);
        item->setBounds (bounds);
        // Only labels receive the text; a text passed along with any other type is ignored.
        if constexpr (std::is_same_v<Type, juce::Label>)
            item->setText (text, juce::dontSendNotification);
        selector.addAndMakeVisible (item);
        return *item;
    }
};

CompactAudioSettingsPanel::DemoTargetIds compactDrawerIds()
{
    CompactAudioSettingsPanel::DemoTargetIds ids;
    // The cast makes this assign just the base part, the ids shared with the desktop panel. The
    // close button id belongs to the derived type and has to be filled in separately.
    static_cast<AudioSettingsTargetIds&> (ids) = AudioSettingsTargetIds::desktop();
    ids.closeButtonId = UITargetIds::buttonNativeAudioSettingsClose;
    return ids;
}
} // namespace

TEST (CompactAudioSettingsLayout, RowsShrinkAndNothingGoesNegative)
{
    struct Case
    {
        const char* what;
        int width, height;
        bool muteRow;
        CompactRect title, close, mute, viewport;
        // The viewport's width less 16, floored at zero: 396 gives 380, while a viewport of 6
        // gives 0.
        int selectorWidth;
    };
    // With a 12 px margin, a 420 px panel leaves 396 px of content. The mute row covers y 62 to
    // 92, a gap of 8 puts the viewport at 100, and 488 px take it to 588, which is 600 - 12.
    // Without the row the viewport starts at 62 and gains those 38 px. At a height of 80 the
    // content ends at 68, so the mute row keeps 6 px and the viewport none.
    const Case cases[] = {
        { "the drawer's panel", 420, 600, true, { 12, 12, 366, 38 }, { 380, 14, 26, 34 }, { 12, 62, 396, 30 }, { 12, 100, 396, 488 }, 380 },
        { "plug-in: no mute row", 420, 600, false, { 12, 12, 366, 38 }, { 380, 14, 26, 34 }, {}, { 12, 62, 396, 526 }, 380 },
        { "short: the rows run out", 420, 80, true, { 12, 12, 366, 38 }, { 380, 14, 26, 34 }, { 12, 62, 396, 6 }, { 12, 68, 396, 0 }, 380 },
        { "narrower than the button", 30, 30, true, { 12, 12, 0, 6 }, { 14, 14, 2, 2 }, { 12, 18, 6, 0 }, { 12, 18, 6, 0 }, 0 },
        { "nothing at all", 0, 0, true, { 12, 12, 0, 0 }, { 14, 14, 0, 0 }, { 12, 12, 0, 0 }, { 12, 12, 0, 0 }, 0 },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        const auto layout = CompactAudioSettingsPanel::computeLayout (c.width, c.height, c.muteRow);
        EXPECT_EQ (layout.title, c.title);
        EXPECT_EQ (layout.closeButton, c.close);
        // Without a mute row the case's rectangle is only a placeholder and is not compared, but
        // the loop below still requires the computed one not to be negative.
        if (c.muteRow)
            EXPECT_EQ (layout.muteToggle, c.mute);
        EXPECT_EQ (layout.viewport, c.viewport);
        EXPECT_EQ (layout.selectorWidth, c.selectorWidth);
        for (const auto& r : { layout.title, layout.closeButton, layout.muteToggle, layout.viewport })
            EXPECT_TRUE (r.getWidth() >= 0 && r.getHeight() >= 0);
    }
}

TEST (CompactAudioSettingsCaptions, NormalisingKeepsLowerCaseLettersAndDigits)
{
    // Letters are lowered, digits stay, and spaces and punctuation go, so the padded MIDI caption
    // loses its spaces and its hyphen but keeps the 2. An empty caption gives an empty result.
    const std::pair<const char*, const char*> cases[] = {
        { "Audio buffer size:", "audiobuffersize" },
        { "Sample rate:", "samplerate" },
        { "Output:", "output" },
        { "Active output channels:", "activeoutputchannels" },
        { "  MIDI 2-in ", "midi2in" },
        { "", "" },
    };
    for (const auto& [text, normalised] : cases)
        EXPECT_EQ (CompactAudioSettingsPanel::normaliseCaption (text), normalised) << text;
}

TEST (CompactAudioSettingsCaptions, ACaptionStaysLeftOfAndLevelWithItsBox)
{
    CaptionBench bench;
    bench.selector.setSize (400, 300);
    auto& box = bench.add<juce::ComboBox> ({ 150, 100, 200, 24 });
    auto& reachesTooFar = bench.add<juce::Label> ({ 75, 100, 100, 24 }, "Too far right"); // right edge 175 = left + 25
    // Checked while this is the only label, so a null result shows that it was rejected and not
    // merely beaten by a closer one.
    EXPECT_EQ (CompactAudioSettingsPanel::findCaptionLabel (bench.selector, box), nullptr) << "25 px past the box's left edge is never a caption";

    // One pixel further left than the label above is enough to be accepted, which pins the limit
    // at exactly 24 px past the box's left edge of 150.
    auto& atTheLimit = bench.add<juce::Label> ({ 74, 100, 100, 24 }, "At the limit"); // right edge 174 = left + 24
    EXPECT_EQ (CompactAudioSettingsPanel::findCaptionLabel (bench.selector, box), &atTheLimit);
    juce::ignoreUnused (reachesTooFar);

    // Two labels as close as each other (|right - left| + |dy| = 10): the first one met wins.
    CaptionBench tie;
    tie.selector.setSize (400, 300);
    auto& tiedBox = tie.add<juce::ComboBox> ({ 150, 100, 200, 24 });
    auto& first = tie.add<juce::Label> ({ 40, 100, 100, 24 }, "First");   // dx 10, dy 0
    auto& second = tie.add<juce::Label> ({ 50, 110, 100, 24 }, "Second"); // dx 0, dy 10
    // Its right edge is 145, so its distance would be 5 and it would beat both tied labels if
    // empty texts were not skipped.
    tie.add<juce::Label> ({ 45, 100, 100, 24 }, "");                      // empty: never a caption
    tie.add<juce::Label> ({ 50, 130, 100, 24 }, "Too low");               // dy 30 > max(24, 20)
    EXPECT_EQ (CompactAudioSettingsPanel::findCaptionLabel (tie.selector, tiedBox), &first);
    juce::ignoreUnused (second);

    // The lookup in the other direction: the box answers to the caption it is paired with. The
    // label that lost the tie leads to no box at all.
    EXPECT_EQ (CompactAudioSettingsPanel::findChooser (tie.selector, { "first" }), &tiedBox);
    EXPECT_EQ (CompactAudioSettingsPanel::findChooser (tie.selector, { "second" }), nullptr);
}

//==============================================================================
class CompactAudioSettingsWindowTest : public ::testing::Test,
                                       protected StandaloneAudioSettingsFixture
{
protected:
    juce::AudioProcessorValueTreeState& state()
    {
        // The cast is to a reference, so a processor of another type throws and fails the test
        // instead of yielding a null state.
        return dynamic_cast<OVELLimiterAudioProcessor&> (*window->pluginHolder->processor).apvts;
    }
};

TEST_F (CompactAudioSettingsWindowTest, TheRealSelectorsCaptionsFindTheirChoosers)
{
    // The device is opened before the panel is built, so the selector has a running device's
    // buffer size and sample rate boxes to show when it is searched.
    useFakeDevice();
    CompactAudioSettingsPanel panel (state());
    panel.setSize (420, 600);
    auto* selector = panel.getDeviceSelector();
    ASSERT_NE (selector, nullptr);
    EXPECT_EQ (panel.getViewport().getViewedComponent(), selector);
    // The same 420 - 2 * 12 - 16 as in the layout table, here measured on the real component.
    EXPECT_EQ (selector->getWidth(), 380);

    const std::pair<juce::StringArray, const char*> cases[] = {
        { { "audiobuffersize", "buffer size" }, "Audio buffer size:" },
        { { "samplerate", "sample rate" }, "Sample rate:" },
    };
    // A round trip: the caption candidates lead to a chooser, and the chooser must lead back to
    // the label with the visible caption. A match on a neighbouring row would show up as the wrong
    // text.
    for (const auto& [candidates, caption] : cases)
    {
        SCOPED_TRACE (caption);
        auto* chooser = CompactAudioSettingsPanel::findChooser (*selector, candidates);
        ASSERT_NE (chooser, nullptr);
        auto* label = CompactAudioSettingsPanel::findCaptionLabel (*selector, *chooser);
        ASSERT_NE (label, nullptr);
        EXPECT_EQ (label->getText(), caption);
    }

    TargetRegistry registry;
    panel.registerDemoTargets (registry, compactDrawerIds());
    const auto* bufferSize = registry.findTarget (UITargetIds::controlNativeAudioSettingsBufferSize);
    ASSERT_NE (bufferSize, nullptr);
    EXPECT_EQ (bufferSize->kind, "semantic");
    // The registered target has to be the very combo box that the caption search returns, not just
    // some component under the right id.
    EXPECT_EQ (bufferSize->component.get(), CompactAudioSettingsPanel::findChooser (*selector, { "audiobuffersize" }));
    EXPECT_EQ (registry.findTarget (UITargetIds::panelNativeAudioSettingsDeviceSelector)->component.get(), selector);
}

TEST_F (CompactAudioSettingsWindowTest, TwoRegistrationsQueueOneDeferredRefresh)
{
    useFakeDevice();
    CompactAudioSettingsPanel panel (state());
    panel.setSize (420, 600);
    TargetRegistry registry;
    const auto ids = compactDrawerIds();

    panel.registerDemoTargets (registry, ids);
    panel.registerDemoTargets (registry, ids);
    EXPECT_TRUE (panel.isDynamicRefreshPending());

    // The refresh brings the removed target back once; a message posted afterwards runs after
    // any other queued refresh, which would bring it back a second time.
    registry.unregisterTarget (ids.sampleRateId);
    // Registering has already added the target, so it is removed before the messages run;
    // otherwise its presence afterwards would prove nothing about the refresh.
    ASSERT_TRUE (pumpMessagesUntil ([&]
                                    { return !panel.isDynamicRefreshPending(); }));
    EXPECT_NE (registry.findTarget (ids.sampleRateId), nullptr);

    registry.unregisterTarget (ids.sampleRateId);
    ASSERT_TRUE (runPostedMessages());
    EXPECT_EQ (registry.findTarget (ids.sampleRateId), nullptr) << "only one refresh was queued";
}

TEST_F (CompactAudioSettingsWindowTest, TheToggleFollowsTheWindowAndItsClicksSetTheMute)
{
    // Muted before the panel exists, so the toggle has to pick up the state while it is being
    // built and not from a later notification.
    window->setInputMuted (true);
    CompactAudioSettingsPanel panel (state());
    auto& toggle = panel.getMuteInputToggle();
    ASSERT_TRUE (panel.hasMuteToggle());
    EXPECT_TRUE (toggle.getToggleState());
    EXPECT_EQ (toggle.getButtonText(), "Mute Audio Input");

    struct Recorder : CustomStandaloneFilterWindow::MuteInputListener
    {
        std::vector<bool> heard;
        void muteInputStateChanged (bool muted) override { heard.push_back (muted); }
    } recorder;
    // Added after the first mute call, so the log starts empty and holds just the changes made
    // below.
    window->addMuteInputListener (&recorder);

    window->setInputMuted (false); // made elsewhere
    EXPECT_FALSE (toggle.getToggleState());
    EXPECT_EQ (recorder.heard, std::vector<bool>{ false }) << "the toggle moved without setting the mute again";

    // triggerClick only posts the click, so the mute changes once messages have been pumped.
    toggle.triggerClick();
    ASSERT_TRUE (pumpMessagesUntil ([&]
                                    { return window->isInputMuted(); }));
    EXPECT_TRUE (toggle.getToggleState());
    EXPECT_EQ (recorder.heard, (std::vector<bool>{ false, true }));
    // The recorder is a local while the window belongs to the fixture and outlives it, so it must
    // be taken off the window's list before it is destroyed.
    window->removeMuteInputListener (&recorder);
}

TEST (CompactAudioSettingsPlugIn, APlugInHasNoSelectorNoToggleAndTargetsFallBackToThePanel)
{
    ScopedDataRoot root;
    // Set before the processor and the panel are created, and declared before them so that the
    // plug-in type still holds while they are destroyed.
    ScopedClientWrapperType client (juce::AudioProcessor::wrapperType_VST3);
    auto processorOwner = std::make_unique<OVELLimiterAudioProcessor>();
    auto& processor = *processorOwner;
    CompactAudioSettingsPanel panel (processor.apvts);
    panel.setSize (420, 600);
    EXPECT_EQ (panel.getDeviceSelector(), nullptr);
    EXPECT_FALSE (panel.hasMuteToggle());
    EXPECT_FALSE (panel.getMuteInputToggle().isVisible());
    EXPECT_EQ (panel.getViewport().getBounds(), CompactRect (12, 62, 396, 526)) << "the viewport follows the gap directly";

    TargetRegistry registry;
    panel.registerDemoTargets (registry, compactDrawerIds());
    EXPECT_EQ (registry.findTarget (UITargetIds::controlNativeAudioSettingsMuteInput), nullptr);
    ASSERT_NE (registry.findTarget (UITargetIds::panelNativeAudioSettingsDeviceSelector), nullptr);
    // The selector's target is still registered but carries no component of its own, whereas the
    // mute target above is missing altogether.
    EXPECT_EQ (registry.findTarget (UITargetIds::panelNativeAudioSettingsDeviceSelector)->component.get(), nullptr);
    EXPECT_NE (registry.findTarget (UITargetIds::buttonNativeAudioSettingsClose), nullptr);
    // Without a selector there are no choosers to look up again, so registering leaves no refresh
    // waiting.
    EXPECT_FALSE (panel.isDynamicRefreshPending());
}

TEST (CompactAudioSettingsPlugIn, EmbeddedModeDropsBodyOutlineAndBackgroundButKeepsTheSeparator)
{
    ScopedDataRoot root;
    ScopedClientWrapperType client (juce::AudioProcessor::wrapperType_VST3);
    auto processorOwner = std::make_unique<OVELLimiterAudioProcessor>();
    auto& processor = *processorOwner;
    CompactAudioSettingsPanel panel (processor.apvts);
    panel.setSize (200, 120);
    ASSERT_NE (panel.getBackground(), nullptr);
    // The starting state, so that the hidden background below can be put down to setEmbedded.
    EXPECT_TRUE (panel.getBackground()->isVisible());

    panel.setEmbedded (true);
    EXPECT_FALSE (panel.getBackground()->isVisible());
    EXPECT_EQ (panel.getBorderThickness(), 0.0f);
    EXPECT_TRUE (panel.isTransparentBody());
    EXPECT_FALSE (panel.isBackingEnabled());

    // The image starts fully transparent, so any alpha found later was painted by the panel.
    juce::Image image (juce::Image::ARGB, 200, 120, true);
    {
        // The scope ends the Graphics object before the pixels are read.
        juce::Graphics g (image);
        panel.paintEntireComponent (g, true);
    }
    EXPECT_GT (image.getPixelAt (100, CompactAudioSettingsPanel::separatorY).getAlpha(), 0) << "the separator";
    // The viewport ends at 120 - 12 = 108, so y 110 lies in the bottom margin, where only a body
    // could paint. In the same way x 1 in the next check lies in the left margin, where an outline
    // would run.
    EXPECT_EQ (image.getPixelAt (100, 110).getAlpha(), 0) << "no body";
    EXPECT_EQ (image.getPixelAt (1, 60).getAlpha(), 0) << "no outline";

    int closed = 0;
    panel.getCloseButton().triggerClick();
    // Drains the first click before onClose is set. Left in the queue, it could reach the new
    // callback too and count twice.
    ASSERT_TRUE (runPostedMessages()) << "a click without onClose does nothing";
    panel.onClose = [&closed]
    { ++closed; };
    panel.getCloseButton().triggerClick();
    ASSERT_TRUE (pumpMessagesUntil ([&closed]
                                    { return closed == 1; }));
}
