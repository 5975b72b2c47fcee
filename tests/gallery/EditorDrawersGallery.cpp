// The editor with one of its drawers open, as the standalone shows it.
//
//   trueform_gallery drawers [data|account|wide]
//
// data opens the optimisation data drawer with a few figures set, account the account and about
// drawer; wide shows the diagnostics panel alone at 760 x 120 (its two-column band with the
// heading strip). The language of --lang is also set as the interface language parameter, which
// the compiled-in caption tables follow.
// Set TRUEFORM_EQ_DATA_ROOT to a temporary folder: the editor reads and writes the theme file.

#include "GalleryPage.h"

#include "processor/OVELLimiterAudioProcessor.h"
#include "ui/editor/MasterEditor.h"
#include "ui/editor/OVELLimiterAudioProcessorEditorV2.h"
#include "ui/editor/OptimizationPanel.h"
#include "ui/locale/LanguageIndex.h"
#include "ui/locale/LocaleManager.h"
#include "ui/theme/ThemeManager.h"

namespace
{
void setDrawerGalleryFigures (OVELLimiterAudioProcessor& processor)
{
    processor.setRateAndBufferSizeDetails (48000.0, 512);
    processor.dspLoad.coreLoadPercent = 63.4;
    processor.dspLoad.corePeakLoadPercent = 84.2;
    processor.dspLoad.coreAverageLoadPercent = 41.0;
    processor.dspLoad.coreMs = 6.731;
    processor.dspLoad.latestLoadPercent = 63.4;
    processor.dropoutDetector.clipCount = 2;
    processor.eqLatency = 4096;
    processor.reportedLatency = 4096;
    processor.targetLatency = 8192;
    processor.heartbeat.blockCounter = 1200;
    processor.heartbeat.inputPeak = 0.5f;
    processor.heartbeat.outputPeak = 0.25f;
    processor.heartbeat.silentTotal = 3;
}

struct EditorDrawersPage : juce::Component, juce::Timer
{
    explicit EditorDrawersPage (const GalleryOptions& options)
        : language (options.language)
        , drawer (options.extra.isEmpty() ? juce::String ("data") : options.extra[0])
    {
        Theme::ThemeManager::getInstance().initialisedForEditor = true;
        setDrawerGalleryFigures (*processor);
        setCurrentLanguageIndex (processor->apvts, LocaleManager::getAvailableLanguages().indexOf (language));

        if (drawer == "wide")
        {
            panel = std::make_unique<OptimizationPanel> (processor->apvts, *processor);
            addAndMakeVisible (*panel);
            setSize (760, 120);
            return;
        }
        editor = std::make_unique<MasterEditor> (*processor);
        addAndMakeVisible (*editor);
        setSize (editor->getWidth(), editor->getHeight());
        // The main editor starts in English; bring the gallery's language back after it.
        LocaleManager::getInstance().setLanguage (language);
        startTimer (100);
    }

    void timerCallback() override
    {
        stopTimer();
        auto* main = editor != nullptr ? editor->getMainEditor() : nullptr;
        if (main == nullptr)
            return;
        // Keep the heartbeat fresh so the status line shows the figures rather than a stall.
        processor->heartbeat.lastBlockTimeMs = juce::Time::getMillisecondCounter() + 5000;
        if (drawer == "account")
            main->showAccountPanelPopup();
        else
            main->openOptimizationDataDrawer();
    }

    void resized() override
    {
        if (editor != nullptr)
            editor->setBounds (getLocalBounds());
        if (panel != nullptr)
            panel->setBounds (getLocalBounds());
    }

    juce::String language, drawer;
    std::unique_ptr<OVELLimiterAudioProcessor> processor = std::make_unique<OVELLimiterAudioProcessor>();
    std::unique_ptr<MasterEditor> editor;
    std::unique_ptr<OptimizationPanel> panel;
};

const GalleryPageRegistration page ("drawers", [] (const GalleryOptions& options) -> std::unique_ptr<juce::Component>
                                    { return std::make_unique<EditorDrawersPage> (options); });
} // namespace
