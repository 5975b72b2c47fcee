// The GRAPHS control with its popup of analyser-window buttons open above it:
//
//   trueform_gallery windowbuttons [windows]
//
// The language of --lang is set as the interface language parameter, which the caption tables
// follow. windows also lights the FFT, waveform and loudness rows, with the loudness analysis on
// (it opens those analyser windows too). Set TRUEFORM_EQ_DATA_ROOT to a temporary folder.

#include "GalleryPage.h"

#include "processor/OVELLimiterAudioProcessor.h"
#include "ui/editor/WindowButtonPanel.h"
#include "ui/locale/LanguageIndex.h"
#include "ui/locale/LocaleManager.h"
#include "ui/theme/PaletteColours.h"
#include "ui/widgets/HorizontalButton.h"

namespace
{
struct WindowButtonGalleryPage : juce::Component
{
    WindowButtonGalleryPage (const GalleryOptions& options)
        : lightRows (options.extra.contains ("windows"))
    {
        setCurrentLanguageIndex (processor->apvts, LocaleManager::getAvailableLanguages().indexOf (options.language));
        panel = std::make_unique<WindowButtonPanel> (processor->apvts, *processor);
        addAndMakeVisible (*panel);
        setSize (420, 340);
    }

    ~WindowButtonGalleryPage() override
    {
        if (panel != nullptr)
            removeChildComponent (&panel->getPopup());
        panel = nullptr;
        processor = nullptr;
    }

    void resized() override
    {
        if (panel != nullptr)
            panel->setBounds (20, 270, 170, 50);
    }

    void paint (juce::Graphics& g) override { g.fillAll (Palette::get (Palette::background)); }

    void open()
    {
        // What the first language change does to a panel on screen.
        panel->localeChanged();
        panel->getPopup().localeChanged();
        panel->getGraphsButton().setSelected (true, juce::sendNotificationSync);
        // The popup went to the gallery's window; the picture is of this page, so it comes here,
        // where an editor that is its own top level would have it.
        auto& popup = panel->getPopup();
        if (popup.getParentComponent() != this)
        {
            addAndMakeVisible (popup);
            panel->positionPopup();
        }
        if (lightRows)
        {
            for (const auto* id : { "spectrumButton", "waveformGraphButton", "loudnessWindowButton", "loudnessMeterEnabled" })
                processor->apvts.getParameter (id)->setValueNotifyingHost (1.0f);
            // The windows come to the front; the page stays the picture.
            if (auto* top = getTopLevelComponent())
                top->toFront (false);
        }
    }

    bool lightRows;
    std::unique_ptr<OVELLimiterAudioProcessor> processor = std::make_unique<OVELLimiterAudioProcessor>();
    std::unique_ptr<WindowButtonPanel> panel;
};

const GalleryPageRegistration windowButtonsPage (
    "windowbuttons",
    GalleryPage{ [] (const GalleryOptions& options) -> std::unique_ptr<juce::Component>
                 { return std::make_unique<WindowButtonGalleryPage> (options); },
                 [] (juce::Component& page)
                 {
                     if (auto* p = dynamic_cast<WindowButtonGalleryPage*> (&page))
                         p->open();
                 } });
} // namespace
