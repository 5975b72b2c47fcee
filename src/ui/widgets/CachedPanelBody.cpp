/*
 * Paints a panel's body through an image that is rebuilt only when its size, pixel scale or look
 * changes. On each draw lookKey condenses the panel's settings and the theme colours into one
 * number, which is compared with the number stored at the last rebuild. The overlay stays out of
 * the image and is painted on top every time.
 */
#include "CachedPanelBody.h"

#include "ui/widgets/RoundedPanelBase.h"

#include "ui/theme/PaletteColours.h"
#include "ui/theme/ThemeManager.h"

#include <bit>

namespace
{
// FNV-1a over 32-bit words.
struct LookHash
{
    void add (std::uint32_t word) noexcept
    {
        // Four bytes per word, lowest first; the result depends on the order of the add calls, so
        // two colours trading places also change the key.
        for (int i = 0; i < 4; ++i)
        {
            value ^= (word >> (8 * i)) & 0xFFu;
            value *= 1099511628211ull;
        }
    }

    std::uint64_t value = 14695981039346656037ull;
};
} // namespace

std::uint64_t CachedPanelBody::lookKey (const RoundedPanelBase& panel)
{
    // Whatever paintBody's result depends on, besides size and scale, has to be added here, or a
    // change to it would leave the old image on screen.
    LookHash hash;
    hash.add (std::bit_cast<std::uint32_t> (panel.getCornerRadius()));
    hash.add (std::bit_cast<std::uint32_t> (panel.getBorderThickness()));
    // One bit per flag keeps combinations apart: transparent body with backing gives 1 + 4 = 5.
    hash.add ((panel.isTransparentBody() ? 1u : 0u) | (panel.isOverlayEnabled() ? 2u : 0u) | (panel.paintsBacking() ? 4u : 0u) | (panel.hasCoveringAncestor() ? 8u : 0u));
    hash.add (std::bit_cast<std::uint32_t> (panel.getOverlayStartAlpha()));
    hash.add (std::bit_cast<std::uint32_t> (panel.getOverlayEndAlpha()));

    for (const auto id : { Palette::panelFillStart, Palette::panelFillEnd, Palette::backingFillStart, Palette::backingFillEnd, Palette::stackedBackingFillStart, Palette::stackedBackingFillEnd, Palette::edgeGradientStart, Palette::edgeHighlight, Palette::edgeShade, Palette::edgeGradientEnd })
        hash.add (Palette::get (id).getARGB());

    const auto& derived = Theme::ThemeManager::getInstance().getDerivedPalette();
    hash.add (derived[DerivedEntry::backgroundDeep].getARGB());
    hash.add (derived[DerivedEntry::panelTint].getARGB());
    return hash.value;
}

void CachedPanelBody::draw (juce::Graphics& g, RoundedPanelBase& panel)
{
    const auto w = panel.getWidth();
    const auto h = panel.getHeight();
    if (w <= 0 || h <= 0)
        return;

    if (!panel.drawsSomething())
    {
        invalidate();
        panel.paintOverlay (g);
        return;
    }

    // The lower bound keeps the 1 / s below finite.
    const auto s = juce::jmax (0.01f, g.getInternalContext().getPhysicalPixelScaleFactor());
    const auto k = lookKey (panel);
    if (image.isNull() || w != width || h != height || !juce::exactlyEqual (s, scale) || k != key)
    {
        width = w;
        height = h;
        scale = s;
        key = k;
        // Sized in physical pixels: 200 by 100 at scale 1.5 becomes 300 by 150. It starts cleared,
        // so whatever paintBody leaves unpainted stays transparent.
        image = juce::Image (juce::Image::ARGB, juce::jmax (1, juce::roundToInt ((float) w * s)), juce::jmax (1, juce::roundToInt ((float) h * s)), true);
        juce::Graphics imageGraphics (image);
        // Lets paintBody keep working in the panel's own coordinates.
        imageGraphics.addTransform (juce::AffineTransform::scale (s));
        panel.paintBody (imageGraphics);
        ++rebuilds;
    }

    // Undoes the enlargement, so image pixels land on physical pixels and the body stays sharp.
    g.drawImageTransformed (image, juce::AffineTransform::scale (1.0f / s));
    panel.paintOverlay (g);
}
