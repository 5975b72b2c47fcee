#include "ui/graphs/GraphLayoutPersistence.h"

#include "ui/graphs/GraphLayoutText.h"

namespace
{
/** Split mode has its own key; every other mode value uses the full one. */
const char* graphLayoutKeyFor (GraphLayoutMode mode)
{
    return mode == GraphLayoutMode::split ? GraphLayoutSettings::splitLayoutKey : GraphLayoutSettings::fullLayoutKey;
}
} // namespace

void storeLastGraphLayout (juce::AudioProcessorValueTreeState& stateHolder, GraphLayoutMode mode, const juce::String& text)
{
    stateHolder.state.setProperty (graphLayoutKeyFor (mode), text, nullptr);
}

void storeSharedGraphLayout (GraphLayoutMode mode, const juce::String& text)
{
    // Returns at once; a failed save is not reported: the instance state still holds the layout.
    GraphLayoutSettings::setValue (graphLayoutKeyFor (mode), text);
}

juce::String loadInstanceGraphLayoutText (const juce::AudioProcessorValueTreeState& stateHolder, GraphLayoutMode mode)
{
    return stateHolder.state.getProperty (graphLayoutKeyFor (mode)).toString();
}

bool loadGraphLayout (const juce::AudioProcessorValueTreeState& stateHolder, GraphLayoutMode mode, GraphLayout& layout)
{
    const auto tryText = [mode, &layout] (const juce::String& text)
    {
        GraphLayout read;
        if (text.isEmpty() || !parseGraphLayoutText (text, read))
            return false;

        read.mode = mode;
        assignGraphLayout (layout, std::move (read));
        return true;
    };

    if (tryText (loadInstanceGraphLayoutText (stateHolder, mode)))
        return true;

    return !newInstancesUseDefaultLayout() && tryText (GraphLayoutSettings::open()->getValue (graphLayoutKeyFor (mode)));
}
