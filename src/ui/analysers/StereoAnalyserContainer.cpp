/*
 * Holds a view, a title and two side displays, and runs a timer only while there is something to
 * follow. A display that becomes dirty calls onDirty, which leads to updateTimer; each tick then
 * updates both displays, and an idle tick stops the timer. Nothing starts before addDisplays has
 * supplied the view, which is kept as a plain pointer and must outlive its use here. Each resize
 * asks the derived class for the layout.
 */
#include "StereoAnalyserContainer.h"

#include "ui/locale/LocaleManager.h"
#include "ui/theme/DynamicBackgroundContainer.h"
#include "ui/theme/PaletteColours.h"
#include "ui/widgets/PlaceOrHide.h"

#include <cmath>

StereoAnalyserContainer::StereoAnalyserContainer (juce::AudioProcessorValueTreeState& state, bool withBackgroundToUse, int intervalMs)
    : parameters (state)
    , withBackground (withBackgroundToUse)
    , timerIntervalMs (intervalMs)
{
    if (withBackground)
    {
        background = std::make_unique<DynamicBackgroundContainer> (parameters, true);
        addAndMakeVisible (*background);
        background->toBack();
    }
    LocaleManager::getInstance().addListener (this);
}

StereoAnalyserContainer::~StereoAnalyserContainer()
{
    // Unregistered first, so that a language change no longer reaches a container being destroyed.
    LocaleManager::getInstance().removeListener (this);
    stopTimer();
}

void StereoAnalyserContainer::addDisplays (juce::Component& viewToAdd, const juce::String& fixedTitle, const char* key)
{
    view = &viewToAdd;
    addAndMakeVisible (viewToAdd);
    addAndMakeVisible (polarityLineDisplay);
    addAndMakeVisible (stereoBalanceDisplay);
    addAndMakeVisible (titleLabel);
    polarityLineDisplay.onDirty = [this] { updateTimer(); };
    stereoBalanceDisplay.onDirty = [this] { updateTimer(); };
    updateTimer();

    // Without a key titleKey stays empty, and localeChanged then leaves the fixed title alone.
    titleKey = key != nullptr ? juce::String (key) : juce::String();
    titleLabel.setText (titleKey.isNotEmpty() ? LocaleManager::getInstance().translate (titleKey) : fixedTitle, juce::dontSendNotification);
    titleLabel.setJustificationType (juce::Justification::centred);
    titleLabel.setColour (juce::Label::textColourId, Palette::get (Palette::analyserText));
}

void StereoAnalyserContainer::updateTimer()
{
    const auto pairsWaiting = polarityLineDisplay.isDirty() || stereoBalanceDisplay.isDirty();
    // A running timer is itself a reason to go on, so a call between ticks does not cut it short;
    // timerCallback ends it. While hidden the condition is false, but waiting pairs stay dirty and
    // start the timer when the container shows again.
    ShowingWatcher::keepTimer (*this, view != nullptr && showingWatcher.isShowing() && (pairsWaiting || isTimerRunning()), timerIntervalMs);
}

void StereoAnalyserContainer::timerCallback()
{
    // Both updates run as separate statements; joined by a short-circuiting "or", the second would
    // be skipped whenever the first had moved.
    const auto polarityMoved = polarityLineDisplay.update();
    const auto balanceMoved = stereoBalanceDisplay.update();
    if (!polarityMoved && !balanceMoved)
        stopTimer(); // asleep until a display becomes dirty again
}

void StereoAnalyserContainer::paint (juce::Graphics& g)
{
    if (withBackground)
        g.fillAll (juce::Colour (0x40000000));
}

void StereoAnalyserContainer::resized()
{
    if (background != nullptr)
        background->setBounds (getLocalBounds());

    // The title shows only whole: its text and the label's borders.
    const auto titleWidth = (int) std::ceil (juce::GlyphArrangement::getStringWidth (titleLabel.getFont(), titleLabel.getText()))
                            + titleLabel.getBorderSize().getLeftAndRight();
    const auto layout = layoutFor (getWidth(), getHeight(), titleWidth);
    // A resize may come before addDisplays, when there is no view yet.
    if (view != nullptr)
        placeOrHide (*view, layout.view);
    placeOrHide (titleLabel, layout.title);
    placeOrHide (polarityLineDisplay, layout.polarityLine);
    placeOrHide (stereoBalanceDisplay, layout.balance);
}

void StereoAnalyserContainer::localeChanged()
{
    // A call from another thread posts itself to the message thread, where the labels may be
    // touched. The SafePointer yields null if the container has gone by then.
    if (!juce::MessageManager::existsAndIsCurrentThread())
    {
        juce::MessageManager::callAsync ([safe = juce::Component::SafePointer<StereoAnalyserContainer> (this)]
                                         {
            if (auto* container = safe.getComponent())
                container->localeChanged(); });
        return;
    }
    if (titleKey.isNotEmpty())
    {
        titleLabel.setText (LocaleManager::getInstance().translate (titleKey), juce::dontSendNotification);
        resized(); // the title may fit where it did not, or no longer fit
    }
}

void StereoAnalyserContainer::refreshTheme()
{
    titleLabel.setColour (juce::Label::textColourId, Palette::get (Palette::analyserText));
    repaint();
}
