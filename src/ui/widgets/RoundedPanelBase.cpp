/*
 * Paints a panel's rounded body as up to two stacked gradients and a border, and reports the
 * colours that an ink on the panel lies over. bodyLayers picks the layers from the flags and the
 * theme, and both paintBody and bodyOver take them from there, so the painted body and the
 * reported one agree. The setters store a value and ask for a repaint, while paint hands the work
 * to the cached body.
 */
#include "RoundedPanelBase.h"

#include "ui/theme/PaletteColours.h"
#include "ui/theme/ThemeManager.h"
#include "ui/widgets/PaletteGradients.h"

namespace
{
    // Stops of the edge gradient: a highlight just after the start and a shade near the end.
    constexpr double edgeHighlightStop = 0.08;
    constexpr double edgeShadeStop = 0.87;
} // namespace

juce::ColourGradient makeEdgeGradient (float x1, float y1, float x2, float y2)
{
    // The false makes the gradient linear rather than radial; the start and end colours sit at 0
    // and 1, with the two added stops between them.
    juce::ColourGradient gradient (Palette::get (Palette::edgeGradientStart), x1, y1, Palette::get (Palette::edgeGradientEnd), x2, y2, false);
    gradient.addColour (edgeHighlightStop, Palette::get (Palette::edgeHighlight));
    gradient.addColour (edgeShadeStop, Palette::get (Palette::edgeShade));
    return gradient;
}

RoundedPanelBase::RoundedPanelBase (float radius)
    : cornerRadius (radius)
{
}

void RoundedPanelBase::setCornerRadius (float radius)
{
    cornerRadius = radius;
    repaint();
}

void RoundedPanelBase::setBorderThickness (float thickness)
{
    borderThickness = thickness;
    repaint();
}

void RoundedPanelBase::setTransparentBody (bool transparent)
{
    transparentBody = transparent;
    repaint();
}

void RoundedPanelBase::setBackingEnabled (bool enabled)
{
    backingEnabled = enabled;
    repaint();
}

void RoundedPanelBase::setOverlayGradient (float startAlpha, float endAlpha)
{
    overlayEnabled = true;
    overlayStartAlpha = juce::jlimit (0.0f, 1.0f, startAlpha);
    overlayEndAlpha = juce::jlimit (0.0f, 1.0f, endAlpha);
    repaint();
}

bool RoundedPanelBase::paintsBacking() const
{
    // A panel with a transparent body still takes the backing when it has a border, since
    // drawsSomething accepts either.
    return backingEnabled && Theme::ThemeManager::getInstance().getSeeds().sunlightPanelBacking && drawsSomething();
}

bool RoundedPanelBase::hasCoveringAncestor() const
{
    // The walk passes over plain components and panels that draw nothing; an ancestor that draws
    // counts even if it paints no backing itself.
    for (auto* parent = getParentComponent(); parent != nullptr; parent = parent->getParentComponent())
        if (auto* panel = dynamic_cast<RoundedPanelBase*> (parent); panel != nullptr && panel->drawsSomething())
            return true;
    return false;
}

// Two entries are enough because the plain panel fill is used only when there is neither overlay
// nor backing. Backing with an overlay gives 2, backing alone gives 1, and a transparent body
// without backing gives 0, so callers must read only the first count entries.
int RoundedPanelBase::bodyLayers (std::array<BodyLayer, 2>& layers) const
{
    int count = 0;
    const auto backing = paintsBacking();
    if (backing)
    {
        const auto stacked = hasCoveringAncestor();
        layers[(size_t) count++] = { Palette::get (stacked ? Palette::stackedBackingFillStart : Palette::backingFillStart),
                                     Palette::get (stacked ? Palette::stackedBackingFillEnd : Palette::backingFillEnd) };
    }

    if (! transparentBody)
    {
        if (overlayEnabled)
        {
            const auto& derived = Theme::ThemeManager::getInstance().getDerivedPalette();
            layers[(size_t) count++] = { derived[DerivedEntry::backgroundDeep].withAlpha (overlayStartAlpha),
                                         derived[DerivedEntry::panelTint].withAlpha (overlayEndAlpha) };
        }
        else if (! backing)
        {
            layers[(size_t) count++] = { Palette::get (Palette::panelFillStart), Palette::get (Palette::panelFillEnd) };
        }
    }
    return count;
}

Readable::Fill RoundedPanelBase::bodyOver (const Readable::Fill& beneath) const
{
    // The layers paintBody paints, each a diagonal gradient over everything beneath it.
    std::array<BodyLayer, 2> layers;
    const auto count = bodyLayers (layers);
    auto fill = beneath;
    for (int i = 0; i < count; ++i)
        fill = Readable::Fill::gradientOver (fill, layers[(size_t) i].start, layers[(size_t) i].end);
    return fill;
}

void RoundedPanelBase::paint (juce::Graphics& g)
{
    bodyCache.draw (g, *this);
}

void RoundedPanelBase::paintBody (juce::Graphics& g)
{
    const auto w = (float) getWidth();
    const auto h = (float) getHeight();
    const auto bounds = juce::Rectangle<float> (0.0f, 0.0f, w, h);
    // Limits the radius to half the shorter side: a 40 by 20 panel with radius 16 gets min (16,
    // 20, 10) = 10.
    const auto r = juce::jmin (cornerRadius, w / 2.0f, h / 2.0f);

    std::array<BodyLayer, 2> layers;
    const auto count = bodyLayers (layers);
    for (int i = 0; i < count; ++i)
    {
        g.setGradientFill (makeDiagonalGradient (layers[(size_t) i].start, layers[(size_t) i].end, { w, h }));
        g.fillRoundedRectangle (bounds, r);
    }

    if (borderThickness > 0.0f)
    {
        g.setGradientFill (makeEdgeGradient (0.0f, 0.0f, w, h));
        g.drawRoundedRectangle (bounds, r, borderThickness);
    }
}

void RoundedPanelBase::paintOverlay (juce::Graphics&) {}
