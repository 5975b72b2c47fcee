// The inner column: its three layouts (ordered from the top, ordered from the bottom, unordered
// bottom-up), heights that shrink to what is left, ids it skips, the double gap, and setters
// that lay the column out again at once.

#include "ui/posteq/InnerColumnComponent.h"

#include <gtest/gtest.h>

#include <array>
#include <map>

namespace
{
using R = juce::Rectangle<int>;

const juce::StringArray columnTabIds{ "vectorscope", "polarSample", "polarLevel", "fft", "spectrogram", "loudness" };

// The EQ panel's analyser tabs: margin 5, spacing 8, item height 30, from the top.
InnerColumnComponent::Settings tabColumnSettings()
{
    InnerColumnComponent::Settings s;
    s.margin = 5;
    s.spacing = 8;
    s.itemHeight = 30;
    s.stackFromTop = true;
    return s;
}

/** Bounds by item index; items the layout did not place are missing. */
std::map<int, R> placedItems (const std::vector<InnerColumnComponent::Placement>& placements)
{
    std::map<int, R> byItem;
    for (const auto& p : placements)
        byItem[p.item] = p.bounds;
    return byItem;
}
} // namespace

TEST (InnerColumnLayout, SixTabsFromTheTopShrinkToWhatIsLeft)
{
    const std::vector<int> heights (6, 30);
    struct Case
    {
        int height;
        std::array<int, 6> itemHeights;
        int firstTop;
    };
    const Case cases[] = {
        { 235, { 30, 30, 30, 30, 30, 30 }, 10 }, // exactly what six tabs need: 10 above, 5 below
        { 400, { 30, 30, 30, 30, 30, 30 }, 10 }, // more room changes nothing
        { 100, { 30, 30, 9, 0, 0, 0 }, 10 },     // 90 inside, 5 above the first: 30, 8, 30, 8, 9
        { 12, { 0, 0, 0, 0, 0, 0 }, 7 },         // 2 inside, all of them above the first
        { 4, { 0, 0, 0, 0, 0, 0 }, 5 },          // narrower than the margins: nothing inside
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.height);
        const auto placed = placedItems (InnerColumnComponent::layoutFor (100, c.height, tabColumnSettings(), columnTabIds, heights, columnTabIds));
        ASSERT_EQ (placed.size(), 6u);
        auto y = c.firstTop;
        for (int i = 0; i < 6; ++i)
        {
            EXPECT_EQ (placed.at (i), R (5, y, 90, c.itemHeights[(size_t) i])) << i;
            y += c.itemHeights[(size_t) i];
            if (c.itemHeights[(size_t) i] == 30 && i < 5)
                y += 8;
        }
    }
}

TEST (InnerColumnLayout, OrderedFromTheBottomAndUnorderedBottomUp)
{
    const juce::StringArray ids{ "a", "b", "c" };
    const std::vector<int> heights{ 20, 30, 40 };
    InnerColumnComponent::Settings s; // margin 5, spacing 6, from the bottom

    // 190 inside, 5 of them kept free; from the bottom that leaves the lowest 10 px empty.
    // Ordered, from the bottom: the first id sits lowest, the others stack upwards.
    auto placed = placedItems (InnerColumnComponent::layoutFor (50, 200, s, ids, heights, { "b", "a", "c" }));
    EXPECT_EQ (placed.at (1), R (5, 190 - 30, 40, 30));
    EXPECT_EQ (placed.at (0), R (5, 190 - 30 - 6 - 20, 40, 20));
    EXPECT_EQ (placed.at (2), R (5, 190 - 30 - 6 - 20 - 6 - 40, 40, 40));

    // No order: bottom-up, last added lowest.
    placed = placedItems (InnerColumnComponent::layoutFor (50, 200, s, ids, heights, {}));
    EXPECT_EQ (placed.at (2), R (5, 190 - 40, 40, 40));
    EXPECT_EQ (placed.at (1), R (5, 190 - 40 - 6 - 30, 40, 30));
    EXPECT_EQ (placed.at (0), R (5, 190 - 40 - 6 - 30 - 6 - 20, 40, 20));

    // No order in a short column: the first added run out of room.
    placed = placedItems (InnerColumnComponent::layoutFor (50, 70, s, ids, heights, {}));
    EXPECT_EQ (placed.at (2), R (5, 20, 40, 40));
    EXPECT_EQ (placed.at (1), R (5, 5, 40, 9));
    EXPECT_EQ (placed.at (0), R (5, 5, 40, 0));
}

TEST (InnerColumnLayout, UnknownIdsAreSkippedWithoutAGapAndTheGlobalLabelGetsTwo)
{
    const juce::StringArray ids{ "global_label", "a", "b", "unlisted" };
    const std::vector<int> heights{ 10, 10, 10, 10 };
    auto s = tabColumnSettings();

    const auto placed = placedItems (InnerColumnComponent::layoutFor (60, 200, s, ids, heights, { "global_label", "missing", "a", "nowhere", "b" }));
    EXPECT_EQ (placed.size(), 3u) << "an item the order does not name is not placed";
    EXPECT_EQ (placed.at (0), R (5, 10, 50, 10));
    EXPECT_EQ (placed.at (1), R (5, 10 + 10 + 16, 50, 10)) << "double gap after the global label, none for the missing id";
    EXPECT_EQ (placed.at (2), R (5, 10 + 10 + 16 + 10 + 8, 50, 10));
}

TEST (InnerColumnComponent, PlacesItsItemsAndEverySetterLaysItOutAgain)
{
    InnerColumnComponent column;
    EXPECT_FLOAT_EQ (column.getBorderThickness(), 1.4f);
    EXPECT_FALSE (column.isTransparentBody());

    juce::Component a, b;
    column.setSize (100, 200);
    column.addItem (&a, "a", 20);
    column.addItem (&b, "b");
    column.addItem (nullptr, "nothing");
    EXPECT_TRUE (a.isVisible());
    EXPECT_EQ (a.getParentComponent(), &column);
    EXPECT_EQ (b.getHeight(), 40) << "the default item height";
    EXPECT_EQ (b.getBounds(), R (5, 150, 90, 40)) << "unordered: last added at the bottom";

    column.setOrder ({ "a", "b" });
    EXPECT_EQ (a.getBounds(), R (5, 170, 90, 20));
    column.setStackFromTop (true);
    EXPECT_EQ (a.getBounds(), R (5, 10, 90, 20));
    column.setMargin (8);
    EXPECT_EQ (a.getBounds(), R (8, 16, 84, 20));
    column.setSpacing (2);
    EXPECT_EQ (b.getY(), 16 + 20 + 2);
    column.setItemHeight (10);
    EXPECT_EQ (b.getHeight(), 40) << "an item keeps the height it was added with";

    // An item its owner deletes first is left alone; its place stays.
    {
        juce::Component gone;
        column.addItem (&gone, "gone", 10);
        column.setOrder ({ "a", "gone", "b" });
    }
    column.setSize (100, 150);
    EXPECT_EQ (a.getBounds(), R (8, 16, 84, 20));
    EXPECT_EQ (b.getY(), 16 + 20 + 2 + 10 + 2);
}
