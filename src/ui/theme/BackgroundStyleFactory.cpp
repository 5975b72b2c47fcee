/*
 * Maps a style index to its descriptive row and to a newly built component. The same index selects
 * a row in the table and a case in createBackgroundStyle, so the two must agree on every number.
 * Lookups and creation both pass the index through sanitiseIndex first, so an out-of-range value
 * falls back to one and the same style everywhere.
 */
#include "BackgroundStyleFactory.h"

#include "AtmosphericBackground.h"
#include "AuroraBandsBackgroundLabs.h"
#include "BokehBlurBackgroundLabs.h"
#include "ConcentricRingsBackgroundLabs.h"
#include "CrossfeedImageBackground.h"
#include "DiagonalStripesBackgroundLabs.h"
#include "DiamondFieldBackgroundLabs.h"
#include "DotMatrixBackgroundLabs.h"
#include "HeroBackgroundStyle.h"
#include "HexagonalGridBackgroundLabs.h"
#include "NoiseGrainBackground.h"
#include "NoiseGrainBackgroundLabs.h"
#include "ScanlinesBackgroundLabs.h"
#include "SondrelHeroBackground.h"
#include "StarburstRaysBackgroundLabs.h"

#include <array>

namespace
{
// The position of a row is its style index, so inserting or reordering rows renumbers the styles
// and needs the switch below changed to match. Rows 0 to 10 are the base styles and each one's B
// variant sits 11 further on: Aurora is 4 and Aurora B is 15. The first string is not unique, as
// rows 23 to 26 share it, so it cannot identify a style by itself. More rows than count will not
// compile, but fewer would leave empty entries at the end.
constexpr std::array<BackgroundStyleInfo, BackgroundStyles::count> backgroundStyleTable{ {
    { "AtmosphericBackground", "Orbs", "orbs", true },
    { "DiamondFieldBackground", "Diamonds", "diamonds", true },
    { "ScanlinesBackground", "Scanlines", "scanlines", true },
    { "StarburstRaysBackground", "Starburst", "starburst", true },
    { "AuroraBandsBackground", "Aurora", "aurora", true },
    { "DotMatrixBackground", "Matrix", "matrix", true },
    { "ConcentricRingsBackground", "Rings", "rings", true },
    { "HexagonalGridBackground", "Hexagons", "hexagons", true },
    { "DiagonalStripesBackground", "Stripes", "stripes", true },
    { "BokehBlurBackground", "Bokeh", "bokeh", true },
    { "NoiseGrainBackground", "Grain", "grain", true },
    { "AtmosphericBackgroundLabs", "Orbs B", "orbs_b", true },
    { "DiamondFieldBackgroundLabs", "Diamonds B", "diamonds_b", true },
    { "ScanlinesBackgroundLabs", "Scanlines B", "scanlines_b", true },
    { "StarburstRaysBackgroundLabs", "Starburst B", "starburst_b", true },
    { "AuroraBandsBackgroundLabs", "Aurora B", "aurora_b", true },
    { "DotMatrixBackgroundLabs", "Matrix B", "matrix_b", true },
    { "ConcentricRingsBackgroundLabs", "Rings B", "rings_b", true },
    { "HexagonalGridBackgroundLabs", "Hexagons B", "hexagons_b", true },
    { "DiagonalStripesBackgroundLabs", "Stripes B", "stripes_b", true },
    { "BokehBlurBackgroundLabs", "Bokeh B", "bokeh_b", true },
    { "NoiseGrainBackgroundLabs", "Grain B", "grain_b", true },
    { "CrossfeedImageBackground", "Crossfeed", "crossfeed", false },
    { "SondrelHeroBackground", "Sondrel", "sondrel", false },
    { "SondrelHeroBackground", "Sound Ripples", "hero_ripples", false },
    { "SondrelHeroBackground", "Synth Terrain", "hero_terrain", false },
    { "SondrelHeroBackground", "Viva Zidudez Pulse", "hero_hack_pulse", false },
} };
} // namespace

namespace BackgroundStyles
{
int sanitiseIndex (int index) noexcept
{
    // The cast turns a negative index into a huge one (-1 becomes 4294967295 with a 32-bit int),
    // so one comparison rejects both ends. fallbackIndex is returned unchecked and must itself be
    // below count.
    return (unsigned int) index < (unsigned int) count ? index : fallbackIndex;
}

const BackgroundStyleInfo& info (int index) noexcept
{
    // The reference points into a constant table with static lifetime, so callers may keep it.
    return backgroundStyleTable[(size_t) sanitiseIndex (index)];
}

juce::String labelKey (int index)
{
    // An index out of range yields the fallback style's key, so the result always belongs to a row
    // of the table.
    return juce::String ("colorpanel_background_style_") + info (index).labelSuffix;
}
} // namespace BackgroundStyles

// The caller owns the result. It is handed out as a juce::Component because that is the common
// type: AtmosphericBackground does not derive from BackgroundStyleBase, so code that needs that
// base's members must check the actual type first.
std::unique_ptr<juce::Component> createBackgroundStyle (int index, bool startPaused)
{
    index = BackgroundStyles::sanitiseIndex (index);
    // A row that does not follow the flag counts as paused whatever the caller asks. Those are
    // rows 22 to 26, whose cases take no paused argument. For styles such as Orbs and Aurora, true
    // is permanent: built paused, they are static and a later resume does nothing.
    const auto paused = BackgroundStyles::info (index).followsPausedFlag ? startPaused : true;

    switch (index)
    {
        case 1:
            return std::make_unique<DiamondFieldBackground> (paused);
        case 2:
            return std::make_unique<ScanlinesBackground> (paused);
        case 3:
            return std::make_unique<StarburstRaysBackground> (paused);
        case 4:
            return std::make_unique<AuroraBandsBackground> (paused);
        case 5:
            return std::make_unique<DotMatrixBackground> (paused);
        case 6:
            return std::make_unique<ConcentricRingsBackground> (paused);
        case 7:
            return std::make_unique<HexagonalGridBackground> (paused);
        case 8:
            return std::make_unique<DiagonalStripesBackground> (paused);
        case 9:
            return std::make_unique<BokehBlurBackground> (paused);
        case 10:
            return std::make_unique<NoiseGrainBackground> (paused);
        case 12:
            return std::make_unique<DiamondFieldBackgroundLabs> (paused);
        case 13:
            return std::make_unique<ScanlinesBackgroundLabs> (paused);
        case 14:
            return std::make_unique<StarburstRaysBackgroundLabs> (paused);
        case 15:
            return std::make_unique<AuroraBandsBackgroundLabs> (paused);
        case 16:
            return std::make_unique<DotMatrixBackgroundLabs> (paused);
        case 17:
            return std::make_unique<ConcentricRingsBackgroundLabs> (paused);
        case 18:
            return std::make_unique<HexagonalGridBackgroundLabs> (paused);
        case 19:
            return std::make_unique<DiagonalStripesBackgroundLabs> (paused);
        case 20:
            return std::make_unique<BokehBlurBackgroundLabs> (paused);
        case 21:
            return std::make_unique<NoiseGrainBackgroundLabs> (paused);
        case 11:
            return std::make_unique<AtmosphericBackgroundLabs> (paused);
        case 22:
            return std::make_unique<CrossfeedImageBackground>();
        // Four styles share one class; the index passed to waveArtForStyle is what tells them
        // apart, so a new one needs its own row, a case here and an answer from that function.
        case 23:
        case 24:
        case 25:
        case 26:
            return std::make_unique<SondrelHeroBackground> (HeroBackground::waveArtForStyle (index));
        case 0:
        // The index is already in range here, so default is reached only by a row that has no case
        // of its own; it then shows Orbs instead of returning null.
        default:
            return std::make_unique<AtmosphericBackground> (paused);
    }
}
