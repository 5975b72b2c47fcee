#pragma once

// Shared set-up of the editor tests: a real processor on a fresh data root, a display of a known
// size, a way to run the message loop, and a counter of the state properties the editor writes.

#include "processor/OVELLimiterAudioProcessor.h"
#include "services/ServiceSettings.h"
#include "support/ScopedDataRoot.h"
#include "ui/editor/EditorStateKeys.h"
#include "ui/editor/MasterEditor.h"
#include "ui/editor/OVELLimiterAudioProcessorEditorV2.h"

#include <gtest/gtest.h>

#include <map>

namespace EditorTest
{
/** Gives the editors a display with this user area for the length of a test. */
struct ScopedDisplay
{
    explicit ScopedDisplay (juce::Rectangle<int> userArea) { MasterEditor::overrideDisplayUserArea (userArea); }
    ~ScopedDisplay() { MasterEditor::overrideDisplayUserArea (std::nullopt); }
};

inline void pump (int milliseconds)
{
    juce::MessageManager::getInstance()->runDispatchLoopUntil (milliseconds);
}

/** Longer than the editors' 250 ms save delay. */
constexpr int afterSaveDelayMs = 450;

/** Counts the changes of each property of one tree (a write of an unchanged value is none). */
struct PropertyWrites : juce::ValueTree::Listener
{
    explicit PropertyWrites (juce::ValueTree treeToWatch)
        : tree (treeToWatch)
    {
        tree.addListener (this);
    }
    ~PropertyWrites() override { tree.removeListener (this); }

    void valueTreePropertyChanged (juce::ValueTree& changed, const juce::Identifier& property) override
    {
        if (changed == tree)
            ++counts[property.toString()];
    }

    int operator[] (const juce::Identifier& property) const
    {
        const auto found = counts.find (property.toString());
        return found == counts.end() ? 0 : found->second;
    }

    int total() const
    {
        int sum = 0;
        for (const auto& [name, count] : counts)
            sum += name.startsWith ("ui_editor_") ? count : 0;
        return sum;
    }

    juce::ValueTree tree;
    std::map<juce::String, int> counts;
};

class EditorFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Every main editor starts a version check; with a service address built in it would
        // leave the machine. Tests that look at the check point it at a local server.
        if (ServiceSettings::apiBaseUrl.isNotEmpty())
            GTEST_SKIP() << "editor tests run only in builds without a service address";
    }

    juce::ValueTree state() { return processor->apvts.state; }
    juce::var stored (const juce::Identifier& key) { return state().getProperty (key); }
    void store (const juce::Identifier& key, const juce::var& value) { state().setProperty (key, value, nullptr); }

    float parameter (const juce::String& id) { return processor->apvts.getRawParameterValue (id)->load(); }
    void setParameter (const juce::String& id, float normalised) { processor->apvts.getParameter (id)->setValueNotifyingHost (normalised); }

    std::unique_ptr<MasterEditor> openEditor() { return std::make_unique<MasterEditor> (*processor); }

    ScopedDataRoot dataRoot;
    ScopedDisplay display{ { 0, 0, 1920, 1040 } };
    std::unique_ptr<OVELLimiterAudioProcessor> processor = std::make_unique<OVELLimiterAudioProcessor>();
};
} // namespace EditorTest
