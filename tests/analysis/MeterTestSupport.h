#pragma once

// Shared pieces of the level-meter tests: a parameter tree with the meters' gains, locks and a
// language index whose range reaches past the seven languages, and pixel helpers.

#include "support/BareProcessor.h"

#include <juce_audio_processors/juce_audio_processors.h>
#include <juce_gui_basics/juce_gui_basics.h>

namespace MeterTest
{
/** The parameters the meters bind, with "current_language" allowed from -1 to 7 so tests can
    store indexes outside the seven languages. */
struct MeterParameters
{
    static juce::AudioProcessorValueTreeState::ParameterLayout layout()
    {
        juce::AudioProcessorValueTreeState::ParameterLayout l;
        l.add (std::make_unique<juce::AudioParameterFloat> (juce::ParameterID{ "input", 1 }, "Input", juce::NormalisableRange<float> (-20.0f, 20.0f), 0.0f));
        l.add (std::make_unique<juce::AudioParameterFloat> (juce::ParameterID{ "output", 1 }, "Output", juce::NormalisableRange<float> (-20.0f, 20.0f), 0.0f));
        l.add (std::make_unique<juce::AudioParameterFloat> (juce::ParameterID{ "drive", 1 }, "Drive", juce::NormalisableRange<float> (0.0f, 20.0f), 0.0f));
        for (auto* id : { "input_lock", "output_lock", "drive_lock" })
            l.add (std::make_unique<juce::AudioParameterBool> (juce::ParameterID{ id, 1 }, id, false));
        l.add (std::make_unique<juce::AudioParameterInt> (juce::ParameterID{ "current_language", 1 }, "Current Language", -1, 7, 0));
        return l;
    }

    void setLanguage (int index)
    {
        auto* p = state.getParameter ("current_language");
        p->setValueNotifyingHost (p->convertTo0to1 ((float) index));
    }

    void setGain (const juce::String& id, float value)
    {
        auto* p = state.getParameter (id);
        p->setValueNotifyingHost (p->convertTo0to1 (value));
    }

    BareProcessor processor;
    juce::AudioProcessorValueTreeState state{ processor, nullptr, "Parameters", layout() };
};

/** Paints a component (and its children) into an opaque image over a black ground. */
inline juce::Image renderOnBlack (juce::Component& component)
{
    juce::Image image (juce::Image::ARGB, juce::jmax (1, component.getWidth()), juce::jmax (1, component.getHeight()), true);
    juce::Graphics g (image);
    g.fillAll (juce::Colours::black);
    component.paintEntireComponent (g, true);
    return image;
}

/** Pixels inside an area for which the predicate holds. */
template <typename Predicate>
int countPixels (const juce::Image& image, juce::Rectangle<int> area, Predicate predicate)
{
    int n = 0;
    area = area.getIntersection (image.getBounds());
    for (int y = area.getY(); y < area.getBottom(); ++y)
        for (int x = area.getX(); x < area.getRight(); ++x)
            if (predicate (image.getPixelAt (x, y)))
                ++n;
    return n;
}
} // namespace MeterTest
