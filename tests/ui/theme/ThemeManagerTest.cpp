// The theme manager: seed changes, change messages and the registry of root components.

#include "ThemeFixture.h"

#include "ui/theme/PaletteColours.h"

using ThemeManagerTest = ThemeTest;

TEST_F (ThemeManagerTest, NewSeedsRewriteThePaletteAndSendOneMessagePerBurst)
{
    ChangeCounter counter;
    ThemeSeeds seeds;
    seeds.accentPrimary = juce::Colour (0xFF22AAFF);
    manager().setSeeds (seeds);
    // Checked before messages are dispatched: the palette is already rewritten when setSeeds
    // returns, and only the notification comes later.
    EXPECT_EQ (Palette::get (Palette::accentColour).getARGB(), manager().getDerivedPalette()[DerivedEntry::accentPrimary].getARGB());

    seeds.accentSecondary = juce::Colour (0xFF22FFAA);
    // This second change arrives while the first message is still pending, so the two merge and
    // the counter ends at 1.
    manager().setSeeds (seeds);
    manager().dispatchPendingMessages();
    EXPECT_EQ (counter.count, 1);
}

TEST_F (ThemeManagerTest, EqualSeedsChangeNothingAndSendNothing)
{
    ChangeCounter counter;
    ThemeSeeds nearlySame;
    // Half of the 0.0001 step at which amounts count as different, so the manager treats these
    // seeds as equal and keeps its stored 0.0 instead of taking the new value.
    nearlySame.pastelAmount = 0.00005f;
    manager().setSeeds (nearlySame);
    manager().dispatchPendingMessages();
    EXPECT_EQ (counter.count, 0);
    EXPECT_EQ (manager().getSeeds().pastelAmount, 0.0f);
}

TEST_F (ThemeManagerTest, RootsAreListedOnceAndDeadOnesArePruned)
{
    juce::Component first, second;
    auto doomed = std::make_unique<juce::Component>();

    manager().registerRootComponent (&first);
    manager().registerRootComponent (doomed.get());
    manager().registerRootComponent (&second);
    // Registering a root again neither adds a second entry nor moves it: the first component stays
    // at the front.
    manager().registerRootComponent (&first);
    EXPECT_EQ (manager().getRegisteredComponents(), (std::vector<juce::Component*> { &first, doomed.get(), &second }));

    // Destroyed without being unregistered; the next listing has to leave it out and keep the
    // order of the others.
    doomed.reset();
    EXPECT_EQ (manager().getRegisteredComponents(), (std::vector<juce::Component*> { &first, &second }));

    manager().unregisterRootComponent (&first);
    manager().unregisterRootComponent (&second);
    EXPECT_TRUE (manager().getRegisteredComponents().empty());
}
