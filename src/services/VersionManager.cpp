/*
 * Runs each release check as a round trip: the message thread queues a job, the pool thread blocks
 * in the version request, and a posted call brings the result back to handleVersionCheckResult,
 * which picks the update dialog, the small note or just a callback. The manager owns the single
 * update dialog, while the note owns itself. Two guards cover a manager deleted in the meantime:
 * the shared flag on the pool thread and the weak reference on the message thread.
 */
#include "services/VersionManager.h"

#include "services/ServiceSettings.h"
#include "services/TaskDispatcherHolder.h"
#include "ui/locale/LocaleManager.h"
#include "ui/theme/PaletteColours.h"

namespace
{
/** The small "up to date" note a check the user asked for shows. It deletes itself on OK or after
    three seconds; nobody else owns it. */
class NoUpdateDialog final : public juce::Component
{
public:
    static constexpr int autoCloseMs = 3000;

    NoUpdateDialog()
    {
        setName ("NoUpdateDialog");
        const auto& locale = LocaleManager::getInstance();

        // An empty translation falls back to the English text; the message below does the same.
        auto title = locale.translate ("update_no_update_title");
        titleLabel.setText (title.isNotEmpty() ? title : juce::String ("You're Up to Date!"), juce::dontSendNotification);
        titleLabel.setFont (juce::FontOptions (22.0f, juce::Font::bold));
        titleLabel.setJustificationType (juce::Justification::centred);
        titleLabel.setColour (juce::Label::textColourId, Palette::get (Palette::textPrimary));

        auto message = locale.translate ("update_no_update_message");
        if (message.isEmpty())
            message = "You are running the latest version.";
        messageLabel.setText (message + "\n" + VersionCheckService::runningVersion, juce::dontSendNotification);
        messageLabel.setFont (juce::FontOptions (14.0f));
        messageLabel.setJustificationType (juce::Justification::centred);
        messageLabel.setColour (juce::Label::textColourId, Palette::get (Palette::baseLightGrey));

        okButton.setButtonText ("OK");
        okButton.setColour (juce::TextButton::textColourOffId, Palette::get (Palette::textPrimary));
        // Posted: the button must not be deleted inside its own click.
        okButton.onClick = [safe = juce::Component::SafePointer<NoUpdateDialog> (this)]
        {
            // The note vanishes from its parent at once, while the deletion waits for the next
            // message. The safe pointer is tested again there because the auto-close may have
            // deleted the note first.
            if (auto* dialog = safe.getComponent())
                dialog->leaveParent();
            juce::MessageManager::callAsync ([safe]
                                             {
                                                 if (auto* dialog = safe.getComponent())
                                                     delete dialog; });
        };

        addAndMakeVisible (titleLabel);
        addAndMakeVisible (messageLabel);
        addAndMakeVisible (okButton);
        setSize (380, 200);

        // This call outlives a note closed with OK, whose safe pointer is then null. Deleting
        // directly is possible here because no click of the button is on the stack.
        juce::Timer::callAfterDelay (autoCloseMs, [safe = juce::Component::SafePointer<NoUpdateDialog> (this)]
                                     {
                                         if (auto* dialog = safe.getComponent())
                                         {
                                             dialog->leaveParent();
                                             delete dialog;
                                         } });
    }

    void leaveParent()
    {
        if (auto* parent = getParentComponent())
            parent->removeChildComponent (this);
    }

    void resized() override
    {
        const auto innerWidth = juce::jmax (getWidth() - 48, 0);
        // The height left is handed out from the top: title, gap, then message, so a low note
        // shrinks the message first. At 380 x 200 the 160 available give a title of 36, a gap of 8
        // and a message of 50 starting at y 64.
        auto available = juce::jmax (getHeight() - 40, 0);

        const auto titleHeight = juce::jmin (36, available);
        titleLabel.setBounds (24, 20, innerWidth, titleHeight);
        available -= titleHeight;

        const auto gap = juce::jmin (8, available);
        available -= gap;
        const auto messageY = 20 + titleHeight + gap;
        const auto messageHeight = juce::jmin (50, available);
        messageLabel.setBounds (24, messageY, innerWidth, messageHeight);

        // innerWidth / 2 - 26 equals half the full width minus 50, which centres the 100 wide
        // button: at width 380 it is 332 / 2 - 26 = 140, leaving 140 on either side.
        okButton.setBounds (innerWidth / 2 - 26, messageY + messageHeight + 8, 100, 36);
    }

    void paint (juce::Graphics& g) override
    {
        const auto w = (float) juce::jmax (getWidth(), 0);
        const auto h = (float) juce::jmax (getHeight(), 0);
        // Inset by 1 so that the 2 pixel outline, drawn centred on this edge, stays inside the
        // component.
        const juce::Rectangle<float> outer (1.0f, 1.0f, juce::jmax (w - 2.0f, 0.0f), juce::jmax (h - 2.0f, 0.0f));

        g.setColour (Palette::get (Palette::dialogBackground));
        g.fillRoundedRectangle (outer, 12.0f);

        juce::ColourGradient border (Palette::get (Palette::baseAccentSecondary), 1.0f, 1.0f, Palette::get (Palette::dialogBorderEnd), w - 1.0f, h - 1.0f, false);
        border.addColour (0.5, Palette::get (Palette::dialogBorderMid));
        g.setGradientFill (border);
        g.drawRoundedRectangle (outer, 12.0f, 2.0f);

        const juce::Rectangle<float> inner (3.0f, 3.0f, juce::jmax (w - 6.0f, 0.0f), juce::jmax (h - 6.0f, 0.0f));
        const auto centre = inner.getCentre();
        const auto accent = Palette::get (Palette::dialogBorderMid);
        // A radial glow that fades to nothing at 0.6 of the height from the centre, 120 pixels for
        // a height of 200.
        g.setGradientFill (juce::ColourGradient (accent.withAlpha ((juce::uint8) 48), centre.x, centre.y, accent.withAlpha ((juce::uint8) 0), centre.x + 0.6f * h, centre.y, true));
        g.fillRoundedRectangle (inner, 10.0f);
    }

private:
    juce::Label titleLabel, messageLabel;
    juce::TextButton okButton;
};

// Accepts null, so callers can pass what a safe pointer returns. A parent that is not itself
// inside another component counts as no place for a dialog.
bool hasGrandParent (juce::Component* parent)
{
    return parent != nullptr && parent->getParentComponent() != nullptr;
}
} // namespace

VersionManager::VersionManager()
    : serviceBaseUrl (ServiceSettings::apiBaseUrl)
    , alive (std::make_shared<std::atomic<bool>> (true))
{
}

VersionManager::~VersionManager()
{
    // Queued jobs that have not begun see the flag and skip the request. A job already past that
    // test still posts its result, which the cleared weak reference then drops. Clearing it before
    // the dialog goes also turns the dialog's closing callbacks into no-ops.
    alive->store (false);
    stopTimer();
    masterReference.clear();
    currentDialog.reset();
    parentComponent = nullptr;
    onUpdateAvailable = nullptr;
    onNoUpdate = nullptr;
    onError = nullptr;
    getDialogArea = nullptr;
}

void VersionManager::startAutomaticChecks (juce::Component* parent)
{
    parentComponent = parent;
    userInitiated = false;
    performVersionCheck();
    // The first check has just been queued; the timer repeats it every 86400000 ms, which is 24
    // hours. Calling this again restarts that period.
    startTimer (checkIntervalMs);
}

void VersionManager::checkForUpdatesManually (juce::Component* parent)
{
    parentComponent = parent;
    userInitiated = true;
    performVersionCheck();
}

void VersionManager::timerCallback()
{
    // A timed check must not show the "up to date" note, even if the last check was the user's.
    userInitiated = false;
    performVersionCheck();
}

void VersionManager::performVersionCheck()
{
    const auto language = LocaleManager::getInstance().getCurrentLanguage();
    auto* dispatcher = TaskDispatcherHolder::instance().getAuthDispatcher();
    // Without a dispatcher the check is dropped silently: none of the callbacks runs.
    if (dispatcher == nullptr)
        return;

    // Everything is captured by value, language included, so a later check with another parent or
    // flag does not alter one already queued.
    dispatcher->queueTask ([liveness = alive,
                            manager = juce::WeakReference<VersionManager> (this),
                            parent = parentComponent,
                            language,
                            flag = userInitiated,
                            base = serviceBaseUrl]
                           {
                               // The weak reference is only read on the message thread; here the
                               // shared flag says whether the manager still exists.
                               if (!liveness->load())
                                   return;

                               CheckResult result;
                               result.parent = parent;
                               result.userInitiated = flag;
                               result.success = VersionCheckService::fetchLatestVersion (result.info, result.error, language, base);

                               juce::MessageManager::callAsync ([manager, result]
                                                                {
                                                                    if (auto* owner = manager.get())
                                                                        owner->handleVersionCheckResult (result); }); });
}

void VersionManager::handleVersionCheckResult (const CheckResult& result)
{
    // A failure shows no dialog, even for a check the user asked for; onError is the only report.
    if (!result.success)
    {
        if (onError)
            onError (result.error);
        return;
    }

    if (VersionCheckService::isNewerVersion (VersionCheckService::runningVersion, result.info.currentVersion))
    {
        if (onUpdateAvailable)
            onUpdateAvailable (result.info);
        // The parent is read after the callback, which may have deleted it. The callback runs
        // whether or not a dialog can be shown.
        if (hasGrandParent (result.parent.getComponent()))
            showUpdateDialog (result.info, result.userInitiated);
        return;
    }

    // Reached for an equal or an older release: running 1.3.0 and offered 1.2.9 counts as up to
    // date.
    if (onNoUpdate)
        onNoUpdate();

    // Uses the flag the check was queued with, since the member may have been changed by another
    // check meanwhile.
    if (result.userInitiated)
    {
        if (hasGrandParent (result.parent.getComponent()))
            showNoUpdateDialog();
        userInitiated = false;
    }
}

void VersionManager::showUpdateDialog (const VersionCheckService::VersionInfo& info, bool wasUserInitiated)
{
    auto* parent = parentComponent.getComponent();
    if (!hasGrandParent (parent))
        return;

    currentDialog.reset();

    auto dialog = std::make_unique<UpdateDialog> (info, wasUserInitiated);
    // Must precede updateBoundsInParent, which uses the placement. The function is passed along so
    // that the area can be asked for afresh later.
    if (getDialogArea)
        dialog->setPlacement (getDialogArea(), getDialogArea);

    dialog->setVisible (true);
    // addChildComponent leaves visibility as it is and takes no ownership. The dialog must be a
    // child before it is placed, and placed before the capture of what lies behind it is
    // requested.
    parent->addChildComponent (dialog.get());
    dialog->updateBoundsInParent();
    dialog->scheduleFrostedBackgroundCapture();
    dialog->toFront (true);
    dialog->setAlwaysOnTop (true);
    dialog->grabKeyboardFocus();

    // Resetting the pointer deletes the dialog. The dialog posts this callback instead of calling
    // it from its button, so it is not destroyed inside its own click, and the weak reference
    // covers a manager gone by then.
    const auto close = [manager = juce::WeakReference<VersionManager> (this)]
    {
        if (auto* owner = manager.get())
            owner->currentDialog.reset();
    };
    dialog->onDismiss = close;
    dialog->onDownloadFinished = close;
    currentDialog = std::move (dialog);
}

void VersionManager::showNoUpdateDialog()
{
    auto* parent = parentComponent.getComponent();
    if (!hasGrandParent (parent))
        return;

    currentDialog.reset();

    // Not stored anywhere: the note deletes itself, and a JUCE parent does not delete its
    // children.
    auto* dialog = new NoUpdateDialog();
    dialog->setVisible (true);
    parent->addChildComponent (dialog);
    // Keeps 16 pixels free on each side in a small parent: a width of 300 gives a note 268 wide.
    dialog->centreWithSize (juce::jmin (parent->getWidth() - 32, 380), juce::jmin (parent->getHeight() - 32, 200));
    dialog->toFront (true);
    dialog->grabKeyboardFocus();
}
