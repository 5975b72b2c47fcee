#pragma once

// The in-editor card that announces a newer release: title, version and date, the release notes
// behind a "What's new" toggle, a download button and (unless the update is forced) a dismiss
// button. While the installer downloads it shows a progress bar and a percentage line, then the
// outcome, and 1.5 s later it leaves its parent and hands its closing callback to the message
// loop. The version manager creates, places, owns and deletes it. Message thread only; the
// download itself runs on the network pool (InstallerDownload), stores its progress in a shared
// number the status timer reads, and reports its outcome through a posted message that finds the
// dialog through a safe pointer.

#include "services/InstallerDownload.h"
#include "services/InstallerVerifier.h"
#include "services/SystemLauncher.h"
#include "services/VersionCheckService.h"
#include "services/VerticalOnlyViewport.h"
#include "ui/locale/LocaleListener.h"
#include "ui/theme/ThemeRefreshable.h"
#include "ui/widgets/FrostedGlassCard.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <atomic>
#include <functional>
#include <memory>

class UpdateDialog : public juce::Component, public Theme::ThemeRefreshable, public LocaleListener, public juce::ChangeListener, public juce::Timer
{
public:
    /** The "What's new" row: a hairline, the caption and a chevron; a click toggles the notes. */
    class AccordionToggle : public juce::Component
    {
    public:
        AccordionToggle();
        ~AccordionToggle() override;

        void mouseEnter (const juce::MouseEvent&) override;
        void mouseExit (const juce::MouseEvent&) override;
        void mouseDown (const juce::MouseEvent&) override;
        void paint (juce::Graphics&) override;

        std::function<void()> onClick;
        bool expanded = false;
        juce::String text;

    private:
        JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (AccordionToggle)
    };

    /** Where a download goes and what is done with it. Each empty part means the system's own:
        the desktop's download folder, the platform's verifier, the desktop's opener. */
    struct DownloadEnvironment
    {
        juce::File folder;
        std::shared_ptr<InstallerVerifier> verifier;
        std::shared_ptr<SystemLauncher> launcher;
    };

    static constexpr int dialogWidth = 450;
    static constexpr int openHeight = 480;
    static constexpr int closedHeight = 220;
    static constexpr int compactBelowWidth = 380;
    static constexpr int statusIntervalMs = 100;
    static constexpr int closeDelayMs = 1500;

    UpdateDialog (const VersionCheckService::VersionInfo& info, bool userInitiated);
    ~UpdateDialog() override;

    /** Closing callback used 1.5 s after a download ended. */
    std::function<void()> onDownloadFinished;
    /** Closing callback used by the dismiss button. */
    std::function<void()> onDismiss;

    /** The area of the parent the dialog sits in, and a function that gives it afresh. */
    void setPlacement (juce::Rectangle<int> area, std::function<juce::Rectangle<int>()> provider);

    /** Places the dialog in its parent: at the lower left, or centred at the top of the
        placement area when one was given. */
    void updateBoundsInParent();
    /** 480 while the notes are open, else 220. */
    int getPreferredHeight() const;
    /** Opens or closes the notes (no effect without notes). */
    void setNotesExpanded (bool shouldBeExpanded);
    /** Posts one capture of what lies behind the dialog (at most one is pending). */
    void scheduleFrostedBackgroundCapture();

    /** The download button's action: nothing without an address, else the download state and
        the download itself. */
    void startDownload();
    /** Starts the background download of the address; returns at once. */
    void downloadFileInBackground (const juce::String& address);
    /** Ends the download state with the outcome and closes the dialog 1.5 s later. */
    void onDownloadComplete (bool success);
    /** The fraction downloaded (0 to 1), or -1 while the server gives no total size; the 100 ms
        timer turns it into the bar and the status text. Any thread: the download calls it for
        every chunk, so it only stores the number. */
    void setDownloadProgress (double fraction) noexcept { downloadedFraction->store (fraction); }

    /** Replaces the download folder, verifier and opener (tests). */
    void setDownloadEnvironment (DownloadEnvironment environment);

    const VersionCheckService::VersionInfo& getInfo() const noexcept { return info; }
    bool areNotesExpanded() const noexcept { return notesExpanded; }
    /** What the bar shows: 0 to 1, or -1 while the server gives no total size. */
    double getProgress() const noexcept { return progress; }
    bool isDownloadRunning() const noexcept { return isDownloading.load(); }
    const FrostedGlassCard& getFrostedCard() const noexcept { return frostedCard; }

    /** The height the notes need at a label width: text laid out with word wrap plus the
        label's borders and 8; 0 without notes or width. */
    int measureNotesHeight (int width) const;

    void paint (juce::Graphics&) override;
    void resized() override;
    void moved() override;
    void refreshTheme() override;
    void localeChanged() override;
    void changeListenerCallback (juce::ChangeBroadcaster* source) override;
    void timerCallback() override;

private:
    void applyTheme();
    void refreshCard();
    void applyTexts();
    void finishDownload (const InstallerDownload::Result& result, const juce::String& address);
    /** Takes the callback out of its member, leaves the parent and posts the callback. */
    void closeWith (std::function<void()>& callback);

    VersionCheckService::VersionInfo info;
    FrostedGlassCard frostedCard;
    std::unique_ptr<juce::Label> titleLabel;
    std::unique_ptr<juce::Label> versionLabel;
    std::unique_ptr<juce::Label> notesLabel;
    std::unique_ptr<VerticalOnlyViewport> notesViewport;
    std::unique_ptr<AccordionToggle> accordionToggle;
    std::unique_ptr<juce::TextButton> downloadButton;
    std::unique_ptr<juce::TextButton> dismissButton;
    bool notesExpanded = false;
    bool hasPlacement = false;
    juce::Rectangle<int> placementArea;
    std::function<juce::Rectangle<int>()> placementAreaProvider;
    std::unique_ptr<juce::ProgressBar> progressBar;
    std::unique_ptr<juce::Label> statusLabel;
    double progress = 0.0;
    std::atomic<bool> isDownloading{ false };
    bool captureScheduled = false;

    DownloadEnvironment downloadEnvironment;
    // Cleared first in the destructor; the download job reads it on its own thread, where the
    // safe pointer must not be touched.
    std::shared_ptr<std::atomic<bool>> alive = std::make_shared<std::atomic<bool>> (true);
    // The newest fraction from the download's thread; the timer copies it into progress.
    std::shared_ptr<std::atomic<double>> downloadedFraction = std::make_shared<std::atomic<double>> (0.0);

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (UpdateDialog)
};
