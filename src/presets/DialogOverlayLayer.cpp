/*
 * Derives click handling from the current child count, so there is no separate open flag to keep
 * in step.
 */
#include "DialogOverlayLayer.h"

DialogOverlayLayer::DialogOverlayLayer()
{
    setOpaque (false);
    setInterceptsMouseClicks (false, false);
}

void DialogOverlayLayer::childrenChanged()
{
    const auto holdsDialog = getNumChildComponents() > 0;
    setInterceptsMouseClicks (holdsDialog, holdsDialog);
}

bool DialogOverlayLayer::hitTest (int, int)
{
    return getNumChildComponents() > 0;
}

void DialogOverlayLayer::resized()
{
    // A shrunk dialog keeps 16 px per side: 500 wide becomes 368 on a 400 px layer.
    for (auto* child : getChildren())
        child->centreWithSize (juce::jmin (getWidth() - 32, child->getWidth()), juce::jmin (getHeight() - 32, child->getHeight()));
}
