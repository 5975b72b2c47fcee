/*
 * Builds two sets of JUCE parameters: a main tree generated from a constant table, and a small
 * post-DSP EQ tree written out by hand. For the main tree, createMainLayout walks the table in
 * order, makeParameter turns a row into an object whose class follows from the row's kind, and the
 * finished list is moved into the returned layout. The language row takes a detour through
 * addCurrentLanguageParameter, which appends it at its usual place. The table is constexpr and the
 * functions keep no state between calls, so a repeated call creates a fresh set of objects.
 */
#include "processor/ParameterLayout.h"

#include "processor/FlavouredParameter.h"

namespace ParameterLayout
{
namespace
{
    /** How a row becomes a parameter: its framework class and flavour. FR is a plain float whose
        range is the release curve below instead of the linear 0.01-step range. */
    enum class Kind
    {
        // The grid counts from the row's minimum, not from zero: a row that starts at 0.001 has
        // the legal values 0.001, 0.011, 0.021 and so on, while one that starts at -20 has -20,
        // -19.99, -19.98. A row that needs finer steps cannot get them through this kind, because
        // the row has no field for the step.
        F,   // juce::AudioParameterFloat, linear, step 0.01 from the minimum
        // Takes its limits from the row like the other floats, but they must enclose the curve's
        // centre of 0.8. Both rows that use it, outputLimiterRelease and
        // softSafetyLimiterReleaseMVP2, run from 0.001 to 0.95.
        FR,  // juce::AudioParameterFloat on the release curve
        // Built from the same five values as F. The step is left to the class here, since neither
        // the row nor makeParameter passes one; the same holds for NF.
        MF,  // MetaAudioParameterFloat
        NF,  // NonAutomatableParameterFloat
        // The bool kinds read nothing but the default; the 0 and 1 in their minimum and maximum
        // columns never reach the parameter.
        B,   // juce::AudioParameterBool
        MB,  // MetaAudioParameterBool
        NB,  // NonAutomatableParameterBool
        // The combined flavour exists for bools and choices but not for floats or ints. A row that
        // needs it there takes a new kind here, a class to build and a case in makeParameter.
        NMB, // NonAutomatableMetaParameterBool
        // For the choice kinds the number of texts sets the range, and the two limit columns stay
        // unused. Hosts work with normalised values, so adding a text moves the existing ones:
        // index 1 of the five reconstruction_method texts is 1/4 = 0.25, but with a sixth text it
        // would be 1/5 = 0.2, which matters for recorded automation.
        C,   // juce::AudioParameterChoice
        MC,  // MetaAudioParameterChoice
        NC,  // NonAutomatableParameterChoice
        NMC, // NonAutomatableMetaParameterChoice
        // Both limits are inclusive and the step is one. They are stored as floats and cast on
        // creation, so they should be whole numbers; a fraction would be cut off without notice.
        I    // juce::AudioParameterInt
    };

    /** One parameter. Floats and ints use minimum, maximum and default; bools use the default as 0 or
        1; choices use the default as the index into their '|'-separated texts. */
    struct Row
    {
        // Must be unique within the tree, because the value tree state finds parameters by it and
        // saves their values under it. Renaming one means that values stored under the old id no
        // longer find their parameter. The id lists that sort parameters into groups spell the
        // same text, so they have to change along with it.
        const char* id;
        // Text shown by the host. Nothing here looks a parameter up by it, so it can change
        // without touching saved values.
        const char* name;
        // Decides which of the remaining fields are read at all; see the cases in makeParameter.
        Kind kind;
        // In the parameter's own units, not normalised. Read for floats and ints only, and must be
        // below the maximum there.
        float minimum;
        float maximum;
        // One float serves three meanings. For floats and ints it is the value itself and belongs
        // inside the limits, for bools it is compared with 0.5, and for choices it is a zero-based
        // index that must be smaller than the number of texts.
        float defaultValue;
        // Null for the float, int and bool kinds. The order of the texts is part of the contract:
        // the parameter's value is the position in this list, so reordering changes what a stored
        // index selects.
        const char* choices;
    };

    using enum Kind;

    // Host order. Row 258, current_language, is added by addCurrentLanguageParameter.
    // clang-format off
constexpr Row mainRows[] = {
    { "input", "Input", F, -20.0f, 20.0f, 0.0f, nullptr },
    { "output", "Output", F, -20.0f, 20.0f, 0.0f, nullptr },
    { "drive", "Drive", F, 0.0f, 20.0f, 0.0f, nullptr },
    { "threshold", "Threshold", F, -30.0f, 0.0f, 0.0f, nullptr },
    { "ch_link", "Ch Link", F, 0.0f, 1.0f, 0.0f, nullptr },
    { "bypass", "", C, 0.0f, 0.0f, 0.0f, "in|out" },
    { "limiter_bypass", "Limiter Bypass", MB, 0.0f, 1.0f, 0.0f, nullptr },
    { "tone", "Tone", B, 0.0f, 1.0f, 0.0f, nullptr },
    { "useMathFunctions", "Use Math Functions", B, 0.0f, 1.0f, 0.0f, nullptr },
    { "driveReductionScale", "Drive Reduction Scale", F, -5.0f, 2.0f, 0.0f, nullptr },
    { "typeLimiter1Slot1", "Limiter 1 Type", MC, 0.0f, 0.0f, 0.0f, "OVEL PASS1|SIMPLE|STANDARD|ENHANCED" },
    { "typeLimiter2Slot1", "Limiter 2 Type", MC, 0.0f, 0.0f, 1.0f, "OVEL PASS1|SIMPLE|STANDARD|ENHANCED" },
    { "safety_enabled", "Safety Enabled", B, 0.0f, 1.0f, 0.0f, nullptr },
    { "safety_attack", "Safety Attack", F, 0.0f, 5.0f, 0.0001f, nullptr },
    { "safety_release", "Safety Release", F, 1.0f, 500.0f, 20.0f, nullptr },
    { "safety_knee", "Safety Knee", F, 0.0f, 12.0f, 0.0f, nullptr },
    { "inputLevelingEnabled", "Input Leveling Enabled", MB, 0.0f, 1.0f, 0.0f, nullptr },
    { "inputBlockSize", "Input Block Size", I, 16.0f, 4096.0f, 64.0f, nullptr },
    { "inputOverlap", "Input Overlap", I, 16.0f, 2048.0f, 16.0f, nullptr },
    { "inputPeakSmoother", "Input Peak Smoother", F, 0.0f, 1.0f, 0.1f, nullptr },
    { "inputRmsSmoother", "Input RMS Smoother", F, 0.0f, 1.0f, 0.1f, nullptr },
    { "inputLimiterRelease", "Input Limiter Release", F, 0.001f, 0.5f, 0.01f, nullptr },
    { "inMaxGainDb", "Input Max Gain", F, -12.0f, 12.0f, 12.0f, nullptr },
    { "inMinGainDb", "Input Min Gain", F, -12.0f, 12.0f, -12.0f, nullptr },
    { "inCrestComp", "Input Crest Compensation", F, 0.0f, 1.0f, 0.35f, nullptr },
    { "adaptTargetPercent", "Adaptive Target %", F, 0.0f, 2.0f, 1.0f, nullptr },
    { "adaptEvalIntervalMs", "Adaptive Eval Interval", F, 5.0f, 100.0f, 50.0f, nullptr },
    { "adaptRampRateDbSec", "Adaptive Ramp Rate", F, 0.1f, 5.0f, 0.5f, nullptr },
    { "adaptVelocityFloor", "Adaptive Velocity Floor", F, 0.0f, 0.5f, 0.0f, nullptr },
    { "adaptMaxDriveDb", "Adaptive Max Drive", F, 0.0f, 24.0f, 12.0f, nullptr },
    { "peakAdaptThreshold", "Peak Adapt Threshold", F, 0.8f, 1.0f, 1.0f, nullptr },
    { "adaptPeakGateMode", "Peak Gate Clamp Mode", B, 0.0f, 1.0f, 1.0f, nullptr },
    { "adaptBaselineMs", "Adaptive Baseline", F, 1000.0f, 60000.0f, 5000.0f, nullptr },
    { "adaptShortWindowMs", "Adaptive Short Window", F, 500.0f, 5000.0f, 3000.0f, nullptr },
    { "adaptIntegratedWindowMs", "Adaptive Integrated Window", F, 10000.0f, 120000.0f, 30000.0f, nullptr },
    { "adaptLongWindowMs", "Adaptive Long Window", F, 30000.0f, 600000.0f, 120000.0f, nullptr },
    { "adaptAccelThreshold", "Adaptive Accel Threshold", F, 0.0f, 5.0f, 1.7f, nullptr },
    { "adaptGrEngagementEvals", "Adaptive GR Evaluation Count", I, 1.0f, 16.0f, 2.0f, nullptr },
    { "adaptGrEngagementDb", "Adaptive GR Threshold", F, 0.0f, 1.0f, 0.07f, nullptr },
    { "adaptWeightA1Momentary", "Adaptive Weight A1 Momentary", F, 0.0f, 2.0f, 1.0f, nullptr },
    { "adaptWeightBRms", "Adaptive Weight B RMS", F, 0.0f, 2.0f, 0.7f, nullptr },
    { "adaptWeightBMomentary", "Adaptive Weight B Momentary", F, 0.0f, 2.0f, 1.0f, nullptr },
    { "adaptWeightCRms", "Adaptive Weight C RMS", F, 0.0f, 2.0f, 1.5f, nullptr },
    { "adaptWeightCMomentary", "Adaptive Weight C Momentary", F, 0.0f, 2.0f, 1.0f, nullptr },
    { "adaptShadowAnalysisMode", "Adaptive Shadow Analysis Mode", MC, 0.0f, 0.0f, 1.0f, "fast|slow" },
    { "outputLevelingEnabled", "Output Leveling Enabled", B, 0.0f, 1.0f, 0.0f, nullptr },
    { "outputBlockSize", "Output Block Size", I, 1.0f, 4096.0f, 32.0f, nullptr },
    { "outputOverlap", "Output Overlap", I, 0.0f, 2048.0f, 16.0f, nullptr },
    { "outputPeakSmoother", "Output Peak Smoother", F, 0.0f, 1.0f, 0.73f, nullptr },
    { "outputRmsSmoother", "Output RMS Smoother", F, 0.0f, 1.0f, 0.37f, nullptr },
    { "outputLimiterRelease", "Output Limiter Release", FR, 0.001f, 0.95f, 0.1f, nullptr },
    { "outMaxGainDb", "Output Max Gain", F, -12.0f, 12.0f, 12.0f, nullptr },
    { "outMinGainDb", "Output Min Gain", F, -12.0f, 12.0f, -12.0f, nullptr },
    { "outCrestComp", "Output Crest Compensation", F, 0.0f, 1.0f, 0.8f, nullptr },
    { "softSafetyAlgorithm", "Soft Safety Algorithm", I, 0.0f, 1.0f, 0.0f, nullptr },
    { "softSafetyPeakSmootherMVP2", "Soft Safety MVP2 Peak Smoother", F, 0.0f, 1.0f, 0.1f, nullptr },
    { "softSafetyRmsSmootherMVP2", "Soft Safety MVP2 RMS Smoother", F, 0.0f, 1.0f, 0.1f, nullptr },
    { "softSafetyLimiterReleaseMVP2", "Soft Safety MVP2 Limiter Release", FR, 0.001f, 0.95f, 0.01f, nullptr },
    { "softSafetyReferenceMode", "Soft Safety Reference Mode", I, 0.0f, 2.0f, 2.0f, nullptr },
    { "softSafetyDeadband", "Soft Safety Deadband", F, 0.0f, 6.0f, 0.0f, nullptr },
    { "softSafetyHoldMs", "Soft Safety Hold", F, 0.0f, 200.0f, 0.0f, nullptr },
    { "softSafetyLookaheadMs", "Soft Safety Lookahead", F, 0.0f, 5.0f, 0.0f, nullptr },
    { "softSafetyCrestBias", "Soft Safety Crest Bias", F, 0.5f, 2.0f, 1.0f, nullptr },
    { "softSafetyExploitAmount", "Soft Safety Exploit", F, 0.0f, 1.0f, 0.0f, nullptr },
    { "frequency_response", "Frequency Response", F, 0.0f, 1.0f, 0.3f, nullptr },
    { "reconstruction_freq_power", "Recon K Pow", F, 0.0f, 2.0f, 1.0f, nullptr },
    { "reconstruction_method", "Recon Method", MC, 0.0f, 0.0f, 1.0f, "Minimum|Weighted|RMS|Peak-Aware|Pure Research" },
    { "tone_balance", "Tone Balance", F, -1.0f, 1.0f, 0.48f, nullptr },
    { "freq_attack_scale", "Freq Atk Scale", F, 0.0f, 1.0f, 0.05f, nullptr },
    { "freq_release_scale", "Freq Rel Scale", F, 0.0f, 1.0f, 0.05f, nullptr },
    { "attackReleaseScaleNew", "Attack Release Scale New", B, 0.0f, 1.0f, 0.0f, nullptr },
    { "enabledSimpleLimiter1Slot1", "Enabled Simple L1S1", B, 0.0f, 1.0f, 0.0f, nullptr },
    { "kneeWidthSimpleLimiter1Slot1", "Knee Width Simple L1S1", F, 0.0f, 20.0f, 0.0f, nullptr },
    { "attackSimpleLimiter1Slot1", "Attack Simple L1S1", F, 0.001f, 5.0f, 0.02f, nullptr },
    { "releaseSimpleLimiter1Slot1", "Release Simple L1S1", F, 1.0f, 500.0f, 40.0f, nullptr },
    { "lookaheadSimpleLimiter1Slot1", "Lookahead Simple L1S1", F, 0.001f, 15.0f, 0.3f, nullptr },
    { "enabledSimpleLimiter2Slot1", "Enabled Simple L2S1", B, 0.0f, 1.0f, 0.0f, nullptr },
    { "thresholdSimpleLimiter2Slot1", "Threshold Simple L2S1", F, -30.0f, 0.0f, 0.0f, nullptr },
    { "kneeWidthSimpleLimiter2Slot1", "Knee Width Simple L2S1", F, 0.0f, 20.0f, 10.0f, nullptr },
    { "attackSimpleLimiter2Slot1", "Attack Simple L2S1", F, 0.001f, 5.0f, 0.02f, nullptr },
    { "releaseSimpleLimiter2Slot1", "Release Simple L2S1", F, 1.0f, 500.0f, 20.0f, nullptr },
    { "lookaheadSimpleLimiter2Slot1", "Lookahead Simple L2S1", F, 0.001f, 15.0f, 0.68f, nullptr },
    { "attackLimiter1Slot1", "Attack L1S1", F, 0.001f, 5.0f, 0.02f, nullptr },
    { "releaseLimiter1Slot1", "Release L1S1", F, 1.0f, 500.0f, 20.0f, nullptr },
    { "lookaheadLimiter1Slot1", "Lookahead L1S1", F, 0.001f, 15.0f, 0.68f, nullptr },
    { "maxFilterEnableLimiter1Slot1", "Max Filter L1S1", B, 0.0f, 1.0f, 0.0f, nullptr },
    { "maxFilterCutoffLimiter1Slot1", "Max Filter Cutoff L1S1", F, 50.0f, 20000.0f, 10000.0f, nullptr },
    { "maxFilterSlopeLimiter1Slot1", "Max Filter Slope L1S1", F, 6.0f, 48.0f, 18.0f, nullptr },
    { "attackLimiter2Slot1", "Attack L2S1", F, 0.001f, 5.0f, 0.001f, nullptr },
    { "releaseLimiter2Slot1", "Release L2S1", F, 1.0f, 500.0f, 20.0f, nullptr },
    { "lookaheadLimiter2Slot1", "Lookahead L2S1", F, 0.001f, 15.0f, 0.68f, nullptr },
    { "maxFilterEnableLimiter2Slot1", "Max Filter L2S1", B, 0.0f, 1.0f, 0.0f, nullptr },
    { "maxFilterCutoffLimiter2Slot1", "Max Filter Cutoff L2S1", F, 50.0f, 20000.0f, 10000.0f, nullptr },
    { "maxFilterSlopeLimiter2Slot1", "Max Filter Slope L2S1", F, 6.0f, 48.0f, 18.0f, nullptr },
    { "standardLookaheadL1S1", "Standard Lookahead L1S1", F, 0.001f, 15.0f, 1.2f, nullptr },
    { "standardAttackL1S1", "Standard Attack L1S1", F, 0.001f, 5.0f, 0.16f, nullptr },
    { "standardReleaseL1S1", "Standard Release L1S1", F, 1.0f, 100.0f, 9.0f, nullptr },
    { "standardSmoothAmountL1S1", "Standard Smooth L1S1", F, 0.0f, 1.0f, 0.1f, nullptr },
    { "standardAutoEnvTransL1S1", "Standard Auto Env Trans L1S1", F, 1.0f, 50.0f, 18.0f, nullptr },
    { "standardAutoEnvEnabledL1S1", "Standard Auto Attack L1S1", B, 0.0f, 1.0f, 0.0f, nullptr },
    { "standardAutoReleaseEnabledL1S1", "Standard Auto Release L1S1", B, 0.0f, 1.0f, 0.0f, nullptr },
    { "standardAutoEnvModeL1S1", "Standard Auto Env Mode L1S1", C, 0.0f, 0.0f, 1.0f, "PRE_IN|POST_IN" },
    { "standardLookaheadL2S1", "Standard Lookahead L2S1", F, 0.001f, 15.0f, 1.2f, nullptr },
    { "standardAttackL2S1", "Standard Attack L2S1", F, 0.001f, 5.0f, 0.16f, nullptr },
    { "standardReleaseL2S1", "Standard Release L2S1", F, 1.0f, 100.0f, 9.0f, nullptr },
    { "standardSmoothAmountL2S1", "Standard Smooth L2S1", F, 0.0f, 1.0f, 0.5f, nullptr },
    { "standardAutoEnvTransL2S1", "Standard Auto Env Trans L2S1", F, 1.0f, 50.0f, 10.0f, nullptr },
    { "standardAutoEnvEnabledL2S1", "Standard Auto Attack L2S1", B, 0.0f, 1.0f, 0.0f, nullptr },
    { "standardAutoReleaseEnabledL2S1", "Standard Auto Release L2S1", B, 0.0f, 1.0f, 0.0f, nullptr },
    { "standardAutoEnvModeL2S1", "Standard Auto Env Mode L2S1", C, 0.0f, 0.0f, 0.0f, "PRE_IN|POST_IN" },
    { "enhancedLookaheadL1S1", "Enhanced Lookahead L1S1", F, 0.001f, 15.0f, 0.62f, nullptr },
    { "enhancedAttackL1S1", "Enhanced Attack L1S1", F, 0.001f, 5.0f, 0.3f, nullptr },
    { "enhancedReleaseL1S1", "Enhanced Release L1S1", F, 1.0f, 100.0f, 18.0f, nullptr },
    { "enhancedRunningAvgSizeL1S1", "Enhanced Running Avg L1S1", F, 1.0f, 256.0f, 30.0f, nullptr },
    { "enhancedRunningAvgWeightL1S1", "Enhanced Running Avg Weight L1S1", F, 0.0f, 1.0f, 0.45f, nullptr },
    { "enhancedMaxFilterLengthL1S1", "Enhanced Max Filter Length L1S1", F, 1.0f, 512.0f, 40.0f, nullptr },
    { "enhancedMaxFilterHoldL1S1", "Enhanced Max Filter Hold L1S1", F, 0.0f, 10.0f, 0.3f, nullptr },
    { "enhancedLookaheadL2S1", "Enhanced Lookahead L2S1", F, 0.001f, 15.0f, 0.62f, nullptr },
    { "enhancedAttackL2S1", "Enhanced Attack L2S1", F, 0.001f, 5.0f, 0.3f, nullptr },
    { "enhancedReleaseL2S1", "Enhanced Release L2S1", F, 1.0f, 100.0f, 18.0f, nullptr },
    { "enhancedRunningAvgSizeL2S1", "Enhanced Running Avg L2S1", F, 1.0f, 256.0f, 30.0f, nullptr },
    { "enhancedRunningAvgWeightL2S1", "Enhanced Running Avg Weight L2S1", F, 0.0f, 1.0f, 0.45f, nullptr },
    { "enhancedMaxFilterLengthL2S1", "Enhanced Max Filter Length L2S1", F, 1.0f, 512.0f, 40.0f, nullptr },
    { "enhancedMaxFilterHoldL2S1", "Enhanced Max Filter Hold L2S1", F, 0.0f, 10.0f, 0.3f, nullptr },
    { "isOvelMaxFilter", "OVEL Max Filter", B, 0.0f, 1.0f, 0.0f, nullptr },
    { "ovelMaxFilterBufferLength", "OVEL Max Filter Buffer", I, 8.0f, 512.0f, 30.0f, nullptr },
    { "ovelMaxFilterHoldSamples", "OVEL Max Filter Hold", I, 1.0f, 256.0f, 1.0f, nullptr },
    { "buff_defense", "Buffer Defense", NB, 0.0f, 1.0f, 1.0f, nullptr },
    { "fft_attack", "FFT Attack", NC, 0.0f, 0.0f, 1.0f, "1ms|10ms|20ms|30ms|40ms|50ms|75ms|100ms" },
    { "fft_release", "FFT Release", NC, 0.0f, 0.0f, 1.0f, "10ms|50ms|100ms|150ms|200ms|250ms|300ms|350ms|400ms|450ms|500ms" },
    { "fft_size", "FFT Size", NC, 0.0f, 0.0f, 0.0f, "1024|2048|4096|8192|16384" },
    { "window_type", "Window Type", NC, 0.0f, 0.0f, 2.0f, "Rectangular|Triangular|Hann|Hamming|Blackman|Blackman-Harris|Flat Top|Kaiser" },
    { "fft_averaging", "FFT Averaging", NC, 0.0f, 0.0f, 1.0f, "0.02|0.1|0.2|0.3|0.5|0.7|0.9|1.0" },
    { "fft_hold", "FFT Hold", NF, 0.0f, 1000.0f, 0.0f, nullptr },
    { "spectrogram_fft_size", "Spectrogram FFT Size", NC, 0.0f, 0.0f, 0.0f, "1024|2048" },
    { "spectrogram_window_type", "Spectrogram Window Type", NC, 0.0f, 0.0f, 2.0f, "Rectangular|Triangular|Hann|Hamming|Blackman|Blackman-Harris|Flat Top|Kaiser" },
    { "spectrogram_averaging", "Spectrogram Averaging", NC, 0.0f, 0.0f, 3.0f, "0.02|0.1|0.2|0.3|0.5|0.7|0.9|1.0" },
    { "spectrogram_release", "Spectrogram Release", NC, 0.0f, 0.0f, 1.0f, "10ms|50ms|100ms|150ms|200ms|250ms|300ms|350ms|400ms|450ms|500ms" },
    { "spectrogram_history", "Spectrogram History", NC, 0.0f, 0.0f, 10.0f, "30|45|60|75|90|120|150|180|240|300|360|420|480|540" },
    { "spectrogram_slices", "Spectrogram Slices", NC, 0.0f, 0.0f, 5.0f, "40|60|80|100|120|160|200|240|280|320|360" },
    { "spectrogram_fade", "Spectrogram Fade", NC, 0.0f, 0.0f, 15.0f, "5%|10%|15%|20%|25%|30%|35%|38%|40%|45%|50%|60%|70%|80%|90%|100%" },
    { "spectrogram_intensity", "Spectrogram Intensity", NC, 0.0f, 0.0f, 6.0f, "40%|50%|60%|70%|80%|90%|100%" },
    { "spectrogram_projection", "Spectrogram Projection", NC, 0.0f, 0.0f, 1.0f, "Classic|True 3D" },
    { "spectrogram_placement", "Spectrogram Placement", NC, 0.0f, 0.0f, 0.0f, "Envelope Grid|Envelope Fit|Front Grid|Front Anchor" },
    { "spectrogram_yaw", "Spectrogram Yaw", NF, -180.0f, 180.0f, -60.0f, nullptr },
    { "spectrogram_pitch", "Spectrogram Pitch", NF, -180.0f, 180.0f, 25.0f, nullptr },
    { "spectrogram_roll", "Spectrogram Roll", NF, 0.0f, 360.0f, 0.0f, nullptr },
    { "spectrogram_depth", "Spectrogram Depth", NF, 0.0f, 540.0f, 320.0f, nullptr },
    { "spectrogram_perspective", "Spectrogram Perspective", NF, 0.5f, 2.5f, 1.15f, nullptr },
    { "spectrogram_db_floor", "Spectrogram dB Floor", NC, 0.0f, 0.0f, 3.0f, "-40|-60|-80|-100|-120" },
    { "polar_sample_yaw", "Polar Sample Yaw", NF, -180.0f, 180.0f, 0.0f, nullptr },
    { "polar_sample_pitch", "Polar Sample Pitch", NF, -180.0f, 180.0f, 18.0f, nullptr },
    { "polar_sample_roll", "Polar Sample Roll", NF, 0.0f, 360.0f, 0.0f, nullptr },
    { "polar_sample_perspective", "Polar Sample Perspective", NF, 0.5f, 2.5f, 1.15f, nullptr },
    { "polar_sample_3d", "Polar Sample 3D", NB, 0.0f, 1.0f, 0.0f, nullptr },
    { "windowWidth", "Window Width", NF, 760.0f, 1100.0f, 760.0f, nullptr },
    { "windowHeight", "Window Height", NF, 650.0f, 800.0f, 650.0f, nullptr },
    { "party_mode", "Party Mode", NF, 0.0f, 1.0f, 1.0f, nullptr },
    { "controlPanelWidthIncrement", "Control Panel Width", NMC, 0.0f, 0.0f, 1.0f, "230|330|430|530|630|730" },
    { "yAxisRange", "Y-Axis Range", NC, 0.0f, 0.0f, 4.0f, "-20|-40|-60|-80|-100" },
    { "waveform_y_range", "Waveform Y Range", NF, 0.0f, 9.0f, 2.0f, nullptr },
    { "waveformInputRaw", "Waveform Input Raw", NB, 0.0f, 1.0f, 0.0f, nullptr },
    { "waveformOutput", "Waveform Output", NB, 0.0f, 1.0f, 1.0f, nullptr },
    { "waveformGainReduction", "Waveform Gain Reduction", NB, 0.0f, 1.0f, 1.0f, nullptr },
    { "waveformON", "Waveform Graph ON", NB, 0.0f, 1.0f, 1.0f, nullptr },
    { "tooltip_enabled", "Tooltip Enabled", NB, 0.0f, 1.0f, 1.0f, nullptr },
    { "arrow_meter", "Arrow Meter Toggle", NB, 0.0f, 1.0f, 0.0f, nullptr },
    { "loudnessMeterEnabled", "Loudness Meter Enabled", MB, 0.0f, 1.0f, 0.0f, nullptr },
    { "stereoButton", "Stereo Button", NB, 0.0f, 1.0f, 0.0f, nullptr },
    { "leftButton", "Left Button", NB, 0.0f, 1.0f, 0.0f, nullptr },
    { "rightButton", "Right Button", NB, 0.0f, 1.0f, 0.0f, nullptr },
    { "midButton", "Mid Button", NB, 0.0f, 1.0f, 1.0f, nullptr },
    { "sidesButton", "Sides Button", NB, 0.0f, 1.0f, 1.0f, nullptr },
    { "lissajousButton", "Lissajous Button", NB, 0.0f, 1.0f, 0.0f, nullptr },
    { "polarSampleButton", "Polar Sample Button", NB, 0.0f, 1.0f, 0.0f, nullptr },
    { "polarLevelButton", "Polar Level Button", NB, 0.0f, 1.0f, 0.0f, nullptr },
    { "spectrumButton", "Spectrum Button", NB, 0.0f, 1.0f, 0.0f, nullptr },
    { "spectrogramButton", "Spectrogram Button", NB, 0.0f, 1.0f, 0.0f, nullptr },
    { "waveformGraphButton", "Waveform Graph Button", NB, 0.0f, 1.0f, 0.0f, nullptr },
    { "meteringWindowButton", "Metering Window Button", NB, 0.0f, 1.0f, 0.0f, nullptr },
    { "loudnessWindowButton", "Loudness Window Button", NB, 0.0f, 1.0f, 0.0f, nullptr },
    { "nav1_button", "Nav 1 Button", NMB, 0.0f, 1.0f, 1.0f, nullptr },
    { "nav2_button", "Nav 2 Button", NMB, 0.0f, 1.0f, 1.0f, nullptr },
    { "nav3_button", "Nav 3 Button", NMB, 0.0f, 1.0f, 0.0f, nullptr },
    { "nav4_button", "Nav 4 Button", NMB, 0.0f, 1.0f, 0.0f, nullptr },
    { "nav5_button", "Nav 5 Button", NMB, 0.0f, 1.0f, 0.0f, nullptr },
    { "nav6_button", "TEST", NMB, 0.0f, 1.0f, 0.0f, nullptr },
    { "nav7_button", "Help Button", NMB, 0.0f, 1.0f, 0.0f, nullptr },
    { "nav8_button", "Meter Button", NMB, 0.0f, 1.0f, 1.0f, nullptr },
    { "right_column_open", "Right Column Open", NMB, 0.0f, 1.0f, 0.0f, nullptr },
    { "graph_inspector_active", "Graph Inspector Active", NMB, 0.0f, 1.0f, 0.0f, nullptr },
    { "nav11_button", "PostDSPEQ Button", NMB, 0.0f, 1.0f, 1.0f, nullptr },
    { "globalNavButton", "Global Button", NB, 0.0f, 1.0f, 1.0f, nullptr },
    { "pass2NavButton", "Pass 2 Button", NMB, 0.0f, 1.0f, 0.0f, nullptr },
    { "autoNavButton", "Auto Button", NMB, 0.0f, 1.0f, 0.0f, nullptr },
    { "safetyNavButton", "Safety Button", NMB, 0.0f, 1.0f, 0.0f, nullptr },
    { "accountButton", "Account Button", NB, 0.0f, 1.0f, 0.0f, nullptr },
    { "reserveTestButton", "Reserve Test Button", B, 0.0f, 1.0f, 0.0f, nullptr },
    { "reserveStereoMode", "Reserve Stereo Mode", C, 0.0f, 0.0f, 0.0f, "STEREO|LEFT|RIGHT" },
    { "bgAnimationPaused", "Background Animation Paused", NB, 0.0f, 1.0f, 1.0f, nullptr },
    { "backgroundStyle", "Background Style", NC, 0.0f, 0.0f, 25.0f, "Orbs|Diamonds|Scanlines|Starburst|Aurora|Matrix|Rings|Hexagons|Stripes|Bokeh|Grain|Orbs B|Diamonds B|Scanlines B|Starburst B|Aurora B|Matrix B|Rings B|Hexagons B|Stripes B|Bokeh B|Grain B|Crossfeed|Sondrel|Sound Ripples|Synth Terrain|Viva Zidudez Pulse" },
    { "force_reset", "Force Reset", NMB, 0.0f, 1.0f, 0.0f, nullptr },
    { "reset_level", "Reset Level", NC, 0.0f, 0.0f, 1.0f, "None|Minimal|Medium|Full" },
    { "input_lock", "Input Gain Lock", B, 0.0f, 1.0f, 0.0f, nullptr },
    { "output_lock", "Output Gain Lock", B, 0.0f, 1.0f, 0.0f, nullptr },
    { "drive_lock", "Drive Lock", B, 0.0f, 1.0f, 0.0f, nullptr },
    { "factory_drive_mode", "Factory Preset Drive", NMC, 0.0f, 0.0f, 1.0f, "Baseline|Neutral|Personalized" },
    { "htProfile0DriveDb", "Profile 1 Drive dB", MF, -1.0f, 20.0f, 0.0f, nullptr },
    { "htProfile1DriveDb", "Profile 2 Drive dB", MF, -1.0f, 20.0f, 0.0f, nullptr },
    { "ovelPass1Point0Drive", "OVEL P1 Point 0 Drive", F, 0.0f, 20.0f, 0.0f, nullptr },
    { "ovelPass1Point0Reduction", "OVEL P1 Point 0 Reduction", F, -1.0f, 1.0f, 0.24f, nullptr },
    { "ovelPass1Point1Drive", "OVEL P1 Point 1 Drive", F, 0.0f, 20.0f, 4.0f, nullptr },
    { "ovelPass1Point1Reduction", "OVEL P1 Point 1 Reduction", F, -1.0f, 1.0f, 0.05f, nullptr },
    { "ovelPass1Point2Drive", "OVEL P1 Point 2 Drive", F, 0.0f, 20.0f, 8.0f, nullptr },
    { "ovelPass1Point2Reduction", "OVEL P1 Point 2 Reduction", F, -1.0f, 1.0f, 0.12f, nullptr },
    { "ovelPass1Point3Drive", "OVEL P1 Point 3 Drive", F, 0.0f, 20.0f, 12.0f, nullptr },
    { "ovelPass1Point3Reduction", "OVEL P1 Point 3 Reduction", F, -1.0f, 1.0f, 0.19f, nullptr },
    { "ovelPass1Point4Drive", "OVEL P1 Point 4 Drive", F, 0.0f, 20.0f, 16.0f, nullptr },
    { "ovelPass1Point4Reduction", "OVEL P1 Point 4 Reduction", F, -1.0f, 1.0f, 0.51f, nullptr },
    { "ovelPass1Point5Drive", "OVEL P1 Point 5 Drive", F, 0.0f, 20.0f, 20.0f, nullptr },
    { "ovelPass1Point5Reduction", "OVEL P1 Point 5 Reduction", F, -1.0f, 1.0f, 0.68f, nullptr },
    { "simplePoint0Drive", "Simple Point 0 Drive", F, 0.0f, 20.0f, 0.0f, nullptr },
    { "simplePoint0Reduction", "Simple Point 0 Reduction", F, -1.0f, 1.0f, 0.34f, nullptr },
    { "simplePoint1Drive", "Simple Point 1 Drive", F, 0.0f, 20.0f, 4.0f, nullptr },
    { "simplePoint1Reduction", "Simple Point 1 Reduction", F, -1.0f, 1.0f, -0.21f, nullptr },
    { "simplePoint2Drive", "Simple Point 2 Drive", F, 0.0f, 20.0f, 6.0f, nullptr },
    { "simplePoint2Reduction", "Simple Point 2 Reduction", F, -1.0f, 1.0f, -0.38f, nullptr },
    { "simplePoint3Drive", "Simple Point 3 Drive", F, 0.0f, 20.0f, 11.0f, nullptr },
    { "simplePoint3Reduction", "Simple Point 3 Reduction", F, -1.0f, 1.0f, -0.41f, nullptr },
    { "simplePoint4Drive", "Simple Point 4 Drive", F, 0.0f, 20.0f, 16.0f, nullptr },
    { "simplePoint4Reduction", "Simple Point 4 Reduction", F, -1.0f, 1.0f, 0.12f, nullptr },
    { "simplePoint5Drive", "Simple Point 5 Drive", F, 0.0f, 20.0f, 20.0f, nullptr },
    { "simplePoint5Reduction", "Simple Point 5 Reduction", F, -1.0f, 1.0f, 0.23f, nullptr },
    { "standardPoint0Drive", "Standard Point 0 Drive", F, 0.0f, 20.0f, 0.0f, nullptr },
    { "standardPoint0Reduction", "Standard Point 0 Reduction", F, -1.0f, 1.0f, 0.78f, nullptr },
    { "standardPoint1Drive", "Standard Point 1 Drive", F, 0.0f, 20.0f, 4.0f, nullptr },
    { "standardPoint1Reduction", "Standard Point 1 Reduction", F, -1.0f, 1.0f, -0.05f, nullptr },
    { "standardPoint2Drive", "Standard Point 2 Drive", F, 0.0f, 20.0f, 8.0f, nullptr },
    { "standardPoint2Reduction", "Standard Point 2 Reduction", F, -1.0f, 1.0f, -0.57f, nullptr },
    { "standardPoint3Drive", "Standard Point 3 Drive", F, 0.0f, 20.0f, 12.0f, nullptr },
    { "standardPoint3Reduction", "Standard Point 3 Reduction", F, -1.0f, 1.0f, -0.74f, nullptr },
    { "standardPoint4Drive", "Standard Point 4 Drive", F, 0.0f, 20.0f, 16.0f, nullptr },
    { "standardPoint4Reduction", "Standard Point 4 Reduction", F, -1.0f, 1.0f, -0.45f, nullptr },
    { "standardPoint5Drive", "Standard Point 5 Drive", F, 0.0f, 20.0f, 20.0f, nullptr },
    { "standardPoint5Reduction", "Standard Point 5 Reduction", F, -1.0f, 1.0f, -0.3f, nullptr },
    { "enhancedPoint0Drive", "Enhanced Point 0 Drive", F, 0.0f, 20.0f, 0.0f, nullptr },
    { "enhancedPoint0Reduction", "Enhanced Point 0 Reduction", F, -1.0f, 1.0f, 0.98f, nullptr },
    { "enhancedPoint1Drive", "Enhanced Point 1 Drive", F, 0.0f, 20.0f, 4.0f, nullptr },
    { "enhancedPoint1Reduction", "Enhanced Point 1 Reduction", F, -1.0f, 1.0f, 0.24f, nullptr },
    { "enhancedPoint2Drive", "Enhanced Point 2 Drive", F, 0.0f, 20.0f, 8.0f, nullptr },
    { "enhancedPoint2Reduction", "Enhanced Point 2 Reduction", F, -1.0f, 1.0f, -0.05f, nullptr },
    { "enhancedPoint3Drive", "Enhanced Point 3 Drive", F, 0.0f, 20.0f, 12.0f, nullptr },
    { "enhancedPoint3Reduction", "Enhanced Point 3 Reduction", F, -1.0f, 1.0f, 0.02f, nullptr },
    { "enhancedPoint4Drive", "Enhanced Point 4 Drive", F, 0.0f, 20.0f, 15.0f, nullptr },
    { "enhancedPoint4Reduction", "Enhanced Point 4 Reduction", F, -1.0f, 1.0f, 0.29f, nullptr },
    { "enhancedPoint5Drive", "Enhanced Point 5 Drive", F, 0.0f, 20.0f, 20.0f, nullptr },
    { "enhancedPoint5Reduction", "Enhanced Point 5 Reduction", F, -1.0f, 1.0f, 0.43f, nullptr },
    { "current_language", "Current Language", I, 0.0f, 6.0f, 0.0f, nullptr },
    { "thresholdLimiter2Slot1", "Threshold OVEL L2S1", F, -30.0f, 0.0f, 0.0f, nullptr },
    { "standardThresholdL2S1", "Threshold Standard L2S1", F, -30.0f, 0.0f, 0.0f, nullptr },
    { "enhancedThresholdL2S1", "Threshold Enhanced L2S1", F, -30.0f, 0.0f, 0.0f, nullptr },
};
    // clang-format on

    static_assert (std::size (mainRows) == mainParameterCount);

    // Has to match the id column of its row exactly, including case. If the two drift apart,
    // createMainLayout still adds the row through its ordinary branch, but
    // addCurrentLanguageParameter finds no match and appends nothing.
    constexpr auto currentLanguageId = "current_language";

    // The two limiter-release parameters spread their fine steps so that 0.8 sits at mid-travel.
    constexpr float releaseCurveStep = 0.0001f;
    // In the parameter's own units. With a maximum of 0.95, the upper half of the travel covers
    // just 0.8 to 0.95, while the lower half covers everything from 0.001 up to 0.8.
    constexpr float releaseCurveCentre = 0.8f;

    // Main-tree ids carry no version hint; the EQ tree's carry 1.
    constexpr int mainVersionHint = 0;
    // JUCE's Audio Unit wrapper takes the hint into account when it orders parameters, so changing
    // the hint of an existing id can move that parameter for hosts that address parameters by
    // position.
    constexpr int eqVersionHint = 1;

    // Converts one table row into a parameter object owned by the caller. The id, name, choices,
    // index and flag are prepared up front for whichever kind follows, and the switch then uses
    // the ones that its class needs. Values are passed on without range checks, so a wrong limit
    // or index has to be caught in the table.
    std::unique_ptr<juce::RangedAudioParameter> makeParameter (const Row& row)
    {
        // Every row gets the same hint, so a row cannot ask for a different one without a new
        // field in Row.
        const juce::ParameterID id{ row.id, mainVersionHint };
        const juce::String name (row.name);
        // Splits at each '|' and treats no character as a quote, so a text may contain spaces,
        // signs or '%', but never '|' itself. "fast|slow" becomes two entries, at index 0 and
        // index 1. The null test matters because the non-choice rows have no string to split; they
        // get an empty array that their cases ignore.
        const auto choices = row.choices != nullptr ? juce::StringArray::fromTokens (row.choices, "|", {})
                                                    : juce::StringArray{};
        // The cast drops any fraction, and the whole numbers in the choice and int rows convert
        // exactly. spectrogram_history has 10.0, which becomes index 10 and selects the eleventh
        // text, "360". For the other kinds the result is computed but not used.
        const auto index = (int) row.defaultValue;
        // Comparing with the midpoint turns the table's 0 into false and 1 into true without
        // testing floats for equality.
        const auto flag = row.defaultValue > 0.5f;

        // There is deliberately room for no default label: compilers that check enum switches can
        // then point out a kind that was added without a case. The labels need no Kind:: prefix
        // because of the using enum declaration above the table.
        switch (row.kind)
        {
            case F:
                return std::make_unique<juce::AudioParameterFloat> (id, name, row.minimum, row.maximum, row.defaultValue);
            // The flavoured classes are called with the same arguments as their JUCE counterparts,
            // so changing a row's flavour takes only a different kind in the table.
            case MF:
                return std::make_unique<MetaAudioParameterFloat> (id, name, row.minimum, row.maximum, row.defaultValue);
            case NF:
                return std::make_unique<NonAutomatableParameterFloat> (id, name, row.minimum, row.maximum, row.defaultValue);
            // A bool parameter carries no range argument, so only the flag is handed over.
            case B:
                return std::make_unique<juce::AudioParameterBool> (id, name, flag);
            case MB:
                return std::make_unique<MetaAudioParameterBool> (id, name, flag);
            case NB:
                return std::make_unique<NonAutomatableParameterBool> (id, name, flag);
            case NMB:
                return std::make_unique<NonAutomatableMetaParameterBool> (id, name, flag);
            // The index must be valid for the list that was split from the same row. When a text
            // is removed, check the default too: fft_size has five texts, so its default may be 0
            // to 4.
            case C:
                return std::make_unique<juce::AudioParameterChoice> (id, name, choices, index);
            case MC:
                return std::make_unique<MetaAudioParameterChoice> (id, name, choices, index);
            case NC:
                return std::make_unique<NonAutomatableParameterChoice> (id, name, choices, index);
            case NMC:
                return std::make_unique<NonAutomatableMetaParameterChoice> (id, name, choices, index);
            case I:
                // The default goes through the same truncated index as the choices, but here it is
                // the value itself: inputBlockSize gets the limits 16 and 4096 and starts at 64.
                return std::make_unique<juce::AudioParameterInt> (id, name, (int) row.minimum, (int) row.maximum, index);
            case FR:
            {
                // Built by hand because the constructor that F uses would impose a step of 0.01, a
                // hundred times coarser than the one given here.
                juce::NormalisableRange<float> range (row.minimum, row.maximum, releaseCurveStep);
                // Works out the exponent that places the centre at half travel, from its position
                // between the limits. For 0.001 to 0.95 that position is 0.799 / 0.949, about
                // 0.842, and the exponent is log 0.5 / log 0.842, about 4.03. The logarithm is why
                // the centre must lie strictly between the limits. A quarter of the travel then
                // gives about 0.67 rather than the 0.24 of a linear range.
                range.setSkewForCentre (releaseCurveCentre);
                // The range is copied into the parameter, so its skew has to be set before this
                // call. The default stays in real units, and the parameter normalises it through
                // the curve: 0.1 lands at roughly 0.0001 of the travel.
                return std::make_unique<juce::AudioParameterFloat> (id, name, range, row.defaultValue);
            }
        }

        // Reached only when the kind matches no case, which for the present enum would take an
        // invalid value. It stops a debug session at the spot.
        jassertfalse;
        // Keeps the function well formed after the switch. Callers append the result without
        // testing it for null, so a new kind needs its case before any row uses it.
        return nullptr;
    }
} // namespace

// Appends the language parameter to the end of the given list and leaves what is already there
// untouched. It reads the same table row as the rest of the layout, so limits and default are kept
// in one place. Each call appends another object with the same id, so call it once per list.
void addCurrentLanguageParameter (ParameterList& parameters)
{
    // A linear search by id rather than a fixed index, so rows can be added above the language row
    // without an edit here. The loop does not stop at a match; it relies on the id occurring once
    // in the table. Wrapping the id in juce::String compares the characters, where two plain char
    // pointers would compare addresses.
    for (const auto& row : mainRows)
        if (juce::String (row.id) == currentLanguageId)
            parameters.push_back (makeParameter (row));
}

juce::AudioProcessorValueTreeState::ParameterLayout createMainLayout()
{
    // Collects the parameters as owning pointers first, because addCurrentLanguageParameter works
    // on such a list and not on a finished layout.
    ParameterList parameters;
    // Each row adds exactly one entry and the static_assert ties the table's size to this count,
    // so the list does not have to grow while it is filled.
    parameters.reserve ((size_t) mainParameterCount);

    // Table order becomes list order and then layout order. Inserting a row in the middle shifts
    // the position of all later parameters, which affects hosts that identify parameters by index.
    for (const auto& row : mainRows)
    {
        // The helper is called at the moment the loop reaches the language row, so the parameter
        // keeps its place between enhancedPoint5Reduction and thresholdLimiter2Slot1. Calling it
        // before or after the loop would move it, and dropping the else would add it twice.
        if (juce::String (row.id) == currentLanguageId)
            addCurrentLanguageParameter (parameters);
        else
            parameters.push_back (makeParameter (row));
    }

    // This constructor moves the parameters out of the range it is given. Ownership passes to the
    // layout, and the local list is left with empty pointers that are destroyed on return.
    return { parameters.begin(), parameters.end() };
}

// Creates the parameters of the EQ's own tree. They are written out instead of tabled because they
// differ from the main rows in their classes, steps and version hint. As in the main tree, the
// order of the add calls is the order of the parameters.
juce::AudioProcessorValueTreeState::ParameterLayout createPostDSPEQLayout()
{
    // Used for both ends of the range, so the gain stays symmetrical and 0 dB sits at exactly half
    // travel: (0 + 12) / 24 = 0.5.
    constexpr float gainLimitDb = 12.0f;
    constexpr float gainStepDb = 0.1f;
    // Serves as the upper limit and also as the default, so the EQ starts fully wet; lowering it
    // changes both.
    constexpr float wetDryMaximum = 100.0f; // per cent wet
    constexpr float wetDryStep = 1.0f;

    // Gives every EQ id the same version hint, so that a single parameter cannot end up with a
    // different one by oversight. It needs no capture, as the hint is a constant at namespace
    // scope.
    auto id = [] (const char* text)
    { return juce::ParameterID{ text, eqVersionHint }; };

    juce::AudioProcessorValueTreeState::ParameterLayout layout;
    // A two-entry choice, not a bool, so its value is an index: 0 for Off and 1 for On. The final
    // 1 makes On the default, and swapping the texts would invert the meaning of stored values.
    layout.add (std::make_unique<PostDSPEQMetaAudioParameterChoice> (id ("postdsp_enabled"), "Post-DSP EQ Enabled", juce::StringArray{ "Off", "On" }, 1));
    // The step of 0.1 over 24 dB gives 241 positions, with 0 dB among them, so the neutral default
    // can be hit exactly.
    layout.add (std::make_unique<juce::AudioParameterFloat> (id ("postdsp_gain_db"), "Post-DSP EQ Gain", juce::NormalisableRange<float> (-gainLimitDb, gainLimitDb, gainStepDb), 0.0f));
    layout.add (std::make_unique<juce::AudioParameterFloat> (id ("postdsp_wet_dry"), "Post-DSP EQ Wet/Dry", juce::NormalisableRange<float> (0.0f, wetDryMaximum, wetDryStep), wetDryMaximum));
    // The value is the position in the list, not the size: the default 2 selects "16384". A reader
    // must map the index to a number, and a size inserted at the front or in the middle would
    // shift the later indices.
    layout.add (std::make_unique<PostDSPEQMetaAudioParameterChoice> (id ("postdsp_fir_size"), "Post-DSP EQ FIR Size", juce::StringArray{ "4096", "8192", "16384", "32768", "65536" }, 2));
    layout.add (std::make_unique<PostDSPEQMetaAudioParameterBool> (id ("postdsp_use_sos_filters"), "Post-DSP EQ Use SOS Filters", false));
    layout.add (std::make_unique<PostDSPEQMetaAudioParameterBool> (id ("postdsp_fir_linear_phase"), "Post-DSP EQ FIR Linear Phase", false));
    // Index 0 is "OFF" and the default 1 selects "176/192", so oversampling is preselected even
    // though the SOS filter switch above starts as false.
    layout.add (std::make_unique<PostDSPEQMetaAudioParameterChoice> (id ("postdsp_sos_oversample"), "Post-DSP EQ SOS Oversample", juce::StringArray{ "OFF", "176/192", "352/384" }, 1));
    layout.add (std::make_unique<PostDSPEQMetaAudioParameterBool> (id ("postdsp_sos_freq_spacing"), "Post-DSP EQ SOS Frequency Spacing", false));
    return layout;
}
} // namespace ParameterLayout
