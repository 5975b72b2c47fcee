#pragma once

// The correction curve's clean-up and its stored text form (the "postdsp_curve_blob" property):
// JUCE's MemoryBlock base-64 text of a little-endian record (version, name, points). Pure functions,
// any thread. The blob arrives from host projects and shared presets, so decoding treats it as
// outside input.

#include <juce_core/juce_core.h>

#include <vector>

namespace CorrectionCurveBlob
{
/** Versions read; 2 is written (v1 carries one gain for both ears). */
static constexpr int currentVersion = 2;
static constexpr int legacyVersion = 1;
static constexpr int minPoints = 2;
static constexpr int maxPoints = 65536;
/** Points closer than this (Hz) merge into one. */
static constexpr float mergeDistanceHz = 1e-4f;
/** Largest byte count a blob may declare: the largest curve with a generous name. Anything larger
    is refused before a byte is allocated. */
static constexpr int maxBlobBytes = 4 + 65536 + 1 + 4 + 12 * maxPoints;

/** Drops non-finite rows and frequencies <= 0, sorts by frequency and merges points closer than
    1e-4 Hz (the later gains win). True when at least two points remain. */
bool normaliseCurvePoints (std::vector<float>& frequencyHz, std::vector<float>& leftDb, std::vector<float>& rightDb);

/** The blob text of a curve whose three vectors have equal length (version 2). */
juce::String encodeCurveBlob (const std::vector<float>& frequencyHz, const std::vector<float>& leftDb, const std::vector<float>& rightDb, const juce::String& name);

/** Fills a usable, normalised curve from blob text; false (and nothing usable) for any bad blob.
    Never throws and never allocates more than the text can hold. */
bool decodeCurveBlob (const juce::String& text, std::vector<float>& frequencyHz, std::vector<float>& leftDb, std::vector<float>& rightDb, juce::String& name);
} // namespace CorrectionCurveBlob
