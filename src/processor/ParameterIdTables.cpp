/*
 * Sorts parameter ids into named groups and builds one map from a group's text id to its names,
 * codes and id list. The data flows downwards during static initialisation: the id lists are
 * filled first, most of them are merged into the full-state list, and the map then copies the
 * lists its rows point to. That order matters, because a table moved above something it reads
 * would copy an empty or unbuilt list. Nothing changes after start-up. Initialisers in other
 * source files must not read these tables, since C++ leaves the order between source files open.
 */
#include "processor/ParameterIdTables.h"

#include <algorithm>

// clang-format off
const juce::StringArray ovelPass1L1ParameterIds {
    "typeLimiter1Slot1", "attackLimiter1Slot1", "releaseLimiter1Slot1", "lookaheadLimiter1Slot1",
    "maxFilterCutoffLimiter1Slot1", "maxFilterSlopeLimiter1Slot1", "maxFilterEnableLimiter1Slot1"
};

// Carries the first-stage ids with the limiter number changed, plus a threshold and an enable
// switch, so nine ids against seven. The other second-stage lists below extend their first stage
// in the same way.
const juce::StringArray ovelPass1L2ParameterIds {
    "typeLimiter2Slot1", "attackLimiter2Slot1", "releaseLimiter2Slot1", "lookaheadLimiter2Slot1",
    "maxFilterCutoffLimiter2Slot1", "maxFilterSlopeLimiter2Slot1", "maxFilterEnableLimiter2Slot1",
    "thresholdLimiter2Slot1", "enabledSimpleLimiter2Slot1"
};

// The type id is the same one that opens the other first-stage lists, so a group of any limiter
// family also carries the choice of type.
const juce::StringArray simpleL1ParameterIds {
    "typeLimiter1Slot1", "attackSimpleLimiter1Slot1", "releaseSimpleLimiter1Slot1",
    "lookaheadSimpleLimiter1Slot1", "kneeWidthSimpleLimiter1Slot1"
};

// The enable switch at the end has no counterpart per family: the second-stage lists of all four
// families and the multiband column name this same id.
const juce::StringArray simpleL2ParameterIds {
    "typeLimiter2Slot1", "attackSimpleLimiter2Slot1", "releaseSimpleLimiter2Slot1",
    "lookaheadSimpleLimiter2Slot1", "kneeWidthSimpleLimiter2Slot1", "thresholdSimpleLimiter2Slot1",
    "enabledSimpleLimiter2Slot1"
};

// These ids put stage and slot in a short suffix, L1S1, while the shared type id keeps the long
// form. An id has to be spelled exactly as it is registered, so neither form can be derived from
// the other by a simple rename.
const juce::StringArray standardL1ParameterIds {
    "typeLimiter1Slot1", "standardLookaheadL1S1", "standardAttackL1S1", "standardReleaseL1S1",
    "standardSmoothAmountL1S1", "standardAutoEnvTransL1S1", "standardAutoEnvEnabledL1S1",
    "standardAutoReleaseEnabledL1S1", "standardAutoEnvModeL1S1"
};

const juce::StringArray standardL2ParameterIds {
    "typeLimiter2Slot1", "standardThresholdL2S1", "standardLookaheadL2S1", "standardAttackL2S1",
    "standardReleaseL2S1", "standardSmoothAmountL2S1", "standardAutoEnvTransL2S1",
    "standardAutoEnvEnabledL2S1", "standardAutoReleaseEnabledL2S1", "standardAutoEnvModeL2S1",
    "enabledSimpleLimiter2Slot1"
};

// Shares only the type id with the other first-stage lists; the remaining seven ids belong to this
// family alone.
const juce::StringArray enhancedL1ParameterIds {
    "typeLimiter1Slot1", "enhancedLookaheadL1S1", "enhancedAttackL1S1", "enhancedReleaseL1S1",
    "enhancedRunningAvgSizeL1S1", "enhancedRunningAvgWeightL1S1", "enhancedMaxFilterLengthL1S1",
    "enhancedMaxFilterHoldL1S1"
};

const juce::StringArray enhancedL2ParameterIds {
    "typeLimiter2Slot1", "enhancedThresholdL2S1", "enhancedLookaheadL2S1", "enhancedAttackL2S1",
    "enhancedReleaseL2S1", "enhancedRunningAvgSizeL2S1", "enhancedRunningAvgWeightL2S1",
    "enhancedMaxFilterLengthL2S1", "enhancedMaxFilterHoldL2S1", "enabledSimpleLimiter2Slot1"
};

const juce::StringArray globalColumnParameterIds {
    "ch_link", "threshold", "ovelMaxFilterBufferLength", "ovelMaxFilterHoldSamples", "isOvelMaxFilter",
    "buff_defense"
};

// Four ids also stand in other lists: safety_enabled, outputLevelingEnabled,
// enabledSimpleLimiter2Slot1 and useMathFunctions. Applying this group and then one of those can
// therefore set the same parameter twice, and the later value stays.
const juce::StringArray multibandColumnParameterIds {
    "tone", "tone_balance", "frequency_response", "reconstruction_freq_power", "freq_attack_scale",
    "freq_release_scale", "reconstruction_method", "driveReductionScale", "safety_enabled",
    "outputLevelingEnabled", "enabledSimpleLimiter2Slot1", "useMathFunctions"
};

// Exactly the union of the two algorithm lists that follow: 8 legacy ids plus 13 MVP2 ids, less
// the 2 they share, gives 19. Only this list feeds the full-state list, so an id added to either
// of the others must be added here too or full-state presets will lack it.
const juce::StringArray softColumnParameterIds {
    "outputLevelingEnabled", "outputBlockSize", "outputOverlap", "outputPeakSmoother", "outputRmsSmoother",
    "softSafetyPeakSmootherMVP2", "softSafetyRmsSmootherMVP2", "softSafetyLimiterReleaseMVP2",
    "outputLimiterRelease", "outMaxGainDb", "outMinGainDb", "outCrestComp", "softSafetyAlgorithm",
    "softSafetyReferenceMode", "softSafetyDeadband", "softSafetyHoldMs", "softSafetyLookaheadMs",
    "softSafetyCrestBias", "softSafetyExploitAmount"
};

// Shares only softSafetyAlgorithm and outputLevelingEnabled with the MVP2 list.
const juce::StringArray softLegacyParameterIds {
    "softSafetyAlgorithm", "outputLevelingEnabled", "outputPeakSmoother", "outputRmsSmoother",
    "outputLimiterRelease", "outMaxGainDb", "outMinGainDb", "outCrestComp"
};

const juce::StringArray softMvp2ParameterIds {
    "softSafetyAlgorithm", "outputLevelingEnabled", "outputBlockSize", "outputOverlap",
    "softSafetyPeakSmootherMVP2", "softSafetyRmsSmootherMVP2", "softSafetyLimiterReleaseMVP2",
    "softSafetyReferenceMode", "softSafetyDeadband", "softSafetyHoldMs", "softSafetyLookaheadMs",
    "softSafetyCrestBias", "softSafetyExploitAmount"
};

const juce::StringArray safetyColumnParameterIds {
    "safety_enabled", "safety_attack", "safety_release", "safety_knee"
};

const juce::StringArray meterContainerParameterIds {
    "input", "output", "drive"
};

// One switch followed by four curve families of six points, each point a drive and a reduction id:
// 1 + 4 * 6 * 2 = 49 ids. A new point needs both halves of its pair.
const juce::StringArray driveReductionParameterIds {
    "useMathFunctions", "ovelPass1Point0Drive", "ovelPass1Point0Reduction", "ovelPass1Point1Drive",
    "ovelPass1Point1Reduction", "ovelPass1Point2Drive", "ovelPass1Point2Reduction", "ovelPass1Point3Drive",
    "ovelPass1Point3Reduction", "ovelPass1Point4Drive", "ovelPass1Point4Reduction", "ovelPass1Point5Drive",
    "ovelPass1Point5Reduction", "simplePoint0Drive", "simplePoint0Reduction", "simplePoint1Drive",
    "simplePoint1Reduction", "simplePoint2Drive", "simplePoint2Reduction", "simplePoint3Drive",
    "simplePoint3Reduction", "simplePoint4Drive", "simplePoint4Reduction", "simplePoint5Drive",
    "simplePoint5Reduction", "standardPoint0Drive", "standardPoint0Reduction", "standardPoint1Drive",
    "standardPoint1Reduction", "standardPoint2Drive", "standardPoint2Reduction", "standardPoint3Drive",
    "standardPoint3Reduction", "standardPoint4Drive", "standardPoint4Reduction", "standardPoint5Drive",
    "standardPoint5Reduction", "enhancedPoint0Drive", "enhancedPoint0Reduction", "enhancedPoint1Drive",
    "enhancedPoint1Reduction", "enhancedPoint2Drive", "enhancedPoint2Reduction", "enhancedPoint3Drive",
    "enhancedPoint3Reduction", "enhancedPoint4Drive", "enhancedPoint4Reduction", "enhancedPoint5Drive",
    "enhancedPoint5Reduction"
};

// Not merged into the full-state list; these ids are reached through the ADAPT_IN group only.
const juce::StringArray adaptiveInputParameterIds {
    "inputLevelingEnabled", "inputBlockSize", "inputOverlap", "inputPeakSmoother", "inputRmsSmoother",
    "inputLimiterRelease", "inMaxGainDb", "inMinGainDb", "inCrestComp", "adaptTargetPercent",
    "adaptEvalIntervalMs", "adaptRampRateDbSec", "adaptVelocityFloor", "adaptMaxDriveDb",
    "peakAdaptThreshold", "adaptPeakGateMode", "adaptBaselineMs", "adaptShortWindowMs",
    "adaptIntegratedWindowMs", "adaptLongWindowMs", "adaptAccelThreshold", "adaptGrEngagementEvals",
    "adaptGrEngagementDb", "adaptWeightA1Momentary", "adaptWeightBRms", "adaptWeightBMomentary",
    "adaptWeightCRms", "adaptWeightCMomentary", "adaptShadowAnalysisMode"
};

// Left out of the full-state list as well. The EQ has a parameter tree of its own in the
// processor, apart from the main one.
const juce::StringArray postDspEqParameterIds {
    "postdsp_enabled", "postdsp_gain_db", "postdsp_wet_dry", "postdsp_fir_size", "postdsp_use_sos_filters",
    "postdsp_fir_linear_phase", "postdsp_sos_oversample", "postdsp_sos_freq_spacing"
};

const juce::StringArray crossfeedParameterIds {
    "cf_enabled", "cf_insertion_point", "cf_cutoff", "cf_highshelf", "cf_feedback_param_db", "cf_boost_db",
    "cf_enable_fc", "cf_approach", "cf_focus", "cf_width", "cf_input", "cf_output", "cf_wetdry",
    "cf_bypass", "cf_Regulate", "cf_peak_smoother", "cf_rms_smoother", "cf_limiter_release",
    "cf_targetSampleRate", "cf_legacyWarping"
};

// clang-format on

juce::StringArray buildAllParameterIds()
{
    // Appends the lists with their repeats, sorts the result and then drops the repeats, so the
    // outcome does not depend on the order in which lists are named here.
    juce::StringArray ids;

    // The list of lists is chosen by hand: a new id list reaches the full state only when its
    // address is added here. The two soft algorithm lists need no entry because the soft column
    // already holds their ids.
    for (const auto* list : { &ovelPass1L1ParameterIds,
                              &ovelPass1L2ParameterIds,
                              &simpleL1ParameterIds,
                              &simpleL2ParameterIds,
                              &standardL1ParameterIds,
                              &standardL2ParameterIds,
                              &enhancedL1ParameterIds,
                              &enhancedL2ParameterIds,
                              &globalColumnParameterIds,
                              &multibandColumnParameterIds,
                              &softColumnParameterIds,
                              &safetyColumnParameterIds,
                              &meterContainerParameterIds,
                              &driveReductionParameterIds })
        ids.addArray (*list);

    // Ids a full-state preset carries that belong to no group list.
    for (const auto* id : { "globalNavButton", "pass2NavButton", "autoNavButton", "safetyNavButton", "mobile_mood_smooth", "mobile_mood_balanced", "mobile_mood_aggressive" })
        ids.add (id);

    // Plain ordinal comparison, so that the order is the same on every platform and in every locale.
    std::sort (ids.begin(), ids.end(), [] (const juce::String& a, const juce::String& b)
               { return a.compare (b) < 0; });
    // std::unique drops only neighbouring repeats, which is why the sort has to come first.
    // enabledSimpleLimiter2Slot1, for example, arrives five times and leaves once.
    const auto* uniqueEnd = std::unique (ids.begin(), ids.end());
    // Cuts off the leftover tail, whose strings have unspecified contents. The count asks for more
    // than remains, and JUCE limits it to the end of the array: with 5 ids and one repeat, the
    // start is 4, 5 are requested and 1 is removed.
    ids.removeRange ((int) (uniqueEnd - ids.begin()), ids.size());
    return ids;
}

// Must stay below every list it merges and above the group map, which copies it.
const juce::StringArray allParameterIds = buildAllParameterIds();

// Defined after the merge and not part of it, so a full-state id list contains no macro ids. Knobs
// and bipolar flags count from 0 to 3, the toggles from 1 to 2.
const juce::StringArray macroPresetParameterIds{
    "macro_enabled",
    "macro_knob_0",
    "macro_knob_1",
    "macro_knob_2",
    "macro_knob_3",
    "macro_bipolar_0",
    "macro_bipolar_1",
    "macro_bipolar_2",
    "macro_bipolar_3",
    "macro_toggle_1",
    "macro_toggle_2"
};

namespace
{
// A row holds only pointers and numbers, so the table itself needs no construction at start-up and
// can point to the lists above without copying them.
struct GroupRow
{
    // Becomes the map key and must be unique: a second row with the same id would be silently
    // dropped.
    const char* groupId;
    const char* displayName;
    const char* description;
    // Not a unique key: both graph layouts use 26, so only the text id tells them apart. The rows
    // do not follow the code order either; 17 stands before 14.
    int groupCode;
    // Shared by related groups, such as 5 for the macro and meta presets; the groups of limiter
    // and column parameters use 0.
    int presetKind;
    const juce::StringArray* parameterIds; // null: the group carries no parameters
};

// clang-format off
const GroupRow groupRows[] = {
    { "FULL_STATE", "Full State", "Complete plugin state with all parameters", 0, 0, &allParameterIds },
    { "OVEL_PASS1_L1", "Ovel pass 1 Pass 1", "OVEL Pass 1 first stage parameters", 4, 0, &ovelPass1L1ParameterIds },
    { "OVEL_PASS1_L2", "Ovel pass 1 Pass 2", "OVEL Pass 1 second stage parameters", 5, 0, &ovelPass1L2ParameterIds },
    { "SIMPLE_L1", "Simple pass 1", "Simple limiter first stage parameters", 6, 0, &simpleL1ParameterIds },
    { "SIMPLE_L2", "Simple pass 2", "Simple limiter second stage parameters", 7, 0, &simpleL2ParameterIds },
    { "STANDARD_L1", "Standard pass 1", "Standard limiter first stage parameters", 8, 0, &standardL1ParameterIds },
    { "STANDARD_L2", "Standard pass 2", "Standard limiter second stage parameters", 9, 0, &standardL2ParameterIds },
    { "ENHANCED_L1", "Enhanced pass 1", "Enhanced limiter first stage parameters", 10, 0, &enhancedL1ParameterIds },
    { "ENHANCED_L2", "Enhanced pass 2", "Enhanced limiter second stage parameters", 11, 0, &enhancedL2ParameterIds },
    { "GLOBAL_COLUMN", "Global Column", "Global parameters", 12, 0, &globalColumnParameterIds },
    { "MULTIBAND_COLUMN", "Multiband Column", "Multiband processing parameters", 13, 0, &multibandColumnParameterIds },
    { "SAFETY_COLUMN", "Safety Column", "Safety limiter parameters", 17, 0, &safetyColumnParameterIds },
    { "SOFT_COLUMN", "Soft Column", "Output leveling and processing parameters (all algorithms)", 14, 0, &softColumnParameterIds },
    { "SOFT_LEGACY", "Soft Safety Legacy", "Legacy soft safety algorithm parameters", 15, 0, &softLegacyParameterIds },
    { "SOFT_MVP2", "Soft Safety MVP2", "MVP2 soft safety algorithm parameters", 16, 0, &softMvp2ParameterIds },
    { "METER_CONTAINER", "METER_CONTAINER", "Input/output gain controls", 18, 0, &meterContainerParameterIds },
    { "DRIVE_REDUCTION", "Drive Reduction Editor", "Drive reduction curve settings", 19, 0, &driveReductionParameterIds },
    { "ADAPT_IN", "Adaptive Input", "Adaptive input gain parameters (input leveling, adaptive drive, servo)", 20, 0, &adaptiveInputParameterIds },
    { "MACRO_PRESET", "Macro Preset", "Macro knob curve assignments and positions", 22, 5, &macroPresetParameterIds },
    { "META_PRESET", "Meta Preset", "Combined full preset + macro preset snapshot", 23, 5, nullptr },
    { "CROSSFEED", "CROSSFEED", "Crossfeed spatial processing parameters", 24, 2, &crossfeedParameterIds },
    { "POSTDSPEQ", "PostDSPEQ", "PostDSPEQ parameters and correction curve state", 25, 3, &postDspEqParameterIds },
    { "GRAPHS_FULL", "Graphs Full", "Graph panel layout for the wide (main workspace) graph panel", 26, 6, nullptr },
    { "GRAPHS_SPLIT", "Graphs Split", "Graph panel layout for the SPLIT right-column graph panel", 26, 6, nullptr },
    { "COLOR", "Color Theme", "Colour theme (ThemeSeeds) preset shared by every product", 27, 7, nullptr },
};
// clang-format on

std::unordered_map<juce::String, ParameterGroupDefinition> buildGroupDefinitions()
{
    std::unordered_map<juce::String, ParameterGroupDefinition> definitions;

    // The definition takes the id list before the preset kind, the reverse of the row's order.
    // Each definition gets its own copy of the list, and a null pointer becomes an empty list, so
    // readers of the map need no null check.
    for (const auto& row : groupRows)
        definitions.emplace (row.groupId,
                             ParameterGroupDefinition{ row.displayName,
                                                       row.description,
                                                       row.groupCode,
                                                       row.parameterIds != nullptr ? *row.parameterIds : juce::StringArray{},
                                                       row.presetKind });
    return definitions;
}
} // namespace

// Being const, the map has no operator[]; look groups up with find or at, and expect at to throw
// for an unknown id. Iteration does not follow the table's order, so a display that needs a fixed
// order must sort.
const std::unordered_map<juce::String, ParameterGroupDefinition> parameterGroupDefinitions = buildGroupDefinitions();
