#pragma once

// A graphics context that paints into an image exactly as the software renderer does and records
// every run of glyphs drawn through it: where its letters' ink lies on the image, the clip it was
// drawn in, whether it ends in an ellipsis, and how its colour contrasts with the pixels it
// covers. Tests paint a component tree through it to check what a person sees of each text,
// whatever widget or paint routine drew it. Message thread (it paints components).
//
//     juce::Image image (juce::Image::ARGB, w, h, true);
//     TextInkRecorder recorder (image);
//     juce::Graphics g (recorder);
//     component.paintEntireComponent (g, true);
//     for (const auto& run : recorder.runs()) ...

#include <juce_graphics/juce_graphics.h>

#include <vector>

/** One run of glyphs as drawn. Rectangles are in the image's pixels. */
struct DrawnTextRun
{
    juce::Rectangle<float> ink;                   // the union of the glyph outlines' bounds
    std::vector<juce::Rectangle<float>> glyphInk; // each glyph's outline bounds, in drawing order
    juce::Rectangle<int> clip;                    // bounds of the clip region the run was drawn in
    float fontHeight = 0.0f;                      // the font's height, scaled as drawn
    float horizontalScale = 1.0f;                 // the font's horizontal scale, times any squeeze of the drawing
    bool endsWithEllipsis = false;                // the last glyph is "…", which the fitting routines add when they cut
    bool inTransparencyLayer = false;             // drawn into a layer (dimmed controls): its pixels are not read
    int coveredPixels = 0;                        // pixels whose colour the run changed
    float contrast = 0.0f;                        // the ratio nearly every covered pixel reaches (0 when none)
    juce::Colour inkColour;                       // the ink as painted (its alpha times the drawing opacity)
    int order = 0;                                // the run's place in the drawing order

    /** The part of the ink outside the clip, in pixels along x and y (0 when inside). */
    float overhang() const noexcept;
};

/** The outline of a rounded rectangle as stroked (Graphics::drawRoundedRectangle), in the image's
    pixels. Outlines drawn through a rotation are not recorded. */
struct DrawnOutline
{
    juce::Rectangle<float> bounds; // the rectangle the stroke's middle runs along
    float cornerSize = 0.0f;       // the corner radius as drawn: at most half the shorter side
    float thickness = 0.0f;        // the stroke's width
    int runsBefore = 0;            // how many runs of glyphs were drawn before it
};

class TextInkRecorder : public juce::LowLevelGraphicsContext
{
public:
    explicit TextInkRecorder (const juce::Image& target);
    ~TextInkRecorder() override;

    const std::vector<DrawnTextRun>& runs() const noexcept { return recorded; }
    const std::vector<DrawnOutline>& outlines() const noexcept { return recordedOutlines; }

    //==============================================================================
    bool isVectorDevice() const override { return false; }
    void setOrigin (juce::Point<int>) override;
    void addTransform (const juce::AffineTransform&) override;
    float getPhysicalPixelScaleFactor() const override;
    bool clipToRectangle (const juce::Rectangle<int>&) override;
    bool clipToRectangleList (const juce::RectangleList<int>&) override;
    void excludeClipRectangle (const juce::Rectangle<int>&) override;
    void clipToPath (const juce::Path&, const juce::AffineTransform&) override;
    void clipToImageAlpha (const juce::Image&, const juce::AffineTransform&) override;
    bool clipRegionIntersects (const juce::Rectangle<int>&) override;
    juce::Rectangle<int> getClipBounds() const override;
    bool isClipEmpty() const override;
    void saveState() override;
    void restoreState() override;
    void beginTransparencyLayer (float opacity) override;
    void endTransparencyLayer() override;
    void setFill (const juce::FillType&) override;
    void setOpacity (float) override;
    void setInterpolationQuality (juce::Graphics::ResamplingQuality) override;
    void fillRect (const juce::Rectangle<int>&, bool replaceExistingContents) override;
    void fillRect (const juce::Rectangle<float>&) override;
    void fillRectList (const juce::RectangleList<float>&) override;
    void fillPath (const juce::Path&, const juce::AffineTransform&) override;
    void strokePath (const juce::Path&, const juce::PathStrokeType&, const juce::AffineTransform&) override;
    void drawImage (const juce::Image&, const juce::AffineTransform&) override;
    void drawLine (const juce::Line<float>&) override;
    void setFont (const juce::Font&) override;
    const juce::Font& getFont() override;
    void drawGlyphs (juce::Span<const uint16_t>, juce::Span<const juce::Point<float>>, const juce::AffineTransform&) override;
    void drawRoundedRectangle (const juce::Rectangle<float>&, float cornerSize, float lineThickness) override;
    void fillRoundedRectangle (const juce::Rectangle<float>&, float cornerSize) override;
    void drawEllipse (const juce::Rectangle<float>&, float lineThickness) override;
    void fillEllipse (const juce::Rectangle<float>&) override;
    uint64_t getFrameId() const override;

private:
    /** What the recorder mirrors of the renderer's state to place and colour the glyphs. */
    struct State
    {
        juce::AffineTransform transform;
        juce::FillType fill;
        int layers = 0;
    };

    juce::Image image;
    juce::LowLevelGraphicsSoftwareRenderer renderer;
    std::vector<State> stack = std::vector<State> (1);
    std::vector<DrawnTextRun> recorded;
    std::vector<DrawnOutline> recordedOutlines;
};
