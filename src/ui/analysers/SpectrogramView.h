#pragma once

// How the spectrogram sees its history: a box whose width is frequency (logarithmic, tilted
// around 1 kHz), whose height is level and whose depth is age, projected obliquely ("Classic") or
// through a rotated perspective camera ("True 3D"). Holds the view settings and the pure maths of
// the drawing (projection, fitting the box into the plot, choosing slices, merging columns), so
// the picture's geometry can be checked without painting. Any thread; not shared between threads.

#include <juce_graphics/juce_graphics.h>

#include <vector>

class SpectrogramView
{
public:
    /** Where the rotation pivots and whether the wire box and grid are drawn. */
    enum Placement
    {
        envelopeGrid = 0, // pivot at the centre of the box, grid drawn
        envelopeFit = 1,  // pivot at the centre, no grid
        frontGrid = 2,    // pivot at the front-bottom-left corner, grid drawn
        frontAnchor = 3   // pivot at that corner, no grid
    };

    /** Rows of history that make one unit of depth. */
    static constexpr float rowsPerDepthUnit = 179.0f;
    /** The lowest level the box and its labels reach, whatever the floor. */
    static constexpr float lowestBoxLevel = -100.0f;

    /** Everything one paint needs to project points; built once per paint. */
    struct Geometry
    {
        juce::Rectangle<float> plotArea;
        juce::Rectangle<float> boxBounds; // the projected box corners, in projection units
        float offsetX = 0.0f, offsetY = 0.0f;
        float scale = 1.0f;       // projection units to pixels
        float floorDb = -100.0f;  // the box's floor level
        float depthExtent = 1.0f; // E: depth position of the oldest end of the box
        int boxWidth = 1, boxHeight = 1;
        float cameraDistance = 1.0f;
        bool trueProjection = true;
        float pivotX = 0.0f, pivotY = 0.0f, pivotZ = 0.0f;
        float cosYaw = 1.0f, sinYaw = 0.0f, cosPitch = 1.0f, sinPitch = 0.0f, cosRoll = 1.0f, sinRoll = 0.0f;
        float floorHeight = 0.0f;
    };

    /** A point in projection units, with its depth key (larger is farther). */
    struct Projected
    {
        float x = 0.0f, y = 0.0f, z = 0.0f;
    };

    /** One history row chosen for drawing. */
    struct SliceRecord
    {
        int row = 0;               // index into the shown rows, oldest first
        float age = 0.0f;          // depth units behind the newest row
        float depth = 0.0f;        // d: age times the depth step
        float depthKey = 0.0f;     // drawing order: farthest first
        juce::Point<float> centre; // the slice's middle on the screen
    };

    // The view settings. The owner clamps them as its setters document.
    float dbFloor = -100.0f, dbTop = 0.0f;
    float yaw = -60.0f, pitch = 25.0f, roll = 0.0f; // degrees
    float depth = 320.0f;                           // pixels per depth unit
    float perspective = 1.15f;
    bool trueProjection = true;
    int placement = envelopeGrid;
    float frequencyTilt = 0.0f; // -1..1: moves 1 kHz right (negative) or left (positive)
    float depthStep = 1.0f;

    /** 1 for an empty size, else the size against 340 x 250, within 0.8..1.5. */
    static float uiScale (int width, int height) noexcept;
    /** 12 points at scale 1, within 10..16. */
    static float axisFontSize (float uiScale) noexcept;

    /** Pixels below the top of a box H high for a level: H at the floor, 0 at the top. */
    float heightForLevel (float db, float boxHeight) const noexcept;

    /** Position 0..1 of a frequency along the tilted logarithmic axis (0 for invalid input). */
    float frequencyToX (float frequency) const noexcept;

    /** A point at frequency position x (0..1), level db and depth d (0 newest, E oldest). */
    Projected projectPoint (const Geometry& geometry, float x, float db, float d) const noexcept;
    juce::Point<float> projectToScreen (const Geometry& geometry, float x, float db, float d) const noexcept;

    /** Fits a box W x H deep E0 into the plot area (level labels get a gutter on the left). */
    Geometry computeGeometry (juce::Rectangle<float> plotArea, int boxWidth, int boxHeight, float depthExtent0, float uiScale, float axisFontSize) const;

    /** Bounding rectangle of the eight projected box corners, in projection units. */
    juce::Rectangle<float> projectedBounds (const Geometry& geometry) const;

    /** Chooses min(slices, rowCount) rows evenly from oldest to newest and sorts them farthest
        first, into records (reused, so painting allocates only while it grows). */
    void sliceRecords (const Geometry& geometry, int rowCount, int slices, std::vector<SliceRecord>& records) const;

    /** Merges a row of rowLength display bins into about one column per pixel of the frequency
        axis: each column's first bin and its position along the axis. Empty for rows under 2. */
    void columns (const Geometry& geometry, int rowLength, std::vector<int>& starts, std::vector<float>& positions) const;

    /** The loudest bin of a column, so merging never hides a peak. */
    static float columnPeak (const float* row, int rowLength, const std::vector<int>& starts, size_t column) noexcept;

    /** Opacity of a slice from its loudest level and its age: loud and new is strong, old fades
        towards fade. Within 0.1..0.96. */
    float sliceOpacity (float peak, float age, float fade, float intensity) const noexcept;

    /** The labelled levels: the top, every 20 dB below it, and the box floor. */
    std::vector<float> axisLevels (float floorDb) const;

    /** The grid's level lines: 0, -20, -40 ... down to the floor; none when the floor is above 0. */
    std::vector<float> gridLevels() const;

    /** The frequencies of the grid lines and the axis labels. */
    static const std::vector<float>& gridFrequencies();

private:
    float camera (int boxWidth, int boxHeight, float depthExtent) const noexcept;
};
