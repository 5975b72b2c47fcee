#include "presets/PresetFileSystem.h"

namespace
{
std::function<bool (const juce::XmlElement&, const juce::File&)> writeOverride;
std::function<bool (const juce::File&)> deleteOverride;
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

PresetFileSystem::ScopedOverride::ScopedOverride (std::function<bool (const juce::XmlElement&, const juce::File&)> writeXml,
                                                  std::function<bool (const juce::File&)> deleteFile)
{
    writeOverride = std::move (writeXml);
    deleteOverride = std::move (deleteFile);
}

PresetFileSystem::ScopedOverride::~ScopedOverride()
{
    writeOverride = nullptr;
    deleteOverride = nullptr;
}
