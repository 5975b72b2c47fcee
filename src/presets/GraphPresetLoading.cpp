/*
 * Turns a graph preset file into a stored layout. The category is checked first and alone decides
 * the panel mode; the file's GraphLayout child is then parsed, given that mode and written back as
 * text. The same text goes to the plug-in state and to the shared store, and both writes come
 * after every check, so a failed load leaves both untouched.
 */
#include "presets/GraphPresetLoading.h"

#include "presets/PresetFiles.h"
#include "ui/graphs/GraphLayoutPersistence.h"
#include "ui/graphs/GraphLayoutText.h"

bool isGraphLayoutPresetCategory (const juce::String& category)
{
    const auto upper = category.toUpperCase();
    return upper == "GRAPHS_FULL" || upper == "GRAPHS_SPLIT";
}

PresetApplyResult applyGraphLayoutPresetFile (const juce::File& file,
                                              const juce::String& category,
                                              juce::AudioProcessorValueTreeState& state)
{
    if (!isGraphLayoutPresetCategory (category))
        return { false, 0, "Not a graph layout category: " + category, PresetApplyResult::Failure::notGraphCategory };

    const auto mode = category.toUpperCase() == "GRAPHS_SPLIT" ? GraphLayoutMode::split : GraphLayoutMode::full;

    const auto xml = readPresetXml (file);
    if (xml == nullptr)
        return { false, 0, "Failed to parse XML file: " + file.getFullPathName(), PresetApplyResult::Failure::unreadable };

    const auto* element = xml->getChildByName ("GraphLayout");
    GraphLayout layout;
    if (element == nullptr || !parseGraphLayoutText (element->toString (juce::XmlElement::TextFormat().withoutHeader()), layout))
        return { false, 0, "No graph layout in preset file: " + file.getFullPathName(), PresetApplyResult::Failure::noGraphLayout };

    // Must precede writeGraphLayoutText, so that the stored text carries the category's mode: a
    // layout saved as full but loaded under "GRAPHS_SPLIT" is stored as split.
    layout.mode = mode;
    const auto text = writeGraphLayoutText (layout);
    storeLastGraphLayout (state, mode, text);
    storeSharedGraphLayout (mode, text);
    return { true, (int) layout.graphs.size(), {}, PresetApplyResult::Failure::none };
}
