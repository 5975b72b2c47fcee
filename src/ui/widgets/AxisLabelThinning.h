#pragma once

// Which axis labels a plot draws when they do not all fit: every frequency and level axis of the
// interface hands its labels (where each would be drawn and how much it matters) and the
// controls lying over it to keepVisible, and draws only the labels it keeps. The ends of an axis
// go first, then the decades (and the 0 dB line), then the rest, each only where it keeps clear
// of the labels already kept and of every control, so crowded axes lose their minor labels
// instead of running numbers together ("50100200"). keepVisible and the priorities are pure
// functions (any thread); thin measures texts with fonts and draw paints, on the message thread.
// Plots thin their labels when their size or scale changes, not on every frame.

#include <juce_graphics/juce_graphics.h>

#include <vector>

namespace AxisLabelThinning
{
/** How much a label matters: lower values are kept first. */
enum Priority
{
    axisEnd = 0, // the first and last label of an axis
    major = 1,   // decades (100, 1k, 10k) and the 0 dB line
    minor = 2    // every other label
};

/** The space two neighbouring labels keep between their texts, in pixels. */
inline constexpr float defaultGap = 4.0f;

struct Candidate
{
    juce::Rectangle<float> ink; // where the text itself would be drawn (not its whole box)
    int priority = minor;
};

/** The indexes of the labels to draw, in the order given: labels are taken by priority (in their
    own order within a priority) and each is kept only when its ink, grown by gap / 2 on every
    side, meets neither a label kept before it (grown the same way) nor any obstacle. Labels
    with an empty ink are never kept. */
std::vector<int> keepVisible (const std::vector<Candidate>& labels,
                              const std::vector<juce::Rectangle<float>>& obstacles = {},
                              float gap = defaultGap);

/** The priority of a frequency label on an axis whose first and last labels are the ends:
    axisEnd for those two, major for a power of ten, minor otherwise. */
int frequencyPriority (float frequency, bool isFirst, bool isLast) noexcept;

/** The priority of a level label: axisEnd for the top and bottom labels, major for 0 dB,
    minor otherwise. */
int levelPriority (float level, bool isFirst, bool isLast) noexcept;

/** The ink of a one-line text of the given width and height placed in a box by a
    justification (left, right or horizontally centred; always vertically centred), as drawText
    places it: no wider and no higher than the box. */
juce::Rectangle<float> inkIn (juce::Rectangle<float> box, float textWidth, float textHeight, juce::Justification justification) noexcept;

/** A label as a plot draws it: its text in a box, placed by a justification. */
struct Label
{
    juce::String text;
    juce::Rectangle<float> box;
    juce::Justification justification = juce::Justification::centred;
    int priority = minor;
};

/** Removes the labels keepVisible would not keep, measuring each text in the font; keptInks,
    when given, receives the ink of each label kept. */
void thin (std::vector<Label>& labels,
           const juce::Font& font,
           const std::vector<juce::Rectangle<float>>& obstacles = {},
           float gap = defaultGap,
           std::vector<juce::Rectangle<float>>* keptInks = nullptr);

/** What a plot's labels were placed for (its size, scale and settings, as numbers): while the
    next paint's key equals the last one, the kept labels still hold. */
struct Key
{
    std::vector<float> numbers;
    bool operator== (const Key& other) const noexcept;
};

/** Draws the labels with the context's current font and colour. */
void draw (juce::Graphics& g, const std::vector<Label>& labels);
} // namespace AxisLabelThinning
