// Gallery page "spectrogram": four spectrogram views fed live with pink noise and a slow
// logarithmic sweep at 48 kHz, with six seconds of history already drawn: the default "True 3D"
// view and the "Classic" view, each at 680 x 500 and at the default 340 x 250. The channel
// buttons follow the page's language.

#include "GalleryPage.h"

#include "processor/ParameterLayout.h"
#include "support/BareProcessor.h"
#include "ui/analysers/SpectrogramComponent.h"
#include "ui/locale/LanguageIndex.h"
#include "ui/locale/LocaleManager.h"
#include "ui/theme/PaletteColours.h"
#include "ui/widgets/DozEzoLookAndFeel.h"

#include <cmath>

namespace
{
constexpr int spectrogramPageWidth = 1400;
constexpr int spectrogramPageHeight = 790;
constexpr double spectrogramPageRate = 48000.0;
constexpr int spectrogramPageTickMs = 16;

// Pink noise (a sum of first-order filters over white noise) and a sine sweeping 40 Hz to 12 kHz
// and back every 16 seconds.
struct SpectrogramPageSignal
{
    juce::Random random{ 1234 };
    double b0 = 0, b1 = 0, b2 = 0, b3 = 0, b4 = 0, b5 = 0, b6 = 0;
    double phase = 0;
    long long n = 0;

    std::pair<float, float> next()
    {
        const auto white = random.nextDouble() * 2.0 - 1.0;
        b0 = 0.99886 * b0 + white * 0.0555179;
        b1 = 0.99332 * b1 + white * 0.0750759;
        b2 = 0.96900 * b2 + white * 0.1538520;
        b3 = 0.86650 * b3 + white * 0.3104856;
        b4 = 0.55000 * b4 + white * 0.5329522;
        b5 = -0.7616 * b5 - white * 0.0168980;
        const auto pink = (b0 + b1 + b2 + b3 + b4 + b5 + b6 + white * 0.5362) * 0.05;
        b6 = white * 0.115926;

        const auto t = std::fmod ((double) n++ / spectrogramPageRate, 16.0);
        const auto sweep = t < 8.0 ? t / 8.0 : (16.0 - t) / 8.0;
        const auto frequency = 40.0 * std::pow (300.0, sweep);
        phase = std::fmod (phase + 2.0 * juce::MathConstants<double>::pi * frequency / spectrogramPageRate, 2.0 * juce::MathConstants<double>::pi);
        const auto tone = 0.25 * std::sin (phase);
        return { (float) (pink + tone), (float) (0.8 * pink + 0.5 * tone) };
    }
};

struct SpectrogramPageTree
{
    BareProcessor processor;
    juce::AudioProcessorValueTreeState state{ processor, nullptr, "Parameters", ParameterLayout::createMainLayout() };
};

struct SpectrogramPage : juce::Component, private juce::Timer
{
    explicit SpectrogramPage (const GalleryOptions& options)
    {
        setLookAndFeel (&lookAndFeel);
        const auto language = LocaleManager::getAvailableLanguages().indexOf (options.language);
        for (auto* tree : { &trueTree, &classicTree })
            setCurrentLanguageIndex (tree->state, language);
        auto* projection = classicTree.state.getParameter ("spectrogram_projection");
        projection->setValueNotifyingHost (projection->convertTo0to1 (0.0f));

        for (size_t i = 0; i < views.size(); ++i)
        {
            views[i] = std::make_unique<SpectrogramComponent>();
            views[i]->attachToParameters (i % 2 == 0 ? trueTree.state : classicTree.state);
            views[i]->setSampleRate (spectrogramPageRate);
            addAndMakeVisible (*views[i]);
        }

        // Six seconds of history before the page shows.
        feed ((int) (6.0 * spectrogramPageRate));
        setSize (spectrogramPageWidth, spectrogramPageHeight);
        startTimer (spectrogramPageTickMs);
    }

    ~SpectrogramPage() override
    {
        stopTimer();
        setLookAndFeel (nullptr);
    }

    void feed (int pairs)
    {
        for (int i = 0; i < pairs; ++i)
        {
            const auto [left, right] = signal.next();
            for (auto& view : views)
                view->pushSample (left, right);
        }
    }

    void timerCallback() override { feed ((int) (spectrogramPageRate * spectrogramPageTickMs / 1000.0)); }

    void paint (juce::Graphics& g) override { g.fillAll (Palette::get (Palette::background)); }

    void resized() override
    {
        views[0]->setBounds (10, 10, 680, 500);
        views[1]->setBounds (710, 10, 680, 500);
        views[2]->setBounds (10, 530, 340, 250);
        views[3]->setBounds (710, 530, 340, 250);
    }

    DozEzoLookAndFeel lookAndFeel;
    SpectrogramPageTree trueTree, classicTree;
    SpectrogramPageSignal signal;
    std::array<std::unique_ptr<SpectrogramComponent>, 4> views;
};

const GalleryPageRegistration spectrogramPage ("spectrogram", [] (const GalleryOptions& options) -> std::unique_ptr<juce::Component>
                                               { return std::make_unique<SpectrogramPage> (options); });
} // namespace
