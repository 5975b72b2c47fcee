#pragma once

// A slider that leaves the mouse wheel to the page it sits on. Inside a scrolling viewport it takes
// the wheel only while it is being dragged or after a click on it, which also gives it the keyboard
// focus, until the focus or a mouse-down goes elsewhere; any other wheel scrolls the viewport, so a
// wheel turned to scroll a drawer never changes a value on its way past. A drag that starts on it
// moves the slider, never the page. Outside a viewport it is a plain slider. Message thread only.

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

class ScrollAwareSlider : public juce::Slider
{
public:
    explicit ScrollAwareSlider (const juce::String& name = {});
    ~ScrollAwareSlider() override;

    /** True when a wheel turned over the slider now changes its value. */
    bool takesWheel() const;

    /** True from a click on the slider (inside a viewport) until the keyboard focus or a
        mouse-down goes elsewhere. */
    bool isSelectedByClick() const noexcept { return selectedByClick; }

    /** A component laid over the slider whose mouse events its owner forwards here (a readout):
        a mouse-down on it counts as one on the slider. */
    void setMouseCompanion (juce::Component* companion);

    /** Every mouse-down of the program reaches this while the slider is selected; one outside the
        slider and its companion ends the selection. */
    void mouseDownAnywhere (const juce::MouseEvent& e);

    void mouseDown (const juce::MouseEvent&) override;
    void mouseWheelMove (const juce::MouseEvent&, const juce::MouseWheelDetails&) override;
    void focusLost (FocusChangeType cause) override;
    void parentHierarchyChanged() override;

private:
    class ClickWatcher;

    bool insideViewport() const;
    bool isPartOfSlider (const juce::Component* component) const;
    void select();
    void deselect();

    std::unique_ptr<ClickWatcher> clickWatcher;
    juce::Component::SafePointer<juce::Component> mouseCompanion;
    bool selectedByClick = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ScrollAwareSlider)
};
