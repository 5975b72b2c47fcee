/*
 * Turns an id and a float into a typed store. The field table expands into a constant route array
 * that pairs each id with its group and a store function built for that field and rule. A
 * dispatched change goes through the groups, each scanning the array for its row, and the matching
 * row's function writes to workingBlock.
 */
#include "processor/ParameterUpdateManager.h"

#include <cmath>
#include <limits>
#include <type_traits>

namespace
{
constexpr float halfway = 0.5f;
constexpr int idleWaitMs = 100;

std::int32_t truncateTowardZero (float value) noexcept
{
    // Values come from parameter ranges; the guard only keeps a stray NaN or huge value defined.
    constexpr auto lowest = (float) std::numeric_limits<std::int32_t>::min();
    // The integer maximum, 2147483647, rounds up to 2^31 as a float, so clamping to that would
    // still let the cast overflow.
    constexpr auto highest = 2147483520.0f; // largest float below 2^31
    if (!std::isfinite (value))
        return 0;
    return (std::int32_t) std::trunc (juce::jlimit (lowest, highest, value));
}

template <typename Field, ConversionRule rule>
Field convert (float value) noexcept
{
    // Chosen at compile time, so each field's store carries one conversion. A new rule needs its
    // own branch, or it falls into the last one.
    if constexpr (rule == ConversionRule::unchanged)
        return value;
    else if constexpr (rule == ConversionRule::truncated)
        return truncateTowardZero (value);
    else if constexpr (rule == ConversionRule::aboveHalf)
        return value > halfway;
    else if constexpr (rule == ConversionRule::atLeastHalf)
        return value >= halfway;
    else
        return std::trunc (value);
}

template <auto field, ConversionRule rule>
void store (ParameterSnapshot& block, float value) noexcept
{
    auto& atomicField = block.*field;
    using Field = typename std::remove_reference_t<decltype (atomicField)>::value_type;
    atomicField.exchange (convert<Field, rule> (value));
}

struct Route
{
    const char* id;
    int group;
    void (*storeInto) (ParameterSnapshot&, float) noexcept;
};

constexpr Route routes[] = {
#define TRUEFORM_ROUTE(id, type, rule, initial, group) { #id, group, &store<&ParameterSnapshot::id, ConversionRule::rule> },
    TRUEFORM_PARAMETER_SNAPSHOT_FIELDS (TRUEFORM_ROUTE)
#undef TRUEFORM_ROUTE
};

static_assert (std::size (routes) == ParameterSnapshot::fieldCount);
} // namespace

ParameterUpdateManager::ParameterUpdateManager()
    : juce::Thread ("ParameterUpdateManager")
{
}

ParameterUpdateManager::~ParameterUpdateManager()
{
    // Runs before the members and the base class are destroyed, since run() reads stopRequested.
    stop();
}

void ParameterUpdateManager::stop()
{
    stopRequested = true;
    notify();
    stopThread (stopTimeoutMs);
}

void ParameterUpdateManager::run()
{
    while (!threadShouldExit() && !stopRequested)
        wait (idleWaitMs);
}

void ParameterUpdateManager::dispatchParameterUpdate (const juce::String& parameterId, float value) noexcept
{
    // Short-circuiting ends the search at the first claim. A group 3 id such as useMathFunctions
    // fails three full scans before its own.
    if (updateParametersGroup0 (parameterId, value)
        || updateParametersGroup1 (parameterId, value)
        || updateParametersGroup2 (parameterId, value))
        return;

    updateParametersGroup3 (parameterId, value);
}

bool ParameterUpdateManager::updateParametersGroup0 (const juce::String& id, float value) noexcept { return updateGroup (0, id, value); }
bool ParameterUpdateManager::updateParametersGroup1 (const juce::String& id, float value) noexcept { return updateGroup (1, id, value); }
bool ParameterUpdateManager::updateParametersGroup2 (const juce::String& id, float value) noexcept { return updateGroup (2, id, value); }
bool ParameterUpdateManager::updateParametersGroup3 (const juce::String& id, float value) noexcept { return updateGroup (3, id, value); }

bool ParameterUpdateManager::updateGroup (int group, const juce::String& parameterId, float value) noexcept
{
    for (const auto& route : routes)
    {
        // Both must match: threshold is a group 0 id, so group 1 passes over it and returns false.
        if (route.group == group && parameterId == route.id)
        {
            route.storeInto (workingBlock, value);
            return true;
        }
    }

    return false;
}
