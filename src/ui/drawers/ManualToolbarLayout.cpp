/*
 * Cuts one toolbar row from both ends to place the controls and gives the web view what lies
 * below.
 */
#include "ui/drawers/ManualToolbarLayout.h"

namespace
{
constexpr int manualMargin = 10;
constexpr int manualToolbarHeight = 40;
constexpr int manualControlInset = 5;

// The cut shrinks the caller's row through the reference, so the order of the calls decides who
// gets space first.
juce::Rectangle<int> manualTakeFromRight (juce::Rectangle<int>& area, int wanted)
{
    return area.removeFromRight (juce::jmin (area.getWidth(), wanted));
}

juce::Rectangle<int> manualTakeFromLeft (juce::Rectangle<int>& area, int wanted)
{
    return area.removeFromLeft (juce::jmin (area.getWidth(), wanted));
}
} // namespace

ManualToolbarLayout ManualToolbarLayout::compute (int width, int height)
{
    const auto usableWidth = juce::jmax (0, width - 2 * manualMargin);
    const auto toolbarHeight = juce::jmin (juce::jmax (0, height), manualToolbarHeight);
    const auto controlHeight = juce::jmax (0, toolbarHeight - 2 * manualControlInset);

    ManualToolbarLayout layout;
    juce::Rectangle<int> row (manualMargin, manualControlInset, usableWidth, controlHeight);

    layout.closeButton = manualTakeFromRight (row, 80);
    manualTakeFromRight (row, manualMargin);
    layout.openInBrowserButton = manualTakeFromRight (row, 120);
    manualTakeFromRight (row, manualMargin);
    layout.searchButton = manualTakeFromRight (row, 80);
    manualTakeFromRight (row, manualMargin);

    layout.searchBox = manualTakeFromLeft (row, 200);
    manualTakeFromLeft (row, 10);
    // At width 600 the row is 580 pixels. The right side takes 310, the search box and its gap
    // 210, so the label gets 60 and the language box 0.
    layout.languageLabel = manualTakeFromLeft (row, 70);
    manualTakeFromLeft (row, 5);
    layout.languageBox = manualTakeFromLeft (row, 150);

    const auto belowToolbar = juce::jmax (0, height - toolbarHeight);
    // The bottom margin shrinks before the height can go negative: a height of 45 leaves 5, minus
    // 5, so 0.
    layout.browser = { manualMargin, toolbarHeight, usableWidth, belowToolbar - juce::jmin (belowToolbar, manualMargin) };
    return layout;
}
