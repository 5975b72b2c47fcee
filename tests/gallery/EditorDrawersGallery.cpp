// The editor with one of its drawers open, as the standalone shows it.
//
//   trueform_gallery drawers [data|account|settings|migrations|colour|wide]
//
// data opens the optimisation data drawer with a few figures set, account the account and about
// drawer; settings the general settings drawer with two migrations pending and its first card
// unfolded; migrations the migration dialog over the editor with one pending row, two runs
// completed and the log open; colour the colour panel in its drawer (compact below 700 px of
// editor height); wide shows the diagnostics panel alone at 760 x 120 (its two-column band with the
// heading strip). The language of --lang is also set as the interface language parameter, which
// the compiled-in caption tables follow.
// Set TRUEFORM_EQ_DATA_ROOT to a temporary folder: the editor reads and writes the theme file.

#include "GalleryPage.h"

#include "migration/MigrationDialog.h"
#include "processor/OVELLimiterAudioProcessor.h"
#include "ui/drawers/SettingsGeneralPanel.h"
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

/** A hand-made migration for the gallery: pending until run, then done with a message. */
Migration::Definition galleryMigration (const char* id, Migration::Kind kind, int count)
{
    auto pending = std::make_shared<int> (count);
    Migration::Definition definition;
    definition.id = id;
    definition.kind = kind;
    definition.titleKey = "migration_default_background_title";
    definition.descriptionKey = "migration_default_background_description";
    definition.usesSharedLock = false;
    definition.countPending = [pending]
    { return *pending; };
    definition.apply = [pending, id] (Migration::Progress&)
    {
        Migration::Result result;
        result.migrated = std::exchange (*pending, 0);
        result.messages.push_back (std::string ("switched ") + std::to_string (result.migrated) + " background(s) to the new default");
        return result;
    };
    return definition;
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
        else if (drawer == "settings")
            openSettings (*main);
        else if (drawer == "migrations")
            openMigrations();
        else if (drawer == "colour")
            main->showColorPanelPopup();
        else
            main->openOptimizationDataDrawer();
    }

    void openSettings (OVELLimiterAudioProcessorEditorV2& main)
    {
        auto& registry = processor->migrationRegistry;
        registry.add (galleryMigration ("gallery.first", Migration::manual, 1));
        registry.add (galleryMigration ("gallery.second", Migration::automatic, 1));
        registry.refreshPending();
        main.openSettingsGeneralDrawer();
        if (auto* settings = main.getSettingsGeneralPanel())
        {
            auto& card = settings->getNewInstanceLayoutCard();
            card.mouseDown (juce::MouseEvent (juce::Desktop::getInstance().getMainMouseSource(), { 40.0f, 20.0f }, {}, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, &card, &card, juce::Time::getCurrentTime(), { 40.0f, 20.0f }, juce::Time::getCurrentTime(), 1, false));
        }
    }

    void openMigrations()
    {
        auto& registry = processor->migrationRegistry;
        registry.add (galleryMigration ("gallery.done", Migration::silent, 3));
        registry.add (galleryMigration ("gallery.alsodone", Migration::manual, 2));
        registry.runMigration (*registry.find ("gallery.alsodone"), {});
        registry.add (galleryMigration ("gallery.pending", Migration::manual, 4));
        registry.runAutomatic();
        migrationDialog = openMigrationDialog (*editor, registry);
        migrationDialog->getLogToggleButton().triggerClick();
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
    std::unique_ptr<MigrationDialog> migrationDialog;
};

const GalleryPageRegistration page ("drawers", [] (const GalleryOptions& options) -> std::unique_ptr<juce::Component>
                                    { return std::make_unique<EditorDrawersPage> (options); });
} // namespace
