#pragma once

// The small analyser area inside the EQ panel: one container of each analyser (vectorscope, polar
// sample, polar level, FFT spectrum, spectrogram) and the loudness panel, at most one of them shown,
// switched by six tab buttons; clicking the tab of the shown graph hides it again. While a graph
// is shown a 16-ms timer drains that graph's analysis ring (the reader kinds it shares with the
// tiled graph area) and feeds the container. An arrow in the corner asks the owner for more room;
// that flag lives in the main tree's state, so it travels with the plug-in state.
// Message thread, except parameterChanged and localeChanged, which may arrive on any thread and
// only post.

#include "InnerColumnComponent.h"

#include "ui/locale/LocaleListener.h"
#include "ui/theme/ThemeRefreshable.h"
#include "ui/widgets/ArrowButtonComponent.h"
#include "ui/widgets/DozEzoLookAndFeel.h"
#include "ui/widgets/RoundedPanelBase.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <array>
#include <functional>
#include <memory>

class HorizontalButton;
class HorizontalButtonWToggle;
class LoudnessMeterContainer;
class OVELLimiterAudioProcessor;
class SharedFftContainer;
class SharedPolarLevelContainer;
class SharedPolarSampleContainer;
class SharedSpectrogramContainer;
class SharedVectorscopeContainer;
class TargetRegistry;

class PostDSPEQGraphHost : public RoundedPanelBase,
                           public juce::AudioProcessorValueTreeState::Listener,
                           public juce::Timer,
                           public LocaleListener,
                           public Theme::ThemeRefreshable
{
public:
    /** Where the tab buttons go: a column at the right edge, or a header row above the graph. */
    enum class ButtonLayout : juce::int32
    {
        column = 0,
        row = 1
    };

    enum GraphTab
    {
        vectorscopeTab = 0,
        polarSampleTab,
        polarLevelTab,
        fftTab,
        spectrogramTab,
        loudnessTab
    };

    static constexpr int numTabs = 6;
    static constexpr int timerIntervalMs = 16;
    /** Pairs one tick moves at most from a ring: 16 ms at 48 kHz is 768, so a little headroom. */
    static constexpr int maxPairsPerTick = 2048;

    // Reader kinds of the rings, shared with the tiled graph area: a pair one of them takes is
    // not seen by the other.
    static constexpr int vectorscopeReaderKind = 1;
    static constexpr int polarSampleReaderKind = 2;
    static constexpr int polarLevelReaderKind = 2;
    static constexpr int fftReaderKind = 2;
    static constexpr int spectrogramReaderKind = 4;

    static constexpr const char* expandedStateId = "postdsp_graph_host_expanded";
    static constexpr const char* loudnessParameterId = "loudnessMeterEnabled";
    static constexpr const char* expandTooltip = "Expand embedded graph layout";
    static constexpr const char* restoreTooltip = "Restore embedded graph layout";

    static constexpr float cornerRadius = 15.0f;
    static constexpr float outlineThickness = 1.4f;
    static constexpr float tabFontHeight = 12.0f;
    static constexpr int inset = 5;
    static constexpr int columnWidth = 100;
    static constexpr int arrowSize = 24;
    static constexpr int arrowLift = 19; // arrow top above the area's bottom: 5 px clear of the edge
    static constexpr int headerHeight = 30;
    static constexpr int headerGap = 8;
    static constexpr int headerReserve = 40; // header width the six row buttons leave free
    static constexpr int columnMargin = 5;
    static constexpr int columnSpacing = 8;
    static constexpr int columnItemHeight = 30;
    /** A column too short for six 30-px tabs 8 px apart shrinks them to fit, 4 px apart once
        they would be lower than 24 px; they stay readable down to 20 px. */
    static constexpr int compactTabSpacing = 4;
    static constexpr int compactSpacingBelowHeight = 24;
    static constexpr int minimumTabHeight = 20;

    /** Where the host's parts go in a W x H host. In the column layout the buttons are placed by
        the column (with tabHeight and tabSpacing), so their rectangles stay empty; in the row
        layout the column is empty. */
    struct Layout
    {
        juce::Rectangle<int> column, arrow, containers;
        std::array<juce::Rectangle<int>, numTabs> buttons;
        int tabHeight = columnItemHeight, tabSpacing = columnSpacing;
    };

    static Layout layoutFor (ButtonLayout layout, int width, int height);

    /** The id of a tab ("vectorscope", "polarSample", "polarLevel", "fft", "spectrogram",
        "loudness"), empty outside 0..5. */
    static juce::String tabId (int tab);

    /** The caption and the tooltip of a tab in the tree's "current_language". */
    static juce::String tabCaption (int tab, juce::AudioProcessorValueTreeState& state);
    static juce::String tabTooltip (int tab, juce::AudioProcessorValueTreeState& state);

    PostDSPEQGraphHost (juce::AudioProcessorValueTreeState& apvts, OVELLimiterAudioProcessor& processor, ButtonLayout layout);
    ~PostDSPEQGraphHost() override;

    /** Called with the new flag after every change of the expanded state. */
    std::function<void (bool)> onExpandedChanged;

    bool isExpanded() const noexcept { return expanded; }

    /** Stores the flag in the main tree's state (no undo), moves the arrow, tells the owner. */
    void setExpanded (bool shouldBeExpanded);

    /** A tab's click: shows that tab's graph, or hides it when it is the one shown. */
    void toggleGraph (GraphTab tab);

    /** The host, its six tabs and the arrow, each with an action that does nothing once the host
        is gone or has no parent. */
    void registerDemoTargets (TargetRegistry& registry);

    /** One tick's feed of the shown graph: switches its view on, gives it the processor's rate
        where it takes one, and moves at most maxPairsPerTick pairs from its ring (the spectrogram
        drains through its container). Nothing for the loudness tab or when nothing is shown. */
    void feedShownGraph();

    ButtonLayout getButtonLayout() const noexcept { return buttonLayout; }
    int getSelectedTab() const noexcept { return selectedTab; }
    bool isGraphShown() const noexcept { return graphShown; }

    juce::Component& getContainer (int tab) const;
    SharedVectorscopeContainer& getVectorscopeContainer() const noexcept { return *vectorscopeContainer; }
    SharedPolarSampleContainer& getPolarSampleContainer() const noexcept { return *polarSampleContainer; }
    SharedPolarLevelContainer& getPolarLevelContainer() const noexcept { return *polarLevelContainer; }
    SharedFftContainer& getFftContainer() const noexcept { return *fftContainer; }
    SharedSpectrogramContainer& getSpectrogramContainer() const noexcept { return *spectrogramContainer; }
    LoudnessMeterContainer& getLoudnessContainer() const noexcept { return *loudnessContainer; }

    /** Tab button 0..5 (5 is the loudness button). */
    juce::Button& getTabButton (int tab) const;
    HorizontalButtonWToggle& getLoudnessButton() const noexcept { return *loudnessButton; }
    ArrowButtonComponent& getArrow() noexcept { return arrow; }
    InnerColumnComponent* getColumn() const noexcept { return column.get(); }

    void resized() override;
    void timerCallback() override;
    void localeChanged() override;
    void parameterChanged (const juce::String& parameterId, float newValue) override;
    void refreshTheme() override { repaint(); }

private:
    void setTabButtonText (int tab, const juce::String& text);
    void updateGraphVisibility();
    void updateTabButtonStates();
    void applyLoudnessSwitch (float value);
    juce::RangedAudioParameter* loudnessParameter() const;

    /** What every callback resolves first: the host, when it still exists and has a parent. */
    static PostDSPEQGraphHost* usable (const juce::Component::SafePointer<PostDSPEQGraphHost>& safe);

    juce::AudioProcessorValueTreeState& apvts;
    OVELLimiterAudioProcessor& processor;
    const ButtonLayout buttonLayout;
    DozEzoLookAndFeel lookAndFeel;

    std::unique_ptr<SharedVectorscopeContainer> vectorscopeContainer;
    std::unique_ptr<SharedPolarSampleContainer> polarSampleContainer;
    std::unique_ptr<SharedPolarLevelContainer> polarLevelContainer;
    std::unique_ptr<SharedFftContainer> fftContainer;
    std::unique_ptr<SharedSpectrogramContainer> spectrogramContainer;
    std::unique_ptr<LoudnessMeterContainer> loudnessContainer;

    std::unique_ptr<InnerColumnComponent> column;
    std::array<std::unique_ptr<HorizontalButton>, numTabs - 1> tabButtons;
    std::unique_ptr<HorizontalButtonWToggle> loudnessButton;
    ArrowButtonComponent arrow;

    int selectedTab = vectorscopeTab;
    bool graphShown = false;
    bool expanded = false;
    int columnTabHeight = columnItemHeight; // the tab height the column was last given

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PostDSPEQGraphHost)
};
