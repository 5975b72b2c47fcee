// The frosted card: the blur and saturation filters, capturing a backdrop, fallbacks and the
// render cache.

#include "WidgetTestSupport.h"

#include "ui/widgets/FrostedGlassCard.h"
#include "ui/widgets/ImageFilters.h"

#include <gtest/gtest.h>

namespace
{
    // A capture source that fills itself with solid red. With nested set, painting it also asks
    // that second card to capture, which puts a capture inside the capture that caused the
    // painting.
    struct Backdrop : juce::Component
    {
        void paint (juce::Graphics& g) override
        {
            ++paints;
            g.fillAll (juce::Colours::red);
            if (nested != nullptr)
            {
                // captureBackdrop clips the area it is given and writes the result back, so it
                // needs a named rectangle, not a temporary.
                auto area = getLocalBounds();
                nested->captureBackdrop (this, area);
            }
        }
        int paints = 0;
        FrostedGlassCard* nested = nullptr;
    };

    // Paints the card as a display with the given pixel scale would: the image is sized in
    // physical pixels and the scale goes in as a transform, so a 40-wide card at 1.25 fills 50
    // pixels. The image starts cleared, so pixels the card leaves alone read back as alpha 0.
    juce::Image renderAt (FrostedGlassCard& card, float scale)
    {
        juce::Image image (juce::Image::ARGB, juce::roundToInt ((float) card.getWidth() * scale), juce::roundToInt ((float) card.getHeight() * scale), true);
        juce::Graphics g (image);
        g.addTransform (juce::AffineTransform::scale (scale));
        card.paint (g);
        return image;
    }
} // namespace

TEST (StackBlur, TablesStartWithThePublishedValues)
{
    // Multiplying by the multiplier and shifting right stands in for dividing by (r + 1) squared,
    // the total weight of the stack. For r = 1, 512 / 2^11 is 1/4; for r = 2, 456 / 2^12 is about
    // 1/9. A multiplier and its shift must therefore be changed together.
    const int multipliers[] = { 512, 512, 456, 512, 328 };
    const int shifts[] = { 9, 11, 12, 13, 13 };
    for (int r = 0; r < 5; ++r)
    {
        EXPECT_EQ (StackBlurTables::multipliers()[(size_t) r], multipliers[r]);
        EXPECT_EQ (StackBlurTables::shifts()[(size_t) r], shifts[r]);
    }
    // The same relation holds at r = 254: 259 / 2^24 is close to 1 / 255^2.
    EXPECT_EQ (StackBlurTables::multipliers()[254], 259);
    EXPECT_EQ (StackBlurTables::shifts()[254], 24);
}

TEST (StackBlur, SpreadsAPointSymmetricallyAndLeavesFlatAreasAlone)
{
    juce::Image image (juce::Image::ARGB, 21, 21, true);
    image.setPixelAt (10, 10, juce::Colours::white);
    // With radius 3, the samples 2 pixels from the point must receive some of it, equally on
    // opposite sides, while the one 5 pixels away must stay empty.
    stackBlurImage (image, 3);

    EXPECT_LT (image.getPixelAt (10, 10).getAlpha(), 255);
    EXPECT_GT (image.getPixelAt (12, 10).getAlpha(), 0);
    EXPECT_EQ (image.getPixelAt (12, 10).getAlpha(), image.getPixelAt (8, 10).getAlpha());
    EXPECT_EQ (image.getPixelAt (10, 12).getAlpha(), image.getPixelAt (10, 8).getAlpha());
    EXPECT_EQ (image.getPixelAt (15, 10).getAlpha(), 0); // beyond the radius

    juce::Image flat (juce::Image::ARGB, 8, 8, false);
    // An even colour must come back exactly, so the weights have to add up to one. The corner is
    // sampled because edge pixels would darken or fade if the blur counted the outside as
    // transparent.
    flat.clear (flat.getBounds(), juce::Colour (0xFF336699));
    stackBlurImage (flat, 2);
    EXPECT_EQ (flat.getPixelAt (0, 7).getARGB(), 0xFF336699u);

    // Copying a juce::Image only shares its pixels. Without createCopy the check for radius 0
    // would compare the image with itself.
    auto untouched = image.createCopy();
    stackBlurImage (untouched, 0);
    EXPECT_EQ (untouched.getPixelAt (10, 10), image.getPixelAt (10, 10));
}

TEST (ImageSaturation, ScalesEachPixel)
{
    juce::Image image (juce::Image::ARGB, 2, 1, true);
    // 0.8 scaled by 0.5 gives 0.4; the tolerance absorbs the rounding to 8-bit channels.
    image.setPixelAt (0, 0, juce::Colour::fromHSV (0.6f, 0.8f, 0.9f, 1.0f));
    scaleImageSaturation (image, 0.5f);
    EXPECT_NEAR (image.getPixelAt (0, 0).getSaturation(), 0.4f, 0.02f);
}

TEST (BlurredSnapshot, AreasThatRoundToNoPixelGiveNothing)
{
    Backdrop source;
    source.setSize (100, 50);
    // At scale 0.25 a width of 2 becomes 0.5, which rounds to no pixel, and a width of 3 becomes
    // 0.75, which rounds to one.
    juce::Rectangle<int> narrow (0, 0, 2, 40), wider (0, 0, 3, 40), outside (90, 40, 30, 30);
    EXPECT_FALSE (createBlurredSnapshot (&source, narrow, 24, 0.25f).isValid());
    EXPECT_EQ (createBlurredSnapshot (&source, wider, 24, 0.25f).getWidth(), 1);
    EXPECT_TRUE (createBlurredSnapshot (&source, outside, 24, 0.25f).isValid());
    EXPECT_EQ (outside, juce::Rectangle<int> (90, 40, 10, 10)); // clipped and written back
}

TEST (FrostedGlassCard, CapturesClipsAndRefusesNestedCaptures)
{
    Backdrop source;
    source.setSize (200, 100);
    FrostedGlassCard card, inner;
    card.applyDefaultLook();
    card.setBounds (0, 0, 80, 80);
    source.nested = &inner;

    juce::Rectangle<int> area (150, 50, 100, 100);
    card.captureBackdrop (&source, area);
    EXPECT_EQ (area, juce::Rectangle<int> (150, 50, 50, 50));
    EXPECT_TRUE (card.hasBackdropImage());
    EXPECT_FALSE (inner.hasBackdropImage()); // the capture painting the source did not nest
    // The flag is shared by all cards, which is how inner could tell that another card was
    // capturing. It has to be cleared afterwards, or the captures in the loop below would be
    // refused too.
    EXPECT_FALSE (FrostedGlassCard::isCaptureInProgress());
    // A red backdrop desaturated by 0.7.
    const auto sample = card.getBackdrop().getPixelAt (5, 5);
    EXPECT_NEAR (sample.getSaturation(), 0.7f, 0.02f);

    // Saturation 1, or frost off, skips the saturation pass.
    for (const auto frost : { true, false })
    {
        // The first round has frost on with saturation 1, the second has frost off with saturation
        // 0.2. The 0.2 must be ignored, so pure red keeps its saturation of 1 both times.
        FrostedGlassCard plain;
        plain.setBounds (0, 0, 80, 80);
        plain.setFrostEnabled (frost);
        plain.setSaturation (frost ? 1.0f : 0.2f);
        auto whole = source.getLocalBounds();
        plain.captureBackdrop (&source, whole);
        EXPECT_NEAR (plain.getBackdrop().getPixelAt (5, 5).getSaturation(), 1.0f, 0.02f) << frost;
    }
}

TEST (FrostedGlassCard, ResizingDropsTheBackdropForTheFallback)
{
    Backdrop source;
    source.setSize (100, 100);
    FrostedGlassCard card;
    card.setBounds (0, 0, 60, 60);
    // With sheen, tint and grain out of the way, the sampled pixel shows the backdrop or the
    // fallback fill alone.
    card.setSheenEnabled (false);
    card.setTint (juce::Colours::transparentBlack);
    card.setGrainOpacity (0.0f);
    auto area = source.getLocalBounds();
    card.captureBackdrop (&source, area);
    ASSERT_TRUE (card.hasBackdropImage());

    card.setSize (70, 60);
    EXPECT_FALSE (card.hasBackdropImage());
    EXPECT_EQ (renderAt (card, 1.0f).getPixelAt (35, 30).getARGB(), 0xFF0A0A0Au); // plain fallback

    // The card was just rendered at this size and scale, so the setter must also make the cached
    // rendering invalid, or the old fill would show again.
    card.setFallbackFillEnabled (false);
    EXPECT_EQ (renderAt (card, 1.0f).getPixelAt (35, 30).getAlpha(), 0);
}

TEST (FrostedGlassCard, RenderCacheIsReusedUnlessThePixelScaleReallyChanges)
{
    FrostedGlassCard card;
    card.setBounds (0, 0, 40, 30);
    renderAt (card, 1.0f);
    ASSERT_TRUE (card.isCacheValid());
    // Comparing juce::Image objects compares the pixel storage they refer to, not its contents.
    // Holding this reference keeps the first storage alive, so a new cache cannot be mistaken for
    // it.
    const auto firstCache = card.getRenderCache();

    renderAt (card, 1.005f);
    EXPECT_EQ (card.getRenderCache(), firstCache);
    renderAt (card, 1.25f);
    EXPECT_NE (card.getRenderCache(), firstCache);
    EXPECT_EQ (card.getRenderCache().getWidth(), 50);
}

TEST (FrostedGlassCard, GrainIsDeterministicNoiseAtAlpha40)
{
    const auto& grain = FrostedGlassCard::getGrainTexture();
    ASSERT_EQ (grain.getWidth(), 64);

    // One step of the 48-bit generator from seed 42, done by hand. The state becomes
    // 1059025964525, which is below 2^40, so its top byte, the grey level, is 0 and the first
    // pixel is black.
    juce::uint64 s = 42;
    s = (s * 0x5DEECE66DULL + 11) & ((1ULL << 48) - 1);
    const auto grey = (int) ((s >> 40) & 0xFF);
    const auto premultiplied = (grey * 40 + 127) >> 8;

    const juce::Image::BitmapData bitmap (const_cast<juce::Image&> (grain), juce::Image::BitmapData::readOnly);
    // The raw pixel is read because the stored channels are premultiplied by alpha, while
    // getPixelAt would convert them back and lose precision at alpha 40.
    const auto* first = reinterpret_cast<const juce::PixelARGB*> (bitmap.getPixelPointer (0, 0));
    EXPECT_EQ (first->getAlpha(), 40);
    EXPECT_EQ (first->getRed(), premultiplied);
}
