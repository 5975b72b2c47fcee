// The text editor that keeps its caret, and the caret's blink timer, only while focused.

#include "ui/widgets/FocusCaretTextEditor.h"

#include <gtest/gtest.h>

namespace
{
int caretsUnder (const juce::Component& component)
{
    int count = dynamic_cast<const juce::CaretComponent*> (&component) != nullptr ? 1 : 0;
    for (auto* child : component.getChildren())
        count += caretsUnder (*child);
    return count;
}

template <typename Editor>
void setUpEditor (Editor& editor)
{
    editor.setSize (200, 30);
    editor.setText ("warm", false);
    editor.moveCaretToEnd();
}
} // namespace

TEST (FocusCaretTextEditor, KeepsACaretOnlyWhileItHasTheFocus)
{
    // A plain editor keeps a blinking caret from the start, focused or not.
    juce::TextEditor plain;
    setUpEditor (plain);
    ASSERT_EQ (caretsUnder (plain), 1);

    FocusCaretTextEditor editor;
    setUpEditor (editor);
    EXPECT_EQ (caretsUnder (editor), 0) << "unfocused: no caret, so no caret timer";

    editor.focusGained (juce::Component::focusChangedByMouseClick);
    EXPECT_EQ (caretsUnder (editor), 1);
    EXPECT_TRUE (editor.isCaretVisible());

    editor.focusLost (juce::Component::focusChangedDirectly);
    EXPECT_EQ (caretsUnder (editor), 0);

    // Typing goes on as before while focused again.
    editor.focusGained (juce::Component::focusChangedByTabKey);
    editor.insertTextAtCaret (" room");
    EXPECT_EQ (editor.getText(), "warm room");
    EXPECT_EQ (caretsUnder (editor), 1);
}
