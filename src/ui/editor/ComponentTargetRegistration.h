#pragma once

// The shared registration of a guided-tour target that has state but no parameter binding.
// Message thread only, like the registry.

#include "ui/locale/TargetRegistry.h"

/** Registers (replacing any earlier record of the id) a target for the component with its state
    getter and setter, description and kind. A null component registers nothing. */
void registerComponentTarget (TargetRegistry& registry,
                              const juce::String& targetId,
                              juce::Component* component,
                              std::function<juce::var()> stateGetter,
                              std::function<void (const juce::var&)> stateSetter,
                              const juce::String& description,
                              const juce::String& kind);
