#pragma once

// Stand-ins for the manual window's tests: a browser that records what it is asked to show and
// run instead of starting a web view, the factory swap that puts it in every new dialog, and the
// user's temporary folder pointed at a fresh folder (XDG_RUNTIME_DIR) for the test's lifetime.

#include "ui/drawers/ManualBrowser.h"

#include <juce_core/juce_core.h>

#include <cstdlib>
#include <optional>
#include <stdlib.h>
#include <string>

class RecordingManualBrowser final : public ManualBrowser
{
public:
    void goToURL (const juce::String& url) override { addresses.add (url); }

    void evaluateJavascript (const juce::String& script, EvaluationCallback) override { scripts.add (script); }

    juce::StringArray addresses;
    juce::StringArray scripts;
};

/** Every dialog made meanwhile gets a RecordingManualBrowser. */
class ScopedRecordingBrowsers
{
public:
    ScopedRecordingBrowsers()
        : previous (ManualBrowser::setFactory ([]
                                               { return std::make_unique<RecordingManualBrowser>(); }))
    {
    }

    ~ScopedRecordingBrowsers() { ManualBrowser::setFactory (previous); }

private:
    ManualBrowser::Factory previous;
};

/** Saves an environment variable and puts it back afterwards. */
class ScopedManualEnvironmentVariable
{
public:
    explicit ScopedManualEnvironmentVariable (const char* nameIn)
        : name (nameIn)
    {
        if (const auto* old = std::getenv (name))
            previous = old;
    }

    ~ScopedManualEnvironmentVariable()
    {
        if (previous.has_value())
            setenv (name, previous->c_str(), 1);
        else
            unsetenv (name);
    }

    void set (const juce::String& value) { setenv (name, value.toRawUTF8(), 1); }
    void unset() { unsetenv (name); }

private:
    const char* name;
    std::optional<std::string> previous;
};

/** XDG_RUNTIME_DIR names a fresh folder of the test (optionally with a given name inside a
    fresh parent), XDG_CACHE_HOME another; both are deleted afterwards. */
class ScopedManualTempFolders
{
public:
    explicit ScopedManualTempFolders (const juce::String& runtimeName = "runtime")
    {
        runtime = base.getChildFile (runtimeName);
        runtime.createDirectory();
        cache = base.getChildFile ("cache");
        runtimeVariable.set (runtime.getFullPathName());
        cacheVariable.set (cache.getFullPathName());
    }

    ~ScopedManualTempFolders() { base.deleteRecursively(); }

    /** Leaves no folder that can be made: the runtime variable unset and the cache one naming a
        path below a plain file. */
    void makeUnwritable()
    {
        runtimeVariable.unset();
        const auto blocker = base.getChildFile ("not-a-folder");
        blocker.replaceWithText ("x");
        cacheVariable.set (blocker.getChildFile ("cache").getFullPathName());
    }

    const juce::File& getRuntimeFolder() const noexcept { return runtime; }
    const juce::File& getCacheFolder() const noexcept { return cache; }
    const juce::File& getBase() const noexcept { return base; }

private:
    ScopedManualEnvironmentVariable runtimeVariable{ "XDG_RUNTIME_DIR" };
    ScopedManualEnvironmentVariable cacheVariable{ "XDG_CACHE_HOME" };
    // Made atomically with a unique name: test processes run side by side.
    static juce::File makeManualTestFolder()
    {
        auto path = juce::File::getSpecialLocation (juce::File::tempDirectory)
                        .getChildFile ("trueform-manual-XXXXXX")
                        .getFullPathName()
                        .toStdString();
        return mkdtemp (path.data()) != nullptr ? juce::File (path) : juce::File();
    }

    juce::File base = makeManualTestFolder();
    juce::File runtime, cache;
};
