#pragma once

// Which state changes become undo entries and under which label, which properties are the view's
// own (kept across undo and snapshot recall), and which parameters a factory reset returns to
// their defaults. Constant tables; any thread.

#include <juce_data_structures/juce_data_structures.h>

namespace StateTracking
{
/** Which of the processor's observed trees a change happened in. */
enum class TreeRole
{
    main,
    eq,
    other
};

/** Whether a change of the property on that tree is recorded in the undo history. Changes inside
    child trees (the parameter children) arrive with TreeRole::other and are never tracked. */
bool isHistoryTrackedProperty (TreeRole tree, const juce::Identifier& property);

/** The history label of a property change: the table's label, "PostDSPEQ correction" for any
    property of the EQ tree, "Property edit" otherwise. */
juce::String historyLabelForProperty (TreeRole tree, const juce::Identifier& property);

/** Player, layout and editor-view properties of the main tree that keep their current values (or
    their absence) whenever a snapshot is applied: the view is not part of what undo restores. */
const juce::StringArray& viewPropertyNames();

/** Parameters a factory reset sets to their defaults, in order: the full-state set, the adaptive
    input parameters, then the bypass, meter and macro parameters the full-state set leaves out. */
juce::StringArray factoryResetParameterIds();
} // namespace StateTracking
