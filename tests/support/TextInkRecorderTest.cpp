// The recorder that the text checks rest on: a run's ink and contrast are those of what was
// painted, for opaque and translucent inks alike.

#include "support/TextInkRecorder.h"
#include "ui/widgets/InterfaceFonts.h"
#include "ui/widgets/ReadableColours.h"

#include <gtest/gtest.h>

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
