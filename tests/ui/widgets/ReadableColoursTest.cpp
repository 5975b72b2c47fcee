// The contrast measure and the choice of a readable ink on a fill.

#include "ui/widgets/ReadableColours.h"
#include "ui/widgets/DialogPillButtonLookAndFeel.h"

#include <gtest/gtest.h>

namespace
{
const juce::Colour white (0xFFFFFFFF);
const juce::Colour black (0xFF000000);
const juce::Colour darkText (0xFF060010);
} // namespace

TEST (ReadableColours, ContrastRatioFollowsTheWcagFormula)
{
    struct Case
    {
        juce::uint32 a, b;
        float ratio;
    };
    const Case cases[] = {
        { 0xFFFFFFFF, 0xFF000000, 21.0f },
        { 0xFF000000, 0xFFFFFFFF, 21.0f }, // order does not matter
        { 0xFF777777, 0xFFFFFFFF, 4.48f },
        { 0xFF767676, 0xFFFFFFFF, 4.54f },
        { 0xFFFF0000, 0xFFFFFFFF, 4.0f },
        { 0x00FFFFFF, 0xFF000000, 21.0f }, // alphas are not part of the measure
        { 0xFF123456, 0xFF123456, 1.0f },
    };
    for (const auto& c : cases)
        EXPECT_NEAR (Readable::contrastRatio (juce::Colour (c.a), juce::Colour (c.b)), c.ratio, 0.01f) << std::hex << c.a << " on " << c.b;
}

TEST (ReadableColours, FillsBlendTheirLayersAsPainted)
{
    // Half-transparent white over black is mid grey; a gradient is judged at its worst point.
    const auto grey = Readable::Fill::over (black, white.withAlpha (0.5f));
    ASSERT_EQ (grey.samples().size(), 1u);
    EXPECT_NEAR (grey.samples()[0].getFloatRed(), 0.5f, 0.01f);

    const auto gradient = Readable::Fill::gradientOver (black, black, white);
    EXPECT_NEAR (gradient.worstContrast (white), 1.0f, 0.01f);
    EXPECT_NEAR (gradient.worstContrast (white.withAlpha (0.5f)), 1.0f, 0.01f);
    EXPECT_NEAR (Readable::Fill (black).worstContrast (white.withAlpha (0.5f)), Readable::contrastRatio (juce::Colour (0xFF808080), black), 0.05f);
}

TEST (ReadableColours, KeepsWhatReadsAndReplacesWhatDoesNot)
{
    struct Case
    {
        const char* name;
        juce::uint32 preferred;
        std::vector<juce::uint32> fill;
        float ratio;
        juce::uint32 expected;
    };
    const Case cases[] = {
        { "white on the default violet is kept", 0xFFFFFFFF, { 0xFF9A12CA }, 4.5f, 0xFFFFFFFF },
        { "white on orange becomes dark text", 0xFFFFFFFF, { 0xFFEDA11D }, 4.5f, 0xFF060010 },
        { "violet on near black becomes white", 0xFF0C4150, { 0xFF0C0213 }, 4.5f, 0xFFFFFFFF },
        { "an arc needs only 3:1", 0xFF7A7A7A, { 0xFF000000 }, 3.0f, 0xFF7A7A7A },
        // Perceived brightness puts this grey on the light-text side, where white reaches only
        // 3.5:1: the dark text is taken instead.
        { "mid grey misjudged by brightness", 0xFFFFFFFF, { 0xFF8A8A8A }, 4.5f, 0xFF060010 },
        // A gradient from black to mid grey: no text colour reads on both ends, so the one that
        // reads best (white, 3.9:1 on the grey) rather than dark text (1:1 on the black).
        { "nothing reads everywhere", 0xFFFFFFFF, { 0xFF000000, 0xFF808080 }, 4.5f, 0xFFFFFFFF },
    };

    for (const auto& c : cases)
    {
        Readable::Fill fill;
        for (const auto sample : c.fill)
            fill = fill + Readable::Fill (juce::Colour (sample));
        EXPECT_EQ (Readable::readableColour (juce::Colour (c.preferred), fill, c.ratio).getARGB(), c.expected) << c.name;
    }
}

TEST (ReadableColours, TranslucentInksKeepTheirAlphaWhenTheyCan)
{
    // Dimmed white on a pale fill: dark text at the same alpha reads, so that is used.
    const auto ink = Readable::textColour (white.withAlpha (0.9f), juce::Colour (0xFFEDA11D));
    EXPECT_EQ (ink.getAlpha(), white.withAlpha (0.9f).getAlpha());
    EXPECT_EQ (ink.withAlpha (1.0f), darkText);

    // Too faint at its own alpha on any fill: taken at full strength.
    const auto faint = Readable::textColour (white.withAlpha (0.2f), black);
    EXPECT_EQ (faint, white);

    // The fallback starts from contrastingTextColour's choice for the fill.
    EXPECT_EQ (Readable::textColour (black, juce::Colour (0xFF0C0213)), contrastingTextColour (juce::Colour (0xFF0C0213), 1.0f));
}

TEST (ReadableColours, TheNearestReadableShadeMovesADimOrColouredInkOnlyAsFarAsItMust)
{
    struct Case
    {
        const char* name;
        juce::uint32 colour;
        std::vector<juce::uint32> fill;
    };
    const Case cases[] = {
        { "a dim grey line on a mid-grey glass darkens", 0xFF374151, { 0xFFA4A4AC, 0xFF9A9AA2 } },
        { "a green figure on a violet body lightens", 0xFF009700, { 0xFF2A1248, 0xFF3A1E5A } },
        { "the accent on a dark row pales once at full brightness", 0xFFC315FF, { 0xFF201927, 0xFF27222F } },
        { "a translucent white on a dark row grows more opaque", 0x73FFFFFF, { 0xFF201927, 0xFF27222F } },
        { "a dimmed dark text on a light card grows darker and more opaque", 0xAB111827, { 0xFFA0A0A6, 0xFF9A9AA2 } },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        Readable::Fill fill;
        for (const auto sample : c.fill)
            fill = fill + Readable::Fill (juce::Colour (sample));
        const auto colour = juce::Colour (c.colour);
        ASSERT_LT (fill.worstContrast (colour), Readable::textRatio) << "the case starts unreadable";

        for (const auto ratio : { Readable::textRatio, 5.0f })
        {
            const auto shade = Readable::nearestReadableShade (colour, fill, ratio);
            EXPECT_GE (fill.worstContrast (shade), ratio);
            EXPECT_LT (fill.worstContrast (shade), ratio + 0.15f) << "no further than it must (to a step of 8-bit colour)";
            if (colour.getSaturation() > 0.2f)
                EXPECT_NEAR (shade.getHue(), colour.getHue(), 0.01f) << "the hue says what the text is";
            EXPECT_GE (shade.getFloatAlpha(), colour.getFloatAlpha());

            // Dim stays dim: the plain white or black that reads best there reads better still.
            const auto end = juce::jmax (fill.worstContrast (juce::Colours::white), fill.worstContrast (juce::Colours::black));
            EXPECT_GT (end, fill.worstContrast (shade) + 1.0f);
        }
    }

    // What reads already is kept, and a fill no shade of the hue reads on gets the kit's choice.
    EXPECT_EQ (Readable::nearestReadableShade (white, Readable::Fill (black), Readable::textRatio), white);
    const Readable::Fill midGrey (juce::Colour (0xFF767676));
    EXPECT_EQ (Readable::nearestReadableShade (juce::Colour (0xFF7A7A7A), midGrey, 7.0f), Readable::readableColour (juce::Colour (0xFF7A7A7A), midGrey, 7.0f));
}

TEST (ReadableColours, ADimmedInkIsRaisedOnlyAsFarAsTheRuleNeeds)
{
    const auto pale = Readable::Fill (juce::Colour (0xFFE8E8F0));
    const auto dark = juce::Colour (0xFF111827);

    // Black at 0.55 on white reads: it keeps its dimming.
    EXPECT_EQ (Readable::dimmedColour (black, 0.55f, Readable::Fill (white), Readable::textRatio), black.withAlpha (0.55f));

    // At 0.55 dark text on a pale fill falls short: it gets the least alpha that reads, still
    // dimmer than the full text.
    ASSERT_LT (pale.worstContrast (dark.withAlpha (0.55f)), Readable::textRatio);
    const auto raised = Readable::dimmedColour (dark, 0.55f, pale, Readable::textRatio);
    EXPECT_EQ (raised.withAlpha (1.0f), dark);
    EXPECT_GE (pale.worstContrast (raised), Readable::textRatio);
    EXPECT_LT (pale.worstContrast (raised.withAlpha ((juce::uint8) (raised.getAlpha() - 1))), Readable::textRatio) << "the least alpha that reads";
    EXPECT_GT (raised.getAlpha(), dark.withAlpha (0.55f).getAlpha());
    EXPECT_LT (raised.getAlpha(), 255);

    // A colour that does not read even at full alpha is replaced as readableColour does.
    EXPECT_EQ (Readable::dimmedColour (white, 0.55f, pale, Readable::textRatio), Readable::readableColour (white, pale, Readable::textRatio));
}
