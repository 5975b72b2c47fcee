#pragma once

// The kit's icon toggle: a small tinted SVG icon over one of six looks (discs, circles or a flat
// square), with an optional pulse that draws attention while it is off. Message thread only; the
// pulse runs on the button's own 16 ms timer while the button is showing.

#include "ui/theme/ThemeRefreshable.h"
#include "ui/widgets/TimerWhileShowing.h"
#include "ui/widgets/TintedDrawable.h"

#include <juce_gui_basics/juce_gui_basics.h>

class ToggleIconButtonComponent : public juce::Button,
                                  public Theme::ThemeRefreshable,
                                  private juce::Timer
{
public:
    enum DisplayStyle
    {
        disc = 0,
        glassDisc = 1,
        outlineCircle = 3,
        accentDisc = 4,
        ringedDisc = 5,
        flat = 6
    };

    static constexpr int pulseIntervalMs = 16;
    static constexpr float pulseStep = 0.0167f;
    static constexpr int pulseHoldTicks = 30;

    ToggleIconButtonComponent();
    ~ToggleIconButtonComponent() override;

    void setIconSvg (const juce::String& svgText);
    void rebuildIcon();
    void setIconPadding (float padding);
    void setDisplayStyle (int style);
    void setPulsing (bool shouldPulse);

    bool isPulsing() const noexcept { return pulsing; }
    float getPulsePhase() const noexcept { return pulsePhase; }
    int getPulseHoldTicks() const noexcept { return holdTicks; }
    bool isPulseTimerRunning() const noexcept { return isTimerRunning(); }
    int getDisplayStyle() const noexcept { return displayStyle; }
    bool hasIcon() const noexcept { return iconDrawable != nullptr; }
    int getIconBuildCount() const noexcept { return iconBuilds; }

    /** One pulse step, as the timer runs it. */
    void tick() { timerCallback(); }

    void refreshTheme() override;
    void paintButton (juce::Graphics&, bool shouldDrawButtonAsHighlighted, bool shouldDrawButtonAsDown) override;

    /** The icon's colour for the current style and state, as painted: the palette's tint (dimmed
        on an idle glass disc), or a readable one where the theme's body would swallow it. */
    juce::Colour iconColour (bool hover) const;

    /** The white ring that marks an accent disc as on, as painted. */
    static juce::Colour onRingColour();

private:
    void timerCallback() override;
    void drawIcon (juce::Graphics&, juce::Colour colour);
    void drawPulse (juce::Graphics&);

    juce::String iconSvg;
    std::unique_ptr<juce::Drawable> iconDrawable;
    TintedDrawable tintedIcon; // the icon in the colour it was last drawn in
    float iconPadding = 5.0f;
    int displayStyle = disc;
    bool pulsing = false;
    float pulsePhase = 0.0f;
    int holdTicks = 0;
    int iconBuilds = 0;
    TimerWhileShowing pulseTimer{ *this, *this, pulseIntervalMs };

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ToggleIconButtonComponent)
};
