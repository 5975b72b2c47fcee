#pragma once

// The polar level view: each retained left/right pair (every second one pushed) gets an angle
// from the balance of its mid and side parts and a radius from its magnitude; the paint turns
// the last 512 into hold outlines and fans of level-weighted rays in a half disc, over cached
// static layers. Hosts push pairs from their timers. The holds rise and decay once per repaint
// tick, so their fall speed does not depend on how often the view is painted. Message thread
// only.

#include "PolarLevelFrame.h"
#include "PolarLevelHistory.h"
#include "ScopeLayerCache.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>
#include <optional>

class PolarLevelComponent : public juce::Component, private juce::Timer
{
public:
    static constexpr int repaintIntervalMs = 16;

    PolarLevelComponent();
    ~PolarLevelComponent() override;

    /** Records every second pair while active. A NaN pair is dropped without counting; a pair
        with an infinity is recorded without a position. */
    void pushSample (float left, float right) noexcept;

    /** On a change: clears the history and the holds, starts or stops the repaint timer. */
    void setActive (bool shouldBeActive);
    bool isActive() const noexcept { return active; }

    const PolarLevelHistory::Records& getHistory() const noexcept { return history; }
    int getWriteIndex() const noexcept { return writeIndex; }
    const PolarLevelHolds& getHolds() const noexcept { return holds; }

    /** Builds the static layers for the current size at the scale when anything they depend
        on changed. */
    void rebuildCachedImages (float scale);
    const ScopeLayerCache& getLayers() const noexcept { return layers; }

    /** What each repaint tick does: raises the holds to the history's maxima, lets them decay
        once, keeps the frame that paint draws and asks for a repaint. */
    void advanceFrame();

    void paint (juce::Graphics& g) override;

private:
    void timerCallback() override;
    void buildFrame (PolarLevelHolds& holdsToAdvance, PolarLevelGeometry geometry);

    PolarLevelHistory::Records history{};
    int writeIndex = 0;
    int decimationCounter = 0;
    PolarLevelHolds holds;
    bool active = true;
    /** The live drawing of the last tick, and the geometry it was made for. */
    PolarLevelFrame frame;
    PolarLevelGeometry frameGeometry;

    std::optional<PolarLevelFrame::TrigTables> trig;
    ScopeLayerCache layers;
    /** The clip of the live drawing, made again only when the geometry changes. */
    juce::Path halfDisc;
    PolarLevelGeometry halfDiscGeometry;
    /** Stroked each paint; cleared, not freed, between paints. */
    std::array<juce::Path, PolarLevelFrame::numOutlines> outlinePaths;
    std::array<juce::Path, PolarLevelFrame::numGroups * PolarLevelFrame::numLevels> glowPaths, corePaths;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PolarLevelComponent)
};
