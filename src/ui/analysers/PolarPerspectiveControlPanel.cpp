/*
 * Arranges five slider rows on a rounded gradient card and joins the four live ones into one
 * change notification. The constructor gives the rows their ranges and start values first and
 * installs the notification afterwards, so start-up reports nothing; the destructor takes it out
 * again. The two body colours serve both the painting and bodyFill, against which the rows choose
 * readable text colours. Layout hands the height down from row to row, and the preferred width
 * uses the same side margins as that layout.
 */
#include "PolarPerspectiveControlPanel.h"

#include "ui/theme/PaletteColours.h"
#include "ui/widgets/KitColours.h"

namespace
{
constexpr float perspectivePanelCorner = 15.0f;
constexpr float perspectivePanelBodyAlpha = 0.76f;
constexpr float perspectivePanelBorderAlpha = 0.78f;

juce::Colour perspectivePanelColour (Palette::Id id, float alphaFactor)
{
    const auto c = Palette::get (id);
    // Scales the palette colour's own alpha instead of replacing it: an opaque colour at 0.76
    // becomes 255 * 0.76 = 193.8, rounded to 194.
    return c.withAlpha ((juce::uint8) juce::jmin (255, juce::roundToInt ((float) c.getAlpha() * alphaFactor)));
}
} // namespace

Readable::Fill PolarPerspectiveControlPanel::bodyFill()
{
    // Must name the same colours and alpha as the body gradient in paintCard, or the rows' text
    // contrast is judged against a body that is not the one painted.
    return Readable::Fill::gradientOver (KitColours::surface(),
                                         perspectivePanelColour (Palette::cardFillStart, perspectivePanelBodyAlpha),
                                         perspectivePanelColour (Palette::cardFillEnd, perspectivePanelBodyAlpha));
}

PolarPerspectiveControlPanel::PolarPerspectiveControlPanel (float yaw, float pitch, float roll, float perspective, ChangeCallback onChangeToUse)
    : onChange (std::move (onChangeToUse))
{
    yawRow.configure (-180.0, 180.0, 0.1, yaw, 1, true);
    pitchRow.configure (-180.0, 180.0, 0.1, pitch, 1, true);
    rollRow.configure (0.0, 360.0, 0.1, roll, 1, false);
    perspectiveRow.configure (0.5, 2.5, 0.01, perspective, 2, false);

    // Shown for the picture's sake; it drives nothing.
    viewDepthRow.configure (0.0, 1.0, 1.0, 1.0, 0, false);
    viewDepthRow.getSlider().setEnabled (false);
    viewDepthRow.getValueLabel().setEditable (false, false, false);
    viewDepthRow.getValueLabel().setMouseCursor (juce::MouseCursor::NormalCursor);
    // Only the slider is disabled, so the two labels are dimmed by hand, to about 0.42.
    viewDepthRow.getNameLabel().setAlpha (107.0f / 255.0f);
    viewDepthRow.getValueLabel().setAlpha (107.0f / 255.0f);

    for (auto* row : rows())
        addAndMakeVisible (*row);

    const auto notification = makePerspectiveNotification (onChange, yawRow.getSlider(), pitchRow.getSlider(), rollRow.getSlider(), perspectiveRow.getSlider());
    for (auto* row : { &yawRow, &pitchRow, &rollRow, &perspectiveRow })
        row->getCallbacks().onRowValueChange = notification;

    setBufferedToImage (true);
}

PolarPerspectiveControlPanel::~PolarPerspectiveControlPanel()
{
    // onChange is declared after the rows and so is destroyed before them; clearing here keeps the
    // rows from holding a notification built on it.
    for (auto* row : rows())
        row->getCallbacks().onRowValueChange = nullptr;
}

void PolarPerspectiveControlPanel::paint (juce::Graphics& g)
{
    paintCard (g, (float) getWidth(), (float) getHeight());
}

void PolarPerspectiveControlPanel::paintCard (juce::Graphics& g, float w, float h)
{
    g.setGradientFill (juce::ColourGradient (perspectivePanelColour (Palette::cardFillStart, perspectivePanelBodyAlpha), 0.0f, 0.0f, perspectivePanelColour (Palette::cardFillEnd, perspectivePanelBodyAlpha), w, h, false));
    g.fillRoundedRectangle (0.0f, 0.0f, w, h, perspectivePanelCorner);

    juce::ColourGradient border (perspectivePanelColour (Palette::edgeGradientStart, perspectivePanelBorderAlpha), 0.0f, 0.0f, perspectivePanelColour (Palette::edgeGradientEnd, perspectivePanelBorderAlpha), w, h, false);
    border.addColour (0.08, perspectivePanelColour (Palette::edgeHighlight, perspectivePanelBorderAlpha));
    border.addColour (0.87, perspectivePanelColour (Palette::edgeShade, perspectivePanelBorderAlpha));
    g.setGradientFill (border);
    g.drawRoundedRectangle (0.5f, 0.5f, juce::jmax (w - 1.0f, 0.0f), juce::jmax (h - 1.0f, 0.0f), perspectivePanelCorner, 1.4f);
}

int PolarPerspectiveControlPanel::getPreferredWidth()
{
    auto widest = 0;
    for (auto* row : rows())
        widest = juce::jmax (widest, row->nameTextWidth() + row->valueTextWidth() + 4);
    // 18 is the 9 px that resized() leaves at either side; the 4 above is the gap between name and
    // value.
    return widest + 18;
}

void PolarPerspectiveControlPanel::resized()
{
    const auto w = getWidth();
    const auto h = getHeight();
    auto d = h >= 17 ? h - 16 : 0;
    // Sets aside four gaps of 4 px before sharing the rest. At a height of 246, d is 230 and r is
    // (230 - 16) / 5 = 42, so the rows start at 8, 54, 100, 146 and 192.
    const auto r = juce::jmax ((d - 16) / 5, 1);
    auto y = 8;
    for (auto* row : rows())
    {
        // When the height runs out, row and gap shrink to what is left, so d stays at zero or
        // above and later rows become empty.
        const auto g = juce::jmin (d, r);
        row->setBounds (9, y, juce::jmax (w - 18, 0), g);
        const auto gap = juce::jmin (d - g, 4);
        y += g + gap;
        d -= g + gap;
    }
}

void PolarPerspectiveControlPanel::refreshTheme()
{
    for (auto* row : rows())
        row->applyThemeColours();
    repaint();
}
