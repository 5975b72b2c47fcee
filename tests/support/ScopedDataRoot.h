#pragma once

// Points TRUEFORM_EQ_DATA_ROOT at a fresh empty folder for the lifetime of the object, restoring the
// previous value and deleting the folder afterwards (once the settings changes made meanwhile are
// written), so a test sees a machine with no data yet.

#include "processor/GraphLayoutSettings.h"

#include <juce_core/juce_core.h>

#include <cstdlib>
#include <stdlib.h>
#include <optional>
#include <string>

class ScopedDataRoot
{
public:
    ScopedDataRoot()
    {
        if (const auto* old = std::getenv (variable))
            previous = old;

        folder.createDirectory();
        setenv (variable, folder.getFullPathName().toRawUTF8(), 1);
    }

    ~ScopedDataRoot()
    {
        // Settings changes still on their way land in this root before it goes.
        GraphLayoutSettings::waitForPendingWrites (-1);

        if (previous.has_value())
            setenv (variable, previous->c_str(), 1);
        else
            unsetenv (variable);

        folder.deleteRecursively();
    }

    const juce::File& getFolder() const noexcept { return folder; }

private:
    static constexpr auto variable = "TRUEFORM_EQ_DATA_ROOT";
    // Test processes run side by side: the folder is made atomically with a unique name, so two of
    // them can never pick the same one (a "does it exist yet?" check races between processes).
    static juce::File makeUniqueFolder()
    {
        auto path = juce::File::getSpecialLocation (juce::File::tempDirectory)
                        .getChildFile ("trueform-data-root-XXXXXX")
                        .getFullPathName()
                        .toStdString();
        if (mkdtemp (path.data()) == nullptr)
            return {};
        return juce::File (path);
    }

    juce::File folder = makeUniqueFolder();
    std::optional<std::string> previous;

    JUCE_DECLARE_NON_COPYABLE (ScopedDataRoot)
};
