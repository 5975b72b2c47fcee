/*
 * Shows four loudness numbers under a title, pulling them from callbacks and writing a label only
 * when its text changes. Timer ticks and owner calls both end in refreshValuesAt, which limits the
 * rate, reads the sources into values and passes each on through formatValue and setValueText. The
 * constructor sets up labels, texts and colours before it starts the timer. Layout is a pure
 * function of width and height, which resized applies to the labels and hover areas.
 */
#include "analysis/LoudnessQuadValueSection.h"

#include "ui/locale/LocaleManager.h"
#include "ui/theme/PaletteColours.h"
#include "ui/widgets/FittedText.h"
#include "ui/widgets/InterfaceFonts.h"
#include "ui/widgets/KitColours.h"
#include "ui/widgets/PlaceOrHide.h"

namespace
{
constexpr int quadTitleRowHeight = 20;
constexpr int quadTitleGap = 2;
constexpr int quadHeaderHeight = 18;
constexpr int quadValueHeight = 22;
constexpr int quadUnitHeight = 14;
} // namespace

LoudnessQuadValueSection::LoudnessQuadValueSection (const juce::String& titleIn, ValueSource momentary, ValueSource shortTerm, ValueSource integrated, ValueSource range)
    : RoundedPanelBase (cornerRadius)
    , title (titleIn)
    , valueSources{ std::move (momentary), std::move (shortTerm), std::move (integrated), std::move (range) }
    , titleFont (InterfaceFonts::font (titleFontHeight, juce::Font::plain))
    , headerFont (InterfaceFonts::font (headerFontHeight, juce::Font::bold))
    , valueFont (InterfaceFonts::font (valueFontHeight, juce::Font::bold))
    , unitFont (InterfaceFonts::font (unitFontHeight, juce::Font::plain))
{
    // The hover areas lie under the labels, which let the pointer through to them: the cell's
    // tooltip shows wherever the pointer rests in the cell.
    for (size_t i = 0; i < (size_t) numCells; ++i)
    {
        hoverAreas[i].setText ({});
        hoverAreas[i].setTooltip (cellTooltips[i]);
        // Added before the labels, so they sit behind them in the child order.
        addAndMakeVisible (hoverAreas[i]);
    }

    setUpLabel (titleLabel, titleFont);
    for (auto& label : headerLabels)
        setUpLabel (label, headerFont);
    for (auto& label : unitLabels)
        setUpLabel (label, unitFont);
    for (auto& label : valueLabels)
        setUpLabel (label, valueFont);

    setBorderThickness (outlineWidth);
    repaint();

    updateTexts();
    applyColours();

    // The cached texts are still empty, so all four labels are written: "---" three times and
    // "0.0" for the range.
    for (size_t i = 0; i < (size_t) numCells; ++i)
        setValueText (valueLabels[i], cachedValueTexts[i], values[i]);

    startTimer (timerIntervalMs);
}

LoudnessQuadValueSection::~LoudnessQuadValueSection()
{
    // Ends the ticks before the sources and labels they use are destroyed.
    stopTimer();
}

void LoudnessQuadValueSection::setUpLabel (juce::Label& label, const juce::Font& font)
{
    label.setFont (font);
    label.setJustificationType (juce::Justification::centred);
    // Without a border the text gets the full width of the column before it has to be squeezed.
    label.setBorderSize ({});
    // Translated headers can be wider than a column: they are drawn narrower, never cut.
    label.setMinimumHorizontalScale (minimumCaptionScale);
    // Lets the pointer reach the hover area behind the label; otherwise the cell's tooltip would
    // not show over its text.
    label.setInterceptsMouseClicks (false, false);
    addAndMakeVisible (label);
}

void LoudnessQuadValueSection::setTitle (const juce::String& newTitle)
{
    title = newTitle;
    updateTexts();
}

// Looks the headers and units up again on each call, so it has to run after a language change. The
// numbers are not touched.
void LoudnessQuadValueSection::updateTexts()
{
    auto& locale = LocaleManager::getInstance();
    titleLabel.setText (title, juce::dontSendNotification);
    for (size_t i = 0; i < (size_t) numCells; ++i)
    {
        headerLabels[i].setText (locale.translate (headerKeys[i]), juce::dontSendNotification);
        unitLabels[i].setText (locale.translate (unitKeys[i]), juce::dontSendNotification);
    }
}

void LoudnessQuadValueSection::applyColours()
{
    // The surface comes first because both text colours are adjusted to be readable on it. The
    // labels store the resulting colours, so a new theme reaches them only when this runs again.
    const auto surface = KitColours::surface();
    const auto text = KitColours::text (Palette::meterText, surface);
    const auto unit = Readable::textColour (juce::Colour (unitTextColour), surface);

    titleLabel.setColour (juce::Label::textColourId, text);
    for (size_t i = 0; i < (size_t) numCells; ++i)
    {
        headerLabels[i].setColour (juce::Label::textColourId, text);
        valueLabels[i].setColour (juce::Label::textColourId, text);
        unitLabels[i].setColour (juce::Label::textColourId, unit);
    }
}

void LoudnessQuadValueSection::refreshTheme()
{
    applyColours();
    repaint();
}

void LoudnessQuadValueSection::refreshFromOwner()
{
    // Nothing in this class starts the timer again; from here on the numbers change only when the
    // owner calls one of the refresh methods.
    stopTimer();
}

void LoudnessQuadValueSection::refreshValues()
{
    refreshValuesAt (juce::Time::getMillisecondCounter());
}

void LoudnessQuadValueSection::refreshValuesNow()
{
    // Zero means "never refreshed" and so opens the limit once. The refresh then stores the
    // current time, and the next ordinary one waits the full 100 ms again.
    lastRefreshMs = 0;
    refreshValues();
}

void LoudnessQuadValueSection::refreshValuesAt (juce::uint32 nowMs)
{
    // Returns before the time is stored, so a column without a parent does not use up its refresh.
    if (getParentComponent() == nullptr)
        return;

    // Unsigned difference: right across the counter's wrap.
    if (lastRefreshMs != 0 && nowMs - lastRefreshMs < (juce::uint32) textRefreshIntervalMs)
        return;
    lastRefreshMs = nowMs;

    // An empty source leaves its entry alone, so the cell keeps its start value.
    for (size_t i = 0; i < (size_t) numCells; ++i)
        if (valueSources[i])
            values[i] = valueSources[i]();

    for (size_t i = 0; i < (size_t) numCells; ++i)
        setValueText (valueLabels[i], cachedValueTexts[i], values[i]);
}

juce::String LoudnessQuadValueSection::formatValue (float value)
{
    // NaN and both infinities are caught here as well. -99.0 shows as missing, while -98.9 is
    // still printed.
    if (!std::isfinite (value) || value <= missingThreshold)
        return missingText;

    // Fixed notation with one decimal: -23.46 becomes "-23.5", and -0.04 becomes "-0.0", which the
    // next test corrects.
    auto text = juce::String ((double) value, 1, false);
    // A small negative value rounds to zero: no minus sign in front of it.
    if (text == "-0.0")
        text = "0.0";
    return text;
}

void LoudnessQuadValueSection::setValueText (juce::Label& label, juce::String& cachedText, float value)
{
    const auto text = formatValue (value);
    // Compares the rounded text, not the float, so a move from -23.46 to -23.48 leaves the label
    // alone. The cache belongs to one label and must change together with it.
    if (text == cachedText)
        return;
    cachedText = text;
    label.setText (text, juce::dontSendNotification);
}

LoudnessQuadValueSection::Layout LoudnessQuadValueSection::computeLayout (int width, int height)
{
    Layout l;
    // Negative sizes count as zero. Every height below is capped by what is left, so a short
    // column gives empty rectangles, never negative ones.
    const auto w = juce::jmax (0, width);
    const auto h = juce::jmax (0, height);

    const auto t = juce::jmin (h, quadTitleRowHeight);
    l.title = { 0, 0, w, t };
    auto r = h - t;
    const auto gap = juce::jmin (r, quadTitleGap);
    r -= gap;
    auto y = t + gap;

    // Integer division: a height of 250 leaves 250 - 20 - 2 = 228 and gives four cells of 57. A
    // height of 180 leaves 158, so three cells get 39 and the last takes the remaining 41.
    const auto c = r / numCells;
    for (size_t i = 0; i < (size_t) numCells; ++i)
    {
        const auto k = i + 1 < (size_t) numCells ? juce::jmin (r, c) : r;
        l.cells[i] = { 0, y, w, k };

        auto rest = k;
        // Header first, then value, then unit: in a cell of 57 they take 18, 22 and 14 and leave 3
        // empty at the bottom. In a cell of 39 the value gets 21 and the unit none.
        const auto header = juce::jmin (rest, quadHeaderHeight);
        rest -= header;
        const auto value = juce::jmin (rest, quadValueHeight);
        rest -= value;
        // The unit shows whole or not at all: a sliver of it would draw cut letters.
        const auto unit = rest >= quadUnitHeight ? quadUnitHeight : 0;
        l.headers[i] = { 0, y, w, header };
        l.values[i] = { 0, y + header, w, value };
        l.units[i] = { 0, y + header + value, w, unit };

        y += k;
        r -= k;
    }
    return l;
}

void LoudnessQuadValueSection::resized()
{
    const auto l = computeLayout (getWidth(), getHeight());
    titleLabel.setBounds (l.title);
    for (size_t i = 0; i < (size_t) numCells; ++i)
    {
        hoverAreas[i].setBounds (l.cells[i]);
        headerLabels[i].setBounds (l.headers[i]);
        valueLabels[i].setBounds (l.values[i]);
        // A unit without room has an empty rectangle here, unlike the header and value, which may
        // shrink.
        placeOrHide (unitLabels[i], l.units[i]);
    }
    applyColours();
}
