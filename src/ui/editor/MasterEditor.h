#pragma once

// The plug-in's top-level editor. It shows exactly one of two views and fills itself with it: the
// main view (every panel of the interface) or the blackout view, a dark surface with one "WAKE"
// button. While blacked out the main view does not exist, so none of its panels, timers or
// analysers run; leaving the blackout view builds it anew from the parameters and the stored
// editor state. It also starts the theme for the editor, remembers one size per view in the
// plug-in state and keeps the window inside its display.
//
// Message thread, except switchToBlackout and switchToMain, which may be called from any thread.

#include "ui/editor/CompactLayoutProvider.h"
#include "ui/editor/ViewSizeLimits.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <atomic>
#include <memory>
#include <optional>

class OVELLimiterAudioProcessor;
class OVELLimiterAudioProcessorEditorV2;
class ExtractedProductBlackoutOverlay;

class MasterEditor : public juce::AudioProcessorEditor,
                     public CompactLayoutProvider,
                     public juce::AudioProcessorValueTreeState::Listener,
                     public juce::ValueTree::Listener
{
public:
    enum class ActiveView : int
    {
        main = 0,
        blackout = 1
    };

    explicit MasterEditor (OVELLimiterAudioProcessor& processor);
    ~MasterEditor() override;

    /** Shows the blackout view. Always posted, also on the message thread: a button inside the
        view being left may ask for the switch, and the switch destroys that view. */
    void switchToBlackout();

    /** Shows the main view again; posted like switchToBlackout. */
    void switchToMain();

    ActiveView getActiveView() const noexcept { return static_cast<ActiveView> (activeView.load()); }
    OVELLimiterAudioProcessorEditorV2* getMainEditor() const noexcept { return mainEditor.get(); }
    juce::Component* getBlackoutView() const noexcept;

    bool isCompactLayout() const override { return false; }

    void parameterChanged (const juce::String&, float) override {}
    void valueTreePropertyChanged (juce::ValueTree&, const juce::Identifier&) override {}

    void visibilityChanged() override;
    void parentHierarchyChanged() override;
    void paint (juce::Graphics& g) override;
    void resized() override;
    void moved() override;

    /** Replaces the display search with this user area (none: the real displays again). Lets
        tests give the editor the display they need. */
    static void overrideDisplayUserArea (std::optional<juce::Rectangle<int>> userArea);

    static constexpr int sizeSaveDelayMs = 250;

private:
    void performViewSwitch (ActiveView target);
    void postViewSwitch (ActiveView target);
    void scheduleInitialLayoutSync();
    void schedulePersistCurrentViewSize();
    void persistCurrentViewSize();
    void applyViewSizeLimits();
    void restoreMainViewSize();
    bool readStoredMainViewSize (int& width, int& height) const;
    static ViewSizeLimits getViewSizeLimits (ActiveView view) noexcept;
    static void clampSizeToDisplay (const juce::Component* component, int& width, int& height, int minimumWidth, int minimumHeight);
    static std::optional<juce::Rectangle<int>> findDisplayUserArea (const juce::Component* component);

    OVELLimiterAudioProcessor& processor;
    std::atomic<int> activeView{ (int) ActiveView::main };
    std::unique_ptr<OVELLimiterAudioProcessorEditorV2> mainEditor;
    std::unique_ptr<ExtractedProductBlackoutOverlay> blackoutView;
    std::atomic<bool> persistPending{ false };
    int storedMainWidth = 0, storedBlackoutWidth = 0, storedMainHeight = 0, storedBlackoutHeight = 0;
    bool initialSyncPending = false;
    bool initialLayoutSynced = false;

    // Made on the message thread at construction, so that posting from another thread only
    // copies an existing reference.
    const juce::Component::SafePointer<MasterEditor> safeThis{ this };

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (MasterEditor)
};
