/*
 * Builds a dialog from the registry's pending and past migrations, lays it out, colours it and
 * starts runs on request. rebuild() is the centre: the constructor, the registry's listener, the
 * log toggle and a refused run all go through it, and it discards the old rows, creates new ones,
 * adds up the wanted height and then has refreshTheme(), fitInParent() and resized() colour, size
 * and place them. The height summed in rebuild() and the strips cut in resized() must stay in
 * step. Refusal texts and the log toggle live outside the rows, so they survive a rebuild.
 */
#include "migration/MigrationDialog.h"

#include "ui/editor/DialogCard.h"
#include "ui/locale/LocaleManager.h"
#include "ui/theme/PaletteColours.h"
#include "ui/widgets/DialogPillButtonLookAndFeel.h"
#include "ui/widgets/InterfaceFonts.h"
#include "ui/widgets/KitColours.h"

#include <algorithm>
#include <cmath>

namespace
{
constexpr int migrationDialogTop = 58; // margin 20 and the 38 px title band
// The 32 px button strip plus the bottom margin of 20.
constexpr int migrationDialogBottom = 52;
// What resized() takes for one row besides its description: title 20, gap 6, button strip 32, and
// 8 px on either side of the separator, 74 in all. Change both places together, or the last rows
// get squeezed.
constexpr int migrationRowBase = 74;
constexpr int migrationHintHeight = 20;
constexpr int migrationLineHeight = 20;

// A null key gives an empty string, so rebuild() can pass optional description and message keys
// without checking them first.
juce::String migrationText (const char* key)
{
    return key != nullptr ? LocaleManager::getInstance().translate (key) : juce::String();
}

juce::Font migrationFont (float height, int style = juce::Font::plain)
{
    return InterfaceFonts::font (height, style);
}

void setUpMigrationLabel (juce::Label& label, float fontHeight, int style = juce::Font::plain)
{
    label.setFont (migrationFont (fontHeight, style));
    label.setJustificationType (juce::Justification::centredLeft);
    label.setInterceptsMouseClicks (false, false);
}
} // namespace

//==============================================================================
juce::String formatMigrationSummary (const Migration::Result& result)
{
    // Placeholders are replaced by name, so a translation may put the three counts in any order or
    // leave one out.
    return LocaleManager::getInstance()
        .translate ("migration_result_summary")
        .replace ("{migrated}", juce::String (result.migrated))
        .replace ("{skipped}", juce::String (result.skipped))
        .replace ("{failed}", juce::String (result.failed));
}

int measureDescriptionHeight (const juce::String& text, float fontHeight)
{
    juce::AttributedString attributed;
    attributed.append (text, migrationFont (fontHeight));
    attributed.setWordWrap (juce::AttributedString::byWord);
    attributed.setJustification (juce::Justification::topLeft);

    juce::TextLayout layout;
    // Wraps at the fixed row width, 520 less a 20 px margin on each side, not at the dialog's
    // current width. rebuild() can therefore measure before the dialog has a parent or a size.
    layout.createLayout (attributed, (float) MigrationDialog::rowWidth);
    return (int) std::ceil (layout.getHeight()) + 2;
}

std::unique_ptr<MigrationDialog> openMigrationDialog (juce::Component& parent, Migration::Registry& registry)
{
    auto dialog = std::make_unique<MigrationDialog> (registry);
    dialog->setVisible (true);
    parent.addAndMakeVisible (*dialog);
    // The constructor's own rebuild() ran without a parent, where fitInParent() does nothing, so
    // the dialog is capped and centred only here.
    dialog->fitInParent();
    dialog->toFront (true);
    return dialog;
}

//==============================================================================
MigrationDialog::MigrationDialog (Migration::Registry& registryToUse)
    : registry (registryToUse)
{
    auto& pill = getDialogPillButtonLookAndFeel();

    closeButton.setLookAndFeel (&pill);
    closeButton.onClick = [this]
    { close(); };
    addAndMakeVisible (closeButton);

    logToggleButton.setLookAndFeel (&pill);
    logToggleButton.onClick = [this]
    {
        // The log changes the wanted height, so toggling it rebuilds everything. The toggle button
        // is a member that rebuild() keeps, so it is not deleted during its own click.
        showLog = !showLog;
        rebuild();
    };
    addAndMakeVisible (logToggleButton);

    // Added hidden; rebuild() shows it once the log is switched on and there are messages.
    addChildComponent (logEditor);
    logEditor.setMultiLine (true, true);
    logEditor.setReadOnly (true);
    logEditor.setScrollbarsShown (true);
    logEditor.setCaretVisible (false);
    logEditor.setFont (migrationFont (12.0f));

    listenerId = registry.addListener ([weak = juce::WeakReference<MigrationDialog> (this)]
                                       {
        if (auto* dialog = weak.get())
            dialog->rebuild(); });

    refreshTheme();
    rebuild();
}

MigrationDialog::~MigrationDialog()
{
    // The listener goes first, so that no registry change can start a rebuild on a dialog being
    // torn down. The buttons then let go of the shared look-and-feel, which they do not own.
    registry.removeListener (listenerId);
    clearContent();
    closeButton.setLookAndFeel (nullptr);
    logToggleButton.setLookAndFeel (nullptr);
}

//==============================================================================
void MigrationDialog::clearContent()
{
    // The labels and buttons are members of their Row, so rows.clear() deletes them; they are
    // detached from the dialog and the look-and-feel before that. Pointers or references to a row
    // are invalid after this.
    for (auto& row : rows)
    {
        row->migrateButton.setLookAndFeel (nullptr);
        row->actionButton.setLookAndFeel (nullptr);
        for (juce::Component* child : { (juce::Component*) &row->titleLabel, (juce::Component*) &row->descriptionLabel, (juce::Component*) &row->statusLabel,
                                        (juce::Component*) &row->hintLabel, (juce::Component*) &row->migrateButton, (juce::Component*) &row->actionButton })
            removeChildComponent (child);
    }
    rows.clear();

    for (auto& label : completedLabels)
        removeChildComponent (label.get());
    completedLabels.clear();

    // These two labels are members and are only detached, which leaves their visible flag as it
    // was. resized() therefore also checks the header's parent to learn whether it is in use.
    removeChildComponent (&noneLabel);
    removeChildComponent (&completedHeader);
}

void MigrationDialog::rebuild()
{
    clearContent();
    auto& locale = LocaleManager::getInstance();
    auto& pill = getDialogPillButtonLookAndFeel();
    // Running total of the wanted height, starting below the title band. With nothing pending and
    // no history it ends at 58 + 20 + 52 = 130.
    auto height = migrationDialogTop;

    for (const auto& entry : registry.getPending())
    {
        const auto* definition = entry.definition;
        // Silent migrations are not offered to the user; if they are the only ones pending, the
        // dialog shows the "none" line.
        if (definition == nullptr || definition->kind == Migration::silent)
            continue;

        auto row = std::make_unique<Row>();
        row->id = definition->id;
        row->blocked = !entry.blockers.empty();

        setUpMigrationLabel (row->titleLabel, 15.0f, juce::Font::bold);
        // Without a title key the raw id stands in, so the row can still be told apart.
        row->titleLabel.setText (definition->titleKey != nullptr ? migrationText (definition->titleKey) : juce::String (definition->id), juce::dontSendNotification);

        const auto description = migrationText (definition->descriptionKey).replace ("{count}", juce::String (entry.count));
        setUpMigrationLabel (row->descriptionLabel, 13.0f);
        row->descriptionLabel.setJustificationType (juce::Justification::topLeft);
        row->descriptionLabel.setText (description, juce::dontSendNotification);
        row->descriptionHeight = juce::jmax (20, measureDescriptionHeight (description, 13.0f));

        setUpMigrationLabel (row->statusLabel, 13.0f);
        setUpMigrationLabel (row->hintLabel, 12.0f);

        row->migrateButton.setLookAndFeel (&pill);
        row->actionButton.setLookAndFeel (&pill);
        row->migrateButton.setButtonText (locale.translate ("migration_action_migrate"));

        auto hinted = false;
        if (row->blocked)
        {
            // Only the first blocker is shown. Once it is resolved and the registry reports a
            // change, the rebuild shows the next one, if there is one.
            const auto* blocker = entry.blockers.front();
            row->statusLabel.setText (migrationText (blocker->messageKey), juce::dontSendNotification);
            row->migrateButton.setVisible (false);

            // A button needs both a caption and something to run; a blocker lacking either gets
            // only its status text.
            const auto hasAction = blocker->actionKey != nullptr && blocker->action != nullptr;
            row->actionButton.setVisible (hasAction);
            if (hasAction)
            {
                row->actionButton.setButtonText (migrationText (blocker->actionKey));
                // Posted: the action may change what the registry lists, and so delete this row
                // (and its button) while the click is still being handled.
                row->actionButton.onClick = [action = blocker->action]
                { juce::MessageManager::callAsync (action); };
            }

            if (blocker->messageKey != nullptr && juce::String (blocker->messageKey) == "migration_needs_sign_in")
            {
                row->hintLabel.setText (locale.translate ("migration_needs_sign_in_hint"), juce::dontSendNotification);
                row->hintLabel.setVisible (true);
                hinted = true;
            }
        }
        else
        {
            row->actionButton.setVisible (false);
            row->migrateButton.setVisible (true);
            // The id is captured by value because the row it came from is deleted by the next
            // rebuild. The button cannot outlive the dialog, so capturing this is enough here.
            row->migrateButton.onClick = [this, id = row->id]
            { runMigration (id); };

            // A refused run says why, and Migrate stays available for another try.
            const auto refusal = refusals.find (row->id);
            row->statusLabel.setText (refusal != refusals.end() ? refusal->second : locale.translate ("migration_ready"), juce::dontSendNotification);
        }

        for (auto* label : { &row->titleLabel, &row->descriptionLabel, &row->statusLabel })
            addAndMakeVisible (*label);
        // addChildComponent leaves the visible flag alone, so the choices made above stand. A new
        // component starts hidden, so the hint appears only where it was switched on.
        addChildComponent (row->hintLabel);
        addChildComponent (row->migrateButton);
        addChildComponent (row->actionButton);

        // A description 36 px high makes a row of 74 + 36 = 110, or 130 with the hint line.
        height += (hinted ? migrationRowBase + migrationHintHeight : migrationRowBase) + row->descriptionHeight;
        rows.push_back (std::move (row));
    }

    // Refusals of migrations no longer listed are forgotten.
    for (auto it = refusals.begin(); it != refusals.end();)
    {
        const auto listed = std::any_of (rows.begin(), rows.end(), [&] (const auto& row)
                                         { return row->id == it->first; });
        it = listed ? std::next (it) : refusals.erase (it);
    }

    if (rows.empty())
    {
        setUpMigrationLabel (noneLabel, 13.0f);
        noneLabel.setText (locale.translate ("migration_dialog_none"), juce::dontSendNotification);
        addAndMakeVisible (noneLabel);
        height += migrationLineHeight;
    }

    const auto& history = registry.getHistory();
    if (!history.empty())
    {
        setUpMigrationLabel (completedHeader, 13.0f, juce::Font::bold);
        completedHeader.setText (locale.translate ("migration_dialog_completed"), juce::dontSendNotification);
        addAndMakeVisible (completedHeader);
        height += migrationLineHeight;

        for (const auto& run : history)
        {
            // A past run may have an id the registry does not find; the id then serves as the
            // title and the detail line is left out.
            const auto* definition = registry.find (run.id);
            const auto title = definition != nullptr && definition->titleKey != nullptr ? migrationText (definition->titleKey) : juce::String (run.id);

            auto line = std::make_unique<juce::Label>();
            setUpMigrationLabel (*line, 12.0f);
            // The escaped bytes are UTF-8, so they go through CharPointer_UTF8; juce::String's
            // plain char constructor expects ASCII.
            line->setText (title + juce::String (juce::CharPointer_UTF8 (" \xe2\x80\x94 ")) + formatMigrationSummary (run.result), juce::dontSendNotification);
            addAndMakeVisible (*line);
            completedLabels.push_back (std::move (line));
            height += migrationLineHeight;

            if (definition != nullptr && definition->descriptionKey != nullptr)
            {
                auto detail = std::make_unique<juce::Label>();
                setUpMigrationLabel (*detail, 11.0f);
                detail->setMinimumHorizontalScale (0.75f);
                // The text is the same as in the pending row, but {count} now takes the number
                // actually migrated. Each detail has one fixed 20 px line, so it may be squeezed
                // to three quarters of its width.
                detail->setText (migrationText (definition->descriptionKey).replace ("{count}", juce::String (run.result.migrated)), juce::dontSendNotification);
                addAndMakeVisible (*detail);
                completedLabels.push_back (std::move (detail));
                height += migrationLineHeight;
            }
        }
        // Matches the gap resized() leaves after the completed lines.
        height += 8;
    }

    juce::String log;
    for (const auto& run : history)
        for (const auto& message : run.result.messages)
            log << juce::String::fromUTF8 (message.c_str()) << "\r\n";
    logEditor.setText (log, juce::dontSendNotification);

    logToggleButton.setButtonText (locale.translate (showLog ? "migration_dialog_hide_log" : "migration_dialog_show_log"));
    logToggleButton.setEnabled (log.isNotEmpty());
    logEditor.setVisible (showLog && log.isNotEmpty());

    closeButton.setButtonText (locale.translate ("migration_dialog_close"));

    // The new rows and lines have no theme colours yet, and the status colour depends on the
    // refusals, so this comes after both are settled.
    refreshTheme();

    contentHeight = height + (logEditor.isVisible() ? logHeight : 0) + migrationDialogBottom;
    // Sets the full wanted size, which stands while there is no parent; fitInParent() then caps
    // it.
    setSize (width, contentHeight);
    fitInParent();
    // JUCE calls resized() only when the size changes. A rebuild that ends at the same size would
    // otherwise leave the new rows without bounds.
    resized();
}

void MigrationDialog::fitInParent()
{
    auto* parent = getParentComponent();
    if (parent == nullptr)
        return;

    // With 204 px of content, an 800 by 600 parent gives 520 by 204, and a 400 by 160 parent gives
    // 368 by 128. A parent under 32 px gives zero rather than a negative size. contentHeight
    // itself is not reduced, so a later call in a larger parent can grow the dialog again.
    const auto w = juce::jmin (width, parent->getWidth() - parentInset);
    const auto h = juce::jmin (contentHeight, parent->getHeight() - parentInset);
    setBounds (parent->getLocalBounds().withSizeKeepingCentre (juce::jmax (0, w), juce::jmax (0, h)));
}

//==============================================================================
void MigrationDialog::runMigration (const std::string& id)
{
    refusals.erase (id);
    for (auto& row : rows)
    {
        if (row->id != id)
            continue;
        // Stops a second click from posting another run before this one starts. A rebuild replaces
        // the row, and with it this disabled button.
        row->migrateButton.setEnabled (false);
        row->statusLabel.setText (LocaleManager::getInstance().translate ("migration_running"), juce::dontSendNotification);
        // The label may still carry the warning colour of an earlier refusal.
        row->statusLabel.setColour (juce::Label::textColourId, DialogCard::textColour (0.75f));
    }

    juce::MessageManager::callAsync ([weak = juce::WeakReference<MigrationDialog> (this), id]
                                     {
        auto* dialog = weak.get();
        if (dialog == nullptr)
            return;

        // The history size tells a refusal from a run: if it has changed afterwards, a run was
        // recorded and the listener does the rebuilding. The weak reference is read again after
        // runPending() because the dialog may be deleted during the run.
        const auto runsBefore = dialog->registry.getHistory().size();
        const auto result = dialog->registry.runPending (id, {});

        // A refused run changes no list, so the registry tells nobody: show the refusal here.
        dialog = weak.get();
        if (dialog == nullptr || dialog->registry.getHistory().size() != runsBefore)
            return;
        // An empty text is stored as well, since the entry itself marks the row as refused and
        // gives its status the warning colour. The rebuild also brings back an enabled Migrate
        // button.
        dialog->refusals[id] = result.messages.empty() ? juce::String() : juce::String::fromUTF8 (result.messages.front().c_str());
        dialog->rebuild(); });
}

// Only detaches the dialog; deleting it is left to onClose. That call is posted because the close
// button's click is still being handled, and it uses a copy because the member goes away with the
// dialog.
void MigrationDialog::close()
{
    if (auto* parent = getParentComponent())
        parent->removeChildComponent (this);

    if (onClose)
        juce::MessageManager::callAsync ([callback = onClose]
                                         { callback(); });
}

//==============================================================================
void MigrationDialog::resized()
{
    auto content = getLocalBounds().reduced (margin);
    content.removeFromTop (titleBand);

    // The buttons keep their strip in a squeezed dialog, so it can always be closed; the content
    // above gives way instead.
    auto bottom = content.removeFromBottom (juce::jmin (buttonStrip, content.getHeight()));
    // Filled from the right: at full width the strip is 480 px, so Close takes 370 to 480 and the
    // log toggle 230 to 360, counted from the left margin.
    closeButton.setBounds (bottom.removeFromRight (juce::jmin (buttonWidth, bottom.getWidth())));
    bottom.removeFromRight (juce::jmin (10, bottom.getWidth()));
    logToggleButton.setBounds (bottom.removeFromRight (juce::jmin (logButtonWidth, bottom.getWidth())));

    if (rows.empty())
        noneLabel.setBounds (content.removeFromTop (migrationLineHeight));

    for (auto& row : rows)
    {
        // Strips are cut from the top in the order rebuild() counted them. When the dialog is
        // squeezed, removeFromTop gives only what is left, so the last rows shrink to nothing
        // instead of running over the buttons.
        row->titleLabel.setBounds (content.removeFromTop (20));
        row->descriptionLabel.setBounds (content.removeFromTop (row->descriptionHeight));
        content.removeFromTop (6);

        auto strip = content.removeFromTop (buttonStrip);
        auto* button = row->blocked ? &row->actionButton : &row->migrateButton;
        if (button->isVisible())
        {
            button->setBounds (strip.removeFromRight (juce::jmin (buttonWidth, strip.getWidth())));
            strip.removeFromRight (juce::jmin (10, strip.getWidth()));
        }
        else
        {
            // A blocker without an action leaves the whole strip to the status text.
            button->setBounds (strip.withWidth (0).withX (strip.getRight()));
        }
        (row->blocked ? row->migrateButton : row->actionButton).setBounds ({});
        row->statusLabel.setBounds (strip);

        row->hintLabel.setBounds (row->hintLabel.isVisible() ? content.removeFromTop (20) : juce::Rectangle<int>());
        content.removeFromTop (8);
        // Remembered for paint(), which draws the line in the middle of the 16 px gap between
        // rows.
        row->separatorY = content.getY();
        content.removeFromTop (8);
    }

    if (completedHeader.isVisible() && completedHeader.getParentComponent() == this)
    {
        completedHeader.setBounds (content.removeFromTop (migrationLineHeight));
        for (auto& line : completedLabels)
            line->setBounds (content.removeFromTop (migrationLineHeight));
        content.removeFromTop (8);
    }

    // The log gets whatever remains. At the full wanted height that is the 150 px added in
    // rebuild(), less 10 px above the buttons.
    if (showLog)
        logEditor.setBounds (content.withTrimmedBottom (juce::jmin (10, content.getHeight())));
    else
        logEditor.setBounds ({});
}

void MigrationDialog::paint (juce::Graphics& g)
{
    const auto w = getWidth();
    const auto h = getHeight();
    DialogCard::paintCard (g, w, h, false);

    g.setColour (DialogCard::textColour (1.0f));
    g.setFont (migrationFont (20.0f, juce::Font::bold));
    g.drawText (LocaleManager::getInstance().translate ("migration_dialog_title"), juce::Rectangle<int> (margin, margin, juce::jmax (0, w - 2 * margin), 30), juce::Justification::centredLeft, true);

    // A dialog no wider than its two margins has no room for separators.
    if (w - margin > margin)
    {
        g.setColour (contrastingTextColour (Palette::get (Palette::dialogBackground), 0.15f));
        for (const auto& row : rows)
            g.fillRect (margin, row->separatorY, w - 2 * margin, 1);
    }
}

// Changes colours only, not layout or text, so it can run by itself on a theme change as well as
// at the end of rebuild().
void MigrationDialog::refreshTheme()
{
    auto& pill = getDialogPillButtonLookAndFeel();
    applyDialogPillButtonColours (pill);

    const auto primary = DialogCard::textColour (1.0f);
    const auto secondary = DialogCard::textColour (0.75f);
    const auto warning = Readable::textColour (Palette::get (Palette::warningAccent), DialogCard::cardFill());
    const auto buttonText = Readable::textColour (contrastingTextColour (Palette::get (Palette::dialogPillFill), 1.0f), KitColours::dialogPill());

    noneLabel.setColour (juce::Label::textColourId, secondary);
    completedHeader.setColour (juce::Label::textColourId, primary);
    for (auto& line : completedLabels)
        line->setColour (juce::Label::textColourId, secondary);

    auto colourButton = [&buttonText] (juce::TextButton& button)
    {
        button.setColour (juce::TextButton::textColourOffId, buttonText);
        button.setColour (juce::TextButton::textColourOnId, buttonText);
    };
    colourButton (logToggleButton);
    colourButton (closeButton);

    for (auto& row : rows)
    {
        row->titleLabel.setColour (juce::Label::textColourId, primary);
        row->descriptionLabel.setColour (juce::Label::textColourId, secondary);
        row->hintLabel.setColour (juce::Label::textColourId, secondary);
        const auto refused = refusals.count (row->id) > 0;
        row->statusLabel.setColour (juce::Label::textColourId, row->blocked || refused ? warning : secondary);
        colourButton (row->migrateButton);
        colourButton (row->actionButton);
    }

    // The editor's background is translucent (alpha 64 of 255), so the text colour is worked out
    // against that background laid over the card, which is what the reader actually sees behind
    // it.
    const Readable::Fill logFill = Readable::Fill::over (DialogCard::cardFill(), Palette::get (Palette::logBackground).withAlpha ((juce::uint8) 0x40));
    logEditor.setColour (juce::TextEditor::backgroundColourId, Palette::get (Palette::logBackground).withAlpha ((juce::uint8) 0x40));
    logEditor.setColour (juce::TextEditor::textColourId, Readable::textColour (contrastingTextColour (Palette::get (Palette::dialogBackground), 0.75f), logFill));
    logEditor.setColour (juce::TextEditor::outlineColourId, Palette::get (Palette::outlineMuted));
    // In a TextEditor, setColour affects only text added later; the log already in it has to be
    // recoloured explicitly.
    logEditor.applyColourToAllText (logEditor.findColour (juce::TextEditor::textColourId));

    repaint();
}
