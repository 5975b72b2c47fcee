// Every one-line text of the editor's main views and drawers, in each of the seven languages and in
// the default, light and three factory themes, at the default size and at the smallest height the
// editor allows, as a person sees it: whole (no letter cut by its box, no "…" where the text is not
// one that is cut on purpose), not narrowed past the kit's floor, clear of its pill's ends, and
// readable against what it lies on. One test per language and theme, so ctest spreads them; each
// paints every view once per size.

#include "DrawnTextCheck.h"
#include "EditorTestSupport.h"

#include "support/MessagePump.h"
#include "ui/drawers/LibraryPanel.h"
#include "ui/editor/BottomBarPanel.h"
#include "ui/editor/BottomMenuComponent.h"
#include "ui/locale/LanguageIndex.h"
#include "ui/locale/LocaleManager.h"
#include "ui/theme/BackgroundJobPool.h"
#include "ui/theme/FactoryThemePresets.h"
#include "ui/theme/ThemeChange.h"
#include "ui/theme/ThemeManager.h"
#include "ui/graphs/GraphPanel.h"
#include "ui/widgets/RightSlidePanelHost.h"

#include <set>

using namespace EditorTest;

namespace
{
struct NamedSeeds
{
    const char* name;
    ThemeSeeds seeds;
};

/** The themes of the table: the default seeds, the light factory theme and three more. */
const std::vector<NamedSeeds>& textTableThemes()
{
    static const std::vector<NamedSeeds> themes{
        { "default", ThemeSeeds {} },
        { "light", factoryThemePreset (7) },
        { "factory4", factoryThemePreset (3) },
        { "factory5", factoryThemePreset (4) },
        { "factory10", factoryThemePreset (9) },
    };
    return themes;
}

/** The default size and the smallest one the editor allows. */
constexpr juce::Point<int> textTableSizes[] = { { 960, 780 }, { 900, 560 } };

/** Runs the message loop until everything posted so far, and whatever that posts in turn a few
    times over, has run: language and theme changes travel in posted messages. The background
    jobs that draw a theme's artwork land in posted messages too: the screen has settled once no
    job is left over several passes, as a person sees it a moment after a change (a busy machine
    may otherwise still show the old artwork under the new texts). */
void settlePostedMessages()
{
    for (int round = 0; round < 4; ++round)
    {
        auto done = std::make_shared<bool> (false);
        juce::MessageManager::callAsync ([done]
                                         { *done = true; });
        pumpMessagesUntil ([done]
                           { return *done; });
    }

    Theme::ThemeManager::getInstance().dispatchPendingMessages();
    constexpr int settledPasses = 5;
    int idlePasses = 0;
    pumpMessagesUntil ([&idlePasses]
                       {
                           idlePasses = BackgroundJobPool::getInstance()->getNumJobs() == 0 ? idlePasses + 1 : 0;
                           return idlePasses >= settledPasses; });
}

struct TextTableCase
{
    int language;
    int theme;
};

std::string textTableCaseName (const testing::TestParamInfo<TextTableCase>& info)
{
    return (LocaleManager::getAvailableLanguages()[info.param.language] + "_" + textTableThemes()[(size_t) info.param.theme].name).toStdString();
}

std::vector<TextTableCase> allTextTableCases()
{
    std::vector<TextTableCase> cases;
    for (int language = 0; language < 7; ++language)
        for (int theme = 0; theme < (int) textTableThemes().size(); ++theme)
            cases.push_back ({ language, theme });
    return cases;
}

class EditorTextTable : public EditorFixture, public testing::WithParamInterface<TextTableCase>
{
protected:
    void SetUp() override
    {
        EditorFixture::SetUp();
        if (IsSkipped())
            return;

        // The standalone's processor, so that the audio settings drawer has its device content.
        processor.reset();
        juce::AudioProcessor::setTypeOfNextNewPlugin (juce::AudioProcessor::wrapperType_Standalone);
        processor = std::make_unique<OVELLimiterAudioProcessor>();
        juce::AudioProcessor::setTypeOfNextNewPlugin (juce::AudioProcessor::wrapperType_Undefined);
        setParameter ("bgAnimationPaused", 1.0f);

        editor = std::make_unique<OVELLimiterAudioProcessorEditorV2> (*processor, processor->apvts);
        editor->setDrawerClock ([this]
                                { return now; });
        frame.setSize (1600, 1000);
        frame.addAndMakeVisible (*editor);
        editor->setSize (textTableSizes[0].x, textTableSizes[0].y);
        settlePostedMessages();

        // As the language menu and the colour panel do it: the colour panel walks the window it
        // lies in, here the frame.
        const auto language = GetParam().language;
        setParameter ("current_language", (float) language / 6.0f);
        LocaleManager::getInstance().loadEmbeddedLanguage (LocaleManager::getAvailableLanguages()[language]);
        applyThemeChange (processor->apvts.state, textTableThemes()[(size_t) GetParam().theme].seeds, editor->getTopLevelComponent());
        settlePostedMessages();
    }

    void TearDown() override
    {
        editor.reset();
        processor.reset();
        auto& theme = Theme::ThemeManager::getInstance();
        theme.setSeeds (ThemeSeeds {});
        theme.dispatchPendingMessages();
        LocaleManager::getInstance().loadEmbeddedLanguage ("en");
        settlePostedMessages();
    }

    /** Lets every running slide reach its end. */
    void finishSlides()
    {
        for (int step = 0; step < 3; ++step)
        {
            now += RightSlidePanelHost::animationMs + LibraryPanel::slideMs;
            for (auto* host : { editor->getAccountPopupHost(), editor->getColorPopupHost(), editor->getAudioSettingsHost(), editor->getSettingsGeneralHost(), editor->getOptimizationDataHost() })
                if (host != nullptr && host->isAnimating())
                    host->advanceAnimation();
            if (auto* library = editor->getLibraryPanel(); library != nullptr && library->isAnimating())
                library->advanceAnimation();
        }
        settlePostedMessages();
    }

    /** Checks the whole editor as it stands. */
    void checkView (const juce::String& view)
    {
        auto canvas = juce::Image (juce::Image::ARGB, editor->getWidth(), editor->getHeight(), true);
        record (view, DrawnTextCheck::paintAndCheck (*editor, *editor, canvas));
    }

    /** Checks one drawer over the editor it lies on. */
    void checkDrawer (const juce::String& view, juce::Component* drawer)
    {
        ASSERT_NE (drawer, nullptr) << view;
        ASSERT_TRUE (drawer->isVisible()) << view;
        auto canvas = DrawnTextCheck::paintGround (*editor, drawer);
        record (view, DrawnTextCheck::paintAndCheck (*editor, *drawer, canvas));
    }

    void record (const juce::String& view, const std::vector<DrawnTextCheck::Finding>& findings)
    {
        for (const auto& finding : findings)
            problems.insert (sizeText + " " + view + ": " + finding.owner + ": " + finding.problem);
    }

    /** Checks the main views and the drawers at each size. */
    void checkEverything()
    {
        for (const auto size : textTableSizes)
        {
            editor->setSize (size.x, size.y);
            sizeText = juce::String (size.x) + "x" + juce::String (size.y);
            settlePostedMessages();
            checkMainViews();
            checkDrawers();
        }
    }

    void checkMainViews()
    {
        editor->setRightColumnOpen (false);
        editor->setEqPanelVisible (true);
        settlePostedMessages();
        checkView ("EQ route");

        editor->setRightColumnOpen (true);
        settlePostedMessages();
        checkView ("EQ route, split");
        editor->setRightColumnOpen (false);

        editor->setGraphPanelVisible (true);
        settlePostedMessages();
        if (auto* graphs = editor->getGraphPanel(); graphs != nullptr && !shownGraphs)
        {
            for (const auto kind : { GraphKind::spectrum, GraphKind::spectrogram, GraphKind::polarLevel })
                graphs->addGraph ((int) kind);
            shownGraphs = true;
            settlePostedMessages();
        }
        checkView ("graphs route");
    }

    void checkDrawers()
    {
        const std::pair<const char*, std::function<juce::Component*()>> drawers[] = {
            { "library", [this]
              {
                  editor->showPresetsPage();
                  return (juce::Component*) editor->getLibraryPanel();
              } },
            { "settings", [this]
              {
                  editor->openSettingsGeneralDrawer();
                  return (juce::Component*) editor->getSettingsGeneralHost();
              } },
            { "colour", [this]
              {
                  editor->showColorPanelPopup();
                  return (juce::Component*) editor->getColorPopupHost();
              } },
            { "account", [this]
              {
                  editor->showAccountPanelPopup();
                  return (juce::Component*) editor->getAccountPopupHost();
              } },
            { "data", [this]
              {
                  editor->openOptimizationDataDrawer();
                  return (juce::Component*) editor->getOptimizationDataHost();
              } },
            { "audio settings", [this]
              {
                  editor->openAudioSettingsDrawer();
                  return (juce::Component*) editor->getAudioSettingsHost();
              } },
        };
        for (const auto& [name, open] : drawers)
        {
            auto* drawer = open();
            settlePostedMessages();
            finishSlides();
            checkDrawer (name, drawer);
            closeDrawers();
        }
    }

    /** Fails with every text that breaks a rule. */
    void expectNoProblems()
    {
        juce::String report;
        for (const auto& problem : problems)
            report << "\n  " << problem;
        EXPECT_TRUE (problems.empty()) << problems.size() << " texts break a rule:" << report;
    }

    void closeDrawers()
    {
        editor->hideAccountPanelPopup();
        editor->hideColorPanelPopup();
        editor->hideAudioSettingsDrawer();
        editor->hideSettingsGeneralDrawer();
        editor->hideOptimizationDataDrawer();
        if (auto* library = editor->getLibraryPanel(); library != nullptr && library->isOpen())
            library->closeLibraryPanel();
        finishSlides();
    }

    juce::int64 now = 1000;
    juce::Component frame;
    std::unique_ptr<OVELLimiterAudioProcessorEditorV2> editor;
    juce::String sizeText;
    bool shownGraphs = false;
    std::set<juce::String> problems;
};

TEST_P (EditorTextTable, EveryTextIsWholeAndReadable)
{
    checkEverything();
    expectNoProblems();
}

INSTANTIATE_TEST_SUITE_P (LanguagesAndThemes, EditorTextTable, testing::ValuesIn (allTextTableCases()), textTableCaseName);

} // namespace
