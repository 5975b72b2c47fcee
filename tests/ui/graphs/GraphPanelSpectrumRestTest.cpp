// When a graph panel's feed may sleep after sound: only once its spectrum view (the FFT or the
// spectrogram) paints exactly what the same view of a new panel paints in the same silence. The
// audio comes from a thread that renders blocks through the real processor at real-time pace, as a
// device does, in blocks of a small and of a large device buffer.

#include "processor/ProcessorTestSupport.h"
#include "support/MessagePump.h"
#include "support/PacedAudioDevice.h"
#include "support/PixelDifference.h"
#include "support/ScopedDataRoot.h"
#include "support/ShowingWindow.h"
#include "ui/analysers/SharedFftContainer.h"
#include "ui/analysers/SharedSpectrogramContainer.h"
#include "ui/graphs/GraphPanel.h"
#include "ui/graphs/GraphTile.h"
#include "ui/locale/LocaleManager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

struct SpectrumRestCase
{
    const char* name;
    GraphKind kind;
    int blockSize;
};

inline void PrintTo (const SpectrumRestCase& c, std::ostream* os)
{
    *os << c.name;
}

namespace
{
/** The tone's peak reads about -15 dB in both views: a level above this shows it. */
constexpr float spectrumToneShownDb = -30.0f;

/** The spectrum view of a panel's tile, as the test looks at it. */
struct SpectrumTile
{
    juce::Component* view = nullptr;
    const SpectrogramAnalysis* analysis = nullptr;
    std::vector<const juce::Timer*> timers; // the view's own and its container's

    float loudestLevel() const
    {
        const auto& levels = analysis->getLevels (SpectrogramAnalysis::stereo);
        return *std::max_element (levels.begin(), levels.end());
    }

    juce::Image picture() const { return view->createComponentSnapshot (view->getLocalBounds(), true, 1.0f); }
};

SpectrumTile spectrumTileOf (GraphPanel& panel, GraphKind kind)
{
    auto* content = panel.findTile ((int) kind)->getContent();
    if (auto* fft = dynamic_cast<SharedFftContainer*> (content))
    {
        auto& view = fft->getFftComponent();
        return { &view, &view.getAnalysis(), { &view, fft } };
    }
    auto& spectrogram = dynamic_cast<SharedSpectrogramContainer&> (*content);
    return { &spectrogram.spectrogram, &spectrogram.spectrogram.getAnalysis(), { &spectrogram.spectrogram, &spectrogram } };
}

/** The feed asleep, and the view's timers with it. */
bool restsAsleep (const GraphPanel& panel, const SpectrumTile& tile)
{
    return !panel.isTimerRunning() && std::none_of (tile.timers.begin(), tile.timers.end(), [] (const juce::Timer* t)
                                                    { return t->isTimerRunning(); });
}
} // namespace

struct GraphPanelSpectrumRest : ::testing::TestWithParam<SpectrumRestCase>
{
    GraphPanelSpectrumRest()
    {
        LocaleManager::getInstance().loadEmbeddedLanguage ("en");
        processor->apvts.getParameter ("nav1_button")->setValueNotifyingHost (1.0f);
        // The stored layout holds the tile, so every panel opened later lays it out alike.
        GraphPanel first (processor->apvts, *processor, "nav1_button", 0);
        first.setSize (window.getWidth(), window.getHeight());
        first.addGraph ((int) GetParam().kind);
    }

    std::unique_ptr<GraphPanel> openPanel()
    {
        auto panel = std::make_unique<GraphPanel> (processor->apvts, *processor, "nav1_button", 0);
        panel->setSize (window.getWidth(), window.getHeight());
        window.show (*panel);
        return panel;
    }

    ScopedDataRoot dataRoot;
    std::unique_ptr<OVELLimiterAudioProcessor> processor = makeProcessor();
    ShowingWindow window{ 1200, 800 };
};

TEST_P (GraphPanelSpectrumRest, TheFeedSleepsAfterSoundOnlyOnceItsViewPaintsWhatANewPanelsViewPaints)
{
    const auto& c = GetParam();
    PacedAudioDevice device (*processor, c.blockSize);

    auto panel = openPanel();
    ASSERT_NE (panel->findTile ((int) c.kind), nullptr);
    const auto tile = spectrumTileOf (*panel, c.kind);
    ASSERT_TRUE (panel->isTimerRunning());

    // The tone until the view shows it, so its curves have a way to fall; then silence until the
    // feed and the view sleep.
    device.loud = true;
    ASSERT_TRUE (pumpMessagesUntil ([&]
                                    { return tile.loudestLevel() > spectrumToneShownDb; }))
        << "the view takes up the tone";
    device.loud = false;
    ASSERT_TRUE (pumpMessagesUntil ([&]
                                    { return restsAsleep (*panel, tile); }))
        << "the feed sleeps in silence";
    const auto asleep = tile.picture();

    // A new panel in the same silence and layout.
    window.removeChildComponent (panel.get());
    panel.reset();
    auto fresh = openPanel();
    ASSERT_NE (fresh->findTile ((int) c.kind), nullptr);
    const auto freshTile = spectrumTileOf (*fresh, c.kind);
    ASSERT_TRUE (fresh->isTimerRunning());
    ASSERT_TRUE (pumpMessagesUntil ([&]
                                    { return restsAsleep (*fresh, freshTile); }))
        << "the new panel's feed settles in the same silence";
    EXPECT_EQ (PixelDifference::differingPixels (asleep, freshTile.picture()), 0) << "the sleeping view shows what the new one shows";
    window.removeChildComponent (fresh.get());
}

INSTANTIATE_TEST_SUITE_P (SpectrumViews,
                          GraphPanelSpectrumRest,
                          ::testing::Values (SpectrumRestCase{ "FftIn512FrameBlocks", GraphKind::spectrum, 512 },
                                             SpectrumRestCase{ "FftIn4096FrameBlocks", GraphKind::spectrum, 4096 },
                                             SpectrumRestCase{ "SpectrogramIn512FrameBlocks", GraphKind::spectrogram, 512 },
                                             SpectrumRestCase{ "SpectrogramIn4096FrameBlocks", GraphKind::spectrogram, 4096 }),
                          [] (const ::testing::TestParamInfo<SpectrumRestCase>& info)
                          { return std::string (info.param.name); });
