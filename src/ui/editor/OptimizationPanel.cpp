/*
 * Shows the audio engine's load, timing, latency and error counters as caption and value labels,
 * with one status line that sums them up. updateOptimizationMetrics does the main work: it reads
 * the processor's shared counters, formats them and picks colours by threshold. Two buttons clear
 * those counters at the source, and the labels follow on the next update. Captions take a separate
 * path, from the language tables at construction and again on a locale change. Text colours are
 * computed against the ground behind the panel, so they are chosen again when its parent changes.
 * The layout is either a stacked column or a three-row strip with a drawn heading, depending on
 * width.
 */
#include "ui/editor/OptimizationPanel.h"

#include "processor/OVELLimiterAudioProcessor.h"
#include "ui/locale/LanguageIndex.h"
#include "ui/locale/LocaleManager.h"
#include "ui/locale/TargetRegistry.h"
#include "ui/locale/UITargetIds.h"
#include "ui/theme/PaletteColours.h"
#include "ui/widgets/FittedText.h"
#include "ui/widgets/InterfaceFonts.h"
#include "ui/widgets/KitColours.h"
#include "ui/widgets/RightSlidePanelHost.h"

namespace
{
// Captions and fixed texts, in the order en, ru, jp, pt, de, es, fr.
LanguageTextTable optimisationLoadCaption = { "CPU Load", "Загрузка CPU", "CPU負荷", "Carga CPU", "CPU Last", "Carga CPU", "Charge CPU" };
LanguageTextTable optimisationPeakCaption = { "Peak CPU", "Пиковый CPU", "ピークCPU", "CPU Pico", "Spitzen CPU", "CPU Pico", "CPU Crête" };
LanguageTextTable optimisationMeanCaption = { "Avg CPU", "Средний CPU", "平均CPU", "CPU Médio", "Ø CPU", "CPU Prom", "CPU Moyen" };
LanguageTextTable optimisationBlockCaption = { "Block Time", "Время Блока", "ブロック時間", "Tempo Bloco", "Block Zeit", "Tiempo Bloque", "Temps Bloc" };
LanguageTextTable optimisationBufferCaption = { "Buffer Util", "Использование Буфера", "バッファ使用率", "Util Buffer", "Puffer Ausl.", "Util Buffer", "Util Tampon" };
LanguageTextTable optimisationDropoutsCaption = { "Dropouts", "Выпадения", "ドロップアウト", "Falhas", "Aussetzer", "Cortes", "Décrochages" };
LanguageTextTable optimisationSpikesCaption = { "Spikes", "Всплески", "スパイク", "Picos", "Spitzen", "Picos", "Pics" };
LanguageTextTable optimisationOverrunsCaption = { "Overruns", "Переполнения", "オーバーラン", "Sobrecargas", "Überläufe", "Sobrecarga", "Débordements" };
LanguageTextTable optimisationResetText = { "Reset", "Сброс", "リセット", "Redefinir", "Zurücksetzen", "Restablecer", "Réinitialiser" };
// Stands in the status line only until the first updateOptimizationMetrics, whose own healthy line
// is a fixed "OK | Blk:..." in every language.
LanguageTextTable optimisationFirstStatus = { "Audio Status: OK", "Состояние Аудио: OK", "オーディオ状態：OK", "Estado Áudio: OK", "Audio Status: OK", "Estado Audio: OK", "État Audio : OK" };
// Used as prefixes: the block count and the silent total are appended after them, untranslated.
LanguageTextTable optimisationIssuesPrefix = { "Audio Status: ISSUES DETECTED", "Состояние Аудио: ПРОБЛЕМЫ ОБНАРУЖЕНЫ", "オーディオ状態：問題を検出", "Estado Áudio: PROBLEMAS DETECTADOS", "Audio Status: PROBLEME ERKANNT", "Estado Audio: PROBLEMAS DETECTADOS", "État Audio : PROBLÈMES DÉTECTÉS" };
LanguageTextTable optimisationGlitchPrefix = { "Audio Status: GLITCH DETECTED", "Состояние Аудио: СБОЙ ОБНАРУЖЕН", "オーディオ状態：グリッチを検出", "Estado Áudio: FALHA DETECTADA", "Audio Status: STÖRUNG ERKANNT", "Estado Audio: FALLA DETECTADA", "État Audio : PROBLÈME DÉTECTÉ" };
LanguageTextTable optimisationHeading = { "BACKGROUND", "ФОН", "背景", "FUNDO", "HINTERGRUND", "FONDO", "ARRIÈRE-PLAN" };

constexpr float optimisationFontHeight = 14.0f;
// Labels squeeze their text horizontally down to 60% before JUCE cuts it with an ellipsis, which
// gives the longer translations some room.
constexpr float optimisationMinimumScale = 0.6f;

/** A strip of min(n, remaining height) cut off the top of the area. */
juce::Rectangle<int> takeTop (juce::Rectangle<int>& area, int n)
{
    // Once the area is used up, further strips come back with zero height, so a panel that is too
    // short collapses its last rows instead of producing negative sizes.
    return area.removeFromTop (juce::jmin (n, area.getHeight()));
}
} // namespace

//==============================================================================
OptimizationPanel::OptimizationPanel (juce::AudioProcessorValueTreeState& parametersToUse, OVELLimiterAudioProcessor& processorToUse)
    : RoundedPanelBase (15.0f)
    , parameters (parametersToUse)
    , processor (processorToUse)
{
    // Both button states get the same word, so the caption does not depend on the state.
    const auto reset = pickLocalisedText (optimisationResetText, parameters);
    resetGlitchButton.setStateTexts (reset, reset);
    resetCpuButton.setStateTexts (reset, reset);

    // Paired with removeListener in the destructor. The callback may arrive on another thread,
    // which localeChanged handles itself.
    LocaleManager::getInstance().addListener (this);

    setBorderThickness (1.4f);
    repaint();
    setLookAndFeel (&panelLookAndFeel);

    // Captions and values must alternate, because the loop below tells them apart by index parity:
    // index 0 is a caption, index 1 its value. An entry added without its partner would swap the
    // inks of everything after it.
    const std::pair<juce::Label*, juce::String> labels[] = {
        { &cpuLoadCaption, pickLocalisedText (optimisationLoadCaption, parameters) },
        { &cpuLoadValue, "0.0%" },
        { &peakCpuCaption, pickLocalisedText (optimisationPeakCaption, parameters) },
        { &peakCpuValue, "0.0%" },
        { &avgCpuCaption, pickLocalisedText (optimisationMeanCaption, parameters) },
        { &avgCpuValue, "0.0%" },
        { &blockTimeCaption, pickLocalisedText (optimisationBlockCaption, parameters) },
        { &blockTimeValue, "0.00ms" },
        { &bufferUtilCaption, pickLocalisedText (optimisationBufferCaption, parameters) },
        { &bufferUtilValue, "0.0%" },
        { &latencyCaption, "LATENCY" },
        { &latencyValue, "-" },
        { &dropoutsCaption, pickLocalisedText (optimisationDropoutsCaption, parameters) },
        { &dropoutsValue, "0" },
        { &spikesCaption, pickLocalisedText (optimisationSpikesCaption, parameters) },
        { &spikesValue, "0" },
        { &overrunsCaption, pickLocalisedText (optimisationOverrunsCaption, parameters) },
        { &overrunsValue, "0" },
    };
    for (size_t i = 0; i < std::size (labels); ++i)
    {
        auto& [label, text] = labels[i];
        const auto isCaption = i % 2 == 0;
        addAndMakeVisible (*label);
        label->setText (text, juce::dontSendNotification);
        label->setFont (InterfaceFonts::font (optimisationFontHeight));
        // These inks are a first choice only, made while the panel is still being constructed;
        // parentHierarchyChanged works them out again once it has a parent.
        label->setColour (juce::Label::textColourId, isCaption ? captionInk() : textInk());
        label->setJustificationType (juce::Justification::left);
        label->setMinimumHorizontalScale (optimisationMinimumScale);
    }

    statusLabel.setText (pickLocalisedText (optimisationFirstStatus, parameters), juce::dontSendNotification);
    statusLabel.setColour (juce::Label::textColourId, statusInk (Palette::get (Palette::statusOk)));
    statusLabel.setFont (InterfaceFonts::font (optimisationFontHeight, juce::Font::bold));
    statusLabel.setJustificationType (juce::Justification::left);
    statusLabel.setMinimumHorizontalScale (optimisationMinimumScale);
    addAndMakeVisible (statusLabel);

    // The click handlers hold a safe pointer and do nothing if the panel has gone by the time they
    // run.
    const auto safe = juce::Component::SafePointer<OptimizationPanel> (this);
    for (auto* button : { &resetGlitchButton, &resetCpuButton })
    {
        addAndMakeVisible (*button);
        button->setLookAndFeel (&panelLookAndFeel);
        // The buttons are momentary: a click runs the reset and leaves no toggled state behind.
        button->setClickingTogglesState (false);
    }
    resetGlitchButton.onClick = [safe]
    {
        if (auto* panel = safe.getComponent())
            panel->resetGlitchCounters();
    };
    resetCpuButton.onClick = [safe]
    {
        if (auto* panel = safe.getComponent())
            panel->resetCpuStatistics();
    };
}

// Cuts every link into the panel before its members go: first the locale callbacks, then the
// timer, then the click handlers. The look-and-feel is detached last, from the buttons and the
// panel, because JUCE requires that no component still uses one when it is destroyed.
OptimizationPanel::~OptimizationPanel()
{
    LocaleManager::getInstance().removeListener (this);
    metricsTimer.stopTimer();
    resetGlitchButton.onClick = nullptr;
    resetCpuButton.onClick = nullptr;
    resetGlitchButton.setLookAndFeel (nullptr);
    resetCpuButton.setLookAndFeel (nullptr);
    setLookAndFeel (nullptr);
}

//==============================================================================
juce::String OptimizationPanel::latencyText (double sampleRate, int conv, int lim, int peq, int cf, int reported, int target, bool sosActive)
{
    // Written as a negated comparison so that NaN is caught along with zero and negative rates;
    // the division below therefore has a positive divisor.
    if (!(sampleRate > 0.0))
        return "-";

    juce::String text;
    // The total is the reported figure as passed in, not a sum made here. At 48000 Hz with
    // reported 480, conv 256, lim 160, peq 64 and cf 0 this gives 480 * 1000 / 48000, so "10.00ms
    // 480 smp  (conv 256 + lim 160 + peq 64 + cf 0)".
    text << juce::String ((double) reported * 1000.0 / sampleRate, 2) << "ms  " << reported << " smp  ("
         << "conv " << conv << " + lim " << lim << " + " << (sosActive ? "peqsrc " : "peq ") << peq
         << " + cf " << cf << ")";
    // The arrow appears only while the target differs from what is reported: reported 480 with
    // target 512 ends in " -> 512".
    if (target != reported)
        text << " -> " << target;
    return text;
}

// Fits a status colour to the theme, using the brightness of the primary text as the sign: bright
// text means a dark theme, and the colour passes through unchanged.
juce::Colour OptimizationPanel::adaptStatusColour (juce::Colour colour)
{
    const auto text = Palette::get (Palette::textPrimary);
    if (text.getBrightness() >= 0.5f)
        return colour;

    // For dark text, a colour brighter than 0.42 is rebuilt with the same hue at brightness 0.38
    // and a saturation of at least 0.45. Brightness 0.9 with saturation 0.3 becomes 0.38 and 0.45,
    // while brightness 0.40 is left as it is.
    auto adapted = colour.withAlpha (1.0f);
    if (adapted.getBrightness() > 0.42f)
        adapted = juce::Colour::fromHSV (adapted.getHue(), juce::jlimit (0.0f, 1.0f, juce::jmax (adapted.getSaturation(), 0.45f)), 0.38f, 1.0f);
    // An 18% pull towards the text colour ties the result to the rest of the panel's text.
    return adapted.interpolatedWith (text, 0.18f);
}

// The common reference for all three inks: the panel's body laid over whatever ground lies behind
// it. It is worked out on each call, so an ink is valid only for the surroundings at that moment.
Readable::Fill OptimizationPanel::textGround() const
{
    return bodyOver (RightSlidePanelHost::groundOf (*this));
}

// Two steps in a fixed order: the theme adjustment first, then the contrast correction, so the
// second has the last word on readability.
juce::Colour OptimizationPanel::statusInk (juce::Colour colour) const
{
    return Readable::nearestReadableShade (adaptStatusColour (colour), textGround(), KitColours::glassTextRatio);
}

juce::Colour OptimizationPanel::textInk() const
{
    return Readable::textColour (Palette::get (Palette::textPrimary), textGround());
}

juce::Colour OptimizationPanel::captionInk() const
{
    return Readable::nearestReadableShade (Palette::get (Palette::baseLightGrey), textGround(), KitColours::glassTextRatio);
}

// Captions are recoloured directly. The status line and the threshold colours depend on the
// current readings, so they need a full metrics update.
void OptimizationPanel::refreshColours()
{
    applyCaptionColours();
    updateOptimizationMetrics();
}

// A new parent can mean a different ground behind the panel, and the inks are picked against that
// ground.
void OptimizationPanel::parentHierarchyChanged()
{
    refreshColours();
}

// Looks the language up on each call, so after a locale change a repaint is enough to renew the
// heading.
juce::String OptimizationPanel::headingText() const
{
    return pickLocalisedText (optimisationHeading, parameters);
}

void OptimizationPanel::setValue (juce::Label& label, const juce::String& text, juce::Colour colour)
{
    label.setColour (juce::Label::textColourId, colour);
    label.setText (text, juce::dontSendNotification);
}

//==============================================================================
void OptimizationPanel::updateOptimizationMetrics()
{
    // Each counter is loaded once into a local, so a value's text, its colour and the status line
    // agree within one refresh. The loads are separate, though, so the audio thread may move one
    // counter between two of them.
    auto& load = processor.dspLoad;
    auto& detector = processor.dropoutDetector;
    auto& beat = processor.heartbeat;

    const auto cpu = load.coreLoadPercent.load();
    const auto peak = load.corePeakLoadPercent.load();
    const auto mean = load.coreAverageLoadPercent.load();
    const auto blockMs = load.coreMs.load();
    const auto bufferUse = load.latestLoadPercent.load();
    const auto overloaded = load.coreOverloaded.load();
    const auto dropouts = detector.dropoutCount.load();
    const auto spikes = detector.clipCount.load();
    const auto overruns = detector.overrunCount.load();

    // The inks are worked out once per refresh and shared by the labels below.
    const auto text = textInk();
    const auto ok = statusInk (Palette::get (Palette::statusOk));
    const auto warning = statusInk (juce::Colour (warningColour));
    const auto error = statusInk (juce::Colour (errorColour));

    // The lower bound of each band belongs to the worse colour: 49.9 is ok, 50.0 is a warning,
    // 80.0 is an error. The test uses the unrounded value, so 79.96 prints as "80.0%" and is still
    // a warning.
    setValue (cpuLoadValue, juce::String (cpu, 1) + "%", cpu < 50.0 ? ok : (cpu < 80.0 ? warning : error));
    // Peak and mean use strict limits and have no ok colour: a peak of exactly 80.0 or a mean of
    // exactly 70.0 keeps the plain text ink.
    setValue (peakCpuValue, juce::String (peak, 1) + "%", peak > 80.0 ? error : text);
    setValue (avgCpuValue, juce::String (mean, 1) + "%", mean > 70.0 ? warning : text);
    blockTimeValue.setText (juce::String (blockMs, 2) + "ms", juce::dontSendNotification);
    bufferUtilValue.setText (juce::String (bufferUse, 1) + "%", juce::dontSendNotification);

    const auto rate = processor.getSampleRate();
    const auto reported = processor.reportedLatency.load();
    const auto target = processor.targetLatency.load();
    // The warning colour marks a latency change still to be reported. It also needs a positive
    // rate, so the "-" placeholder stays plain.
    setValue (latencyValue,
              latencyText (rate,
                           processor.convolutionLatency.load(),
                           processor.limiterLatency.load(),
                           processor.eqLatency.load(),
                           processor.crossfeedLatency.load(),
                           reported,
                           target,
                           processor.isEqSosActive()),
              rate > 0.0 && target != reported ? warning : text);

    setValue (dropoutsValue, juce::String (dropouts), dropouts > 0 ? error : text);
    setValue (spikesValue, juce::String (spikes), spikes > 0 ? error : text);
    setValue (overrunsValue, juce::String (overruns), overruns > 0 ? error : text);

    // The audio thread may stamp a block between the clock read and the stamp read: a stamp
    // later than the clock is a block that just ran, not a stall of 2^64 ms.
    const auto now = clock();
    const auto lastBlock = beat.lastBlockTimeMs.load();
    // With the clock at 5000 and the stamp at 4200, 800 ms have passed. With the stamp at 5003 the
    // unsigned subtraction would wrap, hence the 0.
    const auto elapsed = lastBlock > now ? std::uint64_t{ 0 } : now - lastBlock;
    // Besides reading the heartbeat, the refresh writes this verdict back into it, using the same
    // test as the STALL branch below.
    beat.stalled = elapsed > stallMs;

    const auto blocks = beat.blockCounter.load();
    const auto silentRun = beat.silentRun.load();
    const auto silentTotal = beat.silentTotal.load();
    const auto inputPeak = beat.inputPeak.load();
    const auto outputPeak = beat.outputPeak.load();

    juce::String status;
    juce::Colour colour;
    // The first match wins, so the order is the priority. A captured glitch hides even a stall and
    // stays on show while its flag is set; resetCpuStatistics lowers it.
    if (beat.glitchCaptured.load())
    {
        // The 64-bit casts select JUCE's own String overloads, since std::uint64_t can be a
        // different type from juce::uint64 on some platforms.
        status << "GLITCH Blk" << (juce::uint64) beat.glitchBlockIndex.load() << " In:" << juce::String (beat.glitchInputPeak.load(), 3)
               << " Out:" << juce::String (beat.glitchOutputPeak.load(), 5) << " | Now:" << juce::String (inputPeak, 2) << "/"
               << juce::String (outputPeak, 2);
        colour = statusInk (juce::Colour (glitchColour));
    }
    else if (elapsed > stallMs)
    {
        status << "STALL! No audio for " << (juce::uint64) elapsed << "ms";
        colour = error;
    }
    else if (silentRun > silentBlockLimit)
    {
        // Reached only while blocks still arrive, since a stall is caught above: the engine is
        // running, but the run of silent blocks has passed the limit.
        status << "SILENT! " << (juce::uint64) silentRun << " blocks, In:" << juce::String (inputPeak, 4) << " Out:" << juce::String (outputPeak, 4);
        colour = error;
    }
    else if (overloaded || overruns > 0)
    {
        // The overload flag or a single counted overrun is enough here, and it outranks dropouts
        // and spikes.
        status << pickLocalisedText (optimisationGlitchPrefix, parameters) << " | Blk:" << (juce::uint64) blocks << " Silent:" << (juce::int64) silentTotal;
        colour = error;
    }
    else if (dropouts > 0 || spikes > 0)
    {
        // Milder than the case above: with 2 dropouts and no overruns the status line gets the
        // warning colour, although the dropout figure itself is shown in the error colour.
        status << pickLocalisedText (optimisationIssuesPrefix, parameters) << " | Blk:" << (juce::uint64) blocks << " Silent:" << (juce::int64) silentTotal;
        colour = warning;
    }
    else
    {
        status << "OK | Blk:" << (juce::uint64) blocks << " In:" << juce::String (inputPeak, 3) << " Out:" << juce::String (outputPeak, 3)
               << " TSil:" << (juce::int64) silentTotal;
        colour = ok;
    }
    setValue (statusLabel, status, colour);
}

// Works on the detector only. The labels are not touched here; they change with the next
// updateOptimizationMetrics.
void OptimizationPanel::resetGlitchCounters()
{
    processor.dropoutDetector.clearFlagsAndCounters();
}

// Clears more than load figures: it also drops the captured glitch, which releases the status line
// for the lower-priority cases, and the silent total. The current silent run and the block stamp
// are left alone, so a silence or stall still going on keeps being reported.
void OptimizationPanel::resetCpuStatistics()
{
    processor.dspLoad.clearPeakAndHistory();

    auto& beat = processor.heartbeat;
    beat.glitchCaptured = false;
    beat.glitchInputPeak = 0.0f;
    beat.glitchOutputPeak = 0.0f;
    beat.glitchBlockIndex = 0;
    beat.silentTotal = 0;
}

//==============================================================================
void OptimizationPanel::registerDemoTargets (TargetRegistry& registry)
{
    registry.registerPanel (UITargetIds::panelOptimization, this, {});

    const auto safe = juce::Component::SafePointer<OptimizationPanel> (this);
    // The registered action goes through triggerClick, so it takes the same onClick path as a real
    // click. The safe pointer covers a registry that keeps the action longer than the panel lives.
    registry.registerButton (UITargetIds::buttonOptimizationResetGlitch, &resetGlitchButton, [safe]
                             {
        if (auto* panel = safe.getComponent())
            panel->resetGlitchButton.triggerClick(); },
                             {});
    registry.registerButton (UITargetIds::buttonOptimizationResetCpu, &resetCpuButton, [safe]
                             {
        if (auto* panel = safe.getComponent())
            panel->resetCpuButton.triggerClick(); },
                             {});
}

void OptimizationPanel::applyCaptionTexts()
{
    const auto reset = pickLocalisedText (optimisationResetText, parameters);
    resetGlitchButton.setStateTexts (reset, reset);
    resetCpuButton.setStateTexts (reset, reset);

    // The latency caption is absent because its text is fixed; only its colour is renewed, by the
    // call at the end.
    const std::pair<juce::Label*, LanguageTextTable*> captions[] = {
        { &cpuLoadCaption, &optimisationLoadCaption },
        { &peakCpuCaption, &optimisationPeakCaption },
        { &avgCpuCaption, &optimisationMeanCaption },
        { &blockTimeCaption, &optimisationBlockCaption },
        { &bufferUtilCaption, &optimisationBufferCaption },
        { &dropoutsCaption, &optimisationDropoutsCaption },
        { &spikesCaption, &optimisationSpikesCaption },
        { &overrunsCaption, &optimisationOverrunsCaption },
    };
    for (const auto& [label, table] : captions)
        label->setText (pickLocalisedText (*table, parameters), juce::dontSendNotification);
    applyCaptionColours();
}

// Unlike the text table above, this list includes the latency caption. A new caption label has to
// be added here too, or it keeps its old ink when the ground changes.
void OptimizationPanel::applyCaptionColours()
{
    const auto ink = captionInk();
    for (auto* label : { &cpuLoadCaption, &peakCpuCaption, &avgCpuCaption, &blockTimeCaption, &bufferUtilCaption, &latencyCaption, &dropoutsCaption, &spikesCaption, &overrunsCaption })
        label->setColour (juce::Label::textColourId, ink);
}

void OptimizationPanel::localeChanged()
{
    if (!juce::MessageManager::existsAndIsCurrentThread())
    {
        // The call is repeated on the message thread, where the check above lets it through. It is
        // dropped if the panel has been deleted or has no parent by then.
        juce::MessageManager::callAsync ([safe = juce::Component::SafePointer<OptimizationPanel> (this)]
                                         {
            if (auto* panel = safe.getComponent(); panel != nullptr && panel->getParentComponent() != nullptr)
                panel->localeChanged(); });
        return;
    }

    applyCaptionTexts();
    // The status line contains translated prefixes, so it must be composed again as well.
    updateOptimizationMetrics();
    // The heading is painted rather than held in a label, so only a repaint brings it into the new
    // language.
    repaint();
}

//==============================================================================
void OptimizationPanel::resized()
{
    if (getWidth() < wideLayoutWidth)
        layoutNarrow();
    else
        layoutWide();
}

void OptimizationPanel::layoutNarrow()
{
    // Leaves 14 px at the sides and 12 px above and below, with the size held at zero for a panel
    // smaller than its margins. The rows below need 394 px, so a height of 418 shows everything;
    // anything less is lost from the bottom, starting with the status text.
    auto area = juce::Rectangle<int> (14, 12, juce::jmax (getWidth() - 28, 0), juce::jmax (getHeight() - 24, 0));

    const auto valueRow = [&area] (juce::Label& caption, juce::Label& value)
    {
        auto row = takeTop (area, 22);
        // The value takes a third of the row, held between 82 and 118 px but never more than the
        // row has. A 300 px row gives 100, a 200 px row gives 82, and a 60 px row gives all 60,
        // leaving the caption none.
        const auto v = juce::jmin (row.getWidth(), juce::jlimit (82, 118, row.getWidth() / 3));
        value.setBounds (row.removeFromRight (v));
        caption.setBounds (row);
        takeTop (area, 4);
    };
    const auto buttonRow = [&area] (HorizontalButton& button)
    {
        auto row = takeTop (area, 32);
        button.setBounds (row.removeFromRight (juce::jmin (row.getWidth(), 96)));
    };

    valueRow (cpuLoadCaption, cpuLoadValue);
    valueRow (peakCpuCaption, peakCpuValue);
    valueRow (avgCpuCaption, avgCpuValue);
    valueRow (blockTimeCaption, blockTimeValue);
    valueRow (bufferUtilCaption, bufferUtilValue);

    // Here the caption has the fixed width and the value gets the rest, because the latency text
    // is far longer than the other figures.
    auto latencyRow = takeTop (area, 22);
    latencyCaption.setBounds (latencyRow.removeFromLeft (juce::jmin (latencyRow.getWidth(), 70)));
    latencyValue.setBounds (latencyRow);
    takeTop (area, 4);

    buttonRow (resetCpuButton);
    takeTop (area, 12);
    valueRow (dropoutsCaption, dropoutsValue);
    valueRow (spikesCaption, spikesValue);
    valueRow (overrunsCaption, overrunsValue);
    buttonRow (resetGlitchButton);
    takeTop (area, 12);
    statusLabel.setBounds (takeTop (area, 72));
}

void OptimizationPanel::layoutWide()
{
    // The heading strip comes first, then a 10 px margin on either side of the content. This
    // relies on the panel being at least as wide as the heading, since the subtractions below do
    // not check it.
    const auto w = getWidth();
    const auto h = getHeight();
    const auto leftMargin = juce::jmin (w - headingWidth, 10);
    const auto x0 = headingWidth + leftMargin;
    const auto remainder = w - headingWidth - leftMargin;
    const auto cw = remainder - juce::jmin (remainder, 10);

    // Splits the content into two halves with 10 px between them: for cw 690, leftW is 345 - 5 =
    // 340, the right half starts 350 after x0, and rightW is 690 - 340 - 10 = 340.
    const auto leftW = juce::jmax (0, juce::jmin (cw, cw / 2 - 5));
    const auto x1 = x0 + leftW + 10;
    const auto rightW = juce::jmax (0, cw - leftW - 10);

    // 46 is the height of the block: three rows 16 px apart, the last 14 px high, so 32 + 14. A
    // height of 60 puts the rows at 7, 23 and 39. Below 46 the result is negative, and the block
    // is cut at both edges.
    const auto y0 = juce::jmin (h, (h - 46) / 2);
    const auto rowY = [y0] (int row)
    { return y0 + row * 16; };

    // Captions side by side, each with its value under it.
    const auto placeColumns = [&rowY] (int x, int width, std::initializer_list<std::tuple<juce::Label*, juce::Label*, int>> columns)
    {
        // Columns are served from the left until the width runs out: 170 px for widths 70, 60 and
        // 70 gives 70, 60 and 40. The returned pair is the end position and the unused width,
        // which the callers use to place the button.
        auto left = width;
        for (const auto& [caption, value, columnWidth] : columns)
        {
            const auto cut = juce::jmin (columnWidth, left);
            caption->setBounds (x, rowY (0), cut, 14);
            value->setBounds (x, rowY (1), cut, 14);
            x += cut;
            left -= cut;
        }
        return std::pair{ x, left };
    };

    const auto [leftEnd, leftRest] = placeColumns (x0, leftW, { { &cpuLoadCaption, &cpuLoadValue, 70 }, { &peakCpuCaption, &peakCpuValue, 70 }, { &avgCpuCaption, &avgCpuValue, 65 }, { &blockTimeCaption, &blockTimeValue, 75 }, { &bufferUtilCaption, &bufferUtilValue, 70 } });
    // The gap before the button is whatever the columns left over, up to 10 px: with leftW 400 the
    // columns take 350, 50 remain, and the button starts 360 after x0.
    resetCpuButton.setBounds (leftEnd + juce::jmin (leftRest, 10), y0 + 5, 70, 35);
    // The third row holds one long line per half, latency on the left and status on the right,
    // instead of columns.
    latencyCaption.setBounds (x0, rowY (2), juce::jmin (70, leftW), 14);
    latencyValue.setBounds (x0 + juce::jmin (70, leftW), rowY (2), leftW - juce::jmin (70, leftW), 14);

    const auto [rightEnd, rightRest] = placeColumns (x1, rightW, { { &dropoutsCaption, &dropoutsValue, 70 }, { &spikesCaption, &spikesValue, 60 }, { &overrunsCaption, &overrunsValue, 70 } });
    resetGlitchButton.setBounds (rightEnd + juce::jmin (rightRest, 10) + 50, y0 - 2, 70, 35);
    // One 14 px line here against 72 px in the narrow layout, so long status texts depend on the
    // horizontal squeeze.
    statusLabel.setBounds (x1, rowY (2), rightW, 14);
}

void OptimizationPanel::paintOverlay (juce::Graphics& g)
{
    // The narrow layout reserves no strip for the heading, so drawing it there would run over the
    // labels.
    if (getWidth() < wideLayoutWidth)
        return;

    g.setColour (textInk());
    g.setFont (InterfaceFonts::font (optimisationFontHeight, juce::Font::bold));
    // Fills exactly the strip that layoutWide keeps free on the left; both use headingWidth and
    // must stay in step.
    drawFittedLine (g, headingText(), juce::Rectangle<int> (0, 0, juce::jmin (getWidth(), headingWidth), getHeight()).toFloat(), juce::Justification::centred);
}
