// The text recorder that the text checks of the editor read: a run's ink is the colour the
// framework paints with, so a translucent text is measured as translucent as it is drawn, not
// fainter.

#include "support/TextInkRecorder.h"

#include "ui/widgets/InterfaceFonts.h"
#include "ui/widgets/ReadableColours.h"

#include <gtest/gtest.h>

namespace
{
struct RecordedText
{
    juce::Image image{ juce::Image::ARGB, 200, 40, true };
    std::vector<DrawnTextRun> runs;

    explicit RecordedText (const std::function<void (juce::Graphics&)>& setInk)
    {
        TextInkRecorder recorder (image);
        {
            juce::Graphics g (recorder);
            g.fillAll (juce::Colours::black);
            setInk (g);
            g.setFont (InterfaceFonts::font (24.0f, juce::Font::bold));
            g.drawText ("HHHH", 0, 0, 200, 40, juce::Justification::centred, false);
        }
        runs = recorder.runs();
    }

    /** The brightest pixel the text left: where a letter covers it wholly. */
    juce::Colour brightestPixel() const
    {
        juce::Colour brightest (juce::Colours::black);
        for (int y = 0; y < image.getHeight(); ++y)
            for (int x = 0; x < image.getWidth(); ++x)
                if (image.getPixelAt (x, y).getPerceivedBrightness() > brightest.getPerceivedBrightness())
                    brightest = image.getPixelAt (x, y);
        return brightest;
    }
};
} // namespace

TEST (TextInkRecorder, ATranslucentTextIsMeasuredAsItIsPainted)
{
    const auto ink = juce::Colour (0x9EFFFFFF);
    const RecordedText text ([ink] (juce::Graphics& g)
                             { g.setColour (ink); });
    ASSERT_EQ (text.runs.size(), 1u);
    const auto& run = text.runs.front();
    EXPECT_EQ (run.inkColour, ink);

    // The letters' solid middles show the ink over black exactly, and the run's contrast is
    // that colour's against the black.
    const auto painted = juce::Colours::black.overlaidWith (ink);
    EXPECT_NEAR (text.brightestPixel().getRed(), painted.getRed(), 1);
    EXPECT_NEAR (run.contrast, Readable::contrastRatio (painted, juce::Colours::black), 0.05f);
    EXPECT_GT (run.coveredPixels, 0);
}

TEST (TextInkRecorder, AGradientTextIsMeasuredThroughTheDrawingOpacity)
{
    const RecordedText text ([] (juce::Graphics& g)
                             {
                                 g.setGradientFill (juce::ColourGradient (juce::Colours::white, 0.0f, 0.0f, juce::Colours::white, 200.0f, 0.0f, false));
                                 g.setOpacity (0.5f); });
    ASSERT_EQ (text.runs.size(), 1u);
    EXPECT_EQ (text.runs.front().inkColour, juce::Colours::white.withAlpha (0.5f));
    EXPECT_NEAR (text.brightestPixel().getRed(), juce::Colours::black.overlaidWith (juce::Colours::white.withAlpha (0.5f)).getRed(), 1);
}

TEST (TextInkRecorder, ReportsTheInkAndContrastAsPainted)
{
    for (const auto argb : { 0xFFFFFFFFu, 0xB8FFFFFFu, 0x66FFFFFFu, 0x99C315FFu })
    {
        const juce::Colour ink (argb);
        SCOPED_TRACE (ink.toDisplayString (true));

        juce::Image image (juce::Image::ARGB, 200, 60, true);
        {
            juce::Graphics fill (image);
            fill.fillAll (juce::Colours::black);
        }
        TextInkRecorder recorder (image);
        {
            juce::Graphics g (recorder);
            g.setColour (ink);
            g.setFont (InterfaceFonts::font (28.0f, juce::Font::bold));
            g.drawText ("Readable", image.getBounds(), juce::Justification::centred, false);
        }

        ASSERT_EQ (recorder.runs().size(), 1u);
        const auto& run = recorder.runs().front();
        EXPECT_EQ (run.inkColour, ink);

        // The letters' solid middles are the ink laid once over the black beneath.
        const auto painted = juce::Colours::black.overlaidWith (ink);
        EXPECT_NEAR (run.contrast, Readable::contrastRatio (painted, juce::Colours::black), 0.05f);

        auto brightest = juce::Colours::black;
        for (int y = 0; y < image.getHeight(); ++y)
            for (int x = 0; x < image.getWidth(); ++x)
                if (const auto pixel = image.getPixelAt (x, y); Readable::relativeLuminance (pixel) > Readable::relativeLuminance (brightest))
                    brightest = pixel;
        EXPECT_NEAR (Readable::contrastRatio (brightest, juce::Colours::black), Readable::contrastRatio (painted, juce::Colours::black), 0.3f) << "the image shows the same ink";
    }
}
