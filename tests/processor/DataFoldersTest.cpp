/*
 * Checks where the data, preset, state and settings paths point, and which calls create folders on
 * disk. A ScopedDataRoot supplies the base folder in each test, and one test overrides environment
 * variables to reach the fallback locations. The last test saves a settings file and reads it back
 * through a second PropertiesFile.
 */
#include <gtest/gtest.h>

#include "processor/DataFolders.h"
#include "support/ScopedDataRoot.h"

namespace
{
class EnvironmentOverride
{
public:
    // The name is kept as a pointer, not copied, so it must outlive the object; the tests pass
    // string literals. A null value unsets the variable.
    EnvironmentOverride (const char* name, const char* value)
        : variable (name)
    {
        // Copied into a string because the buffer getenv returns may change once setenv or
        // unsetenv runs.
        if (const auto* old = std::getenv (name))
            previous = old;

        if (value != nullptr)
            setenv (name, value, 1);
        else
            unsetenv (name);
    }

    ~EnvironmentOverride()
    {
        // An empty optional means the variable did not exist before, which differs from existing
        // with an empty value, so it is removed again.
        if (previous.has_value())
            setenv (variable, previous->c_str(), 1);
        else
            unsetenv (variable);
    }

private:
    const char* variable;
    std::optional<std::string> previous;
};
} // namespace

TEST (DataFolders, TreeBelowTheDataRoot)
{
    ScopedDataRoot root;
    const auto maker = root.getFolder().getChildFile ("Velmora");

    EXPECT_EQ (getSharedDataFolder(), maker);
    EXPECT_EQ (getProductDataFolder(), maker.getChildFile ("product/TRUEFORM_EQ"));
    EXPECT_EQ (getSharedPresetFolder(), maker.getChildFile ("shared/preset/Limiter"));
    EXPECT_EQ (getGraphLayoutSettingsFile(), maker.getChildFile ("product/TRUEFORM_EQ/state/graph_layout.settings"));
}

TEST (DataFolders, PathBuildersCreateNothingStateFolderCreatesItsChain)
{
    ScopedDataRoot root;
    const auto maker = root.getFolder().getChildFile ("Velmora");

    // Only side effects matter here: if one of these calls created its folder, maker would exist
    // below.
    getSharedDataFolder();
    getProductDataFolder();
    getSharedPresetFolder();
    EXPECT_FALSE (maker.exists());

    const auto state = getProductStateFolder();
    EXPECT_TRUE (state.isDirectory());
    EXPECT_EQ (state, maker.getChildFile ("product/TRUEFORM_EQ/state"));
    EXPECT_FALSE (maker.getChildFile ("shared").exists());
}

TEST (DataFolders, GraphLayoutFileCreatesItsFolderButNotTheFile)
{
    ScopedDataRoot root;
    const auto file = getGraphLayoutSettingsFile();
    EXPECT_TRUE (file.getParentDirectory().isDirectory());
    EXPECT_FALSE (file.exists());
}

TEST (DataFolders, BaseFallsBackToXdgDataHomeThenLocalShare)
{
    ScopedDataRoot scratch;
    const EnvironmentOverride noRoot ("TRUEFORM_EQ_DATA_ROOT", nullptr);
    const auto xdg = scratch.getFolder().getChildFile ("xdg");
    const auto home = scratch.getFolder().getChildFile ("home");

    {
        // getFullPathName() returns a temporary, but its characters are needed only during the
        // constructor, as setenv copies them.
        const EnvironmentOverride xdgHome ("XDG_DATA_HOME", xdg.getFullPathName().toRawUTF8());
        EXPECT_EQ (getSharedDataFolder(), xdg.getChildFile ("Velmora"));
    }
    {
        // A relative XDG_DATA_HOME is invalid and ignored.
        const EnvironmentOverride xdgHome ("XDG_DATA_HOME", "relative/data");
        const EnvironmentOverride homeDir ("HOME", home.getFullPathName().toRawUTF8());
        EXPECT_EQ (getSharedDataFolder(), home.getChildFile (".local/share/Velmora"));
    }
}

TEST (DataFolders, SettingsSavedByOneInstanceAreReadByAnother)
{
    ScopedDataRoot root;
    const auto options = getSettingsFileOptions();
    EXPECT_EQ (options.applicationName, "OVELLimiterBeta");
    EXPECT_EQ (options.filenameSuffix, ".settings");
    EXPECT_EQ (options.millisecondsBeforeSaving, 3000);
    EXPECT_EQ (options.storageFormat, juce::PropertiesFile::storeAsXML);
    EXPECT_EQ (juce::File (options.folderName), getGraphLayoutSettingsFile().getParentDirectory());

    {
        juce::PropertiesFile writer (getGraphLayoutSettingsFile(), options);
        writer.setValue ("new_instance_layout", 1);
        // Writes at once instead of after the 3000 ms delay, so the file is on disk before the
        // reader opens it.
        ASSERT_TRUE (writer.saveIfNeeded());
    }

    juce::PropertiesFile reader (getGraphLayoutSettingsFile(), getSettingsFileOptions());
    EXPECT_EQ (reader.getIntValue ("new_instance_layout"), 1);
    EXPECT_TRUE (juce::XmlDocument::parse (getGraphLayoutSettingsFile()) != nullptr);
}
