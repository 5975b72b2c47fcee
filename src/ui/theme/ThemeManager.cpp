/*
 * Holds the current seeds and keeps the derived palette and the global palette colours in step
 * with them. Seed changes, including those read from a state, pass through setSeeds(), which skips
 * equal seeds and otherwise notifies listeners. Separately it lists editor roots by weak
 * reference, so a deleted root becomes a null entry that is pruned later.
 */
#include "ThemeManager.h"

#include "PaletteColours.h"
#include "ThemePersistence.h"

namespace Theme
{
    // Relies on seeds being declared before derivedPalette: members initialise in declaration
    // order, and the palette is derived from the seeds.
    ThemeManager::ThemeManager()
        : derivedPalette (derivePalette (seeds))
    {
        // Every palette colour holds its dark-theme value before the first component paints.
        Palette::applyPaletteVariables (seeds, derivedPalette);
    }

    ThemeManager::~ThemeManager() = default;

    ThemeManager& ThemeManager::getInstance()
    {
        static ThemeManager instance;
        return instance;
    }

    void ThemeManager::setSeeds (const ThemeSeeds& newSeeds)
    {
        if (seedsEqual (seeds, newSeeds))
            return;

        seeds = newSeeds;
        derivedPalette = derivePalette (seeds);
        Palette::applyPaletteVariables (seeds, derivedPalette);
        // Change messages are merged: two edits before the message loop runs can give one
        // callback, so listeners should read the current seeds.
        sendChangeMessage();
    }

    void ThemeManager::readSeedsFromState (juce::ValueTree state)
    {
        setSeeds (readSeedsFromStateTree (state));
    }

    void ThemeManager::writeSeedsToState (juce::ValueTree state) const
    {
        writeSeedsToStateTree (seeds, state);
    }

    void ThemeManager::pruneRegisteredComponents()
    {
        std::erase_if (registeredRoots, [] (const auto& ref) { return ref.get() == nullptr; });
    }

    std::vector<juce::Component*> ThemeManager::getRegisteredComponents()
    {
        pruneRegisteredComponents();

        std::vector<juce::Component*> roots;
        roots.reserve (registeredRoots.size());
        for (const auto& ref : registeredRoots)
            roots.push_back (ref.get());
        // These are raw pointers, valid only while the components live, so use them at once and
        // don't store them.
        return roots;
    }

    void ThemeManager::registerRootComponent (juce::Component* root)
    {
        pruneRegisteredComponents();

        if (root == nullptr)
            return;

        const auto alreadyListed = std::any_of (registeredRoots.begin(), registeredRoots.end(), [root] (const auto& ref) { return ref.get() == root; });
        if (! alreadyListed)
            registeredRoots.emplace_back (root);
    }

    void ThemeManager::unregisterRootComponent (juce::Component* root)
    {
        std::erase_if (registeredRoots, [root] (const auto& ref) { return ref.get() == nullptr || ref.get() == root; });
    }
} // namespace Theme
