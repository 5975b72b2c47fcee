// Gallery page "eq-panel": the whole EQ panel at 1000 x 700 over a running processor, with a
// correction curve whose ears differ, its designed response and the FFT tab of the analyser host
// fed by an audio thread at the pace of 48 kHz.
//
//   trueform_gallery eq-panel out.png [sos] [expanded] [--light] [--lang jp] [--settle-ms 3000]

#include "GalleryPage.h"
#include "GallerySignals.h"

#include "dsp/posteq/PostDSPEQProcessor.h"
#include "processor/OVELLimiterAudioProcessor.h"
#include "ui/locale/LanguageIndex.h"
#include "ui/locale/LocaleManager.h"
#include "ui/posteq/PostDSPEQGraphHost.h"
#include "ui/posteq/PostDSPEQPanel.h"
#include "ui/theme/PaletteColours.h"

#include <atomic>
#include <cmath>
#include <thread>

namespace
{
// Shows the EQ panel over a real processor that a background thread keeps fed with generated
// stereo audio. The constructor prepares the processor, stores a correction curve computed by
// formula, builds the panel and starts the thread last, so the thread finds all it uses in place.
// Thread and page share the processor and the stop flag. The destructor raises that flag and joins
// the thread before it takes anything down.
constexpr double eqPanelPageRate = 48000.0;
// 480 frames at 48 kHz last 10 ms, which matches the sleep in the audio loop, so change the two
// together. Processing time adds to the sleep, so the feed runs slightly slower than real time.
constexpr int eqPanelPageBlock = 480;

struct EqPanelPage : juce::Component
{
    explicit EqPanelPage (const GalleryOptions& options)
    {
        setCurrentLanguageIndex (processor.apvts, LocaleManager::getAvailableLanguages().indexOf (options.language));
        processor.setRateAndBufferSizeDetails (eqPanelPageRate, eqPanelPageBlock);
        processor.prepareToPlay (eqPanelPageRate, eqPanelPageBlock);
        if (options.extra.contains ("expanded"))
            processor.apvts.state.setProperty (PostDSPEQGraphHost::expandedStateId, true, nullptr);
        if (options.extra.contains ("sos"))
            if (auto* sos = processor.eqTree->getParameter (PostDSPEQPanel::useSosParameterId))
                sos->setValueNotifyingHost (1.0f);

        // A headphone correction: a bass shelf, a presence dip and a treble lift, the right ear
        // a little different.
        std::vector<float> frequencies, left, right;
        // Steps by a constant ratio, which spaces the points evenly in octaves: 90 points, the
        // last near 18.9 kHz.
        for (double f = 20.0; f <= 20000.0; f *= 1.08)
        {
            const auto octaves = std::log2 (f / 1000.0);
            const auto shelf = 5.0 / (1.0 + std::pow (f / 110.0, 2.0));
            // A Gaussian over octaves, deepest at 1.6 octaves above 1 kHz: -4 dB at about 3.03
            // kHz.
            const auto dip = -4.0 * std::exp (-std::pow ((octaves - 1.6) / 0.35, 2.0));
            const auto lift = 3.0 / (1.0 + std::pow (9000.0 / f, 3.0));
            frequencies.push_back ((float) f);
            left.push_back ((float) (shelf + dip + lift));
            // Right minus left is -0.2 * dip - 0.8 dB: zero at the centre of the dip, where 0.8 -
            // 0.8 cancel, and -0.8 dB far away from it.
            right.push_back ((float) (shelf + 0.8 * dip + lift - 0.8));
        }
        processor.eqStage->storeCorrectionCurve (frequencies, left, right, "Studio headphones (AutoEQ)");

        panel = std::make_unique<PostDSPEQPanel> (*processor.eqTree, *processor.eqStage, processor);
        addAndMakeVisible (*panel);
        panel->getGraphHost()->toggleGraph (PostDSPEQGraphHost::fftTab);
        setSize (1000, 700);

        audio = std::thread ([this]
                             {
                                 juce::AudioBuffer<float> buffer (2, eqPanelPageBlock);
                                 juce::MidiBuffer midi;
                                 GalleryPinkSweepSignal signal (eqPanelPageRate);
                                 while (!stopAudio.load())
                                 {
                                     for (int i = 0; i < eqPanelPageBlock; ++i)
                                     {
                                         const auto [l, r] = signal.next();
                                         buffer.setSample (0, i, l);
                                         buffer.setSample (1, i, r);
                                     }
                                     processor.processBlock (buffer, midi);
                                     std::this_thread::sleep_for (std::chrono::milliseconds (10));
                                 } });
    }

    ~EqPanelPage() override
    {
        // Stop and join come first: processBlock must not overlap releaseResources, and destroying
        // a thread that is still joinable terminates the program.
        stopAudio = true;
        if (audio.joinable())
            audio.join();
        panel.reset();
        processor.releaseResources();
    }

    void paint (juce::Graphics& g) override { g.fillAll (Palette::get (Palette::background)); }
    void resized() override { panel->setBounds (getLocalBounds()); }

    // Declared ahead of the panel, which is built on references into it, so it is destroyed after
    // the panel.
    OVELLimiterAudioProcessor processor;
    std::unique_ptr<PostDSPEQPanel> panel;
    std::atomic<bool> stopAudio{ false };
    std::thread audio;
};

const GalleryPageRegistration eqPanelPage ("eq-panel", [] (const GalleryOptions& options)
                                           { return std::make_unique<EqPanelPage> (options); });
} // namespace
