/*
 * Draws a two-bar level meter with a peak fill, a stronger body fill, a held value as text and an
 * optional whole-number readout. A display step pulls values from the bars' sources, smooths the
 * levels and compares the result with the picture last handed to painting; a repaint is requested
 * only where the difference would be visible. Painting works from that stored picture, not from
 * the live followers, so a repaint requested from elsewhere shows the same state. Text layouts,
 * strings and the background colours are cached between paints.
 */
#include "analysis/CompositeMeter.h"

#include "ui/theme/PaletteColours.h"
#include "ui/widgets/DozEzoLookAndFeel.h"
#include "ui/widgets/InterfaceFonts.h"
#include "ui/widgets/KitColours.h"
#include "ui/widgets/PaletteGradients.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <iterator>

namespace
{
// Per-step coefficients of the followers: e^-x of the time constants in display steps.
const double compositeAttack = 1.0 - std::exp (-3.333333333333333);
// About 0.080 of the remaining distance per step, a time constant of 12 steps; the attack takes
// about 0.964.
const double compositeRelease = 1.0 - std::exp (-0.08333333333333333);
// About 0.043 per step, so the hold falls more slowly than the level it follows.
const double compositeHoldRelease = 1.0 - std::exp (-0.043859649122807015);

constexpr int barInset = 2;
// Share of the bar left free at the end an inverted fill grows from: the top, or the right when
// horizontal.
constexpr float invertedEmptyEndShare = 0.042f;
constexpr float fillCorner = 3.0f;
constexpr int holdTextLift = 4;
constexpr int horizontalHoldTextWidth = 80;
constexpr float minimumTextScale = 0.75f;
constexpr float haloThickness = 2.0f;
// Readouts are capped here before rounding, both when compared and when written as text.
constexpr float largestReadout = 1.0e6f;

/** The colour of a linear gradient at a point. */
juce::Colour gradientColourAt (const juce::ColourGradient& gradient, juce::Point<float> p) noexcept
{
    const auto axis = gradient.point2 - gradient.point1;
    const auto lengthSquared = axis.x * axis.x + axis.y * axis.y;
    // Coinciding end points give no direction to project on, and the division below would be by
    // zero.
    if (lengthSquared <= 0.0f)
        return gradient.getColourAtPosition (0.0);
    // Projects the point on the gradient's axis: with an axis of (0, 100), a point 25 below the
    // start gives 25 * 100 / 10000 = 0.25.
    const auto along = ((p.x - gradient.point1.x) * axis.x + (p.y - gradient.point1.y) * axis.y) / lengthSquared;
    return gradient.getColourAtPosition (juce::jlimit (0.0, 1.0, (double) along));
}

juce::Colour meterTextColour() { return Palette::get (Palette::meterText); }

/** The digits of a held value as its text shows them (one decimal, rounded as juce::String
    rounds), without allocating: updates compare them on every step. */
std::array<char, 48> holdDigits (float value) noexcept
{
    // The zero fill lets whole arrays be compared, as nothing stale follows the terminator. The
    // longest finite float needs 43 characters with sign, point, decimal and terminator.
    std::array<char, 48> digits{};
    std::snprintf (digits.data(), digits.size(), "%.1f", (double) value);
    return digits;
}
} // namespace

namespace Gui
{
CompositeMeter::BarFollower::BarFollower (float rangeMinimum) noexcept
    : minimum (rangeMinimum)
    , level (rangeMinimum)
    , hold (rangeMinimum)
    , sampledHold (rangeMinimum)
    , attack (compositeAttack)
    , release (compositeRelease)
    , holdRelease (compositeHoldRelease)
{
}

// One display step. The order matters: the hold follows the level just computed, and the sampled
// hold copies the hold just computed. The coefficients are per step, so the rate of calls sets how
// fast the meter moves.
void CompositeMeter::BarFollower::advance (float v) noexcept
{
    // One non-finite value would otherwise poison the follower for good.
    if (!std::isfinite (v))
        v = minimum;

    // From -60 towards 0 the first step lands near -2.1; from 0 towards -60 it lands near -4.8.
    level += (float) ((v > level ? attack : release) * (double) (v - level));

    // A new high is taken over at once; otherwise the hold starts to sink in the same step,
    // without a pause at the top.
    if (level > hold)
        hold = level;
    else
        hold += (float) (holdRelease * (double) (level - hold));

    // The text uses this slower copy, so its digits change at most once per interval while the
    // hold itself moves at each step.
    if (++count >= holdSampleInterval)
    {
        count = 0;
        sampledHold = hold;
    }
}

CompositeMeter::Picture::Picture (float rangeMinimum) noexcept
    : peakLevel (rangeMinimum)
    , bodyLevel (rangeMinimum)
    , holdLevel (rangeMinimum)
    , sampledHold (rangeMinimum)
{
}

CompositeMeter::Bar::Bar (BarSources sourcesIn, float rangeMinimum)
    : sources (std::move (sourcesIn))
    , followers{ BarFollower (rangeMinimum), BarFollower (rangeMinimum), BarFollower (rangeMinimum) }
    , shown (rangeMinimum)
{
}

// Makes the layout for this text current, reusing one of the kept layouts where possible and
// otherwise replacing the least recently used. The reference from current() should be fetched
// after this call, since the call may switch layouts.
void CompositeMeter::CachedText::update (const juce::String& newText, const juce::Font& font, juce::Rectangle<int> box, juce::Justification justification)
{
    const auto height = font.getHeight();
    // An entry without glyphs never matches, so an unused slot is not taken for a hit. Typeface
    // and justification are not part of the key.
    const auto matches = [&] (const TextLayout& l)
    { return l.glyphs.getNumGlyphs() > 0 && l.text == newText && l.area == box && juce::exactlyEqual (l.fontHeight, height); };

    ++uses;
    // The text is usually the same as at the last paint, so the current layout is tried before the
    // search.
    if (matches (layouts[currentIndex]))
    {
        lastUse[currentIndex] = uses;
        return;
    }
    for (size_t i = 0; i < kept; ++i)
        if (matches (layouts[i]))
        {
            currentIndex = i;
            lastUse[i] = uses;
            return;
        }

    // The smallest use stamp marks the layout that has gone unused the longest.
    currentIndex = (size_t) std::distance (lastUse.begin(), std::min_element (lastUse.begin(), lastUse.end()));
    lastUse[currentIndex] = uses;
    auto& l = layouts[currentIndex];
    l.text = newText;
    l.area = box;
    l.fontHeight = height;
    l.glyphs.clear();
    l.glyphs.addFittedText (font, newText, (float) box.getX(), (float) box.getY(), (float) box.getWidth(), (float) box.getHeight(), justification, 1, minimumTextScale);
    // The outline belongs to the replaced glyphs; paintHoldLayer builds a new one when it needs a
    // rim.
    l.outlineValid = false;
    ++layoutCount;
}

CompositeMeter::CompositeMeter (BarSources left,
                                BarSources right,
                                bool showReadoutsIn,
                                bool invertedBarsIn,
                                bool reductionReadoutsIn,
                                float minimumDbIn,
                                float maximumDbIn,
                                bool horizontalIn)
    : bars{ Bar (std::move (left), minimumDbIn), Bar (std::move (right), minimumDbIn) }
    , showReadouts (showReadoutsIn)
    , invertedBars (invertedBarsIn)
    , reductionReadouts (reductionReadoutsIn)
    , horizontal (horizontalIn)
    , minimumDb (minimumDbIn)
    , maximumDb (maximumDbIn)
    , holdFont (InterfaceFonts::font (textFontHeight, juce::Font::plain))
    , plainReadoutFont (InterfaceFonts::font (textFontHeight, juce::Font::plain))
{
    setInterceptsMouseClicks (false, false);
    // JUCE then skips clipping to the component's bounds, so the paint code itself has to stay
    // inside them.
    setPaintingIsUnclipped (true);
}

juce::String CompositeMeter::readoutText (float value)
{
    if (!std::isfinite (value) || value <= silenceThreshold)
        return "-inf";
    // Halves round away from zero: -12.5 reads "-13".
    return juce::String ((juce::int64) std::llround (juce::jmin (value, largestReadout)));
}

bool CompositeMeter::isReadoutVisible (float value, bool reduction) noexcept
{
    if (!std::isfinite (value) || value <= silenceThreshold)
        return false;
    // A reduction meter leaves the readout blank when there is no reduction to show.
    return !(reduction && value <= 0.0f);
}

// The track the fills move in. An area of 20 by 104 gives 16 by 100; an inverted vertical bar then
// loses 4.2 at the top and keeps 95.8.
juce::Rectangle<float> CompositeMeter::barRectangle (juce::Rectangle<int> area) const noexcept
{
    auto r = area.reduced (barInset).toFloat();
    r.setSize (juce::jmax (0.0f, (float) area.getWidth() - 2.0f * barInset), juce::jmax (0.0f, (float) area.getHeight() - 2.0f * barInset));
    if (invertedBars)
    {
        if (horizontal)
            r.setWidth (r.getWidth() - juce::jmin (r.getWidth(), invertedEmptyEndShare * r.getWidth()));
        else
            r.removeFromTop (juce::jmin (r.getHeight(), invertedEmptyEndShare * r.getHeight()));
    }
    return r;
}

// The fill's length is scaled by the whole area and then limited to the inset track. With a height
// of 104 and a range of -60 to 0, a level of -30 gives 104 * 30 / 60 = 52, while 0 gives 104, cut
// to 100.
juce::Rectangle<float> CompositeMeter::fillRectangle (juce::Rectangle<int> area, float level) const noexcept
{
    const auto r = barRectangle (area);
    const auto span = maximumDb - minimumDb;
    // Written so that a NaN span is refused along with an empty or reversed range.
    if (!(span > 0.0f))
        return {};

    const auto drawn = std::isfinite (level) ? level : minimumDb;
    const auto f = juce::jlimit (minimumDb, maximumDb, drawn) - minimumDb;

    if (horizontal)
    {
        const auto w = juce::jmin (r.getWidth(), juce::jmax (0.0f, (float) area.getWidth() * f / span));
        return { invertedBars ? r.getRight() - w : r.getX(), r.getY(), w, r.getHeight() };
    }

    const auto h = juce::jmin (r.getHeight(), juce::jmax (0.0f, (float) area.getHeight() * f / span));
    // Inverted bars hang from the top; the others stand on the bottom edge.
    return { r.getX(), invertedBars ? r.getY() : r.getBottom() - h, r.getWidth(), h };
}

// Transparent means that no text is drawn, and callers test for that. The moving hold level
// decides whether there is text, the sampled hold which colour it gets.
juce::Colour CompositeMeter::holdTextColour (float level, float sampledHold) const
{
    if (!std::isfinite (level) || level <= silenceThreshold || (invertedBars && sampledHold <= 0.0f))
        return juce::Colours::transparentBlack;
    // Going over zero is an alert on level meters; on reduction meters a positive value is
    // ordinary.
    if (!reductionReadouts && sampledHold > overZeroThreshold)
        return juce::Colour (overZeroTextColour);
    return meterTextColour().withAlpha (textAlpha);
}

juce::Rectangle<float> CompositeMeter::drawnFill (juce::Rectangle<int> area, float level) const noexcept
{
    // The negated test also turns a NaN level into an empty fill.
    if (!(level > silenceThreshold))
        return {};
    return fillRectangle (area, level);
}

// Shared by update, which repaints this box, and paintHoldLayer, which lays the text out in it;
// the two must agree or old digits could stay behind.
juce::Rectangle<int> CompositeMeter::holdTextBox (juce::Rectangle<int> area) const noexcept
{
    if (horizontal)
        return area.withWidth (juce::jmin (area.getWidth(), horizontalHoldTextWidth));
    return area.translated (0, -holdTextLift);
}

bool CompositeMeter::barPictureDiffers (juce::Rectangle<int> area, const Picture& a, const Picture& b) const
{
    // A fill counts as moved once one of its edges is a whole pixel away from where it was drawn;
    // smaller steps are left to accumulate.
    const auto fillMoved = [&] (float from, float to)
    {
        // Measured on the rectangles that paintFillLayer would draw, so limits and insets are
        // taken into account.
        const auto p = drawnFill (area, from);
        const auto q = drawnFill (area, to);
        // A fill that appears or vanishes counts as a change even when it is thinner than a pixel.
        if (p.isEmpty() || q.isEmpty())
            return p.isEmpty() != q.isEmpty();
        return std::abs (p.getX() - q.getX()) >= 1.0f || std::abs (p.getY() - q.getY()) >= 1.0f
               || std::abs (p.getRight() - q.getRight()) >= 1.0f || std::abs (p.getBottom() - q.getBottom()) >= 1.0f;
    };
    if (fillMoved (a.peakLevel, b.peakLevel) || fillMoved (a.bodyLevel, b.bodyLevel))
        return true;

    // The same two conditions under which paintHoldLayer draws text; a change there has to be made
    // here too.
    const auto holdShown = [&] (const Picture& p)
    { return !fillRectangle (area, p.holdLevel).isEmpty() && !holdTextColour (p.holdLevel, p.sampledHold).isTransparent(); };
    const auto shownA = holdShown (a);
    if (shownA != holdShown (b))
        return true;
    // Digits are compared as shown: going from -12.34 to -12.31 leaves "-12.3" and needs no
    // repaint.
    return shownA
           && (holdTextColour (a.holdLevel, a.sampledHold) != holdTextColour (b.holdLevel, b.sampledHold)
               || holdDigits (a.sampledHold) != holdDigits (b.sampledHold));
}

bool CompositeMeter::readoutPictureDiffers (float a, float b, bool reduction) noexcept
{
    const auto visible = isReadoutVisible (a, reduction);
    if (visible != isReadoutVisible (b, reduction))
        return true;
    // Compares the rounded numbers: -12.4 and -11.6 both read "-12".
    return visible && std::llround (juce::jmin (a, largestReadout)) != std::llround (juce::jmin (b, largestReadout));
}

// Advances the meter by one display step and returns whether a repaint was requested. A bar
// without an area pulls no levels and its followers stand still.
bool CompositeMeter::update()
{
    auto repainted = false;
    for (size_t i = 0; i < bars.size(); ++i)
    {
        auto& bar = bars[i];
        const auto area = barArea[i];
        const auto readoutBox = readoutArea[i];
        auto next = bar.shown;

        if (!area.isEmpty())
        {
            const auto pull = [this] (const ValueSource& source)
            { return source ? source() : minimumDb; };
            auto& peak = bar.followers[peakLayer];
            auto& body = bar.followers[bodyLayer];
            auto& hold = bar.followers[holdLayer];
            peak.advance (pull (bar.sources.peak));
            body.advance (pull (bar.sources.body));
            // The peak source is asked a second time here, so a source that cleared itself on
            // reading would give the hold a different value.
            hold.advance (pull (bar.sources.peak));
            next.peakLevel = peak.level;
            next.bodyLevel = body.level;
            next.holdLevel = hold.level;
            next.sampledHold = hold.sampledHold;

            // The shown picture moves only together with a repaint. Were it updated at each step,
            // a slow drift of less than a pixel per step would never be drawn.
            if (barPictureDiffers (area, bar.shown, next))
            {
                bar.shown.peakLevel = next.peakLevel;
                bar.shown.bodyLevel = next.bodyLevel;
                bar.shown.holdLevel = next.holdLevel;
                bar.shown.sampledHold = next.sampledHold;
                // The hold text box is shifted up on vertical meters and reaches beyond the bar's
                // own area.
                repaint (area.getUnion (holdTextBox (area)));
                repainted = true;
            }
        }

        if (showReadouts && !readoutBox.isEmpty())
        {
            bar.readoutValue = bar.sources.readout ? bar.sources.readout() : silentReadout;
            if (readoutPictureDiffers (bar.shown.readout, bar.readoutValue, reductionReadouts))
            {
                bar.shown.readout = bar.readoutValue;
                repaint (readoutBox);
                repainted = true;
            }
        }
    }

    // Counts steps that asked for a repaint, not the single rectangles.
    if (repainted)
        ++repaintRequests;
    return repainted;
}

bool CompositeMeter::levelDrawsNothing (float level) const noexcept
{
    // Written so that a non-finite level, drawn as the range minimum, draws nothing.
    return !(level > silenceThreshold) || !(level > minimumDb);
}

// Tells whether the meter looks like a new one and its sources would keep it so. It calls the
// sources but advances no follower, so asking does not move the meter.
bool CompositeMeter::restsAtStart() const
{
    const auto pull = [this] (const ValueSource& source)
    { return source ? source() : minimumDb; };

    for (const auto& bar : bars)
    {
        // What it shows now: a new meter's picture.
        const auto& shown = bar.shown;
        if (!levelDrawsNothing (shown.peakLevel) || !levelDrawsNothing (shown.bodyLevel))
            return false;
        // An inverted bar hides its hold text at zero or below, so such a hold may stand above the
        // minimum and still show nothing.
        if (!levelDrawsNothing (shown.holdLevel) && !(invertedBars && shown.sampledHold <= 0.0f))
            return false;

        // Where the sources take it: the followers only move towards them, so sources that draw
        // nothing keep it there.
        if (!levelDrawsNothing (pull (bar.sources.peak)) || !levelDrawsNothing (pull (bar.sources.body)))
            return false;

        // The readout has no follower and jumps to its source's value, so both the shown and the
        // coming value must be invisible.
        if (showReadouts)
        {
            const auto next = bar.sources.readout ? bar.sources.readout() : silentReadout;
            if (isReadoutVisible (shown.readout, reductionReadouts) || isReadoutVisible (next, reductionReadouts))
                return false;
        }
    }
    return true;
}

// Puts the followers and the shown picture back to the start together; with one of them left
// behind, the next update would compare against a picture that is not on screen.
void CompositeMeter::restart()
{
    for (auto& bar : bars)
    {
        bar.followers = { BarFollower (minimumDb), BarFollower (minimumDb), BarFollower (minimumDb) };
        bar.readoutValue = silentReadout;
        bar.shown = Picture (minimumDb);
    }
    repaint();
}

// Returns the backdrop used for contrast checks and refreshes readoutColour with it.
const Readable::Fill& CompositeMeter::surfaceUnderBars()
{
    // Rebuilt only when the colours it is made of change.
    SurfaceKey key{};
    size_t i = 0;
    // Eight colours fill the first slots and the flag below takes the ninth. The meter text colour
    // is included because readoutColour is derived from it.
    for (const auto id : { Palette::background, Palette::panelFillStart, Palette::panelFillEnd, Palette::backingFillStart, Palette::backingFillEnd, Palette::stackedBackingFillStart, Palette::stackedBackingFillEnd, Palette::meterText })
        key[i++] = Palette::get (id).getARGB();
    key[i] = Palette::sunlightPanelBackingFlag() ? 1u : 0u;
    if (surface.isEmpty() || key != surfaceKey)
    {
        surfaceKey = key;
        surface = KitColours::surface();
        readoutColour = Readable::textColour (meterTextColour(), surface);
    }
    return surface;
}

juce::Colour CompositeMeter::readoutInk()
{
    // Called for its side effect: it brings readoutColour up to date after a palette change.
    surfaceUnderBars();
    return readoutColour;
}

void CompositeMeter::paint (juce::Graphics& g)
{
    for (size_t i = 0; i < bars.size(); ++i)
        paintBar (g, bars[i], barArea[i], readoutArea[i]);
}

// The layers go from back to front, and the fills' rectangles are handed on so that the hold text
// knows what lies beneath it.
void CompositeMeter::paintBar (juce::Graphics& g, Bar& bar, juce::Rectangle<int> area, juce::Rectangle<int> readoutBox)
{
    if (!area.isEmpty())
    {
        const auto peakFill = paintFillLayer (g, bar.shown.peakLevel, area, false);
        const auto bodyFill = paintFillLayer (g, bar.shown.bodyLevel, area, true);
        paintHoldLayer (g, bar, area, peakFill, bodyFill);
    }

    if (showReadouts && !readoutBox.isEmpty())
        paintReadout (g, bar, readoutBox);
}

juce::Rectangle<float> CompositeMeter::paintFillLayer (juce::Graphics& g, float level, juce::Rectangle<int> area, bool body)
{
    const auto fill = drawnFill (area, level);
    if (fill.isEmpty())
        return {};

    const auto r = barRectangle (area);
    // The gradient spans the whole track, not the fill, so a given height keeps its colour while
    // the level moves.
    g.setGradientFill (makeBarGradient (r, horizontal, invertedBars, false));
    g.fillRoundedRectangle (fill, fillCorner);
    // The body gets the strong gradient on top of the plain one; paintHoldLayer repeats this
    // stacking when it works out the colour under the text.
    if (body)
    {
        g.setGradientFill (makeBarGradient (r, horizontal, invertedBars, true));
        g.fillRoundedRectangle (fill, fillCorner);
    }
    return fill;
}

void CompositeMeter::paintHoldLayer (juce::Graphics& g, Bar& bar, juce::Rectangle<int> area, juce::Rectangle<float> peakFill, juce::Rectangle<float> bodyFill)
{
    const auto& shown = bar.shown;
    if (fillRectangle (area, shown.holdLevel).isEmpty())
        return;

    const auto colour = holdTextColour (shown.holdLevel, shown.sampledHold);
    if (colour.isTransparent())
        return;

    // The string is formatted again only for a new sampled value; the flag covers the first paint,
    // when shownHold means nothing yet.
    if (!bar.holdTextValid || !juce::exactlyEqual (bar.shownHold, shown.sampledHold))
    {
        bar.shownHold = shown.sampledHold;
        bar.holdString = juce::String (shown.sampledHold, 1);
        bar.holdTextValid = true;
    }

    bar.holdText.update (bar.holdString, holdFont, holdTextBox (area), horizontal ? juce::Justification::centredLeft : juce::Justification::centredBottom);

    // What lies under the text: the panels over the background, then the bar layers that reach
    // the middle of the text.
    auto& holdText = bar.holdText.current();
    // The middle of the glyphs stands for the whole text when the colour beneath it is judged.
    const auto centre = holdText.glyphs.getBoundingBox (0, -1, true).getCentre();
    const auto r = barRectangle (area);
    const auto barColourAtText = [&] (bool strong)
    { return gradientColourAt (makeBarGradient (r, horizontal, invertedBars, strong), centre); };
    auto under = surfaceUnderBars();
    if (peakFill.contains (centre))
        under = Readable::Fill::over (under, barColourAtText (false));
    // Two coats, as paintFillLayer applies them for the body.
    if (bodyFill.contains (centre))
        under = Readable::Fill::over (Readable::Fill::over (under, barColourAtText (false)), barColourAtText (true));

    auto textColour = colour;
    if (colour == juce::Colour (overZeroTextColour))
    {
        // The alert keeps its colour, which is its message; where it does not read on the bar it
        // gets a rim in the text colour that reads against the alert itself.
        if (under.worstContrast (colour) < Readable::textRatio)
        {
            // The path is built on first need and kept until the layout is replaced.
            if (!holdText.outlineValid)
            {
                holdText.outline.clear();
                holdText.glyphs.createPath (holdText.outline);
                holdText.outlineValid = true;
            }
            const Readable::Fill glyph (under.average().overlaidWith (colour));
            g.setColour (Readable::textColour (juce::Colours::white, glyph));
            // Stroked before the glyphs, which then cover its inner half: of the 2 pixels about 1
            // stays visible around each edge.
            g.strokePath (holdText.outline, juce::PathStrokeType (haloThickness));
        }
    }
    else
    {
        // Ordinary text has no fixed meaning in its colour, so the colour itself is adapted to
        // what lies below.
        textColour = Readable::textColour (colour, under);
    }

    g.setColour (textColour);
    holdText.glyphs.draw (g);
}

void CompositeMeter::paintReadout (juce::Graphics& g, Bar& bar, juce::Rectangle<int> box)
{
    const auto value = bar.shown.readout;
    if (!isReadoutVisible (value, reductionReadouts))
        return;

    const auto* meterLook = dynamic_cast<const DozEzoLookAndFeel*> (&getLookAndFeel());
    // Under another look and feel the meter falls back to its own font.
    const auto font = meterLook != nullptr ? meterLook->getMeterFont() : plainReadoutFont;

    const auto shown = std::llround (juce::jmin (value, largestReadout));
    // Compared after rounding, so small movements keep the string; the empty check covers the
    // first paint.
    if (bar.readoutString.isEmpty() || shown != bar.shownReadout)
    {
        bar.shownReadout = shown;
        bar.readoutString = readoutText (value);
    }
    bar.readout.update (bar.readoutString, font, box, juce::Justification::centredBottom);

    g.setColour (readoutInk());
    bar.readout.current().glyphs.draw (g);
}
} // namespace Gui
