// Replays the curve-file fuzz target's saved corpus through the same checks, so every build runs
// it, with or without the fuzzing toolchain.

#include <gtest/gtest.h>

#include "fuzz/CurveFileChecks.h"

TEST (CurveFileCorpus, EverySavedInputKeepsTheImportRules)
{
    const auto corpus = juce::File (TRUEFORM_TEST_FIXTURES).getSiblingFile ("fuzz").getChildFile ("corpus/CurveFileFuzzer");
    const auto files = corpus.findChildFiles (juce::File::findFiles, false);
    ASSERT_GE (files.size(), 10) << corpus.getFullPathName();

    int accepted = 0;
    for (const auto& file : files)
    {
        juce::MemoryBlock bytes;
        ASSERT_TRUE (file.loadFileAsData (bytes)) << file.getFileName();
        EXPECT_EQ (CurveFileChecks::checkBytes (bytes.getData(), bytes.getSize()), juce::String()) << file.getFileName();
        CurveFileParsers::CurvePoints points;
        accepted += CurveFileParsers::readCurveBytes (bytes.getData(), bytes.getSize(), false, points) ? 1 : 0;
    }

    // The corpus holds both kinds, or it would exercise only half of the rules.
    EXPECT_GT (accepted, 0);
    EXPECT_LT (accepted, files.size());
}
