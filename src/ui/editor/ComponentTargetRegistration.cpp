/*
 * Packs a component, its state accessors and its two texts into one target record and hands that
 * to the registry under the given id.
 */
#include "ui/editor/ComponentTargetRegistration.h"

void registerComponentTarget (TargetRegistry& registry,
                              const juce::String& targetId,
                              juce::Component* component,
                              std::function<juce::var()> stateGetter,
                              std::function<void (const juce::var&)> stateSetter,
                              const juce::String& description,
                              const juce::String& kind)
{
    // Checked before anything is built, so a null component leaves an existing record of the id
    // untouched.
    if (component == nullptr)
        return;

    TargetRegistry::Target target;
    target.component = component;
    target.getValue = std::move (stateGetter);
    target.setValue = std::move (stateSetter);
    target.description = description;
    target.kind = kind;
    registry.setTarget (targetId, target);
}
