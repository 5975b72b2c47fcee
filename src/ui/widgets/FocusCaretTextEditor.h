#pragma once

// A text editor that keeps its caret only while it has the keyboard focus. The framework's caret
// blinks on a timer for as long as it exists, focused or not, shown or hidden; it is drawn only
// while the editor has the focus, so the editor makes it on focus and drops it (and its timer)
// when the focus leaves: an editor that waits unfocused, or in a closed panel, ticks no timer.
// Message thread.

#include <juce_gui_basics/juce_gui_basics.h>

class FocusCaretTextEditor : public juce::TextEditor
{
public:
    explicit FocusCaretTextEditor (const juce::String& name = {});

    void focusGained (FocusChangeType cause) override;
    void focusLost (FocusChangeType cause) override;
};
