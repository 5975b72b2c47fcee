#pragma once

// What the stereo analyser containers share: a title, the view, the polarity line to the view's
// right and the balance bar below it, optionally over a paused background. Hosts feed the view
// and the two public side displays directly; the container's timer lets the side displays follow
// what was pushed. It runs while the container is showing and a display has pairs to follow, and
// sleeps after a tick with nothing to do until pairs arrive again. Each display repaints itself
// when what it shows changed, so the container itself never repaints on a tick. A derived
// container owns its view and says how the block is laid out. Message thread only.

#include "PolarityLineDisplay.h"
#include "StereoBalanceDisplay.h"
#include "StereoDisplayLayout.h"
#include "ui/locale/LocaleListener.h"
#include "ui/theme/ThemeRefreshable.h"
#include "ui/widgets/ShowingWatcher.h"

#include <juce_audio_processors/juce_audio_processors.h>
#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

class DynamicBackgroundContainer;

class StereoAnalyserContainer : public juce::Component, public juce::Timer, public Theme::ThemeRefreshable, public LocaleListener
{
public:
    ~StereoAnalyserContainer() override;

    DynamicBackgroundContainer* getBackground() const noexcept { return background.get(); }
    const juce::Label& getTitleLabel() const noexcept { return titleLabel; }

    void paint (juce::Graphics& g) override;
    void resized() override;
    void refreshTheme() override;

    /** Re-reads a title that has a locale key. */
    void localeChanged() override;

    /** One tick: the side displays follow what was pushed (and repaint themselves if they moved);
        with nothing pushed since the last tick the timer stops until pairs arrive. */
    void timerCallback() override;

protected:
    /** withBackground puts a paused background behind everything (no host asks for it). */
    StereoAnalyserContainer (juce::AudioProcessorValueTreeState& state, bool withBackground, int timerIntervalMs);

    /** Adds the view, the side displays and the title, in that order, starts the timer and
        sets the title: the text of a locale key in the interface language, or, when the key is
        empty, the fixed name given, the same in every language. */
    void addDisplays (juce::Component& view, const juce::String& fixedTitle, const char* titleKey = nullptr);

    /** titleWidth: what the title's text needs across. */
    virtual StereoDisplayLayout layoutFor (int w, int h, int titleWidth) const = 0;

private:
    std::unique_ptr<DynamicBackgroundContainer> background;
    juce::AudioProcessorValueTreeState& parameters;
    const bool withBackground;
    const int timerIntervalMs;
    juce::Component* view = nullptr;

public:
    SharedMetering::PolarityLineDisplay polarityLineDisplay;
    SharedMetering::StereoBalanceDisplay stereoBalanceDisplay;

private:
    juce::Label titleLabel;
    juce::String titleKey;
    ShowingWatcher showingWatcher{ *this, [this] (bool) { updateTimer(); } };

    void updateTimer();

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (StereoAnalyserContainer)
};
