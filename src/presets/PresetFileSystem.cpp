#include "presets/PresetFileSystem.h"

namespace
{
std::function<bool (const juce::XmlElement&, const juce::File&)> writeOverride;
std::function<bool (const juce::File&)> deleteOverride;
std::function<bool (const juce::File&, const juce::File&)> moveOverride;
} // namespace

bool PresetFileSystem::writeXml (const juce::XmlElement& element, const juce::File& file)
{
    if (writeOverride)
        return writeOverride (element, file);
    return element.writeTo (file);
}

bool PresetFileSystem::deleteFile (const juce::File& file)
{
    if (deleteOverride)
        return deleteOverride (file);
    return file.deleteFile() && !file.exists() && !file.isSymbolicLink();
}

bool PresetFileSystem::moveFile (const juce::File& file, const juce::File& target)
{
    if (moveOverride)
        return moveOverride (file, target);
    return file.moveFileTo (target);
}

PresetFileSystem::ScopedOverride::ScopedOverride (std::function<bool (const juce::XmlElement&, const juce::File&)> writeXml,
                                                  std::function<bool (const juce::File&)> deleteFile,
                                                  std::function<bool (const juce::File&, const juce::File&)> moveFile)
{
    writeOverride = std::move (writeXml);
    deleteOverride = std::move (deleteFile);
    moveOverride = std::move (moveFile);
}

PresetFileSystem::ScopedOverride::~ScopedOverride()
{
    writeOverride = nullptr;
    deleteOverride = nullptr;
    moveOverride = nullptr;
}
