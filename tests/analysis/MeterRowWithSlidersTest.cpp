// The meter row: its three slots, its own ring cursor, resets, the stored layout callback and the
// processor registration, which only the main editor's row takes and only it clears.

#include "MeterTestSupport.h"

#include "analysis/MeterContainerWithSliders.h"
#include "analysis/MeterRowWithSliders.h"
#include "processor/ProcessorTestSupport.h"
#include "support/AllocationCounter.h"
#include "ui/locale/TargetRegistry.h"
#include "ui/locale/UITargetIds.h"

#include <gtest/gtest.h>

namespace
{
using R = juce::Rectangle<int>;
using RowSource = MeterRowWithSliders::Source;
} // namespace

// Works on the static computeLayout, so no row or processor is built. An editor row takes two 6 px
// gaps from its width and divides the rest by three in whole pixels: 612 - 12 = 600 gives 200
// each. The remainder of the division goes to the placeholder, so at 614 it is 202 wide while the
// other two stay at 200.
TEST (MeterRowWithSliders, ThreeEqualSlotsWithTheRemainderToThePlaceholder)
{
    struct Case
    {
        RowSource source;
        R bounds, input, output, placeholder;
    };
    // At 14 px only 2 px remain after the gaps, 2 / 3 is 0, and the placeholder gets both. At 5 px
    // the first gap already uses up the width, so the later slots collapse at x = 5 instead of
    // going negative. The window row is inset by 10 px at the left, top and bottom but not at the
    // right: 622 - 10 = 612 again gives 200 each.
    const Case cases[] = {
        { RowSource::editor, { 0, 0, 612, 80 }, { 0, 0, 200, 80 }, { 206, 0, 200, 80 }, { 412, 0, 200, 80 } }, // 3n + 12
        { RowSource::editor, { 0, 0, 614, 80 }, { 0, 0, 200, 80 }, { 206, 0, 200, 80 }, { 412, 0, 202, 80 } },
        { RowSource::editor, { 0, 0, 14, 80 }, { 0, 0, 0, 80 }, { 6, 0, 0, 80 }, { 12, 0, 2, 80 } }, // narrower than 15
        { RowSource::editor, { 0, 0, 5, 80 }, { 0, 0, 0, 80 }, { 5, 0, 0, 80 }, { 5, 0, 0, 80 } },
        { RowSource::window, { 0, 0, 622, 100 }, { 10, 10, 200, 80 }, { 216, 10, 200, 80 }, { 422, 10, 200, 80 } },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.bounds.toString());
        const auto l = MeterRowWithSliders::computeLayout (c.bounds, c.source);
        EXPECT_EQ (l.sections[0], c.input);
        EXPECT_EQ (l.sections[1], c.output);
        EXPECT_EQ (l.placeholder, c.placeholder);
        EXPECT_EQ (l.locks[0], R (c.input.getX() + 3, c.input.getY() + 4, 18, 18));
        EXPECT_EQ (l.locks[1], R (c.output.getX() + 3, c.output.getY() + 4, 18, 18));
    }
}

TEST (MeterRowWithSliders, OnlyTheMainEditorsRowIsRegisteredAndOnlyItClearsTheRegistration)
{
    auto processor = makeProcessor();
    auto main = std::make_unique<MeterRowWithSliders> ("", *processor, processor->apvts, nullptr, RowSource::editor);
    EXPECT_EQ (processor->meterRowRegistration, main.get());

    auto window = std::make_unique<MeterRowWithSliders> ("METERS", *processor, processor->apvts, nullptr, RowSource::window);
    EXPECT_EQ (processor->meterRowRegistration, main.get()) << "a second row does not take the reset away";
    window.reset();
    EXPECT_EQ (processor->meterRowRegistration, main.get()) << "nor clears it when it goes";

    // A processing reset reaches the main row (and the main column) through the registrations.
    juce::Component parent;
    MeterContainerWithSliders column ("", *processor, processor->apvts, nullptr, MeterContainerWithSliders::Source::editor);
    MeterContainerWithSliders windowColumn ("METERS", *processor, processor->apvts, nullptr, MeterContainerWithSliders::Source::window);
    EXPECT_EQ (processor->meterColumnRegistration, &column);
    parent.addAndMakeVisible (*main);
    parent.addAndMakeVisible (column);
    // Planted levels away from the -100 floor, one on each component, so the expectations below
    // pass only if the reset reached both. The row already has a parent here, because resetMeters
    // leaves a row without one as it is.
    main->inputLevels.peakLeft = -3.0f;
    column.outputLevels.rmsLeft = -4.0f;
    processor->resetUIMeteringState();
    processor->meterResetSignal.deliverPending();
    EXPECT_EQ (main->inputLevels.peakLeft, -100.0f);
    EXPECT_EQ (column.outputLevels.rmsLeft, -100.0f);

    // A JUCE component takes itself out of its parent when it is deleted, so the row can go before
    // the parent does.
    main.reset();
    EXPECT_EQ (processor->meterRowRegistration, nullptr);
}

TEST (MeterRowWithSliders, ReadsTheHubBlockOrItsOwnRingCursorAndResetsOnlyWithAParent)
{
    auto processor = makeProcessor();
    juce::Component parent;
    MeterRowWithSliders row ("", *processor, processor->apvts, nullptr, RowSource::editor);

    // A linear 0.1 is 20 * log10 (0.1) = -20 dB. The row drains cursor 1, and the same record
    // stays readable for cursor 0.
    processor->meteringRing.write (0.1f, 0.1f, 0.1f, 0.1f, 1.0f, 1.0f);
    row.updateMeterLevels();
    EXPECT_NEAR (row.outputLevels.peakRight, -20.0f, 0.01f);
    EXPECT_EQ (processor->meteringRing.available (1), 0);
    EXPECT_EQ (processor->meteringRing.available (0), 1) << "the column's cursor is untouched";

    // Each value is the negative of its index, so a level tells which slot it came from: -3 is
    // index 3 (input rmsRight), -4 is index 4 (output peakLeft). The row's ring cursor is already
    // drained, so these numbers can only come from the block. The ready flag is set last, once the
    // values are complete.
    auto& block = processor->visualizationHub->getDisplayRecordPointer()->meteringB;
    for (int v = 0; v < MeteringDisplayBlock::numValues; ++v)
        block.values[(size_t) v].store ((float) -v);
    block.ready.store (true);
    {
        ScopedAllocationCounter counter;
        row.refreshMeters();
        EXPECT_EQ (counter.count(), 0);
    }
    EXPECT_EQ (row.inputLevels.rmsRight, -3.0f);
    EXPECT_EQ (row.outputLevels.peakLeft, -4.0f);

    row.resetMeters();
    EXPECT_EQ (row.inputLevels.rmsRight, -3.0f) << "no parent: left as it is";
    parent.addAndMakeVisible (row);
    row.resetMeters();
    EXPECT_EQ (row.inputLevels.rmsRight, -100.0f);
    EXPECT_EQ (row.outputLevels.peakLeft, -100.0f);
}

TEST (MeterRowWithSliders, LayoutCallbackIsOnlyStoredForTheTour)
{
    auto processor = makeProcessor();
    MeterRowWithSliders row ("", *processor, processor->apvts, nullptr, RowSource::editor);
    row.setSize (612, 80);
    TargetRegistry registry;
    row.registerDemoTargets (registry);
    const auto* target = registry.findTarget (UITargetIds::panelMeterRow);
    ASSERT_NE (target, nullptr);
    // This first activation has to pass without a callback. The second one uses the same target,
    // registered before the callback was set, so the target must look the callback up when
    // activated rather than keep what was there at registration.
    target->activate();

    int switches = 0;
    row.setLayoutToggleCallback ([&]
                                 { ++switches; });
    for (auto* section : { row.getInputSection(), row.getOutputSection() })
        EXPECT_EQ (section->getDismissArrow().getParentComponent(), nullptr);
    target->activate();
    EXPECT_EQ (switches, 1);
}

TEST (MeterRowWithSliders, TitlesFollowTheLanguage)
{
    auto processor = makeProcessor();
    MeterTest::MeterParameters parameters;
    // Stored before the row is built, so the constructor itself has to pick up the Japanese
    // titles. The row is given this tree because its language range reaches past the last
    // language.
    parameters.setLanguage (2);
    MeterRowWithSliders row ("", *processor, parameters.state, nullptr, RowSource::editor);
    EXPECT_EQ (row.getInputSection()->getTitleLabel().getText(), juce::String::fromUTF8 ("入力"));
    EXPECT_EQ (row.getOutputSection()->getTitleLabel().getText(), juce::String::fromUTF8 ("出力"));
    EXPECT_EQ (row.getOutputSection()->getSlider()->getTooltip(), juce::String::fromUTF8 ("出力メータリング。処理後の信号レベルを最終ピーク値とRMSで表示します。"));

    // Index 7 is one past the seven languages (0 to 6), and the titles come out in English.
    parameters.setLanguage (7);
    row.localeChanged();
    EXPECT_EQ (row.getInputSection()->getTitleLabel().getText(), "INPUT");
}

TEST (MeterRowWithSliders, ValuesThatStopChangingStopTheRepaints)
{
    auto processor = makeProcessor();
    juce::Component parent;
    MeterRowWithSliders row ("", *processor, processor->apvts, nullptr, RowSource::editor);
    parent.addAndMakeVisible (row);
    row.setBounds (0, 0, 612, 80);
    const auto requests = [&row]
    { return row.getInputSection()->getMeter().getRepaintRequestCount() + row.getOutputSection()->getMeter().getRepaintRequestCount(); };

    auto& block = processor->visualizationHub->getDisplayRecordPointer()->meteringB;
    for (int v = 0; v < MeteringDisplayBlock::numValues; ++v)
        block.values[(size_t) v].store (-24.0f);
    block.ready.store (true);

    // The first 120 refreshes let the bars reach -24 and settle; the next 120 must add no request.
    // The check for more than 0 matters, since a counter that stayed at 0 would pass the equality
    // too.
    for (int i = 0; i < 120; ++i)
        row.refreshMeters();
    const auto settled = requests();
    EXPECT_GT (settled, 0);
    for (int i = 0; i < 120; ++i)
        row.refreshMeters();
    EXPECT_EQ (requests(), settled);
}

TEST (MeterRowWithSliders, MetersMadeActiveAgainStartFromSilenceAndRestThereOnlyInSilence)
{
    // What the bars showed before the row was put away is gone: shown again, they start where
    // a new row starts, not from a held value that would take seconds to fall.
    auto processor = makeProcessor();
    juce::Component parent;
    MeterRowWithSliders row ("", *processor, processor->apvts, nullptr, RowSource::editor);
    parent.addAndMakeVisible (row);
    row.setBounds (0, 0, 612, 80);
    using Layer = Gui::CompositeMeter::Layer;
    const auto held = [&row]
    { return row.getInputSection()->getMeter().getFollower (0, Layer::holdLayer).level; };

    auto& block = processor->visualizationHub->getDisplayRecordPointer()->meteringB;
    // Writes the level values only, which come before reductionPeakLeft in the block, and leaves
    // the reduction values alone.
    const auto publish = [&block] (float level)
    {
        for (int v = 0; v < MeteringDisplayBlock::reductionPeakLeft; ++v)
            block.values[(size_t) v].store (level);
        block.ready.store (true);
    };
    EXPECT_TRUE (row.metersRestAtStart());
    publish (-6.0f);
    for (int i = 0; i < 30; ++i)
        row.refreshMeters();
    EXPECT_GT (held(), -7.0f);
    EXPECT_FALSE (row.metersRestAtStart());

    row.setMetersActive (false);
    publish (MeteringDisplayBlock::levelFloor);
    row.refreshMeters();
    EXPECT_GT (held(), -7.0f) << "an inactive row is left alone";
    // Activation puts the bars back to the minimum at once, but the row's own levels still hold
    // -6, because the refresh made while it was inactive did not read the published floor.
    // metersRestAtStart needs both at rest, so it turns true only after the next refresh has read
    // that floor.
    row.setMetersActive (true);
    EXPECT_EQ (held(), Gui::CompositeMeter::levelMinimumDb);
    EXPECT_FALSE (row.metersRestAtStart()) << "its levels still read the sound until the next refresh";
    row.refreshMeters();
    EXPECT_TRUE (row.metersRestAtStart());
}
