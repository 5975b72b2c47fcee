#include "PostDSPEQGraphHost.h"

#include "analysis/LoudnessMeterContainer.h"
#include "processor/OVELLimiterAudioProcessor.h"
#include "ui/analysers/SharedFftContainer.h"
#include "ui/analysers/SharedPolarLevelContainer.h"
#include "ui/analysers/SharedPolarSampleContainer.h"
#include "ui/analysers/SharedSpectrogramContainer.h"
#include "ui/analysers/SharedVectorscopeContainer.h"
#include "ui/analysers/StereoRingDrain.h"
#include "ui/graphs/GraphKindTexts.h"
#include "ui/locale/LanguageIndex.h"
#include "ui/locale/LocaleManager.h"
#include "ui/locale/TargetRegistry.h"
#include "ui/locale/UITargetIds.h"
#include "ui/widgets/HorizontalButton.h"
#include "ui/widgets/HorizontalButtonWToggle.h"

namespace
{
using GraphHostSafe = juce::Component::SafePointer<PostDSPEQGraphHost>;

/** What each tab shows and says: its id, caption and tooltip tables, and its guided-tour id. */
struct GraphHostTabTexts
{
    const char* id;
    const char* const* caption;
    const char* const* tooltip;
    bool tooltipFallsBackLikeACaption; // "FALLBACK" rather than "No tooltip available"
    const juce::String* targetId;
};

const std::array<GraphHostTabTexts, PostDSPEQGraphHost::numTabs>& graphHostTabs()
{
    const auto texts = [] (GraphKind kind)
    {
        return std::pair<const char* const*, const char* const*> { graphKindLabelTable ((int) kind), graphKindTooltipTable ((int) kind) };
    };
    static const auto vectorscope = texts (GraphKind::vectorscope), polarSample = texts (GraphKind::polarSample),
                      polarLevel = texts (GraphKind::polarLevel), fft = texts (GraphKind::spectrum),
                      spectrogram = texts (GraphKind::spectrogram), loudness = texts (GraphKind::loudness);
    static const std::array<GraphHostTabTexts, PostDSPEQGraphHost::numTabs> tabs{ {
        { "vectorscope", vectorscope.first, vectorscope.second, false, &UITargetIds::buttonPostDSPEQVectorscope },
        { "polarSample", polarSample.first, polarSample.second, false, &UITargetIds::buttonPostDSPEQPolarSample },
        { "polarLevel", polarLevel.first, polarLevel.second, false, &UITargetIds::buttonPostDSPEQPolarLevel },
        { "fft", fft.first, fft.second, false, &UITargetIds::buttonPostDSPEQFft },
        { "spectrogram", spectrogram.first, spectrogram.second, true, &UITargetIds::buttonPostDSPEQSpectrogram },
        { "loudness", loudness.first, loudness.second, false, &UITargetIds::buttonPostDSPEQLoudness },
    } };
    return tabs;
}

bool graphHostTabInRange (int tab) noexcept { return tab >= 0 && tab < PostDSPEQGraphHost::numTabs; }
} // namespace

//==============================================================================
PostDSPEQGraphHost::Layout PostDSPEQGraphHost::layoutFor (ButtonLayout layout, int width, int height)
{
    Layout result;
    juce::Rectangle<int> area (inset, inset, juce::jmax (0, width - 2 * inset), juce::jmax (0, height - 2 * inset));

    if (layout == ButtonLayout::column)
    {
        result.column = area.removeFromRight (juce::jmin (area.getWidth(), columnWidth));
        result.arrow = { inset, area.getHeight() - arrowLift, arrowSize, arrowSize };

        // The column keeps its margin above, its first margin and its margin below the tabs.
        const auto room = result.column.getHeight() - 3 * columnMargin;
        if (room < numTabs * columnItemHeight + (numTabs - 1) * columnSpacing)
        {
            const auto heightWith = [room] (int spacing)
            { return juce::jlimit (0, columnItemHeight, (room - (numTabs - 1) * spacing) / numTabs); };
            result.tabSpacing = heightWith (columnSpacing) >= compactSpacingBelowHeight ? columnSpacing : compactTabSpacing;
            result.tabHeight = heightWith (result.tabSpacing);
        }
        result.containers = area;
        return result;
    }

    auto header = area.removeFromTop (juce::jmin (area.getHeight(), headerHeight));
    area.removeFromTop (juce::jmin (area.getHeight(), headerGap));

    const auto cell = header.removeFromRight (juce::jmin (header.getWidth(), arrowSize));
    result.arrow = juce::Rectangle<int> (arrowSize, arrowSize).withCentre ({ cell.getCentreX(), header.getCentreY() });
    header.removeFromRight (juce::jmin (header.getWidth(), headerGap));

    const auto buttonWidth = juce::jmax (0, (header.getWidth() - headerReserve) / numTabs);
    for (auto& button : result.buttons)
    {
        button = header.removeFromLeft (juce::jmin (buttonWidth, header.getWidth()));
        header.removeFromLeft (juce::jmin (header.getWidth(), headerGap));
    }

    result.containers = area;
    return result;
}

juce::String PostDSPEQGraphHost::tabId (int tab)
{
    return graphHostTabInRange (tab) ? juce::String (graphHostTabs()[(size_t) tab].id) : juce::String();
}

juce::String PostDSPEQGraphHost::tabCaption (int tab, juce::AudioProcessorValueTreeState& state)
{
    return graphHostTabInRange (tab) ? pickLocalisedText (graphHostTabs()[(size_t) tab].caption, state) : juce::String();
}

juce::String PostDSPEQGraphHost::tabTooltip (int tab, juce::AudioProcessorValueTreeState& state)
{
    if (!graphHostTabInRange (tab))
        return {};
    const auto& texts = graphHostTabs()[(size_t) tab];
    return texts.tooltipFallsBackLikeACaption ? pickLocalisedText (texts.tooltip, state)
                                              : pickTextForCurrentLanguage (texts.tooltip, state);
}

//==============================================================================
PostDSPEQGraphHost::PostDSPEQGraphHost (juce::AudioProcessorValueTreeState& tree, OVELLimiterAudioProcessor& p, ButtonLayout layout)
    : RoundedPanelBase (cornerRadius)
    , apvts (tree)
    , processor (p)
    , buttonLayout (layout)
{
    setLookAndFeel (&lookAndFeel);
    setTransparentBody (true);
    setBorderThickness (outlineThickness);
    repaint();
    LocaleManager::getInstance().addListener (this);

    vectorscopeContainer = std::make_unique<SharedVectorscopeContainer> (apvts, false);
    polarSampleContainer = std::make_unique<SharedPolarSampleContainer> (apvts, false);
    polarLevelContainer = std::make_unique<SharedPolarLevelContainer> (apvts, false);
    fftContainer = std::make_unique<SharedFftContainer> (apvts, false);
    spectrogramContainer = std::make_unique<SharedSpectrogramContainer> (apvts, false);
    loudnessContainer = std::make_unique<LoudnessMeterContainer> ("Loudness", processor, apvts, nullptr, LoudnessMeterContainer::Source::window, false);
    for (int tab = 0; tab < numTabs; ++tab)
        addAndMakeVisible (getContainer (tab));

    for (auto& button : tabButtons)
        button = std::make_unique<HorizontalButton> (juce::String());
    loudnessButton = std::make_unique<HorizontalButtonWToggle> (juce::String());

    for (int tab = 0; tab < numTabs; ++tab)
        setTabButtonText (tab, tabCaption (tab, apvts));

    loudnessButton->setToggleVisible (true);
    if (auto* parameter = loudnessParameter())
        loudnessButton->setToggleOn (parameter->getValue() > 0.5f, false);

    loudnessButton->onToggle = [safe = GraphHostSafe (this)] (bool on)
    {
        if (auto* host = usable (safe))
            if (auto* parameter = host->loudnessParameter())
                parameter->setValueNotifyingHost (on ? 1.0f : 0.0f);
    };
    for (int tab = 0; tab < numTabs; ++tab)
        getTabButton (tab).onClick = [safe = GraphHostSafe (this), tab]
        {
            if (auto* host = usable (safe))
                host->toggleGraph ((GraphTab) tab);
        };

    if (buttonLayout == ButtonLayout::column)
    {
        column = std::make_unique<InnerColumnComponent>();
        column->setMargin (columnMargin);
        column->setSpacing (columnSpacing);
        column->setItemHeight (columnItemHeight);
        column->setStackFromTop (true);
        juce::StringArray order;
        for (int tab = 0; tab < numTabs; ++tab)
        {
            column->addItem (&getTabButton (tab), tabId (tab), columnItemHeight);
            order.add (tabId (tab));
        }
        column->setOrder (order);
        addAndMakeVisible (*column);
    }
    else
    {
        for (int tab = 0; tab < numTabs; ++tab)
            addAndMakeVisible (getTabButton (tab));
    }

    arrow.arrowToggle.setToggleState (false, juce::dontSendNotification);
    arrow.setTooltip (expandTooltip);
    // The click has already flipped the toggle: its state is the layout asked for.
    arrow.arrowToggle.onClick = [safe = GraphHostSafe (this)]
    {
        if (auto* host = usable (safe))
            host->setExpanded (host->arrow.arrowToggle.getToggleState());
    };
    addAndMakeVisible (arrow);

    setExpanded ((bool) apvts.state.getProperty (expandedStateId, false));

    apvts.addParameterListener (loudnessParameterId, this);

    localeChanged();

    updateGraphVisibility();
}

PostDSPEQGraphHost::~PostDSPEQGraphHost()
{
    stopTimer();
    apvts.removeParameterListener (loudnessParameterId, this);
    LocaleManager::getInstance().removeListener (this);

    onExpandedChanged = nullptr;
    for (int tab = 0; tab < numTabs; ++tab)
        getTabButton (tab).onClick = nullptr;
    loudnessButton->onToggle = nullptr;
    arrow.arrowToggle.onClick = nullptr;
    setLookAndFeel (nullptr);

    // The members go in reverse order: arrow, loudness button, the five tab buttons (last
    // first), the column, the containers (loudness first), then the look-and-feel.
}

//==============================================================================
juce::Component& PostDSPEQGraphHost::getContainer (int tab) const
{
    switch (tab)
    {
        case vectorscopeTab:
            return *vectorscopeContainer;
        case polarSampleTab:
            return *polarSampleContainer;
        case polarLevelTab:
            return *polarLevelContainer;
        case fftTab:
            return *fftContainer;
        case spectrogramTab:
            return *spectrogramContainer;
        default:
            return *loudnessContainer;
    }
}

juce::Button& PostDSPEQGraphHost::getTabButton (int tab) const
{
    if (tab >= 0 && tab < loudnessTab)
        return *tabButtons[(size_t) tab];
    return *loudnessButton;
}

juce::RangedAudioParameter* PostDSPEQGraphHost::loudnessParameter() const
{
    return apvts.getParameter (loudnessParameterId);
}

PostDSPEQGraphHost* PostDSPEQGraphHost::usable (const GraphHostSafe& safe)
{
    auto* host = safe.getComponent();
    return host != nullptr && host->getParentComponent() != nullptr ? host : nullptr;
}

void PostDSPEQGraphHost::setTabButtonText (int tab, const juce::String& text)
{
    if (tab == loudnessTab)
    {
        loudnessButton->setStateTexts (text, text);
        loudnessButton->setFontHeight (tabFontHeight);
        return;
    }
    auto& button = *tabButtons[(size_t) tab];
    button.setStateTexts (text, text);
    button.setFontHeight (tabFontHeight);
}

//==============================================================================
void PostDSPEQGraphHost::setExpanded (bool shouldBeExpanded)
{
    if (shouldBeExpanded == expanded)
        return;

    expanded = shouldBeExpanded;
    arrow.arrowToggle.setToggleState (expanded, juce::dontSendNotification);
    arrow.setTooltip (expanded ? restoreTooltip : expandTooltip);
    apvts.state.setProperty (expandedStateId, expanded, nullptr);

    if (onExpandedChanged)
        onExpandedChanged (expanded);
    repaint();
}

void PostDSPEQGraphHost::toggleGraph (GraphTab tab)
{
    if (!graphHostTabInRange (tab))
        return;

    if (graphShown && selectedTab == tab)
        graphShown = false;
    else
    {
        selectedTab = tab;
        graphShown = true;
    }
    updateGraphVisibility();
}

void PostDSPEQGraphHost::updateGraphVisibility()
{
    const auto shows = [this] (int tab)
    { return graphShown && selectedTab == tab; };

    for (int tab = 0; tab < numTabs; ++tab)
        getContainer (tab).setVisible (shows (tab));

    // Only the views with an analysis of their own are switched; a hidden one analyses nothing.
    vectorscopeContainer->vectorscopeComponent.setActive (shows (vectorscopeTab));
    fftContainer->getFftComponent().setActive (shows (fftTab));
    spectrogramContainer->spectrogram.setActive (shows (spectrogramTab));

    updateTabButtonStates();

    if (graphShown)
        startTimer (timerIntervalMs);
    else
        stopTimer();
    repaint();
}

void PostDSPEQGraphHost::updateTabButtonStates()
{
    for (int tab = 0; tab < loudnessTab; ++tab)
        tabButtons[(size_t) tab]->setSelected (graphShown && selectedTab == tab, juce::dontSendNotification);
    // The loudness button's face shows the tab; its switch shows the metering.
    loudnessButton->setToggleState (graphShown && selectedTab == loudnessTab, juce::dontSendNotification);
}

//==============================================================================
void PostDSPEQGraphHost::timerCallback()
{
    if (graphShown)
        feedShownGraph();
}

void PostDSPEQGraphHost::feedShownGraph()
{
    if (!graphShown)
        return;

    const auto rate = processor.getSampleRate();
    switch (selectedTab)
    {
        case vectorscopeTab:
        {
            auto& container = *vectorscopeContainer;
            container.vectorscopeComponent.setActive (true);
            drainStereoPairs (processor.vectorscopeRing, vectorscopeReaderKind, maxPairsPerTick, [&container] (float left, float right)
                              {
                                  container.vectorscopeComponent.pushSample (left, right);
                                  container.polarityLineDisplay.pushSample (left, right);
                                  container.stereoBalanceDisplay.pushSample (left, right); });
            break;
        }
        case polarSampleTab:
        {
            // The container passes each pair to the view (depth -1), then to both side displays.
            auto& container = *polarSampleContainer;
            drainStereoPairs (processor.polarSampleRing, polarSampleReaderKind, maxPairsPerTick, [&container] (float left, float right)
                              { container.pushSample (left, right); });
            break;
        }
        case polarLevelTab:
        {
            auto& container = *polarLevelContainer;
            drainStereoPairs (processor.polarLevelRing, polarLevelReaderKind, maxPairsPerTick, [&container] (float left, float right)
                              {
                                  container.polarLevelComponent.pushSample (left, right);
                                  container.polarityLineDisplay.pushSample (left, right);
                                  container.stereoBalanceDisplay.pushSample (left, right); });
            break;
        }
        case fftTab:
        {
            auto& view = fftContainer->getFftComponent();
            // Switched on only when off: switching an active view on again would restart its
            // repaint timer at every tick.
            if (!view.isActive())
                view.setActive (true);
            if (rate > 0.0)
                view.setSampleRate (rate);
            drainStereoPairs (processor.spectrumRing, fftReaderKind, maxPairsPerTick, [&view] (float left, float right)
                              { view.pushSample (left, right); });
            break;
        }
        case spectrogramTab:
        {
            auto& view = spectrogramContainer->spectrogram;
            view.setActive (true);
            if (rate > 0.0)
                view.setSampleRate (rate);
            spectrogramContainer->drainSampleRing (processor.spectrumRing, spectrogramReaderKind);
            break;
        }
        default:
            break; // the loudness panel reads its values on its own timer
    }
}

//==============================================================================
void PostDSPEQGraphHost::localeChanged()
{
    if (!juce::MessageManager::existsAndIsCurrentThread())
    {
        juce::MessageManager::callAsync ([safe = GraphHostSafe (this)]
                                         {
                                             if (auto* host = usable (safe))
                                                 host->localeChanged(); });
        return;
    }

    for (int tab = 0; tab < numTabs; ++tab)
    {
        setTabButtonText (tab, tabCaption (tab, apvts));
        auto& button = getTabButton (tab);
        button.setTooltip (tabTooltip (tab, apvts));
    }
    updateTabButtonStates();
    repaint();
}

void PostDSPEQGraphHost::parameterChanged (const juce::String& parameterId, float newValue)
{
    if (parameterId != loudnessParameterId)
        return;

    // Posted even on the message thread, so the switch follows once the writer has finished.
    juce::MessageManager::callAsync ([safe = GraphHostSafe (this), newValue]
                                     {
                                         if (auto* host = usable (safe))
                                             host->applyLoudnessSwitch (newValue); });
}

void PostDSPEQGraphHost::applyLoudnessSwitch (float value)
{
    // Without notification: the switch follows the parameter and writes nothing back.
    const auto on = value > 0.5f;
    if (loudnessButton->isToggleOn() != on)
    {
        loudnessButton->setToggleOn (on, false);
        loudnessButton->repaint();
    }
}

//==============================================================================
void PostDSPEQGraphHost::resized()
{
    const auto layout = layoutFor (buttonLayout, getWidth(), getHeight());
    for (int tab = 0; tab < numTabs; ++tab)
        getContainer (tab).setBounds (layout.containers);

    if (column != nullptr)
    {
        column->setBounds (layout.column);
        if (column->getSettings().spacing != layout.tabSpacing)
            column->setSpacing (layout.tabSpacing);
        if (columnTabHeight != layout.tabHeight)
        {
            columnTabHeight = layout.tabHeight;
            column->setHeightOfAllItems (columnTabHeight);
        }
    }
    else
        for (int tab = 0; tab < numTabs; ++tab)
            getTabButton (tab).setBounds (layout.buttons[(size_t) tab]);

    arrow.setBounds (layout.arrow);
}

//==============================================================================
void PostDSPEQGraphHost::registerDemoTargets (TargetRegistry& registry)
{
    registry.registerPanel (UITargetIds::panelPostDSPEQGraphHost, this, "Analyser area of the EQ panel: one analyser of the output at a time.");

    const auto& tabs = graphHostTabs();
    for (int tab = 0; tab < numTabs; ++tab)
        registry.registerButton (
            *tabs[(size_t) tab].targetId, &getTabButton (tab), [safe = GraphHostSafe (this), tab]
            {
                if (auto* host = usable (safe))
                    host->toggleGraph ((GraphTab) tab); },
            "Shows this analyser in the EQ panel, or hides it when it is shown.");

    registry.registerButton (
        UITargetIds::buttonPostDSPEQGraphLayout, &arrow, [safe = GraphHostSafe (this)]
        {
            if (auto* host = usable (safe))
                host->setExpanded (!host->isExpanded()); },
        "Gives the analyser area more room in the EQ panel, or restores its size.");
}
