/*
 * Drives the manual dialog and its window against recording doubles, so no real browser, launcher
 * or message box is needed. The fixture hands each dialog a shared launcher and a callback that
 * collects boxes, while page addresses and scripts are read back from the browser double. Much of
 * the work arrives through the message queue, so tests act, pump messages until the result shows,
 * then compare. Where something must not happen, they pump a little longer before counting. The
 * locale is a process-wide singleton, so a test that changes it has to put English back.
 */
#include "ui/drawers/UserManualDialog.h"
#include "ManualTestSupport.h"
#include "support/DownloadDoubles.h"
#include "support/MessagePump.h"
#include "support/ScopedDataRoot.h"
#include "ui/drawers/ManualToolbarLayout.h"
#include "ui/drawers/UserManualFiles.h"
#include "ui/drawers/UserManualWindow.h"
#include "ui/locale/LocaleManager.h"

#include <gtest/gtest.h>

#include <thread>

// One call to the message box callback. The fields stand in the order in which makeDialog fills
// them by brace initialisation, so reordering them would break that call.
struct ShownManualBox
{
    juce::MessageBoxIconType icon;
    juce::String title, message;
};

/** A dialog on a recording browser, with its own data root and temporary folder. */
class ManualDialogFixture : public ::testing::Test
{
protected:
    // English is loaded for each test because the locale outlives the fixture and several tests
    // compare English texts.
    ManualDialogFixture()
    {
        launcher = std::make_shared<RecordingLauncher>();
        LocaleManager::getInstance().loadEmbeddedLanguage ("en");
    }

    // The launcher is shared with the fixture, so its record survives the dialog and adds up over
    // several dialogs in one test. The box callback captures the fixture itself, so a dialog must
    // not outlive it; the tests hold dialogs as locals, which end first.
    std::unique_ptr<UserManualDialog> makeDialog (const juce::String& code = "en")
    {
        auto dialog = std::make_unique<UserManualDialog> (code);
        dialog->setLauncher (launcher);
        dialog->setMessageBoxShower ([this] (juce::MessageBoxIconType icon, const juce::String& title, const juce::String& message)
                                     { boxes.push_back ({ icon, title, message }); });
        return dialog;
    }

    // The cast result is dereferenced unchecked. It relies on the browsers member being in place
    // when the dialog is built, so that the dialog holds a RecordingManualBrowser.
    static RecordingManualBrowser& browserOf (UserManualDialog& dialog)
    {
        return *dynamic_cast<RecordingManualBrowser*> (dialog.getBrowser());
    }

    /** Waits for the page loads asked for so far to reach the browser. */
    static bool waitForAddresses (UserManualDialog& dialog, int count)
    {
        return pumpMessagesUntil ([&]
                                  { return browserOf (dialog).addresses.size() >= count; });
    }

    // Writes the text as UTF-8 without a byte-order mark, and the null line ending leaves line
    // breaks as given. The manual folder has to be created first because the data root starts
    // without one.
    static void installManual (const juce::String& code, const juce::String& text)
    {
        const auto file = getManualFile (code);
        file.getParentDirectory().createDirectory();
        file.replaceWithText (text, false, false, nullptr);
    }

    // Members are built in this order and destroyed in reverse, so the data root, browser double
    // and temporary folders are in place before the constructor body runs and go away after the
    // launcher and boxes.
    ScopedDataRoot dataRoot;
    ScopedRecordingBrowsers browsers;
    ScopedManualTempFolders folders;
    std::shared_ptr<RecordingLauncher> launcher;
    std::vector<ShownManualBox> boxes;
};

// Follows one dialog through three loads: en at opening, jp through the method, de through the
// box. Only jp is installed, so the other two show the page for a missing manual, yet each still
// has a copy named after its own language.
TEST_F (ManualDialogFixture, ShowsTheShownCopyWithTheSearchScriptAndSwitchesLanguageOnlyWhenItChanges)
{
    installManual ("jp", "<html><head></head><body>\xe6\x97\xa5</body></html>");
    auto dialog = makeDialog();
    ASSERT_TRUE (waitForAddresses (*dialog, 1));
    EXPECT_EQ (dialog->getCurrentLanguage(), "en");
    EXPECT_EQ (browserOf (*dialog).addresses[0], juce::URL (getShownManualCopy ("en")).toString (false));
    EXPECT_TRUE (browserOf (*dialog).addresses[0].startsWith ("file://"));

    dialog->selectManualLanguage ("jp");
    ASSERT_TRUE (waitForAddresses (*dialog, 2));
    const auto shown = getShownManualCopy ("jp");
    EXPECT_EQ (browserOf (*dialog).addresses[1], juce::URL (shown).toString (false));
    EXPECT_TRUE (shown.loadFileAsString().contains ("window.juceSearchManual"));
    // Item ids are the position in the language list plus one: en 1, de 2, es 3, fr 4, jp 5.
    EXPECT_EQ (dialog->getLanguageBox().getSelectedId(), 5) << "the box follows";

    // Asks for jp again by both routes. The extra pumping gives an unwanted third load time to
    // arrive before the count is taken.
    dialog->selectManualLanguage ("jp");
    dialog->getLanguageBox().setSelectedId (5, juce::sendNotificationSync);
    pumpMessagesFor (100);
    EXPECT_EQ (browserOf (*dialog).addresses.size(), 2) << "the language on show is not loaded again";

    // The synchronous notification runs the box's change handler inside this call, as a choice
    // made by the user would.
    dialog->getLanguageBox().setSelectedId (2, juce::sendNotificationSync);
    ASSERT_TRUE (waitForAddresses (*dialog, 3));
    EXPECT_EQ (dialog->getCurrentLanguage(), "de");
    EXPECT_EQ (browserOf (*dialog).addresses[2], juce::URL (getShownManualCopy ("de")).toString (false));
}

TEST_F (ManualDialogFixture, TheLanguageBoxListsTheSevenManualsInOrder)
{
    auto dialog = makeDialog ("xx");
    auto& box = dialog->getLanguageBox();
    // Some literals are split because a hex escape takes in every hex digit that follows. Without
    // the break, the A of AIS would be read as part of the escape before it.
    const juce::StringArray texts{ "ENGLISH (EN)", "DEUTSCH (DE)", juce::String::fromUTF8 ("ESPA\xc3\x91OL (ES)"), juce::String::fromUTF8 ("FRAN\xc3\x87"
                                                                                                                                           "AIS (FR)"),
                                   juce::String::fromUTF8 ("\xe6\x97\xa5\xe6\x9c\xac\xe8\xaa\x9e (JP)"),
                                   juce::String::fromUTF8 ("PORTUGU\xc3\x8aS (PT)"),
                                   juce::String::fromUTF8 ("\xd0\xa0\xd0\xa3\xd0\xa1\xd0\xa1\xd0\x9a\xd0\x98\xd0\x99 (RU)") };
    ASSERT_EQ (box.getNumItems(), 7);
    for (int i = 0; i < 7; ++i)
    {
        EXPECT_EQ (box.getItemText (i), texts[i]);
        EXPECT_EQ (box.getItemId (i), i + 1);
    }
    EXPECT_EQ (dialog->getLanguageCodes(), juce::StringArray ({ "en", "de", "es", "fr", "jp", "pt", "ru" }));
    EXPECT_EQ (box.getSelectedId(), 1) << "an unknown code selects the first item";
    // A code without a display name of its own falls back to its upper-case form.
    EXPECT_EQ (UserManualDialog::languageItemText ("xx"), "XX");
}

TEST_F (ManualDialogFixture, AnUnwritableFolderShowsTheLoadErrorPage)
{
    // Must come before the dialog is made, since the dialog asks for its first page without being
    // told to.
    folders.makeUnwritable();
    auto dialog = makeDialog();
    dialog->selectManualLanguage ("jp");
    // One load is enough to go on, but the dialog was asked for two pages, en and then jp. The
    // short pump lets the later one land, and only the last address is checked, so it doesn't
    // matter whether the first was ever recorded.
    ASSERT_TRUE (waitForAddresses (*dialog, 1));
    pumpMessagesFor (50);
    EXPECT_EQ (browserOf (*dialog).addresses.strings.getLast(), manualLoadErrorUrl ("jp"));
}

TEST_F (ManualDialogFixture, SearchesRunTheEscapedCallAndEmptyTermsNothing)
{
    auto dialog = makeDialog();
    auto& browser = browserOf (*dialog);

    // An empty term must not reach the page. The exact list compared further down would also
    // reveal a script that arrived late, as it would stand before the other two.
    dialog->runSearch ({});
    EXPECT_TRUE (browser.scripts.isEmpty());

    dialog->runSearch ("say \"hi\"\\");
    dialog->getSearchBox().setText ("gain");
    // triggerClick posts a message instead of clicking at once, so the script from the button
    // appears only after pumping. The wait's result is not checked because the list comparison
    // fails anyway if a script is missing.
    dialog->getSearchButton().triggerClick();
    pumpMessagesUntil ([&]
                       { return browser.scripts.size() >= 2; });
    EXPECT_EQ (browser.scripts, juce::StringArray ({ R"(juceSearchManual("say \"hi\"\\"))", R"(juceSearchManual("gain"))" }));
    EXPECT_FALSE (dialog->getSearchButton().getToggleState()) << "the buttons do not toggle";
}

TEST (ManualToolbar, ControlsGetTheirFullWidthsAt800AndTheLanguageBoxGivesWayFirst)
{
    // The buttons are placed from the right edge with gaps of 10: close starts at 800 - 10 - 80 =
    // 710, open at 710 - 10 - 120 = 580, search at 580 - 10 - 80 = 490. The search box and label
    // run from the left, and the language box follows the label after a gap of 5.
    const auto at800 = ManualToolbarLayout::compute (800, 700);
    EXPECT_EQ (at800.closeButton, juce::Rectangle<int> (710, 5, 80, 30));
    EXPECT_EQ (at800.openInBrowserButton, juce::Rectangle<int> (580, 5, 120, 30));
    EXPECT_EQ (at800.searchButton, juce::Rectangle<int> (490, 5, 80, 30));
    EXPECT_EQ (at800.searchBox, juce::Rectangle<int> (10, 5, 200, 30));
    EXPECT_EQ (at800.languageLabel, juce::Rectangle<int> (220, 5, 70, 30));
    EXPECT_EQ (at800.languageBox, juce::Rectangle<int> (295, 5, 150, 30));
    EXPECT_EQ (at800.browser, juce::Rectangle<int> (10, 40, 780, 650));

    // Search now starts at 390, so the language box must end at 380. From its left edge at 295
    // that leaves 85 of its 150 pixels.
    const auto at700 = ManualToolbarLayout::compute (700, 600);
    EXPECT_EQ (at700.closeButton, juce::Rectangle<int> (610, 5, 80, 30));
    EXPECT_EQ (at700.openInBrowserButton, juce::Rectangle<int> (480, 5, 120, 30));
    EXPECT_EQ (at700.searchButton, juce::Rectangle<int> (390, 5, 80, 30));
    EXPECT_EQ (at700.searchBox, juce::Rectangle<int> (10, 5, 200, 30));
    EXPECT_EQ (at700.languageLabel, juce::Rectangle<int> (220, 5, 70, 30));
    EXPECT_EQ (at700.languageBox, juce::Rectangle<int> (295, 5, 85, 30)) << "only the language box shrinks";
    EXPECT_EQ (at700.browser, juce::Rectangle<int> (10, 40, 680, 550));

    // The order things give way in as the width runs out: language box, label, search box,
    // then the search, open-in-browser and close buttons.
    const struct
    {
        int width, languageBox, label, searchBox, search, open, close;
    } widths[] = {
        { 765, 150, 70, 200, 80, 120, 80 },
        { 600, 0, 60, 200, 80, 120, 80 },
        { 500, 0, 0, 170, 80, 120, 80 },
        { 300, 0, 0, 0, 60, 120, 80 },
        { 200, 0, 0, 0, 0, 90, 80 },
        { 60, 0, 0, 0, 0, 0, 40 },
        { 10, 0, 0, 0, 0, 0, 0 },
    };
    for (const auto& w : widths)
    {
        const auto layout = ManualToolbarLayout::compute (w.width, 700);
        EXPECT_EQ (layout.languageBox.getWidth(), w.languageBox) << w.width;
        EXPECT_EQ (layout.languageLabel.getWidth(), w.label) << w.width;
        EXPECT_EQ (layout.searchBox.getWidth(), w.searchBox) << w.width;
        EXPECT_EQ (layout.searchButton.getWidth(), w.search) << w.width;
        EXPECT_EQ (layout.openInBrowserButton.getWidth(), w.open) << w.width;
        EXPECT_EQ (layout.closeButton.getWidth(), w.close) << w.width;
    }

    // With 25 pixels of height the buttons keep 25 - 10 = 15, and the browser, which would start
    // below the toolbar at 40, gets height 0 instead of a negative one.
    const auto low = ManualToolbarLayout::compute (800, 25);
    EXPECT_EQ (low.closeButton.getHeight(), 15);
    EXPECT_EQ (low.browser.getHeight(), 0);
}

// Compares the dialog's real bounds with the computed ones at 700 by 600, a size at which the
// language box is already shortened.
TEST_F (ManualDialogFixture, TheDialogLaysItsControlsOutByTheToolbarLayout)
{
    auto dialog = makeDialog();
    dialog->setSize (700, 600);
    const auto layout = ManualToolbarLayout::compute (700, 600);
    EXPECT_EQ (dialog->getCloseButton().getBounds(), layout.closeButton);
    EXPECT_EQ (dialog->getLanguageBox().getBounds(), layout.languageBox);
    EXPECT_EQ (dialog->getSearchBox().getBounds(), layout.searchBox);
    EXPECT_EQ (dialog->getBrowser()->getBounds(), layout.browser);
}

// Three dialogs run one after the other against the same launcher and box list. The first opens a
// page, the other two must end in a box, and the launcher's total at the end covers all three.
TEST_F (ManualDialogFixture, OpeningInABrowserHandsTheLauncherOneFileAddressOrShowsTheRightBox)
{
    installManual ("en", "<html><head></head><body>manual</body></html>");
    {
        auto dialog = makeDialog();
        dialog->getOpenInBrowserButton().triggerClick();
        ASSERT_TRUE (pumpMessagesUntil ([&]
                                        { return !launcher->opened().isEmpty(); }));
        // The copy for an outside browser is a different file from the one shown in the dialog,
        // and it holds the installed text unchanged.
        const auto copy = getBrowserManualCopy ("en");
        EXPECT_EQ (launcher->opened(), juce::StringArray (juce::URL (copy).toString (false)));
        EXPECT_TRUE (launcher->opened()[0].startsWith ("file://"));
        EXPECT_EQ (copy.loadFileAsString(), "<html><head></head><body>manual</body></html>") << "no search script";
        EXPECT_TRUE (boxes.empty());
    }

    // An empty jp file still counts as that language's manual: the English one installed above is
    // not used in its place, and the user is told instead.
    installManual ("jp", "");
    {
        auto dialog = makeDialog ("jp");
        dialog->openManualInBrowser();
        ASSERT_TRUE (pumpMessagesUntil ([&]
                                        { return !boxes.empty(); }));
        EXPECT_EQ (boxes[0].icon, juce::MessageBoxIconType::InfoIcon) << "an empty page";
        EXPECT_EQ (boxes[0].title, "Manual Not Available");
        EXPECT_EQ (boxes[0].message, "The user manual for language 'jp' is not available.");
    }

    // Cleared so that boxes[0] below is the box of the third dialog. English is still installed
    // and would serve for de, so what fails here is writing the copy.
    boxes.clear();
    folders.makeUnwritable();
    {
        auto dialog = makeDialog ("de");
        dialog->openManualInBrowser();
        ASSERT_TRUE (pumpMessagesUntil ([&]
                                        { return !boxes.empty(); }));
        EXPECT_EQ (boxes[0].icon, juce::MessageBoxIconType::InfoIcon) << "an unwritable folder";
        EXPECT_EQ (boxes[0].message, "The user manual for language 'de' is not available.");
    }
    EXPECT_EQ (launcher->opened().size(), 1) << "nothing more was opened";
}

// Builds its own scopes instead of using the fixture, because the temporary folders need a chosen
// base name. The dialog is declared last and so destroyed first, while the doubles it uses still
// exist.
TEST (ManualDialogLaunching, AFolderNameWithShellSyntaxReachesTheLauncherAsOneUnchangedArgument)
{
    ScopedDataRoot dataRoot;
    ScopedRecordingBrowsers browsers;
    const juce::String oddName ("run $(touch pwned) `touch pwned2`; 'q'");
    ScopedManualTempFolders folders (oddName);
    auto launcher = std::make_shared<RecordingLauncher>();

    UserManualDialog dialog ("en");
    dialog.setLauncher (launcher);
    dialog.openManualInBrowser();
    ASSERT_TRUE (pumpMessagesUntil ([&]
                                    { return !launcher->opened().isEmpty(); }));

    const auto copy = folders.getRuntimeFolder().getChildFile ("Velmora/VelmoraLimiter_UserManual_en.html");
    ASSERT_EQ (launcher->opened().size(), 1);
    // Turning the address back into a file undoes the URL escaping, so the spaces, quotes and
    // dollar sign in the folder name must survive the round trip.
    EXPECT_EQ (juce::URL (launcher->opened()[0]).getLocalFile(), copy) << "one argument naming the copy";
    EXPECT_TRUE (copy.existsAsFile());
    EXPECT_EQ (folders.getBase().getNumberOfChildFiles (juce::File::findFilesAndDirectories), 1)
        << "nothing but the runtime folder was made";
}

// Of the four schemes only https is passed on; http, file and javascript addresses are dropped.
// The launcher is read straight after the calls with no pumping, so the request has to be handed
// over within the callback.
TEST_F (ManualDialogFixture, OnlyHttpsNewWindowRequestsLeaveTheWindow)
{
    auto dialog = makeDialog();
    auto& browser = browserOf (*dialog);
    for (const auto* address : { "https://example.invalid/trueform-eq/manual", "http://example.invalid/", "file:///etc/passwd", "javascript:alert(1)" })
        browser.onNewWindowRequest (address);
    EXPECT_EQ (launcher->opened(), juce::StringArray ("https://example.invalid/trueform-eq/manual"));
}

TEST_F (ManualDialogFixture, ALanguageChangeReTranslatesTheToolbarButLeavesThePage)
{
    auto dialog = makeDialog();
    ASSERT_TRUE (waitForAddresses (*dialog, 1));
    EXPECT_EQ (dialog->getCloseButton().getButtonText(), "Close");
    EXPECT_EQ (dialog->getSearchBox().getTextToShowWhenEmpty(), "Search manual...");

    auto& locale = LocaleManager::getInstance();
    ASSERT_TRUE (locale.loadEmbeddedLanguage ("de"));
    // The destructor runs on every way out from here, including an early return from a failed
    // ASSERT, so later tests don't inherit German or French. It is declared after the dialog and
    // so runs while the dialog still exists.
    struct BackToEnglish
    {
        ~BackToEnglish() { LocaleManager::getInstance().loadEmbeddedLanguage ("en"); }
    } restore;

    ASSERT_TRUE (pumpMessagesUntil ([&]
                                    { return dialog->getCloseButton().getButtonText() == juce::String::fromUTF8 ("Schlie\xc3\x9f"
                                                                                                                 "en"); }));
    EXPECT_EQ (dialog->getLanguageLabel().getText(), "Sprache:");
    EXPECT_EQ (dialog->getSearchBox().getTextToShowWhenEmpty(), "Handbuch durchsuchen...");
    EXPECT_EQ (dialog->getOpenInBrowserButton().getButtonText(), juce::String::fromUTF8 ("Im Browser \xc3\xb6"
                                                                                         "ffnen"));

    // From another thread the dialog only posts itself a message.
    ASSERT_TRUE (locale.loadEmbeddedLanguage ("fr"));
    // The join happens while no messages are being pumped, so localeChanged must return without
    // waiting for this thread, or the test would hang. The new texts are looked for only
    // afterwards, once messages run again.
    std::thread other ([&]
                       { dialog->localeChanged(); });
    other.join();
    ASSERT_TRUE (pumpMessagesUntil ([&]
                                    { return dialog->getSearchButton().getButtonText() == "Rechercher"; }));
    pumpMessagesFor (50);
    EXPECT_EQ (browserOf (*dialog).addresses.size(), 1) << "the page keeps its language";
}

// The windows delete themselves, so the test owns neither and watches them through SafePointers,
// which turn null when the component dies. The raw dialog pointer is valid only until its window
// closes and is not used after that.
TEST (UserManualWindowTest, OpensCentredWithinItsLimitsShowsTheLanguageAndDeletesItselfOnClose)
{
    ScopedDataRoot dataRoot;
    ScopedRecordingBrowsers browsers;
    ScopedManualTempFolders folders;
    LocaleManager::getInstance().loadEmbeddedLanguage ("en");

    juce::Component::SafePointer<UserManualWindow> window (showUserManual ("jp"));
    ASSERT_NE (window, nullptr);
    EXPECT_EQ (window->getName(), "Velmora Trueform EQ - User Manual");
    EXPECT_TRUE (window->isUsingNativeTitleBar());
    EXPECT_TRUE (window->isResizable());
    EXPECT_TRUE (window->isVisible());
    ASSERT_NE (window->getConstrainer(), nullptr);
    EXPECT_EQ (window->getConstrainer()->getMinimumWidth(), 800);
    EXPECT_EQ (window->getConstrainer()->getMaximumWidth(), 1400);
    EXPECT_EQ (window->getConstrainer()->getMinimumHeight(), 600);
    EXPECT_EQ (window->getConstrainer()->getMaximumHeight(), 1000);
    auto* dialog = window->getDialog();
    ASSERT_NE (dialog, nullptr);
    EXPECT_EQ (dialog->getCurrentLanguage(), "jp");
    EXPECT_EQ (dialog->getWidth(), 1000);
    EXPECT_EQ (dialog->getHeight(), 700);

    juce::Component::SafePointer<UserManualWindow> second (showUserManual ("en"));
    EXPECT_NE (second.getComponent(), window.getComponent()) << "every call opens a window";

    // The click is posted as a message, so the window disappears only after pumping. The second
    // window is closed by a direct call and must be gone when that call returns, with no pumping
    // in between.
    dialog->getCloseButton().triggerClick();
    pumpMessagesFor (50);
    EXPECT_EQ (window, nullptr) << "the dialog's close button closes its window";
    second->closeButtonPressed();
    EXPECT_EQ (second, nullptr);
}
