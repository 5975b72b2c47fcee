#pragma once

// Scoped registration in a TargetRegistry: removes its id when destroyed, whatever entry holds the
// id by then. Message thread only, like the registry.

#include "ui/locale/TargetRegistry.h"

class TargetRegistration
{
public:
    TargetRegistration (TargetRegistry* registry, juce::String id);
    ~TargetRegistration();

    const juce::String& getId() const noexcept { return id; }

private:
    TargetRegistry* registry;
    juce::String id;

    JUCE_DECLARE_NON_COPYABLE (TargetRegistration)
};
