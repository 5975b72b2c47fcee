/*
 * Builds the rail's five cards, connects them to their parameters and to the editor, and places
 * them. A user's click goes two ways: the attachment writes the parameter, and buttonClicked calls
 * the editor method for that area, which sets the card again without a click. The power toggles
 * use a separate path, from parameterChanged to the card directly or through a pending flag to
 * audioWoke. Size and hover changes run through resized, which asks NavigationRailLayout for
 * rectangles and keeps the separator's place for paint. The constructor's order matters: cards,
 * their listeners, the attachments, then the editor's own state.
 */
#include "ui/editor/NavigationPanel.h"

#include "processor/OVELLimiterAudioProcessor.h"
#include "ui/editor/EditorParameterIds.h"
#include "ui/editor/NavigationRailLayout.h"
#include "ui/editor/OVELLimiterAudioProcessorEditorV2.h"
#include "ui/locale/LocaleManager.h"
#include "ui/theme/PaletteColours.h"

namespace
{
// Holds translation keys instead of finished strings, so applyTexts can look the same entries up
// again after a language change.
struct RailCardTexts
{
    const char* titleKey;
    const char* descriptionKey;
};

constexpr RailCardTexts railTrueformEqTexts{ "navigationpanel_trueform_eq_title", "navigationpanel_trueform_eq_description" };
constexpr RailCardTexts railGraphsTexts{ "navigationpanel_graphs_title", "navigationpanel_graphs_description" };
constexpr RailCardTexts railMetersTexts{ "navigationpanel_meters_title", "navigationpanel_meters_description" };
constexpr RailCardTexts railHelpTexts{ "navigationpanel_help_title", "navigationpanel_help_description" };
constexpr RailCardTexts railSplitTexts{ "navigationpanel_split_title", "navigationpanel_split_description" };

// Translates at the moment of the call; a string fetched earlier keeps its old language until it
// is fetched again.
juce::String railText (const char* key) { return LocaleManager::getInstance().translate (key); }

// A parameter the tree does not have counts as off, so a missing id shows an unlit toggle instead
// of failing.
bool railParameterOn (juce::AudioProcessorValueTreeState& tree, const char* id)
{
    const auto* value = tree.getRawParameterValue (id);
    return value != nullptr && value->load() > 0.5f;
}

// One click is one complete gesture, so a host records it as a single automation point.
void railWriteParameter (juce::AudioProcessorValueTreeState& tree, const char* id, bool on)
{
    if (auto* parameter = tree.getParameter (id))
    {
        parameter->beginChangeGesture();
        // setValueNotifyingHost takes a normalised value, so on and off are sent as the two ends
        // of the range.
        parameter->setValueNotifyingHost (on ? 1.0f : 0.0f);
        parameter->endChangeGesture();
    }
}

std::unique_ptr<juce::AudioProcessorValueTreeState::ButtonAttachment> railAttach (juce::AudioProcessorValueTreeState& tree, const char* id, juce::Button& card)
{
    // A card whose parameter does not exist has no attachment.
    if (tree.getParameter (id) == nullptr)
        return {};
    return std::make_unique<juce::AudioProcessorValueTreeState::ButtonAttachment> (tree, id, card);
}
} // namespace

const char* const NavigationPanel::metersIconPath = "M10 20h4V4h-4v16zm-6 0h4v-8H4v8zM16 9v11h4V9h-4z";
const char* const NavigationPanel::splitIconPath = "M3 15h8v-2H3v2zm0 4h8v-2H3v2zm0-8h8V9H3v2zm0-6v2h8V5H3zm10 0h8v14h-8V5z";

NavigationPanel::NavigationPanel (juce::AudioProcessorValueTreeState& parametersToUse,
                                  OVELLimiterAudioProcessor& processor,
                                  OVELLimiterAudioProcessorEditorV2* editorToUse)
    : RoundedPanelBase (15.0f)
    , parameters (parametersToUse)
    , editor (editorToUse)
    , quietWatch (processor.quietWatch)
{
    LocaleManager::getInstance().addListener (this);
    // The EQ stage has a parameter tree of its own, which may be absent. Later uses test the
    // pointer; without the tree the EQ card's power toggle starts off and writes nothing.
    eqParameters = processor.eqTree.get();

    // The cards, configured from their texts; the power toggles only on trueform EQ and help.
    graphsCard = std::make_unique<NavigationCardButton> (railText (railGraphsTexts.titleKey));
    configureNavigationCard (*graphsCard, railText (railGraphsTexts.titleKey), railText (railGraphsTexts.descriptionKey), false);
    trueformEqCard = std::make_unique<NavigationCardButton> (railText (railTrueformEqTexts.titleKey));
    configureNavigationCard (*trueformEqCard, railText (railTrueformEqTexts.titleKey), railText (railTrueformEqTexts.descriptionKey), true);
    helpCard = std::make_unique<NavigationCardButton> (railText (railHelpTexts.titleKey));
    configureNavigationCard (*helpCard, railText (railHelpTexts.titleKey), railText (railHelpTexts.descriptionKey), true);
    metersCard = std::make_unique<NavigationCardButton> (railText (railMetersTexts.titleKey));
    configureNavigationCard (*metersCard, railText (railMetersTexts.titleKey), railText (railMetersTexts.descriptionKey), false);

    // resized places the cards from its own lists, so the order here only decides the order in
    // which they become children.
    const std::pair<NavigationCardButton*, const char*> named[] = {
        { graphsCard.get(), "Graphs Column" },
        { trueformEqCard.get(), "PostDSPEQ Panel" },
        { helpCard.get(), "Help Column" },
        { metersCard.get(), "Meter Column" },
    };
    for (const auto& [card, name] : named)
    {
        addAndMakeVisible (*card);
        card->setClickingTogglesState (true);
        card->addListener (this);
        card->setName (name);
    }

    // The starting state is shown before onToggle is assigned, so showing it cannot write the
    // parameter back.
    helpCard->setPowerState (railParameterOn (parameters, EditorParameterIds::tooltips), false);
    helpCard->onToggle = [this] (bool on)
    { railWriteParameter (parameters, EditorParameterIds::tooltips, on); };

    helpCard->setMode (NavigationCardButton::Mode::Tile);
    metersCard->setMode (NavigationCardButton::Mode::Tile);
    metersCard->setIconPath (metersIconPath);

    // The split card does not go through configureNavigationCard, so it gets no expansion heights
    // and no onExpandedChanged callback here; resized keeps it a tile.
    splitCard = std::make_unique<NavigationCardButton> (railText (railSplitTexts.titleKey));
    splitCard->setMode (NavigationCardButton::Mode::Tile);
    splitCard->setShowsToggle (false);
    splitCard->setContent (railText (railSplitTexts.titleKey), railText (railSplitTexts.descriptionKey));
    splitCard->setIconPath (splitIconPath);
    splitCard->setClickingTogglesState (true);
    addAndMakeVisible (*splitCard);
    splitCard->addListener (this);
    splitCard->setName ("Inspector Column");

    // Each attachment sets its card at once with a click, which already reaches buttonClicked:
    // the editor's visibility methods skip the panels it has not built yet.
    graphsAttachment = railAttach (parameters, EditorParameterIds::graphs, *graphsCard);
    helpAttachment = railAttach (parameters, EditorParameterIds::help, *helpCard);
    metersAttachment = railAttach (parameters, EditorParameterIds::meters, *metersCard);
    splitAttachment = railAttach (parameters, EditorParameterIds::rightColumn, *splitCard);
    trueformEqAttachment = railAttach (parameters, EditorParameterIds::trueformEq, *trueformEqCard);

    trueformEqCard->setPowerState (eqParameters != nullptr && railParameterOn (*eqParameters, EditorParameterIds::eqEnabled), false);
    trueformEqCard->onToggle = [this] (bool on)
    {
        if (eqParameters != nullptr)
            railWriteParameter (*eqParameters, EditorParameterIds::eqEnabled, on);
    };

    parameters.addParameterListener (EditorParameterIds::tooltips, this);
    if (eqParameters != nullptr)
        eqParameters->addParameterListener (EditorParameterIds::eqEnabled, this);

    if (editor != nullptr)
    {
        // The editor's current state replaces what the attachments have just set. No notification
        // is sent, so neither the parameters nor the editor hear of it. If the editor reports no
        // visible EQ panel yet, the EQ card ends up off here even when its parameter is on.
        graphsCard->setToggleState (editor->isGraphPanelVisible(), juce::dontSendNotification);
        splitCard->setToggleState (editor->isRightColumnOpen(), juce::dontSendNotification);
        trueformEqCard->setToggleState (editor->isEqPanelVisible(), juce::dontSendNotification);
        helpCard->setToggleState (editor->isHelpPanelVisible(), juce::dontSendNotification);
        metersCard->setToggleState (editor->areMetersVisible(), juce::dontSendNotification);
    }

    setBorderThickness (1.4f);
    setLookAndFeel (&panelLookAndFeel);
    // A new panel still has no size: with zero height the layout places nothing, so the cards stay
    // hidden and the two top ones turn compact until the first real resize.
    resized();
    // Registered last: audioWoke may run from here on, and the cards and the EQ tree pointer it
    // uses are in place.
    quietWatch.addListener (this);
}

NavigationPanel::~NavigationPanel()
{
    // The sources of callbacks are cut off before the cards are destroyed. The ids and the null
    // test must mirror those in the constructor, or a tree would keep a listener that no longer
    // exists.
    quietWatch.removeListener (this);
    LocaleManager::getInstance().removeListener (this);
    parameters.removeParameterListener (EditorParameterIds::tooltips, this);
    if (eqParameters != nullptr)
        eqParameters->removeParameterListener (EditorParameterIds::eqEnabled, this);
    // Has to happen while panelLookAndFeel still exists, since a component must not keep using a
    // look-and-feel that has been destroyed.
    setLookAndFeel (nullptr);
    // Members go in reverse order: the look-and-feel, then the attachments, then the cards.
}

void NavigationPanel::configureNavigationCard (NavigationCardButton& card, const juce::String& title, const juce::String& description, bool showsToggle)
{
    card.setClickingTogglesState (true);
    // Starting heights for a full card; resized sets them again for the two top cards whenever it
    // chooses between full and compact.
    card.collapsedHeight = NavigationRailLayout::fullHeight;
    card.expandedHeight = NavigationRailLayout::fullExpandedHeight;
    card.setShowsToggle (showsToggle);
    card.setContent (title, description);
    // A card that expands on hover makes the whole rail lay out again.
    card.onExpandedChanged = [safe = juce::Component::SafePointer<NavigationPanel> (this)] (bool)
    {
        if (auto* panel = safe.getComponent())
            panel->resized();
    };
}

//==============================================================================
void NavigationPanel::resized()
{
    using Mode = NavigationCardButton::Mode;
    // The order has to match NavigationRailLayout: index 0 of its expanded and compact arrays is
    // the EQ card, index 1 the graphs card. The tiles run from left to right.
    NavigationCardButton* const top[] = { trueformEqCard.get(), graphsCard.get() };
    NavigationCardButton* const tiles[] = { metersCard.get(), helpCard.get(), splitCard.get() };

    // Everything is hidden first and only cards that get a rectangle are shown again, so a card
    // with no room left does not linger at its old place.
    for (auto* card : { graphsCard.get(), trueformEqCard.get(), helpCard.get(), metersCard.get(), splitCard.get() })
        if (card != nullptr)
            card->setVisible (false);
    for (auto* tile : tiles)
        if (tile != nullptr)
            tile->setMode (Mode::Tile);
    separatorY = 0.0f;
    separatorWidth = 0.0f;

    NavigationRailLayout::Input input;
    input.width = getWidth();
    input.height = getHeight();
    // An expanded state takes room only while hover expansion is allowed for that card.
    for (size_t i = 0; i < 2; ++i)
        input.expanded[i] = top[i] != nullptr && top[i]->hoverExpansionAllowed && top[i]->isExpanded();
    const auto layout = NavigationRailLayout::compute (input);

    for (size_t i = 0; i < 2; ++i)
    {
        auto* card = top[i];
        if (card == nullptr)
            continue;
        const auto compact = layout.compact[i];
        // The heights are set before the mode that uses them. In compact size both are 40, so
        // expanding changes nothing; a full card grows from 54 to 84.
        card->collapsedHeight = compact ? NavigationRailLayout::compactHeight : NavigationRailLayout::fullHeight;
        card->expandedHeight = compact ? NavigationRailLayout::compactHeight : NavigationRailLayout::fullExpandedHeight;
        // A card that leaves full size collapses at once and reports it (which lays the rail out
        // again from inside this pass; the result is the same).
        card->setMode (compact ? Mode::Compact : Mode::Full);
    }

    for (size_t i = 0; i < 2; ++i)
    {
        if (top[i] != nullptr && layout.topCards[i].has_value())
        {
            top[i]->setVisible (true);
            top[i]->setBounds (*layout.topCards[i]);
        }
    }

    separatorY = layout.separatorY;
    separatorWidth = layout.separatorWidth;

    for (size_t i = 0; i < 3; ++i)
    {
        if (tiles[i] != nullptr && layout.tiles[i].has_value())
        {
            tiles[i]->setVisible (true);
            tiles[i]->setBounds (*layout.tiles[i]);
        }
    }
    repaint();
}

void NavigationPanel::paint (juce::Graphics& g)
{
    RoundedPanelBase::paint (g);

    // Zero means that the layout ran out of height before it reached the separator, or has not
    // placed one yet.
    if (separatorY <= 0.0f)
        return;

    g.setGradientFill (juce::ColourGradient (Palette::get (Palette::baseAccentSecondary), 0.0f, separatorY, Palette::get (Palette::accentColour), separatorWidth, separatorY, false));
    // The gradient spans the whole width, but the line is inset by 12 on both sides: at a width of
    // 180 it runs from 12 to 168. The jmax keeps the length from going negative on a rail narrower
    // than 24.
    g.fillRoundedRectangle (12.0f, separatorY, juce::jmax (0.0f, separatorWidth - 24.0f), separatorThickness, separatorThickness / 2.0f);
}

//==============================================================================
void NavigationPanel::buttonClicked (juce::Button* button)
{
    if (editor == nullptr || button == nullptr)
        return;

    // The button has already toggled, so this is the state wanted now. Card changes made with
    // dontSendNotification do not arrive here, which keeps the editor's own updates from looping
    // back.
    const auto on = button->getToggleState();
    if (button == trueformEqCard.get())
    {
        if (on)
        {
            railWriteParameter (parameters, EditorParameterIds::trueformEq, true);
            editor->setEqPanelVisible (true);
        }
        else
        {
            editor->setEqPanelVisible (false);
        }
    }
    else if (button == graphsCard.get())
    {
        if (on && trueformEqCard != nullptr)
        {
            // Deselect first, so the attachment finds the card already off and clicks nothing.
            trueformEqCard->setToggleState (false, juce::dontSendNotification);
            railWriteParameter (parameters, EditorParameterIds::trueformEq, false);
        }
        // Opening the graphs makes them the editor's active route; closing them while they are the
        // route sends the editor back to the input route.
        editor->setGraphPanelVisible (on);
    }
    else if (button == splitCard.get())
    {
        editor->setRightColumnOpen (on);
    }
    else if (button == helpCard.get())
    {
        editor->setHelpPanelVisible (on);
    }
    else if (button == metersCard.get())
    {
        editor->setMetersVisible (on);
    }
}

void NavigationPanel::parameterChanged (const juce::String& parameterID, float newValue)
{
    // The two ids come from two trees, the tooltip switch from the main one and the EQ switch from
    // eqParameters, and share this callback.
    const auto forHelp = parameterID == EditorParameterIds::tooltips;
    if (!forHelp && parameterID != EditorParameterIds::eqEnabled)
        return;

    // Host automation may call this on the audio thread, where posting a message would lock the
    // message queue and may grow it: off the message thread only a flag is set and the watch
    // woken (lock-free), and the message thread shows the parameter's value then.
    if (!juce::MessageManager::existsAndIsCurrentThread())
    {
        (forHelp ? helpPowerPending : eqPowerPending).store (true);
        // The flag is raised before the wake, so the audioWoke call that follows finds it set.
        quietWatch.requestWake();
        return;
    }

    auto* card = forHelp ? helpCard.get() : trueformEqCard.get();
    if (card != nullptr)
        card->setPowerState (newValue > 0.5f, false);
}

void NavigationPanel::audioWoke()
{
    // exchange clears the flag before the parameter is read, so a change landing in between raises
    // it again for the next wake. Several changes before one wake end in a single update with the
    // latest value.
    if (helpPowerPending.exchange (false) && helpCard != nullptr)
        helpCard->setPowerState (railParameterOn (parameters, EditorParameterIds::tooltips), false);
    if (eqPowerPending.exchange (false) && trueformEqCard != nullptr && eqParameters != nullptr)
        trueformEqCard->setPowerState (railParameterOn (*eqParameters, EditorParameterIds::eqEnabled), false);
}

void NavigationPanel::localeChanged()
{
    if (!juce::MessageManager::existsAndIsCurrentThread())
    {
        // Re-enters this method on the message thread. A panel that is gone or has no parent by
        // then skips the update.
        juce::MessageManager::callAsync ([safe = safeThis]
                                         {
            auto* panel = safe.getComponent();
            if (panel != nullptr && panel->getParentComponent() != nullptr)
                panel->localeChanged(); });
        return;
    }

    applyTexts();
    repaint();
}

void NavigationPanel::applyTexts()
{
    const std::pair<NavigationCardButton*, RailCardTexts> cards[] = {
        { trueformEqCard.get(), railTrueformEqTexts },
        { graphsCard.get(), railGraphsTexts },
        { metersCard.get(), railMetersTexts },
        { helpCard.get(), railHelpTexts },
        { splitCard.get(), railSplitTexts },
    };
    for (const auto& [card, texts] : cards)
        if (card != nullptr)
            card->setContent (railText (texts.titleKey), railText (texts.descriptionKey));
}

void NavigationPanel::refreshTheme()
{
    // The theme walk reaches every card itself.
    repaint();
}
