// The error and notification dialogs: where they sit in parents of every size, where their
// buttons and texts go, how closing hands the owner its callback, and the notification's
// relabelling after a language change.

#include "support/MessagePump.h"
#include "ui/editor/CustomErrorDialog.h"
#include "ui/editor/CustomNotificationDialog.h"
#include "ui/editor/DialogCard.h"
#include "ui/locale/LocaleManager.h"
#include "ui/widgets/FittedText.h"

#include <gtest/gtest.h>

namespace
{
// The show functions hand ownership to the caller, so each test declares this parent before its
// dialogs; they are then destroyed first, while the parent still exists.
struct DialogParentFixture
{
    explicit DialogParentFixture (int w, int h) { parent.setSize (w, h); }
    juce::Component parent;
};

/** Restores English after a test that switched the language. */
struct DialogEnglishAfterwards
{
    // Runs even when an ASSERT leaves the test early. The pump gives messages posted by the switch
    // time to arrive here instead of in the next test.
    ~DialogEnglishAfterwards()
    {
        LocaleManager::getInstance().setLanguage ("en");
        pumpMessagesFor (20);
    }
};
} // namespace

TEST (CustomDialogTest, DialogsSizeAndCentreThemselvesInTheirParent)
{
    struct Case
    {
        int parentW, parentH;
        juce::Rectangle<int> error, notification;
    };
    // The error card is the parent less 20, held between 280 x 180 and 400 x 250; the notification
    // is the parent less 32, at most 400 x 200 and not below zero. Both are centred, so a 250 x
    // 150 parent puts the error card at (250 - 280) / 2 = -15, and a 20 x 20 parent leaves an
    // empty notification at 20 / 2 = 10.
    const Case cases[] = {
        { 300, 200, { 10, 10, 280, 180 }, { 16, 16, 268, 168 } },
        { 250, 150, { -15, -15, 280, 180 }, { 16, 16, 218, 118 } }, // the error card reaches past the edges
        { 1000, 800, { 300, 275, 400, 250 }, { 300, 300, 400, 200 } },
        { 20, 20, { -130, -80, 280, 180 }, { 10, 10, 0, 0 } },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (juce::String (c.parentW) + " x " + juce::String (c.parentH));
        DialogParentFixture fixture (c.parentW, c.parentH);

        auto error = showCustomErrorDialog (&fixture.parent, "Title", "Message", {});
        ASSERT_NE (error, nullptr);
        EXPECT_EQ (error->getBounds(), c.error);
        EXPECT_EQ (error->getParentComponent(), &fixture.parent);
        EXPECT_TRUE (error->isVisible());

        auto notification = showCustomNotificationDialog (&fixture.parent, "Title", "Message", {});
        ASSERT_NE (notification, nullptr);
        EXPECT_EQ (notification->getBounds(), c.notification);
        // The error dialog is still in the parent here. JUCE paints the last child on top, so this
        // index shows that the newer dialog covers the older one.
        EXPECT_EQ (fixture.parent.getChildComponent (fixture.parent.getNumChildComponents() - 1), notification.get());
    }
}

TEST (CustomDialogTest, ButtonsMessageAndTypeFollowTheCardSize)
{
    // The error button takes three quarters of the card's width and starts 60 above its bottom:
    // 0.75 * 280 = 210, x = (280 - 210) / 2 = 35, y = 180 - 60 = 120. The notification button
    // keeps a width of 120 and starts 70 above the bottom.
    EXPECT_EQ (DialogCard::errorOkBounds (400, 250), juce::Rectangle<int> (50, 190, 300, 40));
    EXPECT_EQ (DialogCard::errorOkBounds (280, 180), juce::Rectangle<int> (35, 120, 210, 40));
    EXPECT_EQ (DialogCard::notificationOkBounds (400, 200), juce::Rectangle<int> (140, 130, 120, 40));
    EXPECT_EQ (DialogCard::notificationContentArea (400, 200), juce::Rectangle<int> (20, 20, 360, 160));
    // The 130 equals the top of the notification button two lines up: the box ends at 68 + 50 =
    // 118, which leaves 12 between message and button.
    EXPECT_EQ (DialogCard::notificationMessageBox (400, 130), juce::Rectangle<int> (30, 68, 340, 50));

    // The dialogs lay their buttons out with the same numbers.
    CustomErrorDialog error ("T", "M");
    // No size was set yet, so this also pins the size a new dialog gives itself, 400 x 250.
    EXPECT_EQ (error.getOkButton().getBounds(), juce::Rectangle<int> (50, 190, 300, 40));
    error.setSize (280, 180);
    EXPECT_EQ (error.getOkButton().getBounds(), juce::Rectangle<int> (35, 120, 210, 40));
    CustomNotificationDialog notification ("T", "M");
    EXPECT_EQ (notification.getOkButton().getBounds(), juce::Rectangle<int> (140, 130, 120, 40));
    EXPECT_EQ (notification.getContentArea(), juce::Rectangle<int> (20, 20, 360, 160));

    struct TypeCase
    {
        int width;
        float errorTitle, errorMessage, noticeTitle, noticeMessage;
        int inset;
    };
    // The two widths sit on either side of the step: 379 still gets the small type and the inset
    // of 14, 380 the large type and 20.
    const TypeCase types[] = { { 379, 18.0f, 13.0f, 17.0f, 13.0f, 14 }, { 380, 24.0f, 16.0f, 22.0f, 16.0f, 20 } };
    for (const auto& t : types)
    {
        SCOPED_TRACE (t.width);
        const auto e = DialogCard::errorType (t.width);
        const auto n = DialogCard::notificationType (t.width);
        EXPECT_EQ (e.title, t.errorTitle);
        EXPECT_EQ (e.message, t.errorMessage);
        EXPECT_EQ (n.title, t.noticeTitle);
        EXPECT_EQ (n.message, t.noticeMessage);
        EXPECT_EQ (e.titleInset, t.inset);
        EXPECT_EQ (n.titleInset, t.inset);
    }
}

TEST (CustomDialogTest, OkHidesAtOnceAndTheCallbackRunsLaterAndMayDeleteTheDialog)
{
    DialogParentFixture fixture (600, 400);

    // Declared before the dialog is made because the callback captures this owner by reference and
    // empties it. That would destroy the dialog under its own button's click if the callback ran
    // inside the close, so it has to come in a later message.
    std::unique_ptr<CustomErrorDialog> error;
    int errorCalls = 0;
    error = showCustomErrorDialog (&fixture.parent, "T", "M", [&]
                                   {
        ++errorCalls;
        error.reset(); });
    std::unique_ptr<CustomNotificationDialog> notification;
    int noticeCalls = 0;
    notification = showCustomNotificationDialog (&fixture.parent, "T", "M", [&]
                                                 {
        ++noticeCalls;
        notification.reset(); });

    // In JUCE triggerClick posts the click instead of running it, so nothing closes until messages
    // are pumped.
    error->getOkButton().triggerClick();
    notification->getOkButton().triggerClick();
    ASSERT_TRUE (pumpMessagesUntil ([&]
                                    { return error == nullptr && notification == nullptr; }));
    EXPECT_EQ (errorCalls, 1);
    EXPECT_EQ (noticeCalls, 1);
    EXPECT_EQ (fixture.parent.getNumChildComponents(), 0);

    // Closing takes the dialog out of its parent before the callback has run; the callback runs
    // even when the owner has deleted the dialog in between.
    int late = 0;
    auto second = showCustomErrorDialog (&fixture.parent, "T", "M", [&]
                                         { ++late; });
    // Calling the close handler directly skips the posted click, so the state between closing and
    // the callback can be checked before any message runs.
    second->onClose();
    EXPECT_EQ (second->getParentComponent(), nullptr);
    EXPECT_EQ (late, 0);
    second.reset();
    ASSERT_TRUE (pumpMessagesUntil ([&]
                                    { return late == 1; }));

    // Without a callback a close only removes the dialog.
    auto quiet = showCustomErrorDialog (&fixture.parent, "T", "M", {});
    quiet->onClose();
    EXPECT_EQ (quiet->getParentComponent(), nullptr);
    // Calling an empty std::function throws, so the pump gives a wrongly posted callback the
    // chance to show itself.
    pumpMessagesFor (20);
}

TEST (CustomDialogTest, WithoutAParentNothingIsShownAndTheCallbackNeverRuns)
{
    int calls = 0;
    EXPECT_EQ (showCustomErrorDialog (nullptr, "T", "M", [&]
                                      { ++calls; }),
               nullptr);
    EXPECT_EQ (showCustomNotificationDialog (nullptr, "T", "M", [&]
                                             { ++calls; }),
               nullptr);
    // A callback that was posted rather than called would arrive here, so the count is read after
    // pumping.
    pumpMessagesFor (30);
    EXPECT_EQ (calls, 0);
}

TEST (CustomDialogTest, LanguageChangeRelabelsAnOpenNotificationOnlyOnceThePostedMessageRuns)
{
    // Declared first so that it is destroyed last: English returns after the dialogs below are
    // gone.
    DialogEnglishAfterwards english;
    LocaleManager::getInstance().setLanguage ("en");
    pumpMessagesFor (20);

    DialogParentFixture fixture (600, 400);
    auto open = showCustomNotificationDialog (&fixture.parent, "T", "M", {});
    auto closed = showCustomNotificationDialog (&fixture.parent, "T", "M", {});
    EXPECT_EQ (open->getOkButton().getButtonText(), "OK");
    // The dialog leaves its parent but stays alive through its owner, so its label can still be
    // read after the language change.
    fixture.parent.removeChildComponent (closed.get());

    ASSERT_TRUE (LocaleManager::getInstance().loadEmbeddedLanguage ("jp"));
    open->localeChanged();
    // The call itself only posts the relabelling, so the old text must still stand until messages
    // are pumped.
    EXPECT_EQ (open->getOkButton().getButtonText(), "OK");
    // The label is compared through CharPointer_UTF8 because juce::String's plain char constructor
    // expects ASCII.
    ASSERT_TRUE (pumpMessagesUntil ([&]
                                    { return open->getOkButton().getButtonText() == juce::String (juce::CharPointer_UTF8 ("\xe7\xa2\xba\xe8\xaa\x8d")); }));

    // A dialog already out of its parent keeps its label; the error dialog's "OK" never changes.
    EXPECT_EQ (closed->getOkButton().getButtonText(), "OK");
    auto error = showCustomErrorDialog (&fixture.parent, "T", "M", {});
    EXPECT_EQ (error->getOkButton().getButtonText(), "OK");

    // A message still queued for a deleted dialog does nothing.
    open->localeChanged();
    open.reset();
    pumpMessagesFor (20);
}

TEST (CustomDialogTest, NotificationOkLabelFitsItsButtonInEveryLanguage)
{
    DialogEnglishAfterwards english;
    for (const auto& language : LocaleManager::getAvailableLanguages())
    {
        SCOPED_TRACE (language);
        ASSERT_TRUE (LocaleManager::getInstance().loadEmbeddedLanguage (language));
        // 400 is the widest card and 218 the one a parent 250 wide gives (250 - 32). The language
        // is loaded before the dialog is built, so no posted relabelling is needed.
        for (const auto width : { 400, 280, 218 })
        {
            CustomNotificationDialog dialog ("T", "M");
            dialog.setSize (width, 160);
            EXPECT_FALSE (dialog.getOkButton().fitText().truncated) << width;
        }
    }
}
