/*
 * Builds the row from two slider sections, their locks and an empty panel, and keeps the level
 * groups the sections draw from. updateMeterLevels fills the groups and silenceLevels overwrites
 * them with silence; neither touches a bar, as the sections read the levels through sources made
 * once at construction. The base class is told of each part while the row is built and releases
 * them first when it is destroyed. Language changes are passed on to the sections as titles and
 * slider tooltips.
 */
#include "analysis/MeterRowWithSliders.h"

#include "analysis/MeterSectionTexts.h"
#include "processor/OVELLimiterAudioProcessor.h"
#include "ui/locale/LanguageIndex.h"
#include "ui/locale/UITargetIds.h"

namespace
{
// Two sections and the placeholder. computeLayout subtracts two gaps to match, so the count cannot
// change alone.
constexpr int rowSlotCount = 3;

std::unique_ptr<MeterRowSectionWithSlider> makeRowSection (const char* title,
                                                           OVELLimiterAudioProcessor& processor,
                                                           juce::AudioProcessorValueTreeState& parameters,
                                                           const MeterLevelGroup& levels,
                                                           const char* sliderParameterId)
{
    // Made once per section, so later levels arrive only through the group passed in. It has to be
    // the panel's own member, which is declared before the sections and therefore outlives them.
    const auto sources = MeterLevelReading::sectionSources (levels);
    // The three flags mean level readouts rather than reduction, bars not inverted, which also
    // selects the level scale in dB, and a horizontal meter.
    return std::make_unique<MeterRowSectionWithSlider> (title, &processor, sources[0], sources[1], sources[2], sources[3], sources[4], sources[5], &parameters, sliderParameterId, false, false, true);
}
} // namespace

MeterRowWithSliders::MeterRowWithSliders (const juce::String& name,
                                          OVELLimiterAudioProcessor& owner,
                                          juce::AudioProcessorValueTreeState& parameterTree,
                                          juce::LookAndFeel*,
                                          Source sourceToUse)
    : MeterPanelBase (name, owner, parameterTree, sourceToUse, 1, UITargetIds::panelMeterRow, "Level meters as a row: input and output levels with their gain sliders and preset locks")
{
    // Only the main editor's row takes the processor's reset; a window's row registering too
    // would take the reset away from the main row and, when closed, leave none registered.
    if (source == Source::editor)
        processor.meterRowRegistration = this;

    inputSection = makeRowSection ("INPUT", processor, parameters, inputLevels, "input");
    outputSection = makeRowSection ("OUTPUT", processor, parameters, outputLevels, "output");
    for (auto* section : sections())
        addSection (*section, *section);

    placeholderPanel = std::make_unique<RoundedPanelBase> (cornerRadius);
    placeholderPanel->setBorderThickness (outlineWidth);
    placeholderPanel->setTransparentBody (false);
    addPart (*placeholderPanel);

    inputLock = makeLock ("input_lock", MeterSectionTexts::inputLockTooltip);
    addPart (*inputLock);
    outputLock = makeLock ("output_lock", MeterSectionTexts::outputLockTooltip);
    addPart (*outputLock);

    // Comes last: resized() uses both sections, the placeholder and both locks without null
    // checks, so all five must exist before the row can be laid out.
    finishConstruction();
}

MeterRowWithSliders::~MeterRowWithSliders()
{
    // Runs while the parts still exist; they are destroyed below in the reverse of their creation.
    releaseParts();
    // Cleared only if it still names this row, so closing a window's row, or an older row after a
    // newer one has registered, leaves the other registration in place.
    if (processor.meterRowRegistration == this)
        processor.meterRowRegistration = nullptr;

    layoutToggleCallback = nullptr;
    outputLock.reset();
    inputLock.reset();
    placeholderPanel.reset();
    outputSection.reset();
    inputSection.reset();
}

void MeterRowWithSliders::updateMeterLevels()
{
    // The null stands in for a third level group: this row shows input and output only.
    MeterLevelReading::update (processor, source == Source::window, ringReaderKind(), inputLevels, outputLevels, nullptr);
}

void MeterRowWithSliders::silenceLevels()
{
    inputLevels = { silentLevel, silentLevel, silentLevel, silentLevel };
    outputLevels = inputLevels;
}

void MeterRowWithSliders::localeChanged()
{
    const std::array<const char* const*, 2> titles{ MeterSectionTexts::inputTitles, MeterSectionTexts::outputTitles };
    const std::array<const char* const*, 2> tooltips{ MeterSectionTexts::inputTooltips, MeterSectionTexts::outputTooltips };

    // Same order as the title and tooltip arrays, input then output, since one index serves all
    // three.
    const auto all = sections();
    for (size_t i = 0; i < all.size(); ++i)
        if (all[i] != nullptr)
            all[i]->setTitle (pickLocalisedText (titles[i], parameters));
    for (size_t i = 0; i < all.size(); ++i)
        if (all[i] != nullptr)
            all[i]->setSliderTooltip (pickTextForCurrentLanguage (tooltips[i], parameters));

    repaint();
}

MeterRowWithSliders::Layout MeterRowWithSliders::computeLayout (juce::Rectangle<int> bounds, Source source)
{
    bounds = withoutWindowMargins (bounds, source);

    // Three equal slots (input, output, placeholder) after the two gaps; the placeholder also
    // takes what the division leaves.
    const auto slot = juce::jmax (0, (bounds.getWidth() - 2 * sectionGap) / rowSlotCount);

    Layout l;
    for (size_t i = 0; i < l.sections.size(); ++i)
    {
        l.sections[i] = bounds.removeFromLeft (juce::jmin (slot, bounds.getWidth()));
        bounds.removeFromLeft (juce::jmin (sectionGap, bounds.getWidth()));
        l.locks[i] = lockBoundsFor (l.sections[i]);
    }
    l.placeholder = bounds;
    return l;
}

void MeterRowWithSliders::resized()
{
    const auto l = computeLayout (getLocalBounds(), source);
    inputSection->setBounds (l.sections[0]);
    outputSection->setBounds (l.sections[1]);
    placeholderPanel->setBounds (l.placeholder);
    inputLock->setBounds (l.locks[0]);
    outputLock->setBounds (l.locks[1]);
}
