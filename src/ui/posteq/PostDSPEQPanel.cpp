/*
 * Builds the user interface of a correction EQ stage and keeps it in step with the parameter tree,
 * the stage and the current language. The constructor creates the controls, puts them in rows and
 * slots, and attaches them to parameters. After that, user actions, stage callbacks and language
 * changes all lead to the same few refresh methods, which re-read the stage and parameters. Work
 * that may come late or from another thread goes through a safe pointer to the panel, so it ends
 * quietly once the panel is gone. Positions come from one layout computation, shifted by a shared
 * scroll offset.
 */
#include "PostDSPEQPanel.h"

#include "CsvCurveValidation.h"
#include "CurveMagnitudeResponse.h"
#include "PostDSPEQGraphHost.h"

#include "dsp/posteq/PostDSPEQProcessor.h"
#include "processor/OVELLimiterAudioProcessor.h"
#include "ui/editor/CustomErrorDialog.h"
#include "ui/editor/CustomNotificationDialog.h"
#include "ui/locale/LocaleManager.h"
#include "ui/locale/TargetRegistry.h"
#include "ui/locale/UITargetIds.h"
#include "ui/theme/PaletteColours.h"
#include "ui/widgets/FittedText.h"
#include "ui/widgets/HorizontalButton.h"
#include "ui/widgets/InterfaceFonts.h"
#include "ui/widgets/KitColours.h"
#include "ui/widgets/RotaryKnobContainer.h"
#include "ui/widgets/ToggleIconButtonComponent.h"

namespace
{
using EqPanelSafe = juce::Component::SafePointer<PostDSPEQPanel>;

// Looks the text up at the moment of the call, so a string already handed to a control keeps its
// old language until localeChanged() fetches it again.
juce::String eqPanelText (const char* key) { return LocaleManager::getInstance().translate (key); }

// The sizes are plain numbers that need no translation, so one static list serves every call.
const juce::StringArray& firSizeItems()
{
    static const juce::StringArray items{ "4096", "8192", "16384", "32768", "65536" };
    return items;
}

// Built anew on each call because the first entry is translated; the order must stay the same in
// every language, as localeChanged() restores the selection by index.
juce::StringArray sosRateItems() { return { eqPanelText ("postdspeqpanel_sos_rate_off"), "176/192", "352/384" }; }

constexpr int eqPanelRowMargin = 5;
constexpr int eqPanelRowSpacing = 14;
constexpr int actionCellWidth = 100, actionCellHeight = 34;
constexpr int slotCellWidth = 100, slotCellHeight = 52;
constexpr int spacerCellWidth = 6, spacerCellHeight = 1;

/** Shows the text of the button's current toggle state (the kit's pill changes its text only
    when told to). */
void showStateText (HorizontalButton& button) { button.setSelected (button.getToggleState(), juce::dontSendNotification); }
} // namespace

// One flag shared by all panels. A plain bool is enough because localeChanged() moves to the
// message thread before it reads or writes it.
bool PostDSPEQPanel::localeRefreshInProgress = false;

//==============================================================================
PostDSPEQPanel::LabeledControlSlot::LabeledControlSlot()
{
    // The font set here is only a starting value; resized() chooses the size again from the slot's
    // width and the caption's text.
    caption.setJustification (juce::Justification::centred);
    caption.setLabelFont (InterfaceFonts::font (12.0f, juce::Font::bold));
    caption.setText ({});
    addAndMakeVisible (caption);
}

// The slot places a control but does not own it. A replaced control is hidden and stays a child,
// so it can be shown again later. Passing the control already in place only updates the caption,
// without hiding it in between. A null control leaves the slot with just its caption.
void PostDSPEQPanel::LabeledControlSlot::setControl (juce::Component* newControl, const juce::String& captionText)
{
    if (control != nullptr && control != newControl)
        control->setVisible (false);
    control = newControl;
    if (control != nullptr)
        addAndMakeVisible (control);
    // Keeps the caption as given, without the line break that fitting may add, so each later fit
    // starts from the whole text. The explicit layout call is needed because a new control or
    // caption does not change the slot's own bounds.
    captionSource = captionText;
    resized();
}

PostDSPEQPanel::LabeledControlSlot::CaptionFit PostDSPEQPanel::LabeledControlSlot::fitCaption (const juce::String& text, float width)
{
    // One line at the largest size that fits (narrowed at most to the kit's limit); longer
    // captions, as some languages have, go on two lines split at the space nearest the middle.
    const auto fits = [width] (const juce::String& line, float height)
    { return !fitOneLine (InterfaceFonts::font (height, juce::Font::bold), line, width).truncated; };
    // Sizes are tried from large to small and the first that fits on one line wins, so a short
    // caption never gets smaller than it has to.
    for (const auto height : { 12.0f, 11.0f, 10.0f })
        if (fits (text, height))
            return { height, text };

    // Finds the space nearest the middle. For "a bb ccc" the length is 8 and the middle 4: the
    // space at 1 is 3 away, the space at 4 is 0 away, so the lines become "a bb" and "ccc". Of two
    // spaces equally near, the earlier stays, because the comparison is strict.
    int split = -1;
    for (int i = 0; i < text.length(); ++i)
        if (text[i] == ' ' && (split < 0 || std::abs (i - text.length() / 2) < std::abs (split - text.length() / 2)))
            split = i;
    // A single word cannot be split, so it is returned whole at the smallest one-line size even
    // though it did not fit.
    if (split < 0)
        return { 10.0f, text };
    const auto first = text.substring (0, split), second = text.substring (split + 1);
    // Both lines must fit at the same size, since the caption is drawn in one font.
    for (const auto height : { 10.0f, 9.0f })
        if (fits (first, height) && fits (second, height))
            return { height, first + "\n" + second };
    // Last resort when even the smallest size is too wide: the split is kept and the caller gets
    // lines that may still exceed the width.
    return { 9.0f, first + "\n" + second };
}

// The caption takes the top and the control what remains, up to its own maximum height. In a slot
// no taller than the caption the control gets a height of zero.
void PostDSPEQPanel::LabeledControlSlot::resized()
{
    const auto h = juce::jmin (getHeight(), captionHeight);
    caption.setBounds (0, 0, getWidth(), h);
    // The fit is measured against the width inside the insets on both sides, and it has to be
    // repeated on each layout because the slot's width decides both font size and line break.
    const auto fit = fitCaption (captionSource, (float) (getWidth() - 2 * captionTextInset));
    caption.setLabelFont (InterfaceFonts::font (fit.fontHeight, juce::Font::bold));
    caption.setText (fit.text);
    if (control != nullptr)
        control->setBounds (0, h, getWidth(), juce::jmin (getHeight() - h, controlHeight));
}

//==============================================================================
PostDSPEQPanel::StatusFit PostDSPEQPanel::fitStatus (const juce::String& text, float width, float height)
{
    // Sizes are tried from the normal one downwards. At each size a text with its own line breaks
    // must fit as it stands, while a single line may also be wrapped, first at the real width and
    // then at a wider one that the drawing squeezes back. The first size that works is returned;
    // after the last, the text is forced into the lines available.
    const auto fontAt = [] (float h)
    { return InterfaceFonts::font (h); };
    const auto widthOf = [] (const juce::Font& font, const juce::String& line)
    { return juce::GlyphArrangement::getStringWidth (font, line); };
    // Counts the lines a height can take when the block may stick out by the overhang at top and
    // bottom. With a height of 30, an overhang of 1 and a font height of 12, 32 / 12 gives 2
    // lines. The result is at least 1, so a very low label still shows something.
    const auto linesThatFit = [height] (float fontHeight)
    { return juce::jmax (1, (int) std::floor ((height + 2.0f * statusLineOverhang) / fontHeight)); };

    // Line breaks already in the text are kept and such a text is never wrapped again. An empty
    // text gives no lines, which counts as fitting, so it returns at the first size with nothing
    // to draw.
    const auto ownLines = juce::StringArray::fromLines (text);
    const auto fitsOwnLines = [&] (const juce::Font& font)
    {
        // A line passes if narrowing it no further than the minimum scale makes it fit, which is
        // the same limit the painting uses.
        for (const auto& line : ownLines)
            if (fitOneLine (font, line, width, statusMinimumScale).truncated)
                return false;
        return true;
    };

    // Where a line may start: after a space, or between two characters of which one is
    // Japanese (not before closing or after opening punctuation).
    const auto isJapanese = [] (juce::juce_wchar c)
    { return (c >= 0x2E80 && c < 0xA000) || (c >= 0xF900 && c < 0xFB00) || (c >= 0xFF00 && c < 0xFFF0); };
    static const auto noLineStart = juce::String::fromUTF8 ("、。，．・ー）」』！？：；");
    static const auto noLineEnd = juce::String::fromUTF8 ("（「『");
    // Holds the indices at which a new line may begin, in rising order; wrap() depends on that
    // order.
    std::vector<int> starts;
    for (int i = 1; i < text.length(); ++i)
    {
        const auto before = text[i - 1], here = text[i];
        // At the edge between a space and a letter only the letter's side counts, so a line never
        // starts with a space. In "ab cd" index 2 is the space and is passed over, and index 3 is
        // recorded. Within a run of spaces neither branch records anything.
        if ((before == ' ') != (here == ' '))
        {
            if (before == ' ')
                starts.push_back (i);
        }
        else if (here != ' ' && (isJapanese (before) || isJapanese (here)) && !noLineStart.containsChar (here) && !noLineEnd.containsChar (before))
        {
            starts.push_back (i);
        }
    }
    // A text without a single break position, such as one long word, may be broken between any two
    // characters; otherwise it could never be wrapped.
    if (starts.empty())
        for (int i = 1; i < text.length(); ++i)
            starts.push_back (i);
    // The end of the text counts as a position too, so that the last line can be closed.
    starts.push_back (text.length());

    // Each line as long as fits the width given, or nothing when one piece alone is wider.
    const auto wrap = [&] (const juce::Font& font, float lineWidth)
    {
        // Greedy wrapping: each line reaches to the last position that still fits. If only "ab"
        // fits of "ab cd", with positions 3 and 5, the first line ends at 3 and is trimmed to
        // "ab", and the second runs from 3 to 5 as "cd".
        juce::StringArray lines;
        int from = 0;
        while (from < text.length())
        {
            int end = -1;
            for (const auto candidate : starts)
            {
                if (candidate <= from)
                    continue;
                // Later positions only make the piece longer, so the search can stop at the first
                // one that is too wide. Trimming keeps the space at the break from counting
                // towards the width.
                if (widthOf (font, text.substring (from, candidate).trim()) > lineWidth)
                    break;
                end = candidate;
            }
            // An empty array means failure here, and callers must test for it before they use the
            // lines.
            if (end < 0)
                return juce::StringArray();
            lines.add (text.substring (from, end).trim());
            from = end;
        }
        return lines;
    };

    // The list has to run from largest to smallest: the loop takes the first size that fits, and
    // the fallback takes the last entry as the smallest.
    std::vector<float> heights{ statusTextHeight };
    heights.insert (heights.end(), std::begin (statusSmallerTextHeights), std::end (statusSmallerTextHeights));
    for (const auto h : heights)
    {
        const auto font = fontAt (h);
        // Handles texts that must not be wrapped or need no wrapping. A single line that fits
        // always returns here, as at least one line is allowed; the step to the next size is
        // therefore reached only by texts with their own breaks.
        if (ownLines.size() != 1 || fitsOwnLines (font))
        {
            if (fitsOwnLines (font) && ownLines.size() <= linesThatFit (h))
                return { h, ownLines };
            continue;
        }

        // From here on the text is a single line too wide for this size, so it has to be wrapped.
        const auto most = linesThatFit (h);
        const auto within = [&] (float lineWidth)
        {
            const auto lines = wrap (font, lineWidth);
            return !lines.isEmpty() && lines.size() <= most;
        };
        // Wrapping at the real width comes first because its lines need no narrowing at all.
        if (within (width))
            return { h, wrap (font, width) };

        // Balanced: the narrowest line width (at most the floor's) at which the lines still
        // number no more than the height holds.
        const auto widest = width / statusMinimumScale;
        if (!within (widest))
            continue;
        // Bisection between a width known to fail and one known to work. Low has just been
        // rejected and high just accepted, and each step keeps it so, which is why high is the one
        // used at the end. From 200 to 250, six halvings leave a gap of 50 / 64, or about 0.8.
        auto low = width, high = widest;
        for (int step = 0; step < 6; ++step) // to about a pixel
        {
            // The middle replaces high if it works and low if it does not. Between 200 and 250 the
            // first test is at 225, and the next at 212.5 or 237.5.
            const auto middle = 0.5f * (low + high);
            (within (middle) ? high : low) = middle;
        }
        return { h, wrap (font, high) };
    }

    // Nothing fits: the smallest size, wrapped at the floor's width and cut to the height.
    const auto h = heights.back();
    // A text with its own breaks keeps them here as well. If wrapping fails because one piece is
    // wider than even the squeezed width, the text goes on as the single line it was.
    auto lines = ownLines.size() == 1 ? wrap (fontAt (h), width / statusMinimumScale) : ownLines;
    if (lines.isEmpty())
        lines = ownLines;
    const auto most = linesThatFit (h);
    if (lines.size() > most)
    {
        // Surplus lines are joined into the last permitted one instead of being dropped here. With
        // 4 lines and room for 2, the first stays and the other three become the second. With room
        // for 1 the loop adds nothing and everything is joined.
        juce::StringArray kept;
        for (int i = 0; i < most - 1; ++i)
            kept.add (lines[i]);
        juce::StringArray rest;
        for (int i = most - 1; i < lines.size(); ++i)
            rest.add (lines[i]);
        kept.add (rest.joinIntoString (" "));
        lines = kept;
    }
    return { h, lines };
}

void PostDSPEQPanel::StatusLabel::paint (juce::Graphics& g)
{
    // The lines use the label's whole height; its border keeps them off the card's sides.
    const auto sides = getBorderSize();
    const auto area = getLocalBounds().toFloat().withTrimmedLeft ((float) sides.getLeft()).withTrimmedRight ((float) sides.getRight());
    // Fitting measures many strings, so its result is kept until the text or the area changes;
    // repaints for other reasons reuse it.
    if (getText() != cachedText || area != cachedArea)
    {
        cachedText = getText();
        cachedArea = area;
        cachedFit = fitStatus (cachedText, area.getWidth(), area.getHeight());
    }

    g.setColour (findColour (juce::Label::textColourId));
    g.setFont (getFont().withHeight (cachedFit.fontHeight));
    // The block of lines is centred vertically. Two lines of height 12 around a centre of 20 start
    // at 8 and 20 and end at 32. A block taller than the area sticks out equally above and below,
    // which is what the overhang in fitStatus() counts on.
    const auto lineHeight = cachedFit.fontHeight;
    auto y = area.getCentreY() - lineHeight * (float) cachedFit.lines.size() * 0.5f;
    for (const auto& line : cachedFit.lines)
    {
        // The minimum scale must be the one fitStatus() worked with, or lines accepted there would
        // not fit when drawn.
        drawFittedLine (g, line, { area.getX(), y, area.getWidth(), lineHeight }, getJustificationType(), statusMinimumScale);
        y += lineHeight;
    }
}

//==============================================================================
PostDSPEQPanel::PostDSPEQPanel (juce::AudioProcessorValueTreeState& state, PostDSPEQProcessor& stage, OVELLimiterAudioProcessor& owner)
    : PostDSPEQPanel (state, stage, &owner)
{
}

// Does the building for both constructors. The owner may be null, in which case there is no graph
// host and the layout is computed without one. The order matters: controls get their items and
// ranges before the attachments are made, and the refresh calls come last because they use nearly
// all the members.
PostDSPEQPanel::PostDSPEQPanel (juce::AudioProcessorValueTreeState& state, PostDSPEQProcessor& stage, OVELLimiterAudioProcessor* owner)
    : RoundedPanelBase (cornerRadius)
    , eqState (state)
    , eqProcessor (stage)
    , processor (owner)
{
    // 1. Only the rounded outline is drawn; children inherit the panel's look.
    setBorderThickness (outlineThickness);
    repaint();
    setTransparentBody (true);
    repaint();
    LocaleManager::getInstance().addListener (this);
    // The look-and-feel is a member of this panel, so the destructor has to detach it before the
    // members go.
    setLookAndFeel (&panelLookAndFeel);

    // 2.-3. Header.
    statusCard.setBorderThickness (outlineThickness);
    addAndMakeVisible (statusCard);
    // resized() alone decides whether the bar shows, so the bar must not hide itself.
    scrollBar.setAutoHide (false);
    // Dragging the bar stores the new offset and lays everything out again. This cannot loop, as
    // resized() updates the bar without notification.
    scrollBarMoves.moved = [this] (double start)
    {
        scrollOffset = juce::roundToInt (start);
        resized();
    };
    scrollBar.addListener (&scrollBarMoves);
    addChildComponent (scrollBar);
    applyLabelFont (titleLabel, titleTextHeight, true);
    titleLabel.setJustificationType (juce::Justification::centredLeft);
    addAndMakeVisible (titleLabel);
    powerToggle = std::make_unique<ToggleIconButtonComponent>();
    addAndMakeVisible (*powerToggle);
    applyLabelFont (subtitleLabel, subtitleTextHeight, false);
    subtitleLabel.setJustificationType (juce::Justification::centredLeft);
    // Narrowed no further than the kit's floor: a longer translation in a narrow header takes
    // the subtitle's second line instead.
    subtitleLabel.setMinimumHorizontalScale (minimumCaptionScale);
    addAndMakeVisible (subtitleLabel);

    // 4.-6. Topology toggles and drop-downs.
    const auto makeToggle = [] (const char* name)
    {
        auto button = std::make_unique<HorizontalButton> (name);
        button->setFontHeight (controlTextHeight);
        button->setClickingTogglesState (true);
        return button;
    };
    filterTypeButton = makeToggle ("FIR");
    filterTypeButton->setStateTexts (eqPanelText ("postdspeqpanel_filter_fir"), eqPanelText ("postdspeqpanel_filter_sos"));
    filterTypeButton->onClick = [safe = selfPointer]
    {
        if (auto* panel = getAttachedPanel (safe))
        {
            panel->applyFilterTypeLayout (panel->filterTypeButton->getToggleState());
            // Needed although the layout method can do this itself: a click has already flipped
            // the button, so that method sees no change of topology and skips its own resized().
            panel->resized();
        }
    };
    phaseButton = makeToggle ("MP");
    phaseButton->setStateTexts (eqPanelText ("postdspeqpanel_fir_phase_mp"), eqPanelText ("postdspeqpanel_fir_phase_lin"));

    // The items have to be in both boxes before their attachments exist, because JUCE's combo box
    // attachment spreads the parameter's range over the number of items it finds.
    firSizeBox.setItems (firSizeItems());
    firSizeBox.setFontHeight (controlTextHeight);
    sosRateBox.setItems (sosRateItems());
    sosRateBox.setFontHeight (controlTextHeight);

    spacingButton = makeToggle ("LIN");
    spacingButton->setStateTexts (eqPanelText ("postdspeqpanel_sos_spacing_lin"), eqPanelText ("postdspeqpanel_sos_spacing_adapt"));

    // A click, or the attachment following the host, flips the state: the text follows it.
    for (auto* button : { phaseButton.get(), spacingButton.get() })
        button->onClick = [safe = selfPointer, button]
        {
            // The button belongs to the panel, so its raw pointer may be used only after the check
            // shows that the panel still exists.
            if (getAttachedPanel (safe) != nullptr)
                showStateText (*button);
        };

    // 7. Knobs.
    auto mix = std::make_unique<RotaryKnobContainer> (eqPanelText ("postdspeqpanel_wet_dry"));
    mix->setRange (0.0, 100.0, 1.0);
    mix->setNumDecimalPlaces (0);
    mix->setValueSuffix ("%");
    auto gain = std::make_unique<RotaryKnobContainer> (eqPanelText ("postdspeqpanel_gain"));
    gain->setRange (-12.0, 12.0, 0.1);
    gain->setNumDecimalPlaces (1);
    gain->setValueSuffix (" dB");
    gain->enableBipolar();
    gain->updateValueLabel();
    gain->repaint();
    // Plain pointers are taken now because ownership moves to the knob row below. They stay valid
    // only as long as that row keeps the knobs.
    mixKnob = mix.get();
    gainKnob = gain.get();

    // 8. Actions.
    const auto makeAction = [] (const char* name)
    {
        auto button = std::make_unique<HorizontalButton> (name);
        button->setFontHeight (controlTextHeight);
        button->setClickingTogglesState (false);
        return button;
    };
    importButton = makeAction ("IMPORT CSV");
    importButton->onClick = [safe = selfPointer]
    {
        if (auto* panel = getAttachedPanel (safe))
            panel->openCsvChooser();
    };
    clearButton = makeAction ("CLEAR");
    clearButton->onClick = [safe = selfPointer]
    {
        if (auto* panel = getAttachedPanel (safe))
            panel->clearCurve();
    };

    // 9.-11. Rows: invisible containers.
    const auto makeRow = []
    {
        auto row = std::make_unique<InnerRowComponent>();
        row->setMargin (eqPanelRowMargin);
        row->setSpacing (eqPanelRowSpacing);
        row->setTransparentBody (true);
        row->setBorderThickness (0.0f);
        return row;
    };
    actionRow = makeRow();
    // Narrow and short panels narrow the slots or stack the action buttons rather than cut them.
    actionRow->setFitsEntriesToWidth (true);
    actionRow->addComponent (importButton.get(), "postdsp_import", actionCellWidth, actionCellHeight);
    actionRow->addComponent (clearButton.get(), "postdsp_clear", actionCellWidth, actionCellHeight);
    addAndMakeVisible (*actionRow);
    applyStateTexts(); // now that the buttons have their size

    knobRow = makeRow();
    knobRow->addComponent (&knobSpacer, "postdsp_knob_left_spacer", spacerCellWidth, spacerCellHeight);
    knobRow->addKnob (std::move (mix), "postdsp_wet_dry");
    knobRow->addKnob (std::move (gain), "postdsp_gain_db");
    // These ids must match the ones given when the spacer and knobs were added.
    knobRow->setOrder ({ "postdsp_knob_left_spacer", "postdsp_wet_dry", "postdsp_gain_db" });
    addAndMakeVisible (*knobRow);

    typeSlot = std::make_unique<LabeledControlSlot>();
    sizeSlot = std::make_unique<LabeledControlSlot>();
    phaseSlot = std::make_unique<LabeledControlSlot>();
    slotRow = makeRow();
    slotRow->setFitsEntriesToWidth (true);
    slotRow->addComponent (typeSlot.get(), "postdsp_filter_type", slotCellWidth, slotCellHeight);
    slotRow->addComponent (sizeSlot.get(), "postdsp_filter_size", slotCellWidth, slotCellHeight);
    slotRow->addComponent (phaseSlot.get(), "postdsp_phase_type", slotCellWidth, slotCellHeight);
    addAndMakeVisible (*slotRow);

    // 12.
    typeSlot->setControl (filterTypeButton.get(), eqPanelText ("postdspeqpanel_filter_type"));
    sizeSlot->setControl (&firSizeBox, eqPanelText ("postdspeqpanel_fir_size"));
    phaseSlot->setControl (phaseButton.get(), eqPanelText ("postdspeqpanel_phase_type"));

    // 13. The correction-state card's labels (children of the panel, over the card).
    applyLabelFont (correctionStateLabel, stateCaptionTextHeight, true);
    correctionStateLabel.setJustificationType (juce::Justification::centredLeft);
    addAndMakeVisible (correctionStateLabel);
    applyLabelFont (statusLabel, statusTextHeight, false);
    statusLabel.setJustificationType (juce::Justification::centredLeft);
    statusLabel.setMinimumHorizontalScale (statusMinimumScale);
    addAndMakeVisible (statusLabel);
    applyLabelColours();

    // 14.-15. Graph and analyser host.
    filterGraph = std::make_unique<FilterGraphPanel> (eqState);
    filterGraph->setHeaderControlsVisible (true);
    filterGraph->enablePreviewDataTypeChoice();
    filterGraph->useAutomaticHeaderLayout();
    filterGraph->setChannelVisibility (true, true);
    addAndMakeVisible (*filterGraph);

    // The host needs the owning processor and its parameter tree, so it is made only when there is
    // an owner. Code that touches it elsewhere checks for null.
    if (processor != nullptr)
    {
        graphHost = std::make_unique<PostDSPEQGraphHost> (processor->apvts, *processor, PostDSPEQGraphHost::ButtonLayout::column);
        // Expanding the host changes the space for the other parts, so the whole panel is laid out
        // again.
        graphHost->onExpandedChanged = [safe = selfPointer] (bool)
        {
            if (auto* panel = getAttachedPanel (safe))
                panel->resized();
        };
        addAndMakeVisible (*graphHost);
    }

    // 16. Attachments.
    using Tree = juce::AudioProcessorValueTreeState;
    // A new button attachment sets its button to the parameter's value and triggers a click. The
    // panel has no parent yet, so the click handlers do nothing; the refresh calls at the end of
    // the constructor set the texts and slots instead.
    useSosAttachment = std::make_unique<Tree::ButtonAttachment> (eqState, useSosParameterId, *filterTypeButton);
    linearPhaseAttachment = std::make_unique<Tree::ButtonAttachment> (eqState, "postdsp_fir_linear_phase", *phaseButton);
    spacingAttachment = std::make_unique<Tree::ButtonAttachment> (eqState, "postdsp_sos_freq_spacing", *spacingButton);
    firSizeAttachment = std::make_unique<Tree::ComboBoxAttachment> (eqState, "postdsp_fir_size", firSizeBox.getComboBox());
    oversampleAttachment = std::make_unique<Tree::ComboBoxAttachment> (eqState, "postdsp_sos_oversample", sosRateBox.getComboBox());
    mixAttachment = std::make_unique<Tree::SliderAttachment> (eqState, "postdsp_wet_dry", mixKnob->getSlider());
    gainAttachment = std::make_unique<Tree::SliderAttachment> (eqState, "postdsp_gain_db", gainKnob->getSlider());
    enabledAttachment = std::make_unique<Tree::ButtonAttachment> (eqState, enabledParameterId, *powerToggle);

    // 17.-18. The power state, and from now on its changes from any thread.
    if (const auto* raw = eqState.getRawParameterValue (enabledParameterId))
        powerToggle->setToggleState (raw->load() > 0.5f, juce::dontSendNotification);
    eqState.addParameterListener (enabledParameterId, this);
    // Tells the destructor that there is a registration to undo.
    listeningToEnabled = true;

    // 19.-21.
    localeChanged();
    // The topology is taken from the parameter, so a session saved with SOS opens with the SOS
    // controls in the slots.
    applyFilterTypeLayout (useSosFromParameter());
    updateEqControlEnablement();
    updateCurvePreview();

    // When the stage reports a new response, a note about a replaced curve is closed first, then
    // the status line and graph are read afresh. While the panel has no parent the report is
    // ignored.
    eqProcessor.setResponseUpdatedCallback ([safe = selfPointer]
                                            {
                                                if (auto* panel = getAttachedPanel (safe))
                                                {
                                                    panel->closeNotesOfAGoneCurve();
                                                    panel->updateEqControlEnablement();
                                                    panel->updateCurvePreview();
                                                } });
}

// First undoes the registrations with objects that do not belong to the panel: the locale manager,
// the parameter tree and the stage. Then the callbacks are cleared, so that nothing destroyed
// later can call back into a half-destroyed panel.
PostDSPEQPanel::~PostDSPEQPanel()
{
    LocaleManager::getInstance().removeListener (this);
    if (listeningToEnabled)
    {
        eqState.removeParameterListener (enabledParameterId, this);
        listeningToEnabled = false;
    }
    eqProcessor.setResponseUpdatedCallback ({});
    if (graphHost != nullptr)
        graphHost->onExpandedChanged = nullptr;
    for (auto* button : { filterTypeButton.get(), phaseButton.get(), spacingButton.get(), importButton.get(), clearButton.get() })
        button->onClick = nullptr;
    scrollBar.removeListener (&scrollBarMoves);
    // Drops only the panel's share of the chooser, as the completion callback holds another. A
    // choice made after this finds the safe pointer empty and does nothing.
    fileChooser.reset();
    errorDialog.reset();
    notificationDialog.reset();
    setLookAndFeel (nullptr);
    // The members go in reverse order: the host and graph, the attachments, then the slots and
    // rows before the buttons and boxes they place.
}

// Gives the panel only if it still exists and sits in a parent, and null otherwise. Most deferred
// work asks here, so a panel taken out of the window does not open dialogs or lay itself out.
PostDSPEQPanel* PostDSPEQPanel::getAttachedPanel (const EqPanelSafe& safe)
{
    auto* panel = safe.getComponent();
    return panel != nullptr && panel->getParentComponent() != nullptr ? panel : nullptr;
}

//==============================================================================
void PostDSPEQPanel::applyLabelFont (juce::Label& label, float height, bool bold)
{
    label.setFont (InterfaceFonts::font (height, bold ? juce::Font::bold : juce::Font::plain));
    label.setColour (juce::Label::backgroundColourId, juce::Colours::transparentBlack);
}

void PostDSPEQPanel::applyLabelColours()
{
    // The labels lie on the editor's surface and on the status card's body, which is the same
    // panel body: the palette's text colour unless the theme makes it unreadable there.
    const auto colour = Readable::textColour (Palette::get (Palette::textPrimary), KitColours::surface());
    // The cast gives all entries of the braced list one type, which the loop needs to deduce it;
    // the status label is of a derived class.
    for (auto* label : { &titleLabel, &subtitleLabel, &correctionStateLabel, static_cast<juce::Label*> (&statusLabel) })
    {
        label->setColour (juce::Label::textColourId, colour);
        label->setColour (juce::Label::backgroundColourId, juce::Colours::transparentBlack);
    }
}

// The labels store their colour, so a repaint alone would keep the old one after a palette change.
void PostDSPEQPanel::refreshTheme()
{
    applyLabelColours();
    repaint();
}

// Takes all rectangles from one layout computation and shifts them by the scroll offset. The graph
// and the three rows are used without a null check, so the panel must not be laid out before the
// constructor has made them.
void PostDSPEQPanel::resized()
{
    const auto layout = PostDSPEQPanelLayout::compute (getWidth(), getHeight(), powerToggle != nullptr, graphHost != nullptr,
                                                       graphHost != nullptr && graphHost->isExpanded());

    // Too short for every part at its smallest: the parts keep their sizes and scroll.
    contentHeight = layout.contentHeight;
    const auto scrolls = layout.scrolls (getHeight());
    if (scrolls)
    {
        // The limits must be set before the position, since the bar clamps the position to them.
        // With a content height of 700, a panel height of 500 and an offset of 300, the range 300
        // to 800 is pushed back to 200 to 700, and the offset read back is 200. Without
        // notification, neither call starts another layout.
        scrollBar.setRangeLimits (0.0, (double) layout.contentHeight, juce::dontSendNotification);
        scrollBar.setCurrentRange ((double) scrollOffset, (double) getHeight(), juce::dontSendNotification);
        scrollOffset = juce::roundToInt (scrollBar.getCurrentRangeStart());
        const auto edge = (int) cornerRadius;
        // Centres the bar in the right-hand margin and keeps its ends clear of the rounded
        // corners.
        scrollBar.setBounds (getWidth() - PostDSPEQPanelLayout::inset / 2 - scrollBarWidth / 2, edge, scrollBarWidth, juce::jmax (0, getHeight() - 2 * edge));
    }
    else
    {
        // Once everything fits, an offset left from scrolling would push the content out at the
        // top with no bar to bring it back.
        scrollOffset = 0;
    }
    scrollBar.setVisible (scrolls);
    const auto place = [this] (juce::Component& component, juce::Rectangle<int> bounds)
    { component.setBounds (bounds.translated (0, -scrollOffset)); };

    if (powerToggle != nullptr)
        place (*powerToggle, layout.powerToggle);
    place (titleLabel, layout.title);
    place (subtitleLabel, layout.subtitle);
    place (statusCard, layout.statusCard);
    place (correctionStateLabel, layout.correctionState);
    place (statusLabel, layout.status);
    if (graphHost != nullptr)
        place (*graphHost, layout.host);
    place (*filterGraph, layout.graph);
    place (*actionRow, layout.rows.action);
    place (*knobRow, layout.rows.knob);
    place (*slotRow, layout.rows.slot);
    scrollBar.toFront (false);
    // Has to follow the placing of the action row, which gives the buttons the widths that the
    // text size is chosen for.
    fitActionTexts();
}

// The bar takes the wheel only while it is visible; otherwise the event goes on as it would for a
// panel without scrolling.
void PostDSPEQPanel::mouseWheelMove (const juce::MouseEvent& e, const juce::MouseWheelDetails& wheel)
{
    if (scrollBar.isVisible())
        scrollBar.mouseWheelMove (e, wheel);
    else
        RoundedPanelBase::mouseWheelMove (e, wheel);
}

//==============================================================================
bool PostDSPEQPanel::useSosFromParameter() const
{
    // The parameter is asked rather than the button, because the attachment brings a change from
    // another thread to the button only later. The cast to the base class is needed since JUCE
    // makes getValue() private in AudioParameterBool. If the parameter is not a bool, the button's
    // state has to do.
    if (auto* parameter = dynamic_cast<juce::AudioParameterBool*> (eqState.getParameter (useSosParameterId)))
        return static_cast<juce::RangedAudioParameter*> (parameter)->getValue() >= 0.5f;
    return filterTypeButton->getToggleState();
}

// Fits the panel to one topology. The size slot switches between FIR length and SOS rate, and the
// phase slot between phase and spacing. It may be called repeatedly with the same value, which
// refreshes texts and tooltips.
void PostDSPEQPanel::applyFilterTypeLayout (bool useSos)
{
    // Must be read before the next line changes the button, or a change of topology could not be
    // noticed below.
    const auto wasSos = filterTypeButton->getToggleState();
    // Set without notification, so that following the parameter does not write it back or start
    // the click handler again.
    filterTypeButton->setSelected (useSos, juce::dontSendNotification);
    for (auto* button : { filterTypeButton.get(), phaseButton.get(), spacingButton.get() })
        showStateText (*button);

    typeSlot->setControl (filterTypeButton.get(), eqPanelText ("postdspeqpanel_filter_type"));
    typeSlot->getCaption().setTooltip (eqPanelText ("tooltip_postdspeqpanel_filter_topology"));
    if (useSos)
    {
        sizeSlot->setControl (&sosRateBox, eqPanelText ("postdspeqpanel_sos_rate"));
        sizeSlot->getCaption().setTooltip (eqPanelText ("tooltip_postdspeqpanel_sos_rate"));
        phaseSlot->setControl (spacingButton.get(), eqPanelText ("postdspeqpanel_filter_spacing"));
        phaseSlot->getCaption().setTooltip (eqPanelText ("tooltip_postdspeqpanel_sos_spacing"));
    }
    else
    {
        showFirSlots();
    }

    // The controls of the topology not in use are disabled as well as hidden, and each pair gets
    // opposite values so that one of the two is always usable.
    firSizeBox.getComboBox().setEnabled (!useSos);
    phaseButton->setEnabled (!useSos);
    sosRateBox.getComboBox().setEnabled (useSos);
    spacingButton->setEnabled (useSos);

    // Only a real change of topology lays the panel out again; the slots have already arranged
    // their own contents.
    if (useSos != wasSos)
        resized();
}

void PostDSPEQPanel::showFirSlots()
{
    // The FIR form of the slots: what a language change sets before the topology corrects it.
    typeSlot->setControl (filterTypeButton.get(), eqPanelText ("postdspeqpanel_filter_type"));
    // Only the captions, tooltips and visible controls change here, not which controls are
    // enabled. A caller that may be in SOS mode has to apply the topology afterwards, as
    // localeChanged() does.
    typeSlot->getCaption().setTooltip (eqPanelText ("tooltip_postdspeqpanel_filter_topology"));
    sizeSlot->setControl (&firSizeBox, eqPanelText ("postdspeqpanel_fir_size"));
    sizeSlot->getCaption().setTooltip (eqPanelText ("tooltip_postdspeqpanel_fir_size"));
    phaseSlot->setControl (phaseButton.get(), eqPanelText ("postdspeqpanel_phase_type"));
    phaseSlot->getCaption().setTooltip (eqPanelText ("tooltip_postdspeqpanel_fir_phase"));
}

// Brings everything that depends on the stage's state, except the graph, up to date. It has to be
// called after any change to the curve or its design; without a curve, clearing is disabled.
void PostDSPEQPanel::updateEqControlEnablement()
{
    applyFilterTypeLayout (useSosFromParameter());
    statusLabel.setText (updateEqStatusLine(), juce::dontSendNotification);
    clearButton->setEnabled (eqProcessor.hasCurve());
}

// Parameter listeners can be called on any thread, the audio thread included, so the button is
// touched only in a posted message. That message does not ask for a parent, so the switch is right
// even if the value changes while the panel is detached.
void PostDSPEQPanel::parameterChanged (const juce::String& parameterId, float newValue)
{
    if (parameterId != enabledParameterId)
        return;
    juce::MessageManager::callAsync ([safe = selfPointer, on = newValue > 0.5f]
                                     {
                                         if (auto* panel = safe.getComponent())
                                             if (panel->powerToggle != nullptr)
                                                 panel->powerToggle->setToggleState (on, juce::dontSendNotification); });
}

void PostDSPEQPanel::applyStateTexts()
{
    filterTypeButton->setStateTexts (eqPanelText ("postdspeqpanel_filter_fir"), eqPanelText ("postdspeqpanel_filter_sos"));
    phaseButton->setStateTexts (eqPanelText ("postdspeqpanel_fir_phase_mp"), eqPanelText ("postdspeqpanel_fir_phase_lin"));
    spacingButton->setStateTexts (eqPanelText ("postdspeqpanel_sos_spacing_lin"), eqPanelText ("postdspeqpanel_sos_spacing_adapt"));
    for (auto* button : { filterTypeButton.get(), phaseButton.get(), spacingButton.get() })
        showStateText (*button);

    const auto importText = eqPanelText ("postdspeqpanel_import_csv");
    // Both states get the same text because the action buttons do not toggle.
    importButton->setStateTexts (importText, importText);
    const auto clearText = eqPanelText ("postdspeqpanel_clear");
    clearButton->setStateTexts (clearText, clearText);
    fitActionTexts();
}

void PostDSPEQPanel::fitActionTexts()
{
    // A longer translation of an action ("ИМПОРТ ФАЙЛА") gets a smaller text rather than a cut
    // one, at whatever width the layout gives the buttons.
    for (auto* button : { importButton.get(), clearButton.get() })
        for (const auto height : { controlTextHeight, 11.0f, 10.0f })
        {
            // Each run starts again from the largest size, so the text grows back when the button
            // gets wider or the translation shorter. A button without a width yet keeps that size
            // until the first layout, and if nothing fits, the smallest size stays.
            button->setFontHeight (height);
            if (button->getWidth() <= 0 || !button->fitText().truncated)
                break;
        }
}

void PostDSPEQPanel::localeChanged()
{
    // Components may be changed only on the message thread, so a call from elsewhere posts itself
    // there and returns.
    if (!juce::MessageManager::existsAndIsCurrentThread())
    {
        juce::MessageManager::callAsync ([safe = selfPointer]
                                         {
                                             if (auto* panel = getAttachedPanel (safe))
                                                 panel->localeChanged(); });
        return;
    }
    // A change signalled while a refresh is running, from this panel or another, is dropped rather
    // than nested.
    if (localeRefreshInProgress)
        return;
    localeRefreshInProgress = true;
    // The guard lowers the flag however the function is left; if it stayed up, no panel would
    // follow a language change again.
    const juce::ScopeGuard clearFlag{ [] { localeRefreshInProgress = false; } };

    titleLabel.setText (eqPanelText ("postdspeqpanel_title"), juce::dontSendNotification);
    subtitleLabel.setText (eqPanelText ("postdspeqpanel_subtitle"), juce::dontSendNotification);
    applyStateTexts();

    // The list is replaced because its first entry is translated, and the selection is carried
    // over by index, which means the same rate in every language.
    const auto rateIndex = sosRateBox.getComboBox().getSelectedItemIndex();
    sosRateBox.setItems (sosRateItems());
    sosRateBox.setSelectedItemIndex (rateIndex);

    applyFilterTypeLayout (filterTypeButton->getToggleState());
    mixKnob->setTitleText (eqPanelText ("postdspeqpanel_wet_dry"));
    gainKnob->setTitleText (eqPanelText ("postdspeqpanel_gain"));
    correctionStateLabel.setText (eqPanelText ("postdspeqpanel_correction_state"), juce::dontSendNotification);

    powerToggle->setTooltip (eqPanelText ("tooltip_postdspeqpanel_power"));
    filterTypeButton->setTooltip (eqPanelText ("tooltip_postdspeqpanel_filter_topology"));
    phaseButton->setTooltip (eqPanelText ("tooltip_postdspeqpanel_fir_phase"));
    firSizeBox.setTooltip (eqPanelText ("tooltip_postdspeqpanel_fir_size"));
    sosRateBox.setTooltip (eqPanelText ("tooltip_postdspeqpanel_sos_rate"));
    spacingButton->setTooltip (eqPanelText ("tooltip_postdspeqpanel_sos_spacing"));
    mixKnob->setTooltip (eqPanelText ("tooltip_postdspeqpanel_mix"));
    gainKnob->setTooltip (eqPanelText ("tooltip_postdspeqpanel_gain"));
    importButton->setTooltip (eqPanelText ("tooltip_postdspeqpanel_import"));
    clearButton->setTooltip (eqPanelText ("tooltip_postdspeqpanel_clear"));

    showFirSlots();

    // Must come after the FIR slots have been set: it reads the parameter and puts the SOS
    // controls back where SOS is chosen. It also translates the status line.
    updateEqControlEnablement();
    filterGraph->repaint();
}

//==============================================================================
void PostDSPEQPanel::openCsvChooser()
{
    // Allows one chooser at a time; the pointer stays set until handleCurveFileChosen() releases
    // it.
    if (fileChooser != nullptr)
        return;

    // Shared between the panel and the completion callback, so the chooser still exists when its
    // result is handled, whatever the panel has done with its own pointer.
    auto chooser = std::make_shared<juce::FileChooser> (eqPanelText ("postdspeqpanel_import_dialog_title"), juce::File(), chooserPatterns, true);
    fileChooser = chooser;

    auto done = [safe = selfPointer, chooser] (const juce::File& file)
    {
        if (auto* panel = safe.getComponent())
            panel->handleCurveFileChosen (*chooser, file);
    };

    // A launcher that has been set replaces the native dialog but gets the same callback. It must
    // call it even when nothing is chosen, with an empty file, because until then no further
    // chooser can be opened.
    if (chooserLauncher)
    {
        chooserLauncher (*chooser, std::move (done));
        return;
    }
    chooser->launchAsync (juce::FileBrowserComponent::openMode | juce::FileBrowserComponent::canSelectFiles,
                          [done = std::move (done)] (const juce::FileChooser& finished)
                          { done (finished.getResult()); });
}

void PostDSPEQPanel::handleCurveFileChosen (const juce::FileChooser& finished, const juce::File& file)
{
    // Compares addresses, so a chooser that finishes late cannot release a newer one.
    const auto releaseChooser = [this, &finished]
    {
        if (fileChooser.get() == &finished)
            fileChooser.reset();
    };
    // A panel without a parent imports nothing and shows no dialog, but still frees the chooser so
    // that the next import can open one.
    if (getParentComponent() == nullptr)
    {
        releaseChooser();
        return;
    }

    // A cancelled chooser, a folder or a file gone meanwhile count as nothing chosen.
    if (file.getFullPathName().isNotEmpty() && file.existsAsFile())
    {
        // Only CSV files are checked in advance; for other types the stage's own result decides.
        // The extension is compared without regard to case, so "curve.CSV" is checked too.
        const auto isCsv = file.hasFileExtension ("csv");
        CsvCurveValidation validation;
        if (isCsv)
            validation = validateCurveCsv (file);

        // The order of the cases matters. A CSV that fails its check never reaches the stage, and
        // a warning is shown only once the import has succeeded, as it concerns a curve now in
        // use.
        if (isCsv && !validation.ok)
            showImportError (validation.errorMessage);
        else if (!eqProcessor.importCurveFile (file))
            showImportError (eqPanelText ("postdspeqpanel_import_load_failed"));
        else if (isCsv && validation.warningText.isNotEmpty())
            showImportNotification (eqPanelText ("postdspeqpanel_import_warning_title"), validation.warningText);
        else
            showImportNotification (eqPanelText ("postdspeqpanel_import_success_title"), eqPanelText ("postdspeqpanel_import_success_message"));
    }

    updateEqControlEnablement();
    updateCurvePreview();
    releaseChooser();
}

void PostDSPEQPanel::showImportError (const juce::String& message)
{
    // Only the newest import's outcome shows: a dialog left from an earlier one would reappear
    // from beneath once this one is dismissed.
    errorDialog.reset();
    notificationDialog.reset();
    // Each dialog gets its own number, and its closing callback acts only if that number is still
    // current. If dialog 3 reports its closing after dialog 4 has opened, 3 differs from 4 and
    // dialog 4 stays.
    const auto generation = ++errorDialogGeneration;
    errorDialog = showCustomErrorDialog (this, eqPanelText ("postdspeqpanel_import_error_title"), message, [safe = selfPointer, generation]
                                         {
                                             if (auto* panel = getAttachedPanel (safe))
                                                 if (panel->errorDialogGeneration == generation)
                                                     panel->errorDialog.reset(); });
}

void PostDSPEQPanel::showImportNotification (const juce::String& title, const juce::String& message)
{
    errorDialog.reset();
    notificationDialog.reset();
    // Remembers which stored curve the note is about, so that closeNotesOfAGoneCurve() can tell
    // when it no longer applies. It is read after the import.
    notificationCurve = eqState.state.getProperty (curveBlobProperty).toString();
    const auto generation = ++notificationDialogGeneration;
    notificationDialog = showCustomNotificationDialog (this, title, message, [safe = selfPointer, generation]
                                                       {
                                                           if (auto* panel = getAttachedPanel (safe))
                                                               if (panel->notificationDialogGeneration == generation)
                                                                   panel->notificationDialog.reset(); });
}

void PostDSPEQPanel::clearCurve()
{
    // The stage has to be cleared first, because the three refresh calls below read their results
    // from it and from the state.
    eqProcessor.clearCorrectionCurve();
    closeNotesOfAGoneCurve();
    updateEqControlEnablement();
    updateCurvePreview();
}

// Closes a success or warning note once the stored curve differs from the one it was shown for. A
// stage update that leaves the curve as it was, such as a finished design, keeps the note open.
// Error dialogs are left alone, as they concern a file that was not loaded.
void PostDSPEQPanel::closeNotesOfAGoneCurve()
{
    if (notificationDialog != nullptr && eqState.state.getProperty (curveBlobProperty).toString() != notificationCurve)
        notificationDialog.reset();
}

//==============================================================================
juce::String PostDSPEQPanel::updateEqStatusLine() const
{
    // Without a curve the result is a single line, which fitStatus() may wrap. With a curve it is
    // two lines, the name and the design state, and the break between them makes fitStatus() keep
    // them as they are and only change their size.
    if (!eqProcessor.hasCurve())
        return eqPanelText ("postdspeqpanel_status_no_curve");

    auto name = eqProcessor.getCurveName();
    if (name.isEmpty())
        name = eqPanelText ("postdspeqpanel_status_curve_fallback");
    const auto state = eqPanelText (eqProcessor.isDesignReady() ? "postdspeqpanel_ir_ready" : "postdspeqpanel_ir_preparing");
    return name + "\n" + eqPanelText ("postdspeqpanel_ir_status") + ": " + state;
}

void PostDSPEQPanel::updateCurvePreview()
{
    if (filterGraph == nullptr)
        return;

    // Each read-out copies under the stage's own lock; everything else happens after.
    std::vector<float> frequencies, left, right;
    const auto previewLabel = eqPanelText ("postdspeqpanel_curve_preview");
    // Without a curve, empty series are passed so that an earlier curve disappears from the graph.
    if (eqProcessor.getCurveResponse (frequencies, left, right))
        filterGraph->setCurveSeries ((int) GraphDataType::Target, frequencies, left, right, previewLabel);
    else
        filterGraph->setCurveSeries ((int) GraphDataType::Target, {}, {}, {}, previewLabel);

    constexpr auto responseSeries = (int) GraphDataType::Filter;
    // The stage's own filter response is preferred. Only if there is none is a magnitude curve
    // computed from the impulse responses, and the label tells the two cases apart.
    if (eqProcessor.getFilterResponse (frequencies, left, right))
    {
        filterGraph->setCurveSeries (responseSeries, frequencies, left, right, filterResponseLabel);
        return;
    }

    std::vector<float> leftIr, rightIr;
    float rate = 0.0f;
    // With neither a filter response nor impulse responses the series is emptied, so the graph
    // does not go on showing an outdated filter.
    if (!eqProcessor.getImpulseResponses (leftIr, rightIr, rate))
    {
        filterGraph->setCurveSeries (responseSeries, {}, {}, {}, impulseResponseLabel);
        return;
    }

    // The right channel's axis is needed only for the call; both channels use the same rate, and
    // the graph gets the left one's axis for both.
    std::vector<float> rightFrequencies;
    computeMagnitudeResponse (leftIr, rate, frequencies, left);
    computeMagnitudeResponse (rightIr, rate, rightFrequencies, right);
    if (left.empty())
        return;

    // Both ears come from one design and match in length; should they not, the curves are cut
    // to the shorter so that no channel is shorter than the frequency axis.
    const auto points = juce::jmin (frequencies.size(), left.size(), right.size());
    // Since the count is the smallest of the three lengths, these calls only ever shorten. Lengths
    // of 513, 513 and 500 all become 500.
    frequencies.resize (points);
    left.resize (points);
    right.resize (points);
    filterGraph->setCurveSeries (responseSeries, frequencies, left, right, impulseResponseLabel);
}

//==============================================================================
void PostDSPEQPanel::registerDemoTargets (TargetRegistry& registry)
{
    // Makes the controls reachable by id for the registry. It needs the finished panel, as it
    // passes on pointers to its controls, and the parameter ids have to be the ones used by the
    // attachments in the constructor.
    registry.registerPanel (UITargetIds::panelPostDSPEQ, this, "The correction EQ: its curve, filter and output settings.");
    registry.registerControl (UITargetIds::togglePostDSPEQPower, powerToggle.get(), enabledParameterId, 0, "Switches the correction EQ on or off.", "toggle");
    registry.registerControl (UITargetIds::buttonPostDSPEQTopology, filterTypeButton.get(), useSosParameterId, 0, "Chooses FIR or SOS filtering.", "button");
    registry.registerControl (UITargetIds::buttonPostDSPEQFirPhase, phaseButton.get(), "postdsp_fir_linear_phase", 0, "Minimum or linear phase FIR.", "button");
    registry.registerControl (UITargetIds::buttonPostDSPEQSosSpacing, spacingButton.get(), "postdsp_sos_freq_spacing", 0, "Linear or adaptive SOS band spacing.", "button");
    registry.registerControl (UITargetIds::controlPostDSPEQFirSize, &firSizeBox, "postdsp_fir_size", 0, "FIR length.", "comboBox");
    registry.registerControl (UITargetIds::controlPostDSPEQSosOversample, &sosRateBox, "postdsp_sos_oversample", 0, "SOS processing rate.", "comboBox");
    registry.registerControl (UITargetIds::controlPostDSPEQWetDry, mixKnob, "postdsp_wet_dry", 0, "Blend of dry and corrected signal.", "slider");
    registry.registerControl (UITargetIds::controlPostDSPEQGain, gainKnob, "postdsp_gain_db", 0, "Output trim after the correction.", "slider");

    // Both buttons get an action that runs the same method as a click, so the two routes cannot
    // drift apart.
    registry.registerButton (UITargetIds::buttonPostDSPEQImportCsv, importButton.get(), [safe = selfPointer]
                             {
                                 if (auto* panel = getAttachedPanel (safe))
                                     panel->openCsvChooser(); },
                             "Imports a correction curve file.");
    registry.registerButton (UITargetIds::buttonPostDSPEQClear, clearButton.get(), [safe = selfPointer]
                             {
                                 if (auto* panel = getAttachedPanel (safe))
                                     panel->clearCurve(); },
                             "Clears the correction curve.");

    TargetRegistry::Target curve;
    curve.kind = "semantic";
    curve.description = "The imported correction curve as stored in the EQ state.";
    // Reading needs only a living panel, not one in a parent; once the panel is gone the result is
    // a void value.
    curve.getValue = [safe = selfPointer]() -> juce::var
    {
        if (auto* panel = safe.getComponent())
            return panel->eqState.state.getProperty (curveBlobProperty, juce::String()).toString();
        return {};
    };
    curve.setValue = [safe = selfPointer] (const juce::var& value)
    {
        auto* panel = getAttachedPanel (safe);
        if (panel == nullptr)
            return;
        const auto text = value.toString();
        // A text is written to the state first and then loaded, because the stage reads the curve
        // from there. The null argument keeps the change out of any undo history. An empty value
        // clears the curve instead.
        if (text.isNotEmpty())
        {
            panel->eqState.state.setProperty (curveBlobProperty, text, nullptr);
            panel->eqProcessor.loadCurveFromState (true);
        }
        else
        {
            panel->eqProcessor.clearCorrectionCurve();
        }
        // The same refresh as after an import, so the status line, the clear button and the graph
        // show the curve just set.
        panel->updateEqControlEnablement();
        panel->updateCurvePreview();
    };
    registry.setTarget (UITargetIds::statePostDSPEQCurveBlob, curve);

    TargetRegistry::Target graphData;
    graphData.kind = "semantic";
    graphData.component = filterGraph.get();
    graphData.description = "Whether the graph shows the correction curve (0) or the filter's response (1).";
    // Holds the graph by its own safe pointer, so reading and setting depend on the graph alone
    // and not on the panel's parent.
    graphData.getValue = [graph = juce::Component::SafePointer<FilterGraphPanel> (filterGraph.get())]() -> juce::var
    {
        if (auto* g = graph.getComponent())
            return (int) g->getDataType();
        return {};
    };
    // Only 1 selects the filter's response. Any other number, and a void value, which converts to
    // 0, selects the correction curve.
    graphData.setValue = [graph = juce::Component::SafePointer<FilterGraphPanel> (filterGraph.get())] (const juce::var& value)
    {
        if (auto* g = graph.getComponent())
            g->setDataType ((int) value == 1 ? GraphDataType::Filter : GraphDataType::Target);
    };
    registry.setTarget (UITargetIds::controlPostDSPEQGraphData, graphData);
}
