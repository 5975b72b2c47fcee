#pragma once

// The library drawer: tabbed pages with a close button at the right end of the tab row. In its
// sliding mode (0) it drops down from under the editor's top bar over a frosted snapshot of the
// editor and slides back up when closed; in its embedded mode (1) it is an ordinary panel with its
// own rounded background that is shown and hidden at once. The mode is fixed at construction.
//
// The frosted snapshot is taken once per opening and again only when the panel's size no longer
// matches it, the card lost it, or the theme changed; animation frames repaint from the cached
// card. Tab titles are measured once per language.
//
// Message thread only. Clicks hold safe pointers and do nothing once the panel is gone.

#include "ui/locale/LocaleListener.h"
#include "ui/theme/ThemeRefreshable.h"
#include "ui/widgets/FrostedGlassCard.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <memory>
#include <vector>

class HorizontalButton;
class RoundedPanelBase;
class ToggleIconButtonComponent;

class LibraryPanel : public juce::Component,
                     public Theme::ThemeRefreshable,
                     public LocaleListener,
                     private juce::Timer
{
public:
    /** Runs when a page becomes the visible page of an open panel, and when it stops being it
        (page change while open, or the start of a close). Either may be empty. */
    struct PageHooks
    {
        std::function<void()> onShow;
        std::function<void()> onHide;
    };

    struct Page
    {
        juce::String id;
        juce::String titleKey;
        std::unique_ptr<juce::Component> content;
        std::unique_ptr<HorizontalButton> tab;
        PageHooks hooks;
        bool enabled = true;   // a disabled page cannot be selected by its tab or by id
        int tabTextWidth = -1; // measured title width; -1 until measured in the current language
    };

    /** The numbers of a mode: sliding (0) or embedded (1). */
    struct Metrics
    {
        int headerHeight;
        int closeSide;
        int closeReserve; // what the close button takes from the tab row
        int tabHeight;
        int maxPadding;
        int minTabWidth; // the least tab width when there is room to spare
        float tabFontHeight;
    };

    static Metrics metricsFor (int mode) noexcept;

    struct Layout
    {
        int headerHeight = 0;
        juce::Rectangle<int> background;
        juce::Rectangle<int> closeButton;
        int padding = 0;
        std::vector<juce::Rectangle<int>> tabs;
        juce::Rectangle<int> pages;
    };

    /** The layout of a panel of this size whose tab titles measure these widths. Pure. */
    static Layout computeLayout (int mode, int width, int height, const std::vector<int>& tabTextWidths);

    /** The slide bounds in a parent: the drawer's full height below the inset, moved up by the
        part not yet slid in. Pure. */
    static juce::Rectangle<int> slideBounds (int parentWidth, int parentHeight, int topInset, float progress) noexcept;

    /** Milliseconds for the animation; tests replace it to step time without waiting. */
    using Clock = std::function<juce::int64()>;

    static constexpr int slideMs = 300;
    static constexpr int frameIntervalMs = 8;
    static constexpr float cornerRadius = 15.0f;
    static constexpr float outlineWidth = 1.4f;
    static constexpr juce::uint32 separatorColour = 0x66FFFFFF;

    explicit LibraryPanel (int mode);
    ~LibraryPanel() override;

    /** Appends a page and its tab; the first page added is selected without notification.
        Returns the content, which stays owned by the panel. */
    juce::Component* addPage (const juce::String& id, const juce::String& titleKey, std::unique_ptr<juce::Component> content, PageHooks hooks = {});

    /** Selects a page by index (out of range: nothing). Re-selecting the selected page fires
        nothing; the hooks run only on a real change while the panel is open. */
    void selectPage (int index, bool notify);

    /** Selects, with notification, the first enabled page whose id is exactly this one. */
    void showLibraryPage (const juce::String& id);

    /** The selected page's id, or an empty string without pages. */
    juce::String getCurrentPageId() const;

    /** Enables or disables the pages with this id; a disabled page's tab is dimmed. */
    void setPageEnabled (const juce::String& id, bool enabled);

    void openLibraryPanel();
    void closeLibraryPanel();

    /** Places the sliding drawer in its parent for the current progress (mode 0 only). */
    void updateLibrarySlideBounds();

    bool isOpen() const noexcept { return open; }
    int getMode() const noexcept { return mode; }
    float getProgress() const noexcept { return progress; }
    bool isAnimating() const noexcept { return isTimerRunning(); }
    int getPageCount() const noexcept { return (int) pages.size(); }
    int getSelectedIndex() const noexcept { return selectedIndex; }
    const Page& getPage (int index) const { return pages[(size_t) index]; }
    HorizontalButton* getTabButton (int index) const;
    ToggleIconButtonComponent& getCloseButton() const noexcept { return *closeButton; }
    RoundedPanelBase* getEmbeddedBackground() const noexcept { return embeddedBackground.get(); }
    const FrostedGlassCard& getFrostedCard() const noexcept { return frostedCard; }
    juce::Rectangle<int> getBackdropRectangle() const noexcept { return backdropRectangle; }
    int getBackdropCaptureCount() const noexcept { return backdropCaptures; }

    void setClock (Clock newClock) { clock = std::move (newClock); }

    /** One animation step, as the timer runs it. */
    void advanceAnimation() { timerCallback(); }

    void paint (juce::Graphics& g) override;
    void paintOverChildren (juce::Graphics& g) override;
    void resized() override;
    /** Takes the new card tint; an open drawer takes its backdrop again in a posted message,
        once the whole editor shows the new theme. */
    void refreshTheme() override;
    void localeChanged() override;

    /** Takes the backdrop again when the drawer is fully open: what lies behind it changed. */
    void retakeBackdrop();

    /** Called with the newly selected page after a selection with notification. */
    std::function<void (const Page&)> onPageChanged;
    /** Called after the close button was clicked, in both modes. */
    std::function<void()> onCloseClicked;
    std::function<void()> onOpened;
    std::function<void()> onClosed;
    /** Called on every animation step while the panel shows (progress above 0). */
    std::function<void()> onSlideFrame;

    /** Gap between the parent's top edge and the open drawer. */
    int topInset = 40;

private:
    void timerCallback() override;
    void createCloseButton();
    void updateTabButtons();
    void measureTabTexts();
    void captureBackdrop();
    void refreshBackdrop();
    bool isFullyOpenInParent() const;
    void paintSeparator (juce::Graphics& g);
    void runHook (int index, bool show);

    const int mode;
    const Metrics metrics;
    std::vector<Page> pages;
    int selectedIndex = -1;
    std::unique_ptr<ToggleIconButtonComponent> closeButton;
    FrostedGlassCard frostedCard;
    juce::Rectangle<int> backdropRectangle;
    std::unique_ptr<RoundedPanelBase> embeddedBackground;
    bool open = false;
    bool slidingIn = false;
    bool restartClock = false;
    float progress = 0.0f;
    juce::int64 slideStart = 0;
    int backdropCaptures = 0;
    Clock clock = []
    { return juce::Time::currentTimeMillis(); };

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (LibraryPanel)
};
