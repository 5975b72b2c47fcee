#include "ui/editor/TopBarPanel.h"
#include "presets/PresetFolders.h"
#include "presets/PresetPanel.h"
#include "processor/OVELLimiterAudioProcessor.h"
#include "standalone/CustomStandaloneFilterWindow.h"
#include "support/MessagePump.h"
#include "support/ScopedDataRoot.h"
#include "ui/locale/LanguageIndex.h"
#include "ui/locale/LocaleManager.h"

#include <gtest/gtest.h>

#include <thread>

namespace
{
/** A processor of the given kind with a top bar on it, on a fresh data root. */
struct TopBarFixture : ::testing::Test
{
    explicit TopBarFixture (juce::AudioProcessor::WrapperType type = juce::AudioProcessor::wrapperType_VST3)
    {
        juce::AudioProcessor::setTypeOfNextNewPlugin (type);
        processor = std::make_unique<OVELLimiterAudioProcessor>();
        juce::AudioProcessor::setTypeOfNextNewPlugin (juce::AudioProcessor::wrapperType_Undefined);
        bar = std::make_unique<TopBarPanel> (processor->apvts, *processor);
        bar->setSize (1000, 40);
    }

    ~TopBarFixture() override
    {
        bar.reset();
        processor.reset();
        LocaleManager::getInstance().setLanguage ("en");
    }

    juce::var state (const char* key) const { return processor->apvts.state.getProperty (key); }

    float eqGain() const { return processor->eqTree->getRawParameterValue ("postdsp_gain_db")->load(); }

    void setEqGain (float db)
    {
        auto* parameter = processor->eqTree->getParameter ("postdsp_gain_db");
        parameter->setValueNotifyingHost (parameter->convertTo0to1 (db));
    }

    /** A correction preset in FACTORY/POSTDSPEQ (or USER) with one parameter. */
    juce::File writeEqPreset (const juce::String& fileName, const juce::String& name, float gain, bool factory = true) const
    {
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

    ScopedDataRoot root;
    std::unique_ptr<OVELLimiterAudioProcessor> processor;
    std::unique_ptr<TopBarPanel> bar;
};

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
} // namespace

//==============================================================================
TEST_F (TopBarProductState, CopyWritesTheClipboardAndASecondCopyOnlyDisarms)
{
    juce::SystemClipboard::copyTextToClipboard ("before");
    bar->handleProductStateAction (HorizontalButtonWDualToggle::copy);
    EXPECT_TRUE (bar->isCopyArmed());

    const auto text = juce::SystemClipboard::getTextFromClipboard();
    const auto xml = juce::parseXML (text);
    ASSERT_NE (xml, nullptr) << text;
    EXPECT_EQ (xml->getTagName(), "OVELProductStateClipboard");
    EXPECT_EQ (xml->getStringAttribute ("productName"), "Velmora Trueform EQ");
    EXPECT_TRUE (text.contains ("\r\n"));
    EXPECT_FALSE (text.replace ("\r\n", "").containsChar ('\n')) << "every line ends in CR LF";

    setEqGain (-3.0f);
    bar->handleProductStateAction (HorizontalButtonWDualToggle::copy);
    EXPECT_FALSE (bar->isCopyArmed());
    EXPECT_EQ (juce::SystemClipboard::getTextFromClipboard(), text);
}

TEST_F (TopBarProductState, SlotsStoreRecallAndFollowUndo)
{
    // Start from an instance without stored slots.
    for (auto& slot : processor->slots)
        slot = {};
    processor->activeSlotIndex = -1;
    bar->refreshProductStateActionButtons();

    setEqGain (-2.0f);
    bar->handleProductStateAction (HorizontalButtonWDualToggle::slotA); // empty: stores
    EXPECT_EQ (processor->activeSlotIndex, 0);
    EXPECT_TRUE (processor->slotHasContent (0));

    setEqGain (-6.0f);
    processor->recordHistoryEntry ("gain -6");
    bar->handleProductStateAction (HorizontalButtonWDualToggle::slotB); // empty: stores
    EXPECT_EQ (processor->activeSlotIndex, 1);

    setEqGain (-9.0f);
    processor->recordHistoryEntry ("gain -9");
    bar->handleProductStateAction (HorizontalButtonWDualToggle::slotA); // filled: applies A
    EXPECT_EQ (processor->activeSlotIndex, 0);
    EXPECT_FLOAT_EQ (eqGain(), -6.0f) << "A followed the change recorded while it was active";

    setEqGain (-7.0f);
    processor->recordHistoryEntry ("gain -7");

    // Undo steps the history back; A stays active and holds the restored state.
    bar->handleProductStateAction (HorizontalButtonWDualToggle::undo);
    EXPECT_EQ (processor->activeSlotIndex, 0);
    EXPECT_FLOAT_EQ (eqGain(), -9.0f);
    const auto slotA = processor->slots[0].postDspEqState.getChildWithProperty ("id", "postdsp_gain_db");
    EXPECT_FLOAT_EQ ((float) slotA.getProperty ("value"), -9.0f);

    // A copied state pastes into a filled slot and applies at once; the paste disarms.
    bar->handleProductStateAction (HorizontalButtonWDualToggle::copy);
    EXPECT_TRUE (bar->isCopyArmed());
    setEqGain (-1.0f);
    bar->handleProductStateAction (HorizontalButtonWDualToggle::slotB);
    EXPECT_FALSE (bar->isCopyArmed());
    EXPECT_EQ (processor->activeSlotIndex, 1);
    EXPECT_FLOAT_EQ (eqGain(), -9.0f);

    // The display shows what the processor holds, and nothing is pushed again when unchanged.
    const auto* display = bar->getPresetDisplay();
    for (int slot = 0; slot < 4; ++slot)
        EXPECT_EQ (display->getSlotHasContent (slot), processor->slotHasContent (slot));
    const auto pushes = bar->getIndicatorPushCount();
    bar->refreshProductStateActionButtons();
    bar->productStateActionStateChanged();
    EXPECT_EQ (bar->getIndicatorPushCount(), pushes);
}

//==============================================================================
TEST_F (TopBarPresets, StepsThroughTheFolderSkippingBrokenFiles)
{
    writeEqPreset ("Alpha [id=0f8fad5b-d9cb-469f-a165-70867728950e].xml", "Alpha", -1.0f);
    writeEqPreset ("beta.xml", "beta", -2.0f);
    writeEqPreset ("Gamma.xml", "Gamma", -3.0f);

    const auto entries = bar->collectPresetEntries ("POSTDSPEQ");
    ASSERT_EQ (entries.size(), 3u);
    EXPECT_EQ (entries[0].name, "Alpha");
    EXPECT_EQ (entries[1].name, "beta");
    EXPECT_EQ (entries[2].name, "Gamma");
    EXPECT_TRUE (entries[0].isFactory);

    // No current preset: next loads the second entry, previous the last.
    EXPECT_EQ (displayText(), "PostDSPEQ Preset:");
    bar->stepPreset (1);
    EXPECT_EQ (state ("currentPresetName").toString(), "beta");
    EXPECT_FLOAT_EQ (eqGain(), -2.0f);
    EXPECT_EQ (displayText(), "PostDSPEQ Preset: beta");

    const auto plain = bar->getPresetDisplay()->labelColour (false);
    processor->apvts.state.setProperty ("currentPresetDirty", true, nullptr);
    EXPECT_EQ (displayText(), "PostDSPEQ Preset: beta");
    EXPECT_NE (bar->getPresetDisplay()->labelColour (false), plain) << "a modified preset is shown dimmed";

    for (const auto* key : { "currentPresetName", "currentPresetFilePath", "currentPresetCategory" })
        processor->apvts.state.setProperty (key, "", nullptr);
    bar->stepPreset (-1);
    EXPECT_EQ (state ("currentPresetName").toString(), "Gamma");

    // A broken file is skipped in the same direction: from Gamma, next would be Alpha.
    ASSERT_TRUE (juce::File (entries[0].path).replaceWithText ("not xml"));
    bar->stepPreset (1);
    EXPECT_EQ (state ("currentPresetName").toString(), "beta");
}

TEST_F (TopBarPresets, StepEdgeCasesOfTheListing)
{
    // One file: stepping reloads it.
    const auto only = writeEqPreset ("Solo.xml", "Solo", -4.0f);
    bar->stepPreset (1);
    EXPECT_EQ (state ("currentPresetFilePath").toString(), only.getFullPathName());
    setEqGain (0.0f);
    bar->stepPreset (-1);
    EXPECT_FLOAT_EQ (eqGain(), -4.0f);

    // Equal names in FACTORY and USER are both listed; the current one is found by its path.
    const auto user = writeEqPreset ("Solo.xml", "Solo", -5.0f, false);
    auto entries = bar->collectPresetEntries ("POSTDSPEQ");
    ASSERT_EQ (entries.size(), 2u);
    EXPECT_EQ (TopBarPresetListing::findCurrent (entries, user.getFullPathName(), "Solo"),
               entries[0].path == user.getFullPathName() ? 0 : 1);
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
    bar->stepPreset (1);
    EXPECT_EQ (state ("currentPresetFilePath").toString(), only.getFullPathName());
    bar->presetPanelRef = nullptr;

    // Names: the id suffix is cut only when the name ends with "]".
    EXPECT_EQ (TopBarPresetListing::presetNameFromPath ("/a/b/Warm [id=x].xml"), "Warm");
    EXPECT_EQ (TopBarPresetListing::presetNameFromPath ("/a/b/Warm [id=x.xml"), "Warm [id=x");
    EXPECT_EQ (TopBarPresetListing::presetNameFromPath ("/a/b/Plain.v2.xml"), "Plain.v2");
}

TEST_F (TopBarPresets, CategoryMenuChoosesTheCategoryAndTheDisplayFollowsTheLanguage)
{
    const auto& ids = bar->getPresetCategoryIds();
    ASSERT_EQ (ids, juce::StringArray ({ "--POSTDSPEQ--", "POSTDSPEQ", "--GRAPHS--", "GRAPHS_FULL", "GRAPHS_SPLIT" }));
    EXPECT_EQ (bar->getSelectedPresetCategory(), "POSTDSPEQ");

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
    setCurrentLanguageIndex (processor->apvts, 2);
    LocaleManager::getInstance().setLanguage ("jp");
    bar->localeChanged();
    EXPECT_EQ (bar->getSelectedPresetCategory(), "GRAPHS_FULL");
    EXPECT_EQ (displayText(), juce::String::fromUTF8 ("グラフ · フルパネル:"));
    EXPECT_EQ (bar->getBypassButton()->getName(), juce::String::fromUTF8 ("バイパス"));
}

TEST_F (TopBarPresets, ChevronClosesAnOpenCategoryMenu)
{
    juce::Component window;
    window.setSize (1000, 300);
    window.addAndMakeVisible (*bar);
    window.addToDesktop (0);
    window.setVisible (true);

    const auto windowsBefore = window.getNumChildComponents();
    auto* display = bar->getPresetDisplay();
    display->setMenuToggleOn (true, true);
    EXPECT_TRUE (bar->isPresetCategoryMenuShowing());
    EXPECT_FALSE (display->isMenuToggleOn()) << "the region acts as a momentary button";
    EXPECT_TRUE (pumpMessagesUntil ([&]
                                    { return window.getNumChildComponents() > windowsBefore; },
                                    2000))
        << "the menu opened";

    display->setMenuToggleOn (true, true);
    EXPECT_FALSE (bar->isPresetCategoryMenuShowing());
    EXPECT_TRUE (pumpMessagesUntil ([&]
                                    { return window.getNumChildComponents() == windowsBefore; },
                                    2000))
        << "the chevron closed it";

    window.removeChildComponent (bar.get());
}

//==============================================================================
TEST_F (TopBarAudioSettings, TheGearExistsOnlyInTheStandaloneAndItsSetterHops)
{
    ASSERT_NE (bar->getAudioSettingsButton(), nullptr);
    EXPECT_TRUE (bar->getAudioSettingsButton()->isVisible());
    EXPECT_EQ (bar->getAudioSettingsButton()->getBounds(), juce::Rectangle<int> (960, 5, 30, 30));

    int closed = 0;
    bar->onAudioSettingsClosed = [&closed]
    { ++closed; };

    std::thread worker ([this]
                        { bar->setAudioSettingsButtonToggled (true); });
    worker.join();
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

TEST (TopBarPlugIn, HasNoRightHandGroup)
{
    ScopedDataRoot root;
    juce::AudioProcessor::setTypeOfNextNewPlugin (juce::AudioProcessor::wrapperType_VST3);
    auto processor = std::make_unique<OVELLimiterAudioProcessor>(); // too large for the stack
    juce::AudioProcessor::setTypeOfNextNewPlugin (juce::AudioProcessor::wrapperType_Undefined);
    TopBarPanel bar (processor->apvts, *processor);
    bar.setSize (1000, 40);
    EXPECT_EQ (bar.getAudioSettingsButton(), nullptr);
    EXPECT_FALSE (bar.getMuteInputIndicator().isVisible());
    EXPECT_EQ (bar.getPresetDisplay()->getWidth(), 520);
    EXPECT_TRUE (bar.getBypassButton()->isVisible());
    EXPECT_EQ (bar.getBypassButton()->getX(), bar.getPresetDisplay()->getX() + 525);
}

TEST (TopBarStandaloneWindow, MuteShowsTheIndicatorAndPulsesTheGear)
{
    ScopedDataRoot root;
    auto window = std::make_unique<CustomStandaloneFilterWindow> ("Velmora Trueform EQ", juce::Colours::black, juce::String());
    ASSERT_NE (window->pluginHolder, nullptr);
    auto& processor = *window->pluginHolder->processor;
    auto* processorImpl = dynamic_cast<OVELLimiterAudioProcessor*> (&processor);
    ASSERT_NE (processorImpl, nullptr);
    ASSERT_EQ (processor.wrapperType, juce::AudioProcessor::wrapperType_Standalone);

    TopBarPanel bar (processorImpl->apvts, *processorImpl);
    bar.setSize (1000, 40);

    for (const auto muted : { true, false, true })
    {
        SCOPED_TRACE (muted ? "muted" : "not muted");
        window->setInputMuted (muted);
        pumpMessagesUntil ([&]
                           { return bar.getMuteInputIndicator().isVisible() == muted; });
        EXPECT_EQ (bar.getMuteInputIndicator().isVisible(), muted);
        EXPECT_EQ (bar.getAudioSettingsButton()->isPulsing(), muted);
        if (muted)
        {
            EXPECT_EQ (bar.getMuteInputIndicator().getText(), "Mute");
            EXPECT_EQ (bar.getMuteInputIndicator().getRight(), 990);
            EXPECT_EQ (bar.getAudioSettingsButton()->getRight(), bar.getMuteInputIndicator().getX() - 5);
        }
        else
        {
            EXPECT_EQ (bar.getAudioSettingsButton()->getBounds(), juce::Rectangle<int> (960, 5, 30, 30));
        }
    }
}
