// The text check reads a pill's outline as it is stroked: a letter that reaches the stroke, along
// the straight edge or up a round end, is found, whatever widget drew it.

#include "DrawnTextCheck.h"

#include "ui/widgets/InterfaceFonts.h"

#include <gtest/gtest.h>

namespace
{
/** A pill outlined 0.7 px inside its bounds with a 1.4 px stroke, and a caption placed freely. */
struct OutlinedCaption : juce::Component
{
    juce::Rectangle<float> textBox;
    juce::String text = "HHHH";

    void paint (juce::Graphics& g) override
    {
        const auto bounds = getLocalBounds().toFloat().reduced (0.7f);
        g.setColour (juce::Colours::darkgrey);
        g.fillRoundedRectangle (bounds, bounds.getHeight() / 2.0f);
        g.setColour (juce::Colours::violet);
        g.drawRoundedRectangle (bounds, getHeight() / 2.0f, 1.4f);
        g.setColour (juce::Colours::white);
        g.setFont (InterfaceFonts::font (12.0f, juce::Font::bold));
        g.drawText (text, textBox, juce::Justification::centredLeft, false);
    }
};

bool runsOntoTheOutline (OutlinedCaption& pill)
{
    juce::Image canvas (juce::Image::ARGB, pill.getWidth(), pill.getHeight(), true);
    for (const auto& finding : DrawnTextCheck::paintAndCheck (pill, pill, canvas))
        if (finding.problem.contains ("outline"))
            return true;
    return false;
}
} // namespace

TEST (DrawnTextCheck, FindsLettersOnTheOutlineOfTheirPill)
{
    OutlinedCaption pill;
    pill.setSize (120, 24);
    const auto width = juce::GlyphArrangement::getStringWidth (InterfaceFonts::font (12.0f, juce::Font::bold), pill.text);

    struct Case
    {
        float x;
        bool onOutline;
        const char* where;
    };
    // The round end's inner edge lies about 2.5 px in at the capitals' top and bottom.
    for (const auto& c : { Case{ 30.0f, false, "well inside" }, Case{ 6.0f, false, "clear of the round end" }, Case{ 1.0f, true, "up the left round end" }, Case{ 120.0f - 1.0f - width, true, "up the right round end" } })
    {
        pill.textBox = { c.x, 0.0f, width + 2.0f, 24.0f };
        EXPECT_EQ (runsOntoTheOutline (pill), c.onOutline) << c.where;
    }

    // Along the straight edge: a caption set low runs into the bottom of the stroke.
    pill.textBox = { 30.0f, 14.0f, width + 2.0f, 14.0f };
    EXPECT_TRUE (runsOntoTheOutline (pill));
}
