#pragma once

// Helpers of the filter graph tests: a panel set up the way the EQ panel sets it up, wheel events,
// and real clicks delivered through a desktop window's peer, so they take the routing a user's
// click takes (hit-testing, components that let clicks through).

#include "ui/posteq/FilterGraphPanel.h"
#include "ui/widgets/WidgetTestSupport.h"

#include <gtest/gtest.h>
#include <juce_gui_basics/juce_gui_basics.h>

namespace FilterGraphTest
{
/** A panel built and configured in the order its owner uses, at a given size. */
struct ConfiguredPanel
{
    explicit ConfiguredPanel (int width = 600, int height = 300)
    {
        panel.setHeaderControlsVisible (true);
        panel.enablePreviewDataTypeChoice();
        panel.useAutomaticHeaderLayout();
        panel.setChannelVisibility (true, true);
        panel.setSize (width, height);
    }

    WidgetTest::Instance instance;
    FilterGraphPanel panel{ instance.parameters };
};

inline juce::MouseWheelDetails wheelOf (float deltaY)
{
    juce::MouseWheelDetails wheel{};
    wheel.deltaY = deltaY;
    return wheel;
}

/** Sends a wheel event at a position of the component straight to it. */
inline void wheelAt (juce::Component& component, juce::Point<float> position, float deltaY)
{
    component.mouseWheelMove (WidgetTest::mouseEvent (component, position, position), wheelOf (deltaY));
}

/** Puts a component on the desktop for the length of a test and takes it off afterwards. */
struct OnDesktop
{
    explicit OnDesktop (juce::Component& c)
        : component (c)
    {
        component.addToDesktop (0);
        component.setVisible (true);
    }
    ~OnDesktop() { component.removeFromDesktop(); }

    /** A left click at a position of the component, through its window's peer. */
    void click (juce::Point<float> position)
    {
        auto* peer = component.getPeer();
        ASSERT_NE (peer, nullptr);
        const auto inPeer = position; // peers take positions in the component's own units
        const auto time = juce::Time::currentTimeMillis();
        using Source = juce::MouseInputSource;
        peer->handleMouseEvent (Source::InputSourceType::mouse, inPeer, juce::ModifierKeys::noModifiers, Source::defaultPressure, Source::defaultOrientation, time);
        peer->handleMouseEvent (Source::InputSourceType::mouse, inPeer, juce::ModifierKeys::leftButtonModifier, Source::defaultPressure, Source::defaultOrientation, time + 1);
        peer->handleMouseEvent (Source::InputSourceType::mouse, inPeer, juce::ModifierKeys::noModifiers, Source::defaultPressure, Source::defaultOrientation, time + 2);
    }

    juce::Component& component;
};
} // namespace FilterGraphTest
