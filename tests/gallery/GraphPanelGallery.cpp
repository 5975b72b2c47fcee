// Gallery page "graph-panel": the main graph panel with three tiles and its arrangement picker,
// fed by running the processor on a test signal at the pace of 48 kHz on the message thread.
//
//   trueform_gallery graph-panel out.png [full|inspector|drag|empty] [--light] [--lang jp]
//
// "inspector" shows the inspector card with two tiles, "drag" a frame of a tile drag with its drop
// marker, "empty" the panel before any graph is chosen.

#include "GalleryPage.h"
#include "GallerySignals.h"

#include "processor/OVELLimiterAudioProcessor.h"
#include "support/ScopedDataRoot.h"
#include "ui/graphs/GraphDetailsPanel.h"
#include "ui/graphs/GraphPanel.h"
#include "ui/graphs/GraphTile.h"
#include "ui/locale/LanguageIndex.h"
#include "ui/locale/LocaleManager.h"
#include "ui/theme/DynamicBackgroundContainer.h"

namespace
{
constexpr double graphPageRate = 48000.0;
constexpr int graphPageBlock = 480; // 10 ms

struct GraphPanelPage : juce::Component, private juce::Timer
{
    GraphPanelPage (const GalleryOptions& options, const juce::String& which)
    {
        setCurrentLanguageIndex (processor.apvts, LocaleManager::getAvailableLanguages().indexOf (options.language));
        processor.setRateAndBufferSizeDetails (graphPageRate, graphPageBlock);
        processor.prepareToPlay (graphPageRate, graphPageBlock);
        processor.apvts.getParameter ("nav1_button")->setValueNotifyingHost (1.0f);
        processor.apvts.getParameter ("graph_inspector_active")->setValueNotifyingHost (1.0f);

        background = std::make_unique<DynamicBackgroundContainer> (processor.apvts, true);
        addAndMakeVisible (*background);

        if (which == "inspector")
        {
            inspector = std::make_unique<GraphDetailsPanel> (processor.apvts, processor);
            addAndMakeVisible (*inspector);
            setSize (440, 760);
            for (const auto kind : { GraphKind::vectorscope, GraphKind::spectrum })
                inspector->getGraphPanel().addGraph ((int) kind);
        }
        else
        {
            panel = std::make_unique<GraphPanel> (processor.apvts, processor, "nav1_button", 0);
            addAndMakeVisible (*panel);
            setSize (1100, 720);
            if (which != "empty")
                for (const auto kind : { GraphKind::spectrogram, GraphKind::spectrum, GraphKind::vectorscope })
                    panel->addGraph ((int) kind);
            if (which == "drag" && panel->getNumTiles() > 1)
                showDragFrame();
        }

        for (int i = 0; i < 300; ++i)
            processOneBlock();
        startTimer (10);
    }

    ~GraphPanelPage() override { stopTimer(); }

    void resized() override
    {
        background->setBounds (getLocalBounds());
        if (panel != nullptr)
            panel->setBounds (getLocalBounds().reduced (10));
        if (inspector != nullptr)
            inspector->setBounds (getLocalBounds().reduced (10));
    }

    /** The spectrum's title dragged over the upper half of the spectrogram's tile. */
    void showDragFrame()
    {
        const auto kind = (int) GraphKind::spectrum;
        const auto target = panel->getTile (0)->getBounds();
        panel->beginGraphDrag (kind);
        panel->updateGraphDrag (kind, { target.getX() + 60, target.getY() + 20 });
    }

    void processOneBlock() { playGalleryBlock (processor, signal, graphPageBlock); }

    void timerCallback() override { processOneBlock(); }

    ScopedDataRoot dataRoot; // the page stores its layouts in a throw-away folder
    OVELLimiterAudioProcessor processor;
    GalleryPinkSweepSignal signal{ graphPageRate, 77 };
    std::unique_ptr<DynamicBackgroundContainer> background;
    std::unique_ptr<GraphPanel> panel;
    std::unique_ptr<GraphDetailsPanel> inspector;
};

const GalleryPageRegistration graphPanelPage (
    "graph-panel",
    [] (const GalleryOptions& options)
    { return std::make_unique<GraphPanelPage> (options, options.extra.isEmpty() ? juce::String ("full") : options.extra[0]); });
} // namespace
