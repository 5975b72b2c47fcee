// Replays the state-blob fuzz target's saved corpus through the same checks, so every build runs
// it, with or without the fuzzing toolchain.

#include <gtest/gtest.h>

#include "fuzz/StateBlobChecks.h"

TEST (StateBlobCorpus, EverySavedInputKeepsTheStateRules)
{
    const auto corpus = juce::File (TRUEFORM_TEST_FIXTURES).getSiblingFile ("fuzz").getChildFile ("corpus/StateBlobFuzzer");
    const auto files = corpus.findChildFiles (juce::File::findFiles, false);
    ASSERT_GE (files.size(), 5) << corpus.getFullPathName();

    auto processor = std::make_unique<OVELLimiterAudioProcessor>();
    const auto baseline = StateBlobChecks::save (*processor);

    int accepted = 0;
    for (const auto& file : files)
    {
        juce::MemoryBlock blob;
        ASSERT_TRUE (file.loadFileAsData (blob)) << file.getFileName();
        EXPECT_EQ (StateBlobChecks::checkBlob (*processor, baseline, blob), juce::String()) << file.getFileName();
        accepted += StateBlobChecks::isAccepted (*processor, blob) ? 1 : 0;
    }

    // The corpus holds both kinds, or it would exercise only half of the rules.
    EXPECT_GT (accepted, 0);
    EXPECT_LT (accepted, files.size());
    juce::MessageManager::getInstance()->runDispatchLoopUntil (10);
}
