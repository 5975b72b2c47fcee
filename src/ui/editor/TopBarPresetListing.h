#pragma once

// The top bar's view of the preset folders: the presets of one category from its FACTORY and USER
// folders, sorted by name, and the previous/next walk through them that skips files which fail
// to load. Nothing is cached: every call lists the folders again. Message thread.

#include <juce_core/juce_core.h>

#include <functional>
#include <vector>

class TopBarPresetListing
{
public:
    struct Entry
    {
        juce::String name;      // from the file name, without its " [id=…]" suffix
        juce::String path;      // full path of the file
        bool isFactory = false; // found in a FACTORY folder
    };

    /** The preset's name as listed: the file's name without its folders and extension (as the
        platform's paths separate them), cut at the first " [id=" when it also ends with "]". */
    static juce::String presetNameOf (const juce::File& file);

    /** The FACTORY (unless sourceFilter is 2) then USER (unless it is 1) folder of the category,
        "*.xml" not recursive, sorted case-insensitively by name. Creates the EQ preset folders
        (and the graph ones for a graph category) when missing. An unknown category lists nothing. */
    static std::vector<Entry> collect (const juce::String& category, int sourceFilter);

    /** The entry of the current preset: by path first, then by name; -1 when none matches. */
    static int findCurrent (const std::vector<Entry>& entries, const juce::String& currentPath, const juce::String& currentName);

    /** Walks delta (+1 or -1) from the current preset, wrapping, skipping the current file when
        there is more than one, trying at most once round; each candidate goes to load until one
        succeeds. Returns the index loaded, or -1. */
    static int step (const std::vector<Entry>& entries,
                     const juce::String& currentPath,
                     const juce::String& currentName,
                     int delta,
                     const std::function<bool (const Entry&)>& load);
};
