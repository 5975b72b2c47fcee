/*
 * Paints an animated backdrop of drifting orbs, streaks and wavy lines whose whole picture is a
 * function of size, elapsed time and a colour set. A timer stores the elapsed minutes and asks for
 * a repaint; paint clips to rounded corners and hands that time to drawFrame, which keeps no
 * animation state between frames. Pausing freezes the stored time while the clock runs on, so
 * resuming continues at the current time and not where it stopped. A background constructed paused
 * is a still picture at time 0 that ignores pause and resume. The derived class changes only the
 * colours.
 */
#include "AtmosphericBackground.h"

#include "BackgroundStyleSupport.h"
#include "PaletteColours.h"

#include <cmath>

namespace
{
// The dark veil laid over every frame, in every theme.
constexpr juce::uint32 orbsVeilColour = 0x40000000;

// Alpha bytes of the diagonal wash at its two ends.
constexpr juce::uint8 orbsWashFarAlpha = 0x14;
constexpr juce::uint8 orbsWashNearAlpha = 0x08;

// Flow lines: families of 12, 16 and 20 lines, each drawn with this many straight segments.
constexpr int orbsLineFamilies = 3;
constexpr int orbsFirstFamilyLines = 12;
constexpr int orbsExtraLinesPerFamily = 4;
constexpr int orbsSegmentsPerLine = 50;

// The fixed neutral greys of the "orbs B" variant.
const AtmosphericBackground::Colours orbsNeutralColours{
    juce::Colour (0xFF000000),
    { juce::Colour (0xFF111827), juce::Colour (0xFF020617), juce::Colour (0xFF4C1D95), juce::Colour (0xFF1E293B), juce::Colour (0xFF374151), juce::Colour (0xFF4B5563) },
    juce::Colour (0xFF1F2937),
    { juce::Colour (0xFF4B5563), juce::Colour (0xFF6B7280) },
    juce::Colour (0xFF020617),
    juce::Colour (0xFF1F2937),
    { juce::Colour (0xFF4B5563), juce::Colour (0xFF6B7280), juce::Colour (0xFF9CA3AF) }
};

/** 0.5 + 0.5·x: a sinusoid moved into 0..1. */
inline float orbsUnit (float x) noexcept { return 0.5f + 0.5f * x; }

// JUCE expects a float alpha within 0 to 1, so computed values are limited before they reach it.
inline juce::Colour orbsWithClampedAlpha (juce::Colour c, float alpha) noexcept
{
    return c.withAlpha (juce::jlimit (0.0f, 1.0f, alpha));
}

// The radial gradient ends at (cx + r, cy + r), which is about 1.41 r from the centre. The ellipse
// stops at r, so roughly 29 percent of the centre's alpha is left at its rim. The cast to a byte
// picks the integer overload of withAlpha.
void orbsFillOrb (juce::Graphics& g, juce::Colour colour, float cx, float cy, float r, float alpha)
{
    const auto centre = orbsWithClampedAlpha (colour, alpha);
    g.setGradientFill (juce::ColourGradient (centre, cx, cy, centre.withAlpha ((juce::uint8) 0), cx + r, cy + r, true));
    g.fillEllipse (cx - r, cy - r, 2.0f * r, 2.0f * r);
}

void orbsFillStreak (juce::Graphics& g, juce::Colour colour, float cx, float cy, float angle, float w, float h, float q, float k)
{
    const juce::Graphics::ScopedSaveState saved (g);
    g.addTransform (juce::AffineTransform::rotation (angle, cx, cy));
    g.setGradientFill (juce::ColourGradient (orbsWithClampedAlpha (colour, q), cx - 0.5f * w, cy - 0.5f * h, orbsWithClampedAlpha (colour, k * q), cx + 0.5f * w, cy + 0.5f * h, false));
    g.fillRect (juce::Rectangle<float> (cx - 0.5f * w, cy - 0.5f * h, w, h));
}
} // namespace

AtmosphericBackground::AtmosphericBackground (bool startPaused)
    : cornerRadius (BackgroundStyleSupport::defaultCornerRadius)
    , paused (startPaused)
    , staticFrame (startPaused)
    , startMillis (BackgroundStyleSupport::millisecondCounter())
{
    // A JUCE path stores a marker and two coordinates per point, so 50 segments with their start
    // point need 3 x 51 floats. The path is reused for each flow line, which avoids growing it
    // while painting.
    linePath.preallocateSpace (3 * (orbsSegmentsPerLine + 1) + 1);
    if (!startPaused)
        startTimer (BackgroundStyleSupport::frameIntervalMs);
}

AtmosphericBackground::~AtmosphericBackground()
{
    stopTimer();
}

float AtmosphericBackground::getAnimationMinutes() const noexcept
{
    return BackgroundStyleSupport::minutesSince (startMillis);
}

// The timer keeps ticking during a pause, but leaves the stored time alone so that repaints for
// other reasons show the same frame.
void AtmosphericBackground::timerCallback()
{
    if (paused.load())
        return;

    animationMinutes = getAnimationMinutes();
    repaint();
}

void AtmosphericBackground::resized()
{
    repaint();
}

void AtmosphericBackground::pauseAnimation()
{
    // The exchange returns the previous state, so repeated calls post a single repaint.
    if (staticFrame.load() || paused.exchange (true))
        return;

    BackgroundStyleSupport::postRepaintWhileParented (*this);
}

void AtmosphericBackground::resumeAnimation()
{
    if (staticFrame.load())
        return;

    paused.exchange (false);
    // Taken now and not in the callback, so the first frame shows the moment of the request even
    // if the message queue is slow.
    const auto minutesAtRequest = getAnimationMinutes();
    if (!isTimerRunning())
        startTimer (BackgroundStyleSupport::frameIntervalMs);

    // The stored time is written on the message thread, as in the timer callback. The safe pointer
    // covers a component deleted before the message arrives.
    juce::MessageManager::callAsync ([safe = juce::Component::SafePointer<AtmosphericBackground> (this), minutesAtRequest]
                                     {
                                         if (auto* background = safe.getComponent(); background != nullptr && background->getParentComponent() != nullptr)
                                         {
                                             background->animationMinutes = minutesAtRequest;
                                             background->repaint();
                                         } });
}

// Read again for every paint, so a palette change shows in the next frame. The values are matched
// by position; ambientGlow3 stands apart from the orb list because it is the colour the second orb
// blends towards.
AtmosphericBackground::Colours AtmosphericBackground::currentColours() const
{
    using namespace Palette;
    return { get (ambientBase),
             { get (ambientGlow1), get (ambientGlow2), get (ambientGlow4), get (ambientGlow5), get (ambientGlow6), get (ambientGlow7) },
             get (ambientGlow3),
             { get (ambientStreak1), get (ambientStreak2) },
             get (ambientWashFar),
             get (ambientWashNear),
             { get (ambientLine1), get (ambientLine2), get (ambientLine3) } };
}

void AtmosphericBackground::paint (juce::Graphics& g)
{
    // Must come first, because drawFrame fills the full rectangle, corners included.
    BackgroundStyleSupport::applyRoundedClip (g, getLocalBounds(), roundedClip, cornerRadius);
    drawFrame (g, (float) getWidth(), (float) getHeight(), staticFrame.load() ? 0.0f : animationMinutes, currentColours());
}

void AtmosphericBackground::drawFrame (juce::Graphics& g, float W, float H, float minutes, const Colours& colours)
{
    if (W <= 0.0f || H <= 0.0f)
        return;

    using std::cos;
    using std::sin;
    // One unit of time is a full turn, so sin (P) repeats every minute and sin (0.8 P) every 75
    // seconds. The unequal factors below keep the shapes from moving in step.
    const auto P = juce::MathConstants<float>::twoPi * minutes;
    const juce::Rectangle<float> bounds (0.0f, 0.0f, W, H);

    g.setColour (colours.base);
    g.fillRect (bounds);

    // Orbs.
    {
        const auto o = orbsUnit (sin (0.8f * P));
        const auto u = 0.3f * P, v = 0.4f * P, w = 0.25f * P;

        // The speed factor itself swings between 0.2 and 0.5, so the first orb speeds up and slows
        // down along its path. Its radius stays between 0.05 W and 0.25 W.
        const auto s = P * (0.35f + 0.15f * sin (0.15f * P));
        orbsFillOrb (g, colours.orbs[0], W * (0.5f + 0.35f * sin (0.5f * s)), H * (0.5f + 0.25f * sin (s)), 0.25f * W * (0.6f + 0.4f * sin (1.7f * P)), 0.1f + 0.4f * o);

        // Orbit radius of the second orb, from -0.05 W to 0.35 W; a negative value puts it on the
        // opposite side of the centre. W scales both axes, which keeps the orbit round in a wide
        // window.
        const auto d = W * (0.15f + 0.2f * sin (0.2f * u));
        const auto orb2 = colours.orbs[1].interpolatedWith (colours.orb2BlendTo, orbsUnit (sin (1.1f * P)));
        orbsFillOrb (g, orb2, 0.5f * W + d * cos (u), 0.5f * H + d * sin (u), W * (0.2f + 0.1f * cos (2.3f * P)), 0.15f + 0.25f * orbsUnit (cos (1.4f * P)));

        // One swing moves the third orb on both axes, at half strength across and full strength
        // down, so it leans along a diagonal.
        const auto L = 0.2f * cos (1.05f * P);
        orbsFillOrb (g, colours.orbs[2], W * (0.5f + 0.3f * sin (1.85f * P) + 0.5f * L), H * (0.5f + L + 0.15f * 0.7f * sin (2.65f * P)), W * (0.08f + 0.12f * orbsUnit (sin (2.1f * P))), 0.1f + 0.4f * orbsUnit (sin (3.4f * P)));

        orbsFillOrb (g, colours.orbs[3], W * (0.2f + 0.6f * orbsUnit (sin (u))), H * (0.3f + 0.4f * orbsUnit (cos (0.7f * u))), W * (0.18f + 0.08f * sin (1.9f * P)), 0.05f + 0.2f * orbsUnit (sin (0.9f * P)));

        orbsFillOrb (g, colours.orbs[4], W * (0.7f + 0.2f * sin (0.8f * v)), H * (0.2f + 0.2f * cos (0.6f * v)), W * (0.12f + 0.06f * sin (1.3f * P)), 0.08f + 0.15f * orbsUnit (cos (1.1f * P)));

        // Shares o with the first orb, so the two brighten and dim together.
        orbsFillOrb (g, colours.orbs[5], W * (0.8f + 0.15f * cos (1.2f * w)), H * (0.15f + 0.25f * sin (0.9f * w)), W * (0.09f + 0.04f * cos (1.7f * P)), 0.06f + 0.12f * o);
    }

    // Streaks, each rotated about its own centre.
    {
        // One value drives both coordinates, so the streak slides on a diagonal from (0.2 W, 0.3
        // H) to (0.8 W, 0.7 H) while a small circle of 0.08 W is added to it.
        const auto s = orbsUnit (sin (0.4f * P));
        const auto grow = 0.5f + 0.8f * orbsUnit (sin (1.8f * P));
        orbsFillStreak (g,
                        colours.streaks[0],
                        W * (0.2f + 0.6f * s) + 0.08f * W * cos (1.2f * P),
                        H * (0.3f + 0.4f * s) + 0.08f * W * sin (1.2f * P),
                        0.15f * P * (0.8f + 0.4f * sin (0.6f * P)),
                        0.12f * W * grow,
                        0.06f * H * grow,
                        0.08f + 0.12f * orbsUnit (sin (2.1f * P)),
                        0.2f);

        // Turns steadily against the first streak's direction, one full turn in about 10.4
        // minutes.
        orbsFillStreak (g,
                        colours.streaks[1],
                        0.5f * W + W * (0.25f + 0.15f * sin (0.5f * P)) * sin (0.7f * P),
                        H * (0.7f + 0.1f * cos (0.21f * P)),
                        -0.096f * P,
                        W * (0.08f + 0.04f * cos (3.1f * P)),
                        H * (0.04f + 0.02f * sin (2.7f * P)),
                        0.06f + 0.05f * orbsUnit (cos (1.6f * P)),
                        0.3f);
    }

    // Wash.
    g.setGradientFill (juce::ColourGradient (colours.washFar.withAlpha (orbsWashFarAlpha), W, H, colours.washNear.withAlpha (orbsWashNearAlpha), 0.0f, 0.0f, false));
    g.fillRect (bounds);

    // Flow lines.
    if (!g.isClipEmpty())
    {
        // This is the costliest part, 12 + 16 + 20 = 48 stroked paths of 50 segments each, so it
        // is skipped when nothing would be visible.
        for (int f = 0; f < orbsLineFamilies; ++f)
        {
            const auto ff = (float) f;
            // The families share their formulas and differ by this phase offset, which spreads
            // them over the picture.
            const auto theta = P + 2.1f * ff;
            const auto sx = W * (0.1f + 0.8f * orbsUnit (sin (0.3f * theta)));
            const auto sy = H * (0.2f + 0.6f * orbsUnit (cos (0.25f * theta)));
            const auto ex = W * (0.2f + 0.7f * orbsUnit (sin (0.4f * theta)));
            const auto ey = H * (0.3f + 0.5f * orbsUnit (cos (0.35f * theta)));
            // Stays between 0.005 H and 0.025 H, so it never reaches 0 and the start points keep
            // their order.
            const auto spacing = H * (0.015f + 0.01f * sin (0.8f * theta));
            const auto waveNumber = 0.015f + 0.01f * cos (0.9f * theta);
            const auto alphaFloor = 0.08f + 0.02f * ff;
            const auto lines = orbsFirstFamilyLines + orbsExtraLinesPerFamily * f;

            for (int i = 0; i < lines; ++i)
            {
                const auto fi = (float) i;
                // Grows with the line's index and is 0 for the first line, so a family fans out
                // from one edge.
                const auto drift = 0.3f * sin (0.4f * fi + 0.6f * theta) * (fi / (float) lines) * W;
                const auto x0 = sx + 0.1f * drift;
                const auto y0 = sy + fi * spacing;
                const auto dx = ex + 0.05f * drift - x0;
                const auto dy = ey + 0.8f * fi * spacing - y0;
                const auto amplitude = (1.0f + 0.6f * sin (0.3f * fi + 1.1f * theta)) * (3.0f + 0.8f * fi);
                const auto phase = 0.4f * fi + 1.2f * theta + 1.5f * ff;

                linePath.clear();
                linePath.startNewSubPath (x0, y0);
                for (int j = 1; j <= orbsSegmentsPerLine; ++j)
                {
                    const auto t = (float) j / (float) orbsSegmentsPerLine;
                    // The wave is added vertically and depends on horizontal distance in pixels,
                    // so a longer line shows more waves, not stretched ones. At 0.025 per pixel,
                    // 600 px give 15 radians, about 2.4 waves.
                    linePath.lineTo (x0 + t * dx, y0 + t * dy + amplitude * sin (t * dx * waveNumber + phase));
                }

                // The smallest value is 0.8 - 0.5 = 0.3, on the first line, so the stroke width
                // stays positive.
                const auto thickness = 0.8f + 0.15f * fi + 0.5f * sin (0.2f * fi + 2.3f * theta);
                // Pulses between the family's floor and a peak that falls with the index: 0.08 to
                // 0.25 on the very first line, 0.12 to 0.098 on the last line of the third family.
                const auto alpha = alphaFloor + (0.25f - 0.008f * fi - alphaFloor) * orbsUnit (sin (0.3f * fi + 1.2f * theta + 0.8f * ff));
                g.setColour (orbsWithClampedAlpha (colours.lines[(size_t) f], alpha));
                g.strokePath (linePath, juce::PathStrokeType (thickness, juce::PathStrokeType::mitered, juce::PathStrokeType::butt));
            }
        }
    }

    // Veil.
    g.setColour (juce::Colour (orbsVeilColour));
    // Black at about 25 percent, laid on last so that it dims the lines as well as the orbs.
    g.fillRect (bounds);
}

AtmosphericBackgroundLabs::AtmosphericBackgroundLabs (bool startPaused)
    : AtmosphericBackground (startPaused)
{
}

// Ignores the current palette, so this variant looks the same in every theme while the motion
// stays that of the base class.
AtmosphericBackground::Colours AtmosphericBackgroundLabs::currentColours() const
{
    return orbsNeutralColours;
}
