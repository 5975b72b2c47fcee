// The horizontal meter section of the row: header, bar rows and slider geometry, the header's
// value text, and the dismiss slot that nothing shows.

#include "MeterTestSupport.h"

#include "analysis/MeterPanelBase.h"
#include "analysis/MeterRowSectionWithSlider.h"
#include "processor/ProcessorTestSupport.h"
#include "ui/widgets/FittedText.h"

#include <gtest/gtest.h>

namespace
{
using R = juce::Rectangle<int>;

// A row section whose level callbacks return constants, so only the size, title and gain vary
// between tests. The section's initialiser takes pointers into the processor and the parameters,
// so both have to be declared before it.
struct RowSectionRig
{
    // Without a slider the section gets a null parameter state, which is what makes it leave the
    // slider out.
    explicit RowSectionRig (bool withSlider)
        : section (
            "INPUT",
            processor.get(),
            []
            { return -6.0f; },
            []
            { return -6.0f; },
            []
            { return -9.0f; },
            []
            { return -9.0f; },
            []
            { return -9.0f; },
            []
            { return -9.0f; },
            withSlider ? &parameters.state : nullptr,
            "input",
            false,
            false,
            true)
    {
        section.setSize (240, 80);
    }

    std::unique_ptr<OVELLimiterAudioProcessor> processor = makeProcessor();
    MeterTest::MeterParameters parameters;
    MeterRowSectionWithSlider section;
};
} // namespace

TEST (MeterRowSectionWithSlider, LayoutFollowsTheSectionSize)
{
    struct Case
    {
        const char* what;
        int w, h;
        float titleWidth;
        int valueWidth;
        bool slider, arrow;
        R title, value, upperBar, lowerBar, upperReadout, lowerReadout, sliderBounds, arrowBounds;
    };
    // Title and value are 10 wider than their text, with 5 between them: 32 + 50 + 5 = 87. In the
    // just squeezed row, starting at 32 would need 32 + 66 + 5 + 32 = 135 of the 124 px, while
    // starting at 21 needs exactly 124. Bars begin at x 43 and the slider at 65, both running to
    // the right edge, so at 50 px the slider's width is 0 and not negative. At 44 px high the
    // upper bar keeps 44 - 25 = 19 and the lower one nothing.
    const Case cases[] = {
        { "row of 80 px", 240, 80, 40.0f, 27, true, false, { 32, 0, 50, 20 }, { 87, 0, 37, 20 }, { 43, 25, 197, 20 }, { 43, 49, 197, 20 }, { 0, 25, 43, 20 }, { 0, 49, 43, 20 }, { 65, 35, 175, 24 }, {} },
        { "44 px high", 240, 44, 40.0f, 27, true, false, { 32, 0, 50, 20 }, { 87, 0, 37, 20 }, { 43, 25, 197, 19 }, { 43, 44, 197, 0 }, { 0, 25, 43, 19 }, { 0, 44, 43, 0 }, { 65, 34, 175, 24 }, {} },
        // A title squeezed by the value text starts beside the row's lock toggle, not at 32; the
        // value text keeps its width and place.
        { "long title shrinks", 160, 80, 300.0f, 27, true, false, { 21, 0, 97, 20 }, { 123, 0, 37, 20 }, { 43, 25, 117, 20 }, { 43, 49, 117, 20 }, { 0, 25, 43, 20 }, { 0, 49, 43, 20 }, { 65, 35, 95, 24 }, {} },
        { "title only just squeezed", 124, 80, 56.0f, 22, true, false, { 21, 0, 66, 20 }, { 92, 0, 32, 20 }, { 43, 25, 81, 20 }, { 43, 49, 81, 20 }, { 0, 25, 43, 20 }, { 0, 49, 43, 20 }, { 65, 35, 59, 24 }, {} },
        { "narrow: value cut", 50, 80, 40.0f, 27, true, false, { 21, 0, 0, 20 }, { 26, 0, 24, 20 }, { 43, 25, 7, 20 }, { 43, 49, 7, 20 }, { 0, 25, 43, 20 }, { 0, 49, 43, 20 }, { 65, 35, 0, 24 }, {} },
        { "no slider", 240, 80, 40.0f, 27, false, false, { 32, 0, 50, 20 }, {}, { 43, 25, 197, 20 }, { 43, 49, 197, 20 }, { 0, 25, 43, 20 }, { 0, 49, 43, 20 }, {}, {} },
        { "dismiss slot", 240, 80, 40.0f, 27, true, true, { 32, 0, 50, 20 }, { 87, 0, 37, 20 }, { 43, 25, 197, 20 }, { 43, 49, 197, 20 }, { 0, 25, 43, 20 }, { 0, 49, 43, 20 }, { 65, 35, 175, 24 }, { 213, -2, 24, 24 } },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        const auto l = MeterRowSectionWithSlider::computeLayout (c.w, c.h, c.titleWidth, c.valueWidth, c.slider, c.arrow);
        EXPECT_EQ (l.title, c.title);
        EXPECT_EQ (l.value, c.value);
        EXPECT_EQ (l.bars[0], c.upperBar);
        EXPECT_EQ (l.bars[1], c.lowerBar);
        EXPECT_EQ (l.readouts[0], c.upperReadout);
        EXPECT_EQ (l.readouts[1], c.lowerReadout);
        EXPECT_EQ (l.slider, c.sliderBounds);
        EXPECT_EQ (l.dismissArrow, c.arrowBounds);
        EXPECT_EQ (l.meter, R (0, 0, c.w, c.h));
    }
}

TEST (MeterRowSectionWithSlider, HeaderShowsTheGainWithOneDecimalAtOnce)
{
    RowSectionRig rig (true);
    EXPECT_EQ (rig.section.getValueLabel().getText(), "0.0");
    EXPECT_NE (rig.section.getTitleLabel().getCachedComponentImage(), nullptr) << "buffered to an image";
    EXPECT_NE (rig.section.getValueLabel().getCachedComponentImage(), nullptr);

    // No update is requested here: a changed parameter has to reach the label by itself, with
    // -3.46 rounded to one decimal as -3.5.
    rig.parameters.setGain ("input", -3.46f);
    EXPECT_EQ (rig.section.getValueLabel().getText(), "-3.5");
    const auto narrowX = rig.section.getValueLabel().getX();

    rig.section.setTitle ("ENTRADA");
    EXPECT_EQ (rig.section.getTitleLabel().getText(), "ENTRADA");
    EXPECT_GT (rig.section.getValueLabel().getX(), narrowX) << "a wider title moves the value text";

    // A silent move tells no listener, so the label keeps its old text until updateValueTexts
    // reads the slider again.
    rig.section.getSlider()->setValue (12.0, juce::dontSendNotification);
    EXPECT_EQ (rig.section.getValueLabel().getText(), "-3.5") << "a move without notification waits for an update";
    rig.section.updateValueTexts();
    EXPECT_EQ (rig.section.getValueLabel().getText(), "12.0");

    rig.section.setSliderTooltip ("gain");
    EXPECT_EQ (rig.section.getSlider()->getTooltip(), "gain");
}

TEST (MeterRowSectionWithSlider, EveryTitleFitsTheNarrowestRowInEveryLanguage)
{
    // The row's sections at the editor's smallest size with the right column open are 124 px
    // wide; the gain shows from "0.0" to "-12.0".
    RowSectionRig rig (true);
    rig.section.setSize (124, 80);
    const char* titles[] = { "INPUT", "OUTPUT", "ВХОД", "ВЫХОД", "入力", "出力", "ENTRADA", "SAÍDA", "EINGANG", "AUSGANG", "SALIDA", "ENTRÉE", "SORTIE" };
    // The shortest and the longest gain text; the longer one leaves the title less room.
    for (const auto gain : { 0.0, -12.0 })
    {
        // Sent synchronously so that the value text already has its final width when setTitle lays
        // out the header.
        rig.section.getSlider()->setValue (gain, juce::sendNotificationSync);
        for (const auto* text : titles)
        {
            const auto title = juce::String::fromUTF8 (text);
            SCOPED_TRACE (title + " at " + juce::String (gain, 1));
            rig.section.setTitle (title);
            const auto& label = rig.section.getTitleLabel();
            const auto& value = rig.section.getValueLabel();
            // The border takes part of the label's width, so the fit is measured against what
            // remains for the text.
            const auto room = (float) (label.getWidth() - label.getBorderSize().getLeftAndRight());
            // The label's font may already be reduced, so two limits hold together: the text must
            // fit at the allowed scale, and the font must not be smaller than the smallest title
            // height.
            EXPECT_FALSE (fitOneLine (label.getFont(), title, room, MeterSectionLabels::minimumTextScale).truncated) << "in " << room << " px at " << label.getFont().getHeight();
            EXPECT_GE (label.getFont().getHeight(), MeterSectionLabels::smallestTitleFontHeight);
            EXPECT_GE (label.getX(), MeterPanelBase::lockInsetX + MeterPanelBase::lockSize) << "clear of the lock toggle";
            EXPECT_FALSE (fitOneLine (value.getFont(), value.getText(), (float) (value.getWidth() - value.getBorderSize().getLeftAndRight()), MeterSectionLabels::minimumTextScale).truncated);
            EXPECT_LE (label.getRight(), value.getX());
        }
    }

    // A title with room keeps its own size and place.
    rig.section.setSize (240, 80);
    rig.section.setTitle ("OUTPUT");
    EXPECT_EQ (rig.section.getTitleLabel().getFont().getHeight(), MeterSectionLabels::titleFontHeight);
    EXPECT_EQ (rig.section.getTitleLabel().getX(), 32);
}

TEST (MeterRowSectionWithSlider, WithoutParametersThereIsNoSliderButTheTitleStillChanges)
{
    RowSectionRig rig (false);
    EXPECT_EQ (rig.section.getSlider(), nullptr);
    EXPECT_TRUE (rig.section.getValueLabel().getBounds().isEmpty());
    // There is no slider to take the tooltip, so this call has to cope with a null one.
    rig.section.setSliderTooltip ("ignored");
    rig.section.setTitle ("SALIDA");
    EXPECT_EQ (rig.section.getTitleLabel().getText(), "SALIDA");
    // With no value text competing for the width, the title stays at its normal place.
    EXPECT_EQ (rig.section.getTitleLabel().getX(), 32);
}

TEST (MeterRowSectionWithSlider, DismissArrowIsNeverShownAndCallsOnlyAnInstalledCallback)
{
    RowSectionRig rig (true);
    auto& arrow = rig.section.getDismissArrow();
    // The arrow exists and can be clicked from code, but it has no parent component and so is
    // never drawn.
    EXPECT_EQ (arrow.getParentComponent(), nullptr);

    // The handler is in place from construction and looks for the callback only when clicked, so
    // one installed later still takes effect.
    ASSERT_TRUE (arrow.arrowToggle.onClick != nullptr);
    arrow.arrowToggle.onClick(); // nothing installed: nothing happens

    int calls = 0;
    rig.section.setRowDismissCallback ([&]
                                       { ++calls; });
    arrow.arrowToggle.onClick();
    EXPECT_EQ (calls, 1);
    // Installing and using a callback must not add the arrow to the section either.
    EXPECT_EQ (arrow.getParentComponent(), nullptr);
}
