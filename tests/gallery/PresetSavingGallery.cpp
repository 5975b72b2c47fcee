// Gallery page "preset-saving": the hosted preset browser with one step of the save flow over it.
//
//   trueform_gallery preset-saving             the save dialog, as the SAVE button opens it
//   trueform_gallery preset-saving overwrite   the question before a preset of that name is replaced
//   trueform_gallery preset-saving saved       the notice after a successful save
//
// Set TRUEFORM_EQ_DATA_ROOT to a temporary folder: the overwrite and saved steps write a preset.

#include "GalleryPage.h"

#include "presets/PresetPanel.h"
#include "processor/OVELLimiterAudioProcessor.h"
#include "ui/locale/LanguageIndex.h"
#include "ui/locale/LocaleManager.h"
#include "ui/widgets/HorizontalButton.h"

#include <cstdlib>

namespace
{
struct PresetSavingGalleryPage : juce::Component, juce::Timer
{
    explicit PresetSavingGalleryPage (const GalleryOptions& options)
        : step (options.extra.isEmpty() ? juce::String ("dialog") : options.extra[0])
    {
        setCurrentLanguageIndex (processor->apvts, juce::jmax (0, LocaleManager::getAvailableLanguages().indexOf (options.language)));
        setSize (942, 600);
        panel = std::make_unique<PresetPanel> (processor->apvts, *processor);
        panel->closeImmediately();
        addAndMakeVisible (*panel);
        panel->setBounds (getLocalBounds());
    }

    void settle()
    {
        panel->localeChanged();
        panel->showAnimated();
        startTimer (300);
    }

    void timerCallback() override
    {
        stopTimer();
        const auto canWrite = std::getenv ("TRUEFORM_EQ_DATA_ROOT") != nullptr;
        if (step == "dialog" || !canWrite)
            panel->buttonClicked (&panel->getButton (PresetPanel::ActionButton::save));
        else if (step == "saved")
            panel->performSavePreset ("Late Session", "POSTDSPEQ", {}, true);
        else if (step == "overwrite")
        {
            panel->performSavePreset ("Late Session", "POSTDSPEQ", {}, true);
            panel->performSavePreset ("Late Session", "POSTDSPEQ", {}, true);
        }
    }

    const juce::String step;
    std::unique_ptr<OVELLimiterAudioProcessor> processor = std::make_unique<OVELLimiterAudioProcessor>();
    std::unique_ptr<PresetPanel> panel;
};

const GalleryPageRegistration presetSavingPage ("preset-saving", GalleryPage{ [] (const GalleryOptions& options) -> std::unique_ptr<juce::Component>
                                                                              { return std::make_unique<PresetSavingGalleryPage> (options); },
                                                                              [] (juce::Component& c)
                                                                              {
                                                                                  if (auto* page = dynamic_cast<PresetSavingGalleryPage*> (&c))
                                                                                      page->settle();
                                                                              } });
} // namespace
