// The themed panel base: radius limits, the theme's backing layer and its nesting rule, overlay
// and border switches, probed on rendered pixels.

#include "WidgetTestSupport.h"

#include "ui/theme/PaletteColours.h"
#include "ui/widgets/RoundedPanelBase.h"

#include <gtest/gtest.h>

using WidgetTest::pixel;

namespace
{
    ThemeSeeds backingSeeds()
    {
        ThemeSeeds seeds;
        seeds.sunlightPanelBacking = true;
        return seeds;
    }

    struct Panel : RoundedPanelBase
    {
        Panel() : RoundedPanelBase (0.0f) { setBorderThickness (0.0f); }
        void paintOverlay (juce::Graphics&) override { ++overlays; }
        int overlays = 0;
    };

    int alphaNearTopLeft (juce::Component& c) { return WidgetTest::renderOwnPaint (c).getPixelAt (1, 1).getAlpha(); }
} // namespace

TEST (RoundedPanelBase, RadiusNeverExceedsHalfTheSmallerSide)
{
    RoundedPanelBase pill (15.0f);
    pill.setBorderThickness (0.0f);
    pill.setSize (40, 10);
    const auto image = WidgetTest::render (pill);
    // A radius of 5 fills the middle of the left edge, which radius 15 would have cut away.
    EXPECT_GT (pixel (image, 1, 5).getAlpha(), 0);
    EXPECT_EQ (pixel (image, 0, 0).getAlpha(), 0);
}

TEST (RoundedPanelBase, DefaultBodyUnlessTheThemeSwitchesTheBackingOn)
{
    Panel panel;
    panel.setBackingEnabled (true);
    panel.setSize (60, 40);

    // Default seeds: the backing flag changes nothing, the body is the 0x57.. gradient.
    EXPECT_NEAR (alphaNearTopLeft (panel), 0x57, 3);
    EXPECT_FALSE (panel.paintsBacking());

    const WidgetTest::ScopedSeeds seeds (backingSeeds());
    EXPECT_TRUE (panel.paintsBacking());
    EXPECT_NEAR (alphaNearTopLeft (panel), 0xAD, 3);
}

TEST (RoundedPanelBase, NestedBackingUsesTheStackedColoursOnlyUnderADrawingAncestor)
{
    const WidgetTest::ScopedSeeds seeds (backingSeeds());

    RoundedPanelBase outer (10.0f);
    juce::Component plain;
    Panel inner;
    inner.setBackingEnabled (true);
    outer.addAndMakeVisible (plain);
    plain.addAndMakeVisible (inner);
    inner.setSize (60, 40);

    EXPECT_TRUE (inner.hasCoveringAncestor());
    EXPECT_NEAR (alphaNearTopLeft (inner), 0xB8, 3);

    outer.setTransparentBody (true);
    outer.setBorderThickness (0.0f);
    EXPECT_FALSE (inner.hasCoveringAncestor());
    EXPECT_NEAR (alphaNearTopLeft (inner), 0xAD, 3);
}

TEST (RoundedPanelBase, TransparentPanelsAndBorders)
{
    Panel bare;
    bare.setTransparentBody (true);
    bare.setBackingEnabled (true);
    bare.setSize (30, 30);
    const WidgetTest::ScopedSeeds seeds (backingSeeds());

    // Nothing of its own: no backing even when enabled, but the overlay hook still runs.
    EXPECT_FALSE (bare.paintsBacking());
    const auto image = WidgetTest::renderOwnPaint (bare);
    EXPECT_EQ (pixel (image, 15, 15).getAlpha(), 0);
    EXPECT_EQ (bare.overlays, 1);

    // With a border it takes the backing.
    bare.setBorderThickness (1.4f);
    EXPECT_TRUE (bare.paintsBacking());
}

TEST (RoundedPanelBase, OverlayClampsAndSitsOverTheBacking)
{
    Panel panel;
    panel.setOverlayGradient (1.5f, -0.2f);
    EXPECT_EQ (panel.getOverlayStartAlpha(), 1.0f);
    EXPECT_EQ (panel.getOverlayEndAlpha(), 0.0f);

    panel.setSize (60, 40);
    // Without backing the overlay replaces the default body: opaque deep surface at the start.
    const auto image = WidgetTest::renderOwnPaint (panel);
    EXPECT_GT (pixel (image, 1, 1).getAlpha(), 0xF0);
    EXPECT_NEAR (pixel (image, 1, 1).getRed(), 0x0C, 2);
}

TEST (RoundedPanelBase, BorderIsTheEdgeGradientAndZeroMeansNone)
{
    RoundedPanelBase panel (0.0f);
    panel.setSize (100, 60);
    panel.setBorderThickness (0.0f);
    const auto bodyOnly = WidgetTest::renderOwnPaint (panel).getPixelAt (50, 0);

    panel.setBorderThickness (4.0f);
    const auto bordered = WidgetTest::renderOwnPaint (panel).getPixelAt (50, 0);
    EXPECT_NE (bordered, bodyOnly);
    // Half the stroke lies inside: the top edge carries the gradient's colours, well above the
    // translucent body.
    EXPECT_GT (bordered.getAlpha(), bodyOnly.getAlpha());
}
