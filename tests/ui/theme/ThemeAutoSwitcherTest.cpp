// The automatic theme switcher follows the editor opened last and never changes the theme.

#include "ThemeFixture.h"

#include "ui/theme/PaletteColours.h"
#include "ui/theme/ThemeAutoSwitcher.h"
#include "ui/widgets/WidgetTestSupport.h"

#include <juce_audio_processors/juce_audio_processors.h>

namespace
{
    struct Instance
    {
        // The parameter tree below refers to this processor, so the processor is declared first;
        // members are built in this order and destroyed in reverse.
        WidgetTest::BareProcessor processor;
        juce::AudioProcessorValueTreeState parameters { processor, nullptr, "Parameters", {} };
        // Starting at mode 0 makes the later write of 2 a real change, which the tree reports to
        // its listeners.
        Instance() { parameters.state.setProperty (themeAutoModeId(), 0, nullptr); }
    };

    // Runs the message loop for about 20 ms, so that updates queued by the preceding steps can run
    // before the checks.
    void pumpMessages() { juce::MessageManager::getInstance()->runDispatchLoopUntil (20); }
} // namespace

using ThemeAutoSwitcherTest = ThemeTest;

TEST_F (ThemeAutoSwitcherTest, ModeChangesAndStateReplacementsLeaveTheThemeAlone)
{
    Instance instance;
    auto& switcher = ThemeAutoSwitcher::getInstance();
    switcher.attachTo (instance.parameters);

    const auto before = Palette::detail::values;
    instance.parameters.state.setProperty (themeAutoModeId(), 2, nullptr);
    instance.parameters.replaceState (juce::ValueTree ("Parameters"));
    pumpMessages();

    EXPECT_TRUE (seedsEqual (manager().getSeeds(), ThemeSeeds {}));
    EXPECT_EQ (Palette::detail::values, before);
    EXPECT_FALSE (switcher.isTimerRunning());
    // The switcher outlives the test but the instance is local, so it has to let go before the
    // instance is destroyed.
    switcher.detachFrom (instance.parameters);
    EXPECT_EQ (switcher.getAttachedTree(), nullptr);
}

TEST_F (ThemeAutoSwitcherTest, ClosingAnOlderEditorKeepsTheNewerOneAttached)
{
    Instance first, second;
    auto& switcher = ThemeAutoSwitcher::getInstance();
    switcher.attachTo (first.parameters);
    switcher.attachTo (second.parameters);

    // The second attach has already replaced the first, so this call must change nothing.
    switcher.detachFrom (first.parameters);
    EXPECT_EQ (switcher.getAttachedTree(), &second.parameters);

    switcher.detachFrom (second.parameters);
    EXPECT_EQ (switcher.getAttachedTree(), nullptr);
}
