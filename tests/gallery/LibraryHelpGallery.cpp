// The editor with its library drawer down, or with its help strip showing a description.
//
//   trueform_gallery library         the drawer on its one page, slid in over the editor
//   trueform_gallery library embedded   an embedded drawer (mode 1) with two pages, 760 x 420
//   trueform_gallery help            the help strip with a control's description
//   trueform_gallery help hint       the help strip with its hint in the interface language
//
// The language of --lang is also set as the interface language parameter, which the help strip's
// compiled-in tables follow. Set TRUEFORM_EQ_DATA_ROOT to a temporary folder: the editor reads
// and writes the theme file.

#include "GalleryPage.h"

#include "processor/OVELLimiterAudioProcessor.h"
#include "ui/drawers/HelpPanel.h"
#include "ui/drawers/LibraryPanel.h"
#include "ui/editor/MasterEditor.h"
#include "ui/editor/OVELLimiterAudioProcessorEditorV2.h"
#include "ui/locale/LanguageIndex.h"
#include "ui/locale/LocaleManager.h"
#include "ui/theme/ThemeManager.h"

namespace
{
struct LibraryHelpPage : juce::Component, juce::Timer
{
    LibraryHelpPage (const GalleryOptions& options, bool showHelp)
        : help (showHelp)
        , variant (options.extra.isEmpty() ? juce::String() : options.extra[0])
    {
        Theme::ThemeManager::getInstance().initialisedForEditor = true;
        setCurrentLanguageIndex (processor->apvts, LocaleManager::getAvailableLanguages().indexOf (options.language));

        if (!help && variant == "embedded")
        {
            LocaleManager::getInstance().setLanguage (options.language);
            embedded = std::make_unique<LibraryPanel> (1);
            embedded->addPage ("presets", "presetpanel_title", std::make_unique<juce::Component>());
            embedded->addPage ("colours", "colorpanel_title", std::make_unique<juce::Component>());
            addAndMakeVisible (*embedded);
            setSize (760, 420);
            embedded->openLibraryPanel();
            return;
        }

        editor = std::make_unique<MasterEditor> (*processor);
        addAndMakeVisible (*editor);
        setSize (editor->getWidth(), editor->getHeight());
        // The main editor starts in English; bring the gallery's language back after it.
        LocaleManager::getInstance().setLanguage (options.language);
        // After the editor has settled its language (a language change brings the hint back).
        startTimer (help ? 900 : 150);
    }

    void timerCallback() override
    {
        stopTimer();
        auto* main = editor != nullptr ? editor->getMainEditor() : nullptr;
        if (main == nullptr)
            return;
        if (!help)
        {
            main->togglePresetsPage();
            return;
        }
        main->setHelpPanelVisible (true);
        if (variant != "hint")
            main->getHelpPanel()->showHelpText ("Output gain: the level after the correction EQ, from -24 dB to +24 dB. "
                                                "Double-click to return to 0 dB.");
    }

    void resized() override
    {
        if (editor != nullptr)
            editor->setBounds (getLocalBounds());
        if (embedded != nullptr)
            embedded->setBounds (getLocalBounds());
    }

    const bool help;
    const juce::String variant;
    std::unique_ptr<OVELLimiterAudioProcessor> processor = std::make_unique<OVELLimiterAudioProcessor>();
    std::unique_ptr<MasterEditor> editor;
    std::unique_ptr<LibraryPanel> embedded;
};

const GalleryPageRegistration libraryPage ("library", [] (const GalleryOptions& options) -> std::unique_ptr<juce::Component>
                                           { return std::make_unique<LibraryHelpPage> (options, false); });
const GalleryPageRegistration helpPage ("help", [] (const GalleryOptions& options) -> std::unique_ptr<juce::Component>
                                        { return std::make_unique<LibraryHelpPage> (options, true); });
} // namespace
