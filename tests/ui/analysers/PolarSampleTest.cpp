// The polar sample view: what it stores of the pushed pairs, where a pair lands on the half disc
// and on the dome, how the dome's level follows the signal, the view angles, the container's
// layout and feed. Party mode draws random particles, so it stays out of the pixel checks.

#include "AnalyserTestSupport.h"
#include "ui/analysers/PolarPerspectiveControlPanel.h"
#include "ui/analysers/SharedPolarSampleContainer.h"
#include "ui/locale/LocaleManager.h"
#include "ui/widgets/WidgetTestSupport.h"

#include "support/OnScreen.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace
{
/** A visible 400 x 200 view, active, as a container lays it out. */
struct PolarSampleViewFixture
{
    PolarSampleViewFixture()
    {
        view.setBounds (0, 0, 400, 200);
        view.setVisible (true);
        // Activation comes before any push, because a change of the active state clears the ring.
        view.setActive (true);
    }

    /** Stores one record: a fresh pair count drops the first of two calls. */
    void store (float l, float r, float depth = -1.0f)
    {
        // Two pushes leave the every-other-pair count where it was, so calls can follow one
        // another freely. After an odd number of single pushes, the first of the two would be the
        // one kept.
        view.pushSample (l, r, depth);
        view.pushSample (l, r, depth);
    }

    PolarSampleComponent view;
};

// Compares pixel by pixel over the size of a and stops at the first difference. Both images must
// have the same size, which holds for renders of the fixture's 400 x 200 view.
bool polarSampleImagesEqual (const juce::Image& a, const juce::Image& b)
{
    for (int y = 0; y < a.getHeight(); ++y)
        for (int x = 0; x < a.getWidth(); ++x)
            if (a.getPixelAt (x, y) != b.getPixelAt (x, y))
                return false;
    return true;
}
} // namespace

TEST (PolarSample, StoresEverySecondPairClampedWithItsDepthAndStamp)
{
    PolarSampleViewFixture f;
    f.view.pushSample (0.5f, 0.5f);
    EXPECT_EQ (f.view.getWriteIndex(), 0) << "the first pair of a fresh view is dropped";
    f.view.pushSample (0.5f, 0.5f);
    ASSERT_EQ (f.view.getWriteIndex(), 1);

    struct Case
    {
        float l, r, depth;
        float storedL, storedR, storedDepth;
    };
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // Finite values are cut to -1..1, and NaN or infinity becomes 0. Depth has its own rule: 7 is
    // cut to 1, while -0.3 and NaN read back as -1, the same value that a push without a depth
    // stores.
    const Case cases[] = {
        { 2.0f, -3.0f, -1.0f, 1.0f, -1.0f, -1.0f },
        { 0.25f, -0.5f, 0.5f, 0.25f, -0.5f, 0.5f },
        { 0.1f, 0.2f, 7.0f, 0.1f, 0.2f, 1.0f },
        { 0.1f, 0.2f, -0.3f, 0.1f, 0.2f, -1.0f },
        { nan, std::numeric_limits<float>::infinity(), nan, 0.0f, 0.0f, -1.0f },
    };
    int index = 1;
    for (const auto& c : cases)
    {
        f.store (c.l, c.r, c.depth);
        const auto& record = f.view.getRecords()[(size_t) index];
        EXPECT_EQ (record.left, c.storedL) << index;
        EXPECT_EQ (record.right, c.storedR) << index;
        EXPECT_EQ (record.depth, c.storedDepth) << index;
        // Stamps count stored records from 1, so slot 1 carries stamp 2. The counter has the same
        // value right after the store, which makes the difference between them, the age, 0.
        EXPECT_EQ (record.stamp, index + 1) << "the newest record has age 0";
        ++index;
    }
    EXPECT_EQ (f.view.getStampCounter(), (std::uint32_t) index);

    // The ring wraps after 2048 records.
    for (int i = index; i < PolarSampleComponent::ringSize; ++i)
        f.store (0.1f, 0.1f);
    // The loop runs until 2048 records are stored in all, which brings the index back to 0. The
    // next store then overwrites the oldest record, the 0.5 in slot 0.
    EXPECT_EQ (f.view.getWriteIndex(), 0);
    f.store (0.3f, 0.3f);
    EXPECT_EQ (f.view.getRecords()[0].left, 0.3f);
}

TEST (PolarSample, PairsLandOnTheHalfDiscByBalanceAndMagnitude)
{
    struct Case
    {
        float l, r;
        float dx, dy; // from the centre of the baseline, in display radii (up is negative)
        bool mirrored;
    };
    const auto h = std::sqrt (0.5f);
    // The sideways part is (r - l) / sqrt 2 and the height (l + r) / sqrt 2, with the distance
    // limited to 1: { 0.8, 0 } gives -0.566 and 0.566. A pair below the baseline is folded through
    // the centre, which turns both signs: { 0, -0.8 } would lie lower left and lands upper right,
    // where { 0, 0.8 } belongs. Pairs on the baseline itself are not folded, so { 1, -1 } and {
    // -1, 1 } keep their opposite ends.
    const Case cases[] = {
        { 0.5f, 0.5f, 0.0f, -h, false },             // mono straight up at magnitude sqrt 0.5
        { -0.5f, -0.5f, 0.0f, -h, true },            // folded up from below
        { 1.0f, -1.0f, -1.0f, 0.0f, false },         // anti-phase: the baseline's left end
        { -1.0f, 1.0f, 1.0f, 0.0f, false },          // and its right end
        { 1.0f, 1.0f, 0.0f, -1.0f, false },          // above full scale: on the rim
        { 0.8f, 0.0f, -h * 0.8f, -h * 0.8f, false }, // left only leans left at 135 degrees
        { 0.0f, -0.8f, h * 0.8f, -h * 0.8f, true },  // its opposite folds up on the right
    };
    for (const auto& c : cases)
    {
        PolarSampleViewFixture f;
        f.store (c.l, c.r);
        f.view.timerCallback();
        ASSERT_EQ (f.view.getPoints().size(), (size_t) PolarSampleComponent::ringSize);
        const auto R = f.view.getDisplayRadius();
        EXPECT_FLOAT_EQ (R, 160.0f);
        EXPECT_FLOAT_EQ (f.view.getBaselineY(), 170.0f);
        const auto& p = f.view.getPoints()[0];
        EXPECT_NEAR (p.x, f.view.getCentreX() + c.dx * R, 1.0e-3f) << c.l << ", " << c.r;
        EXPECT_NEAR (p.y, f.view.getBaselineY() + c.dy * R, 1.0e-3f) << c.l << ", " << c.r;
        EXPECT_EQ (p.mirrored, c.mirrored) << c.l << ", " << c.r;
        EXPECT_EQ (p.age, 0);
    }
}

TEST (PolarSample, NearSilenceDrawsNoDotsAndAZeroSizedViewNothing)
{
    const auto renderFed = [] (float level)
    {
        PolarSampleViewFixture f;
        for (int i = 0; i < 300; ++i)
            f.store (level * std::sin (0.1f * (float) i), level * std::cos (0.13f * (float) i));
        f.view.timerCallback();
        return WidgetTest::renderOwnPaint (f.view);
    };
    const auto empty = renderFed (0.0f);
    // Each channel peaks at 0.007 or less, so the magnitude is at most 0.007 x sqrt 2 = 0.0099,
    // just under the limit.
    EXPECT_TRUE (polarSampleImagesEqual (empty, renderFed (0.007f))) << "at most 1 % of full scale";
    EXPECT_FALSE (polarSampleImagesEqual (empty, renderFed (0.5f)));

    PolarSampleComponent view;
    view.setBounds (0, 0, 0, 0);
    view.setVisible (true);
    view.setActive (true);
    view.pushSample (0.5f, 0.5f);
    view.pushSample (0.5f, 0.5f);
    // The view is active, visible and has been fed, so it is the missing area alone that leaves
    // the list of points empty.
    view.timerCallback();
    EXPECT_TRUE (view.getPoints().empty());
    juce::Image image (juce::Image::ARGB, 8, 8, true);
    juce::Graphics g (image);
    view.paint (g);
    EXPECT_EQ (image.getPixelAt (4, 4).getAlpha(), 0);
}

TEST (PolarSample, ActivityClearsOnlyOnAChangeAndHiddenViewsDoNothing)
{
    PolarSampleViewFixture f;
    const OnScreen shown (f.view); // the timer runs only while the view is showing
    f.store (0.4f, 0.2f);
    f.view.setActive (true);
    EXPECT_EQ (f.view.getWriteIndex(), 1) << "a second setActive (true) keeps the ring";
    EXPECT_TRUE (f.view.isTimerRunning());

    // Turning the view off stops the timer and resets the records, the write index and the stamps
    // together, so nothing old shows when it is turned on again.
    f.view.setActive (false);
    EXPECT_FALSE (f.view.isTimerRunning());
    EXPECT_EQ (f.view.getWriteIndex(), 0);
    EXPECT_EQ (f.view.getRecords()[0].left, 0.0f);
    EXPECT_EQ (f.view.getStampCounter(), 0u);
    f.view.setActive (true);
    EXPECT_TRUE (f.view.isTimerRunning());

    f.store (0.4f, 0.2f);
    f.view.setVisible (false);
    f.view.timerCallback();
    EXPECT_TRUE (f.view.getPoints().empty()) << "the timer waits for visibility";
}

TEST (PolarSample, LoudRecentPairsSpawnAtMostAHundredParticlesThatFade)
{
    PolarSampleViewFixture f;
    for (int i = 0; i < 30; ++i)
        f.store (0.9f, 0.6f);
    // Ages run from 0 to 29 here, and ages 0 to 9 spawn one particle each.
    f.view.timerCallback();
    EXPECT_EQ (f.view.getParticles().size(), 10u) << "only records younger than 10 spawn";
    for (const auto& p : f.view.getParticles())
    {
        EXPECT_EQ (p.life, 1.0f);
        EXPECT_NEAR (std::hypot (p.vx, p.vy), 0.5f, 1.0e-5f);
    }

    // Each tick brings ten more loud records of low age, so 20 ticks could add 200 particles; the
    // size has to stay within the limit after each of them.
    for (int tick = 0; tick < 20; ++tick)
    {
        for (int i = 0; i < 30; ++i)
            f.store (-0.9f, -0.6f);
        f.view.timerCallback();
        EXPECT_LE (f.view.getParticles().size(), (size_t) PolarSampleComponent::maxParticles);
    }
    EXPECT_EQ (f.view.getParticles().size(), (size_t) PolarSampleComponent::maxParticles);
    EXPECT_FALSE (f.view.isPartyMode()) << "particles live with the party toggle off";

    // Quiet: no new ones, and every spark dies within 50 ticks.
    for (int tick = 0; tick < 50; ++tick)
    {
        // With one quiet record a tick, after ten ticks every loud one is at least ten records old
        // and can spawn nothing. The remaining ticks let the last sparks burn out.
        f.store (0.1f, 0.1f);
        f.view.timerCallback();
    }
    EXPECT_TRUE (f.view.getParticles().empty());

    // Party mode draws (links, glows, sparks) without disturbing the state.
    f.view.getPartyButton().triggerClick();
    // triggerClick only posts a message, so the toggle flips once the loop runs.
    juce::MessageManager::getInstance()->runDispatchLoopUntil (20);
    EXPECT_TRUE (f.view.isPartyMode());
    for (int i = 0; i < 500; ++i)
        f.store (0.6f * std::sin (0.05f * (float) i), 0.6f * std::sin (0.05f * (float) i + 0.4f));
    f.view.timerCallback();
    WidgetTest::renderOwnPaint (f.view);
    EXPECT_EQ (f.view.getPoints().size(), (size_t) PolarSampleComponent::ringSize);
}

TEST (PolarSampleContainer, LaysOutTitleViewAndSideDisplaysAndFeedsAllThree)
{
    ASSERT_TRUE (LocaleManager::getInstance().loadEmbeddedLanguage ("en")); // as the editor has it
    AnalyserTest::MainTree tree;
    struct Case
    {
        int w, h;
        juce::Rectangle<int> view, polarity, balance;
    };
    // The parts and their 8 px gaps fill the container: 400 + 8 + 40 = 448 across and 28 + 200 + 8
    // + 36 = 272 down. At 648 the 200 px left over are halved, which shifts everything right by
    // 100.
    const Case cases[] = {
        { 448, 272, { 0, 28, 400, 200 }, { 408, 28, 40, 200 }, { 0, 236, 400, 36 } },
        { 648, 272, { 100, 28, 400, 200 }, { 508, 28, 40, 200 }, { 100, 236, 400, 36 } },
    };
    for (const auto& c : cases)
    {
        SharedPolarSampleContainer container (tree.state, false);
        container.setSize (c.w, c.h);
        EXPECT_EQ (container.polarSampleComponent.getBounds(), c.view) << c.w;
        EXPECT_EQ (container.polarityLineDisplay.getBounds(), c.polarity) << c.w;
        EXPECT_EQ (container.stereoBalanceDisplay.getBounds(), c.balance) << c.w;
    }

    // Too small for the side parts: the view alone, as large as it gets, the rest hidden.
    SharedPolarSampleContainer small (tree.state, false);
    small.setSize (100, 60);
    // The view keeps its 2:1 shape: 100 px of width allow 50 of height, and the 10 left over are
    // split into 5 above and 5 below.
    EXPECT_EQ (small.polarSampleComponent.getBounds(), juce::Rectangle<int> (0, 5, 100, 50));
    EXPECT_FALSE (small.polarityLineDisplay.isVisible());
    EXPECT_FALSE (small.stereoBalanceDisplay.isVisible());
    EXPECT_FALSE (small.getTitleLabel().isVisible());
    EXPECT_EQ (small.getTitleLabel().getText(), "Polar Sample");

    SharedPolarSampleContainer container (tree.state, false);
    container.setSize (448, 272);
    container.polarSampleComponent.setActive (true);
    // The container hands each pair on to the view, where two pushes again make one record. It
    // gives no depth, so the record holds -1.
    container.pushSample (0.0f, 0.6f);
    container.pushSample (0.0f, 0.6f);
    EXPECT_EQ (container.polarSampleComponent.getWriteIndex(), 1);
    EXPECT_EQ (container.polarSampleComponent.getRecords()[0].depth, -1.0f);
    container.timerCallback();
    EXPECT_NEAR (container.stereoBalanceDisplay.computeTarget(), 1.0f, 1.0e-5f);
    EXPECT_TRUE (container.polarityLineDisplay.isDirty() == false);
}

//==============================================================================
TEST (PolarSampleDome, ProjectionFitsTheDomeAndLooksSlightlyDown)
{
    const auto p = PolarProjection::make (400.0f, 200.0f, 0.0f, 18.0f, 0.0f, 1.15f);
    EXPECT_NEAR (p.distance, 2.826f, 5.0e-4f);

    const auto centre = p.project (0.0f, 0.0f, 0.0f);
    const auto farRim = p.project (0.0f, 0.0f, 1.0f);
    const auto top = p.project (0.0f, 1.0f, 0.0f);
    EXPECT_LT (farRim.y, centre.y) << "the far rim lies above the near floor";
    EXPECT_LT (farRim.factor, centre.factor) << "and is drawn smaller";
    EXPECT_LT (top.y, farRim.y);
    EXPECT_NEAR (centre.x, 200.0f, 1.0e-3f);

    // Everything of the dome stays inside the margins (0.055 of each side, 10..28 px).
    for (int i = 0; i <= 8; ++i)
        for (int j = 0; j <= 16; ++j)
        {
            // phi climbs from the floor to the top in 8 steps, and alpha sweeps half a turn from x
            // = 1 over the far rim to x = -1.
            const auto phi = (float) i * juce::MathConstants<float>::pi / 16.0f;
            const auto alpha = (float) j * juce::MathConstants<float>::pi / 16.0f;
            const auto q = p.project (std::cos (phi) * std::cos (alpha), std::sin (phi), std::cos (phi) * std::sin (alpha));
            // The margins are 0.055 x 400 = 22 and 0.055 x 200 = 11, both already between 10 and
            // 28.
            EXPECT_GE (q.x, 22.0f - 1.0e-3f);
            EXPECT_LE (q.x, 378.0f + 1.0e-3f);
            EXPECT_GE (q.y, 11.0f - 1.0e-3f);
            EXPECT_LE (q.y, 189.0f + 1.0e-3f);
        }

    // A point behind the camera keeps a perspective factor of at most 5.
    const auto close = PolarProjection::make (400.0f, 200.0f, 0.0f, 0.0f, 0.0f, 2.5f);
    EXPECT_LE (close.project (0.0f, 0.0f, -50.0f).factor, 5.0f + 1.0e-4f);
    EXPECT_GT (close.projectedArc (1.0f).getBounds().getWidth(), 100.0f) << "seen edge-on, the floor is a line";
}

TEST (PolarSampleDome, DotsRiseOnAHemisphereOfTheLevel)
{
    struct Case
    {
        float l, r;
        float height;
    };
    // With this value in both channels the magnitude is 0.5, and a dot at radius 0.5 on the unit
    // hemisphere is sqrt (1 - 0.25) = 0.866 high. At radius 1 the height is 0.
    const auto half = 0.5f * std::sqrt (0.5f);
    const Case cases[] = {
        { half, half, std::sqrt (0.75f) }, // magnitude 0.5 at full level
        { 1.0f, 1.0f, 0.0f },              // full scale stays on the floor rim
    };
    for (const auto& c : cases)
    {
        PolarSampleViewFixture f;
        // The depth of 1 gives the dot full level on the first build and puts it in the top
        // bucket; the view's smoothed level has only begun to rise by then.
        f.store (c.l, c.r, 1.0f);
        f.view.set3DMode (true);
        const auto& dots = f.view.getDotPath (false, PolarSampleComponent::levelBuckets - 1);
        ASSERT_FALSE (dots.isEmpty());
        const auto rho = juce::jmin (1.0f, std::hypot (c.l, c.r));
        // Equal channels have no sideways part, so x is 0 and the whole magnitude runs into the
        // depth, away from the viewer.
        const auto expected = f.view.currentProjection().project (0.0f, c.height, rho);
        const auto centre = dots.getBounds().getCentre();
        EXPECT_NEAR (centre.x, expected.x, 1.0e-2f);
        EXPECT_NEAR (centre.y, expected.y, 1.0e-2f);
        EXPECT_FALSE (f.view.getStemPath (false, PolarSampleComponent::levelBuckets - 1).isEmpty()) << "record 0 carries a stem";
    }
}

TEST (PolarSampleDome, LevelRisesQuicklyFallsSlowlyAndStemsNeedALevel)
{
    PolarSampleViewFixture f;
    for (int i = 0; i < PolarSampleComponent::ringSize; ++i)
        f.store (1.0f, -1.0f);
    f.view.set3DMode (true);
    // Switching on builds once, and a build closes 14 % of the gap to the target: 0 + 0.14 x (1 -
    // 0). After 60 more the gap would be 0.86 to the power 61, about 0.0001. That is within the
    // snapping distance, so the comparison with 1 below can be exact.
    EXPECT_NEAR (f.view.getSmoothedLevel(), 0.14f, 1.0e-6f);
    for (int tick = 0; tick < 60; ++tick)
        f.view.rebuild3DPaths();
    EXPECT_EQ (f.view.getSmoothedLevel(), 1.0f) << "snaps to the target once within 0.001";

    for (int i = 0; i < PolarSampleComponent::ringSize; ++i)
        f.store (0.0f, 0.0f);
    f.store (0.02f, 0.01f); // one quiet dot left to lift
    auto level = f.view.getSmoothedLevel();
    // From 1 down to 0.06 at 2.5 % a tick takes about 112 rounds, and the loop ends only because
    // the level keeps falling. The tolerance of 0.002 leaves room for the small target that the
    // quiet dot sets.
    while (level > 0.06f)
    {
        f.view.rebuild3DPaths();
        EXPECT_NEAR (f.view.getSmoothedLevel(), 0.975f * level, 2.0e-3f) << "loses 2.5 % per tick";
        level = f.view.getSmoothedLevel();
    }
    f.view.rebuild3DPaths();
    // At this low level no bucket holds a stem, yet the quiet dot is still drawn, in the lowest
    // bucket.
    for (int bucket = 0; bucket < PolarSampleComponent::levelBuckets; ++bucket)
        EXPECT_TRUE (f.view.getStemPath (false, bucket).isEmpty());
    EXPECT_FALSE (f.view.getDotPath (false, 0).isEmpty());
}

TEST (PolarSampleDome, AnglesAreClampedAndShownInThePanel)
{
    struct Case
    {
        float in[4];
        float out[4];
    };
    // Each row is yaw, pitch, roll, perspective. Angles are cut off at the end of their range and
    // not wrapped round: a yaw of 200 becomes 180, not -160.
    const Case cases[] = {
        { { 200.0f, -300.0f, 400.0f, 3.0f }, { 180.0f, -180.0f, 360.0f, 2.5f } },
        { { -200.0f, 10.0f, -5.0f, 0.1f }, { -180.0f, 10.0f, 0.0f, 0.5f } },
        { { 12.5f, 30.0f, 90.0f, 1.5f }, { 12.5f, 30.0f, 90.0f, 1.5f } },
    };
    PolarSampleComponent view;
    auto& panel = *view.getPerspectivePanel();
    for (const auto& c : cases)
    {
        view.setPerspective (c.in[0], c.in[1], c.in[2], c.in[3]);
        EXPECT_EQ (view.getYaw(), c.out[0]);
        EXPECT_EQ (view.getPitch(), c.out[1]);
        EXPECT_EQ (view.getRoll(), c.out[2]);
        EXPECT_EQ (view.getPerspective(), c.out[3]);
        EXPECT_FLOAT_EQ ((float) panel.yawRow.getSlider().getValue(), c.out[0]);
        EXPECT_FLOAT_EQ ((float) panel.rollRow.getSlider().getValue(), c.out[2]);
        EXPECT_EQ (panel.perspectiveRow.getValueLabel().getText(), juce::String (c.out[3], 2));
    }
}

TEST (PolarSampleDome, SwitchingWhileHiddenBuildsAtOnceAndTheTimerWaits)
{
    PolarSampleViewFixture f;
    for (int i = 0; i < 64; ++i)
        f.store (0.5f, 0.3f);
    f.view.setVisible (false);
    // A hidden view's timer does nothing, so the switch itself has to build the paths.
    f.view.set3DMode (true);
    EXPECT_TRUE (f.view.is3DMode());
    EXPECT_TRUE (f.view.getThreeDButton().getToggleState());
    EXPECT_FALSE (f.view.getDotPath (false, 0).isEmpty());
    const auto level = f.view.getSmoothedLevel();
    EXPECT_GT (level, 0.0f);
    f.view.timerCallback();
    EXPECT_EQ (f.view.getSmoothedLevel(), level);

    f.view.setVisible (true);
    f.view.timerCallback();
    // The first build covered only part of the way to the target, so a single visible tick must
    // raise the level further.
    EXPECT_GT (f.view.getSmoothedLevel(), level);
    WidgetTest::renderOwnPaint (f.view); // the dome with its grid image

    f.view.set3DMode (false);
    EXPECT_FALSE (f.view.getThreeDButton().getToggleState());
    EXPECT_FALSE (f.view.getPerspectivePanel()->isVisible());
}

TEST (PolarSampleDome, ThreeDFollowsItsParameterBothWays)
{
    AnalyserTest::MainTree tree;
    auto* parameter = tree.state.getParameter ("polar_sample_3d");
    ASSERT_NE (parameter, nullptr);
    // Set before the container exists, so the view can learn it only by reading the parameter as
    // it connects.
    parameter->setValueNotifyingHost (1.0f);

    SharedPolarSampleContainer container (tree.state, false);
    auto& view = container.polarSampleComponent;
    EXPECT_TRUE (view.is3DMode()) << "connecting reads the parameter";

    parameter->setValueNotifyingHost (0.0f);
    EXPECT_FALSE (view.is3DMode());

    view.getThreeDButton().triggerClick();
    juce::MessageManager::getInstance()->runDispatchLoopUntil (20);
    EXPECT_TRUE (view.is3DMode());
    EXPECT_GE (parameter->getValue(), 0.5f);

    // Without the parameter the toggle still works locally.
    juce::AudioProcessorValueTreeState::ParameterLayout none;
    WidgetTest::BareProcessor bare;
    juce::AudioProcessorValueTreeState empty (bare, nullptr, "Parameters", std::move (none));
    PolarSampleComponent loose;
    // The id is missing from this empty layout, so connecting finds no parameter to follow or to
    // write to.
    loose.connectToParameters (empty, "polar_sample_3d");
    loose.getThreeDButton().triggerClick();
    juce::MessageManager::getInstance()->runDispatchLoopUntil (20);
    EXPECT_TRUE (loose.is3DMode());
}
