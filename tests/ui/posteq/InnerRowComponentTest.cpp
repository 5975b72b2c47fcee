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
