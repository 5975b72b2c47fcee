/*
 * Drives a top bar on a real processor and checks what the user would see: copy, undo and slot
 * buttons, preset stepping, the category menu, the audio settings gear, the mute indicator and
 * theme contrast. The fixture builds the processor first and the bar on top of it, and takes them
 * down in the reverse order. Tests act through the bar or write the processor's state directly,
 * then read back the display, the parameters or the registered tour targets. Work that the bar
 * posts to the message loop shows up only after a test pumps messages, so several tests check the
 * state before and after pumping.
 */
#include "ui/editor/TopBarPanel.h"
#include "presets/PresetFolders.h"
#include "presets/PresetPanel.h"
#include "processor/OVELLimiterAudioProcessor.h"
#include "standalone/CustomStandaloneFilterWindow.h"
#include "support/MessagePump.h"
#include "support/ScopedDataRoot.h"
#include "ui/drawers/LibraryPanel.h"
#include "ui/drawers/NativeAudioSettingsDialog.h"
#include "ui/locale/LanguageIndex.h"
#include "ui/locale/LocaleManager.h"
#include "ui/locale/TargetRegistry.h"
#include "ui/locale/UITargetIds.h"
#include "ui/theme/FactoryThemePresets.h"
#include "ui/widgets/KitColours.h"
#include "ui/widgets/WidgetTestSupport.h"

#include <gtest/gtest.h>

#include <thread>

namespace
{
/** A processor of the given kind with a top bar on it, on a fresh data root. */
struct TopBarFixture : ::testing::Test
{
    // The wrapper type decides whether the bar gets its gear. TEST_F needs a default constructor,
    // so the plug-in case is the default argument and the standalone case has a derived fixture.
    explicit TopBarFixture (juce::AudioProcessor::WrapperType type = juce::AudioProcessor::wrapperType_VST3)
    {
        // The editor has its language loaded before it builds its bars.
        LocaleManager::getInstance().loadEmbeddedLanguage ("en");
        // JUCE reads this setting inside the AudioProcessor constructor, so it has to be set
        // before the processor is made. It goes back to undefined right after, so that a processor
        // built later does not inherit the type.
        juce::AudioProcessor::setTypeOfNextNewPlugin (type);
        processor = std::make_unique<OVELLimiterAudioProcessor>();
        juce::AudioProcessor::setTypeOfNextNewPlugin (juce::AudioProcessor::wrapperType_Undefined);
        // The product copies into the system clipboard, the display's X selection, which every
        // process on the display shares: here a copy lands in a clipboard of the test's own.
        productHasClipboard = processor->clipboardWriter != nullptr;
        // The lambda holds the fixture's this pointer, which stays valid because the destructor
        // releases the processor before the members go. It is installed after productHasClipboard
        // has noted whether the product set a writer of its own.
        processor->clipboardWriter = [this] (const juce::String& text)
        {
            clipboard = text;
            ++clipboardWrites;
        };
        bar = std::make_unique<TopBarPanel> (processor->apvts, *processor);
        // The pixel positions expected in the tests, such as the gear at x 960, follow from this
        // width of 1000 and height of 40.
        bar->setSize (1000, 40);
    }

    ~TopBarFixture() override
    {
        // The bar was built on references to the processor and its parameter tree, so it has to go
        // first. The language is set back because LocaleManager is a singleton and one test leaves
        // it on Japanese.
        bar.reset();
        processor.reset();
        LocaleManager::getInstance().setLanguage ("en");
    }

    // Gives a void var when the property was not set, which turns into an empty string in the
    // comparisons.
    juce::var state (const char* key) const { return processor->apvts.state.getProperty (key); }

    bool productHasClipboard = false;
    juce::String clipboard;
    int clipboardWrites = 0;

    // Reads the plain value in dB, not the normalised one, from the separate tree that holds the
    // correction parameters.
    float eqGain() const { return processor->eqTree->getRawParameterValue ("postdsp_gain_db")->load(); }

    void setEqGain (float db)
    {
        // The host-facing setter takes a value from 0 to 1, so the dB figure is converted first.
        // This moves the parameter but records no history entry; tests that need one call
        // recordHistoryEntry themselves.
        auto* parameter = processor->eqTree->getParameter ("postdsp_gain_db");
        parameter->setValueNotifyingHost (parameter->convertTo0to1 (db));
    }

    /** A correction preset in FACTORY/POSTDSPEQ (or USER) with one parameter. */
    juce::File writeEqPreset (const juce::String& fileName, const juce::String& name, float gain, bool factory = true) const
    {
        // The folder name and the group id written below have to agree on POSTDSPEQ, the category
        // the tests step through. Files with the same name can exist in both FACTORY and USER,
        // which one test relies on.
        const auto folder = getEqPresetRoot().getChildFile (factory ? "FACTORY" : "USER").getChildFile ("POSTDSPEQ");
        folder.createDirectory();
        juce::XmlElement root ("PARAMETERS");
        root.setAttribute ("name", name);
        root.setAttribute ("parameterGroupId", "POSTDSPEQ");
        root.setAttribute ("postdsp_gain_db", gain);
        const auto file = folder.getChildFile (fileName);
        root.writeTo (file);
        return file;
    }

    juce::String displayText() const { return bar->getPresetDisplay()->getButtonText(); }

    // Declared before the processor and the bar, so it is in place when the constructor body
    // builds them and is destroyed after them.
    ScopedDataRoot root;
    std::unique_ptr<OVELLimiterAudioProcessor> processor;
    std::unique_ptr<TopBarPanel> bar;
};

// Gives TEST_F a default constructor that passes the standalone type on.
struct StandaloneTopBarFixture : TopBarFixture
{
    StandaloneTopBarFixture()
        : TopBarFixture (juce::AudioProcessor::wrapperType_Standalone)
    {
    }
};

using TopBarProductState = TopBarFixture;
using TopBarPresets = TopBarFixture;
using TopBarAudioSettings = StandaloneTopBarFixture;

//==============================================================================
TEST_F (TopBarProductState, CopyWritesTheClipboardAndASecondCopyOnlyDisarms)
{
    // The fixture's clipboard stands in for the system one the product writes.
    ASSERT_TRUE (productHasClipboard);
    // A known starting text, so that the parsed XML below can only come from the copy.
    clipboard = "before";

    bar->handleProductStateAction (HorizontalButtonWDualToggle::copy);
    EXPECT_TRUE (bar->isCopyArmed());
    EXPECT_EQ (clipboardWrites, 1);

    const auto text = clipboard;
    const auto xml = juce::parseXML (text);
    ASSERT_NE (xml, nullptr) << text;
    EXPECT_EQ (xml->getTagName(), "OVELProductStateClipboard");
    EXPECT_EQ (xml->getStringAttribute ("productName"), "Velmora Trueform EQ");
    EXPECT_TRUE (text.contains ("\r\n"));
    // With every CR LF pair removed, a line feed that is left over would be a bare one.
    EXPECT_FALSE (text.replace ("\r\n", "").containsChar ('\n')) << "every line ends in CR LF";

    // The gain changes between the two presses, so a second copy that did write would produce
    // another state. The count and the unchanged text then both show that it did not.
    setEqGain (-3.0f);
    bar->handleProductStateAction (HorizontalButtonWDualToggle::copy);
    EXPECT_FALSE (bar->isCopyArmed());
    EXPECT_EQ (clipboardWrites, 1) << "the second copy only disarms";
    EXPECT_EQ (clipboard, text);
}

TEST_F (TopBarProductState, SlotsStoreRecallAndFollowUndo)
{
    // Start from an instance without stored slots.
    for (auto& slot : processor->slots)
        slot = {};
    // -1 stands for no active slot. A new processor starts with slot A filled and active, so both
    // the contents and the index are cleared here, and the refresh below brings the bar in line
    // with fields written behind its back.
    processor->activeSlotIndex = -1;
    bar->refreshProductStateActionButtons();

    setEqGain (-2.0f);
    bar->handleProductStateAction (HorizontalButtonWDualToggle::slotA); // empty: stores
    EXPECT_EQ (processor->activeSlotIndex, 0);
    EXPECT_TRUE (processor->slotHasContent (0));

    setEqGain (-6.0f);
    // Recording the entry is what carries the new gain into the active slot: A was stored at -2
    // and holds -6 from here on.
    processor->recordHistoryEntry ("gain -6");
    bar->handleProductStateAction (HorizontalButtonWDualToggle::slotB); // empty: stores
    EXPECT_EQ (processor->activeSlotIndex, 1);

    setEqGain (-9.0f);
    // B is active now, so -9 goes into B and leaves A at -6.
    processor->recordHistoryEntry ("gain -9");
    bar->handleProductStateAction (HorizontalButtonWDualToggle::slotA); // filled: applies A
    EXPECT_EQ (processor->activeSlotIndex, 0);
    EXPECT_FLOAT_EQ (eqGain(), -6.0f) << "A followed the change recorded while it was active";

    setEqGain (-7.0f);
    // The recorded gains now run -6, -9, -7. Recalling A in between added no entry of its own, so
    // one undo lands on -9 and not on A's earlier -6.
    processor->recordHistoryEntry ("gain -7");

    // Undo steps the history back; A stays active and holds the restored state.
    bar->handleProductStateAction (HorizontalButtonWDualToggle::undo);
    EXPECT_EQ (processor->activeSlotIndex, 0);
    EXPECT_FLOAT_EQ (eqGain(), -9.0f);
    // A slot keeps its correction state as a value tree with a child for a parameter, found by its
    // id, whose value property is in dB.
    const auto slotA = processor->slots[0].postDspEqState.getChildWithProperty ("id", "postdsp_gain_db");
    EXPECT_FLOAT_EQ ((float) slotA.getProperty ("value"), -9.0f);

    // A copied state pastes into a filled slot and applies at once; the paste disarms.
    bar->handleProductStateAction (HorizontalButtonWDualToggle::copy);
    EXPECT_TRUE (bar->isCopyArmed());
    // Moves the live gain off -9 without recording it, so the -9 read after the paste shows that
    // the slot was applied.
    setEqGain (-1.0f);
    bar->handleProductStateAction (HorizontalButtonWDualToggle::slotB);
    EXPECT_FALSE (bar->isCopyArmed());
    EXPECT_EQ (processor->activeSlotIndex, 1);
    EXPECT_FLOAT_EQ (eqGain(), -9.0f);

    // The display shows what the processor holds, and nothing is pushed again when unchanged.
    const auto* display = bar->getPresetDisplay();
    for (int slot = 0; slot < 4; ++slot)
        EXPECT_EQ (display->getSlotHasContent (slot), processor->slotHasContent (slot));
    // Neither a direct refresh nor the change callback may push an indicator here, since nothing
    // changed after the paste.
    const auto pushes = bar->getIndicatorPushCount();
    bar->refreshProductStateActionButtons();
    bar->productStateActionStateChanged();
    EXPECT_EQ (bar->getIndicatorPushCount(), pushes);
}

TEST_F (TopBarProductState, ANewInstanceStartsWithSlotAActiveHoldingItsInitialState)
{
    // The processor fills slot A with the state it was built with and makes it active, so a new
    // instance can be compared against its starting point from the first press on B.
    EXPECT_EQ (processor->activeSlotIndex, 0);
    const auto* display = bar->getPresetDisplay();
    for (int slot = 0; slot < 4; ++slot)
        EXPECT_EQ (display->getSlotHasContent (slot), slot == 0) << "slot " << slot;
    EXPECT_EQ (bar->getIndicatorPushCount(), 6) << "construction pushes every indicator once";

    // The start value is read, not assumed, and the later gains are taken relative to it.
    const auto initialGain = eqGain();
    // No history entry is recorded for this change, so slot A does not follow it and still holds
    // the initial gain when it is recalled below.
    setEqGain (initialGain - 4.0f);
    bar->handleProductStateAction (HorizontalButtonWDualToggle::slotB); // empty: stores
    EXPECT_EQ (processor->activeSlotIndex, 1);
    EXPECT_TRUE (display->getSlotHasContent (1));

    bar->handleProductStateAction (HorizontalButtonWDualToggle::slotA); // filled: back to the start
    EXPECT_EQ (processor->activeSlotIndex, 0);
    EXPECT_FLOAT_EQ (eqGain(), initialGain);
    // B was empty at its first press and took the gain as it stood then, so recalling it brings
    // back the value 4 dB below the start.
    bar->handleProductStateAction (HorizontalButtonWDualToggle::slotB);
    EXPECT_FLOAT_EQ (eqGain(), initialGain - 4.0f);

    // A second editor on the same instance shows what the processor holds, pushed once.
    TopBarPanel second (processor->apvts, *processor);
    // The count belongs to the bar, so the second one starts from zero and reaches 6 through its
    // own construction.
    EXPECT_EQ (second.getIndicatorPushCount(), 6);
    EXPECT_TRUE (second.getPresetDisplay()->getSlotHasContent (1));
    EXPECT_FALSE (second.getPresetDisplay()->getSlotHasContent (2));
}

TEST_F (TopBarProductState, GuidedTourTargetsReportTheButtonsStates)
{
    TargetRegistry registry;
    bar->registerDemoTargets (registry);
    // Answers with a marker text when the target or its callback is missing, so a failed
    // comparison prints that instead of crashing on a null pointer.
    const auto stateOf = [&registry] (const juce::String& id)
    {
        const auto* target = registry.findTarget (id);
        return target != nullptr && target->getValue ? target->getValue().toString() : juce::String ("<none>");
    };
    using namespace UITargetIds;

    EXPECT_EQ (stateOf (buttonTopBarProductStateCopy), "idle");
    EXPECT_EQ (stateOf (buttonTopBarProductStateUndo), "unavailable");
    EXPECT_EQ (stateOf (buttonTopBarProductStateRedo), "unavailable");
    const juce::StringArray slotIds{ buttonTopBarProductStateSlotA, buttonTopBarProductStateSlotB, buttonTopBarProductStateSlotC, buttonTopBarProductStateSlotD };
    EXPECT_EQ (stateOf (slotIds[0]), "active");
    EXPECT_EQ (stateOf (slotIds[1]), "empty");

    // Storing into empty B makes it active, which turns A from active into filled. The checks
    // below read both changes.
    bar->handleProductStateAction (HorizontalButtonWDualToggle::slotB);
    setEqGain (-5.0f);
    // This is the one recorded step, so a single undo uses up the history and makes redo
    // available.
    processor->recordHistoryEntry ("gain -5");
    bar->handleProductStateAction (HorizontalButtonWDualToggle::copy);
    EXPECT_EQ (stateOf (buttonTopBarProductStateCopy), "armed");
    EXPECT_EQ (stateOf (slotIds[0]), "filled");
    EXPECT_EQ (stateOf (slotIds[1]), "active");
    EXPECT_EQ (stateOf (slotIds[3]), "empty");
    EXPECT_EQ (stateOf (buttonTopBarProductStateUndo), "available");
    EXPECT_EQ (stateOf (buttonTopBarProductStateRedo), "unavailable");
    bar->handleProductStateAction (HorizontalButtonWDualToggle::undo);
    EXPECT_EQ (stateOf (buttonTopBarProductStateUndo), "unavailable");
    EXPECT_EQ (stateOf (buttonTopBarProductStateRedo), "available");
    EXPECT_EQ (stateOf (buttonTopBarProductStateCopy), "armed") << "undo keeps the copy armed";

    // BYPASS is driven through its attachment.
    const auto* bypass = registry.findTarget (buttonTopBarBypass);
    ASSERT_TRUE (bypass != nullptr && bypass->activate);
    // The parameter is read through a pumped wait, so the check also holds if the change arrives
    // with a later message.
    bypass->activate();
    EXPECT_TRUE (pumpMessagesUntil ([this]
                                    { return processor->apvts.getRawParameterValue ("bypass")->load() > 0.5f; }));
    EXPECT_EQ (registry.findTarget (buttonTopBarAudioSettings), nullptr) << "a plug-in has no gear";

    // Once the bar is gone the callbacks answer nothing and do nothing.
    bar.reset();
    // The registry outlives the bar here and still finds the target, so its callbacks have to cope
    // with a bar that no longer exists.
    EXPECT_TRUE (registry.findTarget (buttonTopBarProductStateCopy)->getValue().isVoid());
    bypass->activate();
}

//==============================================================================
TEST_F (TopBarPresets, ClickingTheDisplayTogglesThePresetBrowser)
{
    // The editor's own toggle comes first.
    int requested = 0;
    bar->onPresetBrowserRequested = [&requested]
    { ++requested; };
    // triggerClick posts the click as a message, so nothing is counted until messages are pumped.
    bar->getPresetDisplay()->triggerClick();
    pumpMessagesFor (20);
    EXPECT_EQ (requested, 1);
    bar->onPresetBrowserRequested = nullptr;

    // Then the library drawer, on its presets page.
    LibraryPanel library (0);
    library.addPage ("other", "library_other", std::make_unique<juce::Component>());
    library.addPage ("presets", "presetpanel_title", std::make_unique<juce::Component>());
    PresetPanel presets (processor->apvts, *processor);
    // Both references are set at once to show that the drawer takes precedence over the browser.
    // They point at locals while the bar lives on in the fixture, so the test clears them again
    // before it ends.
    bar->libraryPanelRef = &library;
    bar->presetPanelRef = &presets;

    struct Step
    {
        const char* what;
        bool openBefore;
        const char* pageBefore;
        bool openAfter;
    };
    const Step steps[] = {
        { "closed: opens on presets", false, "other", true },
        { "open on another page: shows presets", true, "other", true },
        { "open on presets: closes", true, "presets", false },
    };
    for (const auto& step : steps)
    {
        SCOPED_TRACE (step.what);
        // Puts the drawer into a known state first, as the step before may have left it open or on
        // another page.
        library.closeLibraryPanel();
        library.showLibraryPage (step.pageBefore);
        if (step.openBefore)
            library.openLibraryPanel();
        bar->togglePresetBrowser();
        EXPECT_EQ (library.isOpen(), step.openAfter);
        // Holds in all three steps: closing the drawer leaves it on the presets page.
        EXPECT_EQ (library.getCurrentPageId(), "presets");
    }
    EXPECT_FALSE (presets.isOpen()) << "the drawer, not the browser, was toggled";

    // Without a drawer the browser itself opens and closes.
    bar->libraryPanelRef = nullptr;
    bar->togglePresetBrowser();
    EXPECT_TRUE (presets.isOpen());
    bar->togglePresetBrowser();
    EXPECT_FALSE (presets.isOpen());
    bar->presetPanelRef = nullptr;
}

TEST_F (TopBarPresets, ChangesFromOtherThreadsReachTheDisplayThroughTheMessageLoop)
{
    writeEqPreset ("beta.xml", "beta", -2.0f);
    // With one file in the folder, a step in either direction loads that file, which gives the
    // display a name to show.
    bar->stepPreset (1);
    ASSERT_EQ (displayText(), "PostDSPEQ Preset: beta");
    // The label colour serves as the visible sign of the dirty flag: it differs once the preset
    // counts as modified.
    const auto plain = bar->getPresetDisplay()->labelColour (false);

    // Each entry point posts itself when called off the message thread; nothing happens before
    // the message loop runs.
    std::thread worker ([this]
                        {
        bar->localeChanged();
        processor->apvts.state.setProperty ("currentPresetDirty", true, nullptr);
        processor->apvts.state.setProperty ("selectedPresetCategory", "GRAPHS_SPLIT", nullptr);
        bar->productStateActionStateChanged(); });
    // Joining first means the worker has made all its calls while this thread has not yet run the
    // message loop. An unchanged display below therefore shows that the calls were deferred.
    worker.join();
    EXPECT_EQ (bar->getPresetDisplay()->labelColour (false), plain);
    EXPECT_EQ (bar->getSelectedPresetCategory(), "POSTDSPEQ");

    EXPECT_TRUE (pumpMessagesUntil ([this]
                                    { return bar->getSelectedPresetCategory() == "GRAPHS_SPLIT"; }));
    // The category may arrive before the other posted calls, so the remaining ones get time to run
    // before the colour is read.
    pumpMessagesFor (20);
    EXPECT_NE (bar->getPresetDisplay()->labelColour (false), plain);
    EXPECT_EQ (displayText(), juce::String::fromUTF8 ("Graphs · Split Panel:")) << "the name shows only under its own category";

    // Posted calls that arrive after the bar is gone do nothing.
    std::thread late ([this]
                      {
        processor->apvts.state.setProperty ("currentPresetDirty", false, nullptr);
        bar->productStateActionStateChanged(); });
    // The late calls are in the queue at this point. The bar is then destroyed, and pumping
    // delivers them to a bar that is gone.
    late.join();
    bar.reset();
    pumpMessagesFor (30);
}

//==============================================================================
TEST_F (TopBarPresets, StepsThroughTheFolderSkippingBrokenFiles)
{
    // The id in square brackets belongs to the file name only and must not show up in the listed
    // name.
    writeEqPreset ("Alpha [id=0f8fad5b-d9cb-469f-a165-70867728950e].xml", "Alpha", -1.0f);
    writeEqPreset ("beta.xml", "beta", -2.0f);
    writeEqPreset ("Gamma.xml", "Gamma", -3.0f);

    const auto entries = bar->collectPresetEntries ("POSTDSPEQ");
    ASSERT_EQ (entries.size(), 3u);
    // The order ignores case: a plain character comparison would put lower-case beta after Gamma.
    EXPECT_EQ (entries[0].name, "Alpha");
    EXPECT_EQ (entries[1].name, "beta");
    EXPECT_EQ (entries[2].name, "Gamma");
    EXPECT_TRUE (entries[0].isFactory);

    // No current preset: next loads the second entry, previous the last.
    EXPECT_EQ (displayText(), "PostDSPEQ Preset:");
    // Without a current preset, stepping counts as if from the first entry: 0 + 1 gives beta, and
    // 0 - 1 wraps round to Gamma.
    bar->stepPreset (1);
    EXPECT_EQ (state ("currentPresetName").toString(), "beta");
    EXPECT_FLOAT_EQ (eqGain(), -2.0f);
    EXPECT_EQ (displayText(), "PostDSPEQ Preset: beta");

    const auto plain = bar->getPresetDisplay()->labelColour (false);
    processor->apvts.state.setProperty ("currentPresetDirty", true, nullptr);
    EXPECT_EQ (displayText(), "PostDSPEQ Preset: beta");
    EXPECT_NE (bar->getPresetDisplay()->labelColour (false), plain) << "a modified preset is shown dimmed";

    // The path and the name can both identify the current preset, so both are cleared along with
    // the category.
    for (const auto* key : { "currentPresetName", "currentPresetFilePath", "currentPresetCategory" })
        processor->apvts.state.setProperty (key, "", nullptr);
    bar->stepPreset (-1);
    EXPECT_EQ (state ("currentPresetName").toString(), "Gamma");

    // A broken file is skipped in the same direction: from Gamma, next would be Alpha.
    ASSERT_TRUE (juce::File (entries[0].path).replaceWithText ("not xml"));
    // From index 2 the step wraps to 0, where loading fails, and goes on to 1.
    bar->stepPreset (1);
    EXPECT_EQ (state ("currentPresetName").toString(), "beta");
}

TEST_F (TopBarPresets, StepEdgeCasesOfTheListing)
{
    // One file: stepping reloads it.
    const auto only = writeEqPreset ("Solo.xml", "Solo", -4.0f);
    bar->stepPreset (1);
    EXPECT_EQ (state ("currentPresetFilePath").toString(), only.getFullPathName());
    // Moves the gain away from the preset's -4, so the value read below shows a real reload and
    // not a step that did nothing.
    setEqGain (0.0f);
    bar->stepPreset (-1);
    EXPECT_FLOAT_EQ (eqGain(), -4.0f);

    // Equal names in FACTORY and USER are both listed; the current one is found by its path.
    const auto user = writeEqPreset ("Solo.xml", "Solo", -5.0f, false);
    auto entries = bar->collectPresetEntries ("POSTDSPEQ");
    ASSERT_EQ (entries.size(), 2u);
    // The order of two equal names is left open, so the expected index is worked out from the
    // first entry's path. A match on the name alone could return the wrong one of the two.
    EXPECT_EQ (TopBarPresetListing::findCurrent (entries, user.getFullPathName(), "Solo"),
               entries[0].path == user.getFullPathName() ? 0 : 1);
    // The factory file is current and there are two entries, so one step in either direction
    // reaches the user file.
    bar->stepPreset (1);
    EXPECT_EQ (state ("currentPresetFilePath").toString(), user.getFullPathName());
    EXPECT_FLOAT_EQ (eqGain(), -5.0f);

    // The browser's FACTORY filter never reaches user presets.
    PresetPanel panel (processor->apvts, *processor);
    panel.sourceFilter = PresetPanel::sourceFactory;
    bar->presetPanelRef = &panel;
    entries = bar->collectPresetEntries ("POSTDSPEQ");
    ASSERT_EQ (entries.size(), 1u);
    EXPECT_TRUE (entries[0].isFactory);
    // The current user file is not in the filtered list, so the step lands on the one factory
    // entry that is left.
    bar->stepPreset (1);
    EXPECT_EQ (state ("currentPresetFilePath").toString(), only.getFullPathName());
    // The panel is a local and is destroyed before the fixture's bar, so the reference is cleared
    // here.
    bar->presetPanelRef = nullptr;
}

TEST (TopBarPresetListing, TheNameIsTheFilesOwnWhateverFoldersHoldIt)
{
    // Paths as the platform writes them (on Windows a drive and backslashes): folders with dots,
    // brackets and " [id=" never reach the name, so sorting and finding the current preset by
    // its name work the same everywhere.
#if JUCE_WINDOWS
    const juce::String top ("C:\\ProgramData");
#else
    // juce::File expects an absolute path in the platform's own form, hence one root for Windows
    // and one for the others.
    const juce::String top ("/var/lib");
#endif
    struct Case
    {
        juce::StringArray below;
        const char* name;
    };
    // Just the last extension is dropped, so Room.v2.xml gives Room.v2. An id whose bracket is not
    // closed stays part of the name, and a file without an extension keeps its name whole even
    // when its folder has a dot.
    const Case cases[] = {
        { { "Velmora", "shared", "preset", "TrueformEq", "USER", "POSTDSPEQ", "Warm [id=0b7c1c2e-4d1f-4a47-9b3e-2f6a8d9e1c00].xml" }, "Warm" },
        { { "My.Presets [id=old]", "v1.2", "Room.v2.xml" }, "Room.v2" },
        { { "a [id=b]", "Warm [id=x.xml" }, "Warm [id=x" },
        { { "dotted.folder", "Plain" }, "Plain" },
    };

    std::vector<TopBarPresetListing::Entry> entries;
    for (const auto& c : cases)
    {
        const auto path = top + juce::File::getSeparatorString() + c.below.joinIntoString (juce::File::getSeparatorString());
        EXPECT_EQ (TopBarPresetListing::presetNameOf (juce::File (path)), c.name) << path;
        entries.push_back ({ TopBarPresetListing::presetNameOf (juce::File (path)), path, false });
    }
    // The path argument is empty, which leaves the name as the one thing to match; Room.v2 is the
    // second case, so the index is 1.
    EXPECT_EQ (TopBarPresetListing::findCurrent (entries, {}, "Room.v2"), 1) << "found by its name alone";
}

TEST_F (TopBarPresets, CategoryMenuChoosesTheCategoryAndTheDisplayFollowsTheLanguage)
{
    const auto& ids = bar->getPresetCategoryIds();
    // Section headings share the list with the real categories and are marked by dashes around the
    // id.
    ASSERT_EQ (ids, juce::StringArray ({ "--POSTDSPEQ--", "POSTDSPEQ", "--GRAPHS--", "GRAPHS_FULL", "GRAPHS_SPLIT" }));
    EXPECT_EQ (bar->getSelectedPresetCategory(), "POSTDSPEQ");

    // The menu result counts from 1 through the selectable ids, without the headings: result 2
    // means listed[1], GRAPHS_FULL.
    const juce::StringArray listed{ "POSTDSPEQ", "GRAPHS_FULL", "GRAPHS_SPLIT" };
    for (int result = 1; result <= 3; ++result)
    {
        bar->applyPresetCategoryMenuResult (result, listed);
        EXPECT_EQ (state ("selectedPresetCategory").toString(), listed[result - 1]);
        EXPECT_EQ (bar->getSelectedPresetCategory(), listed[result - 1]);
    }
    bar->applyPresetCategoryMenuResult (0, listed); // dismissed
    EXPECT_EQ (bar->getSelectedPresetCategory(), "GRAPHS_SPLIT");

    // A language change rebuilds the list; the selection follows the current preset's category.
    processor->apvts.state.setProperty ("currentPresetCategory", "GRAPHS_FULL", nullptr);
    // The index stored with the parameters and the singleton's language are set separately, and
    // the bar rebuilds its texts when localeChanged is called afterwards.
    setCurrentLanguageIndex (processor->apvts, 2);
    LocaleManager::getInstance().setLanguage ("jp");
    bar->localeChanged();
    EXPECT_EQ (bar->getSelectedPresetCategory(), "GRAPHS_FULL");
    EXPECT_EQ (displayText(), juce::String::fromUTF8 ("グラフ · フルパネル:"));
    EXPECT_EQ (bar->getBypassButton()->getName(), juce::String::fromUTF8 ("バイパス"));

    // The product's own category and the graphs' section read in the language as well.
    bar->applyPresetCategoryMenuResult (1, listed);
    EXPECT_EQ (displayText(), juce::String::fromUTF8 ("PostDSPEQ プリセット:"));
    // Names run parallel to the ids, so index 2 is the heading of the graphs section.
    EXPECT_EQ (bar->getPresetCategoryNames()[2], juce::String::fromUTF8 ("-- グラフ --"));
}

TEST_F (TopBarPresets, ChevronClosesAnOpenCategoryMenu)
{
    juce::Component window;
    window.setSize (1000, 300);
    window.addAndMakeVisible (*bar);
    // The bar gets a real desktop window as its parent, and the menu is expected to open as a
    // child of that window. That is why the child count can tell whether it is open.
    window.addToDesktop (0);
    window.setVisible (true);

    const auto windowsBefore = window.getNumChildComponents();
    auto* display = bar->getPresetDisplay();
    display->setMenuToggleOn (true, true);
    EXPECT_TRUE (bar->isPresetCategoryMenuShowing());
    // The toggle is used as a click signal and falls back at once, so whether the menu is open has
    // to be asked of the bar and not of the button.
    EXPECT_FALSE (display->isMenuToggleOn()) << "the region acts as a momentary button";
    EXPECT_TRUE (pumpMessagesUntil ([&]
                                    { return window.getNumChildComponents() > windowsBefore; },
                                    2000))
        << "the menu opened";

    // The same call as before: with the menu open, it closes it instead of opening a second one.
    display->setMenuToggleOn (true, true);
    EXPECT_FALSE (bar->isPresetCategoryMenuShowing());
    EXPECT_TRUE (pumpMessagesUntil ([&]
                                    { return window.getNumChildComponents() == windowsBefore; },
                                    2000))
        << "the chevron closed it";

    // The fixture owns the bar, which outlives this window, so it is taken out before the window
    // is destroyed.
    window.removeChildComponent (bar.get());
}

//==============================================================================
TEST_F (TopBarAudioSettings, TheGearExistsOnlyInTheStandaloneAndItsSetterHops)
{
    ASSERT_NE (bar->getAudioSettingsButton(), nullptr);
    EXPECT_TRUE (bar->getAudioSettingsButton()->isVisible());
    // The gear is 30 px wide and ends 10 px from the right edge: 1000 - 10 - 30 = 960.
    EXPECT_EQ (bar->getAudioSettingsButton()->getBounds(), juce::Rectangle<int> (960, 5, 30, 30));

    int closed = 0;
    bar->onAudioSettingsClosed = [&closed]
    { ++closed; };

    std::thread worker ([this]
                        { bar->setAudioSettingsButtonToggled (true); });
    worker.join();
    // The worker has already been joined, so its call has returned, yet the button must still be
    // off.
    EXPECT_FALSE (bar->isAudioSettingsButtonOn()) << "acts only once the message loop runs";
    ASSERT_TRUE (pumpMessagesUntil ([this]
                                    { return bar->isAudioSettingsButtonOn(); }));

    // Hiding the gear while it is on switches it off and closes the settings.
    bar->setAudioPlayerPanelVisible (true);
    EXPECT_FALSE (bar->isAudioSettingsButtonOn());
    EXPECT_EQ (closed, 1);

    // A hop that arrives after the bar is gone does nothing.
    std::thread late ([this]
                      { bar->setAudioSettingsButtonToggled (true); });
    late.join();
    bar.reset();
    pumpMessagesFor (30);
}

TEST_F (TopBarAudioSettings, TitleLogoAndMuteIndicatorReadInEveryTheme)
{
    std::vector<std::pair<juce::String, ThemeSeeds>> themes;
    for (int i = 0; i < factoryThemePresetCount; ++i)
        themes.push_back ({ "factory " + juce::String (i + 1), factoryThemePreset (i) });
    ThemeSeeds light;
    light.backgroundBase = juce::Colour (0xFFF2F0F5);
    light.sunlightPanelBacking = true;
    themes.push_back ({ "light", light });
    // The same yellow accent is tried on a dark and on a light background, where a fixed text
    // colour would fail on one of them.
    for (auto accentOnLight : { false, true })
    {
        auto yellow = accentOnLight ? light : ThemeSeeds{};
        yellow.accentPrimary = juce::Colour (0xFFFFEB3B);
        themes.push_back ({ accentOnLight ? "yellow accent, light" : "yellow accent, dark", yellow });
    }

    // Switches the mute indicator on, so that its text colour is checked in the state in which it
    // is shown.
    bar->muteInputStateChanged (true);
    for (const auto& [name, seeds] : themes)
    {
        SCOPED_TRACE (name);
        const WidgetTest::ScopedSeeds scoped (seeds);
        // The seeds have to be in force before the refresh, because the bar takes its colours and
        // the logo's tint from them at that moment. They are scoped to one pass of the loop.
        bar->refreshTheme();
        const auto surface = KitColours::surface();
        // The worst contrast over the surface counts, so the text must stay readable on the least
        // favourable part of it.
        EXPECT_GE (surface.worstContrast (bar->getTitleLabel().findColour (juce::Label::textColourId)), Readable::textRatio);
        EXPECT_GE (surface.worstContrast (bar->getMuteInputIndicator().findColour (juce::Label::textColourId)), Readable::textRatio);

        // The logo's opaque pixels carry its tint.
        const auto logo = bar->getLogo()->getImage();
        const juce::Image::BitmapData pixels (logo, juce::Image::BitmapData::readOnly);
        // Partly transparent edge pixels are passed over, as their colour mixes with what lies
        // behind. The first opaque pixel is enough for a logo in one tint, and the final check on
        // this flag stops a logo without any from passing unnoticed.
        auto found = false;
        for (int y = 0; y < logo.getHeight() && !found; ++y)
            for (int x = 0; x < logo.getWidth() && !found; ++x)
                if (const auto c = pixels.getPixelColour (x, y); c.getAlpha() == 255)
                {
                    found = true;
                    EXPECT_GE (surface.worstContrast (c), Readable::graphicRatio);
                }
        EXPECT_TRUE (found);
    }
}

TEST (TopBarPlugIn, HasNoRightHandGroup)
{
    ScopedDataRoot root;
    juce::AudioProcessor::setTypeOfNextNewPlugin (juce::AudioProcessor::wrapperType_VST3);
    auto processor = std::make_unique<OVELLimiterAudioProcessor>(); // too large for the stack
    juce::AudioProcessor::setTypeOfNextNewPlugin (juce::AudioProcessor::wrapperType_Undefined);
    // Declared after the processor, so the bar is destroyed first.
    TopBarPanel bar (processor->apvts, *processor);
    bar.setSize (1000, 40);
    EXPECT_EQ (bar.getAudioSettingsButton(), nullptr);
    EXPECT_FALSE (bar.getMuteInputIndicator().isVisible());
    EXPECT_EQ (bar.getPresetDisplay()->getWidth(), 520);
    EXPECT_TRUE (bar.getBypassButton()->isVisible());
    // The display is 520 px wide and is followed by a gap of 5 px.
    EXPECT_EQ (bar.getBypassButton()->getX(), bar.getPresetDisplay()->getX() + 525);
}

TEST (TopBarStandaloneWindow, MuteShowsTheIndicatorAndPulsesTheGear)
{
    ScopedDataRoot root;
    auto window = std::make_unique<CustomStandaloneFilterWindow> ("Velmora Trueform EQ", juce::Colours::black, juce::String());
    ASSERT_NE (window->pluginHolder, nullptr);
    // The window creates and owns this processor, so the bar below, declared later, goes before
    // it.
    auto& processor = *window->pluginHolder->processor;
    auto* processorImpl = dynamic_cast<OVELLimiterAudioProcessor*> (&processor);
    ASSERT_NE (processorImpl, nullptr);
    ASSERT_EQ (processor.wrapperType, juce::AudioProcessor::wrapperType_Standalone);

    TopBarPanel bar (processorImpl->apvts, *processorImpl);
    bar.setSize (1000, 40);

    // Muting a second time checks that the bar also comes back from the unmuted layout.
    for (const auto muted : { true, false, true })
    {
        SCOPED_TRACE (muted ? "muted" : "not muted");
        window->setInputMuted (muted);
        // The result of the wait is not used; on a timeout, the checks that follow report the
        // failure.
        pumpMessagesUntil ([&]
                           { return bar.getMuteInputIndicator().isVisible() == muted; });
        EXPECT_EQ (bar.getMuteInputIndicator().isVisible(), muted);
        EXPECT_EQ (bar.getAudioSettingsButton()->isPulsing(), muted);
        if (muted)
        {
            EXPECT_EQ (bar.getMuteInputIndicator().getText(), "Mute");
            // The indicator ends 10 px from the right edge of the 1000 px bar, and the gear moves
            // to 5 px left of it.
            EXPECT_EQ (bar.getMuteInputIndicator().getRight(), 990);
            EXPECT_EQ (bar.getAudioSettingsButton()->getRight(), bar.getMuteInputIndicator().getX() - 5);
        }
        else
        {
            EXPECT_EQ (bar.getAudioSettingsButton()->getBounds(), juce::Rectangle<int> (960, 5, 30, 30));
        }
    }
}

TEST (TopBarStandaloneWindow, WithoutTheEditorsDrawerTheGearOpensTheNativeDialog)
{
    ScopedDataRoot root;
    auto window = std::make_unique<CustomStandaloneFilterWindow> ("Velmora Trueform EQ", juce::Colours::black, juce::String());
    ASSERT_NE (window->pluginHolder, nullptr);
    auto* processor = dynamic_cast<OVELLimiterAudioProcessor*> (window->pluginHolder->processor.get());
    ASSERT_NE (processor, nullptr);

    juce::Component host;
    host.setSize (1000, 100);
    auto bar = std::make_unique<TopBarPanel> (processor->apvts, *processor);
    host.addAndMakeVisible (*bar);
    bar->setBounds (0, 0, 1000, 40);
    TargetRegistry registry;
    bar->registerDemoTargets (registry);
    auto* gear = bar->getAudioSettingsButton();
    ASSERT_NE (gear, nullptr);
    EXPECT_EQ (gear->getTooltip(), "Audio Settings");
    // Asks the bar afresh on each call, so it must not be used once the bar has been reset.
    const auto dialogNow = [&bar]
    { return NativeAudioSettingsDialog::findDialogWindow (bar->getNativeAudioDialog()); };

    // The editor's drawer comes first when it offers one.
    int requested = 0;
    bar->onAudioSettingsRequested = [&requested]
    { ++requested; };
    gear->triggerClick();
    ASSERT_TRUE (pumpMessagesUntil ([&requested]
                                    { return requested == 1; }));
    EXPECT_EQ (dialogNow(), nullptr);
    // The click left the gear switched on. It is turned off here so that the next click switches
    // it on again and asks for the settings.
    bar->setAudioSettingsButtonToggled (false);
    bar->onAudioSettingsRequested = nullptr;

    gear->triggerClick();
    ASSERT_TRUE (pumpMessagesUntil ([&]
                                    { return dialogNow() != nullptr; }));
    auto* dialog = dialogNow();
    EXPECT_TRUE (bar->isAudioSettingsButtonOn());
    EXPECT_EQ (dialog->getName(), LocaleManager::getInstance().translate ("audio_settings_title"));
    // The bar was given this registry earlier, and the dialog appears in it as a target once it is
    // open.
    ASSERT_NE (registry.findTarget ("panel.nativeAudioSettingsDialog"), nullptr);
    EXPECT_EQ (registry.findTarget ("panel.nativeAudioSettingsDialog")->component.get(), dialog);

    // A second click only switches the button off; the dialog stays open. On again, the same
    // window comes to the front instead of a second one.
    gear->triggerClick();
    ASSERT_TRUE (pumpMessagesUntil ([&bar]
                                    { return !bar->isAudioSettingsButtonOn(); }));
    EXPECT_EQ (dialogNow(), dialog);
    gear->triggerClick();
    ASSERT_TRUE (pumpMessagesUntil ([&bar]
                                    { return bar->isAudioSettingsButtonOn(); }));
    EXPECT_EQ (dialogNow(), dialog);

    // The bar takes its dialog with it.
    juce::Component::SafePointer<juce::Component> watched (dialog);
    // The safe pointer turns null when the component is deleted, so the next check shows that the
    // window was destroyed and not just hidden.
    bar.reset();
    EXPECT_EQ (watched.getComponent(), nullptr);
    // Runs the message loop past the release delay of the dialog's look and feel, so that the
    // delayed release happens within this test.
    pumpMessagesFor (NativeAudioSettingsDialog::lookAndFeelReleaseDelayMs + 50);
}

} // namespace
