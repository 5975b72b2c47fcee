/*
 * Ties the caret's existence to the keyboard focus: absent at construction, made before the base
 * class handles gaining focus, removed after it handles losing it.
 */
#include "ui/widgets/FocusCaretTextEditor.h"

FocusCaretTextEditor::FocusCaretTextEditor (const juce::String& name)
    : juce::TextEditor (name)
{
    setCaretVisible (false);
}

void FocusCaretTextEditor::focusGained (FocusChangeType cause)
{
    // Before the editor's own handling, which places the caret.
    setCaretVisible (true);
    juce::TextEditor::focusGained (cause);
}

void FocusCaretTextEditor::focusLost (FocusChangeType cause)
{
    juce::TextEditor::focusLost (cause);
    setCaretVisible (false);
}
