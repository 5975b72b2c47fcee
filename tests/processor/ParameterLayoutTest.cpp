/*
 * Compares the parameters of a newly built processor, as a host sees them, with the fixture table
 * and with a few values worked out by hand. The first test walks the processor's parameter list
 * and the table's rows in step, so order counts as much as content; the others look at flavour
 * counts, grid snapping, skew, integer limits and text conversion. Each test builds its own
 * processor or parameters, so a value set in one cannot leak into another. The helpers at the top
 * turn a parameter's concrete type into a flavour code and its value into a plain number.
 */
#include <gtest/gtest.h>

#include "processor/FlavouredParameter.h"
#include "processor/ParameterLayoutFixture.h"
#include "processor/ProcessorTestSupport.h"

#include <map>
#include <set>

namespace
{
// The main tree fills host positions 0 to 260 and the EQ tree 261 to 268, so a parameter added to
// the main tree moves this boundary as well as the total below.
constexpr size_t mainTreeSize = 261;
constexpr size_t hostParameterCount = 269; // main tree, then the EQ tree
constexpr double rangeTolerance = 1.0e-6;

// Rebuilds the table's flavour code from the live object: N when it is not automatable, then M
// when it is meta, then a letter for its concrete type. A meta bool that cannot be automated gives
// N + M + B, "NMB".
juce::String flavourCodeOf (const juce::AudioProcessorParameter& parameter)
{
    const auto prefix = juce::String (parameter.isAutomatable() ? "" : "N") + (parameter.isMetaParameter() ? "M" : "");
    if (dynamic_cast<const juce::AudioParameterFloat*> (&parameter) != nullptr)
        return prefix + "F";
    if (dynamic_cast<const juce::AudioParameterBool*> (&parameter) != nullptr)
        return prefix + "B";
    if (dynamic_cast<const juce::AudioParameterChoice*> (&parameter) != nullptr)
        return prefix + "C";
    if (dynamic_cast<const juce::AudioParameterInt*> (&parameter) != nullptr)
        return prefix + "I";
    // Not among the codes the fixture lists, so a parameter of a fifth type fails the comparison
    // instead of passing as one of the four.
    return "?";
}

/** The value the parameter holds as created, in its own units (a choice's index). */
double declaredValueOf (const juce::AudioProcessorParameter& parameter)
{
    if (auto* p = dynamic_cast<const juce::AudioParameterFloat*> (&parameter))
        return p->get();
    if (auto* p = dynamic_cast<const juce::AudioParameterBool*> (&parameter))
        return p->get() ? 1.0 : 0.0;
    if (auto* p = dynamic_cast<const juce::AudioParameterChoice*> (&parameter))
        return p->getIndex();
    if (auto* p = dynamic_cast<const juce::AudioParameterInt*> (&parameter))
        return p->get();
    return -1.0e9;
}

// Looks in the main tree only. An unknown id throws, which GoogleTest reports as a failure of the
// running test, where a null pointer would end the whole run.
juce::RangedAudioParameter& parameterOf (OVELLimiterAudioProcessor& processor, const juce::String& id)
{
    auto* parameter = processor.apvts.getParameter (id);
    if (parameter == nullptr)
        throw std::runtime_error ("no parameter " + id.toStdString());
    return *parameter;
}
} // namespace

TEST (ParameterLayout, EveryParameterMatchesTheTableInHostOrder)
{
    const auto owner = makeProcessor();
    auto& processor = *owner;
    const auto expected = loadExpectedParameters();
    // Both sizes have to be asserted before the loop, which indexes the parameter list with the
    // table's row count.
    ASSERT_EQ (expected.size(), hostParameterCount);

    const auto& parameters = processor.getParameters();
    ASSERT_EQ ((size_t) parameters.size(), hostParameterCount);

    std::set<juce::String> ids;
    for (size_t i = 0; i < expected.size(); ++i)
    {
        const auto& row = expected[i];
        SCOPED_TRACE ("#" + std::to_string (row.index) + " " + row.id.toStdString());
        auto* parameter = dynamic_cast<juce::RangedAudioParameter*> (parameters[(int) i]);
        ASSERT_NE (parameter, nullptr);

        // Comparing pointers, not only ids, shows that the tree's lookup leads to the very object
        // the host finds at this position.
        const auto* tree = i < mainTreeSize ? &processor.apvts : processor.eqTree.get();
        EXPECT_EQ (tree->getParameter (row.id), parameter);
        EXPECT_EQ (parameter->paramID, row.id);
        // insert returns false in second for an id it already holds, so an id used twice, even
        // once in each tree, fails here.
        EXPECT_TRUE (ids.insert (parameter->paramID).second);
        EXPECT_EQ (parameter->getName (1024), row.name);
        EXPECT_EQ (parameter->getVersionHint(), row.versionHint);
        // The P of the EQ tree's flavours cannot be read off the live object, so PMB is compared
        // as MB.
        EXPECT_EQ (flavourCodeOf (*parameter), row.flavour.replace ("PM", "M"));
        EXPECT_EQ (parameter->isAutomatable(), row.isAutomatable());
        EXPECT_EQ (parameter->isMetaParameter(), row.isMeta());

        const auto& range = parameter->getNormalisableRange();
        EXPECT_NEAR (range.start, row.minimum, rangeTolerance);
        EXPECT_NEAR (range.end, row.maximum, rangeTolerance);
        EXPECT_NEAR (range.interval, row.step, rangeTolerance);
        EXPECT_NEAR (range.skew, row.skew, rangeTolerance);

        // Declared exactly, yet seen by the host through the normalised (grid-snapped) interface.
        EXPECT_DOUBLE_EQ (declaredValueOf (*parameter), (double) (float) row.defaultValue);
        EXPECT_NEAR (parameter->getDefaultValue(), row.normalisedDefault, rangeTolerance);

        // Checked both ways: a parameter that is not a choice must have an empty last cell in its
        // row.
        if (auto* choice = dynamic_cast<juce::AudioParameterChoice*> (parameter))
            EXPECT_EQ (choice->choices, row.choices);
        else
            EXPECT_TRUE (row.choices.isEmpty());

        EXPECT_TRUE (parameter->getLabel().isEmpty());
        EXPECT_EQ (parameter->getCategory(), juce::AudioProcessorParameter::genericParameter);
        EXPECT_FALSE (parameter->isOrientationInverted());
    }
}

TEST (ParameterLayout, FlavourCountsOfTheMainTree)
{
    const auto owner = makeProcessor();
    auto& processor = *owner;
    std::map<juce::String, int> counts;
    for (size_t i = 0; i < mainTreeSize; ++i)
        ++counts[flavourCodeOf (*processor.getParameters()[(int) i])];

    // These add up to the main tree's 261: 161 floats, 61 bools, 29 choices and 10 ints. Comparing
    // whole maps also fails on a flavour that is not listed, "?" included.
    const std::map<juce::String, int> expected{ { "F", 145 }, { "MF", 2 }, { "NF", 14 }, { "B", 19 }, { "MB", 3 }, { "NB", 24 }, { "NMB", 15 }, { "C", 4 }, { "MC", 4 }, { "NC", 19 }, { "NMC", 2 }, { "I", 10 } };
    EXPECT_EQ (counts, expected);
}

TEST (ParameterLayout, StepsCountFromTheMinimum)
{
    const auto owner = makeProcessor();
    auto& processor = *owner;
    auto& attack = parameterOf (processor, "attackLimiter1Slot1");

    // 0.001 + 2 x 0.01: the grid starts at the minimum, not at zero.
    EXPECT_NEAR (attack.convertFrom0to1 (attack.getDefaultValue()), 0.021f, 1.0e-6f);
    // Not a step without effect: a declared value is held exactly as given, while one that arrives
    // through the normalised interface has been snapped to the grid.
    attack.setValueNotifyingHost (attack.getDefaultValue());
    EXPECT_NEAR (dynamic_cast<juce::AudioParameterFloat&> (attack).get(), 0.021f, 1.0e-6f);
}

TEST (ParameterLayout, ReleaseCurvesPutPointEightAtMidTravelOnAFineGrid)
{
    const auto owner = makeProcessor();
    auto& processor = *owner;
    constexpr double fineStep = 0.0001;

    for (const auto* id : { "outputLimiterRelease", "softSafetyLimiterReleaseMVP2" })
    {
        SCOPED_TRACE (id);
        auto& release = parameterOf (processor, id);
        EXPECT_NEAR (release.convertFrom0to1 (0.5f), 0.8f, fineStep);

        for (const auto normalised : { 0.1f, 0.37f, 0.9f })
        {
            // On a grid that starts at 0.001 this count is whole: 0.8 gives 0.799 / 0.0001 = 7990.
            // The tolerance of a hundredth of a step takes up float rounding.
            const auto stepsAboveMinimum = (release.convertFrom0to1 (normalised) - 0.001) / fineStep;
            EXPECT_NEAR (stepsAboveMinimum, std::round (stepsAboveMinimum), 0.01);
        }
    }
}

TEST (ParameterLayout, IntegerParametersTakeOnlyWholeNumbersInRange)
{
    struct Case
    {
        const char* id;
        float offered;
        int expected;
    };

    // Offers beyond a limit end at that limit (5000 at 4096, 3 at 16, -5 at 0). Those in range go
    // to the nearest whole number: 2047.6 gives 2048, where cutting off the fraction would give
    // 2047.
    const Case cases[] = {
        { "inputBlockSize", 100.4f, 100 },
        { "inputBlockSize", 5000.0f, 4096 },
        { "inputBlockSize", 3.0f, 16 },
        { "outputBlockSize", 0.0f, 1 },
        { "outputBlockSize", 4096.0f, 4096 },
        { "outputOverlap", -5.0f, 0 },
        { "outputOverlap", 2047.6f, 2048 },
        { "current_language", 6.4f, 6 },
        { "current_language", 9.0f, 6 },
    };

    const auto owner = makeProcessor();

    auto& processor = *owner;
    for (const auto& c : cases)
    {
        SCOPED_TRACE (std::string (c.id) + " <- " + std::to_string (c.offered));
        auto& parameter = parameterOf (processor, c.id);
        parameter.setValueNotifyingHost (parameter.convertTo0to1 (c.offered));
        EXPECT_EQ (dynamic_cast<juce::AudioParameterInt&> (parameter).get(), c.expected);
    }
}

TEST (ParameterLayout, FlavourChangesNeitherRangeNorTextConversion)
{
    const juce::StringArray choices{ "Classic", "True 3D", "Other" };
    // Each pair shares choices and default, so a difference found below can only come from the
    // flavoured class.
    NonAutomatableParameterChoice flavouredChoice (juce::ParameterID{ "a", 0 }, "A", choices, 1);
    juce::AudioParameterChoice plainChoice (juce::ParameterID{ "b", 0 }, "B", choices, 1);
    NonAutomatableMetaParameterBool flavouredBool (juce::ParameterID{ "c", 0 }, "C", true);
    juce::AudioParameterBool plainBool (juce::ParameterID{ "d", 0 }, "D", true);

    // Compared through the host's view of a parameter.
    const juce::AudioProcessorParameter& flavoured = flavouredChoice;
    const juce::AudioProcessorParameter& plain = plainChoice;
    const juce::AudioProcessorParameter& flavouredFlag = flavouredBool;
    const juce::AudioProcessorParameter& plainFlag = plainBool;

    // Three choices sit at 0, 0.5 and 1, so 0.3 and 0.74 fall between them: times 2 they are 0.6
    // and 1.48, and both round to index 1.
    for (const auto normalised : { 0.0f, 0.3f, 0.5f, 0.74f, 1.0f })
    {
        EXPECT_EQ (flavoured.getText (normalised, 64), plain.getText (normalised, 64));
        EXPECT_EQ (flavouredFlag.getText (normalised, 64), plainFlag.getText (normalised, 64));
    }
    for (const auto& text : choices)
        EXPECT_EQ (flavoured.getValueForText (text), plain.getValueForText (text));

    EXPECT_EQ (flavoured.getDefaultValue(), plain.getDefaultValue());
    EXPECT_EQ (flavoured.getNumSteps(), plain.getNumSteps());
    // These flags are where a flavoured parameter does part from a plain one, which is automatable
    // and not meta by default.
    EXPECT_FALSE (flavoured.isAutomatable());
    EXPECT_FALSE (flavoured.isMetaParameter());
    EXPECT_FALSE (flavouredFlag.isAutomatable());
    EXPECT_TRUE (flavouredFlag.isMetaParameter());
}
