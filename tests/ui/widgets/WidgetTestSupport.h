#pragma once

// Helpers of the widget and theme tests: rendering a component into an image to probe pixels, a
// processor with a few parameters to bind controls to, and a guard that restores the theme.

#include "support/BareProcessor.h"
#include "ui/theme/FactoryThemePresets.h"
#include "ui/theme/ThemeManager.h"

#include <juce_audio_processors/juce_audio_processors.h>
#include <juce_gui_basics/juce_gui_basics.h>

#include <utility>
#include <vector>

namespace WidgetTest
{
    /** Paints the component (and its children) into a transparent ARGB image of its size. */
    inline juce::Image render (juce::Component& component)
    {
        juce::Image image (juce::Image::ARGB, juce::jmax (1, component.getWidth()), juce::jmax (1, component.getHeight()), true);
        juce::Graphics g (image);
        component.paintEntireComponent (g, true);
        return image;
    }

    /** Paints only the component's own paint routine into a transparent image. */
    inline juce::Image renderOwnPaint (juce::Component& component)
    {
        juce::Image image (juce::Image::ARGB, juce::jmax (1, component.getWidth()), juce::jmax (1, component.getHeight()), true);
        juce::Graphics g (image);
        component.paint (g);
        return image;
    }

    inline juce::Colour pixel (const juce::Image& image, int x, int y) { return image.getPixelAt (x, y); }

    /** A mouse event on the component at a position, with the press at another. */
    inline juce::MouseEvent mouseEvent (juce::Component& c, juce::Point<float> position, juce::Point<float> downPosition = {})
    {
        auto source = juce::Desktop::getInstance().getMainMouseSource();
        const auto now = juce::Time::getCurrentTime();
        return juce::MouseEvent (source, position, {}, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, &c, &c, now, downPosition, now, 1, false);
    }

    /** A distinct time for every event: a slider ignores a wheel event that carries the time of
        the one before it. */
    inline juce::Time nextEventTime()
    {
        static juce::int64 last = 0;
        last = juce::jmax (last + 1, juce::Time::currentTimeMillis());
        return juce::Time (last);
    }

    /** A mouse event on the component, as its own handlers get it: the press at downPosition,
        the given modifiers, and whether the mouse moved since the press. */
    inline juce::MouseEvent gestureEvent (juce::Component& c, juce::Point<float> position, juce::Point<float> downPosition, juce::ModifierKeys mods, bool dragged)
    {
        auto source = juce::Desktop::getInstance().getMainMouseSource();
        const auto time = nextEventTime();
        return juce::MouseEvent (source, position, mods, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, &c, &c, time, downPosition, time, 1, dragged);
    }

    /** One wheel step over the component at a position; a negative deltaY scrolls a page down. */
    inline void wheel (juce::Component& c, juce::Point<float> position, float deltaY)
    {
        c.mouseWheelMove (gestureEvent (c, position, position, {}, false), juce::MouseWheelDetails { 0.0f, deltaY, false, false, false });
    }

    /** A left press on the component, a drag by the offset (none when it is zero) and the release,
        sent to the component's own handlers. */
    inline void pressDragRelease (juce::Component& c, juce::Point<float> at, juce::Point<float> offset = {})
    {
        const auto left = juce::ModifierKeys (juce::ModifierKeys::leftButtonModifier);
        const auto dragged = offset != juce::Point<float>();
        c.mouseDown (gestureEvent (c, at, at, left, false));
        if (dragged)
        {
            c.mouseDrag (gestureEvent (c, at + offset * 0.5f, at, left, true));
            c.mouseDrag (gestureEvent (c, at + offset, at, left, true));
        }
        c.mouseUp (gestureEvent (c, at + offset, at, {}, dragged));
    }

    using BareProcessor = ::BareProcessor;

    /** A processor with the lock switches and a choice, as the widgets bind them. */
    struct Instance
    {
        static juce::AudioProcessorValueTreeState::ParameterLayout layout()
        {
            juce::AudioProcessorValueTreeState::ParameterLayout l;
            l.add (std::make_unique<juce::AudioParameterBool> (juce::ParameterID { "input_lock", 1 }, "Input Gain Lock", false));
            l.add (std::make_unique<juce::AudioParameterBool> (juce::ParameterID { "output_lock", 1 }, "Output Gain Lock", false));
            l.add (std::make_unique<juce::AudioParameterChoice> (juce::ParameterID { "choice", 1 }, "Choice", juce::StringArray { "One", "Two", "Three" }, 0));
            l.add (std::make_unique<juce::AudioParameterFloat> (juce::ParameterID { "level", 1 }, "Level", juce::NormalisableRange<float> (-12.0f, 12.0f), 0.0f));
            return l;
        }

        BareProcessor processor;
        juce::AudioProcessorValueTreeState parameters { processor, nullptr, "Parameters", layout() };
    };

    /** Applies seeds for the length of a test and restores the defaults afterwards. */
    struct ScopedSeeds
    {
        explicit ScopedSeeds (const ThemeSeeds& seeds) { Theme::ThemeManager::getInstance().setSeeds (seeds); }
        ~ScopedSeeds()
        {
            auto& manager = Theme::ThemeManager::getInstance();
            manager.setSeeds (ThemeSeeds {});
            manager.dispatchPendingMessages();
        }
    };

    /** The seeds the contrast checks walk: the ten factory themes, the gallery's light seeds and
        a yellow accent (the brightest selection) on dark and light backgrounds, each with a name. */
    inline std::vector<std::pair<juce::String, ThemeSeeds>> contrastThemes()
    {
        std::vector<std::pair<juce::String, ThemeSeeds>> themes;
        for (int i = 0; i < factoryThemePresetCount; ++i)
            themes.push_back ({ "factory " + juce::String (i + 1), factoryThemePreset (i) });
        ThemeSeeds light;
        light.backgroundBase = juce::Colour (0xFFF2F0F5);
        light.sunlightPanelBacking = true;
        themes.push_back ({ "light gallery", light });
        ThemeSeeds yellowDark;
        yellowDark.accentPrimary = juce::Colour (0xFFFFEB3B);
        themes.push_back ({ "yellow accent, dark", yellowDark });
        auto yellowLight = light;
        yellowLight.accentPrimary = juce::Colour (0xFFFFEB3B);
        themes.push_back ({ "yellow accent, light", yellowLight });
        return themes;
    }
} // namespace WidgetTest
