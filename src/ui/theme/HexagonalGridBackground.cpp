/*
 * Paints an animated honeycomb in layers: the ground, a glow, the cells, and a diagonal wash over
 * them. Positions and strengths are computed afresh from the frame's time and size, so this class
 * carries no animation state from one frame to the next. A derived class changes the look through
 * three hooks: the palette, an update before the cells, and extra drawing on each cell. The glow
 * and the cell heat use the same first hot spot, so the light and the brightest cells move
 * together.
 */
#include "HexagonalGridBackground.h"

#include <cmath>

namespace
{
const HexagonalGridBackground::Colours hexagonThemedColours{
    BackgroundArt::Themed::x0A0A0A,
    BackgroundArt::Themed::x650074,
    { BackgroundArt::Themed::x9611FF, BackgroundArt::Themed::x6B1AE5, BackgroundArt::Themed::x7B2CBF, BackgroundArt::Themed::xF702F6 },
    BackgroundArt::Themed::x3D0246,
    BackgroundArt::Themed::x4A0E5C,
    false
};

// Cells nearer a hot spot than this (in heat) also get an outline.
constexpr float hexOutlineHeat = 0.25f;

/** A pointy-top hexagon of the cell radius around the origin, vertices at 60 k - 30 degrees. */
const juce::Path& hexagonCell()
{
    // Built once and then only translated, as the shape is the same for the whole grid. The first
    // vertex, at -30 degrees, is about (19.5, -11.25).
    static const juce::Path path = []
    {
        juce::Path p;
        for (int k = 0; k < 6; ++k)
        {
            const auto angle = (float) (60 * k - 30) * 3.1415927f / 180.0f;
            const juce::Point<float> vertex (HexagonalGridBackground::cellRadius * std::cos (angle), HexagonalGridBackground::cellRadius * std::sin (angle));
            if (k == 0)
                p.startNewSubPath (vertex);
            else
                p.lineTo (vertex);
        }
        p.closeSubPath();
        return p;
    }();
    return path;
}

/** The first hot spot, also the centre of the glow. */
juce::Point<float> hexHotSpot1 (float t, float w, float h)
{
    // The centre stays within 0.15 to 0.85 of the width and 0.2 to 0.8 of the height; the two
    // different rates keep it from tracing a simple ellipse.
    return { (std::sin (0.25f * t) * 0.35f + 0.5f) * w, (std::cos (0.2f * t) * 0.3f + 0.5f) * h };
}

float hexHeat (juce::Point<float> cell, juce::Point<float> spot, float reach) noexcept
{
    // Falls linearly from 1 at the spot to 0 at the reach: 100 away with a reach of 400 gives
    // 0.75. A reach of zero, from a component without width, gives no heat instead of a division
    // by zero.
    return reach > 0.0f ? juce::jmax (0.0f, 1.0f - cell.getDistanceFrom (spot) / reach) : 0.0f;
}
} // namespace

HexagonalGridBackground::HexagonalGridBackground (bool startPaused)
    : BackgroundStyleBase (startPaused)
{
}

const HexagonalGridBackground::Colours& HexagonalGridBackground::colours() const noexcept
{
    return hexagonThemedColours;
}

float HexagonalGridBackground::columnPitch() noexcept
{
    return std::sqrt (3.0f) * size;
}

void HexagonalGridBackground::decorateCell (juce::Graphics&, const Cell&, const juce::Path&, const juce::AffineTransform&)
{
}

void HexagonalGridBackground::paint (juce::Graphics& g)
{
    using namespace BackgroundArt;
    const auto frame = beginFrame (*this, g);
    const auto t = frame.t, w = frame.w, h = frame.h;
    const auto& c = colours();

    fillBounds (g, frame, c.ground.colour());
    const auto spot = hexHotSpot1 (t, w, h);
    // The glow breathes between alpha 0.06 and 0.30.
    fillGlow (g, frame, alphaOf (c.glow.colour(), std::sin (0.5f * t) * 0.12f + 0.18f), spot.x, spot.y, 0.4f * w);
    drawHexagons (g, frame);
    fillBounds (g, frame, linear (alphaByte (c.washStart.colour(), 20), 0.0f, h, alphaByte (c.washEnd.colour(), 10), w, 0.0f));
    endFrame (g, frame);
}

void HexagonalGridBackground::drawHexagons (juce::Graphics& g, const BackgroundArt::Frame& frame)
{
    using namespace BackgroundArt;
    using std::cos;
    using std::sin;
    const auto t = frame.t, w = frame.w, h = frame.h;
    const auto& c = colours();
    // Resolved once per frame rather than again for each cell.
    const std::array<juce::Colour, 4> cellColours{ c.cells[0].colour(), c.cells[1].colour(), c.cells[2].colour(), c.cells[3].colour() };

    beginCells();

    const auto dx = columnPitch();
    const auto reach = 0.5f * w;
    const auto c1 = hexHotSpot1 (t, w, h);
    // This spot swings between -0.1 and 0.7 of the width, so it can drift out past the left edge.
    const juce::Point<float> c2 ((cos (0.18f * t) * 0.4f + 0.3f) * w, (sin (0.22f * t) * 0.25f + 0.6f) * h);
    const juce::Point<float> c3 ((sin (0.15f * t) * 0.2f + 0.7f) * w, (cos (0.28f * t) * 0.35f + 0.4f) * h);
    const auto& hexagon = hexagonCell();
    const juce::PathStrokeType outline (1.0f, juce::PathStrokeType::mitered, juce::PathStrokeType::butt);

    // With the start at -1, the grid overhangs the bounds on all sides, so no edge shows a gap. A
    // height of 600 gives 600 / 37.5 + 2 = 18, so rows -1 to 17, centred from -37.5 to 637.5.
    const auto rowEnd = (int) (h / rowPitch) + 2;
    const auto columnEnd = (int) (w / dx) + 2;
    for (int i = -1; i < rowEnd; ++i)
    {
        for (int j = -1; j < columnEnd; ++j)
        {
            Cell cell;
            cell.row = i;
            cell.column = j;
            // Truncating remainder: row -1 shifts half a pitch to the left.
            cell.centre = { (float) j * dx + 0.5f * dx * (float) (i % 2), rowPitch * (float) i };

            // The strongest spot wins instead of the sum, which keeps heat within 0..1 where spots
            // overlap. The weights make the second and third spots weaker than the first.
            auto heat = juce::jmax (hexHeat (cell.centre, c1, reach), hexHeat (cell.centre, c2, reach) * 0.7f);
            if (c.thirdHotSpot)
                heat = juce::jmax (heat, hexHeat (cell.centre, c3, reach) * 0.5f);
            cell.heat = heat;
            // The phase depends on x + y, so crests lie along diagonals and move towards the top
            // left as time grows.
            cell.wave = sin ((cell.centre.x + cell.centre.y) * 0.005f + 0.8f * t) * 0.5f + 0.5f;

            // A cold cell keeps alpha 0.08, so the whole grid stays faintly visible; a cell at
            // full heat and wave reaches 0.33.
            const auto a = cell.wave * heat * 0.25f + 0.08f;
            // The remainder of a negative sum is negative in C++, so it is shifted back into
            // range: row -1, column -1 gives -2, then 2.
            const auto& colour = cellColours[(size_t) (((i + j) % 4 + 4) % 4)];
            const auto place = juce::AffineTransform::translation (cell.centre);

            g.setColour (alphaOf (colour, a));
            g.fillPath (hexagon, place);
            if (heat > hexOutlineHeat)
            {
                g.setColour (alphaOf (colour, 0.7f * a));
                g.strokePath (hexagon, outline, place);
            }

            // Called last, so that whatever a derived class adds lies over the fill and the
            // outline.
            decorateCell (g, cell, hexagon, place);
        }
    }
}
