/*
 * Builds a column of three meter sections with their locks and keeps its levels, texts and
 * placement current. On each refresh the base class calls in here to fill the three level groups,
 * and the sections then read those groups through the sources they were built with. The base class
 * holds plain pointers to the sections and locks created here, so construction ends, and
 * destruction begins, with a call that keeps both sides in step.
 */
#include "analysis/MeterContainerWithSliders.h"

#include "analysis/MeterSectionTexts.h"
#include "processor/OVELLimiterAudioProcessor.h"
#include "ui/locale/LanguageIndex.h"
#include "ui/locale/UITargetIds.h"
#include "ui/widgets/PlaceOrHide.h"

namespace
{
std::unique_ptr<MeterSectionWithSlider> makeColumnSection (const char* title,
                                                           OVELLimiterAudioProcessor& processor,
                                                           juce::AudioProcessorValueTreeState& parameters,
                                                           const MeterLevelGroup& levels,
                                                           const char* sliderParameterId,
                                                           bool reduction)
{
    // The sources hold only the address of levels, so the caller must pass a group that outlives
    // the section, such as a member of the panel, and not a temporary copy.
    const auto sources = MeterLevelReading::sectionSources (levels);
    return std::make_unique<MeterSectionWithSlider> (title, processor, sources[0], sources[1], sources[2], sources[3], sources[4], sources[5], &parameters, sliderParameterId, reduction, reduction, juce::String());
}
} // namespace

MeterContainerWithSliders::MeterContainerWithSliders (const juce::String& name,
                                                      OVELLimiterAudioProcessor& owner,
                                                      juce::AudioProcessorValueTreeState& parameterTree,
                                                      juce::LookAndFeel*,
                                                      Source sourceToUse)
    : MeterPanelBase (name, owner, parameterTree, sourceToUse, 0, UITargetIds::panelMeterContainer, "Level meters: input, output and drive levels with their gain sliders and preset locks")
{
    if (source == Source::editor)
        processor.meterColumnRegistration = this;

    inputSection = makeColumnSection ("INPUT", processor, parameters, inputLevels, "input", false);
    outputSection = makeColumnSection ("OUTPUT", processor, parameters, outputLevels, "output", false);
    driveSection = makeColumnSection ("DRIVE", processor, parameters, driveLevels, "drive", true);
    // Each section goes in twice because the base class shows it as a component and refreshes it
    // as a section control.
    for (auto* section : sections())
        addSection (*section, *section);

    inputLock = makeLock ("input_lock", MeterSectionTexts::inputLockTooltip);
    outputLock = makeLock ("output_lock", MeterSectionTexts::outputLockTooltip);
    driveLock = makeLock ("drive_lock", MeterSectionTexts::driveLockTooltip);
    for (auto* lock : { inputLock.get(), outputLock.get(), driveLock.get() })
        addPart (*lock);

    // Comes last because it runs localeChanged, which writes titles and tooltips into the sections
    // made above.
    finishConstruction();
}

MeterContainerWithSliders::~MeterContainerWithSliders()
{
    // Must come before the resets below: the base class would otherwise keep pointers to deleted
    // sections and locks.
    releaseParts();
    // Withdraws only its own registration: if column A registered and then column B, destroying A
    // leaves B in place.
    if (source == Source::editor && processor.meterColumnRegistration == this)
        processor.meterColumnRegistration = nullptr;

    layoutToggleCallback = nullptr;
    driveLock.reset();
    outputLock.reset();
    inputLock.reset();
    driveSection.reset();
    outputSection.reset();
    inputSection.reset();
}

void MeterContainerWithSliders::updateMeterLevels()
{
    // Window panels read the hub's block C, the editor's panel block B.
    MeterLevelReading::update (processor, source == Source::window, ringReaderKind(), inputLevels, outputLevels, &driveLevels);
}

void MeterContainerWithSliders::layoutToggleCallbackChanged()
{
    // Only DRIVE shows the arrow: the switch sits where the row has its empty panel.
    if (driveSection != nullptr)
        driveSection->setRowToggleCallback (layoutToggleCallback);
}

void MeterContainerWithSliders::silenceLevels()
{
    // The groups are overwritten in place, so the sections' sources find the silence at their next
    // read. Drive is a reduction amount, so its silence is 0 dB and not -100.
    inputLevels = { silentLevel, silentLevel, silentLevel, silentLevel };
    outputLevels = inputLevels;
    driveLevels = {};
}

void MeterContainerWithSliders::localeChanged()
{
    // Index i joins these tables to sections(), so all three must keep the order input, output,
    // drive.
    const std::array<const char* const*, 3> titles{ MeterSectionTexts::inputTitles, MeterSectionTexts::outputTitles, MeterSectionTexts::driveTitles };
    const std::array<const char* const*, 3> tooltips{ MeterSectionTexts::inputTooltips, MeterSectionTexts::outputTooltips, MeterSectionTexts::driveTooltips };

    // Both picks read "current_language" and take English for an index outside 0..6.
    const auto all = sections();
    for (size_t i = 0; i < all.size(); ++i)
        if (all[i] != nullptr)
            all[i]->setTitle (pickLocalisedText (titles[i], parameters));
    for (size_t i = 0; i < all.size(); ++i)
        if (all[i] != nullptr && all[i]->hasSliderControl())
            all[i]->getSlider()->setTooltip (pickTextForCurrentLanguage (tooltips[i], parameters));

    repaint();
}

// Places sections from left to right, so missing width costs the drive section first, while
// missing height drops all three. For example, a window panel 300 px wide has 290 left after its
// margin; input and output take 101 each and the gaps 6 each, which leaves 76 for drive, too
// little for 101, so drive and its lock stay empty. All three need 315 px, or 325 with the window
// margin.
MeterContainerWithSliders::Layout MeterContainerWithSliders::computeLayout (juce::Rectangle<int> bounds, Source source)
{
    bounds = withoutWindowMargins (bounds, source);

    Layout l;
    for (size_t i = 0; i < l.sections.size(); ++i)
    {
        if (i > 0)
            bounds.removeFromLeft (juce::jmin (sectionGap, bounds.getWidth()));
        l.sections[i] = bounds.removeFromLeft (juce::jmin (sectionWidth, bounds.getWidth()));
        if (l.sections[i].getWidth() < sectionWidth || l.sections[i].getHeight() < minimumSectionHeight)
            l.sections[i] = {};
        else // within the section's title row, clear of its gain readout below
            l.locks[i] = lockBoundsFor (l.sections[i]).withY (l.sections[i].getY() + columnLockInsetY);
    }
    return l;
}

void MeterContainerWithSliders::resized()
{
    // All six parts are used unchecked below, so the panel may be given a size only once its
    // constructor has made them.
    const auto l = computeLayout (getLocalBounds(), source);
    const std::array<juce::Component*, 3> shownSections{ inputSection.get(), outputSection.get(), driveSection.get() };
    const std::array<juce::Component*, 3> shownLocks{ inputLock.get(), outputLock.get(), driveLock.get() };
    for (size_t i = 0; i < shownSections.size(); ++i)
    {
        placeOrHide (*shownSections[i], l.sections[i]);
        placeOrHide (*shownLocks[i], l.locks[i]);
    }
}
