/*
 * Drives the editor's sliding drawers and its library through the editor's own openers, toggles
 * and registered targets, and checks what is open, visible, stacked and measured at each step. The
 * fixture puts an editor of 1200 x 800 into a frame and replaces the drawers' clock with a
 * counter, so a slide stands still until a test moves it on. Opening or closing takes effect in
 * the state at once, while visibility follows when the slide ends, and the tests look at both
 * moments. Whether the load measurements run is read from a processor parameter, which can still
 * be read after the editor is gone. The last test needs no editor and checks how a component's
 * record enters the target registry.
 */
#include "EditorTestSupport.h"

#include "analysis/DropoutDetector.h"
#include "presets/PresetPanel.h"
#include "support/MessagePump.h"
#include "ui/drawers/AudioSettingsDrawerPanel.h"
#include "ui/drawers/LibraryPanel.h"
#include "ui/drawers/OptimizationDataPanel.h"
#include "ui/drawers/SettingsGeneralPanel.h"
#include "ui/editor/ComponentTargetRegistration.h"
#include "ui/editor/FreeAccountPanelComponent.h"
#include "ui/editor/OptimizationPanel.h"
#include "ui/editor/TopBarPanel.h"
#include "ui/editor/WindowButtonPanel.h"
#include "ui/locale/TargetRegistry.h"
#include "ui/theme/ColorPanel.h"
#include "ui/widgets/HorizontalButton.h"
#include "ui/widgets/RightSlidePanelHost.h"

#include <thread>

using namespace EditorTest;

namespace
{
/** A processor as the standalone program builds it. */
std::unique_ptr<OVELLimiterAudioProcessor> makeStandaloneDrawerProcessor()
{
    // The AudioProcessor constructor reads this setting, so it must be in place before the
    // processor is made. It is put back right after, or later processors would also be built as
    // standalone ones.
    juce::AudioProcessor::setTypeOfNextNewPlugin (juce::AudioProcessor::wrapperType_Standalone);
    auto processor = std::make_unique<OVELLimiterAudioProcessor>();
    juce::AudioProcessor::setTypeOfNextNewPlugin (juce::AudioProcessor::wrapperType_Undefined);
    return processor;
}
} // namespace

// The editor is the last member, so it is destroyed before the frame that holds it and before the
// clock value its callback reads. The processor belongs to the base fixture and outlives them all.
class EditorDrawersTest : public EditorFixture
{
protected:
    void SetUp() override
    {
        EditorFixture::SetUp();
        // A skip in the base SetUp returns from that function alone, so without this check the
        // editor would be opened on a processor the base may not have prepared.
        if (IsSkipped())
            return;
        openMain();
    }

    // Kept apart from SetUp so that a test can swap the processor and open a new editor on it. The
    // old editor has to be gone before the swap.
    void openMain()
    {
        editor = std::make_unique<OVELLimiterAudioProcessorEditorV2> (*processor, processor->apvts);
        editor->setDrawerClock ([this]
                                { return now; });
        frame.setSize (1600, 1000);
        frame.addAndMakeVisible (*editor);
        // The expected bounds in the tests follow from this size: a drawer 420 wide starts at 1200
        // - 420 = 780, and below an inset of 40 there remain 800 - 40 = 760.
        editor->setSize (1200, 800);
    }

    /** Lets every running slide reach its end. */
    void finishSlides()
    {
        // The clock moves before the hosts are stepped, so a single step already sees the whole
        // duration as elapsed. Hosts that were never opened are null and are passed over.
        now += RightSlidePanelHost::animationMs;
        for (auto* host : { editor->getAccountPopupHost(), editor->getColorPopupHost(), editor->getAudioSettingsHost(), editor->getSettingsGeneralHost(), editor->getOptimizationDataHost() })
            if (host != nullptr && host->isAnimating())
                host->advanceAnimation();
        // The library's slide-in measures from its first frame.
        if (auto* library = editor->getLibraryPanel(); library != nullptr && library->isAnimating())
        {
            // The first step fixes the start time, so moving the clock before it would count for
            // nothing. The second step, slideMs later, reaches the end; it is guarded because the
            // first may already have finished the slide.
            library->advanceAnimation();
            now += LibraryPanel::slideMs;
            if (library->isAnimating())
                library->advanceAnimation();
        }
    }

    // Reads the parameter that stands for the load measurements: 1 while they run, 0 when they are
    // off. It asks the processor's side, so it works without an editor.
    float nav4() { return parameter ("nav4_button"); }

    // Milliseconds as the drawers see them. Only finishSlides adds to it, so pumping messages or a
    // slow machine does not move a slide.
    juce::int64 now = 1000;
    juce::Component frame;
    std::unique_ptr<OVELLimiterAudioProcessorEditorV2> editor;
};

TEST_F (EditorDrawersTest, DataDrawerKeepsTheLoadMeasurementsOnExactlyWhileItIsOpen)
{
    editor->openOptimizationDataDrawer();
    auto* host = editor->getOptimizationDataHost();
    ASSERT_NE (host, nullptr);
    EXPECT_EQ (nav4(), 1.0f) << "on from the moment the opener runs, before the slide ends";
    EXPECT_TRUE (host->isOpen());
    EXPECT_FALSE (editor->getOptimisationPanel()->isVisible()) << "the inline panel gives way to the drawer";
    EXPECT_EQ (host->getParentComponent(), editor.get());
    // JUCE keeps children from back to front, so those after the host lie above it. Only children
    // marked always-on-top may be there.
    const auto& children = editor->getChildren();
    for (auto i = children.indexOf (host) + 1; i < children.size(); ++i)
        EXPECT_TRUE (children[i]->isAlwaysOnTop()) << "the drawer is above every ordinary child, not " << typeid (*children[i]).name();
    EXPECT_EQ (host->topInset, 40);
    EXPECT_EQ (host->panelWidth, 420);

    finishSlides();
    EXPECT_EQ (host->getBounds(), juce::Rectangle<int> (780, 40, 420, 760));
    EXPECT_EQ (nav4(), 1.0f);

    editor->hideOptimizationDataDrawer();
    EXPECT_EQ (nav4(), 0.0f) << "off as soon as it closes";
    EXPECT_TRUE (host->isVisible()) << "still sliding out";
    // The parameter is read again after the slide, because reaching the end of a closing slide
    // must not switch the measurements back on.
    finishSlides();
    EXPECT_FALSE (host->isVisible());
    EXPECT_EQ (nav4(), 0.0f);
    EXPECT_EQ (editor->getOptimizationDataHost(), host) << "kept for the next opening";

    // Closing the editor with the drawer open stops the measurements.
    editor->openOptimizationDataDrawer();
    EXPECT_EQ (nav4(), 1.0f);
    // Destroying the editor has to do what closing the drawer does, or the processor would go on
    // measuring with nobody looking.
    editor.reset();
    EXPECT_EQ (nav4(), 0.0f);
}

TEST_F (EditorDrawersTest, EachOpenerClosesTheOtherDrawersAndTheLibrary)
{
    editor->openOptimizationDataDrawer();
    finishSlides();
    editor->openSettingsGeneralDrawer();
    EXPECT_FALSE (editor->getOptimizationDataHost()->isOpen());
    EXPECT_EQ (nav4(), 0.0f);
    EXPECT_TRUE (editor->getSettingsGeneralHost()->isOpen());

    // While both are on screen they keep their fixed stacking order.
    const auto& children = editor->getChildren();
    // The data drawer was opened first and is already closing, yet it lies above the newer one:
    // stacking does not follow the order of opening.
    EXPECT_GT (children.indexOf (editor->getOptimizationDataHost()), children.indexOf (editor->getSettingsGeneralHost()));
    finishSlides();
    EXPECT_FALSE (editor->getOptimizationDataHost()->isVisible());

    editor->showColorPanelPopup();
    EXPECT_FALSE (editor->getSettingsGeneralHost()->isOpen());
    editor->togglePresetsPage();
    EXPECT_TRUE (editor->getLibraryPanel()->isOpen());
    EXPECT_FALSE (editor->getColorPopupHost()->isOpen()) << "the library closes the drawers too";

    editor->showAccountPanelPopup();
    EXPECT_FALSE (editor->getLibraryPanel()->isOpen());
    EXPECT_TRUE (editor->getAccountPopupHost()->isOpen());
    EXPECT_TRUE (editor->getAccountPanel()->hostedInDrawer);
    EXPECT_TRUE (editor->getColorPanel()->hostDrawsBackground);

    // Every drawer was built once and only the account drawer is still open.
    int open = 0;
    // The audio host is left out because no step here built it; its pointer is null, as the last
    // check confirms.
    for (auto* host : { editor->getAccountPopupHost(), editor->getColorPopupHost(), editor->getSettingsGeneralHost(), editor->getOptimizationDataHost() })
        open += host->isOpen() ? 1 : 0;
    EXPECT_EQ (open, 1);
    EXPECT_EQ (editor->getAudioSettingsHost(), nullptr) << "closing a drawer never builds it";
}

TEST_F (EditorDrawersTest, ColourPopupPicksItsCompactLayoutAtEachOpening)
{
    struct Case
    {
        int height;
        bool compact;
    };
    // Heights on both sides of the step at 700, then back to 699: the same panel is reused, so an
    // opening must be able to set the flag as well as clear it.
    for (const auto [height, compact] : { Case{ 699, true }, Case{ 700, false }, Case{ 699, true } })
    {
        SCOPED_TRACE (height);
        editor->setSize (1200, height);
        editor->showColorPanelPopup();
        EXPECT_EQ (editor->getColorPanel()->compactLayout, compact);

        // Moves the height across the step in the other direction, 699 to 900 or 700 to 650, so a
        // layout chosen again on resize would show.
        editor->setSize (1200, compact ? 900 : 650);
        EXPECT_EQ (editor->getColorPanel()->compactLayout, compact) << "resizing an open popup keeps its layout";
        editor->hideColorPanelPopup();
        finishSlides();
    }
}

TEST_F (EditorDrawersTest, ReopeningAnOpenDrawerKeepsItsSlideButRefreshesIt)
{
    editor->openOptimizationDataDrawer();
    finishSlides();
    auto* host = editor->getOptimizationDataHost();
    ASSERT_EQ (host->getProgress(), 1.0f);

    // Written straight into the detector behind the panel's back, so the figure stays at 0 until
    // something makes the panel read it again.
    processor->dropoutDetector.dropoutCount = 5;
    auto* figures = editor->getOptimizationDataPanel()->getOptimizationPanel();
    ASSERT_NE (figures, nullptr);
    EXPECT_EQ (figures->getDropoutsValue().getText(), "0");

    // The first opening hid the inline panel. Showing it again lets the second opening prove that
    // it hides the panel even when the drawer is already open.
    editor->getOptimisationPanel()->setVisible (true);
    editor->openOptimizationDataDrawer();
    EXPECT_FALSE (host->isAnimating());
    EXPECT_EQ (host->getProgress(), 1.0f);
    EXPECT_EQ (figures->getDropoutsValue().getText(), "5") << "the figures are read again at once";
    EXPECT_FALSE (editor->getOptimisationPanel()->isVisible()) << "the inline panel is hidden at every opening";
}

TEST_F (EditorDrawersTest, OpenersFromAWorkerRunOnTheMessageThreadWhileTheEditorExists)
{
    // join blocks the message thread until the opener has returned, and no message can run
    // meanwhile, so the null check below does not depend on timing. An opener that waited for the
    // message thread would hang here.
    std::thread ([this]
                 { editor->openSettingsGeneralDrawer(); })
        .join();
    EXPECT_EQ (editor->getSettingsGeneralHost(), nullptr) << "nothing happens on the worker";
    ASSERT_TRUE (pumpMessagesUntil ([this]
                                    { return editor->getSettingsGeneralHost() != nullptr; }));
    EXPECT_TRUE (editor->getSettingsGeneralHost()->isOpen());

    std::thread ([this]
                 { editor->openOptimizationDataDrawer(); })
        .join();
    // The opener's message is still queued, as nothing has been pumped since the join. The editor
    // goes first, so the message must notice that before touching it.
    editor.reset();
    pumpMessagesFor (50);
    EXPECT_EQ (nav4(), 0.0f) << "a posted opener finds the editor gone and does nothing";
}

TEST_F (EditorDrawersTest, PresetsButtonTogglesTheLibraryOnThePresetsPage)
{
    // Unlike the drawer hosts, the library and its presets page exist before anything is opened,
    // and the top bar already refers to both.
    auto* library = editor->getLibraryPanel();
    ASSERT_NE (library, nullptr);
    ASSERT_NE (editor->getPresetPage(), nullptr);
    EXPECT_FALSE (library->isVisible());
    EXPECT_EQ (library->topInset, 40);
    EXPECT_EQ (editor->getTopBar()->libraryPanelRef.getComponent(), library);
    EXPECT_EQ (editor->getTopBar()->presetPanelRef.getComponent(), editor->getPresetPage());

    editor->getTopBar()->togglePresetBrowser();
    EXPECT_TRUE (library->isOpen());
    EXPECT_EQ (library->getCurrentPageId(), "presets");
    // Opening has two stages: the library counts as open at once, its page only when the slide has
    // come down. Closing below ends both at once.
    EXPECT_FALSE (editor->getPresetPage()->isOpen()) << "the page shows once the drawer is down";
    finishSlides();
    EXPECT_TRUE (editor->getPresetPage()->isOpen());
    EXPECT_EQ (library->getBounds(), juce::Rectangle<int> (0, 40, 1200, 760));
    const auto& children = editor->getChildren();
    EXPECT_GT (children.indexOf (editor->getTopBar()), children.indexOf (library)) << "the top bar stays above the library";

    editor->togglePresetsPage();
    EXPECT_FALSE (library->isOpen());
    EXPECT_FALSE (editor->getPresetPage()->isOpen());

    // On another page the button brings the presets page instead of closing.
    library->addPage ("other", "presetpanel_title", std::make_unique<juce::Component>());
    // The library was closed above, so this toggle opens it. The next line leaves the presets
    // page, which makes the following toggle a change of page and not a close.
    editor->togglePresetsPage();
    library->showLibraryPage ("other");
    editor->togglePresetsPage();
    EXPECT_TRUE (library->isOpen());
    EXPECT_EQ (library->getCurrentPageId(), "presets");

    // The preset panel's own close closes the library.
    editor->getPresetPage()->onCloseRequested();
    EXPECT_FALSE (library->isOpen());
}

TEST_F (EditorDrawersTest, NoRegistryMeansNoRegistrationAndTheDrawersWorkTheSame)
{
    // This registry is not handed to the editor, so its size must stay 0 while drawers are built.
    TargetRegistry watched;
    editor->openOptimizationDataDrawer();
    editor->showAccountPanelPopup();
    EXPECT_EQ (watched.size(), 0u);
    EXPECT_TRUE (editor->getAccountPopupHost()->isOpen());
}

TEST_F (EditorDrawersTest, DrawersRegisterTheirTargetsOnceWhenBuilt)
{
    TargetRegistry registry;
    // Set before the first opening, since a drawer's targets are registered at the moment it is
    // built.
    editor->setTargetRegistry (&registry);
    editor->openOptimizationDataDrawer();
    ASSERT_NE (registry.findTarget ("panel.optimization"), nullptr);
    EXPECT_NE (registry.findTarget ("button.optimization.resetCpu"), nullptr);
    editor->showAccountPanelPopup();
    ASSERT_NE (registry.findTarget ("panel.account"), nullptr);
    EXPECT_EQ (registry.findTarget ("panel.account")->component.get(), editor->getAccountPanel());
    EXPECT_NE (registry.findTarget ("button.account.checkForUpdates"), nullptr);

    // Taking the name out by hand makes a second registration visible: if reopening registered the
    // drawer again, the name would be back.
    registry.unregisterTarget ("panel.optimization");
    editor->openOptimizationDataDrawer();
    EXPECT_EQ (registry.findTarget ("panel.optimization"), nullptr) << "a built drawer is not registered again";

    // The account panel's close target goes through the editor.
    finishSlides();
    registry.findTarget ("button.account.close")->activate();
    EXPECT_FALSE (editor->getAccountPopupHost()->isOpen());
}

TEST_F (EditorDrawersTest, StateTargetsReadAndDriveTheTwoDrawers)
{
    TargetRegistry registry;
    editor->registerDemoTargets (registry);
    const auto* general = registry.findTarget ("state.settingsGeneralPanelVisible");
    const auto* data = registry.findTarget ("state.optimizationDataPanelVisible");
    ASSERT_NE (general, nullptr);
    ASSERT_NE (data, nullptr);
    EXPECT_EQ (general->component.get(), editor.get());
    ASSERT_NE (registry.findTarget ("button.graphPopup.close"), nullptr) << "the window buttons and their popup register with the editor";
    EXPECT_EQ (registry.findTarget ("button.windowButton.graphsToggle")->component.get(), &editor->getWindowButtons()->getGraphsButton());
    EXPECT_EQ (general->bindingKind, TargetRegistry::noBinding);
    EXPECT_EQ ((double) general->getValue(), 0.0);

    // Writing 0 means close, and closing must not build the drawer it is asked to close.
    data->setValue (0.0);
    EXPECT_EQ (editor->getOptimizationDataHost(), nullptr) << "0 on a never-built drawer does nothing";

    general->setValue (1.0);
    ASSERT_NE (editor->getSettingsGeneralHost(), nullptr);
    EXPECT_EQ ((double) general->getValue(), 1.0) << "open while sliding in";
    finishSlides();
    general->setValue (1.0);
    EXPECT_FALSE (editor->getSettingsGeneralHost()->isAnimating()) << "1 on an open drawer does nothing";

    // Opening through one target changes the other's value, because the setter goes through the
    // same opener that closes the other drawers. The value follows the open state, not visibility.
    data->setValue (1.0);
    EXPECT_EQ ((double) data->getValue(), 1.0);
    EXPECT_EQ ((double) general->getValue(), 0.0) << "closed while sliding out";
    EXPECT_TRUE (editor->getSettingsGeneralHost()->isVisible());

    // Copies of the callbacks, so that calling them after the editor's end does not rely on the
    // records still being in the registry. The getter must then answer with a void value and the
    // setter must return without touching the editor.
    const auto getter = general->getValue;
    const auto setter = general->setValue;
    editor.reset();
    EXPECT_TRUE (getter().isVoid());
    setter (1.0);
}

TEST_F (EditorDrawersTest, HidingTheAudioDrawerSwitchesTheGearOffEvenWhenNeverBuilt)
{
    // The editor holds references to the processor and its parameters, so it must be destroyed
    // before the assignment below deletes the old processor.
    editor.reset();
    processor = makeStandaloneDrawerProcessor();
    openMain();
    auto* bar = editor->getTopBar();
    ASSERT_NE (bar->getAudioSettingsButton(), nullptr);

    // Switched on by hand while no drawer exists, so the gear can go off only if hiding updates
    // the button without needing a host.
    bar->setAudioSettingsButtonToggled (true);
    editor->hideAudioSettingsDrawer();
    EXPECT_FALSE (bar->isAudioSettingsButtonOn());
    EXPECT_EQ (editor->getAudioSettingsHost(), nullptr);

    // The gear opens the drawer and the drawer keeps the gear in step.
    bar->onAudioSettingsRequested();
    ASSERT_NE (editor->getAudioSettingsHost(), nullptr);
    EXPECT_TRUE (bar->isAudioSettingsButtonOn());
    finishSlides();
    EXPECT_TRUE (bar->isAudioSettingsButtonOn());
    editor->getAudioSettingsPanel()->onClose();
    EXPECT_FALSE (bar->isAudioSettingsButtonOn());
    finishSlides();
    EXPECT_FALSE (editor->getAudioSettingsHost()->isVisible());
}

TEST (ComponentTargetRegistration, RecordsReplaceWholeAndANullComponentLeavesTheRegistryAlone)
{
    TargetRegistry registry;
    // Counts the callbacks' copies: each lambda holds one more reference during the call. A count
    // of 1 afterwards means the registry kept neither of them.
    auto token = std::make_shared<int> (0);
    registerComponentTarget (
        registry, "state.x", nullptr, [token]
        { return juce::var (1); },
        [token] (const juce::var&) {},
        "d",
        "toggle");
    EXPECT_EQ (registry.size(), 0u);
    EXPECT_EQ (token.use_count(), 1) << "the callbacks are destroyed";

    auto first = std::make_unique<juce::Component>();
    juce::Component second;
    registerComponentTarget (
        registry, "state.x", first.get(), []
        { return juce::var (1); },
        {},
        "first",
        "toggle");
    registerComponentTarget (
        registry, "state.x", &second, []
        { return juce::var (2); },
        nullptr,
        "second",
        "comboBox");
    // Looked up after both registrations under one name; the size of 1 shows that the second
    // replaced the first instead of joining it.
    const auto* target = registry.findTarget ("state.x");
    ASSERT_NE (target, nullptr);
    EXPECT_EQ (registry.size(), 1u);
    EXPECT_EQ (target->component.get(), &second);
    EXPECT_EQ ((int) target->getValue(), 2);
    EXPECT_FALSE ((bool) target->setValue) << "nothing of the first record survives";
    EXPECT_EQ (target->description, "second");
    EXPECT_EQ (target->kind, "comboBox");
    EXPECT_EQ (target->bindingKind, TargetRegistry::noBinding);
    EXPECT_TRUE (target->parameterId.isEmpty());

    registerComponentTarget (registry, "state.y", first.get(), {}, {}, {}, "toggle");
    // The record outlives its component: the lookup still finds the entry, but its component reads
    // as null, so users of a target have to check it.
    first.reset();
    EXPECT_EQ (registry.findTarget ("state.y")->component.get(), nullptr) << "a weak reference only";
}
