#include "ThemeAutoSwitcher.h"

#include "ThemeManager.h"

#include <juce_audio_processors/juce_audio_processors.h>

const juce::Identifier& themeAutoModeId()
{
    static const juce::Identifier id { "theme_auto_mode" };
    return id;
}

ThemeAutoSwitcher& ThemeAutoSwitcher::getInstance()
{
    // The theme manager is created first so that it is destroyed after the switcher, whose
    // destructor still unregisters from it.
    Theme::ThemeManager::getInstance();
    static ThemeAutoSwitcher instance;
    return instance;
}

ThemeAutoSwitcher::~ThemeAutoSwitcher()
{
    detachCurrent();
}

void ThemeAutoSwitcher::attachTo (juce::AudioProcessorValueTreeState& parameters)
{
    if (attachedTree != &parameters)
    {
        detachCurrent();
        attachedTree = &parameters;
        attachedTree->state.addListener (this);
        Theme::ThemeManager::getInstance().addChangeListener (this);
    }

    stopTimer();
}

void ThemeAutoSwitcher::detachFrom (juce::AudioProcessorValueTreeState& parameters)
{
    if (attachedTree == &parameters)
        detachCurrent();
}

void ThemeAutoSwitcher::detachCurrent()
{
    stopTimer();

    if (attachedTree != nullptr)
        attachedTree->state.removeListener (this);

    attachedTree = nullptr;
    Theme::ThemeManager::getInstance().removeChangeListener (this);
}

void ThemeAutoSwitcher::timerCallback()
{
    stopTimer();
}

void ThemeAutoSwitcher::valueTreePropertyChanged (juce::ValueTree& tree, const juce::Identifier& property)
{
    if (attachedTree != nullptr && property == themeAutoModeId() && tree == attachedTree->state)
        postStop();
}

void ThemeAutoSwitcher::valueTreeRedirected (juce::ValueTree&)
{
    postStop();
}

void ThemeAutoSwitcher::changeListenerCallback (juce::ChangeBroadcaster*)
{
    Theme::ThemeManager::getInstance();
}

void ThemeAutoSwitcher::postStop()
{
    // The switcher lives until the process exits, so the posted call can hold its address.
    juce::MessageManager::callAsync ([this] { stopTimer(); });
}
