// The bottom bar on a real processor: the settling message, the migration pill over the real
// registry, the language menu and parameter, the blackout button in a real editor, and the MENU
// card with its entries, placement and texts.

#include "EditorTestSupport.h"

#include "migration/MigrationDialog.h"
#include "processor/ProcessorTestSupport.h"
#include "support/CountedMigration.h"
#include "support/MessagePump.h"
#include "support/OnScreen.h"
#include "ui/drawers/ManualTestSupport.h"
#include "ui/drawers/UserManualDialog.h"
#include "ui/drawers/UserManualWindow.h"
#include "ui/editor/BottomBarPanel.h"
#include "ui/editor/BottomMenuComponent.h"
#include "ui/locale/LanguageIndex.h"
#include "ui/locale/LocaleManager.h"
#include "ui/widgets/FittedText.h"
#include "ui/widgets/HorizontalButtonWToggle.h"
#include "ui/widgets/InterfaceFonts.h"
#include "ui/widgets/KitColours.h"
#include "ui/widgets/MenuPainting.h"
#include "ui/widgets/RightSlidePanelHost.h"
#include "ui/widgets/WidgetTestSupport.h"

#include <atomic>
#include <thread>

using namespace EditorTest;

namespace
{
/** A processor as the given client builds it. */
std::unique_ptr<OVELLimiterAudioProcessor> bottomBarProcessor (juce::AudioProcessor::WrapperType type)
{
    // The wrapper type has to be set before construction, because the AudioProcessor base class
    // reads it once in its constructor. This is how one test gets a standalone processor and
    // another a VST3 one.
    juce::AudioProcessor::setTypeOfNextNewPlugin (type);
    auto processor = std::make_unique<OVELLimiterAudioProcessor>();
    // Put back to undefined at once, so that a processor built later in the same process does not
    // inherit this type.
    juce::AudioProcessor::setTypeOfNextNewPlugin (juce::AudioProcessor::wrapperType_Undefined);
    return processor;
}

/** A processor of the given kind with a bottom bar on it, on a fresh data root. */
struct BottomBarFixture : ::testing::Test
{
    // GoogleTest default-constructs the fixture for each TEST_F, so the tests on this fixture run
    // on a VST3 processor.
    explicit BottomBarFixture (juce::AudioProcessor::WrapperType type = juce::AudioProcessor::wrapperType_VST3)
    {
        // LocaleManager is a process-wide singleton, so the language an earlier test left would
        // still be active here. English is set before the bar exists, so its first texts are the
        // English ones the tests compare with.
        LocaleManager::getInstance().setLanguage ("en");
        processor = bottomBarProcessor (type);
        // The bar is built on references into the processor, so the processor comes first here and
        // goes last in the destructor.
        bar = std::make_unique<BottomBarPanel> (processor->apvts, *processor);
        // At 1200 x 40 the bar has the size the layout tests use: its area runs from x 5 to 1195
        // and is 30 high, which is where the expected bounds in the tests below come from.
        bar->setSize (1200, 40);
    }

    ~BottomBarFixture() override
    {
        // The order matters: the bar refers to the processor and goes first, then the processor,
        // then the message loop runs briefly so that whatever either has posted is delivered
        // before the next test. Several tests reset the bar themselves; a second reset is
        // harmless.
        bar.reset();
        processor.reset();
        pumpMessagesFor (20);
        // Tests switch the shared locale to other languages, so English is restored for whatever
        // runs next in the process.
        LocaleManager::getInstance().setLanguage ("en");
    }

    Migration::Registry& registry() { return processor->migrationRegistry; }
    HorizontalButton& pill() { return *bar->getMigrationPill(); }
    // The parameter is dereferenced without a check, so the id must exist in the processor's
    // layout. Its normalised value is index / 6 for the seven languages, for example 4/6 for index
    // 4.
    juce::RangedAudioParameter& languageParameter() { return *processor->apvts.getParameter ("current_language"); }
    static juce::String currentCode() { return LocaleManager::getInstance().getCurrentLanguage(); }

    // Declared before the processor and the bar, so it is constructed before them and destroyed
    // after them.
    ScopedDataRoot root;
    std::unique_ptr<OVELLimiterAudioProcessor> processor;
    std::unique_ptr<BottomBarPanel> bar;
};

using BottomBarStatus = BottomBarFixture;
using BottomBarMigrations = BottomBarFixture;
using BottomBarLanguage = BottomBarFixture;

//==============================================================================
TEST_F (BottomBarStatus, TheStatusPollRunsOnlyWhileTheBarIsOnScreen)
{
    // The bar has a size but no parent and no desktop window yet, so it cannot be showing.
    EXPECT_FALSE (bar->isTimerRunning()) << "not on screen";
    juce::Component window;
    window.setSize (1200, 40);
    window.addAndMakeVisible (*bar);
    {
        // The inner braces end this object's life before the bar is taken out of the window below.
        const OnScreen shown (window);
        EXPECT_TRUE (bar->isTimerRunning());
        EXPECT_EQ (bar->getTimerInterval(), BottomBarPanel::timerIntervalMs);
        // The window stays up while only the bar is hidden, so the timer must follow the bar's own
        // visibility and not just the window's.
        bar->setVisible (false);
        EXPECT_FALSE (bar->isTimerRunning()) << "hidden";
        bar->setVisible (true);
        EXPECT_TRUE (bar->isTimerRunning());
    }
    // The bar belongs to the fixture and outlives this local window, so it is detached before the
    // window is destroyed.
    window.removeChildComponent (bar.get());
}

// The length is measured in rendered samples, not in wall-clock time. The test renders 1 + 148 + 1
// blocks of silence and calls the tick by hand after each stage, so the result does not depend on
// how fast the machine is.
TEST_F (BottomBarStatus, TheSettlingMessageShowsWithinOneTickAndLeavesOnTheTickAfterItsLength)
{
    EXPECT_FALSE (bar->isStatusMessageShown());
    EXPECT_FALSE (bar->getStatusMessageLabel().isVisible());

    constexpr int block = 480; // 150 blocks are exactly the 72,000 samples of 1.5 s at 48 kHz
    prepare (*processor, 48000.0, block);
    processor->beginSettling();
    // The first of the 150 blocks: 480 samples are now counted, and the message is due on the next
    // tick.
    render (*processor, block, block, [] (int, int)
            { return 0.0f; });

    // The bar is not on screen, so its timer does not run; this direct call stands for one tick.
    bar->timerCallback();
    ASSERT_TRUE (bar->isStatusMessageShown());
    auto& label = bar->getStatusMessageLabel();
    EXPECT_TRUE (label.isVisible());
    EXPECT_EQ (label.getText(), "WINDOW PEAK DETECTION FORCED: LIMITER SETTLING TRANSITION");
    EXPECT_FALSE (label.getBounds().isEmpty());
    EXPECT_TRUE (label.getFont().isBold());
    EXPECT_FALSE (label.getBounds().intersects (bar->getLanguageButton()->getBounds()));

    // The same text keeps its place; the language does not touch it.
    const auto bounds = label.getBounds();
    // The loop is pumped so that a posted language notification would arrive, and another tick
    // runs after it. Only then does an unchanged label show that neither of them moves or
    // translates it.
    LocaleManager::getInstance().loadEmbeddedLanguage ("de");
    pumpMessagesFor (20);
    bar->timerCallback();
    EXPECT_EQ (label.getBounds(), bounds);
    EXPECT_EQ (label.getText(), "WINDOW PEAK DETECTION FORCED: LIMITER SETTLING TRANSITION");

    // With the first block this makes 149 x 480 = 71,520 samples, one block short of the 72,000 at
    // which settling ends.
    render (*processor, 148 * block, block, [] (int, int)
            { return 0.0f; });
    bar->timerCallback();
    EXPECT_TRUE (bar->isStatusMessageShown()) << "71,520 samples: still settling";

    // The 150th block brings the count to exactly 72,000. The label is still up at that moment;
    // the tick that follows takes it down and empties its bounds.
    render (*processor, block, block, [] (int, int)
            { return 0.0f; });
    bar->timerCallback();
    EXPECT_FALSE (bar->isStatusMessageShown());
    EXPECT_FALSE (label.isVisible());
    EXPECT_TRUE (label.getBounds().isEmpty());
}

// Checks contrast by calculation, not by painting: each background is composed as a fill and the
// text colour is measured against the worst part of it, for every theme in the list.
TEST_F (BottomBarStatus, TheMessageAndItsPillReadInEveryTheme)
{
    // No audio is needed here: the settling state is set directly and the bar is asked to update
    // its warning without waiting for a tick.
    processor->beginSettling();
    bar->updateDspWarning();
    ASSERT_TRUE (bar->isStatusMessageShown());

    for (const auto& [name, seeds] : WidgetTest::contrastThemes())
    {
        SCOPED_TRACE (name);
        // The seeds must be in place before refreshTheme, because the colours read below are the
        // ones the bar takes over in that call.
        const WidgetTest::ScopedSeeds scoped (seeds);
        bar->refreshTheme();
        const auto light = BottomBarPanel::drawsStatusPillLight();
        // The pill's body as the text sees it, at its strongest (the dark alphas).
        for (const auto bodyAlpha : { 0.18f + 0.12f * 0.45f, 0.14f + 0.08f * 0.45f })
        {
            // The two alphas come to 0.18 + 0.054 = 0.234 and 0.14 + 0.036 = 0.176. Each tints the
            // surface with the accent, and the label's colour has to stay readable on both.
            const auto body = Readable::Fill::over (KitColours::surface(), Palette::get (Palette::accentColour).withAlpha (bodyAlpha));
            EXPECT_GE (body.worstContrast (bar->getStatusMessageLabel().findColour (juce::Label::textColourId)), Readable::textRatio) << light;
        }

        // The language menu's items, plain and highlighted.
        auto* menuLook = bar->getLanguageMenuLookAndFeel();
        const auto menuBody = rimmedMenuBody();
        EXPECT_GE (menuBody.worstContrast (menuLook->findColour (juce::PopupMenu::textColourId)), Readable::textRatio);
        // The highlight is laid over the menu's body before measuring, so a translucent highlight
        // colour is judged as it appears on the menu and not on its own.
        const auto highlighted = Readable::Fill::over (menuBody, menuLook->findColour (juce::PopupMenu::highlightedBackgroundColourId));
        EXPECT_GE (highlighted.worstContrast (menuLook->findColour (juce::PopupMenu::highlightedTextColourId)), Readable::textRatio);
    }
}

//==============================================================================
TEST_F (BottomBarMigrations, ThePillFollowsTheRegistry)
{
    // A fresh machine: nothing pending, nothing applied.
    EXPECT_FALSE (bar->isMigrationPillShown());
    // A hidden pill also has empty bounds, so both are checked: it is neither visible nor holding
    // a place in the bar.
    EXPECT_FALSE (pill().isVisible());
    EXPECT_TRUE (pill().getBounds().isEmpty());

    // One automatic migration with items applies them: the pill says so, highlighted.
    auto automaticCount = std::make_shared<int> (3);
    // The counter is shared with the migration, so the test can change the number of pending items
    // later without registering it again.
    registry().add (countedMigration ("bar.automatic", Migration::automatic, automaticCount));
    registry().runAutomatic();
    ASSERT_TRUE (bar->isMigrationPillShown());
    EXPECT_TRUE (pill().isVisible());
    EXPECT_EQ (pill().getButtonText(), "MIGRATED");
    EXPECT_TRUE (pill().isPillStyle());
    EXPECT_TRUE (pill().isPillHighlighted());
    // The number counts migrations, not items: one migration with three items was applied, and the
    // text says 1.
    EXPECT_EQ (pill().getTooltip(), "1 change(s) were applied automatically. Click for details.");
    // The area ends at 1195; less the 70 px reserve and the pill's 78 px this puts x at 1047. The
    // 26 px height is centred in the 30 px area, hence y 7.
    EXPECT_EQ (pill().getBounds(), juce::Rectangle<int> (1195 - 70 - 78, 7, 78, 26));
    EXPECT_FALSE (pill().fitText().truncated);

    // Opening the dialog marks what was seen: the pill goes.
    juce::Component top;
    // The bar gets a parent first because the dialog is placed in the component above the bar, as
    // the parent check below shows.
    top.setSize (1200, 700);
    top.addAndMakeVisible (*bar);
    // Opening counts as having seen the applied migration. Nothing else is pending, so no reason
    // is left to show the pill.
    bar->showMigrationDialog();
    ASSERT_NE (bar->getMigrationDialog(), nullptr);
    EXPECT_EQ (bar->getMigrationDialog()->getParentComponent(), &top);
    EXPECT_FALSE (bar->isMigrationPillShown());
    EXPECT_FALSE (pill().isVisible());

    // Opening it again replaces the dialog; closing deletes it.
    juce::Component::SafePointer<MigrationDialog> first (bar->getMigrationDialog());
    // The safe pointer becomes null only when its component is deleted, so the next check proves
    // that the first dialog is really gone and not just hidden behind the second.
    bar->showMigrationDialog();
    EXPECT_EQ (first, nullptr);
    ASSERT_NE (bar->getMigrationDialog(), nullptr);
    // triggerClick posts the click to the message loop, so the dialog still exists when this line
    // returns and the test has to pump until it is gone.
    bar->getMigrationDialog()->getCloseButton().triggerClick();
    EXPECT_TRUE (pumpMessagesUntil ([this]
                                    { return bar->getMigrationDialog() == nullptr; }));

    // Listed migrations that are all blocked: the plain pill with the blocked tooltip and the sum.
    auto blockedA = std::make_shared<int> (2);
    auto blockedB = std::make_shared<int> (3);
    // The last argument marks the migration as blocked. A blocked automatic one is listed next to
    // the manual one, so the tooltip adds both counters: 2 + 3 = 5.
    registry().add (countedMigration ("bar.blocked.a", Migration::manual, blockedA, true));
    registry().add (countedMigration ("bar.blocked.b", Migration::automatic, blockedB, true));
    // Adding a migration does not count it; refreshPending does. Called on the message thread, it
    // has updated the pill by the time it returns, so the checks need no pumping.
    registry().refreshPending();
    ASSERT_TRUE (bar->isMigrationPillShown());
    EXPECT_EQ (pill().getButtonText(), "MIGRATE");
    EXPECT_FALSE (pill().isPillHighlighted());
    EXPECT_EQ (pill().getTooltip(), "5 item(s) need migrating. Sign in to migrate.");

    // One that can run: highlighted, the ready tooltip with every listed item.
    auto ready = std::make_shared<int> (4);
    // One runnable migration is enough to switch the pill to the highlighted state, yet the
    // tooltip still counts the blocked items: 2 + 3 + 4 = 9.
    registry().add (countedMigration ("bar.ready", Migration::manual, ready));
    registry().refreshPending();
    EXPECT_TRUE (pill().isPillHighlighted());
    EXPECT_EQ (pill().getTooltip(), "9 item(s) need migrating. Click to review and migrate.");

    // A silent migration is never listed.
    *blockedA = *blockedB = *ready = 0;
    auto silent = std::make_shared<int> (7);
    // The other counters are zero now, so the seven silent items are all that is pending. A pill
    // that counted them would stay visible.
    registry().add (countedMigration ("bar.silent", Migration::silent, silent, true));
    registry().refreshPending();
    EXPECT_FALSE (bar->isMigrationPillShown());

    top.removeChildComponent (bar.get());
}

// The worker is joined before each check, so the registry's own work is finished and the only
// thing still outstanding is the message posted to the bar.
TEST_F (BottomBarMigrations, ANotificationFromAnotherThreadReachesThePillOnlyThroughTheMessageLoop)
{
    auto count = std::make_shared<int> (0);
    // Registered with a count of zero and refreshed, so the pill starts hidden and only the
    // worker's refresh can bring it up.
    registry().add (countedMigration ("bar.manual", Migration::manual, count));
    registry().refreshPending();
    ASSERT_FALSE (bar->isMigrationPillShown());

    *count = 2;
    std::thread worker ([this]
                        { registry().refreshPending(); });
    // After the join and before any pumping the pill must still be hidden. This is what separates
    // a posted update from one made directly on the worker thread.
    worker.join();
    EXPECT_FALSE (bar->isMigrationPillShown()) << "nothing touched off the message thread";
    EXPECT_TRUE (pumpMessagesUntil ([this]
                                    { return bar->isMigrationPillShown(); }));
    EXPECT_EQ (pill().getButtonText(), "MIGRATE");

    // A notification that arrives after the bar is gone does nothing.
    *count = 0;
    std::thread late ([this]
                      { registry().refreshPending(); });
    late.join();
    // The bar is destroyed while the notification is still waiting in the queue. Pumping
    // afterwards delivers it, and it has to find the bar gone without touching it.
    bar.reset();
    pumpMessagesFor (30);
}

TEST_F (BottomBarMigrations, ANewProfileSyncRunsTheAutomaticMigrationsAgainOnTheMessageThread)
{
    // Atomics, because the probe may be called from whichever thread the registry counts on, which
    // is just what the test wants to find out.
    std::atomic<int> refreshes{ 0 };
    std::atomic<bool> offMessageThread{ false };
    Migration::Definition probe;
    probe.id = "bar.probe";
    probe.kind = Migration::silent;
    // The probe reports nothing pending and only counts how often the registry asks, so each run
    // of the migrations shows as one more call.
    probe.countPending = [&]
    {
        ++refreshes;
        // Checked on every call and never cleared, so a single call from the wrong thread is still
        // visible at the end of the test.
        if (!juce::MessageManager::getInstance()->isThisTheMessageThread())
            offMessageThread = true;
        return 0;
    };
    registry().add (probe);

    // The value tree calls its listeners inside setProperty. A count of zero right afterwards
    // shows that the bar only posts the work from there.
    processor->apvts.state.setProperty ("profile_sync_last_success_ms", 1234, nullptr);
    EXPECT_EQ (refreshes.load(), 0) << "posted, not run inside the change";
    EXPECT_TRUE (pumpMessagesUntil ([&]
                                    { return refreshes.load() == 1; }));

    // Any tree below the state counts; other properties do not.
    processor->apvts.state.setProperty ("profile_sync_last_attempt_ms", 99, nullptr);
    // Listeners on a tree also hear of changes in its descendants, so a property on a child
    // reaches the bar too. The total must be exactly 2: neither the other property nor appending
    // the child may add a run.
    juce::ValueTree child ("BottomBarProbe");
    processor->apvts.state.appendChild (child, nullptr);
    child.setProperty ("profile_sync_last_success_ms", 5678, nullptr);
    EXPECT_TRUE (pumpMessagesUntil ([&]
                                    { return refreshes.load() == 2; }));
    // Waiting for the count to reach 2 would not notice a third run still in the queue, so the
    // loop gets extra time before the count is checked again.
    pumpMessagesFor (30);
    EXPECT_EQ (refreshes.load(), 2);
    EXPECT_FALSE (offMessageThread.load());
    processor->apvts.state.removeChild (child, nullptr);

    // A change posted just before the bar goes runs nothing.
    processor->apvts.state.setProperty ("profile_sync_last_success_ms", 9999, nullptr);
    // The work is posted but not yet run when the bar goes, so the count has to stay at 2 after
    // pumping.
    bar.reset();
    pumpMessagesFor (30);
    EXPECT_EQ (refreshes.load(), 2);
}

TEST_F (BottomBarMigrations, PillTextsFitInEveryLanguage)
{
    // The pill has empty bounds while nothing is pending, so it is given the width it has in the
    // bar by hand; otherwise the fit would be measured against no room.
    pill().setBounds (0, 0, BottomBarLayout::pillWidth, 26);
    const auto languages = LocaleManager::getAvailableLanguages();
    for (const auto& code : languages)
    {
        ASSERT_TRUE (LocaleManager::getInstance().loadEmbeddedLanguage (code));
        for (const auto* key : { "migration_pill_label", "migration_pill_label_done" })
        {
            // Both captions are set directly, because the registry's state would show just one of
            // them at a time. The translation is read after the language is loaded, so the order
            // of these steps matters.
            pill().setButtonText (LocaleManager::getInstance().translate (key));
            EXPECT_FALSE (pill().fitText().truncated) << code << " " << pill().getButtonText();
        }
    }
}

//==============================================================================
TEST_F (BottomBarLanguage, TheMenuListsTheLanguagesAndAChoiceWritesTheParameterAndLoadsIt)
{
    // The order is a contract: a code's position is its menu index and also the parameter's index,
    // so jp is 2, de is 4 and fr is 6.
    EXPECT_EQ (bar->getLanguageCodes(), juce::StringArray ({ "en", "ru", "jp", "pt", "de", "es", "fr" }));
    EXPECT_EQ (bar->getLanguageNames()[0], "ENGLISH (EN)");
    EXPECT_EQ (bar->getLanguageNames()[2], juce::String::fromUTF8 ("日本語 (JP)"));
    EXPECT_EQ (bar->getLanguageNames()[6], juce::String::fromUTF8 ("FRANÇAIS (FR)"));
    // A code without a name of its own falls back to the code in capitals.
    EXPECT_EQ (languageDisplayName ("xx"), "XX");
    EXPECT_EQ (bar->getSelectedLanguageIndex(), 0);

    auto* button = bar->getLanguageButton();
    EXPECT_TRUE (button->getButtonText().isEmpty());
    EXPECT_EQ (button->getTooltip(), "Select interface language. Changes text and tooltips throughout the plugin in real time.");
    // The button starts 8 px after MENU: 5 + 80 + 8 = 93.
    EXPECT_EQ (button->getBounds(), juce::Rectangle<int> (93, 5, 62, 30));

    // Dismissing changes nothing.
    bar->applyLanguageMenuResult (0);
    // A popup menu returns 0 when it is dismissed, which is why the items are numbered from 1 and
    // a result is one more than the language's index.
    EXPECT_EQ (currentCode(), "en");
    EXPECT_EQ (getCurrentLanguageIndex (processor->apvts), 0);

    // Result 3 is index 2, jp. With seven languages the parameter's normalised value is 2 / 6, the
    // third checked below. The parameter and the locale have both changed when the call returns.
    bar->applyLanguageMenuResult (3);
    EXPECT_EQ (getCurrentLanguageIndex (processor->apvts), 2);
    EXPECT_FLOAT_EQ (languageParameter().getValue(), 1.0f / 3.0f);
    EXPECT_EQ (currentCode(), "jp");
    EXPECT_EQ (bar->getSelectedLanguageIndex(), 2);

    // The locale's notification brings the tooltip in the new language.
    pumpMessagesFor (30);
    EXPECT_EQ (button->getTooltip(), juce::String::fromUTF8 ("インターフェイス言語を選択します。プラグイン全体のテキストとツールチップがリアルタイムに切り替わります。"));
    EXPECT_EQ (bar->getBlackoutButton()->getTooltip(), juce::String::fromUTF8 ("UI描画をすべて停止し、負荷ゼロで試聴します"));

    // A result beyond the list does nothing.
    bar->applyLanguageMenuResult (8);
    // The results run from 1 to 7 for the seven languages, so 8 is the first one outside the list.
    EXPECT_EQ (currentCode(), "jp");

    // Opening the menu first brings the locale back to the parameter's language.
    LocaleManager::getInstance().loadEmbeddedLanguage ("fr");
    // French was loaded into the locale alone and the parameter still holds index 2. Opening the
    // menu resolves the difference in favour of the parameter.
    bar->showLanguagePopupMenu();
    EXPECT_EQ (currentCode(), "jp");
    // An open menu would otherwise remain after the test, so it is dismissed and the loop is run
    // to let it go.
    juce::PopupMenu::dismissAllActiveMenus();
    pumpMessagesFor (30);
}

TEST_F (BottomBarLanguage, TheParameterSetOnAnotherThreadSwitchesTheLanguageAfterTheLoop)
{
    // This is how a host may change a parameter: from a thread of its own. 4/6 is index 4, German.
    std::thread host ([this]
                      { languageParameter().setValueNotifyingHost (4.0f / 6.0f); });
    // Joined before the check, so the change itself is complete and only the posted switch is
    // outstanding.
    host.join();
    EXPECT_EQ (currentCode(), "en") << "posted";
    EXPECT_TRUE (pumpMessagesUntil ([]
                                    { return currentCode() == "de"; }));
    EXPECT_TRUE (pumpMessagesUntil ([this]
                                    { return bar->getSelectedLanguageIndex() == 4; }));

    // A change posted just before the bar goes does nothing.
    std::thread late ([this]
                      { languageParameter().setValueNotifyingHost (1.0f); });
    // The value 1.0 is index 6, French. The bar goes before the loop runs, so the locale has to
    // stay at German, the last language that was really applied.
    late.join();
    bar.reset();
    pumpMessagesFor (30);
    EXPECT_EQ (currentCode(), "de");
}

// The menu opens as a child of the window, so the test watches the window's number of children to
// see it come and go.
TEST_F (BottomBarLanguage, TheChevronOpensTheMenuAndSpringsBackAndTheBarsEndClosesIt)
{
    juce::Component window;
    window.setSize (1200, 400);
    bar->setTopLeftPosition (0, 300);
    window.addAndMakeVisible (*bar);
    window.addToDesktop (0);
    window.setVisible (true);

    // This number already includes the bar. Once the bar is destroyed and its menu has closed, one
    // child fewer than this must be left.
    const auto childrenBefore = window.getNumChildComponents();
    auto* button = bar->getLanguageButton();
    // The chevron is a trigger and not a lasting state: the toggle is already off again when this
    // returns, while the menu appears later through the loop.
    button->setChevronToggleOn (true, true);
    EXPECT_FALSE (button->isToggleOn()) << "the chevron springs back";
    ASSERT_TRUE (pumpMessagesUntil ([&]
                                    { return window.getNumChildComponents() > childrenBefore; },
                                    3000))
        << "the menu opened";

    // Destroyed with its menu still open. The menu has to close without choosing anything, so the
    // language stays English.
    bar.reset();
    EXPECT_TRUE (pumpMessagesUntil ([&]
                                    { return window.getNumChildComponents() == childrenBefore - 1; },
                                    3000))
        << "the menu closed with the bar";
    EXPECT_EQ (currentCode(), "en");
}

//==============================================================================
class BottomBarInEditor : public EditorFixture
{
};

TEST_F (BottomBarInEditor, AnEditorOpenedWithJapaneseEndsInJapanese)
{
    // Set before the editor is opened, as when a saved session is restored. 2/6 is index 2,
    // Japanese.
    processor->apvts.getParameter ("current_language")->setValueNotifyingHost (2.0f / 6.0f);
    auto editor = openEditor();
    EXPECT_EQ (LocaleManager::getInstance().getCurrentLanguage(), "jp") << "the editor set English first";
    // Messages posted while the editor was opening run now; none of them may put English back.
    pump (50);
    EXPECT_EQ (LocaleManager::getInstance().getCurrentLanguage(), "jp");
    editor.reset();
    LocaleManager::getInstance().setLanguage ("en");
}

TEST_F (BottomBarInEditor, TheMoonGivesTheBlackoutViewAfterTheLoopAndWakeReturns)
{
    auto editor = openEditor();
    auto* bottomBar = editor->getMainEditor()->getBottomBar();
    ASSERT_NE (bottomBar, nullptr);
    EXPECT_EQ (bottomBar->getBlackoutButton()->getTooltip(), "Kill all UI rendering for zero-cost listening");

    // The handler is called directly, but the view only changes through the message loop. The
    // switch destroys the main editor and with it the button whose handler is running, so it must
    // not happen inside the click.
    bottomBar->getBlackoutButton()->onClick();
    EXPECT_EQ (editor->getActiveView(), MasterEditor::ActiveView::main) << "posted";
    ASSERT_TRUE (pumpMessagesUntil ([&]
                                    { return editor->getActiveView() == MasterEditor::ActiveView::blackout; }));
    // The main editor is gone, so the bottomBar pointer from above must not be used from here on.
    EXPECT_EQ (editor->getMainEditor(), nullptr);

    juce::TextButton* wake = nullptr;
    // The wake button is found by its type among the blackout view's children; the caption check
    // below confirms that it is the right one.
    for (auto* child : editor->getBlackoutView()->getChildren())
        if (auto* button = dynamic_cast<juce::TextButton*> (child))
            wake = button;
    ASSERT_NE (wake, nullptr);
    EXPECT_EQ (wake->getButtonText(), "WAKE");
    wake->triggerClick();
    ASSERT_TRUE (pumpMessagesUntil ([&]
                                    { return editor->getActiveView() == MasterEditor::ActiveView::main; }));
    ASSERT_NE (editor->getMainEditor(), nullptr);
    EXPECT_NE (editor->getMainEditor()->getBottomBar(), nullptr);

    // Outside any editor the moon does nothing.
    OVELLimiterAudioProcessor& p = *processor;
    // This bar has no parent, so its handler finds no editor to switch. The test passes if the
    // click and the loop after it do nothing.
    BottomBarPanel loose (p.apvts, p);
    loose.getBlackoutButton()->onClick();
    pump (30);
}

//==============================================================================
/** A grandparent (standing in for the editor) holding a parent (the bar's place) holding a MENU
    control at a given height. */
struct BottomMenuHarness
{
    // The control sits 5 px below the parent's top, so its top in the grandparent is controlY + 5:
    // 505 for 500, and 105 for 100. The expected card positions start from that.
    BottomMenuHarness (OVELLimiterAudioProcessor& processor, int controlY)
        : control (processor.apvts, processor)
    {
        grandparent.setSize (800, 600);
        parent.setBounds (0, controlY, 800, 40);
        control.setBounds (5, 5, 80, 30);
        grandparent.addAndMakeVisible (parent);
        parent.addAndMakeVisible (control);
    }

    // The notification is synchronous, so the card is open and placed when this returns. Calling
    // it while the menu is already open changes nothing.
    void open() { control.getMenuButton().setSelected (true, juce::sendNotificationSync); }

    // Declared from the outside in, so they are destroyed from the inside out: the control goes
    // before the components that hold it.
    juce::Component grandparent, parent;
    BottomMenuComponent control;
};

// The tops are kept in the order the card lists its entries and are not sorted, so a comparison
// also catches entries in the wrong order.
std::vector<int> bottomMenuEntryTops (BottomMenuPopup& card)
{
    std::vector<int> tops;
    for (auto* entry : card.getEntryButtons())
        tops.push_back (entry->getY());
    return tops;
}

TEST (BottomMenu, TheCardsSizeAndRowsInTheStandaloneAndThePlugIn)
{
    ScopedDataRoot root;
    LocaleManager::getInstance().setLanguage ("en");
    {
        auto processor = bottomBarProcessor (juce::AudioProcessor::wrapperType_Standalone);
        BottomMenuHarness harness (*processor, 500);
        harness.open();
        auto& card = harness.control.getPopup();
        EXPECT_TRUE (harness.control.isMenuOpen());
        EXPECT_EQ (card.getParentComponent(), &harness.grandparent);
        EXPECT_TRUE (card.isVisible());
        // 4 px above the control (at y 505 in the grandparent).
        EXPECT_EQ (card.getBounds(), juce::Rectangle<int> (5, 505 - 266 - 4, 240, 266));
        // Each row takes 38 px: a 30 px button and an 8 px gap. The last one starts at 228, and
        // 228 + 30 + 8 gives the card's height of 266.
        EXPECT_EQ (bottomMenuEntryTops (card), (std::vector<int> { 38, 76, 114, 152, 190, 228 }));
        // Audio settings is the fifth row, which pushes the manual down to the sixth.
        EXPECT_EQ (card.getEntryButton (BottomMenuPopup::Entry::audioSettings)->getY(), 190);
        // The close button keeps 8 px to the card's right edge: 240 - 8 - 24 = 208.
        EXPECT_EQ (card.getCloseButton().getBounds(), juce::Rectangle<int> (208, 8, 24, 24));
        for (auto* entry : card.getEntryButtons())
            EXPECT_EQ (entry->getBounds().withY (0), juce::Rectangle<int> (8, 0, 224, 30));
        EXPECT_EQ (card.getEntryButton (BottomMenuPopup::Entry::settings)->getTooltip(), "Open settings");
        EXPECT_EQ (card.getEntryButton (BottomMenuPopup::Entry::audioSettings)->getTooltip(), "Audio Settings");
        EXPECT_EQ (card.getEntryButton (BottomMenuPopup::Entry::manual)->getTooltip(), "Open the user manual");
        EXPECT_EQ (card.getEntryButton (BottomMenuPopup::Entry::colour)->getTooltip(), "");
    }
    {
        auto processor = bottomBarProcessor (juce::AudioProcessor::wrapperType_VST3);
        BottomMenuHarness harness (*processor, 500);
        harness.open();
        auto& card = harness.control.getPopup();
        // One row less than in the standalone: 266 - 38 = 228.
        EXPECT_EQ (card.getHeight(), 228);
        EXPECT_FALSE (card.hasAudioSettingsEntry());
        EXPECT_EQ (card.getEntryButton (BottomMenuPopup::Entry::audioSettings), nullptr);
        EXPECT_EQ (bottomMenuEntryTops (card), (std::vector<int> { 38, 76, 114, 152, 190 }));
        EXPECT_EQ (card.getEntryButton (BottomMenuPopup::Entry::manual)->getY(), 190) << "MANUAL follows COLOR";
    }
}

TEST (BottomMenu, WithoutRoomAboveTheCardOpensBelowAndFollowsTheLayout)
{
    ScopedDataRoot root;
    auto processor = bottomBarProcessor (juce::AudioProcessor::wrapperType_VST3);
    // The control's top is at 105. Above it the 228 px card would start at 105 - 228 - 4 = -127,
    // outside the grandparent, so it goes 4 px below the control instead, at 139.
    BottomMenuHarness harness (*processor, 100);
    harness.open();
    auto& card = harness.control.getPopup();
    EXPECT_EQ (card.getBounds(), juce::Rectangle<int> (5, 105 + 30 + 4, 240, 228));

    // Laid out again where there is room: above.
    harness.parent.setTopLeftPosition (0, 400);
    // Moving the parent does not move the card, which is a child of the grandparent; the position
    // has to be worked out again with this call. The control is now at 405, so there is room
    // above.
    harness.control.positionMenuPopup();
    EXPECT_EQ (card.getBounds(), juce::Rectangle<int> (5, 405 - 228 - 4, 240, 228));

    // Closed, it is not moved.
    harness.open();
    harness.control.getMenuButton().setSelected (false, juce::sendNotificationSync);
    EXPECT_FALSE (card.isVisible());
    harness.parent.setTopLeftPosition (0, 450);
    harness.control.positionMenuPopup();
    // The card keeps its old top of 173. Had it been moved for the control's new top of 455, it
    // would be at 223.
    EXPECT_EQ (card.getY(), 405 - 228 - 4);
}

TEST (BottomMenu, TheArrowActsAsMenuAndXOnlyClosesTheCard)
{
    ScopedDataRoot root;
    auto processor = bottomBarProcessor (juce::AudioProcessor::wrapperType_VST3);
    BottomMenuHarness harness (*processor, 500);
    auto& control = harness.control;
    auto& card = control.getPopup();
    EXPECT_TRUE (control.getMenuArrow().pointsUp());

    // The click is posted, so the test pumps until the menu is open. The MENU button's toggle
    // state, the arrow's direction and the card's visibility must then all agree.
    control.getMenuArrow().arrowToggle.triggerClick();
    ASSERT_TRUE (pumpMessagesUntil ([&]
                                    { return control.isMenuOpen(); }));
    EXPECT_TRUE (control.getMenuButton().getToggleState());
    EXPECT_FALSE (control.getMenuArrow().pointsUp()) << "down while open";
    EXPECT_TRUE (card.isVisible());

    control.getMenuArrow().arrowToggle.triggerClick();
    ASSERT_TRUE (pumpMessagesUntil ([&]
                                    { return !control.isMenuOpen(); }));
    EXPECT_FALSE (card.isVisible());
    EXPECT_TRUE (control.getMenuArrow().pointsUp());

    // "X" closes the card and nothing else; without an editor the drawer entries only close it.
    for (auto* button : std::initializer_list<juce::Button*> { &card.getCloseButton(), card.getEntryButton (BottomMenuPopup::Entry::colour) })
    {
        // Each round closes the card, so it is opened again for the next button.
        harness.open();
        ASSERT_TRUE (card.isVisible());
        button->triggerClick();
        ASSERT_TRUE (pumpMessagesUntil ([&]
                                        { return !card.isVisible(); }));
        EXPECT_FALSE (control.isMenuOpen());
        EXPECT_FALSE (control.getMenuButton().getToggleState());
        EXPECT_TRUE (control.getMenuArrow().pointsUp());
    }
}

TEST_F (BottomBarInEditor, EntriesToggleTheirDrawersAndCloseTheCard)
{
    auto editor = openEditor();
    auto* main = editor->getMainEditor();
    auto& control = *main->getBottomBar()->getMenuComponent();
    auto& card = control.getPopup();

    // The bar sits at the editor's bottom: the card opens above it, inside the editor.
    control.getMenuButton().setSelected (true, juce::sendNotificationSync);
    EXPECT_EQ (card.getParentComponent(), main);
    EXPECT_GE (card.getY(), 0);
    // The card and the control have different parents, so the control's bounds are converted to
    // the editor's coordinates before the 4 px gap is checked.
    EXPECT_EQ (card.getBottom() + 4, main->getLocalArea (&control, control.getLocalBounds()).getY());

    struct Row
    {
        BottomMenuPopup::Entry entry;
        // A function and not a pointer, so the host is looked up again at each check, after the
        // click, and not once when the table is built.
        std::function<RightSlidePanelHost*()> host;
    };
    const Row rows[] = {
        { BottomMenuPopup::Entry::data, [main]
          { return main->getOptimizationDataHost(); } },
        { BottomMenuPopup::Entry::account, [main]
          { return main->getAccountPopupHost(); } },
        { BottomMenuPopup::Entry::settings, [main]
          { return main->getSettingsGeneralHost(); } },
        { BottomMenuPopup::Entry::colour, [main]
          { return main->getColorPopupHost(); } },
    };
    for (const auto& row : rows)
    {
        SCOPED_TRACE ((int) row.entry);
        // Each entry closes the card, so it is opened again before the next click. In the first
        // round it is still open from above and this changes nothing.
        control.getMenuButton().setSelected (true, juce::sendNotificationSync);
        // The card's handler is called directly instead of through triggerClick, so the drawer has
        // already reacted and can be checked without running the loop.
        card.buttonClicked (card.getEntryButton (row.entry));
        ASSERT_NE (row.host(), nullptr);
        EXPECT_TRUE (row.host()->isOpen()) << "a closed drawer opens";
        EXPECT_FALSE (card.isVisible());

        control.getMenuButton().setSelected (true, juce::sendNotificationSync);
        card.buttonClicked (card.getEntryButton (row.entry));
        EXPECT_FALSE (row.host()->isOpen()) << "an open drawer closes";
        EXPECT_FALSE (card.isVisible());
        EXPECT_FALSE (control.isMenuOpen());
    }

    // "X" leaves an open drawer open.
    main->showColorPanelPopup();
    // The card is opened over a drawer that is already open, so closing the card by X can be told
    // apart from an entry that toggles the drawer.
    control.getMenuButton().setSelected (true, juce::sendNotificationSync);
    card.buttonClicked (&card.getCloseButton());
    EXPECT_TRUE (main->getColorPopupHost()->isOpen());
    EXPECT_FALSE (card.isVisible());
}

TEST (BottomMenu, ManualOpensAWindowInTheInterfaceLanguage)
{
    ScopedDataRoot root;
    ScopedRecordingBrowsers browsers;
    ScopedManualTempFolders folders;
    auto processor = bottomBarProcessor (juce::AudioProcessor::wrapperType_VST3);
    BottomMenuHarness harness (*processor, 500);
    // Loaded before the manual is opened, so the window has to take its language from the locale
    // at that moment.
    LocaleManager::getInstance().loadEmbeddedLanguage ("de");

    // Other top-level windows may already exist in the process, so the test checks for one more
    // than before and not for a fixed number.
    const auto windowsBefore = juce::TopLevelWindow::getNumTopLevelWindows();
    harness.open();
    auto& card = harness.control.getPopup();
    card.buttonClicked (card.getEntryButton (BottomMenuPopup::Entry::manual));
    EXPECT_FALSE (card.isVisible());
    ASSERT_EQ (juce::TopLevelWindow::getNumTopLevelWindows(), windowsBefore + 1);

    UserManualWindow* window = nullptr;
    // The window is not handed back by the card, so it is looked up among the desktop's top-level
    // windows by its type.
    for (int i = 0; i < juce::TopLevelWindow::getNumTopLevelWindows(); ++i)
        if (auto* manual = dynamic_cast<UserManualWindow*> (juce::TopLevelWindow::getTopLevelWindow (i)))
            window = manual;
    ASSERT_NE (window, nullptr);
    EXPECT_TRUE (window->isVisible());
    ASSERT_NE (window->getDialog(), nullptr);
    EXPECT_EQ (window->getDialog()->getCurrentLanguage(), "de");
    // The card created this window, so the test does not delete it but asks it to close, as its
    // own close button would.
    window->closeButtonPressed();
    LocaleManager::getInstance().setLanguage ("en");
}

TEST (BottomMenu, CaptionsFitAndFollowTheLanguageInPlace)
{
    ScopedDataRoot root;
    auto processor = bottomBarProcessor (juce::AudioProcessor::wrapperType_Standalone);
    BottomMenuHarness harness (*processor, 500);
    // The card is opened once and stays open through all the languages, so the captions have to
    // change in place, without the card being opened again.
    harness.open();
    auto& card = harness.control.getPopup();
    const auto languages = LocaleManager::getAvailableLanguages();
    for (int index = 0; index < languages.size(); ++index)
    {
        // The parameter and the locale are set to the same language, so nothing that follows the
        // parameter switches the locale back while the loop runs.
        setCurrentLanguageIndex (processor->apvts, index);
        ASSERT_TRUE (LocaleManager::getInstance().loadEmbeddedLanguage (languages[index]));
        // The captions are replaced by the locale's posted notification, so the loop must run
        // before any text is read.
        pumpMessagesFor (20);
        const auto code = languages[index];

        auto& menu = harness.control.getMenuButton();
        EXPECT_FALSE (menu.fitText().truncated) << code << " " << menu.getButtonText();
        EXPECT_FALSE (card.getCloseButton().fitText().truncated);
        // The data entry is a HorizontalButton and can report its own fit. The other entries are
        // measured by hand in the loop below.
        auto* data = dynamic_cast<HorizontalButton*> (card.getEntryButton (BottomMenuPopup::Entry::data));
        ASSERT_NE (data, nullptr);
        EXPECT_FALSE (data->fitText().truncated) << code << " " << data->getButtonText();

        // The entries with icons: the caption in its 14 px bold font beside the icon, within what
        // the pill's round ends leave.
        for (auto* entry : card.getEntryButtons())
        {
            if (entry == data)
                continue;
            const auto caption = entry->getButtonText();
            EXPECT_FALSE (caption.isEmpty());
            // The icon takes the font height plus 2, so 16 px, and another 8 px come off: the
            // caption has 24 px less than the width between the pill's round ends.
            const auto room = pillTextRoom (entry->getLocalBounds().toFloat(), BottomMenuPopup::captionFontHeight).getWidth()
                              - (BottomMenuPopup::captionFontHeight + 2.0f) - 8.0f;
            EXPECT_FALSE (fitOneLine (InterfaceFonts::font (BottomMenuPopup::captionFontHeight, juce::Font::bold), caption, room).truncated)
                << code << " " << caption;
        }
    }
    // The loop ends on the last language, French, so the card must now show the French captions.
    // The MENU caption reads the same as in English.
    EXPECT_EQ (card.getEntryButton (BottomMenuPopup::Entry::data)->getButtonText(), juce::String::fromUTF8 ("DONNÉES"));
    EXPECT_EQ (harness.control.getMenuButton().getButtonText(), "MENU");
    LocaleManager::getInstance().setLanguage ("en");
}

} // namespace
