/*
 * Drives an OptimizationPanel against a real processor whose counters the tests write by hand,
 * then reads back the label texts, text colours, bounds and button effects. The fixture supplies a
 * fake clock and a dark theme, so stall times and colours do not depend on the machine. Most tests
 * follow one path: store figures in the processor's heartbeat, dropout detector or load
 * statistics, call updateOptimizationMetrics, and look at the labels. Without that call the labels
 * still show the previous figures. Other tests cover the reset buttons, the two layouts, the
 * language switch, the refresh timer and the targets the panel puts in a registry.
 */
#include "ui/editor/OptimizationPanel.h"
#include "processor/OVELLimiterAudioProcessor.h"
#include "support/MessagePump.h"
#include "support/ScopedDataRoot.h"
#include "ui/locale/LanguageIndex.h"
#include "ui/locale/TargetRegistry.h"
#include "ui/theme/PaletteColours.h"
#include "ui/theme/ThemeManager.h"
#include "ui/widgets/KitColours.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{
/** Switches the theme for a test and back afterwards. */
struct DiagnosticsThemeScope
{
    // Default seeds stand for the dark theme; the light variant swaps in a pale background and
    // turns the sunlight panel backing on.
    explicit DiagnosticsThemeScope (bool light)
    {
        ThemeSeeds seeds;
        if (light)
        {
            seeds.backgroundBase = juce::Colour (0xFFF2F0F5);
            seeds.sunlightPanelBacking = true;
        }
        apply (seeds);
    }
    ~DiagnosticsThemeScope() { apply (previous); }

    // Setting seeds alone leaves the change notification queued. Dispatching it here means
    // listeners have reacted before the next line of the test runs.
    static void apply (const ThemeSeeds& seeds)
    {
        auto& manager = Theme::ThemeManager::getInstance();
        manager.setSeeds (seeds);
        manager.dispatchPendingMessages();
    }

    // Filled by its initialiser before the constructor body applies new seeds, so it holds the
    // theme that was active outside. Scopes can therefore nest, as long as they end in reverse
    // order.
    ThemeSeeds previous = Theme::ThemeManager::getInstance().getSeeds();
};

// Member order matters here. The theme is set before the panel is built and restored after it is
// gone, and the processor outlives the panel that was constructed with references to it.
class OptimizationPanelTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        processor->setRateAndBufferSizeDetails (48000.0, 512);
        // The panel reads the time through this lambda, so a test controls elapsed time by moving
        // either the now member or the last block stamp.
        panel.setClock ([this]
                        { return now; });
        panel.setSize (396, 420);
        // Nothing wrong and the last block just now, so each case sets only what it is about.
        processor->heartbeat.lastBlockTimeMs = now;
    }

    // Refreshes first, so the returned text reflects whatever the test has just stored. The side
    // effects of the refresh, such as the stalled flag and the label colour, can be checked
    // afterwards.
    juce::String status()
    {
        panel.updateOptimizationMetrics();
        return panel.getStatusLabel().getText();
    }

    static juce::Colour ink (const juce::Label& label) { return label.findColour (juce::Label::textColourId); }
    juce::Colour textInk() const { return panel.textInk(); }

    DiagnosticsThemeScope darkTheme{ false };
    ScopedDataRoot dataRoot;
    std::unique_ptr<OVELLimiterAudioProcessor> processor = std::make_unique<OVELLimiterAudioProcessor>();
    // Milliseconds. The start is well above zero so that stamps such as now - 501 do not wrap
    // below zero in unsigned arithmetic.
    std::uint64_t now = 1'000'000;
    OptimizationPanel panel{ processor->apvts, *processor };
};

TEST_F (OptimizationPanelTest, LatencyLineNamesEveryTermAndWarnsWhileTheHostWaitsForANewFigure)
{
    // At the fixture's 48000 Hz, 4096 samples last 4096 / 48000 * 1000 = 85.33 ms. Reported and
    // target latency agree, so no arrow follows and the ink stays plain.
    processor->eqLatency = 4096;
    processor->reportedLatency = 4096;
    processor->targetLatency = 4096;
    panel.updateOptimizationMetrics();
    EXPECT_EQ (panel.getLatencyValue().getText(), "85.33ms  4096 smp  (conv 0 + lim 0 + peq 4096 + cf 0)");
    EXPECT_EQ (ink (panel.getLatencyValue()), textInk());

    // The target now differs from the reported 4096, which appends the arrow with the new figure
    // and turns the line to the warning colour.
    processor->targetLatency = 0;
    panel.updateOptimizationMetrics();
    EXPECT_EQ (panel.getLatencyValue().getText(), "85.33ms  4096 smp  (conv 0 + lim 0 + peq 4096 + cf 0) -> 0");
    EXPECT_EQ (ink (panel.getLatencyValue()), juce::Colour (OptimizationPanel::warningColour)) << "orange reads as it is on the dark theme";

    // The final argument changes the label of the equaliser term from peq to peqsrc; the figures
    // are laid out as before.
    EXPECT_EQ (OptimizationPanel::latencyText (48000.0, 0, 0, 4096, 0, 4096, 4096, true), "85.33ms  4096 smp  (conv 0 + lim 0 + peqsrc 4096 + cf 0)");
    // Zero would divide by zero, and NaN compares false with every number, so a plain test for
    // rate <= 0 would let it through. All three rates must give a dash.
    for (const auto rate : { 0.0, -1.0, std::nan ("") })
        EXPECT_EQ (OptimizationPanel::latencyText (rate, 0, 0, 4096, 0, 4096, 0, false), "-");

    // The target is still 0 against a reported 4096, so the warning condition holds and it is the
    // missing rate that suppresses it.
    processor->setRateAndBufferSizeDetails (0.0, 512);
    panel.updateOptimizationMetrics();
    EXPECT_EQ (panel.getLatencyValue().getText(), "-");
    EXPECT_EQ (ink (panel.getLatencyValue()), textInk()) << "no rate, no warning";
}

// Cases are raised from the weakest to the strongest, mostly leaving the weaker fault set so that
// the stronger one has to win. The order of precedence is latched glitch, stall, silence, overrun
// or overload, clipping, then OK.
TEST_F (OptimizationPanelTest, StatusLineTakesTheFirstCaseThatApplies)
{
    auto& beat = processor->heartbeat;
    auto& detector = processor->dropoutDetector;
    const auto red = panel.statusInk (juce::Colour (OptimizationPanel::errorColour));
    const auto orange = panel.statusInk (juce::Colour (OptimizationPanel::warningColour));
    const auto green = panel.statusInk (Palette::get (Palette::statusOk));

    beat.blockCounter = 1200;
    beat.inputPeak = 0.5f;
    beat.outputPeak = 0.25f;
    beat.silentTotal = 3;
    EXPECT_EQ (status(), "OK | Blk:1200 In:0.500 Out:0.250 TSil:3");
    EXPECT_EQ (ink (panel.getStatusLabel()), green);
    EXPECT_GE (Readable::contrastRatio (green, juce::Colour (0xFF060010)), Readable::textRatio) << "green stays readable on the dark surface";
    EXPECT_GT (green.getGreen(), green.getRed());

    detector.clipCount = 1;
    EXPECT_EQ (status(), "Audio Status: ISSUES DETECTED | Blk:1200 Silent:3");
    EXPECT_EQ (ink (panel.getStatusLabel()), orange);

    // The clip count is still 1, so this shows an overrun outranking clipping, in both the text
    // and the colour.
    detector.overrunCount = 1;
    EXPECT_EQ (status(), "Audio Status: GLITCH DETECTED | Blk:1200 Silent:3");
    EXPECT_EQ (ink (panel.getStatusLabel()), red);
    detector.overrunCount = 0;
    // With the overrun count back at 0, an overloaded core must reach the same glitch message by
    // itself, again over the pending clip.
    processor->dspLoad.coreOverloaded = true;
    EXPECT_EQ (status(), "Audio Status: GLITCH DETECTED | Blk:1200 Silent:3");
    processor->dspLoad.coreOverloaded = false;
    detector.clipCount = 0;

    beat.inputPeak = 0.0f;
    beat.outputPeak = 0.0f;
    beat.silentRun = 100;
    EXPECT_TRUE (status().startsWith ("OK | Blk:1200")) << "100 silent blocks are not yet a silence";
    // The limit is exclusive: a run of 100 blocks still reads OK, and 101 is the first that reads
    // as silence.
    beat.silentRun = 101;
    EXPECT_EQ (status(), "SILENT! 101 blocks, In:0.0000 Out:0.0000");
    EXPECT_EQ (ink (panel.getStatusLabel()), red);

    // The silent run of 101 stays set, so silence shows through at exactly 500 ms and is overruled
    // from 501 ms on.
    beat.lastBlockTimeMs = now - 500;
    EXPECT_EQ (status(), "SILENT! 101 blocks, In:0.0000 Out:0.0000") << "500 ms is not yet a stall";
    EXPECT_FALSE (beat.stalled.load());
    beat.lastBlockTimeMs = now - 501;
    EXPECT_EQ (status(), "STALL! No audio for 501ms");
    EXPECT_EQ (ink (panel.getStatusLabel()), red);
    EXPECT_TRUE (beat.stalled.load());

    // The captured block keeps its own peaks, printed apart from the current ones after Now. The
    // output peak has five decimals, so 0.00001 does not round to zero.
    beat.glitchCaptured = true;
    beat.glitchBlockIndex = 77;
    beat.glitchInputPeak = 0.2f;
    beat.glitchOutputPeak = 0.00001f;
    beat.inputPeak = 0.5f;
    beat.outputPeak = 0.5f;
    EXPECT_EQ (status(), "GLITCH Blk77 In:0.200 Out:0.00001 | Now:0.50/0.50") << "a latched glitch beats a stall";
    EXPECT_EQ (ink (panel.getStatusLabel()), panel.statusInk (juce::Colour (OptimizationPanel::glitchColour)));
    EXPECT_TRUE (beat.stalled.load()) << "the stall is still recorded under the glitch";
}

// A stamp ahead of the clock counts as no elapsed time. The peaks are zero here too, yet the line
// reads OK, because silence is judged by the silentRun counter and not by the peaks.
TEST_F (OptimizationPanelTest, ABlockStampedAfterTheClockReadIsNoStall)
{
    // The audio thread stamped a block a moment after the panel read the clock: the difference
    // would wrap to 2^64 - 1 ms without the guard.
    processor->heartbeat.blockCounter = 5;
    for (const auto ahead : { std::uint64_t{ 1 }, std::uint64_t{ 3 } })
    {
        processor->heartbeat.lastBlockTimeMs = now + ahead;
        EXPECT_EQ (status(), "OK | Blk:5 In:0.000 Out:0.000 TSil:0");
        EXPECT_FALSE (processor->heartbeat.stalled.load());
    }

    // Before the first block the stamp is 0: the whole clock value counts as the stall.
    processor->heartbeat.lastBlockTimeMs = 0;
    EXPECT_EQ (status(), "STALL! No audio for 1000000ms");
}

// Walks each load figure across its limits. A table row stores one value, refreshes the panel and
// checks the matching label.
TEST_F (OptimizationPanelTest, ValuesAreColouredByTheirThresholds)
{
    const auto green = panel.statusInk (Palette::get (Palette::statusOk));
    const auto orange = panel.statusInk (juce::Colour (OptimizationPanel::warningColour));
    const auto red = panel.statusInk (juce::Colour (OptimizationPanel::errorColour));
    auto& load = processor->dspLoad;

    // Pairs the atomic to write with the label getter that shows it. A null text skips the wording
    // check, which the NaN row uses because it is about colour alone.
    struct Case
    {
        std::atomic<double>* figure;
        juce::Label& (OptimizationPanel::*label)() noexcept;
        double value;
        const char* text;
        juce::Colour expected;
    };
    // The current load is green below 50, orange from 50 up to but not including 80, and red from
    // 80. NaN must come out red instead of passing as a healthy load. Peak and average limits are
    // exclusive: 80.0 and 70.0 keep the plain ink, while 80.1 turns red and 70.1 orange.
    const Case cases[] = {
        { &load.coreLoadPercent, &OptimizationPanel::getCpuLoadValue, 49.9, "49.9%", green },
        { &load.coreLoadPercent, &OptimizationPanel::getCpuLoadValue, 50.0, "50.0%", orange },
        { &load.coreLoadPercent, &OptimizationPanel::getCpuLoadValue, 79.9, "79.9%", orange },
        { &load.coreLoadPercent, &OptimizationPanel::getCpuLoadValue, 80.0, "80.0%", red },
        { &load.coreLoadPercent, &OptimizationPanel::getCpuLoadValue, std::nan (""), nullptr, red },
        { &load.corePeakLoadPercent, &OptimizationPanel::getPeakCpuValue, 80.0, "80.0%", textInk() },
        { &load.corePeakLoadPercent, &OptimizationPanel::getPeakCpuValue, 80.1, "80.1%", red },
        { &load.coreAverageLoadPercent, &OptimizationPanel::getAvgCpuValue, 70.0, "70.0%", textInk() },
        { &load.coreAverageLoadPercent, &OptimizationPanel::getAvgCpuValue, 70.1, "70.1%", orange },
        { &load.coreMs, &OptimizationPanel::getBlockTimeValue, 0.731, "0.73ms", textInk() },
        { &load.latestLoadPercent, &OptimizationPanel::getBufferUtilValue, 12.34, "12.3%", textInk() },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (juce::String (c.value));
        c.figure->store (c.value);
        panel.updateOptimizationMetrics();
        auto& label = (panel.*c.label)();
        if (c.text != nullptr)
            EXPECT_EQ (label.getText(), c.text);
        EXPECT_EQ (ink (label), c.expected);
    }

    // Dropouts turn red while the spikes row keeps its plain ink, so each row takes its colour
    // from its own count.
    processor->dropoutDetector.dropoutCount = 2;
    panel.updateOptimizationMetrics();
    EXPECT_EQ (panel.getDropoutsValue().getText(), "2");
    EXPECT_EQ (ink (panel.getDropoutsValue()), red);
    EXPECT_EQ (ink (panel.getSpikesValue()), textInk());
}

TEST_F (OptimizationPanelTest, StatusColoursDarkenOnLightThemesOnly)
{
    // The last entry is a plain mid green with brightness 128 / 255, about 0.50. That lies above
    // the 0.42 limit used below, so it goes through the darkening branch.
    const juce::Colour colours[] = { juce::Colour (OptimizationPanel::warningColour), juce::Colour (OptimizationPanel::errorColour), juce::Colour (OptimizationPanel::glitchColour), juce::Colour (0xFF008000) };
    for (const auto colour : colours)
        EXPECT_EQ (OptimizationPanel::adaptStatusColour (colour), colour) << "dark themes keep the colours";

    // Nested inside the fixture's dark scope. Its destructor brings the dark seeds back first, and
    // the fixture then restores the theme from before the test.
    DiagnosticsThemeScope light (true);
    const auto text = Palette::get (Palette::textPrimary);
    // The mix below pulls colours towards the text colour, which darkens them only if that text is
    // itself dark, so the test stops here otherwise.
    ASSERT_LT (text.getBrightness(), 0.5f);
    for (const auto colour : colours)
    {
        SCOPED_TRACE (colour.toDisplayString (true));
        // Rebuilds the expected result independently. A colour brighter than 0.42 keeps its hue,
        // gets at least 0.45 saturation and drops to 0.38 brightness; for the mid green, 0.50
        // becomes 0.38. A darker colour is left alone before the mix.
        const auto base = colour.getBrightness() > 0.42f
                              ? juce::Colour::fromHSV (colour.getHue(), juce::jmax (colour.getSaturation(), 0.45f), 0.38f, 1.0f)
                              : colour;
        const auto expected = base.interpolatedWith (text, 0.18f);
        EXPECT_EQ (OptimizationPanel::adaptStatusColour (colour), expected);
        EXPECT_EQ (OptimizationPanel::adaptStatusColour (colour.withAlpha (0.3f)), expected) << "made opaque first";
        EXPECT_LT (expected.getBrightness(), 0.42f);
    }

    processor->dropoutDetector.clipCount = 1;
    panel.updateOptimizationMetrics();
    EXPECT_EQ (ink (panel.getStatusLabel()), panel.statusInk (juce::Colour (OptimizationPanel::warningColour)));
    EXPECT_LT (ink (panel.getStatusLabel()).getBrightness(), 0.42f);
}

TEST_F (OptimizationPanelTest, ResetsClearExactlyTheirOwnFigures)
{
    auto& load = processor->dspLoad;
    auto& detector = processor->dropoutDetector;
    auto& beat = processor->heartbeat;

    // Run before each button press, so the second press also starts with every figure filled,
    // including those the first one cleared.
    const auto fillEverything = [&]
    {
        detector.dropoutCount = 1;
        detector.clipCount = 2;
        detector.overrunCount = 3;
        detector.dropoutFlag = detector.clipFlag = detector.overrunFlag = detector.anyGlitch = true;
        // A clock stuck at 0 makes the measured block last no time. The load figures are stored
        // after endCore, so nothing it computes can replace the values checked later.
        load.setTickSource ([]() noexcept -> juce::int64
                            { return 0; },
                            1000);
        load.beginCore();
        load.endCore (1.0); // one history entry at index 0, load 0
        load.coreLoadPercent = 42.0;
        load.corePeakLoadPercent = 95.0;
        load.coreAverageLoadPercent = 30.0;
        load.coreOverloaded = true;
        beat.blockCounter = 900;
        beat.silentRun = 7;
        beat.silentTotal = 12;
        beat.glitchCaptured = true;
        beat.glitchInputPeak = 0.4f;
        beat.glitchOutputPeak = 0.1f;
        beat.glitchBlockIndex = 88;
        processor->reportedLatency = 4096;
    };

    fillEverything();
    // Calls the handler directly, so the reset has finished when the checks run and no message
    // loop is needed.
    panel.getResetGlitchButton().onClick();
    EXPECT_EQ (detector.dropoutCount.load() + detector.clipCount.load() + detector.overrunCount.load(), 0);
    EXPECT_FALSE (detector.dropoutFlag || detector.clipFlag || detector.overrunFlag || detector.anyGlitch);
    EXPECT_EQ (load.corePeakLoadPercent.load(), 95.0);
    EXPECT_TRUE (beat.glitchCaptured.load());
    EXPECT_EQ (beat.silentTotal.load(), 12);

    fillEverything();
    // Clears the peak, the overload flag, the load history, the captured glitch and the total of
    // silent blocks. The detector's counts belong to the other button.
    panel.getResetCpuButton().onClick();
    EXPECT_EQ (load.corePeakLoadPercent.load(), 0.0);
    EXPECT_FALSE (load.coreOverloaded.load());
    EXPECT_FALSE (beat.glitchCaptured.load());
    EXPECT_EQ (beat.glitchInputPeak.load(), 0.0f);
    EXPECT_EQ (beat.glitchOutputPeak.load(), 0.0f);
    EXPECT_EQ (beat.glitchBlockIndex.load(), 0u);
    EXPECT_EQ (beat.silentTotal.load(), 0);
    for (int i = 0; i < DspLoadStatistics::historySize; ++i)
        ASSERT_EQ (load.getHistoryEntry (i), 0.0);

    // Untouched: the counters of the other button, the block figures, the current load, latency.
    EXPECT_EQ (detector.dropoutCount.load(), 1);
    EXPECT_EQ (beat.blockCounter.load(), 900u);
    EXPECT_EQ (beat.silentRun.load(), 7u);
    EXPECT_EQ (load.coreLoadPercent.load(), 42.0);
    EXPECT_EQ (processor->reportedLatency.load(), 4096);

    // The history index went back to 0: the next measured block writes the first entry.
    load.setTickSource ([]() noexcept -> juce::int64
                        { static juce::int64 t = 0; return t += 500; },
                        1000);
    load.beginCore();
    load.endCore (1000.0);
    EXPECT_GT (load.getHistoryEntry (0), 0.0);
    EXPECT_EQ (load.getHistoryEntry (1), 0.0);
}

TEST_F (OptimizationPanelTest, WidthSevenHundredSwitchesToTheTwoColumnBand)
{
    // One pixel below the switch. Rows keep a 14 pixel margin on both sides: the caption ends at
    // 14 + 553 = 567, where the value starts, and that ends at 567 + 118 = 685 = 699 - 14.
    panel.setSize (699, 400);
    EXPECT_EQ (panel.getCpuLoadCaption().getBounds(), juce::Rectangle<int> (14, 12, 553, 22));
    EXPECT_EQ (panel.getCpuLoadValue().getBounds(), juce::Rectangle<int> (567, 12, 118, 22));
    EXPECT_EQ (panel.getLatencyCaption().getBounds(), juce::Rectangle<int> (14, 142, 70, 22));
    EXPECT_EQ (panel.getResetCpuButton().getBounds(), juce::Rectangle<int> (589, 168, 96, 32));
    EXPECT_EQ (panel.getDropoutsCaption().getBounds().getY(), 212);
    EXPECT_EQ (panel.getResetGlitchButton().getBounds(), juce::Rectangle<int> (589, 290, 96, 32));
    EXPECT_EQ (panel.getStatusLabel().getBounds(), juce::Rectangle<int> (14, 334, 671, 54));

    panel.setSize (700, 120);
    // In the wide band the value sits under its caption in the same column: the caption ends at 37
    // + 14 = 51 and the value starts 2 pixels lower.
    EXPECT_EQ (panel.getCpuLoadCaption().getBounds(), juce::Rectangle<int> (130, 37, 70, 14));
    EXPECT_EQ (panel.getCpuLoadValue().getBounds(), juce::Rectangle<int> (130, 53, 70, 14));
    EXPECT_EQ (panel.getBufferUtilValue().getWidth(), 0) << "captions are cut at the column's width";
    EXPECT_EQ (panel.getResetCpuButton().getBounds(), juce::Rectangle<int> (405, 42, 70, 35));
    EXPECT_EQ (panel.getLatencyValue().getBounds(), juce::Rectangle<int> (200, 69, 205, 14));
    EXPECT_EQ (panel.getDropoutsCaption().getBounds(), juce::Rectangle<int> (415, 37, 70, 14));
    EXPECT_EQ (panel.getResetGlitchButton().getBounds(), juce::Rectangle<int> (675, 35, 70, 35));
    EXPECT_EQ (panel.getStatusLabel().getBounds(), juce::Rectangle<int> (415, 69, 275, 14));

    // The heading strip is painted only in the wide layout.
    const auto headingPixels = [this] (int width)
    {
        panel.setSize (width, 120);
        juce::Image image (juce::Image::ARGB, width, 120, true);
        {
            // The inner block ends the Graphics before pixels are read, since some renderers
            // finish drawing only when their context is destroyed.
            juce::Graphics g (image);
            panel.paintOverlay (g);
        }
        int painted = 0;
        for (int y = 0; y < 120; ++y)
            for (int x = 0; x < 120; ++x)
                painted += image.getPixelAt (x, y).getAlpha() > 0 ? 1 : 0;
        return painted;
    };
    EXPECT_EQ (headingPixels (699), 0);
    EXPECT_GT (headingPixels (700), 0);
}

TEST_F (OptimizationPanelTest, TextsFollowTheLanguageAndTheTimerRunsOnlyWhileShowing)
{
    EXPECT_EQ (panel.headingText(), "BACKGROUND");
    EXPECT_FALSE (panel.isUpdating()) << "not in a window";
    {
        // Being visible is not enough to run the timer: the panel also needs a visible parent that
        // is on the desktop. The window does not own the panel, which is a fixture member, so it
        // is detached before the window goes.
        juce::Component window;
        window.setSize (400, 420);
        window.addAndMakeVisible (panel);
        window.addToDesktop (0);
        window.setVisible (true);
        EXPECT_TRUE (panel.isUpdating());
        panel.setVisible (false);
        EXPECT_FALSE (panel.isUpdating()) << "a hidden panel's figures wait until it shows";
        panel.setVisible (true);
        EXPECT_TRUE (panel.isUpdating());
        window.setVisible (false);
        EXPECT_FALSE (panel.isUpdating()) << "nor while its window is hidden";
        window.removeChildComponent (&panel);
    }
    EXPECT_FALSE (panel.isUpdating());

    // The new index takes effect on the captions once localeChanged has run. LATENCY reads the
    // same in this language.
    setCurrentLanguageIndex (processor->apvts, 2);
    panel.localeChanged();
    EXPECT_EQ (panel.headingText(), juce::String (juce::CharPointer_UTF8 ("背景")));
    EXPECT_EQ (panel.getCpuLoadCaption().getText(), juce::String (juce::CharPointer_UTF8 ("CPU負荷")));
    EXPECT_EQ (panel.getLatencyCaption().getText(), "LATENCY");
    // The status text is composed during a refresh, so it needs one after the language change to
    // appear translated.
    processor->dropoutDetector.clipCount = 1;
    panel.updateOptimizationMetrics();
    EXPECT_TRUE (panel.getStatusLabel().getText().startsWith (juce::CharPointer_UTF8 ("オーディオ状態：問題を検出")));

    // The one-line captions fit their narrow-layout boxes in every language.
    panel.setSize (396, 420);
    // Goes through indices 0 to 6 at width 396, which is below 700 and so uses the narrow layout.
    // The label's border is taken off both sides, leaving the room the text really has.
    for (int language = 0; language < 7; ++language)
    {
        setCurrentLanguageIndex (processor->apvts, language);
        panel.localeChanged();
        for (auto* label : { &panel.getCpuLoadCaption(), &panel.getDropoutsCaption() })
        {
            const auto font = label->getFont();
            const auto width = juce::GlyphArrangement::getStringWidth (font, label->getText());
            EXPECT_LE (width, (float) label->getWidth() - 2.0f * (float) label->getBorderSize().getLeft()) << label->getText();
        }
    }
}

TEST_F (OptimizationPanelTest, DemoTargetsClickTheButtonsOnlyWhileThePanelExists)
{
    TargetRegistry registry;
    // A separate panel on the heap, so the test can destroy it midway while the fixture's own
    // panel and the processor live on.
    auto owned = std::make_unique<OptimizationPanel> (processor->apvts, *processor);
    owned->registerDemoTargets (registry);
    ASSERT_EQ (registry.size(), 3u);
    EXPECT_EQ (registry.findTarget ("panel.optimization")->kind, "panel");
    EXPECT_EQ (registry.findTarget ("panel.optimization")->component.get(), owned.get());

    processor->dropoutDetector.clipCount = 4;
    // The click may arrive through the message queue, so the test pumps messages until the count
    // drops instead of checking at once.
    registry.findTarget ("button.optimization.resetGlitch")->activate();
    EXPECT_TRUE (pumpMessagesUntil ([this]
                                    { return processor->dropoutDetector.clipCount.load() == 0; }));

    processor->dspLoad.corePeakLoadPercent = 90.0;
    // Copies the action out of the registry so that it can still be called once its panel has been
    // destroyed.
    const auto resetCpu = registry.findTarget ("button.optimization.resetCpu")->activate;
    owned.reset();
    resetCpu();
    // Gives a click that was posted anyway time to run. The peak staying at 90 shows that the
    // action did nothing without its panel.
    pumpMessagesFor (50);
    EXPECT_EQ (processor->dspLoad.corePeakLoadPercent.load(), 90.0);
}

} // namespace
