/*
 * Chooses which axis labels to draw by a greedy pass over their ink rectangles. A plot rates its
 * labels with the priority functions, then thin measures the texts, has inkIn place them, passes
 * the result to keepVisible and shrinks the label list to the indexes that come back. What is left
 * goes to draw. Because a label once kept is never given up, the order of the pass decides every
 * conflict.
 */
#include "AxisLabelThinning.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace AxisLabelThinning
{
std::vector<int> keepVisible (const std::vector<Candidate>& labels, const std::vector<juce::Rectangle<float>>& obstacles, float gap)
{
    std::vector<int> order ((size_t) labels.size());
    std::iota (order.begin(), order.end(), 0);
    // The sort must be stable so that, within one priority, the label given first wins a clash.
    std::stable_sort (order.begin(), order.end(), [&labels] (int a, int b)
                      { return labels[(size_t) a].priority < labels[(size_t) b].priority; });

    // Each of two labels grows by half the gap. With gap 4, inks spanning 0 to 10 and 13 to 23
    // grow to -2..12 and 11..25 and clash; starting the second at 14 makes them only touch, which
    // is allowed.
    const auto margin = juce::jmax (0.0f, gap) * 0.5f;
    std::vector<juce::Rectangle<float>> taken;
    std::vector<int> kept;
    for (const auto index : order)
    {
        const auto& ink = labels[(size_t) index].ink;
        if (ink.isEmpty())
            continue;
        const auto grown = ink.expanded (margin);
        const auto meets = [&grown, margin] (juce::Rectangle<float> other, float otherMargin)
        { return grown.intersects (other.expanded (otherMargin)); };
        // Obstacles are not grown, so a label keeps only half the gap, 2 px by default, from a
        // control.
        if (std::any_of (taken.begin(), taken.end(), [&] (auto r) { return meets (r, margin); })
            || std::any_of (obstacles.begin(), obstacles.end(), [&] (auto r) { return !r.isEmpty() && meets (r, 0.0f); }))
            continue;
        taken.push_back (ink);
        kept.push_back (index);
    }
    // Back from priority order to the caller's order.
    std::sort (kept.begin(), kept.end());
    return kept;
}

int frequencyPriority (float frequency, bool isFirst, bool isLast) noexcept
{
    if (isFirst || isLast)
        return axisEnd;
    if (frequency > 0.0f)
    {
        const auto decade = std::log10 (frequency);
        // 1000 gives 3 and is major; 200 gives about 2.301 and is minor. The tolerance absorbs
        // rounding in the logarithm, and zero or negative values never get here.
        if (std::abs (decade - std::round (decade)) < 1.0e-4f)
            return major;
    }
    return minor;
}

int levelPriority (float level, bool isFirst, bool isLast) noexcept
{
    if (isFirst || isLast)
        return axisEnd;
    return std::abs (level) < 1.0e-4f ? major : minor;
}

juce::Rectangle<float> inkIn (juce::Rectangle<float> box, float textWidth, float textHeight, juce::Justification justification) noexcept
{
    // In a 40 px box at x = 0, a 30 px text starts at 10 when right-justified and at 5 when
    // centred; a 50 px text is cut to 40 and starts at 0.
    const auto width = juce::jlimit (0.0f, box.getWidth(), textWidth);
    const auto height = juce::jlimit (0.0f, box.getHeight(), textHeight);
    auto x = box.getX();
    if (justification.testFlags (juce::Justification::right))
        x = box.getRight() - width;
    else if (justification.testFlags (juce::Justification::horizontallyCentred))
        x = box.getCentreX() - width * 0.5f;
    return { x, box.getCentreY() - height * 0.5f, width, height };
}

void thin (std::vector<Label>& labels, const juce::Font& font, const std::vector<juce::Rectangle<float>>& obstacles, float gap, std::vector<juce::Rectangle<float>>* keptInks)
{
    std::vector<Candidate> candidates;
    candidates.reserve (labels.size());
    for (const auto& label : labels)
        candidates.push_back ({ inkIn (label.box, juce::GlyphArrangement::getStringWidth (font, label.text), font.getHeight(), label.justification), label.priority });

    std::vector<Label> kept;
    if (keptInks != nullptr)
        keptInks->clear();
    for (const auto index : keepVisible (candidates, obstacles, gap))
    {
        // Each index comes back at most once, so no label is moved from twice; the ink is read
        // from candidates, which the move leaves alone.
        kept.push_back (std::move (labels[(size_t) index]));
        if (keptInks != nullptr)
            keptInks->push_back (candidates[(size_t) index].ink);
    }
    labels = std::move (kept);
}

bool Key::operator== (const Key& other) const noexcept
{
    // Passing both ends makes lists of different lengths unequal without reading past the shorter
    // one. A NaN never matches, so a key holding one always counts as changed.
    return std::equal (numbers.begin(), numbers.end(), other.numbers.begin(), other.numbers.end(), [] (float a, float b)
                       { return juce::exactlyEqual (a, b); });
}

void draw (juce::Graphics& g, const std::vector<Label>& labels)
{
    for (const auto& label : labels)
        g.drawText (label.text, label.box, label.justification, true);
}
} // namespace AxisLabelThinning
