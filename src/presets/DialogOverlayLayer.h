#pragma once

// The clear layer the preset panel shows its dialogs on. While it holds a dialog it takes every
// click outside the dialog and does nothing with it, so the panel underneath stays still; with no
// dialog, clicks fall through. It never paints (the panel is not dimmed) and keeps its dialogs
// centred, shrinking one that no longer fits but never growing it back. Message thread only.

#include <juce_gui_basics/juce_gui_basics.h>

class DialogOverlayLayer : public juce::Component
{
public:
    DialogOverlayLayer();

    void mouseDown (const juce::MouseEvent&) override {}
    void mouseDrag (const juce::MouseEvent&) override {}
    void mouseUp (const juce::MouseEvent&) override {}
    void mouseDoubleClick (const juce::MouseEvent&) override {}
    void childrenChanged() override;

    /** True exactly while a dialog is on the layer. The framework reports a removed child only
        while it is on screen, so a dialog closed while the panel is hidden would otherwise leave
        the layer swallowing every click once the panel shows again. */
    bool hitTest (int x, int y) override;
    void paint (juce::Graphics&) override {}
    void resized() override;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (DialogOverlayLayer)
};
