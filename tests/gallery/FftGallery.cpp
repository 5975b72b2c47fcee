// Gallery page "fft": three spectrum containers fed live with pink noise and a 1 kHz tone at
// 48 kHz: one at 680 x 500 with all five channels on, one at the default 340 x 250 and one at
// 340 x 250 with its settings overlay open. The channel buttons follow the page's language.

#include "GalleryPage.h"

#include "processor/ParameterLayout.h"
#include "support/BareProcessor.h"
#include "ui/analysers/SharedFftContainer.h"
#include "ui/locale/LanguageIndex.h"
#include "ui/locale/LocaleManager.h"
#include "ui/theme/PaletteColours.h"
#include "ui/widgets/DozEzoLookAndFeel.h"

#include <cmath>

namespace
{
// Feeds one generated stereo signal to three spectrum views so that they can be compared side by
// side. The constructor sets the parameters, builds the views, pushes two seconds of signal
// through them at once and then starts a timer that keeps topping them up. Generation, feeding and
// painting share the message thread, so the signal state needs no lock.
constexpr double fftPageRate = 48000.0;
constexpr int fftPageTickMs = 16;

// Pink noise (first-order filters over white noise) under a 1 kHz tone, a little wider on the left.
struct FftPageSignal
{
    juce::Random random{ 4321 };
    // Filter memories carried from one sample to the next, so next() must run exactly once per
    // stereo pair.
    double b0 = 0, b1 = 0, b2 = 0, b3 = 0, b4 = 0, b5 = 0, b6 = 0;
    double phase = 0;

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
        // Stored after the sum, so this term adds the white noise of the previous sample, a
        // one-sample delay.
        b6 = white * 0.115926;
        // A 1 kHz cycle takes 48 samples at 48 kHz; fmod keeps the phase below one turn so it does
        // not grow and lose precision.
        phase = std::fmod (phase + 2.0 * juce::MathConstants<double>::pi * 1000.0 / fftPageRate, 2.0 * juce::MathConstants<double>::pi);
        const auto tone = 0.3 * std::sin (phase);
        return { (float) (pink + tone), (float) (0.7 * pink + 0.6 * tone) };
    }
};

struct FftPageTree
{
    // Must precede the state, which takes a reference to it on construction.
    BareProcessor processor;
    juce::AudioProcessorValueTreeState state{ processor, nullptr, "Parameters", ParameterLayout::createMainLayout() };
};

struct FftPage : juce::Component, private juce::Timer
{
    explicit FftPage (const GalleryOptions& options)
    {
        setLookAndFeel (&lookAndFeel);
        const auto language = LocaleManager::getAvailableLanguages().indexOf (options.language);
        for (auto* tree : { &allTree, &defaultTree })
            setCurrentLanguageIndex (tree->state, language);
        // Only the first tree is changed; the two smaller views share the other one and keep its
        // defaults for these buttons.
        for (const auto* id : { "stereoButton", "leftButton", "rightButton" })
            allTree.state.getParameter (id)->setValueNotifyingHost (1.0f);

        containers[0] = std::make_unique<SharedFftContainer> (allTree.state, false);
        containers[1] = std::make_unique<SharedFftContainer> (defaultTree.state, false);
        containers[2] = std::make_unique<SharedFftContainer> (defaultTree.state, false);
        for (auto& c : containers)
        {
            c->getFftComponent().setSampleRate (fftPageRate);
            addAndMakeVisible (*c);
        }
        // 96000 pairs up front, so the views have signal before the first timer tick.
        feed ((int) (2.0 * fftPageRate));
        setSize (1060, 520);
        containers[2]->setSettingsOpen (true);
        startTimer (fftPageTickMs);
    }

    ~FftPage() override
    {
        stopTimer();
        // JUCE requires a look-and-feel to be detached before it is destroyed, and the member goes
        // before the Component base does.
        setLookAndFeel (nullptr);
    }

    void feed (int pairs)
    {
        for (auto& c : containers)
            c->getFftComponent().setActive (true);
        for (int i = 0; i < pairs; ++i)
        {
            // Drawn once per step and handed to each view, so all three get identical samples.
            const auto [left, right] = signal.next();
            for (auto& c : containers)
                c->getFftComponent().pushSample (left, right);
        }
    }

    // 48000 * 16 / 1000 = 768 pairs per tick, the amount that keeps pace with real time if ticks
    // arrive punctually.
    void timerCallback() override { feed ((int) (fftPageRate * fftPageTickMs / 1000.0)); }

    void paint (juce::Graphics& g) override { g.fillAll (Palette::get (Palette::background)); }

    void resized() override
    {
        containers[0]->setBounds (10, 10, 680, 500);
        containers[1]->setBounds (710, 10, 340, 250);
        containers[2]->setBounds (710, 265, 340, 250);
    }

    DozEzoLookAndFeel lookAndFeel;
    FftPageTree allTree, defaultTree;
    FftPageSignal signal;
    // Declared last, so the views are destroyed before the trees they refer to.
    std::array<std::unique_ptr<SharedFftContainer>, 3> containers;
};

const GalleryPageRegistration fftPage ("fft", [] (const GalleryOptions& options) -> std::unique_ptr<juce::Component>
                                       { return std::make_unique<FftPage> (options); });
} // namespace
