#include "ui/widgets/ScrollAwareSlider.h"

/** Hears every mouse-down of the program while the slider is selected. */
class ScrollAwareSlider::ClickWatcher : public juce::MouseListener
{
public:
    explicit ClickWatcher (ScrollAwareSlider& ownerToUse)
        : owner (ownerToUse)
    {
        juce::Desktop::getInstance().addGlobalMouseListener (this);
    }

    ~ClickWatcher() override { juce::Desktop::getInstance().removeGlobalMouseListener (this); }

    void mouseDown (const juce::MouseEvent& e) override { owner.mouseDownAnywhere (e); }

private:
    ScrollAwareSlider& owner;
};

//==============================================================================
ScrollAwareSlider::ScrollAwareSlider (const juce::String& name)
    : juce::Slider (name)
{
    // Inside a drag-to-scroll viewport a drag on the slider is the slider's.
    setViewportIgnoreDragFlag (true);
}

ScrollAwareSlider::~ScrollAwareSlider() = default;

bool ScrollAwareSlider::insideViewport() const
{
    return findParentComponentOfClass<juce::Viewport>() != nullptr;
}

bool ScrollAwareSlider::takesWheel() const
{
    return selectedByClick || isMouseButtonDown() || !insideViewport();
}

void ScrollAwareSlider::setMouseCompanion (juce::Component* companion)
{
    mouseCompanion = companion;
}

bool ScrollAwareSlider::isPartOfSlider (const juce::Component* component) const
{
    if (component == nullptr)
        return false;
    if (component == this || isParentOf (component))
        return true;
    auto* companion = mouseCompanion.getComponent();
    return companion != nullptr && (component == companion || companion->isParentOf (component));
}

void ScrollAwareSlider::select()
{
    if (!insideViewport())
        return;
    selectedByClick = true;
    if (clickWatcher == nullptr)
        clickWatcher = std::make_unique<ClickWatcher> (*this);
}

void ScrollAwareSlider::deselect()
{
    selectedByClick = false;
    clickWatcher.reset();
}

void ScrollAwareSlider::mouseDownAnywhere (const juce::MouseEvent& e)
{
    if (!isPartOfSlider (e.eventComponent))
        deselect();
}

void ScrollAwareSlider::mouseDown (const juce::MouseEvent& e)
{
    select();
    juce::Slider::mouseDown (e);
}

void ScrollAwareSlider::mouseWheelMove (const juce::MouseEvent& e, const juce::MouseWheelDetails& wheel)
{
    if (takesWheel())
        juce::Slider::mouseWheelMove (e, wheel);
    else
        juce::Component::mouseWheelMove (e, wheel); // on to the parents, and so to the viewport
}

void ScrollAwareSlider::focusLost (FocusChangeType cause)
{
    juce::Slider::focusLost (cause);
    deselect();
}

void ScrollAwareSlider::parentHierarchyChanged()
{
    juce::Slider::parentHierarchyChanged();
    // In a viewport a click gives the slider the keyboard focus, whose loss ends its hold on the
    // wheel; elsewhere it keeps a plain slider's focus behaviour.
    const auto inViewport = insideViewport();
    setWantsKeyboardFocus (inViewport);
    if (!inViewport)
        deselect();
}
