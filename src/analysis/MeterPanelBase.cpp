/*
 * Drives the refreshes, resets and theme changes of a meter panel whose sections and level groups
 * belong to a derived class. A refresh, started by the panel's timer or by its host, first has the
 * derived class update its levels and then has each added section show them; a reset does the same
 * with silence instead of a reading. Sections and parts are held as plain pointers, so the derived
 * class adds them during construction and must have them released before it deletes them.
 */
#include "analysis/MeterPanelBase.h"

#include <algorithm>

#include "processor/OVELLimiterAudioProcessor.h"
#include "ui/locale/LocaleManager.h"
#include "ui/locale/TargetRegistry.h"
#include "ui/theme/ThemeManager.h"

MeterPanelBase::MeterPanelBase (const juce::String& name,
                                OVELLimiterAudioProcessor& processorIn,
                                juce::AudioProcessorValueTreeState& parametersIn,
                                Source sourceIn,
                                int editorReaderKind,
                                juce::String targetId,
                                juce::String targetDescription)
    : RoundedPanelBase (cornerRadius)
    , source (sourceIn)
    , readerKind (sourceIn == Source::editor ? editorReaderKind : processorIn.meteringRing.acquireWindowReaderKind())
    , panelName (name)
    , processor (processorIn)
    , parameters (parametersIn)
    , demoTargetId (std::move (targetId))
    , demoTargetDescription (std::move (targetDescription))
{
    setName (name);
    LocaleManager::getInstance().addListener (this);
    Theme::ThemeManager::getInstance().addChangeListener (this);
    setBorderThickness (outlineWidth);
    setTransparentBody (false);
    // The timer stays off until finishConstruction, when the derived class has its sections and
    // level groups.
    refreshTimer.setWanted (false);
}

MeterPanelBase::~MeterPanelBase()
{
    stopTimer();
    // Only a window panel acquired its reader kind; an editor panel was given a fixed one and has
    // nothing to hand back.
    if (source == Source::window)
        processor.meteringRing.releaseWindowReaderKind (readerKind);
    LocaleManager::getInstance().removeListener (this);
    Theme::ThemeManager::getInstance().removeChangeListener (this);
}

void MeterPanelBase::finishConstruction()
{
    // Reaches the derived class's override because that class's constructor is already running; a
    // call from the base constructor would not.
    localeChanged();
    refreshTimer.setWanted (source == Source::window);
}

std::unique_ptr<LockButtonComponent> MeterPanelBase::makeLock (const char* parameterId, const char* tooltip)
{
    auto lock = std::make_unique<LockButtonComponent>();
    lock->attachMeterLockToggle (parameters, parameterId);
    lock->setTooltip (tooltip);
    return lock;
}

void MeterPanelBase::timerCallback()
{
    // A panel that is not placed anywhere has nothing to show.
    if (getParentComponent() != nullptr)
        refreshMeters();
}

void MeterPanelBase::addSection (RoundedPanelBase& panel, MeterSectionControl& section)
{
    addAndMakeVisible (panel);
    sectionControls.push_back (&section);
}

void MeterPanelBase::addPart (juce::Component& part)
{
    addAndMakeVisible (part);
    parts.push_back (&part);
}

void MeterPanelBase::releaseParts()
{
    // With the timer off and both lists empty, refreshes and theme changes have no parts left to
    // touch while the derived class deletes them.
    refreshTimer.setWanted (false);
    sectionControls.clear();
    parts.clear();
}

void MeterPanelBase::refreshMeters()
{
    if (!metersActive)
        return;

    // Levels come first, since the sections would otherwise show those of the previous pass.
    updateMeterLevels();
    for (auto* section : sectionControls)
        section->refreshDisplay();
}

void MeterPanelBase::resetMeters()
{
    if (getParentComponent() == nullptr)
        return;

    // Refreshes the sections directly because refreshMeters would read new levels over the
    // silence, and would do nothing at all on an inactive panel.
    silenceLevels();
    for (auto* section : sectionControls)
        section->refreshDisplay();
    if (metersActive)
        repaint();
}

void MeterPanelBase::refreshTheme()
{
    for (auto* section : sectionControls)
        section->refreshTheme();
    for (auto* part : parts)
        part->repaint();
    repaint();
}

bool MeterPanelBase::metersRestAtStart() const
{
    // One section still moving makes this false; a panel without sections counts as at rest.
    return std::all_of (sectionControls.begin(), sectionControls.end(), [] (const MeterSectionControl* section)
                        { return section->restsAtStart(); });
}

void MeterPanelBase::setMetersActive (bool shouldBeActive)
{
    // What was written while the panel slept is not worth showing: its first refresh shows the
    // audio since it woke. Nor is what its bars showed then, which they would otherwise take
    // seconds to let fall.
    const auto waking = shouldBeActive && !metersActive;
    // Only the change from inactive to active skips ahead: a repeated call on an active panel must
    // neither drop its unread slots nor restart its bars.
    if (waking)
        processor.meteringRing.skipToLatest (readerKind);
    metersActive = shouldBeActive;
    for (auto* section : sectionControls)
    {
        section->setActive (shouldBeActive);
        if (waking)
            section->restartBars();
    }
}

void MeterPanelBase::setLayoutToggleCallback (std::function<void()> callback)
{
    if (&callback != &layoutToggleCallback)
        layoutToggleCallback = std::move (callback);
    // Also runs after an empty callback was stored, so the derived class can pass on its removal.
    layoutToggleCallbackChanged();
}

void MeterPanelBase::registerDemoTargets (TargetRegistry& registry)
{
    TargetRegistry::Target target;
    target.component = this;
    target.kind = "panel";
    target.description = demoTargetDescription;
    // The target can outlive the panel, hence the weak reference. The callback is looked up at
    // activation, so one installed or replaced after registration still takes effect.
    target.activate = [weak = juce::WeakReference<juce::Component> (this)]
    {
        if (auto* panel = dynamic_cast<MeterPanelBase*> (weak.get()))
            if (panel->layoutToggleCallback)
                panel->layoutToggleCallback();
    };
    registry.setTarget (demoTargetId, target);
}

void MeterPanelBase::changeListenerCallback (juce::ChangeBroadcaster* broadcaster)
{
    if (broadcaster == &Theme::ThemeManager::getInstance())
        refreshTheme();
}

// The right edge keeps no margin: 200 x 100 at the origin becomes 190 x 80 at (10, 10). A height
// of 15 loses 10 at the top and the remaining 5 at the bottom, ending at 0 and not below.
juce::Rectangle<int> MeterPanelBase::withoutWindowMargins (juce::Rectangle<int> bounds, Source source)
{
    if (source == Source::window)
    {
        bounds.removeFromLeft (juce::jmin (windowMargin, bounds.getWidth()));
        bounds.removeFromTop (juce::jmin (windowMargin, bounds.getHeight()));
        bounds.removeFromBottom (juce::jmin (windowMargin, bounds.getHeight()));
    }
    return bounds;
}

// A section at (10, 10) gets its lock at (13, 14), 18 px square. The meter column keeps this x and
// size but sets a y of its own.
juce::Rectangle<int> MeterPanelBase::lockBoundsFor (juce::Rectangle<int> section)
{
    return { section.getX() + lockInsetX, section.getY() + lockInsetY, lockSize, lockSize };
}
