#pragma once

// The process-wide theme: the current seeds, the palette derived from them and the root
// components of the open editors. Message thread only (creation is safe from any thread).
// Listeners get one asynchronous change message after each effective seed change.

#include "DerivedPalette.h"
#include "ThemeSeeds.h"

#include <juce_data_structures/juce_data_structures.h>
#include <juce_gui_basics/juce_gui_basics.h>

#include <vector>

namespace Theme
{
    class ThemeManager : public juce::ChangeBroadcaster
    {
    public:
        ~ThemeManager() override;

        /** The single instance, created on first use with the default seeds and the palette written
            for them. Never null. */
        static ThemeManager& getInstance();

        const ThemeSeeds& getSeeds() const noexcept { return seeds; }
        const DerivedPalette& getDerivedPalette() const noexcept { return derivedPalette; }

        /** Applies new seeds: nothing happens for seeds equal to the current ones; otherwise the
            palette is derived and rewritten before the change message goes out. */
        void setSeeds (const ThemeSeeds& newSeeds);

        /** Reads the eight theme properties of a plug-in state (each unreadable one falls back to
            its default, not to the current value) and applies the result. */
        void readSeedsFromState (juce::ValueTree state);

        /** Writes the current seeds as the eight theme properties (no undo manager). */
        void writeSeedsToState (juce::ValueTree state) const;

        /** Adds an editor's root component to the recolouring walk (once), dropping dead entries. */
        void registerRootComponent (juce::Component* root);

        /** Removes an editor's root component and every dead entry, keeping the others' order. */
        void unregisterRootComponent (juce::Component* root);

        void pruneRegisteredComponents();

        /** The live registered roots in registration order (after pruning). */
        std::vector<juce::Component*> getRegisteredComponents();

        /** Set once the first editor of the process has loaded the stored theme; later editors
            copy the current theme into their state instead. */
        bool initialisedForEditor = false;

    private:
        ThemeManager();

        ThemeSeeds seeds;
        DerivedPalette derivedPalette;
        std::vector<juce::WeakReference<juce::Component>> registeredRoots;

        JUCE_DECLARE_NON_COPYABLE (ThemeManager)
    };
} // namespace Theme
