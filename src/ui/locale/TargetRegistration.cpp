/*
 * Ends a target's registration on destruction; construction registers nothing, and null skips
 * removal.
 */
#include "ui/locale/TargetRegistration.h"

TargetRegistration::TargetRegistration (TargetRegistry* r, juce::String targetId)
    : registry (r)
    , id (std::move (targetId))
{
}

TargetRegistration::~TargetRegistration()
{
    if (registry != nullptr)
        registry->unregisterTarget (id);
}
