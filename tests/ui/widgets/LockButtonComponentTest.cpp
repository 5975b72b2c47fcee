// The padlock toggle: its colours per state, its placement, and its parameter binding.

#include "WidgetTestSupport.h"

#include "ui/theme/PaletteColours.h"
#include "ui/widgets/LockButtonComponent.h"

#include "ui/widgets/KitColours.h"

#include <gtest/gtest.h>

namespace
{
using LAF = LockButtonComponent::LockButtonLookAndFeel;

/** The most opaque pixel of an image: the padlock's own colour. */
juce::Colour strongestPixel (const juce::Image& image)
{
    juce::Colour best;
    for (int y = 0; y < image.getHeight(); ++y)
        for (int x = 0; x < image.getWidth(); ++x)
            if (image.getPixelAt (x, y).getAlpha() > best.getAlpha())
                best = image.getPixelAt (x, y);
    return best;
}
} // namespace

TEST (LockButtonComponent, ColourPerStateAndHover)
{
    // A bright accent, which reads on the dark surface even at the padlock's alpha.
    ThemeSeeds bright;
    bright.accentPrimary = juce::Colour (0xFFFFEB3B);
    const WidgetTest::ScopedSeeds seeds (bright);
    const auto accent = Palette::get (Palette::lockIconActive).getARGB() & 0x00FFFFFFu;

    struct Case
    {
        bool on, hover;
        juce::uint32 expected;
    };
    for (const auto& c : { Case{ false, false, 0x66FFFFFF }, Case{ false, true, 0xCCFFFFFF }, Case{ true, false, 0xB2000000 | accent }, Case{ true, true, 0xF2000000 | accent } })
        EXPECT_EQ (LAF::padlockColour (c.on, c.hover).getARGB(), c.expected);

    // The default violet at the padlock's alpha is too dark for the dark surface: the padlock
    // takes a readable colour at the same alpha.
    const WidgetTest::ScopedSeeds defaults (ThemeSeeds{});
    EXPECT_EQ (LAF::padlockColour (true, false).getAlpha(), 0xB2);
    EXPECT_GE (KitColours::surface().worstContrast (LAF::padlockColour (true, false)), Readable::graphicRatio);
}

TEST (LockButtonComponent, DrawsThePadlockInTheCentredSquare)
{
    LockButtonComponent lock;
    lock.setSize (40, 20);
    auto image = WidgetTest::render (lock);

    // Nothing outside the centred 20 x 20 square (x 10..30) and its 1 px inset.
    for (int y = 0; y < 20; ++y)
        for (const auto x : { 0, 9, 31, 39 })
            EXPECT_EQ (image.getPixelAt (x, y).getAlpha(), 0) << x << "," << y;

    const auto off = strongestPixel (image);
    EXPECT_NEAR (off.getAlpha(), 0x66, 2);

    lock.lockToggle.setToggleState (true, juce::dontSendNotification);
    const auto on = strongestPixel (WidgetTest::render (lock));
    EXPECT_NEAR (on.getAlpha(), 0xB2, 2);
    EXPECT_NEAR (on.getBrightness(), LAF::padlockColour (true, false).getBrightness(), 0.05f);
}

TEST (LockButtonComponent, ClickingDrivesTheBoundParameterAndRebindingMovesIt)
{
    WidgetTest::Instance instance;
    auto* input = instance.parameters.getParameter ("input_lock");
    auto* output = instance.parameters.getParameter ("output_lock");

    {
        LockButtonComponent lock;
        EXPECT_EQ (lock.getTooltip(), "Lock parameter during preset loading");
        lock.attachMeterLockToggle (instance.parameters, "input_lock");
        lock.lockToggle.triggerClick();
        juce::MessageManager::getInstance()->runDispatchLoopUntil (10);
        EXPECT_TRUE (lock.lockToggle.getToggleState());
        EXPECT_EQ (input->getValue(), 1.0f);

        lock.attachMeterLockToggle (instance.parameters, "output_lock");
        input->setValueNotifyingHost (0.0f);
        output->setValueNotifyingHost (1.0f);
        EXPECT_TRUE (lock.lockToggle.getToggleState());
        output->setValueNotifyingHost (0.0f);
        EXPECT_FALSE (lock.lockToggle.getToggleState());
        output->setValueNotifyingHost (1.0f);
    }

    // Destroying the bound button leaves the parameter as it was.
    EXPECT_EQ (output->getValue(), 1.0f);
}
