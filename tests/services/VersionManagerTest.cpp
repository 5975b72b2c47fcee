/*
 * Drives a VersionManager against a loopback server and watches which callbacks, notes and dialogs
 * result. Checks run in the background and their results arrive through the message loop, so the
 * tests start a check, pump messages until an effect appears, and then inspect the manager and the
 * children of the parent component. The last two tests leave the manager aside and cover how
 * TaskDispatcher cancels a request that is still waiting.
 */
#include "services/VersionManager.h"
#include "services/ServiceRequest.h"
#include "services/TaskDispatcher.h"
#include "support/LoopbackHttpServer.h"
#include "support/MessagePump.h"
#include "ui/locale/LocaleManager.h"

#include <gtest/gtest.h>

namespace
{
// Looks at direct children only and returns the first match or null. The note is found by name
// because the manager does not expose it through currentDialog.
juce::Component* findNamedChild (juce::Component& parent, const juce::String& name)
{
    for (auto* child : parent.getChildren())
        if (child->getName() == name)
            return child;
    return nullptr;
}

// The delay keeps a check pending long enough for a test to act in the meantime.
LoopbackHttpServer::Response versionServiceAnswer (const std::string& version, int delayMs = 0)
{
    LoopbackHttpServer::Response response;
    response.body = R"({"current_version":")" + version + R"("})";
    response.delayMs = delayMs;
    return response;
}

class VersionManagerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE (server.start());
        // The expected dialog bounds below follow from the parent's 400 x 220. It sits inside a
        // window because the manager shows no dialog in a component that has no parent itself.
        window.setSize (1000, 700);
        parent.setSize (400, 220);
        window.addAndMakeVisible (parent);
        manager = std::make_unique<VersionManager>();
        // Must come before any check, so that requests go to the loopback server.
        manager->setServiceBaseUrl (server.baseUrl());
    }

    void TearDown() override
    {
        // The manager goes first, while the parent and the server still exist, so nothing it owns
        // outlives them.
        manager.reset();
        // Let posted results and self-deleting notes finish before the parent goes.
        pumpMessagesFor (50);
        for (auto* child : parent.getChildren())
            child->setVisible (false);
        server.stop();
    }

    juce::Component* noUpdateDialog() { return findNamedChild (parent, "NoUpdateDialog"); }

    LoopbackHttpServer server;
    juce::Component window, parent;
    std::unique_ptr<VersionManager> manager;
};

TEST_F (VersionManagerTest, ManualCheckWithoutUpdateShowsTheNoteThatClosesOnOk)
{
    server.answerAlways (versionServiceAnswer ("0.9.16"));
    manager->checkForUpdatesManually (&parent);
    // Set at once by the call and cleared when the note is shown.
    EXPECT_TRUE (manager->userInitiated);

    ASSERT_TRUE (pumpMessagesUntil ([this]
                                    { return noUpdateDialog() != nullptr; }));
    auto* dialog = noUpdateDialog();
    // The parent's area inset by 16 on each side: 400 - 32 = 368 and 220 - 32 = 188.
    EXPECT_EQ (dialog->getBounds(), juce::Rectangle<int> (16, 16, 368, 188));
    EXPECT_FALSE (manager->userInitiated);
    EXPECT_EQ (manager->currentDialog, nullptr);

    juce::StringArray texts;
    juce::TextButton* ok = nullptr;
    for (auto* child : dialog->getChildren())
    {
        if (auto* label = dynamic_cast<juce::Label*> (child))
            texts.add (label->getText());
        if (auto* button = dynamic_cast<juce::TextButton*> (child))
            ok = button;
    }
    EXPECT_TRUE (texts.contains (LocaleManager::getInstance().translate ("update_no_update_title")));
    EXPECT_TRUE (texts.contains (LocaleManager::getInstance().translate ("update_no_update_message") + "\n0.9.16"));
    ASSERT_NE (ok, nullptr);
    EXPECT_EQ (ok->getButtonText(), "OK");

    // JUCE delivers a triggered click through a posted message, so the note cannot be gone yet
    // when this returns.
    ok->triggerClick();
    EXPECT_TRUE (pumpMessagesUntil ([this]
                                    { return noUpdateDialog() == nullptr; },
                                    1000));
}

// Answers with 0.9.15, which is older than the running version and must count as no update, just
// like an equal one.
TEST_F (VersionManagerTest, TheNoteClosesItselfAfterThreeSeconds)
{
    server.answerAlways (versionServiceAnswer ("0.9.15"));
    manager->checkForUpdatesManually (&parent);
    ASSERT_TRUE (pumpMessagesUntil ([this]
                                    { return noUpdateDialog() != nullptr; }));

    // Still there after one second, gone within four more. The wide margins around the three
    // seconds keep slow machines from failing the test.
    pumpMessagesFor (1000);
    EXPECT_NE (noUpdateDialog(), nullptr);
    EXPECT_TRUE (pumpMessagesUntil ([this]
                                    { return noUpdateDialog() == nullptr; },
                                    4000));
}

TEST_F (VersionManagerTest, AutomaticCheckWithoutUpdateShowsNothingAndKeepsChecking)
{
    server.answerAlways (versionServiceAnswer ("0.9.16"));
    bool noUpdateHeard = false;
    manager->onNoUpdate = [&]
    { noUpdateHeard = true; };

    manager->startAutomaticChecks (&parent);
    EXPECT_TRUE (manager->isTimerRunning());
    EXPECT_EQ (manager->getTimerInterval(), VersionManager::checkIntervalMs);
    ASSERT_TRUE (pumpMessagesUntil ([&]
                                    { return noUpdateHeard; }));
    // Gives a note posted after the callback time to appear; without this the check for no
    // children could pass too early.
    pumpMessagesFor (50);
    EXPECT_EQ (parent.getNumChildComponents(), 0);
}

// A failure opens no window even when the user asked for the check. The flag is cleared on the
// no-update path, not here, so it is still set afterwards.
TEST_F (VersionManagerTest, FailedCheckReachesOnlyOnErrorAndKeepsTheFlag)
{
    LoopbackHttpServer::Response notFound;
    notFound.status = 404;
    server.answerAlways (notFound);

    juce::String heard;
    manager->onError = [&] (const juce::String& text)
    { heard = text; };
    manager->checkForUpdatesManually (&parent);

    ASSERT_TRUE (pumpMessagesUntil ([&]
                                    { return heard.isNotEmpty(); }));
    EXPECT_EQ (heard, LocaleManager::getInstance().translate ("version_check_service_error") + "404");
    EXPECT_TRUE (manager->userInitiated);
    pumpMessagesFor (50);
    EXPECT_EQ (parent.getNumChildComponents(), 0);
}

TEST_F (VersionManagerTest, NewerVersionShowsTheUpdateDialogAtTheLowerLeftAndANewOneReplacesIt)
{
    server.answerAlways (versionServiceAnswer ("0.10.0"));
    juce::String offered;
    int offers = 0;
    manager->onUpdateAvailable = [&] (const VersionCheckService::VersionInfo& info)
    {
        offered = info.currentVersion;
        ++offers;
    };

    manager->startAutomaticChecks (&parent);
    ASSERT_TRUE (pumpMessagesUntil ([this]
                                    { return manager->currentDialog != nullptr; }));
    EXPECT_EQ (offered, "0.10.0");
    auto* first = manager->currentDialog.get();
    EXPECT_EQ (first->getParentComponent(), &parent);
    // The dialog leaves 24 pixels on the left, right and top and 40 below: 400 - 48 = 352 and 220
    // - 24 - 40 = 156.
    EXPECT_EQ (first->getBounds(), juce::Rectangle<int> (24, 24, 352, 156));

    // The first dialog is still open here. The second result replaces it, so the pointer taken
    // above must not be used from here on.
    manager->checkForUpdatesManually (&parent);
    ASSERT_TRUE (pumpMessagesUntil ([&]
                                    { return offers == 2; }));
    ASSERT_NE (manager->currentDialog, nullptr);
    EXPECT_EQ (parent.getNumChildComponents(), 1);

    // Its closing callbacks delete it through the manager.
    manager->currentDialog->onDismiss();
    EXPECT_EQ (manager->currentDialog, nullptr);
    EXPECT_EQ (parent.getNumChildComponents(), 0);
}

// The component passed in has no parent of its own. The callback still reports the offer, and only
// the dialog is left out.
TEST_F (VersionManagerTest, NoDialogWithoutAParentInsideAParent)
{
    server.answerAlways (versionServiceAnswer ("2.0"));
    juce::Component orphan;
    orphan.setSize (400, 220);
    bool offered = false;
    manager->onUpdateAvailable = [&] (const VersionCheckService::VersionInfo&)
    { offered = true; };

    manager->checkForUpdatesManually (&orphan);
    ASSERT_TRUE (pumpMessagesUntil ([&]
                                    { return offered; }));
    EXPECT_EQ (manager->currentDialog, nullptr);
    EXPECT_EQ (orphan.getNumChildComponents(), 0);
}

TEST_F (VersionManagerTest, ManagerDeletedWhileTheServiceDelaysDoesNothingAfterwards)
{
    server.answerAlways (versionServiceAnswer ("0.9.16", 300));
    manager->checkForUpdatesManually (&parent);
    // Deleting the manager before the request has arrived would test a check that never got going.
    // From here the answer is still 300 ms away.
    ASSERT_TRUE (server.waitForRequests (1, 5000));

    manager.reset();
    // Longer than the 300 ms delay, so the late answer has had its chance to reach the deleted
    // manager's parent.
    pumpMessagesFor (800);
    EXPECT_EQ (parent.getNumChildComponents(), 0);
}

TEST (ServiceRequestShutdown, ShuttingThePoolDownCancelsAStalledRequest)
{
    LoopbackHttpServer server;
    ASSERT_TRUE (server.start());
    LoopbackHttpServer::Response silent;
    silent.action = LoopbackHttpServer::Response::Action::neverAnswer;
    server.answerAlways (silent);

    // The task writes to these by reference, so they are declared outside the dispatcher's scope.
    // Each starts at the opposite of its expected value, so a task that never ran cannot pass.
    std::atomic<bool> finished{ false }, opened{ true }, cancelled{ false };
    {
        TaskDispatcher dispatcher ("Test", 1);
        const juce::URL url (juce::String (server.baseUrl()) + "stall/");
        dispatcher.queueTask ([&, url]
                              {
                                  ServiceRequest request (url, { "Accept: */*", 30000, 0, {} });
                                  opened = request.open();
                                  cancelled = request.wasCancelled();
                                  finished = true; });

        // Shutdown must meet a request that is already waiting for its answer, not a task still in
        // the queue.
        ASSERT_TRUE (server.waitForRequests (1, 5000));
        dispatcher.shutdown();
        // Checked straight after shutdown without any waiting, so shutdown has to return only once
        // the cancelled task has ended.
        EXPECT_TRUE (finished.load());
        EXPECT_TRUE (cancelled.load());
        EXPECT_FALSE (opened.load());
    }
    server.stop();
}

// Zero stands for "not registered", and handing it back to unregisterCancellation is allowed.
// Neither call may run the callback.
TEST (ServiceRequestShutdown, CancellationsOutsideATaskAreNotRegistered)
{
    bool called = false;
    EXPECT_EQ (TaskDispatcher::registerCancellation ([&]
                                                     { called = true; }),
               0);
    TaskDispatcher::unregisterCancellation (0);
    EXPECT_FALSE (called);
}

} // namespace
