// Test helper: stores one graph layout mode into the shared layout settings again and again, as a
// second instance in another process would, and checks before each store that the previous store
// is still there (another process's save must not have dropped it).
//
//   trueform_layout_writer <full|split> <count> <ready file>
//
// Uses the data root of TRUEFORM_EQ_DATA_ROOT; creates the ready file just before it starts.
// Exit status 0 when no store was lost.

#include "processor/SharedLayoutStores.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

int main (int argc, char** argv)
{
    if (argc != 4 || (std::strcmp (argv[1], "full") != 0 && std::strcmp (argv[1], "split") != 0))
    {
        std::fprintf (stderr, "usage: %s <full|split> <count> <ready file>\n", argv[0]);
        return 2;
    }

    const juce::ScopedJuceInitialiser_GUI juceInitialiser;
    const auto mode = std::strcmp (argv[1], "split") == 0 ? GraphLayoutMode::split : GraphLayoutMode::full;
    const auto count = std::atoi (argv[2]);
    if (!juce::File (argv[3]).create())
        return 2;

    const auto lost = SharedLayoutStores::storeRepeatedly (mode, count);
    std::printf ("%d lost\n", lost);
    return lost == 0 ? 0 : 1;
}
