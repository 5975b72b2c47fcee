// A kept recoloured icon draws what a fresh recoloured copy draws, and is copied again only when
// its colour changes or its source is replaced.

#include "ui/widgets/TintedDrawable.h"
#include "ui/widgets/DrawableTint.h"

#include <gtest/gtest.h>

namespace
{
// Paints the same icon into small images by two routes, a fresh tinted copy for each draw and one
// kept object, and compares them pixel by pixel. The kept object lives through the whole test, so
// its copy count runs on across both colours and the change of source.
const char* const ringSvg = R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 24 24"><circle cx="12" cy="12" r="8" fill="none" stroke="#ffffff" stroke-width="2"/><rect x="10" y="4" width="4" height="9" fill="#ffffff"/></svg>)";

// Each picture starts from an equally large, cleared image, so two results can differ only through
// what the callback drew.
juce::Image paintWith (const std::function<void (juce::Graphics&)>& draw)
{
    juce::Image image (juce::Image::ARGB, 32, 32, true, juce::SoftwareImageType());
    juce::Graphics g (image);
    draw (g);
    return image;
}

bool samePixels (const juce::Image& a, const juce::Image& b)
{
    for (int y = 0; y < a.getHeight(); ++y)
        for (int x = 0; x < a.getWidth(); ++x)
            if (a.getPixelAt (x, y) != b.getPixelAt (x, y))
                return false;
    return true;
}
} // namespace

TEST (TintedDrawable, DrawsAFreshCopysPictureAndCopiesOnlyForANewColourOrSource)
{
    auto icon = createTintedSvgDrawable (ringSvg, juce::Colours::white);
    ASSERT_NE (icon, nullptr);
    const juce::Rectangle<float> area (4.0f, 4.0f, 24.0f, 24.0f);
    TintedDrawable kept;

    for (const auto colour : { juce::Colour (0xffd040a0), juce::Colour (0xff2080ff) })
    {
        const auto fresh = paintWith ([&] (juce::Graphics& g)
                                      { drawTintedCopy (g, *icon, colour, area); });
        // Counting from here isolates this colour: the first of the five draws makes the copy and
        // the other four must reuse it.
        const auto before = kept.getCopiesMade();
        for (int tick = 0; tick < 5; ++tick)
            EXPECT_TRUE (samePixels (paintWith ([&] (juce::Graphics& g)
                                                { kept.draw (g, *icon, colour, area); }),
                                     fresh));
        EXPECT_EQ (kept.getCopiesMade(), before + 1) << "one copy per colour, however often it is drawn";
    }

    // A replaced source is copied afresh once it is forgotten, even in the same colour.
    icon = createTintedSvgDrawable (R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 24 24"><rect x="2" y="2" width="20" height="20" fill="#ffffff"/></svg>)", juce::Colours::white);
    // The next draw repeats the loop's last colour, so the colour alone would not call for a new
    // copy.
    kept.forget();
    const auto square = paintWith ([&] (juce::Graphics& g)
                                   { drawTintedCopy (g, *icon, juce::Colour (0xff2080ff), area); });
    EXPECT_TRUE (samePixels (paintWith ([&] (juce::Graphics& g)
                                        { kept.draw (g, *icon, juce::Colour (0xff2080ff), area); }),
                             square));
    // Two copies from the loop's colours plus one after forgetting.
    EXPECT_EQ (kept.getCopiesMade(), 3);
}
