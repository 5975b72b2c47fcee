// Gallery page "eq-graph-host": the EQ panel's analyser host six times at 615 x 255, each showing
// one of its tabs (vectorscope, polar sample, polar level, FFT, spectrogram, loudness), all on one
// processor that an audio thread of the page runs at the pace of 48 kHz on pink noise and a sweep,
// so the hosts drain the rings while they fill, as in the plug-in. Loudness metering is on.
//
//   trueform_gallery eq-graph-host out.png [row] [expanded] [--light] [--lang jp] [--settle-ms 3000]
//
// "row" puts the tabs in a header row instead of the column; "expanded" turns every arrow on.

#include "GalleryPage.h"
#include "GallerySignals.h"

#include "processor/OVELLimiterAudioProcessor.h"
#include "ui/locale/LanguageIndex.h"
#include "ui/locale/LocaleManager.h"
#include "ui/posteq/PostDSPEQGraphHost.h"
#include "ui/theme/PaletteColours.h"

#include <array>
#include <atomic>
#include <thread>

namespace
{
constexpr double graphHostPageRate = 48000.0;
constexpr int graphHostPageBlock = 480; // 10 ms
constexpr int graphHostPageCellWidth = 615;
constexpr int graphHostPageCellHeight = 255;
constexpr int graphHostPageGap = 16;

struct GraphHostPage : juce::Component
{
    explicit GraphHostPage (const GalleryOptions& options)
    {
        setCurrentLanguageIndex (processor.apvts, LocaleManager::getAvailableLanguages().indexOf (options.language));
        processor.setRateAndBufferSizeDetails (graphHostPageRate, graphHostPageBlock);
        processor.prepareToPlay (graphHostPageRate, graphHostPageBlock);
        if (auto* metering = processor.apvts.getParameter (PostDSPEQGraphHost::loudnessParameterId))
            metering->setValueNotifyingHost (1.0f);

        // As a restored plug-in state would carry it: every host opens with its arrow on.
        if (options.extra.contains ("expanded"))
            processor.apvts.state.setProperty (PostDSPEQGraphHost::expandedStateId, true, nullptr);

        const auto layout = options.extra.contains ("row") ? PostDSPEQGraphHost::ButtonLayout::row : PostDSPEQGraphHost::ButtonLayout::column;
        for (size_t tab = 0; tab < hosts.size(); ++tab)
        {
            hosts[tab] = std::make_unique<PostDSPEQGraphHost> (processor.apvts, processor, layout);
            addAndMakeVisible (*hosts[tab]);
            hosts[tab]->toggleGraph ((PostDSPEQGraphHost::GraphTab) tab);
        }

        setSize (2 * graphHostPageCellWidth + 3 * graphHostPageGap, 3 * graphHostPageCellHeight + 4 * graphHostPageGap);

        audio = std::thread ([this]
                             {
                                 juce::AudioBuffer<float> buffer (2, graphHostPageBlock);
                                 juce::MidiBuffer midi;
                                 GalleryPinkSweepSignal signal (graphHostPageRate);
                                 while (!stopAudio.load())
                                 {
                                     for (int i = 0; i < graphHostPageBlock; ++i)
                                     {
                                         const auto [left, right] = signal.next();
                                         buffer.setSample (0, i, left);
                                         buffer.setSample (1, i, right);
                                     }
                                     processor.processBlock (buffer, midi);
                                     std::this_thread::sleep_for (std::chrono::milliseconds (10));
                                 } });
    }

    ~GraphHostPage() override
    {
        stopAudio = true;
        if (audio.joinable())
            audio.join();
        for (auto& host : hosts)
            host.reset();
        processor.releaseResources();
    }

    void paint (juce::Graphics& g) override { g.fillAll (Palette::get (Palette::background)); }

    void resized() override
    {
        for (size_t tab = 0; tab < hosts.size(); ++tab)
        {
            const auto column = (int) tab % 2, row = (int) tab / 2;
            hosts[tab]->setBounds (graphHostPageGap + column * (graphHostPageCellWidth + graphHostPageGap),
                                   graphHostPageGap + row * (graphHostPageCellHeight + graphHostPageGap),
                                   graphHostPageCellWidth,
                                   graphHostPageCellHeight);
        }
    }

    OVELLimiterAudioProcessor processor;
    std::array<std::unique_ptr<PostDSPEQGraphHost>, PostDSPEQGraphHost::numTabs> hosts;
    std::atomic<bool> stopAudio{ false };
    std::thread audio;
};

const GalleryPageRegistration graphHostPage ("eq-graph-host", [] (const GalleryOptions& options)
                                             { return std::make_unique<GraphHostPage> (options); });
} // namespace
