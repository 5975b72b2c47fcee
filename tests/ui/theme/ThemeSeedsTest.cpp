// Seed equality and the derived palette.

#include "ui/theme/DerivedPalette.h"

#include <gtest/gtest.h>

TEST (ThemeSeeds, EqualityToleratesAmountsOnlyBelowTheStep)
{
    ThemeSeeds a, b;
    // The tolerance is exclusive: a difference of 0.00009 still counts as equal, while exactly
    // 0.0001 is already a change.
    b.pastelAmount = 0.00009f;
    EXPECT_TRUE (seedsEqual (a, b));
    b.pastelAmount = 0.0001f;
    EXPECT_FALSE (seedsEqual (a, b));

    ThemeSeeds c;
    // Colours get no tolerance. One step of alpha, FF to FE, makes the seeds differ, even though
    // the stored colour text leaves alpha out.
    c.accentPrimary = c.accentPrimary.withAlpha ((juce::uint8) 0xFE);
    EXPECT_FALSE (seedsEqual (a, c));

    ThemeSeeds d;
    d.sunlightPanelBacking = true;
    EXPECT_FALSE (seedsEqual (a, d));
}

TEST (DerivedPalette, DefaultSeedsGiveTheDesignColumn)
{
    // Listed in the order of the palette's entries, since the loop compares by index; moving or
    // inserting an entry means changing this table too.
    const juce::uint32 expected[] = { 0xFF0A0A0A, 0xFF1A1A1A, 0xFF0C0213, 0xFF4E198E, 0xFF1A1A2E, 0xFF7F39D0, 0xFF666666, 0xFFFFFFFF, 0xFFD3D3D3, 0x99FFFFFF, 0xFFC315FF, 0xFFE519FF, 0xFF511CE3, 0xFF7030E8, 0xFFAA14F0, 0xFF008000, 0xFFFF9800, 0xFFFF0000, 0xFF5518FF, 0xFFFF00F4, 0xFF6A0BF2, 0xFFD00FF2 };
    const auto palette = derivePalette (ThemeSeeds {});
    for (size_t i = 0; i < std::size (expected); ++i)
        EXPECT_EQ (palette.entries[i].getARGB(), expected[i]) << "entry " << i;
}

TEST (DerivedPalette, TextEntriesTurnSlateAboveHalfBrightness)
{
    struct Case
    {
        juce::uint32 background;
        juce::uint32 text;
    };
    // Two neighbouring greys on either side of the switch: 0x7F is 127/255, about 0.498, and keeps
    // white text; 0x80 is 128/255, about 0.502, and gets the dark slate.
    for (const auto& c : { Case { 0xFF7F7F7F, 0xFFFFFFFF }, Case { 0xFF808080, 0xFF111827 } })
    {
        ThemeSeeds seeds;
        seeds.backgroundBase = juce::Colour (c.background);
        const auto palette = derivePalette (seeds);
        EXPECT_EQ (palette[DerivedEntry::text].getARGB(), c.text);
        // Orange and red must stay the same on both backgrounds, as only the text reacts to
        // brightness here.
        EXPECT_EQ (palette[DerivedEntry::orange].getARGB(), 0xFFFF9800u);
        EXPECT_EQ (palette[DerivedEntry::red].getARGB(), 0xFFFF0000u);
    }
}
