#pragma once

// What a person finds wrong with the texts of a component tree as it is painted: every run of
// glyphs the tree draws (whatever widget or paint routine draws it) is checked against the rules
// each one-line text keeps in every language and theme:
//   - it is whole: no part of a letter lies outside its box, and it ends in no "…" unless the text
//     is one that the interface cuts on purpose (list cells, the navigation cards' one-line
//     descriptions that unfold on hover);
//   - it is narrowed no further than the kit's floor, three quarters of its width;
//   - on a pill it keeps clear of the pill's outline, round ends included, as the outline is
//     stroked;
//   - it reads: 4.5:1 against the pixels it covers (texts of disabled controls are exempt);
//   - where asked for, it keeps clear of every other text: no letter of it lies on a letter of
//     another (a label painted over a scale's labels, two labels of a scale drawn on each other).
// Message thread.

#include <juce_gui_basics/juce_gui_basics.h>

#include <vector>

namespace DrawnTextCheck
{
/** One text that breaks a rule: which component drew it, what it says (when the component knows
    its text) and what is wrong. */
struct Finding
{
    juce::String owner;
    juce::String problem;
};

/** Paints the subject, a descendant of the root (or the root itself), onto the canvas, which
    already holds what lies beneath it, at its place in the root, and checks every text it draws.
    Image caches of the subject's tree are switched off first, so that every text is painted
    through the check. */
std::vector<Finding> paintAndCheck (juce::Component& root, juce::Component& subject, juce::Image& canvas, bool textsKeepApart = false);

/** Paints the root into a new opaque image as its window shows it, without checking anything:
    the ground a drawer is painted and checked on. The skipped component, when given, is left
    out. */
juce::Image paintGround (juce::Component& root, juce::Component* skipped = nullptr);
} // namespace DrawnTextCheck
