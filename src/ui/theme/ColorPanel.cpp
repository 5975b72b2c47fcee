/*
 * Edits the theme's seeds through rows, a picker, presets and user slots. An edit changes
 * workingSeeds and calls commitSeeds, which records undo, applies the theme, recolours the panel
 * and starts a timer that saves the file. Values that come from elsewhere go to the controls
 * through syncControlsFromSeeds, whose syncingControls flag keeps the controls' callbacks from
 * committing again. Rows, texts and layout rectangles are matched by index, so their orders must
 * agree.
 */
#include "ui/theme/ColorPanel.h"

#include "ui/drawers/DrawerCloseGlyph.h"
#include "ui/locale/LocaleManager.h"
#include "ui/locale/TargetRegistry.h"
#include "ui/locale/UITargetIds.h"
#include "ui/theme/BackgroundStyleFactory.h"
#include "ui/theme/ColorPanelCircles.h"
#include "ui/theme/ColorPanelLayout.h"
#include "ui/theme/ColorPanelRows.h"
#include "ui/theme/FactoryThemePresets.h"
#include "ui/theme/PaletteColours.h"
#include "ui/theme/ThemeChange.h"
#include "ui/theme/ThemeManager.h"
#include "ui/widgets/FittedText.h"
#include "ui/widgets/HorizontalButton.h"
#include "ui/widgets/InterfaceFonts.h"
#include "ui/widgets/KitColours.h"
#include "ui/widgets/RightSlidePanelHost.h"
#include "ui/widgets/RoundedDropDownContainer.h"
#include "ui/widgets/ToggleIconButtonComponent.h"

namespace
{
using ColorPanelSafe = juce::Component::SafePointer<ColorPanel>;

constexpr auto colorPanelStyleParameter = "backgroundStyle";
constexpr int colorPanelWidth = 480;
constexpr int colorPanelHeight = 896;
constexpr float colorPanelStyleTextHeight = 14.0f;
constexpr float colorPanelButtonFontHeight = 14.0f;
constexpr int colorPanelSlotMenuMinimumWidth = 170;
// This is the total for both sides: a panel 480 wide limits the picker to 464, which leaves 8 on
// either side once it is centred.
constexpr int colorPanelPickerMargin = 16;

juce::String colorPanelText (const char* key) { return LocaleManager::getInstance().translate (key); }

// The locale keys of one row. localeChanged pairs the table below with the rows by position, so a
// row added or moved there has to be added or moved here too.
struct ColorPanelRowKeys
{
    const char* name;
    const char* description;
};

// In row order: the four colour rows, pastel, panel backing, backing pastel 1 and 2.
const ColorPanelRowKeys colorPanelRowKeys[] = {
    { "colorpanel_background_row", "colorpanel_background_row_description" },
    { "colorpanel_panel_tint_row", "colorpanel_panel_tint_row_description" },
    { "colorpanel_primary_accent_row", "colorpanel_primary_accent_row_description" },
    { "colorpanel_secondary_accent_row", "colorpanel_secondary_accent_row_description" },
    { "colorpanel_pastel_row", "colorpanel_pastel_row_description" },
    { "colorpanel_panel_backing_row", "colorpanel_panel_backing_row_description" },
    { "colorpanel_backing_pastel_1_row", "colorpanel_backing_pastel_1_row_description" },
    { "colorpanel_backing_pastel_2_row", "colorpanel_backing_pastel_2_row_description" },
};

void configureColorPanelLabel (juce::Label& label, float height, bool bold)
{
    label.setFont (InterfaceFonts::font (height, bold ? juce::Font::bold : juce::Font::plain));
    label.setJustificationType (juce::Justification::centredLeft);
    label.setMinimumHorizontalScale (minimumCaptionScale);
    // A press on a label goes to whatever lies behind it instead of stopping at the text.
    label.setInterceptsMouseClicks (false, false);
}
} // namespace

//==============================================================================
ColorPanel::SectionCard::SectionCard()
    : RoundedPanelBase (15.0f)
{
    setBorderThickness (1.4f);
    setTransparentBody (true);
    setInterceptsMouseClicks (false, false);
}

ColorPanel::RowCard::RowCard()
    : RoundedPanelBase (10.0f)
{
    setBorderThickness (1.4f);
    setTransparentBody (false);
    // A row card gets the same bounds as its row, so it must not take the mouse from it.
    setInterceptsMouseClicks (false, false);
}

//==============================================================================
ColorPanel::ColorPanel (juce::AudioProcessorValueTreeState& stateToUse)
    : state (stateToUse)
{
    setWantsKeyboardFocus (true);

    // The false keeps ownership with the panel: the viewport must not delete scrollContent.
    viewport.setViewedComponent (&scrollContent, false);
    viewport.setScrollBarsShown (true, false, true, false);
    viewport.setScrollOnDragMode (juce::Viewport::ScrollOnDragMode::all);
    addAndMakeVisible (viewport);
    LocaleManager::getInstance().addListener (this);

    // Added before the other content, so rows and labels stand in front of the cards. They start
    // hidden, and resized shows them when the host draws the background.
    for (auto& card : sectionCards)
        scrollContent.addChildComponent (card);
    for (auto& card : rowCards)
        scrollContent.addChildComponent (card);

    // Loaded before refreshUserSlotLabels, further down, marks the occupied circles.
    loadUserSlots();

    auto& manager = Theme::ThemeManager::getInstance();
    manager.addChangeListener (this);
    // The panel works on its own copy. commitSeeds hands it to the theme, and
    // changeListenerCallback replaces it when the theme changes.
    workingSeeds = manager.getSeeds();

    configureColorPanelLabel (titleLabel, 18.0f, true);
    configureColorPanelLabel (subtitleLabel, 13.0f, false);
    configureColorPanelLabel (backgroundSectionLabel, 16.0f, true);
    for (auto* label : { &titleLabel, &subtitleLabel, &backgroundSectionLabel })
        scrollContent.addAndMakeVisible (*label);

    backgroundStyleBox = std::make_unique<RoundedDropDownContainer>();
    backgroundStyleBox->setFontHeight (colorPanelStyleTextHeight);
    scrollContent.addAndMakeVisible (*backgroundStyleBox);
    rebuildBackgroundStyleBox();

    // The system title and the close button form a fixed header above the viewport.
    configureColorPanelLabel (systemTitleLabel, 18.0f, true);
    addAndMakeVisible (systemTitleLabel);

    closeButton = std::make_unique<ToggleIconButtonComponent>();
    closeButton->setToggleable (false);
    closeButton->setClickingTogglesState (false);
    closeButton->setIconSvg (DrawerCloseGlyph::svg());
    closeButton->setDisplayStyle (ToggleIconButtonComponent::outlineCircle);
    closeButton->onClick = [safe = ColorPanelSafe (this)]
    {
        if (auto* panel = safe.getComponent(); panel != nullptr && panel->onCloseRequested)
            panel->onCloseRequested();
    };
    addAndMakeVisible (*closeButton);

    // Each row stores its field and commits; writes from the panel itself never get here.
    const std::function<void (juce::Colour)> colourSetters[] = {
        [this] (juce::Colour c) { workingSeeds.backgroundBase = c; commitSeeds (true); },
        [this] (juce::Colour c) { workingSeeds.panelTint = c; commitSeeds (true); },
        [this] (juce::Colour c) { workingSeeds.accentPrimary = c; commitSeeds (true); },
        [this] (juce::Colour c) { workingSeeds.accentSecondary = c; commitSeeds (true); },
    };
    // The index ties a row to its setter here and to the same seed in syncControlsFromSeeds. If
    // the two orders differed, a row would show one seed and edit another.
    for (size_t i = 0; i < colourRows.size(); ++i)
    {
        colourRows[i] = std::make_unique<ColourRow>();
        colourRows[i]->onColourChanged = colourSetters[i];
        scrollContent.addAndMakeVisible (*colourRows[i]);
    }

    pastelRow = std::make_unique<PastelRow>();
    pastelRow->onValueChanged = [this] (float amount)
    {
        workingSeeds.pastelAmount = amount;
        commitSeeds (true);
    };
    panelBackingRow = std::make_unique<ToggleRow>();
    panelBackingRow->onToggled = [this] (bool on)
    {
        workingSeeds.sunlightPanelBacking = on;
        commitSeeds (true);
    };
    for (auto& row : backingPastelRows)
        row = std::make_unique<BipolarPastelRow>();
    // Row 0 edits the base pastel and row 1 the stacked one, as syncControlsFromSeeds shows them.
    backingPastelRows[0]->onValueChanged = [this] (float amount)
    {
        workingSeeds.sunlightBasePastel = amount;
        commitSeeds (true);
    };
    backingPastelRows[1]->onValueChanged = [this] (float amount)
    {
        workingSeeds.sunlightStackedPastel = amount;
        commitSeeds (true);
    };
    scrollContent.addAndMakeVisible (*pastelRow);
    scrollContent.addAndMakeVisible (*panelBackingRow);
    for (auto& row : backingPastelRows)
        scrollContent.addAndMakeVisible (*row);

    configureColorPanelLabel (themePresetsLabel, 14.0f, true);
    scrollContent.addAndMakeVisible (themePresetsLabel);

    for (int i = 0; i < factoryCircleCount; ++i)
    {
        auto& circle = factoryCircles[(size_t) i];
        circle = std::make_unique<PresetCircleButton>();
        circle->setButtonText (juce::String (i + 1));
        // The index is captured by value, so each circle keeps its own. The faces count from 1:
        // the circle labelled 3 applies preset 2.
        circle->onClick = [safe = ColorPanelSafe (this), i]
        {
            if (auto* panel = safe.getComponent())
                panel->applyFactoryPreset (i);
        };
        scrollContent.addAndMakeVisible (*circle);
    }
    for (int i = 0; i < userCircleCount; ++i)
    {
        auto& circle = userCircles[(size_t) i];
        // It has no text yet, because the label depends on whether the slot is occupied;
        // refreshUserSlotLabels supplies it at the end of the constructor.
        circle = std::make_unique<PresetCircleButton>();
        circle->onClick = [safe = ColorPanelSafe (this), i]
        {
            if (auto* panel = safe.getComponent())
                panel->handleUserSlotClicked (i);
        };
        scrollContent.addAndMakeVisible (*circle);
    }

    // Must exist before refreshThemeColours, which writes the menu colours into it.
    // buildUserSlotMenu lends it to each slot menu.
    menuLook = std::make_unique<UserSlotMenuLookAndFeel>();

    // Builds a button that runs the action on the panel, or does nothing once the panel is gone.
    // The button starts without a text; localeChanged sets it.
    auto makeButton = [this] (std::function<void (ColorPanel&)> action)
    {
        auto button = std::make_unique<HorizontalButton> (juce::String());
        button->setFontHeight (colorPanelButtonFontHeight);
        button->setClickingTogglesState (false);
        button->onClick = [safe = ColorPanelSafe (this), action = std::move (action)]
        {
            if (auto* panel = safe.getComponent())
                action (*panel);
        };
        scrollContent.addAndMakeVisible (*button);
        return button;
    };
    undoButton = makeButton ([] (ColorPanel& panel)
                             { panel.undo(); });
    saveButton = makeButton ([] (ColorPanel& panel)
                             { panel.saveColourThemeFile(); });
    doneButton = makeButton ([] (ColorPanel& panel)
                             {
        if (panel.onCloseRequested)
            panel.onCloseRequested(); });

    // Every control has to exist by now, since the calls from here on dereference rows, circles
    // and buttons without a null check. localeChanged also lays the panel out while it is still 0
    // by 0, so the layout has to cope with an empty area; setSize then brings the real one, 480 by
    // 896.
    syncControlsFromSeeds();
    localeChanged();
    refreshThemeColours();
    undoButton->setEnabled (undoStack.canUndo());
    refreshUserSlotLabels();
    setSize (colorPanelWidth, colorPanelHeight);
}

ColorPanel::~ColorPanel()
{
    // The picker goes first, while the panel and the row it edits are still whole.
    hidePicker();
    // dismissAllActiveMenus closes the menus of the whole application, not just this panel's, so
    // it is called only while the slot menu is open. A menu result that arrives after the panel is
    // gone finds an empty SafePointer and is dropped.
    if (slotMenuOpen)
        juce::PopupMenu::dismissAllActiveMenus();

    // An edit still waiting for its save is written now, so closing never loses it.
    if (isTimerRunning())
    {
        // commitSeeds starts the timer and timerCallback stops it before saving, so a running
        // timer means that a save is still due.
        stopTimer();
        saveColourThemeFile();
    }

    // Both singletons let go of the panel before its controls are taken apart, so neither can call
    // into a half dismantled one.
    Theme::ThemeManager::getInstance().removeChangeListener (this);
    LocaleManager::getInstance().removeListener (this);

    if (backgroundStyleBox != nullptr)
        backgroundStyleBox->detachFromParameter();
    backgroundStyleBox.reset();

    // The row callbacks capture a plain this. Clearing the callbacks here means that a control
    // which fires while the members are being destroyed finds nothing to call.
    closeButton->onClick = nullptr;
    for (auto& row : colourRows)
        row->onColourChanged = nullptr;
    pastelRow->onValueChanged = nullptr;
    panelBackingRow->onToggled = nullptr;
    for (auto& row : backingPastelRows)
        row->onValueChanged = nullptr;
    for (auto& circle : factoryCircles)
        circle->onClick = nullptr;
    for (auto& circle : userCircles)
        circle->onClick = nullptr;
    for (auto* button : { undoButton.get(), saveButton.get(), doneButton.get() })
        button->onClick = nullptr;
    onCloseRequested = nullptr;
}

//==============================================================================
juce::StringArray ColorPanel::getBackgroundStyleLabels()
{
    juce::StringArray labels;
    // Adding in table order makes the position in the list equal to the style index, which is also
    // the index in the choice parameter.
    for (int i = 0; i < BackgroundStyles::count; ++i)
        labels.add (LocaleManager::getInstance().translate (BackgroundStyles::labelKey (i)));
    return labels;
}

// Refills the chooser with labels in the current language and keeps the chosen style. The box is
// detached while its items are replaced, so that emptying and refilling it does not reach the
// parameter. Attaching comes after the items and the selection are in place.
void ColorPanel::rebuildBackgroundStyleBox()
{
    auto& box = *backgroundStyleBox;
    // The box's own selection is carried over, except on the first fill: with no items it has
    // none, so the index is read from the parameter.
    auto selected = box.getComboBox().getSelectedItemIndex();
    if (box.getComboBox().getNumItems() == 0)
        if (auto* parameter = dynamic_cast<juce::AudioParameterChoice*> (state.getParameter (colorPanelStyleParameter)))
            selected = parameter->getIndex();

    box.detachFromParameter();
    box.setItems (getBackgroundStyleLabels());
    // An index of -1 means that nothing was selected and becomes 0, the first style.
    box.setSelectedItemIndex (juce::jmax (0, selected));
    box.attachToParameter (state, colorPanelStyleParameter);
    box.setTooltip (colorPanelText ("colorpanel_background_style_tooltip"));
}

// The surface that texts and circles are coloured against: the host's ground when the host draws
// the background, otherwise the body that paint fills.
Readable::Fill ColorPanel::surfaceFill() const
{
    return hostDrawsBackground ? RightSlidePanelHost::groundOf (*this) : colourPanelBodyFill();
}

//==============================================================================
void ColorPanel::paint (juce::Graphics& g)
{
    if (hostDrawsBackground)
        return;
    // surfaceFill describes this same body to the text colours, so the two have to change
    // together.
    paintColourPanelBody (g, getWidth(), getHeight());
}

// Places everything from the rectangles that ColorPanelLayout computes. localeChanged calls it
// directly, so it also has to work when the size has not changed.
void ColorPanel::resized()
{
    // The host sets hostDrawsBackground after construction: the texts then stand on its surface.
    if (coloursForHostedBody != hostDrawsBackground)
        refreshThemeColours();

    viewport.setBounds (ColorPanelLayout::viewportArea (getLocalBounds(), compactLayout));

    const auto allowScrollBar = ColorPanelLayout::scrollBarAllowed (compactLayout, getHeight());
    // The third argument still allows vertical scrolling while the bar is hidden. The reset below
    // drops an offset left over from a layout with a bar, which would otherwise keep the top rows
    // out of view.
    viewport.setScrollBarsShown (allowScrollBar, false, true, false);
    if (!allowScrollBar)
        viewport.setViewPosition (0, 0);

    // Section cards from index 4 up stay hidden, whoever draws the background.
    for (size_t i = 0; i < sectionCards.size(); ++i)
        sectionCards[i].setVisible (hostDrawsBackground && i < 4);
    for (auto& card : rowCards)
        card.setVisible (hostDrawsBackground);

    // The width first decides the content's height, which may bring the scroll bar and so
    // narrow the visible width: lay out twice when that happens.
    for (int pass = 0; pass < 2; ++pass)
    {
        const auto width = viewport.getMaximumVisibleWidth();
        const auto layout = ColorPanelLayout::compute (getLocalBounds(), width, compactLayout);
        // The position is kept and only the size changes, so a new layout does not throw the user
        // back to the top of the content.
        scrollContent.setBounds (scrollContent.getX(), scrollContent.getY(), width, layout.contentHeight);

        // The title and the close button are children of the panel, so their rectangles are in
        // panel coordinates. The components placed below are children of scrollContent, and theirs
        // are relative to the content.
        systemTitleLabel.setBounds (layout.systemTitle);
        closeButton->setBounds (layout.closeButton);
        backgroundSectionLabel.setBounds (layout.backgroundLabel);
        backgroundStyleBox->setBounds (layout.styleChooser);
        titleLabel.setBounds (layout.title);
        subtitleLabel.setBounds (layout.subtitle);

        // This order must match colorPanelRowKeys, the array in localeChanged and the layout's
        // rows. A row out of place in one of them would get another row's bounds or texts.
        std::array<juce::Component*, ColorPanelLayout::rowCount> rows { colourRows[0].get(), colourRows[1].get(), colourRows[2].get(), colourRows[3].get(),
                                                                        pastelRow.get(), panelBackingRow.get(), backingPastelRows[0].get(), backingPastelRows[1].get() };
        for (size_t i = 0; i < rows.size(); ++i)
        {
            rows[i]->setBounds (layout.rows[i]);
            rowCards[i].setBounds (layout.rows[i]);
        }

        themePresetsLabel.setBounds (layout.presetsLabel);
        for (size_t i = 0; i < layout.circles.size(); ++i)
            circleForElement ((int) i).setBounds (layout.circles[i]);

        undoButton->setBounds (layout.undo);
        saveButton->setBounds (layout.save);
        doneButton->setBounds (layout.done);
        // Without the compact layout there is no Save button, and edits reach the file through the
        // timer that commitSeeds starts.
        saveButton->setVisible (compactLayout);

        for (size_t i = 0; i < layout.sectionCards.size(); ++i)
            sectionCards[i].setBounds (layout.sectionCards[i]);

        // An unchanged width means that the bar neither came nor went, so this pass stands. If the
        // visible width fell from 480 to 470, say, the second pass lays out at 470. The limit of
        // two passes ends the loop even if that makes the bar go away again.
        if (viewport.getMaximumVisibleWidth() == width)
            break;
    }

    // Each call puts its card behind all its siblings, so the order ends reversed: card 3 lies
    // furthest back and card 0 in front of the other three. The row cards stay in front of them
    // all.
    for (size_t i = 0; i < 4; ++i)
        sectionCards[i].toBack();
    closeButton->toFront (false);

    if (pickerCallout != nullptr)
    {
        // An open picker shrinks with the panel and stays centred. A panel only 10 wide would give
        // a width of -6, which jmax turns into 0.
        const auto w = juce::jmin (ColourPickerCallout::defaultWidth, getWidth() - colorPanelPickerMargin);
        const auto h = juce::jmin (ColourPickerCallout::defaultHeight, getHeight() - colorPanelPickerMargin);
        pickerCallout->setBounds (getLocalBounds().withSizeKeepingCentre (juce::jmax (0, w), juce::jmax (0, h)));
    }
}

// Maps one running index onto both kinds of circle: the factory circles come first, so element
// factoryCircleCount is user circle 0. Nothing checks the range, so the index must stay below the
// sum of both counts.
ColorPanel::PresetCircleButton& ColorPanel::circleForElement (int element)
{
    return element < factoryCircleCount ? *factoryCircles[(size_t) element] : *userCircles[(size_t) (element - factoryCircleCount)];
}

//==============================================================================
void ColorPanel::commitSeeds (bool pushUndo)
{
    // Callers change workingSeeds before they commit. While syncControlsFromSeeds is setting the
    // controls, a callback from one of them ends here, so showing a value does not become an edit.
    if (syncingControls)
        return;

    // The state before the edit has to come from the manager, and before the theme is applied,
    // because workingSeeds already holds the new values.
    const auto before = Theme::ThemeManager::getInstance().getSeeds();
    // undo passes false: recording its own step back would put an entry on the history it has just
    // popped from, and the next undo would bring the undone edit back.
    if (pushUndo)
        undoStack.push (before, workingSeeds);

    applyThemeChange (state.state, workingSeeds, getTopLevelComponent());
    refreshThemeColours();
    repaint();
    undoButton->setEnabled (undoStack.canUndo());
    // Starting a running timer begins the wait again, so a drag that commits many times in quick
    // succession leads to one save, saveDelayMs after its last change.
    startTimer (saveDelayMs);
}

void ColorPanel::undo()
{
    // With an empty history pop yields nothing, and neither the seeds nor the controls are
    // touched.
    if (auto previous = undoStack.pop())
    {
        workingSeeds = *previous;
        syncControlsFromSeeds();
        commitSeeds (false);
    }
}

// Replaces all the seeds together. The controls are set while commits are blocked, so the preset
// is applied and recorded by the one commit that follows, not row by row.
void ColorPanel::applyFactoryPreset (int index)
{
    workingSeeds = factoryThemePreset (index);
    syncControlsFromSeeds();
    commitSeeds (true);
}

// Shows workingSeeds in the controls without committing them. A caller that wants the values
// applied to the theme calls commitSeeds afterwards, once the scoped flag has been restored.
void ColorPanel::syncControlsFromSeeds()
{
    const juce::ScopedValueSetter<bool> syncing (syncingControls, true);
    colourRows[0]->setRowColour (workingSeeds.backgroundBase, false);
    colourRows[1]->setRowColour (workingSeeds.panelTint, false);
    colourRows[2]->setRowColour (workingSeeds.accentPrimary, false);
    colourRows[3]->setRowColour (workingSeeds.accentSecondary, false);
    // The amount is limited to the row's range, so a seed of 1.2 is passed on as 1.0. The two
    // backing rows below are bipolar and take -1 to 1.
    pastelRow->setAmount (juce::jlimit (0.0f, 1.0f, workingSeeds.pastelAmount));
    panelBackingRow->setOn (workingSeeds.sunlightPanelBacking);
    backingPastelRows[0]->setAmount (juce::jlimit (-1.0f, 1.0f, workingSeeds.sunlightBasePastel));
    backingPastelRows[1]->setAmount (juce::jlimit (-1.0f, 1.0f, workingSeeds.sunlightStackedPastel));
    refreshThemeColours();
}

// Recolours the panel's parts from the current palette. Besides theme changes, a change of
// hostDrawsBackground also calls for this, since the texts then stand on another surface.
void ColorPanel::refreshThemeColours()
{
    // Remembers which surface these colours were computed for; resized compares it with the flag
    // to see whether they are out of date.
    coloursForHostedBody = hostDrawsBackground;
    const auto surface = surfaceFill();
    const auto text = Readable::textColour (Palette::get (Palette::textPrimary), surface);
    for (auto* label : { &titleLabel, &systemTitleLabel, &backgroundSectionLabel, &themePresetsLabel })
        label->setColour (juce::Label::textColourId, text);
    // The description stays dimmer than the titles, only as much darker or lighter as reading
    // on the drawer's glass takes.
    subtitleLabel.setColour (juce::Label::textColourId, Readable::nearestReadableShade (Palette::get (Palette::baseLightGrey), surface, KitColours::glassTextRatio));
    closeButton->refreshTheme();

    for (auto& row : colourRows)
        row->refreshThemeColours();
    pastelRow->refreshThemeColours();
    panelBackingRow->refreshThemeColours();
    for (auto& row : backingPastelRows)
        row->refreshThemeColours();

    backgroundStyleBox->refreshTheme();
    menuLook->applyMenuColours();
    for (auto& circle : factoryCircles)
        circle->applyColours (surface);
    for (auto& circle : userCircles)
        circle->applyColours (surface);
    for (auto* button : { undoButton.get(), saveButton.get(), doneButton.get() })
        button->refreshTheme();

    auto& bar = viewport.getVerticalScrollBar();
    bar.setColour (juce::ScrollBar::thumbColourId, Palette::get (Palette::scrollbarThumb));
    bar.setColour (juce::ScrollBar::trackColourId, Palette::get (Palette::scrollbarTrack));
    bar.setColour (juce::ScrollBar::backgroundColourId, Palette::get (Palette::scrollbarBackground));
    bar.repaint();
}

// Makes the timer fire once per wait. It is stopped before the save, so the destructor does not
// write the same edit again.
void ColorPanel::timerCallback()
{
    stopTimer();
    saveColourThemeFile();
}

// Takes over the seeds after the theme has changed. It updates the controls without a commit, so
// following a change adds no undo step and starts no save.
void ColorPanel::changeListenerCallback (juce::ChangeBroadcaster* source)
{
    auto& manager = Theme::ThemeManager::getInstance();
    // A change that arrives while the controls are being set is skipped, because replacing
    // workingSeeds halfway would leave the rows showing a mixture of two themes.
    if (source != &manager || syncingControls)
        return;

    workingSeeds = manager.getSeeds();
    syncControlsFromSeeds();
    refreshThemeColours();
    undoButton->setEnabled (undoStack.canUndo());
    repaint();
}

//==============================================================================
void ColorPanel::localeChanged()
{
    // Off the message thread the work is posted instead, because components may be changed only
    // there. The SafePointer drops the posted call if the panel is gone by the time it runs.
    if (!juce::MessageManager::existsAndIsCurrentThread())
    {
        juce::MessageManager::callAsync ([safe = ColorPanelSafe (this)]
                                         {
            if (auto* panel = safe.getComponent())
                panel->localeChanged(); });
        return;
    }
    // A call made from within this one is dropped, as the outer run sets the texts anyway.
    if (inLocaleChange)
        return;
    const juce::ScopedValueSetter<bool> guard (inLocaleChange, true);

    systemTitleLabel.setText (colorPanelText ("colorpanel_system_title"), juce::dontSendNotification);
    titleLabel.setText (colorPanelText ("colorpanel_title"), juce::dontSendNotification);
    subtitleLabel.setText (colorPanelText ("colorpanel_subtitle"), juce::dontSendNotification);
    backgroundSectionLabel.setText (colorPanelText ("colorpanel_background_section"), juce::dontSendNotification);

    // The style names are translated as well, so the chooser's items are replaced; the selected
    // index is carried over.
    rebuildBackgroundStyleBox();

    std::array<RowBase*, ColorPanelLayout::rowCount> rows { colourRows[0].get(), colourRows[1].get(), colourRows[2].get(), colourRows[3].get(),
                                                            pastelRow.get(), panelBackingRow.get(), backingPastelRows[0].get(), backingPastelRows[1].get() };
    for (size_t i = 0; i < rows.size(); ++i)
        rows[i]->setTexts (colorPanelText (colorPanelRowKeys[i].name), colorPanelText (colorPanelRowKeys[i].description));
    panelBackingRow->updateToggleText();

    themePresetsLabel.setText (colorPanelText ("colorpanel_theme_presets"), juce::dontSendNotification);
    for (int i = 0; i < factoryCircleCount; ++i)
        factoryCircles[(size_t) i]->setTooltip (colorPanelText ("colorpanel_factory_preset_tooltip") + " " + juce::String (i + 1));

    const std::pair<HorizontalButton*, const char*> buttons[] = { { undoButton.get(), "colorpanel_undo" },
                                                                  { saveButton.get(), "colorpanel_save" },
                                                                  { doneButton.get(), "colorpanel_done" } };
    for (const auto& [button, key] : buttons)
    {
        const auto text = colorPanelText (key);
        button->setButtonText (text);
        // Both state texts are the same, since a click does not toggle these buttons.
        button->setStateTexts (text, text);
    }

    resized();
    repaint();
}

//==============================================================================
void ColorPanel::showPickerForRow (ColourRow& row)
{
    // Closing any open picker first keeps it to one at a time.
    hidePicker();

    // The picker may still report a colour after its row has gone, so it holds the row through a
    // SafePointer. While the row exists, a picked colour takes the same path as an edit made in
    // the row itself: onColourChanged, workingSeeds, commitSeeds.
    juce::Component::SafePointer<ColourRow> target (&row);
    pickerCallout = std::make_unique<ColourPickerCallout> (row.getRowColour(), [target] (juce::Colour colour)
                                                           {
        if (auto* r = target.getComponent())
            r->setRowColour (colour, true); });
    pickerCallout->onClose = [safe = ColorPanelSafe (this)]
    {
        // Deleting the box from inside its own button's click is deferred a message.
        juce::MessageManager::callAsync ([safe]
                                         {
            if (auto* panel = safe.getComponent())
                panel->hidePicker(); });
    };

    // It is a child of the panel and not of scrollContent, so it stays in place while the content
    // scrolls.
    addAndMakeVisible (*pickerCallout);
    const auto w = juce::jmin (pickerCallout->getWidth(), getWidth() - colorPanelPickerMargin);
    const auto h = juce::jmin (pickerCallout->getHeight(), getHeight() - colorPanelPickerMargin);
    pickerCallout->setBounds (getLocalBounds().withSizeKeepingCentre (juce::jmax (0, w), juce::jmax (0, h)));
    pickerCallout->toFront (true);
    pickerCallout->grabKeyboardFocus();
}

// Does nothing when no picker is open, so the destructor and showPickerForRow can call it without
// asking. onClose is cleared first, so that taking the box down cannot post another call to this
// method.
void ColorPanel::hidePicker()
{
    if (pickerCallout == nullptr)
        return;
    pickerCallout->onClose = nullptr;
    removeChildComponent (pickerCallout.get());
    pickerCallout.reset();
}

//==============================================================================
void ColorPanel::loadUserSlots() { userSlots = UserColourSlots::load(); }

// Writes the current seeds and, when one is given, a slot change. The Save button, the timer and
// the destructor pass no change; the slot menu passes one for saving and clearing.
void ColorPanel::saveColourThemeFile (std::optional<UserColourSlots::SlotChange> slotChange)
{
    // The slots are re-read from the file and only this panel's change is applied, so another
    // editor's slot edits survive; what was written becomes this panel's view of the slots.
    userSlots = UserColourSlots::write (workingSeeds, slotChange, userSlots);
    ++saveCount;
    // The slots that come back may include changes made elsewhere, so every circle is checked and
    // not just the one that was clicked.
    refreshUserSlotLabels();
}

// A star marks an occupied slot: the first circle reads U1 when free and U1* when occupied.
// Circles whose text is already right are left alone, which spares them a repaint.
void ColorPanel::refreshUserSlotLabels()
{
    for (int i = 0; i < userCircleCount; ++i)
    {
        auto& circle = *userCircles[(size_t) i];
        const auto text = "U" + juce::String (i + 1) + (userSlots[(size_t) i].occupied ? "*" : "");
        if (circle.getButtonText() != text)
        {
            circle.setButtonText (text);
            circle.repaint();
        }
    }
}

// The item ids 1, 2 and 3 are the results that handleUserSlotMenuResult switches on. JUCE reports
// 0 for a menu dismissed without a choice, so no item may use it. Loading and clearing are offered
// for an occupied slot only, and a slot out of range counts as free.
juce::PopupMenu ColorPanel::buildUserSlotMenu (int slot) const
{
    const auto occupied = juce::isPositiveAndBelow (slot, userCircleCount) && userSlots[(size_t) slot].occupied;
    const auto slotName = colorPanelText ("colorpanel_user_slot_prefix") + " " + juce::String (slot + 1);

    juce::PopupMenu menu;
    menu.setLookAndFeel (menuLook.get());
    if (occupied)
        menu.addItem (1, colorPanelText ("colorpanel_user_slot_load") + " " + slotName);

    auto saveText = colorPanelText ("colorpanel_user_slot_save_current_to") + " " + slotName;
    if (occupied)
        saveText << " " << colorPanelText ("colorpanel_user_slot_overwrite_suffix");
    menu.addItem (2, saveText);

    if (occupied)
    {
        menu.addSeparator();
        menu.addItem (3, colorPanelText ("colorpanel_user_slot_clear") + " " + slotName);
    }
    return menu;
}

// Opens the slot's menu and returns at once; the choice arrives later in the callback, by which
// time the panel may be gone.
void ColorPanel::handleUserSlotClicked (int slot)
{
    if (!juce::isPositiveAndBelow (slot, userCircleCount))
        return;

    auto& circle = *userCircles[(size_t) slot];
    circle.toFront (false);

    // The target is a strip one pixel high at the circle's lower edge, so the menu is placed
    // against that edge and not against the whole circle. With a parent component the menu opens
    // inside the editor instead of in a desktop window of its own.
    const auto options = juce::PopupMenu::Options()
                             .withTargetScreenArea (circle.getScreenBounds().removeFromBottom (1))
                             .withParentComponent (getTopLevelComponent())
                             .withMinimumWidth (colorPanelSlotMenuMinimumWidth)
                             .withMaximumNumColumns (1);
    // Set before the menu opens and cleared in its callback. The destructor reads it to decide
    // whether there is a menu to dismiss.
    slotMenuOpen = true;
    buildUserSlotMenu (slot).showMenuAsync (options, [safe = ColorPanelSafe (this), slot] (int result)
                                            {
        if (auto* panel = safe.getComponent())
        {
            panel->slotMenuOpen = false;
            panel->handleUserSlotMenuResult (slot, result);
        } });
}

// Carries out the menu's choice; a dismissed menu gives 0, which falls to the default and changes
// nothing. The slot is used as an index without a check, so it must already be in range, as
// handleUserSlotClicked ensures.
void ColorPanel::handleUserSlotMenuResult (int slot, int result)
{
    auto& entry = userSlots[(size_t) slot];
    switch (result)
    {
        case 1:
            // Tested again because the delayed save can run while the menu is open and replace
            // userSlots, so the slot may no longer be occupied.
            if (entry.occupied)
            {
                // A loaded slot goes the same way as a factory preset, undo included.
                workingSeeds = entry.seeds;
                syncControlsFromSeeds();
                commitSeeds (true);
            }
            break;
        case 2:
            // Stores the seeds as they are on screen, including an edit whose delayed save has not
            // run yet.
            saveColourThemeFile (UserColourSlots::SlotChange { slot, { workingSeeds, true } });
            break;
        case 3:
            // The seeds stay in memory but are no longer shown or stored.
            saveColourThemeFile (UserColourSlots::SlotChange { slot, { entry.seeds, false } });
            break;
        default:
            break;
    }
}

//==============================================================================
void ColorPanel::registerDemoTargets (TargetRegistry& registry)
{
    // Offers the panel's controls to the registry by id. The actions reach the panel and its
    // buttons through SafePointers, so one that is called after the panel has gone does nothing.
    registry.registerPanel (UITargetIds::panelColor, this, {});

    registry.registerButton (
        UITargetIds::buttonColorClose, closeButton.get(), [safe = ColorPanelSafe (this)]
        {
            if (auto* panel = safe.getComponent(); panel != nullptr && panel->onCloseRequested)
                panel->onCloseRequested(); },
        {});

    if (backgroundStyleBox != nullptr)
        registry.registerControl (UITargetIds::controlColorBackgroundStyle, backgroundStyleBox.get(), colorPanelStyleParameter, 0, {}, "slider");

    const std::pair<const juce::String*, HorizontalButton*> buttons[] = { { &UITargetIds::buttonColorUndo, undoButton.get() },
                                                                          { &UITargetIds::buttonColorSave, saveButton.get() },
                                                                          { &UITargetIds::buttonColorDone, doneButton.get() } };
    for (const auto& [id, button] : buttons)
    {
        if (button == nullptr)
            continue;
        // The action triggers a click, so it runs the same onClick as a press by hand.
        registry.registerButton (
            *id, button, [safe = ColorPanelSafe (this), target = juce::Component::SafePointer<HorizontalButton> (button)]
            {
                if (safe.getComponent() != nullptr && target != nullptr)
                    target->triggerClick(); },
            {});
    }

    auto registerCircle = [this, &registry] (const juce::String& id, PresetCircleButton& circle)
    {
        TargetRegistry::Target target;
        target.component = &circle;
        target.activate = [safe = ColorPanelSafe (this), button = juce::Component::SafePointer<PresetCircleButton> (&circle)]
        {
            if (safe.getComponent() != nullptr && button != nullptr)
                button->triggerClick();
        };
        target.kind = "button";
        registry.setTarget (id, target);
    };
    // The ids count from 1, like the circles' faces, and the arrays from 0: the id ending in 1
    // belongs to factoryCircles[0].
    for (int n = 1; n <= factoryCircleCount; ++n)
        registerCircle (UITargetIds::buttonColorFactoryPreset + juce::String (n), *factoryCircles[(size_t) n - 1]);
    for (int n = 1; n <= userCircleCount; ++n)
        registerCircle (UITargetIds::buttonColorUserSlot + juce::String (n), *userCircles[(size_t) n - 1]);
}
