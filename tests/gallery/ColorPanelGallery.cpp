// The colour panel on its own, painting its own body.
//
//   trueform_gallery colorpanel [compact|picker|menu]
//
// Plain: 480 x 896 in the normal layout. compact: 420 x 600 in the compact layout, scrolled to its
// circles and buttons. picker: the picker box opened from the primary accent's swatch. menu: an
// occupied user slot's menu opened below its circle (take the picture with --hold-ms and
// import -window root). The panel in the editor's drawer, with the host-drawn cards, is the
// drawers page's "colour" view.
// Set TRUEFORM_EQ_DATA_ROOT to a temporary folder: the panel reads and writes the theme file.

#include "GalleryPage.h"

#include "support/BareProcessor.h"
#include "ui/theme/BackgroundStyleFactory.h"
#include "ui/theme/ColorPanel.h"
#include "ui/theme/ColorPanelRows.h"

namespace
{
struct ColorPanelGalleryPage : juce::Component, juce::Timer
{
    explicit ColorPanelGalleryPage (const GalleryOptions& options)
        : mode (options.extra.isEmpty() ? juce::String() : options.extra[0])
    {
        panel = std::make_unique<ColorPanel> (parameters);
        panel->compactLayout = mode == "compact";
        addAndMakeVisible (*panel);
        if (mode == "compact")
            setSize (420, 600);
        else
            setSize (480, 896);
        startTimer (100);
    }

    static juce::AudioProcessorValueTreeState::ParameterLayout layout()
    {
        juce::StringArray choices;
        for (int i = 0; i < BackgroundStyles::count; ++i)
            choices.add (BackgroundStyles::info (i).choiceText);
        juce::AudioProcessorValueTreeState::ParameterLayout l;
        l.add (std::make_unique<juce::AudioParameterChoice> (juce::ParameterID { "backgroundStyle", 1 }, "Background Style", choices, 25));
        return l;
    }

    void timerCallback() override
    {
        stopTimer();
        if (mode == "compact")
            panel->getViewport().setViewPosition (0, panel->getScrollContent().getHeight() - panel->getViewport().getHeight());
        else if (mode == "picker")
            panel->getColourRow (2).swatch.triggerClick();
        else if (mode == "menu")
        {
            panel->handleUserSlotMenuResult (1, 2);
            panel->handleUserSlotClicked (1);
        }
    }

    void resized() override { panel->setBounds (getLocalBounds()); }

    juce::String mode;
    BareProcessor processor;
    juce::AudioProcessorValueTreeState parameters { processor, nullptr, "Parameters", layout() };
    std::unique_ptr<ColorPanel> panel;
};

const GalleryPageRegistration colorPanelGalleryPage ("colorpanel", [] (const GalleryOptions& options) -> std::unique_ptr<juce::Component>
                                                     { return std::make_unique<ColorPanelGalleryPage> (options); });
} // namespace
