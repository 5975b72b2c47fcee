// Gallery page "waveform": two waveform containers on one processor's waveform ring, fed by a
// writer thread at 48 kHz as the audio thread does (a gated sine whose bursts change level, with
// some gain reduction while a burst sounds), after nine seconds written at once. The upper view
// is live with all three traces and the mouse over it (its transport bar shown); the lower one
// reads with the other cursor, is paused and scrolled back (with the extra argument
// "hover-paused" the mouse rests over it instead, showing its bar with the play icon). The IN /
// OUT texts follow the page's language.

#include "GalleryPage.h"

#include "processor/OVELLimiterAudioProcessor.h"
#include "ui/analysers/SharedWaveformContainer.h"
#include "ui/locale/LanguageIndex.h"
#include "ui/locale/LocaleManager.h"
#include "ui/theme/PaletteColours.h"
#include "ui/widgets/DozEzoLookAndFeel.h"

#include <atomic>
#include <cmath>
#include <thread>

namespace
{
constexpr double waveformPageRate = 48000.0;
constexpr int waveformPageWidth = 820;
constexpr int waveformPageViewHeight = 400;

// Bursts of 0.6 s every second, their level stepping through a few values; 0.05 between them.
struct WaveformPageSignal
{
    std::uint64_t n = 0;

    void writeUntil (WaveformRing& ring, std::uint64_t end)
    {
        static constexpr float levels[] = { 0.9f, 0.45f, 0.7f, 0.3f, 1.0f, 0.55f };
        for (; n < end; ++n)
        {
            const auto second = n / 48000;
            const auto inBurst = n % 48000 < 28800;
            const auto amplitude = inBurst ? levels[second % 6] : 0.05f;
            const auto s = amplitude * (float) std::sin (2.0 * juce::MathConstants<double>::pi * 220.0 * (double) n / waveformPageRate);
            const auto gain = inBurst && amplitude > 0.5f ? 0.5f / amplitude : 1.0f;
            ring.write (s, s, s * gain, s * gain, gain, gain, n);
        }
    }
};

struct WaveformPage : juce::Component
{
    explicit WaveformPage (const GalleryOptions& options)
        : hoverPaused (options.extra.contains ("hover-paused"))
    {
        setLookAndFeel (&lookAndFeel);
        setCurrentLanguageIndex (processor->apvts, LocaleManager::getAvailableLanguages().indexOf (options.language));
        auto* input = processor->apvts.getParameter ("waveformInputRaw");
        input->setValueNotifyingHost (1.0f);

        live = std::make_unique<SharedWaveformContainer> (processor->apvts, *processor, false, 1);
        paused = std::make_unique<SharedWaveformContainer> (processor->apvts, *processor, false, 2);
        addAndMakeVisible (*live);
        addAndMakeVisible (*paused);
        setSize (waveformPageWidth, 2 * waveformPageViewHeight + 30);
        for (auto* c : { live.get(), paused.get() })
            c->waveformComponent.setSampleRate (waveformPageRate);

        // Nine seconds of history, read in ring-sized portions.
        while (signal.n < (std::uint64_t) (9.0 * waveformPageRate))
        {
            signal.writeUntil (processor->waveformRing, signal.n + 65536);
            for (auto* c : { live.get(), paused.get() })
                while (processor->waveformRing.available (c->waveformComponent.getCursor()) > 0)
                    c->waveformComponent.readWaveformRing();
        }

        auto& back = paused->waveformComponent;
        back.timerCallback(); // takes the scroll room
        for (int i = 0; i < 8; ++i)
            back.stepBack();

        startedAt = juce::Time::getMillisecondCounterHiRes();
        writer = std::thread ([this]
                              {
            const auto first = signal.n;
            while (running.load())
            {
                const auto elapsed = juce::Time::getMillisecondCounterHiRes() - startedAt;
                signal.writeUntil (processor->waveformRing, first + (std::uint64_t) (elapsed * waveformPageRate / 1000.0));
                std::this_thread::sleep_for (std::chrono::milliseconds (2));
            } });
    }

    ~WaveformPage() override
    {
        running = false;
        writer.join();
        live.reset();
        paused.reset();
        setLookAndFeel (nullptr);
    }

    void paint (juce::Graphics& g) override { g.fillAll (Palette::get (Palette::background)); }

    void resized() override
    {
        live->setBounds (10, 10, waveformPageWidth - 20, waveformPageViewHeight);
        paused->setBounds (10, 20 + waveformPageViewHeight, waveformPageWidth - 20, waveformPageViewHeight);
    }

    const bool hoverPaused;
    DozEzoLookAndFeel lookAndFeel;
    std::unique_ptr<OVELLimiterAudioProcessor> processor = std::make_unique<OVELLimiterAudioProcessor>();
    WaveformPageSignal signal;
    std::unique_ptr<SharedWaveformContainer> live, paused;
    double startedAt = 0.0;
    std::atomic<bool> running{ true };
    std::thread writer;
};

const GalleryPageRegistration waveformPage ("waveform", GalleryPage{ [] (const GalleryOptions& options) -> std::unique_ptr<juce::Component>
                                                                     { return std::make_unique<WaveformPage> (options); },
                                                                     [] (juce::Component& page)
                                                                     {
                                                                         // The mouse rests over the live view, so its bar stays shown.
                                                                         if (auto* p = dynamic_cast<WaveformPage*> (&page))
                                                                             juce::Desktop::setMousePosition (p->live->getScreenBounds().getCentre());
                                                                     } });
} // namespace
