// The twenty procedural background styles as a table (the themed set and their grey twins): each
// is its own class, draws a deterministic, non-empty picture from its clock and size, moves with
// the clock, follows the theme (the twins do not) and does nothing while paused; and the exact
// numbers their geometry rests on.

#include "BackgroundTestSupport.h"
#include "ThemeFixture.h"
#include "analysis/SampleRing.h"
#include "analysis/VisualizationDisplayRecord.h"
#include "ui/theme/BackgroundStyleBase.h"
#include "ui/theme/DiagonalStripesBackground.h"
#include "ui/theme/DiamondFieldBackground.h"
#include "ui/theme/DotMatrixBackground.h"
#include "ui/theme/DynamicBackgroundContainer.h"
#include "ui/theme/HexagonalGridBackground.h"
#include "ui/theme/HexagonalGridBackgroundLabs.h"
#include "ui/theme/NoiseGrainBackgroundLabs.h"
#include "ui/theme/ScanlinesBackground.h"
#include "ui/widgets/WidgetTestSupport.h"

#include <gtest/gtest.h>

#include <set>
#include <typeinfo>

using namespace BackgroundTest;

namespace
{
/** Indices of the styles drawn in code from the clock: 1..10 themed, 12..21 their grey twins. */
std::vector<int> proceduralStyleIndices()
{
    std::vector<int> indices;
    for (int i = 1; i <= 21; ++i)
        if (i != 11)
            indices.push_back (i);
    return indices;
}

bool isGreyTwin (int index) { return index >= 12; }

/** A fresh static style of the index at the clock value, painted at the size. */
juce::Image proceduralFrame (int index, float minutesValue, int w = 160, int h = 100)
{
    auto component = createBackgroundStyle (index, true);
    auto* style = dynamic_cast<BackgroundStyleBase*> (component.get());
    if (style == nullptr)
    {
        ADD_FAILURE() << index << " is not a style of the common base";
        return {};
    }
    style->setSize (w, h);
    style->animationMinutes = minutesValue;
    return WidgetTest::renderOwnPaint (*style);
}

int distinctColours (const juce::Image& image)
{
    std::set<juce::uint32> seen;
    for (int y = 0; y < image.getHeight(); y += 2)
        for (int x = 0; x < image.getWidth(); x += 2)
            seen.insert (image.getPixelAt (x, y).getARGB());
    return (int) seen.size();
}

class ProceduralBackgroundTheme : public ThemeTest
{
};

TEST (ProceduralBackgrounds, EachIndexBuildsItsOwnClassAndDrawsAStableNonEmptyPicture)
{
    for (const auto index : proceduralStyleIndices())
    {
        const auto style = createBackgroundStyle (index, true);
        ASSERT_NE (dynamic_cast<BackgroundStyleBase*> (style.get()), nullptr) << index;
        const juce::String className (BackgroundStyles::info (index).className);
        EXPECT_EQ (juce::String (typeid (*style).name()), juce::String (className.length()) + className) << index;

        for (const auto minutesValue : { 0.0f, 0.37f, 12.5f, 99.99f })
        {
            const auto frame = proceduralFrame (index, minutesValue);
            EXPECT_TRUE (sameBytes (frame, proceduralFrame (index, minutesValue))) << index << " at " << minutesValue;
            EXPECT_GT (distinctColours (frame), 8) << index << " at " << minutesValue << ": a blank picture";
        }

        // Moves with the clock: a second and a half apart already shows.
        EXPECT_FALSE (sameBytes (proceduralFrame (index, 1.0f), proceduralFrame (index, 1.025f))) << index;

        // Degenerate sizes paint without failing.
        for (const auto size : { juce::Point<int> (0, 0), juce::Point<int> (1, 1), juce::Point<int> (7, 300), juce::Point<int> (2000, 3) })
            EXPECT_TRUE (proceduralFrame (index, 3.3f, size.x, size.y).isValid()) << index;
    }
}

TEST (ProceduralBackgrounds, APausedLiveStyleKeepsItsMomentAndAStaticOneNeverTicks)
{
    for (const auto index : proceduralStyleIndices())
    {
        ScopedClock clock;
        juce::Component parent;
        auto component = createBackgroundStyle (index, false);
        auto* style = dynamic_cast<BackgroundStyleBase*> (component.get());
        ASSERT_NE (style, nullptr);
        parent.addAndMakeVisible (*style);
        style->setSize (120, 80);
        EXPECT_TRUE (style->isTimerRunning()) << index;

        clock.set (minutes (2));
        style->timerCallback();
        EXPECT_FLOAT_EQ (style->animationMinutes, 2.0f) << index;

        style->pauseAnimation();
        clock.set (minutes (3));
        style->timerCallback();
        EXPECT_FLOAT_EQ (style->animationMinutes, 2.0f) << index << ": a paused style moved";
        pumpMessagesFor (5);

        auto still = createBackgroundStyle (index, true);
        EXPECT_FALSE (dynamic_cast<juce::Timer*> (still.get())->isTimerRunning()) << index;
    }
}

TEST_F (ProceduralBackgroundTheme, ThemedStylesFollowTheSeedsAndTheGreyTwinsDoNot)
{
    std::map<int, juce::Image> before;
    for (const auto index : proceduralStyleIndices())
        before[index] = proceduralFrame (index, 4.2f);

    ThemeSeeds seeds;
    seeds.backgroundBase = juce::Colour (0xFF10202A);
    seeds.panelTint = juce::Colour (0xFF1E4E30);
    seeds.accentPrimary = juce::Colour (0xFF22CC66);
    seeds.accentSecondary = juce::Colour (0xFF2288FF);
    manager().setSeeds (seeds);

    for (const auto index : proceduralStyleIndices())
        EXPECT_EQ (sameBytes (before[index], proceduralFrame (index, 4.2f)), isGreyTwin (index))
            << index << (isGreyTwin (index) ? ": a grey twin followed the theme" : ": ignored the theme");
}

TEST (ProceduralBackgrounds, GeometryRestsOnTheGivenNumbers)
{
    // At phase 0 the diamonds' attractor sits low in the middle and the scan lines have not moved.
    EXPECT_EQ (DiamondFieldBackground::attractorAt (0.0f, 300.0f, 200.0f), juce::Point<float> (150.0f, 160.0f));
    EXPECT_EQ (ScanlinesBackground::scrollOffset (0.0f), 0.0f);
    EXPECT_NEAR (ScanlinesBackground::scrollOffset (0.31f), 0.2f, 1.0e-4f);

    // Exactly one line in each run of eight is highlighted, and line -1 never.
    for (float t = 0.0f; t < 50.0f; t += 0.173f)
    {
        EXPECT_FALSE (ScanlinesBackground::isHighlighted (-1, t)) << t;
        int highlighted = 0;
        for (int i = 8; i < 16; ++i)
            highlighted += ScanlinesBackground::isHighlighted (i, t) ? 1 : 0;
        EXPECT_EQ (highlighted, 1) << t;
    }

    const auto stripes = DiagonalStripesBackground::layoutFor (1000.0f, 600.0f);
    EXPECT_EQ (stripes.n, 33);
    EXPECT_EQ (stripes.mainFirst, -16);
    EXPECT_EQ (stripes.mainEnd - 1, 15);
    EXPECT_EQ (stripes.crossFirst, -8);
    EXPECT_EQ (stripes.crossEnd - 1, 7);

    // Under 24 x 24 there is one dot, at (12, 12); one more column from 24 px.
    EXPECT_EQ (DotMatrixBackground::gridSize (23.0f, 20.0f), juce::Point<int> (1, 1));
    EXPECT_EQ (DotMatrixBackground::gridSize (24.0f, 47.0f), juce::Point<int> (2, 2));

    EXPECT_NEAR (HexagonalGridBackground::columnPitch(), 43.30127f, 1.0e-4f);
}

TEST (ProceduralBackgrounds, TheContainerHandsItsFeedsToTheTwoAudioReactiveStyles)
{
    VisualizationDisplayRecord record;
    SampleRing ring;

    Parameters spectrumParameters (21, false);
    DynamicBackgroundContainer spectrumHost (spectrumParameters.state, false);
    spectrumHost.sampleFeed = &ring;
    spectrumHost.displayFeed = &record;
    spectrumHost.attachAudioFeed();
    auto* spectrum = dynamic_cast<NoiseGrainBackgroundLabs*> (spectrumHost.getBackground());
    ASSERT_NE (spectrum, nullptr);
    EXPECT_EQ (spectrum->sampleFeed, &ring);
    EXPECT_EQ (spectrum->displayFeed, &record);
    EXPECT_FLOAT_EQ (spectrum->feedGain, 0.38f);

    Parameters gridParameters (18, false);
    DynamicBackgroundContainer gridHost (gridParameters.state, false);
    gridHost.displayFeed = &record;
    gridHost.attachAudioFeed();
    auto* grid = dynamic_cast<HexagonalGridBackgroundLabs*> (gridHost.getBackground());
    ASSERT_NE (grid, nullptr);
    EXPECT_EQ (grid->displayFeed, &record);
}

TEST (ProceduralBackgrounds, StripesCoverBothHalvesOfThePicture)
{
    // At clock 0 the stripes lie at exactly 45 degrees ("/"), so the diagonal from the top-left
    // corner crosses every one of them; count the crossings in each half of it.
    for (const auto index : { 8, 19 })
    {
        const auto frame = proceduralFrame (index, 0.0f, 400, 400);
        const auto level = [&] (int k)
        {
            const auto c = frame.getPixelAt (k, k);
            return (int) c.getRed() + c.getGreen() + c.getBlue();
        };

        int crossings[2] = { 0, 0 };
        auto inStripe = false;
        for (int k = 3; k < 397; ++k)
        {
            const auto ridge = level (k) > level (k - 3) + 2 && level (k) > level (k + 3) + 2;
            if (ridge && !inStripe)
                ++crossings[k < 200 ? 0 : 1];
            inStripe = ridge;
        }
        EXPECT_GE (crossings[0], 3) << index;
        EXPECT_GE (crossings[1], 3) << index;
    }
}

} // namespace
