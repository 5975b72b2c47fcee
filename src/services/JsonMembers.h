#pragma once

// Reading members of parsed service answers: a member counts as present when the value is an
// object that has it and its value is not a method (JUCE's own property test). Any thread.

#include <juce_core/juce_core.h>

namespace JsonMembers
{
inline bool has (const juce::var& object, const juce::Identifier& name)
{
    if (auto* dynamicObject = object.getDynamicObject())
        return dynamicObject->hasProperty (name) && !dynamicObject->getProperty (name).isMethod();
    return false;
}

/** The member's value as text, or empty when it is absent. */
inline juce::String text (const juce::var& object, const juce::Identifier& name)
{
    return has (object, name) ? object[name].toString() : juce::String();
}
} // namespace JsonMembers
