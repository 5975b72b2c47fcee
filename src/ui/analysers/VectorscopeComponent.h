#pragma once

// The vectorscope: the last 2048 stored left/right pairs (every second pair pushed) as dots in
// a diamond turned by 45 degrees, so mono stands vertical and opposite channels lie horizontal.
// Static layers come from images; each frame draws one cloud of small dots. Hosts push pairs and
// switch it on and off from their timers; its own 33-ms timer runs while it is active and showing
// and repaints only when a stored pair changed the dots (silence over silence draws nothing new).
// After a tick with nothing new it sleeps until a pair changes the dots again. Message thread only.

#include "DotCloudMask.h"
#include "ScopeLayerCache.h"
#include "ui/widgets/OpaqueBackdrop.h"
#include "ui/widgets/ShowingWatcher.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>

class VectorscopeComponent : public juce::Component, public juce::Timer
{
public:
    static constexpr int traceLength = 2048;
    static constexpr int repaintIntervalMs = 33;
    /** Points closer to the centre than this (|x| + |y|) are empty slots or silence. */
    static constexpr float silentPoint = 0.00001f;

    struct Point
    {
        float x = 0.0f; // left
        float y = 0.0f; // right
    };

    /** Where the diamond lies in a w x h component and how large the dots are. */
    struct Geometry
    {
        float radius, cx, cy, dotDiameter;

        static Geometry forSize (int w, int h) noexcept;

        /** The centre of the dot of a stored point: turned by 45 degrees, positive values below
            the centre. */
        juce::Point<float> pointCentre (Point p) const noexcept;

        juce::Path diamond() const;
    };

    VectorscopeComponent();
    ~VectorscopeComponent() override;

    /** Records one pair while active; every second pair is stored, clamped to [-1, 1]. */
    void pushSample (float left, float right) noexcept;

    /** On a change: clears the trace and starts or stops the repaint timer. */
    void setActive (bool shouldBeActive);
    bool isActive() const noexcept { return active; }

    /** The timer's tick: repaints when the dots changed since the last tick, else stops the timer
        until they do. */
    void timerCallback() override;

    const std::array<Point, traceLength>& getTrace() const noexcept { return trace; }
    int getWriteIndex() const noexcept { return writeIndex; }

    /** Builds the static layers for the current size at the scale when anything they depend
        on changed. */
    void rebuildCachedImages (float scale);
    const ScopeLayerCache& getLayers() const noexcept { return layers; }

    void paint (juce::Graphics& g) override;

private:
    void updateTimer();

    std::array<Point, traceLength> trace{};
    int writeIndex = 0;
    int decimationCounter = 0;
    bool active = false;
    /** A stored pair changed the dots since the last tick. */
    bool traceChanged = false;
    ScopeLayerCache layers;
    /** The clip of the trace, made again only when the geometry changes. */
    juce::Path diamond;
    Geometry diamondGeometry{};
    /** The dots of the current frame; cleared, not freed, between frames. */
    DotCloudMask dots;
    ShowingWatcher showingWatcher{ *this, [this] (bool) { updateTimer(); } };
    OpaqueBackdrop backdrop{ *this };

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (VectorscopeComponent)
};
