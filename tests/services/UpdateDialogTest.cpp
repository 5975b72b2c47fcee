/*
 * Checks the update dialog's size, layout, closing and colours without running a download. Each
 * test builds dialogs from a prepared version info, most of them placed in a plain component that
 * plays the editor, and finds their parts by name, component ID or type. Geometry is compared as
 * exact rectangles, so a changed margin in the dialog needs the tables here changed with it.
 * Clicks, closings and theme changes arrive as messages, so those tests pump the queue before they
 * look. Language and theme are shared by the whole process; the theme test puts its seeds back.
 */
#include "services/UpdateDialog.h"
#include "support/MessagePump.h"
#include "ui/locale/LocaleManager.h"
#include "ui/theme/PaletteColours.h"
#include "ui/theme/ThemeManager.h"
#include "ui/widgets/ReadableColours.h"

#include <gtest/gtest.h>

namespace
{
VersionCheckService::VersionInfo updateDialogInfo (const juce::String& notes = "Sharper FIR design.\nFaster meters.", bool forced = false)
{
    VersionCheckService::VersionInfo info;
    info.currentVersion = "0.9.17";
    info.releaseDate = "2026-12-01";
    info.releaseNotes = notes;
    info.forceUpdate = forced;
    info.isValid = true;
    return info;
}

juce::String translated (const char* key) { return LocaleManager::getInstance().translate (key); }

// Searches direct children only and stops at the first whose name or ID matches. Null means either
// that there is no such child or that it is of another type. The notes label sits inside the
// viewport and is therefore not found this way.
template <typename Type = juce::Component>
Type* updateDialogChild (juce::Component& dialog, const juce::String& nameOrId)
{
    for (auto* child : dialog.getChildren())
        if (child->getName() == nameOrId || child->getComponentID() == nameOrId)
            return dynamic_cast<Type*> (child);
    return nullptr;
}

// Found by its type, so the lookup does not depend on a name or ID.
UpdateDialog::AccordionToggle* accordionOf (juce::Component& dialog)
{
    for (auto* child : dialog.getChildren())
        if (auto* toggle = dynamic_cast<UpdateDialog::AccordionToggle*> (child))
            return toggle;
    return nullptr;
}

juce::String labelText (juce::Component& dialog, const char* name)
{
    auto* label = updateDialogChild<juce::Label> (dialog, name);
    // The marker turns a missing label into a readable mismatch instead of a crash.
    return label != nullptr ? label->getText() : juce::String ("<missing>");
}

void clickAccordion (UpdateDialog::AccordionToggle& toggle)
{
    auto source = juce::Desktop::getInstance().getMainMouseSource();
    const juce::Point<float> at (10.0f, 10.0f);
    const auto now = juce::Time::getCurrentTime();
    // Calls the handler directly instead of posting a click, so the dialog has already changed
    // when this returns and callers can compare bounds without pumping.
    toggle.mouseDown (juce::MouseEvent (source, at, {}, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, &toggle, &toggle, now, at, now, 1, false));
}

/** A stand-in for the editor: the dialog is placed in it as the version manager places it. */
class UpdateDialogHostTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE (LocaleManager::getInstance().loadEmbeddedLanguage ("en"));
        editor.setSize (1000, 700);
    }

    void TearDown() override
    {
        // Let posted captures and closings run while the dialogs still exist or are known gone.
        pumpMessagesFor (30);
    }

    void show (UpdateDialog& dialog)
    {
        // The dialog needs its parent first, because its bounds are worked out from the parent's
        // size.
        editor.addAndMakeVisible (dialog);
        dialog.updateBoundsInParent();
    }

    juce::Component editor;
};

TEST_F (UpdateDialogHostTest, SizeAndNotesFollowHowTheCheckStarted)
{
    struct SizeCase
    {
        const char* label;
        const char* notes;
        bool userInitiated;
        int height;
        const char* toggleKey; // nullptr: no toggle, viewport or notes label
    };
    // Only a check started by the user opens the notes and takes the 480 height. Without notes
    // there is nothing to unfold, so even a manual check stays at 220 and the toggle, viewport and
    // label are absent.
    const SizeCase cases[] = {
        { "automatic check", "Line one.\nLine two.", false, 220, "update_whats_new" },
        { "manual check with notes", "Line one.\nLine two.", true, 480, "update_hide_notes" },
        { "manual check without notes", "", true, 220, nullptr },
        { "automatic check without notes", "", false, 220, nullptr },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.label);
        UpdateDialog dialog (updateDialogInfo (c.notes), c.userInitiated);
        EXPECT_EQ (dialog.getWidth(), 450);
        EXPECT_EQ (dialog.getHeight(), c.height);
        EXPECT_EQ (dialog.getPreferredHeight(), c.height);

        auto* toggle = accordionOf (dialog);
        auto* viewport = updateDialogChild (dialog, "notesViewport");
        if (c.toggleKey == nullptr)
        {
            EXPECT_EQ (toggle, nullptr);
            EXPECT_EQ (viewport, nullptr);
            EXPECT_EQ (updateDialogChild (dialog, "notes"), nullptr);
            // The remaining checks would read through the null pointers just confirmed.
            continue;
        }
        ASSERT_NE (toggle, nullptr);
        ASSERT_NE (viewport, nullptr);
        EXPECT_EQ (toggle->text, translated (c.toggleKey));
        EXPECT_EQ (toggle->expanded, c.userInitiated);
        EXPECT_EQ (viewport->isVisible(), c.userInitiated);
    }

    UpdateDialog dialog (updateDialogInfo(), false);
    EXPECT_EQ (labelText (dialog, "title"), "UPDATE AVAILABLE");
    EXPECT_EQ (labelText (dialog, "version"), translated ("update_version_prefix") + "0.9.17 (2026-12-01)");
    auto undated = updateDialogInfo();
    // Without a date the version text must drop the brackets too, not show an empty pair.
    undated.releaseDate = {};
    UpdateDialog undatedDialog (undated, false);
    EXPECT_EQ (labelText (undatedDialog, "version"), translated ("update_version_prefix") + "0.9.17");
}

TEST_F (UpdateDialogHostTest, SitsAtTheLowerLeftAndGrowsUpwardsWhenTheNotesOpen)
{
    UpdateDialog dialog (updateDialogInfo(), false);
    show (dialog);
    // The lower edge lies 40 above the editor's: 700 - 40 - 220 = 440. The left margin is 24.
    EXPECT_EQ (dialog.getBounds(), juce::Rectangle<int> (24, 440, 450, 220));

    auto* toggle = accordionOf (dialog);
    ASSERT_NE (toggle, nullptr);
    clickAccordion (*toggle);
    // The lower edge stays at 660 and the top moves up: 660 - 480 = 180.
    EXPECT_EQ (dialog.getBounds(), juce::Rectangle<int> (24, 180, 450, 480));
    EXPECT_EQ (toggle->text, translated ("update_hide_notes"));
    EXPECT_TRUE (toggle->expanded);

    dialog.setNotesExpanded (false);
    EXPECT_EQ (dialog.getBounds(), juce::Rectangle<int> (24, 440, 450, 220));
    EXPECT_EQ (toggle->text, translated ("update_whats_new"));

    // A small editor: the dialog shrinks to its room and keeps its distance from the top.
    editor.setSize (300, 200);
    dialog.updateBoundsInParent();
    // Width is 300 - 2 * 24 = 252. Height is what remains between the top margin of 24 and the
    // lower one of 40: 200 - 24 - 40 = 136.
    EXPECT_EQ (dialog.getBounds(), juce::Rectangle<int> (24, 24, 252, 136));

    // With a placement area it is centred at the top of the area.
    editor.setSize (1000, 700);
    dialog.setPlacement ({ 100, 50, 600, 400 }, nullptr);
    dialog.updateBoundsInParent();
    // The area's centre is at 100 + 600 / 2 = 400, so a width of 520 starts at 400 - 260 = 140.
    // The top is 12 below the area's own, 50 + 12 = 62.
    EXPECT_EQ (dialog.getBounds(), juce::Rectangle<int> (140, 62, 520, 220));
    // An area of no size counts as none given: the dialog is centred on the whole editor instead,
    // 36 below its top.
    dialog.setPlacement ({}, []
                         { return juce::Rectangle<int> (0, 0, 0, 0); });
    dialog.updateBoundsInParent();
    EXPECT_EQ (dialog.getBounds(), juce::Rectangle<int> (500 - 260, 36, 520, 220));
}

TEST_F (UpdateDialogHostTest, LaysOutCompactlyBelow380Wide)
{
    struct LayoutCase
    {
        int width;
        bool forced;
        juce::Rectangle<int> title, version, download, dismiss;
    };
    // 379 and 380 sit on either side of the switch. Compact margins are 16, so the title is 379 -
    // 32 = 347 wide; normal ones are 30, giving 380 - 60 = 320. Two buttons are centred as a pair:
    // at 450, 185 + 15 + 185 = 385 leaves 65, and half of it, cut to 32, is the left edge. A
    // forced update centres its only button: (450 - 220) / 2 = 115.
    const LayoutCase cases[] = {
        { 379, false, { 16, 16, 347, 34 }, { 16, 58, 347, 24 }, { 12, 160, 172, 40 }, { 194, 160, 172, 40 } },
        { 380, false, { 30, 20, 320, 40 }, { 30, 68, 320, 30 }, { 32, 160, 150, 40 }, { 197, 160, 150, 40 } },
        { 450, false, { 30, 20, 390, 40 }, { 30, 68, 390, 30 }, { 32, 160, 185, 40 }, { 232, 160, 185, 40 } },
        { 379, true, { 16, 16, 347, 34 }, { 16, 58, 347, 24 }, { 99, 160, 180, 40 }, {} },
        { 450, true, { 30, 20, 390, 40 }, { 30, 68, 390, 30 }, { 115, 160, 220, 40 }, {} },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (juce::String (c.width) + (c.forced ? " forced" : ""));
        UpdateDialog dialog (updateDialogInfo ("Notes.", c.forced), false);
        // Setting the size directly tests the layout alone, without the placement rules that would
        // choose another width.
        dialog.setSize (c.width, 220);

        EXPECT_EQ (updateDialogChild (dialog, "title")->getBounds(), c.title);
        EXPECT_EQ (updateDialogChild (dialog, "version")->getBounds(), c.version);
        EXPECT_EQ (updateDialogChild (dialog, "download")->getBounds(), c.download);
        auto* dismiss = updateDialogChild (dialog, "dismiss");
        if (c.forced)
            EXPECT_EQ (dismiss, nullptr) << "a forced update cannot be dismissed";
        else
            ASSERT_NE (dismiss, nullptr);
        // The forced case has no dismiss button, so its empty rectangle in the table is never
        // compared.
        if (dismiss != nullptr)
            EXPECT_EQ (dismiss->getBounds(), c.dismiss);

        const auto compact = c.width < 380;
        EXPECT_EQ (updateDialogChild<juce::Label> (dialog, "title")->getFont().getHeight(), compact ? 18.0f : 24.0f);
        // The toggle follows the version line: 58 + 24 + 12 = 94 in compact form, 68 + 30 + 18 =
        // 116 otherwise.
        EXPECT_EQ (accordionOf (dialog)->getBounds(), juce::Rectangle<int> (compact ? 16 : 30, compact ? 94 : 116, c.width - (compact ? 32 : 60), 30));
    }
}

TEST_F (UpdateDialogHostTest, OpenNotesScrollInAViewportSizedByTheRoomLeft)
{
    // Forty repeats are enough to overflow the viewport at both widths, which the scrolling checks
    // depend on.
    const auto longNotes = juce::String::repeatedString ("A longer line of release notes that wraps in the card. ", 40);
    struct NotesCase
    {
        int width;
        juce::Rectangle<int> viewport;
    };
    // Normal: 440 rows high, 296 left after title, version and toggle; compact: 448 and 328.
    const NotesCase cases[] = { { 450, { 30, 164, 390, 200 } }, { 379, { 16, 136, 347, 244 } } };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.width);
        UpdateDialog dialog (updateDialogInfo (longNotes), true);
        dialog.setSize (c.width, 480);

        auto* viewport = updateDialogChild<juce::Viewport> (dialog, "notesViewport");
        ASSERT_NE (viewport, nullptr);
        EXPECT_EQ (viewport->getBounds(), c.viewport);
        EXPECT_EQ (viewport->getScrollBarThickness(), 8);

        auto* notes = viewport->getViewedComponent();
        ASSERT_NE (notes, nullptr);
        EXPECT_EQ (notes->getName(), "notes");
        // The label leaves out the 8 pixels of the scroll bar, so it is 382 or 339 wide and no
        // text runs beneath the bar.
        const auto labelWidth = c.viewport.getWidth() - 8;
        EXPECT_EQ (notes->getWidth(), labelWidth);
        const auto measured = dialog.measureNotesHeight (labelWidth);
        EXPECT_GT (measured, c.viewport.getHeight()) << "long notes need scrolling";
        // The label is as tall as its wrapped text, and the viewport scrolls over it.
        EXPECT_EQ (notes->getHeight(), measured);
        EXPECT_LT (dialog.measureNotesHeight (labelWidth * 2), measured) << "wider means fewer lines";
    }

    UpdateDialog shortNotes (updateDialogInfo ("One line."), true);
    auto* viewport = updateDialogChild<juce::Viewport> (shortNotes, "notesViewport");
    EXPECT_EQ (viewport->getViewedComponent()->getHeight(), viewport->getHeight()) << "short notes fill the viewport";
    // No width and no notes both measure as 0.
    EXPECT_EQ (shortNotes.measureNotesHeight (0), 0);

    UpdateDialog noNotes (updateDialogInfo (""), true);
    EXPECT_EQ (noNotes.measureNotesHeight (300), 0);
}

TEST_F (UpdateDialogHostTest, AnEndedDownloadClosesOnce1500MsLaterAndDismissAtOnce)
{
    for (const auto success : { true, false })
    {
        SCOPED_TRACE (success ? "complete" : "failed");
        auto dialog = std::make_unique<UpdateDialog> (updateDialogInfo(), false);
        show (*dialog);
        int finished = 0, dismissed = 0;
        dialog->onDownloadFinished = [&]
        { ++finished; };
        dialog->onDismiss = [&]
        { ++dismissed; };

        // Called directly to stand for the end of a download, so no server or pool is involved.
        dialog->onDownloadComplete (success);
        const auto outcome = translated (success ? "update_download_complete" : "update_download_failed");
        EXPECT_EQ (labelText (*dialog, "status"), outcome);
        auto* download = updateDialogChild<juce::TextButton> (*dialog, "download");
        EXPECT_EQ (download->getButtonText(), outcome);
        EXPECT_EQ (dialog->getProgress(), success ? 1.0 : 0.0);
        EXPECT_FALSE (dialog->isDownloadRunning());

        // After about 1000 of the 1500 ms the dialog must still be in its parent, with the outcome
        // readable.
        pumpMessagesFor (1000);
        EXPECT_EQ (finished, 0);
        EXPECT_EQ (dialog->getParentComponent(), &editor);

        ASSERT_TRUE (pumpMessagesUntil ([&]
                                        { return finished > 0; },
                                        3000));
        EXPECT_EQ (dialog->getParentComponent(), nullptr);
        // Keeps pumping past the closing, so that a second call of the callback would show in the
        // count.
        pumpMessagesFor (100);
        EXPECT_EQ (finished, 1);
        // A download that ended is reported through its own callback only. The owner must not also
        // be told that the user dismissed the dialog.
        EXPECT_EQ (dismissed, 0);
        EXPECT_FALSE (dialog->onDownloadFinished) << "the callback was taken out of the dialog";
    }

    UpdateDialog dialog (updateDialogInfo(), false);
    show (dialog);
    int dismissed = 0;
    dialog.onDismiss = [&]
    { ++dismissed; };
    updateDialogChild<juce::TextButton> (dialog, "dismiss")->triggerClick();
    // The bound of 1000 ms is shorter than the pause after a download, so a dismissal that waited
    // as long would fail here.
    ASSERT_TRUE (pumpMessagesUntil ([&]
                                    { return dismissed > 0; },
                                    1000));
    EXPECT_EQ (dialog.getParentComponent(), nullptr);
    pumpMessagesFor (50);
    EXPECT_EQ (dismissed, 1);

    // Without an owner's callback, closing only leaves the parent.
    UpdateDialog ownerless (updateDialogInfo(), false);
    show (ownerless);
    updateDialogChild<juce::TextButton> (ownerless, "dismiss")->triggerClick();
    // With no callback to count, leaving the parent is the only sign that the click was handled.
    ASSERT_TRUE (pumpMessagesUntil ([&]
                                    { return ownerless.getParentComponent() == nullptr; },
                                    1000));
}

TEST_F (UpdateDialogHostTest, WithoutAnAddressTheDownloadButtonDoesNothing)
{
    auto info = updateDialogInfo();
    info.windowsDownloadUrl = {};
    UpdateDialog dialog (info, false);
    show (dialog);

    updateDialogChild<juce::TextButton> (dialog, "download")->triggerClick();
    // The click is posted, so it has to be handled before "nothing happened" means anything.
    pumpMessagesFor (100);
    EXPECT_FALSE (dialog.isDownloadRunning());
    EXPECT_FALSE (updateDialogChild (dialog, "status")->isVisible());
    // The dialog must not slip into its downloading state, in which both buttons are disabled and
    // the toggle is hidden.
    EXPECT_TRUE (updateDialogChild (dialog, "download")->isEnabled());
    EXPECT_TRUE (updateDialogChild (dialog, "dismiss")->isEnabled());
    EXPECT_TRUE (accordionOf (dialog)->isVisible());
}

TEST_F (UpdateDialogHostTest, CardTintAndTextsReadInDarkAndLightThemes)
{
    auto& themes = Theme::ThemeManager::getInstance();
    // The theme manager is shared by the whole process, so the seeds are kept to be put back at
    // the end.
    const auto previous = themes.getSeeds();

    struct ThemeCase
    {
        const char* label;
        juce::Colour background;
        juce::Colour tint;
    };
    // The tint covers 184 of 255 parts. Over black to white the dark card can therefore show greys
    // from 0 to 71, the light one from 184 to 255.
    const ThemeCase cases[] = {
        { "dark", juce::Colour (ThemeSeeds::defaultBackgroundBase), juce::Colours::black.withAlpha ((juce::uint8) 184) },
        { "light", juce::Colour (0xFFF2F0F5), juce::Colours::white.withAlpha ((juce::uint8) 184) },
    };

    // One dialog lives through both themes, so its colours must follow a change and not just be
    // right when it is built. It is opened as a manual check so that the notes are visible.
    UpdateDialog dialog (updateDialogInfo(), true);
    show (dialog);
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.label);
        auto seeds = previous;
        seeds.backgroundBase = c.background;
        themes.setSeeds (seeds);
        // Lets the dialog take over the new seeds before its colours are read.
        pumpMessagesFor (30);

        // What the card can show under its texts: any backdrop, black to white, under the tint.
        const auto card = Readable::Fill::over (Readable::Fill{ juce::Colours::black, juce::Colours::white }, c.tint);
        for (const auto* name : { "title", "version", "notes" })
        {
            auto* label = updateDialogChild<juce::Label> (dialog, name);
            // The notes label is no direct child of the dialog, so it is taken from the viewport.
            if (label == nullptr)
                label = dynamic_cast<juce::Label*> (updateDialogChild<juce::Viewport> (dialog, "notesViewport")->getViewedComponent());
            ASSERT_NE (label, nullptr) << name;
            // Judged against the least favourable backdrop, because what lies behind the card is
            // not known in advance.
            EXPECT_GE (card.worstContrast (label->findColour (juce::Label::textColourId)), Readable::textRatio) << name;
        }

        // Dark text (light theme) sits on white glass, light text on black glass.
        EXPECT_EQ (dialog.getFrostedCard().getTint(), c.tint);
        EXPECT_EQ (dialog.getFrostedCard().getBlurRadius(), 16);
    }
    themes.setSeeds (previous);
    pumpMessagesFor (30);
}

} // namespace
