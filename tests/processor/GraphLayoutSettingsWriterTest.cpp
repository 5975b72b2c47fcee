// The process's writer of the shared layout settings: changes made while another writer holds the
// file return at once, are read back by this process at once, and land on disk in the order they
// were made; deleting the writer (as the framework does at shutdown) still writes what waits.

#include "processor/AdvisoryFileLock.h"
#include "processor/DataFolders.h"
#include "processor/GraphLayoutSettings.h"
#include "processor/GraphLayoutSettingsWriter.h"
#include "support/PatientLayoutWriter.h"
#include "support/ScopedDataRoot.h"

#include <gtest/gtest.h>

namespace
{
/** The settings file as it stands on disk, without this process's waiting changes. */
std::unique_ptr<juce::PropertiesFile> settingsOnDisk()
{
    auto options = getSettingsFileOptions();
    options.doNotSave = true;
    return std::make_unique<juce::PropertiesFile> (getGraphLayoutSettingsFile(), options);
}

/** Holds the settings file's lock, as another instance in the middle of its save does. */
struct OtherWriter
{
    PatientLayoutWriter patient;
    AdvisoryFileLock lock{ GraphLayoutSettingsWriter::lockFileFor (getGraphLayoutSettingsFile()), "graph-layout-settings", 0 };
};
} // namespace

TEST (GraphLayoutSettingsWriter, ChangesWaitingForTheFileLandInTheOrderTheyWereMade)
{
    const ScopedDataRoot dataRoot;
    using namespace GraphLayoutSettings;
    {
        const OtherWriter other;
        ASSERT_TRUE (other.lock.isHeld());

        setValue (fullLayoutKey, "A");
        setValue (splitLayoutKey, "S");
        setValue (fullLayoutKey, "B");
        removeStoredLayouts();
        setValue (fullLayoutKey, "C");
        setNewInstancesUseDefaultLayout (true);
        setNewInstancesUseDefaultLayout (false);
        setNewInstancesUseDefaultLayout (true);

        EXPECT_FALSE (getGraphLayoutSettingsFile().existsAsFile()) << "nothing written while another holds the file";
        EXPECT_TRUE (hasPendingWrites());
        const auto read = open();
        EXPECT_EQ (read->getValue (fullLayoutKey), "C") << "read back at once, last change winning";
        EXPECT_FALSE (read->containsKey (splitLayoutKey));
        EXPECT_TRUE (newInstancesUseDefaultLayout());
    }

    ASSERT_TRUE (waitForPendingWrites (60000));
    const auto disk = settingsOnDisk();
    EXPECT_EQ (disk->getValue (fullLayoutKey), "C");
    EXPECT_FALSE (disk->containsKey (splitLayoutKey));
    EXPECT_EQ (disk->getIntValue (newInstanceLayoutKey, -1), 1);
}

TEST (GraphLayoutSettingsWriter, ShuttingDownWritesWhatWaitsEvenWhileAnotherHoldsTheFile)
{
    const ScopedDataRoot dataRoot;
    {
        const OtherWriter other;
        ASSERT_TRUE (other.lock.isHeld());
        GraphLayoutSettings::setValue (GraphLayoutSettings::fullLayoutKey, "kept");

        // The framework deletes the writer at shutdown; the holder here never lets go meanwhile.
        GraphLayoutSettingsWriter::deleteInstance();
        EXPECT_EQ (GraphLayoutSettingsWriter::getInstanceWithoutCreating(), nullptr);
    }
    EXPECT_EQ (settingsOnDisk()->getValue (GraphLayoutSettings::fullLayoutKey), "kept");

    // A later change makes a new writer.
    GraphLayoutSettings::setValue (GraphLayoutSettings::fullLayoutKey, "again");
    ASSERT_TRUE (GraphLayoutSettings::waitForPendingWrites (60000));
    EXPECT_EQ (settingsOnDisk()->getValue (GraphLayoutSettings::fullLayoutKey), "again");
}
