#pragma once

// Directory of guided-tour targets: UI target id to the live component, its kind, the parameter it
// edits, an English description and callbacks a tour can use. Message thread only; no lock.

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <unordered_map>

class TargetRegistry
{
public:
    /** Binding kinds: bound to the parameter named by parameterId, or not bound to one. */
    static constexpr int parameterBinding = 0;
    static constexpr int noBinding = 4;

    struct Target
    {
        juce::WeakReference<juce::Component> component;
        std::function<juce::Rectangle<int>()> areaProvider;
        juce::String parameterId;
        int bindingKind = noBinding;
        std::function<void()> activate;
        std::function<juce::var()> getValue;
        std::function<void (const juce::var&)> setValue;
        juce::String description;
        juce::String kind; // "panel", "button", "slider", "toggle", "comboBox" or "semantic"
    };

    /** Registers nothing when component is null. */
    void registerPanel (const juce::String& id, juce::Component* component, const juce::String& description);

    /** Registers nothing (and drops activate) when component is null. */
    void registerButton (const juce::String& id,
                         juce::Component* component,
                         std::function<void()> activate,
                         const juce::String& description);

    /** Registers even for a null component. reserved is ignored. */
    void registerControl (const juce::String& id,
                          juce::Component* component,
                          const juce::String& parameterId,
                          int reserved,
                          const juce::String& description,
                          const juce::String& kind);

    /** Every registration replaces the entry of its id as a whole; nothing is merged. */
    void setTarget (const juce::String& id, const Target& target);

    void unregisterTarget (const juce::String& id);

    /** The entry of id, or null. */
    const Target* findTarget (const juce::String& id) const;

    size_t size() const noexcept { return targets.size(); }

private:
    std::unordered_map<juce::String, Target> targets;
};
