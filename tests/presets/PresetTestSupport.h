#pragma once

// A fresh, empty data root with the preset folder index pointed at it, light parameter trees for
// the writers, and a writer of small preset files, for the preset store's tests.

#include "presets/PresetFolderIndex.h"
#include "processor/DataFolders.h"
#include "processor/ParameterLayout.h"
#include "support/BareProcessor.h"
#include "support/ScopedDataRoot.h"

#include <initializer_list>
#include <regex>
#include <utility>

class ScopedPresetTree
{
public:
    ScopedPresetTree() { PresetFolderIndex::getInstance().rebuild(); }

    /** D/shared/preset/<relative path>. */
    juce::File preset (const juce::String& relativePath) const
    {
        return getSharedDataFolder().getChildFile ("shared/preset").getChildFile (relativePath);
    }

    const juce::File& dataRoot() const { return root.getFolder(); }

private:
    ScopedDataRoot root;
};

/** The main and EQ parameter trees as the processor builds them, without its audio machinery. */
struct PresetParameterTrees
{
    BareProcessor owner;
    juce::AudioProcessorValueTreeState main{ owner, nullptr, "Parameters", ParameterLayout::createMainLayout() };
    BareProcessor eqOwner;
    juce::AudioProcessorValueTreeState eq{ eqOwner, nullptr, "PostDSPEQ_VTS", ParameterLayout::createPostDSPEQLayout() };

    /** Sets a main-tree parameter by its real value. */
    void set (const juce::String& id, float value)
    {
        auto* parameter = main.getParameter (id);
        jassert (parameter != nullptr);
        parameter->setValueNotifyingHost (parameter->convertTo0to1 (value));
    }
};

/** Two fixed valid uuids for files the tests write. */
inline const juce::String uuidU{ "0f8fad5b-d9cb-469f-a165-70867728950e" };
inline const juce::String uuidV{ "7c9e6679-7425-40de-944b-e07fc1f90ae7" };

/** The client_updated_at form: local ISO 8601 time with milliseconds and the UTC offset. */
inline bool isPresetTimestamp (const juce::String& text)
{
    static const std::regex pattern (R"(^\d{4}-\d{2}-\d{2}T\d{2}:\d{2}:\d{2}\.\d{3}(Z|[+-]\d{2}:\d{2})$)");
    return std::regex_match (text.toStdString(), pattern);
}

using PresetAttributes = std::initializer_list<std::pair<const char*, juce::String>>;

/** Writes a preset file with the given root and attributes (in order), creating its folder. */
inline juce::File writePresetFile (const juce::File& file, PresetAttributes attributes, const juce::String& root = "PARAMETERS")
{
    juce::XmlElement xml (root);
    for (const auto& [name, value] : attributes)
        xml.setAttribute (name, value);
    file.getParentDirectory().createDirectory();
    [[maybe_unused]] const auto written = xml.writeTo (file);
    jassert (written);
    return file;
}

inline juce::String attributeOf (const juce::File& file, const juce::String& name)
{
    const auto xml = juce::parseXML (file);
    return xml != nullptr ? xml->getStringAttribute (name) : juce::String ("<unreadable>");
}

/** The .xml files directly in a folder, by file name. */
inline juce::StringArray xmlFileNamesIn (const juce::File& folder)
{
    juce::StringArray names;
    for (const auto& file : folder.findChildFiles (juce::File::findFiles, false, "*.xml"))
        names.add (file.getFileName());
    names.sort (false);
    return names;
}
