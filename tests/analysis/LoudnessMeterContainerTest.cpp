// The loudness panel: layout, construction, the ramps from the published values to the columns,
// metering off freezing the display, DELTA, the reset button (including that the momentary meters
// are reset by the audio thread, not under it), the timer following visibility, a panel without a
// parent, and language changes arriving on other threads.

#include "analysis/LoudnessMeterContainer.h"
#include "processor/ProcessorTestSupport.h"
#include "support/MessagePump.h"
#include "support/ShowingWindow.h"
#include "ui/locale/LocaleManager.h"
#include "ui/theme/DynamicBackgroundContainer.h"

#include <gtest/gtest.h>

#include <limits>
#include <optional>
#include <thread>

namespace
{
using R = juce::Rectangle<int>;
using LoudnessSource = LoudnessMeterContainer::Source;

/** A prepared processor that is not playing, and a panel in a parent, as the hosts build it. */
struct LoudnessPanelRig
{
    /** Stepped: the test ticks the panel itself. Running: only the panel's own timers move it. */
    enum class Timers
    {
        stepped,
        running
    };

    explicit LoudnessPanelRig (Timers timers = Timers::stepped)
    {
        prepare (*processor, 48000.0, 512);
        panel = std::make_unique<LoudnessMeterContainer> ("Loudness", *processor, processor->apvts, nullptr, LoudnessSource::window, false);
        parent.setSize (580, 260);
        parent.addAndMakeVisible (*panel);
        panel->setBounds (0, 0, 580, 260);
        // Stepped tests tick the panel themselves and let the columns take their texts (see waitForTexts);
        // running ones put the panel on screen, since its timer runs only while it shows.
        if (timers == Timers::stepped)
            panel->stopTimer();
        else
            window.emplace().show (parent);
    }

    ~LoudnessPanelRig()
    {
        window.reset();
        panel.reset();
        processor->releaseResources();
    }

    void setMetering (bool on) { setParameter (*processor, LoudnessMeterContainer::enabledParameterId, on ? 1.0f : 0.0f); }

    void publish (int group, float momentary, float shortTerm, float integrated, float range, float peakLeft, float peakRight)
    {
        const float values[] = { momentary, shortTerm, integrated, range, peakLeft, peakRight };
        for (int f = 0; f < LoudnessMeterValues::fieldsPerGroup; ++f)
            processor->loudnessValues.set (group + f, values[f]);
    }

    void ticks (int n)
    {
        for (int i = 0; i < n; ++i)
            panel->timerCallback();
    }

    static juce::StringArray texts (LoudnessQuadValueSection& column)
    {
        juce::StringArray t;
        for (int i = 0; i < LoudnessQuadValueSection::numCells; ++i)
            t.add (column.getValueLabel (i).getText());
        return t;
    }

    /** Refreshes the column as the panel's timer would, without stepping the panel's values,
        until its throttled texts show these. */
    bool waitForTexts (LoudnessQuadValueSection& column, const juce::StringArray& expected)
    {
        return pumpMessagesUntil ([&]
                                  {
                                      column.refreshValues();
                                      return texts (column) == expected; });
    }

    /** Runs the message loop, and so the panel's own timers, until the column shows these. */
    static bool waitForShownTexts (LoudnessQuadValueSection& column, const juce::StringArray& expected)
    {
        return pumpMessagesUntil ([&]
                                  { return texts (column) == expected; });
    }

    std::unique_ptr<OVELLimiterAudioProcessor> processor = makeProcessor();
    juce::Component parent;
    std::unique_ptr<LoudnessMeterContainer> panel;
    std::optional<ShowingWindow> window;
};

juce::StringArray loudnessTexts (const char* a, const char* b, const char* c, const char* d)
{
    return juce::StringArray (a, b, c, d);
}

/** Feeds a loud tone to the analyser (as the audio thread would) until it has published a
    momentary loudness. */
void measurePanelTone (LoudnessAnalyzer& analyzer)
{
    std::vector<float> tone (512);
    for (size_t i = 0; i < tone.size(); ++i)
        tone[i] = 0.5f * std::sin (0.06f * (float) i);
    pumpMessagesUntil ([&]
                       {
                           analyzer.pushBlock (tone.data(), tone.data(), (int) tone.size());
                           std::this_thread::sleep_for (std::chrono::milliseconds (2));
                           return analyzer.getMomentary() > -30.0f; });
}
} // namespace

TEST (LoudnessMeterContainer, ColumnsAndTogglesSitSideBySide)
{
    struct Case
    {
        R bounds;
        LoudnessSource source;
        bool drawPanel;
        std::array<R, 5> columns;
        R enable, reset;
    };
    const Case cases[] = {
        { { 0, 0, 580, 260 }, LoudnessSource::window, false, { R (0, 0, 101, 260), R (107, 0, 101, 260), R (214, 0, 101, 260), R (321, 0, 101, 260), R (428, 0, 101, 260) }, { 534, 0, 30, 40 }, { 534, 40, 30, 40 } },
        // Only a window panel that draws itself keeps 10-px margins.
        { { 0, 0, 600, 280 }, LoudnessSource::window, true, { R (10, 10, 101, 260), R (117, 10, 101, 260), R (224, 10, 101, 260), R (331, 10, 101, 260), R (438, 10, 101, 260) }, { 544, 10, 30, 40 }, { 544, 50, 30, 40 } },
        { { 0, 0, 600, 280 }, LoudnessSource::editor, true, { R (0, 0, 101, 280), R (107, 0, 101, 280), R (214, 0, 101, 280), R (321, 0, 101, 280), R (428, 0, 101, 280) }, { 534, 0, 30, 40 }, { 534, 40, 30, 40 } },
        // Narrow: the columns without their whole width are left out, the toggles keep their room.
        { { 0, 0, 250, 260 }, LoudnessSource::window, false, { R (0, 0, 101, 260), R (107, 0, 101, 260), R(), R(), R() }, { 213, 0, 30, 40 }, { 213, 40, 30, 40 } },
        // Too low for the readouts and the toggles: nothing is shown.
        { { 0, 0, 250, 35 }, LoudnessSource::window, false, {}, {}, {} },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.bounds.toString() + (c.drawPanel ? " drawn" : ""));
        const auto l = LoudnessMeterContainer::computeLayout (c.bounds, c.source, c.drawPanel);
        for (size_t i = 0; i < 5; ++i)
            EXPECT_EQ (l.columns[i], c.columns[i]) << i;
        EXPECT_EQ (l.enable, c.enable);
        EXPECT_EQ (l.reset, c.reset);
    }

    LoudnessPanelRig rig;
    EXPECT_EQ (rig.panel->getDeltaSection().getBounds(), R (428, 0, 101, 260));
    EXPECT_EQ (rig.panel->getEnableButton().getBounds(), R (534, 0, 30, 40));
    EXPECT_EQ (rig.panel->getResetButton().getBounds(), R (534, 40, 30, 40));
}

TEST (LoudnessMeterContainer, BuildsItsChildrenAsTheHostsExpect)
{
    LoudnessPanelRig rig;
    auto& panel = *rig.panel;

    const std::vector<juce::Component*> order{ &panel.getInputSection(), &panel.getInputTruePeakSection(), &panel.getOutputSection(), &panel.getOutputTruePeakSection(), &panel.getDeltaSection(), &panel.getEnableButton(), &panel.getResetButton() };
    ASSERT_EQ (panel.getNumChildComponents(), (int) order.size());
    for (size_t i = 0; i < order.size(); ++i)
        EXPECT_EQ (panel.getChildComponent ((int) i), order[i]) << i;

    // Without drawPanel: no outline, no body, no background, no margins.
    EXPECT_EQ (panel.getBorderThickness(), 0.0f);
    EXPECT_TRUE (panel.isTransparentBody());
    EXPECT_EQ (panel.getBackground(), nullptr);

    // English titles until a language change arrives.
    EXPECT_EQ (panel.getInputSection().getTitle(), "INPUT");
    EXPECT_EQ (panel.getOutputSection().getTitle(), "OUTPUT");
    EXPECT_EQ (panel.getDeltaSection().getTitle(), "DELTA");
    for (auto* truePeak : { &panel.getInputTruePeakSection(), &panel.getOutputTruePeakSection() })
    {
        EXPECT_EQ (truePeak->getTailLabel().getText(), "True Peak");
        EXPECT_FALSE (truePeak->hasSliderControl());
        EXPECT_EQ (truePeak->getMeter().getMinimumDb(), -100.0f);
        EXPECT_EQ (truePeak->getMeter().getMaximumDb(), 6.0f);
    }
    EXPECT_EQ (panel.getInputTruePeakSection().getTitle(), "INPUT");
    EXPECT_EQ (panel.getOutputTruePeakSection().getTitle(), "OUTPUT");

    EXPECT_EQ (panel.getEnableButton().getTooltip(), LoudnessMeterContainer::enableTooltip);
    EXPECT_EQ (panel.getResetButton().getTooltip(), LoudnessMeterContainer::resetTooltip);
    EXPECT_TRUE (panel.getResetButton().toggle.hasIcon());

    // The enable toggle is bound to the parameter, both ways.
    rig.setMetering (true);
    EXPECT_TRUE (panel.getEnableButton().toggle.getToggleState());
    panel.getEnableButton().toggle.setToggleState (false, juce::sendNotificationSync);
    EXPECT_LE (rig.processor->apvts.getRawParameterValue (LoudnessMeterContainer::enabledParameterId)->load(), 0.5f);

    // A window panel that draws itself has its live background at the back and an outline.
    LoudnessMeterContainer drawn ("Loudness", *rig.processor, rig.processor->apvts, nullptr, LoudnessSource::window, true);
    for (auto* column : { &drawn.getInputSection(), &drawn.getOutputSection(), &drawn.getDeltaSection() })
        EXPECT_FALSE (column->isTimerRunning()) << "the panel's one timer refreshes its columns";
    ASSERT_NE (drawn.getBackground(), nullptr);
    EXPECT_EQ (drawn.getChildComponent (0), drawn.getBackground());
    EXPECT_FALSE (drawn.getBackground()->isCreatedPaused());
    EXPECT_EQ (drawn.getBorderThickness(), 1.4f);
    EXPECT_FALSE (drawn.isTransparentBody());
    LoudnessMeterContainer editorDrawn ("Loudness", *rig.processor, rig.processor->apvts, nullptr, LoudnessSource::editor, true);
    EXPECT_EQ (editorDrawn.getBackground(), nullptr);
}

TEST (LoudnessMeterContainer, MeteringOffShowsTheStartValues)
{
    // Metering is off (its default) and nothing but the panel's own timers refreshes a column.
    LoudnessPanelRig rig (LoudnessPanelRig::Timers::running);
    auto& panel = *rig.panel;
    // Fresh columns before any refresh.
    EXPECT_EQ (LoudnessPanelRig::texts (panel.getInputSection()), loudnessTexts ("---", "---", "---", "0.0"));
    EXPECT_EQ (LoudnessPanelRig::texts (panel.getDeltaSection()), loudnessTexts ("---", "---", "---", "0.0"));

    rig.publish (LoudnessMeterValues::inputGroup, -20.0f, -20.0f, -20.0f, 5.0f, -1.0f, -1.0f);
    const auto start = loudnessTexts ("-60.0", "-60.0", "-60.0", "0.0");
    const auto noDifference = loudnessTexts ("0.0", "0.0", "0.0", "0.0");
    EXPECT_TRUE (LoudnessPanelRig::waitForShownTexts (panel.getInputSection(), start));
    EXPECT_TRUE (LoudnessPanelRig::waitForShownTexts (panel.getOutputSection(), start));
    EXPECT_TRUE (LoudnessPanelRig::waitForShownTexts (panel.getDeltaSection(), noDifference));
    EXPECT_EQ (panel.getInputDisplay().momentary, -60.0f) << "metering off: the published values are not read";
    EXPECT_EQ (panel.getInputDisplay().truePeakLeft, -100.0f);

    // Measured values on screen, metering switched off, then a reset: every column returns to the
    // start values, DELTA included, although no measurement moves the display any more.
    rig.setMetering (true);
    rig.publish (LoudnessMeterValues::inputGroup, -23.0f, -23.0f, -23.0f, 6.0f, -3.0f, -3.0f);
    rig.publish (LoudnessMeterValues::outputGroup, -20.0f, -20.0f, -20.0f, 5.0f, -1.0f, -1.0f);
    ASSERT_TRUE (LoudnessPanelRig::waitForShownTexts (panel.getDeltaSection(), loudnessTexts ("3.0", "3.0", "3.0", "-1.0")));
    rig.setMetering (false);
    panel.getResetButton().toggle.triggerClick();
    ASSERT_TRUE (pumpMessagesUntil ([&rig]
                                    { return rig.processor->loudnessValues.get (0) == LoudnessMeterValues::noValue; }))
        << "the click ran";
    // At once, not at a later tick.
    EXPECT_EQ (LoudnessPanelRig::texts (panel.getInputSection()), start);
    EXPECT_EQ (LoudnessPanelRig::texts (panel.getOutputSection()), start);
    EXPECT_EQ (LoudnessPanelRig::texts (panel.getDeltaSection()), noDifference);
}

TEST (LoudnessMeterContainer, PublishedValuesRampInSixTicks)
{
    LoudnessPanelRig rig;
    auto& panel = *rig.panel;
    rig.setMetering (true);

    // Silence: the analysers publish -100 everywhere but the ranges.
    rig.processor->loudnessValues.reset();
    rig.ticks (5);
    EXPECT_GT (panel.getInputDisplay().momentary, -100.0f) << "still ramping after five ticks";
    EXPECT_LT (panel.getInputDisplay().momentary, -90.0f);
    rig.ticks (1);
    for (const auto* display : { &panel.getInputDisplay(), &panel.getOutputDisplay() })
    {
        EXPECT_EQ (display->momentary, -100.0f);
        EXPECT_EQ (display->shortTerm, -100.0f);
        EXPECT_EQ (display->integrated, -100.0f);
        EXPECT_EQ (display->range, 0.0f);
        EXPECT_EQ (display->truePeakLeft, -100.0f);
    }
    EXPECT_TRUE (rig.waitForTexts (panel.getInputSection(), loudnessTexts ("---", "---", "---", "0.0")));
    EXPECT_TRUE (rig.waitForTexts (panel.getDeltaSection(), loudnessTexts ("0.0", "0.0", "0.0", "0.0")));

    // Not a number: loudness shows no signal (-60), the range 0, the true peaks -100.
    const auto nan = std::numeric_limits<float>::quiet_NaN();
    const auto inf = std::numeric_limits<float>::infinity();
    rig.publish (LoudnessMeterValues::inputGroup, nan, -inf, inf, nan, nan, inf);
    rig.ticks (6);
    EXPECT_EQ (panel.getInputDisplay().momentary, -60.0f);
    EXPECT_EQ (panel.getInputDisplay().shortTerm, -60.0f);
    EXPECT_EQ (panel.getInputDisplay().integrated, -60.0f);
    EXPECT_EQ (panel.getInputDisplay().range, 0.0f);
    EXPECT_EQ (panel.getInputDisplay().truePeakLeft, -100.0f);
    EXPECT_EQ (panel.getInputDisplay().truePeakRight, -100.0f);
    EXPECT_TRUE (rig.waitForTexts (panel.getInputSection(), loudnessTexts ("-60.0", "-60.0", "-60.0", "0.0")));
}

TEST (LoudnessMeterContainer, MeteringOffFreezesAndOnResumesFromThere)
{
    LoudnessPanelRig rig;
    auto& panel = *rig.panel;
    rig.setMetering (true);
    rig.publish (LoudnessMeterValues::inputGroup, -24.0f, -24.0f, -24.0f, 6.0f, -3.0f, -3.0f);
    rig.ticks (3); // half way from -60 to -24
    const auto frozen = panel.getInputDisplay().momentary;
    EXPECT_FLOAT_EQ (frozen, -42.0f);
    EXPECT_TRUE (rig.waitForTexts (panel.getInputSection(), loudnessTexts ("-42.0", "-42.0", "-42.0", "3.0")));

    rig.setMetering (false);
    rig.publish (LoudnessMeterValues::inputGroup, -10.0f, -10.0f, -10.0f, 1.0f, 0.0f, 0.0f);
    rig.ticks (10);
    EXPECT_EQ (panel.getInputDisplay().momentary, frozen);
    pumpMessagesFor (150); // the columns' own timers run: the texts stay
    EXPECT_EQ (LoudnessPanelRig::texts (panel.getInputSection()), loudnessTexts ("-42.0", "-42.0", "-42.0", "3.0"));

    // Switched on again, the ramp starts from the frozen value towards the new one.
    rig.setMetering (true);
    rig.ticks (1);
    EXPECT_FLOAT_EQ (panel.getInputDisplay().momentary, frozen + (-10.0f - frozen) / 6.0f);
    rig.ticks (5);
    EXPECT_FLOAT_EQ (panel.getInputDisplay().momentary, -10.0f);
}

TEST (LoudnessMeterContainer, DeltaIsOutputMinusInput)
{
    LoudnessPanelRig rig;
    auto& panel = *rig.panel;
    rig.setMetering (true);
    rig.publish (LoudnessMeterValues::inputGroup, -23.0f, -23.5f, -23.0f, 6.0f, -3.0f, -3.0f);
    rig.publish (LoudnessMeterValues::outputGroup, -20.0f, -20.5f, -20.0f, 4.5f, -1.0f, -1.0f);
    rig.ticks (6);
    EXPECT_TRUE (rig.waitForTexts (panel.getDeltaSection(), loudnessTexts ("3.0", "3.0", "3.0", "-1.5")));

    // A difference that rounds to zero shows without a sign.
    rig.publish (LoudnessMeterValues::outputGroup, -23.04f, -23.5f, -23.0f, 6.0f, -3.0f, -3.0f);
    rig.ticks (6);
    EXPECT_TRUE (rig.waitForTexts (panel.getDeltaSection(), loudnessTexts ("0.0", "0.0", "0.0", "0.0")));
}

TEST (LoudnessMeterContainer, ResetClearsEveryMeasurement)
{
    LoudnessPanelRig rig;
    auto& panel = *rig.panel;
    auto& processor = *rig.processor;
    rig.setMetering (true);

    measurePanelTone (processor.inputLoudnessAnalyzer);
    measurePanelTone (processor.outputLoudnessAnalyzer);
    ASSERT_GT (processor.inputLoudnessAnalyzer.getMomentary(), -30.0f);
    ASSERT_GT (processor.outputLoudnessAnalyzer.getMomentary(), -30.0f);

    // The momentary meters hold a measurement, as the audio thread left them.
    std::vector<float> tone (MomentaryLoudnessMeter::chunkFrames);
    for (size_t i = 0; i < tone.size(); ++i)
        tone[i] = 0.5f * std::sin (0.06f * (float) i);
    for (auto* meter : { &processor.inputMomentaryMeter, &processor.outputMomentaryMeter })
    {
        for (int block = 0; block < 60; ++block)
            meter->process (tone.data(), tone.data(), (int) tone.size());
        ASSERT_GT (meter->getLevel(), -30.0f);
    }

    rig.publish (LoudnessMeterValues::inputGroup, -23.0f, -23.0f, -23.0f, 6.0f, -3.0f, -3.0f);
    rig.publish (LoudnessMeterValues::outputGroup, -20.0f, -20.0f, -20.0f, 5.0f, -1.0f, -1.0f);
    rig.ticks (6);
    ASSERT_EQ (panel.getOutputDisplay().momentary, -20.0f);

    // A real click: the toggle turns on, the reset runs and turns it off again.
    auto& reset = panel.getResetButton().toggle;
    reset.triggerClick();
    ASSERT_TRUE (pumpMessagesUntil ([&]
                                    { return processor.loudnessValues.get (0) == LoudnessMeterValues::noValue; }));
    EXPECT_FALSE (reset.getToggleState());

    for (int i = 0; i < LoudnessMeterValues::numValues; ++i)
        EXPECT_EQ (processor.loudnessValues.get (i), i % LoudnessMeterValues::fieldsPerGroup == LoudnessMeterValues::loudnessRange ? 0.0f : -100.0f) << i;
    for (const auto* display : { &panel.getInputDisplay(), &panel.getOutputDisplay() })
    {
        EXPECT_EQ (display->momentary, -60.0f);
        EXPECT_EQ (display->integrated, -60.0f);
        EXPECT_EQ (display->range, 0.0f);
        EXPECT_EQ (display->truePeakRight, -100.0f);
    }
    // The columns show the reset at once.
    EXPECT_EQ (LoudnessPanelRig::texts (panel.getInputSection()), loudnessTexts ("-60.0", "-60.0", "-60.0", "0.0"));
    EXPECT_EQ (LoudnessPanelRig::texts (panel.getDeltaSection()), loudnessTexts ("0.0", "0.0", "0.0", "0.0"));

    // The analysers'' workers carry out their reset.
    EXPECT_TRUE (pumpMessagesUntil ([&]
                                    { return processor.inputLoudnessAnalyzer.getMomentary() == LoudnessAnalyzer::resetLoudness; }));
    EXPECT_TRUE (pumpMessagesUntil ([&]
                                    { return processor.outputLoudnessAnalyzer.getMomentary() == LoudnessAnalyzer::resetLoudness; }));

    // The momentary meters are not reset under the audio thread: it does it at its next block.
    for (auto* meter : { &processor.inputMomentaryMeter, &processor.outputMomentaryMeter })
    {
        EXPECT_GT (meter->getLevel(), -30.0f) << "the message thread left the meter alone";
        EXPECT_EQ (meter->process (tone.data(), tone.data(), (int) tone.size()), MomentaryLoudnessMeter::noValue) << "a reset was pending";
    }

    // The next ticks ramp towards the freshly reset values.
    rig.ticks (6);
    EXPECT_EQ (panel.getInputDisplay().momentary, -100.0f);
}

TEST (LoudnessMeterContainer, HiddenOrParentlessPanelsStayStill)
{
    LoudnessPanelRig rig;
    auto& panel = *rig.panel;
    rig.setMetering (true);

    EXPECT_FALSE (panel.isTimerRunning()) << "its window is not on screen";
    ShowingWindow window;
    window.show (rig.parent);
    EXPECT_TRUE (panel.isTimerRunning());

    // Hidden itself, or behind a hidden parent: the timer stops and the values stay.
    for (auto* hidden : { static_cast<juce::Component*> (&panel), static_cast<juce::Component*> (&rig.parent) })
    {
        hidden->setVisible (false);
        EXPECT_FALSE (panel.isTimerRunning());
        rig.publish (LoudnessMeterValues::inputGroup, -23.0f, -23.0f, -23.0f, 6.0f, -3.0f, -3.0f);
        pumpMessagesFor (100);
        EXPECT_EQ (panel.getInputDisplay().momentary, -60.0f) << "a hidden panel's values do not move";
        hidden->setVisible (true);
        EXPECT_TRUE (panel.isTimerRunning());
    }
    EXPECT_TRUE (pumpMessagesUntil ([&]
                                    { return panel.getInputDisplay().momentary == -23.0f; }))
        << "its own timer ramps the values";
    window.removeChildComponent (&rig.parent);
    EXPECT_FALSE (panel.isTimerRunning());

    // Without a parent: ticks, display resets and language changes do nothing.
    rig.parent.removeChildComponent (&panel);
    rig.publish (LoudnessMeterValues::inputGroup, -10.0f, -10.0f, -10.0f, 6.0f, -3.0f, -3.0f);
    rig.ticks (6);
    EXPECT_EQ (panel.getInputDisplay().momentary, -23.0f);
    panel.resetDisplay();
    EXPECT_EQ (panel.getInputDisplay().momentary, -23.0f);
    panel.localeChanged();
    EXPECT_EQ (panel.getInputSection().getTitle(), "INPUT");
}

TEST (LoudnessMeterContainer, LanguageChangesFromOtherThreadsArePostedSafely)
{
    auto& locale = LocaleManager::getInstance();
    ASSERT_TRUE (locale.loadEmbeddedLanguage ("de"));
    pumpMessagesFor (50); // the manager's own notification goes out before the panels exist

    {
        LoudnessPanelRig rig;
        auto& panel = *rig.panel;
        EXPECT_EQ (panel.getInputSection().getTitle(), "INPUT") << "the constructor does not translate";

        std::thread ([&panel]
                     { panel.localeChanged(); })
            .join();
        EXPECT_EQ (panel.getInputSection().getTitle(), "INPUT") << "posted, not run on the worker";
        EXPECT_TRUE (pumpMessagesUntil ([&]
                                        { return panel.getInputSection().getTitle() == "EINGANG"; }));
        EXPECT_EQ (panel.getOutputTruePeakSection().getTitle(), "AUSGANG");
        EXPECT_EQ (panel.getDeltaSection().getTitle(), locale.translate ("loudnessmeter_delta"));
        EXPECT_EQ (panel.getInputTruePeakSection().getTailLabel().getText(), locale.translate ("loudnessmeter_true_peak"));
    }
    {
        // Posted for a panel that is gone before the message runs: dropped.
        LoudnessPanelRig rig;
        std::thread ([&rig]
                     { rig.panel->localeChanged(); })
            .join();
        rig.panel.reset();
        pumpMessagesFor (50);
    }
    {
        // Posted for a panel that has lost its parent meanwhile: dropped.
        LoudnessPanelRig rig;
        std::thread ([&rig]
                     { rig.panel->localeChanged(); })
            .join();
        rig.parent.removeChildComponent (rig.panel.get());
        pumpMessagesFor (50);
        EXPECT_EQ (rig.panel->getInputSection().getTitle(), "INPUT");
    }

    ASSERT_TRUE (locale.loadEmbeddedLanguage ("en"));
    pumpMessagesFor (20);
}
