/*
 * Drives a floating bar of transport and zoom buttons that reports presses through callbacks and
 * keeps only display state itself. Pause and zoom act on a click, while the two step buttons watch
 * their pressed state so that holding one repeats the step. One timer serves both the fade and the
 * repeat, and stops itself once neither needs it. The width decides which buttons get bounds, and
 * the background is painted from palette colours with reduced alpha.
 */
#include "WaveformTransportToolbar.h"

#include "ui/theme/PaletteColours.h"
#include "ui/widgets/PlaceOrHide.h"

#include <cmath>

namespace
{
constexpr float toolbarCornerRadius = 15.0f;
constexpr float toolbarFillAlphaScale = 0.48f;
constexpr float toolbarBorderAlphaScale = 0.72f;
constexpr juce::uint8 toolbarDividerAlpha = 0x3D;

// A colour with its alpha byte multiplied (rounded, at most 255).
juce::Colour toolbarScaledAlpha (juce::Colour c, float factor)
{
    // Rounded to the nearest byte: alpha 128 with factor 0.48 is 61.44 and becomes 61.
    return c.withAlpha ((juce::uint8) juce::jlimit (0, 255, (int) std::lround ((float) c.getAlpha() * factor)));
}

juce::ColourGradient toolbarScaledGradient (juce::ColourGradient gradient, float factor)
{
    // Each stop is scaled by itself, so differences in transparency along the gradient survive.
    // The gradient is a copy, which leaves the caller's untouched.
    for (int i = 0; i < gradient.getNumColours(); ++i)
        gradient.setColour (i, toolbarScaledAlpha (gradient.getColour (i), factor));
    return gradient;
}

juce::String toolbarSvg (const char* body)
{
    return juce::String (R"(<svg xmlns="http://www.w3.org/2000/svg" width="24" height="24" viewBox="0 0 24 24">)") + body + "</svg>";
}

// The magnifying glass shared by both zoom icons: a ring with a handle to the lower right.
constexpr const char* toolbarGlass = R"(<circle cx="10" cy="10" r="6" fill="none" stroke="white" stroke-width="2"/>)"
                                     R"(<path d="M14.4 14.4L20 20" fill="none" stroke="white" stroke-width="2.6" stroke-linecap="round"/>)";
} // namespace

juce::String WaveformTransportToolbar::rewindIcon() { return toolbarSvg (R"(<path fill="white" d="M11.5 6v12L3 12zM21 6v12l-8.5-6z"/>)"); }
juce::String WaveformTransportToolbar::pauseIcon() { return toolbarSvg (R"(<path fill="white" d="M6.5 5h4v14h-4zM13.5 5h4v14h-4z"/>)"); }
juce::String WaveformTransportToolbar::playIcon() { return toolbarSvg (R"(<path fill="white" d="M7 4.5v15L19.5 12z"/>)"); }
juce::String WaveformTransportToolbar::fastForwardIcon() { return toolbarSvg (R"(<path fill="white" d="M3 6v12l8.5-6zM12.5 6v12l8.5-6z"/>)"); }

juce::String WaveformTransportToolbar::zoomOutIcon()
{
    // The raw pointer belongs to a temporary string that lives until the end of this statement,
    // long enough for toolbarSvg to copy the text.
    return toolbarSvg ((juce::String (toolbarGlass) + R"(<path fill="white" d="M6.8 9.1h6.4v1.8H6.8z"/>)").toRawUTF8());
}

juce::String WaveformTransportToolbar::zoomInIcon()
{
    return toolbarSvg ((juce::String (toolbarGlass) + R"(<path fill="white" d="M6.8 9.1h6.4v1.8H6.8zM9.1 6.8h1.8v6.4H9.1z"/>)").toRawUTF8());
}

juce::String WaveformTransportToolbar::resetIcon()
{
    // A circle open at the upper right; the arrowhead at its upper end points clockwise.
    return toolbarSvg (R"(<path d="M18.58 9.61A7 7 0 1 1 14.39 5.42" fill="none" stroke="white" stroke-width="2"/>)"
                       R"(<path fill="white" d="M17.6 6.6L14.5 2.2L12.3 8.1z"/>)");
}

juce::Rectangle<int> WaveformTransportToolbar::dividerBounds (int height) noexcept
{
    // Column 96 is midway between the third button's right edge at 91 and the fourth's left edge
    // at 101. Five pixels stay free above and below, so a height of 10 or less leaves nothing to
    // draw.
    return height > 10 ? juce::Rectangle<int> (96, 5, 1, height - 10) : juce::Rectangle<int>();
}

WaveformTransportToolbar::WaveformTransportToolbar()
    : RoundedPanelBase (toolbarCornerRadius)
{
    // The base draws nothing: the whole look comes from paintOverlay.
    setTransparentBody (true);
    setBorderThickness (0.0f);

    makeIconButton (rewindButton, rewindIcon(), ToggleIconButtonComponent::ringedDisc, 6.0f);
    makeIconButton (pauseButton, pauseIcon(), ToggleIconButtonComponent::accentDisc, 6.0f);
    makeIconButton (fastForwardButton, fastForwardIcon(), ToggleIconButtonComponent::ringedDisc, 6.0f);
    makeIconButton (zoomOutButton, zoomOutIcon(), ToggleIconButtonComponent::flat, 4.0f);
    makeIconButton (zoomInButton, zoomInIcon(), ToggleIconButtonComponent::flat, 4.0f);
    makeIconButton (resetButton, resetIcon(), ToggleIconButtonComponent::flat, 4.0f);

    // The handlers hold a pointer that turns null when the toolbar is deleted, so a late call does
    // nothing instead of reaching a dead object.
    const auto safe = juce::Component::SafePointer<WaveformTransportToolbar> (this);
    pauseButton.onClick = [safe]
    {
        if (safe == nullptr)
            return;
        // The display flips before the callback runs, so the listener receives the new state.
        safe->setPausedDisplay (!safe->pausedDisplay);
        if (safe->onPauseChanged)
            safe->onPauseChanged (safe->pausedDisplay);
    };
    zoomInButton.onClick = [safe]
    {
        if (safe != nullptr && safe->onZoomIn)
            safe->onZoomIn();
    };
    zoomOutButton.onClick = [safe]
    {
        if (safe != nullptr && safe->onZoomOut)
            safe->onZoomOut();
    };
    resetButton.onClick = [safe]
    {
        if (safe != nullptr && safe->onReset)
            safe->onReset();
    };
    // A click handler would report only a completed click; the state change also reveals the start
    // and end of a hold.
    rewindButton.onStateChange = [safe]
    {
        if (safe != nullptr)
            safe->handleStepButtonState (safe->rewindButton, false);
    };
    fastForwardButton.onStateChange = [safe]
    {
        if (safe != nullptr)
            safe->handleStepButtonState (safe->fastForwardButton, true);
    };

    setPausedDisplay (false);
    // Applies the initial flag directly, because setCanStepForward returns early when the value is
    // unchanged.
    updateFastForwardButton();
    // Comes last because the size change triggers resized, which lays out the buttons prepared
    // above.
    setSize (preferredWidth, preferredHeight);
}

WaveformTransportToolbar::~WaveformTransportToolbar()
{
    // The timer and handlers go first, so nothing calls back into the toolbar while its members
    // are being destroyed.
    stopTimer();
    for (auto* b : { &rewindButton, &pauseButton, &fastForwardButton, &zoomOutButton, &zoomInButton, &resetButton })
    {
        b->onClick = nullptr;
        b->onStateChange = nullptr;
    }
}

void WaveformTransportToolbar::makeIconButton (ToggleIconButtonComponent& button, const juce::String& icon, int style, float padding)
{
    button.setDisplayStyle (style);
    button.setIconSvg (icon);
    button.setIconPadding (padding);
    // A click must not flip the button's own toggle state; the paused state lives in
    // pausedDisplay.
    button.setClickingTogglesState (false);
    addAndMakeVisible (button);
}

void WaveformTransportToolbar::setPausedDisplay (bool paused)
{
    // Does not call onPauseChanged, so an owner can bring the display in line without triggering
    // its own handler.
    pausedDisplay = paused;
    pauseButton.setIconSvg (paused ? playIcon() : pauseIcon());
}

void WaveformTransportToolbar::setCanStepForward (bool canStep)
{
    if (canStep == canStepForward)
        return;
    canStepForward = canStep;
    updateFastForwardButton();
}

void WaveformTransportToolbar::updateFastForwardButton()
{
    fastForwardButton.setEnabled (canStepForward);
    fastForwardButton.setAlpha (canStepForward ? 1.0f : disabledStepAlpha);
    // Ends a forward hold once no step is possible, leaving a rewind repeat alone. If the held
    // flag stayed true, the next press would look like no change and be ignored.
    if (!canStepForward && repeating && repeatForward)
    {
        repeating = false;
        heldForward = false;
    }
}

void WaveformTransportToolbar::setShown (bool shown)
{
    const auto target = shown ? 1.0f : 0.0f;
    if (juce::exactlyEqual (target, targetAlpha))
        return;
    // Only the target changes here. The timer moves the real alpha towards it, so reversing in
    // mid-fade continues from the current value.
    targetAlpha = target;
    if (!isTimerRunning())
        startTimer (tickMs);
}

void WaveformTransportToolbar::step (bool forward)
{
    if (forward)
    {
        if (onStepForward)
            onStepForward();
    }
    else if (onStepBack)
    {
        onStepBack();
    }
}

void WaveformTransportToolbar::handleStepButtonState (ToggleIconButtonComponent& button, bool forward)
{
    // State changes also arrive for mere hovering, so only a difference from the held flag counts
    // as a press or release. A disabled button counts as released.
    const auto pressed = button.getState() == juce::Button::buttonDown && button.isEnabled();
    auto& held = forward ? heldForward : heldBack;
    if (pressed == held)
        return;
    held = pressed;

    if (pressed)
    {
        // The repeat is set up before the first step because that callback may call
        // setCanStepForward (false), which cancels it. Setting it afterwards would revive the
        // cancelled repeat.
        repeating = true;
        repeatForward = forward;
        repeatCountdown = firstRepeatTicks;
        step (forward);
        if (!isTimerRunning())
            startTimer (tickMs);
    }
    else if (repeating && repeatForward == forward)
    {
        // Only the button that owns the repeat can end it. If the other one was pressed later and
        // took over, releasing the first changes nothing.
        repeating = false;
    }
}

void WaveformTransportToolbar::timerCallback()
{
    const auto fading = std::abs (currentAlpha - targetAlpha) > 0.001f;
    if (fading)
    {
        // The change is limited both by the fade step and by the distance left, so the alpha lands
        // on the target without overshooting.
        const auto delta = juce::jlimit (-fadeStep, fadeStep, targetAlpha - currentAlpha);
        currentAlpha += delta;
        setAlpha (currentAlpha);
        // A faded-out bar lets clicks through to the view beneath it.
        const auto clickable = currentAlpha > clickableAlpha;
        setInterceptsMouseClicks (clickable, clickable);
    }

    if (repeating)
    {
        // The countdown starts at the longer or shorter first delay and is then reloaded with the
        // regular interval; a value of 3 steps on the third tick.
        if (--repeatCountdown <= 0)
        {
            repeatCountdown = repeatTicks;
            step (repeatForward);
        }
        // Keeps the timer alive during a hold even when the fade has finished.
        return;
    }

    // Tested after the fade step above, so the tick that reaches the target also stops the timer.
    if (std::abs (currentAlpha - targetAlpha) <= 0.001f)
        stopTimer();
}

int WaveformTransportToolbar::widthFor (int room) noexcept
{
    // Ordered from widest to narrowest, so the first match is the fullest layout that fits.
    for (const auto width : { preferredWidth, transportWidth, pauseOnlyWidth })
        if (room >= width)
            return width;
    // Zero tells the caller that not even the pause button has room.
    return 0;
}

std::array<juce::Rectangle<int>, 6> WaveformTransportToolbar::buttonBoundsFor (int width) noexcept
{
    // Rectangles start empty, which marks a button as left out at this width. The slots follow the
    // button order in resized, with pause at index 1 so that it survives into the narrowest
    // layout.
    std::array<juce::Rectangle<int>, 6> bounds;
    if (width >= preferredWidth)
        bounds = { { { 7, 6, 26, 26 }, { 36, 6, 26, 26 }, { 65, 6, 26, 26 }, { 101, 6, 26, 26 }, { 130, 6, 26, 26 }, { 159, 6, 26, 26 } } };
    else if (width >= transportWidth)
        bounds = { { { 7, 6, 26, 26 }, { 36, 6, 26, 26 }, { 65, 6, 26, 26 }, {}, {}, {} } };
    else if (width >= pauseOnlyWidth)
        bounds[1] = { 7, 6, 26, 26 };
    return bounds;
}

void WaveformTransportToolbar::resized()
{
    const auto bounds = buttonBoundsFor (getWidth());
    // Must stay in the order buttonBoundsFor uses, since the two arrays are matched by index.
    ToggleIconButtonComponent* const buttons[] = { &rewindButton, &pauseButton, &fastForwardButton, &zoomOutButton, &zoomInButton, &resetButton };
    for (size_t i = 0; i < bounds.size(); ++i)
        placeOrHide (*buttons[i], bounds[i]);
}

void WaveformTransportToolbar::paintOverlay (juce::Graphics& g)
{
    const auto w = (float) getWidth();
    const auto h = (float) getHeight();
    if (w < 2.0f || h < 2.0f)
        return;

    // At most half the shorter side, so a low bar gets fully rounded ends: height 20 gives radius
    // 10.
    const auto r = juce::jmin (juce::jmin (w, h) * 0.5f, toolbarCornerRadius);
    g.setGradientFill (toolbarScaledGradient (juce::ColourGradient (Palette::get (Palette::cardFillStart), 0.0f, 0.0f, Palette::get (Palette::cardFillEnd), w, h, false),
                                              toolbarFillAlphaScale));
    g.fillRoundedRectangle (0.0f, 0.0f, w, h, r);

    g.setGradientFill (toolbarScaledGradient (makeEdgeGradient (0.0f, 0.0f, w, h), toolbarBorderAlphaScale));
    // The half-pixel inset keeps most of the 1.4-wide stroke inside the component, where it is not
    // clipped.
    g.drawRoundedRectangle (0.5f, 0.5f, juce::jmax (w - 1.0f, 0.0f), juce::jmax (h - 1.0f, 0.0f), r, 1.4f);

    // Narrower layouts have no zoom group to separate, so the line is drawn only at full width.
    if (const auto divider = dividerBounds (getHeight()); !divider.isEmpty() && getWidth() >= preferredWidth)
    {
        g.setColour (Palette::get (Palette::textPrimary).withAlpha (toolbarDividerAlpha));
        g.fillRect (divider);
    }
}

void WaveformTransportToolbar::refreshTheme()
{
    for (auto* b : { &rewindButton, &pauseButton, &fastForwardButton, &zoomOutButton, &zoomInButton, &resetButton })
        b->refreshTheme();
    // The fill and divider colours are fetched from the palette on each paint, so a repaint is
    // enough for them.
    repaint();
}
