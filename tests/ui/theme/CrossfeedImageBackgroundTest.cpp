// The crossfeed style: its brightened layers before any theme change, one recolour job per theme
// change with the latest theme winning, a background destroyed while its job runs, and the
// composite cache. Jobs run on the background job pool; the tests wait for the conditions they
// expect (a job landed, the pool idle), never for a time.

#include "ui/theme/CrossfeedImageBackground.h"
#include "BackgroundTestSupport.h"
#include "ThemeFixture.h"
#include "ui/theme/BackgroundJobPool.h"
#include "ui/theme/PaletteColours.h"

#include <gtest/gtest.h>

namespace
{
/** Paints the background once, as a host's repaint or still-frame capture would. */
void paintCrossfeedOnce (CrossfeedImageBackground& background)
{
    // Calls paint() directly, so no window or parent is needed. The target is at least 1 by 1
    // because a juce::Image must not be empty, while a background that was never sized is 0 by 0.
    juce::Image target (juce::Image::ARGB, juce::jmax (1, background.getWidth()), juce::jmax (1, background.getHeight()), true);
    juce::Graphics g (target);
    background.paint (g);
}

// Only the two accents leave their defaults. Background and panel tint stay as they are, so a
// recolour seen in a test can only come from the accents.
ThemeSeeds seedsWithAccents (juce::uint32 primary, juce::uint32 secondary)
{
    ThemeSeeds seeds;
    seeds.accentPrimary = juce::Colour (primary);
    seeds.accentSecondary = juce::Colour (secondary);
    return seeds;
}

bool sameCrossfeedPixel (const juce::Image& a, const juce::Image& b, int x, int y)
{
    return a.getPixelAt (x, y) == b.getPixelAt (x, y);
}
} // namespace

class CrossfeedImageBackgroundTest : public ThemeTest
{
protected:
    // The order matters. A failed ASSERT can leave a test with the pool still on hold, and held
    // jobs would keep the wait below from finishing, so the hold is lifted first. The theme
    // fixture is torn down last, when no job is left from this test.
    void TearDown() override
    {
        // Asks for an existing pool only, so a test that never started a job does not create one
        // here.
        if (auto* pool = BackgroundJobPool::getInstanceWithoutCreating())
            pool->setHoldJobs (false);
        BackgroundTest::waitForBackgroundJobs();
        ThemeTest::TearDown();
    }
};

TEST_F (CrossfeedImageBackgroundTest, ANewBackgroundShowsItsBrightenedLayersAndStartsNoJob)
{
    CrossfeedImageBackground background;
    ASSERT_TRUE (background.getBrightBackdrop().isValid());
    ASSERT_TRUE (background.getBrightGlow().isValid());
    ASSERT_TRUE (background.getBoostedSpeakers().isValid());
    EXPECT_TRUE (background.isStatic.load());
    EXPECT_FALSE (background.isTimerRunning());

    // Brighter than the embedded backdrop by 1.28 (capped), the same picture.
    const auto& base = background.getBaseBackdrop();
    const auto& bright = background.getBrightBackdrop();
    ASSERT_EQ (bright.getBounds(), base.getBounds());
    float h0, s0, b0, h1, s1, b1;
    base.getPixelAt (base.getWidth() / 5, base.getHeight() / 2).getHSB (h0, s0, b0);
    bright.getPixelAt (base.getWidth() / 5, base.getHeight() / 2).getHSB (h1, s1, b1);
    // A pixel of brightness 0.5 has to come out at 0.64. One of 0.8 would reach 1.024 and is
    // expected at 1.0 instead.
    EXPECT_NEAR (b1, std::min (1.0f, b0 * 1.28f), 0.01f);
    EXPECT_NEAR (h1, h0, 0.01f);

    background.setSize (320, 200);
    paintCrossfeedOnce (background);
    EXPECT_TRUE (background.getComposite().isValid());
    EXPECT_EQ (background.getComposite().getFormat(), juce::Image::RGB);
    EXPECT_EQ (background.getComposite().getBounds(), juce::Rectangle<int> (0, 0, 320, 200));
    // Under the default theme even a paint starts no recolour: the composite is made from the
    // brightened layers and the remapped ones stay invalid.
    EXPECT_EQ (background.getRecolourJobsStarted(), 0);
    EXPECT_FALSE (background.getRemappedBackdrop().isValid());
}

TEST_F (CrossfeedImageBackgroundTest, OneThemeChangeStartsOneJobWhoseResultIsInstalled)
{
    CrossfeedImageBackground background;
    background.setSize (320, 200);
    int contentChanges = 0;
    // Counts the requests for a new frame. Two are expected in all: one when the theme changes and
    // one when the job's result is installed.
    background.onContentChanged = [&contentChanges]
    { ++contentChanges; };
    paintCrossfeedOnce (background);
    // A juce::Image is a shared handle to its pixels, so a real copy is taken. Otherwise a
    // composite redrawn in place would change this one too and the comparison at the end would
    // prove nothing.
    const auto before = background.getComposite().createCopy();

    BackgroundTest::applySeedsNow (seedsWithAccents (0xFF20D060, 0xFFE08020));
    // Not on screen: the change asks the host for a new still frame, whose paint starts the job.
    EXPECT_EQ (contentChanges, 1);
    paintCrossfeedOnce (background);
    EXPECT_EQ (background.getRecolourJobsStarted(), 1);
    // The pool is not on hold here, so the worker may already be done. The flag still has to be
    // set, because the test has not pumped any messages since the paint that started the job.
    EXPECT_TRUE (background.isRecolourInFlight());
    paintCrossfeedOnce (background);
    EXPECT_EQ (background.getRecolourJobsStarted(), 1) << "one job per background at a time";

    // Waiting for the backdrop alone is enough only if both layers are installed together: the
    // glow and the two targets are checked straight afterwards without another wait.
    ASSERT_TRUE (pumpMessagesUntil ([&]
                                    { return background.getRemappedBackdrop().isValid(); },
                                    60000));
    EXPECT_FALSE (background.isRecolourInFlight());
    EXPECT_TRUE (background.getRemappedGlow().isValid());
    EXPECT_EQ (background.getInstalledPrimaryTarget(), CrossfeedImageBackground::currentPrimaryAccent());
    EXPECT_EQ (background.getInstalledSecondaryTarget(), CrossfeedImageBackground::currentSecondaryAccent());
    EXPECT_EQ (contentChanges, 2) << "the installed result asks the host for a new frame";

    paintCrossfeedOnce (background);
    EXPECT_FALSE (sameCrossfeedPixel (before, background.getComposite(), 160, 60)) << "the recoloured backdrop shows";
    // With the pool idle and the installed targets equal to the current accents, one more paint
    // must find nothing to do. A background that forgot what it had installed would start a job on
    // every paint.
    ASSERT_TRUE (BackgroundTest::waitForBackgroundJobs());
    paintCrossfeedOnce (background);
    EXPECT_EQ (background.getRecolourJobsStarted(), 1);
}

TEST_F (CrossfeedImageBackgroundTest, AChangeDuringAJobStartsASecondJobAndOnlyItsResultIsInstalled)
{
    CrossfeedImageBackground background;
    background.setSize (320, 200);
    BackgroundJobPool::getInstance()->setHoldJobs (true); // the first job waits, so the second change surely comes during it

    BackgroundTest::applySeedsNow (seedsWithAccents (0xFF20D060, 0xFFE08020));
    paintCrossfeedOnce (background);
    ASSERT_EQ (background.getRecolourJobsStarted(), 1);

    BackgroundTest::applySeedsNow (seedsWithAccents (0xFF2080FF, 0xFFFF2040));
    paintCrossfeedOnce (background);
    EXPECT_EQ (background.getRecolourJobsStarted(), 1) << "a change during a job only marks a recolour as wanted";

    BackgroundJobPool::getInstance()->setHoldJobs (false);
    // Read after the second theme change, so these are the accents of the blue and red seeds, not
    // those the first job was started for.
    const auto primary = CrossfeedImageBackground::currentPrimaryAccent();
    const auto secondary = CrossfeedImageBackground::currentSecondaryAccent();
    ASSERT_TRUE (pumpMessagesUntil ([&]
                                    { return background.getRemappedBackdrop().isValid(); },
                                    60000));
    // The remapped backdrop first becomes valid when the count is already 2. Had the first job's
    // result been installed, the wait would have ended with the count at 1 and the targets of the
    // green and orange seeds.
    EXPECT_EQ (background.getRecolourJobsStarted(), 2);
    EXPECT_EQ (background.getInstalledPrimaryTarget(), primary);
    EXPECT_EQ (background.getInstalledSecondaryTarget(), secondary);

    ASSERT_TRUE (BackgroundTest::waitForBackgroundJobs());
    paintCrossfeedOnce (background);
    EXPECT_EQ (background.getRecolourJobsStarted(), 2);
}

TEST_F (CrossfeedImageBackgroundTest, AChangeThatKeepsTheAccentsInstallsTheRunningJobsResult)
{
    CrossfeedImageBackground background;
    background.setSize (320, 200);
    BackgroundJobPool::getInstance()->setHoldJobs (true);

    auto seeds = seedsWithAccents (0xFF20D060, 0xFFE08020);
    BackgroundTest::applySeedsNow (seeds);
    paintCrossfeedOnce (background);
    ASSERT_EQ (background.getRecolourJobsStarted(), 1);

    seeds.panelTint = juce::Colour (0xFF203040); // the accents the job targets stay as they are
    BackgroundTest::applySeedsNow (seeds);
    // The theme has changed since the job began, but its accents have not. There is no paint after
    // the change, so the wait can only end if the running job's own result is accepted.
    BackgroundJobPool::getInstance()->setHoldJobs (false);
    ASSERT_TRUE (pumpMessagesUntil ([&]
                                    { return background.getRemappedBackdrop().isValid(); },
                                    60000));
    // Still 1: a changed theme alone is no reason to discard a result. What counts is whether the
    // accents it was made for are still the current ones.
    EXPECT_EQ (background.getRecolourJobsStarted(), 1);
}

TEST_F (CrossfeedImageBackgroundTest, ABackgroundDestroyedDuringItsJobIsSkipped)
{
    // With the hold on, the job is surely still queued when the background goes. Without it, the
    // worker may have begun or even finished, so the second pass covers the later stages.
    for (const auto hold : { true, false })
    {
        auto background = std::make_unique<CrossfeedImageBackground>();
        background->setSize (320, 200);
        BackgroundJobPool::getInstance()->setHoldJobs (hold);
        BackgroundTest::applySeedsNow (seedsWithAccents (hold ? 0xFF20D060 : 0xFF2080FF, 0xFFE08020));
        paintCrossfeedOnce (*background);
        ASSERT_EQ (background->getRecolourJobsStarted(), 1);

        background.reset(); // the job, queued or running, finds no background when it lands
        BackgroundJobPool::getInstance()->setHoldJobs (false);
        EXPECT_TRUE (BackgroundTest::waitForBackgroundJobs()) << hold;
        ThemeTest::reset();
    }
}

TEST_F (CrossfeedImageBackgroundTest, TheCompositeIsRebuiltOnlyOnResizeOrRecolour)
{
    CrossfeedImageBackground background;
    background.setSize (300, 180);
    paintCrossfeedOnce (background);
    paintCrossfeedOnce (background);
    // The second paint has the same size and the same layers, so it draws the stored composite
    // instead of building another.
    EXPECT_EQ (background.getCompositeBuilds(), 1);

    background.setSize (400, 240);
    paintCrossfeedOnce (background);
    paintCrossfeedOnce (background);
    EXPECT_EQ (background.getCompositeBuilds(), 2);
    EXPECT_EQ (background.getComposite().getWidth(), 400);

    // At zero width no composite can exist, and the one of 400 by 240 has to be dropped rather
    // than kept for later.
    background.setSize (0, 240);
    // The paint helper would not do here: for a width of 0 it makes a target one pixel wide, and
    // the pixel read below, (1, 1), would lie outside it.
    juce::Image target (juce::Image::ARGB, 4, 4, true);
    {
        // The graphics context lives in its own block so that its drawing is complete before the
        // target's pixels are read.
        juce::Graphics g (target);
        background.paint (g);
    }
    EXPECT_FALSE (background.getComposite().isValid());
    EXPECT_EQ (target.getPixelAt (1, 1), Palette::get (Palette::background)) << "no composite: the background colour";
}

TEST_F (CrossfeedImageBackgroundTest, ABackgroundOpenedUnderAUserThemeRecoloursOnItsFirstPaint)
{
    BackgroundTest::applySeedsNow (seedsWithAccents (0xFF20D060, 0xFFE08020));
    CrossfeedImageBackground background; // no change message will come for the theme in force
    background.setSize (320, 200);
    paintCrossfeedOnce (background);
    // The first paint has to compare the accents in force with those of the layers. A background
    // that relied on change messages alone would keep the default colours here.
    EXPECT_EQ (background.getRecolourJobsStarted(), 1);
    ASSERT_TRUE (pumpMessagesUntil ([&]
                                    { return background.getRemappedBackdrop().isValid(); },
                                    60000));
    EXPECT_EQ (background.getInstalledPrimaryTarget(), CrossfeedImageBackground::currentPrimaryAccent());
}
