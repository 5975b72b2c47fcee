// The hero style record (when it counts as themed, how it follows light and dark seeds) and the
// renderer (mirroring of each artwork record, empty areas, the pre-shrink floor, the logo mark).

#include "ThemeFixture.h"
#include "ui/theme/ColourRemap.h"
#include "ui/theme/HeroBackgroundRenderer.h"

#include <gtest/gtest.h>

namespace Hero = HeroBackground;

namespace
{
/** A picture of the artwork's size: red on its left half, blue on its right, opaque. */
juce::Image leftRedRightBlue (int width, int height)
{
    juce::Image image (juce::Image::ARGB, width, height, true);
    juce::Graphics g (image);
    g.setColour (juce::Colours::red);
    g.fillRect (0, 0, width / 2, height);
    g.setColour (juce::Colours::blue);
    // The right half takes the remainder, so an odd width leaves no unpainted column: 65 gives 32
    // red and 33 blue.
    g.fillRect (width / 2, 0, width - width / 2, height);
    return image;
}

/** A style that draws only its background and artwork. */
Hero::Style artworkOnlyStyle (int styleIndex)
{
    Hero::Style style;
    style.art = Hero::waveArtForStyle (styleIndex);
    // With glow and logo off and a black background, any strong red or blue in a sampled pixel can
    // only come from the artwork.
    style.glowIntensity = 0.0f;
    style.logoIntensity = 0.0f;
    style.backgroundColour = juce::Colours::black;
    return style;
}
} // namespace

TEST (HeroBackgroundStyle, DefaultSeedsAreThemedOnlyWithABoostOrAWash)
{
    EXPECT_FALSE (Hero::Style().isThemed());
    EXPECT_FALSE (Hero::Style::fromSeeds (ThemeSeeds{}, true, 1.0f).isThemed());
    EXPECT_TRUE (Hero::Style::fromSeeds (ThemeSeeds{}, true, 1.15f).isThemed());

    ThemeSeeds pastel;
    pastel.pastelAmount = 0.5f;
    EXPECT_TRUE (Hero::Style::fromSeeds (pastel, true, 1.0f).isThemed());

    Hero::Style washed;
    // Set by hand on a default style, so the wash is tested apart from seeds and boost.
    washed.lightWash = 0.2f;
    EXPECT_TRUE (washed.isThemed());

    // Matching: same seeds, background, artwork, boost and wash; the mirroring does not matter.
    const auto a = Hero::Style::fromSeeds (ThemeSeeds{}, true, 1.15f);
    // Differs from a only in the mirroring flag; the artwork is changed afterwards, so each
    // inequality below has one cause at a time.
    auto b = Hero::Style::fromSeeds (ThemeSeeds{}, false, 1.15f);
    EXPECT_TRUE (a.matches (b));
    b.art = Hero::waveArtForStyle (25);
    EXPECT_FALSE (a.matches (b));
    EXPECT_FALSE (a.matches (Hero::Style::fromSeeds (ThemeSeeds{}, true, 1.0f)));
    EXPECT_FALSE (a.matches (Hero::Style::fromSeeds (pastel, true, 1.15f)));
}

TEST (HeroBackgroundStyle, ALightSeedKeepsItsOwnBackgroundAndDropsTheBoost)
{
    ThemeSeeds light;
    light.backgroundBase = juce::Colour (0xFFF2EEF8);
    const auto style = Hero::Style::fromSeeds (light, true, 1.15f);
    EXPECT_EQ (style.backgroundColour, juce::Colour (0xFFF2EEF8));
    // The requested 1.15 is replaced by 1.0, because the background is light.
    EXPECT_FLOAT_EQ (style.brightnessBoost, 1.0f);
    // The expected accent goes through the same pastel step as the style, so the check does not
    // depend on the default pastel amount.
    EXPECT_EQ (style.glowColour, applyPastelToSeeds (light).accentPrimary);
    EXPECT_FLOAT_EQ (style.lightWash, 1.0f);
    EXPECT_TRUE (style.mirrored);

    const auto dark = Hero::Style::fromSeeds (ThemeSeeds{}, false, 1.15f);
    EXPECT_FLOAT_EQ (dark.brightnessBoost, 1.15f);
    EXPECT_FALSE (dark.mirrored);
    EXPECT_EQ (dark.backgroundColour, juce::Colour (0xFF060010)) << "the default seeds keep the design's colours";
    EXPECT_EQ (dark.glowColour, juce::Colour (0xFF650175));
    EXPECT_FLOAT_EQ (dark.lightWash, 0.0f);
}

TEST (HeroBackgroundStyle, TheLightWashRisesFromBrightness008To038)
{
    // Grey backgrounds of rising brightness: the wash follows clamp((L - 0.08) / 0.3) of the
    // style's background, 0 up to 0.08 and 1 from 0.38.
    float previous = -1.0f;
    int ramps = 0;
    // 255 is a multiple of 5, so the last pass tests pure white and the final check on previous
    // sees the full wash.
    for (int level = 0; level <= 255; level += 5)
    {
        ThemeSeeds seeds;
        seeds.backgroundBase = juce::Colour ((juce::uint8) level, (juce::uint8) level, (juce::uint8) level);
        const auto style = Hero::Style::fromSeeds (seeds, true, 1.0f);
        // Brightness is read from the colour the style ended up with, not from the grey seed,
        // since the wash is defined on the style's own background.
        const auto L = perceivedBrightness (style.backgroundColour);
        if (L <= 0.08f)
            EXPECT_EQ (style.lightWash, 0.0f) << level;
        else if (L >= 0.38f)
            EXPECT_EQ (style.lightWash, 1.0f) << level;
        else
        {
            EXPECT_GT (style.lightWash, 0.0f) << level;
            EXPECT_LT (style.lightWash, 1.0f) << level;
            // Counts samples between the limits; without it, a wash that jumped straight from 0 to
            // 1 could pass if no grey fell on the ramp.
            ++ramps;
        }
        EXPECT_GE (style.lightWash, previous) << level;
        previous = style.lightWash;
    }
    EXPECT_GT (ramps, 0);
    EXPECT_EQ (previous, 1.0f);
}

TEST (HeroBackgroundRenderer, OnlyStyle23FollowsTheMirroredCanvas)
{
    for (int index = 23; index <= 26; ++index)
    {
        const auto style = artworkOnlyStyle (index);
        // The records' sizes: fixed placement of 23 depends on its 3510 x 477 artwork.
        const int sizes[][2] = { { 3510, 477 }, { 2688, 721 }, { 2688, 752 }, { 3038, 1248 } };
        // Index 23 maps to row 0 and 26 to row 3, so the rows must stay in style order.
        const auto artwork = leftRedRightBlue (sizes[index - 23][0], sizes[index - 23][1]);

        juce::Image frame (juce::Image::ARGB, 702, 496, true);
        {
            // The inner scope ends the graphics context before the pixels are read, so any drawing
            // a renderer still holds back has reached the image.
            juce::Graphics g (frame);
            Hero::Renderer::draw (g, frame.getBounds().toFloat(), style, artwork);
        }
        const auto left = frame.getPixelAt (100, 490);
        const auto right = frame.getPixelAt (540, 490);
        // A mirrored canvas swaps the halves, so style 23 shows blue on the left where the other
        // records still show red.
        const auto mirroredOnScreen = index == 23;
        EXPECT_GT (mirroredOnScreen ? left.getBlue() : left.getRed(), 200) << index;
        EXPECT_GT (mirroredOnScreen ? right.getRed() : right.getBlue(), 200) << index;
        EXPECT_EQ (frame.getPixelAt (350, 5), juce::Colours::black) << index << ": the artwork stays at the bottom";
    }
}

TEST (HeroBackgroundRenderer, AnAreaWithoutWidthOrHeightDrawsNothing)
{
    for (const auto area : { juce::Rectangle<float> (10, 10, 0, 50), juce::Rectangle<float> (10, 10, 50, 0), juce::Rectangle<float> (10, 10, -5, 50) })
    {
        juce::Image frame (juce::Image::ARGB, 64, 64, true);
        juce::Graphics g (frame);
        // Compared after the call to catch a clip region that draw narrowed and did not restore.
        const auto clipBefore = g.getClipBounds();
        Hero::Renderer::draw (g, area, Hero::Style::fromSeeds (ThemeSeeds{}, true, 1.15f), leftRedRightBlue (128, 32));
        EXPECT_EQ (g.getClipBounds(), clipBefore);
        g.fillAll (juce::Colours::white); // the context is still whole
        EXPECT_EQ (frame.getPixelAt (20, 20), juce::Colours::white);
    }

    // A new transparent frame without the white fill, so an alpha of 0 proves that nothing was
    // painted, not even the background.
    juce::Image frame (juce::Image::ARGB, 64, 64, true);
    {
        juce::Graphics g (frame);
        Hero::Renderer::draw (g, { 10, 10, 0, 50 }, Hero::Style(), {});
    }
    EXPECT_EQ (frame.getPixelAt (12, 20).getAlpha(), 0);
}

TEST (HeroBackgroundRenderer, PreShrinkingHalvesLargeArtworkButNeverBelow64By16)
{
    struct Case
    {
        int w, h;
        float s;
        int expectedW, expectedH;
        // The scale still to be applied after shrinking. Each halving doubles it, so the drawn
        // size stays the same: 256 * 0.2 and 64 * 0.8 are both 51.2. Odd sizes round down, as in
        // 477 to 238 to 119.
        float expectedS;
    };
    const Case cases[] = {
        { 64, 16, 0.01f, 64, 16, 0.01f },     // at the floor: never halved
        { 40, 10, 0.1f, 40, 10, 0.1f },       // below it
        { 65, 16, 0.1f, 65, 16, 0.1f },       // wide enough but not tall enough
        { 256, 64, 0.2f, 64, 16, 0.8f },      // 0.2 -> 0.4 -> 0.8, stopping at the floor anyway
        { 512, 128, 0.1f, 64, 16, 0.8f },     // 0.1 -> 0.2 -> 0.4 -> 0.8
        { 1024, 256, 0.6f, 1024, 256, 0.6f }, // drawn large enough already
        { 3508, 477, 0.2f, 877, 119, 0.8f },
        { 3508, 477, 0.49f, 1754, 238, 0.98f },
    };
    for (const auto& c : cases)
    {
        // A copy, because shrinkForScale updates the scale it is given, while the messages below
        // still need the original.
        auto s = c.s;
        const auto shrunk = Hero::Renderer::shrinkForScale (leftRedRightBlue (c.w, c.h), s);
        EXPECT_EQ (shrunk.getWidth(), c.expectedW) << c.w << "x" << c.h << " at " << c.s;
        EXPECT_EQ (shrunk.getHeight(), c.expectedH) << c.w << "x" << c.h << " at " << c.s;
        EXPECT_FLOAT_EQ (s, c.expectedS) << c.w << "x" << c.h << " at " << c.s;
    }
}

TEST (HeroBackgroundRenderer, TheLogoMarkIsTheLargestPathOfItsDocument)
{
    const auto& mark = Hero::Renderer::getLogoMarkPath();
    ASSERT_FALSE (mark.isEmpty());
    // The mark must be filled with the even-odd rule, under which overlapping outlines cut holes
    // whatever their direction.
    EXPECT_FALSE (mark.isUsingNonZeroWinding());
    EXPECT_EQ (&mark, &Hero::Renderer::getLogoMarkPath()) << "built once";
    EXPECT_GT (mark.getBounds().getWidth(), 40.0f);

    // Bounding areas are 100, 200 and 200, so the 40 x 5 path wins the tie by coming first. It
    // sits inside a group, so the search must descend. The path without data and the larger rect,
    // 90 x 90, must not be chosen.
    const auto svg = juce::parseXML (R"(<svg><path d="M0 0 L10 0 L10 10 Z"/><g><path d="M0 0 L40 0 L40 5 Z"/>
        <path d="M0 0 L5 0 L5 40 Z"/></g><path/><rect d="M0 0 L90 0 L90 90 Z"/></svg>)");
    ASSERT_NE (svg, nullptr);
    const auto largest = Hero::Renderer::findLargestPath (*svg);
    EXPECT_EQ (largest.getBounds(), juce::Rectangle<float> (0, 0, 40, 5)) << "equal areas keep the first; only path elements count";

    const auto none = juce::parseXML ("<svg><g/></svg>");
    EXPECT_TRUE (Hero::Renderer::findLargestPath (*none).isEmpty());
}

TEST (HeroBackgroundRenderer, TheLogoAndGlowsShowFaintlyOverTheBackground)
{
    auto style = Hero::Style::fromSeeds (ThemeSeeds{}, true, 1.15f);
    juce::Image frame (juce::Image::ARGB, 702, 496, true);
    {
        juce::Graphics g (frame);
        // No artwork is passed, leaving only background, glows and logo in the frame.
        Hero::Renderer::draw (g, frame.getBounds().toFloat(), style, {});
    }
    // The glows stay in both frames, so every difference between them is the logo's.
    auto noLogo = style;
    noLogo.logoIntensity = 0.0f;
    juce::Image plain (juce::Image::ARGB, 702, 496, true);
    {
        juce::Graphics g (plain);
        Hero::Renderer::draw (g, plain.getBounds().toFloat(), noLogo, {});
    }

    // The mark lies in the design's top-left corner, which the mirrored canvas puts top right.
    int differing = 0, maxDifference = 0;
    for (int y = 0; y < 275; y += 3)
        for (int x = 390; x < 702; x += 3)
        {
            const auto a = frame.getPixelAt (x, y), b = plain.getPixelAt (x, y);
            // The channel bytes are promoted to int before subtracting, so negative differences do
            // not wrap. The sum over three channels can reach 765, which makes the limit of 40
            // below faint.
            const auto d = std::abs (a.getRed() - b.getRed()) + std::abs (a.getGreen() - b.getGreen()) + std::abs (a.getBlue() - b.getBlue());
            differing += d > 0 ? 1 : 0;
            maxDifference = std::max (maxDifference, d);
        }
    // The loops take 92 rows of 104 samples, 9568 in all, so 50 only proves that the mark is
    // present.
    EXPECT_GT (differing, 50);
    EXPECT_LT (maxDifference, 40) << "a watermark, not a shape";
    EXPECT_EQ (frame.getPixelAt (100, 100), plain.getPixelAt (100, 100)) << "nothing outside the logo's corner";
}
