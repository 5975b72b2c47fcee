#include "analysis/CompositeMeter.h"

#include "ui/theme/PaletteColours.h"
#include "ui/widgets/DozEzoLookAndFeel.h"
#include "ui/widgets/InterfaceFonts.h"
#include "ui/widgets/KitColours.h"
#include "ui/widgets/PaletteGradients.h"

#include <cmath>

namespace
{
// Per-paint coefficients of the followers: e^-x of the time constants in paint steps.
const double compositeAttack = 1.0 - std::exp (-3.333333333333333);
const double compositeRelease = 1.0 - std::exp (-0.08333333333333333);
const double compositeHoldRelease = 1.0 - std::exp (-0.043859649122807015);

constexpr int barInset = 2;
constexpr float invertedEmptyEndShare = 0.042f;
constexpr float fillCorner = 3.0f;
constexpr int holdTextLift = 4;
constexpr int horizontalHoldTextWidth = 80;
constexpr float minimumTextScale = 0.75f;
constexpr float haloThickness = 2.0f;
constexpr float largestReadout = 1.0e6f;

/** The colour of a linear gradient at a point. */
juce::Colour gradientColourAt (const juce::ColourGradient& gradient, juce::Point<float> p) noexcept
{
    const auto axis = gradient.point2 - gradient.point1;
    const auto lengthSquared = axis.x * axis.x + axis.y * axis.y;
    if (lengthSquared <= 0.0f)
        return gradient.getColourAtPosition (0.0);
    const auto along = ((p.x - gradient.point1.x) * axis.x + (p.y - gradient.point1.y) * axis.y) / lengthSquared;
    return gradient.getColourAtPosition (juce::jlimit (0.0, 1.0, (double) along));
}

juce::Colour meterTextColour() { return Palette::get (Palette::meterText); }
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

void CompositeMeter::BarFollower::advance (float v) noexcept
{
    // One non-finite value would otherwise poison the follower for good.
    if (!std::isfinite (v))
        v = minimum;

    level += (float) ((v > level ? attack : release) * (double) (v - level));

    if (level > hold)
        hold = level;
    else
        hold += (float) (holdRelease * (double) (level - hold));

    if (++count >= holdSampleInterval)
    {
        count = 0;
        sampledHold = hold;
    }
}

CompositeMeter::Bar::Bar (BarSources sourcesIn, float rangeMinimum)
    : sources (std::move (sourcesIn))
    , followers{ BarFollower (rangeMinimum), BarFollower (rangeMinimum), BarFollower (rangeMinimum) }
{
}

void CompositeMeter::CachedText::update (const juce::String& newText, const juce::Font& font, juce::Rectangle<int> box, juce::Justification justification)
{
    if (newText == text && box == area && juce::exactlyEqual (font.getHeight(), fontHeight) && glyphs.getNumGlyphs() > 0)
        return;

    text = newText;
    area = box;
    fontHeight = font.getHeight();
    glyphs.clear();
    glyphs.addFittedText (font, text, (float) box.getX(), (float) box.getY(), (float) box.getWidth(), (float) box.getHeight(), justification, 1, minimumTextScale);
    outlineValid = false;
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
    setPaintingIsUnclipped (true);
}

juce::String CompositeMeter::readoutText (float value)
{
    if (!std::isfinite (value) || value <= silenceThreshold)
        return "-inf";
    return juce::String ((juce::int64) std::llround (juce::jmin (value, largestReadout)));
}

bool CompositeMeter::isReadoutVisible (float value, bool reduction) noexcept
{
    if (!std::isfinite (value) || value <= silenceThreshold)
        return false;
    return !(reduction && value <= 0.0f);
}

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

juce::Rectangle<float> CompositeMeter::fillRectangle (juce::Rectangle<int> area, float level) const noexcept
{
    const auto r = barRectangle (area);
    const auto span = maximumDb - minimumDb;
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
    return { r.getX(), invertedBars ? r.getY() : r.getBottom() - h, r.getWidth(), h };
}

juce::Colour CompositeMeter::holdTextColour (const BarFollower& follower) const
{
    if (!std::isfinite (follower.level) || follower.level <= silenceThreshold || (invertedBars && follower.sampledHold <= 0.0f))
        return juce::Colours::transparentBlack;
    if (!reductionReadouts && follower.sampledHold > overZeroThreshold)
        return juce::Colour (overZeroTextColour);
    return meterTextColour().withAlpha (textAlpha);
}

const Readable::Fill& CompositeMeter::surfaceUnderBars()
{
    // Rebuilt only when the colours it is made of change.
    SurfaceKey key{};
    size_t i = 0;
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
    surfaceUnderBars();
    return readoutColour;
}

void CompositeMeter::paint (juce::Graphics& g)
{
    for (size_t i = 0; i < bars.size(); ++i)
        paintBar (g, bars[i], barArea[i], readoutArea[i]);
}

void CompositeMeter::paintBar (juce::Graphics& g, Bar& bar, juce::Rectangle<int> area, juce::Rectangle<int> readoutBox)
{
    if (!area.isEmpty())
    {
        const auto peakFill = paintFillLayer (g, bar.sources.peak, bar.followers[peakLayer], area, false);
        const auto bodyFill = paintFillLayer (g, bar.sources.body, bar.followers[bodyLayer], area, true);
        paintHoldLayer (g, bar, area, peakFill, bodyFill);
    }

    if (showReadouts && !readoutBox.isEmpty())
        paintReadout (g, bar, readoutBox);
}

juce::Rectangle<float> CompositeMeter::paintFillLayer (juce::Graphics& g, const ValueSource& source, BarFollower& follower, juce::Rectangle<int> area, bool body)
{
    follower.advance (source ? source() : minimumDb);

    const auto fill = fillRectangle (area, follower.level);
    if (fill.isEmpty() || !(follower.level > silenceThreshold))
        return {};

    const auto r = barRectangle (area);
    g.setGradientFill (makeBarGradient (r, horizontal, invertedBars, false));
    g.fillRoundedRectangle (fill, fillCorner);
    if (body)
    {
        g.setGradientFill (makeBarGradient (r, horizontal, invertedBars, true));
        g.fillRoundedRectangle (fill, fillCorner);
    }
    return fill;
}

void CompositeMeter::paintHoldLayer (juce::Graphics& g, Bar& bar, juce::Rectangle<int> area, juce::Rectangle<float> peakFill, juce::Rectangle<float> bodyFill)
{
    auto& follower = bar.followers[holdLayer];
    follower.advance (bar.sources.peak ? bar.sources.peak() : minimumDb);

    if (fillRectangle (area, follower.level).isEmpty())
        return;

    const auto colour = holdTextColour (follower);
    if (colour.isTransparent())
        return;

    if (!bar.holdTextValid || !juce::exactlyEqual (bar.shownHold, follower.sampledHold))
    {
        bar.shownHold = follower.sampledHold;
        bar.holdString = juce::String (follower.sampledHold, 1);
        bar.holdTextValid = true;
    }

    if (horizontal)
        bar.holdText.update (bar.holdString, holdFont, area.withWidth (juce::jmin (area.getWidth(), horizontalHoldTextWidth)), juce::Justification::centredLeft);
    else
        bar.holdText.update (bar.holdString, holdFont, area.translated (0, -holdTextLift), juce::Justification::centredBottom);

    // What lies under the text: the panels over the background, then the bar layers that reach
    // the middle of the text.
    const auto centre = bar.holdText.glyphs.getBoundingBox (0, -1, true).getCentre();
    const auto r = barRectangle (area);
    const auto barColourAtText = [&] (bool strong)
    { return gradientColourAt (makeBarGradient (r, horizontal, invertedBars, strong), centre); };
    auto under = surfaceUnderBars();
    if (peakFill.contains (centre))
        under = Readable::Fill::over (under, barColourAtText (false));
    if (bodyFill.contains (centre))
        under = Readable::Fill::over (Readable::Fill::over (under, barColourAtText (false)), barColourAtText (true));

    auto textColour = colour;
    if (colour == juce::Colour (overZeroTextColour))
    {
        // The alert keeps its colour, which is its message; where it does not read on the bar it
        // gets a rim in the text colour that reads against the alert itself.
        if (under.worstContrast (colour) < Readable::textRatio)
        {
            if (!bar.holdText.outlineValid)
            {
                bar.holdText.outline.clear();
                bar.holdText.glyphs.createPath (bar.holdText.outline);
                bar.holdText.outlineValid = true;
            }
            const Readable::Fill glyph (under.average().overlaidWith (colour));
            g.setColour (Readable::textColour (juce::Colours::white, glyph));
            g.strokePath (bar.holdText.outline, juce::PathStrokeType (haloThickness));
        }
    }
    else
    {
        textColour = Readable::textColour (colour, under);
    }

    g.setColour (textColour);
    bar.holdText.glyphs.draw (g);
}

void CompositeMeter::paintReadout (juce::Graphics& g, Bar& bar, juce::Rectangle<int> box)
{
    bar.readoutValue = bar.sources.readout ? bar.sources.readout() : silentReadout;
    if (!isReadoutVisible (bar.readoutValue, reductionReadouts))
        return;

    const auto* meterLook = dynamic_cast<const DozEzoLookAndFeel*> (&getLookAndFeel());
    const auto font = meterLook != nullptr ? meterLook->getMeterFont() : plainReadoutFont;

    const auto shown = std::llround (juce::jmin (bar.readoutValue, largestReadout));
    if (bar.readoutString.isEmpty() || shown != bar.shownReadout)
    {
        bar.shownReadout = shown;
        bar.readoutString = readoutText (bar.readoutValue);
    }
    bar.readout.update (bar.readoutString, font, box, juce::Justification::centredBottom);

    g.setColour (readoutInk());
    bar.readout.glyphs.draw (g);
}
} // namespace Gui
