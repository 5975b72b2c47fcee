// Test entry point: JUCE's GUI side is initialised once per process (a message manager exists,
// though no loop runs unless a test pumps it), and the product's data root points at a fresh
// temporary folder so no test touches the user's own files.

#include <gtest/gtest.h>
#include <juce_events/juce_events.h>
#include <juce_gui_basics/juce_gui_basics.h>

#include <cstdlib>

int main (int argc, char** argv)
{
    // The framework keeps its record of the current thread in a static made by the first thread
    // that asks. Asked here, before any thread starts, it is the main thread's, and it outlives
    // every singleton made on first use: among them timers, whose shared thread is stopped, and
    // waited for, only when the last timer is destroyed at exit. Made by that thread instead, it
    // could be torn down while the thread is still finishing.
    juce::Thread::getCurrentThread();

    ::testing::InitGoogleTest (&argc, argv);

    std::unique_ptr<juce::TemporaryFile> dataRoot;
    if (std::getenv ("TRUEFORM_EQ_DATA_ROOT") == nullptr)
    {
        dataRoot = std::make_unique<juce::TemporaryFile> ("trueform-test-data");
        dataRoot->getFile().createDirectory();
        setenv ("TRUEFORM_EQ_DATA_ROOT", dataRoot->getFile().getFullPathName().toRawUTF8(), 1);
    }

    int result = 0;
    {
        juce::ScopedJuceInitialiser_GUI juceInitialiser;
        result = RUN_ALL_TESTS();
    }

    if (dataRoot != nullptr)
        dataRoot->getFile().deleteRecursively();

    return result;
}
