#pragma once

// The parameter router: owns the working parameter block and stores each routed parameter change
// into its field, converted as the field's row says. Called on whichever thread changes a parameter
// (message thread for the interface and presets, host threads for automation); never allocates or
// locks. Its thread object exists for the product family's wider router and is never started here.

#include "processor/ParameterSnapshot.h"

#include <juce_core/juce_core.h>

#include <functional>

class ParameterUpdateManager : public juce::Thread
{
public:
    ParameterUpdateManager();
    ~ParameterUpdateManager() override;

    /** Offers the change to handler groups 0, 1 and 2 in turn and stops at the first that claims
        it; otherwise hands it to group 3. An id without a field changes nothing. */
    void dispatchParameterUpdate (const juce::String& parameterId, float value) noexcept;

    /** Each stores the converted value into the field of an id of its group and returns true, or
        returns false for any other id. */
    bool updateParametersGroup0 (const juce::String& parameterId, float value) noexcept;
    bool updateParametersGroup1 (const juce::String& parameterId, float value) noexcept;
    bool updateParametersGroup2 (const juce::String& parameterId, float value) noexcept;
    bool updateParametersGroup3 (const juce::String& parameterId, float value) noexcept;

    /** Sets the exit flag, wakes the thread and stops it, waiting at most stopTimeoutMs. */
    void stop();

    static constexpr int stopTimeoutMs = 5000;

    ParameterSnapshot workingBlock;
    ParameterSnapshot publishedBlock; // kept for the wider router; nothing here reads or writes it
    std::atomic<bool> stopRequested{ false };

    // Curve-family hooks of the wider router, one per curve-point id prefix; nothing here fills them.
    std::function<void()> ovelPass1PointChanged, simplePointChanged, standardPointChanged, enhancedPointChanged;

private:
    void run() override;
    bool updateGroup (int group, const juce::String& parameterId, float value) noexcept;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ParameterUpdateManager)
};
