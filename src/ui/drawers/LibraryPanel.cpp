/*
 * Runs a drawer of tabbed pages that in mode 0 slides down over its parent on a frosted snapshot
 * of what lies behind, and in mode 1 appears at once as an embedded panel. addPage() fills the
 * page list, selectPage() swaps the visible content, and openLibraryPanel() and
 * closeLibraryPanel() start the slide that timerCallback() carries through. The open flag holds
 * the wanted state and progress, from 0 to 1, how far the slide has got; slideBounds() turns
 * progress into a position. Hooks and callbacks may delete the panel, so slide code checks a safe
 * pointer before going on.
 */
#include "ui/drawers/LibraryPanel.h"

#include "ui/drawers/DrawerCloseGlyph.h"
#include "ui/locale/LocaleManager.h"
#include "ui/theme/PaletteColours.h"
#include "ui/widgets/Easing.h"
#include "ui/widgets/HorizontalButton.h"
#include "ui/widgets/InterfaceFonts.h"
#include "ui/widgets/KitColours.h"
#include "ui/widgets/RoundedPanelBase.h"
#include "ui/widgets/ToggleIconButtonComponent.h"

namespace
{
constexpr int libraryMargin = 12;
constexpr int libraryTabGap = 8;
constexpr int libraryMinPadding = 12;
constexpr int librarySeparatorInset = 8;
constexpr int libraryFrostBlurRadius = 16;
constexpr float libraryFrostCaptureScale = 0.25f;

// Ease-out curve of the slide: quick start, gentle landing.
constexpr float librarySlideEaseX1 = 0.4f, librarySlideEaseY1 = 0.0f, librarySlideEaseX2 = 0.2f, librarySlideEaseY2 = 1.0f;
} // namespace

//==============================================================================
LibraryPanel::Metrics LibraryPanel::metricsFor (int modeToUse) noexcept
{
    // The values are positional, so their order has to match the fields of Metrics. Any mode other
    // than 1 gets the second set.
    if (modeToUse == 1)
        return { 52, 34, 46, 40, 32, 104, 16.0f };
    return { 44, 30, 42, 36, 28, 90, 14.0f };
}

LibraryPanel::Layout LibraryPanel::computeLayout (int modeToUse, int width, int height, const std::vector<int>& tabTextWidths)
{
    const auto m = metricsFor (modeToUse);
    const auto w = juce::jmax (0, width);
    const auto h = juce::jmax (0, height);

    Layout layout;
    layout.background = { 0, 0, w, h };
    layout.headerHeight = juce::jmax (0, juce::jmin (h, m.headerHeight));
    const auto header = layout.headerHeight;

    auto usable = w > 2 * libraryMargin ? w - 2 * libraryMargin : 0;
    // Placed against the right margin before the reserve is taken off, so the reserve shortens the
    // tab row and does not move the button.
    layout.closeButton = { libraryMargin + usable - m.closeSide, (header - m.closeSide) / 2, m.closeSide, m.closeSide };
    usable -= juce::jmin (usable, m.closeReserve);

    const auto count = (int) tabTextWidths.size();
    auto padding = m.maxPadding;
    if (count > 0)
    {
        int textSum = 0;
        for (auto textWidth : tabTextWidths)
            textSum += textWidth;
        // Shares the space left by texts and gaps among the tabs. With 300 usable, three tabs and
        // texts of 200 in total, (300 - 16 - 200) / 3 gives 28. Texts that are too long make this
        // negative, and the limit then gives the minimum of 12.
        padding = juce::jlimit (libraryMinPadding, m.maxPadding, (usable - libraryTabGap * (count - 1) - textSum) / count);
    }
    layout.padding = padding;

    const auto tabY = (header - m.tabHeight) / 2;
    const auto rowEnd = libraryMargin + usable;
    auto x = libraryMargin;
    for (auto textWidth : tabTextWidths)
    {
        auto tabWidth = textWidth + padding;
        // The minimum tab width applies only when the padding is at its maximum, meaning there is
        // room to spare. Widening tabs in a tight row would push the last ones out.
        if (padding >= m.maxPadding)
            tabWidth = juce::jmax (m.minTabWidth, tabWidth);
        // If the minimum padding is still too much, tabs are cut at the end of the row. With the
        // row ending at 300, a tab of 90 starting at 280 gets 20, and the next, starting at 308,
        // gets 0. It still receives an entry, because resized() reads one for each page.
        tabWidth = juce::jmax (0, juce::jmin (tabWidth, rowEnd - x));
        layout.tabs.emplace_back (x, tabY, tabWidth, m.tabHeight);
        x += tabWidth + libraryTabGap;
    }

    layout.pages = { 0, header, w, h - header };
    return layout;
}

juce::Rectangle<int> LibraryPanel::slideBounds (int parentWidth, int parentHeight, int inset, float progressToUse) noexcept
{
    // The drawer keeps its full height and only its position changes, its lower edge lying at
    // inset + shown. For a parent 600 high and an inset of 50 the height is 550: progress 0 gives
    // y -500, 0.5 gives -225 and 1 gives 50.
    const auto drawerHeight = juce::jmax (0, parentHeight - inset);
    const auto shown = (int) ((float) drawerHeight * progressToUse); // truncated toward zero
    return { 0, shown + inset - drawerHeight, parentWidth, drawerHeight };
}

//==============================================================================
LibraryPanel::LibraryPanel (int modeToUse)
    : mode (modeToUse)
    , metrics (metricsFor (modeToUse))
{
    setOpaque (false);
    // Clicks on the drawer's empty areas stay with it and do not reach the components behind.
    setInterceptsMouseClicks (true, true);
    LocaleManager::getInstance().addListener (this);

    // A plain frosted pane: the drawer draws its own outline over it.
    frostedCard.setGrainOpacity (0.0f);
    frostedCard.setBorderEnabled (false);
    frostedCard.setSheenEnabled (false);
    frostedCard.setFallbackFillEnabled (false);
    frostedCard.setCornerRadius (cornerRadius);
    frostedCard.setBlurRadius (libraryFrostBlurRadius);
    frostedCard.setCaptureScale (libraryFrostCaptureScale);
    frostedCard.setTint (KitColours::glassTint());
    frostedCard.setAlphaHideTarget (this);

    if (mode == 1)
    {
        embeddedBackground = std::make_unique<RoundedPanelBase> (cornerRadius);
        embeddedBackground->setBorderThickness (outlineWidth);
        // Purely a backing for the other children, so it lets clicks through and goes behind them.
        embeddedBackground->setInterceptsMouseClicks (false, false);
        addAndMakeVisible (*embeddedBackground);
        embeddedBackground->toBack();
    }

    createCloseButton();
    // Hidden until openLibraryPanel() shows it.
    setVisible (false);
}

LibraryPanel::~LibraryPanel()
{
    // The timer and the locale listener go first, so neither can call into a panel that is being
    // taken apart.
    stopTimer();
    LocaleManager::getInstance().removeListener (this);

    for (auto& page : pages)
    {
        if (page.content != nullptr)
            removeChildComponent (page.content.get());
        page.content.reset();
    }
    pages.clear();
    embeddedBackground.reset();
    closeButton.reset();

    onPageChanged = nullptr;
    onCloseClicked = nullptr;
    onOpened = nullptr;
    onClosed = nullptr;
    onSlideFrame = nullptr;
}

void LibraryPanel::createCloseButton()
{
    closeButton = std::make_unique<ToggleIconButtonComponent>();
    closeButton->setClickingTogglesState (false);
    closeButton->setIconSvg (DrawerCloseGlyph::svg());
    closeButton->setDisplayStyle (ToggleIconButtonComponent::outlineCircle);
    closeButton->onClick = [safe = juce::Component::SafePointer<LibraryPanel> (this)]
    {
        if (safe == nullptr)
            return;
        // Only the sliding drawer closes itself. In mode 1 the click is just reported, and whoever
        // set onCloseClicked decides. Closing runs a page hook that may delete the panel, hence
        // the second look at the safe pointer below.
        if (safe->mode == 0)
            safe->closeLibraryPanel();
        if (auto* panel = safe.getComponent(); panel != nullptr && panel->onCloseClicked)
            panel->onCloseClicked();
    };
    addAndMakeVisible (*closeButton);
}

//==============================================================================
juce::Component* LibraryPanel::addPage (const juce::String& id, const juce::String& titleKey, std::unique_ptr<juce::Component> content, PageHooks hooks)
{
    Page page;
    page.id = id;
    page.titleKey = titleKey;
    page.content = std::move (content);
    page.hooks = std::move (hooks);

    const auto title = LocaleManager::getInstance().translate (titleKey);
    page.tab = std::make_unique<HorizontalButton> (title);
    page.tab->showTabIndicator();
    page.tab->setFontHeight (metrics.tabFontHeight);
    // The click handler keeps this position. It stays right because addPage() appends and does not
    // insert.
    const auto index = (int) pages.size();
    page.tab->onClick = [safe = juce::Component::SafePointer<LibraryPanel> (this), index]
    {
        auto* panel = safe.getComponent();
        if (panel == nullptr)
            return;
        if (index >= 0 && index < panel->getPageCount() && panel->pages[(size_t) index].enabled)
            panel->selectPage (index, true);
        else
            panel->updateTabButtons(); // undoes the toggle the click made
    };
    addAndMakeVisible (*page.tab);

    // Taken before the page is moved into the list, since the local record no longer owns the
    // content after that.
    auto* added = page.content.get();
    // Added without being shown; selectPage() or openLibraryPanel() makes it visible.
    if (added != nullptr)
        addChildComponent (*added);

    pages.push_back (std::move (page));
    // The first page added becomes the selected one, without a notification.
    if (selectedIndex < 0)
        selectPage (0, false);
    else
        updateTabButtons();

    resized();
    return added;
}

HorizontalButton* LibraryPanel::getTabButton (int index) const
{
    return juce::isPositiveAndBelow (index, getPageCount()) ? pages[(size_t) index].tab.get() : nullptr;
}

void LibraryPanel::runHook (int index, bool show)
{
    if (!juce::isPositiveAndBelow (index, getPageCount()))
        return;
    // A copy: the hook may add pages, which moves the records.
    const auto hook = show ? pages[(size_t) index].hooks.onShow : pages[(size_t) index].hooks.onHide;
    if (hook)
        hook();
}

void LibraryPanel::selectPage (int index, bool notify)
{
    if (!juce::isPositiveAndBelow (index, getPageCount()))
        return;

    // Choosing the current page again only refreshes the tabs and layout, with no hooks and no
    // notification.
    const auto changed = index != selectedIndex;
    if (changed && selectedIndex >= 0)
    {
        // The hide hook runs while the old page is still visible. With the drawer closed no hooks
        // run and no content is shown; only the selection changes, and the next opening shows the
        // page.
        if (open)
            runHook (selectedIndex, false);
        if (auto* previous = pages[(size_t) selectedIndex].content.get())
            previous->setVisible (false);
    }

    selectedIndex = index;
    if (open)
        if (auto* content = pages[(size_t) index].content.get())
        {
            content->setVisible (true);
            content->toFront (false);
        }

    updateTabButtons();
    // resized() lays out visible content only, so it has to follow the setVisible() above and come
    // before the show hook, which then finds the page at its final size.
    resized();

    if (changed)
    {
        if (open)
            runHook (index, true);
        // The index is tested again because the hook has run in between and may have changed the
        // page list.
        if (notify && onPageChanged && juce::isPositiveAndBelow (index, getPageCount()))
            onPageChanged (pages[(size_t) index]);
    }
    repaint();
}

void LibraryPanel::showLibraryPage (const juce::String& id)
{
    for (size_t i = 0; i < pages.size(); ++i)
        if (pages[i].id == id)
        {
            // The first page with this id decides. If it is disabled, or no page matches, the
            // selection stays as it was.
            if (pages[i].enabled)
                selectPage ((int) i, true);
            return;
        }
}

juce::String LibraryPanel::getCurrentPageId() const
{
    return juce::isPositiveAndBelow (selectedIndex, getPageCount()) ? pages[(size_t) selectedIndex].id : juce::String();
}

void LibraryPanel::setPageEnabled (const juce::String& id, bool enabled)
{
    for (auto& page : pages)
        if (page.id == id)
        {
            // Disabling the selected page does not move the selection; it only blocks choosing
            // that page from now on.
            page.enabled = enabled;
            page.tab->setEnabled (enabled);
        }
}

void LibraryPanel::updateTabButtons()
{
    // No notification, since this only brings the buttons in line with selectedIndex and must not
    // start another selection.
    for (size_t i = 0; i < pages.size(); ++i)
        pages[i].tab->setSelected ((int) i == selectedIndex, juce::dontSendNotification);
}

//==============================================================================
void LibraryPanel::measureTabTexts()
{
    // Fonts are made here rather than kept, so a language that needs another face measures with
    // the face the tab draws with.
    const auto font = InterfaceFonts::font (metrics.tabFontHeight, juce::Font::bold);
    // A negative width means the text still has to be measured, so layouts during a slide or
    // resize reuse the stored number. Rounding up, 41.2 to 42 for example, keeps the text from
    // being a fraction too wide for its tab.
    for (auto& page : pages)
        if (page.tabTextWidth < 0)
            page.tabTextWidth = (int) std::ceil (juce::GlyphArrangement::getStringWidth (font, page.tab->getButtonText()));
}

void LibraryPanel::resized()
{
    measureTabTexts();
    std::vector<int> widths;
    widths.reserve (pages.size());
    for (const auto& page : pages)
        widths.push_back (page.tabTextWidth);

    const auto layout = computeLayout (mode, getWidth(), getHeight(), widths);
    if (embeddedBackground != nullptr)
        embeddedBackground->setBounds (layout.background);
    closeButton->setBounds (layout.closeButton);
    for (size_t i = 0; i < pages.size(); ++i)
    {
        pages[i].tab->setBounds (layout.tabs[i]);
        // Hidden pages keep their old bounds, so whatever makes a page visible must call resized()
        // afterwards.
        if (auto* content = pages[i].content.get(); content != nullptr && content->isVisible())
            content->setBounds (layout.pages);
    }

    // A new size makes the snapshot's size wrong. During a slide this is skipped, and
    // refreshBackdrop() checks again at the end.
    if (mode == 0 && open && progress >= 1.0f && getParentComponent() != nullptr)
        refreshBackdrop();
}

//==============================================================================
void LibraryPanel::paint (juce::Graphics& g)
{
    if (mode == 0)
    {
        if (progress <= 0.0f)
            return;

        const auto w = (float) getWidth();
        const auto h = (float) getHeight();
        frostedCard.setBounds (getLocalBounds());
        frostedCard.paint (g);

        g.setGradientFill (makeEdgeGradient (0.0f, 0.0f, w, h));
        // The outline is moved in by half its width so that the stroke stays inside the panel.
        g.drawRoundedRectangle (outlineWidth / 2.0f, outlineWidth / 2.0f, juce::jmax (0.0f, w - outlineWidth), juce::jmax (0.0f, h - outlineWidth), cornerRadius, outlineWidth);
        paintSeparator (g);
    }
}

void LibraryPanel::paintOverChildren (juce::Graphics& g)
{
    // The embedded background is a child: its body would hide a line painted below it.
    if (mode == 1)
        paintSeparator (g);
}

void LibraryPanel::paintSeparator (juce::Graphics& g)
{
    // Without room between the two insets there is nothing to draw. At width 100 the line starts
    // at 8 and is 84 long.
    if (getWidth() <= 2 * librarySeparatorInset)
        return;
    g.setColour (juce::Colour (separatorColour));
    g.fillRect (librarySeparatorInset, metrics.headerHeight, getWidth() - 2 * librarySeparatorInset, 1);
}

//==============================================================================
void LibraryPanel::openLibraryPanel()
{
    // An opening that has finished is left alone. A call during a slide in either direction starts
    // the slide-in again from 0.
    if (open && (mode == 1 || progress >= 1.0f))
        return;

    open = true;
    progress = 0.0f;
    setVisible (true);
    toFront (false);
    // At progress 0 the drawer's lower edge lies at the inset, so it is outside the area that
    // captureBackdrop() takes a moment later.
    updateLibrarySlideBounds();
    if (auto* content = juce::isPositiveAndBelow (selectedIndex, getPageCount()) ? pages[(size_t) selectedIndex].content.get() : nullptr)
    {
        content->setVisible (true);
        content->toFront (false);
    }

    if (mode == 0)
    {
        captureBackdrop();
        // Lays out the page just made visible, even if the drawer's size has not changed since it
        // was last open.
        resized();
        slidingIn = true;
        restartClock = true;
        startTimer (frameIntervalMs);
        return;
    }

    progress = 1.0f;
    resized();
    repaint();
    const juce::Component::SafePointer<LibraryPanel> safe (this);
    // In mode 1 the show hook and onOpened run within this call; in mode 0 they wait until the
    // slide-in has ended.
    runHook (selectedIndex, true);
    if (safe != nullptr && onOpened)
        onOpened();
}

void LibraryPanel::closeLibraryPanel()
{
    if (!open && (mode == 1 || progress <= 0.0f))
        return;

    open = false;
    const juce::Component::SafePointer<LibraryPanel> safe (this);
    // The hide hook runs as the slide-out begins, not when it ends, so the page is told while it
    // can still be seen.
    runHook (selectedIndex, false);
    if (safe == nullptr)
        return;

    if (mode == 1)
    {
        progress = 0.0f;
        setVisible (false);
        if (onClosed)
            onClosed();
        return;
    }

    // The slide-out always runs the whole way from fully open, wherever a slide-in had got to.
    slidingIn = false;
    restartClock = false;
    // Timed from this call, as there is no snapshot to take first.
    slideStart = clock();
    startTimer (frameIntervalMs);
}

void LibraryPanel::timerCallback()
{
    if (getParentComponent() == nullptr)
    {
        stopTimer();
        return;
    }

    const auto now = clock();
    if (restartClock)
    {
        // A slide-in measures from its first frame, not from the open call, so the time spent
        // taking the snapshot does not eat into the motion.
        restartClock = false;
        slideStart = now;
    }

    // Progress follows elapsed time and not the number of ticks, so a late frame jumps ahead and
    // does not lengthen the slide.
    const auto t = juce::jlimit (0.0f, 1.0f, (float) (now - slideStart) / (float) slideMs);
    const auto e = cubicBezierEase (t, librarySlideEaseX1, librarySlideEaseY1, librarySlideEaseX2, librarySlideEaseY2);
    const juce::Component::SafePointer<LibraryPanel> safe (this);

    std::function<void()>* due = nullptr;
    if (slidingIn)
    {
        progress = e;
        if (t >= 1.0f)
        {
            // Set to exactly 1 before refreshBackdrop(), which does nothing while
            // isFullyOpenInParent() finds progress below 1.
            progress = 1.0f;
            stopTimer();
            refreshBackdrop();
            runHook (selectedIndex, true);
            if (safe == nullptr)
                return;
            due = &onOpened;
        }
    }
    else
    {
        progress = 1.0f - e;
        if (t >= 1.0f)
        {
            progress = 0.0f;
            stopTimer();
            setVisible (false);
            // The next opening captures afresh, so the old snapshot has no further use.
            frostedCard.releaseBackdrop();
            due = &onClosed;
        }
    }

    // Called only if a callback is set and the panel still has a parent, since the show hook may
    // have removed it.
    if (due != nullptr && *due && getParentComponent() != nullptr)
    {
        (*due)();
        if (safe == nullptr)
            return;
    }

    // Reads progress afresh, so if the callback has reopened or closed the drawer, the position
    // follows the new state.
    updateLibrarySlideBounds();
    if (progress > 0.0f)
    {
        toFront (false);
        if (onSlideFrame)
            onSlideFrame();
        if (safe == nullptr)
            return;
    }
    repaint();
}

void LibraryPanel::updateLibrarySlideBounds()
{
    if (mode != 0)
        return;
    if (auto* parent = getParentComponent())
        setBounds (slideBounds (parent->getWidth(), parent->getHeight(), topInset, progress));
}

//==============================================================================
void LibraryPanel::captureBackdrop()
{
    auto* parent = getParentComponent();
    if (mode != 0 || parent == nullptr)
        return;

    const auto parentWidth = parent->getWidth();
    const auto drawerHeight = parent->getHeight() - topInset;
    // With no area to capture, the earlier snapshot and its recorded size are left untouched.
    if (parentWidth <= 0 || drawerHeight <= 0)
        return;

    // The card is placed in the drawer's own coordinates and the captured area in the parent's.
    // For a parent of 800 by 600 and an inset of 50 these are 0, 0, 800, 550 and 0, 50, 800, 550.
    frostedCard.setBounds (0, 0, parentWidth, drawerHeight);
    juce::Rectangle<int> area (0, topInset, parentWidth, drawerHeight);
    frostedCard.captureBackdrop (parent, area);
    backdropRectangle = { 0, 0, parentWidth, drawerHeight };
    ++backdropCaptures;
}

bool LibraryPanel::isFullyOpenInParent() const
{
    return mode == 0 && open && progress >= 1.0f && getParentComponent() != nullptr;
}

void LibraryPanel::refreshBackdrop()
{
    if (!isFullyOpenInParent())
        return;
    // Compares the size recorded at the last capture, so repeated layouts at the same size cost no
    // new snapshot. retakeBackdrop() skips this test, because a theme change alters the picture
    // but not its size.
    if (backdropRectangle != getLocalBounds() || !frostedCard.hasBackdropImage())
    {
        captureBackdrop();
        repaint();
    }
}

void LibraryPanel::refreshTheme()
{
    frostedCard.setTint (KitColours::glassTint());
    // The backdrop is the editor behind the drawer, which the theme walk is still recolouring
    // when it reaches this panel: it is taken again once the walk is over.
    if (isFullyOpenInParent())
        juce::MessageManager::callAsync ([safe = juce::Component::SafePointer<LibraryPanel> (this)]
                                         {
                                             if (auto* panel = safe.getComponent())
                                                 panel->retakeBackdrop(); });
    repaint();
}

void LibraryPanel::retakeBackdrop()
{
    // Tested again because the drawer may have closed or lost its parent between the posting and
    // this call.
    if (!isFullyOpenInParent())
        return;
    captureBackdrop();
    repaint();
}

void LibraryPanel::localeChanged()
{
    for (auto& page : pages)
    {
        const auto title = LocaleManager::getInstance().translate (page.titleKey);
        // Both button states get the same title. The stored width belongs to the old text, so it
        // is marked for measuring before resized() lays out the tabs.
        page.tab->setStateTexts (title, title);
        page.tabTextWidth = -1;
    }
    resized();
    repaint();
}
