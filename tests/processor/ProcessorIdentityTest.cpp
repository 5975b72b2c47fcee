/*
 * Checks what a host reads from a freshly constructed processor: its name, stereo channel counts,
 * absence of MIDI and a 20 ms tail.
 */
#include <gtest/gtest.h>

#include "processor/OVELLimiterAudioProcessor.h"

TEST (ProcessorIdentity, StereoInStereoOutNoMidi)
{
    OVELLimiterAudioProcessor processor;
    EXPECT_EQ (processor.getName(), "Velmora Trueform EQ");
    EXPECT_EQ (processor.getTotalNumInputChannels(), 2);
    EXPECT_EQ (processor.getTotalNumOutputChannels(), 2);
    EXPECT_FALSE (processor.acceptsMidi());
    EXPECT_FALSE (processor.producesMidi());
    EXPECT_DOUBLE_EQ (processor.getTailLengthSeconds(), 0.02);
}
