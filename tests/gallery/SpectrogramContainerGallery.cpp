// Gallery page "spectrogram-container": four spectrogram containers fed the way their hosts feed
// them. A writer thread plays the audio side, filling the processor's spectrum ring with pink noise
// and a slow sweep at the pace of 48 kHz; a timer on the message thread drains the ring into each
// container (one reader kind each). Top row at 680 x 500: the pointer rests over the left one, so
// its view controls have faded in, and the right one has its settings overlay open. Bottom row at
// the hosts' usual 340 x 250: the overlay open, and the bare view (too small for view controls).

#include "GalleryPage.h"
#include "GallerySignals.h"

#include "processor/OVELLimiterAudioProcessor.h"
#include "ui/analysers/SharedSpectrogramContainer.h"
#include "ui/locale/LanguageIndex.h"
#include "ui/locale/LocaleManager.h"
#include "ui/theme/PaletteColours.h"
#include "ui/widgets/DozEzoLookAndFeel.h"

#include <array>
#include <atomic>
#include <chrono>
#include <cmath>
#include <thread>

namespace
{
constexpr int containerPageWidth = 1400;
constexpr int containerPageHeight = 790;
constexpr double containerPageRate = 48000.0;
constexpr int containerPageBlock = 480; // 10 ms

// Where the page wants the pointer to rest: a real pointer under Xvfb is not reliably over a
// window the moment it appears.
struct HoveredGalleryContainer : SharedSpectrogramContainer
{
    HoveredGalleryContainer (juce::AudioProcessorValueTreeState& tree, bool hovered)
        : SharedSpectrogramContainer (tree, false)
        , pointerRests (hovered)
    {
    }
    bool isPointerOver() const override { return pointerRests || SharedSpectrogramContainer::isPointerOver(); }
    const bool pointerRests;
};

struct SpectrogramContainerPage : juce::Component, private juce::Timer
{
    explicit SpectrogramContainerPage (const GalleryOptions& options)
    {
        setLookAndFeel (&lookAndFeel);
        setCurrentLanguageIndex (processor.apvts, LocaleManager::getAvailableLanguages().indexOf (options.language));

        for (size_t i = 0; i < cells.size(); ++i)
        {
            cells[i] = std::make_unique<HoveredGalleryContainer> (processor.apvts, i == 0);
            addAndMakeVisible (*cells[i]);
            cells[i]->spectrogram.setActive (true);
            cells[i]->spectrogram.setSampleRate (containerPageRate);
        }

        // Six seconds of history before the page shows, straight into the views.
        GalleryPinkSweepSignal history{ containerPageRate, 4321 };
        for (int i = 0; i < (int) (6.0 * containerPageRate); ++i)
        {
            const auto [left, right] = history.next();
            for (auto& cell : cells)
                cell->spectrogram.pushSample (left, right);
        }
        for (int kind = 0; kind < processor.spectrumRing.getNumReaders(); ++kind)
            processor.spectrumRing.skipToLatest (kind);

        writer = std::thread ([this]
                              { writeAudio(); });
        setSize (containerPageWidth, containerPageHeight);
        startTimer (16);
    }

    ~SpectrogramContainerPage() override
    {
        stopTimer();
        writing = false;
        writer.join();
        setLookAndFeel (nullptr);
    }

    // The audio side: one block of pairs every 10 ms, never waiting for a reader.
    void writeAudio()
    {
        GalleryPinkSweepSignal signal{ containerPageRate, 4321 };
        auto next = std::chrono::steady_clock::now();
        while (writing.load())
        {
            for (int i = 0; i < containerPageBlock; ++i)
            {
                const auto [left, right] = signal.next();
                processor.spectrumRing.write (left, right);
            }
            next += std::chrono::milliseconds (10);
            std::this_thread::sleep_until (next);
        }
    }

    // A host's feed tick: active, rate, drain.
    void timerCallback() override
    {
        for (size_t i = 0; i < cells.size(); ++i)
        {
            cells[i]->spectrogram.setActive (true);
            cells[i]->spectrogram.setSampleRate (containerPageRate);
            cells[i]->drainSampleRing (processor.spectrumRing, (int) i);
        }
    }

    void paint (juce::Graphics& g) override { g.fillAll (Palette::get (Palette::background)); }

    void resized() override
    {
        cells[0]->setBounds (10, 10, 680, 500);
        cells[1]->setBounds (710, 10, 680, 500);
        cells[2]->setBounds (10, 530, 340, 250);
        cells[3]->setBounds (710, 530, 340, 250);
    }

    DozEzoLookAndFeel lookAndFeel;
    OVELLimiterAudioProcessor processor;
    std::array<std::unique_ptr<HoveredGalleryContainer>, 4> cells;
    std::atomic<bool> writing{ true };
    std::thread writer;
};

const GalleryPageRegistration spectrogramContainerPage (
    "spectrogram-container",
    GalleryPage{ [] (const GalleryOptions& options)
                 { return std::make_unique<SpectrogramContainerPage> (options); },
                 [] (juce::Component& content)
                 {
                     auto& page = dynamic_cast<SpectrogramContainerPage&> (content);
                     page.cells[1]->setSettingsOpen (true);
                     page.cells[2]->setSettingsOpen (true);
                 } });
} // namespace
