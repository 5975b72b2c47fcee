#include "ui/editor/TopBarLayout.h"

#include <gtest/gtest.h>

namespace
{
using Rect = juce::Rectangle<int>;

struct TopBarLayoutCase
{
    const char* name;
    int width;
    float logoW, logoH; // 0 for no logo
    float titleW;
    bool audio;
    float muteW; // 0 when not muted
    bool logo, title, bypass, gear, mute;
    Rect preset, titleBounds, bypassBounds, gearBounds, muteBounds;
    float fontHeight;
};

TopBarLayout::Input topBarLayoutInput (const TopBarLayoutCase& c)
{
    TopBarLayout::Input in;
    in.width = c.width;
    in.height = 40;
    in.logoWidth = c.logoW;
    in.logoHeight = c.logoH;
    in.titleTextWidth = c.titleW;
    in.hasAudioSettings = c.audio;
    in.hasMute = c.muteW > 0.0f;
    in.muteTextWidth = c.muteW;
    return in;
}
} // namespace

TEST (TopBarLayout, PlacesTheChildrenOfTheWorkedExamplesAndTheirVariants)
{
    const TopBarLayoutCase cases[] = {
        // Standalone, not muted, wide: everything, the preset display centred after the title.
        { "wide standalone", 1000, 1189, 249, 160, true, 0, true, true, true, true, false, { 295, 5, 520, 30 }, { 129, 5, 161, 30 }, { 820, 5, 30, 30 }, { 960, 5, 30, 30 }, {}, 24.0f },
        // Narrow: the display never starts left of the logo, and the whole right group goes.
        { "narrow standalone", 700, 1189, 249, 160, true, 0, true, false, false, false, false, { 129, 5, 520, 30 }, {}, {}, {}, {}, 0.0f },
        // Muted: the indicator takes the right edge, the gear stands 5 px left of it.
        { "muted standalone", 1000, 1189, 249, 160, true, 30, true, true, true, true, true, { 295, 5, 520, 30 }, { 129, 5, 161, 30 }, { 820, 5, 30, 30 }, { 921, 5, 30, 30 }, { 956, 5, 34, 30 }, 24.0f },
        // Plug-in: no right-hand group at all.
        { "plug-in", 1000, 1189, 249, 160, false, 0, true, true, true, false, false, { 295, 5, 520, 30 }, { 129, 5, 161, 30 }, { 820, 5, 30, 30 }, {}, {}, 24.0f },
        // Without a logo the title shrinks before it goes: 120 px of room for 160 px of text.
        { "shrinking title", 700, 0, 0, 160, false, 0, false, true, true, false, false, { 135, 5, 520, 30 }, { 10, 5, 120, 30 }, { 660, 5, 30, 30 }, {}, {}, 18.0f },
        // Less than 24 px of room hides the title.
        { "no room for the title", 600, 0, 0, 160, false, 0, false, false, true, false, false, { 35, 5, 520, 30 }, {}, { 560, 5, 30, 30 }, {}, {}, 0.0f },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        const auto out = TopBarLayout::compute (topBarLayoutInput (c));

        EXPECT_EQ (out.preset, c.preset);
        EXPECT_EQ (out.logoVisible, c.logo);
        if (c.logo)
            EXPECT_EQ (out.logo, juce::Rectangle<float> (10.0f, 8.0f, 114.0f, 24.0f));
        EXPECT_EQ (out.titleVisible, c.title);
        if (c.title)
        {
            EXPECT_EQ (out.title, c.titleBounds);
            EXPECT_FLOAT_EQ (out.titleFontHeight, c.fontHeight);
        }
        EXPECT_EQ (out.bypassVisible, c.bypass);
        if (c.bypass)
            EXPECT_EQ (out.bypass, c.bypassBounds);
        EXPECT_EQ (out.audioSettingsVisible, c.gear);
        if (c.gear)
            EXPECT_EQ (out.audioSettings, c.gearBounds);
        EXPECT_EQ (out.muteVisible, c.mute);
        if (c.mute)
            EXPECT_EQ (out.mute, c.muteBounds);
    }
}

TEST (TopBarLayout, AtEveryWidthTheRulesOfTheBarHold)
{
    // A shown title is always above 9.25 px; the display keeps 520 px and never starts left of
    // the logo; nothing shown overlaps the display; the right group gives way from the outside in.
    for (const auto hasLogo : { true, false })
        for (const auto standalone : { true, false })
            for (const auto muteW : { 0.0f, 58.0f })
                for (int width = 200; width <= 1800; width += 7)
                {
                    SCOPED_TRACE (juce::String (width) + (hasLogo ? " logo" : "") + (standalone ? " standalone" : "") + " mute " + juce::String (muteW));
                    TopBarLayout::Input in;
                    in.width = width;
                    in.logoWidth = hasLogo ? 1189.0f : 0.0f;
                    in.logoHeight = hasLogo ? 249.0f : 0.0f;
                    in.titleTextWidth = 210.0f;
                    in.hasAudioSettings = standalone;
                    in.hasMute = standalone && muteW > 0.0f;
                    in.muteTextWidth = muteW;
                    const auto out = TopBarLayout::compute (in);

                    EXPECT_EQ (out.preset.getWidth(), 520);
                    if (out.titleVisible)
                    {
                        EXPECT_GT (out.titleFontHeight, 9.25f);
                        EXPECT_LE (out.titleFontHeight, 24.0f);
                        EXPECT_LE (out.title.getRight(), out.preset.getX());
                    }
                    if (out.logoVisible)
                        EXPECT_GE (out.preset.getX(), (int) out.logo.getWidth() + 15);
                    if (out.bypassVisible)
                        EXPECT_EQ (out.bypass.getX(), out.preset.getX() + 525);
                    if (out.audioSettingsVisible && out.bypassVisible)
                        EXPECT_GE (out.audioSettings.getX(), out.bypass.getRight());
                    if (out.muteVisible)
                    {
                        EXPECT_TRUE (out.audioSettingsVisible || !standalone);
                        EXPECT_EQ (out.mute.getRight(), width - 10);
                    }
                    if (standalone && !out.audioSettingsVisible)
                        EXPECT_FALSE (out.muteVisible);
                    if (!standalone)
                        EXPECT_FALSE (out.audioSettingsVisible || out.muteVisible);
                }
}
