/*
 * Shows the live spectrum of five channels as filled curves over a frequency and level grid.
 * Samples enter through pushSample(), which feeds the analysis under analysisLock; a finished
 * frame that moves the curves sets frameToShow and wakes the timer. The timer takes the flag and
 * repaints, and goes back to sleep when it finds none. paint() lays down a cached background,
 * draws the curves of the channels switched on from the levels under the same lock, and ends with
 * the cached overlay. Settings arrive from the parameter tree after attachToParameters() and end
 * in the analysis, again under the lock.
 */
#include "FFTComponent.h"

#include "AnalyserChannelCaptions.h"
#include "FftSettingChoices.h"

#include "ui/locale/LocaleManager.h"
#include "ui/theme/PaletteColours.h"
#include "ui/widgets/AxisLabelThinning.h"
#include "ui/widgets/InterfaceFonts.h"
#include "ui/widgets/PaletteGradients.h"
#include "ui/widgets/PlaceOrHide.h"
#include "ui/widgets/RoundJoinStroke.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace
{
// Item ids run from 1 to 5, and id times the step is the floor in dB: -20, -40, -60, -80, -100.
constexpr int fftRangeIds = 5;
constexpr float fftRangeStepDb = -20.0f;
const juce::Colour fftZeroLineGrey (0xFF888888); // fixed: the 0 dB line does not follow the theme

// Indexed by channel number, like the caption table and the colours in fftChannelColour(); the
// three orders must change together.
const char* const fftChannelParameterIds[FFTComponent::numChannels] = { "stereoButton", "leftButton", "rightButton", "midButton", "sidesButton" };
const char* const fftSmoothingParameterIds[] = { "fft_averaging", "fft_attack", "fft_release" };

constexpr double fftGridFrequencies[] = { 20.0, 50.0, 100.0, 200.0, 500.0, 1000.0, 2000.0, 5000.0, 10000.0, 20000.0 };

// Ties go to the even number in the default rounding mode: 2.5 gives 2 and 3.5 gives 4. The layout
// numbers depend on this.
int fftRound (double v) noexcept { return (int) std::nearbyint (v); }

// 20, 100, 1k, 10k and 20k of the grid frequencies below are the major lines.
constexpr bool fftGridIsMajor[] = { true, false, true, false, false, true, false, false, true, true };

juce::String fftFrequencyLabel (double f)
{
    // Whole numbers only: 500 gives "500" and 2000 gives "2k".
    return f < 1000.0 ? juce::String ((int) f) : juce::String ((int) (f / 1000.0)) + "k";
}

juce::Colour fftColour (Palette::Id id) { return Palette::get (id); }

juce::Colour fftChannelColour (int channel)
{
    constexpr Palette::Id ids[FFTComponent::numChannels] = { Palette::spectrumStereo, Palette::spectrumLeft, Palette::spectrumRight, Palette::spectrumMid, Palette::spectrumSides };
    return fftColour (ids[(size_t) channel]);
}
} // namespace

//==============================================================================
FFTComponent::FFTComponent()
{
    // Start at N 2048; attack and release hold their working values from the start, so pairs
    // pushed before the settings are attached already give finite levels.
    analysis.setFftOrder (defaultOrder, juce::dsp::WindowingFunction<float>::hann);
    analysis.setAveraging (0.05f, 0.3f); // the starting weight, until a setting replaces it
    analysis.setAttackTime (0.01f);
    analysis.setReleaseTime (0.2f);

    for (int c = 0; c < numChannels; ++c)
    {
        // Column 0 is English. It serves until localeChanged() runs, and beyond that for as long
        // as no tree is attached.
        const juce::String text (juce::CharPointer_UTF8 (AnalyserChannelCaptions::table (c)[0]));
        auto button = std::make_unique<HorizontalButton> (text);
        addAndMakeVisible (*button);
        button->setStateTexts (text, text);
        button->setToggleable (true);
        button->setClickingTogglesState (true);
        button->setFontHeight (12.0f);
        button->addListener (this);
        channelButtons[(size_t) c] = std::move (button);
    }

    addAndMakeVisible (rangeBox);
    for (int id = 1; id <= fftRangeIds; ++id)
        rangeBox.addItem (juce::String ((int) (fftRangeStepDb * (float) id)) + " dB", id);
    // Sent asynchronously, so the message arrives after onChange has been set below, and
    // rangeBoxChanged() then sets the floor to -100 dB.
    rangeBox.setSelectedId (fftRangeIds, juce::sendNotificationAsync);
    rangeBox.setColour (juce::ComboBox::backgroundColourId, juce::Colours::transparentBlack);
    rangeBox.setColour (juce::ComboBox::textColourId, juce::Colours::transparentBlack);
    rangeBox.setColour (juce::ComboBox::arrowColourId, fftColour (Palette::textPrimary));
    rangeBox.setJustificationType (juce::Justification::centred);
    arrowLookAndFeel = std::make_unique<ArrowOnlyComboBoxLookAndFeel>();
    rangeBox.setLookAndFeel (arrowLookAndFeel.get());
    // The box may report a change after this component has gone; the safe pointer is null by then.
    rangeBox.onChange = [safe = juce::Component::SafePointer<FFTComponent> (this)]
    {
        if (safe != nullptr)
            safe->rangeBoxChanged();
    };

    title.setText (LocaleManager::getInstance().translate ("fft_spectrum_title"), juce::dontSendNotification);
    title.setJustificationType (juce::Justification::centred);
    title.setFont (InterfaceFonts::font (12.0f, juce::Font::bold));
    title.setColour (juce::Label::textColourId, fftColour (Palette::textPrimary));
    // Clicks on the title fall through to the component behind it.
    title.setInterceptsMouseClicks (false, false);
    addAndMakeVisible (title);

    // Triggers resized(), which uses the buttons and the title, so they must exist by now.
    setSize (defaultWidth, defaultHeight);
    LocaleManager::getInstance().addListener (this);
    updateTimer();
}

FFTComponent::~FFTComponent()
{
    // Stops the refresh before anything it uses is taken apart.
    stopTimer();
    LocaleManager::getInstance().removeListener (this);
    if (parameters != nullptr)
        for (const auto* id : fftSmoothingParameterIds)
            parameters->removeParameterListener (id, this);

    // The attachments go before the controls they serve.
    rangeAttachment.reset();
    for (auto& attachment : buttonAttachments)
        attachment.reset();
    rangeBox.onChange = nullptr;
    // The box must let go of the look before arrowLookAndFeel destroys it.
    rangeBox.setLookAndFeel (nullptr);
    for (auto& button : channelButtons)
        button->removeListener (this);
}

//==============================================================================
void FFTComponent::attachToParameters (juce::AudioProcessorValueTreeState& tree)
{
    // Parameters the tree does not have are skipped, and their controls then work unattached.
    for (int c = 0; c < numChannels; ++c)
        if (auto* p = tree.getParameter (fftChannelParameterIds[c]))
        {
            buttonAttachments[(size_t) c] = std::make_unique<juce::AudioProcessorValueTreeState::ButtonAttachment> (tree, fftChannelParameterIds[c], *channelButtons[(size_t) c]);
            channelButtons[(size_t) c]->setSelected (p->getValue() > 0.5f, juce::dontSendNotification);
        }
    if (tree.getParameter ("yAxisRange") != nullptr)
        rangeAttachment = std::make_unique<juce::AudioProcessorValueTreeState::ComboBoxAttachment> (tree, "yAxisRange", rangeBox);

    // Set before localeChanged(), which reads it to take the captions from the tree's language
    // instead of the English column.
    parameters = &tree;
    localeChanged();

    for (const auto* id : fftSmoothingParameterIds)
        if (auto* p = tree.getParameter (id))
        {
            // A listener hears only of later changes, so the present value is applied by hand.
            // getValue() is normalised from 0 to 1 and has to be converted back to a choice index.
            applyChoice (id, fftRound (p->convertFrom0to1 (p->getValue())));
            tree.addParameterListener (id, this);
        }
}

// Receives the plain choice index, not the normalised value. On the message thread it is applied
// at once; from another thread only the parameter's name is passed on and the value is read again
// on arrival.
void FFTComponent::parameterChanged (const juce::String& parameterID, float newValue)
{
    const auto index = fftRound (newValue);
    if (juce::MessageManager::getInstance()->isThisTheMessageThread())
    {
        applyChoice (parameterID, index);
        return;
    }
    // A state restored on another thread: applied on the message thread, never beside a frame,
    // with the setting's value when it lands, so a later change made meanwhile is not undone.
    juce::MessageManager::callAsync ([safe = juce::Component::SafePointer<FFTComponent> (this), parameterID]
                                     {
                                         if (safe == nullptr || safe->parameters == nullptr)
                                             return;
                                         if (auto* p = safe->parameters->getParameter (parameterID))
                                             safe->applyChoice (parameterID, (int) std::lround (p->convertFrom0to1 (p->getValue()))); });
}

void FFTComponent::applyChoice (const juce::String& parameterID, int index)
{
    // A choice outside its list leaves the setting as it is.
    constexpr float none = -1.0f;
    if (parameterID == "fft_averaging")
    {
        // The lookup hands back the fallback of -1 for an unknown index, and the test for a
        // positive time then drops it.
        if (const auto t = FftSettingChoices::averagingTime (index, none); t > 0.0f)
            setAveragingTime (t);
    }
    else if (parameterID == "fft_attack")
    {
        if (const auto t = FftSettingChoices::attackTime (index, none); t > 0.0f)
            setAttackTime (t);
    }
    else if (parameterID == "fft_release")
    {
        if (const auto t = FftSettingChoices::releaseTime (index, none); t > 0.0f)
            setReleaseTime (t);
    }
}

//==============================================================================
void FFTComponent::setActive (bool shouldBeActive)
{
    if (shouldBeActive != active)
    {
        {
            // Flag, analysis and pending frame change together under the lock, so no sample is
            // analysed between the steps and no frame from before the switch is left to show.
            const juce::ScopedLock sl (analysisLock);
            active = shouldBeActive;
            analysis.reset();
            frameToShow = false;
        }
        repaint();
    }
    refreshMs = fastRefreshMs;
    updateTimer();
}

void FFTComponent::updateTimer()
{
    // A sleeping timer is started only for a waiting frame, while a running one is kept until
    // timerCallback() finds nothing new. A view that is inactive or not showing asks for no timer
    // at all.
    ShowingWatcher::keepTimer (*this, active && showingWatcher.isShowing() && (frameToShow || isTimerRunning()), refreshMs);
}

void FFTComponent::pushSample (float leftSample, float rightSample)
{
    if (!active)
        return;
    const juce::ScopedLock sl (analysisLock);
    // True when this pair of samples has completed a frame; most of the work below is then skipped
    // if the levels have not moved.
    if (analysis.pushSample (leftSample, rightSample))
    {
        // Every frame analyses all five channels; the first one puts the curves on the plot.
        const auto first = !spectrumSeen[0];
        spectrumSeen.fill (true);
        // While a frame is still waiting to be shown, later ones neither wake the timer nor call
        // onFrameToShow again. The very first frame counts even if its levels did not move, since
        // it makes the curves appear.
        if (!frameToShow && (first || analysis.lastFrameMovedLevels()))
        {
            frameToShow = true;
            updateTimer(); // wakes a sleeping timer
            // Runs with analysisLock held. The lock is re-entrant, so the callback may call
            // hasFrameToShow() on the same thread, but anything slow in it holds up drawing and
            // the settings.
            if (onFrameToShow != nullptr)
                onFrameToShow();
        }
    }
}

void FFTComponent::setFftOrder (int order, int windowType)
{
    const juce::ScopedLock sl (analysisLock);
    // When the analysis reports no change, neither a redraw nor a new refresh rate is needed.
    if (!analysis.setFftOrder (order, windowType))
        return;
    frameToShow = true; // the curves now have another number of points
    const auto n = analysis.getFftSize();
    // Larger transforms get a slower refresh: 1024 and 2048 are fast, 4096 is medium and 8192 is
    // slow.
    refreshMs = n <= 2048 ? fastRefreshMs : (n == 4096 ? mediumRefreshMs : slowRefreshMs);
    updateTimer();
    if (onFrameToShow != nullptr)
        onFrameToShow();
}

void FFTComponent::setWindowType (int windowType)
{
    const juce::ScopedLock sl (analysisLock);
    analysis.setWindowType (windowType);
}

void FFTComponent::setAveragingTime (float seconds)
{
    const juce::ScopedLock sl (analysisLock);
    analysis.setAveragingTime (seconds);
}

void FFTComponent::setAttackTime (float seconds)
{
    const juce::ScopedLock sl (analysisLock);
    analysis.setAttackTime (seconds);
}

void FFTComponent::setReleaseTime (float seconds)
{
    const juce::ScopedLock sl (analysisLock);
    analysis.setReleaseTime (seconds);
}

void FFTComponent::setSampleRate (double rate)
{
    const juce::ScopedLock sl (analysisLock);
    analysis.setSampleRate (rate);
}

void FFTComponent::timerCallback()
{
    if (!refreshIfNewFrame())
        stopTimer(); // asleep until a frame moves the curves
}

bool FFTComponent::hasFrameToShow() const
{
    const juce::ScopedLock sl (analysisLock);
    return frameToShow;
}

bool FFTComponent::restsOnFloor() const
{
    const juce::ScopedLock sl (analysisLock);
    // Both conditions are needed: levels may already rest on the floor while the frame that took
    // them there has yet to be drawn.
    return !frameToShow && analysis.levelsRestOnFloor();
}

bool FFTComponent::refreshIfNewFrame()
{
    bool newFrame;
    {
        const juce::ScopedLock sl (analysisLock);
        // Reads and clears the flag in one step under the lock, so a frame that lands afterwards
        // sets it anew and is shown on the next tick. The repaint is asked for outside the lock.
        newFrame = std::exchange (frameToShow, false);
    }
    if (newFrame)
        repaint();
    return newFrame;
}

void FFTComponent::buttonClicked (juce::Button*)
{
    // paint() reads the toggle states itself, so a redraw is all that a click needs.
    repaint();
}

void FFTComponent::rangeBoxChanged()
{
    const auto id = rangeBox.getSelectedId();
    // Id 0 means nothing is selected and keeps the last floor; id 3 gives -60 dB. A new floor also
    // changes the cache key, so the grid is drawn again on the next paint.
    if (id >= 1 && id <= fftRangeIds)
        dbFloor = fftRangeStepDb * (float) id;
    repaint();
}

//==============================================================================
void FFTComponent::localeChanged()
{
    if (!juce::MessageManager::getInstance()->isThisTheMessageThread())
    {
        juce::MessageManager::callAsync ([safe = juce::Component::SafePointer<FFTComponent> (this)]
                                         {
                                             if (safe != nullptr)
                                                 safe->localeChanged(); });
        return;
    }

    for (int c = 0; c < numChannels; ++c)
    {
        const auto text = parameters != nullptr ? AnalyserChannelCaptions::caption (c, *parameters)
                                                : juce::String (juce::CharPointer_UTF8 (AnalyserChannelCaptions::table (c)[0]));
        channelButtons[(size_t) c]->setStateTexts (text, text);
    }
    title.setText (LocaleManager::getInstance().translate ("fft_spectrum_title"), juce::dontSendNotification);
    resized(); // a title in another language may fit where the last one did not
    repaint();
}

// Derives the sizes from one scale, which is 1 at 340 x 250 and limited to 0.8 to 1.5. At 340 x
// 250 the row is 22 high and the plot starts at y 6 + 10 + 22 = 38. At 680 x 500 the scale would
// be 2 and is cut to 1.5: the row would be 33 and is cut to 28, and the plot starts at 9 + 14 + 28
// = 51.
FftLayoutMetrics FFTComponent::computeLayoutMetrics (int w, int h)
{
    FftLayoutMetrics m;
    m.scale = (w <= 0 || h <= 0) ? 1.0f : juce::jlimit (0.8f, 1.5f, juce::jmin ((float) h / 250.0f, (float) w / 340.0f));
    m.rowHeight = juce::jlimit (20, 28, fftRound (22.0 * m.scale));
    // Taken from the limited row height and not from the scale, so button widths, gaps and fonts
    // stay in proportion to the row as drawn.
    m.rowScale = (float) m.rowHeight / 22.0f;
    m.buttonFontHeight = juce::jlimit (10.0f, 13.0f, 11.0f * m.rowScale);
    m.axisFontHeight = juce::jlimit (9.0f, 10.75f, 9.5f * m.rowScale);
    m.rowTop = juce::jlimit (6, 10, fftRound (6.0 * m.scale));
    m.buttonGap = juce::jlimit (5, 8, fftRound (6.0 * m.rowScale));
    m.sideMargin = juce::jlimit (8, 12, fftRound (8.0 * m.scale));
    m.rowGap = juce::jlimit (9, 14, fftRound (10.0 * m.scale));
    m.plotLeftMargin = 50;
    // sideMargin is at most 12, so this comes to 50.
    m.plotRightMargin = juce::jmax (50, m.sideMargin, 10);
    m.plotBottomMargin = 30;
    m.plotTop = m.rowTop + m.rowGap + m.rowHeight;
    m.wideButtonWidth = fftRound (44.0 * m.rowScale);
    m.narrowButtonWidth = fftRound (22.0 * m.rowScale);
    m.cornerRadius = juce::jlimit (4.0f, 7.0f, 4.0f * m.scale);
    return m;
}

juce::Rectangle<int> FftLayoutMetrics::settingsButton (int w) const noexcept
{
    // Slightly larger than the row and centred on it: a row of 22 at y 6 gives a button of 28 at y
    // 3, and at width 340 its x is 304.
    const auto size = juce::jlimit (24, 30, fftRound ((double) rowHeight / 22.0 * 28.0));
    return { w - size - sideMargin, rowTop + (rowHeight - size) / 2, size, size };
}

FFTComponent::HeaderLayout FFTComponent::computeHeaderLayout (int w, int h)
{
    const auto m = computeLayoutMetrics (w, h);
    AnalyserHeaderRow::Row row;
    // Centred on the plot's left edge. With a row of 22 it spans x 39 to 61, STEREO then runs from
    // 67 to 111, L from 117 to 139 and R from 145 to 167.
    row.rangeBox = { m.plotLeftMargin - m.rowHeight / 2, m.rowTop, m.rowHeight, m.rowHeight };
    const auto at = [&m] (int x, int width)
    { return juce::Rectangle<int> (x, m.rowTop, width, m.rowHeight); };
    row.channels[stereo] = at (row.rangeBox.getRight() + m.buttonGap, m.wideButtonWidth);
    row.channels[left] = at (row.channels[stereo].getRight() + m.buttonGap, m.narrowButtonWidth);
    row.channels[right] = at (row.channels[left].getRight() + m.buttonGap, m.narrowButtonWidth);
    // SIDES is placed from the right first because MID is measured from it. At width 340 they
    // start at 246 and 196.
    row.channels[sides] = at (w - m.plotRightMargin - m.wideButtonWidth, m.wideButtonWidth);
    row.channels[mid] = at (row.channels[sides].getX() - m.wideButtonWidth - m.buttonGap, m.wideButtonWidth);

    HeaderLayout layout;
    layout.row = AnalyserHeaderRow::dropWhatDoesNotFit (row, m.settingsButton (w).getX(), h);
    const auto& kept = layout.row.channels;
    // The title sits between R and MID, so without either of them its area stays empty and
    // resized() hides it. At width 340 only 196 - 12 - 179 = 5 pixels are left between them; at
    // width 680 and the same height there are 345.
    if (!kept[right].isEmpty() && !kept[mid].isEmpty())
    {
        const auto titleX = kept[right].getRight() + 12;
        layout.titleArea = { titleX, m.rowTop, juce::jmax (0, kept[mid].getX() - 12 - titleX), m.rowHeight };
    }
    return layout;
}

void FFTComponent::resized()
{
    const auto w = getWidth();
    const auto m = computeLayoutMetrics (w, getHeight());
    const auto layout = computeHeaderLayout (w, getHeight());

    placeOrHide (rangeBox, layout.row.rangeBox);
    for (size_t c = 0; c < channelButtons.size(); ++c)
    {
        auto& button = *channelButtons[c];
        placeOrHide (button, layout.row.channels[c]);
        button.setFontHeight (m.buttonFontHeight);
    }

    const auto font = InterfaceFonts::font (m.buttonFontHeight, juce::Font::bold);
    const auto textWidth = (int) juce::GlyphArrangement::getStringWidth (font, title.getText());
    // The text needs 12 pixels to spare, or the title is hidden whole instead of being cut short.
    // The width is measured with the font of this layout, which the label may not have yet.
    if (layout.titleArea.getWidth() < textWidth + 12)
    {
        title.setVisible (false);
        title.setBounds ({});
    }
    else
    {
        title.setVisible (true);
        if (title.getFont() != font)
            title.setFont (font);
        title.setBounds (layout.titleArea);
        title.toFront (false);
    }
}

//==============================================================================
void FFTComponent::rebuildCachedImages (float pixelScale)
{
    const auto w = getWidth();
    const auto h = getHeight();
    if (w <= 0 || h <= 0)
        return;
    const auto s = pixelScale > 0.0f ? pixelScale : 1.0f;

    CacheKey key;
    // The images are in physical pixels: 340 x 250 at a scale of 1.5 gives 510 x 375, which keeps
    // lines and text sharp.
    key.width = juce::jmax (1, fftRound ((double) w * s));
    key.height = juce::jmax (1, fftRound ((double) h * s));
    key.floor = dbFloor;
    key.colours = { fftColour (Palette::shadeFill).getARGB(), fftColour (Palette::spectrumStereo).getARGB(), fftColour (Palette::spectrumSides).getARGB(), fftColour (Palette::gridGrey).getARGB(), fftColour (Palette::analyserAxisLabel).getARGB() };
    // Every stop of the border's gradient counts: a theme may change any of them alone.
    const auto border = makeMeterGradient (0.0f, 0.0f, 1.0f, 1.0f);
    for (int i = 0; i < juce::jmin (border.getNumColours(), 4); ++i)
        key.colours[(size_t) (5 + i)] = border.getColour (i).getARGB();
    if (backgroundImage.isValid() && overlayImage.isValid() && key == cacheKey)
        return;
    cacheKey = key;
    // paint() hands this count to the backdrop, so it must rise whenever the background is drawn
    // again.
    ++cacheRenders;
    backgroundImage = juce::Image (juce::Image::ARGB, key.width, key.height, true);
    overlayImage = juce::Image (juce::Image::ARGB, key.width, key.height, true);
    // The parts belong to the old overlay. Clearing them here also leaves nothing to draw if the
    // plot turns out to have no area and the method returns early.
    overlayParts.clear();

    const auto m = computeLayoutMetrics (w, h);
    const auto plotInt = m.plotArea (w, h);
    if (plotInt.getWidth() <= 0 || plotInt.getHeight() <= 0)
        return;
    const auto plot = plotInt.toFloat();
    const auto L = plot.getX(), T = plot.getY(), PW = plot.getWidth(), PH = plot.getHeight();
    // Three decades, 20 Hz to 20 kHz, spread evenly over the plot: 200 Hz lies a third of the way
    // along, so on a plot 240 wide that starts at x 50 it falls at 130.
    const auto xOf = [&] (double f)
    { return L + (float) (std::log10 (f / 20.0) / 3.0) * PW; };
    // 0 dB is at the top and the floor at the bottom. Both values are negative, so the quotient is
    // positive: -20 on a floor of -100 lies a fifth of the way down.
    const auto yOf = [&] (float v)
    { return T + PH * v / dbFloor; };

    const auto shade = fftColour (Palette::shadeFill);
    const auto stereoColour = fftColour (Palette::spectrumStereo);
    const auto grid = fftColour (Palette::gridGrey);
    {
        juce::Graphics g (backgroundImage);
        // From here on the drawing is in component units, and the transform brings it to the
        // image's pixels.
        g.addTransform (juce::AffineTransform::scale (s));
        g.fillAll (shade.withAlpha (0.08f));

        juce::Path card;
        card.addRoundedRectangle (plot, m.cornerRadius);
        juce::ColourGradient body (shade.withAlpha (0.34f), L + PW / 2, T, shade.withAlpha (0.08f), L + PW / 2, T + PH, false);
        body.addColour (0.42, stereoColour.withAlpha (0.08f));
        body.addColour (1.0, shade.withAlpha (0.18f));
        g.setGradientFill (body);
        g.fillPath (card);
        g.setGradientFill (juce::ColourGradient (fftColour (Palette::spectrumSides).withAlpha (0.07f), L + PW / 2, T, stereoColour.withAlpha (0.0f), L + PW / 2, T + 0.36f * PH, false));
        g.fillPath (card);

        {
            juce::Graphics::ScopedSaveState clip (g);
            // Keeps the grid lines inside the rounded corners of the card.
            g.reduceClipRegion (card);
            for (size_t i = 0; i < std::size (fftGridFrequencies); ++i)
            {
                g.setColour (grid.withAlpha (fftGridIsMajor[i] ? 0.32f : 0.16f));
                g.fillRect ((float) fftRound (xOf (fftGridFrequencies[i])), T, 1.0f, PH);
            }
            if (dbFloor <= 0.0f)
                for (int step = 0; - 20.0f * (float) step >= dbFloor; ++step)
                {
                    const auto v = -20.0f * (float) step;
                    g.setColour (step == 0 ? fftZeroLineGrey.withAlpha ((juce::uint8) 97) : grid.withAlpha ((juce::uint8) 61));
                    g.fillRect (L, (float) fftRound (yOf (v)), PW, 1.0f);
                }
        }

        // Narrow views keep the ends and decades of the axes and drop the labels between them
        // that would run into their neighbours.
        using namespace AxisLabelThinning;
        std::vector<Label> labels;
        const auto frequencyCount = std::size (fftGridFrequencies);
        for (size_t i = 0; i < frequencyCount; ++i)
        {
            const auto f = fftGridFrequencies[i];
            // Centres a box 34 wide on its grid line, then moves it inward where it would leave
            // the view.
            const auto x = juce::jlimit (0, juce::jmax (0, w - 34), fftRound (xOf (f)) - 17);
            labels.push_back ({ fftFrequencyLabel (f), juce::Rectangle<int> (x, h - m.plotBottomMargin + 5, 34, 16).toFloat(), juce::Justification::centred,
                                frequencyPriority ((float) f, i == 0, i + 1 == frequencyCount) });
        }
        if (dbFloor <= 0.0f)
        {
            const auto levelCount = (int) std::floor (-dbFloor / 20.0f) + 1;
            for (int step = 0; step < levelCount; ++step)
            {
                const auto v = -20.0f * (float) step;
                // Centres a box 16 high on its line but keeps it within the plot, so the 0 dB
                // label hangs below the top edge and the floor's label stands above the bottom
                // one. The inner jmax keeps the upper limit from falling below the lower one on a
                // plot less than 16 high.
                const auto y = juce::jlimit (fftRound (T), juce::jmax (fftRound (T), fftRound (T + PH) - 16), fftRound (yOf (v)) - 8);
                labels.push_back ({ juce::String ((int) v), juce::Rectangle<int> (juce::jmax (0, m.plotLeftMargin - 44), y, 38, 16).toFloat(),
                                    juce::Justification::centredRight, levelPriority (v, step == 0, step + 1 == levelCount) });
            }
        }
        const auto labelFont = InterfaceFonts::font (m.axisFontHeight, juce::Font::bold);
        // Must come before the texts are recorded and drawn, since it takes the crowded labels out
        // of the list; it needs the drawing font to judge their widths.
        thin (labels, labelFont);
        axisLabelTexts.clear();
        for (const auto& label : labels)
            axisLabelTexts.add (label.text);

        g.setColour (fftColour (Palette::analyserAxisLabel).withAlpha (0.6f));
        g.setFont (labelFont);
        draw (g, labels);
    }
    {
        juce::Graphics g (overlayImage);
        g.addTransform (juce::AffineTransform::scale (s));
        const auto edge = juce::jmax (0.1f * PW, 0.0f);
        // The shade fades out at 8 percent of the width, inside the strip of 10 percent being
        // filled, so the strip's own edge does not show.
        g.setGradientFill (juce::ColourGradient (shade.withAlpha ((juce::uint8) 76), L, T + PH / 2, shade.withAlpha (0.0f), L + 0.08f * PW, T + PH / 2, false));
        g.fillRect (L, T, edge, PH);
        g.setGradientFill (juce::ColourGradient (shade.withAlpha (0.0f), L + PW - 0.1f * PW, T + PH / 2, shade.withAlpha ((juce::uint8) 61), L + PW, T + PH / 2, false));
        g.fillRect (L + PW - 0.1f * PW, T, edge, PH);
        g.setGradientFill (makeMeterGradient (plot));
        g.drawRoundedRectangle (L + 0.5f, T + 0.5f, juce::jmax (PW - 1.0f, 0.0f), juce::jmax (PH - 1.0f, 0.0f), m.cornerRadius, 1.4f);
    }
    // Reads the overlay's pixels, so it has to follow the block above, where the Graphics drawing
    // on them ends.
    findOverlayParts();
}

void FFTComponent::paint (juce::Graphics& g)
{
    std::array<bool, numChannels> on{};
    for (int c = 0; c < numChannels; ++c)
        on[(size_t) c] = channelButtons[(size_t) c]->getToggleState();

    const auto w = getWidth();
    const auto h = getHeight();
    const auto m = computeLayoutMetrics (w, h);
    const auto plot = m.plotArea (w, h).toFloat();
    const auto plotShown = plot.getWidth() >= 1.0f && plot.getHeight() >= 1.0f;

    // The scale comes from the target being painted, so moving to a display of another density
    // changes the key and renders the images again.
    if (plotShown)
        rebuildCachedImages (g.getInternalContext().getPhysicalPixelScaleFactor());
    // An opaque view paints all of itself, with or without a plot.
    backdrop.paint (g, (std::uint64_t) cacheRenders, [this, plotShown] (juce::Graphics& still)
                    {
                        if (plotShown)
                            still.drawImage (backgroundImage, getLocalBounds().toFloat()); });
    if (!plotShown)
        return;

    {
        juce::Graphics::ScopedSaveState state (g);
        juce::Path card;
        card.addRoundedRectangle (plot, m.cornerRadius);
        // Cuts the curves to the card's rounded corners; the saved state lifts the clip again
        // before the overlay is drawn.
        g.reduceClipRegion (card);
        const auto fill = currentFillFactor();
        // Held for all the curves, so the levels cannot change under drawChannel() and the
        // channels on show come from the same analysis state.
        const juce::ScopedLock sl (analysisLock);
        for (int c = 0; c < numChannels; ++c)
            if (on[(size_t) c] && hasSpectrum (c))
                drawChannel (g, c, plot, fill);
    }
    // The parts lie in image pixels. Each is moved to its place first and then scaled down to
    // component units: with an image 510 wide for a view of 340, a part at pixel 48 lands at x 32.
    const auto scaleX = (float) getWidth() / (float) juce::jmax (1, overlayImage.getWidth());
    const auto scaleY = (float) getHeight() / (float) juce::jmax (1, overlayImage.getHeight());
    for (const auto& part : overlayParts)
        g.drawImageTransformed (part.pixels, juce::AffineTransform::translation ((float) part.area.getX(), (float) part.area.getY()).scaled (scaleX, scaleY));
}

// The overlay has ink mainly along its border and at the side shades, so only the pieces with
// visible pixels are kept and paint() can pass over the clear middle.
void FFTComponent::findOverlayParts()
{
    // Cells of 16 x 16 pixels holding anything visible, joined into runs along each band of cells,
    // and runs of equal extent in consecutive bands joined into one part.
    overlayParts.clear();
    constexpr int cell = 16;
    const auto width = overlayImage.getWidth(), height = overlayImage.getHeight();
    const juce::Image::BitmapData pixels (overlayImage, juce::Image::BitmapData::readOnly);
    const auto cellHasInk = [&] (int cx, int cy)
    {
        for (int y = cy; y < juce::jmin (height, cy + cell); ++y)
            for (int x = cx; x < juce::jmin (width, cx + cell); ++x)
                if (pixels.getPixelColour (x, y).getAlpha() != 0)
                    return true;
        return false;
    };

    std::vector<juce::Rectangle<int>> parts;
    for (int cy = 0; cy < height; cy += cell)
    {
        // The last band may be lower than a cell: at a height of 375 the bands cover 368 pixels
        // and 7 remain.
        const auto bandHeight = juce::jmin (cell, height - cy);
        for (int cx = 0; cx < width;)
        {
            if (!cellHasInk (cx, cy))
            {
                cx += cell;
                continue;
            }
            auto end = cx + cell;
            while (end < width && cellHasInk (end, cy))
                end += cell;
            // The run is trimmed to the image, since the last cell may reach past its right edge.
            const juce::Rectangle<int> run (cx, cy, juce::jmin (end, width) - cx, bandHeight);
            auto joined = false;
            for (auto& part : parts)
                if (part.getBottom() == cy && part.getX() == run.getX() && part.getWidth() == run.getWidth())
                {
                    part.setHeight (part.getHeight() + bandHeight);
                    joined = true;
                    break;
                }
            if (!joined)
                parts.push_back (run);
            cx = end;
        }
    }
    for (const auto& area : parts)
        overlayParts.push_back ({ area, overlayImage.getClippedImage (area) });
}

float FFTComponent::currentFillFactor() const noexcept
{
    int channelsOn = 0;
    for (const auto& button : channelButtons)
        channelsOn += button->getToggleState() ? 1 : 0;
    return fillFactorFor (channelsOn);
}

// Thins the levels to about one point per unit of plot width and keeps the highest level of each
// group, so a narrow peak is not lost. No levels, or only one, gives no points.
void FFTComponent::buildCurvePoints (const float* levels, int n, juce::Rectangle<float> plot, float floorDb, std::vector<juce::Point<float>>& points)
{
    points.clear();
    if (levels == nullptr || n <= 1)
        return;

    const auto L = plot.getX(), T = plot.getY(), PW = plot.getWidth(), PH = plot.getHeight();
    auto count = fftRound (PW) + 1;
    // A plot 240 wide asks for 241 points, but never more than there are levels. As n is at least
    // 2 here, so is the count, and the division by count - 1 below is defined.
    count = count < 2 ? 2 : juce::jmin (count, n);

    for (int i = 0; i < count; ++i)
    {
        // Neighbouring groups share a limit, so no level is left out or used twice: 1000 levels in
        // 241 groups start with 0 to 3 and then 4 to 7. The 64-bit product cannot overflow.
        const auto a = (int) ((juce::int64) i * n / count);
        auto e = (int) ((juce::int64) (i + 1) * n / count);
        e = juce::jmin (n, juce::jmax (e, a + 1));
        auto peak = levels[a];
        for (int k = a + 1; k < e; ++k)
            peak = juce::jmax (peak, levels[k]);

        // x is linear in the index, so the levels must already be spaced like the logarithmic
        // frequency grid for curve and grid to agree.
        const auto x = L + (float) i / (float) (count - 1) * PW;
        // A level above 0 dB is held at the top edge and one below the floor at the bottom; -30 on
        // a floor of -60 lies halfway down.
        points.push_back ({ x, juce::jlimit (T, T + PH, T + PH * peak / floorDb) });
    }
}

// Builds both shapes from the same points: an open line, and a fill closed along the plot's bottom
// edge. With too few levels both paths are left empty, whatever they held before.
void FFTComponent::buildCurvePaths (const float* levels, int n, juce::Rectangle<float> plot, float floorDb, juce::Path& line, juce::Path& fill)
{
    std::vector<juce::Point<float>> points;
    buildCurvePoints (levels, n, plot, floorDb, points);
    line.clear();
    fill.clear();
    if (points.empty())
        return;

    const auto bottom = plot.getBottom();
    line.startNewSubPath (points.front());
    fill.startNewSubPath (points.front().x, bottom);
    for (size_t i = 0; i < points.size(); ++i)
    {
        if (i > 0)
            line.lineTo (points[i]);
        fill.lineTo (points[i]);
    }
    fill.lineTo (plot.getRight(), bottom);
    fill.closeSubPath();
}

// The caller must hold analysisLock, as the levels are read in place. The point list and both
// paths are members reused from call to call, so two channels cannot be drawn at the same time.
void FFTComponent::drawChannel (juce::Graphics& g, int channel, juce::Rectangle<float> plot, float fillFactor)
{
    const auto& levels = analysis.getLevels (channel);
    const auto n = juce::jmin ((int) levels.size(), analysis.getDisplayBins());
    // Ensures that curvePoints has at least two entries, which front() below relies on.
    if (n <= 1)
        return;

    buildCurvePoints (levels.data(), n, plot, dbFloor, curvePoints);
    const auto L = plot.getX(), T = plot.getY(), PW = plot.getWidth(), PH = plot.getHeight();

    fillPath.clear();
    fillPath.startNewSubPath (curvePoints.front().x, T + PH);
    for (const auto& point : curvePoints)
        fillPath.lineTo (point);
    fillPath.lineTo (L + PW, T + PH);
    fillPath.closeSubPath();

    const auto colour = fftChannelColour (channel);
    // fillFactor, worked out from the number of channels switched on, scales the upper stops only;
    // the faint bottom stop is fixed. The line strokes below ignore it, so the curves keep their
    // strength.
    juce::ColourGradient fill (colour.withAlpha (0.34f * fillFactor), L + PW / 2, T, colour.withAlpha ((juce::uint8) 5), L + PW / 2, T + PH, false);
    fill.addColour (0.38, colour.withAlpha (0.2f * fillFactor));
    fill.addColour (0.78, colour.withAlpha (0.07f * fillFactor));
    g.setGradientFill (fill);
    g.fillPath (fillPath);

    // Shadow, glow and core: round joints and caps, outlined by our own stroker (see
    // RoundJoinStroke for why) and filled like the framework fills its strokes.
    const auto stroke = [&] (float width, const juce::AffineTransform& transform)
    {
        // The outline is rebuilt for each width, while the transform only shifts the finished
        // shape; the shadow is thus the curve itself, wider and 0.9 lower.
        RoundJoinStroke::build (curvePoints.data(), (int) curvePoints.size(), width, strokeOutline);
        g.fillPath (strokeOutline, transform);
    };
    g.setColour (fftColour (Palette::shadeFill).withAlpha ((juce::uint8) 107));
    stroke (2.4f, juce::AffineTransform::translation (0.0f, 0.9f));
    // The stereo curve is drawn wider and more opaque than the other four, so it stands out where
    // they cross.
    const auto isStereo = channel == stereo;
    g.setColour (colour.withAlpha (isStereo ? 0.18f : 0.14f));
    stroke (isStereo ? 2.1f : 1.7f, {});
    g.setColour (colour.withAlpha (isStereo ? 0.88f : 0.74f));
    stroke (isStereo ? 0.85f : 0.72f, {});
}
