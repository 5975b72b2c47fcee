#pragma once

// The file-system steps whose failure the preset store must survive without losing a preset or
// a record: writing a preset document, deleting a preset file and moving a file aside. They go
// through here so that tests can make them fail (permissions cannot: CI may run as root).
// Message thread.

#include <juce_core/juce_core.h>

#include <functional>

class PresetFileSystem
{
public:
    /** Writes the element with the standard framing (XML declaration, an empty line, CR LF line
        ends, attributes wrapped after 60 columns) through a temporary file that then replaces the
        target, so a failed write leaves any previous file as it was. */
    static bool writeXml (const juce::XmlElement& element, const juce::File& file);

    /** Deletes the file; true only when nothing is left at its path. */
    static bool deleteFile (const juce::File& file);

    /** Moves (renames) the file to the target; true when it is there afterwards. */
    static bool moveFile (const juce::File& file, const juce::File& target);

    /** Replaces steps for the lifetime of the object; an empty function keeps the real one. */
    class ScopedOverride
    {
    public:
        ScopedOverride (std::function<bool (const juce::XmlElement&, const juce::File&)> writeXml,
                        std::function<bool (const juce::File&)> deleteFile,
                        std::function<bool (const juce::File&, const juce::File&)> moveFile = {});
        ~ScopedOverride();

    private:
        JUCE_DECLARE_NON_COPYABLE (ScopedOverride)
    };
};
