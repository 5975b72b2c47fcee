/*
 * Tests the account panel by itself, with no editor or processor around it: where its rows land at
 * several sizes, which rows and buttons a set of addresses leaves in use, what clicks and demo
 * targets trigger, and when its texts follow the language. Posted clicks and language changes take
 * effect through the message loop, so the tests pump messages before checking them, while direct
 * onClick calls act at once. The language lives in the shared LocaleManager, so tests that change
 * it start from English and put it back at the end.
 */
#include "ui/editor/FreeAccountPanelComponent.h"
#include "support/MessagePump.h"
#include "ui/locale/LocaleManager.h"
#include "ui/locale/TargetRegistry.h"

#include <gtest/gtest.h>

namespace
{
// Stands in for the system launcher: it keeps each target in call order and reports success, so a
// click opens nothing on the machine running the test.
struct RecordingAccountLauncher : SystemLauncher
{
    bool open (const juce::String& target) override
    {
        opened.add (target);
        return true;
    }
    juce::StringArray opened;
};

// The fields go by position: e-mail, community, website, service. The case table further down
// relies on the same order.
const FreeAccountPanelComponent::Addresses allAddresses { "contact@example.invalid", "https://chat.example.invalid/invite", "https://www.example.invalid/", "https://api.example.invalid/" };
} // namespace

TEST (FreeAccountPanelComponent, DefaultSizeLaysOutTheRowsAndTheFooterFromTheBottom)
{
    FreeAccountPanelComponent panel (nullptr, false);
    panel.setAddresses (allAddresses);
    // No setSize call comes first, so this is the size the panel gives itself; the positions below
    // are worked out from it.
    ASSERT_EQ (panel.getBounds(), juce::Rectangle<int> (0, 0, 480, 500));

    // The margin is 14 px, so the button starts at 480 - 14 - 30 = 436. The title spans the full
    // inner width, 480 - 28 = 452, and so reaches under the button.
    EXPECT_EQ (panel.getCloseButton()->getBounds(), juce::Rectangle<int> (436, 14, 30, 30));
    EXPECT_EQ (panel.getTitle().getBounds(), juce::Rectangle<int> (14, 14, 452, 28));
    EXPECT_EQ (panel.getContactHeading().getBounds(), juce::Rectangle<int> (14, 150, 452, 22));
    // With both links shown they share one row: 222 + 8 px gap + 222 = 452, which puts the second
    // at 14 + 222 + 8 = 244.
    EXPECT_EQ (panel.getEmailLink().getBounds(), juce::Rectangle<int> (14, 180, 222, 22));
    EXPECT_EQ (panel.getCommunityLink().getBounds(), juce::Rectangle<int> (244, 180, 222, 22));
    EXPECT_EQ (panel.getWebsiteLink().getBounds(), juce::Rectangle<int> (14, 206, 452, 22));
    EXPECT_EQ (panel.getSoftwareHeading().getBounds(), juce::Rectangle<int> (14, 256, 220, 30));
    EXPECT_EQ (panel.getCheckForUpdatesButton()->getBounds(), juce::Rectangle<int> (234, 256, 180, 30));

    // The four lines stack without gaps, 15 + 15 + 18 + 18 = 66 px, from 404 down to 470.
    const std::pair<juce::Label*, juce::Rectangle<int>> footer[] = {
        { &panel.getVersionLine(), { 14, 404, 452, 15 } },
        { &panel.getRightsNotice(), { 14, 419, 452, 15 } },
        { &panel.getTrademarkLine1(), { 14, 434, 452, 18 } },
        { &panel.getTrademarkLine2(), { 14, 452, 452, 18 } },
    };
    for (const auto& [label, bounds] : footer)
        EXPECT_EQ (label->getBounds(), bounds) << label->getText();

    EXPECT_EQ (panel.getVersionLine().getText(), "Version 0.9.16");
    EXPECT_EQ (panel.getCommunityLink().getButtonText(), "Velmora Discord Server");
    EXPECT_EQ (panel.getTrademarkLine2().getText(), "ASIO is a trademark of Steinberg Media Technologies GmbH, Registered in Europe and other countries.");
    // Compared through the locale because this test sets no language of its own.
    EXPECT_EQ (panel.getRightsNotice().getText(), LocaleManager::getInstance().translate ("copyright_notice"));
}

TEST (FreeAccountPanelComponent, NarrowAndShortPanelsShrinkEveryRowToNothing)
{
    FreeAccountPanelComponent panel (nullptr, false);
    // Each width is below the two 14 px margins together (28), so the inner width must clamp to 0
    // and not turn negative: 27 - 28 would give -1. The close button keeps its fixed 30 px.
    for (const auto width : { 0, 10, 27 })
    {
        SCOPED_TRACE (width);
        panel.setSize (width, 500);
        for (juce::Component* child : std::initializer_list<juce::Component*>{ &panel.getTitle(), &panel.getEmailLink(), &panel.getCommunityLink(), &panel.getWebsiteLink(), &panel.getSoftwareHeading(), panel.getCheckForUpdatesButton(), &panel.getVersionLine(), &panel.getTrademarkLine2() })
            EXPECT_EQ (child->getWidth(), 0);
        EXPECT_EQ (panel.getCloseButton()->getWidth(), 30);
    }

    // A short panel: rows below the inner area get no height; the footer keeps ending 14 px above
    // the bottom and loses its upper lines first.
    panel.setSize (480, 100);
    // The inner area now ends at 100 - 14 = 86. The heading's usual place at 150 lies below that,
    // while the title, from 14 to 42, still fits.
    EXPECT_EQ (panel.getContactHeading().getHeight(), 0);
    EXPECT_EQ (panel.getTitle().getHeight(), 28);
    // The 66 px footer cannot start above the top margin, so it runs from 14 to 14 + 66 = 80.
    EXPECT_EQ (panel.getVersionLine().getBounds().getY(), 14);
    EXPECT_EQ (panel.getTrademarkLine2().getBounds().getBottom(), 80);
    panel.setSize (480, 40);
    // Only 40 - 28 = 12 px remain inside. The version line takes them, 12 of its usual 15, and
    // leaves the rights notice none.
    EXPECT_EQ (panel.getVersionLine().getBounds(), juce::Rectangle<int> (14, 14, 452, 12));
    EXPECT_EQ (panel.getRightsNotice().getHeight(), 0);
}

TEST (FreeAccountPanelComponent, ButtonsRunTheirCallbacksAndDoNothingWithoutThem)
{
    auto panel = std::make_unique<FreeAccountPanelComponent> (nullptr, false);
    TargetRegistry registry;
    panel->registerDemoTargets (registry);
    // The panel itself, its close button and its update button.
    ASSERT_EQ (registry.size(), 3u);
    EXPECT_EQ (registry.findTarget ("panel.account")->kind, "panel");

    // Empty callbacks: clicks and tour actions are harmless.
    panel->getCheckForUpdatesButton()->onClick();
    panel->getCloseButton()->onClick();
    registry.findTarget ("button.account.close")->activate();

    int checks = 0, closes = 0;
    panel->onCheckForUpdates = [&checks]
    { ++checks; };
    panel->onCloseRequested = [&closes]
    { ++closes; };
    panel->getCheckForUpdatesButton()->onClick();
    registry.findTarget ("button.account.checkForUpdates")->activate();
    panel->getCloseButton()->onClick();
    // One from the button's onClick and one from the demo target: both routes must end in the same
    // callback.
    EXPECT_EQ (checks, 2);
    EXPECT_EQ (closes, 1);

    // The action is copied out so it can be called after the panel is destroyed. The counter
    // outlives the panel, so a call that still reached the callback would show as 2.
    const auto close = registry.findTarget ("button.account.close")->activate;
    panel.reset();
    close();
    EXPECT_EQ (closes, 1);
}

TEST (FreeAccountPanelComponent, LinksOpenTheirAddressAsOneArgumentAndEmptyOnesNothing)
{
    FreeAccountPanelComponent panel (nullptr, false);
    auto recorder = std::make_shared<RecordingAccountLauncher>();
    panel.launcher = recorder;

    // The space, the dollar sign and the brackets must reach the launcher unchanged, as one string
    // that is neither split nor escaped.
    FreeAccountPanelComponent::LauncherLink link ("site", "https://example.invalid/a b$(touch x)", panel);
    link.triggerClick();
    // triggerClick only posts the click, so nothing is recorded until the loop has run.
    ASSERT_TRUE (pumpMessagesUntil ([&recorder]
                                    { return recorder->opened.size() == 1; }));
    EXPECT_EQ (recorder->opened[0], "https://example.invalid/a b$(touch x)");

    FreeAccountPanelComponent::LauncherLink empty ("", "", panel);
    empty.triggerClick();
    // There is no event to wait for when nothing should happen, so the loop runs for a fixed time
    // and the count must stay at 1.
    pumpMessagesFor (30);
    EXPECT_EQ (recorder->opened.size(), 1);

    // The panel's own link takes its address from the build's settings, which may be empty.
    if (panel.getEmailLink().getTarget().isNotEmpty())
        EXPECT_TRUE (panel.getEmailLink().getTarget().startsWith ("mailto:"));
}

TEST (FreeAccountPanelComponent, EmptyAddressesHideTheirRowsAndNoServiceDisablesTheUpdateCheck)
{
    auto& locale = LocaleManager::getInstance();
    locale.setLanguage ("en");
    FreeAccountPanelComponent panel (nullptr, false);
    auto& update = *panel.getCheckForUpdatesButton();

    // Expected state for one set of addresses. The heading shows when at least one of the three
    // contact links does; the service address affects only the update button.
    struct Case
    {
        const char* name;
        FreeAccountPanelComponent::Addresses addresses;
        bool email, community, website, heading, service;
    };
    const Case cases[] = {
        { "none (this build)", {}, false, false, false, false, false },
        { "all", allAddresses, true, true, true, true, true },
        { "website only", { {}, {}, "https://www.example.invalid/", {} }, false, false, true, true, false },
        { "service only", { {}, {}, {}, "https://api.example.invalid/" }, false, false, false, false, true },
        { "community without e-mail", { {}, "https://chat.example.invalid/invite", {}, {} }, false, true, false, true, false },
    };
    // One panel goes through the cases in turn, so rows must also come back after being hidden
    // ("none" to "all") and disappear again ("all" to "website only").
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        panel.setAddresses (c.addresses);
        EXPECT_EQ (panel.getEmailLink().isVisible(), c.email);
        EXPECT_EQ (panel.getCommunityLink().isVisible(), c.community);
        EXPECT_EQ (panel.getWebsiteLink().isVisible(), c.website);
        EXPECT_EQ (panel.getContactHeading().isVisible(), c.heading);
        EXPECT_EQ (update.isEnabled(), c.service);
        EXPECT_EQ (update.getTooltip(), c.service ? juce::String() : locale.translate ("accountpanel_updates_unavailable"));
        EXPECT_TRUE (update.isVisible());
        // Without the e-mail link the community link moves from x = 244 to the row's start and
        // takes the full 452 px.
        if (c.community && !c.email)
            EXPECT_EQ (panel.getCommunityLink().getBounds(), juce::Rectangle<int> (14, 180, 452, 22)) << "the row starts with it";
    }

    // The build's own settings: whatever is empty is hidden.
    const auto settings = FreeAccountPanelComponent::Addresses::fromSettings();
    FreeAccountPanelComponent built (nullptr, false);
    EXPECT_EQ (built.getEmailLink().isVisible(), settings.contactEmail.isNotEmpty());
    EXPECT_EQ (built.getWebsiteLink().isVisible(), settings.website.isNotEmpty());
    EXPECT_EQ (built.getCheckForUpdatesButton()->isEnabled(), settings.service.isNotEmpty());

    // A disabled update button ignores a click; the tooltip follows the language.
    juce::Component parent;
    // The parent is needed for the language part below: a panel without one keeps its old texts.
    parent.addAndMakeVisible (panel);
    panel.setAddresses ({});
    int checks = 0;
    panel.onCheckForUpdates = [&checks]
    { ++checks; };
    // Unlike a direct onClick call, triggerClick goes through the button's own handling, which
    // checks that it is enabled.
    update.triggerClick();
    pumpMessagesFor (30);
    EXPECT_EQ (checks, 0);
    locale.setLanguage ("ru");
    ASSERT_TRUE (pumpMessagesUntil ([&]
                                    { return update.getTooltip() == locale.translate ("accountpanel_updates_unavailable"); }));
    // The wait above compares two lookups and would also pass if both were still English; this
    // shows that the text really changed.
    EXPECT_NE (update.getTooltip(), "Update checks are not available in this build.");
    locale.setLanguage ("en");
    ASSERT_TRUE (pumpMessagesUntil ([&]
                                    { return update.getTooltip() == "Update checks are not available in this build."; }));
}

TEST (FreeAccountPanelComponent, LanguageChangesApplyOnlyWhileThePanelHasAParent)
{
    auto& locale = LocaleManager::getInstance();
    // Run on its own, no language has been loaded yet: start from English so the orphan's
    // texts are real ones, not missing-key markers.
    locale.setLanguage ("en");
    juce::Component parent;
    FreeAccountPanelComponent panel (nullptr, false);
    // Never gets a parent, so it shows what a language change leaves alone.
    FreeAccountPanelComponent orphan (nullptr, false);
    parent.addAndMakeVisible (panel);

    locale.setLanguage ("de");
    ASSERT_TRUE (pumpMessagesUntil ([&]
                                    { return panel.getTitle().getText() == locale.translate ("accountpanel_title"); }));
    EXPECT_EQ (panel.getCheckForUpdatesButton()->getButtonText(), locale.translate ("accountpanel_check_for_updates"));
    EXPECT_EQ (panel.getRightsNotice().getText(), locale.translate ("copyright_notice"));
    // Gives a late update time to arrive, so the orphan's unchanged title is not just a matter of
    // checking too early.
    pumpMessagesFor (30);
    EXPECT_EQ (orphan.getTitle().getText(), "ACCOUNT") << "a panel without a parent keeps its texts";
    locale.setLanguage ("en");
    ASSERT_TRUE (pumpMessagesUntil ([&]
                                    { return panel.getTitle().getText() == "ACCOUNT"; }));
}
