#pragma once

// The "grain" background: film grain over five drifting glows. Two grain images, rendered from a
// seeded generator for the current and the next 4-second epoch, cross-fade as the epoch runs out,
// with a faint band sweeping down. The images are rendered again only when the epoch changes or
// the size does, so the frames in between only blend them. Message thread.

#include "BackgroundArt.h"

class NoiseGrainBackground : public BackgroundStyleBase
{
public:
    /** The seeds of the two images shown during an epoch; the next one's is the current seed of
        the following epoch. */
    struct Seeds
    {
        juce::uint32 current;
        juce::uint32 next;
    };

    /** Side of a grain cell in pixels. */
    static constexpr int cellSize = 3;
    /** Pixels of picture per sparkle. */
    static constexpr int pixelsPerSparkle = 8000;

    explicit NoiseGrainBackground (bool startPaused);
    ~NoiseGrainBackground() override;

    void paint (juce::Graphics& g) override;
    void resized() override;

    static Seeds seedsFor (int epoch) noexcept;

    /** How far the next grain has faded in at a fraction f of its epoch: 0 up to 0.15, 1 above
        0.85, a smoothstep between. */
    static float crossFade (float f) noexcept;

    /** The generator's next value in [0, 1), advancing its state. */
    static float nextRandom (juce::uint32& state) noexcept;

    juce::uint32 rngState = 12345;
    juce::Image currentGrain;
    juce::Image nextGrain;
    int currentGrainEpoch = -1;
    int nextGrainEpoch = -1;

private:
    void drawGlows (juce::Graphics& g, const BackgroundArt::Frame& frame);
    void drawGrain (juce::Graphics& g, const BackgroundArt::Frame& frame);
    void renderGrainImage (juce::Image& image, int width, int height, juce::uint32 seed);
};
