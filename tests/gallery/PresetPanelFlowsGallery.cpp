// Gallery page "preset-flows": the preset browser in the middle of one of its flows.
//
//   trueform_gallery preset-flows delete       the delete question over the browser
//   trueform_gallery preset-flows load-error   a failed load's alert (a desktop window of its own:
//                                              take it with --hold-ms and a whole-screen grab; the
//                                              program does not end while the alert is up, so end
//                                              it after the grab)
//
// Set TRUEFORM_EQ_DATA_ROOT to a temporary folder: the page writes its sample presets there (and
// writes nothing when the variable is not set).

#include "GalleryPage.h"

#include "presets/PresetFolders.h"
#include "presets/PresetPanel.h"
#include "processor/OVELLimiterAudioProcessor.h"
#include "ui/locale/LanguageIndex.h"
#include "ui/locale/LocaleManager.h"
#include "ui/widgets/HorizontalButton.h"

#include <cstdlib>

namespace
{
struct PresetFlowsGalleryPage : juce::Component, juce::Timer
{
    explicit PresetFlowsGalleryPage (const GalleryOptions& options)
        : variant (options.extra.isEmpty() ? juce::String ("delete") : options.extra[0])
    {
        if (std::getenv ("TRUEFORM_EQ_DATA_ROOT") != nullptr)
        {
            const auto folder = getEqPresetRoot().getChildFile ("USER/POSTDSPEQ");
            folder.createDirectory();
            juce::XmlElement xml ("PARAMETERS");
            xml.setAttribute ("name", "My Headphones");
            xml.setAttribute ("preset_uuid", "0f8fad5b-d9cb-469f-a165-70867728950e");
            xml.writeTo (folder.getChildFile ("My Headphones [id=0f8fad5b-d9cb-469f-a165-70867728950e].xml"));
        }
        setCurrentLanguageIndex (processor->apvts, juce::jmax (0, LocaleManager::getAvailableLanguages().indexOf (options.language)));

        panel = std::make_unique<PresetPanel> (processor->apvts, *processor);
        setSize (942, 600);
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
        const auto& rows = panel->getPresetRows();
        for (size_t i = 0; i < rows.size(); ++i)
        {
            if (rows[i].kind != PresetTableRow::preset || rows[i].info.isFactory)
                continue;
            panel->selectedPresetRow = (int) i;
            if (auto* table = panel->getPresetTable().getTable())
                table->selectRow ((int) i);
            if (variant == "load-error")
            {
                auto info = rows[i].info; // a preset that sets nothing cannot be loaded
                panel->loadPreset (info);
            }
            else
            {
                panel->getButton (PresetPanel::ActionButton::remove).triggerClick();
            }
            return;
        }
    }

    const juce::String variant;
    std::unique_ptr<OVELLimiterAudioProcessor> processor = std::make_unique<OVELLimiterAudioProcessor>();
    std::unique_ptr<PresetPanel> panel;
};

const GalleryPageRegistration presetFlowsPage ("preset-flows", GalleryPage{ [] (const GalleryOptions& options) -> std::unique_ptr<juce::Component>
                                                                            { return std::make_unique<PresetFlowsGalleryPage> (options); },
                                                                            [] (juce::Component& c)
                                                                            {
                                                                                if (auto* page = dynamic_cast<PresetFlowsGalleryPage*> (&c))
                                                                                    page->settle();
                                                                            } });
} // namespace
