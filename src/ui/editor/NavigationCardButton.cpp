/*
 * Lays out, colours and drives one card of the rail. The card holds the state, and syncSurface
 * copies what painting needs to the child surface and repaints it. From that copy and its own size
 * the surface works out the text rectangles and inks that still read on the card. Mouse events and
 * timer ticks settle hover and expansion; onExpandedChanged reports the result, and a new height
 * given by the owner comes back through resized. The static layout and fill functions mirror what
 * is painted, so a change on one side needs the same change on the other.
 */
#include "ui/editor/NavigationCardButton.h"

#include "ui/theme/PaletteColours.h"
#include "ui/theme/ThemeManager.h"
#include "ui/widgets/InterfaceFonts.h"
#include "ui/widgets/KitColours.h"
#include "ui/widgets/ToggleIconButtonComponent.h"

namespace
{

constexpr float cardCornerRadius = 15.0f;
constexpr float cardOutlineWidth = 1.4f;
constexpr float cardBodyStartAlpha = 0.8f;
constexpr float cardBodyEndAlpha = 0.3f;
constexpr float cardSelectionInset = 1.6f;
// The card's corner radius less the selection inset (15 - 1.6), so the selection's corners run
// parallel to the card's.
constexpr float cardSelectionMaxCorner = 13.4f;
constexpr juce::uint8 cardSelectionAlpha = 0x1A;
// The search in inks lowers the gradient's alpha by this much a try: from 140 in steps of 20 down
// to 0, eight tries at most.
constexpr juce::uint8 cardSelectionGradientStep = 0x14;
// Texts are chosen for a little more than the rule asks: painted gradients are quantised to 8 bits
// and fall between the samples the choice is made on.
constexpr float cardTextRatio = Readable::textRatio + 0.1f;
constexpr juce::uint8 cardUnderlineAlpha = 0xD9;
constexpr float cardUnderlineHeight = 2.6f;
constexpr float cardDescriptionAlpha = 0.62f;
constexpr int cardExpandedLines = 3;

juce::Colour cardPalette (Palette::Id id) { return Palette::get (id); }

juce::Rectangle<int> roundedRect (float x, float y, float w, float h)
{
    return { juce::roundToInt (x), juce::roundToInt (y), juce::roundToInt (w), juce::roundToInt (h) };
}

// A selected card already carries a tint, so its glow is half as strong: alpha 15 against 31.
// Painting and surfaceFill both take the value from here, which keeps the inks matched to the
// picture.
juce::uint8 cardGlowAlpha (bool selected)
{
    return (juce::uint8) juce::roundToInt ((selected ? 0.06f : 0.12f) * 255.0f);
}
} // namespace

//==============================================================================
NavigationCardButton::TextLayout NavigationCardButton::layoutTexts (Mode mode, float w, float h, bool showsToggle, bool hasIcon, bool expandedDetail, bool hasDescription)
{
    const CardStyle style;
    // Width kept free at the right of the title line: 6 + 25 = 31 with a toggle, else nothing.
    const auto reserve = showsToggle ? (float) (style.toggleGap + style.toggleSize) : 0.0f;
    const auto padX = (float) style.paddingX;
    const auto padY = (float) style.paddingY;
    const auto titleHeight = (float) style.titleHeight;

    TextLayout layout;
    if (mode == Mode::Tile)
    {
        auto x = padX / 2.0f;
        auto y = padY / 2.0f;
        const auto tw = juce::jmax (w - padX, 0.0f);
        auto th = juce::jmax (h - padY, 0.0f);
        // The toggle or icon takes a band of up to 27 px off the top and the title is centred in
        // the rest. A tile 62 high has 55 left after padding, so the title gets 28.
        if (showsToggle || hasIcon)
        {
            const auto m = juce::jmin (th, (float) style.toggleSize + 2.0f);
            y += m;
            th -= m;
        }
        layout.title = roundedRect (x, y, tw, th);
        layout.titleMinimumScale = 0.6f;
        layout.titleJustification = juce::Justification::centred;
        return layout;
    }

    const auto innerW = juce::jmax (w - 2.0f * padX, 0.0f);
    const auto innerH = juce::jmax (h - 2.0f * padY, 0.0f);
    const auto titleH = juce::jmin (innerH, titleHeight);
    // A full card of 180 x 62 with a toggle has 156 x 48 inside its padding, so the title gets x
    // 12, y 7, 125 x 20. Taking off no more than innerW keeps the width from going negative on a
    // very narrow card.
    layout.title = roundedRect (padX, padY, innerW - juce::jmin (innerW, reserve), titleH);

    if (mode == Mode::Compact)
        return layout;

    auto left = innerH - titleH;
    const auto gap = juce::jmin (left, (float) style.descriptionGap);
    left -= gap;
    // At height 62, 28 px are left under the title; less the gap of 3 that gives a description 25
    // high starting at y = 30. With 4 px or less the rectangle stays empty, which the surface
    // takes as nothing to draw.
    if (hasDescription && left > 4.0f)
    {
        layout.description = roundedRect (padX, padY + titleH + gap, innerW, left);
        layout.descriptionLines = expandedDetail ? cardExpandedLines : style.descriptionLines;
    }
    return layout;
}

juce::Rectangle<int> NavigationCardButton::powerToggleBounds (Mode mode, int w, bool showsToggle)
{
    if (!showsToggle)
        return {};

    const CardStyle style;
    if (mode == Mode::Tile)
        return { w / 2 - 12, style.paddingY, style.toggleSize, style.toggleSize };

    // Centred at x = w - margin - size / 2 and on the title line's middle (y = 17).
    const auto cx = w - style.toggleMarginRight - style.toggleSize / 2;
    // 7 + 10 = 17, so the toggle covers y 5 to 30 and ends where the description starts. That is
    // why the description can use the full inner width while the title cannot.
    const auto cy = style.paddingY + style.titleHeight / 2;
    return { cx - style.toggleSize / 2, cy - style.toggleSize / 2, style.toggleSize, style.toggleSize };
}

juce::Rectangle<int> NavigationCardButton::iconBounds (int w)
{
    // The same square powerToggleBounds gives for a tile, whatever the mode. The numbers are
    // written out here, so a change to paddingY or toggleSize has to be repeated.
    return { w / 2 - 12, 7, 25, 25 };
}

juce::String NavigationCardButton::iconSvg (const juce::String& pathData)
{
    // The path data goes into the d attribute unescaped, so it must be plain path commands without
    // quotes.
    return "<svg xmlns=\"http://www.w3.org/2000/svg\" height=\"24\" viewBox=\"0 0 24 24\" width=\"24\">"
           "<path d=\"M0 0h24v24H0z\" fill=\"none\"/><path fill=\"white\" d=\""
           + pathData + "\"/></svg>";
}

Readable::Fill NavigationCardButton::surfaceFill (bool selected, bool hovered, float cardHeight, juce::Range<float> inkRows, juce::uint8 gradientAlpha)
{
    using Readable::Fill;
    // The card lies on the rail's body, which lies on the editor's surface.
    const auto rail = Fill::gradientOver (KitColours::surface(), cardPalette (Palette::panelFillStart), cardPalette (Palette::panelFillEnd));

    const auto& derived = Theme::ThemeManager::getInstance().getDerivedPalette();
    const auto bodyFrom = derived[DerivedEntry::backgroundDeep].withAlpha (cardBodyStartAlpha);
    const auto bodyTo = derived[DerivedEntry::panelTint].withAlpha (cardBodyEndAlpha);
    const auto accent = cardPalette (Palette::accentColour);
    const auto glowAlpha = cardGlowAlpha (selected);
    const auto glowFrom = accent.withAlpha (glowAlpha);
    const auto glowTo = cardPalette (Palette::baseAccentSecondary).withAlpha (glowAlpha);

    // The selection's gradient runs from the middle of the inner rectangle (clear) to its
    // bottom edge; only the stretch under the ink's rows counts.
    const auto innerH = juce::jmax (cardHeight - 2.0f * cardSelectionInset, 0.0f);
    // With a height of 62 the gradient starts at y = 31 and is 29.4 long. A title on rows 7 to 27
    // lies above it and sees no gradient; a description on rows 30 to 55 sees it from 0 to about
    // 0.82 of its length.
    const auto selectionStart = cardSelectionInset + innerH / 2.0f;
    // At least 1, so that along does not divide by zero on a card with no height.
    const auto selectionLength = juce::jmax (innerH / 2.0f, 1.0f);
    const auto along = [&] (float row)
    { return juce::jlimit (0.0f, 1.0f, (row - selectionStart) / selectionLength); };

    // The body and the hover glow both run along the card's diagonal: one position along it
    // gives the colour of both (sampling them apart would multiply the samples for nothing).
    constexpr int diagonalSamples = 5;
    Fill fill;
    for (int i = 0; i < diagonalSamples; ++i)
    {
        // Gives 0, 0.25, 0.5, 0.75 and 1. For each position the layers are stacked in the order
        // they are painted: body, flat selection tint, selection gradient, hover glow. Another
        // order would blend to other colours and the inks would be chosen for a card nobody sees.
        const auto t = (float) i / (float) (diagonalSamples - 1);
        auto at = Fill::over (rail, bodyFrom.interpolatedWith (bodyTo, t));
        if (selected)
            at = Fill::gradientOver (Fill::over (at, accent.withAlpha (cardSelectionAlpha)),
                                     accent.withAlpha ((juce::uint8) 0),
                                     accent.withAlpha (gradientAlpha),
                                     along (inkRows.getStart()),
                                     along (inkRows.getEnd()));
        if (hovered)
            at = Fill::over (at, glowFrom.interpolatedWith (glowTo, t));
        fill = fill + at;
    }
    return fill;
}

//==============================================================================
NavigationCardButton::CardSurface::CardSurface (NavigationCardButton& ownerCard)
    : RoundedPanelBase (cardCornerRadius)
    , owner (&ownerCard)
    , style (ownerCard.style)
    , titleFont (InterfaceFonts::font (style.titleFontSize, juce::Font::bold))
    , descriptionFont (InterfaceFonts::font (style.smallFontSize))
    , tileFont (InterfaceFonts::font (style.smallFontSize, juce::Font::bold))
{
    setBorderThickness (cardOutlineWidth);
    setOverlayGradient (cardBodyStartAlpha, cardBodyEndAlpha);
    // The surface covers the whole card; if it took the mouse, clicks would end here and the card
    // would not toggle.
    setInterceptsMouseClicks (false, false);
}

bool NavigationCardButton::CardSurface::ownerSelected() const
{
    // Read live from the button, unlike the fields syncSurface copies, so a toggle needs no sync
    // before the next paint or ink lookup sees it.
    return owner != nullptr && owner->getToggleState();
}

const NavigationCardButton::CardSurface::Inks& NavigationCardButton::CardSurface::inks() const
{
    // Every state the search below reads, apart from the palette, has to be in this key. A new
    // input left out of it would go on giving the old colours after it changed.
    const InkKey key{ ownerSelected(), hovered, expandedDetail, showsToggle, hasIcon, mode, getWidth(), getHeight() };
    if (inkCache.has_value() && inkCache->first == key)
        return inkCache->second;

    const auto h = (float) key.height;
    // Laid out as if there were a description, whether or not the card has one. The inks then do
    // not depend on the content, which is why the key holds none of it.
    const auto layout = layoutTexts (mode, (float) key.width, h, showsToggle, hasIcon, expandedDetail, true);
    // An empty text area counts as the whole height, so its ink is judged against the full
    // gradient.
    const auto rows = [h] (juce::Rectangle<int> area)
    { return area.isEmpty() ? juce::Range<float> (0.0f, h) : juce::Range<float> ((float) area.getY(), (float) area.getBottom()); };
    const auto titleInk = cardPalette (Palette::textPrimary);
    const auto descriptionInk = titleInk.withAlpha ((juce::uint8) juce::roundToInt (cardDescriptionAlpha * 255.0f));

    // The strongest selection gradient under which both texts still read (the full one unless a
    // bright accent turns the card's lower half into a mid tone).
    Inks result;
    // Counted in int and held at 0, since a juce::uint8 would wrap round to a high alpha instead
    // of going below zero.
    for (int alpha = fullSelectionGradientAlpha;; alpha = juce::jmax (0, alpha - (int) cardSelectionGradientStep))
    {
        result.gradientAlpha = (juce::uint8) alpha;
        const auto titleFill = surfaceFill (key.selected, key.hovered, h, rows (layout.title), result.gradientAlpha);
        const auto descriptionFill = surfaceFill (key.selected, key.hovered, h, rows (layout.description), result.gradientAlpha);
        result.title = Readable::readableColour (titleInk, titleFill, cardTextRatio);
        result.description = Readable::readableColour (descriptionInk, descriptionFill, cardTextRatio);
        const auto reads = titleFill.worstContrast (result.title) >= cardTextRatio
                           && (layout.description.isEmpty() || descriptionFill.worstContrast (result.description) >= cardTextRatio);
        // Without a selection no gradient is painted, so a lower alpha would change nothing and
        // one pass is enough. At alpha 0 nothing is left to weaken, so the loop ends with the best
        // inks found even if they miss the ratio.
        if (reads || !key.selected || alpha == 0)
            break;
    }

    // The returned reference points into the cache and holds until the next lookup with another
    // key or a theme refresh. The public accessors copy the value out at once.
    inkCache = std::make_pair (key, result);
    return inkCache->second;
}

void NavigationCardButton::CardSurface::paintOverlay (juce::Graphics& g)
{
    const auto W = (float) getWidth();
    const auto H = (float) getHeight();
    const auto x = cardSelectionInset;
    const auto y = cardSelectionInset;
    const auto w = juce::jmax (W - 2.0f * cardSelectionInset, 0.0f);
    const auto h = juce::jmax (H - 2.0f * cardSelectionInset, 0.0f);
    // Limited to half the shorter side, so a very small card does not get corners larger than
    // itself.
    const auto r = juce::jmin (juce::jmin (w, h) * 0.5f, cardSelectionMaxCorner);
    const juce::Rectangle<float> inner (x, y, w, h);
    const auto selected = ownerSelected();
    const auto accent = cardPalette (Palette::accentColour);

    if (selected)
    {
        g.setColour (accent.withAlpha (cardSelectionAlpha));
        g.fillRoundedRectangle (inner, r);
        // Runs from the middle to the bottom edge, and the half above stays clear. The helper
        // along in surfaceFill computes this same stretch; moving the end points here alone would
        // put the ink choice out of step.
        g.setGradientFill (juce::ColourGradient (accent.withAlpha ((juce::uint8) 0), x + w / 2.0f, y + h / 2.0f, accent.withAlpha (selectionGradientAlpha()), x + w / 2.0f, y + h, false));
        g.fillRoundedRectangle (inner, r);

        const auto barH = juce::jmin (h, cardUnderlineHeight);
        g.setColour (cardPalette (Palette::brightAccent).withAlpha (cardUnderlineAlpha));
        // Drawn in by 0.35 of the radius at each end to follow the rounded corners: with r = 13.4
        // that is about 4.7 px a side. The jmax keeps the width from going negative.
        g.fillRoundedRectangle (x + 0.35f * r, y + h - barH, juce::jmax (w - 0.7f * r, 0.0f), barH, 1.3f);
    }

    // Painted over the selection and under the texts, as surfaceFill assumes.
    if (hovered)
    {
        const auto a = cardGlowAlpha (selected);
        g.setGradientFill (juce::ColourGradient (accent.withAlpha (a), x, y, cardPalette (Palette::baseAccentSecondary).withAlpha (a), w + x, h + y, false));
        g.fillRoundedRectangle (inner, r);
    }

    // Here the real content decides, so a card without a description skips the second text.
    const auto layout = layoutTexts (mode, W, H, showsToggle, hasIcon, expandedDetail, content.description.isNotEmpty());
    g.setColour (titleColour());
    g.setFont (mode == Mode::Tile ? tileFont : titleFont);
    g.drawFittedText (displayTitle, layout.title, layout.titleJustification, 1, layout.titleMinimumScale);

    if (!layout.description.isEmpty())
    {
        g.setColour (descriptionColour());
        g.setFont (descriptionFont);
        g.drawFittedText (content.description, layout.description, juce::Justification::topLeft, layout.descriptionLines, 0.85f);
    }
}

//==============================================================================
NavigationCardButton::NavigationCardButton (const juce::String& name)
    : juce::Button (name)
{
    clock = []
    { return juce::Time::getMillisecondCounter(); };
    pointerPosition = []
    {
        // Already in logical coordinates: the desktop's global scale is divided out.
        return juce::Desktop::getInstance().getMainMouseSource().getScreenPosition();
    };

    setClickingTogglesState (true);
    setOpaque (false);

    // Added first, so the toggle and the icon, added later, lie in front of it.
    surface = std::make_unique<CardSurface> (*this);
    addAndMakeVisible (*surface);

    powerToggle = std::make_unique<ToggleIconButtonComponent>();
    powerToggle->setDisplayStyle (ToggleIconButtonComponent::glassDisc);
    powerToggle->setIconPadding (style.toggleIconPadding);
    powerToggle->setClickingTogglesState (true);
    // The click has already flipped the toggle when this runs, so onToggle receives the new state.
    powerToggle->onClick = [this]
    {
        if (onToggle)
            onToggle (powerToggle->getToggleState());
    };
    addChildComponent (*powerToggle);
    powerToggle->setVisible (showsToggle);
}

NavigationCardButton::~NavigationCardButton()
{
    // Stopped first, so no tick can reach the card while its children go.
    stopTimer();
    // The handler captures this, so it is taken off before the card is torn down.
    if (powerToggle != nullptr)
        powerToggle->onClick = nullptr;
    iconView.reset();
    powerToggle.reset();
    surface.reset();
}

bool NavigationCardButton::getPowerState() const
{
    return powerToggle != nullptr && powerToggle->getToggleState();
}

void NavigationCardButton::setContent (const juce::String& title, const juce::String& description)
{
    content = { title, description };
    // paintButton is empty, so the button does not draw this text itself; the surface draws its
    // own upper-case copy.
    setButtonText (title);
    // Keeps the description within reach in the compact and tile modes, which do not draw it.
    setTooltip (description);
    syncSurface();
}

void NavigationCardButton::setShowsToggle (bool shouldShow)
{
    showsToggle = shouldShow;
    updateToggleVisibility();
    resized();
    setTooltip (content.description);
    syncSurface();
}

void NavigationCardButton::setPowerState (bool on, bool notify)
{
    // Setting the state it already has does nothing, so onToggle hears about real changes alone.
    if (powerToggle == nullptr || powerToggle->getToggleState() == on)
        return;

    // Sent silently because a notification would run the toggle's onClick and so onToggle, even
    // with notify false, and twice with it true.
    powerToggle->setToggleState (on, juce::dontSendNotification);
    if (notify && onToggle)
        onToggle (on);
    syncSurface();
}

void NavigationCardButton::setMode (Mode newMode)
{
    if (newMode == mode)
        return;

    mode = newMode;
    if (mode == Mode::Compact || mode == Mode::Tile)
    {
        hoverExpansionAllowed = false;
        collapsePending = false;
        // These modes have no expanded form, so the card collapses at once without the usual
        // delay. The mode and flags are already set when the owner hears of it, so a resize from
        // inside the callback is laid out for the new mode.
        if (expanded)
        {
            expanded = false;
            syncSurface();
            if (onExpandedChanged)
                onExpandedChanged (false);
        }
    }
    else
    {
        // Replaces whatever the owner had put in the flag. An owner that wants a full card without
        // expansion has to clear it after the mode change.
        hoverExpansionAllowed = true;
    }

    // Lets a card already under the pointer expand after a switch to full. The rest is measured
    // from enterTimeMs, so a pointer that came long ago expands it on the first tick.
    if (hovered)
        startTimer (hoverPollMs);
    else
        stopTimer();

    updateToggleVisibility();
    updateIcon();
    setTooltip (content.description);
    // Called by hand because the size may be unchanged, while the toggle's place depends on the
    // mode.
    resized();
    syncSurface();
}

void NavigationCardButton::setIconPath (const juce::String& path)
{
    iconPath = path;
    updateIcon();
}

void NavigationCardButton::syncSurface()
{
    if (surface == nullptr)
        return;

    // Three lines need the room as well as the state. On expanding, the first sync still sees the
    // collapsed height and keeps one line; once the owner has made the card higher, resized syncs
    // again and this becomes true.
    surface->expandedDetail = hoverExpansionAllowed && expanded && getHeight() > collapsedHeight;
    // The upper-case title is made again only when the title changes.
    if (content.title != surface->content.title || surface->displayTitle.isEmpty())
        surface->displayTitle = content.title.toUpperCase();
    // Has to follow the title check above, which compares with the old copy.
    surface->content = content;
    surface->showsToggle = showsToggle;
    surface->hovered = hovered;
    surface->hasIcon = hasIcon;
    surface->mode = mode;
    surface->repaint();
}

void NavigationCardButton::updateToggleVisibility()
{
    if (powerToggle == nullptr || powerToggle->isVisible() == showsToggle)
        return;

    powerToggle->setVisible (showsToggle);
    if (showsToggle)
        powerToggle->setBounds (getPowerToggleBounds());
}

void NavigationCardButton::updateIcon()
{
    // The view is hidden but kept, so a later path can use it again.
    if (iconPath.isEmpty())
    {
        hasIcon = false;
        if (iconView != nullptr)
            iconView->setVisible (false);
        syncSurface();
        return;
    }

    if (iconView == nullptr)
    {
        iconView = std::make_unique<ToggleIconButtonComponent>();
        iconView->setDisplayStyle (ToggleIconButtonComponent::flat);
        iconView->setClickingTogglesState (false);
        // A click on the icon has to reach the card beneath it.
        iconView->setInterceptsMouseClicks (false, false);
        iconView->setIconPadding (style.toggleIconPadding);
        addChildComponent (*iconView);
    }

    iconView->setIconSvg (iconSvg (iconPath));
    iconView->setVisible (true);
    hasIcon = true;
    // Places the view and, by syncing at its end, passes hasIcon on; the flag must be set before
    // this.
    resized();
}

juce::Rectangle<int> NavigationCardButton::getPowerToggleBounds() const
{
    return powerToggleBounds (mode, getWidth(), showsToggle);
}

void NavigationCardButton::resized()
{
    if (surface != nullptr)
        surface->setBounds (getLocalBounds());
    if (powerToggle != nullptr)
        powerToggle->setBounds (getPowerToggleBounds());
    if (iconView != nullptr)
        iconView->setBounds (iconBounds (getWidth()));
    // The height decides whether the expanded description fits, so each resize has to sync.
    syncSurface();
}

void NavigationCardButton::refreshTheme()
{
    // The theme walk reaches the surface, the toggle and the icon itself.
    repaint();
}

//==============================================================================
bool NavigationCardButton::isPointerOverCard() const
{
    const auto p = pointerPosition ? pointerPosition() : juce::Point<float>();
    const auto area = getScreenBounds().toFloat();
    // The right and bottom edges are left out, so of two cards that touch, the pointer is over one
    // at most.
    return p.x >= area.getX() && p.y >= area.getY() && p.x < area.getRight() && p.y < area.getBottom();
}

void NavigationCardButton::mouseEnter (const juce::MouseEvent& e)
{
    juce::Button::mouseEnter (e);
    if (!hovered)
    {
        hovered = true;
        updateToggleVisibility();
        syncSurface();
    }

    // Coming back from the power toggle is an entry too, so the 560 ms rest starts again.
    enterTimeMs = clock();
    exitTimeMs = 0;
    startTimer (hoverPollMs);

    if (hoverExpansionAllowed)
    {
        collapsePending = false;
        // An open card has nothing to wait for, and mouseExit starts the timer again. A closed one
        // swaps the poll for one wait of the whole delay.
        if (expanded)
            stopTimer();
        else
            startTimer (expandDelayMs);
    }
}

void NavigationCardButton::mouseExit (const juce::MouseEvent& e)
{
    juce::Button::mouseExit (e);

    // The pointer may only have moved onto a child (the power toggle): the card stays hovered.
    const auto over = isPointerOverCard();
    if (over != hovered)
    {
        hovered = over;
        updateToggleVisibility();
        syncSurface();
    }
    if (!over)
        exitTimeMs = clock();

    startTimer (hoverPollMs);

    // Still over the card (on its toggle): the poll keeps running, so a pending expansion
    // still happens and nothing starts to collapse.
    if (hoverExpansionAllowed && !over)
    {
        if (expanded)
        {
            collapsePending = true;
            startTimer (collapseDelayMs);
        }
        else
        {
            // Leaving before the delay has passed drops the pending expansion.
            stopTimer();
        }
    }
}

void NavigationCardButton::timerCallback()
{
    const auto over = isPointerOverCard();
    const auto now = clock();

    // Catches a pointer that went from the toggle straight off the card: that exit goes to the
    // toggle, and the card gets no mouseExit for it.
    if (over != hovered)
    {
        hovered = over;
        updateToggleVisibility();
        syncSurface();
    }

    if (!hoverExpansionAllowed)
    {
        if (!over)
            stopTimer();
        return;
    }

    if (over)
    {
        // Coming back within the collapse delay calls the collapse off.
        collapsePending = false;
        exitTimeMs = 0;
        if (!expanded)
        {
            // The unsigned difference stays right when the millisecond counter wraps: entered 500
            // ms before the wrap and now at 100 gives 600, which expands the card.
            if ((juce::uint32) (now - enterTimeMs) >= (juce::uint32) expandDelayMs)
                setExpanded (true);
            else if (getTimerInterval() != hoverPollMs)
                startTimer (hoverPollMs); // a tick a moment early polls out the rest, not another whole delay
        }
        return;
    }

    if (!expanded)
    {
        collapsePending = false;
        stopTimer();
        return;
    }

    // The leave was first noticed by this tick, so the delay counts from now. Polling every 33 ms,
    // the card closes on the fifth tick after it, at 165 ms, the first past 150.
    if (!collapsePending)
    {
        collapsePending = true;
        exitTimeMs = now;
    }
    if ((juce::uint32) (now - exitTimeMs) >= (juce::uint32) collapseDelayMs)
    {
        // Cleared before the callback runs, so an owner asking isCollapsePending from it gets
        // false.
        collapsePending = false;
        setExpanded (false);
        stopTimer();
    }
}

void NavigationCardButton::setExpanded (bool shouldExpand)
{
    if (shouldExpand == expanded)
        return;

    // State and surface are updated before the owner is told, since its answer may be a resize
    // that comes straight back into this card.
    expanded = shouldExpand;
    syncSurface();
    if (onExpandedChanged)
        onExpandedChanged (shouldExpand);
}
