/*
 * Turns level, frequency and row age into screen positions and opacities for a spectrogram drawn
 * as slices in a three-dimensional box. computeGeometry comes first: it fixes the angles, pivot
 * and camera, projects the box's corners, then derives the scale and offset that fit them into the
 * plot. Slice and column selection take that finished geometry, because both measure projected
 * points. Level heights and frequency positions are worked out separately and feed the projection.
 */
#include "SpectrogramView.h"

#include "SpectrogramAnalysis.h"

#include "ui/posteq/GraphAxisMapping.h"

#include <algorithm>
#include <cmath>

namespace
{
constexpr float viewReferenceWidth = 340.0f;
constexpr float viewReferenceHeight = 250.0f;
constexpr float viewLowestFrequency = 20.0f;
constexpr float viewHighestFrequency = 20000.0f;
// The camera stands 2.9 box radii away at perspective 1, never nearer than 1.1 radii.
constexpr float viewCameraRadii = 2.9f;
constexpr float viewNearestCamera = 1.1f;
constexpr float viewNearestDivisor = 0.2f;

float viewDegrees (float d) noexcept { return d * juce::MathConstants<float>::pi / 180.0f; }

bool viewFinite (float v) noexcept { return std::isfinite (v); }
} // namespace

float SpectrogramView::uiScale (int width, int height) noexcept
{
    if (width <= 0 || height <= 0)
        return 1.0f;
    // The tighter dimension decides: 680 x 300 gives min (1.2, 2.0) = 1.2.
    return juce::jlimit (0.8f, 1.5f, juce::jmin ((float) height / viewReferenceHeight, (float) width / viewReferenceWidth));
}

float SpectrogramView::axisFontSize (float scale) noexcept
{
    return juce::jlimit (10.0f, 16.0f, 12.0f * scale);
}

float SpectrogramView::heightForLevel (float db, float boxHeight) const noexcept
{
    if (!viewFinite (db))
        db = dbFloor;
    // The result is a distance down from the box top, so dbTop gives 0 and dbFloor gives
    // boxHeight. With a range of -100..0 dB and a height of 200, -25 dB gives n = 0.75 and returns
    // 50. If both limits are equal, the division yields NaN, which the check below turns into the
    // floor.
    const auto clamped = juce::jlimit (dbFloor, juce::jmax (dbFloor, dbTop), db);
    auto n = (clamped - dbFloor) / (dbTop - dbFloor);
    if (!viewFinite (n))
        n = 0.0f;
    n = juce::jlimit (0.0f, 1.0f, n);
    return (1.0f - n) * boxHeight;
}

float SpectrogramView::frequencyToX (float frequency) const noexcept
{
    if (!viewFinite (frequency) || frequency <= 0.0f)
        return 0.0f;

    const auto logLow = std::log10 (viewLowestFrequency);
    const auto span = std::log10 (viewHighestFrequency) - logLow;
    // Position on a plain log axis, before any bending: 200 Hz lies one decade above 20 Hz out of
    // three, so t is 1/3.
    const auto t = (std::log10 (juce::jlimit (viewLowestFrequency, viewHighestFrequency, frequency)) - logLow) / span;

    // 1 kHz keeps its place on the plain axis and moves with the tilt on the bent one, as on
    // the filter graph's axis.
    const auto pivot = (std::log10 (GraphAxis::kneeFrequency) - logLow) / span;
    const auto x = GraphAxis::warpedLogPosition (t, pivot, GraphAxis::kneePositionForWarp (frequencyTilt));
    return viewFinite (x) ? juce::jlimit (0.0f, 1.0f, x) : 0.0f;
}

float SpectrogramView::camera (int boxWidth, int boxHeight, float depthExtent) const noexcept
{
    const auto d = juce::jmax (depthExtent * depth, 1.0f);
    // The radius follows the larger of the mean box side and the scaled depth, so a deep box also
    // moves the camera back. A 600 x 400 box with depth 300 has radius 500, which puts the camera
    // at 1450 for perspective 1.
    const auto radius = juce::jmax ((float) (boxWidth + boxHeight) / 2.0f, d);
    return juce::jmax (radius * viewCameraRadii / juce::jlimit (0.5f, 2.5f, perspective), viewNearestCamera * radius);
}

SpectrogramView::Projected SpectrogramView::projectPoint (const Geometry& gm, float x, float db, float d) const noexcept
{
    const auto w = (float) gm.boxWidth;
    const auto h = (float) gm.boxHeight;
    const auto fx = w * juce::jlimit (0.0f, 1.0f, x);

    // The flat mode only shifts a point sideways and upwards in proportion to its depth, with no
    // shrinking. Screen y grows downwards, so levels above the box floor come out negative.
    if (!gm.trueProjection)
    {
        return { fx - depth * d * gm.sinYaw,
                 heightForLevel (db, h) - heightForLevel (gm.floorDb, h) - depth * d * gm.sinPitch,
                 d };
    }

    // Coordinates are taken relative to the pivot, with y pointing up here, then turned by yaw,
    // pitch and roll in that order. The pivot is added back afterwards, and the minus sign in the
    // returned y flips it to screen direction.
    const auto x0 = fx - gm.pivotX;
    const auto y0 = heightForLevel (gm.floorDb, h) - heightForLevel (db, h) - gm.pivotY;
    const auto z0 = d * depth - gm.pivotZ;

    const auto x1 = x0 * gm.cosYaw - z0 * gm.sinYaw;
    const auto z1 = x0 * gm.sinYaw + z0 * gm.cosYaw;
    const auto y2 = z1 * gm.sinPitch + y0 * gm.cosPitch;
    const auto z2 = z1 * gm.cosPitch - y0 * gm.sinPitch + gm.pivotZ;

    const auto c = gm.cameraDistance;
    // Points at z2 = 0 keep their size and those at z2 = c are halved. The lower bound on the
    // divisor limits magnification to five times and prevents a zero or negative divisor for
    // points close to or behind the camera.
    const auto k = c / juce::jmax (c + z2, viewNearestDivisor * c);
    return { k * (x1 * gm.cosRoll - y2 * gm.sinRoll + gm.pivotX),
             -k * (y2 * gm.cosRoll + x1 * gm.sinRoll + gm.pivotY),
             z2 };
}

juce::Point<float> SpectrogramView::projectToScreen (const Geometry& gm, float x, float db, float d) const noexcept
{
    const auto p = projectPoint (gm, x, db, d);
    return { gm.scale * p.x + gm.offsetX, gm.scale * p.y + gm.offsetY };
}

juce::Rectangle<float> SpectrogramView::projectedBounds (const Geometry& gm) const
{
    float left = 0, right = 0, top = 0, bottom = 0;
    // The first corner sets all four edges; otherwise the initial zeros would stretch the bounds
    // to include the origin.
    bool first = true;
    for (const auto x : { 0.0f, 1.0f })
        for (const auto db : { gm.floorDb, dbTop })
            for (const auto d : { 0.0f, gm.depthExtent })
            {
                const auto p = projectPoint (gm, x, db, d);
                left = first ? p.x : juce::jmin (left, p.x);
                right = first ? p.x : juce::jmax (right, p.x);
                top = first ? p.y : juce::jmin (top, p.y);
                bottom = first ? p.y : juce::jmax (bottom, p.y);
                first = false;
            }
    return { left, top, right - left, bottom - top };
}

SpectrogramView::Geometry SpectrogramView::computeGeometry (juce::Rectangle<float> plotArea, int boxWidth, int boxHeight, float depthExtent0, float scaleOfUi, float fontSize) const
{
    Geometry gm;
    gm.plotArea = plotArea;

    const auto margin = juce::jlimit (2.0f, 6.0f, 4.0f * scaleOfUi);
    const auto availableHeight = juce::jmax (plotArea.getHeight() - 2.0f * margin, 0.0f);
    const auto top = plotArea.getY() + margin;
    // The level labels stand left of the box: keep a gutter for them.
    const auto gutter = juce::jmax (4.0f * fontSize, plotArea.getX() + margin);
    // The gutter is an x coordinate, not a width, so it is subtracted from the right-hand limit.
    // With a plot 400 wide at x = 0, margin 4 and font size 12, the gutter is 48 and 348 remains,
    // ending at 396.
    const auto availableWidth = juce::jmax (juce::jmax (plotArea.getWidth() - 2.0f * margin, 0.0f) + plotArea.getX() + margin - gutter, 0.0f);

    // Only the drawn box is cut at this level; heightForLevel still measures from dbFloor, so
    // floorHeight can be less than boxHeight.
    gm.floorDb = juce::jmax (dbFloor, lowestBoxLevel);
    gm.depthExtent = juce::jmax (depthExtent0, 1.0f);
    gm.boxWidth = boxWidth;
    gm.boxHeight = boxHeight;
    gm.cameraDistance = camera (boxWidth, boxHeight, gm.depthExtent);
    gm.trueProjection = trueProjection;

    const auto d = juce::jmax (gm.depthExtent * depth, 1.0f);
    // These two placements turn the box about its centre; the others keep the pivot that Geometry
    // starts with.
    if (placement == envelopeGrid || placement == envelopeFit)
    {
        gm.pivotX = (float) boxWidth / 2.0f;
        gm.pivotY = (float) boxHeight / 2.0f;
        gm.pivotZ = d / 2.0f;
    }
    gm.cosYaw = std::cos (viewDegrees (yaw));
    gm.sinYaw = std::sin (viewDegrees (yaw));
    gm.cosPitch = std::cos (viewDegrees (pitch));
    gm.sinPitch = std::sin (viewDegrees (pitch));
    gm.cosRoll = std::cos (viewDegrees (roll));
    gm.sinRoll = std::sin (viewDegrees (roll));
    gm.floorHeight = heightForLevel (gm.floorDb, (float) boxHeight);

    // The projection reads the floor, pivot, camera and angles, so all must be set by now. It does
    // not read scale or offset, which are derived from these bounds next.
    gm.boxBounds = projectedBounds (gm);
    const auto& b = gm.boxBounds;
    // The smaller ratio keeps the proportions while fitting both directions: bounds of 700 x 200
    // in a space of 350 x 300 give 0.5. Bounds under one unit count as one, which avoids dividing
    // by zero.
    gm.scale = juce::jlimit (0.05f, 18.0f, juce::jmin (availableWidth / juce::jmax (b.getWidth(), 1.0f), availableHeight / juce::jmax (b.getHeight(), 1.0f)));
    gm.offsetX = (availableWidth - gm.scale * b.getWidth()) / 2.0f + gutter - gm.scale * b.getX();
    gm.offsetY = (availableHeight - gm.scale * b.getHeight()) / 2.0f + top - gm.scale * b.getY();
    return gm;
}

void SpectrogramView::sliceRecords (const Geometry& gm, int rowCount, int slices, std::vector<SliceRecord>& records) const
{
    records.clear();
    if (rowCount <= 0)
        return;

    const auto count = juce::jmin (slices, rowCount);
    const auto last = (float) (rowCount - 1);
    const auto middleLevel = (gm.floorDb + dbTop) / 2.0f;
    for (int i = 0; i < count; ++i)
    {
        // Spreads the slices evenly from the oldest row, index 0, to the newest. For 100 rows and
        // 5 slices, a is 0, 24.75, 49.5, 74.25 and 99, giving rows 0, 25, 50, 74 and 99. A single
        // slice takes the newest row. Age uses the unrounded a, so spacing in depth stays even.
        const auto a = count < 2 ? last : (float) i * last / (float) (count - 1);
        SliceRecord r;
        r.row = juce::jlimit (0, rowCount - 1, (int) std::nearbyint (a));
        const auto age = (last - a) / rowsPerDepthUnit;
        r.age = (rowCount > 1 && age > 0.0f) ? age : 0.0f;
        r.depth = r.age * depthStep;
        r.depthKey = projectPoint (gm, 0.5f, middleLevel, r.depth).z;
        r.centre = projectToScreen (gm, 0.5f, middleLevel, r.depth);
        records.push_back (r);
    }

    // Farthest slices come first, so drawing in this order lets nearer ones cover them. Age alone
    // would not do, since yaw and pitch can turn the old end towards the camera. Equal keys stay
    // oldest first.
    std::stable_sort (records.begin(), records.end(), [] (const SliceRecord& a, const SliceRecord& b)
                      { return a.depthKey > b.depthKey; });
}

void SpectrogramView::columns (const Geometry& gm, int rowLength, std::vector<int>& starts, std::vector<float>& positions) const
{
    starts.clear();
    positions.clear();
    if (rowLength < 2)
        return;

    // The longer of the floor and top edges of the front face, in pixels.
    const auto floorLeft = projectToScreen (gm, 0.0f, gm.floorDb, 0.0f);
    const auto floorRight = projectToScreen (gm, 1.0f, gm.floorDb, 0.0f);
    const auto topLeft = projectToScreen (gm, 0.0f, dbTop, 0.0f);
    const auto topRight = projectToScreen (gm, 1.0f, dbTop, 0.0f);
    const auto length = juce::jmax (floorLeft.getDistanceFrom (floorRight), topLeft.getDistanceFrom (topRight));

    const auto count = viewFinite (length) ? juce::jlimit (2, rowLength, (int) std::nearbyint (length) + 1) : rowLength;
    // Aims at about one column per pixel, but the whole-number step may leave more: 1000 bins over
    // 299 pixels give count 300, step 3 and 334 columns.
    const auto step = juce::jmax (rowLength / count, 1);
    for (int j = 0; j < rowLength; j += step)
    {
        starts.push_back (j);
        positions.push_back (frequencyToX (SpectrogramAnalysis::displayFrequency (j, rowLength)));
    }
}

float SpectrogramView::columnPeak (const float* row, int rowLength, const std::vector<int>& starts, size_t column) noexcept
{
    // A column covers its bins up to the next column's start, and the last one runs to the row's
    // end, so a narrow peak survives when bins are merged. The column must be a valid index into
    // starts.
    const auto begin = starts[column];
    const auto end = column + 1 < starts.size() ? starts[column + 1] : rowLength;
    auto peak = row[begin];
    for (int j = begin + 1; j < end; ++j)
        peak = juce::jmax (peak, row[j]);
    return peak;
}

float SpectrogramView::sliceOpacity (float peak, float age, float fade, float intensity) const noexcept
{
    const auto level = viewFinite (peak) ? juce::jlimit (dbFloor, juce::jmax (dbFloor, dbTop), peak) : dbFloor;
    auto n = (level - dbFloor) / (dbTop - dbFloor);
    n = viewFinite (n) ? juce::jlimit (0.0f, 1.0f, n) : 0.0f;

    // Full brightness when new, 85 % at 0.08 depth units, then towards fade at the back.
    constexpr float firstStep = 0.08f;
    constexpr float firstDrop = 0.15f;
    auto brightness = 1.0f;
    if (age >= 0.0f)
    {
        const auto a = juce::jmin (age, 1.0f);
        // Both branches meet at 0.85, so there is no jump. With fade 0.25, age 0.54 is halfway
        // along the second part and gives 0.55; ages beyond 1 stay at fade.
        brightness = a <= firstStep ? 1.0f - a * firstDrop / firstStep
                                    : (1.0f - firstDrop) + (fade - (1.0f - firstDrop)) * (a - firstStep) / (1.0f - firstStep);
    }
    // The 0.16 keeps a slice at floor level faintly visible. Half the level range at intensity 1
    // and brightness 0.85 gives 0.66 * 0.85 = 0.561.
    return juce::jlimit (0.1f, 0.96f, (n * intensity + 0.16f) * brightness);
}

std::vector<float> SpectrogramView::axisLevels (float floorDb) const
{
    std::vector<float> levels;
    for (auto v = dbTop; v >= floorDb; v -= 20.0f)
        levels.push_back (v);
    // Closes the axis at the floor when the 20 dB steps miss it: 0 down to -90 ends with -80, -90,
    // while a floor of -80 is not listed twice. A floor above dbTop leaves just the floor.
    if (levels.empty() || floorDb < levels.back())
        levels.push_back (floorDb);
    return levels;
}

std::vector<float> SpectrogramView::gridLevels() const
{
    std::vector<float> levels;
    // Grid lines count down from 0 dB whatever dbTop is, and the floor gets no extra line. A floor
    // above 0 dB gives an empty list.
    if (dbFloor <= 0.0f)
        for (auto v = 0.0f; v >= dbFloor; v -= 20.0f)
            levels.push_back (v);
    return levels;
}

const std::vector<float>& SpectrogramView::gridFrequencies()
{
    static const std::vector<float> frequencies{ 20.0f, 50.0f, 100.0f, 200.0f, 500.0f, 1000.0f, 5000.0f, 10000.0f, 20000.0f };
    return frequencies;
}
