// Guided-tour target registry, its scoped registration and the two UI target-id tables.

#include "ui/locale/TargetRegistry.h"
#include "ui/locale/SimpleUITargetIds.h"
#include "ui/locale/TargetRegistration.h"
#include "ui/locale/UITargetIds.h"

#include <gtest/gtest.h>

#include <set>

// Pins how TargetRegistry stores, replaces and drops entries, how TargetRegistration removes its
// id when its scope ends, and which form the ids in the two tables have. The registry tests each
// build their own registry, register entries under an id, and read them back with findTarget or
// count them with size. The table tests walk both allIds lists, whose elements are pointers to the
// ids, and then compare a few ids with literal strings.
TEST (TargetRegistry, NullComponentRegistersOnlyControls)
{
    TargetRegistry registry;
    bool activated = false;

    registry.registerPanel ("panel.color", nullptr, "Colour panel");
    registry.registerButton (
        "button.color.save", nullptr, [&]
        { activated = true; },
        "Save");
    EXPECT_EQ (registry.size(), 0u);

    // Unlike the panel and the button above, a control without a component still gets an entry,
    // with its parameter id and binding kind readable.
    registry.registerControl ("control.color.backgroundStyle", nullptr, "backgroundStyle", 0, "Style", "slider");
    const auto* control = registry.findTarget ("control.color.backgroundStyle");
    ASSERT_NE (control, nullptr);
    EXPECT_EQ (control->component.get(), nullptr);
    EXPECT_EQ (control->parameterId, "backgroundStyle");
    EXPECT_EQ (control->bindingKind, TargetRegistry::parameterBinding);
    EXPECT_EQ (control->kind, "slider");
    EXPECT_FALSE (activated);
}

TEST (TargetRegistry, ReRegistrationReplacesTheWholeEntry)
{
    TargetRegistry registry;
    juce::Component panel, button;
    int activations = 0;

    // The button goes first so that the id already has a callback, which the panel registration
    // must then clear.
    registry.registerButton (
        "panel.color", &button, [&]
        { ++activations; },
        "button text");
    registry.registerPanel ("panel.color", &panel, "panel text");

    // Asserted rather than expected, because the entry is used below without a null check.
    ASSERT_EQ (registry.size(), 1u);
    auto* entry = registry.findTarget ("panel.color");
    EXPECT_EQ (entry->kind, "panel");
    EXPECT_EQ (entry->description, "panel text");
    EXPECT_EQ (entry->component.get(), &panel);
    EXPECT_FALSE (entry->activate) << "a panel entry does not inherit the button's callback";
    EXPECT_EQ (entry->bindingKind, TargetRegistry::noBinding);

    registry.registerButton (
        "panel.color", &button, [&]
        { ++activations; },
        "button text");
    // Looked up again, so the test does not depend on the earlier pointer staying valid after a
    // replacement.
    entry = registry.findTarget ("panel.color");
    EXPECT_EQ (entry->kind, "button");
    EXPECT_EQ (entry->description, "button text");
    // Checked before the call because an entry may hold no callback, as the panel entry just
    // showed.
    ASSERT_TRUE (entry->activate);
    entry->activate();
    // Both button callbacks raise the same counter, so 1 shows that neither registration ran one
    // and only the explicit call counted.
    EXPECT_EQ (activations, 1);
}

TEST (TargetRegistry, EntryOutlivesItsComponentWithANullReference)
{
    TargetRegistry registry;
    auto panel = std::make_unique<juce::Component>();
    registry.registerPanel ("panel.account", panel.get(), "Account");

    // Destroying the component clears the reference but keeps the entry, so a successful lookup
    // does not mean that there is a component to use.
    panel.reset();
    const auto* entry = registry.findTarget ("panel.account");
    ASSERT_NE (entry, nullptr);
    EXPECT_EQ (entry->component.get(), nullptr);
}

TEST (TargetRegistry, SetTargetStoresACopyAndUnregisterRemovesOnlyKnownIds)
{
    TargetRegistry registry;
    juce::Component toggle;

    {
        // The target dies with this inner scope, so the values read afterwards must come from what
        // the registry keeps itself.
        TargetRegistry::Target target;
        target.component = &toggle;
        target.kind = "toggle";
        target.getValue = []
        { return juce::var (true); };
        registry.setTarget ("toggle.postDSPEQ.power", target);
    }

    const auto* stored = registry.findTarget ("toggle.postDSPEQ.power");
    ASSERT_NE (stored, nullptr);
    EXPECT_EQ (stored->kind, "toggle");
    EXPECT_TRUE ((bool) stored->getValue());
    // The binding kind was never set on the target above, so this also pins its default.
    EXPECT_EQ (stored->bindingKind, TargetRegistry::noBinding);

    // An unknown id is ignored and leaves the count at 1.
    registry.unregisterTarget ("never.registered");
    EXPECT_EQ (registry.size(), 1u);
    registry.unregisterTarget ("toggle.postDSPEQ.power");
    EXPECT_EQ (registry.size(), 0u);
}

TEST (TargetRegistration, RemovesItsIdEvenAfterTheEntryWasReplaced)
{
    TargetRegistry registry;
    juce::Component first, second;

    {
        // Created before the id has an entry. When the scope closes, it removes whichever entry
        // the id then names, here the replacement button, and leaves panel.account alone.
        TargetRegistration registration (&registry, "panel.color");
        registry.registerPanel ("panel.color", &first, "first");
        registry.registerButton (
            "panel.color", &second, [] {}, "replacement");
        registry.registerPanel ("panel.account", &first, "other");
    }

    EXPECT_EQ (registry.findTarget ("panel.color"), nullptr);
    EXPECT_NE (registry.findTarget ("panel.account"), nullptr);

    TargetRegistration detached (nullptr, "panel.account"); // no registry: nothing to remove
}

TEST (UITargetIds, IdsAreUniqueWithinAndAcrossBothTables)
{
    // One set serves both loops, so an id of the first table that turns up again in the second is
    // caught too.
    std::set<juce::String> seen;

    for (const auto* id : UITargetIds::allIds)
        EXPECT_TRUE (seen.insert (*id).second) << "duplicate " << *id;
    for (const auto* id : SimpleUITargetIds::allIds)
        EXPECT_TRUE (seen.insert (*id).second) << "duplicate " << *id;

    EXPECT_EQ (seen.size(), UITargetIds::allIds.size() + SimpleUITargetIds::allIds.size());
}

TEST (UITargetIds, IdsAreDottedLowerCamelSegments)
{
    // Needs at least two segments, each starting in lower case and made of ASCII letters and
    // digits. "panel.color" passes, "panel" is too short, "Panel.color" fails on its capital, and
    // a lone dot fails because its first segment is empty.
    auto wellFormed = [] (const juce::String& id)
    {
        const auto segments = juce::StringArray::fromTokens (id, ".", "");
        for (int i = 0; i < segments.size(); ++i)
        {
            const auto& segment = segments[i];
            // Only a prefix id ends in a dot, leaving one empty last segment.
            if (segment.isEmpty())
                return i == segments.size() - 1 && i > 0;
            // Empty segments have returned by now, so segment[0] is a real character.
            if (!juce::CharacterFunctions::isLowerCase (segment[0]) || !segment.containsOnly ("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789"))
                return false;
        }
        return segments.size() >= 2;
    };

    for (const auto* id : UITargetIds::allIds)
        EXPECT_TRUE (wellFormed (*id)) << *id;
    for (const auto* id : SimpleUITargetIds::allIds)
    {
        EXPECT_TRUE (wellFormed (*id)) << *id;
        // Ids in this table must also start with one of three roots, a rule the other table does
        // not have.
        EXPECT_TRUE (id->startsWith ("simple.") || id->startsWith ("sondrel.") || id->startsWith ("onboarding.")) << *id;
    }
}

TEST (UITargetIds, ColourPanelIdsAreCarried)
{
    // Changing one of these strings fails here even if the new id is still unique and well formed.
    // The category prefix keeps its final dot.
    EXPECT_EQ (UITargetIds::panelColor, "panel.color");
    EXPECT_EQ (UITargetIds::buttonColorFactoryPreset, "button.color.factoryPreset");
    EXPECT_EQ (UITargetIds::buttonColorUserSlot, "button.color.userSlot");
    EXPECT_EQ (UITargetIds::controlColorBackgroundStyle, "control.color.backgroundStyle");
    EXPECT_EQ (UITargetIds::buttonPresetCategoryPrefix, "button.preset.category.");
    EXPECT_EQ (SimpleUITargetIds::firstOpenTourSeen.toString(), "first_open_tour_seen");
}
