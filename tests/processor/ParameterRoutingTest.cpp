/*
 * Checks how ParameterUpdateManager turns an id and a float into a typed field of its working
 * block, and how the processor fills that block from its parameters. The field macro is expanded
 * several times here, so the helpers can list, read and fill the fields by id and a new field
 * joins the tests by itself. The tests on a bare router feed it directly; those on a processor
 * change real parameters and read a copy of the block through getParameterSnapshot.
 */
#include <gtest/gtest.h>

#include "processor/ParameterLayoutFixture.h"
#include "processor/ProcessorTestSupport.h"

#include <cmath>
#include <vector>

namespace
{
// One entry of the field macro. The id is also the field's name in ParameterSnapshot, and group is
// the number of the update method that has to claim it.
struct FieldInfo
{
    juce::String id;
    int group;
};

const std::vector<FieldInfo>& fields()
{
    static const std::vector<FieldInfo> all{
#define TRUEFORM_TEST_FIELD(id, type, rule, initial, group) { #id, group },
        TRUEFORM_PARAMETER_SNAPSHOT_FIELDS (TRUEFORM_TEST_FIELD)
#undef TRUEFORM_TEST_FIELD
    };
    return all;
}

// Expands to one if statement a field, each comparing the id with the field's name. Values come
// back as doubles, bools as 0 or 1. An unknown id records a failure and returns NaN, which equals
// nothing, so the caller's comparison fails too.
double fieldValue (const ParameterSnapshot& block, const juce::String& id)
{
#define TRUEFORM_TEST_READ(name, type, rule, initial, group) \
    if (id == #name)                                         \
        return (double) block.name.load();
    TRUEFORM_PARAMETER_SNAPSHOT_FIELDS (TRUEFORM_TEST_READ)
#undef TRUEFORM_TEST_READ
    ADD_FAILURE() << "no field " << id;
    return std::nan ("");
}

/** Gives every field a value unlike its initial one: 1, 2, 3 ... in record order (bools flipped). */
void fillWithDistinctValues (ParameterSnapshot& block)
{
    // Advances for bools as well, so a number in fifth place gets 5 + 1000 = 1005.
    int n = 0;
// A bool is flipped because any number cast to it here would give true, which may be its initial
// value already.
#define TRUEFORM_TEST_FILL(name, type, rule, initial, group) \
    ++n;                                                     \
    if constexpr (std::is_same_v<type, bool>)                \
        block.name = !block.name.load();                     \
    else                                                     \
        block.name = (type) (n + 1000);
    TRUEFORM_PARAMETER_SNAPSHOT_FIELDS (TRUEFORM_TEST_FILL)
#undef TRUEFORM_TEST_FILL
}

// Reports each field that differs and carries on, so one run shows them all. Ids in except are
// left for the caller to check.
void expectSameFields (const ParameterSnapshot& a, const ParameterSnapshot& b, const juce::StringArray& except = {})
{
    for (const auto& field : fields())
        if (!except.contains (field.id))
            EXPECT_EQ (fieldValue (a, field.id), fieldValue (b, field.id)) << field.id;
}

const juce::StringArray initiallyRouted{ "outputBlockSize", "outputOverlap", "softSafetyAlgorithm", "softSafetyPeakSmootherMVP2", "softSafetyRmsSmootherMVP2", "softSafetyLimiterReleaseMVP2", "softSafetyReferenceMode", "softSafetyDeadband", "softSafetyHoldMs", "softSafetyLookaheadMs", "softSafetyCrestBias", "softSafetyExploitAmount", "factory_drive_mode", "htProfile0DriveDb", "htProfile1DriveDb", "thresholdLimiter2Slot1", "standardThresholdL2S1", "enhancedThresholdL2S1" };
} // namespace

TEST (ParameterRouting, ConversionRulesOnBoundaryValues)
{
    struct Case
    {
        const char* id;
        float offered;
        double stored;
    };

    // The fraction is dropped, not rounded: 63.9 is stored as 63, and 30.7 as 30 though that field
    // stays a float. The two bool rules part only at 0.5 itself, which turns bypass off and
    // adaptPeakGateMode on.
    const Case cases[] = {
        { "input", 3.257f, (double) 3.257f }, // unchanged
        { "inputBlockSize", 63.9f, 63.0 },    // truncated toward zero
        { "outputOverlap", -0.9f, 0.0 },
        { "typeLimiter1Slot1", 2.999f, 2.0 },
        { "ovelMaxFilterBufferLength", 30.7f, 30.0 }, // whole float
        { "bypass", 0.5f, 0.0 },                      // above 0.5
        { "bypass", 0.5001f, 1.0 },
        { "bypass", 1.0f, 1.0 },
        { "adaptPeakGateMode", 0.5f, 1.0 }, // at least 0.5
        { "adaptPeakGateMode", 0.4999f, 0.0 },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (std::string (c.id) + " <- " + std::to_string (c.offered));
        // A new router for each row, as some ids occur more than once and an earlier row's value
        // could pass for this one's.
        ParameterUpdateManager router;
        router.dispatchParameterUpdate (c.id, c.offered);
        EXPECT_EQ (fieldValue (router.workingBlock, c.id), c.stored);
    }
}

TEST (ParameterRouting, EveryFieldIsClaimedByExactlyItsOwnGroup)
{
    ASSERT_EQ ((int) fields().size(), ParameterSnapshot::fieldCount);

    for (const auto& field : fields())
    {
        ParameterUpdateManager router;
        // All four are asked, with no stop at the first yes, so an id claimed twice shows up as
        // well as one claimed by nobody.
        const bool claimed[] = { router.updateParametersGroup0 (field.id, 1.0f),
                                 router.updateParametersGroup1 (field.id, 1.0f),
                                 router.updateParametersGroup2 (field.id, 1.0f),
                                 router.updateParametersGroup3 (field.id, 1.0f) };
        for (int group = 0; group < 4; ++group)
            EXPECT_EQ (claimed[group], group == field.group) << field.id << " group " << group;
    }

    // The loop above takes its expected groups from the field macro. These are written out by
    // hand, so a group changed there is noticed for these ids.
    const std::pair<const char*, int> spotChecks[] = { { "input", 0 }, { "loudnessMeterEnabled", 0 }, { "inputLevelingEnabled", 1 }, { "bypass", 2 }, { "nav4_button", 2 }, { "useMathFunctions", 3 }, { "enhancedPoint5Reduction", 3 } };
    for (const auto& [id, group] : spotChecks)
    {
        const auto found = std::find_if (fields().begin(), fields().end(), [&] (auto& f)
                                         { return f.id == id; });
        ASSERT_NE (found, fields().end()) << id;
        EXPECT_EQ (found->group, group) << id;
    }
}

TEST (ParameterRouting, InitialValuesAreTheParameterDefaults)
{
    const auto expected = expectedParametersById();
    const ParameterUpdateManager router;

    for (const auto& field : fields())
    {
        const auto row = expected.find (field.id);
        ASSERT_NE (row, expected.end()) << field.id;
        // Goes through float because a float field does: as doubles, 0.1 and (double) 0.1f are
        // unequal, and this comparison allows no rounding.
        EXPECT_EQ (fieldValue (router.workingBlock, field.id), (double) (float) row->second.defaultValue) << field.id;
    }
}

TEST (ParameterRouting, IdsWithoutAFieldChangeNothing)
{
    const ParameterUpdateManager untouched;
    ParameterUpdateManager router;
    // "Bypass" differs from a real field only in its capital, so the lookup has to respect case.
    for (const auto* id : { "fft_size", "current_language", "polar_sample_yaw", "postdsp_gain_db", "Bypass", "" })
        router.dispatchParameterUpdate (id, 1.0f);

    expectSameFields (router.workingBlock, untouched.workingBlock);
}

TEST (ParameterRouting, CopyCarriesEveryField)
{
    ParameterSnapshot source, destination;
    // Both blocks start from the same defaults, so without this a field that copyTo left out would
    // still look copied.
    fillWithDistinctValues (source);
    source.copyTo (destination);
    expectSameFields (destination, source);
}

TEST (ParameterRouting, ConstructedProcessorHoldsDefaultsAndItsEighteenTreeValues)
{
    const auto owner = makeProcessor();
    auto& processor = *owner;
    const ParameterUpdateManager fresh;
    ParameterSnapshot block;
    processor.getParameterSnapshot (block);

    // Apart from the listed ids, building the processor must leave the block as a router holds it
    // before its first dispatch.
    expectSameFields (block, fresh.workingBlock, initiallyRouted);
    for (const auto& id : initiallyRouted)
        EXPECT_EQ (fieldValue (block, id), (double) processor.apvts.getRawParameterValue (id)->load()) << id;
}

TEST (ParameterRouting, ValuesSetOnParametersReachTheWorkingBlock)
{
    struct Case
    {
        const char* id;
        float normalised;
        double stored;
    };

    // The stored column is in the parameter's own units: 0.75 of the travel of input is 10, and
    // full travel of inputBlockSize is its upper limit, 4096.
    const Case cases[] = {
        { "bypass", 1.0f, 1.0 }, // "out"
        { "polarSampleButton", 1.0f, 1.0 },
        { "polarLevelButton", 1.0f, 1.0 },
        { "spectrumButton", 1.0f, 1.0 },
        { "accountButton", 1.0f, 1.0 },
        { "nav4_button", 1.0f, 1.0 },
        { "loudnessMeterEnabled", 1.0f, 1.0 },
        { "inputLevelingEnabled", 1.0f, 1.0 },
        { "backgroundStyle", 0.0f, 0.0 },
        { "input", 0.75f, 10.0 },
        { "inputBlockSize", 1.0f, 4096.0 },
    };

    const auto owner = makeProcessor();

    auto& processor = *owner;
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.id);
        auto* parameter = processor.apvts.getParameter (c.id);
        ASSERT_NE (parameter, nullptr);

        // The way a host's edit controller sets it: the raw value, then the listeners.
        parameter->setValue (c.normalised);
        parameter->sendValueChangedMessageToListeners (c.normalised);

        // Read straight after the listener call, with no message loop run in between, so the value
        // must be routed within that call.
        ParameterSnapshot block;
        processor.getParameterSnapshot (block);
        EXPECT_NEAR (fieldValue (block, c.id), c.stored, 1.0e-5);
    }
}

TEST (ParameterRouting, ResetToDefaultIsOneGestureThatReachesTheBlock)
{
    struct GestureCounter : juce::AudioProcessorParameter::Listener
    {
        void parameterValueChanged (int, float) override {}
        void parameterGestureChanged (int, bool starting) override { (starting ? begins : ends)++; }
        int begins = 0, ends = 0;
    };

    const auto owner = makeProcessor();

    auto& processor = *owner;
    auto* input = processor.apvts.getParameter ("input");
    // Moves the value off its default, or a reset that did nothing would go unnoticed.
    input->setValueNotifyingHost (0.9f);

    GestureCounter gestures;
    input->addListener (&gestures);
    processor.resetParameterToDefault ("input");
    // An unknown id must add no gesture: the counts below stay at one.
    processor.resetParameterToDefault ("no_such_parameter");
    // The counter is destroyed before the processor, being declared later, so it has to be
    // detached first.
    input->removeListener (&gestures);

    EXPECT_EQ (gestures.begins, 1);
    EXPECT_EQ (gestures.ends, 1);
    EXPECT_FLOAT_EQ (input->getValue(), input->getDefaultValue());
    ParameterSnapshot block;
    processor.getParameterSnapshot (block);
    EXPECT_EQ (block.input.load(), 0.0f);
}
