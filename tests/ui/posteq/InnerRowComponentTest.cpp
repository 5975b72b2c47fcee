// The row and slot containers of the EQ panel: cells in insertion order and in an explicit id
// order, rows narrower than their entries, knobs that keep their own width, and slots that swap
// their control without losing the one they hid.

#include "ui/posteq/InnerRowComponent.h"
#include "ui/posteq/PostDSPEQPanel.h"

#include "ui/locale/LocaleManager.h"
#include "ui/widgets/RotaryKnobContainer.h"

#include <gtest/gtest.h>

namespace
{
using R = juce::Rectangle<int>;

TEST (InnerRowComponent, InsertionOrderPutsKnobsFirstAndShrinksCellsThatDoNotFit)
{
    InnerRowComponent row;
    row.setSpacing (14);
    juce::Component a, b;
    row.addComponent (&a, "a", 100, 34);
    auto knob = std::make_unique<RotaryKnobContainer> ("K");
    auto* k = knob.get();
    row.addKnob (std::move (knob), "k");
    row.addKnob (nullptr, "ignored");
    row.addComponent (&b, "b", 100, 34);

    row.setSize (360, 60);
    EXPECT_EQ (k->getBounds(), R (5, -20, 70, 100)) << "knob first, in a 100-px cell taller than the row";
    EXPECT_EQ (a.getBounds(), R (119, 13, 100, 34));
    EXPECT_EQ (b.getBounds(), R (233, 13, 100, 34));

    row.setSize (180, 60); // 170 px inside: the knob cell and a gap, then 56 px, then nothing
    EXPECT_EQ (k->getBounds(), R (5, -20, 70, 100));
    EXPECT_EQ (a.getBounds(), R (119, 13, 56, 34));
    EXPECT_EQ (b.getBounds(), R (175, 13, 0, 34));

    row.setSize (20, 60);
    EXPECT_EQ (k->getWidth(), 70) << "a knob keeps its own width without room";
    EXPECT_EQ (b.getWidth(), 0);
}

TEST (InnerRowComponent, OrderListPlacesOnlyListedIdsAndRepeatsWin)
{
    InnerRowComponent row;
    row.setSpacing (14);
    juce::Component a, b, c;
    row.addComponent (&a, "a", 50, 20);
    row.addComponent (&b, "b", 50, 20);
    row.addComponent (&c, "c", 50, 20);
    row.setSize (400, 30);
    const auto cBefore = c.getBounds();

    row.setOrder ({ "b", "missing", "a", "b" });
    EXPECT_EQ (a.getBounds(), R (69, 5, 50, 20));
    EXPECT_EQ (b.getBounds(), R (133, 5, 50, 20)) << "listed twice: the second placement wins";
    EXPECT_EQ (c.getBounds(), cBefore) << "not listed: left where it was";
}

TEST (InnerRowComponent, AFittingRowNarrowsItsCellsThenWrapsThem)
{
    using Cell = InnerRowComponent::Cell;
    const std::vector<Cell> slots{ { 100, 52, true }, { 100, 52, true }, { 100, 52, true } };
    const struct
    {
        const char* name;
        std::vector<Cell> cells;
        int width, height;
        std::vector<R> placed;
    } cases[] = {
        { "room for all", slots, 360, 80, { { 5, 14, 100, 52 }, { 119, 14, 100, 52 }, { 233, 14, 100, 52 } } },
        // 295 wide: 257 px for three cells, each narrowed alike to 85.
        { "narrowed", slots, 295, 62, { { 5, 5, 85, 52 }, { 104, 5, 85, 52 }, { 203, 5, 85, 52 } } },
        // Two buttons in a 110-px band: narrowed below three quarters, so stacked instead.
        { "wrapped", { { 100, 34, true }, { 100, 34, true } }, 110, 105, { { 5, 14, 100, 34 }, { 5, 56, 100, 34 } } },
        // A knob cell keeps its width while the plain one beside it narrows.
        { "knob kept", { { 100, 100, false }, { 100, 34, true } }, 200, 110, { { 5, 5, 100, 100 }, { 119, 38, 76, 34 } } },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        EXPECT_EQ (InnerRowComponent::fitCells (c.cells, c.width, c.height, 5, 14), c.placed);
    }

    // The same through the row: the slot row of a narrow panel keeps its three slots whole.
    InnerRowComponent row;
    row.setSpacing (14);
    row.setFitsEntriesToWidth (true);
    juce::Component a, b, c;
    for (auto* slot : { &a, &b, &c })
        row.addComponent (slot, "slot", 100, 52);
    row.setSize (295, 62);
    EXPECT_EQ (c.getBounds(), R (203, 5, 85, 52));
}

TEST (LabeledControlSlot, SwapsControlsKeepingBothAsChildren)
{
    LocaleManager::getInstance().loadEmbeddedLanguage ("en");
    PostDSPEQPanel::LabeledControlSlot slot;
    juce::Component first, second;
    slot.setSize (100, 52);
    slot.setControl (&first, "ONE");
    EXPECT_EQ (slot.getCaption().getBounds(), R (0, 0, 100, 22));
    EXPECT_EQ (first.getBounds(), R (0, 22, 100, 30));

    slot.setControl (&second, "TWO");
    EXPECT_EQ (slot.getCaption().getText(), "TWO");
    EXPECT_EQ (slot.getCaptionText(), "TWO");
    EXPECT_FALSE (first.isVisible());
    EXPECT_TRUE (second.isVisible());
    slot.setControl (&first, "ONE");
    EXPECT_EQ (first.getParentComponent(), &slot);
    EXPECT_EQ (second.getParentComponent(), &slot);
    EXPECT_TRUE (first.isVisible());
    EXPECT_FALSE (second.isVisible());

    const struct
    {
        int height;
        R caption, control;
    } sizes[] = { { 15, { 0, 0, 100, 15 }, { 0, 15, 100, 0 } }, { 80, { 0, 0, 100, 22 }, { 0, 22, 100, 30 } } };
    for (const auto& s : sizes)
    {
        slot.setSize (100, s.height);
        EXPECT_EQ (slot.getCaption().getBounds(), s.caption);
        EXPECT_EQ (first.getBounds(), s.control);
    }
}
} // namespace
