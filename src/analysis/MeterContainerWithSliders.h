#pragma once

// The level-meter column: INPUT, OUTPUT and DRIVE sections side by side, each with bars, readouts
// and a gain slider bound to its parameter, and a lock toggle in each section's top-left corner
// that keeps that parameter through preset loads. It copies the metering block the visualisation
// hub publishes and, until the hub has published, reads the peaks from the metering ring itself.
// The main editor's instance (source editor) is refreshed by the editor and registered with the
// processor so a processing reset can return it to silence; windows and graph tiles run a 16-ms
// timer of their own. Message thread only.

#include "analysis/MeterLevelReading.h"
#include "analysis/MeterPanelBase.h"
#include "analysis/MeterSectionWithSlider.h"

class MeterContainerWithSliders : public MeterPanelBase
{
public:
    static constexpr int sectionWidth = 101;
    static constexpr int sectionGap = 6;
    /** The least height a section is shown at (that of the smallest graph tile): its title,
        gain, bars and readouts each keep their room. */
    static constexpr int minimumSectionHeight = 100;
    /** The locks' distance from the sections' top: the 18-px toggle stays in the 20-px title row. */
    static constexpr int columnLockInsetY = 1;

    /** The look-and-feel argument is accepted and not used. */
    MeterContainerWithSliders (const juce::String& name,
                               OVELLimiterAudioProcessor& processor,
                               juce::AudioProcessorValueTreeState& parameters,
                               juce::LookAndFeel* lookAndFeel,
                               Source source);
    ~MeterContainerWithSliders() override;

    /** Copies the hub's ready block of this source into the level groups, else reads the ring's
        peaks (RMS and drive then keep their values). */
    void updateMeterLevels() override;

    void localeChanged() override;
    void resized() override;

    MeterSectionWithSlider* getInputSection() noexcept { return inputSection.get(); }
    MeterSectionWithSlider* getOutputSection() noexcept { return outputSection.get(); }
    MeterSectionWithSlider* getDriveSection() noexcept { return driveSection.get(); }
    LockButtonComponent* getInputLock() noexcept { return inputLock.get(); }
    LockButtonComponent* getOutputLock() noexcept { return outputLock.get(); }
    LockButtonComponent* getDriveLock() noexcept { return driveLock.get(); }

    /** A section without its whole width or the least height is left out (empty), with its
        lock: a squeezed section would lay its parts over one another. */
    struct Layout
    {
        std::array<juce::Rectangle<int>, 3> sections; // input, output, drive
        std::array<juce::Rectangle<int>, 3> locks;
    };

    static Layout computeLayout (juce::Rectangle<int> bounds, Source source);

    MeterLevelGroup inputLevels{ silentLevel, silentLevel, silentLevel, silentLevel };
    MeterLevelGroup outputLevels{ silentLevel, silentLevel, silentLevel, silentLevel };
    MeterLevelGroup driveLevels;

private:
    void silenceLevels() override;
    void layoutToggleCallbackChanged() override;
    std::array<MeterSectionWithSlider*, 3> sections() const noexcept { return { inputSection.get(), outputSection.get(), driveSection.get() }; }

    std::unique_ptr<MeterSectionWithSlider> inputSection, outputSection, driveSection;
    std::unique_ptr<LockButtonComponent> inputLock, outputLock, driveLock;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (MeterContainerWithSliders)
};
