#pragma once

// Reading and writing the plug-in state blob: the framework's binary XML holding the
// "OVELLimiterState" document, plus the two older forms still read (any other XML root, and a bare
// value-tree stream), and the revision keys that upgrade stored defaults. Pure functions on the
// caller's thread (the message thread or a host's state thread); the caller installs what they
// return through its trees' locks.
//
// Everything read is checked before anything is installed: a blob that is truncated, corrupt, of
// an unknown form or from another product yields nothing, so the caller's state stays as it was.

#include <juce_audio_processors/juce_audio_processors.h>

namespace PluginStateFormat
{
/** How a blob was recognised. */
enum class Form
{
    current,     // binary XML with the "OVELLimiterState" root
    olderXml,    // binary XML with any other root: the whole document is the main tree
    olderStream, // a value-tree stream of the main tree
    rejected     // nothing usable
};

/** The trees a blob provides, ready to install. The main tree always has the type "Parameters",
    whatever an older form called it, so a project saved again loads as the current form. */
struct ReadResult
{
    Form form = Form::rejected;
    juce::ValueTree mainState; // invalid: keep the live main tree
    juce::ValueTree eqState;   // invalid: keep the live EQ tree

    bool isAccepted() const { return form != Form::rejected; }
};

/** Builds the state document from copies of both trees. The device-preference properties are left
    out unless "persist_device_selection" is true; an invalid tree gives no child. */
std::unique_ptr<juce::XmlElement> createStateXml (juce::ValueTree mainCopy, const juce::ValueTree& eqCopy);

/** Appends the EQ tree's copy as the root's "PostDSPEQState" child (nothing for an invalid copy). */
void appendPostDspEqState (juce::XmlElement& root, const juce::ValueTree& eqCopy);

/** Recognises and checks a blob. The parameter trees say which parameter ids are ours; eqTree may
    be null when there is no EQ tree, and then no EQ state is returned. */
ReadResult readStateBlob (const void* data,
                          int sizeInBytes,
                          const juce::AudioProcessorValueTreeState& mainTree,
                          const juce::AudioProcessorValueTreeState* eqTree);

/** The XML document of a binary XML blob, or null. Refuses document type declarations (never
    written by this product; the framework's entity expansion is not safe on hostile text) and
    element nesting deeper than any state this product writes, which would exhaust the parser's
    stack. */
std::unique_ptr<juce::XmlElement> parseBinaryXml (const void* data, int sizeInBytes);

/** True when the bytes hold one complete value tree that the framework's reader can take without
    over-allocating or recursing deeper than maxNestingDepth: every count fits in the bytes left. */
bool isWellFormedValueTreeStream (const void* data, size_t sizeInBytes);

/** Upgrades defaults of states saved before a revision: an unknown split-column revision sets the
    right column to 600 px; an unknown drive-mode revision returns "factory_drive_mode" to its
    default. Works on the tree about to be installed, so the parameter value travels with it and
    the tree, the parameter and a later save agree. factoryDriveMode may be null. Returns true when
    anything changed. */
bool applyStateDefaultsRevisions (juce::ValueTree& mainState, const juce::RangedAudioParameter* factoryDriveMode);

/** Deeper nesting than this is refused. The product writes three levels (root, tree, parameter). */
static constexpr int maxNestingDepth = 64;

static constexpr auto stateRootTag = "OVELLimiterState";
static constexpr auto mainTreeType = "Parameters";
static constexpr auto eqStateTag = "PostDSPEQState";
} // namespace PluginStateFormat
