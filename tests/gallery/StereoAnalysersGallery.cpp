// Gallery page "stereo-analysers": the vectorscope and polar level containers side by side, one
// row each for a mono, a left-only and an anti-phase signal (two tones and a little noise at
// 48 kHz), fed the way a host feeds them: every 16 ms, all three displays of each container.

#include "GalleryPage.h"

#include "processor/OVELLimiterAudioProcessor.h"
#include "ui/analysers/SharedPolarLevelContainer.h"
#include "ui/analysers/SharedVectorscopeContainer.h"
#include "ui/theme/PaletteColours.h"
#include "ui/widgets/DozEzoLookAndFeel.h"
#include "ui/widgets/InterfaceFonts.h"

#include <array>
#include <cmath>

namespace
{
constexpr int stereoPageRowHeight = 242;
constexpr int stereoPageScopeWidth = 218;
constexpr int stereoPagePolarWidth = 388;
constexpr int stereoPageCaptionWidth = 110;
constexpr int stereoPageGap = 16;

// All six containers share one processor's parameters; the rows differ only in the sample pairs
// that timerCallback() gives them.
struct StereoAnalysersPage : juce::Component, private juce::Timer
{
    enum Signal
    {
        mono,
        leftOnly,
        antiPhase
    };

    StereoAnalysersPage()
    {
        setLookAndFeel (&lookAndFeel);
        for (size_t row = 0; row < rows.size(); ++row)
        {
            auto& r = rows[row];
            r.vectorscope = std::make_unique<SharedVectorscopeContainer> (processor.apvts, false);
            r.polarLevel = std::make_unique<SharedPolarLevelContainer> (processor.apvts, false);
            addAndMakeVisible (*r.vectorscope);
            addAndMakeVisible (*r.polarLevel);
            r.vectorscope->vectorscopeComponent.setActive (true);
        }
        // Comes to 110 + 218 + 388 + 3 * 16 = 764 by 3 * 242 + 4 * 16 = 790. Sizing runs
        // resized(), which uses the containers of every row, so it has to follow the loop that
        // makes them.
        setSize (stereoPageCaptionWidth + stereoPageScopeWidth + stereoPagePolarWidth + 3 * stereoPageGap,
                 3 * stereoPageRowHeight + 4 * stereoPageGap);
        startTimer (16);
    }

    ~StereoAnalysersPage() override
    {
        // No tick may reach the rows once they start to go, and the page has to let go of the look
        // before that member is destroyed.
        stopTimer();
        setLookAndFeel (nullptr);
    }

    void timerCallback() override
    {
        constexpr int pairsPerTick = 768; // 16 ms at 48 kHz
        for (int i = 0; i < pairsPerTick; ++i, ++index)
        {
            // The index is a member and runs on across ticks, so the tones keep their phase from
            // one tick to the next.
            const auto t = (float) index / 48000.0f;
            // The peaks add up to 0.45 + 0.25 + 0.04 = 0.74 at most, so the signal stays below
            // full scale.
            const auto s = 0.45f * std::sin (juce::MathConstants<float>::twoPi * 220.0f * t)
                           + 0.25f * std::sin (juce::MathConstants<float>::twoPi * 1370.0f * t)
                           + 0.04f * (random.nextFloat() * 2.0f - 1.0f);
            // Same order as the captions in paint(), since both are indexed by row. For a sample
            // of 0.5 the rows get (0.5, 0.5), (0.5, 0) and (0.5, -0.5).
            const std::pair<float, float> pairs[] = { { s, s }, { s, 0.0f }, { s, -s } };
            for (size_t row = 0; row < rows.size(); ++row)
            {
                const auto [l, r] = pairs[row];
                // Both containers have a polarity line and a balance display of their own, so each
                // of the six displays in a row has to be pushed separately.
                auto& v = *rows[row].vectorscope;
                v.vectorscopeComponent.pushSample (l, r);
                v.polarityLineDisplay.pushSample (l, r);
                v.stereoBalanceDisplay.pushSample (l, r);
                auto& p = *rows[row].polarLevel;
                p.polarLevelComponent.pushSample (l, r);
                p.polarityLineDisplay.pushSample (l, r);
                p.stereoBalanceDisplay.pushSample (l, r);
            }
        }
    }

    void paint (juce::Graphics& g) override
    {
        g.fillAll (Palette::get (Palette::background));
        g.setColour (Palette::get (Palette::analyserText));
        g.setFont (InterfaceFonts::font (14.0f));
        const char* captions[] = { "mono", "left only", "anti-phase" };
        // A caption starts at x = 16 and is 110 - 16 = 94 wide, so it ends where the vectorscope
        // begins. Its y is worked out as in resized() and must change along with it.
        for (int row = 0; row < 3; ++row)
            g.drawText (captions[row], stereoPageGap, stereoPageGap + row * (stereoPageRowHeight + stereoPageGap), stereoPageCaptionWidth - stereoPageGap, stereoPageRowHeight, juce::Justification::centredLeft, false);
    }

    void resized() override
    {
        for (int row = 0; row < 3; ++row)
        {
            // The rows start at y = 16, 274 and 532. The last one ends at 774, which leaves one
            // gap of 16 below it.
            const auto y = stereoPageGap + row * (stereoPageRowHeight + stereoPageGap);
            auto& r = rows[(size_t) row];
            r.vectorscope->setBounds (stereoPageCaptionWidth, y, stereoPageScopeWidth, stereoPageRowHeight);
            r.polarLevel->setBounds (stereoPageCaptionWidth + stereoPageScopeWidth + stereoPageGap, y, stereoPagePolarWidth, stereoPageRowHeight);
        }
    }

    struct Row
    {
        std::unique_ptr<SharedVectorscopeContainer> vectorscope;
        std::unique_ptr<SharedPolarLevelContainer> polarLevel;
    };

    DozEzoLookAndFeel lookAndFeel;
    // Declared before the rows, whose containers are built on its parameter state, so that it
    // outlives them.
    OVELLimiterAudioProcessor processor;
    std::array<Row, 3> rows;
    // The fixed seed gives the same noise on every run.
    juce::Random random{ 36 };
    juce::int64 index = 0;
};

const GalleryPageRegistration stereoAnalysersPage ("stereo-analysers", [] (const GalleryOptions&)
                                                   { return std::make_unique<StereoAnalysersPage>(); });
} // namespace
