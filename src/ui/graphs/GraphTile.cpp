/*
 * Runs one tile's header, drag gesture and lock display, and paints the marker for a drop
 * position. The tile decides nothing about the panel: clicks and drags go out through callbacks
 * that may be unset, and the lock state comes back in through setLocked. A drag passes from
 * mouseDown, which arms it, through mouseDrag, which starts it after a small movement, to mouseUp,
 * which ends it. Text changes lead back to resized, because the lock button's width depends on its
 * caption and on the title.
 */
#include "ui/graphs/GraphTile.h"

#include "ui/graphs/GraphPanelGeometry.h"
#include "ui/locale/LocaleManager.h"
#include "ui/theme/PaletteColours.h"
#include "ui/widgets/FittedText.h"
#include "ui/widgets/InterfaceFonts.h"
#include "ui/widgets/KitColours.h"
#include "ui/widgets/OpaqueBackdrop.h"
#include "ui/widgets/PlaceOrHide.h"

#include <cmath>

namespace
{
constexpr float graphTileCornerRadius = 15.0f;
constexpr float graphTileOutlineWidth = 1.4f;
constexpr float graphTileLockInset = 2.5f;
constexpr float graphTileLockRadius = 13.0f;
constexpr float graphTileLockLineWidth = 1.5f;
constexpr float dropIndicatorRadius = 4.0f;
constexpr float dropIndicatorLineWidth = 2.0f;

// Looks the text up on each call, so calling setTitle again picks up the current language.
juce::String graphTileText (const char* key) { return LocaleManager::getInstance().translate (key); }

void setUpHeaderButton (HorizontalButton& button, bool togglesOnClick, float fontHeight)
{
    button.setClickingTogglesState (togglesOnClick);
    button.setFontHeight (fontHeight);
}
} // namespace

// Takes ownership of the hosted component, which may be null; the other methods allow for that.
GraphPanel::GraphTile::GraphTile (int graphKind, const juce::String& titleText, std::unique_ptr<juce::Component> hosted)
    : RoundedPanelBase (graphTileCornerRadius)
    , kind (graphKind)
    , content (std::move (hosted))
{
    setBorderThickness (graphTileOutlineWidth);

    title.setJustificationType (juce::Justification::centredLeft);
    title.setFont (InterfaceFonts::font (titleFontHeight, juce::Font::bold));
    // The label would otherwise take the presses on the title, and mouseDown could not arm a drag
    // there.
    title.setInterceptsMouseClicks (false, false);
    applyTitleColour();
    addAndMakeVisible (title);

    lockButton = std::make_unique<HorizontalButton> ("LockButton");
    openButton = std::make_unique<HorizontalButton> ("OpenButton");
    removeButton = std::make_unique<HorizontalButton> ("RemoveButton");
    setUpHeaderButton (*lockButton, true, buttonFontHeight);
    setUpHeaderButton (*openButton, false, buttonFontHeight);
    setUpHeaderButton (*removeButton, false, buttonFontHeight);

    // The button has already flipped its own toggle state when this runs, so the callback gets the
    // new state. The tile's locked flag does not change here, only in setLocked.
    lockButton->onClick = [this]
    {
        if (onLockToggled)
            onLockToggled (lockButton->getToggleState());
    };
    openButton->onClick = [this]
    {
        if (onOpenInWindow)
            onOpenInWindow();
    };
    removeButton->onClick = [this]
    {
        if (onRemove)
            onRemove();
    };

    // The three buttons must exist by now: setTitle writes their texts and then calls resized,
    // which places them.
    setTitle (titleText);

    for (auto* button : { lockButton.get(), openButton.get(), removeButton.get() })
        addAndMakeVisible (*button);
    if (content != nullptr)
        addAndMakeVisible (*content);

    setMouseCursor (juce::MouseCursor::DraggingHandCursor);
    refreshTheme();
}

GraphPanel::GraphTile::~GraphTile()
{
    // The click handlers capture this, so they are dropped before the hosted component and the
    // buttons are destroyed.
    for (auto* button : { lockButton.get(), openButton.get(), removeButton.get() })
        button->onClick = nullptr;
    content.reset();
    lockButton.reset();
    openButton.reset();
    removeButton.reset();
}

void GraphPanel::GraphTile::setTitle (const juce::String& titleText)
{
    title.setText (titleText, juce::dontSendNotification);
    title.setFont (InterfaceFonts::font (titleFontHeight, juce::Font::bold));
    title.setTooltip (graphTileText ("graphpanel_move_tooltip"));
    setTooltip (graphTileText ("graphpanel_move_tooltip"));

    const auto lockText = graphTileText ("graphpanel_lock_button");
    const auto openText = graphTileText ("graphpanel_open_button");
    lockButton->setStateTexts (lockText, lockText);
    openButton->setStateTexts (openText, openText);
    removeButton->setStateTexts ("X", "X");
    lockButton->setTooltip (graphTileText ("graphpanel_lock_tooltip"));
    openButton->setTooltip (graphTileText ("graphpanel_open_tooltip"));
    removeButton->setTooltip (graphTileText ("graphpanel_remove_tooltip"));
    resized(); // the lock caption may need another width
}

void GraphPanel::GraphTile::setLocked (bool shouldBeLocked)
{
    // Compared before locked is overwritten, so setting the same state again does not invalidate
    // the backdrops.
    const auto changed = locked != shouldBeLocked;
    locked = shouldBeLocked;
    // Sent without notification, so a panel that answers onLockToggled by calling setLocked does
    // not set off another click.
    lockButton->setToggleState (locked, juce::dontSendNotification);
    // The cursor applies to the whole tile until the next mouseMove narrows the hand to the drag
    // band.
    setMouseCursor (locked ? juce::MouseCursor::NormalCursor : juce::MouseCursor::DraggingHandCursor);
    if (changed)
        OpaqueBackdrop::invalidateAll(); // the outline lies behind the analyser
    repaint();
}

void GraphPanel::GraphTile::alphaChanged()
{
    // A tile dragged fades: its analyser cannot keep the tile's full-strength body in its image
    // meanwhile.
    OpaqueBackdrop::refreshWithin (*this);
}

void GraphPanel::GraphTile::mouseMove (const juce::MouseEvent& e)
{
    const auto overBand = !locked && GraphPanelGeometry::isInDragBand (e.getPosition().y);
    setMouseCursor (overBand ? juce::MouseCursor::DraggingHandCursor : juce::MouseCursor::NormalCursor);
}

void GraphPanel::GraphTile::mouseDown (const juce::MouseEvent& e)
{
    // The lock and the band are checked only at the press; mouseDrag and mouseUp go by the flags
    // set from here on.
    headerArmed = !locked && GraphPanelGeometry::isInDragBand (e.getPosition().y);
    dragStarted = false;
}

void GraphPanel::GraphTile::mouseDrag (const juce::MouseEvent& e)
{
    if (!headerArmed)
        return;

    if (!dragStarted)
    {
        // Small movements during a click are ignored: an offset of (3, 1) rounds to 3 and does
        // nothing, while (3, 2) is about 3.6, rounds to 4 and starts the drag. The event that
        // starts it also reports the first position through onDragMove.
        if (juce::roundToInt (e.getDistanceFromDragStart()) < dragThreshold)
            return;
        dragStarted = true;
        if (onDragStart)
            onDragStart();
    }

    // The callbacks may re-lay out the panel; the position goes over in the panel's coordinates.
    if (onDragMove)
        onDragMove (getParentComponent() != nullptr ? getParentComponent()->getLocalPoint (this, e.getPosition()) : e.getPosition());
}

void GraphPanel::GraphTile::mouseUp (const juce::MouseEvent& e)
{
    // Remembered first so that both flags are already cleared when onDragEnd runs. A press that
    // never became a drag ends without a callback.
    const auto wasDragging = dragStarted;
    headerArmed = false;
    dragStarted = false;
    if (wasDragging && onDragEnd)
        onDragEnd (getParentComponent() != nullptr ? getParentComponent()->getLocalPoint (this, e.getPosition()) : e.getPosition());
}

void GraphPanel::GraphTile::resized()
{
    // The lock pill widens where its word needs it: to the word's natural width while the title
    // keeps room for its own text, else only as far as the kit's floor asks. A title that has no
    // room for its whole text is left out rather than cut.
    const auto lockWidthAt = [this] (float scale)
    { return juce::jmax (GraphPanelGeometry::lockButtonWidth, lockButton->widthForText (GraphPanelGeometry::tileHeaderHeight, scale)); };
    // Rounded up so the text is not a fraction short: 57.2 with borders of 10 in total asks for
    // 68.
    const auto titleWidth = (int) std::ceil (juce::GlyphArrangement::getStringWidth (title.getFont(), title.getText())) + title.getBorderSize().getLeftAndRight();
    auto geometry = GraphPanelGeometry::computeTileGeometry (getWidth(), getHeight(), lockWidthAt (1.0f), titleWidth);
    // The second attempt is made only when the wide lock button pushed the title out. If the
    // narrower one does not bring the title back either, the first geometry stays and the lock
    // keeps its natural width.
    if (geometry.title.isEmpty() && !geometry.lockButton.isEmpty())
    {
        const auto narrowed = GraphPanelGeometry::computeTileGeometry (getWidth(), getHeight(), lockWidthAt (minimumCaptionScale), titleWidth);
        if (!narrowed.title.isEmpty())
            geometry = narrowed;
    }

    placeOrHide (title, geometry.title);
    placeOrHide (*lockButton, geometry.lockButton);
    placeOrHide (*openButton, geometry.openButton);
    placeOrHide (*removeButton, geometry.removeButton);
    if (content != nullptr)
        content->setBounds (geometry.content);
}

void GraphPanel::GraphTile::paintOverlay (juce::Graphics& g)
{
    if (!locked)
        return;
    g.setColour (KitColours::graphic (Palette::textPrimary, KitColours::surface()).withAlpha (lockOutlineAlpha));
    // The inset comes off both sides, so a tile 300 wide gets an outline 295 wide, from 2.5 to
    // 297.5.
    g.drawRoundedRectangle (graphTileLockInset, graphTileLockInset, (float) getWidth() - 2.0f * graphTileLockInset,
                            (float) getHeight() - 2.0f * graphTileLockInset, graphTileLockRadius, graphTileLockLineWidth);
}

void GraphPanel::GraphTile::applyTitleColour()
{
    // The label stores the colour it is given, so this has to run again after each theme change.
    title.setColour (juce::Label::textColourId, KitColours::text (Palette::textPrimary, KitColours::surface()));
}

void GraphPanel::GraphTile::refreshTheme()
{
    applyTitleColour();
    lockButton->refreshTheme();
    openButton->refreshTheme();
    removeButton->refreshTheme();
    // The cast gives null both for an empty tile and for content that does not take part in
    // theming, so no separate null check is needed.
    if (auto* themed = dynamic_cast<Theme::ThemeRefreshable*> (content.get()))
        themed->refreshTheme();
    repaint();
}

//==============================================================================
GraphPanel::DropIndicator::DropIndicator()
{
    setInterceptsMouseClicks (false, false);
}

// Only stores the flag; the colour is looked up in paint, so a change shows with the next repaint.
void GraphPanel::DropIndicator::setValid (bool isValid)
{
    valid = isValid;
}

juce::Colour GraphPanel::DropIndicator::markerColour() const
{
    // The allowed colour is asked from the theme each time and so follows it, while the other is
    // fixed.
    return valid ? KitColours::graphic (Palette::textPrimary, KitColours::surface()) : juce::Colour (invalidColour);
}

void GraphPanel::DropIndicator::paint (juce::Graphics& g)
{
    const auto colour = markerColour();
    const auto bounds = getLocalBounds().toFloat();
    g.setColour (colour.withAlpha (fillAlpha));
    g.fillRoundedRectangle (bounds, dropIndicatorRadius);
    g.setColour (colour.withAlpha (outlineAlpha));
    // A stroke 2 wide is centred on its path, so moving the path in by 1 keeps the outer half
    // inside the component, where it would otherwise be clipped.
    g.drawRoundedRectangle (bounds.reduced (1.0f), dropIndicatorRadius, dropIndicatorLineWidth);
}
