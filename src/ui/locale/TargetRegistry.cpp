/*
 * Stores tour targets by id. The three register calls each build a fresh Target and hand it to
 * setTarget, the one place that stores entries, so a field that a call doesn't set keeps its
 * default. findTarget reads the same map and unregisterTarget erases from it by exact id.
 */
#include "ui/locale/TargetRegistry.h"

void TargetRegistry::registerPanel (const juce::String& id, juce::Component* component, const juce::String& description)
{
    if (component == nullptr)
        return;

    Target target;
    target.component = component;
    target.kind = "panel";
    target.description = description;
    setTarget (id, target);
}

void TargetRegistry::registerButton (const juce::String& id,
                                     juce::Component* component,
                                     std::function<void()> activate,
                                     const juce::String& description)
{
    if (component == nullptr)
        return;

    Target target;
    target.component = component;
    target.activate = std::move (activate);
    target.kind = "button";
    target.description = description;
    setTarget (id, target);
}

void TargetRegistry::registerControl (const juce::String& id,
                                      juce::Component* component,
                                      const juce::String& parameterId,
                                      int /*reserved*/,
                                      const juce::String& description,
                                      const juce::String& kind)
{
    // No null check here: with a null component the entry holds an empty weak reference but keeps
    // its parameter binding.
    Target target;
    target.component = component;
    target.parameterId = parameterId;
    target.bindingKind = parameterBinding;
    target.description = description;
    target.kind = kind;
    setTarget (id, target);
}

void TargetRegistry::setTarget (const juce::String& id, const Target& target)
{
    targets.insert_or_assign (id, target);
}

void TargetRegistry::unregisterTarget (const juce::String& id)
{
    targets.erase (id);
}

const TargetRegistry::Target* TargetRegistry::findTarget (const juce::String& id) const
{
    const auto found = targets.find (id);
    // Points into the map: other ids may come and go, but erasing this id ends the pointer, and
    // registering it again changes the Target behind it.
    return found != targets.end() ? &found->second : nullptr;
}
