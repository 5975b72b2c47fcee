/*
 * Keeps one listener on the parameter tree attached last and on the theme manager, and answers
 * tree events by stopping its own timer. Attaching a different tree first undoes the previous
 * attachment, and the destructor uses the same detach path. Tree events go through postStop(),
 * which moves the work to the message thread.
 */
#include "ThemeAutoSwitcher.h"

#include "ThemeManager.h"

#include <juce_audio_processors/juce_audio_processors.h>

const juce::Identifier& themeAutoModeId()
{
    static const juce::Identifier id { "theme_auto_mode" };
    return id;
}

ThemeAutoSwitcher* ThemeAutoSwitcher::instance = nullptr;

ThemeAutoSwitcher& ThemeAutoSwitcher::getInstance()
{
    // The theme manager is created first so that it outlives the switcher, whose destructor
    // still unregisters from it.
    Theme::ThemeManager::getInstance();
    if (instance == nullptr)
        instance = new ThemeAutoSwitcher();
    return *instance;
}

ThemeAutoSwitcher::~ThemeAutoSwitcher()
{
    detachCurrent();
    if (instance == this)
        instance = nullptr;
}

void ThemeAutoSwitcher::attachTo (juce::AudioProcessorValueTreeState& parameters)
{
    if (attachedTree != &parameters)
    {
        // Runs while attachedTree still names the old tree; otherwise the switcher would stay
        // registered there.
        detachCurrent();
        attachedTree = &parameters;
        attachedTree->state.addListener (this);
        Theme::ThemeManager::getInstance().addChangeListener (this);
    }

    stopTimer();
}

void ThemeAutoSwitcher::detachFrom (juce::AudioProcessorValueTreeState& parameters)
{
    // If editor B attached after editor A, closing A finds a different tree here and leaves B's
    // attachment alone.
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
    // Listeners also hear about changes in child trees, so the tree itself is compared as well as
    // the property name.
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
    // The posted call looks the switcher up when it runs: it may have been deleted at shutdown.
    juce::MessageManager::callAsync ([]
    {
        if (instance != nullptr)
            instance->stopTimer();
    });
}
