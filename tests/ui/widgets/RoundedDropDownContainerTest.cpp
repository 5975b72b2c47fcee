// The themed drop-down: ids with gaps, the text of the selection, listener rules, the parameter
// binding and the upper-case display.

#include "WidgetTestSupport.h"

#include "ui/widgets/RoundedDropDownContainer.h"

#include <gtest/gtest.h>

namespace
{
    struct Recorder : RoundedDropDownContainer::Listener
    {
        void dropDownSelectionChanged (RoundedDropDownContainer*, int index) override { picks.push_back (index); }
        std::vector<int> picks;
    };
} // namespace

TEST (RoundedDropDownContainer, EmptyTextsLeaveGapsInTheIds)
{
    RoundedDropDownContainer dropDown;
    dropDown.setItems ({ "first", "", "third" });
    auto& combo = dropDown.getComboBox();

    EXPECT_EQ (combo.getNumItems(), 2);
    EXPECT_EQ (combo.getItemId (0), 1);
    EXPECT_EQ (combo.getItemId (1), 3);
    EXPECT_EQ (dropDown.getItemText (1), "");
    EXPECT_EQ (dropDown.getItemText (2), "third");
    EXPECT_EQ (dropDown.getItemText (7), "");
    EXPECT_EQ (combo.getSelectedId(), 1);

    // The second item of the combo is the third text: found by its id, not by its position.
    dropDown.setSelectedItemIndex (1);
    EXPECT_EQ (dropDown.getSelectedItemText(), "third");

    dropDown.setSelectedItemIndex (5);
    EXPECT_EQ (combo.getSelectedId(), 0);
    EXPECT_EQ (dropDown.getSelectedItemText(), "");

    dropDown.setItems ({});
    EXPECT_EQ (combo.getNumItems(), 0);
    EXPECT_EQ (combo.getSelectedId(), 0);
}

TEST (RoundedDropDownContainer, OnlyUserPicksReachListenersAndOnlyWithAParent)
{
    RoundedDropDownContainer dropDown;
    Recorder recorder;
    dropDown.addListener (&recorder);

    dropDown.setItems ({ "a", "b", "c" });
    dropDown.setSelectedItemIndex (2);
    dropDown.getComboBox().setSelectedId (2, juce::sendNotificationSync);
    EXPECT_TRUE (recorder.picks.empty()); // no parent yet

    juce::Component parent;
    parent.addAndMakeVisible (dropDown);
    dropDown.getComboBox().setSelectedId (3, juce::sendNotificationSync);
    EXPECT_EQ (recorder.picks, std::vector<int> { 2 });
    dropDown.removeListener (&recorder);
}

TEST (RoundedDropDownContainer, BindsToKnownChoiceParametersOnly)
{
    WidgetTest::Instance instance;
    RoundedDropDownContainer dropDown;
    dropDown.setItems ({ "One", "Two", "Three" });

    dropDown.attachToParameter (instance.parameters, "choice");
    ASSERT_TRUE (dropDown.isAttached());
    instance.parameters.getParameter ("choice")->setValueNotifyingHost (1.0f);
    EXPECT_EQ (dropDown.getComboBox().getSelectedId(), 3);

    dropDown.attachToParameter (instance.parameters, "nope");
    EXPECT_FALSE (dropDown.isAttached());
}

TEST (RoundedDropDownContainer, ShowsMixedCaseItemsInUpperCaseAndKeepsTheSelection)
{
    RoundedDropDownContainer dropDown;
    dropDown.setSize (200, 30);
    dropDown.setItems ({ "Mixed Case", "other Item" });
    dropDown.getComboBox().setSelectedId (2, juce::sendNotificationSync);

    // Still a selection after a layout pass (which re-positions the combo's label).
    dropDown.setSize (220, 30);
    EXPECT_EQ (dropDown.getComboBox().getSelectedId(), 2);
    EXPECT_EQ (dropDown.getSelectedItemText(), "other Item");

    // The label is drawn in upper case: the same pixels as an upper-case text.
    juce::LookAndFeel_V4 plain;
    const auto draw = [] (juce::LookAndFeel& lf, const juce::String& text) {
        juce::Label label;
        label.setSize (180, 28);
        label.setText (text, juce::dontSendNotification);
        juce::Image image (juce::Image::ARGB, 180, 28, true);
        juce::Graphics g (image);
        lf.drawLabel (g, label);
        return image;
    };
    auto& lf = dropDown.getComboBox().getLookAndFeel();
    const auto mixed = draw (lf, "other Item");
    const auto upper = draw (lf, "OTHER ITEM");
    const auto lower = draw (plain, "other Item"); // what a stock look would show
    int differingFromUpper = 0, differingFromLower = 0;
    for (int y = 0; y < 28; ++y)
        for (int x = 0; x < 180; ++x)
        {
            differingFromUpper += mixed.getPixelAt (x, y) != upper.getPixelAt (x, y) ? 1 : 0;
            differingFromLower += upper.getPixelAt (x, y) != lower.getPixelAt (x, y) ? 1 : 0;
        }
    int inked = 0;
    for (int y = 0; y < 28; ++y)
        for (int x = 0; x < 180; ++x)
            inked += mixed.getPixelAt (x, y).getAlpha() > 0 ? 1 : 0;
    EXPECT_GT (inked, 0);
    EXPECT_EQ (differingFromUpper, 0);
    EXPECT_GT (differingFromLower, 0);
}

TEST (RoundedDropDownContainer, CompactBoxIsAPillAndTheStandardBoxKeepsRadius15)
{
    RoundedDropDownContainer dropDown;
    dropDown.setSize (200, 60);
    // Standard: radius 15 leaves the top-left corner empty at (3, 3) but fills (3, 30).
    auto image = WidgetTest::renderOwnPaint (dropDown);
    EXPECT_EQ (image.getPixelAt (2, 2).getAlpha(), 0);
    EXPECT_GT (image.getPixelAt (3, 30).getAlpha(), 0);

    dropDown.setCompactStyle();
    image = WidgetTest::renderOwnPaint (dropDown);
    // A pill of height 58.5: the left end is round, so (3, 10) stays empty.
    EXPECT_EQ (image.getPixelAt (3, 10).getAlpha(), 0);
    EXPECT_GT (image.getPixelAt (100, 30).getAlpha(), 0);
}
