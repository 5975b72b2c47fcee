// The two orbs styles: still frames that never move, the frame shown after a resume, and what every
// frame keeps (opaque, under the dark veil) at any moment.

#include "ui/theme/AtmosphericBackground.h"
#include "BackgroundTestSupport.h"
#include "ui/widgets/WidgetTestSupport.h"

#include <gtest/gtest.h>

using namespace BackgroundTest;

namespace
{
struct OrbsVariant
{
    const char* name;
    std::function<std::unique_ptr<AtmosphericBackground> (bool)> make;
};

const OrbsVariant orbsVariants[] = {
    { "orbs", [] (bool paused)
      { return std::make_unique<AtmosphericBackground> (paused); } },
    { "orbs B", [] (bool paused)
      { return std::make_unique<AtmosphericBackgroundLabs> (paused); } },
};

juce::Image orbsFrameAt (const OrbsVariant& variant, float minutesValue, int w = 320, int h = 200)
{
    auto style = variant.make (false);
    style->stopTimer();
    style->setSize (w, h);
    style->animationMinutes = minutesValue;
    return WidgetTest::renderOwnPaint (*style);
}
} // namespace

TEST (AtmosphericBackground, CreatedPausedShowsTheSameFrameForeverEvenAfterResume)
{
    for (const auto& variant : orbsVariants)
    {
        ScopedClock clock;
        juce::Component parent;
        auto style = variant.make (true);
        parent.addAndMakeVisible (*style);
        style->setSize (320, 200);
        const auto first = WidgetTest::renderOwnPaint (*style);

        clock.advance (minutes (30));
        style->resumeAnimation();
        pumpMessagesFor (20);
        style->timerCallback();
        EXPECT_TRUE (sameBytes (first, WidgetTest::renderOwnPaint (*style))) << variant.name;

        // The comparison means something: the picture does move with the clock.
        EXPECT_FALSE (sameBytes (first, orbsFrameAt (variant, 7.3f))) << variant.name;
        EXPECT_TRUE (sameBytes (first, orbsFrameAt (variant, 0.0f))) << variant.name << ": a static style shows clock 0";
    }
}

TEST (AtmosphericBackground, FirstFrameAfterResumeIsForTheClockAtTheResumeRequest)
{
    for (const auto& variant : orbsVariants)
    {
        ScopedClock clock;
        juce::Component parent;
        auto style = variant.make (false);
        parent.addAndMakeVisible (*style);
        style->stopTimer();

        clock.set (minutes (10));
        style->timerCallback();
        style->pauseAnimation();

        clock.set (minutes (20));
        style->resumeAnimation();
        // Resume restarts the timer; stopped again, no tick can draw the later clock before the
        // posted frame arrives, so only that frame can change the picture's moment.
        style->stopTimer();
        clock.set (minutes (30));
        EXPECT_TRUE (pumpMessagesUntil ([&]
                                        { return style->animationMinutes != 10.0f; }))
            << variant.name;
        EXPECT_NEAR (style->animationMinutes, 20.0f, 1e-3f) << variant.name;
    }
}

TEST (AtmosphericBackground, EveryFrameIsOpaqueAndUnderTheVeil)
{
    // The veil (a quarter black) is laid last over an opaque base, so no channel can pass 192.
    for (const auto& variant : orbsVariants)
    {
        for (const auto m : { 0.0f, 3.7f, 42.0f, 99.9f })
        {
            const auto image = orbsFrameAt (variant, m, 240, 150);
            int opaque = 0, brightest = 0;
            for (int y = 0; y < image.getHeight(); ++y)
                for (int x = 0; x < image.getWidth(); ++x)
                {
                    const auto c = image.getPixelAt (x, y);
                    opaque += c.getAlpha() == 255 ? 1 : 0;
                    brightest = std::max ({ brightest, (int) c.getRed(), (int) c.getGreen(), (int) c.getBlue() });
                }
            EXPECT_EQ (opaque, image.getWidth() * image.getHeight()) << variant.name << " at " << m;
            EXPECT_LE (brightest, 192) << variant.name << " at " << m;
            EXPECT_GT (brightest, 0) << variant.name << " at " << m;
        }
    }
}

TEST (AtmosphericBackground, EmptySizeDrawsNothing)
{
    for (const auto& variant : orbsVariants)
    {
        auto style = variant.make (true);
        juce::Image image (juce::Image::ARGB, 4, 4, true);
        juce::Graphics g (image);
        style->paint (g); // 0 x 0: no gradients of zero radius, nothing drawn
        EXPECT_EQ (image.getPixelAt (0, 0).getAlpha(), 0) << variant.name;
    }
}
