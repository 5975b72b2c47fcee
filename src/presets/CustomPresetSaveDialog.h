#pragma once

// The in-panel dialog that asks for a new preset's name, type, limiter column and description.
// The type list holds group headers ("--- LIMITER ---") that are never a resting choice: picking
// one moves to the first entry below it. SAVE stays disabled until a type is chosen; the limiter
// column controls show only for the four limiter types. The dialog checks nothing else and touches
// no file: it reports the trimmed name, the stored type id, the untouched description and the
// column (true for limiter column 1) through saveCallback, after it has left its host.
// Message thread only.

#include "PresetDialogPillButtonLookAndFeel.h"
#include "PresetTypeDropdownLookAndFeel.h"

#include "ui/locale/LocaleListener.h"
#include "ui/theme/ThemeRefreshable.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <memory>

class CustomPresetSaveDialog : public juce::Component,
                               public Theme::ThemeRefreshable,
                               public LocaleListener
{
public:
    explicit CustomPresetSaveDialog (const juce::String& title);
    ~CustomPresetSaveDialog() override;

    /** Entry text to stored type id ("GLOBAL" -> "GLOBAL_COLUMN" ...); other texts unchanged. */
    static juce::String presetTypeIdForLabel (const juce::String& label);

    /** The list item of a stored type id (a "_L1" / "_L2" suffix names the column), 0 when the
        list does not offer it. */
    static int itemIdForPresetTypeId (const juce::String& typeId);

    /** Whether the limiter column controls belong to this entry text or stored type id. */
    static bool typeHasLimiterColumn (const juce::String& entryOrTypeId);

    /** Preselects a type from a stored type id; an unknown or empty id changes nothing. */
    void selectPresetTypeById (const juce::String& typeId);

    void onTypeChanged();
    void onSave();
    void onCancel();

    /** Rectangles of the dialog's rows at a size, with or without the limiter column rows. */
    struct Layout
    {
        juce::Rectangle<int> nameLabel, nameEditor, typeLabel, typeDropdown;
        juce::Rectangle<int> sourceColumnLabel, limiterColumnToggle;
        juce::Rectangle<int> descriptionLabel, descriptionEditor, saveButton, cancelButton;
    };
    static Layout layoutFor (int width, int height, bool withLimiterRows, int buttonWidth = 80);

    /** The buttons' width: 80, or wider where a translated caption would not fit an 80 px pill. */
    int buttonWidthForCaptions (int buttonHeight);

    void setVisible (bool shouldBeVisible) override;
    void paint (juce::Graphics&) override;
    void resized() override;
    void refreshTheme() override;
    void localeChanged() override;

    const juce::String& getTitle() const noexcept { return title; }

    juce::Label nameLabel, typeLabel, descriptionLabel, sourceColumnLabel;
    juce::TextEditor nameEditor, descriptionEditor;
    juce::ComboBox typeDropdown;
    juce::ToggleButton limiterColumnToggle;
    juce::TextButton saveButton, cancelButton;

    std::function<void (const juce::String& name, const juce::String& typeId, const juce::String& description, bool limiterColumn1)> saveCallback;
    std::function<void()> cancelCallback;

private:
    void updateToggleText();
    void setLimiterRowsVisible (bool visible);

    juce::String title;
    PresetDialogPillButtonLookAndFeel pillLookAndFeel;
    PresetTypeDropdownLookAndFeel typeDropdownLookAndFeel;
    bool closed = false;

    JUCE_DECLARE_WEAK_REFERENCEABLE (CustomPresetSaveDialog)
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (CustomPresetSaveDialog)
};

/** Builds the save dialog with a name (selected), a preselected type id and a description, shows
    it on the host and hands it to the caller. */
std::unique_ptr<CustomPresetSaveDialog> showCustomPresetSaveDialog (juce::Component& host,
                                                                    const juce::String& title,
                                                                    const juce::String& name,
                                                                    const juce::String& typeId,
                                                                    const juce::String& description,
                                                                    std::function<void (const juce::String&, const juce::String&, const juce::String&, bool)> onSave,
                                                                    std::function<void()> onCancel);
