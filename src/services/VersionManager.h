#pragma once

// The editor's side of the update check: runs the blocking version request on the sign-in pool,
// brings the answer back to the message thread and shows the update dialog, or, for a check the
// user asked for, a small "up to date" note. Message thread only (the request runs on the pool).

#include "services/UpdateDialog.h"
#include "services/VersionCheckService.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <atomic>
#include <functional>
#include <memory>

class VersionManager : public juce::Timer
{
public:
    VersionManager();
    ~VersionManager() override;

    std::function<void (const VersionCheckService::VersionInfo&)> onUpdateAvailable;
    std::function<void()> onNoUpdate;
    std::function<void (const juce::String&)> onError;
    /** Optional: the area of the parent, in its coordinates, the update dialog sits in. */
    std::function<juce::Rectangle<int>()> getDialogArea;

    /** The component the dialogs are added to (the editor). */
    juce::Component::SafePointer<juce::Component> parentComponent;
    std::unique_ptr<UpdateDialog> currentDialog;
    /** The next or running check was asked for by the user. */
    bool userInitiated = false;

    static constexpr int checkIntervalMs = 86400000;

    void startAutomaticChecks (juce::Component* parent);
    void checkForUpdatesManually (juce::Component* parent);

    /** Queues one check on the sign-in pool; returns at once. */
    void performVersionCheck();
    void timerCallback() override;

    /** What a check job hands back to the message thread. */
    struct CheckResult
    {
        juce::Component::SafePointer<juce::Component> parent;
        bool userInitiated = false;
        bool success = false;
        VersionCheckService::VersionInfo info;
        juce::String error;
    };
    void handleVersionCheckResult (const CheckResult& result);

    void showUpdateDialog (const VersionCheckService::VersionInfo& info, bool wasUserInitiated);
    void showNoUpdateDialog();

    /** The service base address the jobs use (default: the build's setting). Tests point it at a
        local server. */
    void setServiceBaseUrl (const juce::String& baseUrl) { serviceBaseUrl = baseUrl; }

private:
    juce::String serviceBaseUrl;
    // Cleared first in the destructor; read by queued jobs on pool threads, where the weak
    // reference must not be touched.
    std::shared_ptr<std::atomic<bool>> alive;

    JUCE_DECLARE_WEAK_REFERENCEABLE (VersionManager)
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (VersionManager)
};
