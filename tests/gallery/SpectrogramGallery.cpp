// Gallery page "spectrogram": four spectrogram views fed live with pink noise and a slow
// logarithmic sweep at 48 kHz, with six seconds of history already drawn: the default "True 3D"
// view and the "Classic" view, each at 680 x 500 and at the default 340 x 250. The channel
// buttons follow the page's language.

#include "GalleryPage.h"
#include "GallerySignals.h"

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
// The size follows from the layout in resized(): 10 + 680 + 20 + 680 + 10 = 1400 across and 10 +
// 500 + 20 + 250 + 10 = 790 down.
constexpr int spectrogramPageWidth = 1400;
constexpr int spectrogramPageHeight = 790;
constexpr double spectrogramPageRate = 48000.0;
constexpr int spectrogramPageTickMs = 16;

// One processor with its own parameter state, so that the two kinds of view can hold different
// projection settings. The state is built on a reference to the processor, hence the processor is
// declared first and destroyed last.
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
        // setValueNotifyingHost takes a normalised value from 0 to 1, so the parameter's own value
        // 0 is converted first. The other tree keeps its default projection.
        projection->setValueNotifyingHost (projection->convertTo0to1 (0.0f));

        for (size_t i = 0; i < views.size(); ++i)
        {
            views[i] = std::make_unique<SpectrogramComponent>();
            // Even indices take the default tree and odd ones the classic tree, which puts the two
            // projections into the left and the right column of resized().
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

    // Gives the same pairs to all four views. The constructor's history and the timer's ticks draw
    // on one generator, so the sweep runs on without a jump when the page goes live.
    void feed (int pairs)
    {
        for (int i = 0; i < pairs; ++i)
        {
            const auto [left, right] = signal.next();
            for (auto& view : views)
                view->pushSample (left, right);
        }
    }

    // 48000 * 16 / 1000 = 768 pairs a tick. The amount is fixed, so a late tick is not made up
    // for.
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
    GalleryPinkSweepSignal signal{ spectrogramPageRate };
    // Declared after the trees, so the views are destroyed before the states they are attached to.
    std::array<std::unique_ptr<SpectrogramComponent>, 4> views;
};

const GalleryPageRegistration spectrogramPage ("spectrogram", [] (const GalleryOptions& options) -> std::unique_ptr<juce::Component>
                                               { return std::make_unique<SpectrogramPage> (options); });
} // namespace
