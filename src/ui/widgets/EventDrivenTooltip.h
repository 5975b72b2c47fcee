#pragma once

// One tooltip window for a whole component tree: a mouse listener on the tree's root reacts to
// the events it receives (no polling) and shows the text of the first tooltip client up the chain
// from the component under the mouse, after a delay, in a small rounded window of its own.
// Message thread only.

#include <juce_gui_basics/juce_gui_basics.h>

class EventDrivenTooltip : public juce::Component,
                           private juce::Timer
{
public:
    static constexpr int defaultDelayMs = 800;

    EventDrivenTooltip();
    ~EventDrivenTooltip() override;

    void attachToComponent (juce::Component* root);
    void detachFromComponent (juce::Component* root);

    void hideTip();
    void showTip (const juce::String& text, juce::Component* component);

    /** The tooltip of the component or of its nearest ancestor that has a non-empty one. */
    static juce::String findTooltipText (juce::Component* component);

    void handleMouseMove (const juce::MouseEvent&);
    void handleMouseEnter (const juce::MouseEvent&);
    void handleMouseExit (const juce::MouseEvent&);
    void handleMouseDown (const juce::MouseEvent&);

    /** Window size for a text: the wrapped text (at most 376 px wide) plus 24, 100 to 400 wide
        and at least 30 high. */
    static juce::Rectangle<int> tipSize (const juce::String& text);

    /** Where the tip goes: centred 5 px below the target, kept inside the root window's screen
        bounds (above the target when it would run off the bottom). */
    static juce::Point<int> tipPosition (juce::Rectangle<int> size, juce::Rectangle<int> targetOnScreen, juce::Rectangle<int> rootOnScreen);

    /** The text colour: the palette's text colour when it reads on the body (4.5:1, the body
        blended over a dark or light screen), else the readable light or dark text colour. */
    static juce::Colour pickTooltipTextColour();

    bool isTipShowing() const noexcept { return showing; }
    bool isWaiting() const noexcept { return isTimerRunning(); }
    const juce::String& getTipText() const noexcept { return tipText; }
    juce::Component* getTarget() const noexcept { return target.get(); }
    juce::Component* getAttachedComponent() const noexcept { return attachedTo.get(); }

    /** The end of the delay, as the timer reaches it. */
    void delayElapsed() { timerCallback(); }

    /** Whether a shown tip goes onto the desktop as a window of its own (tests that run without
        a window manager keep it off the desktop; everything else behaves the same). */
    void setUsesDesktopWindow (bool shouldUseDesktop) noexcept { usesDesktopWindow = shouldUseDesktop; }

    void mouseDown (const juce::MouseEvent&) override;
    void paint (juce::Graphics&) override;

    int delayMs = defaultDelayMs;

private:
    struct TooltipMouseListener : juce::MouseListener
    {
        explicit TooltipMouseListener (EventDrivenTooltip& ownerIn)
            : owner (ownerIn)
        {
        }
        void mouseMove (const juce::MouseEvent& e) override { owner.handleMouseMove (e); }
        void mouseEnter (const juce::MouseEvent& e) override { owner.handleMouseEnter (e); }
        void mouseExit (const juce::MouseEvent& e) override { owner.handleMouseExit (e); }
        void mouseDown (const juce::MouseEvent& e) override { owner.handleMouseDown (e); }
        EventDrivenTooltip& owner;
    };

    void timerCallback() override;

    juce::String tipText;
    juce::WeakReference<juce::Component> target;
    juce::WeakReference<juce::Component> lastHovered;
    bool showing = false;
    bool usesDesktopWindow = true;
    TooltipMouseListener mouseListener{ *this };
    juce::WeakReference<juce::Component> attachedTo;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (EventDrivenTooltip)
};
