/*
 * Ties a hero painter to a component: the painter listens for theme changes itself, and its layer
 * changes are passed on to the host's callback. Painting sets the rounded clip first, so the
 * picture is cut to it.
 */
#include "SondrelHeroBackground.h"

#include "HeroWaveLayerCache.h"
#include "ThemeChange.h"
#include "ThemeManager.h"

SondrelHeroBackground::SondrelHeroBackground (const HeroBackground::WaveArt& art)
    : BackgroundStyleBase (true)
    , painter (*this, art, brightnessBoost, true)
{
    installThemeEditArtworkRequest();
    painter.refreshStyle (false);
    Theme::ThemeManager::getInstance().addChangeListener (&painter);
    painter.onLayerChanged = [this]
    {
        if (onContentChanged)
            onContentChanged();
    };
}

SondrelHeroBackground::~SondrelHeroBackground() = default;

void SondrelHeroBackground::paint (juce::Graphics& g)
{
    applyRoundedClip (g);
    painter.paint (g, getLocalBounds());
}

void SondrelHeroBackground::visibilityChanged()
{
    // Hidden backgrounds do not ask for the wave layer.
    if (isShowing())
        painter.ensureWaveLayer();
}

void SondrelHeroBackground::installThemeEditArtworkRequest()
{
    static const bool installed = []
    {
        // The callback captures no instance, so it stays valid after the background that installed
        // it is gone.
        setThemeEditArtworkRequest ([] (const ThemeSeeds& seeds)
                                    { HeroBackground::WaveLayerCache::getInstance().buildThemedWaveAsync (
                                          HeroBackground::Style::fromSeeds (seeds, true, brightnessBoost), {}); });
        return true;
    }();
    juce::ignoreUnused (installed);
}
