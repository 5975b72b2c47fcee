/*
 * Compares the parameter id tables with expected values written out by hand, then with the
 * parameters a real processor has. The tests loop over two tables of expectations, one row per id
 * list and one per group, so a changed list or group needs its row and the totals changed too.
 * Only the last test builds a processor; the others read the tables alone.
 */
#include <gtest/gtest.h>

#include "processor/ParameterIdTables.h"
#include "processor/ProcessorTestSupport.h"

namespace
{
// Counts distinct ids: adding one to a list that feeds the union raises this only if no other such
// list already has it.
constexpr int allParameterIdCount = 153;
// Equals the number of rows in groupCases. As each row must be found under its own key, a group
// added to the map without a row here fails the size check.
constexpr int groupCount = 25;

// Holds the list's address, not a copy: the table can be set up before the lists themselves are
// built, and a test can tell which list a row means by comparing pointers.
struct ListCase
{
    const char* name;
    const juce::StringArray* list;
    int size;
};

const ListCase listCases[] = {
    { "ovelPass1L1", &ovelPass1L1ParameterIds, 7 },
    { "ovelPass1L2", &ovelPass1L2ParameterIds, 9 },
    { "simpleL1", &simpleL1ParameterIds, 5 },
    { "simpleL2", &simpleL2ParameterIds, 7 },
    { "standardL1", &standardL1ParameterIds, 9 },
    { "standardL2", &standardL2ParameterIds, 11 },
    { "enhancedL1", &enhancedL1ParameterIds, 8 },
    { "enhancedL2", &enhancedL2ParameterIds, 10 },
    { "globalColumn", &globalColumnParameterIds, 6 },
    { "multibandColumn", &multibandColumnParameterIds, 12 },
    { "softColumn", &softColumnParameterIds, 19 },
    { "softLegacy", &softLegacyParameterIds, 8 },
    { "softMvp2", &softMvp2ParameterIds, 13 },
    { "safetyColumn", &safetyColumnParameterIds, 4 },
    { "meterContainer", &meterContainerParameterIds, 3 },
    { "driveReduction", &driveReductionParameterIds, 49 },
    { "adaptiveInput", &adaptiveInputParameterIds, 29 },
    { "postDspEq", &postDspEqParameterIds, 8 },
    { "crossfeed", &crossfeedParameterIds, 20 },
};

struct GroupCase
{
    const char* groupId;
    // Not unique: GRAPHS_FULL and GRAPHS_SPLIT both have 26, so a code alone does not identify a
    // group.
    int groupCode;
    int presetKind;
    const juce::StringArray* parameterIds; // null: the group carries none
    // Read only when parameterIds is null; the 0 in rows with a list says nothing about that
    // list's size.
    int macroIdCount;                      // MACRO_PRESET carries its own eleven
};

const GroupCase groupCases[] = {
    { "FULL_STATE", 0, 0, &allParameterIds, 0 },
    { "OVEL_PASS1_L1", 4, 0, &ovelPass1L1ParameterIds, 0 },
    { "OVEL_PASS1_L2", 5, 0, &ovelPass1L2ParameterIds, 0 },
    { "SIMPLE_L1", 6, 0, &simpleL1ParameterIds, 0 },
    { "SIMPLE_L2", 7, 0, &simpleL2ParameterIds, 0 },
    { "STANDARD_L1", 8, 0, &standardL1ParameterIds, 0 },
    { "STANDARD_L2", 9, 0, &standardL2ParameterIds, 0 },
    { "ENHANCED_L1", 10, 0, &enhancedL1ParameterIds, 0 },
    { "ENHANCED_L2", 11, 0, &enhancedL2ParameterIds, 0 },
    { "GLOBAL_COLUMN", 12, 0, &globalColumnParameterIds, 0 },
    { "MULTIBAND_COLUMN", 13, 0, &multibandColumnParameterIds, 0 },
    { "SAFETY_COLUMN", 17, 0, &safetyColumnParameterIds, 0 },
    { "SOFT_COLUMN", 14, 0, &softColumnParameterIds, 0 },
    { "SOFT_LEGACY", 15, 0, &softLegacyParameterIds, 0 },
    { "SOFT_MVP2", 16, 0, &softMvp2ParameterIds, 0 },
    { "METER_CONTAINER", 18, 0, &meterContainerParameterIds, 0 },
    { "DRIVE_REDUCTION", 19, 0, &driveReductionParameterIds, 0 },
    { "ADAPT_IN", 20, 0, &adaptiveInputParameterIds, 0 },
    { "MACRO_PRESET", 22, 5, nullptr, 11 },
    { "META_PRESET", 23, 5, nullptr, 0 },
    { "CROSSFEED", 24, 2, &crossfeedParameterIds, 0 },
    { "POSTDSPEQ", 25, 3, &postDspEqParameterIds, 0 },
    { "GRAPHS_FULL", 26, 6, nullptr, 0 },
    { "GRAPHS_SPLIT", 26, 6, nullptr, 0 },
    { "COLOR", 27, 7, nullptr, 0 },
};

// Decides by prefix alone whether the tree must lack an id: "mobile_mood_aggressive" gives true,
// "safety_enabled" gives false.
bool isNotAParameterHere (const juce::String& id)
{
    return id.startsWith ("cf_") || id.startsWith ("macro_") || id.startsWith ("mobile_mood_");
}
} // namespace

TEST (ParameterIdTables, ListSizesAndNoRepeatsWithinAList)
{
    for (const auto& c : listCases)
    {
        SCOPED_TRACE (c.name);
        EXPECT_EQ (c.list->size(), c.size);
        // Copied because removeDuplicates() edits in place and the list is shared; false makes it
        // compare case-sensitively, so ids differing only in case count as two.
        auto unique = *c.list;
        unique.removeDuplicates (false);
        EXPECT_EQ (unique.size(), c.list->size());
    }
}

TEST (ParameterIdTables, AllParameterIdsIsTheSortedDuplicateFreeUnion)
{
    // Stops on a wrong size, since the checks by position below rely on the last id being at index
    // 152.
    ASSERT_EQ (allParameterIds.size(), allParameterIdCount);
    EXPECT_EQ (allParameterIds[0], "attackLimiter1Slot1");
    EXPECT_EQ (allParameterIds[1], "attackLimiter2Slot1");
    EXPECT_EQ (allParameterIds[allParameterIdCount - 1], "useMathFunctions");
    EXPECT_EQ (allParameterIds[allParameterIdCount - 2], "typeLimiter2Slot1");

    // Strictly less, so equal neighbours fail as well as unsorted ones. Comparing as std::string
    // orders byte by byte, with digits before capitals and capitals before small letters.
    for (int i = 1; i < allParameterIds.size(); ++i)
        EXPECT_LT (allParameterIds[i - 1].toStdString(), allParameterIds[i].toStdString()) << i;

    EXPECT_EQ (buildAllParameterIds(), allParameterIds);

    // Ids shared by several group lists appear once.
    for (const auto* id : { "typeLimiter1Slot1", "typeLimiter2Slot1", "enabledSimpleLimiter2Slot1", "safety_enabled", "outputLevelingEnabled", "useMathFunctions", "globalNavButton", "mobile_mood_aggressive" })
        EXPECT_EQ (std::count (allParameterIds.begin(), allParameterIds.end(), juce::String (id)), 1) << id;

    // These ids must stay out of the union, and so out of FULL_STATE, which carries the same list.
    for (const auto* excluded : { &adaptiveInputParameterIds, &postDspEqParameterIds, &crossfeedParameterIds })
        for (const auto& id : *excluded)
            EXPECT_FALSE (allParameterIds.contains (id)) << id;
    for (const auto& id : parameterGroupDefinitions.at ("MACRO_PRESET").parameterIds)
        EXPECT_FALSE (allParameterIds.contains (id)) << id;

    for (const auto* subset : { &softLegacyParameterIds, &softMvp2ParameterIds })
        for (const auto& id : *subset)
            EXPECT_TRUE (allParameterIds.contains (id)) << id;
}

TEST (ParameterIdTables, EveryGroupKeyWithItsCodesAndIds)
{
    ASSERT_EQ ((int) parameterGroupDefinitions.size(), groupCount);

    for (const auto& c : groupCases)
    {
        SCOPED_TRACE (c.groupId);
        const auto found = parameterGroupDefinitions.find (c.groupId);
        // Must stop the test here, because found is dereferenced next and end() may not be.
        ASSERT_NE (found, parameterGroupDefinitions.end());
        const auto& definition = found->second;
        EXPECT_EQ (definition.groupCode, c.groupCode);
        EXPECT_EQ (definition.presetKind, c.presetKind);
        EXPECT_TRUE (definition.displayName.isNotEmpty());
        EXPECT_TRUE (definition.description.isNotEmpty());

        // With a list, ids must match one by one and in order; without one, only their number is
        // checked.
        if (c.parameterIds != nullptr)
            EXPECT_EQ (definition.parameterIds, *c.parameterIds);
        else
            EXPECT_EQ (definition.parameterIds.size(), c.macroIdCount);
    }

    EXPECT_EQ (parameterGroupDefinitions.at ("FULL_STATE").displayName, "Full State");
    EXPECT_EQ (parameterGroupDefinitions.at ("METER_CONTAINER").description, "Input/output gain controls");
    EXPECT_EQ (parameterGroupDefinitions.at ("COLOR").description, "Colour theme (ThemeSeeds) preset shared by every product");
    // Positions 0 and 10 are the first and last of the eleven macro ids, so this pins both ends of
    // their order.
    EXPECT_EQ (parameterGroupDefinitions.at ("MACRO_PRESET").parameterIds[0], "macro_enabled");
    EXPECT_EQ (parameterGroupDefinitions.at ("MACRO_PRESET").parameterIds[10], "macro_toggle_2");
}

TEST (ParameterIdTables, KeysMatchExactly)
{
    // Lookup ignores nothing: other case, a trailing space or an extra underscore (POSTDSP_EQ for
    // POSTDSPEQ) finds no group.
    for (const auto* key : { "full_state", "Full_State", "FULL_STATE ", "POSTDSP_EQ", "COLOUR", "" })
        EXPECT_EQ (parameterGroupDefinitions.count (key), 0u) << key;
}

TEST (ParameterIdTables, IdsNameParametersOfTheirTreeOrNone)
{
    const auto owner = makeProcessor();
    auto& processor = *owner;

    for (const auto& c : listCases)
    {
        SCOPED_TRACE (c.name);
        // The post-DSP EQ ids are looked up in a tree of their own, all other lists in the main
        // one.
        const auto& tree = c.list == &postDspEqParameterIds ? *processor.eqTree : processor.apvts;
        // Checks both ways: an ordinary id without a parameter fails, and so does an excepted id
        // that has gained one.
        for (const auto& id : *c.list)
            EXPECT_EQ (tree.getParameter (id) != nullptr, !isNotAParameterHere (id)) << id;
    }

    // Counted over the union itself, which the loop above does not walk: 150 of the 153 ids must
    // be found.
    int mainTreeIds = 0;
    for (const auto& id : allParameterIds)
        mainTreeIds += processor.apvts.getParameter (id) != nullptr ? 1 : 0;
    EXPECT_EQ (mainTreeIds, allParameterIdCount - 3); // all but the three mobile-mood ids
}
