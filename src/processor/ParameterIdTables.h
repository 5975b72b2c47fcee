#pragma once

// The constant tables that sort parameter ids into parameter groups: one id list per group, the
// sorted union that a full-state preset covers, and the preset-part schema keyed by the group id
// that preset files carry. Built before anything else runs and never changed, so any thread may
// read them without a lock (the preset code and the factory reset do, on the message thread).
// Some ids (crossfeed, macro, mobile mood) name no parameter here; readers skip them.

#include <juce_core/juce_core.h>

#include <unordered_map>

struct ParameterGroupDefinition
{
    juce::String displayName;
    juce::String description;
    int groupCode = 0;
    juce::StringArray parameterIds;
    int presetKind = 0; // 0 processing chain and full state, 2 crossfeed, 3 correction EQ,
                        // 5 macro and meta presets, 6 graph layouts, 7 colour theme
};

extern const juce::StringArray ovelPass1L1ParameterIds;
extern const juce::StringArray ovelPass1L2ParameterIds;
extern const juce::StringArray simpleL1ParameterIds;
extern const juce::StringArray simpleL2ParameterIds;
extern const juce::StringArray standardL1ParameterIds;
extern const juce::StringArray standardL2ParameterIds;
extern const juce::StringArray enhancedL1ParameterIds;
extern const juce::StringArray enhancedL2ParameterIds;
extern const juce::StringArray globalColumnParameterIds;
extern const juce::StringArray multibandColumnParameterIds;
extern const juce::StringArray softColumnParameterIds;
extern const juce::StringArray softLegacyParameterIds;
extern const juce::StringArray softMvp2ParameterIds;
extern const juce::StringArray safetyColumnParameterIds;
extern const juce::StringArray meterContainerParameterIds;
extern const juce::StringArray driveReductionParameterIds;
extern const juce::StringArray adaptiveInputParameterIds;
extern const juce::StringArray postDspEqParameterIds;
extern const juce::StringArray macroPresetParameterIds;
extern const juce::StringArray crossfeedParameterIds;

/** The union of the limiter, column, meter and drive-reduction lists and seven further ids,
    sorted by plain string comparison (case-sensitive, a prefix first) with duplicates removed. */
juce::StringArray buildAllParameterIds();

extern const juce::StringArray allParameterIds;

/** Preset-part schema: group id (matched exactly) to its definition. */
extern const std::unordered_map<juce::String, ParameterGroupDefinition> parameterGroupDefinitions;
