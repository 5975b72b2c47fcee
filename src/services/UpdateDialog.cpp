/*
 * Shows an update card over its parent, fetches the installer on the network pool and opens it, or
 * hands the address to the browser when that does not work out. A click leads from startDownload
 * through a pool task to finishDownload, onDownloadComplete and closeWith, the last three on the
 * message thread. The task shares a liveness flag and a progress number with the dialog, and a
 * timer copies that number into the bar. Moves, size changes and theme changes drop the blurred
 * backdrop and post a new capture. setPlacement only stores values; updateBoundsInParent applies
 * them.
 */
#include "services/UpdateDialog.h"

#include "services/ServiceAddress.h"
#include "services/TaskDispatcherHolder.h"
#include "ui/locale/LocaleManager.h"
#include "ui/theme/PaletteColours.h"
#include "ui/theme/ThemeManager.h"
#include "ui/widgets/DialogPillButtonLookAndFeel.h"
#include "ui/widgets/FittedText.h"
#include "ui/widgets/InterfaceFonts.h"
#include "ui/widgets/KitColours.h"
#include "ui/widgets/ReadableColours.h"

namespace
{
constexpr int cardBlurRadius = 16;
constexpr juce::uint8 cardTintAlpha = 184;
constexpr float darkTextBelowBrightness = 0.5f;
constexpr int scrollBarThickness = 8;
constexpr int notesExtraHeight = 8;
// Practically no limit: the notes are measured at their full height, however long, and the
// viewport scrolls them.
constexpr float notesLayoutHeightLimit = 10000000.0f;

constexpr float titleFontHeight = 24.0f;
constexpr float versionFontHeight = 16.0f;
constexpr float statusFontHeight = 14.0f;
constexpr float notesFontHeight = 16.0f;
constexpr float toggleFontHeight = 14.0f;

constexpr int buttonsFromBottom = 60;
constexpr int buttonHeight = 40;
constexpr int progressFromBottom = 92;
constexpr int progressHeight = 12;
constexpr int statusFromBottom = 78;
// The status line's 14-high font needs 16 rows of pixels; it ends 2 above the buttons.
constexpr int statusHeight = 16;

juce::String tr (const char* key)
{
    return LocaleManager::getInstance().translate (key);
}

/** The card's tint: light glass under dark text, dark glass under light text. */
juce::Colour cardTint()
{
    // The text colour of the current theme decides, so the card needs no light or dark flag of its
    // own.
    const auto textIsDark = Palette::get (Palette::textPrimary).getBrightness() < darkTextBelowBrightness;
    return (textIsDark ? juce::Colours::white : juce::Colours::black).withAlpha (cardTintAlpha);
}

/** What an ink on the card can lie on: any backdrop (from black to white) under the tint, with
    or without the accent glow of the card's middle. */
Readable::Fill cardFill()
{
    // The tint lets part of the backdrop through: white at alpha 184 turns a black backdrop into
    // grey 184 and leaves a white one at 255. Inks must be readable over that whole range, not
    // over one colour.
    const auto tinted = Readable::Fill::over (Readable::Fill{ juce::Colours::black, juce::Colours::white }, cardTint());
    return tinted + Readable::Fill::over (tinted, Palette::get (Palette::panelGlowCentre));
}

juce::Colour cardText (Palette::Id id)
{
    return Readable::textColour (Palette::get (id), cardFill());
}

std::unique_ptr<juce::Label> makeLabel (const juce::String& name, juce::Font font, juce::Justification justification)
{
    auto label = std::make_unique<juce::Label> (name);
    label->setFont (font);
    label->setJustificationType (justification);
    label->setMinimumHorizontalScale (minimumCaptionScale);
    label->setColour (juce::Label::backgroundColourId, juce::Colours::transparentBlack);
    label->setColour (juce::Label::outlineColourId, juce::Colours::transparentBlack);
    // Clicks and drags pass through to what lies below, which lets a drag on the notes text reach
    // the viewport and scroll it.
    label->setInterceptsMouseClicks (false, false);
    return label;
}

/** Runs an action on the dialog on the message thread when the dialog still exists by then. Any
    thread may call it: the safe pointer is only read inside the posted message. */
void postToUpdateDialog (const juce::Component::SafePointer<UpdateDialog>& safe, std::function<void (UpdateDialog&)> action)
{
    juce::MessageManager::callAsync ([safe, action = std::move (action)]
                                     {
                                         if (auto* dialog = safe.getComponent())
                                             action (*dialog); });
}

/** Lays rows top-down, each taking at most what is left of the height, then its gap. */
struct UpdateDialogRows
{
    int x, y, width, remaining;

    juce::Rectangle<int> take (int rowHeight, int gap)
    {
        // Neither a row nor its gap can exceed what is left. With 40 remaining, take (30, 18)
        // returns a row 30 high and a gap of 10; each later row then has height 0 instead of
        // running out of the card.
        const auto h = juce::jmin (rowHeight, remaining);
        remaining -= h;
        const juce::Rectangle<int> row (x, y, width, h);
        y += h;
        const auto g = juce::jmin (gap, remaining);
        remaining -= g;
        y += g;
        return row;
    }
};
} // namespace

//==============================================================================
UpdateDialog::AccordionToggle::AccordionToggle() = default;
UpdateDialog::AccordionToggle::~AccordionToggle() = default;

void UpdateDialog::AccordionToggle::mouseEnter (const juce::MouseEvent&) { setMouseCursor (juce::MouseCursor::PointingHandCursor); }
void UpdateDialog::AccordionToggle::mouseExit (const juce::MouseEvent&) { setMouseCursor (juce::MouseCursor::NormalCursor); }

// Acts on the press, without waiting for the release.
void UpdateDialog::AccordionToggle::mouseDown (const juce::MouseEvent&)
{
    if (onClick)
        onClick();
}

void UpdateDialog::AccordionToggle::paint (juce::Graphics& g)
{
    const auto w = (float) getWidth();
    const auto h = (float) getHeight();
    const auto ink = Palette::get (Palette::textPrimary);
    const auto fill = cardFill();

    // The divider is inset by 4 on both sides; at a width of 8 or less nothing of it would be
    // left.
    if (w - 8.0f > 0.0f)
    {
        g.setColour (ink.withAlpha ((juce::uint8) 31));
        g.fillRect (4.0f, 0.0f, w - 8.0f, 1.0f);
    }

    g.setColour (Readable::textColour (ink.withAlpha ((juce::uint8) 191), fill));
    g.setFont (InterfaceFonts::font (toggleFontHeight, juce::Font::bold));
    // The 38 is the 6 before the text plus 32 kept free at the right, where the chevron takes the
    // span from 18 to 10 before the edge.
    drawFittedLine (g, text, { 6.0f, 0.0f, juce::jmax (w - 38.0f, 0.0f), h }, juce::Justification::centredLeft);

    // The sign flips the chevron. Since y grows downwards, 1 puts the middle point 2.4 below the
    // centre and the arrow points down (closed); -1 puts it above and the arrow points up (open).
    const auto s = expanded ? -1.0f : 1.0f;
    juce::Path chevron;
    chevron.startNewSubPath (w - 18.0f, h / 2.0f - 2.4f * s);
    chevron.lineTo (w - 14.0f, h / 2.0f + 2.4f * s);
    chevron.lineTo (w - 10.0f, h / 2.0f - 2.4f * s);
    g.setColour (Readable::graphicColour (ink.withAlpha ((juce::uint8) 153), fill));
    g.strokePath (chevron, juce::PathStrokeType (1.5f, juce::PathStrokeType::curved, juce::PathStrokeType::rounded));
}

//==============================================================================
UpdateDialog::UpdateDialog (const VersionCheckService::VersionInfo& infoIn, bool userInitiated)
    : info (infoIn)
{
    setName ("UpdateDialog");

    frostedCard.setBlurRadius (cardBlurRadius);
    // The card is painted by the dialog, not shown as a child: the dialog is what must vanish
    // while the snapshot of its surroundings is taken.
    frostedCard.setAlphaHideTarget (this);

    titleLabel = makeLabel ("title", InterfaceFonts::font (titleFontHeight, juce::Font::bold), juce::Justification::centred);
    addAndMakeVisible (*titleLabel);

    versionLabel = makeLabel ("version", InterfaceFonts::font (versionFontHeight), juce::Justification::centred);
    addAndMakeVisible (*versionLabel);

    // The bar keeps a reference to progress, so assigning that member is what moves it. It is
    // written only on the message thread; the download task writes to downloadedFraction instead.
    progressBar = std::make_unique<juce::ProgressBar> (progress, juce::ProgressBar::Style::linear);
    progressBar->setPercentageDisplay (false);
    // Added hidden, like the status line below; startDownload shows both.
    addChildComponent (*progressBar);

    statusLabel = makeLabel ("status", InterfaceFonts::font (statusFontHeight), juce::Justification::centred);
    statusLabel->setBorderSize ({ 0, 5, 0, 5 });
    addChildComponent (*statusLabel);

    // Without release notes the label, the viewport and the toggle all stay null. Other methods
    // test one of the three and rely on the others being there too, so create them together.
    if (info.releaseNotes.isNotEmpty())
    {
        notesLabel = makeLabel ("notes", InterfaceFonts::font (notesFontHeight), juce::Justification::topLeft);
        // The notes wrap and are not squeezed, in keeping with measureNotesHeight, which lays the
        // text out at its normal width.
        notesLabel->setMinimumHorizontalScale (1.0f);
        notesLabel->setText (info.releaseNotes, juce::dontSendNotification);

        notesViewport = std::make_unique<VerticalOnlyViewport>();
        notesViewport->setName ("notesViewport");
        // The false leaves ownership with notesLabel; the viewport must not delete it.
        notesViewport->setViewedComponent (notesLabel.get(), false);
        notesViewport->setScrollBarsShown (true, false);
        notesViewport->setScrollBarThickness (scrollBarThickness);
        notesViewport->setScrollOnDragMode (juce::Viewport::ScrollOnDragMode::all);
        addChildComponent (*notesViewport);

        accordionToggle = std::make_unique<AccordionToggle>();
        accordionToggle->onClick = [this]
        { setNotesExpanded (!notesExpanded); };
        addAndMakeVisible (*accordionToggle);
    }

    auto& look = getDialogPillButtonLookAndFeel();
    downloadButton = std::make_unique<juce::TextButton>();
    downloadButton->setComponentID ("download");
    downloadButton->setLookAndFeel (&look);
    downloadButton->onClick = [this]
    { startDownload(); };
    addAndMakeVisible (*downloadButton);

    // A forced update gets no dismiss button. The null pointer also tells resized to centre the
    // download button alone.
    if (!info.forceUpdate)
    {
        dismissButton = std::make_unique<juce::TextButton>();
        dismissButton->setComponentID ("dismiss");
        dismissButton->setLookAndFeel (&look);
        dismissButton->onClick = [this]
        { closeWith (onDismiss); };
        addAndMakeVisible (*dismissButton);
    }

    applyTexts();
    applyTheme();

    Theme::ThemeManager::getInstance().addChangeListener (this);
    LocaleManager::getInstance().addListener (this);

    // The notes start open only when the user asked for the check. This must be settled before
    // setSize below, because the preferred height depends on it.
    notesExpanded = userInitiated && notesViewport != nullptr;
    if (notesViewport != nullptr)
    {
        notesViewport->setVisible (notesExpanded);
        accordionToggle->expanded = notesExpanded;
        accordionToggle->text = tr (notesExpanded ? "update_hide_notes" : "update_whats_new");
    }

    // Comes last because a size change calls resized, which uses the labels, the buttons and the
    // bar without testing most of them for null.
    setSize (dialogWidth, getPreferredHeight());
}

UpdateDialog::~UpdateDialog()
{
    // A download task still waiting in the queue sees this and ends at once. One already running
    // is not stopped by the flag; its closing message then finds the safe pointer empty and does
    // nothing.
    alive->store (false);
    Theme::ThemeManager::getInstance().removeChangeListener (this);
    LocaleManager::getInstance().removeListener (this);
    stopTimer();

    // The look is shared and not owned here, so the buttons let go of it before they are
    // destroyed.
    downloadButton->setLookAndFeel (nullptr);
    if (dismissButton != nullptr)
        dismissButton->setLookAndFeel (nullptr);
}

void UpdateDialog::setDownloadEnvironment (DownloadEnvironment environment)
{
    // The folder and the verifier are read when a download starts, the launcher only when it
    // finishes. A null verifier or launcher is replaced by the platform's own at that point.
    downloadEnvironment = std::move (environment);
}

//==============================================================================
void UpdateDialog::applyTexts()
{
    titleLabel->setText (tr ("update_title"), juce::dontSendNotification);

    auto version = tr ("update_version_prefix") + info.currentVersion;
    if (info.releaseDate.isNotEmpty())
        version << " (" << info.releaseDate << ")";
    versionLabel->setText (version, juce::dontSendNotification);

    downloadButton->setButtonText (tr ("update_download_button"));
    if (dismissButton != nullptr)
        dismissButton->setButtonText (tr ("update_dismiss_button"));

    // The toggle paints a plain string, so a new text shows only after an explicit repaint.
    if (accordionToggle != nullptr)
    {
        accordionToggle->text = tr (notesExpanded ? "update_hide_notes" : "update_whats_new");
        accordionToggle->repaint();
    }
}

void UpdateDialog::applyTheme()
{
    frostedCard.setTint (cardTint());

    titleLabel->setColour (juce::Label::textColourId, cardText (Palette::textPrimary));
    versionLabel->setColour (juce::Label::textColourId, cardText (Palette::baseLightGrey));
    statusLabel->setColour (juce::Label::textColourId, cardText (Palette::baseLightGrey));

    // The moving part of the bar lies on the bar's own background, not on the card, so its
    // contrast is worked out against that colour.
    const auto barBackground = Palette::get (Palette::dialogBackground);
    progressBar->setColour (juce::ProgressBar::backgroundColourId, barBackground);
    progressBar->setColour (juce::ProgressBar::foregroundColourId, Readable::graphicColour (Palette::get (Palette::progressFill), barBackground));

    if (notesLabel != nullptr)
    {
        notesLabel->setColour (juce::Label::textColourId, cardText (Palette::baseLightGrey));
        notesViewport->getVerticalScrollBar().setColour (juce::ScrollBar::thumbColourId,
                                                         Readable::graphicColour (Palette::get (Palette::baseLightGrey), cardFill()));
    }

    // This recolours the one look that both buttons use; the text colours are set on each button
    // below.
    applyDialogPillButtonColours (getDialogPillButtonLookAndFeel());
    const auto buttonText = Readable::textColour (contrastingTextColour (Palette::get (Palette::dialogPillFill), 1.0f), KitColours::dialogPill());
    for (auto* button : { downloadButton.get(), dismissButton.get() })
        if (button != nullptr)
        {
            button->setColour (juce::TextButton::textColourOffId, buttonText);
            button->setColour (juce::TextButton::textColourOnId, buttonText);
        }
}

void UpdateDialog::refreshTheme()
{
    applyTheme();
    // The old snapshot still shows the surroundings in the previous theme, so it is dropped and
    // taken again.
    refreshCard();
    if (accordionToggle != nullptr)
        accordionToggle->repaint();
    repaint();
}

void UpdateDialog::changeListenerCallback (juce::ChangeBroadcaster* source)
{
    if (source == &Theme::ThemeManager::getInstance())
        refreshTheme();
}

void UpdateDialog::localeChanged()
{
    // The texts are changed in a later message, on the message thread. By then the dialog may be
    // deleted or closed, hence the safe pointer and the test for a parent.
    juce::MessageManager::callAsync ([safe = juce::Component::SafePointer<UpdateDialog> (this)]
                                     {
                                         auto* dialog = safe.getComponent();
                                         if (dialog == nullptr || dialog->getParentComponent() == nullptr)
                                             return;
                                         dialog->applyTexts();
                                         dialog->repaint(); });
}

//==============================================================================
void UpdateDialog::setPlacement (juce::Rectangle<int> area, std::function<juce::Rectangle<int>()> provider)
{
    // Nothing moves yet; updateBoundsInParent uses these values when it is next called. A
    // provider, when given, takes precedence over the fixed area.
    hasPlacement = true;
    placementArea = area;
    placementAreaProvider = std::move (provider);
}

int UpdateDialog::getPreferredHeight() const
{
    return notesExpanded && notesViewport != nullptr ? openHeight : closedHeight;
}

void UpdateDialog::updateBoundsInParent()
{
    auto* parent = getParentComponent();
    if (parent == nullptr)
        return;

    juce::Rectangle<int> bounds;
    if (hasPlacement)
    {
        // The provider is asked on every call, so the card follows an area that changes over time.
        // An empty answer falls back to the whole parent below its top 24 rows.
        auto area = placementAreaProvider ? placementAreaProvider() : placementArea;
        if (area.getWidth() < 1 || area.getHeight() < 1)
            area = { 0, 24, parent->getWidth(), juce::jmax (parent->getHeight() - 24, 0) };

        // The card keeps 12 free on each side, is at most 520 wide and never smaller than 1 by 1.
        // An area 400 wide and 300 high at (0, 24) gives a width of 376, a height of at most 276
        // and a position of (12, 36).
        const auto w = juce::jmax (1, juce::jmin (area.getWidth() - 24, 520));
        const auto h = juce::jmax (1, juce::jmin (area.getHeight() - 24, getPreferredHeight()));
        bounds = { area.getX() + area.getWidth() / 2 - w / 2, area.getY() + 12, w, h };
    }
    else
    {
        // Without a placement the card sits near the bottom left, with 40 free below it. The 64 is
        // that 40 plus 24 above: a card cut down to fit a parent 300 high is 236 high and starts
        // at y 24.
        const auto w = juce::jmin (parent->getWidth() - 48, dialogWidth);
        const auto h = juce::jmin (parent->getHeight() - 64, getPreferredHeight());
        bounds = { 24, juce::jmax (parent->getHeight() - h - 40, 24), w, h };
    }

    if (bounds != getBounds())
        setBounds (bounds);
}

void UpdateDialog::setNotesExpanded (bool shouldBeExpanded)
{
    const auto expanded = shouldBeExpanded && notesViewport != nullptr;
    // This also covers a dialog without notes: expanded and notesExpanded are then both false, so
    // the pointers below are never used while null.
    if (expanded == notesExpanded)
        return;

    notesExpanded = expanded;
    notesViewport->setVisible (notesExpanded);
    accordionToggle->expanded = notesExpanded;
    accordionToggle->text = tr (notesExpanded ? "update_hide_notes" : "update_whats_new");
    accordionToggle->repaint();

    updateBoundsInParent();
    // Called directly because the bounds may not have changed, for instance when the parent is too
    // low to let the card grow or there is no parent. The notes must be laid out in either case.
    resized();
    repaint();
}

int UpdateDialog::measureNotesHeight (int width) const
{
    // Nothing to lay out gives 0; the caller then falls back to the viewport's height.
    if (notesLabel == nullptr || info.releaseNotes.isEmpty() || width <= 0)
        return 0;

    const auto border = notesLabel->getBorderSize();
    juce::AttributedString text;
    text.setJustification (juce::Justification::topLeft);
    text.setWordWrap (juce::AttributedString::byWord);
    text.append (info.releaseNotes, notesLabel->getFont());

    juce::TextLayout layout;
    // The text must wrap at the width the label really has for it, so the border comes off first.
    // The label's current font is used, which is why resized sets the font before measuring.
    layout.createLayout (text, (float) juce::jmax (1, width - border.getLeftAndRight()), notesLayoutHeightLimit);
    // Rounded up so the last line is not cut: text 100.2 high with a border of 1 above and below
    // gives 1 + 101 + 1 + 8 = 111.
    return border.getTop() + (int) std::ceil (layout.getHeight()) + border.getBottom() + notesExtraHeight;
}

//==============================================================================
void UpdateDialog::paint (juce::Graphics& g)
{
    frostedCard.paint (g);
}

void UpdateDialog::refreshCard()
{
    // The released backdrop is not replaced here but in a posted message, once the current layout
    // work is done.
    frostedCard.setBounds (getLocalBounds());
    frostedCard.releaseBackdrop();
    scheduleFrostedBackgroundCapture();
    repaint();
}

void UpdateDialog::moved()
{
    // Even at the same size, a card in a new place lies over different content, so the old
    // backdrop no longer fits.
    refreshCard();
}

void UpdateDialog::resized()
{
    refreshCard();

    const auto w = getWidth();
    const auto h = getHeight();
    const auto compact = w < compactBelowWidth;
    const auto margin = compact ? 16 : 30;
    const auto top = compact ? 16 : 20;
    const auto gap = compact ? 12 : 18;

    // The width and height lose the margins on both sides and stop at 0, so a very small card
    // yields empty rows, not negative sizes.
    UpdateDialogRows rows{ margin, top, juce::jmax (w - 2 * margin, 0), juce::jmax (h - 2 * top, 0) };

    titleLabel->setFont (InterfaceFonts::font (compact ? 18.0f : titleFontHeight, juce::Font::bold));
    titleLabel->setBounds (rows.take (compact ? 34 : 40, 8));

    versionLabel->setFont (InterfaceFonts::font (compact ? 13.0f : versionFontHeight));
    versionLabel->setBounds (rows.take (compact ? 24 : 30, gap));

    if (accordionToggle != nullptr)
        accordionToggle->setBounds (rows.take (30, gap));

    if (notesViewport != nullptr && notesExpanded)
    {
        notesLabel->setFont (InterfaceFonts::font (compact ? 14.0f : notesFontHeight));
        // The notes leave 2 * gap + 60 for the buttons but keep a minimum height, and never take
        // more than remains. In the wide layout (gap 18, so 96 reserved), 300 remaining gives 204,
        // 200 gives the minimum of 120, and 90 gives 90.
        const auto viewportHeight = juce::jmin (rows.remaining, juce::jmax (rows.remaining - (2 * gap + 60), compact ? 100 : 120));
        notesViewport->setBounds (rows.x, rows.y, rows.width, viewportHeight);

        // Room for the scroll bar is always set aside, so the text does not wrap differently when
        // the bar appears.
        const auto labelWidth = juce::jmax (rows.width - notesViewport->getScrollBarThickness(), 1);
        // The label's own position is kept because the viewport scrolls by moving it; resetting it
        // to 0 would jump back to the top on each layout.
        notesLabel->setBounds (notesLabel->getX(), notesLabel->getY(), labelWidth, juce::jmax (viewportHeight, measureNotesHeight (labelWidth)));
    }

    const auto buttonMargin = compact ? 12 : 32;
    const auto buttonArea = juce::jmax (w - 2 * buttonMargin, 0);
    const auto buttonY = h - buttonsFromBottom;
    // A compact card 320 wide has 296 for buttons. A single one is 180 wide and starts at 12 + 58
    // = 70; a pair gets 143 each, with the second at 165 and ending at 308, 12 before the edge.
    if (dismissButton == nullptr)
    {
        const auto width = juce::jmin (compact ? 180 : 220, buttonArea);
        downloadButton->setBounds (buttonMargin + (buttonArea - width) / 2, buttonY, width, buttonHeight);
    }
    else
    {
        const auto buttonGap = compact ? 10 : 15;
        const auto width = juce::jmax ((buttonArea - buttonGap) / 2, 0);
        downloadButton->setBounds (buttonMargin, buttonY, width, buttonHeight);
        dismissButton->setBounds (buttonMargin + width + buttonGap, buttonY, width, buttonHeight);
    }

    // Hidden rows get no bounds, so whoever shows the bar or the status line must call resized
    // afterwards, as startDownload does.
    if (progressBar->isVisible())
        progressBar->setBounds (margin, h - progressFromBottom, w - 2 * margin, progressHeight);
    if (statusLabel->isVisible())
        statusLabel->setBounds (margin, h - statusFromBottom, w - 2 * margin, statusHeight);
}

void UpdateDialog::scheduleFrostedBackgroundCapture()
{
    // Requests made before the posted message runs share one capture, so a move with a size change
    // costs a single snapshot.
    if (captureScheduled)
        return;

    captureScheduled = true;
    juce::MessageManager::callAsync ([safe = juce::Component::SafePointer<UpdateDialog> (this)]
                                     {
                                         auto* dialog = safe.getComponent();
                                         if (dialog == nullptr)
                                             return;

                                         // Cleared before the early returns below; otherwise an
                                         // attempt that ends there would block each later capture.
                                         dialog->captureScheduled = false;
                                         auto* parent = dialog->getParentComponent();
                                         if (parent == nullptr || FrostedGlassCard::isCaptureInProgress())
                                             return;

                                         dialog->frostedCard.setBounds (dialog->getLocalBounds());
                                         // The snapshot is taken from the parent, so the card's
                                         // area has to be in the parent's coordinates.
                                         auto area = parent->getLocalArea (dialog, dialog->getLocalBounds());
                                         dialog->frostedCard.captureBackdrop (parent, area);
                                         dialog->repaint(); });
}

//==============================================================================
void UpdateDialog::startDownload()
{
    const auto address = info.windowsDownloadUrl;
    // A missing address or a second start while one is running changes nothing on screen.
    if (address.isEmpty() || isDownloading.load())
        return;

    isDownloading = true;
    progress = 0.0;
    // Cleared before the timer starts, so its first tick cannot show a number left from earlier.
    downloadedFraction->store (0.0);
    progressBar->setVisible (true);
    startTimer (statusIntervalMs);
    statusLabel->setText (tr ("update_downloading"), juce::dontSendNotification);
    statusLabel->setVisible (true);

    // The buttons are not enabled again after the download: the dialog closes closeDelayMs after
    // the result, whether it succeeded or not.
    downloadButton->setEnabled (false);
    if (dismissButton != nullptr)
        dismissButton->setEnabled (false);
    if (accordionToggle != nullptr)
        accordionToggle->setVisible (false);
    // Has to follow the setVisible calls above, since resized places the bar and the status line
    // only when they are visible.
    resized();

    downloadFileInBackground (address);
}

void UpdateDialog::downloadFileInBackground (const juce::String& address)
{
    downloadButton->setButtonText (tr ("update_download_button"));

    // Everything the task needs is copied here on the message thread, so it never reads the
    // dialog's members from the pool thread.
    InstallerDownload::Request request{ address,
                                        downloadEnvironment.folder,
                                        downloadEnvironment.verifier != nullptr ? downloadEnvironment.verifier : InstallerVerifier::platform() };

    auto* pool = TaskDispatcherHolder::instance().getNetworkDispatcher();
    if (pool == nullptr)
    {
        // Without a pool this ends like a failed download: the empty result holds no saved file,
        // which leaves the browser as the way to the installer.
        finishDownload ({}, address);
        return;
    }

    // The job tests only the shared flag on its thread; the safe pointer is copied there but read
    // only inside the message it posts, on the message thread. Progress goes into the shared
    // number the status timer reads: one message per chunk would flood the queue.
    pool->queueTask ([request, liveness = alive, fractionOut = downloadedFraction, safe = juce::Component::SafePointer<UpdateDialog> (this)]
                     {
                         // Tested once, before any work: a dialog destroyed while the task waited
                         // in the queue starts no download.
                         if (!liveness->load())
                             return;

                         const auto result = InstallerDownload::run (request, [&] (double fraction)
                                                                     { fractionOut->store (fraction); });

                         // The result and the address go into the message by value, because the
                         // task and its locals may be gone when it runs.
                         postToUpdateDialog (safe, [result, address = request.address] (UpdateDialog& dialog)
                                             { dialog.finishDownload (result, address); }); });
}

void UpdateDialog::finishDownload (const InstallerDownload::Result& result, const juce::String& address)
{
    auto launcher = downloadEnvironment.launcher != nullptr ? downloadEnvironment.launcher : SystemLauncher::desktop();

    // Only a complete file that is still there and that the verifier trusts is opened; in every
    // other case the address goes to the browser, when it is a safe one to hand over.
    const auto saved = result.outcome == InstallerDownload::Outcome::saved && result.file != juce::File() && result.file.existsAsFile();
    // A saved file that the verifier did not accept takes the same path as a failed download
    // below.
    if (saved && result.trusted)
    {
        launcher->open (result.file.getFullPathName());
        onDownloadComplete (true);
        return;
    }

    if (ServiceAddress::isSecure (address))
        launcher->open (address);
    // Handing the address to the browser still counts as a failure here, so the status line and
    // the button show the failed text.
    onDownloadComplete (false);
}

void UpdateDialog::timerCallback()
{
    if (!statusLabel->isVisible() || !isDownloading.load())
        return;

    progress = downloadedFraction->load();
    auto text = tr ("update_downloading");
    // The percentage is cut, not rounded: 0.426 reads 42% and 0.999 reads 99%, so 100% appears
    // only at 1.0. A negative fraction shows the text without a number.
    if (progress >= 0.0)
        text << " " << juce::String ((int) (progress * 100.0)) << "%";
    statusLabel->setText (text, juce::dontSendNotification);
    progressBar->repaint();
}

void UpdateDialog::onDownloadComplete (bool success)
{
    isDownloading = false;
    // Stopped before the outcome is written, so that no later tick replaces it with the
    // downloading text.
    stopTimer();
    // Only success fills the bar; after a failure it stays where the last tick left it.
    if (success)
    {
        progress = 1.0;
        downloadedFraction->store (1.0);
    }

    const auto outcome = tr (success ? "update_download_complete" : "update_download_failed");
    statusLabel->setText (outcome, juce::dontSendNotification);
    downloadButton->setButtonText (outcome);

    // The outcome stays readable for closeDelayMs. The dialog may be deleted in the meantime, so
    // the delayed call goes through a safe pointer. onDownloadFinished is called after success and
    // failure alike.
    juce::Timer::callAfterDelay (closeDelayMs, [safe = juce::Component::SafePointer<UpdateDialog> (this)]
                                 {
                                     if (auto* dialog = safe.getComponent())
                                         dialog->closeWith (dialog->onDownloadFinished); });
}

void UpdateDialog::closeWith (std::function<void()>& callback)
{
    // The parameter refers to the dialog's own member, and emptying it here means a second close
    // through the same callback calls nothing.
    auto taken = std::exchange (callback, nullptr);
    // This takes the dialog off the screen but does not delete it; that is left to its owner.
    if (auto* parent = getParentComponent())
        parent->removeChildComponent (this);
    // Posted, not called directly, because the callback may delete the dialog while a button's
    // click handler is still running in it. The message owns the moved function and needs nothing
    // from the dialog.
    if (taken)
        juce::MessageManager::callAsync (std::move (taken));
}
