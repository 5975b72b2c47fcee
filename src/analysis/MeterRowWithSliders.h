#pragma once

// The level meters laid out as a row: INPUT and OUTPUT as horizontal sections with their gain
// sliders and lock toggles, and an empty panel where the column shows DRIVE. Reads its levels like
// the column. Only the main editor's row registers with the
// processor so a processing reset can return it to silence. Message thread only.

#include "analysis/MeterLevelReading.h"
#include "analysis/MeterPanelBase.h"
#include "analysis/MeterRowSectionWithSlider.h"

class MeterRowWithSliders : public MeterPanelBase
{
public:
    static constexpr int sectionGap = 6;

    /** The look-and-feel argument is accepted and not used. */
    MeterRowWithSliders (const juce::String& name,
                         OVELLimiterAudioProcessor& processor,
                         juce::AudioProcessorValueTreeState& parameters,
                         juce::LookAndFeel* lookAndFeel,
                         Source source);
    ~MeterRowWithSliders() override;

    /** Copies the hub's ready block of this source (input and output only), else reads the
        ring's peaks. */
    void updateMeterLevels() override;

    void localeChanged() override;
    void resized() override;

    MeterRowSectionWithSlider* getInputSection() noexcept { return inputSection.get(); }
    MeterRowSectionWithSlider* getOutputSection() noexcept { return outputSection.get(); }
    RoundedPanelBase* getPlaceholderPanel() noexcept { return placeholderPanel.get(); }
    LockButtonComponent* getInputLock() noexcept { return inputLock.get(); }
    LockButtonComponent* getOutputLock() noexcept { return outputLock.get(); }

    struct Layout
    {
        std::array<juce::Rectangle<int>, 2> sections; // input, output
        juce::Rectangle<int> placeholder;
        std::array<juce::Rectangle<int>, 2> locks;
    };

    static Layout computeLayout (juce::Rectangle<int> bounds, Source source);

    MeterLevelGroup inputLevels{ silentLevel, silentLevel, silentLevel, silentLevel };
    MeterLevelGroup outputLevels = inputLevels;

private:
    // The layout callback is only stored: the row shows no layout button of its own; the guided
    // tour's activation calls it.
    void silenceLevels() override;
    std::array<MeterRowSectionWithSlider*, 2> sections() const noexcept { return { inputSection.get(), outputSection.get() }; }

    std::unique_ptr<MeterRowSectionWithSlider> inputSection, outputSection;
    std::unique_ptr<RoundedPanelBase> placeholderPanel;
    std::unique_ptr<LockButtonComponent> inputLock, outputLock;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (MeterRowWithSliders)
};
