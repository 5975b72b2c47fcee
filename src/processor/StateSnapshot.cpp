/*
 * Moves snapshots and compares them by serialised content, so two separately captured trees count
 * as equal when their XML matches.
 */
#include "processor/StateSnapshot.h"

namespace
{
juce::String treeText (const juce::ValueTree& tree)
{
    // An invalid tree gives empty text, so two missing trees compare as equal.
    if (!tree.isValid())
        return {};
    return tree.toXmlString();
}
} // namespace

StateSnapshot::StateSnapshot (StateSnapshot&& other) noexcept
{
    *this = std::move (other);
}

StateSnapshot& StateSnapshot::operator= (StateSnapshot&& other) noexcept
{
    mainState = std::move (other.mainState);
    convolutionState = std::move (other.convolutionState);
    crossfeedState = std::move (other.crossfeedState);
    postDspEqState = std::move (other.postDspEqState);
    std::swap (macroRouterBlob, other.macroRouterBlob);
    std::swap (label, other.label);
    timestampMillis = other.timestampMillis;
    return *this;
}

bool StateSnapshot::hasSameContentAs (const StateSnapshot& other) const
{
    // The chain stops at the first difference, so the trees after it are not serialised.
    return treeText (mainState) == treeText (other.mainState)
           && treeText (convolutionState) == treeText (other.convolutionState)
           && treeText (crossfeedState) == treeText (other.crossfeedState)
           && treeText (postDspEqState) == treeText (other.postDspEqState)
           && macroRouterBlob == other.macroRouterBlob;
}
