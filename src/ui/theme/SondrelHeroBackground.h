#pragma once

// Background styles 23 to 26: a still hero picture (themed base colour, artwork along the bottom,
// two glows, a faint logo mark) drawn by its painter, which follows the theme and swaps in the
// themed artwork when the cache has built it; each such change is reported to the host through
// onContentChanged, so a host showing a still frame takes a new one. Message thread.

#include "BackgroundStyleBase.h"
#include "HeroBackgroundPainter.h"

class SondrelHeroBackground : public BackgroundStyleBase
{
public:
    explicit SondrelHeroBackground (const HeroBackground::WaveArt& art);
    ~SondrelHeroBackground() override;

    void paint (juce::Graphics& g) override;
    void visibilityChanged() override;

    HeroBackground::Painter& getPainter() noexcept { return painter; }

    /** The boost every hero background draws its theme with. */
    static constexpr float brightnessBoost = 1.15f;

    /** Lets every theme edit start building the default artwork's themed layer before a hero
        background asks for it (installed once, on first construction; idempotent). */
    static void installThemeEditArtworkRequest();

private:
    HeroBackground::Painter painter;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (SondrelHeroBackground)
};
