// When the main editor's meter tick may sleep after sound: only once the meters it drives (the
// column, or the row) paint exactly what a new editor's paint in the same silence. The audio comes
// from a thread that renders blocks through the real processor at real-time pace, as a device does.

#include "EditorTestSupport.h"

#include "analysis/MeterContainerWithSliders.h"
#include "analysis/MeterRowWithSliders.h"
#include "support/MessagePump.h"
#include "support/PacedAudioDevice.h"
#include "support/PixelDifference.h"
#include "support/ShowingWindow.h"

using namespace EditorTest;

namespace
{
/** The tone peaks at -6 dBFS and averages -9 dBFS: a meter above this shows it. */
constexpr float toneShownDb = -12.0f;
} // namespace

TEST_F (EditorFixture, TheMeterTickSleepsAfterSoundOnlyOnceItsMetersPaintWhatANewEditorPaints)
{
    PacedAudioDevice device (*processor);

    struct Case
    {
        const char* name;
        bool row;   // else the column
        bool split; // the right column open
    };
    for (const auto& c : { Case{ "column", false, false }, Case{ "row with SPLIT on", true, true } })
    {
        SCOPED_TRACE (c.name);
        const auto open = [&]
        {
            auto editor = std::make_unique<OVELLimiterAudioProcessorEditorV2> (*processor, processor->apvts);
            if (!c.row)
                editor->toggleMeterLayout();
            editor->setRightColumnOpen (c.split);
            return editor;
        };
        const auto metersOf = [&] (OVELLimiterAudioProcessorEditorV2& editor) -> MeterPanelBase&
        {
            if (c.row)
                return *editor.getMeterRow();
            return *editor.getMeterColumn();
        };
        const auto inputLevelsOf = [&] (OVELLimiterAudioProcessorEditorV2& editor) -> const MeterLevelGroup&
        {
            if (c.row)
                return editor.getMeterRow()->inputLevels;
            return editor.getMeterColumn()->inputLevels;
        };
        const auto picture = [&] (OVELLimiterAudioProcessorEditorV2& editor)
        {
            auto& meters = metersOf (editor);
            return meters.createComponentSnapshot (meters.getLocalBounds(), true, 1.0f);
        };

        auto editor = open();
        ShowingWindow window (editor->getWidth(), editor->getHeight());
        window.show (*editor);
        ASSERT_TRUE (metersOf (*editor).isShowing());
        ASSERT_TRUE (editor->isTimerRunning());

        // The tone until the driven meters show it in full, peaks and averages (the readouts
        // follow the averages), so bars, held values and readouts all have a way to fall; then
        // silence until the tick sleeps.
        device.loud = true;
        ASSERT_TRUE (pumpMessagesUntil ([&]
                                        {
            const auto& levels = inputLevelsOf (*editor);
            return levels.peakLeft > toneShownDb && levels.peakRight > toneShownDb
                   && levels.rmsLeft > toneShownDb && levels.rmsRight > toneShownDb
                   && !metersOf (*editor).metersRestAtStart(); }))
            << "the meters take up the tone";
        ASSERT_TRUE (editor->isTimerRunning());
        device.loud = false;
        ASSERT_TRUE (pumpMessagesUntil ([&]
                                        { return !editor->isTimerRunning(); }))
            << "the tick sleeps in silence";
        const auto asleep = picture (*editor);

        // A new editor in the same silence and layout.
        window.removeChildComponent (editor.get());
        editor.reset();
        auto fresh = open();
        window.show (*fresh);
        ASSERT_TRUE (fresh->isTimerRunning());
        ASSERT_TRUE (pumpMessagesUntil ([&]
                                        { return !fresh->isTimerRunning(); }))
            << "the new editor's tick settles in the same silence";
        EXPECT_EQ (PixelDifference::differingPixels (asleep, picture (*fresh)), 0) << "the sleeping meters show what the new ones show";
        window.removeChildComponent (fresh.get());
    }
}
