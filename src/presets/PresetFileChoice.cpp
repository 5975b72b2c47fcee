#include "presets/PresetFileChoice.h"

#include "presets/PresetFileSystem.h"
#include "presets/PresetFiles.h"

PresetFileChoice choosePresetFile (const juce::File& folder,
                                   const juce::String& name,
                                   PresetFileRule rule,
                                   const juce::String& candidateUuid)
{
    PresetFileChoice choice;
    const auto existing = findPresetFileByName (folder, name);
    choice.uuid = resolvePresetUuid (existing, candidateUuid);
    const auto canonical = folder.getChildFile (makePresetFileName (name, choice.uuid));

    if (existing == juce::File() || existing == canonical)
    {
        choice.target = canonical;
    }
    else if (!isRegularPresetFile (canonical))
    {
        choice.target = PresetFileSystem::moveFile (existing, canonical) ? canonical : existing;
    }
    else if (rule == PresetFileRule::group && resolvePresetUuid (canonical, {}) == choice.uuid)
    {
        choice.target = canonical;
        choice.olderDuplicate = existing;
    }
    else
    {
        choice.target = existing;
    }

    choice.version = nextPresetVersion (choice.target);
    return choice;
}

bool writeChosenPresetFile (const juce::XmlElement& document, const PresetFileChoice& choice)
{
    if (!PresetFileSystem::writeXml (document, choice.target))
        return false;

    if (choice.olderDuplicate != juce::File() && choice.olderDuplicate != choice.target)
        PresetFileSystem::deleteFile (choice.olderDuplicate);

    return true;
}
