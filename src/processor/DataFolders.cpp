/*
 * Works out the data folders and the options for the settings file. Paths start from one root that
 * is looked up again on each call, so nothing is cached, and only some of the functions create
 * what they name.
 */
#include "processor/DataFolders.h"

#include <cstdlib>

namespace
{
constexpr auto dataRootVariable = "TRUEFORM_EQ_DATA_ROOT";
constexpr auto makerFolderName = "Velmora";
constexpr int settingsSaveDelayMs = 3000;

juce::String environmentValue (const char* name)
{
    // An unset variable becomes an empty string, which callers treat as no override. The text is
    // copied at once because later environment calls may change getenv's buffer.
    const auto* value = std::getenv (name);
    return value != nullptr ? juce::String::fromUTF8 (value) : juce::String();
}

// A relative override is resolved against the working directory: "data" in /tmp/a gives
// /tmp/a/data, so the tree moves if the process changes directory.
juce::File commonApplicationDataFolder()
{
    // Tests, CI and portable set-ups point the whole tree somewhere else.
    if (const auto root = environmentValue (dataRootVariable); root.isNotEmpty())
        return juce::File::isAbsolutePath (root) ? juce::File (root)
                                                 : juce::File::getCurrentWorkingDirectory().getChildFile (root);

#if JUCE_LINUX || JUCE_BSD
    // JUCE's common application-data folder is /opt here, which a user cannot write; the XDG
    // data folder is the per-user equivalent. A relative XDG_DATA_HOME is invalid and ignored.
    if (const auto xdg = environmentValue ("XDG_DATA_HOME"); juce::File::isAbsolutePath (xdg))
        return juce::File (xdg);

    return juce::File::getSpecialLocation (juce::File::userHomeDirectory).getChildFile (".local/share");
#else
    return juce::File::getSpecialLocation (juce::File::commonApplicationDataDirectory);
#endif
}

void createFolderIfMissing (const juce::File& folder)
{
    // Failures surface later, when the caller's own file operation fails.
    if (!folder.isDirectory())
        folder.createDirectory();
}
} // namespace

juce::File getSharedDataFolder()
{
    return commonApplicationDataFolder().getChildFile (makerFolderName);
}

juce::File getProductDataFolder()
{
    return getSharedDataFolder().getChildFile ("product").getChildFile ("TRUEFORM_EQ");
}

void ensureProductDataFolder()
{
    const auto maker = getSharedDataFolder();
    const auto product = maker.getChildFile ("product");
    createFolderIfMissing (maker);
    createFolderIfMissing (product);
    createFolderIfMissing (product.getChildFile ("TRUEFORM_EQ"));
}

juce::File getProductStateFolder()
{
    ensureProductDataFolder();
    const auto state = getProductDataFolder().getChildFile ("state");
    createFolderIfMissing (state);
    return state;
}

juce::File getSharedPresetFolder()
{
    return getSharedDataFolder().getChildFile ("shared").getChildFile ("preset").getChildFile ("Limiter");
}

juce::File getGraphLayoutSettingsFile()
{
    const auto state = getProductDataFolder().getChildFile ("state");
    // Asking for the last folder is enough, since JUCE's createDirectory makes missing parents
    // itself.
    createFolderIfMissing (state);
    return state.getChildFile ("graph_layout.settings");
}

juce::PropertiesFile::Options getSettingsFileOptions()
{
    return getSettingsFileOptionsFor (getGraphLayoutSettingsFile());
}

juce::PropertiesFile::Options getSettingsFileOptionsFor (const juce::File& settingsFile)
{
    juce::PropertiesFile::Options options;
    // A PropertiesFile opened from the options alone would take its file name from this, not from
    // settingsFile, so callers need to pass the file as well.
    options.applicationName = "OVELLimiterBeta";
    options.filenameSuffix = ".settings";
    options.folderName = settingsFile.getParentDirectory().getFullPathName();
    options.commonToAllUsers = false;
    options.ignoreCaseOfKeyNames = false;
    options.doNotSave = false;
    // Changes within 3 seconds are gathered into one write; a crash in that time loses them.
    options.millisecondsBeforeSaving = settingsSaveDelayMs;
    options.storageFormat = juce::PropertiesFile::storeAsXML;
    // With null, the PropertiesFile takes no lock between processes when it loads or saves.
    options.processLock = nullptr;
    return options;
}
