// The cached panel body every rounded panel paints from: the same pixels as painting the panel
// directly, and a new image only when the size, the panel's settings or the theme change.

#include "WidgetTestSupport.h"

#include "ui/widgets/RoundedPanelBase.h"

#include <gtest/gtest.h>

namespace
{
// Renders rounded panels through their cached body and compares the pixels with the same panel
// painted straight into a fresh image. A rebuild counter tells whether the cached image was
// reused; it adds up over a panel's life, so the expected numbers depend on the order of the
// renders. The overlay is painted on each frame and must never cause a rebuild.
struct CachedPanel : RoundedPanelBase
{
    CachedPanel()
        : RoundedPanelBase (15.0f)
    {
        // Starts with a visible border so that a later change to 0 is a real change of setting.
        setBorderThickness (1.4f);
    }
    int rebuilds() const { return getBodyCache().getRebuildCount(); }
};

/** A cached panel that decorates its body with a dot of a colour the test changes. */
struct CachedPanelWithDot : CachedPanel
{
    // Covers pixels 40 to 49 both ways, so (45, 45) shows the dot and the top-left 30 x 30 px show
    // the body alone.
    void paintOverlay (juce::Graphics& g) override
    {
        g.setColour (dot);
        g.fillRect (40, 40, 10, 10);
    }
    juce::Colour dot{ juce::Colours::red };
};

// The reference picture: it calls the two paint steps itself, body first so that the overlay ends
// up on top, and leaves the cache and its counter alone.
juce::Image paintDirectly (RoundedPanelBase& panel)
{
    juce::Image image (juce::Image::ARGB, panel.getWidth(), panel.getHeight(), true);
    juce::Graphics g (image);
    panel.paintBody (g);
    panel.paintOverlay (g);
    return image;
}

// Keeps the largest gap instead of an average, so a small wrong spot is not diluted by a large
// matching area. The loops run over the size of a, so both images should be equally large.
int largestChannelDifference (const juce::Image& a, const juce::Image& b)
{
    int worst = 0;
    for (int y = 0; y < a.getHeight(); ++y)
        for (int x = 0; x < a.getWidth(); ++x)
        {
            const auto p = a.getPixelAt (x, y), q = b.getPixelAt (x, y);
            worst = juce::jmax (worst, std::abs (p.getAlpha() - q.getAlpha()), std::abs (p.getRed() - q.getRed()), std::abs (p.getBlue() - q.getBlue()));
        }
    return worst;
}
} // namespace

TEST (CachedPanelBody, DrawsWhatThePanelPaintsAndRebuildsOnlyOnChange)
{
    CachedPanel panel;
    panel.setSize (101, 295);

    const auto cached = WidgetTest::renderOwnPaint (panel);
    // One level of tolerance, since blending a finished image can round differently from drawing
    // the shapes in place.
    EXPECT_LE (largestChannelDifference (cached, paintDirectly (panel)), 1);
    EXPECT_EQ (panel.rebuilds(), 1);

    WidgetTest::renderOwnPaint (panel);
    WidgetTest::renderOwnPaint (panel);
    EXPECT_EQ (panel.rebuilds(), 1) << "frames after the first reuse the image";

    panel.setSize (120, 295);
    WidgetTest::renderOwnPaint (panel);
    EXPECT_EQ (panel.rebuilds(), 2) << "new size";

    panel.setBorderThickness (0.0f);
    WidgetTest::renderOwnPaint (panel);
    EXPECT_EQ (panel.rebuilds(), 3) << "new setting";

    {
        ThemeSeeds light;
        light.backgroundBase = juce::Colour (0xFFF2F0F5);
        // Lives until the end of this block, so both the cached and the direct painting below see
        // the light palette.
        const WidgetTest::ScopedSeeds seeds (light);
        const auto themed = WidgetTest::renderOwnPaint (panel);
        EXPECT_EQ (panel.rebuilds(), 4) << "new palette";
        EXPECT_LE (largestChannelDifference (themed, paintDirectly (panel)), 1);
    }
    const auto darkAgain = WidgetTest::renderOwnPaint (panel);
    // Size, border and palette are the same as at rebuild 3, yet the count rises: the earlier dark
    // image was not kept.
    EXPECT_EQ (panel.rebuilds(), 5) << "back to the dark palette";
    EXPECT_LE (largestChannelDifference (darkAgain, paintDirectly (panel)), 1);
}

TEST (CachedPanelBody, APanelThatDrawsNothingKeepsNoImage)
{
    CachedPanelWithDot panel;
    panel.setSize (60, 60);
    // Without a border and a body fill nothing is left to cache, so the count stays at 0 even
    // after a render.
    panel.setBorderThickness (0.0f);
    panel.setTransparentBody (true);
    const auto painted = WidgetTest::renderOwnPaint (panel);
    EXPECT_EQ (panel.rebuilds(), 0);
    EXPECT_EQ (painted.getPixelAt (45, 45).getARGB(), juce::Colours::red.getARGB()) << "the overlay still paints";
    EXPECT_EQ (painted.getPixelAt (5, 5).getAlpha(), 0);
}

TEST (CachedPanelBody, TheOverlayIsDrawnLiveOverTheCachedBody)
{
    CachedPanelWithDot panel;
    panel.setSize (101, 120);

    for (const auto colour : { juce::Colours::red, juce::Colours::lime, juce::Colours::blue })
    {
        panel.dot = colour;
        const auto painted = WidgetTest::renderOwnPaint (panel);
        EXPECT_EQ (painted.getPixelAt (45, 45).getARGB(), colour.getARGB()) << colour.toDisplayString (true);
        EXPECT_LE (largestChannelDifference (painted.getClippedImage ({ 0, 0, 30, 30 }), paintDirectly (panel).getClippedImage ({ 0, 0, 30, 30 })), 1) << "the body around it";
    }
    EXPECT_EQ (panel.rebuilds(), 1) << "the body is not rebuilt for the overlay";
}
