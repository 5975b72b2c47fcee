// A view backed by OpaqueBackdrop is opaque while it shows over still parents, paints what lies
// behind it from one image, draws that image again only when its size, place, the theme or what
// lies behind changed, and goes see-through while a parent is translucent or the view is hidden.

#include "support/OnScreen.h"
#include "ui/theme/ThemeManager.h"
#include "ui/widgets/OpaqueBackdrop.h"
#include "ui/widgets/WidgetTestSupport.h"

#include <gtest/gtest.h>

namespace
{
/** Paints like a window's frame: leaves the context clipped to a corner when it is done. */
struct ClippingRoot : juce::Component
{
    void paint (juce::Graphics& g) override
    {
        g.fillAll (juce::Colours::black);
        g.reduceClipRegion (0, 0, 2, 2);
    }
};

struct FilledBody : juce::Component
{
    juce::Colour fill = juce::Colours::darkred;
    void paint (juce::Graphics& g) override { g.fillAll (fill); }
};

/** A view whose still layer is a half-transparent square in its top-left corner. */
struct BackedView : juce::Component
{
    OpaqueBackdrop backdrop{ *this };
    void paint (juce::Graphics& g) override
    {
        backdrop.paint (g, 1, [] (juce::Graphics& still)
                        {
                            still.setColour (juce::Colours::blue.withAlpha (0.5f));
                            still.fillRect (0, 0, 10, 10); });
    }
};

struct BackdropRig
{
    ClippingRoot root;
    FilledBody body;
    BackedView view;

    BackdropRig()
    {
        root.setSize (200, 100);
        body.setBounds (root.getLocalBounds());
        view.setBounds (20, 10, 100, 50);
        body.addAndMakeVisible (view);
        root.addAndMakeVisible (body);
    }

    juce::Image paintView() { return WidgetTest::renderOwnPaint (view); }
    int renders() const { return view.backdrop.getRenderCount(); }
};
} // namespace

TEST (OpaqueBackdrop, OnScreenTheViewIsOpaqueAndPaintsWhatLiesBehindItFromOneImage)
{
    BackdropRig rig;
    EXPECT_FALSE (rig.view.isOpaque()) << "nowhere on screen yet";
    const OnScreen shown (rig.root);
    ASSERT_TRUE (rig.view.isOpaque());

    const auto image = rig.paintView();
    EXPECT_EQ (WidgetTest::pixel (image, 50, 30), juce::Colours::darkred) << "the parent's paint";
    EXPECT_NE (WidgetTest::pixel (image, 5, 5), juce::Colours::darkred) << "the still layer over it";
    EXPECT_EQ (WidgetTest::pixel (image, 5, 5).getAlpha(), 255);
    EXPECT_EQ (rig.renders(), 1);
    rig.paintView();
    EXPECT_EQ (rig.renders(), 1) << "a repaint draws from the image";
}

TEST (OpaqueBackdrop, SizePlaceThemeAndAChangeBehindDrawTheImageAgain)
{
    BackdropRig rig;
    const OnScreen shown (rig.root);
    rig.paintView();
    ASSERT_EQ (rig.renders(), 1);

    rig.view.setBounds (20, 10, 120, 60);
    rig.paintView();
    EXPECT_EQ (rig.renders(), 2) << "resized";
    rig.view.setTopLeftPosition (30, 20);
    rig.paintView();
    EXPECT_EQ (rig.renders(), 3) << "moved over other parts of the parent";

    // A theme change, either way, reaches the image.
    auto& theme = Theme::ThemeManager::getInstance();
    const auto original = theme.getSeeds();
    auto light = original;
    light.backgroundBase = juce::Colour (0xFFF2F0F5);
    light.sunlightPanelBacking = true;
    theme.setSeeds (light);
    rig.paintView();
    EXPECT_EQ (rig.renders(), 4);
    theme.setSeeds (original);
    rig.paintView();
    EXPECT_EQ (rig.renders(), 5);

    // Something behind says its look changed: the new look is in the image.
    rig.body.fill = juce::Colours::darkgreen;
    OpaqueBackdrop::invalidateAll();
    EXPECT_EQ (WidgetTest::pixel (rig.paintView(), 50, 30), juce::Colours::darkgreen);
    EXPECT_EQ (rig.renders(), 6);
}

TEST (OpaqueBackdrop, ATranslucentParentOrAHiddenViewLeavesTheViewSeeThrough)
{
    BackdropRig rig;
    const OnScreen shown (rig.root);
    ASSERT_TRUE (rig.view.isOpaque());

    rig.body.setAlpha (0.5f);
    OpaqueBackdrop::refreshWithin (rig.body);
    EXPECT_FALSE (rig.view.isOpaque());
    const auto image = rig.paintView();
    EXPECT_EQ (WidgetTest::pixel (image, 50, 30).getAlpha(), 0) << "only the still layer, straight";
    EXPECT_GT (WidgetTest::pixel (image, 5, 5).getAlpha(), 0);

    rig.body.setAlpha (1.0f);
    OpaqueBackdrop::refreshWithin (rig.body);
    EXPECT_TRUE (rig.view.isOpaque());

    rig.view.setVisible (false);
    EXPECT_FALSE (rig.view.isOpaque());
    rig.view.setVisible (true);
    EXPECT_TRUE (rig.view.isOpaque());
}

TEST (OpaqueBackdrop, AViewSizedOnlyAfterItShowedBecomesOpaque)
{
    // A graph tile's analyser shows before the panel's layout gives it a size.
    BackdropRig rig;
    rig.view.setBounds ({});
    const OnScreen shown (rig.root);
    ASSERT_FALSE (rig.view.isOpaque()) << "nothing to cover yet";

    rig.view.setBounds (20, 10, 100, 50);
    EXPECT_TRUE (rig.view.isOpaque());
    EXPECT_EQ (WidgetTest::pixel (rig.paintView(), 50, 30), juce::Colours::darkred) << "over what lies behind it";

    rig.view.setSize (0, 50);
    EXPECT_FALSE (rig.view.isOpaque()) << "shrunk to nothing";
}
