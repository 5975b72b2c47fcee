#include "processor/GraphLayoutSettings.h"

#include "processor/DataFolders.h"

namespace GraphLayoutSettings
{
std::unique_ptr<juce::PropertiesFile> open()
{
    return std::make_unique<juce::PropertiesFile> (getGraphLayoutSettingsFile(), getSettingsFileOptions());
}

bool removeStoredLayouts()
{
    auto settings = open();
    settings->removeValue (fullLayoutKey);
    settings->removeValue (splitLayoutKey);
    return !settings->needsToBeSaved() || settings->save();
}
} // namespace GraphLayoutSettings
