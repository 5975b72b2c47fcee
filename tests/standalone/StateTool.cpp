// Test helper: reads or changes one parameter in a saved processor state file, through the real
// processor, so a script can check that a state change survives a restart of the program without
// knowing the state format.
//
//   trueform_state_tool set <state file> <parameter id> <value>   (the file may be missing)
//   trueform_state_tool get <state file> <parameter id>           (prints the value)

#include "processor/OVELLimiterAudioProcessor.h"

#include <cstdio>
#include <cstring>

int main (int argc, char** argv)
{
    const bool isSet = argc == 5 && std::strcmp (argv[1], "set") == 0;
    const bool isGet = argc == 4 && std::strcmp (argv[1], "get") == 0;
    if (!isSet && !isGet)
    {
        std::fprintf (stderr, "usage: %s set <state file> <parameter id> <value> | get <state file> <parameter id>\n", argv[0]);
        return 2;
    }

    const juce::ScopedJuceInitialiser_GUI juceInitialiser;
    const juce::File file (juce::File::getCurrentWorkingDirectory().getChildFile (argv[2]));
    // On the heap: the processor holds its analysis rings inline and is tens of megabytes.
    const auto owner = std::make_unique<OVELLimiterAudioProcessor>();
    auto& processor = *owner;

    juce::MemoryBlock data;
    if (file.loadFileAsData (data) && data.getSize() > 0)
        processor.setStateInformation (data.getData(), (int) data.getSize());
    else if (isGet)
    {
        std::fprintf (stderr, "cannot read %s\n", argv[2]);
        return 1;
    }

    auto* parameter = processor.apvts.getParameter (argv[3]);
    if (parameter == nullptr)
    {
        std::fprintf (stderr, "no parameter %s\n", argv[3]);
        return 1;
    }

    if (isGet)
    {
        std::printf ("%g\n", (double) parameter->convertFrom0to1 (parameter->getValue()));
        return 0;
    }

    parameter->setValueNotifyingHost (parameter->convertTo0to1 ((float) std::atof (argv[4])));
    juce::MemoryBlock state;
    processor.getStateInformation (state);
    return state.getSize() > 0 && file.replaceWithData (state.getData(), state.getSize()) ? 0 : 1;
}
