#pragma once

// Background style "Crossfeed": a still picture of three embedded layers (backdrop, soft glow, two
// speakers), recoloured to the theme. A theme change arms one recolour that the next paint starts
// on the background job pool: the backdrop and glow have their two dominant hues moved onto the
// theme's accents. At most one job runs per background; the latest theme wins: a job whose accents
// went out of date is told to give up, its result is dropped and a new job starts. Results reach
// the message thread through a guarded post, so a background destroyed meanwhile is skipped.
// Everything but the job runs on the message thread.

#include "BackgroundStyleBase.h"

#include <atomic>
#include <memory>

class CrossfeedImageBackground : public BackgroundStyleBase, public juce::ChangeListener
{
public:
    CrossfeedImageBackground();
    ~CrossfeedImageBackground() override;

    void paint (juce::Graphics& g) override;
    void resized() override;
    void changeListenerCallback (juce::ChangeBroadcaster* source) override;

    /** What a host or test may look at. */
    const juce::Image& getBaseBackdrop() const noexcept { return baseBackdrop; }
    const juce::Image& getRemappedBackdrop() const noexcept { return remappedBackdrop; }
    const juce::Image& getRemappedGlow() const noexcept { return remappedGlow; }
    const juce::Image& getBrightBackdrop() const noexcept { return brightBackdrop; }
    const juce::Image& getBrightGlow() const noexcept { return brightGlow; }
    const juce::Image& getBoostedSpeakers() const noexcept { return boostedSpeakers; }
    const juce::Image& getComposite() const noexcept { return composite; }
    bool isRecolourInFlight() const noexcept { return remapInFlight; }
    /** Recolour jobs started, and composites built, since construction. */
    int getRecolourJobsStarted() const noexcept { return jobsStarted; }
    int getCompositeBuilds() const noexcept { return compositeBuilds; }
    /** The accents (secondary, primary) of the installed recolour. */
    juce::Colour getInstalledSecondaryTarget() const noexcept { return installedSecondary; }
    juce::Colour getInstalledPrimaryTarget() const noexcept { return installedPrimary; }

    /** The palette accents a recolour targets now: the darker cluster goes to the secondary
        accent, the brighter to the primary. */
    static juce::Colour currentSecondaryAccent();
    static juce::Colour currentPrimaryAccent();

private:
    struct Recolour;

    void refreshRemappedBackground();
    static void installRemappedImages (const Recolour& result);
    void rebuildComposite (juce::Rectangle<int> bounds);

    juce::Image baseBackdrop, baseGlow, speakers;
    juce::Image brightBackdrop, brightGlow, boostedSpeakers;
    juce::Image remappedBackdrop, remappedGlow;
    juce::Image composite;
    juce::Rectangle<int> compositeBounds;
    bool remapEnabled = false;
    bool remapPending = false;
    bool remapInFlight = false;
    bool compositeDirty = true;

    // The accents the running job targets, and a counter the job watches: bumped when those
    // accents go out of date or the background goes, so the job gives up between rows.
    juce::Colour inFlightSecondary, inFlightPrimary;
    std::shared_ptr<std::atomic<int>> jobGeneration = std::make_shared<std::atomic<int>> (0);

    juce::Colour installedSecondary, installedPrimary;
    int jobsStarted = 0;
    int compositeBuilds = 0;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (CrossfeedImageBackground)
};
