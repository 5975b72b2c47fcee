#pragma once

// The correction EQ's settings as a clamped copy in atomic fields, written from whatever thread
// changes an EQ parameter and read lock-free by the audio thread and the design request. Its own
// thread only sleeps while audio is prepared, and clears the design-change flag when a design
// setting wakes it.

#include <juce_audio_processors/juce_audio_processors.h>

#include <array>
#include <atomic>

namespace PostDSPEQIds
{
inline constexpr const char* enabled = "postdsp_enabled";
inline constexpr const char* gainDb = "postdsp_gain_db";
inline constexpr const char* wetDry = "postdsp_wet_dry";
inline constexpr const char* firSize = "postdsp_fir_size";
inline constexpr const char* useSosFilters = "postdsp_use_sos_filters";
inline constexpr const char* firLinearPhase = "postdsp_fir_linear_phase";
inline constexpr const char* sosOversample = "postdsp_sos_oversample";
inline constexpr const char* sosFreqSpacing = "postdsp_sos_freq_spacing";

/** The eight EQ parameters in the order of the EQ tree's layout. */
inline constexpr std::array<const char*, 8> all{ enabled, gainDb, wetDry, firSize, useSosFilters, firLinearPhase, sosOversample, sosFreqSpacing };

/** The property of the EQ tree's state that holds the correction curve. */
inline constexpr const char* curveBlob = "postdsp_curve_blob";

/** True for the five settings that change the filter design. */
bool isDesignSetting (const juce::String& parameterId);
} // namespace PostDSPEQIds

class PostDSPEQParameterManager : public juce::Thread
{
public:
    static constexpr float minGainDb = -12.0f, maxGainDb = 12.0f;
    static constexpr float minWetDry = 0.0f, maxWetDry = 100.0f;
    static constexpr int maxFirSizeIndex = 4;
    static constexpr int maxSosOversampleIndex = 2;

    PostDSPEQParameterManager();
    ~PostDSPEQParameterManager() override;

    /** Stores the clamped value of one of the eight ids (other ids are ignored); a design setting
        also marks a design change and wakes the thread. Any thread. */
    void setParameterValue (const juce::String& parameterId, float value);

    /** Reads the eight raw values from the EQ tree (ids it lacks are skipped). */
    void reloadFromParameterTree (juce::AudioProcessorValueTreeState& tree);

    /** Starts the idle thread unless it runs. Called from prepareToPlay. */
    void start();
    /** Asks the thread to end and waits up to 5 s. */
    void stop();

    void run() override;

    /** How often the thread woke from its sleep, since the start (for tests; any thread). */
    int getWakeCount() const noexcept { return wakeUps.load (std::memory_order_relaxed); }

    std::atomic<int> enabled{ 1 };
    std::atomic<float> gainDb{ 0.0f };
    std::atomic<float> wetDry{ 100.0f };
    std::atomic<int> firSizeIndex{ 2 };
    std::atomic<int> useSosFilters{ 0 };
    std::atomic<int> firLinearPhase{ 0 };
    std::atomic<int> sosOversampleIndex{ 1 };
    std::atomic<int> sosFreqSpacing{ 0 };
    std::atomic<bool> designChangePending{ false };
    std::atomic<bool> stopRequested{ false };
    /** The host rate recorded by prepareToPlay (for diagnostics; nothing here reads it). */
    std::atomic<double> sampleRate{ 48000.0 };

private:
    static constexpr int stopTimeoutMs = 5000;

    std::atomic<int> wakeUps{ 0 };

    JUCE_DECLARE_WEAK_REFERENCEABLE (PostDSPEQParameterManager)
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PostDSPEQParameterManager)
};
