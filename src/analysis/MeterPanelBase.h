#pragma once

// What the meter column and the meter row share: the themed panel body, the source they read
// for (the main editor's meters or a window's), the active flag, the host's layout-toggle callback
// and its guided-tour target, the lock toggles' placement, the 16-ms timer of window meters, and
// their place among the theme manager's and the locale manager's listeners. Message thread only.

#include "analysis/MeterSectionControl.h"
#include "ui/locale/LocaleListener.h"
#include "ui/theme/ThemeRefreshable.h"
#include "ui/widgets/LockButtonComponent.h"
#include "ui/widgets/RoundedPanelBase.h"
#include "ui/widgets/TimerWhileShowing.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <functional>
#include <vector>

class OVELLimiterAudioProcessor;
class TargetRegistry;

class MeterPanelBase : public RoundedPanelBase,
                       public juce::Timer,
                       public Theme::ThemeRefreshable,
                       public juce::ChangeListener,
                       public LocaleListener
{
public:
    /** editor: the main editor's meters (registered with the processor, refreshed by the editor);
        window: metering windows and graph tiles (own timer, 10-px margins). */
    enum class Source
    {
        editor = 0,
        window = 1
    };

    static constexpr float silentLevel = -100.0f;
    static constexpr float cornerRadius = 15.0f;
    static constexpr float outlineWidth = 1.4f;
    static constexpr int refreshIntervalMs = 16;
    static constexpr int windowMargin = 10;
    static constexpr int lockSize = 18;
    static constexpr int lockInsetX = 3;
    static constexpr int lockInsetY = 4;

    ~MeterPanelBase() override;

    /** Copies the hub's ready block of this panel's source into its level groups, else reads
        the peaks from the metering ring (the other values then keep theirs). */
    virtual void updateMeterLevels() = 0;

    /** While active: updateMeterLevels, then a refresh of each section. Hosts of editor meters
        call this every 16 ms; window meters call it from their own timer. */
    void refreshMeters();

    /** Returns the displays to silence; a panel without a parent is left as it is. Called for
        the registered editor meters after a processing reset. */
    void resetMeters();

    /** Whether every section's bars show what new ones show and stay so while the level groups
        keep their values: a host may stop refreshing the panel then, and not before. */
    bool metersRestAtStart() const;

    /** Hosts keep at most one of their meter layouts active; inactive meters skip refreshes, and
        meters made active again start from a new meter's picture. */
    void setMetersActive (bool shouldBeActive);
    bool areMetersActive() const noexcept { return metersActive; }

    /** Installs the host's switch to the other meter layout. */
    void setLayoutToggleCallback (std::function<void()> callback);

    /** Publishes the panel as a guided-tour target whose activation calls the layout callback of
        the panel, while it exists and has one. */
    void registerDemoTargets (TargetRegistry& registry);

    /** Theme changes arrive from the theme manager only. */
    void changeListenerCallback (juce::ChangeBroadcaster* broadcaster) override;

    /** Each section takes the new theme; locks and the panel repaint. */
    void refreshTheme() override;


    Source getSource() const noexcept { return source; }

    /** The metering ring's reader kind of this panel's fallback reads: the main editor's column
        and row each hold one; every window meter borrows one of its own for its lifetime. */
    int ringReaderKind() const noexcept { return readerKind; }

    /** Window meters keep 10 px free at the left, top and bottom. */
    static juce::Rectangle<int> withoutWindowMargins (juce::Rectangle<int> bounds, Source source);

    /** A lock toggle's place in the top-left corner of its section. */
    static juce::Rectangle<int> lockBoundsFor (juce::Rectangle<int> section);

protected:
    MeterPanelBase (const juce::String& name,
                    OVELLimiterAudioProcessor& processor,
                    juce::AudioProcessorValueTreeState& parameters,
                    Source source,
                    int editorReaderKind,
                    juce::String demoTargetId,
                    juce::String demoTargetDescription);

    /** The last step of a derived constructor: shows the current language at once (a panel opened
        while another language is in force would otherwise wait for the next change) and lets
        window meters run their timer, which runs while the panel is showing. */
    void finishConstruction();

    /** A lock toggle bound to a bool parameter, with its tooltip. */
    std::unique_ptr<LockButtonComponent> makeLock (const char* parameterId, const char* tooltip);

    /** Makes a section (or a lock, or another themed part) visible and takes it into the
        refreshes, activity switches and theme changes. */
    void addSection (RoundedPanelBase& panel, MeterSectionControl& section);
    void addPart (juce::Component& part);

    /** The first step of a derived destructor, before the parts go. */
    void releaseParts();

    /** Writes silence into the level groups. */
    virtual void silenceLevels() = 0;

    /** Called after a new layout callback was stored. */
    virtual void layoutToggleCallbackChanged() {}

    const Source source;
    const int readerKind;
    bool metersActive = true;
    const juce::String panelName;
    OVELLimiterAudioProcessor& processor;
    juce::AudioProcessorValueTreeState& parameters;
    std::function<void()> layoutToggleCallback;

private:
    void timerCallback() override;

    std::vector<MeterSectionControl*> sectionControls;
    std::vector<juce::Component*> parts;

    const juce::String demoTargetId;
    const juce::String demoTargetDescription;

    TimerWhileShowing refreshTimer{ *this, *this, refreshIntervalMs };

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (MeterPanelBase)
};
