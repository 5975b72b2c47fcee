// Test helper, a second process for the tests of the shared layout settings. Two modes:
//
//   trueform_layout_writer <full|split> <count> <ready file>
//       stores one graph layout mode into the shared layout settings again and again, as a second
//       instance would, and checks before each store that the previous store is still there
//       (another process's save must not have dropped it). Exit status 0 when no store was lost.
//
//   trueform_layout_writer hold <ready file> <release file>
//       holds the settings file's lock, as another instance in the middle of its save does, until
//       the release file exists. Exit status 0 once released.
//
// Uses the data root of TRUEFORM_EQ_DATA_ROOT; creates the ready file once it is under way.

#include "processor/AdvisoryFileLock.h"
#include "processor/DataFolders.h"
#include "processor/GraphLayoutSettingsWriter.h"
#include "processor/SharedLayoutStores.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace
{
// The longest a helper waits for the test that started it: a test that never releases fails
// anyway, and the helper must not outlive it.
constexpr int helperLimitMs = 300000;

int holdTheLock (const juce::File& ready, const juce::File& release)
{
    const AdvisoryFileLock held (GraphLayoutSettingsWriter::lockFileFor (getGraphLayoutSettingsFile()), "graph-layout-settings", helperLimitMs);
    if (!held.isHeld() || !ready.create())
        return 2;

    const auto end = juce::Time::getMillisecondCounter() + (juce::uint32) helperLimitMs;
    while (!release.exists())
    {
        if (juce::Time::getMillisecondCounter() > end)
            return 1;
        juce::Thread::sleep (5);
    }
    return 0;
}
} // namespace

int main (int argc, char** argv)
{
    const juce::ScopedJuceInitialiser_GUI juceInitialiser;

    if (argc == 4 && std::strcmp (argv[1], "hold") == 0)
        return holdTheLock (juce::File (argv[2]), juce::File (argv[3]));

    if (argc != 4 || (std::strcmp (argv[1], "full") != 0 && std::strcmp (argv[1], "split") != 0))
    {
        std::fprintf (stderr, "usage: %s <full|split> <count> <ready file>\n       %s hold <ready file> <release file>\n", argv[0], argv[0]);
        return 2;
    }

    const auto mode = std::strcmp (argv[1], "split") == 0 ? GraphLayoutMode::split : GraphLayoutMode::full;
    const auto count = std::atoi (argv[2]);
    if (!juce::File (argv[3]).create())
        return 2;

    const auto lost = SharedLayoutStores::storeRepeatedly (mode, count);
    std::printf ("%d lost\n", lost);
    return lost == 0 ? 0 : 1;
}
