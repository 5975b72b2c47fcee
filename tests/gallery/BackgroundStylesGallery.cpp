// Gallery contact sheet of the background styles 1 to 21 drawn in code, each at a fixed moment of
// its clock in a 320 x 200 tile, plus the two audio-reactive grey styles fed a signal (a display
// record for the hexagons, a noisy tone through a sample ring for the spectrum).
//
//   trueform_gallery backgroundstyles out.png [--light]

#include "GalleryPage.h"

#include "analysis/SampleRing.h"
#include "analysis/VisualizationDisplayRecord.h"
#include "ui/theme/BackgroundStyleBase.h"
#include "ui/theme/BackgroundStyleFactory.h"
#include "ui/theme/HexagonalGridBackgroundLabs.h"
#include "ui/theme/NoiseGrainBackgroundLabs.h"
#include "ui/theme/PaletteColours.h"

#include <cmath>

namespace
{
constexpr int stylesTileWidth = 320;
constexpr int stylesTileHeight = 200;
constexpr int stylesCaptionHeight = 20;
constexpr int stylesGap = 12;
constexpr int stylesColumns = 5;
constexpr int stylesTileCount = 23;
constexpr int stylesRows = (stylesTileCount + stylesColumns - 1) / stylesColumns;
// The moment every tile shows, in minutes of its clock.
constexpr float stylesFixedMinutes = 0.63f;

struct StyleTile : juce::Component
{
    StyleTile (int indexIn, juce::String captionIn, bool live)
        : index (indexIn)
        , caption (std::move (captionIn))
        , style (createBackgroundStyle (index, !live))
    {
        if (auto* base = dynamic_cast<BackgroundStyleBase*> (style.get()))
            base->animationMinutes = stylesFixedMinutes;
        addAndMakeVisible (*style);
    }

    void paint (juce::Graphics& g) override
    {
        g.setColour (Palette::get (Palette::textPrimary));
        g.setFont (juce::FontOptions (13.0f));
        g.drawText (caption, getLocalBounds().removeFromTop (stylesCaptionHeight), juce::Justification::centredLeft);
    }

    void resized() override { style->setBounds (getLocalBounds().withTrimmedTop (stylesCaptionHeight)); }

    int index;
    juce::String caption;
    std::unique_ptr<juce::Component> style;
};

struct BackgroundStylesPage : juce::Component
{
    BackgroundStylesPage()
    {
        for (int i = 1; i <= 21; ++i)
            addTile (i, juce::String (i) + "  " + BackgroundStyles::info (i).choiceText);

        // The hexagons flash with a loud input under gain reduction.
        using V = MeteringDisplayBlock;
        for (const auto v : { V::rmsInputLeft, V::rmsInputRight })
            record.meteringB.values[(size_t) v].store (-8.0f);
        for (const auto v : { V::reductionPeakLeft, V::reductionPeakRight })
            record.meteringB.values[(size_t) v].store (9.0f);
        record.meteringB.ready.store (true);
        auto& hexagons = addTile (18, "18  Hexagons B, with a signal");
        if (auto* grid = dynamic_cast<HexagonalGridBackgroundLabs*> (hexagons.style.get()))
        {
            // Its levels move once per paint: a few frames let them settle as on screen.
            grid->displayFeed = &record;
            juce::Image scratch (juce::Image::ARGB, 8, 8, true);
            for (int frame = 0; frame < 40; ++frame)
            {
                juce::Graphics g (scratch);
                grid->paint (g);
            }
        }

        // The spectrum lights with a noisy tone that falls off toward the top.
        // Built live so that its ticks take samples; its timer is stopped once they have run.
        auto& spectrumTile = addTile (21, "21  Grain B, with a signal", true);
        if (auto* spectrum = dynamic_cast<NoiseGrainBackgroundLabs*> (spectrumTile.style.get()))
        {
            spectrum->sampleFeed = &ring;
            spectrum->feedGain = 0.38f;
            juce::Random random (7);
            double phase = 0.0;
            for (int tick = 0; tick < 16; ++tick)
            {
                for (int i = 0; i < NoiseGrainBackgroundLabs::maxFramesPerTick; ++i)
                {
                    phase += juce::MathConstants<double>::twoPi * 440.0 / 44100.0;
                    const auto v = 0.4f * (float) std::sin (phase) + 0.05f * (random.nextFloat() - 0.5f);
                    ring.write (v, v);
                }
                spectrum->timerCallback();
            }
            spectrum->stopTimer();
            spectrum->animationMinutes = stylesFixedMinutes;
        }
    }

    StyleTile& addTile (int index, const juce::String& caption, bool live = false)
    {
        tiles.push_back (std::make_unique<StyleTile> (index, caption, live));
        addAndMakeVisible (*tiles.back());
        return *tiles.back();
    }

    void paint (juce::Graphics& g) override { g.fillAll (Palette::get (Palette::windowBackground)); }

    void resized() override
    {
        for (size_t i = 0; i < tiles.size(); ++i)
        {
            const auto column = (int) i % stylesColumns, row = (int) i / stylesColumns;
            tiles[i]->setBounds (stylesGap + column * (stylesTileWidth + stylesGap),
                                 stylesGap + row * (stylesTileHeight + stylesCaptionHeight + stylesGap),
                                 stylesTileWidth,
                                 stylesTileHeight + stylesCaptionHeight);
        }
    }

    VisualizationDisplayRecord record;
    SampleRing ring;
    std::vector<std::unique_ptr<StyleTile>> tiles;
};

const GalleryPageRegistration backgroundStylesPage ("backgroundstyles", [] (const GalleryOptions&) -> std::unique_ptr<juce::Component>
                                                    {
                                                        auto page = std::make_unique<BackgroundStylesPage>();
                                                        page->setSize (stylesGap + stylesColumns * (stylesTileWidth + stylesGap),
                                                                       stylesGap + stylesRows * (stylesTileHeight + stylesCaptionHeight + stylesGap));
                                                        return page; });
} // namespace
