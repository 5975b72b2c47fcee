/*
 * Keeps recent stereo pairs in a ring and shows them as dots on a flat half disc or as points
 * under a perspective dome, as viewMode says. pushSample stores pairs and raises change flags; the
 * timer takes the flags, rebuilds the point list or the dome's paths and asks for a repaint, so
 * painting draws from prepared data. Static grids are cached as images. The flat view's timer
 * stops itself when nothing moves, so code that raises a flag must also call updateTimer() or the
 * change may stay undrawn.
 */
#include "PolarSampleComponent.h"

#include "HalfDiscPath.h"
#include "PolarPerspectiveControlPanel.h"
#include "ui/locale/LocaleManager.h"
#include "ui/theme/PaletteColours.h"
#include "ui/widgets/InterfaceFonts.h"
#include "ui/widgets/KitColours.h"

#include <juce_audio_basics/juce_audio_basics.h>

#include <cmath>

namespace
{
constexpr float polarSampleCoordinateLimit = 1073741824.0f; // 2^30
constexpr float polarSamplePi = juce::MathConstants<float>::pi;

float polarSampleFiniteOrZero (float v) noexcept
{
    return std::isfinite (v) ? v : 0.0f;
}

juce::uint8 polarSampleAlpha (float a) noexcept
{
    // Turns a factor of 0..1 into 0..255 and limits what lies outside: 0.55 gives 140.
    return (juce::uint8) juce::jlimit (0, 255, juce::roundToInt (255.0f * a));
}

juce::Colour polarSampleGroupColour (int group)
{
    // Group 0 holds the ordinary pairs and group 1 the mirrored ones; the bucket indices below use
    // the same order.
    return Palette::get (group == 0 ? Palette::analyserAccentDeep : Palette::analyserAccent);
}

float polarSampleScaleOf (juce::Graphics& g) noexcept
{
    const auto s = g.getInternalContext().getPhysicalPixelScaleFactor();
    // The scale multiplies the sizes of the cached images, so a scale that is not positive falls
    // back to 1.
    return s > 0.0f ? s : 1.0f;
}

/** Appends the projections of the points as one open line, starting afresh after a point that
    does not project to a finite position. */
template <typename PointAt>
void polarSampleAddProjectedLine (juce::Path& path, const PolarProjection& p, int count, PointAt pointAt)
{
    bool started = false;
    for (int i = 0; i < count; ++i)
    {
        const auto [x, y, z] = pointAt (i);
        const auto q = p.project (x, y, z);
        if (!q.isFinite())
        {
            started = false;
            continue;
        }
        if (started)
            path.lineTo (q.position());
        else
            path.startNewSubPath (q.position());
        started = true;
    }
}

struct PolarSampleXyz
{
    float x, y, z;
};
} // namespace

//==============================================================================
juce::Rectangle<float> PolarSampleComponent::PillButtonLookAndFeel::pillBounds (float w, float h) noexcept
{
    // Takes 1.2 px off each edge, then up to 2 px more above and below. A button 16 high has 13.6
    // inside and gets a pill 9.6 high starting at 3.2; very small buttons end at zero, not below.
    const auto inner = juce::jmax (h - 2.4f, 0.0f);
    const auto t = juce::jmin (inner, 2.0f);
    const auto ph = inner - t - juce::jmin (inner - t, 2.0f);
    return { 1.2f, 1.2f + t, juce::jmax (w - 2.4f, 0.0f), ph };
}

void PolarSampleComponent::PillButtonLookAndFeel::drawButtonBackground (juce::Graphics& g, juce::Button& button, const juce::Colour& backgroundColour, bool, bool)
{
    const auto pill = pillBounds ((float) button.getWidth(), (float) button.getHeight());
    const auto ph = pill.getHeight();

    g.setColour (backgroundColour);
    g.fillRoundedRectangle (pill, ph / 2.0f);
    g.setColour (Palette::get (Palette::outlineGrey));
    g.drawRoundedRectangle (pill, ph / 2.0f, 1.1f);
}

juce::Font PolarSampleComponent::PillButtonLookAndFeel::getTextButtonFont (juce::TextButton& button, int buttonHeight)
{
    const auto font = InterfaceFonts::withJapaneseFace (juce::LookAndFeel_V4::getTextButtonFont (button, buttonHeight));
    // A limit of 0 means no limit, which fitButtonFont() relies on when it measures the natural
    // size.
    return fontHeightLimit > 0.0f && font.getHeight() > fontHeightLimit ? font.withHeight (fontHeightLimit) : font;
}

//==============================================================================
PolarSampleComponent::PanelFade PolarSampleComponent::PanelFade::step (float alpha, bool wanted, bool hovered) noexcept
{
    PanelFade next;
    // One step per tick towards shown or hidden. A panel that is no longer wanted drops to 0 at
    // once instead of fading, and it takes clicks only above a threshold of its own, so a nearly
    // faded panel does not catch the mouse.
    next.alpha = wanted ? juce::jlimit (0.0f, 1.0f, alpha + (hovered ? stepSize : -stepSize)) : 0.0f;
    next.visible = wanted && (hovered || next.alpha > visibleAbove);
    next.interactive = next.visible && next.alpha > interactiveAbove;
    return next;
}

//==============================================================================
PolarSampleComponent::PolarSampleComponent()
{
    // Runs resized() right away, before the perspective panel exists, which is one reason why the
    // layout code checks for a null panel.
    setSize (200, 200);

    for (auto* button : { &partyButton, &threeDButton })
    {
        button->setClickingTogglesState (true);
        button->setToggleState (false, juce::dontSendNotification);
        button->setLookAndFeel (&pillLookAndFeel);
        button->addListener (this);
        addAndMakeVisible (*button);
    }
    partyButton.setButtonText (LocaleManager::getInstance().translate ("polarsample_party"));
    threeDButton.setButtonText ("3D");
    applyButtonColours();
    LocaleManager::getInstance().addListener (this);

    // Reserved for the largest counts, so filling the lists during ticks and paints need not
    // allocate. The party list takes every eighth point, hence ringSize / 8 + 1.
    points.reserve ((size_t) ringSize);
    particles.reserve ((size_t) maxParticles);
    partyPoints.reserve ((size_t) ringSize / 8 + 1);
    for (auto& path : stemPaths)
        path.preallocateSpace (108);
    for (auto& path : dotPaths)
        path.preallocateSpace (1616);

    setup3DPerspectiveControls();
    updateTimer();
}

PolarSampleComponent::~PolarSampleComponent()
{
    // Ticks and locale calls are cut off first. The attachment goes while its button still exists,
    // and the buttons let go of the look before either is destroyed.
    stopTimer();
    LocaleManager::getInstance().removeListener (this);
    threeDAttachment.reset();
    for (auto* button : { &partyButton, &threeDButton })
    {
        button->removeListener (this);
        button->setLookAndFeel (nullptr);
    }
}

//==============================================================================
void PolarSampleComponent::pushSample (float left, float right, float depth)
{
    left = juce::jlimit (-1.0f, 1.0f, polarSampleFiniteOrZero (left));
    right = juce::jlimit (-1.0f, 1.0f, polarSampleFiniteOrZero (right));

    // One call in two is stored; the others are dropped whole, not averaged.
    if (++decimationCounter < 2)
        return;
    decimationCounter = 0;

    // The value -1 marks a pair without a depth of its own; rebuild3DPaths() then uses the
    // smoothed level in its place.
    depth = (depth >= 0.0f) ? juce::jmin (1.0f, depth) : -1.0f; // a NaN counts as negative

    const juce::ScopedNoDenormals noDenormals;
    const juce::ScopedLock locked (ringLock);
    if (writeIndex >= ringSize)
        writeIndex = 0;
    auto& record = records[(size_t) writeIndex];
    const auto drawn = [] (float l, float r)
    { return PolarSampleAngle::of (l, r).magnitude > drawnMagnitude; };
    // Taken before the flags change, so updateTimer() runs when work first appears and not again
    // for each further pair until a tick has cleared the flags.
    const auto wasPending = ringChanged || (recordsArrived && partyMode && pointsShowing);
    // A change can be seen only if the overwritten pair or the new one is large enough to be
    // drawn. Silence replacing silence raises no flag, so the flat view can stay asleep.
    if (drawn (record.left, record.right) || drawn (left, right))
        ringChanged = true;
    recordsArrived = true;
    if (!wasPending && (ringChanged || (partyMode && pointsShowing)))
        updateTimer(); // wakes a sleeping timer
    record.left = left;
    record.right = right;
    record.depth = depth;
    writeIndex = (writeIndex + 1) % ringSize;
    ++stampCounter;
    // The counter's bits are stored as signed and go back to unsigned before the subtraction, so
    // ages stay right when the counter wraps: counter 2 and a stamp of 4294967295 give an age of
    // 3.
    record.stamp = (std::int32_t) stampCounter;
}

void PolarSampleComponent::setActive (bool shouldBeActive)
{
    // Without this, repeating the current state would wipe the ring.
    if (shouldBeActive == active)
        return;

    active = shouldBeActive;
    {
        // The ring is emptied on switching on as well as off, so pairs from before a pause do not
        // show up again. Stamps and counter restart together, which keeps the ages consistent.
        const juce::ScopedLock locked (ringLock);
        records.fill ({});
        writeIndex = 0;
        stampCounter = 0;
        decimationCounter = 0;
    }
    ringChanged = true;
    updateTimer();
    repaint();
}

void PolarSampleComponent::updateTimer()
{
    // The dome always counts as work, because its panel polls the pointer on each tick. In the
    // flat view a change flag is needed, or party mode with live particles or with links that have
    // aged.
    const auto work = viewMode == 1 || ringChanged || layoutChanged || (partyMode && (!particles.empty() || (recordsArrived && pointsShowing)));
    // A running timer is not stopped here for lack of work; timerCallback() does that itself after
    // it has handled the last change.
    ShowingWatcher::keepTimer (*this, active && showingWatcher.isShowing() && (work || isTimerRunning()), timerIntervalMs);
}

//==============================================================================
void PolarSampleComponent::timerCallback()
{
    // Leaves the flags untouched, so a change that arrives while the view is hidden is still there
    // for a later tick.
    if (!isVisible())
        return;

    if (viewMode == 1)
    {
        updatePerspectivePanel();
        // Each flag is read and cleared in one go before the rebuild, and both are taken even if
        // the first is already set.
        const auto ringMoved = std::exchange (ringChanged, false);
        const auto resized = std::exchange (layoutChanged, false);
        const auto changed = ringMoved || resized || levelMoving;
        recordsArrived = false;
        if (changed)
        {
            // The result says whether the smoothed level is still on its way, so the paths keep
            // being rebuilt after the last new pair until the level has settled.
            levelMoving = rebuild3DPaths();
            repaint();
        }
        return;
    }

    if (advance2DFrame())
        repaint();
    else if (!partyMode || particles.empty())
        stopTimer(); // nothing moves: asleep until a stored pair changes the dots
}

bool PolarSampleComponent::advance2DFrame()
{
    // Noted before ageing, so the frame in which the last particle dies is still painted and wipes
    // it from the screen. Particles age and spawn outside party mode too, but there they are no
    // reason to redraw.
    const auto hadParticles = !particles.empty();
    advanceParticles();
    spawnParticles();
    const auto particlesShown = partyMode && (hadParticles || !particles.empty());

    // The links fade with age, and ages move with every stored record.
    const auto linksAged = partyMode && recordsArrived && pointsShowing;
    const auto ringMoved = std::exchange (ringChanged, false);
    const auto resized = std::exchange (layoutChanged, false);
    const auto pointsMoved = ringMoved || resized;
    recordsArrived = false;
    if (!(pointsMoved || linksAged || particlesShown))
        return false;

    rebuildPointList();
    return true;
}

void PolarSampleComponent::advanceParticles()
{
    for (auto& p : particles)
    {
        // A life of 1 lasts about 50 ticks. The velocity is 0.5 long and applied twice, so a
        // particle moves about 1 px per tick.
        p.life -= 0.02f;
        p.x += 2.0f * p.vx;
        p.y += 2.0f * p.vy;
    }
    particles.erase (std::remove_if (particles.begin(), particles.end(), [] (const PolarParticle& p)
                                     { return p.life <= 0.0f; }),
                     particles.end());
}

void PolarSampleComponent::spawnParticles()
{
    thread_local juce::Random random;

    const auto w = (float) getWidth();
    const auto h = (float) getHeight();
    for (const auto& record : records)
    {
        if ((int) particles.size() >= maxParticles)
            break;

        const auto age = (std::int32_t) (stampCounter - (std::uint32_t) record.stamp);
        // Ages count stored pairs, not ticks. Ages 0 to 9 qualify, so a loud pair can spawn a
        // particle on several ticks while it is that young.
        if (age >= 10)
            continue;
        const auto a = PolarSampleAngle::of (record.left, record.right);
        // Written as a negated comparison so that a NaN magnitude is rejected too.
        if (!(a.magnitude > 0.7f))
            continue;

        const auto r = juce::jmin (1.0f, a.magnitude) * 0.45f * w;
        // A random direction, held just below a full turn; cosine and sine times 0.5 give the
        // particles the same speed whatever their direction.
        const auto phi = juce::jmin (random.nextFloat(), 0.9999999f) * juce::MathConstants<float>::twoPi;
        particles.push_back ({ w / 2.0f + std::cos (a.theta) * r, h / 2.0f - std::sin (a.theta) * r, 0.5f * std::cos (phi), 0.5f * std::sin (phi), 1.0f, a.mirrored });
    }
}

void PolarSampleComponent::rebuildPointList()
{
    const auto w = (float) getWidth();
    const auto h = (float) getHeight();
    // Without an area the old list stays as it is.
    if (w <= 0.0f || h <= 0.0f)
        return;

    centreX = 0.5f * w;
    baselineY = 0.85f * h;
    // Must match the radius in paint() and updateGridImages(), or the dots leave the drawn disc.
    // In a view of 200 x 200 the baseline is at 170 and the radius is min(160, 90) = 90.
    displayRadius = juce::jmin (0.85f * h - 10.0f, 0.45f * w);

    points.clear();
    pointsShowing = false;
    for (const auto& record : records)
    {
        const auto a = PolarSampleAngle::of (record.left, record.right);
        const auto radius = juce::jmin (1.0f, a.magnitude) * displayRadius;
        const auto x = centreX + std::cos (a.theta) * radius;
        const auto y = baselineY - std::sin (a.theta) * radius;
        // Points without a usable position are left out, so an index into points is not an index
        // into records.
        if (std::isfinite (x) && std::isfinite (y) && std::abs (x) < polarSampleCoordinateLimit && std::abs (y) < polarSampleCoordinateLimit)
        {
            points.push_back ({ x, y, radius, a.mirrored, (std::int32_t) (stampCounter - (std::uint32_t) record.stamp) });
            // Remembers whether a dot above the drawing threshold exists. pushSample and
            // updateTimer() use it to see whether ageing links are worth a frame.
            pointsShowing = pointsShowing || radius > drawnMagnitude * displayRadius;
        }
    }
}

//==============================================================================
void PolarSampleComponent::updateGridImages (float scale)
{
    const auto w = getWidth();
    const auto h = getHeight();
    // When the layers need no rebuild, the images from the last time are used as they are.
    if (!layers.prepare (w, h, scale))
        return;

    const auto cx = (float) w / 2.0f;
    const auto b = 0.85f * (float) h;
    const auto R = juce::jmin (b - 10.0f, 0.45f * (float) w);
    const auto shape = makeHalfDiscPath (cx, b, R);

    // The body and grid lie under the dots, while the shade and outline go into a second layer
    // that paint() puts over them.
    ScopeLayerCache::drawInComponentUnits (layers.background(), layers.getScale(), [&] (juce::Graphics& g)
                                           {
        ScopeLayerCache::fillBody (g, shape, { cx, b - R }, { cx, b });
        ScopeLayerCache::drawHalfDiscGrid (g, shape, cx, b, R); });

    ScopeLayerCache::drawInComponentUnits (layers.overlay(), layers.getScale(), [&] (juce::Graphics& g)
                                           {
        ScopeLayerCache::fillInnerShade (g, shape, { cx, b - 0.35f * R }, { cx, b }, 61);
        ScopeLayerCache::strokeOutline (g, shape); });
}

void PolarSampleComponent::paint (juce::Graphics& g)
{
    const auto w = getWidth();
    const auto h = getHeight();
    if (w <= 0 || h <= 0)
        return;

    if (viewMode == 1)
    {
        paint3DView (g);
        return;
    }

    const auto d = 0.85f * (float) h;
    const auto e = juce::jmin (d - 10.0f, 0.45f * (float) w);

    updateGridImages (polarSampleScaleOf (g));
    // The flat view uses even keys and the dome odd ones, so the shared backdrop cannot take one
    // view's picture for the other's; a rebuilt layer changes the key as well.
    backdrop.paint (g, (std::uint64_t) layers.getRebuildCount() * 2, [this, w, h] (juce::Graphics& still)
                    { ScopeLayerCache::drawStretched (still, layers.background(), w, h); });

    {
        juce::Graphics::ScopedSaveState saved (g);
        // Keeps dots, links and sparks inside the half disc. The clip ends with this block, so the
        // overlay's outline is drawn whole.
        g.reduceClipRegion (makeHalfDiscPath ((float) w / 2.0f, d, e));

        if (partyMode)
            paintPartyLayers (g, e);

        // Dot size follows the radius within limits: a radius of 90 gives 90 / 65 = 1.38.
        const auto f = juce::jlimit (1.1f, 1.75f, e / 65.0f);
        const auto scale = polarSampleScaleOf (g);
        ordinaryDots.begin (w, h, scale, f);
        mirroredDots.begin (w, h, scale, f);
        for (const auto& p : points)
            if (p.radius > 0.01f * e)
                (p.mirrored ? mirroredDots : ordinaryDots).addDot (p.x, p.y);

        // Each group is filled in one call, and mirrored dots come out on top where the two
        // overlap.
        ordinaryDots.fill (g, Palette::get (Palette::analyserAccentDeep).withAlpha ((juce::uint8) 230));
        mirroredDots.fill (g, Palette::get (Palette::analyserAccent).withAlpha ((juce::uint8) 235));
    }

    ScopeLayerCache::drawStretched (g, layers.overlay(), w, h);
}

void PolarSampleComponent::paintPartyLayers (juce::Graphics& g, float e)
{
    for (auto& path : linkPaths)
        path.clear();
    for (auto& path : glowPaths)
        path.clear();
    for (auto& path : particlePaths)
        path.clear();

    partyPoints.clear();
    // The link search below compares points pairwise, so thinning to one in eight cuts its work to
    // roughly a sixty-fourth.
    for (size_t i = 0; i < points.size(); i += 8)
        if (points[i].radius > 0.05f * e)
            partyPoints.push_back ((int) i);

    const auto L = 0.8f * e;
    const auto glowDiameter = juce::jlimit (2.2f, 3.2f, e / 38.0f);
    // Flattens group, alpha and width into one index; the drawing loop further down uses the same
    // function, so the two cannot drift apart.
    const auto linkIndex = [] (int group, int alpha, int width)
    { return (size_t) ((group * linkAlphaBuckets + alpha) * linkWidthBuckets + width); };
    const auto bucketIndex = [] (int group, int alpha)
    { return (size_t) (group * linkAlphaBuckets + alpha); };

    for (size_t n = 0; n < partyPoints.size(); ++n)
    {
        const auto& q = points[(size_t) partyPoints[n]];
        // Older points start no links or glow. Up to there the fade falls from 1 at age 0 to 0.5
        // at 60 and 0.25 at 90.
        if (q.age > 90)
            continue;
        const auto fade = juce::jmax (1.0f - (float) q.age / 120.0f, 0.1f);

        // Starting after n visits each pair once and leaves out a point paired with itself.
        for (size_t m = n + 1; m < partyPoints.size(); ++m)
        {
            const auto& p = points[(size_t) partyPoints[m]];
            const auto dx = p.x - q.x;
            const auto dy = p.y - q.y;
            // A cheap box test first; the square root is taken only for pairs that really are
            // closer than L.
            if (std::abs (dx) > L || std::abs (dy) > L)
                continue;
            const auto squared = dx * dx + dy * dy;
            if (!(squared < L * L))
                continue;

            // Closeness is 1 at the same spot and nears 0 at distance L. At half of L and full
            // fade, k = 0.5 gives width bucket 2 and alpha bucket 4. At k = 1 the products are 8
            // and 16, so the limits keep the indices inside the arrays.
            const auto k = 1.0f - std::sqrt (squared) / L;
            const auto width = juce::jlimit (0, linkWidthBuckets - 1, (int) (8.0f * k * k));
            const auto alpha = juce::jlimit (0, linkAlphaBuckets - 1, (int) (16.0f * k * k * fade));
            // The point farther from the centre decides the link's colour group; on a tie it is p.
            const auto group = (q.radius > p.radius ? q.mirrored : p.mirrored) ? 1 : 0;
            auto& path = linkPaths[linkIndex (group, alpha, width)];
            path.startNewSubPath (q.x, q.y);
            path.lineTo (p.x, p.y);
        }

        if (q.age < 40)
        {
            // The fade acts twice on a glow, on its size here and on its alpha bucket in the next
            // statement.
            const auto diameter = glowDiameter * fade;
            glowPaths[bucketIndex (q.mirrored ? 1 : 0, juce::jlimit (0, linkAlphaBuckets - 1, (int) (16.0f * fade)))]
                .addEllipse (q.x - diameter / 2.0f, q.y - diameter / 2.0f, diameter, diameter);
        }
    }

    const auto sparkDiameter = juce::jlimit (0.9f, 1.35f, e / 95.0f);
    for (const auto& p : particles)
    {
        // A spark shrinks and dims with the life it has left.
        const auto diameter = p.life * sparkDiameter;
        particlePaths[bucketIndex (p.mirrored ? 1 : 0, juce::jlimit (0, linkAlphaBuckets - 1, (int) (16.0f * p.life)))]
            .addEllipse (p.x - diameter / 2.0f, p.y - diameter / 2.0f, diameter, diameter);
    }

    // Links with the same colour, alpha and width share a path, so each bucket costs one stroke
    // however many links it holds. A bucket is drawn at its middle value: width bucket 2 gives 2.5
    // / 8 * 0.9 + 0.3 = 0.58 px.
    for (int group = 0; group < 2; ++group)
    {
        const auto colour = polarSampleGroupColour (group);
        for (int a = 0; a < linkAlphaBuckets; ++a)
            for (int b = 0; b < linkWidthBuckets; ++b)
            {
                const auto& path = linkPaths[linkIndex (group, a, b)];
                if (path.isEmpty())
                    continue;
                g.setColour (colour.withAlpha (polarSampleAlpha (((float) a + 0.5f) / 16.0f * 0.55f)));
                g.strokePath (path, juce::PathStrokeType (((float) b + 0.5f) / 8.0f * 0.9f + 0.3f, juce::PathStrokeType::mitered, juce::PathStrokeType::butt));
            }
    }

    const auto fillBuckets = [&] (const std::array<juce::Path, 2 * linkAlphaBuckets>& paths, float maxAlpha)
    {
        for (int group = 0; group < 2; ++group)
            for (int a = 0; a < linkAlphaBuckets; ++a)
            {
                const auto& path = paths[bucketIndex (group, a)];
                if (path.isEmpty())
                    continue;
                g.setColour (polarSampleGroupColour (group).withAlpha (polarSampleAlpha (((float) a + 0.5f) / 16.0f * maxAlpha)));
                g.fillPath (path);
            }
    };
    // Faint glows go down first, so the stronger sparks lie over them.
    fillBuckets (glowPaths, 0.15f);
    fillBuckets (particlePaths, 0.8f);
}

//==============================================================================
PolarProjection PolarSampleComponent::currentProjection() const noexcept
{
    return PolarProjection::make ((float) getWidth(), (float) getHeight(), yaw, pitch, roll, perspective);
}

bool PolarSampleComponent::rebuild3DPaths()
{
    for (auto& path : stemPaths)
        path.clear();
    for (auto& path : dotPaths)
        path.clear();

    // Reports a settled level for a view without area; the paths are already empty by then.
    if (getWidth() < 1 || getHeight() < 1)
        return false;

    const auto projection = currentProjection();

    double sum = 0.0;
    // Mean power over the whole ring, with both samples at half weight. Slots not yet written are
    // zero and count as silence, so the level builds up while the ring fills.
    for (const auto& record : records)
        sum += 0.5 * ((double) record.left * record.left + (double) record.right * record.right);
    const auto mean = (float) (sum / (double) ringSize);
    // The root of the mean is the RMS level, and the exponent lifts quiet signals: an RMS of 0.1
    // gives 1.35 * 0.28 = 0.38, while 1 would give 1.35 and is held at 1.
    const auto target = juce::jlimit (0.0f, 1.0f, 1.35f * std::pow (std::sqrt (mean), 0.55f));
    // Closes 14 percent of the gap per rebuild when rising but 2.5 percent when falling, so the
    // dome swells fast and sinks slowly.
    smoothedLevel += (target - smoothedLevel) * (target > smoothedLevel ? 0.14f : 0.025f);
    // The steps shrink with the gap, so the last bit is snapped shut; otherwise the level could
    // count as moving for a long time and force needless rebuilds.
    if (std::abs (target - smoothedLevel) < 0.001f)
        smoothedLevel = target;
    const auto stillMoving = !juce::exactlyEqual (smoothedLevel, target);

    for (int i = 0; i < ringSize; ++i)
    {
        const auto& record = records[(size_t) i];
        const auto a = PolarSampleAngle::of (record.left, record.right);
        if (!(a.magnitude > drawnMagnitude))
            continue;

        const auto rho = juce::jmin (1.0f, a.magnitude);
        const auto fx = std::cos (a.theta) * rho;
        const auto fz = std::sin (a.theta) * rho;
        const auto weight = record.depth >= 0.0f ? juce::jmin (1.0f, record.depth) : smoothedLevel;
        // The second root is the height of the unit dome above this floor point, so a weight of 1
        // puts the dot on its surface. With rho = 0.6 and a weight of 0.25 the height is 0.5 * 0.8
        // = 0.4.
        const auto height = std::sqrt (weight) * std::sqrt (juce::jmax (1.0f - rho * rho, 0.0f));

        const auto base = projection.project (fx, 0.0f, fz);
        const auto top = projection.project (fx, height, fz);
        if (!base.isFinite() || !top.isFinite())
            continue;

        // A weight of 0.5 falls into bucket 6; a weight of 1 would give 12 and is limited to the
        // last one. Ordinary pairs use the first half of the arrays and mirrored pairs the second,
        // as paint3DView() expects.
        const auto bucket = juce::jlimit (0, levelBuckets - 1, (int) (12.0f * weight));
        const auto index = (size_t) ((a.mirrored ? levelBuckets : 0) + bucket);
        // The size comes from the middle of the bucket and grows towards the viewer: bucket 6 at
        // factor 1 gives 0.65 + 1.05 = 1.7 px.
        const auto diameter = juce::jlimit (1.1f, 2.35f, (((float) bucket + 0.5f) / 12.0f * 1.2f + 1.05f) * top.factor);
        dotPaths[index].addEllipse (top.x - diameter / 2.0f, top.y - diameter / 2.0f, diameter, diameter);
        // Stems go by ring slot, not by age, so a pair keeps or lacks its stem until it is
        // overwritten. Low weights get none.
        if (i % 8 == 0 && weight > 0.06f)
        {
            stemPaths[index].startNewSubPath (base.position());
            stemPaths[index].lineTo (top.position());
        }
    }
    return stillMoving;
}

void PolarSampleComponent::paint3DView (juce::Graphics& g)
{
    update3DGridImage (polarSampleScaleOf (g));
    backdrop.paint (g, (std::uint64_t) grid3DBuilds * 2 + 1, [this] (juce::Graphics& still)
                    { ScopeLayerCache::drawStretched (still, gridImage3D, getWidth(), getHeight()); });

    // The stems of both groups come before the dots, so no stem crosses a dot.
    for (int group = 0; group < 2; ++group)
        for (int j = 0; j < levelBuckets; ++j)
        {
            const auto& path = stemPaths[(size_t) (group * levelBuckets + j)];
            if (path.isEmpty())
                continue;
            const auto q = ((float) j + 0.5f) / 12.0f;
            g.setColour (polarSampleGroupColour (group).withAlpha (polarSampleAlpha (0.04f + 0.16f * q)));
            g.strokePath (path, juce::PathStrokeType (0.36f + 0.3f * q, juce::PathStrokeType::curved, juce::PathStrokeType::rounded));
        }

    for (int group = 0; group < 2; ++group)
        for (int k = 0; k < levelBuckets; ++k)
        {
            const auto& path = dotPaths[(size_t) (group * levelBuckets + k)];
            if (path.isEmpty())
                continue;
            g.setColour (polarSampleGroupColour (group).withAlpha (polarSampleAlpha (0.48f + 0.44f * ((float) k + 0.5f) / 12.0f)));
            g.fillPath (path);
        }
}

void PolarSampleComponent::update3DGridImage (float scale)
{
    const auto w = getWidth();
    const auto h = getHeight();
    // The image is sized in physical pixels, at least 1 each way, so it stays sharp on scaled
    // displays.
    const auto pw = juce::jmax (1, juce::roundToInt ((float) w * scale));
    const auto ph = juce::jmax (1, juce::roundToInt ((float) h * scale));
    const auto signature = ScopeLayerCache::paletteSignature();
    // The view angles are not compared here. Whoever changes them must drop the image, as
    // setPerspective() does.
    if (gridImage3D.isValid() && pw == grid3DWidth && ph == grid3DHeight && signature == grid3DSignature)
        return;

    grid3DWidth = pw;
    grid3DHeight = ph;
    grid3DSignature = signature;
    // Also changes the key of the backdrop in paint3DView(), so that the new image is taken up.
    ++grid3DBuilds;
    gridImage3D = juce::Image (juce::Image::ARGB, pw, ph, true);

    const auto p = currentProjection();
    const auto c = p.project (0.0f, 0.0f, 0.0f);
    const auto grid = Palette::get (Palette::polarGrid);

    ScopeLayerCache::drawInComponentUnits (gridImage3D, scale, [&] (juce::Graphics& g)
                                           {
        // Closes the far arc along the straight front edge, from the left end to the right, into
        // the outline of the floor.
        auto floor = p.projectedArc (1.0f);
        floor.lineTo (p.project (-1.0f, 0.0f, 0.0f).position());
        floor.lineTo (p.project (1.0f, 0.0f, 0.0f).position());
        floor.closeSubPath();
        ScopeLayerCache::fillBody (g, floor, p.project (0.0f, 0.0f, 1.0f).position(), c.position());

        // Rings at a quarter, a half and three quarters of the radius; the outermost is drawn
        // stronger and wider.
        for (int i = 1; i <= 4; ++i)
        {
            g.setColour (grid.withAlpha (polarSampleAlpha (i < 4 ? 0.468f : 0.66f)));
            g.strokePath (p.projectedArc ((float) i / 4.0f), juce::PathStrokeType (i < 4 ? 0.55f : 0.95f));
        }

        g.setColour (grid.withAlpha (polarSampleAlpha (0.468f)));
        for (const auto degrees : { 0.0f, 45.0f, 90.0f, 135.0f, 180.0f })
        {
            const auto a = juce::degreesToRadians (degrees);
            const auto end = p.project (std::cos (a), 0.0f, std::sin (a));
            if (c.isFinite() && end.isFinite())
                g.drawLine ({ c.position(), end.position() }, 0.7f);
        }

        juce::Path wire;
        // Circles of latitude on the dome, each from the right end over the far side to the left
        // in 49 points. They share one path with the meridians below and so are stroked together.
        for (const auto degrees : { 15.0f, 30.0f, 45.0f, 60.0f, 75.0f })
        {
            const auto phi = juce::degreesToRadians (degrees);
            polarSampleAddProjectedLine (wire, p, 49, [phi] (int i)
                                         {
                const auto a = (float) i * polarSamplePi / 48.0f;
                return PolarSampleXyz { std::cos (phi) * std::cos (a), std::sin (phi), std::cos (phi) * std::sin (a) }; });
        }
        // Seven meridians 30 degrees apart, each climbing from the floor to the top in 24 steps.
        for (int m = 0; m <= 6; ++m)
        {
            const auto alpha = juce::degreesToRadians (30.0f * (float) m);
            polarSampleAddProjectedLine (wire, p, 25, [alpha] (int i)
                                         {
                const auto e = (float) i * (polarSamplePi / 2.0f) / 24.0f;
                return PolarSampleXyz { std::cos (e) * std::cos (alpha), std::sin (e), std::cos (e) * std::sin (alpha) }; });
        }
        g.setColour (grid.withAlpha (polarSampleAlpha (0.221f)));
        g.strokePath (wire, juce::PathStrokeType (0.45f));

        g.setColour (grid.withAlpha (polarSampleAlpha (0.72f)));
        g.strokePath (floor, juce::PathStrokeType (1.05f, juce::PathStrokeType::curved, juce::PathStrokeType::rounded)); });
}

//==============================================================================
void PolarSampleComponent::connectToParameters (juce::AudioProcessorValueTreeState& tree, const juce::String& threeDParameterId)
{
    // The old attachment goes first, so the button is not tied to two parameters when this is
    // called again.
    threeDAttachment.reset();
    if (auto* parameter = tree.getParameter (threeDParameterId))
    {
        // getValue() is normalised to 0..1, so half way up counts as on.
        threeDButton.setToggleState (parameter->getValue() >= 0.5f, juce::dontSendNotification);
        threeDAttachment = std::make_unique<juce::AudioProcessorValueTreeState::ButtonAttachment> (tree, threeDParameterId, threeDButton);
        set3DMode (threeDButton.getToggleState());
    }

    if (perspectivePanel == nullptr)
        return;

    const std::pair<PolarPerspectiveControlRow*, const char*> rows[] = {
        { &perspectivePanel->yawRow, "polar_sample_yaw" },
        { &perspectivePanel->pitchRow, "polar_sample_pitch" },
        { &perspectivePanel->rollRow, "polar_sample_roll" },
        { &perspectivePanel->perspectiveRow, "polar_sample_perspective" },
    };
    // A row whose parameter is not in the tree stays unconnected and keeps working through the
    // panel's own notification.
    for (const auto& [row, id] : rows)
        if (auto* parameter = dynamic_cast<juce::RangedAudioParameter*> (tree.getParameter (id)))
            row->connectToParameter (*parameter, tree.undoManager);
}

void PolarSampleComponent::set3DMode (bool shouldBe3D)
{
    const auto mode = shouldBe3D ? 1 : 0;
    if (mode == viewMode)
        return;

    viewMode = mode;
    threeDButton.setToggleState (shouldBe3D, juce::dontSendNotification);
    layoutChanged = true; // the other view's picture was not kept up to date
    updateTimer();
    // Built at once, so the first paint of the dome does not show paths from an earlier visit.
    if (shouldBe3D)
        levelMoving = rebuild3DPaths();
    updatePerspectivePanel();
    resized();
    repaint();
}

void PolarSampleComponent::setPerspective (float newYaw, float newPitch, float newRoll, float newPerspective)
{
    newYaw = juce::jlimit (-180.0f, 180.0f, newYaw);
    newPitch = juce::jlimit (-180.0f, 180.0f, newPitch);
    newRoll = juce::jlimit (0.0f, 360.0f, newRoll);
    newPerspective = juce::jlimit (0.5f, 2.5f, newPerspective);
    // Compared after limiting, so pushing against the end of a range causes no rebuild.
    if (juce::exactlyEqual (newYaw, yaw) && juce::exactlyEqual (newPitch, pitch) && juce::exactlyEqual (newRoll, roll) && juce::exactlyEqual (newPerspective, perspective))
        return;

    yaw = newYaw;
    pitch = newPitch;
    roll = newRoll;
    perspective = newPerspective;
    gridImage3D = {};
    layoutChanged = true; // the dome's paths follow the new angles on the next tick
    updateTimer();

    if (perspectivePanel != nullptr)
    {
        // Set silently, because a notification would lead from the panel straight back into this
        // method.
        perspectivePanel->yawRow.setValueSilently (yaw);
        perspectivePanel->pitchRow.setValueSilently (pitch);
        perspectivePanel->rollRow.setValueSilently (roll);
        perspectivePanel->perspectiveRow.setValueSilently (perspective);
    }
    repaint();
}

//==============================================================================
void PolarSampleComponent::setup3DPerspectiveControls()
{
    // The safe pointer turns null once the view is gone, so a late call from the panel does
    // nothing.
    perspectivePanel = std::make_unique<PolarPerspectiveControlPanel> (
        yaw, pitch, roll, perspective, [safe = juce::Component::SafePointer<PolarSampleComponent> (this)] (float y, float p, float r, float s)
        {
            if (safe != nullptr)
                safe->setPerspective (y, p, r, s); });
    perspectivePanel->setAlpha (0.0f);
    perspectivePanel->setInterceptsMouseClicks (false, false);
    addAndMakeVisible (*perspectivePanel);
    updatePerspectivePanel();
}

bool PolarSampleComponent::isPointerOverView() const
{
    for (const auto& source : juce::Desktop::getInstance().getMouseSources())
    {
        // A finger that is not pressing has no hover, and its last position must not hold the
        // panel open.
        if (source.isTouch() && !source.getCurrentModifiers().isAnyMouseButtonDown())
            continue;
        if (auto* under = source.getComponentUnderMouse())
            if (under == this || isParentOf (under))
                return true;
    }
    return false;
}

void PolarSampleComponent::updatePerspectivePanel()
{
    const auto wanted = viewMode == 1 && threeDButton.isVisible() && perspectivePanelFits;
    updatePerspectivePanel (wanted && isPointerOverView());
}

void PolarSampleComponent::updatePerspectivePanel (bool hovered)
{
    if (perspectivePanel == nullptr)
        return;

    const auto wanted = viewMode == 1 && threeDButton.isVisible() && perspectivePanelFits;
    const auto fade = PanelFade::step (panelAlpha, wanted, wanted && hovered);
    panelAlpha = fade.alpha;

    perspectivePanel->setVisible (fade.visible);
    // Rounded to steps of 1/255 before comparing, so setAlpha() is called only when the stored
    // alpha would really differ.
    const auto alpha = (float) polarSampleAlpha (panelAlpha) / 255.0f;
    if (!juce::exactlyEqual (perspectivePanel->getAlpha(), alpha))
        perspectivePanel->setAlpha (alpha);

    if (fade.interactive != panelInteractive)
    {
        panelInteractive = fade.interactive;
        perspectivePanel->setInterceptsMouseClicks (panelInteractive, panelInteractive);
    }

    if (fade.visible)
        perspectivePanel->toFront (false);
}

void PolarSampleComponent::placePerspectivePanel (int bh, int m)
{
    if (perspectivePanel == nullptr)
        return;

    const auto w = getWidth();
    const auto h = getHeight();
    // Scales the panel with the pills inside fixed limits. At a button height of 16, 0.5 is raised
    // to 0.8, and the panel comes to 96 wide before the text check and 220 high.
    const auto t = juce::jlimit (0.8f, 1.35f, (float) bh / 32.0f);
    // Wider than its scale asks where the row texts need it (within the view).
    const auto pw = juce::jmax (juce::jlimit (96, 132, juce::roundToInt (112.0f * t)), juce::jmin (perspectivePanel->getPreferredWidth(), w - 2 * m));
    const auto ph = juce::jlimit (220, 270, juce::roundToInt (246.0f * t));
    const auto top = threeDButton.getBottom() + (bh / 4 < 5 ? 4 : bh / 4);
    auto free = h - top - m;
    if (free < 1)
        free = 0;
    // A view too small to hold the panel beside its edges shows none rather than one cut off.
    perspectivePanelFits = threeDButton.isVisible() && w - pw - m >= m && free >= minimumPerspectivePanelHeight;
    perspectivePanel->setBounds (perspectivePanelFits ? juce::Rectangle<int> (w - pw - m, top, pw, juce::jmin (free, ph)) : juce::Rectangle<int>());
}

//==============================================================================
void PolarSampleComponent::fitButtonFont (int buttonHeight)
{
    // A caption's line is centred on the pill; its letters keep clear of the outline's inner edge
    // (the outline is 1.1 px wide) by half a pixel, else the font comes down until they do.
    constexpr float clearance = 0.55f + 0.5f;
    // Lifts the old limit first, or the measurement below would see the font that an earlier call
    // had already reduced.
    pillLookAndFeel.setFontHeightLimit (0.0f);
    const auto pill = PillButtonLookAndFeel::pillBounds (1.0f, (float) buttonHeight);
    const auto roomUp = pill.getHeight() / 2.0f - clearance;
    const auto roomDown = pill.getHeight() / 2.0f - clearance;
    auto scale = 1.0f;
    auto height = 0.0f;
    for (auto* button : { &partyButton, &threeDButton })
    {
        const auto font = pillLookAndFeel.getTextButtonFont (*button, buttonHeight);
        juce::GlyphArrangement glyphs;
        glyphs.addLineOfText (font, button->getButtonText(), 0.0f, 0.0f); // on the baseline
        const auto ink = glyphs.getBoundingBox (0, -1, true);
        if (ink.isEmpty())
            continue;
        height = font.getHeight();
        // With a line height of 10, an ascent of 8 and ink from 7 above the baseline down to it,
        // up is 5 - 8 + 7 = 4 and down is 8 - 5 + 0 = 3.
        const auto up = height / 2.0f - font.getAscent() - ink.getY(); // from the line's middle
        const auto down = font.getAscent() - height / 2.0f + ink.getBottom();
        if (up > 0.0f)
            scale = juce::jmin (scale, roomUp / up);
        if (down > 0.0f)
            scale = juce::jmin (scale, roomDown / down);
    }
    // The tighter caption sets the size for both pills. If both fit, the limit goes back to 0,
    // which means none.
    pillLookAndFeel.setFontHeightLimit (scale < 1.0f ? juce::jmax (1.0f, height * scale) : 0.0f);
}

int PolarSampleComponent::fittedButtonWidth (int minimumWidth, int buttonHeight)
{
    // A caption longer than the pill (a translated "PARTY") widens both pills instead of being
    // squeezed: the base look indents the text by 2 + a quarter of the height on each side.
    auto widest = 0.0f;
    for (auto* button : { &partyButton, &threeDButton })
        widest = juce::jmax (widest, juce::GlyphArrangement::getStringWidth (pillLookAndFeel.getTextButtonFont (*button, buttonHeight), button->getButtonText()));
    const auto indent = 2.0f + 0.45f * (float) buttonHeight / 2.0f;
    // At a height of 16 the indent is 5.6, so a caption 30 wide needs 30 + 11.2 + 4 = 45.2,
    // rounded up to 46.
    return juce::jmax (minimumWidth, (int) std::ceil (widest + 2.0f * indent + 4.0f));
}

void PolarSampleComponent::resized()
{
    const auto w = getWidth();
    const auto h = getHeight();
    // The shorter side against 200 px sets the scale, never below 1. A view of 400 x 300 gives
    // 1.5, hence a margin of 7, pills 24 high and at least 48 wide.
    const auto s = juce::jmax (1.0, juce::jmin ((double) h / 200.0, (double) w / 200.0));
    const auto m = juce::jmax (5, (int) (5.0 * s));
    const auto bh = (int) (0.8 * s * 20.0);
    // Must come before the width, which is measured with the font limited here.
    fitButtonFont (bh);
    const auto bw = fittedButtonWidth ((int) (0.8 * s * 40.0), bh);
    const auto x = juce::jmax (m, w - m - bw);

    layoutChanged = true; // the points are placed for the view's size on the next tick
    updateTimer();
    partyButton.setBounds (x, m, bw, bh);
    threeDButton.setBounds (x, m + bh + (m / 2 < 3 ? 2 : m / 2), bw, bh);
    // The pills show whole or not at all: a view too small for them keeps only its picture.
    const auto buttonsFit = x + bw <= w && threeDButton.getBottom() <= h;
    partyButton.setVisible (buttonsFit);
    threeDButton.setVisible (buttonsFit);
    // Comes after the pills are placed and shown or hidden, because it reads the 3D button's
    // bottom edge and visibility.
    placePerspectivePanel (bh, m);
    if (perspectivePanel != nullptr && !perspectivePanelFits)
    {
        panelAlpha = 0.0f; // the next fade step starts from hidden
        perspectivePanel->setVisible (false);
    }

    if (perspectivePanel != nullptr)
        perspectivePanel->toFront (false);
    // Brought forward after the panel, so the pills stay clickable should the panel overlap them.
    threeDButton.toFront (false);
    partyButton.toFront (false);
}

void PolarSampleComponent::buttonClicked (juce::Button* button)
{
    if (button == &partyButton)
    {
        // The button has already toggled itself by the time this runs, so its state is the new
        // one.
        partyMode = partyButton.getToggleState();
        layoutChanged = true;
        updateTimer();
        repaint();
    }
    else if (button == &threeDButton)
    {
        set3DMode (threeDButton.getToggleState());
    }
}

void PolarSampleComponent::applyButtonColours()
{
    const auto fill = Palette::get (Palette::controlBaseFill);
    // The text contrast is taken against the pill's fill over the surface. Both toggle states
    // share that fill, so on and off differ in text colour.
    const auto body = Readable::Fill::over (KitColours::surface(), fill);
    for (auto* button : { &partyButton, &threeDButton })
    {
        button->setColour (juce::TextButton::buttonColourId, fill);
        button->setColour (juce::TextButton::buttonOnColourId, fill);
        button->setColour (juce::ComboBox::outlineColourId, Palette::get (Palette::analyserText));
        button->setColour (juce::TextButton::textColourOffId, Readable::textColour (Palette::get (Palette::analyserText), body));
        button->setColour (juce::TextButton::textColourOnId, Readable::textColour (Palette::get (Palette::analyserAccent), body));
    }
}

void PolarSampleComponent::refreshTheme()
{
    applyButtonColours();
    // The cached images have the old colours baked in, so they are dropped and the next paint
    // draws them afresh.
    layers.release();
    gridImage3D = {};
    if (perspectivePanel != nullptr)
        perspectivePanel->refreshTheme();
    repaint();
}

void PolarSampleComponent::localeChanged()
{
    if (!juce::MessageManager::getInstance()->isThisTheMessageThread())
    {
        // Components may be touched on the message thread only, so the call is repeated there; the
        // safe pointer covers a view deleted in the meantime.
        juce::MessageManager::callAsync ([safe = juce::Component::SafePointer<PolarSampleComponent> (this)]
                                         {
            if (safe != nullptr)
                safe->localeChanged(); });
        return;
    }

    if (getParentComponent() == nullptr)
        return;

    partyButton.setButtonText (LocaleManager::getInstance().translate ("polarsample_party"));
    resized(); // the pills widen for a longer caption
    repaint();
}
