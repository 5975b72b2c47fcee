#pragma once

// The "hexagons" background: a honeycomb of faint hexagons that light up and gain outlines near two
// drifting hot spots, over a glow and under a faint diagonal wash. Drawn from the clock and the
// size only, in palette colours. Its grey twin draws the same grid with other colours, a third hot
// spot and flashes that follow the audio. Message thread.

#include "BackgroundArt.h"

#include <array>

class HexagonalGridBackground : public BackgroundStyleBase
{
public:
    struct Colours
    {
        BackgroundArt::Ink ground;
        BackgroundArt::Ink glow;
        std::array<BackgroundArt::Ink, 4> cells; // cell (row i, column j) takes entry (i + j) mod 4
        BackgroundArt::Ink washStart;            // at the bottom-left corner
        BackgroundArt::Ink washEnd;              // at the top-right corner
        bool thirdHotSpot;
    };

    /** Hexagon size: rows 1.5 sizes apart, columns sqrt(3) sizes apart. */
    static constexpr float size = 25.0f;
    static constexpr float rowPitch = 37.5f;
    /** Each cell is drawn smaller than its place, leaving gaps. */
    static constexpr float cellRadius = 22.5f;

    explicit HexagonalGridBackground (bool startPaused);

    void paint (juce::Graphics& g) override;

    /** Column pitch, sqrt(3) x size, computed at run time. */
    static float columnPitch() noexcept;

protected:
    /** What a cell looks like in this frame. */
    struct Cell
    {
        int row = 0;
        int column = 0;
        juce::Point<float> centre;
        float wave = 0.0f; // the travelling wave at the cell, 0..1
        float heat = 0.0f; // nearness to the hot spots, 0..1
    };

    virtual const Colours& colours() const noexcept;

    /** Called once per frame, before the first cell. */
    virtual void beginCells() {}

    /** Called after each cell's fill and outline; `hexagon` is the cell's outline, at the origin,
        and `place` moves it to the cell. */
    virtual void decorateCell (juce::Graphics& g, const Cell& cell, const juce::Path& hexagon, const juce::AffineTransform& place);

private:
    void drawHexagons (juce::Graphics& g, const BackgroundArt::Frame& frame);
};
