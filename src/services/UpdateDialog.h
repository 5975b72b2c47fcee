#pragma once

// The in-editor card that announces a newer release. This is its first form: it carries the record,
// the two closing callbacks and the placement the version manager gives it, and draws nothing yet.
// Message thread only.

#include "services/VersionCheckService.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

class UpdateDialog : public juce::Component
{
public:
    UpdateDialog (const VersionCheckService::VersionInfo& info, bool userInitiated);
    ~UpdateDialog() override;

    /** Closing callback used 1.5 s after a download ended. */
    std::function<void()> onDownloadFinished;
    /** Closing callback used by the dismiss button. */
    std::function<void()> onDismiss;

    /** The area of the parent the dialog sits in, and a function that gives it afresh. */
    void setPlacement (juce::Rectangle<int> area, std::function<juce::Rectangle<int>()> provider);

    void updateBoundsInParent();
    int getPreferredHeight() const;
    void scheduleFrostedBackgroundCapture();

    const VersionCheckService::VersionInfo& getInfo() const noexcept { return info; }

private:
    VersionCheckService::VersionInfo info;
    bool notesExpanded = false;
    bool hasPlacement = false;
    juce::Rectangle<int> placementArea;
    std::function<juce::Rectangle<int>()> placementAreaProvider;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (UpdateDialog)
};
