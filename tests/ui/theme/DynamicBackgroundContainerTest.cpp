// The background container: still frames while paused, live styles only where the host asked for
// them, style changes built once and even when they arrived before the container had a parent,
// and parameter changes from other threads handed to the message thread without allocating.

#include "ui/theme/DynamicBackgroundContainer.h"
#include "BackgroundTestSupport.h"
#include "processor/ParameterLayout.h"
#include "processor/ProcessorTestSupport.h"
#include "support/AllocationCounter.h"
#include "support/ScopedDataRoot.h"
#include "ui/theme/AtmosphericBackground.h"
#include "ui/theme/PaletteColours.h"
#include "ui/theme/ThemeChange.h"
#include "ui/widgets/WidgetTestSupport.h"

#include <gtest/gtest.h>

#include <thread>
#include <typeinfo>

using namespace BackgroundTest;

namespace
{
/** A host: the container behind nothing, sized to the host. */
struct BackgroundHost : juce::Component
{
    BackgroundHost (juce::AudioProcessorValueTreeState& state, bool paused, int w = 300, int h = 200)
        : container (state, paused)
    {
        // The container gets its parent first and its size second: setSize() calls resized(),
        // which passes the bounds on. By the end of the constructor it has both, which it needs to
        // build styles and take a still frame.
        addAndMakeVisible (container);
        setSize (w, h);
    }
    void resized() override { container.setBounds (getLocalBounds()); }
    DynamicBackgroundContainer container;
};

// Gives null for a style that is not a juce::Timer. The callers use the result unchecked, so this
// is only for styles that are timers themselves.
juce::Timer* containerStyleTimer (DynamicBackgroundContainer& c) { return dynamic_cast<juce::Timer*> (c.getBackground()); }

// Compares the exact class. AtmosphericBackgroundLabs also passes a dynamic_cast to
// AtmosphericBackground, so a cast could not tell style 11 from style 0. The null test comes first
// because typeid on a dereferenced null pointer throws.
bool containerStyleIs (DynamicBackgroundContainer& c, const std::type_info& type)
{
    return c.getBackground() != nullptr && typeid (*c.getBackground()) == type;
}

/** From a thread other than the message thread, as a host's automation does: unpauses the tree's
    animation, then tells the container that the style became 11 and the animation runs. Returns
    the allocations the container's two calls made. */
int allocationsOfAStyleChangeFromAnotherThread (DynamicBackgroundContainer& container, juce::AudioProcessorValueTreeState& tree)
{
    // The identifiers exist before the call, as the tree's own are.
    const juce::String styleId ("backgroundStyle"), pausedId ("bgAnimationPaused");
    // Starts at -1 so that a count that was never stored cannot pass for zero allocations.
    int allocations = -1;
    std::thread ([&]
                 {
                     // Set before the counter exists, so what the tree itself may allocate is left
                     // out. Only the two parameterChanged calls are measured.
                     tree.getParameter (pausedId)->setValue (0.0f);
                     ScopedAllocationCounter counter;
                     container.parameterChanged (styleId, 11.0f);
                     container.parameterChanged (pausedId, 0.0f);
                     allocations = counter.count(); })
        .join();
    // The join above makes this safe to read: the thread has finished with the locals it captured
    // by reference, and its write is visible here.
    return allocations;
}

// Counts the changes to a component's list of children, which shows how often a style was built.
// It removes itself from the component in its destructor, so it has to be destroyed before the
// component it watches.
struct ContainerChildChanges : juce::ComponentListener
{
    explicit ContainerChildChanges (juce::Component& c)
        : watched (c)
    {
        watched.addComponentListener (this);
    }
    ~ContainerChildChanges() override { watched.removeComponentListener (this); }
    void componentChildrenChanged (juce::Component&) override { ++count; }
    juce::Component& watched;
    int count = 0;
};
} // namespace

TEST (DynamicBackgroundContainer, DefaultsShowAStillFrameInEveryContainerAndRunNoStyleTimer)
{
    // The processor's own parameter declarations, with their defaults.
    BareProcessor processor;
    juce::AudioProcessorValueTreeState state (processor, nullptr, "Parameters", ParameterLayout::createMainLayout());
    // The flag is the host's own wish for a still picture, separate from the tree's pause
    // parameter. With the default parameters both values must give the same result.
    for (const auto createdPaused : { false, true })
    {
        BackgroundHost host (state, createdPaused);
        auto& c = host.container;
        EXPECT_EQ (c.getCurrentStyleIndex(), 25);
        EXPECT_TRUE (c.isShowingStillFrame()) << createdPaused;
        ASSERT_TRUE (c.getStillFrame().isValid());
        EXPECT_EQ (c.getStillFrame().getBounds(), juce::Rectangle<int> (300, 200));
        // The style exists behind the still frame, but it is hidden and its timer is stopped, so a
        // paused container costs no repeated painting.
        ASSERT_NE (c.getBackground(), nullptr);
        EXPECT_FALSE (c.getBackground()->isVisible());
        EXPECT_FALSE (containerStyleTimer (c)->isTimerRunning());

        // What the container paints is the still frame.
        const auto painted = WidgetTest::render (host);
        EXPECT_EQ (painted.getPixelAt (150, 100), c.getStillFrame().getPixelAt (150, 100));
    }
}

TEST (DynamicBackgroundContainer, UnpausingAnimatesOnlyTheLiveContainers)
{
    Parameters parameters (0, true);
    // Both containers listen to the same tree and differ only in the host's flag, so any
    // difference after unpausing comes from that flag.
    BackgroundHost live (parameters.state, false), still (parameters.state, true);
    ASSERT_TRUE (live.container.isShowingStillFrame());
    EXPECT_FALSE (containerStyleTimer (live.container)->isTimerRunning()) << "no clock ticks behind a still frame";

    parameters.set ("bgAnimationPaused", 0.0f);
    ASSERT_TRUE (pumpMessagesUntil ([&]
                                    { return !live.container.isShowingStillFrame(); }));

    // This pointer is used again after the pause at the end. Pausing therefore has to stop and
    // hide the same style object; building a new one would leave the pointer dangling.
    auto* orbs = dynamic_cast<AtmosphericBackground*> (live.container.getBackground());
    ASSERT_NE (orbs, nullptr);
    EXPECT_TRUE (orbs->isVisible());
    EXPECT_FALSE (orbs->paused.load());
    EXPECT_TRUE (orbs->isTimerRunning());
    EXPECT_FALSE (live.container.getStillFrame().isValid()) << "no still frame is kept while live";
    EXPECT_TRUE (pumpMessagesUntil ([&]
                                    { return orbs->animationMinutes > 0.0f; }))
        << "the style ticks";

    // The tree now says the animation runs, but this host asked for a still picture, and that wish
    // wins.
    EXPECT_TRUE (still.container.isShowingStillFrame());
    EXPECT_FALSE (still.container.getBackground()->isVisible());
    EXPECT_FALSE (containerStyleTimer (still.container)->isTimerRunning());

    parameters.set ("bgAnimationPaused", 1.0f);
    ASSERT_TRUE (pumpMessagesUntil ([&]
                                    { return live.container.isShowingStillFrame(); }));
    EXPECT_TRUE (orbs->paused.load());
    EXPECT_FALSE (orbs->isVisible());
    EXPECT_FALSE (orbs->isTimerRunning());
    EXPECT_TRUE (live.container.getStillFrame().isValid());
}

TEST (DynamicBackgroundContainer, MissingParametersGiveStyleOneShownStill)
{
    // Style 1's class is taken from a real instance, so the test does not have to name it.
    const auto one = createBackgroundStyle (1, true);
    struct Case
    {
        bool withStyle, withPaused;
    };
    for (const auto& c : { Case{ false, true }, Case{ true, false }, Case{ false, false } })
    {
        // The stored values are chosen to differ from the fallbacks: style 0 and not paused. Style
        // 1 or a still frame can then only come from the missing parameter.
        Parameters parameters (0, false, c.withStyle, c.withPaused);
        BackgroundHost host (parameters.state, false);
        EXPECT_TRUE (containerStyleIs (host.container, c.withStyle ? typeid (AtmosphericBackground) : typeid (*one)));
        EXPECT_EQ (host.container.isShowingStillFrame(), !c.withPaused) << "a missing pause switch reads as paused";
    }
}

TEST (DynamicBackgroundContainer, TheSameStyleSetTwiceIsBuiltOnce)
{
    Parameters parameters (0, true);
    BackgroundHost host (parameters.state, true);
    ContainerChildChanges changes (host.container);

    // Called directly, so the tree still holds style 0. The container has to go by the value it is
    // handed, not by what the tree says.
    host.container.parameterChanged ("backgroundStyle", 11.0f);
    host.container.parameterChanged ("backgroundStyle", 11.0f);
    ASSERT_TRUE (pumpMessagesUntil ([&]
                                    { return containerStyleIs (host.container, typeid (AtmosphericBackgroundLabs)); }));
    // Something that must not happen cannot be waited for, so the loop runs on for a while to give
    // a second build its chance to show up.
    pumpMessagesFor (120);
    EXPECT_EQ (changes.count, 1) << "one style added (removing a hidden child tells no one)";

    auto* built = host.container.getBackground();
    // 11.4 stands for style 11, which is already shown, so the same object has to stay in place.
    host.container.parameterChanged ("backgroundStyle", 11.4f);
    pumpMessagesFor (120);
    EXPECT_EQ (host.container.getBackground(), built);
    EXPECT_EQ (changes.count, 1);

    // Out of the table: style 1's class, built anew.
    host.container.parameterChanged ("backgroundStyle", 27.0f);
    ASSERT_TRUE (pumpMessagesUntil ([&]
                                    { return changes.count == 2; }));
    // The style made for the comparison is gone after this line, but a type_info lasts until the
    // program ends, so the reference stays valid. The index is expected to read 1 as well, not the
    // 27 that was asked for.
    EXPECT_TRUE (containerStyleIs (host.container, typeid (*createBackgroundStyle (1, true))));
    EXPECT_EQ (host.container.getCurrentStyleIndex(), 1);
}

TEST (DynamicBackgroundContainer, AChangeMadeWithoutAParentIsBuiltOnParenting)
{
    Parameters parameters (0, true);
    DynamicBackgroundContainer container (parameters.state, true);
    container.setSize (200, 120);

    // The change arrives by both routes, first through the tree and then by a direct call. Neither
    // may build anything while the container has no parent.
    parameters.set ("backgroundStyle", 11.0f);
    pumpMessagesFor (150);
    EXPECT_TRUE (containerStyleIs (container, typeid (AtmosphericBackground))) << "nothing is built without a parent";
    container.parameterChanged ("backgroundStyle", 11.0f);
    pumpMessagesFor (150);
    EXPECT_TRUE (containerStyleIs (container, typeid (AtmosphericBackground)));

    juce::Component host;
    host.addAndMakeVisible (container);
    // No messages are pumped after the container gets its parent, so the pending style and its
    // still frame must be ready when addAndMakeVisible returns.
    EXPECT_TRUE (containerStyleIs (container, typeid (AtmosphericBackgroundLabs)));
    EXPECT_TRUE (container.isShowingStillFrame());
    EXPECT_EQ (container.getStillFrame().getBounds(), juce::Rectangle<int> (200, 120));
    // Locals are destroyed in reverse order, so the host goes before the container. The container
    // is taken out first and does not outlive a parent it still belongs to.
    host.removeChildComponent (&container);
}

TEST (DynamicBackgroundContainer, DestroyingWithAChangePendingIsClean)
{
    struct Case
    {
        const char* what;
        const char* id;
        float value;
        bool fromOtherThread;
    };
    // Each kind of change is tried from the message thread and from another one, since the two can
    // reach the container by different paths.
    for (const auto& c : { Case{ "style", "backgroundStyle", 11.0f, false },
                           Case{ "pause", "bgAnimationPaused", 0.0f, false },
                           Case{ "style from a thread", "backgroundStyle", 11.0f, true },
                           Case{ "pause from a thread", "bgAnimationPaused", 0.0f, true } })
    {
        Parameters parameters (0, true);
        juce::Component host;
        auto container = std::make_unique<DynamicBackgroundContainer> (parameters.state, false);
        host.addAndMakeVisible (*container);
        container->setSize (120, 80);

        if (c.fromOtherThread)
            std::thread ([&]
                         { container->parameterChanged (c.id, c.value); })
                .join();
        else
            container->parameterChanged (c.id, c.value);

        // No messages have been pumped since the call, so the change is still waiting. The pumping
        // that follows gives a callback left behind the chance to run after its container is gone.
        container.reset();
        pumpMessagesFor (150);
        EXPECT_EQ (host.getNumChildComponents(), 0) << c.what;

        // The tree carries on with a new container.
        BackgroundHost next (parameters.state, false);
        // The direct calls never altered the tree, which is still paused, so the new container
        // starts with a still frame in all four cases.
        EXPECT_TRUE (next.container.isShowingStillFrame()) << c.what;
    }
}

TEST (DynamicBackgroundContainer, ResizingWhilePausedTakesANewStillFrameAndEmptyKeepsTheOld)
{
    Parameters parameters (0, true);
    BackgroundHost host (parameters.state, true, 200, 100);
    auto& c = host.container;
    EXPECT_EQ (c.getStillFrame().getBounds(), juce::Rectangle<int> (200, 100));

    host.setSize (320, 180);
    // The new frame is expected as soon as setSize returns, with no messages pumped in between.
    EXPECT_EQ (c.getStillFrame().getBounds(), juce::Rectangle<int> (320, 180));

    // An empty area gives no picture to take, so the frame of 320 by 180 is kept and there is
    // something to show when the size comes back.
    host.setSize (0, 0);
    ASSERT_TRUE (c.getStillFrame().isValid());
    EXPECT_EQ (c.getStillFrame().getBounds(), juce::Rectangle<int> (320, 180));
}

TEST (DynamicBackgroundContainer, TheStillFrameHasAPixelForEveryDevicePixelItCovers)
{
    struct Case
    {
        const char* label;
        float editorScale;  // a transform on the host, as a scaled editor has
        float desktopScale; // the user's global scale, on a window of its own
        juce::Rectangle<int> expected;
    };
    const Case cases[] = {
        { "unscaled", 1.0f, 1.0f, { 200, 100 } },
        { "a scaled editor", 2.0f, 1.0f, { 400, 200 } },
        { "a window under a global scale", 1.0f, 1.5f, { 300, 150 } },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.label);
        // The global scale belongs to the whole process, so it is reset on leaving the block, even
        // after a failure. It is declared before the host and therefore outlives the host and its
        // window.
        struct GlobalScale
        {
            explicit GlobalScale (float s) { juce::Desktop::getInstance().setGlobalScaleFactor (s); }
            ~GlobalScale() { juce::Desktop::getInstance().setGlobalScaleFactor (1.0f); }
        } globalScale (c.desktopScale);

        Parameters parameters (0, true);
        BackgroundHost host (parameters.state, true, 200, 100);
        host.setTransform (juce::AffineTransform::scale (c.editorScale));
        // Only the case with a global scale opens a window, since that scale applies to windows.
        // There 200 by 100 at 1.5 becomes 300 by 150; in the scaled editor the transform alone
        // gives 400 by 200.
        if (!juce::exactlyEqual (c.desktopScale, 1.0f))
            host.addToDesktop (0);
        // The first frame was taken in the host's constructor, before the transform or window
        // existed, so a new one is asked for explicitly.
        host.container.captureStillFrame();
        EXPECT_EQ (host.container.getStillFrame().getBounds(), c.expected);
        host.removeFromDesktop();
    }
}

TEST (DynamicBackgroundContainer, RoundedClipReachesTheStyleAndTheStillFrame)
{
    Parameters parameters (11, true);
    BackgroundHost host (parameters.state, true, 160, 100);
    auto& c = host.container;
    EXPECT_EQ (c.getStillFrame().getPixelAt (0, 0).getAlpha(), 255);

    c.roundedClip = true;
    c.cornerRadius = 15.0f;
    // Setting the two fields does not reach the style by itself. This call passes them on, and the
    // capture after it draws the picture again with the clip; in the other order the frame would
    // still have square corners.
    c.applyCornerClip();
    c.captureStillFrame();
    auto* orbs = dynamic_cast<AtmosphericBackground*> (c.getBackground());
    ASSERT_NE (orbs, nullptr);
    EXPECT_TRUE (orbs->roundedClip);
    EXPECT_EQ (orbs->cornerRadius, 15.0f);
    // The corner pixel's centre is 14.5 from the arc's centre on both axes, about 20.5 in a
    // straight line. That is well beyond the radius of 15, so it is fully transparent and not a
    // half-covered edge pixel.
    EXPECT_EQ (c.getStillFrame().getPixelAt (0, 0).getAlpha(), 0);
    EXPECT_EQ (c.getStillFrame().getPixelAt (159, 99).getAlpha(), 0);
    EXPECT_EQ (c.getStillFrame().getPixelAt (80, 50).getAlpha(), 255);
}

TEST (DynamicBackgroundContainer, ThemeChangeWhilePausedRefreshesTheStillFrame)
{
    ThemeSeeds other;
    other.backgroundBase = juce::Colour (0xFF10283C);
    other.accentPrimary = juce::Colour (0xFF20C0A0);
    other.accentSecondary = juce::Colour (0xFF2060E0);

    struct Case
    {
        int style;
        bool followsTheme;
    };
    // One style that takes its colours from the theme and one that does not. The second shows that
    // a theme change leaves such a picture the same to the last byte.
    for (const auto& c : { Case{ 0, true }, Case{ 11, false } })
    {
        Parameters parameters (c.style, true);
        BackgroundHost host (parameters.state, true, 240, 160);
        const auto before = host.container.getStillFrame().createCopy();

        {
            WidgetTest::ScopedSeeds seeds (ThemeSeeds{});
            applyThemeChange (juce::ValueTree(), other, &host);
            // Checked without pumping messages, so the still frame has to be up to date by the
            // time applyThemeChange returns.
            EXPECT_EQ (sameBytes (before, host.container.getStillFrame()), !c.followsTheme) << "style " << c.style;
        }
    }
}

TEST (DynamicBackgroundContainer, ChangesFromAnotherThreadAllocateNothingAndApplyOnTheMessageThread)
{
    Parameters parameters (0, true);
    BackgroundHost host (parameters.state, false);
    ASSERT_TRUE (host.container.isShowingStillFrame());

    EXPECT_EQ (allocationsOfAStyleChangeFromAnotherThread (host.container, parameters.state), 0);

    // The other thread has finished, but this thread has not run its message loop yet. Building or
    // showing a style touches components, so it must wait until then.
    EXPECT_TRUE (containerStyleIs (host.container, typeid (AtmosphericBackground))) << "nothing changes before the loop runs";
    EXPECT_TRUE (host.container.isShowingStillFrame());

    // The style and the pause are separate changes, so both are waited for together; the first
    // alone could be seen with the still frame still up.
    ASSERT_TRUE (pumpMessagesUntil ([&]
                                    { return containerStyleIs (host.container, typeid (AtmosphericBackgroundLabs)) && !host.container.isShowingStillFrame(); }));
    EXPECT_TRUE (host.container.getBackground()->isVisible());
    EXPECT_TRUE (containerStyleTimer (host.container)->isTimerRunning());
}

TEST (DynamicBackgroundContainer, OnTheProcessorsTreeChangesFromAnotherThreadWakeItAndNothingPolls)
{
    // Declared before the processor so that it is destroyed after it.
    const ScopedDataRoot root;
    auto processor = makeProcessor();
    BackgroundHost host (processor->apvts, false);
    EXPECT_FALSE (host.container.isPolling()) << "the processor's quiet watch wakes it";
    Parameters bareParameters (0, true);
    BackgroundHost bare (bareParameters.state, false);
    // The contrast that gives the check above its meaning: on a plain processor nothing signals a
    // change from another thread, so the container has to look for it itself.
    EXPECT_TRUE (bare.container.isPolling()) << "a processor without a watch is polled";

    EXPECT_EQ (allocationsOfAStyleChangeFromAnotherThread (host.container, processor->apvts), 0);

    ASSERT_TRUE (pumpMessagesUntil ([&]
                                    { return containerStyleIs (host.container, typeid (AtmosphericBackgroundLabs)) && !host.container.isShowingStillFrame(); }));
    // Handling a change must not switch polling on either, so the container is quiet again
    // afterwards.
    EXPECT_FALSE (host.container.isPolling());
}
