#pragma once

// The polar sample view: the recent stereo samples as dots on an upper half disc. A dot's
// direction is the balance of left and right (mono straight up), its distance from the centre
// the sample's magnitude; samples whose sum is negative fold up into the half disc and show in
// the bright accent. "PARTY" adds link lines, glows and particles; "3D" lays the half disc flat
// as the floor of a dome seen in perspective, where the dots rise with the programme level, and
// offers a small panel of view-angle sliders while the pointer is over the view.
//
// Hosts push every left/right pair from their timers and switch the view with setActive; the
// view keeps every second pair in a ring of 2048 and redraws from its own 16-ms timer, which runs
// while the view is active and showing and repaints only when the picture changed: a stored pair
// that shows or replaced one that showed, a rising or settling dome level, living particles or
// ageing links in party mode. Silence over silence repaints nothing. Message thread only.

#include "DotCloudMask.h"
#include "PolarProjection.h"
#include "ScopeLayerCache.h"
#include "ui/locale/LocaleListener.h"
#include "ui/theme/ThemeRefreshable.h"
#include "ui/widgets/OpaqueBackdrop.h"
#include "ui/widgets/ShowingWatcher.h"

#include <juce_audio_processors/juce_audio_processors.h>
#include <juce_gui_basics/juce_gui_basics.h>

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

class PolarPerspectiveControlPanel;

/** One stored pair: both channels in -1..1, the dome height weight (-1: follow the level) and
    the stamp counter's value when it was written. */
struct PolarSampleRecord
{
    float left = 0.0f, right = 0.0f, depth = 0.0f;
    std::int32_t stamp = 0;
};

/** A record placed on the 2-D half disc. */
struct PolarPoint
{
    float x = 0.0f, y = 0.0f, radius = 0.0f;
    bool mirrored = false;
    std::int32_t age = 0;
};

/** A spark of the party mode. */
struct PolarParticle
{
    float x = 0.0f, y = 0.0f, vx = 0.0f, vy = 0.0f, life = 0.0f;
    bool mirrored = false;
};

class PolarSampleComponent : public juce::Component,
                             public juce::Timer,
                             public juce::Button::Listener,
                             public Theme::ThemeRefreshable,
                             public LocaleListener
{
public:
    static constexpr int ringSize = 2048;
    static constexpr int maxParticles = 100;
    static constexpr int timerIntervalMs = 16;
    /** Dome height buckets of the 3-D dots and stems, per colour group. */
    static constexpr int levelBuckets = 12;
    /** Party links: alpha and width buckets per colour group. */
    static constexpr int linkAlphaBuckets = 16;
    static constexpr int linkWidthBuckets = 8;

    /** The pill look of the view's two toggles: a slim pill in the button's colour with a grey
        outline; the text is drawn by the base look in the interface font. */
    class PillButtonLookAndFeel : public juce::LookAndFeel_V4
    {
    public:
        void drawButtonBackground (juce::Graphics& g, juce::Button& button, const juce::Colour& backgroundColour, bool highlighted, bool down) override;
        juce::Font getTextButtonFont (juce::TextButton& button, int buttonHeight) override;

        /** The pill drawn inside a button of this height. */
        static juce::Rectangle<float> pillBounds (float width, float height) noexcept;

        /** Caps the captions' font height (0: no cap), so that a caption whose letters reach
            high (an accented capital) stays inside its pill's outline. */
        void setFontHeightLimit (float limit) noexcept { fontHeightLimit = limit; }

    private:
        float fontHeightLimit = 0.0f;
    };

    /** Fade, visibility and click-through of the perspective panel after one step. */
    struct PanelFade
    {
        float alpha = 0.0f;
        bool visible = false;
        bool interactive = false;

        static constexpr float stepSize = 0.14f;
        static constexpr float visibleAbove = 0.01f;
        static constexpr float interactiveAbove = 0.35f;

        /** Moves the alpha toward 1 while wanted and hovered, toward 0 while only wanted; not
            wanted, everything is off at once. */
        static PanelFade step (float alpha, bool wanted, bool hovered) noexcept;
    };

    PolarSampleComponent();
    ~PolarSampleComponent() override;

    /** Stores every second call: both channels clamped to [-1, 1] (non-finite values as 0), the
        depth as -1 when negative, else at most 1. Callers pass -1. */
    void pushSample (float left, float right, float depth = -1.0f);

    /** On a change: clears the ring and starts (true) or stops the timer. */
    void setActive (bool shouldBeActive);
    bool isActive() const noexcept { return active; }

    /** Binds "3D" to the bool parameter and the panel's live rows to the view-angle parameters
        of the tree; an id the tree lacks stays unbound. */
    void connectToParameters (juce::AudioProcessorValueTreeState& tree, const juce::String& threeDParameterId);

    /** Switches between the half disc (false) and the dome (true). */
    void set3DMode (bool shouldBe3D);
    bool is3DMode() const noexcept { return viewMode == 1; }

    /** The dome's view angles (degrees) and perspective, clamped to their ranges; shown in the
        panel without notifying anyone. */
    void setPerspective (float newYaw, float newPitch, float newRoll, float newPerspective);
    float getYaw() const noexcept { return yaw; }
    float getPitch() const noexcept { return pitch; }
    float getRoll() const noexcept { return roll; }
    float getPerspective() const noexcept { return perspective; }

    /** One frame's work: in 2-D the particles and the point list, in 3-D the panel fade and the
        dome paths; then a repaint when the picture changed. Nothing while the view is hidden. */
    void timerCallback() override;

    /** Records below this magnitude draw no dot, in either view. */
    static constexpr float drawnMagnitude = 0.01f;

    /** The panel's fade step with the pointer over the view or not. */
    void updatePerspectivePanel (bool hovered);
    /** The same, asking the desktop's pointers whether one is over the view. */
    void updatePerspectivePanel();

    void paint (juce::Graphics& g) override;
    void resized() override;
    void buttonClicked (juce::Button* button) override;
    void refreshTheme() override;
    void localeChanged() override;

    // What tests and benchmarks look at.
    const std::array<PolarSampleRecord, ringSize>& getRecords() const noexcept { return records; }
    int getWriteIndex() const noexcept { return writeIndex; }
    std::uint32_t getStampCounter() const noexcept { return stampCounter; }
    const std::vector<PolarPoint>& getPoints() const noexcept { return points; }
    const std::vector<PolarParticle>& getParticles() const noexcept { return particles; }
    float getDisplayRadius() const noexcept { return displayRadius; }
    float getCentreX() const noexcept { return centreX; }
    float getBaselineY() const noexcept { return baselineY; }
    float getSmoothedLevel() const noexcept { return smoothedLevel; }
    bool isPartyMode() const noexcept { return partyMode; }
    const juce::Path& getDotPath (bool mirrored, int bucket) const noexcept { return dotPaths[(size_t) (mirrored ? levelBuckets : 0) + (size_t) bucket]; }
    const juce::Path& getStemPath (bool mirrored, int bucket) const noexcept { return stemPaths[(size_t) (mirrored ? levelBuckets : 0) + (size_t) bucket]; }
    juce::TextButton& getPartyButton() noexcept { return partyButton; }
    juce::TextButton& getThreeDButton() noexcept { return threeDButton; }
    PolarPerspectiveControlPanel* getPerspectivePanel() const noexcept { return perspectivePanel.get(); }
    float getPanelAlpha() const noexcept { return panelAlpha; }
    bool isPanelInteractive() const noexcept { return panelInteractive; }
    PolarProjection currentProjection() const noexcept;

    /** Rebuilds the dome's dot and stem paths from the ring (and moves the level once). Returns
        whether the level is still on its way to the ring's level. */
    bool rebuild3DPaths();

private:
    void setup3DPerspectiveControls();
    void updateTimer();
    /** Whether the 2-D picture of this tick differs from the last one's; runs the particles. */
    bool advance2DFrame();
    void placePerspectivePanel (int bh, int m);
    /** Caps the captions' font where a caption's letters would reach the pill's outline. */
    void fitButtonFont (int buttonHeight);
    void advanceParticles();
    void spawnParticles();
    void rebuildPointList();
    void updateGridImages (float scale);
    void paintPartyLayers (juce::Graphics& g, float e);
    void paint3DView (juce::Graphics& g);
    void update3DGridImage (float scale);
    void applyButtonColours();
    int fittedButtonWidth (int minimumWidth, int buttonHeight);
    bool isPointerOverView() const;

    std::array<PolarSampleRecord, ringSize> records{};
    int writeIndex = 0;
    std::uint32_t stampCounter = 0;
    int decimationCounter = 0;
    juce::CriticalSection ringLock;

    bool active = false;
    /** Since the last tick: a stored record changed which dots show; any record was stored (the
        ages of the party links moved); the size changed. */
    bool ringChanged = false, recordsArrived = false, layoutChanged = true;
    /** The dome level has not reached the ring's level yet. */
    bool levelMoving = false;
    /** The last point list holds a dot that is drawn. */
    bool pointsShowing = false;

    std::vector<PolarPoint> points;
    float centreX = 0.0f, baselineY = 0.0f, displayRadius = 0.0f;
    std::vector<PolarParticle> particles;

    ScopeLayerCache layers;
    bool partyMode = false;
    int viewMode = 0;

    // The 2-D dots and the party paths: cleared, not freed, between frames.
    DotCloudMask ordinaryDots, mirroredDots;
    std::array<juce::Path, 2 * linkAlphaBuckets * linkWidthBuckets> linkPaths;
    std::array<juce::Path, 2 * linkAlphaBuckets> glowPaths, particlePaths;
    std::vector<int> partyPoints;

    // The dome.
    std::array<juce::Path, 2 * levelBuckets> stemPaths, dotPaths;
    juce::Image gridImage3D;
    int grid3DWidth = 0, grid3DHeight = 0;
    std::uint32_t grid3DSignature = 0;
    int grid3DBuilds = 0;
    float yaw = 0.0f, pitch = 18.0f, roll = 0.0f, perspective = 1.15f;
    float smoothedLevel = 0.0f;

    PillButtonLookAndFeel pillLookAndFeel;
    juce::TextButton partyButton, threeDButton;
    std::unique_ptr<juce::AudioProcessorValueTreeState::ButtonAttachment> threeDAttachment;

    std::unique_ptr<PolarPerspectiveControlPanel> perspectivePanel;
    float panelAlpha = 0.0f;
    bool panelInteractive = false;
    bool perspectivePanelFits = false;
    /** The least height the perspective panel is shown at: its five rows legible. */
    static constexpr int minimumPerspectivePanelHeight = 120;

    ShowingWatcher showingWatcher{ *this, [this] (bool) { updateTimer(); } };
    OpaqueBackdrop backdrop{ *this };

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PolarSampleComponent)
};
