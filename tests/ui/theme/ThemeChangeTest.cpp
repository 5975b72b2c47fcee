// The recolouring walk: explicit colours copied from the palette follow a theme edit, themed
// components refresh, every component is walked once, and a colour a refresh sets is not mapped
// again when themes switch from light to dark and back.

#include "ThemeFixture.h"

#include "ui/theme/PaletteColours.h"
#include "ui/theme/FactoryThemePresets.h"
#include "ui/theme/ThemeChange.h"
#include "ui/theme/ThemeRefreshable.h"
#include "ui/widgets/LabelComponent.h"
#include "ui/widgets/ScrollingNameLabel.h"

namespace
{
    // Counts its refreshes, so a test can tell a component that was skipped (0) from one walked
    // twice (2).
    struct Themed : juce::Component, Theme::ThemeRefreshable
    {
        void refreshTheme() override { ++refreshes; }
        int refreshes = 0;
    };

    struct Editor : juce::Component
    {
        Editor()
        {
            for (auto* c : std::initializer_list<juce::Component*> { &copiedLabel, &blackLabel, &greyLabel, &lafLabel, &button, &nested })
                addAndMakeVisible (c);
            // Placed one level deeper than the other children, so it is refreshed only if the walk
            // goes down into nested components.
            nested.addAndMakeVisible (themed);

            // The labels and the button cover the cases of the walk: a copy of a palette colour,
            // opaque black text, black at alpha 0x40, no explicit colour at all (lafLabel), and a
            // colour of the button that is not in the palette.
            copiedLabel.setColour (juce::Label::textColourId, Palette::get (Palette::accentColour));
            blackLabel.setColour (juce::Label::textColourId, juce::Colours::black);
            greyLabel.setColour (juce::Label::textColourId, juce::Colour (0x40000000));
            button.setColour (juce::TextButton::buttonColourId, Palette::get (Palette::accentColour));
            button.setColour (juce::TextButton::textColourOffId, juce::Colour (0xFF123456));
        }

        juce::Label copiedLabel, blackLabel, greyLabel, lafLabel;
        juce::TextButton button;
        juce::Component nested;
        Themed themed;
    };

    ThemeSeeds newAccent()
    {
        ThemeSeeds seeds;
        seeds.accentPrimary = juce::Colour (0xFF10B0FF);
        return seeds;
    }

    class ThemeWalk : public ThemeTest
    {
    protected:
        // Roots live in the process-wide manager and the base reset has no step for them, so they
        // are taken out here before it runs; otherwise they could carry over into the next test.
        void TearDown() override
        {
            for (auto* root : manager().getRegisteredComponents())
                manager().unregisterRootComponent (root);
            ThemeTest::TearDown();
        }
    };

// Values are paired by index. Index 1 is dropped because its old value has alpha 0, index 2
// because 0xFF000003 stays the same, and the fifth new value because it has no old partner.
// Indices 0 and 3 share an old value and both stay, in palette order.
TEST (ThemeColourMap, SkipsUnchangedAndTransparentValuesAndKeepsOrder)
{
    const std::vector<juce::uint32> before { 0xFF000001, 0x00000002, 0xFF000003, 0xFF000001 };
    const std::vector<juce::uint32> after { 0xFF0000AA, 0xFF0000BB, 0xFF000003, 0xFF0000CC, 0xFF0000DD };
    const ThemeColourMap expected { { 0xFF000001, 0xFF0000AA }, { 0xFF000001, 0xFF0000CC } };
    EXPECT_EQ (buildThemeColourMap (before, after), expected);

    // The earliest pair decides what a widget colour becomes.
    juce::Label label;
    label.setColour (juce::Label::backgroundColourId, juce::Colour (0xFF000001));
    recolourComponentTree (&label, expected);
    EXPECT_EQ (label.findColour (juce::Label::backgroundColourId).getARGB(), 0xFF0000AAu);
}

TEST_F (ThemeWalk, ExplicitColoursFollowTheEditAndThemedComponentsRefresh)
{
    Editor editor;
    manager().registerRootComponent (&editor);
    auto state = juce::ValueTree ("Parameters");

    // The tree is a shared handle, so the seeds written during the change can be read back from
    // state below. The null last argument means that no root besides the registered one is walked.
    applyThemeChange (state, newAccent(), nullptr);

    const auto accent = Palette::get (Palette::accentColour);
    // Guards the comparisons below: if the accent had kept its default 0xFFC315FF, they would hold
    // without any recolouring.
    EXPECT_NE (accent.getARGB(), 0xFFC315FFu);
    EXPECT_EQ (editor.copiedLabel.findColour (juce::Label::textColourId), accent);
    EXPECT_EQ (editor.button.findColour (juce::TextButton::buttonColourId), accent);
    EXPECT_EQ (editor.button.findColour (juce::TextButton::textColourOffId).getARGB(), 0xFF123456u);
    // Opaque black label text becomes the primary text colour of the theme, while the same black
    // at alpha 0x40 is left as it is.
    EXPECT_EQ (editor.blackLabel.findColour (juce::Label::textColourId), Palette::get (Palette::textPrimary));
    EXPECT_EQ (editor.greyLabel.findColour (juce::Label::textColourId).getARGB(), 0x40000000u);
    // The walk may replace only colours that were set explicitly. Setting one here would pin it on
    // the label, which would then stop following its look-and-feel.
    EXPECT_FALSE (editor.lafLabel.isColourSpecified (juce::Label::textColourId));
    EXPECT_EQ (editor.themed.refreshes, 1);
    EXPECT_EQ (state[ThemeStateIds::accentPrimary].toString(), "#10B0FF");
}

TEST_F (ThemeWalk, SameSeedsChangeNoColourSendNoMessageButStillRefresh)
{
    Editor editor;
    manager().registerRootComponent (&editor);
    ChangeCounter counter;

    // An empty tree stands for having no plug-in state to write to; the change must still run
    // through.
    applyThemeChange ({}, ThemeSeeds {}, nullptr);
    // Change messages are delivered later, so a pending one has to be forced out before a count of
    // 0 proves anything.
    manager().dispatchPendingMessages();

    EXPECT_EQ (counter.count, 0);
    EXPECT_EQ (editor.copiedLabel.findColour (juce::Label::textColourId).getARGB(), 0xFFC315FFu);
    EXPECT_EQ (editor.themed.refreshes, 1);
}

TEST_F (ThemeWalk, ExtraRootsAreWalkedOnlyWhenOutsideTheRegisteredOnes)
{
    juce::Component window;
    Editor editor;
    window.addAndMakeVisible (editor);
    manager().registerRootComponent (&editor);

    // Inside the editor: not a root of its own.
    applyThemeChange ({}, newAccent(), &editor.nested);
    // The nested component already belongs to the registered editor, so walking it as a root as
    // well would have made this 2.
    EXPECT_EQ (editor.themed.refreshes, 1);

    // A window holding the editor lies outside it: its tree is walked too, but the editor in it
    // only once.
    applyThemeChange ({}, newAccent(), &window);
    // The count is cumulative: one refresh from the first call and one from this one. Reaching the
    // editor both as a registered root and through the window would give 3.
    EXPECT_EQ (editor.themed.refreshes, 2);
}

TEST_F (ThemeWalk, EditorsDestroyedWithoutUnregisteringAreSkipped)
{
    auto editor = std::make_unique<Editor>();
    manager().registerRootComponent (editor.get());
    // The manager still has this root on its list when the editor dies, so the walk below must not
    // reach the dead component.
    editor.reset();
    EXPECT_NO_FATAL_FAILURE (applyThemeChange ({}, newAccent(), nullptr));
    EXPECT_TRUE (manager().getRegisteredComponents().empty());
}

TEST_F (ThemeWalk, KitLabelsTakeTheNewValueOfTheirColour)
{
    juce::Component root;
    LabelComponent custom;
    ScrollingNameLabel plainName, providedName;
    for (auto* c : std::initializer_list<juce::Component*> { &custom, &plainName, &providedName })
        root.addAndMakeVisible (c);

    const auto accent = Palette::get (Palette::accentColour);
    custom.setTextColour (accent);
    plainName.setTextColour (accent);
    // Returns the default accent whatever the theme is. That is the very value the edit replaces,
    // so this label would change if the walk overrode a provider.
    providedName.setColourProvider ([] { return juce::Colour (0xFFC315FF); });
    manager().registerRootComponent (&root);

    applyThemeChange ({}, newAccent(), nullptr);

    const auto newAccentColour = Palette::get (Palette::accentColour);
    EXPECT_EQ (custom.getTextColour(), newAccentColour);
    EXPECT_EQ (plainName.getTextColour(), newAccentColour);
    EXPECT_EQ (providedName.getTextColour().getARGB(), 0xFFC315FFu); // its provider decides
}

TEST_F (ThemeWalk, ColoursSetByARefreshAreNotMappedAgainWhenThemesSwitchBothWays)
{
    // A panel that sets its label's colour from the palette on every refresh and a kit label that
    // follows the text colour, in an editor inside a window, as the standalone has them.
    struct Owner : juce::Component, Theme::ThemeRefreshable
    {
        Owner()
        {
            addAndMakeVisible (label);
            refreshTheme();
        }
        // Puts a colour of the new palette on the label during the walk. Mapping the label after
        // this could take that colour for an old palette value and replace it a second time.
        void refreshTheme() override { label.setColour (juce::Label::textColourId, Palette::get (Palette::textPrimary)); }
        juce::Label label;
    };
    juce::Component window;
    juce::Component editor;
    Owner owner;
    LabelComponent caption;
    window.addAndMakeVisible (editor);
    editor.addAndMakeVisible (owner);
    editor.addAndMakeVisible (caption);
    // Only the editor is registered. The window enters the walk solely as the extra root in the
    // second round of the loop below.
    manager().registerRootComponent (&editor);

    // Factory theme 9 is the product's first start; 8 is light, 1 the default dark one.
    for (auto* editedFrom : { (juce::Component*) nullptr, &window })
        for (const int preset : { 8, 7, 0, 7, 8 })
        {
            // The same checks run for ten switches, so a failure has to name the preset and the
            // root it came from.
            SCOPED_TRACE (juce::String (preset) + (editedFrom != nullptr ? " from the window" : ""));
            // Presets are numbered from zero, so index 8 is theme 9, 7 is the light theme 8 and 0
            // is the dark default. The sequence enters and leaves the light theme from both sides.
            applyThemeChange ({}, factoryThemePreset (preset), editedFrom);
            EXPECT_EQ (owner.label.findColour (juce::Label::textColourId), Palette::get (Palette::textPrimary));
            EXPECT_EQ (caption.getTextColour(), Palette::get (Palette::textPrimary));
            // The caption must keep its colour index through every switch, not just end up with a
            // matching colour.
            EXPECT_EQ (caption.getColourIndex(), 1);
        }
}

} // namespace
