#pragma once

// The small floating bar of the waveform view: step back, pause/play and step forward, then zoom
// out, zoom in and reset. It knows nothing of the view: it reports presses through its callbacks
// and shows what the view tells it (paused or not, whether a step forward is possible). It fades
// with the mouse over the view and repeats a step while a step button is held: once at the press,
// again after 18 ticks of 16 ms, then every 3 ticks. Message thread only.

#include "ui/theme/ThemeRefreshable.h"
#include "ui/widgets/RoundedPanelBase.h"
#include "ui/widgets/ToggleIconButtonComponent.h"

#include <array>
#include <functional>

class WaveformTransportToolbar : public RoundedPanelBase,
                                 public Theme::ThemeRefreshable,
                                 public juce::Timer
{
public:
    static constexpr int preferredWidth = 192;
    static constexpr int preferredHeight = 38;
    /** The narrower forms of the bar: the transport group alone, and the pause button alone. */
    static constexpr int transportWidth = 98;
    static constexpr int pauseOnlyWidth = 40;
    static constexpr int tickMs = 16;
    static constexpr int firstRepeatTicks = 18;
    static constexpr int repeatTicks = 3;
    static constexpr float fadeStep = 0.12f;
    static constexpr float clickableAlpha = 0.35f;
    static constexpr float disabledStepAlpha = 0.4f;

    WaveformTransportToolbar();
    ~WaveformTransportToolbar() override;

    std::function<void (bool)> onPauseChanged;
    std::function<void()> onStepBack, onStepForward, onZoomIn, onZoomOut, onReset;

    /** The pause button shows the play icon while paused. */
    void setPausedDisplay (bool paused);
    /** Enables the step-forward button; disabling it ends a forward repeat. */
    void setCanStepForward (bool canStep);
    /** Fades towards shown (alpha 1) or hidden (alpha 0). */
    void setShown (bool shown);

    int getPreferredWidth() const noexcept { return preferredWidth; }
    int getPreferredHeight() const noexcept { return preferredHeight; }

    bool isPausedDisplay() const noexcept { return pausedDisplay; }
    bool canStepForwardNow() const noexcept { return canStepForward; }
    bool isRepeating() const noexcept { return repeating; }
    float getCurrentAlpha() const noexcept { return currentAlpha; }
    float getTargetAlpha() const noexcept { return targetAlpha; }

    ToggleIconButtonComponent& getRewindButton() noexcept { return rewindButton; }
    ToggleIconButtonComponent& getPauseButton() noexcept { return pauseButton; }
    ToggleIconButtonComponent& getFastForwardButton() noexcept { return fastForwardButton; }
    ToggleIconButtonComponent& getZoomOutButton() noexcept { return zoomOutButton; }
    ToggleIconButtonComponent& getZoomInButton() noexcept { return zoomInButton; }
    ToggleIconButtonComponent& getResetButton() noexcept { return resetButton; }

    /** The icons (24 x 24 SVG, white), for the buttons and their tests. */
    static juce::String rewindIcon();
    static juce::String pauseIcon();
    static juce::String playIcon();
    static juce::String fastForwardIcon();
    static juce::String zoomOutIcon();
    static juce::String zoomInIcon();
    static juce::String resetIcon();

    /** Where the divider between the transport and the zoom group goes (empty at 10 px or less). */
    static juce::Rectangle<int> dividerBounds (int height) noexcept;

    /** The widest form of the bar that fits the room across: all six buttons (192), the
        transport group (98), the pause button alone (40), or none (0). The zoom group and the
        steps are left out before the pause button, which matters most. */
    static int widthFor (int room) noexcept;

    /** Where the six buttons go (rewind, pause, fast forward, zoom out, zoom in, reset) in a bar
        of this width; empty for a button that form leaves out. */
    static std::array<juce::Rectangle<int>, 6> buttonBoundsFor (int width) noexcept;

    void resized() override;
    void paintOverlay (juce::Graphics& g) override;
    void refreshTheme() override;

    /** One 16-ms tick: the fade step and the step repeat. */
    void timerCallback() override;

private:
    void makeIconButton (ToggleIconButtonComponent& button, const juce::String& icon, int style, float padding);
    void handleStepButtonState (ToggleIconButtonComponent& button, bool forward);
    void updateFastForwardButton();
    void step (bool forward);

    ToggleIconButtonComponent rewindButton, pauseButton, fastForwardButton, zoomOutButton, zoomInButton, resetButton;

    bool pausedDisplay = false;
    bool canStepForward = false;
    bool repeating = false;
    bool repeatForward = false;
    bool heldBack = false;
    bool heldForward = false;
    int repeatCountdown = 0;
    float currentAlpha = 1.0f;
    float targetAlpha = 1.0f;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (WaveformTransportToolbar)
};
