/*
 * Arranges a set of graph buttons owned elsewhere, either in rows or, when collapsed, as one row
 * of those that are switched on. Changes to the buttons, labels or collapsed state all end in
 * resized(), which picks the arrangement and passes it to placeRow. There each button gets its
 * bounds and then the full or compact label that suits its width. The chevron flips the collapsed
 * state and tells the owner, which can then ask for the new preferred height.
 */
#include "ui/graphs/GraphSelectorBar.h"

#include "ui/graphs/GraphSelectorBarLayout.h"
#include "ui/locale/LocaleManager.h"
#include "ui/theme/PaletteColours.h"
#include "ui/widgets/HorizontalButton.h"
#include "ui/widgets/HorizontalButtonWToggle.h"
#include "ui/widgets/InterfaceFonts.h"
#include "ui/widgets/KitColours.h"

namespace
{
constexpr float selectorCornerRadius = 15.0f;
constexpr float selectorTitleFontHeight = 12.5f;
constexpr float selectorBodyAlpha = 0.48f;
constexpr float selectorRimAlpha = 0.72f;
constexpr float selectorRimWidth = 1.4f;
constexpr float selectorChevronPadding = 5.0f;

juce::Colour selectorScaledAlpha (juce::Colour colour, float factor)
{
    // Scales the colour's own alpha instead of replacing it: 200 at 0.48 gives 96. The cap comes
    // before the narrowing cast, which would otherwise wrap above 255.
    return colour.withAlpha ((juce::uint8) juce::jmin (255, juce::roundToInt (colour.getAlpha() * factor)));
}
} // namespace

const char* const GraphSelectorBar::collapsedChevronSvg =
    "<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 24 24\"><path d=\"M0 0h24v24H0z\" fill=\"none\"/>"
    "<path d=\"M16.59 8.59L12 13.17 7.41 8.59 6 10l6 6 6-6z\"/></svg>";
const char* const GraphSelectorBar::expandedChevronSvg =
    "<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 24 24\"><path d=\"M0 0h24v24H0z\" fill=\"none\"/>"
    "<path d=\"M12 8l-6 6 1.41 1.41L12 10.83l4.59 4.58L18 14z\"/></svg>";

GraphSelectorBar::GraphSelectorBar()
    : RoundedPanelBase (selectorCornerRadius)
{
    // The bar paints its own body and rim.
    setTransparentBody (true);
    setBorderThickness (0.0f);

    title.setJustificationType (juce::Justification::centredLeft);
    title.setFont (InterfaceFonts::font (selectorTitleFontHeight, juce::Font::bold));
    // Clicks on the title pass through to what lies behind it.
    title.setInterceptsMouseClicks (false, false);
    applyTitleColour();
    // Added hidden, like the chevron below; the layout methods decide when each one shows.
    addChildComponent (title);

    chevron = std::make_unique<ToggleIconButtonComponent>();
    chevron->setDisplayStyle (ToggleIconButtonComponent::flat);
    chevron->setIconPadding (selectorChevronPadding);
    // The collapsed member is the one source of the state. If the button also toggled itself,
    // setCollapsed could leave the two out of step.
    chevron->setClickingTogglesState (false);
    // The weak reference turns a click that arrives after the bar is gone into a no-op.
    chevron->onClick = [safe = juce::WeakReference<GraphSelectorBar> (this)]
    {
        if (auto* bar = safe.get())
            bar->toggleFromChevron();
    };
    addChildComponent (*chevron);
    updateChevronIcon();

    LocaleManager::getInstance().addListener (this);
    updateTitle();
}

// Leaves the locale manager first, so no language change reaches a half-destroyed bar. Clearing
// the master reference makes messages still queued by localeChanged find a null pointer.
GraphSelectorBar::~GraphSelectorBar()
{
    LocaleManager::getInstance().removeListener (this);
    chevron->onClick = nullptr;
    chevron.reset();
    onCollapsedChanged = nullptr;
    masterReference.clear();
}

// The pointers are not owned: a button has to stay alive until another call replaces the list.
// Null entries are allowed and skipped when buttons are placed.
void GraphSelectorBar::setButtons (const std::vector<juce::Button*>& newButtons)
{
    buttons = newButtons;
    for (auto* button : buttons)
        if (button != nullptr)
            addAndMakeVisible (*button);
    resized();
}

void GraphSelectorBar::setCompactLabel (juce::Button* button, const juce::String& fullLabel, const juce::String& compactLabel)
{
    for (auto& entry : compactLabels)
    {
        if (entry.button == button)
        {
            entry.fullLabel = fullLabel;
            entry.compactLabel = compactLabel;
            // Forces the text to be set again at the next layout. Without this, a change of
            // language that keeps the same variant would leave the old words on the button.
            entry.applied = false;
            resized();
            return;
        }
    }
    compactLabels.push_back ({ button, fullLabel, compactLabel, false, false });
    resized();
}

// Unlike the chevron, this does not call onCollapsedChanged, so an owner restoring a saved state
// is not called back.
void GraphSelectorBar::setCollapsed (bool shouldBeCollapsed)
{
    if (collapsed == shouldBeCollapsed)
        return;
    collapsed = shouldBeCollapsed;
    updateChevronIcon();
    resized();
    repaint();
}

int GraphSelectorBar::preferredHeight (int width) const noexcept
{
    // Depends on the collapsed state, so the owner has to ask again after that changes.
    return GraphSelectorBarLayout::preferredHeight ((int) buttons.size(), width, collapsed);
}

void GraphSelectorBar::resized()
{
    // Other methods call resized() directly, possibly before the bar has been given a size.
    if (getWidth() < 1 || getHeight() < 1)
        return;

    const auto geometry = GraphSelectorBarLayout::computeBarGeometry ((int) buttons.size(), getWidth(), getHeight());
    chevron->setVisible (geometry.rowLayout.overflow);
    if (geometry.rowLayout.overflow)
        chevron->setBounds (geometry.chevron);

    // Collapsing takes effect only while the layout reports overflow. Otherwise the flag is kept
    // but all buttons show, and the collapsed row returns once a smaller width overflows again.
    if (collapsed && geometry.rowLayout.overflow)
        layoutCollapsedRow (geometry.buttonArea);
    else
        layoutButtonRows (geometry.buttonArea, geometry.rowLayout.rows);
}

void GraphSelectorBar::layoutButtonRows (juce::Rectangle<int> area, int rows)
{
    title.setVisible (false);
    std::vector<juce::Button*> present;
    for (auto* button : buttons)
        if (button != nullptr)
            present.push_back (button);
    // Brings back buttons that a collapsed layout had hidden.
    for (auto* button : present)
        button->setVisible (true);
    placeRow (present, GraphSelectorBarLayout::layoutButtonRows (area, (int) present.size(), rows));
}

void GraphSelectorBar::layoutCollapsedRow (juce::Rectangle<int> area)
{
    shownButtons.clear();
    for (auto* button : buttons)
    {
        if (button == nullptr)
            continue;
        // Toggle states are sampled here, so a button switched on or off later appears or
        // disappears at the next resized().
        const auto on = button->getToggleState();
        button->setVisible (on);
        if (on)
            shownButtons.push_back (button);
    }

    // With no graph switched on the row would be blank, so the title takes its place.
    if (shownButtons.empty())
    {
        title.setBounds (area);
        title.setVisible (true);
        return;
    }

    title.setVisible (false);
    const auto row = GraphSelectorBarLayout::collapsedRowBounds (area);
    placeRow (shownButtons, GraphSelectorBarLayout::layoutButtonRow (row, (int) shownButtons.size()));
}

void GraphSelectorBar::placeRow (const std::vector<juce::Button*>& rowButtons, const std::vector<juce::Rectangle<int>>& bounds)
{
    // Stops at the shorter list; a button without a rectangle keeps its previous bounds. The label
    // comes after setBounds because its choice depends on the new width.
    for (size_t i = 0; i < rowButtons.size() && i < bounds.size(); ++i)
    {
        rowButtons[i]->setBounds (bounds[i]);
        applyCompactLabel (*rowButtons[i]);
    }
}

// A button without an entry in compactLabels keeps its text, and one without a width yet is left
// for a later layout.
void GraphSelectorBar::applyCompactLabel (juce::Button& button)
{
    if (button.getWidth() <= 0)
        return;

    for (auto& entry : compactLabels)
    {
        if (entry.button != &button)
            continue;

        const auto font = InterfaceFonts::font (labelFontHeight, juce::Font::bold);
        // The full label is measured even while the compact one is showing, so the choice depends
        // on the button's width alone and can switch back when there is room.
        const auto fullWidth = (int) juce::GlyphArrangement::getStringWidth (font, entry.fullLabel);
        const auto useCompact = GraphSelectorBarLayout::useCompactLabel (button.getWidth(), fullWidth);
        // Skips setting a text that is already in place, since this runs for each placed button at
        // every layout.
        if (entry.applied && useCompact == entry.usingCompact)
            return;

        const auto& text = useCompact ? entry.compactLabel : entry.fullLabel;
        // These two widgets take a text for each of their states, so both get the same one; other
        // buttons have a single text.
        if (auto* pill = dynamic_cast<HorizontalButton*> (&button))
            pill->setStateTexts (text, text);
        else if (auto* toggled = dynamic_cast<HorizontalButtonWToggle*> (&button))
            toggled->setStateTexts (text, text);
        else
            button.setButtonText (text);
        entry.applied = true;
        entry.usingCompact = useCompact;
        return;
    }
}

// The bar is first laid out at its present height, then the owner is told. By then
// preferredHeight() answers for the new state, so the callback can resize the bar.
void GraphSelectorBar::toggleFromChevron()
{
    collapsed = !collapsed;
    updateChevronIcon();
    resized();
    repaint();
    if (onCollapsedChanged)
        onCollapsedChanged (collapsed);
}

void GraphSelectorBar::updateChevronIcon()
{
    // setIconSvg rebuilds the drawable only when the text changes.
    chevron->setIconSvg (collapsed ? collapsedChevronSvg : expandedChevronSvg);
}

void GraphSelectorBar::updateTitle()
{
    title.setText (LocaleManager::getInstance().translate ("graphselectorbar_title"), juce::dontSendNotification);
    title.setFont (InterfaceFonts::font (selectorTitleFontHeight, juce::Font::bold));
}

void GraphSelectorBar::applyTitleColour()
{
    title.setColour (juce::Label::textColourId, KitColours::text (Palette::textPrimary, KitColours::surface()));
    title.setColour (juce::Label::backgroundColourId, Palette::get (Palette::labelBackground));
}

void GraphSelectorBar::localeChanged()
{
    // The label may be changed only on the message thread, so a call from another thread is posted
    // there and dropped if the bar is gone when it runs.
    if (!juce::MessageManager::existsAndIsCurrentThread())
    {
        juce::MessageManager::callAsync ([safe = juce::WeakReference<GraphSelectorBar> (this)]
                                         {
            if (auto* bar = safe.get())
                bar->updateTitle(); });
        return;
    }
    updateTitle();
}

void GraphSelectorBar::refreshTheme()
{
    // The label stores its colours and needs them set again, while the gradients read the palette
    // on each paint and need only the repaint.
    applyTitleColour();
    chevron->refreshTheme();
    repaint();
}

void GraphSelectorBar::paintOverlay (juce::Graphics& g)
{
    const auto w = (float) getWidth();
    const auto h = (float) getHeight();
    if (w < 2.0f || h < 2.0f)
        return;

    // Limits the radius to half the shorter side: a bar 20 px high gets 10 instead of 15.
    const auto radius = juce::jmin (selectorCornerRadius, juce::jmin (w, h) / 2.0f);

    juce::ColourGradient body (selectorScaledAlpha (Palette::get (Palette::panelFillStart), selectorBodyAlpha), 0.0f, 0.0f,
                               selectorScaledAlpha (Palette::get (Palette::panelFillEnd), selectorBodyAlpha), w, h, false);
    g.setGradientFill (body);
    g.fillRoundedRectangle (0.0f, 0.0f, w, h, radius);

    // Runs from the top left to the bottom right corner, with the highlight 8% along the way and
    // the middle colour at 87%.
    juce::ColourGradient rim (selectorScaledAlpha (Palette::get (Palette::panelRimStart), selectorRimAlpha), 0.0f, 0.0f,
                              selectorScaledAlpha (Palette::get (Palette::panelRimEnd), selectorRimAlpha), w, h, false);
    rim.addColour (0.08, selectorScaledAlpha (Palette::get (Palette::edgeHighlight), selectorRimAlpha));
    rim.addColour (0.87, selectorScaledAlpha (Palette::get (Palette::panelRimMiddle), selectorRimAlpha));
    g.setGradientFill (rim);
    // The stroke is centred on its path, so the half-pixel inset keeps all but 0.2 px of its 1.4
    // px width inside the bar.
    g.drawRoundedRectangle (0.5f, 0.5f, w - 1.0f, h - 1.0f, radius, selectorRimWidth);
}
