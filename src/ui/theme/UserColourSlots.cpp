/*
 * Translates between the slot array in memory and the theme file's JSON. Loading only reads, while
 * write loads the file object, chooses the slot list to start from, applies the one change and
 * saves that same object. A slot's position in the array is its identity in both directions.
 */
#include "ui/theme/UserColourSlots.h"

#include "ui/theme/ThemePersistence.h"

namespace
{
const juce::Identifier userColourSlotsId{ "userSlots" };
const juce::Identifier userColourSlotsVersionId{ "version" };
const juce::Identifier userColourSlotsCurrentId{ "current" };
constexpr int userColourSlotsFileVersion = 2;
} // namespace

UserColourSlots::Slots UserColourSlots::fromFileObject (const juce::var& object)
{
    Slots slots;
    const auto* entries = object.getProperty (userColourSlotsId, {}).getArray();
    if (entries == nullptr)
        return slots;

    // Entries past the fourth are ignored, and the next write drops them because it replaces the
    // whole array.
    for (int i = 0; i < juce::jmin (slotCount, entries->size()); ++i)
    {
        ThemeSeeds seeds;
        if (parseSeedsJson (entries->getReference (i), seeds))
            slots[(size_t) i] = { seeds, true };
    }
    return slots;
}

UserColourSlots::Slots UserColourSlots::load()
{
    // loadThemeFile already turns a missing, unreadable or non-object file into an empty object.
    return fromFileObject (loadThemeFile());
}

UserColourSlots::Slots UserColourSlots::write (const ThemeSeeds& current, std::optional<SlotChange> change, const Slots& known, bool* written)
{
    auto object = loadThemeFile();
    const auto fileHasSlots = object.getProperty (userColourSlotsId, {}).isArray();
    // An empty array still counts as a slot list, so known is used only when the member is absent
    // or not an array.
    auto slots = fileHasSlots ? fromFileObject (object) : known;

    // An index such as -1 or 4 changes no slot, but the current seeds are still saved.
    if (change.has_value() && juce::isPositiveAndBelow (change->index, slotCount))
        slots[(size_t) change->index] = change->slot;

    juce::Array<juce::var> entries;
    // Null holds an empty slot's place: with only index 2 filled, the array is null, null, seeds,
    // null.
    for (const auto& slot : slots)
        entries.add (slot.occupied ? seedsToJson (slot.seeds) : juce::var());

    if (auto* dynamicObject = object.getDynamicObject())
    {
        dynamicObject->setProperty (userColourSlotsVersionId, userColourSlotsFileVersion);
        dynamicObject->setProperty (userColourSlotsCurrentId, seedsToJson (current));
        dynamicObject->setProperty (userColourSlotsId, entries);
    }

    const auto ok = saveThemeFile (object);
    if (written != nullptr)
        *written = ok;
    return slots;
}
