/*
 * Fills the twelve published floats in one of three ways: start content, the full results of two
 * analysers, or two momentary levels alone. Each way writes every entry, so nothing from an
 * earlier mode stays behind.
 */
#include "analysis/LoudnessMeterValues.h"

#include "analysis/LoudnessAnalyzer.h"

void LoudnessMeterValues::reset() noexcept
{
    for (int i = 0; i < numValues; ++i)
        set (i, noValue);
    // Must follow the loop, which has just marked the ranges as missing too.
    set (inputGroup + loudnessRange, 0.0f);
    set (outputGroup + loudnessRange, 0.0f);
}

void LoudnessMeterValues::publishAnalysers (const LoudnessAnalyzer& input, const LoudnessAnalyzer& output) noexcept
{
    const LoudnessAnalyzer* analysers[] = { &input, &output };
    for (int group = 0; group < 2; ++group)
    {
        const auto& a = *analysers[group];
        // The input group starts at 0 and the output group at 6, so the output's integrated value
        // lands at 6 + 2 = 8.
        const auto base = group * fieldsPerGroup;
        set (base + momentary, a.getMomentary());
        set (base + shortTerm, a.getShortTerm());
        set (base + integrated, a.getIntegrated());
        set (base + loudnessRange, a.getLoudnessRange());
        set (base + truePeakLeft, a.getTruePeakLeft());
        set (base + truePeakRight, a.getTruePeakRight());
    }
}

void LoudnessMeterValues::publishMomentary (float inputMomentary, float outputMomentary) noexcept
{
    // Wipes short-term, integrated and true-peak values that full analysers may have left.
    for (int i = 0; i < numValues; ++i)
        set (i, noValue);
    set (inputGroup + momentary, inputMomentary);
    set (outputGroup + momentary, outputMomentary);
    set (inputGroup + loudnessRange, 0.0f);
    set (outputGroup + loudnessRange, 0.0f);
}
