/*
 * Runs the update dialog's download from the button press to the opened file, against loopback
 * servers. A test scripts a server's answer, builds a dialog with makeDialog, presses download and
 * pumps messages until the dialog reports an end. It then compares the status line, the files in
 * the folder and what the recording launcher was asked to open. The dialog changes its state on
 * the message thread, so nothing moves on unless the test pumps messages or calls the timer
 * itself. The language and the task pools are shared by the whole process and are set up or shut
 * down around each test.
 */
#include "services/TaskDispatcherHolder.h"
#include "services/UpdateDialog.h"
#include "support/DownloadDoubles.h"
#include "support/LoopbackHttpServer.h"
#include "support/MessagePump.h"
#include "support/ScopedDataRoot.h"
#include "ui/locale/LocaleManager.h"

#include <gtest/gtest.h>

namespace
{
juce::String dialogDownloadText (const char* key) { return LocaleManager::getInstance().translate (key); }

// The body size is the base of the progress numbers below: a transfer cut at 100000 of 150000
// bytes stands at two thirds.
LoopbackHttpServer::Response dialogInstaller (const std::string& fileName)
{
    LoopbackHttpServer::Response response;
    response.body = std::string (150000, 'X');
    response.headers.push_back ({ "Content-Disposition", "attachment; filename=\"" + fileName + "\"" });
    return response;
}

/** An editor-sized parent, two servers (the version service's address and the file host), a
    download folder that does not exist yet and a launcher that only records. */
class UpdateDialogDownloadTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE (serverA.start());
        ASSERT_TRUE (serverB.start());
        // Expected texts are looked up in the current language and one is spelled out in English,
        // so a language left by another test would break them.
        ASSERT_TRUE (LocaleManager::getInstance().loadEmbeddedLanguage ("en"));
        editor.setSize (1000, 700);
    }

    void TearDown() override
    {
        dialog.reset();
        serverA.stop();
        serverB.stop();
        // A download outlives its dialog; the pool is shut down (and its job waited for) here,
        // not by the static destructors at exit, which would already have torn down the
        // network library's own state under the still-running job.
        TaskDispatcherHolder::instance().shutdownTaskDispatchers();
        // Messages of jobs whose dialog has gone find nothing to do.
        pumpMessagesFor (50);
    }

    // Builds the dialog under test and places it in the editor, replacing an earlier one. The
    // launcher is taken from the fixture at this moment, so a test that wants a fresh one must
    // swap it before the call.
    UpdateDialog& makeDialog (const juce::String& address, std::shared_ptr<InstallerVerifier> verifier)
    {
        VersionCheckService::VersionInfo info;
        info.currentVersion = "0.9.17";
        // Notes give the dialog its notes toggle, which a later test expects to be hidden during
        // the download.
        info.releaseNotes = "Notes.";
        info.windowsDownloadUrl = address;
        dialog = std::make_unique<UpdateDialog> (info, false);
        dialog->setDownloadEnvironment ({ folder, std::move (verifier), launcher });
        dialog->onDownloadFinished = [this]
        { ++closings; };
        editor.addAndMakeVisible (*dialog);
        dialog->updateBoundsInParent();
        return *dialog;
    }

    // Buttons are found by component ID, the status label by name. A missing button throws, which
    // fails the test at once instead of going on with a null pointer.
    juce::TextButton& button (const char* id)
    {
        for (auto* child : dialog->getChildren())
            if (child->getComponentID() == id)
                return dynamic_cast<juce::TextButton&> (*child);
        throw std::logic_error ("no such button");
    }

    juce::String status()
    {
        for (auto* child : dialog->getChildren())
            if (child->getName() == "status")
                return dynamic_cast<juce::Label&> (*child).getText();
        // A missing label looks the same as an empty one, so pressDownload would time out in both
        // cases.
        return {};
    }

    /** Presses download (a posted click) and waits until the dialog took it. */
    bool pressDownload()
    {
        // triggerClick only posts the click. The status line is empty until the dialog handles it,
        // so the first text in it shows that the download was taken. This works for one press per
        // dialog.
        button ("download").triggerClick();
        return pumpMessagesUntil ([this]
                                  { return status().isNotEmpty(); },
                                  2000);
    }

    /** Presses download and waits (bounded) for the outcome. */
    bool downloadAndWait()
    {
        // The press must be seen first: until the click is handled no download is running, and
        // waiting for that alone would succeed immediately.
        return pressDownload() && pumpMessagesUntil ([this]
                                                     { return !dialog->isDownloadRunning(); },
                                                     10000);
    }

    // Looks at files and folders directly inside the download folder, so leftovers of either kind
    // count. A folder that was never created gives an empty list.
    juce::Array<juce::File> savedFiles() const { return folder.findChildFiles (juce::File::findFilesAndDirectories, false); }

    juce::String addressOn (const LoopbackHttpServer& server, const char* path) const { return juce::String (server.baseUrl()) + path; }

    ScopedDataRoot root;
    // Built from root, so it has to stay declared after it.
    const juce::File folder = root.getFolder().getChildFile ("Downloads");
    LoopbackHttpServer serverA, serverB;
    std::shared_ptr<RecordingLauncher> launcher = std::make_shared<RecordingLauncher>();
    juce::Component editor;
    std::unique_ptr<UpdateDialog> dialog;
    int closings = 0;
};

TEST_F (UpdateDialogDownloadTest, ATrustedInstallerIsOpenedAsOneArgumentAndReportedComplete)
{
    // The name is the server's choice: whatever it holds must reach the opener as plain text.
    const std::string hostileName = "Setup $(touch pwned) `touch pwned2`.exe";
    // The first server only redirects. The saved name must come from the second server's
    // Content-Disposition header, since the address itself ends in "latest".
    serverA.answerAlways (LoopbackHttpServer::Response{ 302, { { "Location", serverB.baseUrl() + "files/latest" } } });
    serverB.answerAlways (dialogInstaller (hostileName));
    auto verifier = std::make_shared<FixedVerdictVerifier> (InstallerVerifier::Verdict::trusted);
    makeDialog (addressOn (serverA, "download/windows"), verifier);

    ASSERT_TRUE (downloadAndWait());
    const auto saved = folder.getChildFile (hostileName);
    ASSERT_TRUE (saved.existsAsFile());
    // Comparing whole lists also proves the number of calls: one check and one opening, both with
    // the full path of the saved file.
    EXPECT_EQ (verifier->checkedFiles(), juce::StringArray (saved.getFullPathName()));
    EXPECT_EQ (launcher->opened(), juce::StringArray (saved.getFullPathName()));
    EXPECT_EQ (savedFiles().size(), 1) << "no .part file and nothing else was made";

    EXPECT_EQ (status(), dialogDownloadText ("update_download_complete"));
    EXPECT_EQ (button ("download").getButtonText(), dialogDownloadText ("update_download_complete"));
    EXPECT_EQ (dialog->getProgress(), 1.0);
    // Both buttons stay disabled after the end, so nothing can be pressed in the pause before the
    // dialog closes itself.
    EXPECT_FALSE (button ("download").isEnabled());
    EXPECT_FALSE (button ("dismiss").isEnabled());

    ASSERT_TRUE (pumpMessagesUntil ([this]
                                    { return closings > 0; },
                                    3000));
    // Closing only takes the dialog out of its parent. The fixture still owns the object, which is
    // why it can be asked here.
    EXPECT_EQ (dialog->getParentComponent(), nullptr);
}

TEST_F (UpdateDialogDownloadTest, AnUntrustedInstallerStaysClosedInTheFolder)
{
    serverB.answerAlways (dialogInstaller ("setup.exe"));
    const auto address = addressOn (serverB, "files/setup.exe");
    // The real platform check is used here, and a body of 150000 letters X is no installer it
    // could accept. The transfer succeeds, yet the dialog must report a failure.
    makeDialog (address, InstallerVerifier::platform());

    ASSERT_TRUE (downloadAndWait());
    EXPECT_TRUE (folder.getChildFile ("setup.exe").existsAsFile());
    // The file stays closed; only the (https) address goes to the browser.
    EXPECT_EQ (launcher->opened(), juce::StringArray (address));
    EXPECT_EQ (status(), dialogDownloadText ("update_download_failed"));
    EXPECT_EQ (button ("download").getButtonText(), dialogDownloadText ("update_download_failed"));
}

TEST_F (UpdateDialogDownloadTest, OnFailureOnlyAnHttpsAddressGoesToTheBrowser)
{
    // Both servers stopped: their ports refuse connections.
    const auto port = serverA.port();
    serverA.stop();
    serverB.stop();

    struct RefusedCase
    {
        juce::String address;
        bool opened;
    };
    // Both addresses lead to the same closed port and fail alike. Only the scheme differs, so it
    // alone decides whether the browser gets the address.
    const RefusedCase cases[] = {
        { "http://127.0.0.1:" + juce::String (port) + "/setup.exe", false },
        { "https://127.0.0.1:" + juce::String (port) + "/setup.exe", true },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.address);
        // A fresh recorder for each case keeps the openings of one address out of the next
        // comparison.
        launcher = std::make_shared<RecordingLauncher>();
        makeDialog (c.address, std::make_shared<FixedVerdictVerifier> (InstallerVerifier::Verdict::trusted));
        ASSERT_TRUE (downloadAndWait());
        EXPECT_EQ (launcher->opened(), c.opened ? juce::StringArray (c.address) : juce::StringArray());
        EXPECT_EQ (status(), dialogDownloadText ("update_download_failed"));
        EXPECT_TRUE (savedFiles().isEmpty());
    }
}

TEST_F (UpdateDialogDownloadTest, AFailedTransferOpensOnlyTheAddressAndLeavesNoPartFile)
{
    auto cutShort = dialogInstaller ("setup.exe");
    // The connection ends after 40000 of 150000 bytes. The verifier would accept the file, so it
    // is the broken transfer that must keep it from being opened.
    cutShort.truncateBodyAt = 40000;
    serverB.answerAlways (cutShort);
    const auto address = addressOn (serverB, "files/setup.exe");
    makeDialog (address, std::make_shared<FixedVerdictVerifier> (InstallerVerifier::Verdict::trusted));

    ASSERT_TRUE (downloadAndWait());
    EXPECT_EQ (status(), dialogDownloadText ("update_download_failed"));
    EXPECT_EQ (launcher->opened(), juce::StringArray (address)) << "the address, never the partial file";
    EXPECT_TRUE (savedFiles().isEmpty());
}

TEST_F (UpdateDialogDownloadTest, TheStatusTimerShowsTheNewestProgressWithoutMessagesFromTheDownload)
{
    // Two thirds of the body arrive, then the connection drops.
    auto cutShort = dialogInstaller ("setup.exe");
    cutShort.truncateBodyAt = 100000;
    serverB.answerAlways (cutShort);
    makeDialog (addressOn (serverB, "files/setup.exe"), nullptr);
    ASSERT_TRUE (pressDownload());

    // No message is handled here: the timer alone must find how far the download got.
    const auto deadline = juce::Time::getMillisecondCounter() + 10000;
    while (dialog->getProgress() < 0.6 && juce::Time::getMillisecondCounter() < deadline)
    {
        juce::Thread::sleep (5);
        // Called by hand because no messages are pumped in this loop, so the real timer cannot
        // fire.
        dialog->timerCallback();
    }
    EXPECT_DOUBLE_EQ (dialog->getProgress(), 100000.0 / 150000.0);
    // 100000 / 150000 is 0.666..., and the percentage is cut, not rounded, so the line reads 66
    // and not 67.
    EXPECT_EQ (status(), dialogDownloadText ("update_downloading") + " 66%");

    ASSERT_TRUE (pumpMessagesUntil ([this]
                                    { return !dialog->isDownloadRunning(); },
                                    10000));
    EXPECT_EQ (status(), dialogDownloadText ("update_download_failed"));
}

TEST_F (UpdateDialogDownloadTest, ADialogDeletedMidDownloadLeavesTheFileAndOpensNothing)
{
    auto slow = dialogInstaller ("setup.exe");
    // The answer is held back for 300 ms, which leaves time to delete the dialog while the request
    // is open.
    slow.delayMs = 300;
    serverB.answerAlways (slow);
    makeDialog (addressOn (serverB, "files/setup.exe"), std::make_shared<FixedVerdictVerifier> (InstallerVerifier::Verdict::trusted));

    ASSERT_TRUE (pressDownload());
    // Waits until the server has the request. Deleting the dialog earlier could hit a download
    // that had not begun.
    ASSERT_TRUE (serverB.waitForRequests (1, 5000));
    dialog.reset();

    const auto saved = folder.getChildFile ("setup.exe");
    ASSERT_TRUE (pumpMessagesUntil ([&]
                                    { return saved.existsAsFile(); },
                                    5000));
    // Gives a late outcome message the chance to arrive, so that the two checks below would notice
    // an opening or a closing.
    pumpMessagesFor (200);
    EXPECT_TRUE (launcher->opened().isEmpty());
    EXPECT_EQ (closings, 0);
}

TEST_F (UpdateDialogDownloadTest, TheStatusLineShowsWholePercentsAndFollowsTheLanguage)
{
    LoopbackHttpServer::Response silent;
    // A server that never answers keeps the download running with no progress of its own, so the
    // values set by hand below are not overwritten.
    silent.action = LoopbackHttpServer::Response::Action::neverAnswer;
    serverB.answerAlways (silent);
    makeDialog (addressOn (serverB, "files/setup.exe"), nullptr);

    ASSERT_TRUE (pressDownload());
    EXPECT_TRUE (dialog->isDownloadRunning());
    EXPECT_EQ (dialog->getProgress(), 0.0);
    // The status timer may already have run while the press was pumped: nothing has arrived
    // from the silent server, so the line reads the bare label or its 0%.
    const auto downloading = dialogDownloadText ("update_downloading");
    EXPECT_TRUE (status() == downloading || status() == downloading + " 0%") << status();
    EXPECT_FALSE (button ("download").isEnabled());
    EXPECT_FALSE (button ("dismiss").isEnabled());
    for (auto* child : dialog->getChildren())
    {
        if (dynamic_cast<UpdateDialog::AccordionToggle*> (child) != nullptr)
            EXPECT_FALSE (child->isVisible()) << "the notes toggle hides while downloading";
        if (dynamic_cast<juce::ProgressBar*> (child) != nullptr)
            EXPECT_TRUE (child->isVisible());
    }

    struct PercentCase
    {
        double progress;
        const char* suffix;
    };
    // 0.999 must read 99%, since 100% would claim an end not yet reached. A negative progress
    // shows the label with no number, while 0.0 does show one.
    const PercentCase cases[] = { { 0.42, " 42%" }, { 0.999, " 99%" }, { -1.0, "" }, { 0.0, " 0%" } };
    for (const auto& c : cases)
    {
        dialog->setDownloadProgress (c.progress);
        dialog->timerCallback();
        EXPECT_EQ (status(), dialogDownloadText ("update_downloading") + c.suffix) << c.progress;
    }
    dialog->setDownloadProgress (0.42);
    dialog->timerCallback();
    // Spelled out, because the checks above compare two lookups of the same key and would agree
    // even on a wrong text.
    EXPECT_EQ (status(), "DOWNLOADING 42%");

    // The language changes mid-download: the button reads "download" in the new language, the
    // status line keeps its number.
    dialog->setDownloadProgress (0.42);
    // Puts the language back even when an ASSERT leaves the test early, as the locale manager is
    // shared by the whole process.
    struct BackToEnglish
    {
        ~BackToEnglish() { LocaleManager::getInstance().loadEmbeddedLanguage ("en"); }
    } backToEnglish;
    ASSERT_TRUE (LocaleManager::getInstance().loadEmbeddedLanguage ("de"));
    // The texts change through messages, so the new language shows up only after some pumping.
    ASSERT_TRUE (pumpMessagesUntil ([this]
                                    { return button ("download").getButtonText() == dialogDownloadText ("update_download_button"); },
                                    1000));
    EXPECT_TRUE (pumpMessagesUntil ([this]
                                    { return status() == dialogDownloadText ("update_downloading") + " 42%"; },
                                    1000));
    // Confirms with a literal that the German texts were really loaded; the waits above would also
    // pass if lookups had stayed English.
    EXPECT_EQ (dialogDownloadText ("update_download_button"), juce::String ("HERUNTERLADEN"));
    EXPECT_TRUE (dialog->isDownloadRunning());
}

} // namespace
