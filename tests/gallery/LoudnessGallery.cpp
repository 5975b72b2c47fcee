// Gallery page "loudness": the loudness panel at 580 x 260, as the loudness window, tile and EQ
// graph host build it, with metering on and steady values published: INPUT at -23 LUFS with true
// peaks of -3 dBTP, OUTPUT at -20 LUFS with -1 dBTP, so DELTA reads +3 LU.

#include "GalleryPage.h"

#include "analysis/LoudnessMeterContainer.h"
#include "processor/OVELLimiterAudioProcessor.h"
#include "ui/theme/PaletteColours.h"
#include "ui/widgets/DozEzoLookAndFeel.h"

namespace
{
constexpr int loudnessPageWidth = 620;
constexpr int loudnessPageHeight = 300;

struct LoudnessGalleryPage : juce::Component, private juce::Timer
{
    LoudnessGalleryPage()
    {
        setLookAndFeel (&lookAndFeel);
        auto* enabled = processor.apvts.getParameter (LoudnessMeterContainer::enabledParameterId);
        enabled->setValueNotifyingHost (1.0f);

        panel = std::make_unique<LoudnessMeterContainer> ("Loudness", processor, processor.apvts, nullptr, LoudnessMeterContainer::Source::window, false);
        addAndMakeVisible (*panel);
        setSize (loudnessPageWidth, loudnessPageHeight);
        publish();
        startTimer (LoudnessMeterContainer::refreshIntervalMs);
    }

    ~LoudnessGalleryPage() override
    {
        stopTimer();
        panel.reset();
        setLookAndFeel (nullptr);
    }

    // Kept published, as the audio thread would, so the panel's ramps settle on these values.
    void timerCallback() override { publish(); }

    void publish()
    {
        const float input[] = { -23.0f, -23.4f, -23.1f, 6.2f, -3.0f, -3.4f };
        const float output[] = { -20.0f, -20.4f, -20.1f, 5.1f, -1.0f, -1.3f };
        for (int f = 0; f < LoudnessMeterValues::fieldsPerGroup; ++f)
        {
            processor.loudnessValues.set (LoudnessMeterValues::inputGroup + f, input[f]);
            processor.loudnessValues.set (LoudnessMeterValues::outputGroup + f, output[f]);
        }
    }

    void paint (juce::Graphics& g) override { g.fillAll (Palette::get (Palette::background)); }
    void resized() override { panel->setBounds (20, 20, 580, 260); }

    DozEzoLookAndFeel lookAndFeel;
    OVELLimiterAudioProcessor processor;
    std::unique_ptr<LoudnessMeterContainer> panel;
};

const GalleryPageRegistration loudnessPage ("loudness", [] (const GalleryOptions&)
                                            { return std::make_unique<LoudnessGalleryPage>(); });
} // namespace
