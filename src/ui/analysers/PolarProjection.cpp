/*
 * Folds stereo pairs onto a half disc and fits a perspective camera to a unit dome. make() first
 * sets the angles and the distance, then projects sample points of the dome with the neutral scale
 * and offset, and from their bounding box derives the final scale and offset. The same project()
 * thus serves the fitting and the later drawing, so the angles and distance must be in place
 * before its first call.
 */
#include "PolarProjection.h"

#include <array>
#include <cmath>
#include <limits>

namespace
{
constexpr float polarProjectionDegrees = 0.017453292f;
constexpr int polarProjectionArcPoints = 49;

/** The dome's latitudes (0 to 90 degrees) and azimuths (0 to 180 degrees) in steps of pi/16, as
    cosine and sine pairs, for fitting the camera. */
struct PolarDomeTables
{
    std::array<std::pair<float, float>, 9> latitudes;
    std::array<std::pair<float, float>, 17> azimuths;

    PolarDomeTables()
    {
        const auto step = juce::MathConstants<float>::pi / 16.0f;
        for (size_t i = 0; i < latitudes.size(); ++i)
            latitudes[i] = { std::cos ((float) i * step), std::sin ((float) i * step) };
        for (size_t j = 0; j < azimuths.size(); ++j)
            azimuths[j] = { std::cos ((float) j * step), std::sin ((float) j * step) };
    }
};

const PolarDomeTables& polarDomeTables()
{
    // Built on the first call and kept, so refitting a camera does not repeat the sines and
    // cosines of the dome.
    static const PolarDomeTables tables;
    return tables;
}
} // namespace

PolarSampleAngle PolarSampleAngle::of (float left, float right) noexcept
{
    PolarSampleAngle a;
    a.magnitude = std::sqrt (left * left + right * right);
    // The sum is the upward axis and right minus left the sideways one. Equal samples give pi/2,
    // right alone pi/4, left alone 3*pi/4.
    a.theta = std::atan2 (left + right, right - left);
    if (a.theta > juce::MathConstants<float>::pi || a.theta < 0.0f)
    {
        // Half a turn reflects the pair through the centre: (-1, -1) has the angle -pi/2, becomes
        // pi/2 and is marked as mirrored.
        a.theta += juce::MathConstants<float>::pi;
        a.mirrored = true;
    }
    return a;
}

bool PolarProjection::Projected::isFinite() const noexcept
{
    return std::isfinite (x) && std::isfinite (y);
}

PolarProjection PolarProjection::make (float w, float h, float yaw, float pitch, float roll, float perspective) noexcept
{
    PolarProjection p;
    p.cosYaw = std::cos (yaw * polarProjectionDegrees);
    p.sinYaw = std::sin (yaw * polarProjectionDegrees);
    p.cosPitch = std::cos (pitch * polarProjectionDegrees);
    p.sinPitch = std::sin (pitch * polarProjectionDegrees);
    p.cosRoll = std::cos (roll * polarProjectionDegrees);
    p.sinRoll = std::sin (roll * polarProjectionDegrees);
    p.distance = 3.25f / juce::jlimit (0.5f, 2.5f, perspective);

    // The box starts inside out, so the first finite point sets its edges; minX > maxX afterwards
    // means that there was none.
    auto minX = std::numeric_limits<float>::max(), maxX = std::numeric_limits<float>::lowest();
    auto minY = minX, maxY = maxX;
    const auto extend = [&] (Projected q)
    {
        if (!q.isFinite())
            return;
        minX = juce::jmin (minX, q.x);
        maxX = juce::jmax (maxX, q.x);
        minY = juce::jmin (minY, q.y);
        maxY = juce::jmax (maxY, q.y);
    };

    extend (p.project (0.0f, 0.0f, 0.0f));
    const auto& tables = polarDomeTables();
    for (const auto& [cosPhi, sinPhi] : tables.latitudes)
        for (const auto& [cosAlpha, sinAlpha] : tables.azimuths)
            extend (p.project (cosPhi * cosAlpha, sinPhi, cosPhi * sinAlpha));

    if (minX > maxX) // nothing finite: keep the unscaled camera
        minX = maxX = minY = maxY = 0.0f;

    const auto mx = juce::jlimit (10.0f, 28.0f, 0.055f * w);
    const auto my = juce::jlimit (10.0f, 28.0f, 0.055f * h);
    const auto aw = juce::jmax (w - 2.0f * mx, 1.0f);
    const auto ah = juce::jmax (h - 2.0f * my, 1.0f);
    // The tighter of the two ratios wins, so the dome fits both ways, with 4 percent to spare. The
    // 0.001 guards against division by a flat box.
    p.scale = 0.96f * juce::jmin (ah / juce::jmax (maxY - minY, 0.001f), aw / juce::jmax (maxX - minX, 0.001f));
    // Puts the middle of the scaled box on the middle of the area between the margins.
    p.offsetX = aw / 2.0f + mx - (maxX + minX) / 2.0f * p.scale;
    p.offsetY = ah / 2.0f + my - (maxY + minY) / 2.0f * p.scale;
    return p;
}

PolarProjection::Projected PolarProjection::project (float x, float y, float z) const noexcept
{
    // Yaw turns about the vertical axis, pitch then tilts the result, and roll turns the picture
    // in the screen plane; changing the order changes the view.
    const auto l = cosYaw * z + sinYaw * x;
    const auto v = cosYaw * x - sinYaw * z;
    const auto depth = l * cosPitch - sinPitch * y;
    const auto u = l * sinPitch + cosPitch * y;
    // The factor is 1 at depth 0 and 0.5 at a depth equal to the distance.
    const auto k = distance / juce::jmax (depth + distance, 0.2f * distance);
    // Screen y grows downwards, so the upward coordinate is subtracted.
    return { offsetX + (v * cosRoll - u * sinRoll) * k * scale, offsetY - (u * cosRoll + v * sinRoll) * k * scale, depth, k };
}

juce::Path PolarProjection::projectedArc (float r) const
{
    juce::Path arc;
    arc.preallocateSpace (3 * polarProjectionArcPoints);
    for (int i = 0; i < polarProjectionArcPoints; ++i)
    {
        // 48 steps join the 49 points, so the last one lies at pi.
        const auto a = (float) i * juce::MathConstants<float>::pi / 48.0f;
        const auto q = project (r * std::cos (a), 0.0f, r * std::sin (a));
        if (i == 0)
            arc.startNewSubPath (q.position());
        else
            arc.lineTo (q.position());
    }
    return arc;
}
