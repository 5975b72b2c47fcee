// libFuzzer target: arbitrary bytes as a plug-in state blob, against one long-lived processor.
// Each input starts from the same baseline state; a broken rule of StateBlobChecks aborts, and
// the sanitizers catch memory faults, leaks and undefined behaviour on the way.

#include "StateBlobChecks.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <cstdio>
#include <cstdlib>

namespace
{
struct FuzzContext
{
    FuzzContext()
    {
        dataRoot.getFile().createDirectory();
        setenv ("TRUEFORM_EQ_DATA_ROOT", dataRoot.getFile().getFullPathName().toRawUTF8(), 1);
        processor = std::make_unique<OVELLimiterAudioProcessor>();
        baseline = StateBlobChecks::save (*processor);
    }

    juce::ScopedJuceInitialiser_GUI juceInitialiser;
    juce::TemporaryFile dataRoot{ "trueform-fuzz-data" };
    std::unique_ptr<OVELLimiterAudioProcessor> processor;
    juce::MemoryBlock baseline;
    int inputsSinceDrain = 0;
};

// Each load posts a migration run; draining now and then keeps the queue from growing.
constexpr int inputsBetweenDrains = 64;
constexpr int drainMilliseconds = 5;

FuzzContext* context = nullptr;
} // namespace

extern "C" int LLVMFuzzerInitialize (int*, char***)
{
    context = new FuzzContext(); // lives until the process exits
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput (const uint8_t* data, size_t size)
{
    if (size > (size_t) std::numeric_limits<int>::max())
        return 0;

    const juce::MemoryBlock blob (data, size);
    if (const auto broken = StateBlobChecks::checkBlob (*context->processor, context->baseline, blob); broken.isNotEmpty())
    {
        std::fprintf (stderr, "state blob rule broken: %s\n", broken.toRawUTF8());
        std::abort();
    }

    if (++context->inputsSinceDrain >= inputsBetweenDrains)
    {
        context->inputsSinceDrain = 0;
        juce::MessageManager::getInstance()->runDispatchLoopUntil (drainMilliseconds);
    }
    return 0;
}
