// Gallery page "filtergraph": the EQ panel's curve plot with a correction curve whose channels
// differ by a few dB. Top: the full-width graph on TARGET; bottom left: the graph in the 360-px
// control column, on FILTER with the range locked and the warp bent; bottom right: the right
// channel switched off and the pointer over the axis strip.

#include "GalleryPage.h"

#include "support/BareProcessor.h"
#include "ui/posteq/FilterGraphPanel.h"
#include "ui/posteq/FilterGraphSampleCurves.h"
#include "ui/theme/PaletteColours.h"
#include "ui/widgets/DozEzoLookAndFeel.h"

namespace
{
constexpr int filterGraphPageWidth = 1040;
constexpr int filterGraphPageHeight = 640;

struct FilterGraphPage : juce::Component
{
    FilterGraphPage()
    {
        setLookAndFeel (&lookAndFeel);
        const auto target = FilterGraphSamples::correctionCurves();
        const auto filter = FilterGraphSamples::correctionCurves (1.0f);

        for (auto* graph : { &wide, &column, &oneChannel })
        {
            graph->setHeaderControlsVisible (true);
            graph->enablePreviewDataTypeChoice();
            graph->useAutomaticHeaderLayout();
            graph->setChannelVisibility (true, true);
            addAndMakeVisible (*graph);
            graph->setCurveSeries ((int) GraphDataType::Target, target.frequencies, target.left, target.right, "curve");
            graph->setCurveSeries ((int) GraphDataType::Filter, filter.frequencies, filter.left, filter.right, "response");
        }

        setSize (filterGraphPageWidth, filterGraphPageHeight);

        column.setDataType (GraphDataType::Filter);
        column.getGrid().lockButton.lockToggle.setToggleState (true, juce::sendNotificationSync);
        column.getGrid().warpSlider.setValue (-0.5, juce::sendNotificationSync);
        oneChannel.setChannelVisibility (true, false);
    }

    ~FilterGraphPage() override { setLookAndFeel (nullptr); }

    void paint (juce::Graphics& g) override { g.fillAll (Palette::get (Palette::background)); }

    void resized() override
    {
        wide.setBounds (20, 20, 1000, 300);
        column.setBounds (20, 340, 360, 280);
        oneChannel.setBounds (400, 340, 620, 280);
    }

    DozEzoLookAndFeel lookAndFeel;
    BareProcessor processor;
    juce::AudioProcessorValueTreeState parameters{ processor, nullptr, "Parameters", juce::AudioProcessorValueTreeState::ParameterLayout{} };
    FilterGraphPanel wide{ parameters }, column{ parameters }, oneChannel{ parameters };
};

const GalleryPageRegistration filterGraphPage ("filtergraph",
                                               GalleryPage{ [] (const GalleryOptions&)
                                                            { return std::make_unique<FilterGraphPage>(); },
                                                            [] (juce::Component& page)
                                                            {
                                                                // Hover the strip of the last graph, as a user about to drag it.
                                                                auto& graph = static_cast<FilterGraphPage&> (page).oneChannel;
                                                                auto& grid = graph.getGrid();
                                                                grid.mouseMove (juce::MouseEvent (juce::Desktop::getInstance().getMainMouseSource(), { 20.0f, 120.0f }, {}, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, &grid, &grid, juce::Time::getCurrentTime(), { 20.0f, 120.0f }, juce::Time::getCurrentTime(), 0, false));
                                                            } });
} // namespace
