#pragma once

// The polar level view: each retained left/right pair (every second one pushed) gets an angle
// from the balance of its mid and side parts and a radius from its magnitude; the paint turns
// the last 512 into hold outlines and fans of level-weighted rays in a half disc, over cached
// static layers. Hosts push pairs from their timers. The holds rise and decay once per repaint
// tick, so their fall speed does not depend on how often the view is painted; the tick runs while
// the view is active and showing, and repaints only when the drawing moved by at least a quarter
// pixel since the last repaint. A tick that neither had new pairs nor changed the picture puts the
// timer to sleep until a pair that shows arrives. Message thread only.

#include "PolarLevelFrame.h"
#include "PolarLevelHistory.h"
#include "ScopeLayerCache.h"
#include "ui/widgets/OpaqueBackdrop.h"
#include "ui/widgets/ShowingWatcher.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>
#include <optional>

class PolarLevelComponent : public juce::Component, public juce::Timer
{
public:
    static constexpr int repaintIntervalMs = 16;
    /** How far (pixels) the drawing may drift from what was last painted before it is painted
        again. */
    static constexpr float repaintTolerance = 0.25f;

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
        once, keeps the frame that paint draws and asks for a repaint when it draws otherwise than
        the frame last painted; true when it asked. */
    bool advanceFrame();

    void paint (juce::Graphics& g) override;

    void timerCallback() override;

private:
    void updateTimer();
    void buildFrame (PolarLevelHolds& holdsToAdvance, PolarLevelGeometry geometry);

    PolarLevelHistory::Records history{};
    int writeIndex = 0;
    int decimationCounter = 0;
    PolarLevelHolds holds;
    bool active = true;
    /** The live drawing of the last tick, and the geometry it was made for. */
    PolarLevelFrame frame;
    PolarLevelGeometry frameGeometry;
    /** The frame as it was when the last repaint was asked for. */
    PolarLevelFrame shownFrame;
    /** A pair that shows, or one that replaced a pair that showed, arrived since the last tick. */
    bool pairsSinceTick = false;

    std::optional<PolarLevelFrame::TrigTables> trig;
    ScopeLayerCache layers;
    /** The clip of the live drawing, made again only when the geometry changes. */
    juce::Path halfDisc;
    PolarLevelGeometry halfDiscGeometry;
    /** Stroked each paint; cleared, not freed, between paints. */
    std::array<juce::Path, PolarLevelFrame::numOutlines> outlinePaths;
    std::array<juce::Path, PolarLevelFrame::numGroups * PolarLevelFrame::numLevels> glowPaths, corePaths;
    ShowingWatcher showingWatcher{ *this, [this] (bool) { updateTimer(); } };
    OpaqueBackdrop backdrop{ *this };

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PolarLevelComponent)
};
