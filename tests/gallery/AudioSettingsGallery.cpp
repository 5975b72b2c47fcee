// The standalone's audio settings, on the fake device and fake desktop volume (no sound card).
//
//   trueform_gallery audiosettings          the editor with its audio settings drawer open
//   trueform_gallery audiosettings dialog   the standalone's own audio settings dialog; it is a
//                                           window of its own, so take the picture of the whole
//                                           screen (--hold-ms and `import -window root`)
//
// Set TRUEFORM_EQ_DATA_ROOT to a temporary folder: the standalone window and the editor read and
// write their state files.

#include "GalleryPage.h"

#include "processor/OVELLimiterAudioProcessor.h"
#include "standalone/CustomStandaloneFilterWindow.h"
#include "standalone/FakeAudioDevice.h"
#include "ui/drawers/FakeOutputEndpoints.h"
#include "ui/drawers/NativeAudioSettingsDialog.h"
#include "ui/editor/MasterEditor.h"
#include "ui/editor/OVELLimiterAudioProcessorEditorV2.h"
#include "ui/locale/LanguageIndex.h"
#include "ui/locale/LocaleManager.h"
#include "ui/theme/PaletteColours.h"
#include "ui/theme/ThemeManager.h"

namespace
{
struct AudioSettingsPage : juce::Component, juce::Timer
{
    explicit AudioSettingsPage (const GalleryOptions& options)
        : language (options.language)
        , dialogVariant (options.extra.contains ("dialog"))
    {
        juce::PluginHostType::jucePlugInClientCurrentWrapperType = juce::AudioProcessor::wrapperType_Standalone;
        Theme::ThemeManager::getInstance().initialisedForEditor = true;
        endpoints.defaultEndpoint = FakeOutputEndpoints::Endpoint{ 0.35f, false };
        endpoints.named["Fake Device"] = { 0.62f, false };

        // The main window provides the device manager and the input mute; it stays hidden.
        mainWindow = std::make_unique<CustomStandaloneFilterWindow> ("Velmora Trueform EQ", juce::Colours::black, juce::String());
        mainWindow->setVisible (false);
        auto& manager = mainWindow->pluginHolder->deviceManager;
        manager.addAudioDeviceType (std::make_unique<FakeAudioDeviceType> (2, 2));
        manager.setCurrentAudioDeviceType ("Fake", true);
        mainWindow->setInputMuted (true);

        juce::AudioProcessor::setTypeOfNextNewPlugin (juce::AudioProcessor::wrapperType_Standalone);
        processor = std::make_unique<OVELLimiterAudioProcessor>();
        setCurrentLanguageIndex (processor->apvts, LocaleManager::getAvailableLanguages().indexOf (language));
        if (dialogVariant)
        {
            setSize (900, 640);
        }
        else
        {
            editor = std::make_unique<MasterEditor> (*processor);
            addAndMakeVisible (*editor);
            setSize (editor->getWidth(), editor->getHeight());
        }
        LocaleManager::getInstance().setLanguage (language);
        startTimer (300);
    }

    ~AudioSettingsPage() override
    {
        NativeAudioSettingsDialog::closeDialog (dialog, dialogLookAndFeel);
        editor.reset();
        processor.reset();
        mainWindow.reset();
    }

    void paint (juce::Graphics& g) override
    {
        if (dialogVariant)
            g.fillAll (Palette::get (Palette::windowBackground));
    }

    void timerCallback() override
    {
        stopTimer();
        if (dialogVariant)
        {
            NativeAudioSettingsDialog::show (this, mainWindow->pluginHolder->deviceManager, dialog, dialogLookAndFeel, &processor->apvts);
            return;
        }
        if (auto* main = editor->getMainEditor())
            main->openAudioSettingsDrawer();
    }

    void resized() override
    {
        if (editor != nullptr)
            editor->setBounds (getLocalBounds());
    }

    juce::String language;
    const bool dialogVariant;
    FakeOutputEndpoints endpoints;
    ScopedOutputEndpointBackEnd installed{ endpoints };
    std::unique_ptr<CustomStandaloneFilterWindow> mainWindow;
    std::unique_ptr<OVELLimiterAudioProcessor> processor;
    std::unique_ptr<MasterEditor> editor;
    NativeAudioSettingsDialog::DialogPointer dialog;
    NativeAudioSettingsDialog::LookAndFeelHolder dialogLookAndFeel;
};

const GalleryPageRegistration page ("audiosettings", [] (const GalleryOptions& options) -> std::unique_ptr<juce::Component>
                                    { return std::make_unique<AudioSettingsPage> (options); });
} // namespace
