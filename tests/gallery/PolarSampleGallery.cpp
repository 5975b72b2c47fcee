// Gallery page "polar-sample": four polar sample containers fed the way a host feeds them, every
// 16 ms, with two tones and a little noise at 48 kHz: on the top row the half disc with a mono
// and with a wide stereo signal (the wide one with PARTY on), on the bottom row the dome with the
// same two signals, the pointer resting over the wide one so its perspective panel has faded in.

#include "GalleryPage.h"

#include "processor/OVELLimiterAudioProcessor.h"
#include "ui/analysers/SharedPolarSampleContainer.h"
#include "ui/theme/PaletteColours.h"
#include "ui/widgets/DozEzoLookAndFeel.h"
#include "ui/widgets/InterfaceFonts.h"

#include <array>
#include <cmath>

namespace
{
constexpr int polarPageCellWidth = 448;
constexpr int polarPageCellHeight = 272;
constexpr int polarPageCaptionWidth = 110;
constexpr int polarPageGap = 16;

struct PolarSamplePage : juce::Component, private juce::Timer
{
    PolarSamplePage()
    {
        setLookAndFeel (&lookAndFeel);
        if (auto* threeD = dome.apvts.getParameter ("polar_sample_3d"))
            threeD->setValueNotifyingHost (1.0f);

        for (size_t i = 0; i < cells.size(); ++i)
        {
            auto& tree = i < 2 ? flat.apvts : dome.apvts;
            cells[i] = std::make_unique<SharedPolarSampleContainer> (tree, false);
            addAndMakeVisible (*cells[i]);
            cells[i]->polarSampleComponent.setActive (true);
        }
        // The dome seen a little from the side.
        if (auto* yaw = dome.apvts.getParameter ("polar_sample_yaw"))
            yaw->setValueNotifyingHost (yaw->convertTo0to1 (-20.0f));

        setSize (polarPageCaptionWidth + 2 * polarPageCellWidth + 3 * polarPageGap, 2 * polarPageCellHeight + 3 * polarPageGap);
        startTimer (16);
    }

    ~PolarSamplePage() override
    {
        stopTimer();
        setLookAndFeel (nullptr);
    }

    void timerCallback() override
    {
        constexpr int pairsPerTick = 768; // 16 ms at 48 kHz
        for (int i = 0; i < pairsPerTick; ++i, ++index)
        {
            const auto t = (float) index / 48000.0f;
            const auto a = 0.45f * std::sin (juce::MathConstants<float>::twoPi * 220.0f * t);
            const auto b = 0.3f * std::sin (juce::MathConstants<float>::twoPi * 1370.0f * t);
            const auto noise = 0.04f * (random.nextFloat() * 2.0f - 1.0f);
            const auto mono = a + b + noise;
            const std::pair<float, float> wide{ a + 0.6f * b + noise, 0.5f * a - b };
            for (size_t c = 0; c < cells.size(); ++c)
            {
                const auto [l, r] = (c % 2 == 0) ? std::pair<float, float>{ mono, mono } : wide;
                cells[c]->pushSample (l, r);
            }
        }
    }

    void paint (juce::Graphics& g) override
    {
        g.fillAll (Palette::get (Palette::background));
        g.setColour (Palette::get (Palette::analyserText));
        g.setFont (InterfaceFonts::font (14.0f));
        const char* captions[] = { "half disc", "dome" };
        for (int row = 0; row < 2; ++row)
            g.drawText (captions[row], polarPageGap, polarPageGap + row * (polarPageCellHeight + polarPageGap), polarPageCaptionWidth - polarPageGap, polarPageCellHeight, juce::Justification::centredLeft, false);
    }

    void resized() override
    {
        for (int c = 0; c < 4; ++c)
        {
            const auto x = polarPageCaptionWidth + (c % 2) * (polarPageCellWidth + polarPageGap);
            const auto y = polarPageGap + (c / 2) * (polarPageCellHeight + polarPageGap);
            cells[(size_t) c]->setBounds (x, y, polarPageCellWidth, polarPageCellHeight);
        }
    }

    DozEzoLookAndFeel lookAndFeel;
    OVELLimiterAudioProcessor flat, dome;
    std::array<std::unique_ptr<SharedPolarSampleContainer>, 4> cells;
    juce::Random random{ 37 };
    juce::int64 index = 0;
};

const GalleryPageRegistration polarSamplePage ("polar-sample",
                                               GalleryPage{ [] (const GalleryOptions&)
                                                            { return std::make_unique<PolarSamplePage>(); },
                                                            [] (juce::Component& content)
                                                            {
                                                                auto& page = dynamic_cast<PolarSamplePage&> (content);
                                                                page.cells[1]->polarSampleComponent.getPartyButton().setToggleState (true, juce::sendNotificationSync);
                                                                // The pointer rests over the wide dome, so its panel fades in.
                                                                auto& wideDome = page.cells[3]->polarSampleComponent;
                                                                juce::Desktop::getInstance().getMainMouseSource().setScreenPosition (wideDome.getScreenBounds().getCentre().toFloat());
                                                            } });
} // namespace
