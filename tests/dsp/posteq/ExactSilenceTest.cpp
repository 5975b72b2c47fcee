// Exact silence is all bits clear: negative zeros, the smallest denormals and non-finite values
// are sound, wherever in the run they sit.

#include "dsp/posteq/ExactSilence.h"

#include <gtest/gtest.h>

#include <limits>
#include <vector>

TEST (ExactSilence, OnlyPositiveZerosAreSilence)
{
    struct Case
    {
        const char* name;
        double value; // written at one position of a run of +0
        bool silent;
    };
    const Case cases[] = {
        { "+0", 0.0, true },
        { "-0", -0.0, false },
        { "the smallest float denormal", (double) std::numeric_limits<float>::denorm_min(), false },
        { "a NaN", std::numeric_limits<double>::quiet_NaN(), false },
        { "an infinity", -std::numeric_limits<double>::infinity(), false },
        { "a tiny value", 1.0e-30, false },
    };
    // Lengths below, at and past the 64-byte stride, positions at both ends and in the middle,
    // runs that start off the alignment of their buffer.
    for (const auto& c : cases)
        for (const int length : { 1, 7, 16, 17, 100, 512 })
            for (const int offset : { 0, 1, 3 })
                for (const int at : { 0, length / 2, length - 1 })
                {
                    SCOPED_TRACE (testing::Message() << c.name << ", length " << length << ", at " << at << ", offset " << offset);
                    std::vector<float> floats ((size_t) (length + offset), 0.0f);
                    std::vector<double> doubles ((size_t) (length + offset), 0.0);
                    floats[(size_t) (offset + at)] = (float) c.value;
                    doubles[(size_t) (offset + at)] = c.value;
                    EXPECT_EQ (ExactSilence::isSilent (floats.data() + offset, length), c.silent);
                    EXPECT_EQ (ExactSilence::isSilent (doubles.data() + offset, length), c.silent);
                }

    EXPECT_TRUE (ExactSilence::isSilent (static_cast<const float*> (nullptr), 0)) << "an empty run is silent";
}
