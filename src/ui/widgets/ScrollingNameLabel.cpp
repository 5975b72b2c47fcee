/*
 * Draws one line of text and keeps its measured width, the marquee's active state and the timer in
 * step. A new text or font is measured before the marquee is updated; new insets, size, visibility
 * or parent only need the update. Each timer tick moves the offset and repaints the text area, or
 * stops the timer when the label no longer scrolls or shows, and paint starts it again if the
 * marquee is still active.
 */
#include "ScrollingNameLabel.h"

#include "InterfaceFonts.h"

#include "ui/theme/PaletteColours.h"

namespace
{
constexpr float defaultScrollingFontHeight = 14.0f;
constexpr int tableCellInset = 10;
} // namespace

ScrollingNameLabel::ScrollingNameLabel()
    : font (InterfaceFonts::font (defaultScrollingFontHeight))
    , textColour (Palette::get (Palette::textPrimary))
{
    setInterceptsMouseClicks (false, false);
}

ScrollingNameLabel::~ScrollingNameLabel()
{
    stopTimer();
}

juce::Rectangle<int> ScrollingNameLabel::getTextArea() const noexcept
{
    // Clamped after each inset so the width never goes negative: a label 15 wide with insets of 10
    // leaves 5, then 0.
    return { leftInset, 0, juce::jmax (juce::jmax (getWidth() - leftInset, 0) - rightInset, 0), getHeight() };
}

void ScrollingNameLabel::setText (const juce::String& newText)
{
    if (newText == text)
        return;
    text = newText;
    measure();
    updateMarquee();
    repaint();
}

void ScrollingNameLabel::setFont (const juce::Font& newFont)
{
    if (newFont == font)
        return;
    font = newFont;
    measure();
    updateMarquee();
    repaint();
}

void ScrollingNameLabel::setColourProvider (std::function<juce::Colour()> provider)
{
    colourProvider = std::move (provider);
    // An empty provider leaves the current colour in place, and refreshTheme then no longer
    // changes it.
    if (colourProvider)
        setTextColour (colourProvider());
}

void ScrollingNameLabel::setTextColour (juce::Colour colour)
{
    if (colour == textColour)
        return;
    textColour = colour;
    repaint();
}

void ScrollingNameLabel::setJustification (int newFlags)
{
    if (newFlags == justification)
        return;
    justification = newFlags;
    if (!marquee.active)
        repaint();
}

void ScrollingNameLabel::setHorizontalInsets (int left, int right)
{
    if (left == leftInset && right == rightInset)
        return;
    leftInset = left;
    rightInset = right;
    updateMarquee();
    repaint();
}

void ScrollingNameLabel::measure()
{
    // Measured with the same face that paint uses, and rounded up so that text a fraction of a
    // pixel too wide counts as not fitting.
    marquee.textWidth = text.isEmpty() ? 0 : (int) std::ceil (juce::GlyphArrangement::getStringWidth (InterfaceFonts::withJapaneseFace (font), text));
}

void ScrollingNameLabel::startScrollTimer()
{
    // A rate below 1 means no ticking and keeps zero out of the division below; a rate of 25 would
    // give 40 ms. A running timer is left alone, because starting it again would begin its
    // interval anew.
    if (marquee.framesPerSecond < 1)
        stopTimer();
    else if (!isTimerRunning())
        startTimer (1000 / marquee.framesPerSecond);
}

void ScrollingNameLabel::updateMarquee()
{
    const auto available = juce::jmax (getWidth() - leftInset, 0) - rightInset;
    // Text exactly as wide as its space stays still: at width 120 with insets of 10, a text of 100
    // fits and one of 101 scrolls.
    marquee.setActive (available > 0 && available < marquee.textWidth);

    if (marquee.active && isShowing())
        startScrollTimer();
    else if (isTimerRunning())
        stopTimer();
}

void ScrollingNameLabel::timerCallback()
{
    if (!marquee.active || !isShowing())
    {
        stopTimer();
        return;
    }

    if (advanceMarqueeOffset (marquee))
        repaint (getTextArea());
}

void ScrollingNameLabel::paint (juce::Graphics& g)
{
    if (text.isEmpty())
        return;

    const auto area = getTextArea();
    if (area.getWidth() <= 0 || area.getHeight() <= 0)
        return;

    g.setFont (InterfaceFonts::withJapaneseFace (font));
    g.setColour (textColour);

    // A label that became visible without a layout change restarts its marquee here.
    if (marquee.active && !isTimerRunning())
        startScrollTimer();

    drawMarqueeText (marquee, g, text, area, juce::Justification (justification));
}

void ScrollingNameLabel::resized() { updateMarquee(); }
void ScrollingNameLabel::visibilityChanged() { updateMarquee(); }
void ScrollingNameLabel::parentHierarchyChanged() { updateMarquee(); }

void ScrollingNameLabel::refreshTheme()
{
    if (colourProvider)
        setTextColour (colourProvider());
}

ScrollingNameLabel* makeScrollingNameLabel (juce::Component* existing, const juce::String& text, const juce::Font& font, std::function<juce::Colour()> colourProvider, int justification)
{
    // The cast yields null both for no component and for one of another type. The latter is
    // deleted here, so the caller must drop its old pointer and keep the returned one.
    auto* label = dynamic_cast<ScrollingNameLabel*> (existing);
    if (label == nullptr)
    {
        delete existing;
        label = new ScrollingNameLabel();
    }

    label->setHorizontalInsets (tableCellInset, tableCellInset);
    label->setJustification (justification);
    label->setFont (font);
    label->setColourProvider (std::move (colourProvider));
    label->setText (text);
    return label;
}
