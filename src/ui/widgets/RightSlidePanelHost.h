#pragma once

// The frame of the editor's drawers: a rounded themed panel that slides in from the right edge of
// its parent over whatever the parent shows, behind a frosted snapshot of the part it covers.
// show and hide may be called from any thread; everything else runs on the message thread.

#include "FrostedGlassCard.h"
#include "RoundedPanelBase.h"
#include "ui/theme/ThemeRefreshable.h"

#include <functional>

class RightSlidePanelHost : public RoundedPanelBase,
                            public Theme::ThemeRefreshable,
                            private juce::Timer
{
public:
    /** Milliseconds for the animation; tests replace it to step time without waiting. */
    using Clock = std::function<juce::int64()>;

    static constexpr int animationMs = 300;
    static constexpr int frameIntervalMs = 8;

    RightSlidePanelHost();
    ~RightSlidePanelHost() override;

    /** Takes the content over (the previous one is deleted) and lays it over the whole host. */
    void setContent (std::unique_ptr<juce::Component> newContent);
    juce::Component* getContent() const noexcept { return content.get(); }

    void show();
    void hide();

    /** Places the host in its parent for the current progress. */
    void updateBoundsInParent();

    bool isOpen() const noexcept { return open; }
    float getProgress() const noexcept { return progress; }
    bool isAnimating() const noexcept { return isTimerRunning(); }

    /** Where the host rests when fully shown, for a parent of this size. */
    juce::Rectangle<int> getOpenBounds (int parentWidth, int parentHeight) const noexcept;

    /** Refreshes the frosted backdrop for this rectangle of the parent. */
    void captureBackdropFor (juce::Rectangle<int> areaInParent);

    const FrostedGlassCard& getGlassCard() const noexcept { return glassCard; }

    /** What the content's texts and icons lie on: the blurred editor (its surfaces) under the
        glass's dark tint and sheen, under the host's own body. */
    Readable::Fill contentGround() const;

    /** What a component lies on: the content ground of the drawer that holds it, else the
        editor's surface. Layers of the component's own (cards, panel bodies) come on top. */
    static Readable::Fill groundOf (const juce::Component& component);

    void setClock (Clock newClock) { clock = std::move (newClock); }

    /** One animation step, as the timer runs it. */
    void advanceAnimation() { timerCallback(); }

    void paint (juce::Graphics& g) override;
    void resized() override;
    /** Refreshes the content; a showing panel takes its backdrop again in a posted message,
        once the whole editor shows the new theme. */
    void refreshTheme() override;

    /** Takes the backdrop again while the panel shows: what lies behind it changed. */
    void retakeBackdrop();

    std::function<void()> onShown;
    std::function<void()> onHidden;
    int topInset = 40;
    int panelWidth = 420;

private:
    void timerCallback() override;
    /** Posts the call to the message thread (when not on it) and reports whether it did. */
    bool deferToMessageThread (void (RightSlidePanelHost::*action)());
    void startAnimation (bool slidingIn);
    void captureCurrentBounds();

    std::unique_ptr<juce::Component> content;
    FrostedGlassCard glassCard;
    bool open = false;
    bool opening = false;
    float progress = 0.0f;
    float startProgress = 0.0f;
    juce::int64 animationStartMs = 0;
    Clock clock = [] { return juce::Time::currentTimeMillis(); };

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (RightSlidePanelHost)
};
