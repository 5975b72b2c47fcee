// Gallery page "analyser-window": one of the processor's analyser windows, opened through the
// processor as the editor opens it and fed by running the processor on a test signal at the pace
// of 48 kHz on the message thread. The page shows the window itself (a snapshot of the real
// desktop window, which stays open at the screen's centre for import -window root).
//
//   trueform_gallery analyser-window out.png <vectorscope|polar-sample|polar-level|fft|spectrogram|
//                                            waveform|metering|loudness> [--light] [--lang jp]

#include "GalleryPage.h"
#include "GallerySignals.h"

#include "processor/OVELLimiterAudioProcessor.h"
#include "ui/graphs/FFTWindow.h"
#include "ui/graphs/LoudnessMeterWindow.h"
#include "ui/graphs/MeteringWindow.h"
#include "ui/graphs/PolarLevelWindow.h"
#include "ui/graphs/PolarSampleWindow.h"
#include "ui/graphs/SpectrogramWindow.h"
#include "ui/graphs/VectorscopeWindow.h"
#include "ui/graphs/WaveformWindow.h"
#include "ui/locale/LanguageIndex.h"
#include "ui/locale/LocaleManager.h"

namespace
{
constexpr double windowPageRate = 48000.0;
constexpr int windowPageBlock = 480; // 10 ms

struct AnalyserWindowPage : juce::Component, private juce::Timer
{
    AnalyserWindowPage (const GalleryOptions& options, const juce::String& which)
    {
        setCurrentLanguageIndex (processor.apvts, LocaleManager::getAvailableLanguages().indexOf (options.language));
        processor.setRateAndBufferSizeDetails (windowPageRate, windowPageBlock);
        processor.prepareToPlay (windowPageRate, windowPageBlock);

        const juce::StringArray names{ "vectorscope", "polar-sample", "polar-level", "fft", "spectrogram", "waveform", "metering", "loudness" };
        switch (juce::jmax (0, names.indexOf (which)))
        {
            case 0:
                window = processor.openVectorscopeWindow();
                break;
            case 1:
                window = processor.openPolarSampleWindow();
                break;
            case 2:
                window = processor.openPolarLevelWindow();
                break;
            case 3:
                window = processor.openFFTWindow();
                break;
            case 4:
                window = processor.openSpectrogramWindow();
                break;
            case 5:
                window = processor.openWaveformWindow();
                break;
            case 6:
                window = processor.openMeteringWindow();
                break;
            default:
                window = processor.openLoudnessMeterWindow();
                break;
        }

        // A few seconds of signal before the page shows, so the histories are filled.
        for (int i = 0; i < 300; ++i)
            processOneBlock();
        setSize (window->getWidth(), window->getHeight());
        startTimer (10);
    }

    ~AnalyserWindowPage() override { stopTimer(); }

    void processOneBlock() { playGalleryBlock (processor, signal, windowPageBlock); }

    void timerCallback() override { processOneBlock(); }

    void paint (juce::Graphics& g) override
    {
        if (window != nullptr)
            g.drawImageAt (window->createComponentSnapshot (window->getLocalBounds(), true, 1.0f), 0, 0);
    }

    OVELLimiterAudioProcessor processor;
    GalleryPinkSweepSignal signal{ windowPageRate, 99 };
    juce::Component::SafePointer<OVELWindowing::OVELMeterWindow> window;
};

const GalleryPageRegistration analyserWindowPage (
    "analyser-window",
    [] (const GalleryOptions& options)
    { return std::make_unique<AnalyserWindowPage> (options, options.extra.isEmpty() ? juce::String ("spectrogram") : options.extra[0]); });
} // namespace
