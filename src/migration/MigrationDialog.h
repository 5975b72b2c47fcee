#pragma once

// The migration dialog: the pending migrations of one processor instance that the user may run
// or must unblock, with a Migrate button (or the blocker's own action) per row, what ran during
// this instance's life with its counts, and the run messages as a log. A plain component laid on
// top of the opener's topmost component; it rebuilds its whole content, and its size, whenever
// the registry tells it something changed.
//
// Message thread only. A run is posted, never made inside the click, so the row shows
// "Migrating…" first; every posted call holds a weak reference and does nothing once the dialog
// is gone. A run the registry refuses (another run, or the machine-wide lock held elsewhere)
// puts the refusal in the row's status and lets the user try again.

#include "migration/Registry.h"
#include "ui/theme/ThemeRefreshable.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <map>
#include <memory>
#include <vector>

class MigrationDialog : public juce::Component,
                        public Theme::ThemeRefreshable
{
public:
    static constexpr int width = 520;
    static constexpr int margin = 20;
    static constexpr int titleBand = 38;
    static constexpr int rowWidth = 480;
    static constexpr int parentInset = 32;
    static constexpr int buttonWidth = 110;
    static constexpr int logButtonWidth = 130;
    static constexpr int buttonStrip = 32;
    static constexpr int logHeight = 150;

    /** One listed pending migration. */
    struct Row
    {
        std::string id;
        bool blocked = false;
        int descriptionHeight = 20;
        int separatorY = 0;
        juce::Label titleLabel, descriptionLabel, statusLabel, hintLabel;
        juce::TextButton migrateButton, actionButton;
    };

    explicit MigrationDialog (Migration::Registry& registry);
    ~MigrationDialog() override;

    /** Posted (a copy) when the dialog closes; the opener deletes the dialog there. */
    std::function<void()> onClose;

    void paint (juce::Graphics&) override;
    void resized() override;
    void refreshTheme() override;

    // What the dialog shows, for tests and its gallery page.
    const std::vector<std::unique_ptr<Row>>& getRows() const noexcept { return rows; }
    juce::Label& getNoneLabel() noexcept { return noneLabel; }
    juce::Label& getCompletedHeader() noexcept { return completedHeader; }
    const std::vector<std::unique_ptr<juce::Label>>& getCompletedLabels() const noexcept { return completedLabels; }
    juce::TextEditor& getLogEditor() noexcept { return logEditor; }
    juce::TextButton& getLogToggleButton() noexcept { return logToggleButton; }
    juce::TextButton& getCloseButton() noexcept { return closeButton; }

    /** Sizes and centres the dialog in its parent: 520 wide and as tall as its content, but at
        most the parent less 32 each way. */
    void fitInParent();

private:
    void rebuild();
    void runMigration (const std::string& id);
    void close();
    void clearContent();

    Migration::Registry& registry;
    int listenerId = -1;
    bool showLog = false;
    int contentHeight = 0; // as tall as the content wants, before any parent caps it
    std::vector<std::unique_ptr<Row>> rows;
    juce::Label noneLabel;
    juce::Label completedHeader;
    std::vector<std::unique_ptr<juce::Label>> completedLabels;
    juce::TextEditor logEditor;
    juce::TextButton logToggleButton, closeButton;

    /** The refusal of the last run asked for, by migration id, until it is asked for again. */
    std::map<std::string, juce::String> refusals;

    JUCE_DECLARE_WEAK_REFERENCEABLE (MigrationDialog)
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (MigrationDialog)
};

/** Creates the dialog, adds it (visible) to parent, sizes and centres it there and brings it to
    the front with keyboard focus. The caller keeps it and sets onClose to delete it. */
std::unique_ptr<MigrationDialog> openMigrationDialog (juce::Component& parent, Migration::Registry& registry);

/** "{migrated} migrated, {skipped} skipped, {failed} failed" in the interface language. */
juce::String formatMigrationSummary (const Migration::Result& result);

/** Height of a text word-wrapped in the 480 px row at this font height: the layout's height
    rounded up, plus 2. */
int measureDescriptionHeight (const juce::String& text, float fontHeight);
