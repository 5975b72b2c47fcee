/*
 * Keeps the whole parameter record in one macro table, from which the struct's fields, the
 * field-by-field copy and the router's route array are generated. Each user passes its own macro
 * as X and picks the columns it needs: the struct takes id, type and initial value, the copy takes
 * the id, and the router takes id, conversion and group. Adding or removing a row therefore
 * changes all three together, and only fieldCount has to be kept in step by hand. A dispatched
 * value passes through its row's ConversionRule into one ParameterSnapshot, and copyTo carries it
 * from there to another.
 */
#pragma once

// The working parameter block: one atomic field per routed parameter, named after its id. The
// parameter router writes it on whichever thread changes a parameter; the audio thread copies it
// field by field at the start of each block and works only from its copy.

#include <atomic>
#include <cstdint>

/** How a routed parameter value (denormalised, as a float) becomes its field's value. */
enum class ConversionRule
{
    // Used by float rows only, since the router hands back the float itself: 0.68 arrives and 0.68
    // is stored. Nothing clamps or checks the value on the way, so one outside the parameter's
    // range, or a NaN, would reach the field as it is.
    unchanged,   // stored as it arrives
    // Pairs with the std::int32_t rows. The fraction is dropped, not rounded, so 15.9 becomes 15
    // and -0.7 becomes 0; a value that arrives just under a whole number lands one lower. The
    // router also turns NaN and infinities into 0 and clamps huge values to what the integer can
    // hold, because casting them directly would be undefined.
    truncated,   // to an integer, toward zero
    // Strictly above, so 0.5 itself stores false while 0.51 and 1.0 store true. A NaN compares
    // false and so stores false as well. Every bool row but adaptPeakGateMode uses this rule.
    aboveHalf,   // true when the value is above 0.5
    // Differs from aboveHalf at one value only: 0.5 stores true here and false there.
    // adaptPeakGateMode is the one row that uses it, so moving that row to aboveHalf would change
    // what the field holds when the value is exactly halfway.
    atLeastHalf, // true when the value is at least 0.5
    // Gives the same whole part as truncated, so 30.9 becomes 30.0, but the field stays a float
    // and neither the integer clamp nor the NaN check applies. ovelMaxFilterBufferLength and
    // ovelMaxFilterHoldSamples use it, so their readers get a float without a fraction.
    wholeFloat   // toward zero to a whole number, kept as a float
};

// One row a field, in record order: id, field type, conversion, initial value (the parameter's
// default), and the router's handler group that claims the id.
#define TRUEFORM_PARAMETER_SNAPSHOT_FIELDS(X) \
    X (threshold, float, unchanged, 0.0f, 0) \
    X (input, float, unchanged, 0.0f, 0) \
    X (output, float, unchanged, 0.0f, 0) \
    X (drive, float, unchanged, 0.0f, 0) \
    X (htProfile0DriveDb, float, unchanged, 0.0f, 0) \
    X (htProfile1DriveDb, float, unchanged, 0.0f, 0) \
    X (ch_link, float, unchanged, 0.0f, 0) \
    X (bypass, bool, aboveHalf, false, 2) \
    X (limiter_bypass, bool, aboveHalf, false, 2) \
    X (controlPanelWidthIncrement, std::int32_t, truncated, 1, 2) \
    X (waveform_y_range, float, unchanged, 2.0f, 2) \
    X (buff_defense, bool, aboveHalf, true, 2) \
    X (spectrogram_history, std::int32_t, truncated, 10, 2) \
    X (spectrogram_slices, std::int32_t, truncated, 5, 2) \
    X (spectrogram_fade, std::int32_t, truncated, 15, 2) \
    X (spectrogram_intensity, std::int32_t, truncated, 6, 2) \
    X (spectrogram_yaw, float, unchanged, -60.0f, 2) \
    X (spectrogram_pitch, float, unchanged, 25.0f, 2) \
    X (spectrogram_depth, float, unchanged, 320.0f, 2) \
    X (factory_drive_mode, std::int32_t, truncated, 1, 2) \
    X (waveformInputRaw, bool, aboveHalf, false, 2) \
    X (waveformOutput, bool, aboveHalf, true, 2) \
    X (waveformGainReduction, bool, aboveHalf, true, 2) \
    X (waveformON, bool, aboveHalf, true, 2) \
    X (tooltip_enabled, bool, aboveHalf, true, 0) \
    X (arrow_meter, bool, aboveHalf, false, 0) \
    X (loudnessMeterEnabled, bool, aboveHalf, false, 0) \
    X (typeLimiter1Slot1, std::int32_t, truncated, 0, 2) \
    X (typeLimiter2Slot1, std::int32_t, truncated, 1, 2) \
    X (attackLimiter1Slot1, float, unchanged, 0.02f, 2) \
    X (releaseLimiter1Slot1, float, unchanged, 20.0f, 2) \
    X (lookaheadLimiter1Slot1, float, unchanged, 0.68f, 2) \
    X (maxFilterEnableLimiter1Slot1, bool, aboveHalf, false, 2) \
    X (maxFilterCutoffLimiter1Slot1, float, unchanged, 10000.0f, 2) \
    X (maxFilterSlopeLimiter1Slot1, float, unchanged, 18.0f, 2) \
    X (attackLimiter2Slot1, float, unchanged, 0.001f, 2) \
    X (releaseLimiter2Slot1, float, unchanged, 20.0f, 2) \
    X (lookaheadLimiter2Slot1, float, unchanged, 0.68f, 2) \
    X (maxFilterEnableLimiter2Slot1, bool, aboveHalf, false, 2) \
    X (maxFilterCutoffLimiter2Slot1, float, unchanged, 10000.0f, 2) \
    X (maxFilterSlopeLimiter2Slot1, float, unchanged, 18.0f, 2) \
    X (thresholdLimiter2Slot1, float, unchanged, 0.0f, 2) \
    X (ovelPass1Point0Drive, float, unchanged, 0.0f, 3) \
    X (ovelPass1Point0Reduction, float, unchanged, 0.24f, 3) \
    X (ovelPass1Point1Drive, float, unchanged, 4.0f, 3) \
    X (ovelPass1Point1Reduction, float, unchanged, 0.05f, 3) \
    X (ovelPass1Point2Drive, float, unchanged, 8.0f, 3) \
    X (ovelPass1Point2Reduction, float, unchanged, 0.12f, 3) \
    X (ovelPass1Point3Drive, float, unchanged, 12.0f, 3) \
    X (ovelPass1Point3Reduction, float, unchanged, 0.19f, 3) \
    X (ovelPass1Point4Drive, float, unchanged, 16.0f, 3) \
    X (ovelPass1Point4Reduction, float, unchanged, 0.51f, 3) \
    X (ovelPass1Point5Drive, float, unchanged, 20.0f, 3) \
    X (ovelPass1Point5Reduction, float, unchanged, 0.68f, 3) \
    X (simplePoint0Drive, float, unchanged, 0.0f, 3) \
    X (simplePoint0Reduction, float, unchanged, 0.34f, 3) \
    X (simplePoint1Drive, float, unchanged, 4.0f, 3) \
    X (simplePoint1Reduction, float, unchanged, -0.21f, 3) \
    X (simplePoint2Drive, float, unchanged, 6.0f, 3) \
    X (simplePoint2Reduction, float, unchanged, -0.38f, 3) \
    X (simplePoint3Drive, float, unchanged, 11.0f, 3) \
    X (simplePoint3Reduction, float, unchanged, -0.41f, 3) \
    X (simplePoint4Drive, float, unchanged, 16.0f, 3) \
    X (simplePoint4Reduction, float, unchanged, 0.12f, 3) \
    X (simplePoint5Drive, float, unchanged, 20.0f, 3) \
    X (simplePoint5Reduction, float, unchanged, 0.23f, 3) \
    X (standardPoint0Drive, float, unchanged, 0.0f, 3) \
    X (standardPoint0Reduction, float, unchanged, 0.78f, 3) \
    X (standardPoint1Drive, float, unchanged, 4.0f, 3) \
    X (standardPoint1Reduction, float, unchanged, -0.05f, 3) \
    X (standardPoint2Drive, float, unchanged, 8.0f, 3) \
    X (standardPoint2Reduction, float, unchanged, -0.57f, 3) \
    X (standardPoint3Drive, float, unchanged, 12.0f, 3) \
    X (standardPoint3Reduction, float, unchanged, -0.74f, 3) \
    X (standardPoint4Drive, float, unchanged, 16.0f, 3) \
    X (standardPoint4Reduction, float, unchanged, -0.45f, 3) \
    X (standardPoint5Drive, float, unchanged, 20.0f, 3) \
    X (standardPoint5Reduction, float, unchanged, -0.3f, 3) \
    X (enhancedPoint0Drive, float, unchanged, 0.0f, 3) \
    X (enhancedPoint0Reduction, float, unchanged, 0.98f, 3) \
    X (enhancedPoint1Drive, float, unchanged, 4.0f, 3) \
    X (enhancedPoint1Reduction, float, unchanged, 0.24f, 3) \
    X (enhancedPoint2Drive, float, unchanged, 8.0f, 3) \
    X (enhancedPoint2Reduction, float, unchanged, -0.05f, 3) \
    X (enhancedPoint3Drive, float, unchanged, 12.0f, 3) \
    X (enhancedPoint3Reduction, float, unchanged, 0.02f, 3) \
    X (enhancedPoint4Drive, float, unchanged, 15.0f, 3) \
    X (enhancedPoint4Reduction, float, unchanged, 0.29f, 3) \
    X (enhancedPoint5Drive, float, unchanged, 20.0f, 3) \
    X (enhancedPoint5Reduction, float, unchanged, 0.43f, 3) \
    X (enabledSimpleLimiter1Slot1, bool, aboveHalf, false, 2) \
    X (kneeWidthSimpleLimiter1Slot1, float, unchanged, 0.0f, 2) \
    X (attackSimpleLimiter1Slot1, float, unchanged, 0.02f, 2) \
    X (releaseSimpleLimiter1Slot1, float, unchanged, 40.0f, 2) \
    X (lookaheadSimpleLimiter1Slot1, float, unchanged, 0.3f, 2) \
    X (enabledSimpleLimiter2Slot1, bool, aboveHalf, false, 2) \
    X (thresholdSimpleLimiter2Slot1, float, unchanged, 0.0f, 2) \
    X (kneeWidthSimpleLimiter2Slot1, float, unchanged, 10.0f, 2) \
    X (attackSimpleLimiter2Slot1, float, unchanged, 0.02f, 2) \
    X (releaseSimpleLimiter2Slot1, float, unchanged, 20.0f, 2) \
    X (lookaheadSimpleLimiter2Slot1, float, unchanged, 0.68f, 2) \
    X (standardLookaheadL1S1, float, unchanged, 1.2f, 2) \
    X (standardAttackL1S1, float, unchanged, 0.16f, 2) \
    X (standardReleaseL1S1, float, unchanged, 9.0f, 2) \
    X (standardSmoothAmountL1S1, float, unchanged, 0.1f, 2) \
    X (standardAutoEnvTransL1S1, float, unchanged, 18.0f, 2) \
    X (standardAutoEnvEnabledL1S1, bool, aboveHalf, false, 2) \
    X (standardAutoReleaseEnabledL1S1, bool, aboveHalf, false, 2) \
    X (standardAutoEnvModeL1S1, std::int32_t, truncated, 1, 2) \
    X (standardThresholdL2S1, float, unchanged, 0.0f, 2) \
    X (standardLookaheadL2S1, float, unchanged, 1.2f, 2) \
    X (standardAttackL2S1, float, unchanged, 0.16f, 2) \
    X (standardReleaseL2S1, float, unchanged, 9.0f, 2) \
    X (standardSmoothAmountL2S1, float, unchanged, 0.5f, 2) \
    X (standardAutoEnvTransL2S1, float, unchanged, 10.0f, 2) \
    X (standardAutoEnvEnabledL2S1, bool, aboveHalf, false, 2) \
    X (standardAutoReleaseEnabledL2S1, bool, aboveHalf, false, 2) \
    X (standardAutoEnvModeL2S1, std::int32_t, truncated, 0, 2) \
    X (enhancedLookaheadL1S1, float, unchanged, 0.62f, 2) \
    X (enhancedAttackL1S1, float, unchanged, 0.3f, 2) \
    X (enhancedReleaseL1S1, float, unchanged, 18.0f, 2) \
    X (enhancedRunningAvgSizeL1S1, float, unchanged, 30.0f, 2) \
    X (enhancedRunningAvgWeightL1S1, float, unchanged, 0.45f, 2) \
    X (enhancedMaxFilterLengthL1S1, float, unchanged, 40.0f, 2) \
    X (enhancedMaxFilterHoldL1S1, float, unchanged, 0.3f, 2) \
    X (enhancedThresholdL2S1, float, unchanged, 0.0f, 2) \
    X (enhancedLookaheadL2S1, float, unchanged, 0.62f, 2) \
    X (enhancedAttackL2S1, float, unchanged, 0.3f, 2) \
    X (enhancedReleaseL2S1, float, unchanged, 18.0f, 2) \
    X (enhancedRunningAvgSizeL2S1, float, unchanged, 30.0f, 2) \
    X (enhancedRunningAvgWeightL2S1, float, unchanged, 0.45f, 2) \
    X (enhancedMaxFilterLengthL2S1, float, unchanged, 40.0f, 2) \
    X (enhancedMaxFilterHoldL2S1, float, unchanged, 0.3f, 2) \
    X (isOvelMaxFilter, bool, aboveHalf, false, 2) \
    X (ovelMaxFilterBufferLength, float, wholeFloat, 30.0f, 2) \
    X (ovelMaxFilterHoldSamples, float, wholeFloat, 1.0f, 2) \
    X (safety_enabled, bool, aboveHalf, false, 1) \
    X (safety_attack, float, unchanged, 0.0001f, 1) \
    X (safety_release, float, unchanged, 20.0f, 1) \
    X (safety_knee, float, unchanged, 0.0f, 1) \
    X (inputLevelingEnabled, bool, aboveHalf, false, 1) \
    X (inputBlockSize, std::int32_t, truncated, 64, 1) \
    X (inputOverlap, std::int32_t, truncated, 16, 1) \
    X (inputPeakSmoother, float, unchanged, 0.1f, 1) \
    X (inputRmsSmoother, float, unchanged, 0.1f, 1) \
    X (inputLimiterRelease, float, unchanged, 0.01f, 1) \
    X (inMaxGainDb, float, unchanged, 12.0f, 1) \
    X (inMinGainDb, float, unchanged, -12.0f, 1) \
    X (inCrestComp, float, unchanged, 0.35f, 1) \
    X (adaptTargetPercent, float, unchanged, 1.0f, 1) \
    X (adaptEvalIntervalMs, float, unchanged, 50.0f, 1) \
    X (adaptRampRateDbSec, float, unchanged, 0.5f, 1) \
    X (adaptVelocityFloor, float, unchanged, 0.0f, 1) \
    X (adaptMaxDriveDb, float, unchanged, 12.0f, 1) \
    X (peakAdaptThreshold, float, unchanged, 1.0f, 1) \
    X (adaptPeakGateMode, bool, atLeastHalf, true, 1) \
    X (adaptBaselineMs, float, unchanged, 5000.0f, 1) \
    X (adaptShortWindowMs, float, unchanged, 3000.0f, 1) \
    X (adaptIntegratedWindowMs, float, unchanged, 30000.0f, 1) \
    X (adaptLongWindowMs, float, unchanged, 120000.0f, 1) \
    X (adaptAccelThreshold, float, unchanged, 1.7f, 1) \
    X (adaptGrEngagementEvals, std::int32_t, truncated, 2, 1) \
    X (adaptGrEngagementDb, float, unchanged, 0.07f, 1) \
    X (adaptWeightA1Momentary, float, unchanged, 1.0f, 1) \
    X (adaptWeightBRms, float, unchanged, 0.7f, 1) \
    X (adaptWeightBMomentary, float, unchanged, 1.0f, 1) \
    X (adaptWeightCRms, float, unchanged, 1.5f, 1) \
    X (adaptWeightCMomentary, float, unchanged, 1.0f, 1) \
    X (adaptShadowAnalysisMode, std::int32_t, truncated, 1, 1) \
    X (outputLevelingEnabled, bool, aboveHalf, false, 1) \
    X (outputBlockSize, std::int32_t, truncated, 32, 1) \
    X (outputOverlap, std::int32_t, truncated, 16, 1) \
    X (outputPeakSmoother, float, unchanged, 0.73f, 1) \
    X (outputRmsSmoother, float, unchanged, 0.37f, 1) \
    X (outputLimiterRelease, float, unchanged, 0.1f, 1) \
    X (outMaxGainDb, float, unchanged, 12.0f, 1) \
    X (outMinGainDb, float, unchanged, -12.0f, 1) \
    X (outCrestComp, float, unchanged, 0.8f, 1) \
    X (softSafetyAlgorithm, std::int32_t, truncated, 0, 1) \
    X (softSafetyPeakSmootherMVP2, float, unchanged, 0.1f, 1) \
    X (softSafetyRmsSmootherMVP2, float, unchanged, 0.1f, 1) \
    X (softSafetyLimiterReleaseMVP2, float, unchanged, 0.01f, 1) \
    X (softSafetyReferenceMode, std::int32_t, truncated, 2, 1) \
    X (softSafetyDeadband, float, unchanged, 0.0f, 1) \
    X (softSafetyHoldMs, float, unchanged, 0.0f, 1) \
    X (softSafetyLookaheadMs, float, unchanged, 0.0f, 1) \
    X (softSafetyCrestBias, float, unchanged, 1.0f, 1) \
    X (softSafetyExploitAmount, float, unchanged, 0.0f, 1) \
    X (tone, bool, aboveHalf, false, 0) \
    X (tone_balance, float, unchanged, 0.48f, 0) \
    X (frequency_response, float, unchanged, 0.3f, 0) \
    X (reconstruction_freq_power, float, unchanged, 1.0f, 0) \
    X (reconstruction_method, std::int32_t, truncated, 1, 0) \
    X (freq_attack_scale, float, unchanged, 0.05f, 0) \
    X (freq_release_scale, float, unchanged, 0.05f, 0) \
    X (attackReleaseScaleNew, bool, aboveHalf, false, 0) \
    X (useMathFunctions, bool, aboveHalf, false, 3) \
    X (driveReductionScale, float, unchanged, 0.0f, 3) \
    X (nav1_button, bool, aboveHalf, true, 2) \
    X (nav2_button, bool, aboveHalf, true, 2) \
    X (nav3_button, bool, aboveHalf, false, 2) \
    X (nav4_button, bool, aboveHalf, false, 2) \
    X (nav5_button, bool, aboveHalf, false, 2) \
    X (nav6_button, bool, aboveHalf, false, 2) \
    X (nav7_button, bool, aboveHalf, false, 2) \
    X (nav8_button, bool, aboveHalf, true, 2) \
    X (right_column_open, bool, aboveHalf, false, 2) \
    X (lissajousButton, bool, aboveHalf, false, 2) \
    X (polarSampleButton, bool, aboveHalf, false, 2) \
    X (polarLevelButton, bool, aboveHalf, false, 2) \
    X (spectrumButton, bool, aboveHalf, false, 2) \
    X (accountButton, bool, aboveHalf, false, 2) \
    X (globalNavButton, bool, aboveHalf, true, 2) \
    X (pass2NavButton, bool, aboveHalf, false, 2) \
    X (autoNavButton, bool, aboveHalf, false, 2) \
    X (safetyNavButton, bool, aboveHalf, false, 2) \
    X (input_lock, bool, aboveHalf, false, 2) \
    X (output_lock, bool, aboveHalf, false, 2) \
    X (drive_lock, bool, aboveHalf, false, 2) \
    X (bgAnimationPaused, bool, aboveHalf, true, 2) \
    X (backgroundStyle, std::int32_t, truncated, 25, 2) \
    X (force_reset, bool, aboveHalf, false, 2) \
    X (reset_level, std::int32_t, truncated, 1, 2)

// Holds each value as its own atomic, so a reader on one thread and a writer on another can meet
// on a field without a data race or a torn value. No lock or version number ties the fields
// together: if threshold and output change one after the other, a reader may see the new threshold
// beside the old output. Code that uses several fields has to tolerate such a mix. Working from a
// copy made with copyTo at least stops the values changing halfway through the work. A fresh block
// already holds the initial column before any change is dispatched.
struct ParameterSnapshot
{
// Turns a row into a member: the input row becomes a std::atomic<float> named input that starts at
// 0.0f. The rule and group columns are dropped here, because only the router needs them. The
// braces reject a narrowing initial value, so 1.5f in a std::int32_t row fails to compile instead
// of quietly becoming 1. The id becomes a C++ name, so it must be a valid identifier, and a
// repeated id is a duplicate member that stops the build.
#define TRUEFORM_DECLARE_SNAPSHOT_FIELD(id, type, rule, initial, group) std::atomic<type> id { initial };
    // Members are declared in row order, so the rows also fix the order in which fields are laid
    // out and constructed. The helper macro is removed straight after use and doesn't leak into
    // files that include this header, while the table macro has to stay defined because the copy
    // and the router expand it too. Removing a row removes its member, and code that still names
    // it stops compiling.
    TRUEFORM_PARAMETER_SNAPSHOT_FIELDS (TRUEFORM_DECLARE_SNAPSHOT_FIELD)
#undef TRUEFORM_DECLARE_SNAPSHOT_FIELD

    ParameterSnapshot() = default;
    // A std::atomic can't be copied, so this struct couldn't be either; the deletion states that
    // openly. Declaring a copy constructor also suppresses the implicit default constructor, which
    // is why the line above asks for it back, and no move constructor is generated. An owner such
    // as ParameterUpdateManager therefore has its blocks built in place as members, and they can't
    // be returned or passed by value from an existing block.
    ParameterSnapshot (const ParameterSnapshot&) = delete;
    // Assignment would look like a single step although it stands for a separate load and store on
    // each field. Callers use copyTo instead, where the object is the source and the argument is
    // the destination.
    ParameterSnapshot& operator= (const ParameterSnapshot&) = delete;

    /** Copies every field in record order: one atomic load here and one atomic exchange there per
        field. Any thread; no lock, no allocation. The fields of one copy need not come from one
        instant. */
    void copyTo (ParameterSnapshot& destination) const noexcept;

    // Has to equal the number of rows in the table and is written by hand. The router compares it
    // with the size of its generated route array in a static_assert, so adding one row without
    // changing this number gives 224 against 223 and stops the build. Only the count is checked: a
    // renamed id or a changed initial value passes unnoticed. Being static, it takes no space in a
    // block.
    static constexpr int fieldCount = 223;
};
