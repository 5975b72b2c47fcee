/*
 * Computes the layout of the error and notification cards and paints their common background. The
 * bounds functions turn a parent size into a card rectangle, and the other layout functions turn
 * the card size into places for the button, the message and the type. They keep no state, so the
 * same size gives the same result. paintCard, cardFill and textColour read the palette on each
 * call, so a repaint picks up changed colours.
 */
#include "ui/editor/DialogCard.h"

#include "ui/theme/PaletteColours.h"
#include "ui/widgets/DialogPillButtonLookAndFeel.h"
#include "ui/widgets/ReadableColours.h"

namespace DialogCard
{
namespace
{
    constexpr float dialogCardCorner = 12.0f;
    constexpr float dialogCardGlowCorner = 10.0f;
    constexpr float dialogCardOutline = 2.0f;
} // namespace

juce::Rectangle<int> errorBounds (int parentWidth, int parentHeight) noexcept
{
    // The lower limit wins over the parent's size: a parent 200 wide still gives a card 280 wide,
    // at x = 100 - 140 = -40.
    const auto w = juce::jmin (400, juce::jmax (280, parentWidth - 32));
    const auto h = juce::jmin (250, juce::jmax (180, parentHeight - 32));
    // Component::setCentrePosition: the top left is the centre less half the size.
    return { parentWidth / 2 - w / 2, parentHeight / 2 - h / 2, w, h };
}

juce::Rectangle<int> notificationBounds (int parentWidth, int parentHeight) noexcept
{
    // The 280 x 160 floor of the first sizing does not survive the re-centring, which takes at
    // most the parent less 32 (Component::centreWithSize).
    const auto first = juce::Point<int> (juce::jmin (400, juce::jmax (280, parentWidth - 32)),
                                         juce::jmin (200, juce::jmax (160, parentHeight - 32)));
    // A parent of 200 x 100 gives 280 x 160 first, then 168 x 68 here, placed at (16, 16). Below
    // 32 the size becomes 0 instead of negative.
    const auto w = juce::jmax (0, juce::jmin (parentWidth - 32, first.x));
    const auto h = juce::jmax (0, juce::jmin (parentHeight - 32, first.y));
    return { parentWidth / 2 - w / 2, parentHeight / 2 - h / 2, w, h };
}

juce::Rectangle<int> errorOkBounds (int width, int height) noexcept
{
    // At 400 x 250 the margin is 50, so the button is 300 wide at (50, 190) and ends 20 above the
    // card's bottom.
    const auto m = juce::jmax (16, width / 8);
    return { m, height - 60, juce::jmax (0, width - 2 * m), 40 };
}

juce::Rectangle<int> notificationContentArea (int width, int height) noexcept
{
    const auto c = juce::jmax (12, width / 20);
    return { c, c, juce::jmax (0, width - 2 * c), juce::jmax (0, height - 2 * c) };
}

juce::Rectangle<int> notificationOkBounds (int width, int height) noexcept
{
    const auto content = notificationContentArea (width, height);
    const auto c = content.getX();
    // At 400 x 200 the inset is 20 and the button is 120 wide at (140, 130), ending 10 above the
    // content area's bottom.
    const auto bw = juce::jmax (0, juce::jmin (120, width - 4 * c));
    return { c + content.getWidth() / 2 - bw / 2, c + content.getHeight() - 50, bw, 40 };
}

juce::Rectangle<int> notificationMessageBox (int width, int okTop) noexcept
{
    const auto type = notificationType (width);
    const auto x0 = type.messageX;
    const auto y0 = type.messageTop;
    // The width leaves messageX free on both sides. The box stops 12 above the button, but is at
    // least 60 x 40.
    return { x0, y0, juce::jmax (60, width - 2 * x0), juce::jmax (40, okTop - 12 - y0) };
}

Type errorType (int width) noexcept
{
    // The comparison is strict, so a card exactly 380 wide gets the large type. In both sets the
    // last value is twice messageX, which gives equal side margins.
    if (isNarrow (width))
        return { 18.0f, 13.0f, 14, 18, 50, 36 };
    return { 24.0f, 16.0f, 20, 30, 70, 60 };
}

Type notificationType (int width) noexcept
{
    if (isNarrow (width))
        return { 17.0f, 13.0f, 14, 18, 14 + 40, 36 };
    return { 22.0f, 16.0f, 20, 30, 20 + 48, 60 };
}

void paintCard (juce::Graphics& g, int width, int height, bool glowFillsBounds)
{
    const auto w = (float) width;
    const auto h = (float) height;
    // Inset by 1 because the 2 wide outline is centred on this edge and would otherwise be cut off
    // at the bounds.
    const juce::Rectangle<float> body (1.0f, 1.0f, juce::jmax (0.0f, w - 2.0f), juce::jmax (0.0f, h - 2.0f));

    g.setColour (Palette::get (Palette::dialogBackground));
    g.fillRoundedRectangle (body, dialogCardCorner);

    juce::ColourGradient outline (Palette::get (Palette::baseAccentSecondary), body.getX(), body.getY(), Palette::get (Palette::brightAccent), body.getRight(), body.getBottom(), false);
    outline.addColour (0.5, Palette::get (Palette::accentGlow));
    g.setGradientFill (outline);
    g.drawRoundedRectangle (body, dialogCardCorner, dialogCardOutline);

    // A radial gradient whose second point sets the radius to 0.6 of the height: at 400 x 250 it
    // runs from (200, 125) to x 350, a radius of 150. Drawn last, it tints what lies beneath it.
    g.setGradientFill (juce::ColourGradient (Palette::get (Palette::dialogGlowInner), w * 0.5f, h * 0.5f, Palette::get (Palette::dialogGlowOuter), w * 0.5f + h * 0.6f, h * 0.5f, true));
    if (glowFillsBounds)
        g.fillRect (juce::Rectangle<float> (0.0f, 0.0f, w, h));
    else
        g.fillRoundedRectangle (juce::Rectangle<float> (2.0f, 2.0f, juce::jmax (0.0f, w - 4.0f), juce::jmax (0.0f, h - 4.0f)), dialogCardGlowCorner);
}

Readable::Fill cardFill()
{
    const Readable::Fill card (Palette::get (Palette::dialogBackground));
    // Takes the glow at its inner colour, as found at the card's centre.
    return card + Readable::Fill::over (card, Palette::get (Palette::dialogGlowInner));
}

juce::Colour textColour (float alpha)
{
    return Readable::textColour (contrastingTextColour (Palette::get (Palette::dialogBackground), alpha), cardFill());
}
} // namespace DialogCard
